/*
 * Builds one page with three working areas: tabbed reference lists of units and constants, six
 * small calculators, and a unit converter with eight categories. The constructor makes the widgets
 * and wires their signals; after that, a tab click decides which boxes, captions or lists show,
 * and the typed text goes to conversion and solver functions whose results are written back as
 * text. Rows of the reference lists arrive through addRows, and tableComplete then fits the
 * columns and lines up the headings. UnitCategory carries the chosen converter category, while
 * m_ruleWriting marks texts that the page itself writes into the fraction boxes. An impossible
 * temperature is reported in the main window's status bar, which is brought up to date on page
 * switches too.
 */
#include "pages/CalculationsPage.h"

#include "calc/Calculators.h"
#include "calc/NumberText.h"
#include "calc/UnitConversion.h"
#include "pages/PageShared.h"
#include "widgets/ControlName.h"
#include "widgets/Prompt.h"
#include "widgets/ReferenceList.h"
#include "widgets/Twips.h"

#include <QMainWindow>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QFontMetrics>

#include <algorithm>

namespace Labrik {

namespace {

// Tops of the six calculator rows in twips, 360 apart and measured on the page. Rows are counted
// from 1 by the code that places the boxes, so row 1 reads element 0.
const int RowTops[] = {1665, 2025, 2385, 2745, 3105, 3465};

// A caption beside a calculator box. The text is UTF-8 and must be read with fromUtf8 because of
// the degree signs; the top is in twips inside grdFrame2, not on the page.
struct CaptionDesign {
    const char *text;
    int top;
};
// The position in this table is the index in lbl2. Several captions share a row because the
// calculators take turns: entries 0, 4, 11 and 17 all lie beside the first box. With the frame's
// top at 1215, an entry at 525 lies at 1740 on the page, level with the box at 1665. The texts of
// entries 0 to 2 are replaced when tabs 1 to 3 are chosen.
const CaptionDesign CaptionDesigns[18] = {
    {"n (mol)", 525},    {"m (g)", 855},      {"M (g/mol)", 1215},  {"Xm2", 1575},
    {"Ci (mol/L)", 495}, {"Vi (L)", 855},     {"Cf (mol/L)", 1215}, {"Vf (L)", 1575},
    {"M2 (g/mol)", 2295}, {"Xm1", 1215},      {"Xn2", 855},         {"Xn1", 480},
    {"M1 (g/mol)", 1920}, {"T", 1920},        {"P (mbar, mmHg...)", 1215}, {"T (°C)", 1575},
    {"T* (°C)", 855},    {"P* (mbar, mmHg...)", 495},
};

// The three blanks after the first "(" are room for the delta, which is a separate label laid over
// them. TabStrip4_Click finds the place by searching for the first "(", so no other bracket may
// come before it.
const QString FormulaBoiling = QStringLiteral("P = P* . exp [ - (   vap H / R) . (1 / T - 1 / T*) ]     * = atmospheric");

// One converter category: its tab, keyword and list pair.
struct Category {
    QString keyword;
    // Both list numbers index List[1..16]; the odd one is the left list to convert from, the even
    // one the right list to convert to.
    int fromList;
    int toList;
};
// Maps a tab number to its lists, whose numbers do not follow the tabs: tab 2 uses lists 11 and
// 12. The number is clamped, so 0 or less gives the blank entry, which callers recognise by its
// empty keyword, but 9 or more gives the entry of tab 8. The table is static, so the returned
// reference stays valid.
const Category &categoryOf(int tab)
{
    static const Category categories[9] = {
        {}, // tabs count from 1
        {UnitKeyword::Length, 1, 2},      {UnitKeyword::Surface, 11, 12}, {UnitKeyword::Volume, 3, 4},
        {UnitKeyword::Mass, 9, 10},       {UnitKeyword::Temperature, 7, 8}, {UnitKeyword::Pressure, 15, 16},
        {UnitKeyword::Energy, 5, 6},      {UnitKeyword::Radioactivity, 13, 14},
    };
    return categories[std::clamp(tab, 0, 8)];
}

// The reverse of categoryOf, by linear search from tab 1. The result 0 means that no category has
// this keyword, and ConvertUnits stops on it.
int categoryOfKeyword(const QString &keyword)
{
    for (int tab = 1; tab <= 8; ++tab)
        if (categoryOf(tab).keyword == keyword)
            return tab;
    return 0;
}

// The parent owns the box, so nobody has to delete it. The ten decimals are a starting value; the
// handlers later replace them with the shared setting on the boxes that follow it.
TextBoxM *makeBox(QWidget *parent, const QString &name, const QRect &geometry, int numberType, int maxLength)
{
    auto *box = new TextBoxM(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setNumberType(numberType);
    box->setDecimals(10);
    box->setMaxLength(maxLength);
    return box;
}

// The texts of a calculator's boxes, in its own box order.
template<std::size_t N>
std::array<QString, N> textsOf(const QList<TextBoxM *> &boxes)
{
    // N must not exceed the number of boxes, because the list's index operator does no checking in
    // a release build. The order of the texts matters as well: a solver answers with positions in
    // this same order.
    std::array<QString, N> texts;
    for (std::size_t i = 0; i < N; ++i)
        texts[i] = boxes[qsizetype(i)]->text();
    return texts;
}

} // namespace

// The order of construction matters. Bands, labels and lists must exist before tableComplete runs
// on them, and the fonts are set before the tab strips are placed, so that the placing works with
// the final tab sizes.
CalculationsPage::CalculationsPage(QWidget *frame, PageShared &shared)
    : Page(frame, shared)
{
    QWidget *page = frame;
    // --- Units and constants ---
    QFont small = page->font();
    small.setPointSizeF(8.25);
    QFont headingFont = page->font();
    headingFont.setBold(true);

    Label5_0 = new QLabel(QStringLiteral("SI Units and derivatives"), page);
    Label5_0->setObjectName(controlName("Label5", 0));
    Label5_0->setFont(headingFont);
    Label5_0->setGeometry(twipsRect(120, 120, 3000, 270));
    TabStrip5 = makeTabStrip(page, QStringLiteral("TabStrip5"),
                             {QStringLiteral("SI units"), QStringLiteral("Space / Time"), QStringLiteral("Mechanical"),
                              QStringLiteral("Temperature / Heat"), QStringLiteral("Electromagnetism"),
                              QStringLiteral("Molecular physics"), QStringLiteral("Radiations")},
                             TabStrip5Body, [this] { TabStrip5_Click(); });
    TabStrip5->setFont(small);
    placeTabStrip(TabStrip5, TabStrip5Body, twipsRect(120, 480, 6780, 3615));
    frmunit2 = new HeaderBand(page, QStringLiteral("frmunit2"), twipsRect(355, 1220, 6290, 270));
    Label2_37 = frmunit2->addLabel(QStringLiteral("Name"), 65, controlName("Label2", 37));
    Label2_36 = frmunit2->addLabel(QStringLiteral("Unit"), 1870, controlName("Label2", 36));
    Label2_35 = frmunit2->addLabel(QStringLiteral("Symb."), 3000, controlName("Label2", 35));
    Label2_29 = frmunit2->addLabel(QStringLiteral("Dimension"), 3680, controlName("Label2", 29));
    Label2_38 = frmunit2->addLabel(QStringLiteral("Dimension SI units"), 4640, controlName("Label2", 38));
    // The first tab shows the base units, whose two dimension columns have no heading.
    // TabStrip5_Click brings these labels back for the other tabs.
    Label2_29->hide();
    Label2_38->hide();
    for (int i = 0; i < 7; ++i) {
        const int last = (i == 1 || i == 2 || i == 4) ? 1440 : 1700;
        ListView7[size_t(i)] = makeReferenceList(page, controlName("ListView7", i), twipsRect(360, 1470, 6285, 2330),
                                                 {{"Nom", 1770}, {"Unité", 1140}, {"Symbole", 700},
                                                  {"Unité dérivé 1", 975}, {"Unité dérivée 2", last}},
                                                 i == 0);
    }

    Label8 = new QLabel(QStringLiteral("Constants"), page);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setFont(headingFont);
    Label8->setGeometry(twipsRect(120, 4320, 3000, 270));
    TabStrip6 = makeTabStrip(page, QStringLiteral("TabStrip6"),
                             {QStringLiteral("Universal"), QStringLiteral("Electromagnetic"),
                              QStringLiteral("Atomic / nuclear"), QStringLiteral("Physico-chemical"),
                              QStringLiteral("Mathematical")},
                             TabStrip6Body, [this] { TabStrip6_Click(); });
    TabStrip6->setFont(small);
    placeTabStrip(TabStrip6, TabStrip6Body, twipsRect(120, 4680, 6780, 3375));
    frmunit1 = new HeaderBand(page, QStringLiteral("frmunit1"), twipsRect(345, 5145, 6300, 255));
    const char *constantHeadings[4] = {"Name", "Symbol", "Value", "Units"};
    // The headings start a little to the right of their columns. The column widths 2750, 840 and
    // 1300 add up to starts at 2750, 3590 and 4890, against headings at 2840, 3690 and 4960.
    const int constantLefts[4] = {65, 2840, 3690, 4960};
    for (int i = 0; i < 4; ++i)
        Label2[size_t(i)] = frmunit1->addLabel(QString::fromLatin1(constantHeadings[i]), constantLefts[i],
                                              controlName("Label2", i));
    for (int i = 0; i < 5; ++i)
        ListView2[size_t(i)] = makeReferenceList(page, controlName("ListView2", i), twipsRect(360, 5405, 6285, 2325),
                                                 {{"Nom", 2750}, {"Symbole", 840}, {"Valeur", 1300},
                                                  {"Unité", i == 2 ? 1140 : 1390}},
                                                 i == 0);
    // Where the tabs take more rows than the design's one, band and lists move down under them.
    const auto clearOfTabs = [](TabStrip *bar, QWidget *band, const auto &lists) {
        // QRect::bottom() is the last row inside the strip, so adding 3 leaves two free pixel
        // rows. With the strip's bottom at 71 and the band at 60, below is 14 and the band moves
        // to 74. Zero or less means the band is already clear.
        const int below = bar->geometry().bottom() + 3 - band->y();
        if (below <= 0)
            return;
        band->move(band->x(), band->y() + below);
        // Only the top edge moves. The bottom stays where it was, so a list gets shorter by the
        // same amount and does not run out of the tab body.
        for (QTreeWidget *list : lists)
            list->setGeometry(list->geometry().adjusted(0, below, 0, 0));
    };
    clearOfTabs(TabStrip5, frmunit2, ListView7);
    clearOfTabs(TabStrip6, frmunit1, ListView2);
    // Run once before rows have been added, so that headings and columns already agree on a page
    // without data. The call for 7 also applies the selected unit tab.
    tableComplete(6);
    tableComplete(7);
    // Agrees with the start of the converter below, where lists 1 and 2, the length pair, are the
    // visible ones.
    UnitCategory = UnitKeyword::Length;

    // --- Calculators ---
    Label6 = new QLabel(QStringLiteral("Calculations"), page);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setFont(headingFont);
    Label6->setGeometry(twipsRect(7200, 180, 5895, 270));

    TabStrip4 = makeTabStrip(page, QStringLiteral("TabStrip4"),
                             {QStringLiteral("Amount of substance"), QStringLiteral("Concentration"),
                              QStringLiteral("Volumic mass"), QStringLiteral("Dilution"),
                              QStringLiteral("Massic / molar fraction"), QStringLiteral("Temperature / Pressure")},
                             TabStrip4Body, [this] { TabStrip4_Click(); });

    grdFrame2 = new QFrame(page);
    grdFrame2->setObjectName(QStringLiteral("grdFrame2"));
    grdFrame2->setGeometry(twipsRect(7410, 1215, 5445, 2670));
    grdFrame2->setAutoFillBackground(true);
    {
        QPalette palette = grdFrame2->palette();
        palette.setColor(QPalette::Window, Qt::white);
        grdFrame2->setPalette(palette);
    }
    for (int i = 0; i < 18; ++i) {
        auto *label = new QLabel(QString::fromUtf8(CaptionDesigns[i].text), grdFrame2);
        label->setObjectName(controlName("lbl2", i));
        // From just after the boxes to a clear gap before the liquid choice, so that the
        // longest caption, "P* (mbar, mmHg...)", neither runs into "Water" nor is cut.
        label->setGeometry(twipsRect(2640, CaptionDesigns[i].top, 1680, 255));
        label->setAutoFillBackground(true);
        label->setBackgroundRole(QPalette::Base);
        // Captions 0 to 2 belong to the first calculator, the one whose boxes are visible at the
        // start.
        label->setVisible(i <= 2);
        lbl2[i] = label;
    }
    Option10Group = new QButtonGroup(grdFrame2);
    // Element 0 is a filler, so that the array index, the button id in the group and the number in
    // the control name are the same.
    const char *liquids[] = {nullptr, "Water", "Methane", "Others"};
    for (int i = 1; i <= 3; ++i) {
        auto *option = new QRadioButton(QString::fromLatin1(liquids[i]), grdFrame2);
        option->setObjectName(controlName("Option10", i));
        option->setGeometry(twipsRect(4380, 420 + 300 * (i - 1), 1050, 255));
        option->setVisible(false);
        Option10Group->addButton(option, i);
        Option10[i] = option;
    }
    Option10[3]->setChecked(true);
    // idClicked is sent for clicks by the user and not for setChecked, so choosing a liquid from
    // code leaves the boxes as they are.
    QObject::connect(Option10Group, &QButtonGroup::idClicked, Option10Group,
                     [this](int id) { ClearBoilingPointFields(id); });

    grdFrame6 = new QWidget(page);
    grdFrame6->setObjectName(QStringLiteral("grdFrame6"));
    grdFrame6->setGeometry(twipsRect(7410, 1215, 5445, 270));
    lbln[3] = new QLabel(QStringLiteral("n = m / M"), grdFrame6);
    lbln[3]->setObjectName(controlName("lbln", 3));
    lbln[3]->setGeometry(twipsRect(120, 40, 5265, 210));
    // Made after the formula label, so it is stacked above it. Both share grdFrame6 as parent,
    // which lets TabStrip4_Click place the delta in the formula label's coordinates.
    lbln[0] = new QLabel(QString(QChar(0x0394)), grdFrame6); // the delta before "vap H"
    lbln[0]->setObjectName(controlName("lbln", 0));
    lbln[0]->setGeometry(twipsRect(1330, 40, 390, 210));
    lbln[0]->setVisible(false);

    const QRect box = twipsRect(0, 0, 2295, 285);
    // Takes a row counted from 1. From box just the width and height are used; the position comes
    // from the fixed left edge and RowTops.
    auto rowRect = [&](int row) { return QRect(twips(7680), twips(RowTops[row - 1]), box.width(), box.height()); };
    TextBoxM3 = makeBox(page, QStringLiteral("TextBoxM3"), rowRect(1), 2, 23);
    TextBoxM4 = makeBox(page, QStringLiteral("TextBoxM4"), rowRect(2), 2, 23);
    TextBoxM5 = makeBox(page, QStringLiteral("TextBoxM5"), rowRect(3), 2, 23);
    for (int i = 0; i < 15; ++i) {
        // Three calculators share these rows: boxes 0 to 5 take rows 1 to 6 (fractions), 6 to 10
        // take rows 1 to 5 (dilution), and 14 down to 11 take rows 1 to 4 (boiling point). Box 8,
        // for example, goes to row 3 and box 13 to row 2. They overlap, so just one group may be
        // visible at a time.
        int row = 1;
        if (i <= 5)
            row = i + 1;
        else if (i <= 10)
            row = i - 5;
        else
            row = 15 - i; // 14, 13, 12, 11 in rows 1 to 4
        // Boxes 11 and 13 hold T and T* in °C, which can lie below zero. They get the same number
        // type as the converter's value box, where a temperature such as -5 is typed.
        const int type = (i == 11 || i == 13) ? 3 : 2;
        TextBoxM7[i] = makeBox(page, controlName("TextBoxM7", i), rowRect(row), type, 23);
        TextBoxM7[i]->setVisible(false);
        // A write by setText reaches this handler as typing does, which is why the rules need
        // m_ruleWriting to tell their own writes apart. With the box as context object, the
        // connection ends when the box is destroyed.
        QObject::connect(TextBoxM7[i], &TextBoxM::Change, TextBoxM7[i], [this, i] { TextBoxM7_Change(i); });
    }

    Command8[1] = new QPushButton(QStringLiteral("Clear"), page);
    Command8[1]->setGeometry(twipsRect(11625, 3045, 1095, 350));
    Command8[0] = new QPushButton(QStringLiteral("Calculate"), page);
    Command8[0]->setGeometry(twipsRect(11625, 3450, 1095, 350));
    for (int i = 0; i < 2; ++i) {
        Command8[i]->setObjectName(controlName("Command8", i));
        // The array index is the command: 0 calculates and 1 clears, although "Clear" stands above
        // "Calculate" on the page.
        QObject::connect(Command8[i], &QPushButton::clicked, Command8[i], [this, i] { RunCalculator(i); });
    }

    // Enter in any calculator box calculates, as a click on "Calculate" would.
    for (TextBoxM *calculatorBox : std::initializer_list<TextBoxM *>{TextBoxM3, TextBoxM4, TextBoxM5})
        QObject::connect(calculatorBox, &QLineEdit::returnPressed, calculatorBox, [this] { RunCalculator(0); });
    for (TextBoxM *calculatorBox : TextBoxM7)
        QObject::connect(calculatorBox, &QLineEdit::returnPressed, calculatorBox, [this] { RunCalculator(0); });

    // Down the rows of whichever boxes are shown, then "Calculate", then "Clear".
    QList<QWidget *> order{TextBoxM3, TextBoxM4, TextBoxM5};
    for (int i = 0; i <= 10; ++i)
        order << TextBoxM7[i];
    // The boiling-point boxes are numbered from the bottom up, so they are chained backwards to
    // move down the page. Qt passes over hidden widgets, so one chain serves every calculator.
    order << TextBoxM7[14] << TextBoxM7[13] << TextBoxM7[12] << TextBoxM7[11] << Command8[0] << Command8[1];
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    // --- Unit converter ---
    Label7 = new QLabel(QStringLiteral("Conversions"), page);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setFont(headingFont);
    Label7->setGeometry(twipsRect(7200, 4380, 5895, 270));

    TabStrip3 = makeTabStrip(page, QStringLiteral("TabStrip3"),
                             {QStringLiteral("Length"), QStringLiteral("Surface"), QStringLiteral("Volume"),
                              QStringLiteral("Mass"), QStringLiteral("Temperature"), QStringLiteral("Pressure"),
                              QStringLiteral("Energy"), QStringLiteral("Radioactivity")},
                             TabStrip3Body, [this] { TabStrip3_Click(); });

    for (int k = 1; k <= 16; ++k) {
        List[k] = new QListWidget(page);
        List[k]->setObjectName(QStringLiteral("List%1").arg(k));
        List[k]->setSelectionMode(QAbstractItemView::SingleSelection);
        const int top = k >= 15 ? 5595 : 5600;
        // Odd numbers go to the left and even ones to the right, matching the from and to lists of
        // the category table. The eight pairs lie on top of each other, and one pair is shown.
        List[k]->setGeometry(twipsRect(k % 2 == 1 ? 7500 : 10260, top, 2475, 1620));
        List[k]->setVisible(k <= 2);
        // currentRowChanged covers selection by keyboard as well as by mouse. It can also fire
        // from code, so UnitList_Click has to cope with a value box that does not exist yet.
        QObject::connect(List[k], &QListWidget::currentRowChanged, List[k], [this, k](int) { UnitList_Click(k); });
    }

    TextBoxM1 = makeBox(page, QStringLiteral("TextBoxM1"), twipsRect(7500, 7455, 2475, 285), 3, 25);
    TextBoxM2 = makeBox(page, QStringLiteral("TextBoxM2"), twipsRect(10260, 7455, 2475, 285), 3, 25);
    // This box is output. Conversions fill it through setText, and TabStrip3_Click resets it to 0
    // instead of emptying it, in keeping with setAllowEmpty(false).
    TextBoxM2->setDecimals(0);
    TextBoxM2->setNumberFormat(QStringLiteral("0,000E+00"));
    TextBoxM2->setLocked(true);
    TextBoxM2->setAllowEmpty(false);
    setButtonFace(TextBoxM2);
    QObject::connect(TextBoxM1, &TextBoxM::KeyUp, TextBoxM1, [this](int key, int shift) { TextBoxM1_KeyUp(key, shift); });
    // Converting on every change, not only at a key release, also covers a value
    // pasted or dropped with the mouse.
    QObject::connect(TextBoxM1, &TextBoxM::Change, TextBoxM1, [this] { convertForCategory(selectedCategory()); });
    QObject::connect(TextBoxM2, &TextBoxM::KeyPress, TextBoxM2, [this](int &keyAscii) { TextBoxM2_KeyPress(keyAscii); });

    // The window design's small type (8.25 points) on every control of this half of
    // the page, so the formula lines and captions fit their places.
    QList<QWidget *> controls{TabStrip4, grdFrame2, grdFrame6, TextBoxM3, TextBoxM4, TextBoxM5, Command8[0], Command8[1],
                              TabStrip3, TextBoxM1, TextBoxM2};
    for (auto *b : TextBoxM7)
        controls << b;
    for (int k = 1; k <= 16; ++k)
        controls << List[k];
    for (QWidget *w : controls)
        w->setFont(small);
    // These two strips are placed last because they receive their small font in the loop just
    // above.
    placeTabStrip(TabStrip4, TabStrip4Body, twipsRect(7200, 480, 5895, 3615));
    placeTabStrip(TabStrip3, TabStrip3Body, twipsRect(7200, 4680, 5895, 3375));
}

// ---------------------------------------------------------------- calculators

int CalculationsPage::selectedCalculator() const
{
    return TabStrip4->currentIndex() + 1;
}

// Clamped before narrowing, because a plain cast would wrap: 40000 would become -25536, whereas
// here it becomes 32767.
qint16 CalculationsPage::decimals() const
{
    return qint16(std::clamp(shared().Decimals, -32768, 32767));
}

void CalculationsPage::tell(const QString &message)
{
    Prompt::show(message, vbExclamation);
}

// Collects the widgets of the chosen calculator, then sets the visibility of the whole set by
// membership in that collection. An unknown tab returns before anything but the focus has changed.
void CalculationsPage::TabStrip4_Click()
{
    TabStrip4->setFocus();
    const int tab = selectedCalculator();

    QList<QWidget *> shown;
    QString formula;
    QList<TextBoxM *> emptied;
    QList<TextBoxM *> fractionBoxes(TextBoxM7.begin(), TextBoxM7.begin() + 6);
    switch (tab) {
    case 1:
    case 2:
    case 3: {
        // Row 0 is a filler so that the tab number is the index. The order within a row is that of
        // TextBoxM3, TextBoxM4 and TextBoxM5, from top to bottom.
        static const char *captions[4][3] = {{},
                                             {"n (mol)", "m (g)", "M (g/mol)"},
                                             {"C (mol/L)", "n (mol)", "V (L)"},
                                             {"m (g)", "ρ (g/cm3)", "V (mL)"}};
        static const char *formulas[4] = {nullptr, "n = m / M", "C = n / V", "m = ρ . V"};
        for (int i = 0; i < 3; ++i)
            lbl2[i]->setText(QString::fromUtf8(captions[tab][i]));
        formula = QString::fromUtf8(formulas[tab]);
        shown << TextBoxM3 << TextBoxM4 << TextBoxM5 << lbl2[0] << lbl2[1] << lbl2[2];
        // Tabs 1 to 3 use the same three boxes for different quantities. Without emptying them, an
        // amount in mol left from tab 1 would stand beside the caption for mol/L on tab 2.
        emptied << TextBoxM3 << TextBoxM4 << TextBoxM5;
        break;
    }
    case 4:
        formula = QStringLiteral("Ci . Vi = Cf . Vf  and  T = Cf / Ci = Vi / Vf");
        for (int i = 6; i <= 10; ++i)
            shown << TextBoxM7[i];
        shown << lbl2[4] << lbl2[5] << lbl2[6] << lbl2[7] << lbl2[13];
        emptied = fractionBoxes;
        break;
    case 5:
        formula = QStringLiteral("Xm1 = (Xn1 . M1) / [Xn1 . M1 + (1 - Xn1) . M2]");
        for (int i = 0; i <= 5; ++i)
            shown << TextBoxM7[i];
        // Listed from the top row down, Xn1, Xn2, Xm1, Xm2, M1 and M2, to match boxes 0 to 5. The
        // complementary fractions thus sit in the pairs 0, 1 and 2, 3, on which TextBoxM7_Change
        // relies.
        shown << lbl2[11] << lbl2[10] << lbl2[9] << lbl2[3] << lbl2[12] << lbl2[8];
        emptied = fractionBoxes;
        break;
    case 6:
        formula = FormulaBoiling;
        shown << TextBoxM7[14] << TextBoxM7[13] << TextBoxM7[12] << TextBoxM7[11];
        // Captions 17, 16, 14 and 15 read P*, T*, P and T, beside boxes 14, 13, 12 and 11.
        shown << lbl2[17] << lbl2[16] << lbl2[14] << lbl2[15] << lbln[0] << Option10[1] << Option10[2] << Option10[3];
        emptied = fractionBoxes;
        break;
    default:
        return;
    }

    // A widget that is shown for some calculators but missing from this list would stay visible
    // after a change of tab, so a new one has to be added here as well.
    QList<QWidget *> all{TextBoxM3, TextBoxM4, TextBoxM5, lbln[0], Option10[1], Option10[2], Option10[3]};
    for (auto *b : TextBoxM7)
        all << b;
    for (auto *l : lbl2)
        all << l;
    for (QWidget *w : all)
        w->setVisible(shown.contains(w));
    lbln[3]->setText(formula);
    // Fit the formula line to its band whatever the platform's font is wide.
    QFont font = lbln[3]->font();
    // Starts again from the band's own size, so that shrinking for a long formula does not carry
    // over to a shorter one on the next tab.
    font.setPointSizeF(grdFrame6->font().pointSizeF());
    // Goes down in quarter points until the formula fits or 6 points are reached: from 8.25 that
    // is at most nine steps. The lower limit is what ends the loop when a formula cannot fit.
    while (QFontMetrics(font).horizontalAdvance(formula) > lbln[3]->width() && font.pointSizeF() > 6)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    lbln[3]->setFont(font);
    lbln[0]->setFont(font);
    if (tab == 6) {
        // The delta stands over the three blanks after "(".
        const int before = QFontMetrics(lbln[3]->font()).horizontalAdvance(FormulaBoiling.left(FormulaBoiling.indexOf(u'(') + 1));
        // The width measured includes the "(", so the delta starts right behind it. This must
        // follow the font fitting, since a smaller font moves the bracket to the left.
        lbln[0]->move(lbln[3]->x() + before, lbln[0]->y());
    }
    for (TextBoxM *b : emptied)
        b->setText(QString());
}

// Index 0 calculates with the selected tab's boxes, 1 clears, and other values do nothing. Enter
// in a calculator box arrives here with 0 too.
void CalculationsPage::RunCalculator(int index)
{
    if (index == 1) {
        // Clearing covers the boxes of all six calculators, including those hidden at the moment.
        TextBoxM3->setText(QString());
        TextBoxM4->setText(QString());
        TextBoxM5->setText(QString());
        for (auto *b : TextBoxM7)
            b->setText(QString());
        return;
    }
    if (index != 0)
        return;

    const QLocale locale;
    // Keeps the boxes in the order in which their texts go to the solver. The positions in the
    // outcome refer to this list, so both must change together.
    QList<TextBoxM *> boxes;
    CalcOutcome outcome;
    const int tab = selectedCalculator();
    if (tab >= 1 && tab <= 3) {
        boxes = {TextBoxM3, TextBoxM4, TextBoxM5};
        outcome = solveSimple(tab, textsOf<3>(boxes), locale);
    } else if (tab == 4) {
        boxes = {TextBoxM7[6], TextBoxM7[7], TextBoxM7[8], TextBoxM7[9], TextBoxM7[10]};
        outcome = solveDilution(textsOf<5>(boxes), locale);
    } else if (tab == 5) {
        boxes = {TextBoxM7[0], TextBoxM7[1], TextBoxM7[2], TextBoxM7[3], TextBoxM7[4], TextBoxM7[5]};
        outcome = solveFractions(textsOf<6>(boxes), locale);
    } else if (tab == 6) {
        // From the top row down: P*, T*, P, T. The numbering runs the other way, hence the
        // descending indexes.
        boxes = {TextBoxM7[14], TextBoxM7[13], TextBoxM7[12], TextBoxM7[11]};
        double k = 0;
        // The buttons of the group exclude one another and "Others" is checked at the start, so
        // one branch applies; k goes to the solver as the constant for the chosen liquid.
        if (Option10[3]->isChecked())
            k = TroutonOthers;
        else if (Option10[2]->isChecked())
            k = TroutonMethane;
        else if (Option10[1]->isChecked())
            k = TroutonWater;
        outcome = solveBoiling(textsOf<4>(boxes), k, locale);
    } else {
        return;
    }

    // On a refusal the boxes keep what was typed, so the user can correct a single entry instead
    // of starting again.
    if (outcome.refused()) {
        tell(outcome.message);
        return;
    }
    // A pair holds a position in boxes and a value. These are plain setText calls without
    // m_ruleWriting, so a result written into a fraction box passes through TextBoxM7_Change just
    // like typed input.
    for (const auto &write : outcome.writes)
        boxes[write.first]->setText(numberText(write.second, locale));
}

void CalculationsPage::setRuleText(TextBoxM *box, const QString &text)
{
    // A write of the rule is not itself run through the rule: the partner of a box
    // being typed in never writes back into it.
    const bool wasWriting = m_ruleWriting;
    m_ruleWriting = true;
    box->setText(text);
    // Puts back the earlier value and not simply false, so the flag stays up if this write happens
    // inside another rule write.
    m_ruleWriting = wasWriting;
}

void CalculationsPage::applyDecimalsToFractionBoxes()
{
    // Read again at each change of a box, so a new decimals setting takes effect at the next edit
    // without a separate notification.
    const qint16 d = decimals();
    for (auto *b : TextBoxM7)
        b->setDecimals(d);
}

// Boxes 0 to 3 keep their partner in step, box 10 is checked as a ratio, and the others have no
// rule. The decimals are applied before the m_ruleWriting test, so this also happens during the
// page's own writes.
void CalculationsPage::TextBoxM7_Change(int index)
{
    applyDecimalsToFractionBoxes();
    if (m_ruleWriting || index < 0 || index > 14)
        return;
    TextBoxM *box = TextBoxM7[index];
    const QLocale locale;
    if (index <= 3) {
        // Flipping the lowest bit pairs the boxes: 0 with 1 and 2 with 3, in both directions.
        // Renumbering the boxes would break this.
        TextBoxM *partner = TextBoxM7[index ^ 1];
        const FractionChange change = fractionChange(box->text(), locale);
        switch (change.action) {
        case FractionChange::Nothing:
            break;
        case FractionChange::EmptyPartner:
            setRuleText(partner, QString());
            break;
        case FractionChange::WritePartner:
            setRuleText(partner, numberText(change.partner, locale));
            break;
        case FractionChange::Refuse:
            // The message comes first, while the refused text is still in view. Both boxes are
            // then emptied through setRuleText, so neither write starts the rule again.
            tell(CalcMessage::BetweenZeroAndOne);
            setRuleText(box, QString());
            setRuleText(partner, QString());
            break;
        }
    } else if (index == 10 && !ratioAccepted(box->text(), locale)) {
        // The dilution ratio T has no partner, so a refusal empties just this box.
        tell(CalcMessage::BetweenZeroAndOne);
        setRuleText(box, QString());
    }
}

// The liquid decides the constant, so numbers calculated for the previous one would no longer
// hold. Which liquid was clicked does not matter here; RunCalculator reads the buttons itself.
void CalculationsPage::ClearBoilingPointFields(int)
{
    for (int i = 11; i <= 14; ++i)
        TextBoxM7[i]->setText(QString());
}

// ---------------------------------------------------------------- converter

int CalculationsPage::selectedCategory() const
{
    return TabStrip3->currentIndex() + 1;
}

// Tab 0 leads to the blank category and returns with nothing changed. The category is set before
// the value box is emptied, because emptying it can start a conversion for the new tab.
void CalculationsPage::TabStrip3_Click()
{
    const int tab = selectedCategory();
    const Category &category = categoryOf(tab);
    if (category.keyword.isEmpty())
        return;
    UnitCategory = category.keyword;
    TextBoxM1->setFocus();
    List[category.fromList]->show();
    List[category.toList]->show();
    TextBoxM1->setText(QString());
    // Must come after the value box is emptied: the conversion started by that change may write
    // into the result box, and this 0 replaces it.
    TextBoxM2->setText(QStringLiteral("0"));
    for (int k = 1; k <= 16; ++k)
        if (k != category.fromList && k != category.toList)
            List[k]->hide();
}

// Sets the initial row of the sixteen unit lists. They need their entries beforehand, since a
// QListWidget has no current row when asked for one that does not exist.
void CalculationsPage::SelectStartUnits()
{
    // Indexed by list number, with element 0 as filler: list 1 starts at row 0 and its partner,
    // list 2, at row 3.
    static const int selections[17] = {0, 0, 3, 2, 5, 0, 1, 0, 1, 2, 5, 0, 3, 0, 2, 3, 4};
    for (int k = 1; k <= 16; ++k) {
        {
            // The blocker lives just for this inner scope. It keeps setCurrentRow from calling
            // UnitList_Click, so the explicit call below happens once, whether or not the row
            // changed.
            const QSignalBlocker block(List[size_t(k)]);
            List[size_t(k)]->setCurrentRow(selections[k]);
        }
        UnitList_Click(k);
    }
}

void CalculationsPage::UnitList_Click(int k)
{
    // The lists are connected before TextBoxM1 is made, hence the pointer test. An empty value is
    // not converted and leaves the result as it is.
    if (k < 1 || k > 16 || !TextBoxM1 || TextBoxM1->text().isEmpty())
        return;
    // These are list numbers, not tab numbers: energy has lists 5 and 6 but tab 7, temperature
    // lists 7 and 8 but tab 5. The rest go through ConvertUnits, which looks at UnitCategory and
    // not at k.
    if (k == 5 || k == 6)
        ConvertEnergy();
    else if (k == 7 || k == 8)
        ConvertTemperature();
    else
        ConvertUnits();
}

void CalculationsPage::TextBoxM1_KeyUp(int, int)
{
    // The decimals are brought up to date before converting. The Change handler converts too but
    // does not do this.
    TextBoxM1->setDecimals(decimals());
    convertForCategory(selectedCategory());
}

void CalculationsPage::convertForCategory(int category)
{
    // Tests tab numbers, unlike UnitList_Click. Temperature and energy have their own functions;
    // for the others UnitCategory is set first, because ConvertUnits finds its lists and factors
    // through it.
    if (category == 5) {
        ConvertTemperature();
    } else if (category == 7) {
        ConvertEnergy();
    } else if (category >= 1 && category <= 8) {
        UnitCategory = categoryOf(category).keyword;
        ConvertUnits();
    }
    sayRefusalOfTheValue(); // gone with another category's value
}

void CalculationsPage::TextBoxM2_KeyPress(int &keyAscii)
{
    if (keyAscii == '-' || keyAscii == '.')
        keyAscii = 0;
}

void CalculationsPage::ConvertUnits()
{
    const int tab = categoryOfKeyword(UnitCategory);
    // Two reasons to stop: a keyword without a tab, or a category without a factor table. The
    // result box then keeps its previous text.
    if (tab == 0 || unitFactorTable(UnitCategory).empty())
        return;
    const Category &category = categoryOf(tab);
    TextBoxM2->setText(convertFactorUnits(UnitCategory, TextBoxM1->text(), List[category.fromList]->currentRow(),
                                          List[category.toList]->currentRow()));
}

void CalculationsPage::convertBetweenLists(Converter convert, int fromList, int toList)
{
    // The shared path of energy and temperature. Both boxes take the current decimals before the
    // result is written; the rows are passed as they are, -1 meaning that nothing is selected.
    TextBoxM1->setDecimals(decimals());
    TextBoxM2->setDecimals(decimals());
    TextBoxM2->setText(convert(TextBoxM1->text(), List[fromList]->currentRow(), List[toList]->currentRow(), QLocale()));
}

void CalculationsPage::ConvertEnergy()
{
    // The list numbers here and in ConvertTemperature repeat those of the category table and have
    // to be changed together with it.
    convertBetweenLists(convertEnergyUnits, 5, 6);
}

void CalculationsPage::ConvertTemperature()
{
    // The value follows every key, so "-5" in kelvin is met on its way to "-5.2" or "5": an
    // impossible temperature gets no number and the refusal beside it, never a box that stops
    // the typing, and the value stays as typed for the user to mend.
    convertBetweenLists(convertTemperatureUnits, 7, 8);
    // Needed here although convertForCategory does the same, because a change of unit comes
    // straight from UnitList_Click. The same number can be possible in one unit and impossible in
    // another: -5 is refused in kelvin but not in °C.
    sayRefusalOfTheValue();
}

void CalculationsPage::sayRefusalOfTheValue()
{
    // Said exactly while the page shows an impossible temperature: the status bar belongs to the
    // page name on every other page, and the value still typed when the user comes back is
    // refused again.
    const bool impossible = isShown() && selectedCategory() == 5
        && temperatureBelowAbsoluteZero(TextBoxM1->text(), List[7]->currentRow());
    sayBesideResult(impossible ? CalcMessage::BelowAbsoluteZero : QString());
}

void CalculationsPage::sayBesideResult(const QString &refusal)
{
    // The cast gives null when the window is missing or is not a QMainWindow, and the refusal is
    // then not displayed.
    auto *window = qobject_cast<QMainWindow *>(shared().window);
    if (!window)
        return;
    QStatusBar *bar = window->statusBar();
    if (!refusal.isEmpty())
        bar->showMessage(refusal);
    else if (bar->currentMessage() == CalcMessage::BelowAbsoluteZero)
        bar->clearMessage();
}

// The argument is not needed, since sayRefusalOfTheValue asks isShown() itself. It does rely on
// isShown() already giving the new state when this is called.
void CalculationsPage::pageSwitched(bool)
{
    sayRefusalOfTheValue();
}

// ---------------------------------------------------------------- units and constants

void CalculationsPage::TabStrip5_Click()
{
    const int tab = TabStrip5->currentIndex() + 1;
    if (tab < 1 || tab > int(ListView7.size()))
        return;
    for (int i = 0; i < int(ListView7.size()); ++i)
        ListView7[size_t(i)]->setVisible(i == tab - 1);
    // The band of the base units heads only name, unit and symbol.
    Label2_29->setVisible(tab != 1);
    Label2_38->setVisible(tab != 1);
    // Done after the visibility is set, with the list now on show; the numbers are its five
    // columns, in the order in which the headings were added to the band.
    frmunit2->followColumns(ListView7[size_t(tab - 1)], {0, 1, 2, 3, 4});
}

void CalculationsPage::TabStrip6_Click()
{
    const int tab = TabStrip6->currentIndex() + 1;
    if (tab < 1 || tab > int(ListView2.size()))
        return;
    // Visibility comes first, because followShownList receives all five lists and not the chosen
    // one.
    for (int i = 0; i < int(ListView2.size()); ++i)
        ListView2[size_t(i)]->setVisible(i == tab - 1);
    followShownList(QList<QTreeWidget *>(ListView2.begin(), ListView2.end()), frmunit1);
}

// ---------------------------------------------------------------- the page

std::optional<bool> CalculationsPage::commandState(int command) const
{
    // The page answers for this one command; an empty optional means that it has nothing to say
    // about the others.
    if (command == CmdSaveHtml)
        return true;
    return std::nullopt;
}

QList<QTreeWidget *> CalculationsPage::gridLineLists() const
{
    QList<QTreeWidget *> lists;
    for (QTreeWidget *list : ListView2)
        lists << list;
    for (QTreeWidget *list : ListView7)
        lists << list;
    return lists;
}

// Selector 6 means the constants and 7 the units, and run is the list's index from 0. Rows for
// another selector or a run out of range are dropped. Columns are not fitted here; tableComplete
// does that once the rows are in.
void CalculationsPage::addRows(int selector, int run, const QList<QStringList> &rows)
{
    // The constants and the unit dimensions come in one run per list.
    if (selector == 6 && run >= 0 && run < int(ListView2.size()))
        appendListRows(ListView2[size_t(run)], rows);
    else if (selector == 7 && run >= 0 && run < int(ListView7.size()))
        appendListRows(ListView7[size_t(run)], rows);
}

void CalculationsPage::tableComplete(int selector)
{
    // Headings and values show whole (a long constant keeps its exponent): the columns under a
    // band fit them, the same in every list under it, and the headings follow. Symbols, values
    // and units keep the room they need; the names share what they leave.
    if (selector == 6)
        fitEachListUnderBand(QList<QTreeWidget *>(ListView2.begin(), ListView2.end()), frmunit1, {0});
    else if (selector == 7) {
        // The base units show their dimensions too (L, M, T ...), under no heading: those two
        // columns take the room of their symbols only, and the list its own fitting.
        ListView7[0]->setColumnWidth(3, 1);
        ListView7[0]->setColumnWidth(4, 1);
        fitColumnsToCells(ListView7[0]);
        // The base units, fitted on their own above, are skipped by starting at the second list.
        // Column 2, the symbols, is left out of the column numbers, as it keeps the room it needs.
        fitColumnsUnderBand(QList<QTreeWidget *>(ListView7.begin() + 1, ListView7.end()), frmunit2, {1, 0, 4, 3});
        // Applies the selected tab again, because the band's headings have to follow the widths
        // just changed.
        TabStrip5_Click();
    }
}

} // namespace Labrik
