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
// square metre, litre, gram, pascal, becquerel) and its name as the lists show it.
struct UnitFactor {
    double factor;
    const char *name;
};

// The factor table of a keyword, in list order (a list position is the unit's slot);
// empty for an unknown keyword and for energy and temperature.
const std::vector<UnitFactor> &unitFactorTable(const QString &keyword);

// The unit names of energy and temperature, in list order.
QStringList energyUnitNames();
QStringList temperatureUnitNames();

// The result text of a conversion, or a refusal. An empty result text with no
// message means no answer (a value that does not read as a number).
struct Conversion {
    QString text;
    QString message;
};

// (x × factor[from]) / factor[to]. Empty value and a lone "-" give "0".
Conversion convertFactorUnits(const QString &keyword, const QString &value, int from, int to,
                              const QLocale &locale = QLocale());
// Joule 0, calorie 1, kilocalorie 2, electronvolt 3. Empty value gives "0", a lone
// "-" an empty result; the same unit on both sides copies the value as typed.
Conversion convertEnergyUnits(const QString &value, int from, int to, const QLocale &locale = QLocale());
// Degree Celsius 0, degree Fahrenheit 1, kelvin 2; as energy, and a temperature below
// absolute zero is refused.
Conversion convertTemperatureUnits(const QString &value, int from, int to, const QLocale &locale = QLocale());

} // namespace Labrik
