#pragma once

#include <QString>

namespace Labrik {

// Program settings from labrik.conf in the program folder, read once at start-up.
struct ProgramSettings {
    QString databasePassword;
    QString webSite;
    QString email;
    QString donationAddress;
    QString updateFileAddress;
};

const ProgramSettings &programSettings();
// Reads <folder>/labrik.conf; returns false when it is missing or unreadable.
bool loadProgramSettings(const QString &folder);
void setProgramSettings(const ProgramSettings &settings); // tests

} // namespace Labrik
