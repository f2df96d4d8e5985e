#pragma once

#include "export/HtmlPage.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <array>

class QAbstractItemModel;

namespace Labrik {

// The lists below are the pages' own lists: row = list item, column 0 = the item's text,
// column k = its k-th sub-item, read as display text. A null list is written as an empty one.
using ListModel = const QAbstractItemModel *;

// Solvents page, "Properties" tab.
struct SolventPropertiesInput {
    ListModel properties = nullptr; // ListView1
    bool structures = false;        // export option: structure pictures column
};
// Solvents page, "Miscibility and Polarity" tab.
struct SolventMiscibilityInput {
    ListModel miscibility = nullptr; // ListView6
    bool polarityPicture = false;    // export option: polarity picture below the table
};
// Solvents page, "NMR" tab: both lists are written whichever of them is on show.
struct SolventNmrInput {
    ListModel proton = nullptr; // ListView4
    ListModel carbon = nullptr; // ListView5
};

// One row of the element table in its text form: a text as stored, a number as the user's
// regional settings write it, no value as an empty text. Columns as the element table's.
struct ElementRow {
    static constexpr int Columns = 31;
    std::array<QString, Columns> cells;
};
struct ElementsInput {
    QVector<ElementRow> rows; // row = atomic number - 1; rows past 118 are not written
    bool pictures = false;    // export option: element pictures column
    bool isotopes = false;    // export option: isotope table
};

// Biochemistry page: lists in the order the page writes them.
struct BiochemistryInput {
    ListModel naturalAminoAcids = nullptr;   // ListView3(9)
    ListModel syntheticAminoAcids = nullptr; // ListView3(10)
    ListModel pyrimidines = nullptr;         // ListView3(11)
    ListModel purines = nullptr;             // ListView3(13)
    ListModel carbohydrates = nullptr;       // ListView3(14)
    ListModel fattyAcids = nullptr;          // ListView3(12)
    ListModel separationDomains = nullptr;   // ListView3(17)
    ListModel proteinStandards = nullptr;    // ListView3(18)
    ListModel stockSolutions = nullptr;      // ListView3(21)
    ListModel resolvingGel = nullptr;        // ListView3(22)
    ListModel stackingGel = nullptr;         // ListView3(23)
    ListModel coomassieStaining = nullptr;   // ListView3(19)
    ListModel silverStaining = nullptr;      // ListView3(20)
    bool sdsPage = false;                    // export option: the SDS-PAGE sections
    bool geneticCode = false;                // export option: the genetic-code picture
};

// Solutions page: lists in the order the page writes them.
struct SolutionsInput {
    ListModel inorganicCouples = nullptr;       // ListView3(2)
    ListModel organicCouples = nullptr;         // ListView3(3)
    ListModel redoxCouples = nullptr;           // ListView3(4)
    ListModel indicatorsFirst = nullptr;        // ListView3(0)
    ListModel indicatorsSecond = nullptr;       // ListView3(1)
    ListModel fluorescenceIndicators = nullptr; // ListView3(6)
    ListModel solubilityProducts = nullptr;     // ListView3(24)
    ListModel complexes = nullptr;              // ListView3(25)
    ListModel fluorochromesFirst = nullptr;     // ListView3(7)
    ListModel fluorochromesSecond = nullptr;    // ListView3(8)
    bool fluorochromes = false;                 // export option: the two fluorochrome tables
};

// Calculations page: every constants and units table, whichever tab is on show.
struct ConstantsUnitsInput {
    std::array<ListModel, 5> constants{}; // ListView2(0) to ListView2(4)
    std::array<ListModel, 7> units{};     // ListView7(0) to ListView7(6)
};

// The page writers: each returns the whole page, encoded, ready for the file.
QByteArray solventPropertiesPage(const SolventPropertiesInput &in, const PageSettings &s, RowClassState &rows);
QByteArray solventMiscibilityPage(const SolventMiscibilityInput &in, const PageSettings &s, RowClassState &rows);
QByteArray solventNmrPage(const SolventNmrInput &in, const PageSettings &s, RowClassState &rows);
QByteArray solventMassSpecPage(ListModel massSpec /* ListView3(26) */, const PageSettings &s, RowClassState &rows);
QByteArray solventDryingPage(ListModel drying /* ListView8 */, const PageSettings &s, RowClassState &rows);
QByteArray coolingMixturesPage(ListModel mixtures /* ListView9 */, const PageSettings &s, RowClassState &rows);
QByteArray irTablePage(ListModel irTable /* ListView3(27) */, const PageSettings &s, RowClassState &rows);
QByteArray elementsPage(const ElementsInput &in, const PageSettings &s, RowClassState &rows);
QByteArray biochemistryPage(const BiochemistryInput &in, const PageSettings &s, RowClassState &rows);
QByteArray solutionsPage(const SolutionsInput &in, const PageSettings &s, RowClassState &rows);
QByteArray constantsUnitsPage(const ConstantsUnitsInput &in, const PageSettings &s, RowClassState &rows);

// The eleven page writers.
enum class HtmlWriter {
    None,
    SolventProperties,
    SolventMiscibility,
    SolventNmr,
    SolventMassSpec,
    SolventDrying,
    CoolingMixtures,
    Elements,
    ConstantsUnits,
    Biochemistry,
    Solutions,
    IrTable,
};

// What the pages hand over for one export; only the part of the chosen writer is read.
struct ExportInputs {
    SolventPropertiesInput solventProperties;
    SolventMiscibilityInput solventMiscibility;
    SolventNmrInput solventNmr;
    ListModel massSpec = nullptr;        // ListView3(26)
    ListModel drying = nullptr;          // ListView8
    ListModel coolingMixtures = nullptr; // ListView9
    ListModel irTable = nullptr;         // ListView3(27)
    ElementsInput elements;
    BiochemistryInput biochemistry;
    SolutionsInput solutions;
    ConstantsUnitsInput constantsUnits;
};
// The page of one writer; nothing for HtmlWriter::None.
QByteArray renderPage(HtmlWriter writer, const ExportInputs &in, const PageSettings &s, RowClassState &rows);

} // namespace Labrik
