#pragma once

#include <QString>

namespace Labrik {

// The database file and its pristine copy under a program folder.
QString databaseFilePath(const QString &folder);
QString pristineDatabasePath(const QString &folder);

enum class OpenDatabaseResult {
    Opened,        // DbConnection is open
    Declined,      // the open failed and the user chose not to reinstall
    Reinstalled,   // the open failed and the pristine copy now replaces the database
    ReinstallFailed // the open failed and copying the pristine copy failed (reported)
};

// Opens DbConnection on the database of the folder with the database password setting. When that
// fails, asks whether to reinstall the pristine copy and does so on Yes. Every result but Opened
// means the program must end; the caller ends it, so that nothing here leaves the process.
OpenDatabaseResult OpenDatabase(const QString &folder);
// Closes DbConnection and releases it.
void CloseDatabase();

// Copies the pristine copy over the database through a temporary file in the database's folder,
// renamed over the database only when the copy is complete; false with the reason otherwise, the
// database then being exactly as it was.
bool ReinstallPristineDatabase(const QString &pristinePath, const QString &databasePath, QString *error = nullptr);

} // namespace Labrik
