/*
 * Forms names for control array elements; `name` is read as Latin-1.
 */
#include "widgets/ControlName.h"

namespace Labrik {

QString controlName(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

} // namespace Labrik
