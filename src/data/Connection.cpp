#include "data/Connection.h"

#include "data/DatabaseKey.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace Labrik {

Connection *DbConnection = nullptr;

Connection::Connection() = default;

Connection::~Connection()
{
    close();
}

bool Connection::open(const QString &path, const QString &password)
{
    close();
    if (!QFileInfo(path).isFile()) {
        m_lastError = QStringLiteral("file not found: %1").arg(path);
        return false;
    }
    const QByteArray file = path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        m_lastError = QString::fromUtf8(sqlite3_errmsg(m_db));
        close();
        return false;
    }
    // A wrong key or a file that is no database only shows on the first read.
    if (!keyDatabase(m_db, password.toUtf8()) || sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
        m_lastError = QString::fromUtf8(sqlite3_errmsg(m_db));
        close();
        return false;
    }
    m_lastError.clear();
    return true;
}

void Connection::close()
{
    if (m_db) {
        // A statement still open keeps the file: the handle then goes as soon as it is finalized.
        if (sqlite3_close(m_db) != SQLITE_OK) {
            m_lastError = QString::fromUtf8(sqlite3_errmsg(m_db));
            sqlite3_close_v2(m_db);
        }
        m_db = nullptr;
    }
}

bool Connection::isOpen() const
{
    return m_db != nullptr;
}

QString Connection::lastError() const
{
    return m_lastError;
}

sqlite3 *Connection::handle() const
{
    return m_db;
}

} // namespace Labrik
