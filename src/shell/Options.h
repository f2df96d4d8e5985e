#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

namespace Labrik {

// The settings of the options file: one value per line, indices 0 to 100.
// An element is an invalid QVariant (empty), a QString (quoted text) or a double (bare number).
constexpr int OptionCount = 101;

enum OptionIndex {
    OptDecimals = 0,
    OptLengthUnitsFirst = 1,
    OptVolumeUnitsFirst = 14,
    OptEnergyUnitsFirst = 25,
    OptTemperatureUnitsFirst = 28,
    OptMassUnitsFirst = 31,
    OptSurfaceUnitsFirst = 44,
    OptGridLines = 53,
    OptMenuStyle = 54,
    OptStructurePopup = 55,
    OptTipOfTheDay = 56,
    OptHelpTips = 57,
    OptZoomElementPicture = 58,
    OptRadioactivityUnitsFirst = 59,
    OptPressureUnitsFirst = 63,
    OptElementPhoto = 74,
    OptExportStructures = 75,
    OptExportElementPictures = 76,
    OptExportColors = 77,
    OptExportPolarities = 78,
    OptExportIsotopes = 79,
    OptTrayBalloon = 80,
    OptMinimizeToTray = 81,
    OptExportGeneticCode = 82,
    OptExportSdsPage = 83,
    OptExportFluorochromes = 85,
    OptStartModuleEnabled = 86,
    OptEnergyUnitFourth = 87,
    OptStartModule = 88,
    OptIrFrequency = 89,
};

extern QVector<QVariant> OptionValues;
extern int LastOptionIndex;
extern QString AppFolder;
extern QString OptionsFilePath;
extern qint32 LastFileLength;

// A value as a number (empty or unreadable text counts as 0) and as display text.
double optionNumber(int index);
QString optionText(int index);

// Reads the options file into OptionValues when the selector is "opt"; always sets AppFolder.
void ReadOptions(const QString &selector);
// Writes OptionValues back to the options file; false (after telling the user) when it cannot.
bool WriteOptions();

// The folder of the running executable.
QString programFolder();

} // namespace Labrik
