#pragma once

#include "files/SettingsText.h"

#include <QByteArray>
#include <QMap>
#include <QString>

namespace Labrik {

// Program settings from labrik.conf in the program folder, read once at start-up.
struct ProgramSettings {
    QString databasePassword;
    QString webSite;
    QString email;
    QString donationAddress;
    QString updateFileAddress;
    // The references page's link addresses by Label1 index, from [References] LinkN.
    QMap<int, QString> referenceAddresses;
};

const ProgramSettings &programSettings();
// Reads <folder>/labrik.conf; false with the reason when it is missing, unreadable, not a
// settings text or without a database password (the settings then stay as they were).
bool loadProgramSettings(const QString &folder, QString *error = nullptr);
// The same from the file's bytes.
bool parseProgramSettings(const QByteArray &text, ProgramSettings *settings, QString *error);
void setProgramSettings(const ProgramSettings &settings); // tests

// The settings each user keeps for the program (the tip window's start switch, where the
// system-information tool is): Labrik/Labrik.conf in the user's configuration folder, in the INI
// text of QSettings. The program only reads them, as a bounded regular file: a file that is none
// (a pipe, a device, a huge file) counts as no settings.
QString userSettingsPath();
SettingsText userSettings();

} // namespace Labrik
