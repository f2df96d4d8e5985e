#pragma once

#include "QorSubclasserApi.h"
#include "QorXpGlobal.h"

namespace QorXp {

class QorControl;

// Creates the subclassing object for a control loaded from a stored design, registering
// the component from this library's own folder when it is not registered yet, and lists
// the control's window with it. Returns nullptr (after one warning) when that fails; the
// control then works without hover effects.
QORXP_EXPORT IQorSubclasser *SetupSubclasser(QorControl *control);

// File name of the component beside this library.
QORXP_EXPORT QString subclasserFileName();

} // namespace QorXp
