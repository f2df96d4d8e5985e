#include "data/Recordset.h"

#include "data/Connection.h"

#include <QLocale>
#include <QRegularExpression>

#include <sqlite3.h>

namespace Labrik {

DbError::DbError(qint32 number, QString description)
    : m_number(number)
    , m_description(std::move(description))
    , m_what(m_description.toUtf8())
{
}

namespace {

DbError noCurrentRecord()
{
    return DbError(ErrNoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
}

// Engine instructions between two looks at the clock: often enough to stop within a
// millisecond or so, rarely enough to cost nothing measurable.
constexpr int ProgressInterval = 1000;

// The first `size` bytes of a cell, or the first MaxCellBytes cut back to a whole UTF-8
// character and followed by an ellipsis.
QByteArray shownBytes(const char *data, int size)
{
    if (size <= MaxCellBytes)
        return QByteArray(data, size);
    int cut = MaxCellBytes;
    while (cut > 0 && (static_cast<unsigned char>(data[cut]) & 0xC0) == 0x80)
        --cut;
    return QByteArray(data, cut) + "\xE2\x80\xA6";
}

} // namespace

QString Recordset::engineText(const QString &selectText)
{
    static const QRegularExpression form(QStringLiteral("^\\s*SELECT\\s+(.+?)\\s+FROM\\s+(\\w+)\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(selectText);
    if (!m.hasMatch())
        return selectText;
    QStringList columns;
    for (const QString &c : m.captured(1).split(QLatin1Char(','))) {
        const QString name = c.trimmed();
        if (name.isEmpty() || name.contains(QLatin1Char(']')))
            return selectText;
        // Brackets, not double quotes: a double-quoted name that matches no column would
        // silently become a text literal.
        columns << QLatin1Char('[') + name + QLatin1Char(']');
    }
    return QStringLiteral("SELECT %1 FROM [%2] ORDER BY rowid").arg(columns.join(QLatin1Char(',')), m.captured(2));
}

Recordset::Recordset(const Connection &connection, const QString &selectText)
    : m_timeLimit(connection.statementTimeLimit())
{
    sqlite3 *db = connection.handle();
    if (!db)
        throw DbError(ErrConnectionClosed, QStringLiteral("The connection is closed."));
    const QByteArray sql = engineText(selectText).toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_stmt, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        if (message.startsWith(QLatin1String("no such table")))
            throw DbError(ErrTableNotFound, message);
        throw DbError(ErrProviderFailure, message);
    }
    m_fieldCount = sqlite3_column_count(m_stmt);
    m_eof = false;
    m_deadline = std::chrono::steady_clock::now() + m_timeLimit;
    try {
        step();
    } catch (...) {
        // No destructor runs for a constructor that throws: the statement would keep the
        // database file open for the rest of the program.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw;
    }
}

Recordset::~Recordset()
{
    sqlite3_finalize(m_stmt);
}

int Recordset::pastDeadline(void *recordset)
{
    return std::chrono::steady_clock::now() >= static_cast<const Recordset *>(recordset)->m_deadline ? 1 : 0;
}

void Recordset::step()
{
    sqlite3 *db = sqlite3_db_handle(m_stmt);
    // The progress handler belongs to the connection, not the statement: hold the connection
    // while this statement's deadline is the one installed, whichever thread steps it.
    sqlite3_mutex *mutex = sqlite3_db_mutex(db);
    sqlite3_mutex_enter(mutex);
    sqlite3_progress_handler(db, ProgressInterval, &Recordset::pastDeadline, this);
    const int rc = sqlite3_step(m_stmt);
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
    QString failure;
    if (rc == SQLITE_INTERRUPT)
        failure = QStringLiteral("The statement ran longer than %1 ms and was stopped.").arg(m_timeLimit.count());
    else if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        failure = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_mutex_leave(mutex);
    if (rc == SQLITE_ROW)
        return;
    m_eof = true;
    if (!failure.isEmpty() || rc != SQLITE_DONE)
        throw DbError(ErrProviderFailure, failure);
}

QVariant Recordset::field(int index) const
{
    if (m_eof)
        throw noCurrentRecord();
    if (index < 0 || index >= m_fieldCount)
        throw DbError(ErrItemNotFound, QStringLiteral("Item cannot be found in the collection."));
    switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(m_stmt, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, index));
    case SQLITE_BLOB: {
        // The pointer first, then the size: the engine's documented order.
        const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, index));
        return QVariant(shownBytes(data, sqlite3_column_bytes(m_stmt, index)));
    }
    default: {
        const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, index));
        return QVariant(QString::fromUtf8(shownBytes(data, sqlite3_column_bytes(m_stmt, index))));
    }
    }
}

void Recordset::moveNext()
{
    if (m_eof)
        throw noCurrentRecord();
    step();
}

QString valueText(const QVariant &value)
{
    if (!value.isValid())
        throw DbError(ErrInvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    QLocale locale; // the user's regional settings unless the program set others
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return locale.toString(value.toLongLong());
    case QMetaType::Double: {
        const double d = value.toDouble();
        QString s = locale.toString(d, 'g', 15);
        // Write the exponent as E+nn / E-nn, as a value's usual text form does.
        const qsizetype e = s.indexOf(locale.exponential(), 0, Qt::CaseInsensitive);
        if (e > 0)
            s = s.left(e) + QLatin1Char('E') + s.mid(e + 1);
        return s;
    }
    default:
        return value.toString();
    }
}

} // namespace Labrik
