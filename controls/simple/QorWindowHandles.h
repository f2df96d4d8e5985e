#pragma once

#include "QorXpGlobal.h"

class QWidget;

namespace QorXp {

// Window handles as the library's Long members take them: every widget of any host can be
// given one. A handle is never reused while the library is loaded, so a handle kept after
// its widget is gone names nothing rather than some other window.
QORXP_EXPORT qint32 windowHandle(QWidget *widget);
// The live widget behind a handle, or nullptr.
QORXP_EXPORT QWidget *widgetOfHandle(qint32 handle);

} // namespace QorXp
