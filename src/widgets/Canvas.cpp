#include "widgets/Canvas.h"

namespace Labrik {

void Canvas::clear()
{
    update();
}

} // namespace Labrik
