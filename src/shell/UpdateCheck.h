#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

namespace Labrik {

// What the maker's update file says about one program: its newest version and where to get it.
struct UpdateReply {
    QString version;
    QString url;
};

// Reads the update file (INI text) from memory: keys Version and URL of the section named
// `section`, section and key names without regard to case. Nothing when the section or the
// Version key is missing or the text is not INI; *error then says why.
std::optional<UpdateReply> parseUpdateReply(const QByteArray &bytes, const QString &section, QString *error = nullptr);

// Compares dotted version numbers part by part (1.2 is newer than 1.1.0, 1.10 newer than 1.9).
// Nothing when either is not made of decimal parts separated by dots.
std::optional<bool> isNewerVersion(const QString &local, const QString &remote);

// Fetches a small file over http or https into memory, following redirects that keep or raise
// the security of the link, within `timeoutMs`. Only a 2xx answer within `maxBytes` counts;
// anything else gives false and a reason. *connectionFailed tells a failed link (no route,
// refused, name unknown, timed out) from a server that answered wrongly.
bool fetchSmallFile(const QString &address, int timeoutMs, qint64 maxBytes, QByteArray *bytes, QString *error,
                    bool *connectionFailed);

// The update check of the main window: the running version, the section of the update file
// and the file's address; Verifier runs one check and tells the user the result.
class MiseAjour : public QObject
{
    Q_OBJECT

public:
    explicit MiseAjour(QObject *parent = nullptr);

    QString Version;
    QString Logiciel;
    QString Adresse;
    int timeoutMs = 15000;

    void Verifier();

    static QString errorMessage();
    static QString connectionMessage();
    static QString upToDateMessage();
    static QString newerQuestion(const QString &local, const QString &remote, const QString &url);
    static QString refusedAddressMessage(const QString &remote, const QString &url);
};

// Command 1135: a check of this version against the update file named in the program settings.
void CheckForUpdates(QObject *parent);

} // namespace Labrik
