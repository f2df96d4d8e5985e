#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>

#include <optional>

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

// The options file format, apart from any file: one value per line (CR LF or LF).
// Blanks before a value are skipped; a quoted value ends at the next double quote and the
// rest of its line is dropped; a bare value is the whole rest of the line (a comma in it
// stays part of it), read as a number in invariant notation when it is one, else kept as text.
// Lines beyond the 101st are ignored; *lineCount (when given) receives the number of lines used.
QVector<QVariant> parseOptions(const QByteArray &bytes, int *lineCount = nullptr);
// One value as its line (without the line end): text quoted, numbers bare and invariant, empty empty.
QByteArray formatOptionValue(const QVariant &value);
// All 101 values, each line ended with CR LF.
QByteArray formatOptions(const QVector<QVariant> &values);

// The options file shipped with the program, built in so that a missing file never stops start-up.
QByteArray defaultOptionsFile();

// Reads the options file into OptionValues when the selector is "opt"; always sets AppFolder.
// A missing or unreadable file gives the shipped defaults and one message.
void ReadOptions(const QString &selector);
// Writes all 101 values to the options file through a temporary file in the same folder;
// false, after telling the user, when it cannot (the old file then stays as it was).
bool WriteOptions();

// Sets LastFileLength to the size of the file in bytes (0 when it is missing or unreadable) and
// returns the size, or nothing when the file does not exist or cannot be read, so that callers
// can tell a missing file from an empty one.
std::optional<qint64> FileLength(const QString &path);

// The folder of the running executable; tests may point it elsewhere.
QString programFolder();
void setProgramFolderForTesting(const QString &folder);
// The folder the program's files are read from: AppFolder once the options set it, else programFolder().
QString currentAppFolder();

} // namespace Labrik
