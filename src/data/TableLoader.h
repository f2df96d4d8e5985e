#pragma once

#include "data/LoadTarget.h"
#include "data/Recordset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>
#include <vector>

namespace Labrik {

class Connection;
struct TableSchema;

// The 35 SELECT texts of the start-up load, one per table, named after it.
struct SelectTexts {
    QString SqlSolvants, SqlRMN1H, SqlElements, SqlMiscibilite, SqlRMN13C, SqlConstantes, SqlUnites,
        SqlIndicateurscolores, SqlDessiccation, SqlRefrigeration, SqlCouplesacidebase, SqlCouplesredox,
        SqlFluorochromes, SqlAcidesamines, SqlBasesazotees, SqlCarbohydrates, SqlAcidesgras, SqlCodegenetique,
        SqlRMN1Hspectro, SqlRMN13Cspectro, SqlSdspagedomain, SqlSdspagekits, SqlSdspagestain, SqlSdspagestock,
        SqlSdspagegels, SqlSolubilite, SqlComplexes, SqlMasse, SqlRMNref, SqlIRgraphe, SqlIRvalues,
        SqlResistancescouleurs, SqlResistancesnormalisees, SqlResistancescms, SqlReaction;

    // The text of selector 1..35 (empty for any other number).
    const QString &bySelector(int selector) const;
    void setAll(); // all 35 texts from the schema
};

// How reading one table ended, before anyone is asked anything.
enum class ReadOutcome {
    Complete,   // every row the table's load takes was taken in (an empty table too)
    Stopped,    // ended early without a message (a short table, a full program-wide table)
    NoDatabase, // the table or the connection is missing: nothing can be read at all
    Unreadable, // a cell could not be read (Null or damaged); `row` names the row, 0 while opening
};

struct ReadResult {
    ReadOutcome outcome = ReadOutcome::Complete;
    int row = 0;
    int rowsLeft = 0; // rows after the last one the table's load takes (a full table), not read
};

// Every row one SELECT text gave, read off the connection in one go so that the start can read
// on a worker thread and fill the lists on the window's thread: the cells in stored order, and
// the engine's failures at the very places they occurred, to be raised again when the load
// comes to them. Plain values in memory only; nothing of it is ever written anywhere.
struct TableRows {
    QString selectText; // what was run
    int fieldCount = 0;
    QList<QVariantList> rows;
    std::optional<DbError> openError; // the statement could not run (or its first row failed)
    std::optional<DbError> endError;  // moving past the last row in `rows` failed
    QHash<QPair<int, int>, DbError> cellErrors; // (row, field) that could not be read
};

// Runs the SELECT text on the connection (none: closed) and takes in all its rows.
TableRows readRows(const Connection *connection, const QString &selectText);
// The rows of every start-up table, selector k at index k - 1, from the connection.
std::vector<TableRows> readAllTables(const Connection *connection, const SelectTexts &texts);

// Reads the table with the given SELECT text from the connection (none: closed) into the
// target, the program-wide tables and the counts, following the table's schema.
ReadResult readTable(Connection *connection, const TableSchema &table, const QString &selectText, LoadTarget &target);
// The same from rows read before: the outcome, messages and stored values are the ones a read
// off the connection gives.
ReadResult readTable(const TableRows &rows, const TableSchema &table, LoadTarget &target);

} // namespace Labrik
