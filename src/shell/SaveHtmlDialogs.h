#pragma once

#include "export/SaveHtml.h"

class QWidget;

namespace Labrik {

// The save dialog of "Save as HTML" on screen. Replacing a file is asked by the command itself.
SaveHtmlCommand::Chooser saveHtmlFileDialog(QWidget *parent);
// The command with the real save dialog and the program's message boxes.
SaveHtmlCommand makeSaveHtmlCommand(QWidget *parent);

} // namespace Labrik
