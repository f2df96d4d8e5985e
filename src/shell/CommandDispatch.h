#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace Labrik {

class Form1;

// The command ids the layout binds to menu and tool-bar items.
enum CommandId : int {
    CmdExit = 1005,
    CmdOptions = 1058,
    CmdSolvents = 1106,
    CmdElements = 1108,
    CmdBiochemistry = 1109,
    CmdSpectroscopy = 1111,
    CmdSolutions = 1113,
    CmdSolventsNmr = 1115,
    CmdSolventsMiscibility = 1116,
    CmdSolventsCooling = 1117,
    CmdSolventsDrying = 1118,
    CmdSolventsProperties = 1119,
    CmdCalculations = 1120,
    CmdFind = 1121,
    CmdAbout = 1122,
    CmdHelp = 1123,
    CmdSaveHtml = 1124,
    CmdReserved = 1125,
    CmdDonate = 1131,
    CmdReferences = 1132,
    CmdSolventsMassSpec = 1133,
    CmdWebSite = 1134,
    CmdCheckUpdates = 1135,
    CmdPolymers = 1138,
    CmdReactions = 1139,
    CmdElectronics = 1141,
    CmdProtonNmr = 1142,
    CmdCarbonNmr = 1143,
    CmdIrCharts = 1144,
    CmdIrTable = 1145,
};

// What a page command adds to the page switch.
struct PageExtra {
    int tab = 0;   // solvents tab 1..6 to select after the page name is written; 0 none
    int mode = -1; // spectroscopy mode 0..3 to select before the page name is written; -1 none
};

// Runs the command of a menu or tool-bar item. Ids the program does not know do nothing.
void ExecuteCommand(Form1 &form, int id);

// The enabled state a command should show, or nothing when the command keeps its state.
std::optional<bool> UpdateCommandState(const Form1 &form, int id);

// Shows one page frame (hiding the eleven others), closes the find bar, clears the charts
// and names the page in the status bar.
void ShowPage(Form1 &form, QWidget *frame, PageExtra extra = {});

// The page name the status bar shows for a frame; empty for a frame without one.
QString pageStatusName(const Form1 &form, const QWidget *frame);

// Opens the find bar: the element list on the elements page, the text search elsewhere.
void OpenFindBar(Form1 &form);

} // namespace Labrik
