#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace Labrik {

// What kind of value a column holds. Text is shown unchanged; Number is a quantity that is
// only shown (it may be stored as text where the source gives a range or a remark);
// Computed is a number some page calculates with, so it must be stored as a number.
// Printed: a reference value shown as its source prints it ("2.50" keeps its zero), so held as
// text; only a column the program computes with needs a number.
enum class ColumnKind { Text, Number, Computed, Printed };

struct ColumnSchema {
    QString name;
    ColumnKind kind = ColumnKind::Text;
    // The cell goes into a list view or combo box as text, so it may never be Null.
    bool listBound = true;
};

// The program-wide counts a table load writes (the statistics read them).
enum class Count {
    None, Elements, RadioactiveIsotopes, SolventsNmr, SolventsMassSpec, CoolingMixtures, Constants,
    UnitDimensions, AcidBaseIndicators, FluorescenceIndicators, AcidBaseCouples, RedoxCouples, Fluorochromes,
    SolubilityProducts, Complexes, AminoAcids, Carbohydrates, FattyAcids, ProtonNmr, CarbonNmr, IrCharts, IrTable,
};

// One run of rows into one list: `rows` rows (-1: to the end of the data; with `upTo`, at most
// that many, and an earlier end of the data ends the run normally), list columns taken from
// `fields` (empty: every field in order), and, after each row, `count` set to the rows the
// table has taken in so far minus `countOffset`.
struct LoadRun {
    int rows = -1;
    bool upTo = false;
    std::vector<int> fields;
    Count count = Count::None;
    int countOffset = 0;
};

struct TableSchema {
    int selector = 0;          // load order, 1..35
    QString name;              // table name in the database and of its CSV file
    QString selectText;        // the statement the program issues, character for character
    std::vector<ColumnSchema> columns;
    int exactRows = 0;         // > 0: the table must hold exactly this many rows
    int maxRows = 0;           // > 0: the table holds at most this many rows (a list takes no more)
    std::vector<int> groups;   // sizes of the consecutive row groups split between lists

    // How the start-up load takes the table in. A table of lists has one run per group (one
    // run of exactRows, of at most maxRows, or of every row, without groups); a program-wide
    // table has none.
    bool programWide = false;
    std::vector<LoadRun> runs;
    Count zeroFirst = Count::None;      // set to 0 before the table is opened
    Count completeCount = Count::None;  // set to the rows taken once every run is complete
    Count filledCount = Count::None;    // + 1 for every row whose field `filledField` is not empty
    int filledField = 0;
    int filledFrom = 0;                 // rows before this one (0-based) are not counted

    QStringList columnNames() const;
    // The number of rows the builder accepts at most (0 = no bound).
    int rowLimit() const { return exactRows > 0 ? exactRows : maxRows; }
};

// The 35 reference tables in selector order (index 0 = selector 1).
const std::vector<TableSchema> &referenceTables();
const TableSchema *tableBySelector(int selector);
const TableSchema *tableByName(const QString &name);

} // namespace Labrik
