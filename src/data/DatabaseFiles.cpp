#include "data/DatabaseFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace Labrik {

QString databaseFilePath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("Data/Database_uk.mdb"));
}

QString pristineDatabasePath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral("Backup/Database_uk_origin.lbx"));
}

bool ReinstallPristineDatabase(const QString &pristinePath, const QString &databasePath, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };

    QFile source(pristinePath);
    const auto cannotRead = [&] {
        return fail(QStringLiteral("the original copy \"%1\" cannot be read: %2")
                        .arg(QDir::toNativeSeparators(pristinePath), source.errorString()));
    };
    if (!QFileInfo(pristinePath).isFile())
        return fail(QStringLiteral("the original copy \"%1\" is missing").arg(QDir::toNativeSeparators(pristinePath)));
    if (!source.open(QIODevice::ReadOnly))
        return cannotRead();

    const QFileInfo target(databasePath);
    if (target.exists() && !target.isWritable())
        return fail(QStringLiteral("the database file \"%1\" is read-only").arg(QDir::toNativeSeparators(databasePath)));

    QSaveFile copy(databasePath);
    copy.setDirectWriteFallback(false);
    const auto cannotWrite = [&] {
        return fail(QStringLiteral("\"%1\" cannot be written: %2")
                        .arg(QDir::toNativeSeparators(databasePath), copy.errorString()));
    };
    if (!copy.open(QIODevice::WriteOnly))
        return cannotWrite();
    qint64 copied = 0;
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError)
            break;
        if (copy.write(chunk) != chunk.size())
            return cannotWrite();
        copied += chunk.size();
    }
    if (source.error() != QFileDevice::NoError || copied != source.size())
        return cannotRead();
    if (!copy.commit())
        return cannotWrite();
    return true;
}

} // namespace Labrik
