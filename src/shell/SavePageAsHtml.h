#pragma once

#include "export/SaveHtml.h"

#include <functional>

namespace Labrik {

class Form1;

// The look of an exported page as the options set it: colour scheme and program folder.
PageSettings exportPageSettings();

// Command 1124: the page on show saved as HTML through the given command (its save dialog and
// message boxes). The command, with the folder last chosen, and the row colours of the pages
// written live as long as the returned target, so they run on from one save to the next.
std::function<void()> savePageAsHtmlTarget(Form1 &form, SaveHtmlCommand command);

} // namespace Labrik
