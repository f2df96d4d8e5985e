#pragma once

#include "QorXpGlobal.h"

#include <QStringList>

#include <functional>

namespace QorXp {

// The names of the plain, visible files of folder that match pattern, in the order the file
// system gives them. The pattern is a name pattern (* and ?) inside that folder only: one
// that names another folder ("../*", "/etc/*", "sub/*") matches nothing. "*.*" matches
// every name, with or without a dot, as users of the pattern expect. A folder that does
// not exist lists nothing; one that exists but cannot be read throws QorError 75.
QORXP_EXPORT QStringList folderFiles(const QString &folder, const QString &pattern);

// Test seam: whether a folder can be read (by default: whether it can be opened for listing).
QORXP_EXPORT void setFolderReadableCheck(std::function<bool(const QString &)> check);

} // namespace QorXp
