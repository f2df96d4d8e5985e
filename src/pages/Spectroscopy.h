#pragma once

namespace Labrik {

class Form1;

// Comboana's click handler: shows the spectroscopy mode of its selected item (0..3).
void ShowSpectroscopyMode(Form1 &form);

} // namespace Labrik
