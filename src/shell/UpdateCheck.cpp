/*
 * Asks a web address for a small INI file, compares the version in it with the running one and
 * offers the download page when it is newer. CheckForUpdates fills a MiseAjour and calls Verifier,
 * which runs fetchSmallFile, parseUpdateReply and isNewerVersion in that order and stops with one
 * message at the first step that fails. The helpers show nothing themselves: they report by return
 * value, with a reason in an optional text. The fetch waits in a local event loop, so other events
 * of the program are handled before it returns.
 */
#include "shell/UpdateCheck.h"

#include "shell/IniText.h"
#include "shell/Settings.h"
#include "shell/VersionInfo.h"
#include "shell/WebLinks.h"
#include "widgets/Prompt.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>
#include <QUrl>
#include <QVersionNumber>

namespace Labrik {

namespace {
// A value longer than this is not an address or a version; it is refused rather than cut.
constexpr int MaxValueLength = 2048;
// Handed to fetchSmallFile as its cap: 16384 bytes are accepted, 16385 are refused.
constexpr qint64 MaxUpdateFileBytes = 16 * 1024;

// Callers may pass no place for the reason, so each message goes through here.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}
} // namespace

std::optional<UpdateReply> parseUpdateReply(const QByteArray &bytes, const QString &section, QString *error)
{
    IniText ini;
    QString why;
    if (!parseIniText(bytes, &ini, &why)) {
        setError(error, why);
        return std::nullopt;
    }
    const QString version = ini.value(section, QStringLiteral("Version"));
    const QString url = ini.value(section, QStringLiteral("URL"));
    // A missing section, a missing key and an empty value all end here, since each reads as an
    // empty text.
    if (version.isEmpty()) {
        setError(error, QStringLiteral("no version in section [%1]").arg(section));
        return std::nullopt;
    }
    if (version.size() > MaxValueLength || url.size() > MaxValueLength) {
        setError(error, QStringLiteral("a value in section [%1] is too long").arg(section));
        return std::nullopt;
    }
    // The URL may be empty: it matters only when the version turns out newer, and Verifier checks
    // it then.
    return UpdateReply{version, url};
}

std::optional<bool> isNewerVersion(const QString &local, const QString &remote)
{
    // Parts of up to nine digits always fit the version number's integers.
    static const QRegularExpression dotted(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9})*$"));
    // Nine digits reach at most 999999999, below the 2147483647 an int can hold. Text such as
    // "1.2b" or "1..2" gives no answer rather than a guess from its readable part.
    if (!dotted.match(local).hasMatch() || !dotted.match(remote).hasMatch())
        return std::nullopt;
    // The first differing part decides: local 1.2.3 against remote 1.3 gives true because 3 is
    // above 2. Equal versions give false.
    return QVersionNumber::compare(QVersionNumber::fromString(remote), QVersionNumber::fromString(local)) > 0;
}

// bytes and connectionFailed must point to something, while error may be null. bytes is filled
// only on success and is empty after every failure.
bool fetchSmallFile(const QString &address, int timeoutMs, qint64 maxBytes, QByteArray *bytes, QString *error,
                    bool *connectionFailed)
{
    *connectionFailed = false;
    bytes->clear();
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!isWebAddress(address)) {
        setError(error, QStringLiteral("not an http or https address: %1").arg(address));
        return false;
    }

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    // This limit restarts whenever data moves; the deadline timer below limits the whole transfer,
    // so a server that sends a few bytes now and then cannot stretch it.
    request.setTransferTimeout(timeoutMs);
    QNetworkReply *reply = manager.get(request);
    // The cap holds as the bytes arrive: the reply buffers no more than the cap past what was
    // taken, and the transfer ends the moment the bytes taken pass it. A server that never ends
    // its reply cannot fill the memory before the size is looked at.
    reply->setReadBufferSize(maxBytes + 1);

    QEventLoop loop;
    bool timedOut = false;
    bool tooLarge = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    // abort makes the reply emit finished, which ends the loop; the flag is set first so that the
    // cause is known afterwards.
    QObject::connect(&deadline, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    // Past the cap, taken or announced, the transfer ends; what was taken goes with the failure.
    const auto refuse = [&] {
        tooLarge = true;
        reply->abort();
    };
    const auto take = [&] {
        if (tooLarge)
            return;
        // Asks for one byte more than the cap allows. With a cap of 16384 and 16000 bytes taken it
        // reads up to 385, and a total of 16385 proves the file too large without reading the
        // rest.
        bytes->append(reply->read(maxBytes + 1 - bytes->size()));
        if (bytes->size() > maxBytes)
            refuse();
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    // Refuses by the announced size, before the bytes have come. An unknown size is reported as -1
    // and passes, leaving the check to take.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64, qint64 total) {
        if (total > maxBytes && !tooLarge)
            refuse();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    // For a reply that has already finished the signal is gone, and the loop would wait without
    // end.
    if (!reply->isFinished())
        loop.exec();
    deadline.stop();

    const QNetworkReply::NetworkError code = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    bool ok = false;
    // refuse also ends in a cancelled reply, so tooLarge separates the cap from a time limit. This
    // branch comes first because both kinds of abort carry the same error code.
    if (timedOut || code == QNetworkReply::TimeoutError
        || (code == QNetworkReply::OperationCanceledError && !tooLarge)) {
        *connectionFailed = true;
        setError(error, QStringLiteral("no answer within %1 ms").arg(timeoutMs));
    } else if (tooLarge) {
        setError(error, QStringLiteral("the file is larger than %1 bytes").arg(maxBytes));
    } else if (code == QNetworkReply::ConnectionRefusedError || code == QNetworkReply::HostNotFoundError
               || code == QNetworkReply::TemporaryNetworkFailureError || code == QNetworkReply::NetworkSessionFailedError
               || code == QNetworkReply::RemoteHostClosedError || code == QNetworkReply::UnknownNetworkError) {
        *connectionFailed = true;
        setError(error, reply->errorString());
    } else if (code != QNetworkReply::NoError) {
        setError(error, reply->errorString());
    } else if (status < 200 || status > 299) {
        setError(error, QStringLiteral("HTTP status %1").arg(status));
    } else {
        // Bytes may still sit in the reply after the last readyRead. Taking them can pass the cap,
        // so tooLarge is tested once more.
        take();
        if (tooLarge)
            setError(error, QStringLiteral("the file is larger than %1 bytes").arg(maxBytes));
        else
            ok = true;
    }
    if (!ok)
        bytes->clear();
    // Deleted here rather than left to the manager, which is destroyed after the loop and flags
    // that the handlers refer to.
    delete reply;
    return ok;
}

MiseAjour::MiseAjour(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("MiseAjour1"));
}

