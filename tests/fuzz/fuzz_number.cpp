// The calculators' number reader, in a point and a comma locale: a number or nothing, a number it
// accepts is finite, and the text the program shows for it reads back to it.
#include "calc/NumberText.h"

#include <QLocale>

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    static const QLocale point(QLocale::English, QLocale::UnitedStates);
    static const QLocale comma(QLocale::French, QLocale::France);
    for (const QLocale &locale : {point, comma}) {
        const std::optional<double> value = Labrik::numberValue(text, locale);
        if (!value)
            continue;
        if (!std::isfinite(*value))
            std::abort();
        // Fifteen significant digits: the shown text is within rounding of the value, except
        // at the very top of the range, where rounding up passes the largest double.
        const std::optional<double> back = Labrik::numberValue(Labrik::numberText(*value, locale), locale);
        if (!back) {
            if (std::fabs(*value) < 1.7976931348623e308)
                std::abort();
        } else if (std::fabs(*back - *value) > 1e-14 * std::fabs(*value)) {
            std::abort();
        }
    }
    return 0;
}
