// Reads a CSV file into rows of fields (row 0 = the header) with the database builder's own
// RFC 4180 reader, so fact checks see the fields the database will hold.
#pragma once

#include "data/DatabaseBuilder.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QtGlobal>

namespace LabrikTest {

using CsvRows = QList<QStringList>;

inline CsvRows readCsvRows(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<Labrik::CsvRecord> records;
    QString error;
    if (!Labrik::parseCsv(f.readAll(), &records, &error)) {
        qWarning("%s: %s", qPrintable(path), qPrintable(error));
        return {};
    }
    CsvRows rows;
    for (const Labrik::CsvRecord &record : records)
        rows << record.fields;
    return rows;
}

// A file of the source tree, e.g. "data/tables/Elements.csv".
inline CsvRows readSourceCsv(const QString &relativePath)
{
    return readCsvRows(qEnvironmentVariable("LABRIK_SOURCE_DIR") + QLatin1Char('/') + relativePath);
}

// The CSV source of a reference table, by table name.
inline CsvRows readTableSource(const QString &table)
{
    return readSourceCsv(QStringLiteral("data/tables/") + table + QStringLiteral(".csv"));
}

// The same, read once per test run.
inline const CsvRows &cachedTableSource(const QString &table)
{
    static QHash<QString, CsvRows> cache;
    auto it = cache.find(table);
    if (it == cache.end())
        it = cache.insert(table, readTableSource(table));
    return *it;
}

} // namespace LabrikTest
