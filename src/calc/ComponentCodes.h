#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace Labrik {

// The factor of an EIA-96 multiplier letter: Y 0.01, X 0.1, A 1, B 10, C 100, D 1000,
// E 10000, F 100000. Any other text has none.
std::optional<double> eia96Factor(const QString &letter);

// The resistance in ohms of a surface-mount marking: the value of its two-digit code, as the
// code table gives it (read in `locale`), times the factor of its letter. None when the value
// is not a number or the letter is not a multiplier letter.
std::optional<double> eia96Resistance(const QString &codeValue, const QString &letter,
                                      const QLocale &locale = QLocale());

// The resistance in ohms of a colour-coded resistor: the significant digits written one after
// the other and read as one number (so a leading 0 drops out: 0, 5 gives 5), times the
// multiplier. None when the digits do not make a number.
std::optional<double> colourCodeResistance(const QStringList &digits, double multiplier);

} // namespace Labrik
