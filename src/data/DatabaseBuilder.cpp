/*
 * Builds the password-keyed SQLite reference database from one CSV file per schema table. CSV
 * bytes become records of text fields, the table's schema checks them and turns each field into a
 * typed value, and the finished tables are written in one transaction. All tables are read before
 * writing starts, so a bad CSV leaves a database already at the target path as it was. Functions
 * that can fail return false and put the reason in the caller's error string; the first failure
 * ends the run.
 */
#include "data/DatabaseBuilder.h"

#include "data/DatabaseKey.h"

#include <cmath>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

namespace Labrik {

namespace {

QString tr8(const char *s)
{
    return QString::fromUtf8(s);
}

enum class NumberForm { Number, Text, Unstorable };

// A plain decimal number as the CSV files write it; anything else stays text. A number that
// the database cannot hold as written (beyond a double's range, or a whole number with more
// digits than an integer column keeps) is unstorable: storing it would change it silently.
NumberForm numberValue(const QString &text, QVariant *value)
{
    // Eighteen digits always fit a signed 64-bit integer, whose largest value has nineteen, so the
    // conversion below needs no overflow check.
    static const QRegularExpression integer(QStringLiteral("^[+-]?\\d{1,18}$"));
    static const QRegularExpression longInteger(QStringLiteral("^[+-]?\\d{19,}$"));
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (integer.match(text).hasMatch()) {
        *value = QVariant(text.toLongLong());
        return NumberForm::Number;
    }
    // This test has to come before the decimal one, whose pattern also matches whole numbers:
    // 1234567890123456789 would pass there and be rounded to 1234567890123456768 as a double.
    if (longInteger.match(text).hasMatch())
        return NumberForm::Unstorable;
    if (decimal.match(text).hasMatch()) {
        bool ok = false;
        // The pattern checks only the spelling. 1e400 matches it but lies beyond the range of a
        // double, so the result of the conversion is tested as well.
        const double d = text.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return NumberForm::Unstorable;
        *value = QVariant(d);
        return NumberForm::Number;
    }
    return NumberForm::Text;
}

// A printed value keeps every digit as written; only an exponent takes the form the program
// writes numbers in ("6.67430e-11" shows "6.67430E-11", "1.8e5" shows "1.8E+05").
QString printedText(const QString &text)
{
    static const QRegularExpression exponent(QStringLiteral("^([+-]?(?:\\d+\\.?\\d*|\\.\\d+))[eE]([+-]?)(\\d+)$"));
    const QRegularExpressionMatch m = exponent.match(text);
    if (!m.hasMatch())
        return text;
    QString digits = m.captured(3);
    // Surplus leading zeros go until two digits are left, and the padding below fills a single
    // digit up to two: 007 becomes 07, 0100 becomes 100 and 5 becomes 05.
    while (digits.size() > 2 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    return m.captured(1) + QLatin1Char('E') + (m.captured(2) == QLatin1String("-") ? QLatin1Char('-') : QLatin1Char('+'))
           + digits.rightJustified(2, QLatin1Char('0'));
}

bool exec(sqlite3 *db, const QByteArray &sql, QString *error)
{
    char *message = nullptr;
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    *error = tr8(message ? message : "unknown error");
    // SQLite allocates the message and the caller has to free it, which is why its text is copied
    // into the error string first.
    sqlite3_free(message);
    return false;
}

QString quoted(const QString &identifier)
{
    // Doubling inner quotes keeps a name that contains one a single SQL identifier: a"b becomes
    // "a""b".
    return QLatin1Char('"') + QString(identifier).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

bool parseCsv(const QByteArray &bytes, QList<CsvRecord> *records, QString *error)
{
    QString text = QString::fromUtf8(bytes);
    // A byte order mark left in place would become part of the first header name, and the header
    // comparison in readTableCsv would fail.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    records->clear();
    int line = 1;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // A final line break adds no record, since i has then reached n. A blank line does add one,
    // with a single empty field.
    while (i < n) {
        CsvRecord record;
        // The starting line is kept because quoted fields may contain line breaks, so the running
        // line number can be further down when the record ends.
        record.line = line;
        QString field;
        bool endOfRecord = false;
        while (!endOfRecord) {
            field.clear();
            if (i < n && text.at(i) == QLatin1Char('"')) {
                ++i;
                for (;;) {
                    if (i >= n) {
                        *error = QStringLiteral("line %1: a quoted field is not closed").arg(record.line);
                        return false;
                    }
                    const QChar c = text.at(i++);
                    if (c == QLatin1Char('"')) {
                        // Two quotes in a row inside a quoted field stand for one quote character;
                        // a quote followed by anything else closes the field.
                        if (i < n && text.at(i) == QLatin1Char('"')) {
                            field += c;
                            ++i;
                            continue;
                        }
                        break;
                    }
                    if (c == QLatin1Char('\n'))
                        ++line;
                    field += c;
                }
                // After the closing quote only a comma, a line break or the end of the input may
                // follow.
                if (i < n && text.at(i) != QLatin1Char(',') && text.at(i) != QLatin1Char('\n')
                    && text.at(i) != QLatin1Char('\r')) {
                    *error = QStringLiteral("line %1: text after a closing quote").arg(line);
                    return false;
                }
            } else {
                while (i < n && text.at(i) != QLatin1Char(',') && text.at(i) != QLatin1Char('\n')
                       && text.at(i) != QLatin1Char('\r')) {
                    if (text.at(i) == QLatin1Char('"')) {
                        *error = QStringLiteral("line %1: a quote inside an unquoted field").arg(line);
                        return false;
                    }
                    field += text.at(i++);
                }
            }
            // Text that ends right after a comma still gets its empty last field: the loop runs
            // once more with i at n, so "a," gives two fields.
            record.fields << field;
            if (i >= n) {
                endOfRecord = true;
            } else if (text.at(i) == QLatin1Char(',')) {
                ++i;
            } else {
                // CRLF, a lone LF and a lone CR each end the record and count as one line.
                if (text.at(i) == QLatin1Char('\r'))
                    ++i;
                if (i < n && text.at(i) == QLatin1Char('\n'))
                    ++i;
                ++line;
                endOfRecord = true;
            }
        }
        records->append(record);
    }
    return true;
}

bool readTableCsv(const TableSchema &schema, const QString &path, TableData *table, QString *error)
{
    table->name = schema.name;
    table->columns = schema.columnNames();
    table->rows.clear();
    QFile file(path);
    // A missing CSV file is not an error: the table keeps its name and columns and is created
    // without rows.
    if (!file.exists())
        return true;
    const QString where = QFileInfo(path).fileName();
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(where, file.errorString());
        return false;
    }
    QList<CsvRecord> records;
    QString parseError;
    if (!parseCsv(file.readAll(), &records, &parseError)) {
        *error = QStringLiteral("%1: %2").arg(where, parseError);
        return false;
    }
    // Names and order must both match, because the cells below are paired with the schema's
    // columns by position alone. An empty file has no header and is refused too.
    if (records.isEmpty() || records.first().fields != table->columns) {
        *error = QStringLiteral("%1: line 1: the header must be %2").arg(where, table->columns.join(QLatin1Char(',')));
        return false;
    }
    const int limit = schema.rowLimit();
    for (qsizetype r = 1; r < records.size(); ++r) {
        const CsvRecord &rec = records.at(r);
        const auto fail = [&](const QString &why) {
            *error = QStringLiteral("%1: line %2: %3").arg(where).arg(rec.line).arg(why);
            return false;
        };
        // The header is not counted, and a limit of zero or less means no limit. With a limit of
        // 10, the eleventh data row is refused.
        if (limit > 0 && table->rows.size() >= limit)
            return fail(QStringLiteral("the table holds at most %1 rows").arg(limit));
        if (rec.fields.size() != table->columns.size())
            return fail(QStringLiteral("%1 fields where the table has %2 columns").arg(rec.fields.size()).arg(table->columns.size()));
        QVariantList row;
        for (size_t c = 0; c < schema.columns.size(); ++c) {
            const ColumnSchema &col = schema.columns[c];
            const QString &text = rec.fields.at(qsizetype(c));
            if (col.kind == ColumnKind::Text) {
                row << QVariant(text);
                continue;
            }
            // An empty cell in a list-bound column is an error if the column is computed and empty
            // text otherwise; in other columns it becomes an invalid QVariant, which writeDatabase
            // stores as NULL.
            if (text.isEmpty()) {
                if (col.kind == ColumnKind::Computed && col.listBound)
                    return fail(QStringLiteral("column %1 goes into a list and needs a value").arg(col.name));
                // A shown-only cell with nothing to show holds empty text, never Null.
                row << (col.listBound ? QVariant(QString()) : QVariant());
                continue;
            }
            if (col.kind == ColumnKind::Printed) {
                row << QVariant(printedText(text));
                continue;
            }
            QVariant number;
            const NumberForm form = numberValue(text, &number);
            if (form == NumberForm::Unstorable)
                return fail(QStringLiteral("column %1: \"%2\" cannot be stored as the number it is").arg(col.name, text));
            // Only computed columns insist on a number. For the remaining kinds, text that is no
            // number is stored as written.
            if (form == NumberForm::Text && col.kind == ColumnKind::Computed)
                return fail(QStringLiteral("column %1 needs a number, not \"%2\"").arg(col.name, text));
            row << (form == NumberForm::Number ? number : QVariant(text));
        }
        table->rows << row;
    }
    return true;
}

bool writeDatabase(const QString &path, const QString &password, const QList<TableData> &tables, QString *error)
{
    // The file is built from scratch, since CREATE TABLE would fail on tables left from an earlier
    // build.
    QFile::remove(path);
    sqlite3 *db = nullptr;
    const QByteArray file = QFile::encodeName(path);
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        *error = QStringLiteral("%1: %2").arg(path, tr8(sqlite3_errmsg(db)));
        // A failed open normally still hands back a handle, which supplies the message above and
        // has to be closed.
        sqlite3_close(db);
        return false;
    }
    // The key has to be set before the first statement touches the database, so this precedes
    // BEGIN.
    bool ok = keyDatabase(db, password.toUtf8());
    if (!ok)
        *error = QStringLiteral("%1: the key cannot be set").arg(path);
    // Once ok is false, the later steps are skipped, which also keeps the first error text from
    // being overwritten.
    ok = ok && exec(db, "BEGIN", error);
    for (const TableData &t : tables) {
        if (!ok)
            break;
        QStringList cols, marks;
        for (const QString &c : t.columns) {
            cols << quoted(c);
            marks << QStringLiteral("?");
        }
        // The columns are declared without a type, so SQLite applies no conversion and each value
        // keeps the type it is bound with below.
        ok = exec(db, QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(t.name), cols.join(QLatin1Char(','))).toUtf8(), error);
        if (!ok)
            break;
        const QByteArray insert = QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(quoted(t.name), marks.join(QLatin1Char(','))).toUtf8();
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, insert.constData(), int(insert.size()), &stmt, nullptr) != SQLITE_OK) {
            *error = tr8(sqlite3_errmsg(db));
            ok = false;
            break;
        }
        for (const QVariantList &row : t.rows) {
            // A statement that has been stepped must be reset before new values can be bound. The
            // reset keeps the old bindings, so every column is bound again, NULL included.
            sqlite3_reset(stmt);
            for (int c = 0; c < t.columns.size(); ++c) {
                // A row shorter than the column list is filled up with NULL.
                const QVariant v = c < row.size() ? row.at(c) : QVariant();
                if (!v.isValid()) {
                    sqlite3_bind_null(stmt, c + 1);
                } else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
                    sqlite3_bind_int64(stmt, c + 1, v.toLongLong());
                } else if (v.typeId() == QMetaType::Double) {
                    sqlite3_bind_double(stmt, c + 1, v.toDouble());
                } else {
                    const QByteArray s = v.toString().toUtf8();
                    // SQLite numbers parameters from 1, hence c + 1. SQLITE_TRANSIENT makes it
                    // copy the bytes, because s is gone before the statement is stepped.
                    sqlite3_bind_text(stmt, c + 1, s.constData(), int(s.size()), SQLITE_TRANSIENT);
                }
            }
            if (sqlite3_step(stmt) != SQLITE_DONE) {
                *error = QStringLiteral("%1: %2").arg(t.name, tr8(sqlite3_errmsg(db)));
                ok = false;
                break;
            }
        }
        // Reached after a failed row too: an unfinalized statement would make sqlite3_close refuse
        // to close the database.
        sqlite3_finalize(stmt);
    }
    ok = ok && exec(db, "COMMIT", error);
    // Closing without a COMMIT rolls the open transaction back. It also comes before the removal
    // below, as some platforms do not delete a file that is still open.
    sqlite3_close(db);
    if (!ok)
        QFile::remove(path);
    return ok;
}

QString tableCsvPath(const QString &tablesFolder, const TableSchema &schema)
{
    return tablesFolder + QLatin1Char('/') + schema.name + QLatin1String(".csv");
}

bool buildReferenceDatabase(const QString &tablesFolder, const QString &password, const QString &path, QString *error)
{
    QList<TableData> tables;
    // Every table is collected first because writeDatabase begins by deleting the old file.
    for (const TableSchema &schema : referenceTables()) {
        TableData t;
        if (!readTableCsv(schema, tableCsvPath(tablesFolder, schema), &t, error))
            return false;
        tables << t;
    }
    return writeDatabase(path, password, tables, error);
}

QList<TableData> emptyReferenceTables()
{
    // Gives the same names and columns as reading a folder without any CSV files, but touches no
    // disk.
    QList<TableData> tables;
    for (const TableSchema &schema : referenceTables())
        tables << TableData{schema.name, schema.columnNames(), {}};
    return tables;
}

} // namespace Labrik
