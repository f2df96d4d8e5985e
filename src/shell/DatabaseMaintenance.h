#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>

#include <optional>

namespace Labrik {

// Sizes as the options window shows them: kibibytes and mebibytes rounded to two decimals, a
// half to the even neighbour ("1.5 KB", "1.5 MB"); the locale's
// decimal separator and no group separator. Nothing (a size that could not be read) gives a dash.
QString kilobyteText(std::optional<qint64> bytes, const QLocale &locale = QLocale());
QString megabyteText(std::optional<qint64> bytes, const QLocale &locale = QLocale());
inline const QString unknownValueText = QStringLiteral("\u2014");

// A file's length and a folder's total (every file below it, symbolic links not followed,
// unreadable subfolders passed over); nothing when the file or folder cannot be read.
std::optional<qint64> fileSizeOf(const QString &path);
std::optional<qint64> folderSizeOf(const QString &path);

// The two folder totals the options window shows: the program folder and its Data folder.
struct FolderSpace {
    std::optional<qint64> program;
    std::optional<qint64> data;
};
FolderSpace folderSpaceOf(const QString &programFolder);
// Starts folderSpaceOf on a worker thread at start-up, so the walk of the folders runs beside the
// load; the next programFolderSpace() for the same folder takes its result.
void surveyFolderSpaceAhead(const QString &programFolder);
// The survey's result for the folder when one was started for it (taken once), else a fresh walk.
FolderSpace programFolderSpace(const QString &programFolder);

// The name a database copy is saved under: ".mdb" is added unless the name already ends in it
// (in any case).
QString databaseCopyName(const QString &chosen);

// Writes a copy of the database to `target`, atomically (an existing target stays whole when
// the copy fails). On failure, the message names the file and the cause; a target that is
// read-only or in use lets the user choose another name.
struct DatabaseCopyResult {
    QString message;
    bool chooseAgain = false;
    bool ok() const { return message.isEmpty(); }
};
DatabaseCopyResult copyDatabaseFile(const QString &database, const QString &target);

// Replaces the database by its pristine copy; empty on success, else the message to show.
// The pristine copy must exist and be a non-empty file before the database is touched.
QString restorePristineDatabase(const QString &pristine, const QString &database);

// A row count as the statistics show it: the count less the correction, or a dash for a count
// the start-up load never set.
QString countText(const QVariant &count, int correction = 0);

} // namespace Labrik
