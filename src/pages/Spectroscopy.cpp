#include "pages/Spectroscopy.h"

namespace Labrik {

void ShowSpectroscopyMode(Form1 &)
{
}

} // namespace Labrik
