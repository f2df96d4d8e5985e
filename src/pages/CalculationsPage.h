#pragma once

#include "pages/Page.h"
#include "widgets/HeaderBand.h"
#include "widgets/TabStrip.h"
#include "widgets/TextBoxM.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <array>

namespace Labrik {

// The Calculations page (frame Frame2): the units and constants lists on the left; on the
// right the six formula calculators under TabStrip4 and the unit converter under TabStrip3.
// The arithmetic lives in calc/; the handlers here read the boxes, hand their texts over and
// apply what comes back.
class CalculationsPage : public Page
{
public:
    CalculationsPage(QWidget *frame, PageShared &shared);

    // --- Units (0..6) and constants (0..4) ---
    QLabel *Label5_0 = nullptr; // "SI Units and derivatives"
    TabStrip *TabStrip5 = nullptr;
    QFrame *TabStrip5Body = nullptr;
    HeaderBand *frmunit2 = nullptr;
    QLabel *Label2_37 = nullptr; // "Name"
    QLabel *Label2_36 = nullptr; // "Unit"
    QLabel *Label2_35 = nullptr; // "Symb."
    QLabel *Label2_29 = nullptr; // "Dimension", tabs 2 to 7 only
    QLabel *Label2_38 = nullptr; // "Dimension SI units", tabs 2 to 7 only
    std::array<QTreeWidget *, 7> ListView7{};
    QLabel *Label8 = nullptr; // "Constants"
    TabStrip *TabStrip6 = nullptr;
    QFrame *TabStrip6Body = nullptr;
    HeaderBand *frmunit1 = nullptr;
    std::array<QLabel *, 4> Label2{}; // Label2(0..3): "Name", "Symbol", "Value", "Units"
    std::array<QTreeWidget *, 5> ListView2{};

    // Shows the unit list of the selected tab; the first tab (base units) has no dimension columns.
    void TabStrip5_Click();
    // Shows the constants list of the selected tab.
    void TabStrip6_Click();

    QString statusName() const override { return QStringLiteral("Calculations"); }
    int startModule() const override { return 5; }
    bool showsOn(int command) const override { return command == CmdCalculations; }
    std::optional<bool> commandState(int command) const override;
    QList<QTreeWidget *> gridLineLists() const override;
    static bool takesCall(int table) { return takesCallOf(table, {6, 7}); }
    void addRows(int selector, int run, const QList<QStringList> &rows) override;
    void tableComplete(int selector) override;
    // Leaving the page takes a refusal of the converter's value off the status bar.
    void pageSwitched(bool showing) override;

    // --- Calculators ---
    QLabel *Label6 = nullptr;
    TabStrip *TabStrip4 = nullptr;
    QFrame *TabStrip4Body = nullptr;
    QWidget *grdFrame6 = nullptr; // formula band
    QFrame *grdFrame2 = nullptr;  // white panel behind the captions
    std::array<QLabel *, 4> lbln{}; // 0 the delta sign, 3 the formula line (1, 2 unused)
    std::array<QLabel *, 18> lbl2{};
    std::array<QRadioButton *, 4> Option10{}; // 1 "Water", 2 "Methane", 3 "Others"; 0 unused
    QButtonGroup *Option10Group = nullptr;
    TextBoxM *TextBoxM3 = nullptr;
    TextBoxM *TextBoxM4 = nullptr;
    TextBoxM *TextBoxM5 = nullptr;
    // TextBoxM7(15) belongs to another page; its owner runs TextBoxM7_Change(15).
    std::array<TextBoxM *, 15> TextBoxM7{};
    std::array<QPushButton *, 2> Command8{}; // 0 "Calculate", 1 "Clear"

    // The selected calculator, 1 to 6.
    int selectedCalculator() const;
    void TabStrip4_Click();
    // 0 runs the selected calculator, 1 empties every calculator box.
    void RunCalculator(int index);
    // Runs after every change of TextBoxM7(index): decimals, fraction pairs, ratio range.
    void TextBoxM7_Change(int index);
    // A click on a liquid: the four boxes of the boiling calculator start empty.
    void ClearBoilingPointFields(int index);

    // --- Unit converter ---
    QLabel *Label7 = nullptr;
    TabStrip *TabStrip3 = nullptr;
    QFrame *TabStrip3Body = nullptr;
    // Unit lists of the converter, List[1] .. List[16] in pairs (from, to); List[0] is unused.
    std::array<QListWidget *, 17> List{};
    TextBoxM *TextBoxM1 = nullptr; // the value
    TextBoxM *TextBoxM2 = nullptr; // the result, locked
    // Keyword of the category shown ("longueur", "surface", ...): Length from the start,
    // so a conversion before any tab click has a table.
    QString UnitCategory;

    // The selected category, 1 to 8.
    int selectedCategory() const;
    void TabStrip3_Click();
    // The click handler of unit list k (1..16); the load step runs it after setting a selection.
    void UnitList_Click(int k);
    // The units each converter list starts on once filled, each pair's captions following.
    void SelectStartUnits();
    void TextBoxM1_KeyUp(int keyCode, int shift);
    void TextBoxM2_KeyPress(int &keyAscii);
    void ConvertUnits();
    void ConvertEnergy();
    void ConvertTemperature();

private:
    void setRuleText(TextBoxM *box, const QString &text);
    void applyDecimalsToFractionBoxes();
    qint16 decimals() const;
    void convertForCategory(int category);
    // Energy and temperature: the value box through `convert` between two lists' units.
    using Converter = QString (*)(const QString &value, int from, int to, const QLocale &locale);
    void convertBetweenLists(Converter convert, int fromList, int toList);
    void tell(const QString &message);
    // Says a refusal of the converter's value on the main window's status bar while it stands;
    // an empty text takes such a refusal away.
    void sayBesideResult(const QString &refusal);
    void sayRefusalOfTheValue();

    bool m_ruleWriting = false;
};

} // namespace Labrik
