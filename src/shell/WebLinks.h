#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <functional>

namespace Labrik {

// Hands a file or an address to the desktop (browser, file viewer). Replaceable so
// tests record what would be opened; returns false when nothing could be opened.
class UrlOpener
{
public:
    using Handler = std::function<bool(const QUrl &url)>;
    // `failed` runs later when the desktop took the target but its opening program then gave up
    // (no program for that kind of file, no browser).
    static bool open(const QUrl &url, const std::function<void()> &failed = {});
    static void setHandler(Handler handler);
    static void resetHandler();
};

// Opens the target and shows `failureText` when it cannot be opened, at once or once the
// desktop gives up on it.
bool openOrTell(const QUrl &url, const QString &failureText);

// The help pages' start page in the program folder.
QString helpFilePath();

// Each of these tells the user when the target cannot be opened and returns false.
bool OpenHelpFile();
bool OpenWebSite();
bool OpenDonationPage();
// A click on label `labelIndex` of the references page opens that link's address from the
// program settings; indices that carry no link do nothing.
bool OpenReferenceLink(int labelIndex);

// Opens an address that comes from settings or data: only http and https are accepted.
bool OpenWebAddress(const QString &address);
// Whether an address is an http or https URL with a host (what OpenWebAddress accepts).
bool isWebAddress(const QString &address);

} // namespace Labrik
