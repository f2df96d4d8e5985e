#pragma once

#include <QString>

namespace Labrik {

// The database file and its pristine copy under a program folder.
QString databaseFilePath(const QString &folder);
QString pristineDatabasePath(const QString &folder);

// Copies the pristine copy over the database through a temporary file in the database's folder,
// renamed over the database only when the copy is complete; false with the reason (naming the
// file at fault) otherwise, the database then being exactly as it was and nothing left beside it.
bool ReinstallPristineDatabase(const QString &pristinePath, const QString &databasePath, QString *error = nullptr);

} // namespace Labrik
