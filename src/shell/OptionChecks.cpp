/*
 * Tests parsed option values and puts the shipped value in place of those that fail. A table ties
 * index ranges to a rule and a label; the repair walks it and collects the labels of what it
 * replaced, which are then shown in one message. The repair touches only the vector it is given,
 * whereas the start-up check works on the global OptionValues, so these and OptionsFilePath must
 * be set first.
 */
#include "shell/OptionChecks.h"

#include "shell/Options.h"
#include "widgets/Prompt.h"

#include <QDir>

#include <cmath>

namespace Labrik {

namespace {
enum class Kind { UnitName, Decimals, Switch, Choice };

// Both ends are inclusive: the volume units run from 14 to 14 + 10 = 24, just before the energy
// units at 25.
struct Slot {
    int first;
    int last;
    Kind kind;
    const char *name;
};

// Every index the program reads; 84 and 90..100 have no meaning and are not checked.
const Slot Slots[] = {
    {OptDecimals, OptDecimals, Kind::Decimals, "number of decimals"},
    {OptLengthUnitsFirst, OptLengthUnitsFirst + 12, Kind::UnitName, "length units"},
    {OptVolumeUnitsFirst, OptVolumeUnitsFirst + 10, Kind::UnitName, "volume units"},
    {OptEnergyUnitsFirst, OptEnergyUnitsFirst + 2, Kind::UnitName, "energy units"},
    {OptTemperatureUnitsFirst, OptTemperatureUnitsFirst + 2, Kind::UnitName, "temperature units"},
    {OptMassUnitsFirst, OptMassUnitsFirst + 12, Kind::UnitName, "mass units"},
    {OptSurfaceUnitsFirst, OptSurfaceUnitsFirst + 8, Kind::UnitName, "surface units"},
    {OptGridLines, OptGridLines, Kind::Switch, "grid lines"},
    {OptMenuStyle, OptMenuStyle, Kind::Choice, "menu style"},
    {OptStructurePopup, OptStructurePopup, Kind::Switch, "structure pictures"},
    {OptTipOfTheDay, OptTipOfTheDay, Kind::Switch, "tip of the day"},
    {OptHelpTips, OptHelpTips, Kind::Switch, "help tips"},
    {OptZoomElementPicture, OptZoomElementPicture, Kind::Switch, "element picture zoom"},
    {OptRadioactivityUnitsFirst, OptRadioactivityUnitsFirst + 3, Kind::UnitName, "radioactivity units"},
    {OptPressureUnitsFirst, OptPressureUnitsFirst + 10, Kind::UnitName, "pressure units"},
    {OptElementPhoto, OptElementPhoto, Kind::Switch, "element photo"},
    {OptExportStructures, OptExportIsotopes, Kind::Switch, "page export choices"},
    {OptTrayBalloon, OptTrayBalloon, Kind::Switch, "tray balloon"},
    {OptMinimizeToTray, OptMinimizeToTray, Kind::Switch, "minimise to tray"},
    {OptExportGeneticCode, OptExportSdsPage, Kind::Switch, "page export choices"},
    {OptExportFluorochromes, OptExportFluorochromes, Kind::Switch, "page export choices"},
    {OptStartModuleEnabled, OptStartModuleEnabled, Kind::Switch, "start page"},
    {OptEnergyUnitFourth, OptEnergyUnitFourth, Kind::UnitName, "energy units"},
    {OptStartModule, OptStartModule, Kind::Choice, "start page"},
    {OptIrFrequency, OptIrFrequency, Kind::Switch, "infrared chart axis"},
};

bool wholeNumberIn(const QVariant &value, int low, int high)
{
    if (value.typeId() != QMetaType::Double)
        return false;
    const double d = value.toDouble();
    return std::floor(d) == d && d >= low && d <= high;
}

// The symbol in brackets that ends a unit name: "Metre (m)" -> "m".
QString unitSymbol(const QString &name)
{
    const qsizetype open = name.lastIndexOf(QLatin1String(" ("));
    if (open <= 0 || !name.endsWith(QLatin1Char(')')))
        return {};
    // For "Metre (m)" the size is 9 and open is 5, so one character is taken from position 7. An
    // empty pair of brackets gives an empty symbol, which the caller rejects.
    return name.mid(open + 2, name.size() - open - 3);
}

// The replacement character is what UTF-8 decoding leaves for invalid bytes. The test goes by
// UTF-16 unit, so a character stored as a surrogate pair fails too.
bool readable(const QString &text)
{
    for (const QChar c : text)
        if (c == QChar::ReplacementCharacter || (!c.isPrint() && c != QLatin1Char(' ')))
            return false;
    return true;
}

bool usable(Kind kind, const QVariant &value, const QVariant &shipped)
{
    switch (kind) {
    case Kind::UnitName: {
        if (value.typeId() != QMetaType::QString)
            return false;
        const QString name = value.toString();
        // Only the symbol has to match, so "Meter (m)" is kept where "Metre (m)" was shipped.
        const QString symbol = unitSymbol(name);
        // The symbol ties the name to the factor of its place in the converter's table.
        return readable(name) && !symbol.isEmpty() && symbol == unitSymbol(shipped.toString());
    }
    case Kind::Decimals:
        return wholeNumberIn(value, 0, 15);
    // The program writes every switch and choice as a number, so an empty one is a damaged or
    // cut-short file: read as 0 it would turn the start page and the tip off behind the user's back.
    case Kind::Switch:
        return wholeNumberIn(value, 0, 1);
    case Kind::Choice:
        return wholeNumberIn(value, 0, 5);
    }
    return false;
}
} // namespace

QStringList repairOptionValues(QVector<QVariant> &values, const QVector<QVariant> &defaults)
{
    // Pads a short vector with empty values, so that every index in the table can be read below.
    values.resize(OptionCount);
    QStringList replaced;
    for (const Slot &slot : Slots) {
        for (int i = slot.first; i <= slot.last; ++i) {
            const QVariant shipped = i < defaults.size() ? defaults.at(i) : QVariant();
            if (usable(slot.kind, values.at(i), shipped))
                continue;
            // The shipped value is not tested itself; where the defaults are too short, the entry
            // becomes empty.
            values[i] = shipped;
            const QString name = QString::fromLatin1(slot.name);
            // Several ranges share a label, such as the page export choices, and one range can
            // fail at many indices.
            if (!replaced.contains(name))
                replaced << name;
        }
    }
    return replaced;
}

// Changes the values in memory only; the file keeps its damaged lines until the options are next
// written.
void CheckOptionValues()
{
    const QStringList replaced = repairOptionValues(OptionValues, parseOptions(defaultOptionsFile()));
    if (replaced.isEmpty())
        return;
    Prompt::show(QStringLiteral("The options file \"%1\" is damaged. Labrik uses the default values for: %2.")
                     .arg(QDir::toNativeSeparators(OptionsFilePath), replaced.join(QStringLiteral(", "))),
                 vbExclamation);
}

} // namespace Labrik
