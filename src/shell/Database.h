#pragma once

#include "data/DatabaseFiles.h"

#include <QString>

namespace Labrik {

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

// The reinstall the user asked for, wherever the database failed: closes DbConnection, replaces
// the database of the folder by its pristine copy and says how that went. True when it was replaced.
bool ReinstallOriginalDatabase(const QString &folder);

} // namespace Labrik
