#include "data/DatabaseFiles.h"

#include "data/Connection.h"
#include "data/Schema.h"
#include "files/ReadFile.h"
#include "files/ReplaceFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace Labrik {

namespace {

// Whether every page of the open database reads back whole; false with the reason otherwise.
bool checkDatabasePages(sqlite3 *database, QString *reason)
{
    // Preparing statements reads the schema alone. The integrity check reads every page of every
    // table and index, and each page read checks the page's authentication code, so damage inside
    // a data page is found here and not at the load of the table that holds it.
    sqlite3_stmt *statement = nullptr;
    int rc = sqlite3_prepare_v2(database, "PRAGMA integrity_check(1)", -1, &statement, nullptr);
    QString found;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW)
            found = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    if (rc == SQLITE_ROW && found == QLatin1String("ok"))
        return true;
    if (found.isEmpty())
        found = QString::fromUtf8(sqlite3_errmsg(database));
    *reason = QStringLiteral("its data do not read back whole (%1)").arg(found);
    return false;
}

} // namespace

QString databaseFilePath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("Data/Database_uk.mdb"));
}

QString pristineDatabasePath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("Backup/Database_uk_origin.lbx"));
}

bool checkReferenceDatabase(const QString &path, const QString &password, QString *reason)
{
    Connection connection;
    if (!connection.open(path, password)) {
        *reason = QStringLiteral("it does not open with the program's password");
        return false;
    }
    for (const TableSchema &table : referenceTables()) {
        // The table and every column the program reads; an empty result is fine, an error is not.
        QStringList columns;
        for (const ColumnSchema &c : table.columns)
            columns << QLatin1Char('[') + c.name + QLatin1Char(']');
        const QByteArray sql = QStringLiteral("SELECT %1 FROM [%2] LIMIT 0").arg(columns.join(QLatin1Char(',')), table.name).toUtf8();
        sqlite3_stmt *statement = nullptr;
        const int rc = sqlite3_prepare_v2(connection.handle(), sql.constData(), int(sql.size()), &statement, nullptr);
        sqlite3_finalize(statement);
        if (rc != SQLITE_OK) {
            *reason = QStringLiteral("the table %1 is missing or incomplete").arg(table.name);
            return false;
        }
    }
    return checkDatabasePages(connection.handle(), reason);
}

bool ReinstallPristineDatabase(const QString &pristinePath, const QString &databasePath, const QString &password,
                               QString *error, ReadOnlyFile readOnly)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    const QString pristineName = QDir::toNativeSeparators(pristinePath);
    QByteArray bytes;
    QString reason;
    if (!QFileInfo::exists(pristinePath))
        return fail(QStringLiteral("the original copy \"%1\" is missing").arg(pristineName));
    if (!readSmallFile(pristinePath, MaxDatabaseBytes, &bytes, &reason))
        return fail(QStringLiteral("the original copy \"%1\" cannot be read: %2").arg(pristineName, reason));
    if (!checkReferenceDatabase(pristinePath, password, &reason))
        return fail(QStringLiteral("the original copy \"%1\" is damaged: %2").arg(pristineName, reason));

    const FileWriteResult written = replaceFileContents(databasePath, bytes, readOnly);
    if (!written.ok())
        return fail(QStringLiteral("\"%1\" cannot be written: %2")
                        .arg(QDir::toNativeSeparators(databasePath), fileWriteReason(written)));
    return true;
}

} // namespace Labrik
