#include "data/TableWidgets.h"

namespace Labrik {

void TableWidgets::create(Form1 &)
{
}

} // namespace Labrik
