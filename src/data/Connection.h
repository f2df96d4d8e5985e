#pragma once

#include <QString>

struct sqlite3;

namespace Labrik {

// The connection to the password-protected reference database (SQLCipher).
// The record-set side (running the SELECT texts, reading rows) belongs with it.
class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens the file read-only with the password; false when the file is missing,
    // is not a database, or the password does not open it.
    bool open(const QString &path, const QString &password);
    void close();
    bool isOpen() const;
    QString lastError() const;
    sqlite3 *handle() const;

private:
    sqlite3 *m_db = nullptr;
    QString m_lastError;
};

// The program-wide connection, open only during start-up.
extern Connection *DbConnection;

} // namespace Labrik
