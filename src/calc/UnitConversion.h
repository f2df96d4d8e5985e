#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

namespace Labrik {

// Keywords of the converter's categories, as held by CalculationsPage::UnitCategory.
namespace UnitKeyword {
inline const QString Length = QStringLiteral("longueur");
inline const QString Surface = QStringLiteral("surface");
inline const QString Volume = QStringLiteral("volume");
inline const QString Mass = QStringLiteral("masse");
inline const QString Temperature = QStringLiteral("temperature");
inline const QString Pressure = QStringLiteral("press");
inline const QString Energy = QStringLiteral("nrj");
inline const QString Radioactivity = QStringLiteral("radio");
} // namespace UnitKeyword

// One unit of a factor category: its size in the category's base unit (metre,
// square metre, litre, gram, pascal, becquerel) and its symbol. The lists show the
// unit names of the options file, each ending in its symbol in parentheses; the
// symbol ties a list position to the factor it stands for.
struct UnitFactor {
    double factor;
    const char *symbol;
};

// The factor table of a keyword, in list order (a list position is the unit's slot);
// empty for an unknown keyword and for energy and temperature.
const std::vector<UnitFactor> &unitFactorTable(const QString &keyword);

// The unit symbols of energy and temperature, in list order.
QStringList energyUnitSymbols();
QStringList temperatureUnitSymbols();

// The conversions give the result text; an empty text means no answer (a value that
// does not read as a number, a unit not chosen, a result beyond the double range).
// (x × factor[from]) / factor[to]. Empty value and a lone "-" give "0".
QString convertFactorUnits(const QString &keyword, const QString &value, int from, int to,
                           const QLocale &locale = QLocale());
// Joule 0, calorie 1, kilocalorie 2, electronvolt 3. Empty value gives "0", a lone
// "-" an empty result; the same unit on both sides copies the value as typed.
QString convertEnergyUnits(const QString &value, int from, int to, const QLocale &locale = QLocale());
// Degree Celsius 0, degree Fahrenheit 1, kelvin 2; otherwise as energy. A value below
// absolute zero has no answer.
QString convertTemperatureUnits(const QString &value, int from, int to, const QLocale &locale = QLocale());
// Whether the text is a temperature below absolute zero in the unit (0 °C, 1 °F, 2 K).
bool temperatureBelowAbsoluteZero(const QString &value, int unit, const QLocale &locale = QLocale());

} // namespace Labrik
