#include "calc/UnitConversion.h"

#include "calc/NumberText.h"

#include <cmath>

namespace Labrik {

namespace {

// Joules per electronvolt and per (thermochemical) calorie.
constexpr double ElectronVolt = 1.6021765e-19;
constexpr double Calorie = 4.184;

// The codes whose differences pick the formula: every ordered pair of different
// units has its own difference.
constexpr int EnergyCodes[] = {0, 1, 3, 7};
constexpr int TemperatureCodes[] = {0, 1, 3};

const std::vector<UnitFactor> LengthUnits = {
    {1000, "Kilometre (km)"},      {100, "Hectometre (hm)"},  {10, "Decametre (dam)"},  {1, "Metre (m)"},
    {0.1, "Decimetre (dm)"},       {0.01, "Centimetre (cm)"}, {0.001, "Millimetre (mm)"},
    {0.000001, "Micrometre (µm)"}, {0.000000001, "Nanometre (nm)"},
    {0.0254, "Inch (in)"},         {0.3048, "Foot (ft)"},     {0.9144, "Yard (yd)"},    {1609.344, "Mile (mi)"},
};

const std::vector<UnitFactor> SurfaceUnits = {
    {1000000, "Square kilometre (km²)"}, {10000, "Square hectometre (hm²)"}, {100, "Square decametre (dam²)"},
    {1, "Square metre (m²)"},            {0.01, "Square decimetre (dm²)"},   {0.0001, "Square centimetre (cm²)"},
    {0.000001, "Square millimetre (mm²)"}, {10000, "Hectare (ha)"},          {100, "Are (a)"},
};

// US liquid measures by their definitions: the gallon is 231 cubic inches
// (3.785411784 L), the quart a quarter, the pint an eighth, the fluid ounce 1/128.
const std::vector<UnitFactor> VolumeUnits = {
    {100, "Hectolitre (hL)"},   {10, "Decalitre (daL)"},   {1, "Litre (L)"},       {0.1, "Decilitre (dL)"},
    {0.01, "Centilitre (cL)"},  {0.001, "Millilitre (mL)"}, {0.000001, "Microlitre (µL)"},
    {0.0295735295625, "US fluid ounce (fl oz)"}, {0.473176473, "US liquid pint (pt)"},
    {0.946352946, "US liquid quart (qt)"},       {3.785411784, "US liquid gallon (gal)"},
};

// Avoirdupois ounce and pound by the international definition of the pound; the
// atomic mass unit as CODATA 2018 gives it.
const std::vector<UnitFactor> MassUnits = {
    {1000000, "Tonne (t)"},     {100000, "Quintal (q)"},    {1000, "Kilogram (kg)"},  {100, "Hectogram (hg)"},
    {10, "Decagram (dag)"},     {1, "Gram (g)"},            {0.1, "Decigram (dg)"},   {0.01, "Centigram (cg)"},
    {0.001, "Milligram (mg)"},  {0.000001, "Microgram (µg)"}, {28.349523125, "Ounce (oz)"},
    {453.59237, "Pound (lb)"},  {1.66053906660e-24, "Atomic mass unit (u)"},
};

const std::vector<UnitFactor> RadioactivityUnits = {
    {1, "Becquerel (Bq)"}, {1000000, "Megabecquerel (MBq)"}, {3.7e10, "Curie (Ci)"}, {3.7e7, "Millicurie (mCi)"},
};

// The technical atmosphere is one kilogram-force per square centimetre; the torr
// is 1/760 of the standard atmosphere, and so is the conventional millimetre of
// mercury to within 1.5e-7, which keeps 1 atm at exactly 760 of either.
const std::vector<UnitFactor> PressureUnits = {
    {1000000, "Megapascal (MPa)"},  {1000, "Kilopascal (kPa)"}, {100, "Hectopascal (hPa)"}, {1, "Pascal (Pa)"},
    {100000, "Bar (bar)"},          {100, "Millibar (mbar)"},   {101325, "Atmosphere (atm)"},
    {98066.5, "Technical atmosphere (at)"}, {101325.0 / 760.0, "Millimetre of mercury (mmHg)"},
    {101325.0 / 760.0, "Torr (Torr)"},      {6894.76, "Pound per square inch (psi)"},
};

const std::vector<UnitFactor> NoUnits;

bool loneMinus(const QString &value)
{
    return value == u"-";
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

QStringList energyUnitNames()
{
    return {QStringLiteral("Joule (J)"), QStringLiteral("Calorie (cal)"), QStringLiteral("Kilocalorie (kcal)"),
            QStringLiteral("Electronvolt (eV)")};
}

QStringList temperatureUnitNames()
{
    return {QStringLiteral("Degree Celsius (°C)"), QStringLiteral("Degree Fahrenheit (°F)"), QStringLiteral("Kelvin (K)")};
}

QString convertFactorUnits(const QString &keyword, const QString &value, int from, int to, const QLocale &locale)
{
    if (value.isEmpty() || loneMinus(value))
        return QStringLiteral("0");
    const auto &table = unitFactorTable(keyword);
    const int count = int(table.size());
    if (from < 0 || from >= count || to < 0 || to >= count)
        return {};
    const auto x = numberValue(value, locale);
    if (!x)
        return {};
    return resultOf((*x * table[from].factor) / table[to].factor, locale);
}

QString convertEnergyUnits(const QString &value, int from, int to, const QLocale &locale)
{
    if (value.isEmpty())
        return QStringLiteral("0");
    if (loneMinus(value) || from < 0 || from > 3 || to < 0 || to > 3)
        return {};
    const auto parsed = numberValue(value, locale);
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
    if (loneMinus(value) || from < 0 || from > 2 || to < 0 || to > 2)
        return {};
    const auto parsed = numberValue(value, locale);
    if (!parsed)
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

} // namespace Labrik
