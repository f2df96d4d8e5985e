#include "shell/WebLinks.h"

#include "shell/Options.h"
#include "widgets/Prompt.h"
#include "shell/Settings.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace Labrik {

namespace {
UrlOpener::Handler &handler()
{
    static UrlOpener::Handler h;
    return h;
}
} // namespace

bool UrlOpener::open(const QUrl &url)
{
    if (handler())
        return handler()(url);
    return QDesktopServices::openUrl(url);
}

void UrlOpener::setHandler(Handler h)
{
    handler() = std::move(h);
}

void UrlOpener::resetHandler()
{
    handler() = nullptr;
}

const QList<ReferenceLink> &referenceLinks()
{
    static const QList<ReferenceLink> links{
        {9, QStringLiteral("PubChem - Open Chemistry Database"), QStringLiteral("https://pubchem.ncbi.nlm.nih.gov/")},
        {12, QStringLiteral("Organic Chemistry Portal"), QStringLiteral("https://www.organic-chemistry.org/")},
        {19, QStringLiteral("IUPAC - Periodic Table of Elements"),
         QStringLiteral("https://iupac.org/what-we-do/periodic-table-of-elements/")},
        {23, QStringLiteral("Analytical Chemistry - LibreTexts"),
         QStringLiteral("https://chem.libretexts.org/Bookshelves/Analytical_Chemistry")},
        {26, QStringLiteral("FPbase - Fluorescence Spectra Viewer"), QStringLiteral("https://www.fpbase.org/spectra/")},
        {27, QStringLiteral("PhotochemCAD - Absorption and Fluorescence Spectra"),
         QStringLiteral("https://www.photochemcad.com/")},
        {30, QStringLiteral("Genetic code - Wikipedia"),
         QStringLiteral("https://fr.wikipedia.org/wiki/Code_g%C3%A9n%C3%A9tique")},
        {31, QStringLiteral("NIST Chemistry WebBook - Infrared Spectra"),
         QStringLiteral("https://webbook.nist.gov/chemistry/")},
        {36, QStringLiteral("IR Absorptions for Representative Functional Groups"),
         QStringLiteral("https://chem.libretexts.org/Ancillary_Materials/Reference/Reference_Tables/"
                        "Spectroscopic_Reference_Tables/Infrared_Spectroscopy_Absorption_Table")},
        {44, QStringLiteral("SDBS - Web Spectral Database for Organic Compounds"),
         QStringLiteral("https://sdbs.db.aist.go.jp/")},
    };
    return links;
}

QString helpFilePath()
{
    return QDir(currentAppFolder()).filePath(QStringLiteral("help/index.html"));
}

bool OpenHelpFile()
{
    const QString path = helpFilePath();
    if (!QFileInfo(path).isFile()) {
        Prompt::show(QStringLiteral("The help file cannot be found:\n%1").arg(QDir::toNativeSeparators(path)),
                     vbExclamation);
        return false;
    }
    if (!UrlOpener::open(QUrl::fromLocalFile(path))) {
        Prompt::show(QStringLiteral("The help file cannot be opened:\n%1").arg(QDir::toNativeSeparators(path)),
                     vbExclamation);
        return false;
    }
    return true;
}

bool OpenWebAddress(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!isWebAddress(address)) {
        Prompt::show(QStringLiteral("This web address cannot be opened:\n%1").arg(address), vbExclamation);
        return false;
    }
    if (!UrlOpener::open(url)) {
        Prompt::show(QStringLiteral("No web browser could open this address:\n%1").arg(url.toString()), vbExclamation);
        return false;
    }
    return true;
}

bool isWebAddress(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool OpenWebSite()
{
    return OpenWebAddress(programSettings().webSite);
}

bool OpenDonationPage()
{
    return OpenWebAddress(programSettings().donationAddress);
}

bool OpenReferenceLink(int labelIndex)
{
    for (const ReferenceLink &link : referenceLinks()) {
        if (link.labelIndex == labelIndex)
            return OpenWebAddress(link.address);
    }
    return false;
}

} // namespace Labrik
