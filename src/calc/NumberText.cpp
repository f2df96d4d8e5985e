#include "calc/NumberText.h"

#include <cmath>

namespace Labrik {

std::optional<double> numberValue(const QString &text, const QLocale &locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QLocale strict = locale;
    strict.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = strict.toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString numberText(double value, const QLocale &locale)
{
    if (value == 0.0)
        value = 0.0; // no "-0"
    // Qt's own conversion, not the C library's: the latter follows the process locale,
    // which the application takes from the environment and which may put its own
    // separator into the text before the user's is set.
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('e'), QLatin1Char('E'));
    text.replace(QLatin1Char('.'), locale.decimalPoint());
    return text;
}

} // namespace Labrik
