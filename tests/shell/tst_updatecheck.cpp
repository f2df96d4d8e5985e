/*
 * Runs the update check against servers on the loopback address and verifies which message the
 * user gets and which address is opened. Handlers installed in init() replace the message box and
 * the browser: they record into m_shown and m_opened and answer with m_answer.
 * MiseAjour::Verifier() has shown its message by the time it returns, while CannedServer answers
 * on the same thread, so the check must let events run as it waits. EndlessServer has its own
 * thread because it must keep sending regardless of the client. Version comparison and parsing are
 * tested separately from tables, without a network.
 */
#include "shell/Options.h"
#include "shell/Settings.h"
#include "shell/UpdateCheck.h"
#include "shell/WebLinks.h"
#include "widgets/Prompt.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace Labrik;

namespace {

// A small HTTP server on the loopback address with one canned answer per path; "/hang" never answers.
class CannedServer : public QObject
{
public:
    CannedServer()
    {
        // No port is given, so the system picks a free one and url() reads it back.
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                // Ties the socket to this object, so a connection that "/hang" leaves open is
                // freed along with the server.
                socket->setParent(this);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
            }
        });
    }

    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }

    // Stores the complete reply in advance; a second call for the same path replaces it.
    // extraHeaders is spliced in between other header lines, so each header in it must end with
    // its own CR LF.
    void set(const QByteArray &path, int status, const QByteArray &body, const QByteArray &extraHeaders = {})
    {
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(status) + " Canned\r\n" + extraHeaders
            + "Content-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size())
            + "\r\nConnection: close\r\n\r\n" + body;
        m_replies.insert(path, reply);
    }

    // Counts complete requests, including those for "/hang" and unknown paths. A followed redirect
    // counts twice, once for each address.
    int requests = 0;

private:
    void answer(QTcpSocket *socket)
    {
        // A request may arrive in several pieces, so they are collected per connection until the
        // blank line that ends the headers.
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        ++requests;
        // The request line reads like "GET /file HTTP/1.1", so the second blank-separated part is
        // the path.
        const QByteArray path = buffer.split(' ').value(1);
        buffer.clear();
        // Comes after the counting, so that a test can tell a request left unanswered from one
        // that did not arrive.
        if (path == "/hang")
            return;
        socket->write(m_replies.value(path, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"));
        // Qt writes out the pending bytes before it closes, so the reply is not cut off.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QByteArray, QByteArray> m_replies;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

// A hostile server on the loopback address, in a thread of its own so it pushes as fast as the
// connection takes: one endless chunked reply, until the client goes or 256 MB or 20 s have passed.
class EndlessServer
{
public:
    EndlessServer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // The port in the zeroed address is 0, which makes the system choose one; getsockname()
        // then reports it. If a step fails, m_port stays 0 and no thread starts, which the test
        // checks before using the server.
        if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), size) != 0 || ::listen(m_listener, 1) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &size) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    // The shutdown wakes a thread still blocked in accept(), so the join ends even if no client
    // ever came. The descriptor is closed only after the join, since the thread uses it until
    // then.
    ~EndlessServer()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_listener);
    }
    quint16 port() const { return m_port; }
    qint64 sent() const { return m_sent.load(); }

private:
    void serve()
    {
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        // The request is read only to take it off the connection; its content does not matter.
        char request[4096];
        (void)::recv(client, request, sizeof request, 0);
        // The header goes out as the first piece, after which the loop repeats the body piece. The
        // closing zero-length chunk is never sent, so for the client the reply has no end.
        QByteArray chunk = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n";
        // Chunk sizes are hexadecimal: 4000 stands for the 0x4000 = 16384 bytes that follow. One
        // chunk therefore just fills the test's 16 KB cap and the next one passes it.
        const QByteArray body = "4000\r\n" + QByteArray(0x4000, 'v') + "\r\n";
        QElapsedTimer clock;
        clock.start();
        while (m_sent.load() < (qint64(256) << 20) && clock.elapsed() < 20'000) {
            // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise
            // SIGPIPE and end the test program. With it send() fails and the loop stops.
            const ssize_t n = ::send(client, chunk.constData(), size_t(chunk.size()), MSG_NOSIGNAL);
            if (n <= 0)
                break;
            m_sent += n;
            // After a partial send the remainder goes next, otherwise the chunk framing would
            // break. If 100 bytes of a piece went out, the next round starts at byte 100.
            chunk = n < chunk.size() ? chunk.mid(n) : body;
        }
        ::close(client);
    }

    int m_listener = -1;
    quint16 m_port = 0;
    // Written by the serving thread while the test thread reads it through sent(), hence atomic.
    std::atomic<qint64> m_sent{0};
    std::thread m_thread;
};

