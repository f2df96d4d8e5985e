#include "pages/ElementFrames.h"

namespace Labrik {

void ElementFrames::create(Form1 &)
{
}

} // namespace Labrik
