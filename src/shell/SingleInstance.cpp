#include "shell/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Labrik {

namespace {
const QByteArray kActivate = QByteArrayLiteral("activate\n");
constexpr int kConnectTimeoutMs = 1000;

// The user's runtime folder, where no other user can create anything: the socket at a name in a
// shared folder could be made first by anyone, and the start would then defer to a stranger.
QString privateFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    struct stat st;
    if (folder.isEmpty() || ::lstat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode)
        || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        return QString();
    return folder;
}

// Whether the other end of a local connection runs as this user (the kernel's word, not the
// socket file's owner).
bool peerIsThisUser(const QLocalSocket &socket)
{
    struct ucred peer = {};
    socklen_t size = sizeof peer;
    const int fd = int(socket.socketDescriptor());
    return fd >= 0 && ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer
        && peer.uid == ::geteuid();
}
} // namespace

SingleInstance::SingleInstance(const QString &serverName, QObject *parent)
    : QObject(parent)
    , m_serverName(serverName)
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultServerName(const QString &title)
{
    const QString user = QString::number(::geteuid());
    const QString folder = privateFolder();
    if (folder.isEmpty())
        return QString();
    // Hashed so that any title and user name make a short, valid socket name.
    const QByteArray key = QCryptographicHash::hash((title + QLatin1Char('\n') + user).toUtf8(), QCryptographicHash::Sha256);
    return QDir(folder).filePath(title + QLatin1Char('-') + QString::fromLatin1(key.toHex().left(16)));
}

bool SingleInstance::start()
{
    if (m_server)
        return true;
    // Without a folder of the user's own there is no safe place for the socket: this start then
    // runs on its own rather than trust whoever made the name.
    if (m_serverName.isEmpty())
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
    // A socket another user listens on is nobody this start defers to.
    if (!peerIsThisUser(socket))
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
        if (!peerIsThisUser(*peer)) {
            peer->abort();
            continue;
        }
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
