#pragma once

#include "pages/Page.h"
#include "widgets/HeaderBand.h"
#include "widgets/TabStrip.h"
#include "widgets/TextBoxM.h"

#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>

#include <array>
#include <optional>

namespace Labrik {

class ValueTable;

// The amino acid (column 0) of the row holding `codon` in one of the codon columns 1 to 6,
// texts compared exactly; where several rows hold it, the last of them. None when no cell does.
std::optional<QString> aminoAcidOfCodon(const ValueTable &table, const QString &codon);

// The biochemistry page (frame frmbioch): biomolecule lists, SDS-PAGE tables and the
// genetic-code search. Its lists are elements of the shared ListView3 array, its codon
// letters Combo2(0..2) of the shared Combo2 array.
class BiochemistryPage : public Page
{
public:
    BiochemistryPage(QWidget *frame, PageShared &shared);

    std::array<QLabel *, 1> Label19{}; // "Biomolecules"
    std::array<QLabel *, 2> Label17{}; // "SDS-PAGE", "Genetic code"

    // Biomolecules: the tabs, the option pairs (0, 1 on the page; 2, 3 on grdFrame15) and
    // the header bands of the lists.
    TabStrip *TabStrip9 = nullptr;
    std::array<QRadioButton *, 4> Option5{};
    QWidget *grdFrame15 = nullptr;
    HeaderBand *grdFrame10 = nullptr; // natural amino acids
    HeaderBand *grdFrame11 = nullptr; // synthetic amino acids
    HeaderBand *grdFrame12 = nullptr; // nitrogen bases
    HeaderBand *grdFrame13 = nullptr; // carbohydrates
    HeaderBand *grdFrame3 = nullptr;  // fatty acids

    // SDS-PAGE, everything on grdFrame20: the tabs, the option pairs (6, 7 on grdFrame20;
    // 8, 9 on grdFrame26; Option4(0..5) lie on the solutions page) and the bands.
    QWidget *grdFrame20 = nullptr;
    TabStrip *TabStrip8 = nullptr;
    std::array<QRadioButton *, 10> Option4{};
    QWidget *grdFrame26 = nullptr;
    HeaderBand *grdFrame21 = nullptr; // separation domains
    HeaderBand *grdFrame22 = nullptr; // protein standards
    HeaderBand *grdFrame23 = nullptr; // staining
    HeaderBand *grdFrame24 = nullptr; // stock solutions
    HeaderBand *grdFrame25 = nullptr; // resolving gels
    HeaderBand *grdFrame27 = nullptr; // stacking gel

    // Genetic code, on grdFrame16: the two search modes, the codon letters Combo2(0..2) with
    // their captions Label18(0..2), the amino acid found tbm(0), the amino-acid list and its
    // codons tbm(1..6).
    QFrame *grdFrame16 = nullptr;
    std::array<QRadioButton *, 2> Option3{};
    QComboBox *Comb2 = nullptr; // amino acids of the genetic-code search
    QString CurrentCodon;       // the three letters last joined

    // 0 searches by codon letters, 1 by amino acid; other indexes do nothing.
    void Option3_Click(int index);
    // A letter was picked: with all three, the amino acid of the codon.
    void LookupCodon();
    // An amino acid was picked: its codons.
    void ListCodonsOfAminoAcid();

    // Show the list of the selected tab (1-based; other tabs do nothing).
    void TabStrip9_Click();
    void TabStrip8_Click();
    // Switch the two lists of an option pair: Option5 0..3, Option4 6..9 (others do nothing).
    void Option5_Click(int index);
    void Option4_Click(int index);

    QString statusName() const override { return QStringLiteral("Biochemistry"); }
    int startModule() const override { return 3; }
    bool showsOn(int command) const override { return command == CmdBiochemistry; }
    std::optional<bool> commandState(int command) const override;
    QList<QTreeWidget *> gridLineLists() const override;
    static bool takesCall(int table) { return takesCallOf(table, {14, 15, 16, 17, 18, 21, 22, 23, 24, 25}); }
    void addRows(int selector, int run, const QList<QStringList> &rows) override;
    void addItem(int selector, int row, const QString &text) override;

private:
    void setLetterCaptionColour(const QColor &colour);
};

} // namespace Labrik
