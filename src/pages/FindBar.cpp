#include "pages/FindBar.h"

namespace Labrik {

void FindBar::create(Form1 &)
{
}

} // namespace Labrik
