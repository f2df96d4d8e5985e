#pragma once

#include <QtGlobal>

#if defined(QORXP_BUILD)
#define QORXP_EXPORT Q_DECL_EXPORT
#else
#define QORXP_EXPORT Q_DECL_IMPORT
#endif

namespace QorXp {
QORXP_EXPORT const char *libraryVersion();
}
