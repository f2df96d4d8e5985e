#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace Labrik {

class Form1;
struct TableRows;

// How one table load ended.
enum class LoadOutcome {
    Complete,     // every row the table's load takes was taken in
    Stopped,      // ended early without a message (a short table, a full program-wide table)
    Damaged,      // a cell could not be read; the user declined the reinstall, loading goes on
    ProgramEnded, // the reinstall question ended the program; nothing more may be loaded
};

// Loads the table of form's TableSelector (1..35) from DbConnection with its SELECT text into
// the pages' lists and combo boxes, the program-wide tables and counts. A selector outside
// 1..35 reads nothing. A missing table asks to reinstall the original database and ends the
// program; a Null or unreadable cell names the table and row and asks the same.
LoadOutcome LoadTable(Form1 &form, const QString &selectText);

// The rows of the 35 tables, read off DbConnection before the load (the start reads them on a
// worker thread while the splash window waits). LoadTable takes a table from them when they hold
// its SELECT text, and reads DbConnection otherwise. CloseDatabase drops them.
void setPreloadedTables(std::vector<TableRows> tables);
void clearPreloadedTables();

// What ends the program at once (no window shown, no unload handling); tests replace it.
// The default leaves the process with the given exit code.
std::function<void(int exitCode)> &endProgramHook();

} // namespace Labrik
