#include "calc/UnitConversion.h"

#include "calc/NumberText.h"

#include <cmath>

namespace Labrik {

namespace {

// Joules per electronvolt (exact since the 2019 SI) and per (thermochemical) calorie.
constexpr double ElectronVolt = 1.602176634e-19;
constexpr double Calorie = 4.184;

// The codes whose differences pick the formula: every ordered pair of different
// units has its own difference.
constexpr int EnergyCodes[] = {0, 1, 3, 7};
constexpr int TemperatureCodes[] = {0, 1, 3};

const std::vector<UnitFactor> LengthUnits = {
    {1000, "km"}, {100, "hm"},   {10, "dam"},   {1, "m"},         {0.1, "dm"},  {0.01, "cm"},       {0.001, "mm"},
    {0.000001, "µm"}, {0.000000001, "nm"}, {0.0254, "in"}, {0.3048, "ft"}, {0.9144, "yd"}, {1609.344, "mi"},
};

const std::vector<UnitFactor> SurfaceUnits = {
    {1000000, "km²"}, {10000, "hm²"},    {100, "dam²"}, {1, "m²"},   {0.01, "dm²"},
    {0.0001, "cm²"},  {0.000001, "mm²"}, {10000, "ha"}, {100, "a"},
};

// US liquid measures by their definitions: the gallon is 231 cubic inches
// (3.785411784 L), the quart a quarter, the pint an eighth, the fluid ounce 1/128.
const std::vector<UnitFactor> VolumeUnits = {
    {100, "hL"}, {10, "daL"}, {1, "L"}, {0.1, "dL"}, {0.01, "cL"}, {0.001, "mL"}, {0.000001, "µL"},
    {0.0295735295625, "US fl oz"}, {0.473176473, "US pt"}, {0.946352946, "US qt"}, {3.785411784, "US gal"},
};

// Avoirdupois ounce and pound by the international definition of the pound; the
// atomic mass unit as CODATA 2018 gives it.
const std::vector<UnitFactor> MassUnits = {
    {1000000, "t"}, {100000, "q"}, {1000, "kg"}, {100, "hg"},          {10, "dag"},        {1, "g"},
    {0.1, "dg"},    {0.01, "cg"},  {0.001, "mg"}, {0.000001, "µg"},    {28.349523125, "oz"}, {453.59237, "lb"},
    {1.66053906660e-24, "u"},
};

const std::vector<UnitFactor> RadioactivityUnits = {
    {1, "Bq"}, {1000000, "MBq"}, {3.7e10, "Ci"}, {3.7e7, "mCi"},
};

// The technical atmosphere is one kilogram-force per square centimetre; the torr
// is 1/760 of the standard atmosphere, and so is the conventional millimetre of
// mercury to within 1.5e-7, which keeps 1 atm at exactly 760 of either.
const std::vector<UnitFactor> PressureUnits = {
    {1000000, "MPa"}, {1000, "kPa"},   {100, "hPa"},              {1, "Pa"},
    {100000, "bar"},  {100, "mbar"},   {101325, "atm"},           {98066.5, "at"},
    {101325.0 / 760.0, "mmHg"},        {101325.0 / 760.0, "Torr"}, {6894.76, "psi"},
};

const std::vector<UnitFactor> NoUnits;

bool loneMinus(const QString &value)
{
    return value == u"-";
}

// The number a conversion between units `from` and `to` of `count` starts from: none
// for a unit outside the list or a text that is no number (a lone "-" among them).
std::optional<double> convertibleValue(const QString &value, int from, int to, int count, const QLocale &locale)
{
    if (from < 0 || from >= count || to < 0 || to >= count)
        return std::nullopt;
    return numberValue(value, locale);
}

QString resultOf(double result, const QLocale &locale)
{
    if (!std::isfinite(result))
        return {};
    return numberText(result, locale);
}

} // namespace

const std::vector<UnitFactor> &unitFactorTable(const QString &keyword)
{
    if (keyword == UnitKeyword::Length)
        return LengthUnits;
    if (keyword == UnitKeyword::Surface)
        return SurfaceUnits;
    if (keyword == UnitKeyword::Volume)
        return VolumeUnits;
    if (keyword == UnitKeyword::Mass)
        return MassUnits;
    if (keyword == UnitKeyword::Pressure)
        return PressureUnits;
    if (keyword == UnitKeyword::Radioactivity)
        return RadioactivityUnits;
    return NoUnits;
}

QStringList energyUnitSymbols()
{
    return {QStringLiteral("J"), QStringLiteral("cal"), QStringLiteral("kcal"), QStringLiteral("eV")};
}

QStringList temperatureUnitSymbols()
{
    return {QStringLiteral("°C"), QStringLiteral("°F"), QStringLiteral("K")};
}

QString convertFactorUnits(const QString &keyword, const QString &value, int from, int to, const QLocale &locale)
{
    if (value.isEmpty() || loneMinus(value))
        return QStringLiteral("0");
    const auto &table = unitFactorTable(keyword);
    const auto x = convertibleValue(value, from, to, int(table.size()), locale);
    if (!x)
        return {};
    return resultOf((*x * table[from].factor) / table[to].factor, locale);
}

QString convertEnergyUnits(const QString &value, int from, int to, const QLocale &locale)
{
    if (value.isEmpty())
        return QStringLiteral("0");
    const auto parsed = convertibleValue(value, from, to, 4, locale);
    if (!parsed)
        return {};
    const double x = *parsed;
    const double e = ElectronVolt;
    switch (EnergyCodes[from] - EnergyCodes[to]) {
    case -7: return resultOf(x / e, locale);
    case -6: return resultOf(x * Calorie / e, locale);
    case -4: return resultOf(x * 4184 / e, locale);
    case -3: return resultOf(x / Calorie / 1000, locale);
    case -2: return resultOf(x / 1000, locale);
    case -1: return resultOf(x / Calorie, locale);
    case 0: return value;
    case 1: return resultOf(x * Calorie, locale);
    case 2: return resultOf(x * 1000, locale);
    case 3: return resultOf(x * 1000 * Calorie, locale);
    case 4: return resultOf(x * e / 4184, locale);
    case 6: return resultOf(x * e / Calorie, locale);
    case 7: return resultOf(x * e, locale);
    }
    return {};
}

QString convertTemperatureUnits(const QString &value, int from, int to, const QLocale &locale)
{
    if (value.isEmpty())
        return QStringLiteral("0");
    const auto parsed = convertibleValue(value, from, to, 3, locale);
    if (!parsed || temperatureBelowAbsoluteZero(value, from, locale))
        return {};
    const double x = *parsed;
    switch (TemperatureCodes[from] - TemperatureCodes[to]) {
    case -3: return resultOf(x + 273.15, locale);
    case -2: return resultOf((x - 32) * 5 / 9 + 273.15, locale);
    case -1: return resultOf(x * 9 / 5 + 32, locale);
    case 0: return value;
    case 1: return resultOf((x - 32) * 5 / 9, locale);
    case 2: return resultOf((x - 273.15) * 9 / 5 + 32, locale);
    case 3: return resultOf(x - 273.15, locale);
    }
    return {};
}

bool temperatureBelowAbsoluteZero(const QString &value, int unit, const QLocale &locale)
{
    // Absolute zero in each unit, compared as typed so that exactly -273.15 °C or -459.67 °F
    // is not lost to rounding on the way through kelvin.
    constexpr double AbsoluteZero[] = {-273.15, -459.67, 0};
    if (unit < 0 || unit > 2)
        return false;
    const auto x = numberValue(value, locale);
    return x && *x < AbsoluteZero[unit];
}

} // namespace Labrik
