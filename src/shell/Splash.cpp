#include "shell/Splash.h"

namespace Labrik {

void AdvanceLoadProgress()
{
}

void UnloadSplash()
{
}

} // namespace Labrik
