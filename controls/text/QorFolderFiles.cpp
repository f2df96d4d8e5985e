/*
 * Lists the files of one folder by name pattern, after asking a replaceable check whether the
 * folder can be opened. folderFiles tests existence, then readability, then the pattern, so an
 * unreadable folder throws whatever the pattern is.
 */
#include "QorFolderFiles.h"

#include <QDir>
#include <QFileInfo>

#include <dirent.h>

namespace QorXp {

namespace {

bool canOpenForListing(const QString &folder)
{
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return false;
    ::closedir(dir);
    return true;
}

std::function<bool(const QString &)> &readableCheck()
{
    static std::function<bool(const QString &)> check = canOpenForListing;
    return check;
}

} // namespace

void setFolderReadableCheck(std::function<bool(const QString &)> check)
{
    // An empty function puts the default check back, so folderFiles has something to call.
    readableCheck() = check ? std::move(check) : std::function<bool(const QString &)>(canOpenForListing);
}

QStringList folderFiles(const QString &folder, const QString &pattern)
{
    const QFileInfo info(folder);
    if (!info.isDir())
        return {};
    if (!readableCheck()(folder))
        throw QorError{75, "Path/File access error"};
    if (pattern.isEmpty() || pattern.contains(QLatin1Char('/')) || pattern.contains(QLatin1Char('\\'))
        || pattern == QLatin1String(".") || pattern == QLatin1String(".."))
        return {};
    // Taken literally, the wildcard *.* would demand a dot and miss a name such as README.
    const QString filter = pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
    // Without QDir::Hidden dot files stay out; without CaseSensitive the pattern ignores case.
    return QDir(folder).entryList({filter}, QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
}

} // namespace QorXp
