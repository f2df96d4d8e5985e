// Linked into every test: a test that paints large pictures ends the pool threads it started
// as the program does.
#include "threads/PoolThreads.h"

namespace {
void endPoolThreadsOfThisTest()
{
    Labrik::endPoolThreadsAtExit();
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(endPoolThreadsOfThisTest)
