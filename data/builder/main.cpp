// Builds the reference database of the program folder from the CSV tables:
// Data/Database_uk.mdb, encrypted with the password of labrik.conf, and the
// byte-identical pristine copy Backup/Database_uk_origin.lbx.
#include "data/DatabaseBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>

using namespace Labrik;

static int fail(const QString &message)
{
    std::fprintf(stderr, "labrik_dbbuild: %s\n", qPrintable(message));
    return 1;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return fail(QStringLiteral("usage: labrik_dbbuild <tables folder> <labrik.conf> <database> <pristine copy>"));
    const QString tables = args.at(1), conf = args.at(2), database = args.at(3), backup = args.at(4);

    if (!QFileInfo(conf).isFile())
        return fail(QStringLiteral("%1: no such file").arg(conf));
    const QSettings settings(conf, QSettings::IniFormat);
    const QString password = settings.value(QStringLiteral("Database/Password")).toString();
    if (password.isEmpty())
        return fail(QStringLiteral("%1: no database password").arg(conf));

    QDir().mkpath(QFileInfo(database).absolutePath());
    QDir().mkpath(QFileInfo(backup).absolutePath());
    const QString temporary = database + QStringLiteral(".building");
    QString error;
    if (!buildReferenceDatabase(tables, password, temporary, &error))
        return fail(error);
    QFile::remove(backup);
    if (!QFile::copy(temporary, backup))
        return fail(QStringLiteral("%1: cannot be written").arg(backup));
    QFile::remove(database);
    if (!QFile::rename(temporary, database))
        return fail(QStringLiteral("%1: cannot be written").arg(database));
    return 0;
}
