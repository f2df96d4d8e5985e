/*
 * Provides the figures and file operations for looking after the database: sizes of files and
 * folders as text, a copy under a chosen name, and the return to the pristine copy. Sizes travel
 * as optionals, so that a size that could not be found is shown as unknown and not as 0. The
 * folder walk can be started ahead on another thread; programFolderSpace then collects that result
 * or does the walk itself. The file operations show nothing and return their message to the
 * caller.
 */
#include "shell/DatabaseMaintenance.h"

#include "data/DatabaseFiles.h"
#include "files/ReadFile.h"
#include "files/ReplaceFile.h"
#include "shell/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <filesystem>
#include <future>
#include <system_error>

namespace Labrik {

namespace {

// Writes the fewest digits that give the value back, so 1.5 does not become 1.50, with the decimal
// sign of the locale and no thousands separator.
QString plainNumber(double value, const QLocale &locale)
{
    QLocale l = locale;
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    return l.toString(value, 'f', QLocale::FloatingPointShortest);
}

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

namespace {

// Two decimals, a half to the even neighbour (nearbyint's default rounding mode).
QString sizeText(std::optional<qint64> bytes, double unit, const QString &suffix, const QLocale &locale)
{
    if (!bytes)
        return unknownValueText;
    // With 1024 as the unit, 128 bytes are 0.125, scaled to 12.5 and rounded to 12, giving 0.12;
    // 384 bytes are 0.375, scaled to 37.5 and rounded to 38, giving 0.38.
    return plainNumber(std::nearbyint(double(*bytes) / unit * 100.0) / 100.0, locale) + suffix;
}

} // namespace

QString kilobyteText(std::optional<qint64> bytes, const QLocale &locale)
{
    return sizeText(bytes, 1024.0, QStringLiteral(" KB"), locale);
}

QString megabyteText(std::optional<qint64> bytes, const QLocale &locale)
{
    return sizeText(bytes, 1048576.0, QStringLiteral(" MB"), locale);
}

// An empty file gives 0; a missing file, a folder or a failed query gives no value.
std::optional<qint64> fileSizeOf(const QString &path)
{
    std::error_code ec;
    const auto p = fsPath(path);
    if (!std::filesystem::is_regular_file(p, ec) || ec)
        return std::nullopt;
    const auto size = std::filesystem::file_size(p, ec);
    if (ec)
        return std::nullopt;
    return qint64(size);
}

// Adds up the regular files at all depths. Links inside the folder are neither counted nor
// followed, and folders that may not be entered are skipped without an error.
std::optional<qint64> folderSizeOf(const QString &path)
{
    std::error_code ec;
    const auto root = fsPath(path);
    if (!std::filesystem::is_directory(root, ec) || ec)
        return std::nullopt;
    std::filesystem::recursive_directory_iterator it(
        root, std::filesystem::directory_options::skip_permission_denied, ec);
    if (ec)
        return std::nullopt;
    qint64 total = 0;
    for (const std::filesystem::recursive_directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            return std::nullopt;
        // Kept apart from ec: a file that vanishes during the walk is left out of the sum, while
        // an error of the walk itself makes the whole size unknown.
        std::error_code entryError;
        if (it->is_regular_file(entryError) && !it->is_symlink(entryError)) {
            const auto size = it->file_size(entryError);
            if (!entryError)
                total += qint64(size);
        }
    }
    // A failed increment turns the iterator into the end iterator, so the loop stops before its
    // own check. Without this test a partial sum would pass as the full size.
    if (ec)
        return std::nullopt;
    return total;
}

FolderSpace folderSpaceOf(const QString &programFolder)
{
    // Data lies in the program folder, so unless it is a link its files count in both sizes.
    return {folderSizeOf(programFolder), folderSizeOf(QDir(programFolder).filePath(QStringLiteral("Data")))};
}

namespace {
struct FolderSurvey {
    QString folder;
    std::future<FolderSpace> space;
};

// Holds the one survey of the process. No lock guards it, so the two functions using it have to be
// called from the same thread.
FolderSurvey &folderSurvey()
{
    static FolderSurvey survey;
    return survey;
}
} // namespace

void surveyFolderSpaceAhead(const QString &programFolder)
{
    FolderSurvey &survey = folderSurvey();
    // An earlier survey is waited for and its result dropped; folder and space must always belong
    // to the same walk.
    if (survey.space.valid())
        survey.space.wait();
    survey.folder = programFolder;
    survey.space = std::async(std::launch::async, [programFolder] { return folderSpaceOf(programFolder); });
}

FolderSpace programFolderSpace(const QString &programFolder)
{
    FolderSurvey &survey = folderSurvey();
    if (survey.space.valid()) {
        // Waits if the walk is still running. get() empties the future, so a survey serves one
        // call and the next call measures anew. A result for another folder is discarded.
        FolderSpace space = survey.space.get();
        if (survey.folder == programFolder)
            return space;
    }
    return folderSpaceOf(programFolder);
}

QString databaseCopyName(const QString &chosen)
{
    // Backup.MDB stays as it is, backup becomes backup.mdb, and data.mdb.old becomes
    // data.mdb.old.mdb.
    if (chosen.endsWith(QStringLiteral(".mdb"), Qt::CaseInsensitive))
        return chosen;
    return chosen + QStringLiteral(".mdb");
}

// An empty result means success. The flag beside the message is set where another name or folder
// can help. The database is read completely before the target is touched, so a failed read leaves
// an existing target as it was.
DatabaseCopyResult copyDatabaseFile(const QString &database, const QString &target)
{
    const QString title = QFileInfo(target).fileName();
    // A pipe or a device in the database's place would block the window or fill the memory.
    QByteArray bytes;
    QString reason;
    if (!readSmallFile(database, MaxDatabaseBytes, &bytes, &reason))
        return {QStringLiteral("Impossible to save '%1': the database file '%2' cannot be read (%3).")
                    .arg(title, native(database), reason)};

    const FileWriteResult written = replaceFileContents(target, bytes);
    switch (written.kind) {
    case FileWriteResult::Written:
        return {};
    case FileWriteResult::InUse:
        return {QStringLiteral("Impossible to save '%1'. The file is in use. Save it with a different name or in a "
                               "different folder.")
                    .arg(title),
                true};
    case FileWriteResult::ReadOnly:
        // The same result kind covers two causes: a target that exists is itself read-only,
        // otherwise its folder refuses the new file.
        if (QFileInfo::exists(target))
            return {QStringLiteral("Impossible to save '%1'. The file already exists and has a read-only attribute. "
                                  "Save it with a different name or in different folder.")
                        .arg(title),
                    true};
        return {QStringLiteral("Impossible to save '%1': the folder '%2' may not be written. "
                               "Save it in a different folder.")
                    .arg(title, native(QFileInfo(target).absolutePath())),
                true};
    case FileWriteResult::OtherError:
        break;
    }
    return {QStringLiteral("Impossible to save '%1' in '%2': %3.")
                .arg(title, native(QFileInfo(target).absolutePath()), written.reason)};
}

// Returns an empty string on success, else the message to show. It does not close DbConnection
// itself.
QString restorePristineDatabase(const QString &pristine, const QString &database)
{
    // The user asked for the original back, so a read-only database gives way: its name goes to
    // the new file, which keeps its mode and may be written. The old file itself is not changed,
    // as another name linked to it (a back-up) must stay read-only. Only that file itself (not
    // what a link points to), and only where its folder may be written: a read-only folder stays
    // a refusal, whoever runs the program.
    const QFileInfo info(database);
    // isFile() follows links, so isSymLink() is needed to keep a link out.
    const bool overReadOnly = info.isFile() && !info.isSymLink() && !fileIsReadOnly(info.absolutePath());
    // The reinstall itself refuses a missing, empty or damaged pristine copy, naming it.
    QString reason;
    if (!ReinstallPristineDatabase(pristine, database, programSettings().databasePassword, &reason,
                                   overReadOnly ? ReadOnlyFile::Replace : ReadOnlyFile::Refuse))
        return QStringLiteral("Impossible to restore the original database: %1.").arg(reason);
    return QString();
}

// The correction is subtracted from the count: 12 with a correction of 1 gives 11. A null or
// non-numeric value gives the unknown text, not 0.
QString countText(const QVariant &count, int correction)
{
    if (!count.isValid() || count.isNull())
        return unknownValueText;
    bool ok = false;
    const qlonglong n = count.toLongLong(&ok);
    if (!ok)
        return unknownValueText;
    return QString::number(n - correction);
}

} // namespace Labrik
