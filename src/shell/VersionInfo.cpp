/*
 * Composes the version and program texts from fixed strings and the three LABRIK_VERSION
 * constants; the full version text builds on the bare number, so the two cannot disagree.
 */
#include "shell/VersionInfo.h"

namespace Labrik {

QString versionNumber()
{
    return QStringLiteral("%1.%2.%3").arg(LABRIK_VERSION_MAJOR).arg(LABRIK_VERSION_MINOR).arg(LABRIK_VERSION_PATCH);
}

QString versionText()
{
    return QStringLiteral("Version ") + versionNumber();
}

QString programComments()
{
    return QStringLiteral("Reference tables and calculations for the chemistry laboratory: solvents, solutions, "
                          "elements, biochemistry, spectroscopy and unit conversions.");
}

QString legalCopyright()
{
    return QStringLiteral("The Labrik developers");
}

} // namespace Labrik
