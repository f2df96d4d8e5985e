#pragma once

#include <QColor>

namespace Labrik {

// The system colours the window designs name, as the classic scheme shows them: there is no
// palette role for a title bar, and a design's dimmed caption must stay legible on white.
inline QColor activeTitleColour() { return QColor(0x0A, 0x24, 0x6A); }
inline QColor buttonShadowColour() { return QColor(0x80, 0x80, 0x80); }

} // namespace Labrik