struct Shown {
    QString text;
    int style;
};

// The foreign section comes first and carries a higher version, so a reader that ignored section
// names would find 9.9.9 and fail the "same" and "older" rows.
QByteArray updateFile(const QByteArray &version, const QByteArray &url)
{
    return "; versions\r\n[OTHER]\r\nVersion=9.9.9\r\n\r\n[LABRIK]\r\nVersion=" + version + "\r\nURL=" + url + "\r\n";
}

const QString kSite = QStringLiteral("https://labrik.example.org/");
const QString kDownload = QStringLiteral("https://labrik.example.org/download.html");

} // namespace

class TestUpdateCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void versions_data();
    void versions();
    void parse_data();
    void parse();
    void verifier_data();
    void verifier();
    void timeoutGivesTheConnectionMessage();
    void refusedConnectionGivesTheConnectionMessage();
    void noFileIsWritten();
    void endlessReplyEndsAtTheCap();

private:
    CannedServer *m_server = nullptr;
    QList<Shown> m_shown;
    QList<QUrl> m_opened;
    // What the replaced message box returns. It starts as vbNo for each test, so nothing is opened
    // unless a row says yes.
    int m_answer = vbNo;
    QTemporaryDir m_folder;
};

void TestUpdateCheck::initTestCase()
{
    // Set once for the whole run. The tests that run the check set Adresse themselves, so this
    // update address is not contacted; webSite appears in the expected error message.
    ProgramSettings settings;
    settings.webSite = kSite;
    settings.updateFileAddress = QStringLiteral("https://labrik.example.org/versions_uk.ini");
    setProgramSettings(settings);
    QVERIFY(m_folder.isValid());
    // Points the program at an empty folder whose listing noFileIsWritten() compares before and
    // after.
    setProgramFolderForTesting(m_folder.path());
}

void TestUpdateCheck::init()
{
    // A new server for each test and data row starts with no replies and a request count of 0.
    m_server = new CannedServer;
    m_shown.clear();
    m_opened.clear();
    m_answer = vbNo;
    // A real message box would wait for a user. Text and style are kept so that the tests can
    // compare both.
    Prompt::setHandler([this](const QString &text, int style) {
        m_shown.append({text, style});
        return m_answer;
    });
    // Reports success without starting a browser.
    UrlOpener::setHandler([this](const QUrl &url) {
        m_opened.append(url);
        return true;
    });
}

void TestUpdateCheck::cleanup()
{
    // The handlers capture this object, so they are removed after each test and installed again by
    // init().
    Prompt::resetHandler();
    UrlOpener::resetHandler();
    delete m_server;
    m_server = nullptr;
}

void TestUpdateCheck::versions_data()
{
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("remote");
    QTest::addColumn<int>("expected"); // 1 newer, 0 not newer, -1 not a version

    QTest::newRow("1.2.0 over 1.1.0") << "1.1.0" << "1.2.0" << 1;
    QTest::newRow("same") << "1.1.0" << "1.1.0" << 0;
    QTest::newRow("older") << "1.1.0" << "1.0.9" << 0;
    // A missing part counts as 0: "1.2" is compared as 1.2.0, which is above 1.1.0, and in the
    // next row "1.1" equals 1.1.0.
    QTest::newRow("1.2 over 1.1.0, shorter") << "1.1.0" << "1.2" << 1;
    QTest::newRow("1.1 equals 1.1.0") << "1.1.0" << "1.1" << 0;
    // Parts are compared as numbers. As text "1.10" would sort below "1.9", and in the row for 2.0
    // the text "2" would sort above "10".
    QTest::newRow("1.10 over 1.9") << "1.9.0" << "1.10.0" << 1;
    QTest::newRow("10.20.300, large parts") << "1.1.0" << "10.20.300" << 1;
    QTest::newRow("2.0 below 10.20.300") << "10.20.300" << "2.0" << 0;
    // Malformed input gives no value at all, distinct from "not newer", so that a broken file is
    // not reported as up to date. The last row asks the same of the local version.
    QTest::newRow("empty remote") << "1.1.0" << "" << -1;
    QTest::newRow("letters") << "1.1.0" << "abc" << -1;
    QTest::newRow("suffix") << "1.1.0" << "1.2.0-beta" << -1;
    QTest::newRow("blank inside") << "1.1.0" << "1. 2" << -1;
    QTest::newRow("trailing dot") << "1.1.0" << "1.2." << -1;
    QTest::newRow("negative") << "1.1.0" << "-1.2" << -1;
    QTest::newRow("empty local") << "" << "1.2.0" << -1;
}

