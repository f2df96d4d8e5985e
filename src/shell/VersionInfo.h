#pragma once

#include <QString>

namespace Labrik {

// The program's version information, shown by the splash window and the about box.
QString versionNumber(); // "<major>.<minor>.<revision>"
QString versionText();   // "Version " and the number
QString programComments();
QString legalCopyright();

} // namespace Labrik
