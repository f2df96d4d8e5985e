#pragma once

#include <QComboBox>
#include <QString>
#include <QTabBar>
#include <QTreeWidget>

#include <array>

namespace Labrik {

class Form1;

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

// The reference lists and combo boxes that the table loader and the load step fill,
// placed on their page frames. List views are report views (item text + sub-items as
// columns); their own header row stays hidden under the pages' header bands.
struct TableWidgets {
    void create(Form1 &form);

    // Solvents page.
    QTabBar *TabStrip1 = nullptr; // tabs 1..6: properties, miscibility, NMR, mass spec, drying, cooling
    QTreeWidget *ListView1 = nullptr;
    QTreeWidget *ListView4 = nullptr;
    QTreeWidget *ListView5 = nullptr;
    QTreeWidget *ListView6 = nullptr;
    QTreeWidget *ListView8 = nullptr;
    QTreeWidget *ListView9 = nullptr;
    // Constants (0..4) and units (0..6) of the calculations page.
    std::array<QTreeWidget *, 5> ListView2{};
    std::array<QTreeWidget *, 7> ListView7{};
    // The shared list array of the reference pages; index 30 is not used by any table.
    std::array<QTreeWidget *, 32> ListView3{};

    // Combo boxes: Combo2(0..2) codon letters, (3) element names, (4..9) resistor bands,
    // (10) surface-mount multiplier; Comb2 amino acids; Combo3 ring count; Combo4 EIA-96
    // codes; Combo5 reaction search; Comboana spectroscopy mode.
    std::array<QComboBox *, 11> Combo2{};
    QComboBox *Comb2 = nullptr;
    QComboBox *Combo3 = nullptr;
    QComboBox *Combo4 = nullptr;
    QComboBox *Combo5 = nullptr;
    QComboBox *Comboana = nullptr;

    SelectTexts sql;
};

// The solvents tab strip's click handler: shows the list of the selected tab (1-based)
// and hides the others; the NMR tab shows the proton or carbon list by NmrPeakTable.
void TabStrip1_Click(Form1 &form);

} // namespace Labrik
