/*
 * Gives the commands fixed numbers; each is written out because the values have gaps and must
 * equal those in the layout, which counting up would not ensure.
 */
#pragma once

namespace Labrik {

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
    // Stands apart from 1115 to 1119, so a range test over those solvent ids would miss it.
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

} // namespace Labrik
