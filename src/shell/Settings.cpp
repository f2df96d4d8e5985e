/*
 * Holds the program's settings in one process-wide object and reads each user's own settings on
 * request. Loading goes from a size-limited file read through the INI parser into a temporary,
 * which replaces the shared object only when both steps succeed. Until a load or an explicit set,
 * readers see empty values.
 */
#include "shell/Settings.h"

#include "files/ReadFile.h"
#include "shell/IniText.h"

#include <QDir>
#include <QStandardPaths>

namespace Labrik {

namespace {
// Far above any settings file; a larger one is not one.
constexpr qint64 MaxSettingsBytes = 64 * 1024;

ProgramSettings &current()
{
    static ProgramSettings s;
    return s;
}
} // namespace

// The reference stays valid, but a later load or set changes what it shows.
const ProgramSettings &programSettings()
{
    return current();
}

bool parseProgramSettings(const QByteArray &text, ProgramSettings *settings, QString *error)
{
    IniText conf;
    if (!parseIniText(text, &conf, error))
        return false;
    // Filled apart from the caller's object, so a refused text leaves that untouched.
    ProgramSettings s;
    s.databasePassword = conf.value(QStringLiteral("Database"), QStringLiteral("Password"));
    // Without the password every open fails, and the reinstall offer would then replace a
    // sound database: a settings file without one is damaged, not empty.
    if (s.databasePassword.isEmpty()) {
        *error = QStringLiteral("it holds no database password");
        return false;
    }
    s.webSite = conf.value(QStringLiteral("Links"), QStringLiteral("WebSite"));
    s.email = conf.value(QStringLiteral("Links"), QStringLiteral("Email"));
    s.donationAddress = conf.value(QStringLiteral("Links"), QStringLiteral("Donation"));
    s.updateFileAddress = conf.value(QStringLiteral("Links"), QStringLiteral("UpdateFile"));
    const QString linkPrefix = QStringLiteral("references/link");
    for (auto it = conf.values.cbegin(); it != conf.values.cend(); ++it) {
        bool ok = false;
        // "references/link12" gives index 12; a key with another prefix, or with no number after
        // it, leaves ok false and is skipped.
        const int index = it.key().startsWith(linkPrefix) ? it.key().mid(linkPrefix.size()).toInt(&ok) : -1;
        if (ok)
            s.referenceAddresses.insert(index, it.value());
    }
    *settings = s;
    return true;
}

bool loadProgramSettings(const QString &folder, QString *error)
{
    // The parser writes its reason without a null check, so it gets this local string even when
    // the caller passes no error.
    QString reason;
    QByteArray bytes;
    ProgramSettings s;
    if (!readSmallFile(QDir(folder).filePath(QStringLiteral("labrik.conf")), MaxSettingsBytes, &bytes, &reason)
        || !parseProgramSettings(bytes, &s, &reason)) {
        if (error)
            *error = reason;
        return false;
    }
    current() = s;
    return true;
}

void setProgramSettings(const ProgramSettings &settings)
{
    current() = settings;
}

QString userSettingsPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Labrik/Labrik.conf"));
}

// Nothing is cached: each call reads the file again, and a failed read gives empty settings with
// the reason dropped.
SettingsText userSettings()
{
    QByteArray bytes;
    QString reason;
    if (!readSmallFile(userSettingsPath(), MaxSettingsBytes, &bytes, &reason))
        return {};
    return SettingsText::fromText(bytes);
}

} // namespace Labrik
