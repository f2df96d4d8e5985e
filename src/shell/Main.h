#pragma once

#include <memory>

#include <QString>

class QWidget;

namespace Labrik {

class Form1;
class SingleInstance;

// The entry procedure: single instance, database, main window, start page. Returns the exit code.
int Main(int argc, char **argv);

// Start-up up to the message loop, for the program folder given: the single-instance test, the
// program settings, the database, the main window's load and show, and the finishing steps.
// Returns the shown main window, or nullptr when the program must end with *exitCode.
std::unique_ptr<Form1> StartLabrik(SingleInstance &instance, const QString &folder, int *exitCode);

// The steps after the main window is shown: tip of the day, closing the database, loading the
// options window hidden, unloading the splash, the start page.
void FinishStartUp(Form1 &form);

// Shows the page the options choose for start-up (OptStartModuleEnabled 1, OptStartModule 0..5).
void ShowStartPage(Form1 &form);

// Restores the window (also when hidden or minimised) and brings it to the front.
void ActivateWindow(QWidget *window);

// Unloads every loaded window, the main window last; the program then ends.
void CloseAllWindows();

} // namespace Labrik
