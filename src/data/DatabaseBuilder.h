#pragma once

#include "data/Schema.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Labrik {

// One table's content as it goes into the database: values in column order,
// an invalid QVariant for Null.
struct TableData {
    QString name;
    QStringList columns;
    QList<QVariantList> rows;
};

// One record of an RFC 4180 text and the line it starts on (1-based).
struct CsvRecord {
    QStringList fields;
    int line = 0;
};

// Splits RFC 4180 text (comma separated, double quotes around fields that hold a comma,
// quote or line break, "" for a quote). False with "line N: reason" on a malformed text.
bool parseCsv(const QByteArray &text, QList<CsvRecord> *records, QString *error);

// Reads a table's CSV file against its schema. A missing file is an empty table.
// Refuses, naming the file and line, a header other than the table's columns, a record
// with the wrong number of fields, a Null in a list-bound column, a non-number in a
// computed column and more rows than the table may hold.
bool readTableCsv(const TableSchema &schema, const QString &path, TableData *table, QString *error);

// Writes a new database file encrypted with the password: one table per entry, rows in
// the given order. Used by the build for the shipped file and by tests for fixtures.
bool writeDatabase(const QString &path, const QString &password, const QList<TableData> &tables, QString *error);

// <tablesFolder>/<Table>.csv, where a table's content is kept.
QString tableCsvPath(const QString &tablesFolder, const TableSchema &schema);

// Reads <tablesFolder>/<Table>.csv for all 35 tables and writes the database to path.
bool buildReferenceDatabase(const QString &tablesFolder, const QString &password, const QString &path, QString *error);

// Empty tables of every reference table, as a base for fixtures.
QList<TableData> emptyReferenceTables();

} // namespace Labrik
