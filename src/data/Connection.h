#pragma once

#include <QString>

#include <chrono>

struct sqlite3;

namespace Labrik {

// How long one statement may run, from its first row to its last, before the engine stops it.
// The largest reference table loads in well under a second, even under the sanitizers; a
// statement still running after this is a damaged or hostile file (say a view with an endless
// recursive query in place of a table), and the start must go on without it.
inline constexpr std::chrono::milliseconds DefaultStatementTimeLimit{5000};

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

    // The time limit of each statement a Recordset runs over this connection.
    std::chrono::milliseconds statementTimeLimit() const { return m_statementTimeLimit; }
    void setStatementTimeLimit(std::chrono::milliseconds limit) { m_statementTimeLimit = limit; }

private:
    sqlite3 *m_db = nullptr;
    QString m_lastError;
    std::chrono::milliseconds m_statementTimeLimit = DefaultStatementTimeLimit;
};

// The program-wide connection, open only during start-up.
extern Connection *DbConnection;

} // namespace Labrik