void TestUpdateCheck::versions()
{
    QFETCH(QString, local);
    QFETCH(QString, remote);
    QFETCH(int, expected);
    const std::optional<bool> newer = isNewerVersion(local, remote);
    // Folds the three outcomes into one number: no value gives -1, false 0 and true 1.
    QCOMPARE(newer.has_value() ? int(*newer) : -1, expected);
}

void TestUpdateCheck::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("url");

    QTest::newRow("CR LF") << updateFile("1.2.0", "https://a.example/x") << true << "1.2.0" << "https://a.example/x";
    // Section and key names match in either case, and blanks around names and values are dropped.
    QTest::newRow("LF, blanks, other case") << QByteArray("[labrik]\n  version = 2.0 \nurl=https://b.example/\n")
                                            << true << "2.0" << "https://b.example/";
    // A missing URL key still parses and gives an empty address; refusing that address is left to
    // Verifier().
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF[LABRIK]\r\nVersion=1.3\r\n") << true << "1.3" << "";
    QTest::newRow("first of two keys") << QByteArray("[LABRIK]\nVersion=1.3\nVersion=7.0\n") << true << "1.3" << "";
    QTest::newRow("keys of another section only") << QByteArray("[OTHER]\nVersion=1.3\n") << false << "" << "";
    QTest::newRow("no version key") << QByteArray("[LABRIK]\nURL=https://a.example/\n") << false << "" << "";
    // An empty version is treated like a missing one and fails the parse.
    QTest::newRow("empty version") << QByteArray("[LABRIK]\nVersion=\n") << false << "" << "";
    QTest::newRow("key before any section") << QByteArray("Version=1.3\n") << false << "" << "";
    QTest::newRow("a web page") << QByteArray("<html><body>Moved</body></html>") << false << "" << "";
    QTest::newRow("unclosed section") << QByteArray("[LABRIK\nVersion=1.3\n") << false << "" << "";
    QTest::newRow("empty") << QByteArray() << false << "" << "";
    // The version line is fine here, but one invalid byte elsewhere rejects the whole file.
    QTest::newRow("not UTF-8") << QByteArray("[LABRIK]\nVersion=1.3\nURL=https://a.example/\xff\n") << false << ""
                               << "";
    QTest::newRow("over-long address refused, not cut")
        << QByteArray("[LABRIK]\nVersion=1.3\nURL=https://a.example/" + QByteArray(3000, 'x') + "\n") << false << ""
        << "";
}

void TestUpdateCheck::parse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QString error;
    const std::optional<UpdateReply> reply = parseUpdateReply(bytes, QStringLiteral("LABRIK"), &error);
    QCOMPARE(reply.has_value(), ok);
    if (ok) {
        // Fetched only for rows that parse; the others carry empty placeholders and must supply an
        // error text instead.
        QFETCH(QString, version);
        QFETCH(QString, url);
        QCOMPARE(reply->version, version);
        QCOMPARE(reply->url, url);
    } else {
        QVERIFY(!error.isEmpty());
    }
}

