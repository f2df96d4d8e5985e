#pragma once

#include <functional>

namespace Labrik {

class Form1;

// Seams of the main window's load step for the parts that other subsystems provide.
// Each defaults to what exists today; the owner of the part replaces it.

// One progress step of the splash window (default: AdvanceLoadProgress).
std::function<void()> &loadProgressHook();
// Sets the splash progress bar's maximum (default: SetLoadProgressMaximum).
std::function<void(int maximum)> &progressMaximumHook();
// Sets the tray icon's text and the tray menu's first caption (default: nothing).
std::function<void(Form1 &)> &trayTextHook();
// Gives the gradient frames the system button-face colour (default: ApplyFrameColours).
std::function<void(Form1 &)> &gradientColoursHook();
// The fourteen frames of the pages take the system button-face colour in place of their fixed
// light design colours; the periodic table's frame keeps its white.
void ApplyFrameColours(Form1 &form);
// Loads the command bars from menuc_uk.xcb and applies the theme of OptMenuStyle
// (default: the main window's command bars).
std::function<void(Form1 &)> &commandBarsLoadHook();
// The ring-count handler of Combo3, run when the load selects "4" (default: the page's handler).
std::function<void(Form1 &)> &resistorRingCountHook();


} // namespace Labrik
