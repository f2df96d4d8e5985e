#pragma once

#include <QString>

namespace Labrik {

// The program's version information, shown by the splash window and the about box.
QString versionText(); // "Version <major>.<minor>.<revision>"
QString programComments();
QString legalCopyright();

} // namespace Labrik
