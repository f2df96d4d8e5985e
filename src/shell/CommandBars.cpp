#include "shell/CommandBars.h"

namespace Labrik {

void CommandBars::create(Form1 &)
{
}

} // namespace Labrik
