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
// Far above any reference database; a larger "copy" is not one.
constexpr qint64 MaxDatabaseBytes = qint64(512) << 20;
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
    return true;
}

bool ReinstallPristineDatabase(const QString &pristinePath, const QString &databasePath, const QString &password,
                               QString *error)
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

    const FileWriteResult written = replaceFileContents(databasePath, bytes);
    if (!written.ok())
        return fail(QStringLiteral("\"%1\" cannot be written: %2")
                        .arg(QDir::toNativeSeparators(databasePath), fileWriteReason(written)));
    return true;
}

} // namespace Labrik
