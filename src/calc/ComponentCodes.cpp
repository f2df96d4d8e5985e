/*
 * Turns resistor markings into ohms: the text is checked and read as a number, then scaled by a
 * factor, and unusable input gives an empty optional instead of a resistance.
 */
#include "calc/ComponentCodes.h"

#include "calc/NumberText.h"

namespace Labrik {

std::optional<double> eia96Factor(const QString &letter)
{
    static const struct {
        char letter;
        double factor;
    } factors[] = {{'Y', 0.01}, {'X', 0.1}, {'A', 1}, {'B', 10}, {'C', 100}, {'D', 1000}, {'E', 10000}, {'F', 100000}};
    if (letter.size() != 1)
        return std::nullopt;
    for (const auto &f : factors)
        if (letter.at(0) == QLatin1Char(f.letter))
            return f.factor;
    return std::nullopt;
}

std::optional<double> eia96Resistance(const QString &codeValue, const QString &letter, const QLocale &locale)
{
    const std::optional<double> factor = eia96Factor(letter);
    const std::optional<double> value = numberValue(codeValue, locale);
    if (!factor || !value)
        return std::nullopt;
    return *value * *factor;
}

std::optional<double> colourCodeResistance(const QStringList &digits, double multiplier)
{
    const QString joined = digits.join(QString());
    // The number reader also takes signs, decimal points and exponents, so without this check the
    // entries 1, e, 3 would join to 1e3 and read as 1000.
    for (QChar c : joined)
        if (!c.isDigit())
            return std::nullopt;
    // An empty list passes the digit check and is turned away here, because empty text has no
    // number.
    const std::optional<double> number = numberValue(joined, QLocale::c());
    if (!number)
        return std::nullopt;
    return *number * multiplier;
}

} // namespace Labrik
