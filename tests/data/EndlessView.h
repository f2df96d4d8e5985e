// A hostile database: a view whose recursive query never ends, standing where a reference
// table should be. The statement's stored-order sort waits for the last row, which never comes.
#pragma once

#include "data/DatabaseKey.h"
#include "data/Schema.h"

#include <QFile>
#include <QStringList>

#include <sqlite3.h>

namespace LabrikTest {

// Adds the view, named and shaped like the table, to a database that lacks that table.
inline bool addEndlessView(const QString &path, const QString &password, const Labrik::TableSchema &table)
{
    QStringList columns;
    for (const Labrik::ColumnSchema &c : table.columns)
        columns << QStringLiteral("x AS [%1]").arg(c.name);
    const QByteArray sql = QStringLiteral("CREATE VIEW [%1] AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
                                          "SELECT %2 FROM n")
                               .arg(table.name, columns.join(QStringLiteral(", ")))
                               .toUtf8();
    sqlite3 *db = nullptr;
    bool done = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK;
    done = done && Labrik::keyDatabase(db, password.toUtf8())
           && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return done;
}

} // namespace LabrikTest
