#include "shell/SingleInstance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace Labrik {

namespace {
const QByteArray kActivate = QByteArrayLiteral("activate\n");
constexpr int kConnectTimeoutMs = 1000;
} // namespace

SingleInstance::SingleInstance(const QString &serverName, QObject *parent)
    : QObject(parent)
    , m_serverName(serverName)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultServerName(const QString &title)
{
    QString user;
#ifdef Q_OS_UNIX
    user = QString::number(::getuid());
#else
    user = qEnvironmentVariable("USERNAME");
#endif
    // Hashed so that any title and user name make a short, valid socket name.
    const QByteArray key = QCryptographicHash::hash((title + QLatin1Char('\n') + user).toUtf8(), QCryptographicHash::Sha256);
    return title + QLatin1Char('-') + QString::fromLatin1(key.toHex().left(16));
}

bool SingleInstance::start()
{
    if (m_server)
        return true;
    if (askRunningInstance())
        return false;

    auto *server = new QLocalServer(this);
    // Only this user may ask us to come forward.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(m_serverName)) {
        // Nobody answered, so a socket file left by an instance that died is in the way.
        QLocalServer::removeServer(m_serverName);
        if (!server->listen(m_serverName)) {
            delete server;
            // Another instance may have started in between; if it answers now, defer to it.
            return !askRunningInstance();
        }
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    return true;
}

bool SingleInstance::isPrimary() const
{
    return m_server != nullptr;
}

QString SingleInstance::serverName() const
{
    return m_serverName;
}

bool SingleInstance::askRunningInstance()
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    // No answer is awaited: the running instance may be busy, and it acts on the request
    // as soon as its event loop reads it.
    socket.write(kActivate);
    socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
    return true;
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket *peer = m_server->nextPendingConnection()) {
        connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
        auto handle = [this, peer] {
            // Anything but the one request is ignored; a line that is too long ends the talk.
            while (peer->canReadLine()) {
                if (peer->readLine(64) == kActivate)
                    Q_EMIT activateRequested();
            }
            if (peer->bytesAvailable() > 64)
                peer->abort();
        };
        connect(peer, &QLocalSocket::readyRead, this, handle);
        handle();
    }
}

} // namespace Labrik