void TestUpdateCheck::verifier_data()
{
    QTest::addColumn<QByteArray>("path");  // where the check asks; "/file" holds the canned update file
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("local");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("message"); // "question", "up to date", "error", "refused"
    QTest::addColumn<QString>("opened");

    const QByteArray newer = updateFile("1.2.0", kDownload.toUtf8());
    // The answer decides here: the same file and the same question open the address after yes and
    // nothing after no.
    QTest::newRow("newer, yes opens the address") << QByteArray("/file") << 200 << newer << "1.1.0" << int(vbYes)
                                                  << "question" << kDownload;
    QTest::newRow("newer, no opens nothing") << QByteArray("/file") << 200 << newer << "1.1.0" << int(vbNo)
                                             << "question" << "";
    QTest::newRow("1.2 newer than 1.1.0") << QByteArray("/file") << 200 << updateFile("1.2", kDownload.toUtf8())
                                          << "1.1.0" << int(vbYes) << "question" << kDownload;
    QTest::newRow("10.20.300") << QByteArray("/file") << 200 << updateFile("10.20.300", kDownload.toUtf8()) << "1.1.0"
                               << int(vbYes) << "question" << kDownload;
    QTest::newRow("same") << QByteArray("/file") << 200 << updateFile("1.1.0", kDownload.toUtf8()) << "1.1.0"
                          << int(vbYes) << "up to date" << "";
    QTest::newRow("older") << QByteArray("/file") << 200 << updateFile("1.0.9", kDownload.toUtf8()) << "1.1.0"
                           << int(vbYes) << "up to date" << "";
    QTest::newRow("malformed") << QByteArray("/file") << 200 << QByteArray("<html>nothing here</html>") << "1.1.0"
                               << int(vbYes) << "error" << "";
    QTest::newRow("version not a number") << QByteArray("/file") << 200 << updateFile("one.two", kDownload.toUtf8())
                                          << "1.1.0" << int(vbYes) << "error" << "";
    // The body would parse as a newer version, so only the status can cause the error. The row
    // with status 500 works the same way.
    QTest::newRow("404 with an update file as body")
        << QByteArray("/missing") << 404 << newer << "1.1.0" << int(vbYes) << "error" << "";
    QTest::newRow("500") << QByteArray("/file") << 500 << newer << "1.1.0" << int(vbYes) << "error" << "";
    // The status column applies to "/file", where the redirect leads; "/moved" itself answers 302.
    QTest::newRow("redirect followed") << QByteArray("/moved") << 200 << newer << "1.1.0" << int(vbYes) << "question"
                                       << kDownload;
    // The added semicolons form a comment line, so the content would still parse. The size, over
    // 20000 bytes, is what must cause the error.
    QTest::newRow("too large") << QByteArray("/file") << 200 << newer + QByteArray(20000, ';') << "1.1.0"
                               << int(vbYes) << "error" << "";
    // Each file offers 1.2.0 over 1.1.0 and the answer is yes, so only the address can stop the
    // opening. Covered are schemes other than the web's, a bare path, an empty address and one
    // without a host.
    for (const char *bad : {"file:///bin/sh", "/usr/bin/xterm", "javascript:alert(1)", "ftp://labrik.example.org/x",
                            "", "https://"}) {
        QTest::addRow("download address %s refused", bad)
            << QByteArray("/file") << 200 << updateFile("1.2.0", bad) << "1.1.0" << int(vbYes) << "refused" << "";
    }
}

void TestUpdateCheck::verifier()
{
    QFETCH(QByteArray, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, local);
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(QString, opened);

    // For the "/missing" row "/file" fails as well, so the file cannot be picked up from there by
    // mistake.
    m_server->set("/file", path == "/missing" ? 404 : status, body);
    m_server->set("/missing", 404, body);
    // The target needs the full address, since the port is known only once the server listens.
    m_server->set("/moved", 302, QByteArray(), "Location: " + m_server->url(QStringLiteral("/file")).toUtf8() + "\r\n");
    m_answer = answer;

    MiseAjour check;
    check.Version = local;
    check.Logiciel = QStringLiteral("LABRIK");
    check.Adresse = m_server->url(QString::fromLatin1(path));
    check.Verifier();

    // Exactly one message per check, whatever the outcome; this also makes first() valid below.
    QCOMPARE(m_shown.size(), 1);
    const Shown shown = m_shown.first();
    if (message == QLatin1String("question")) {
        QCOMPARE(shown.style, vbQuestion + vbYesNo);
        QVERIFY2(shown.text.startsWith(QStringLiteral("The version of Labrik you are using is ") + local
                                       + QStringLiteral("\r\n\r\nA more recent version is available, which is version ")),
                 qPrintable(shown.text));
        QVERIFY2(shown.text.contains(QStringLiteral("Would you like to download this new version?")), qPrintable(shown.text));
        QVERIFY2(shown.text.contains(kDownload), "the question shows the address it would open");
    } else if (message == QLatin1String("up to date")) {
        QCOMPARE(shown.text, QStringLiteral("There is no updates for Labrik. Your version is up-to-date."));
        QCOMPARE(shown.style, int(vbInformation));
    } else if (message == QLatin1String("error")) {
        QCOMPARE(shown.text, QStringLiteral("Error during checking for updates. Please verify you are using the most "
                                            "recent version of Labrik at ")
                                 + kSite);
        QCOMPARE(shown.style, int(vbExclamation));
    } else {
        // This branch stands for "refused": the user still learns of the newer version, but
        // without yes and no buttons, so the prepared answer has no effect.
        QVERIFY2(shown.text.startsWith(QStringLiteral("A more recent version of Labrik is available")), qPrintable(shown.text));
        QCOMPARE(shown.style, int(vbExclamation));
    }
    // An empty column must become an empty list. A list holding one empty QUrl would not match
    // "nothing opened".
    const QList<QUrl> expectedOpened = opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)};
    QCOMPARE(m_opened, expectedOpened);
}

