#include "shell/WebLinks.h"

#include "pages/ReferencesPage.h"
#include "shell/Options.h"
#include "widgets/Prompt.h"
#include "shell/Settings.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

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
        Prompt::show(QStringLiteral("No web browser could open the help file:\n%1").arg(QDir::toNativeSeparators(path)),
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
    const auto &links = ReferencesPage::linkIndices();
    if (std::find(links.begin(), links.end(), labelIndex) == links.end())
        return false;
    return OpenWebAddress(programSettings().referenceAddresses.value(labelIndex));
}

} // namespace Labrik
