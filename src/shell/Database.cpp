#include "shell/Database.h"

#include "data/Connection.h"
#include "widgets/Prompt.h"
#include "shell/Settings.h"

#include <QDir>

namespace Labrik {

bool ReinstallOriginalDatabase(const QString &folder)
{
    // The file is about to be replaced; whoever owns the connection releases it later.
    if (DbConnection)
        DbConnection->close();
    QString reason;
    if (!ReinstallPristineDatabase(pristineDatabasePath(folder), databaseFilePath(folder),
                                   programSettings().databasePassword, &reason)) {
        Prompt::show(QStringLiteral("The original database could not be reinstalled: %1. The database was left as it was.")
                         .arg(reason),
                     vbCritical);
        return false;
    }
    Prompt::show(QStringLiteral("The original database was successfully reinstalled! Changes will be effective after "
                                "restarting the program."),
                 vbInformation);
    return true;
}

OpenDatabaseResult OpenDatabase(const QString &folder)
{
    CloseDatabase();
    auto *connection = new Connection;
    if (connection->open(databaseFilePath(folder), programSettings().databasePassword)) {
        DbConnection = connection;
        return OpenDatabaseResult::Opened;
    }
    delete connection;

    const int answer = Prompt::show(
        QStringLiteral("Impossible to connect to the database! Do you want to reinstall the original database?"),
        vbCritical + vbYesNo);
    if (answer != vbYes)
        return OpenDatabaseResult::Declined;

    return ReinstallOriginalDatabase(folder) ? OpenDatabaseResult::Reinstalled : OpenDatabaseResult::ReinstallFailed;
}

void CloseDatabase()
{
    if (DbConnection) {
        DbConnection->close();
        delete DbConnection;
        DbConnection = nullptr;
    }
}

} // namespace Labrik
