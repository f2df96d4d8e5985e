#pragma once

#include "data/LoadTarget.h"

#include <QString>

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

// Reads the table with the given SELECT text from the connection (none: closed) into the
// target, the program-wide tables and the counts, following the table's schema.
ReadResult readTable(Connection *connection, const TableSchema &table, const QString &selectText, LoadTarget &target);

} // namespace Labrik
