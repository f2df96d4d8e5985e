#pragma once

namespace Labrik {

class Form1;

// Procedures of the main window shared by the command dispatch, the tab strips, the element
// sheet and the options dialog. They reach the pages through the page interface only.

// Closes the find bar and empties it; the match-case choice stays as it was.
void CloseSearchPanel(Form1 &form);

// Wipes the chart canvases and chart captions of the spectroscopy and reactions pages.
void ClearSpectroscopyCharts(Form1 &form);

// Sets (OptHelpTips 1) or clears (0) the explanatory tooltips; any other value changes nothing.
void ApplyHelpTips(Form1 &form);
// The tips of every page and of the find bar, on or off.
void SetHelpTips(Form1 &form, bool on);

// Switches the grid lines of the data tables: off for 0, on for any other value of the
// options dialog's grid-lines box. Both directions switch the same set of lists.
void ApplyTableGridLines(Form1 &form, int gridLinesBoxValue);

} // namespace Labrik
