#pragma once

// The reference tables as the fact checks read them: straight from the CSV sources through the
// builder's own RFC 4180 reader, so the checks see the fields the database will hold.

#include "data/DatabaseBuilder.h"

#include <QFile>
#include <QHash>
#include <QStringList>

namespace ReferenceCsv {

using Table = QList<QStringList>; // row 0 = header

inline Table readCsv(const QString &path)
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
    Table rows;
    for (const Labrik::CsvRecord &record : records)
        rows << record.fields;
    return rows;
}

inline QString tablesDir()
{
    return qEnvironmentVariable("LABRIK_SOURCE_DIR") + QStringLiteral("/data/tables/");
}

// The table's CSV, read once per test run.
inline Table table(const QString &name)
{
    static QHash<QString, Table> cache;
    if (!cache.contains(name))
        cache.insert(name, readCsv(tablesDir() + name + QStringLiteral(".csv")));
    return cache.value(name);
}

} // namespace ReferenceCsv
