#include "shell/VersionInfo.h"

namespace Labrik {

QString versionText()
{
    return QStringLiteral("Version %1.%2.%3").arg(LABRIK_VERSION_MAJOR).arg(LABRIK_VERSION_MINOR).arg(LABRIK_VERSION_PATCH);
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
