#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace Labrik {

// The number of a box text in the given locale: its decimal separator, an optional
// exponent, no group separators (in an English locale "1,5" is not fifteen).
// Empty when the text is not a finite number.
std::optional<double> numberValue(const QString &text, const QLocale &locale = QLocale());

// The general text form of a double: at most 15 significant digits, no trailing
// zeros, the locale's decimal separator, "E" exponents for very large or very small
// magnitudes (1E-05, 6.24150959647704E+18). Never cut to a number of decimals.
QString numberText(double value, const QLocale &locale = QLocale());

} // namespace Labrik