QString MiseAjour::errorMessage()
{
    return QStringLiteral("Error during checking for updates. Please verify you are using the most recent version of "
                          "Labrik at ")
        + programSettings().webSite;
}

QString MiseAjour::connectionMessage()
{
    return QStringLiteral("Impossible to check for updates, please verify your internet connection.");
}

QString MiseAjour::upToDateMessage()
{
    return QStringLiteral("There is no updates for Labrik. Your version is up-to-date.");
}

QString MiseAjour::newerQuestion(const QString &local, const QString &remote, const QString &url)
{
    const QString twoBreaks = QStringLiteral("\r\n\r\n");
    return QStringLiteral("The version of Labrik you are using is ") + local + twoBreaks
        + QStringLiteral("A more recent version is available, which is version ") + remote + twoBreaks
        + QStringLiteral("Would you like to download this new version?") + twoBreaks + url;
}

QString MiseAjour::refusedAddressMessage(const QString &remote, const QString &url)
{
    // Both values are put in by one arg call, so a "%2" inside the version text is not taken for a
    // placeholder.
    return QStringLiteral("A more recent version of Labrik is available, which is version %1, but the update file "
                          "gives no web address to download it from:\r\n\r\n%2")
        .arg(remote, url);
}

void MiseAjour::Verifier()
{
    QByteArray bytes;
    QString why;
    bool connectionFailed = false;
    if (!fetchSmallFile(Adresse, timeoutMs, MaxUpdateFileBytes, &bytes, &why, &connectionFailed)) {
        // The detailed reason in why is not shown; only the kind of failure picks between the two
        // messages.
        Prompt::show(connectionFailed ? connectionMessage() : errorMessage(), vbExclamation);
        return;
    }
    const std::optional<UpdateReply> reply = parseUpdateReply(bytes, Logiciel, &why);
    if (!reply) {
        Prompt::show(errorMessage(), vbExclamation);
        return;
    }
    const std::optional<bool> newer = isNewerVersion(Version, reply->version);
    // No value means that one of the two versions could not be compared, which is not the same as
    // being up to date.
    if (!newer) {
        Prompt::show(errorMessage(), vbExclamation);
        return;
    }
    if (!*newer) {
        Prompt::show(upToDateMessage(), vbInformation);
        return;
    }
    // The address comes from the network: only a web address is offered, and the user sees it first.
    if (!isWebAddress(reply->url)) {
        Prompt::show(refusedAddressMessage(reply->version, reply->url), vbExclamation);
        return;
    }
    if (Prompt::show(newerQuestion(Version, reply->version, reply->url), vbQuestion + vbYesNo) == vbYes)
        OpenWebAddress(reply->url);
}

void CheckForUpdates(QObject *parent)
{
    // The window keeps handling events while the file comes; a second request then waits for the first.
    static bool running = false;
    // A call made during a check returns at once and is not made up for later. The check lasts
    // until its message is answered, so this covers the prompts as well.
    if (running)
        return;
    running = true;
    // Clears the flag on every way out; if it stayed set, no further check would run until the
    // program is restarted.
    const auto done = qScopeGuard([] { running = false; });
    MiseAjour check(parent);
    check.Version = versionNumber();
    check.Logiciel = QStringLiteral("LABRIK");
    check.Adresse = programSettings().updateFileAddress;
    check.Verifier();
}

} // namespace Labrik
