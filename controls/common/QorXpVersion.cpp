/*
 * Gives callers the library version as a static string they must not free.
 */
#include "QorXpGlobal.h"

namespace QorXp {
const char *libraryVersion()
{
    return "1.0.0";
}
}
