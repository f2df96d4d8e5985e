#pragma once

#include "files/ReplaceFile.h"

#include <QString>
#include <QtGlobal>

namespace Labrik {

// Far above any reference database; a larger "copy" is not one.
constexpr qint64 MaxDatabaseBytes = qint64(512) << 20;

// The database file and its pristine copy under a program folder.
QString databaseFilePath(const QString &folder);
QString pristineDatabasePath(const QString &folder);

// Whether the file opens with the password and holds every table and column the program reads;
// false with the reason otherwise.
// Every page is read, so a copy damaged inside its data is refused too.
bool checkReferenceDatabase(const QString &path, const QString &password, QString *reason);

// Copies the pristine copy over the database through a temporary file in the database's folder,
// renamed over the database only when every byte is on disk; false with the reason (naming the
// file at fault) otherwise, the database then being exactly as it was and nothing left beside it.
// A pristine copy that does not pass checkReferenceDatabase is damaged: nothing is written.
// A read-only database is refused, or replaced by a writable one where `readOnly` says so.
bool ReinstallPristineDatabase(const QString &pristinePath, const QString &databasePath, const QString &password,
                               QString *error = nullptr, ReadOnlyFile readOnly = ReadOnlyFile::Refuse);

} // namespace Labrik
