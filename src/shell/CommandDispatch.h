#pragma once

#include "pages/PageCommands.h"

#include <QString>
#include <optional>

class QWidget;

namespace Labrik {

class Form1;

// Runs the command of a menu or tool-bar item. Ids the program does not know do nothing.
void ExecuteCommand(Form1 &form, int id);

// The enabled state a command should show, or nothing when the command keeps its state.
std::optional<bool> UpdateCommandState(const Form1 &form, int id);

// Shows one page frame (hiding the eleven others), closes the find bar, tells every page of the
// switch, names the page in the status bar, and lets the page select what the command (when
// one showed it) names.
void ShowPage(Form1 &form, QWidget *frame, int command = 0);

// The page name the status bar shows for a frame; empty for a frame without one.
QString pageStatusName(const Form1 &form, const QWidget *frame);

// Opens the find bar: the element list on the elements page, the text search elsewhere.
void OpenFindBar(Form1 &form);

} // namespace Labrik
