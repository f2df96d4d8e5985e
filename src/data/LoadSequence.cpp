#include "shell/Form1.h"

namespace Labrik {

void Form1::Form1_Load()
{
}

} // namespace Labrik
