#pragma once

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
// Reads <folder>/labrik.conf; returns false when it is missing or unreadable.
bool loadProgramSettings(const QString &folder);
void setProgramSettings(const ProgramSettings &settings); // tests

} // namespace Labrik
