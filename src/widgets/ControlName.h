#pragma once

#include <QString>

namespace Labrik {

// The object name of element `index` of a control array: "Name(index)", e.g. "ListView3(26)".
QString controlName(const char *name, int index);

} // namespace Labrik
