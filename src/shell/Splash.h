#pragma once

namespace Labrik {

// One step of the splash window's load progress; the first step creates and shows the window.
void AdvanceLoadProgress();
// Unloads the splash window at the end of start-up.
void UnloadSplash();

} // namespace Labrik
