#include "shell/WebLinks.h"

#include "pages/ReferencesPage.h"
#include "shell/Options.h"
#include "widgets/Prompt.h"
#include "shell/Settings.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

namespace Labrik {

namespace {
UrlOpener::Handler &handler()
{
    static UrlOpener::Handler h;
    return h;
}
} // namespace

bool UrlOpener::open(const QUrl &url, const std::function<void()> &failed)
{
    if (handler())
        return handler()(url);
    // The desktop's opening program says by its exit status whether it found a program for the
    // target; QDesktopServices only says whether it could start it, so a desktop without a
    // browser would look like one that opened the page.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(url);
    auto *process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : QString::fromLatin1(url.toEncoded())});
    // Some desktops' opener waits for the program it starts, which may outlive Labrik: it gets no
    // pipe that would break when Labrik ends, and Labrik's end stops only the opener.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if ((status != QProcess::NormalExit || exitCode != 0) && failed)
                             failed();
                     });
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    return true;
}

void UrlOpener::setHandler(Handler h)
{
    handler() = std::move(h);
}

void UrlOpener::resetHandler()
{
    handler() = nullptr;
}

bool openOrTell(const QUrl &url, const QString &failureText)
{
    const auto tell = [failureText] { Prompt::show(failureText, vbExclamation); };
    if (UrlOpener::open(url, tell))
        return true;
    tell();
    return false;
}

QString helpFilePath()
{
    return QDir(currentAppFolder()).filePath(QStringLiteral("help/index.html"));
}

bool OpenHelpFile()
{
    const QString path = helpFilePath();
    if (!QFileInfo(path).isFile()) {
        Prompt::show(QStringLiteral("The help file cannot be found:\n%1").arg(QDir::toNativeSeparators(path)),
                     vbExclamation);
        return false;
    }
    return openOrTell(QUrl::fromLocalFile(path),
                      QStringLiteral("No web browser could open the help file:\n%1").arg(QDir::toNativeSeparators(path)));
}

bool OpenWebAddress(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!isWebAddress(address)) {
        Prompt::show(QStringLiteral("This web address cannot be opened:\n%1").arg(address), vbExclamation);
        return false;
    }
    return openOrTell(url, QStringLiteral("No web browser could open this address:\n%1").arg(url.toString()));
}

bool isWebAddress(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool OpenWebSite()
{
    return OpenWebAddress(programSettings().webSite);
}

bool OpenDonationPage()
{
    return OpenWebAddress(programSettings().donationAddress);
}

bool OpenReferenceLink(int labelIndex)
{
    const auto &links = ReferencesPage::linkIndices();
    if (std::find(links.begin(), links.end(), labelIndex) == links.end())
        return false;
    return OpenWebAddress(programSettings().referenceAddresses.value(labelIndex));
}

} // namespace Labrik