void TestUpdateCheck::timeoutGivesTheConnectionMessage()
{
    MiseAjour check;
    check.Version = QStringLiteral("1.1.0");
    check.Logiciel = QStringLiteral("LABRIK");
    check.Adresse = m_server->url(QStringLiteral("/hang"));
    // Shortened so that the test waits about 300 ms; the 5000 ms limit below leaves room for a
    // slow machine.
    check.timeoutMs = 300;
    QElapsedTimer clock;
    clock.start();
    check.Verifier();
    QVERIFY2(clock.elapsed() < 5000, "the check ends within its bounded time");
    // The request did reach the server, so the failure comes from the missing answer and not from
    // the connection.
    QCOMPARE(m_server->requests, 1);
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.first().text, MiseAjour::connectionMessage());
    // The comparison above would pass with any wording, as both sides come from the program; this
    // one fixes the text itself.
    QCOMPARE(m_shown.first().text,
             QStringLiteral("Impossible to check for updates, please verify your internet connection."));
    QCOMPARE(m_shown.first().style, int(vbExclamation));
}

void TestUpdateCheck::refusedConnectionGivesTheConnectionMessage()
{
    // Listening and closing again yields a port number on which nothing listens any more, so the
    // connection is refused at once.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    MiseAjour check;
    check.Version = QStringLiteral("1.1.0");
    check.Logiciel = QStringLiteral("LABRIK");
    check.Adresse = QStringLiteral("http://127.0.0.1:%1/versions_uk.ini").arg(port);
    check.Verifier();
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.first().text, MiseAjour::connectionMessage());
}

// The cap holds while the bytes arrive: the transfer ends soon after the first 16 KB, not when the
// memory is full.
void TestUpdateCheck::endlessReplyEndsAtTheCap()
{
    EndlessServer server;
    QVERIFY(server.port() != 0);
    QByteArray bytes;
    QString error;
    bool connectionFailed = false;
    // The 30 s timeout lies above the server's own limit of 20 s, so the expected size error
    // cannot be mistaken for a timeout.
    QVERIFY(!fetchSmallFile(QStringLiteral("http://127.0.0.1:%1/versions_uk.ini").arg(server.port()), 30'000, 16 * 1024,
                            &bytes, &error, &connectionFailed));
    QCOMPARE(error, QStringLiteral("the file is larger than 16384 bytes"));
    // Too much data is not a connection failure, and the part already received must not be handed
    // to the caller.
    QVERIFY(!connectionFailed);
    QVERIFY(bytes.isEmpty());
    // What the server could still hand over lies in the connection's buffers, a few megabytes.
    QVERIFY2(server.sent() < (qint64(32) << 20), qPrintable(QString::number(server.sent())));
}

void TestUpdateCheck::noFileIsWritten()
{
    // Other schemes are refused before any request, and no reply ever lands on disk.
    const QStringList addresses{QStringLiteral("file://%1/versions_uk.ini").arg(m_folder.path()),
                                QStringLiteral("ftp://127.0.0.1/versions_uk.ini"), QStringLiteral("versions_uk.ini"),
                                m_server->url(QStringLiteral("/file"))};
    m_server->set("/file", 200, updateFile("1.1.0", kDownload.toUtf8()));
    // A decoy offering version 9.0. If the file address were read from disk, the check would ask
    // about a new version instead of showing the error message.
    QFile local(QDir(m_folder.path()).filePath(QStringLiteral("versions_uk.ini")));
    QVERIFY(local.open(QIODevice::WriteOnly));
    local.write(updateFile("9.0", kDownload.toUtf8()));
    local.close();
    // Taken after the decoy is written, so that a later difference can come only from the checks.
    const QStringList before = QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    for (const QString &address : addresses) {
        // The loop runs one check per address within a single test, so the list is emptied to keep
        // the expected size at 1.
        m_shown.clear();
        MiseAjour check;
        check.Version = QStringLiteral("1.1.0");
        check.Logiciel = QStringLiteral("LABRIK");
        check.Adresse = address;
        check.Verifier();
        QCOMPARE(m_shown.size(), 1);
        const bool web = address.startsWith(QLatin1String("http:"));
        QCOMPARE(m_shown.first().text, web ? MiseAjour::upToDateMessage() : MiseAjour::errorMessage());
    }
    // Four addresses but one request: only the http address got as far as the server.
    QCOMPARE(m_server->requests, 1);
    QCOMPARE(QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    // The listing covers the program folder alone, so the current directory is checked separately.
    QVERIFY(!QFileInfo::exists(QDir(QDir::currentPath()).filePath(QStringLiteral("Tempo.net"))));
}

QTEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
