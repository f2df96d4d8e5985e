#pragma once

#include <QString>
#include <QVariant>

#include <chrono>
#include <exception>

struct sqlite3_stmt;

namespace Labrik {

class Connection;

// Error numbers the loader tells apart; the provider's "table not found" must match exactly.
constexpr qint32 ErrTableNotFound = qint32(0x80040E37);
constexpr qint32 ErrProviderFailure = qint32(0x80004005);
constexpr qint32 ErrConnectionClosed = 3704;
constexpr qint32 ErrNoCurrentRecord = 3021;
constexpr qint32 ErrItemNotFound = 3265;
constexpr qint32 ErrInvalidUseOfNull = 94;
constexpr qint32 ErrSubscriptOutOfRange = 9;

// A failure of the database layer or of a value conversion, with the number the loader tests.
class DbError : public std::exception
{
public:
    DbError(qint32 number, QString description);
    qint32 number() const { return m_number; }
    const QString &description() const { return m_description; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    qint32 m_number;
    QString m_description;
    QByteArray m_what;
};

// The longest text a cell yields, in UTF-8 bytes; a longer cell is cut (at a character) and ends
// in an ellipsis. The longest stored cell is a few hundred bytes; a cell of megabytes in a damaged
// or hostile file would otherwise stall the lists that show it.
constexpr int MaxCellBytes = 4096;

// A forward-only, read-only result of one SELECT text over a Connection.
// Rows come in the order they were stored, whatever the engine's plan. The statement runs under
// the connection's time limit, counted from its first row: past it the engine stops and the
// read throws.
class Recordset
{
public:
    // Runs the statement; throws DbError (ErrTableNotFound when the table does not exist,
    // ErrProviderFailure when it fails or runs past the time limit).
    Recordset(const Connection &connection, const QString &selectText);
    ~Recordset();
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    bool eof() const { return m_eof; }
    int fieldCount() const { return m_fieldCount; }
    // The value of field i of the current row: invalid QVariant for Null, QString (cut to
    // MaxCellBytes), qlonglong or double. Throws at end of data or for an index outside the statement.
    QVariant field(int index) const;
    // Moves to the next row; throws at end of data, when the engine fails to read or when the
    // statement runs past its time limit.
    void moveNext();

    // The engine's form of a statement: identifiers quoted (some are keywords, such as
    // "group" and "for") and the stored order made explicit.
    static QString engineText(const QString &selectText);

private:
    void step();
    static int pastDeadline(void *recordset);

    sqlite3_stmt *m_stmt = nullptr;
    std::chrono::milliseconds m_timeLimit{};
    std::chrono::steady_clock::time_point m_deadline;
    int m_fieldCount = 0;
    bool m_eof = true;
};

// The text form of a value as a list cell shows it: text unchanged, numbers in the
// user's regional form. A Null has no text form: throws ErrInvalidUseOfNull.
QString valueText(const QVariant &value);

} // namespace Labrik
