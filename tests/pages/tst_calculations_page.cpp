/*
 * Drives the calculators, the unit converter and the units and constants tables through real
 * widgets, with clicks and keys, and checks the texts, visible boxes and messages that result. The
 * page tests build a fresh main window with makeForm, pick a calculator or category with clickTab
 * and then read the page's members. Before each case init fixes the locale and catches message
 * boxes in m_messages, so a refusal can be compared instead of halting the run; cleanup undoes
 * both. The last test instead loads the program folder's own files once into m_started and shares
 * that window between its rows. symbolsOfList links the two set-ups: its slot order fills the
 * lists in makeForm and is the measure for the shipped ones.
 */
#include "pages/CalculationsPage.h"
#include "pages/PageShared.h"
#include "calc/Calculators.h"
#include "calc/UnitConversion.h"
#include "shell/Database.h"
#include "shell/CommandDispatch.h"
#include "shell/Form1.h"
#include "shell/Options.h"
#include "widgets/Prompt.h"
#include "widgets/TextBoxM.h"
#include "shell/Settings.h"
#include "shell/Splash.h"

#include <QHeaderView>
#include <QStatusBar>
#include <QtTest>

#include <memory>

using namespace Labrik;

namespace {

// The table's order is kept, because a symbol's position here stands for its slot and the
// converter takes a list row as that slot.
QStringList unitSymbols(const QString &keyword)
{
    QStringList symbols;
    for (const UnitFactor &unit : unitFactorTable(keyword))
        symbols << QString::fromUtf8(unit.symbol);
    return symbols;
}

// The symbols of the units of list k's category, in slot order.
QStringList symbolsOfList(int k)
{
    // Lists go in pairs of one category, and the integer division maps both to the same case: k =
    // 1 and 2 give 1, k = 3 and 4 give 2, and k = 15 and 16 give 8, which is the default branch.
    switch ((k + 1) / 2) {
    case 1: return unitSymbols(UnitKeyword::Length);
    case 2: return unitSymbols(UnitKeyword::Volume);
    case 3: return energyUnitSymbols();
    case 4: return temperatureUnitSymbols();
    case 5: return unitSymbols(UnitKeyword::Mass);
    case 6: return unitSymbols(UnitKeyword::Surface);
    case 7: return unitSymbols(UnitKeyword::Radioactivity);
    default: return unitSymbols(UnitKeyword::Pressure);
    }
}

// The main window with its unit lists filled and selected as the load step leaves them.
std::unique_ptr<Form1> makeForm(int decimals = 6)
{
    auto form = std::make_unique<Form1>();
    form->shared->Decimals = decimals;
    CalculationsPage &c = *form->page<CalculationsPage>();
    // The lists are counted from 1, and element 0 of List is left alone. An entry is just the
    // symbol in brackets, such as "(g)", since these tests pick units by row and not by name.
    for (int k = 1; k <= 16; ++k)
        for (const QString &symbol : symbolsOfList(k))
            c.List[k]->addItem(QStringLiteral("(%1)").arg(symbol));
    // The start rows can be selected only once the lists have entries, so this has to follow the
    // filling loop.
    c.SelectStartUnits();
    // The converter tests count on "0" as the result shown before anything is typed.
    c.TextBoxM2->setText(QStringLiteral("0"));
    form->Frame2->show();
    form->show();
    return form;
}

// The tab number counts from 1, as in the test tables, while the strip counts from 0. The click
// goes to the middle of the tab, so the tab must lie inside the strip to be hit. A failed check
// returns from this helper alone: the case is marked as failed, but the calling test carries on.
void clickTab(TabStrip *bar, int tab)
{
    const QRect rect = bar->tabRect(tab - 1);
    QVERIFY(bar->rect().contains(rect));
    QTest::mouseClick(bar, Qt::LeftButton, {}, rect.center());
    QCOMPARE(bar->currentIndex(), tab - 1);
}

// Keeps the order of the given widgets. isHidden tells whether the widget itself is hidden, not
// whether it can be seen, so a box inside a panel that is not on screen still counts as shown.
QStringList visibleNames(const QList<QWidget *> &widgets)
{
    QStringList names;
    for (QWidget *w : widgets)
        if (!w->isHidden())
            names << w->objectName();
    return names;
}

} // namespace

// Qt Test runs the private slots as test functions, and a slot named with _data fills the table
// for the function of the same name. What passes from one case to the next is m_started;
// m_messages is emptied before each.
class TestCalcPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A result box (converter, resistor value and tolerance, EIA-96 value) is read as easily as
    // the theme allows: the menu-text colour where it stands out from the button face, black or
    // white where a theme makes it faint.
    void resultBoxReadable_data()
    {
        QTest::addColumn<QColor>("face");
        QTest::addColumn<QColor>("windowText");
        QTest::addColumn<QColor>("shown");
        QTest::newRow("light theme") << QColor(0xef, 0xef, 0xef) << QColor(Qt::black) << QColor(Qt::black);
        // A coloured menu text that is readable has to be kept as it is. This row would fail if
        // the box simply chose between black and white.
        QTest::newRow("classic button face") << QColor(0xd4, 0xd0, 0xc8) << QColor(0x20, 0x20, 0x60) << QColor(0x20, 0x20, 0x60);
        QTest::newRow("dark theme") << QColor(0x35, 0x35, 0x35) << QColor(Qt::white) << QColor(Qt::white);
        // The last two rows hold a faint grey on a face of similar grey. The lighter face must
        // fall back to black and the dark one to white, so the fallback has to depend on the face.
        QTest::newRow("grey on grey") << QColor(0xa0, 0xa0, 0xa0) << QColor(0x80, 0x80, 0x80) << QColor(Qt::black);
        QTest::newRow("dark grey on dark") << QColor(0x35, 0x35, 0x35) << QColor(0x50, 0x50, 0x50) << QColor(Qt::white);
    }
    void resultBoxReadable()
    {
        QFETCH(QColor, face);
        QFETCH(QColor, windowText);
        QFETCH(QColor, shown);
        QWidget host;
        QPalette theme = host.palette();
        theme.setColor(QPalette::Button, face);
        theme.setColor(QPalette::WindowText, windowText);
        // The theme is set on the parent before the box is made, so the box is built under the
        // colours of this row.
        host.setPalette(theme);
        TextBoxM *box = makeResultBox(&host, QStringLiteral("result"), QRect(0, 0, 120, 20), true);
        box->setText(QStringLiteral("4700"));
        // Both groups are checked, because the box must stay readable when its window is not the
        // active one.
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            QCOMPARE(box->palette().color(group, QPalette::Base), face);
            QCOMPARE(box->palette().color(group, QPalette::Text), shown);
            // The ratio is asked of every row, so a theme colour that is kept has to reach 4.5
            // just as the black or white fallback does.
            QVERIFY(contrastRatio(box->palette().color(group, QPalette::Text), face) >= 4.5);
        }
    }

    void init();
    void cleanup();

    void numberBoxKeyFilter_data();
    void numberBoxKeyFilter();
    void numberBoxEvents();

    void designShowsTheFirstCalculator();
    void everyTabCaptionInSight();
    void tabLayout_data();
    void tabLayout();
    void tabSwitchEmptyingRules();
    void unitAndConstantTabs_data();
    void unitAndConstantTabs();
    void longValuesShowWhole();
    void calculateAndClear();
    void enterInABoxCalculates_data();
    void enterInABoxCalculates();
    void refusedDilutionWritesNothing();
    void fractionBoxesFollowTheUser();
    void ratioBoxRefusesOneAndMore();
    void liquidChoiceEmptiesTheBoilingBoxes();
    void captionsStandClearOfTheLiquidChoice();
    void boilingCalculatorUsesTheChosenLiquid();

    void converterTabSwitch();
    void converterFollowsTypingPickingAndPasting();
    void converterRefusesImpossibleTemperatures_data();
    void converterRefusesImpossibleTemperatures();
    void converterRefusalFollowsTheValue();
    void resultBoxDiscardsMinusAndPoint();
    void commaDecimalLocale();

    void shippedUnitListsFollowTheFactorTables_data();
    void shippedUnitListsFollowTheFactorTables();

private:
    // Texts of the message boxes raised during the current case, in order of appearance.
    QStringList m_messages;
    std::unique_ptr<Form1> m_started; // the main window as the program folder's files load it
};

// Qt Test calls this before each test function and again before each row of its table, so no row
// sees the messages of the one before.
void TestCalcPage::init()
{
    // The cases are written with a decimal point, whatever the machine's own locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_messages.clear();
    // Records the text and answers at once, so no box waits for a user. A style of exactly
    // vbExclamation is answered with OK, any other style with -1.
    Prompt::setHandler([this](const QString &text, int style) {
        m_messages << text;
        return style == vbExclamation ? int(vbOK) : -1;
    });
}

// Runs after a failed case as well, so the German locale of commaDecimalLocale does not reach the
// next test and the handler, which holds this object, does not stay installed.
void TestCalcPage::cleanup()
{
    Prompt::resetHandler();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// The filter works key by key: a refused key is dropped and the following ones are still taken.
// That is why "1.2.3" becomes "1.23" and "1a2" becomes "12".
void TestCalcPage::numberBoxKeyFilter_data()
{
    QTest::addColumn<int>("numberType");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("digits and point") << 2 << 10 << "12.5" << "12.5";
    QTest::newRow("no sign in type 2") << 2 << 10 << "-5" << "5";
    QTest::newRow("sign in type 3") << 3 << 10 << "-5" << "-5";
    QTest::newRow("sign only in front") << 3 << 10 << "5-" << "5";
    QTest::newRow("one separator") << 2 << 10 << "1.2.3" << "1.23";
    QTest::newRow("letters") << 2 << 10 << "1a2" << "12";
    // Type 2 refuses a minus in front, yet takes it straight after the e, where it belongs to the
    // exponent.
    QTest::newRow("exponent with sign in type 2") << 2 << 10 << "1e-3" << "1e-3";
    QTest::newRow("decimals cap") << 2 << 2 << "0.123" << "0.12";
    // The cap of 2 counts the digits between the separator and the e, so the 12 of the exponent is
    // not cut.
    QTest::newRow("cap leaves the exponent") << 2 << 2 << "1.25e12" << "1.25e12";
    // A decimals value of 0 means no limit here, not whole numbers: all six decimals stay.
    QTest::newRow("no cap below 1") << 2 << 0 << "0.000001" << "0.000001";
}

void TestCalcPage::numberBoxKeyFilter()
{
    QFETCH(int, numberType);
    QFETCH(int, decimals);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    TextBoxM box;
    box.setNumberType(numberType);
    box.setDecimals(qint16(decimals));
    // Keys are sent one at a time, so each is judged against the text already in the box, which
    // setText would not do.
    QTest::keyClicks(&box, typed);
    QCOMPARE(box.text(), shown);
}

void TestCalcPage::numberBoxEvents()
{
    // Three keys are typed and the 7 is swallowed: the text changes twice, but a key is released
    // three times. KeyUp therefore reports swallowed keys too, and Change does not.
    TextBoxM box;
    QSignalSpy changes(&box, &TextBoxM::Change);
    QSignalSpy releases(&box, &TextBoxM::KeyUp);
    // The handler gets the key by reference and drops it by setting it to 0. This depends on the
    // handler running during the emit, as it does within one thread.
    QObject::connect(&box, &TextBoxM::KeyPress, &box, [](int &keyAscii) {
        if (keyAscii == '7')
            keyAscii = 0;
    });
    QTest::keyClicks(&box, QStringLiteral("172"));
    QCOMPARE(box.text(), QStringLiteral("12"));
    QCOMPARE(changes.count(), 2);
    QCOMPARE(releases.count(), 3);
    box.setText(QStringLiteral("5"));
    QCOMPARE(changes.count(), 3); // a text set by the program is a change too
    box.setText(QStringLiteral("5"));
    QCOMPARE(changes.count(), 3); // the same text again is none, which ends partner exchanges
    QTest::keyClick(&box, Qt::Key_Left);
    // The arrow key adds a release without changing the text. The two setText calls before it
    // added none, so the count goes from 3 to 4.
    QCOMPARE(releases.count(), 4);
}

// Checks the page as makeForm leaves it, before any tab is clicked: the first calculator with its
// three boxes, and the length converter.
void TestCalcPage::designShowsTheFirstCalculator()
{
    auto form = makeForm();
    CalculationsPage &c = *form->page<CalculationsPage>();
    QCOMPARE(c.TabStrip4->currentIndex(), 0);
    QCOMPARE(c.lbln[3]->text(), QStringLiteral("n = m / M"));
    QCOMPARE(visibleNames({c.TextBoxM3, c.TextBoxM4, c.TextBoxM5, c.TextBoxM7[0], c.TextBoxM7[6], c.TextBoxM7[11]}),
             QStringList({"TextBoxM3", "TextBoxM4", "TextBoxM5"}));
    // The third liquid is chosen from the start although its button is hidden until the
    // temperature and pressure tab is opened, so that calculator has a liquid without the user
    // picking one.
    QCOMPARE(c.Option10[3]->isChecked(), true);
    QVERIFY(c.Option10[3]->isHidden());
    QCOMPARE(c.TabStrip3->currentIndex(), 0);
    // Counting starts at element 1 because element 0 of List is not a unit list.
    QCOMPARE(visibleNames({c.List.begin() + 1, c.List.end()}), QStringList({"List1", "List2"}));
    QCOMPARE(c.UnitCategory, UnitKeyword::Length);
}

void TestCalcPage::everyTabCaptionInSight()
{
    // Both strips hold more captions than one row of their width takes: every tab is
    // shown whole, the chosen one next to its panel, and the rows end above the panel's
    // first controls.
    auto form = makeForm();
    CalculationsPage &c = *form->page<CalculationsPage>();
    for (TabStrip *bar : {c.TabStrip4, c.TabStrip3, c.TabStrip5, c.TabStrip6}) {
        for (int tab = 1; tab <= bar->count(); ++tab) {
            clickTab(bar, tab);
            // Collects the rectangles of the tabs already visited. A tab that meets this region
            // overlaps an earlier one.
            QRegion taken;
            for (int i = 0; i < bar->count(); ++i) {
                const QRect rect = bar->tabRect(i);
                QVERIFY(bar->rect().contains(rect));
                // The tab must be wider than its caption, not equal to it, or the text would have
                // no margin.
                QVERIFY2(rect.width() > bar->fontMetrics().horizontalAdvance(bar->tabText(i)), qPrintable(bar->tabText(i)));
                QVERIFY(!taken.intersects(rect));
                taken += rect;
            }
            // With several rows, the row of the chosen tab has to be the lowest one, touching the
            // edge by the panel. This is repeated for each tab as the chosen one, since a click
            // can rearrange the rows.
            QCOMPARE(bar->tabRect(tab - 1).bottom(), bar->rect().bottom());
        }
    }
    QVERIFY(c.TabStrip4->geometry().bottom() <= c.grdFrame6->geometry().top());
    QVERIFY(c.TabStrip3->geometry().bottom() < c.List[1]->geometry().top());
    QVERIFY(c.TabStrip5->geometry().bottom() < c.frmunit2->geometry().top());
    QVERIFY(c.TabStrip6->geometry().bottom() < c.frmunit1->geometry().top());
    // QRect::bottom is the last pixel row inside the rectangle, so this lets the heading band and
    // the list share two pixel rows at most. The same holds for the next line.
    QVERIFY(c.frmunit2->geometry().bottom() < c.ListView7[0]->geometry().top() + 2);
    QVERIFY(c.frmunit1->geometry().bottom() < c.ListView2[0]->geometry().top() + 2);
}

// The units and constants strips: one list per tab; the dimension headings only where the
// units have dimensions (not on the base units).
void TestCalcPage::unitAndConstantTabs_data()
{
    QTest::addColumn<int>("strip"); // 5 or 6
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("dimensions");
    // The row names double as the expected tab captions, which unitAndConstantTabs compares with
    // tabText. A renamed tab needs the same change here.
    const char *units[] = {"SI units", "Space / Time", "Mechanical", "Temperature / Heat", "Electromagnetism",
                           "Molecular physics", "Radiations"};
    // Tab numbers start at 1 and list names at 0, so tab 1 expects ListView7(0). It is also the
    // one tab without dimension headings.
    for (int tab = 1; tab <= 7; ++tab)
        QTest::newRow(units[tab - 1]) << 5 << tab << QStringLiteral("ListView7(%1)").arg(tab - 1) << (tab != 1);
    const char *constants[] = {"Universal", "Electromagnetic", "Atomic / nuclear", "Physico-chemical", "Mathematical"};
    // The dimensions flag is not read for the constants strip, so false is just a filler.
    for (int tab = 1; tab <= 5; ++tab)
        QTest::newRow(constants[tab - 1]) << 6 << tab << QStringLiteral("ListView2(%1)").arg(tab - 1) << false;
}

void TestCalcPage::unitAndConstantTabs()
{
    QFETCH(int, strip);
    QFETCH(int, tab);
    QFETCH(QString, shown);
    QFETCH(bool, dimensions);
    auto form = makeForm();
    CalculationsPage &c = *form->page<CalculationsPage>();
    // Start from another tab of each strip, so the switch itself must set every state.
    clickTab(c.TabStrip5, tab == 4 ? 3 : 4);
    // Both start tabs depend on the row's tab, whichever strip is under test. The row for units
    // tab 2 starts the constants strip on tab 3, so the check at the end expects ListView2(2) to
    // be still shown there.
    clickTab(c.TabStrip6, tab == 2 ? 3 : 2);
    TabStrip *bar = strip == 5 ? c.TabStrip5 : c.TabStrip6;
    QCOMPARE(bar->tabText(tab - 1), QString::fromUtf8(QTest::currentDataTag()));
    clickTab(bar, tab);
    const QList<QWidget *> lists = strip == 5 ? QList<QWidget *>(c.ListView7.begin(), c.ListView7.end())
                                              : QList<QWidget *>(c.ListView2.begin(), c.ListView2.end());
    QCOMPARE(visibleNames(lists), QStringList{shown});
    if (strip == 5) {
        // isVisibleTo asks whether the label would show if the band did, so the answer does not
        // depend on the band being on screen.
        QCOMPARE(c.Label2_29->isVisibleTo(c.frmunit2), dimensions);
        QCOMPARE(c.Label2_38->isVisibleTo(c.frmunit2), dimensions);
        QVERIFY(c.Label2_37->isVisibleTo(c.frmunit2) && c.Label2_35->isVisibleTo(c.frmunit2));
        // Every list shows its dimension columns, the base units' too (their band leaves out
        // only the two headings), and the headings stand over their columns.
        QTreeWidget *list = c.ListView7[size_t(tab - 1)];
        QVERIFY(!list->isColumnHidden(3));
        QVERIFY(!list->isColumnHidden(4));
        const QList<QLabel *> &labels = c.frmunit2->labels();
        // Heading k stands over column k. Headings 1 to 4 are compared when the dimensions are
        // shown and just 1 and 2 when they are not.
        for (int k = 1; k < (dimensions ? 5 : 3); ++k) {
            // The column's position is relative to the list and the label's to the band, so the
            // distance between list and band is added to bring both to the band's left edge.
            const int columnLeft = list->x() - c.frmunit2->x() + list->header()->sectionViewportPosition(k);
            QVERIFY2(qAbs(labels[k]->x() - columnLeft) < 8, qPrintable(labels[k]->text()));
        }
    }
    // The other strip keeps its own choice.
    QCOMPARE(visibleNames(strip == 5 ? QList<QWidget *>(c.ListView2.begin(), c.ListView2.end())
                                     : QList<QWidget *>(c.ListView7.begin(), c.ListView7.end())),
             QStringList{strip == 5 ? QStringLiteral("ListView2(%1)").arg(tab == 2 ? 2 : 1)
                                    : QStringLiteral("ListView7(%1)").arg(tab == 4 ? 2 : 3)});
}

// A constant wider than its design column (its exponent would be cut) widens the column of its
// list, and the headings over the later columns move with it; the other lists, shown one at a
// time, keep the room their own values leave.
void TestCalcPage::longValuesShowWhole()
{
    auto form = makeForm();
    CalculationsPage &c = *form->page<CalculationsPage>();
    const QString value = QStringLiteral("1.25663706212E-06 (exact before 2019)");
    // The first argument is 6 for the constants and 7 for the units, while the units strip is
    // TabStrip5. The second is the list's index, from 0.
    c.addRows(6, 0, {{QStringLiteral("Magnetic constant"), QStringLiteral("µ0"), value, QStringLiteral("N/A²")}});
    c.addRows(6, 4, {{QStringLiteral("Pi"), QStringLiteral("π"), QStringLiteral("3.14159265358979"), QString()}});
    // Taken before tableComplete, because that call is what widens the columns and moves the
    // headings.
    const int unitsBefore = c.Label2[3]->x();
    c.tableComplete(6);
    const int needed = c.ListView2[0]->fontMetrics().horizontalAdvance(value);
    QVERIFY(c.ListView2[0]->columnWidth(2) > needed);
    // The list with Pi goes through the same tableComplete call, so this shows that the widths are
    // worked out list by list and not taken from the widest value of the table.
    QVERIFY(c.ListView2[4]->columnWidth(2) < needed);
    QVERIFY(c.Label2[3]->x() > unitsBefore);
    // The left edge of column 3 measured from the band: the list's origin is mapped to the band's
    // parent, the column's offset is added and the band's own x is taken off.
    const int valueLeft = c.ListView2[0]->mapTo(c.frmunit1->parentWidget(), QPoint(0, 0)).x()
                          + c.ListView2[0]->header()->sectionViewportPosition(3) - c.frmunit1->x();
    QVERIFY(qAbs(c.Label2[3]->x() - valueLeft) < 8);
    // A short table widens nothing.
    const int widthBefore = c.ListView7[0]->columnWidth(0);
    c.addRows(7, 0, {{QStringLiteral("metre"), QStringLiteral("length"), QStringLiteral("m"), QString(), QString()}});
    c.tableComplete(7);
    QCOMPARE(c.ListView7[0]->columnWidth(0), widthBefore);
}

void TestCalcPage::tabLayout_data()
{
    // Boxes are listed from the top row down with one caption for each, since tabLayout compares
    // both lists in that order.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<bool>("delta");

    QTest::newRow("amount of substance") << 1 << "n = m / M" << QStringList{"TextBoxM3", "TextBoxM4", "TextBoxM5"}
                                         << QStringList{"n (mol)", "m (g)", "M (g/mol)"} << false;
    QTest::newRow("concentration") << 2 << "C = n / V" << QStringList{"TextBoxM3", "TextBoxM4", "TextBoxM5"}
                                   << QStringList{"C (mol/L)", "n (mol)", "V (L)"} << false;
    QTest::newRow("volumic mass") << 3 << "m = ρ . V" << QStringList{"TextBoxM3", "TextBoxM4", "TextBoxM5"}
                                  << QStringList{"m (g)", "ρ (g/cm3)", "V (mL)"} << false;
    QTest::newRow("dilution") << 4 << "Ci . Vi = Cf . Vf  and  T = Cf / Ci = Vi / Vf"
                              << QStringList{"TextBoxM7(6)", "TextBoxM7(7)", "TextBoxM7(8)", "TextBoxM7(9)", "TextBoxM7(10)"}
                              << QStringList{"Ci (mol/L)", "Vi (L)", "Cf (mol/L)", "Vf (L)", "T"} << false;
    QTest::newRow("fractions") << 5 << "Xm1 = (Xn1 . M1) / [Xn1 . M1 + (1 - Xn1) . M2]"
                               << QStringList{"TextBoxM7(0)", "TextBoxM7(1)", "TextBoxM7(2)", "TextBoxM7(3)", "TextBoxM7(4)",
                                              "TextBoxM7(5)"}
                               << QStringList{"Xn1", "Xn2", "Xm1", "Xm2", "M1 (g/mol)", "M2 (g/mol)"} << false;
    // Here the box indexes run against the rows: 14 is at the top and 11, the temperature that is
    // usually calculated, at the bottom.
    QTest::newRow("temperature and pressure")
        << 6 << "P = P* . exp [ - (   vap H / R) . (1 / T - 1 / T*) ]     * = atmospheric"
        << QStringList{"TextBoxM7(14)", "TextBoxM7(13)", "TextBoxM7(12)", "TextBoxM7(11)"}
        << QStringList{"P* (mbar, mmHg...)", "T* (°C)", "P (mbar, mmHg...)", "T (°C)"} << true;
}

void TestCalcPage::tabLayout()
{
    QFETCH(int, tab);
    QFETCH(QString, formula);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, captions);
    QFETCH(bool, delta);
    auto form = makeForm();
    CalculationsPage &c = *form->page<CalculationsPage>();
    clickTab(c.TabStrip4, tab);

    // A click on this strip leaves the focus on it, unlike the converter strip, which hands it to
    // its input box.
    QCOMPARE(form->focusWidget(), c.TabStrip4);
    QCOMPARE(c.lbln[3]->text(), formula);
    QCOMPARE(!c.lbln[0]->isHidden(), delta);
    // The three liquid buttons belong to the temperature and pressure calculator, tab 6, and must
    // be hidden on the other five.
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(!c.Option10[i]->isHidden(), tab == 6);

    // Boxes in row order, each with the caption standing beside it.
    QList<QWidget *> allBoxes{c.TextBoxM3, c.TextBoxM4, c.TextBoxM5};
    for (auto *b : c.TextBoxM7)
        allBoxes << b;
    // Boxes of different calculators may stand at the same height, and std::sort leaves such ties
    // in no fixed order. That does no harm, because the hidden ones drop out and the boxes of one
    // calculator stand on different rows.
    std::sort(allBoxes.begin(), allBoxes.end(), [](QWidget *a, QWidget *b) { return a->y() < b->y(); });
    QCOMPARE(visibleNames(allBoxes), boxes);
    QStringList shownCaptions;
    for (const QString &name : boxes) {
        auto *box = form->findChild<QWidget *>(name);
        for (QLabel *label : c.lbl2) {
            // The caption's top is mapped to Frame2 to be compared with the box. A caption belongs
            // to the box whose height it starts in: a box at y 40 with height 20 takes tops from
            // 40 to 59.
            const int labelTop = label->mapTo(form->Frame2, QPoint(0, 0)).y();
            if (!label->isHidden() && labelTop >= box->y() && labelTop < box->y() + box->height())
                shownCaptions << label->text();
        }
    }
    QCOMPARE(shownCaptions, captions);
    int visibleCaptions = 0;
    for (QLabel *label : c.lbl2)
        visibleCaptions += label->isHidden() ? 0 : 1;
    // The loop above finds captions beside a box. Counting the visible ones as well catches a
    // caption left over from another calculator that stands beside none.
    QCOMPARE(visibleCaptions, captions.size());

    // The Tab key runs down the rows, then to "Calculate" and "Clear".
    auto *first = form->findChild<QWidget *>(boxes.first());
    first->setFocus();
    QWidget *w = first;
    QStringList chain;
    // From the first box there are size - 1 boxes left and two buttons, which makes size + 1
    // steps: four steps for a calculator with three boxes.
    for (int i = 0; i < boxes.size() + 1; ++i) {
        w = w->nextInFocusChain();
        // The raw focus chain also holds hidden widgets and those that take no focus by Tab, so
        // they are passed over as the Tab key would do.
        while (w->isHidden() || !(w->focusPolicy() & Qt::TabFocus))
            w = w->nextInFocusChain();
        chain << w->objectName();
    }
    const QStringList expectedChain = boxes.mid(1) + QStringList{"Command8(0)", "Command8(1)"};
    QCOMPARE(chain, expectedChain);
}

void TestCalcPage::tabSwitchEmptyingRules()
{
    auto form = makeForm();
    CalculationsPage &c = *form->page<CalculationsPage>();
    // The first three calculators share these boxes with different meanings, so a mass must not be
    // left behind to be read as a concentration or a volume.
    c.TextBoxM3->setText(QStringLiteral("1"));
    c.TextBoxM4->setText(QStringLiteral("2"));
    c.TextBoxM5->setText(QStringLiteral("3"));
    clickTab(c.TabStrip4, 2);
    QCOMPARE(c.TextBoxM3->text() + c.TextBoxM4->text() + c.TextBoxM5->text(), QString());

    // The dilution boxes have their own indexes, and their values outlast a visit to another
    // calculator.
    clickTab(c.TabStrip4, 4);
    c.TextBoxM7[6]->setText(QStringLiteral("0.4"));
    c.TextBoxM7[9]->setText(QStringLiteral("2"));
    clickTab(c.TabStrip4, 1);
    clickTab(c.TabStrip4, 4);
    QCOMPARE(c.TextBoxM7[6]->text(), QStringLiteral("0.4"));
    QCOMPARE(c.TextBoxM7[9]->text(), QStringLiteral("2"));

    clickTab(c.TabStrip4, 5);
    c.TextBoxM7[0]->setText(QStringLiteral("0.3"));
    c.TextBoxM7[4]->setText(QStringLiteral("46"));
    clickTab(c.TabStrip4, 6);
    // The liquid is chosen before the pressure is entered, because a change of liquid empties
    // boxes 11 to 14 and would take the 1013 with it.
    c.Option10[2]->click();
    c.TextBoxM7[14]->setText(QStringLiteral("1013"));
    clickTab(c.TabStrip4, 5);
    // The fraction boxes come back empty, in contrast to the dilution boxes above and to the
    // pressure and liquid checked next.
    for (int i = 0; i <= 5; ++i)
        QVERIFY2(c.TextBoxM7[i]->text().isEmpty(), qPrintable(QString::number(i)));
    clickTab(c.TabStrip4, 6);
    QCOMPARE(c.TextBoxM7[14]->text(), QStringLiteral("1013"));
    QVERIFY(c.Option10[2]->isChecked());

    // A click on the tab already selected lays it out again, emptying as before.
    clickTab(c.TabStrip4, 1);
    c.TextBoxM3->setText(QStringLiteral("1"));
    clickTab(c.TabStrip4, 1);
    QCOMPARE(c.TextBoxM3->text(), QString());
    QVERIFY(m_messages.isEmpty());
}

void TestCalcPage::calculateAndClear()
{
    auto form = makeForm();
    CalculationsPage &c = *form->page<CalculationsPage>();
    // The box left empty is the one to be solved: n = m / M = 10 / 4 = 2.5.
    c.TextBoxM4->setText(QStringLiteral("10"));
    c.TextBoxM5->setText(QStringLiteral("4"));
    c.Command8[0]->click();
    QCOMPARE(c.TextBoxM3->text(), QStringLiteral("2.5"));
    QVERIFY(m_messages.isEmpty());
    // The first result now fills the third box, so nothing is left to solve. The second click must
    // ask for an empty box and leave the 2.5 as it is.
    c.Command8[0]->click();
    QCOMPARE(m_messages, QStringList{CalcMessage::LeaveOneEmpty});
    QCOMPARE(c.TextBoxM3->text(), QStringLiteral("2.5"));

    clickTab(c.TabStrip4, 4);
    // Boxes 11 to 14 belong to the calculator of tab 6 and are hidden here. They are filled to
    // show that "Clear" empties the boxes of the other calculators too, not just those in view.
    for (int i = 6; i <= 14; ++i)
        c.TextBoxM7[i]->setText(QStringLiteral("0.5"));
    c.Command8[1]->click();
    QCOMPARE(c.TextBoxM3->text() + c.TextBoxM4->text() + c.TextBoxM5->text(), QString());
    for (int i = 0; i <= 14; ++i)
        QVERIFY2(c.TextBoxM7[i]->text().isEmpty(), qPrintable(QString::number(i)));
    QCOMPARE(c.TabStrip4->currentIndex(), 3);
    QVERIFY(!c.TextBoxM7[6]->isHidden());
}

void TestCalcPage::enterInABoxCalculates_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("typed"); // "box=value", the last box takes the Enter key
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("result"); // "box=value"

    QTest::newRow("amount, Return in the last box") << 1 << QStringList{"TextBoxM4=10", "TextBoxM5=4"} << int(Qt::Key_Return)
                                                    << "TextBoxM3=2.5";
    // The same amounts in the reverse order, so that the key is pressed in a box other than the
    // last one and comes from the keypad.
    QTest::newRow("amount, keypad Enter in the first box") << 1 << QStringList{"TextBoxM5=4", "TextBoxM4=10"}
                                                           << int(Qt::Key_Enter) << "TextBoxM3=2.5";
    // Ci = Cf . Vf / Vi = 0.1 . 1 / 0.25 = 0.4.
    QTest::newRow("dilution") << 4 << QStringList{"TextBoxM7(7)=0.25", "TextBoxM7(8)=0.1", "TextBoxM7(9)=1"}
                              << int(Qt::Key_Return) << "TextBoxM7(6)=0.4";
}

void TestCalcPage::enterInABoxCalculates()
{
    QFETCH(int, tab);
    QFETCH(QStringList, typed);
    QFETCH(int, key);
    QFETCH(QString, result);

    auto form = makeForm();
    CalculationsPage &c = *form->page<CalculationsPage>();
    if (tab != 1)
        clickTab(c.TabStrip4, tab);
    TextBoxM *last = nullptr;
    for (const QString &entry : typed) {
        const QStringList parts = entry.split(QLatin1Char('='));
        last = form->findChild<TextBoxM *>(parts[0]);
        QVERIFY2(last, qPrintable(parts[0]));
        // The values are set by the program and the one key sent is Enter, so the result must come
        // from that key.
        last->setText(parts[1]);
    }
    last->setFocus();
    QTest::keyClick(last, Qt::Key(key));
    const QStringList expected = result.split(QLatin1Char('='));
    QCOMPARE(form->findChild<TextBoxM *>(expected[0])->text(), expected[1]);
    QVERIFY(m_messages.isEmpty());
}

void TestCalcPage::refusedDilutionWritesNothing()
{
    auto form = makeForm();
    CalculationsPage &c = *form->page<CalculationsPage>();
    clickTab(c.TabStrip4, 4);
    // Vi = 2, Cf = 0.5 and Vf = 1 would give Ci = 0.25, less than the final concentration, which
    // no dilution can do. The refusal must leave both unknowns, Ci and T, empty.
    c.TextBoxM7[7]->setText(QStringLiteral("2"));
    c.TextBoxM7[8]->setText(QStringLiteral("0.5"));
    c.TextBoxM7[9]->setText(QStringLiteral("1"));
    c.Command8[0]->click();
    QCOMPARE(m_messages, QStringList{CalcMessage::InitialHigher});
    QCOMPARE(c.TextBoxM7[6]->text(), QString());
    QCOMPARE(c.TextBoxM7[10]->text(), QString());

    m_messages.clear();
    // Box 9 still holds Vf = 1. Now Ci = 0.1 . 1 / 0.25 = 0.4, above Cf, and T = Vi / Vf = 0.25,
    // so one click fills both empty boxes.
    c.TextBoxM7[7]->setText(QStringLiteral("0.25"));
    c.TextBoxM7[8]->setText(QStringLiteral("0.1"));
    c.Command8[0]->click();
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(c.TextBoxM7[6]->text(), QStringLiteral("0.4"));
    QCOMPARE(c.TextBoxM7[10]->text(), QStringLiteral("0.25"));
}

void TestCalcPage::fractionBoxesFollowTheUser()
{
    auto form = makeForm();
    CalculationsPage &c = *form->page<CalculationsPage>();
    clickTab(c.TabStrip4, 5);
    TextBoxM *xn1 = c.TextBoxM7[0];
    TextBoxM *xn2 = c.TextBoxM7[1];
    TextBoxM *xm1 = c.TextBoxM7[2];
    TextBoxM *xm2 = c.TextBoxM7[3];

    // An unfinished "0." counts as 0, so the partner shows 1 - 0 = 1, while the typed box keeps
    // its trailing point. Writing the value back would remove the point and stop the user from
    // going on.
    QTest::keyClicks(xn1, QStringLiteral("0."));
    QCOMPARE(xn1->text(), QStringLiteral("0."));
    QCOMPARE(xn2->text(), QStringLiteral("1"));
    QTest::keyClicks(xn1, QStringLiteral("0001"));
    QCOMPARE(xn1->text(), QStringLiteral("0.0001")); // never rewritten while typed
    QCOMPARE(xn2->text(), QStringLiteral("0.9999"));

    // The exchange works in both directions: typing in the second box of a pair fills the first
    // with 1 - 0.25 = 0.75.
    QTest::keyClicks(xm2, QStringLiteral("0.25"));
    QCOMPARE(xm1->text(), QStringLiteral("0.75"));

    xm2->clear();
    QCOMPARE(xm1->text(), QString());
    // The 1 and the point pass, because a fraction may be 1. The 5 makes it 1.5, which brings a
    // single message and empties both boxes of the pair.
    QTest::keyClicks(xm1, QStringLiteral("1.5"));
    QCOMPARE(m_messages, QStringList{CalcMessage::BetweenZeroAndOne});
    QCOMPARE(xm1->text(), QString());
    QCOMPARE(xm2->text(), QString());

    // A partner still showing an unfinished "0." does not let an out-of-range value by.
    m_messages.clear();
    // Emptying one box empties its partner as well, so both start blank. The "0." typed next puts
    // a 1 into xn1, and the 5 then makes a value above 1.
    xn1->clear();
    QTest::keyClicks(xn2, QStringLiteral("0."));
    QTest::keyClicks(xn1, QStringLiteral("5"));
    QCOMPARE(m_messages, QStringList{CalcMessage::BetweenZeroAndOne});
    QCOMPARE(xn1->text(), QString());

    // The decimals setting reaches the boxes on their next change.
    form->shared->Decimals = 2;
    xm1->clear();
    QTest::keyClicks(xm1, QStringLiteral("0.123"));
    QCOMPARE(xm1->text(), QStringLiteral("0.12"));
    QCOMPARE(xm1->decimals(), qint16(2));
    // The boxes of the first three calculators keep their own limit of 10 decimals whatever the
    // setting says.
    QCOMPARE(c.TextBoxM3->decimals(), qint16(10));
}

void TestCalcPage::ratioBoxRefusesOneAndMore()
{
    auto form = makeForm();
    CalculationsPage &c = *form->page<CalculationsPage>();
    clickTab(c.TabStrip4, 4);
    // The ratio T has to stay below 1, so 1 itself is refused as soon as it is typed, while a
    // fraction box accepts it.
    QTest::keyClicks(c.TextBoxM7[10], QStringLiteral("1"));
    QCOMPARE(m_messages, QStringList{CalcMessage::BetweenZeroAndOne});
    QCOMPARE(c.TextBoxM7[10]->text(), QString());
    QTest::keyClicks(c.TextBoxM7[10], QStringLiteral("0.99"));
    QCOMPARE(c.TextBoxM7[10]->text(), QStringLiteral("0.99"));
    QCOMPARE(m_messages.size(), 1);
}

// On every calculator, each caption shows its whole text and keeps a gap to the liquid choice
// beside it.
void TestCalcPage::captionsStandClearOfTheLiquidChoice()
{
    auto form = makeForm();
    CalculationsPage &c = *form->page<CalculationsPage>();
    for (int tab = 1; tab <= 6; ++tab) {
        clickTab(c.TabStrip4, tab);
        for (QLabel *caption : c.lbl2) {
            if (caption->isHidden())
                continue;
            const QString name = QStringLiteral("tab %1, %2").arg(tab).arg(caption->text());
            // A label wider than its room would cut the caption, so the text is measured with the
            // label's own font against the area inside its margins.
            QVERIFY2(caption->fontMetrics().horizontalAdvance(caption->text()) <= caption->contentsRect().width(),
                     qPrintable(name));
            for (int i = 1; i <= 3; ++i) {
                if (c.Option10[size_t(i)]->isHidden())
                    continue;
                // The button's rectangle is stretched 4 pixels to the left, so a caption that
                // merely comes close to it fails as well as one that overlaps.
                const QRect clearance = c.Option10[size_t(i)]->geometry().adjusted(-4, 0, 0, 0);
                QVERIFY2(!caption->geometry().intersects(clearance), qPrintable(name + QStringLiteral(" / ") + c.Option10[size_t(i)]->text()));
            }
        }
        // Setting LABRIK_SHOTS to anything, even to nothing, saves a picture of each calculator in
        // the temporary folder, to look at the layout by eye.
        if (qEnvironmentVariableIsSet("LABRIK_SHOTS"))
            c.frame()->grab().save(QDir(QDir::tempPath()).filePath(QStringLiteral("labrik-calculator-%1.png").arg(tab)));
    }
}

void TestCalcPage::liquidChoiceEmptiesTheBoilingBoxes()
{
    auto form = makeForm();
    CalculationsPage &c = *form->page<CalculationsPage>();
    clickTab(c.TabStrip4, 6);
    c.TextBoxM7[14]->setText(QStringLiteral("1013"));
    c.TextBoxM7[13]->setText(QStringLiteral("100"));
    c.TextBoxM7[12]->setText(QStringLiteral("500"));
    // Uses the third liquid, which is chosen from the start. With the same three numbers the first
    // liquid gives about 80.93 in boilingCalculatorUsesTheChosenLiquid, so the two tests together
    // show that the choice enters the formula.
    c.Command8[0]->click();
    QCOMPARE(c.TextBoxM7[11]->text(), QStringLiteral("75.8945284157488"));
    QTest::mouseClick(c.Option10[2], Qt::LeftButton);
    QVERIFY(c.Option10[2]->isChecked());
    for (int i = 11; i <= 14; ++i)
        QVERIFY2(c.TextBoxM7[i]->text().isEmpty(), qPrintable(QString::number(i)));
}

void TestCalcPage::boilingCalculatorUsesTheChosenLiquid()
{
    auto form = makeForm();
    CalculationsPage &c = *form->page<CalculationsPage>();
    clickTab(c.TabStrip4, 6);
    // The liquid is chosen before anything is typed, since choosing one empties the four boxes.
    c.Option10[1]->click();
    QTest::keyClicks(c.TextBoxM7[14], QStringLiteral("1013"));
    QTest::keyClicks(c.TextBoxM7[13], QStringLiteral("-300")); // the temperature boxes take a sign
    QTest::keyClicks(c.TextBoxM7[12], QStringLiteral("500"));
    // -300 °C lies below absolute zero, -273.15 °C. The box lets it be typed, so the refusal has
    // to come from the calculation, which leaves the result empty.
    c.Command8[0]->click();
    QCOMPARE(m_messages, QStringList{CalcMessage::Impossible});
    QCOMPARE(c.TextBoxM7[11]->text(), QString());
    c.TextBoxM7[13]->setText(QStringLiteral("100"));
    c.Command8[0]->click();
    QCOMPARE(c.TextBoxM7[11]->text().left(6), QStringLiteral("80.930"));
}

void TestCalcPage::converterTabSwitch()
{
    auto form = makeForm();
    CalculationsPage &c = *form->page<CalculationsPage>();
    clickTab(c.TabStrip3, 3);
    QCOMPARE(c.UnitCategory, UnitKeyword::Volume);
    QCOMPARE(visibleNames({c.List.begin() + 1, c.List.end()}), QStringList({"List3", "List4"}));
    // Picked by hand to differ from the start row, so that the check after the round trip shows a
    // kept choice and not a default.
    c.List[4]->setCurrentRow(10);
    QTest::keyClicks(c.TextBoxM1, QStringLiteral("1"));
    QCOMPARE(c.TextBoxM2->text(), QStringLiteral("0.264172052358148"));

    clickTab(c.TabStrip3, 4);
    // A change of category drops the number and puts the result back to "0", but the rows chosen
    // in the lists outlast it, as the checks of rows 2 and 10 show.
    QCOMPARE(c.TextBoxM1->text(), QString());
    QCOMPARE(c.TextBoxM2->text(), QStringLiteral("0"));
    clickTab(c.TabStrip3, 3);
    QCOMPARE(c.TextBoxM1->text(), QString());
    QCOMPARE(c.TextBoxM2->text(), QStringLiteral("0"));
    QCOMPARE(c.List[3]->currentRow(), 2);
    QCOMPARE(c.List[4]->currentRow(), 10);
    QCOMPARE(form->focusWidget(), c.TextBoxM1);

    // The tabs do not follow the numbering of the lists: tab 2 shows lists 11 and 12, and tab 4
    // lists 9 and 10. Tab 3 has been checked above.
    const QList<QPair<int, QStringList>> pairs{{1, {"List1", "List2"}},   {2, {"List11", "List12"}}, {4, {"List9", "List10"}},
                                               {5, {"List7", "List8"}},   {6, {"List15", "List16"}}, {7, {"List5", "List6"}},
                                               {8, {"List13", "List14"}}};
    for (const auto &pair : pairs) {
        clickTab(c.TabStrip3, pair.first);
        QCOMPARE(visibleNames({c.List.begin() + 1, c.List.end()}), pair.second);
    }
}

void TestCalcPage::converterFollowsTypingPickingAndPasting()
{
    auto form = makeForm();
    CalculationsPage &c = *form->page<CalculationsPage>();

    // Picking a unit with no value leaves the result alone.
    c.List[2]->setCurrentRow(0);
    QCOMPARE(c.TextBoxM2->text(), QStringLiteral("0"));

    clickTab(c.TabStrip3, 4); // mass: kilogram to gram
    QTest::keyClicks(c.TextBoxM1, QStringLiteral("2"));
    QCOMPARE(c.TextBoxM2->text(), QStringLiteral("2000"));
    // The odd list of a pair holds the unit converted from. The 2 already typed is converted again
    // at once, and 2 pounds are 907.18474 g.
    c.List[9]->setCurrentRow(11); // pound
    QCOMPARE(c.TextBoxM2->text(), QStringLiteral("907.18474"));
    QTest::keyClick(c.TextBoxM1, Qt::Key_Backspace);
    QCOMPARE(c.TextBoxM2->text(), QStringLiteral("0"));

    clickTab(c.TabStrip3, 6); // pressure: pascal to bar
    c.List[15]->setCurrentRow(6);
    c.List[16]->setCurrentRow(8);
    // insert sends no key event, so the result can follow only if the conversion hangs on the
    // change of text and not on the keyboard.
    c.TextBoxM1->insert(QStringLiteral("1")); // as a paste with the mouse does
    QCOMPARE(c.TextBoxM2->text(), QStringLiteral("760"));

    clickTab(c.TabStrip3, 7); // energy: joule to calorie
    // A lone minus is no number yet, so the result is empty. An empty input shows "0" instead.
    QTest::keyClicks(c.TextBoxM1, QStringLiteral("-"));
    QCOMPARE(c.TextBoxM2->text(), QString());
    QTest::keyClicks(c.TextBoxM1, QStringLiteral("4.184"));
    QCOMPARE(c.TextBoxM2->text(), QStringLiteral("-1"));
    form->shared->Decimals = 4;
    // The arrow key changes no text, and still it brings the new decimals setting to the input and
    // the result box.
    QTest::keyClick(c.TextBoxM1, Qt::Key_Left);
    QCOMPARE(c.TextBoxM1->decimals(), qint16(4));
    QCOMPARE(c.TextBoxM2->decimals(), qint16(4));

    clickTab(c.TabStrip3, 5); // temperature: Celsius to Fahrenheit
    // 100 . 1.8 + 32 = 212, and with kelvin chosen below 100 + 273.15 = 373.15.
    QTest::keyClicks(c.TextBoxM1, QStringLiteral("100"));
    QCOMPARE(c.TextBoxM2->text(), QStringLiteral("212"));
    c.List[8]->setCurrentRow(2);
    QCOMPARE(c.TextBoxM2->text(), QStringLiteral("373.15"));
    QVERIFY(m_messages.isEmpty());
}

void TestCalcPage::converterRefusesImpossibleTemperatures_data()
{
    // Units: 0 Celsius, 1 Fahrenheit, 2 kelvin. "\b" is the backspace key.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("refused");
    // The minus alone passes. The 5 makes -5 K, which is below zero kelvin.
    QTest::newRow("kelvin, at the second key") << 2 << 0 << "-5" << "" << true;
    // -27 is still possible and -274 is below -273.15, so the refusal comes with the last digit.
    QTest::newRow("Celsius, at the key that crosses") << 0 << 1 << "-274" << "" << true;
    QTest::newRow("Celsius, far below") << 0 << 2 << "-300" << "" << true;
    QTest::newRow("Fahrenheit, below") << 1 << 2 << "-460" << "" << true;
    // The backspace leaves -27, and the result returns: -27 . 1.8 + 32 = -16.6.
    QTest::newRow("back above with backspace") << 0 << 1 << "-274\b" << "-16.6" << false;
    // The limit itself is allowed: -273.15 . 1.8 + 32 = -459.67. Rounding in the comparison must
    // not turn it into a refusal.
    QTest::newRow("absolute zero itself") << 0 << 1 << "-273.15" << "-459.67" << false;
    QTest::newRow("a minus alone") << 2 << 0 << "-" << "" << false;
}

void TestCalcPage::converterRefusesImpossibleTemperatures()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, keys);
    QFETCH(QString, result);
    QFETCH(bool, refused);
    auto form = makeForm();
    CalculationsPage &c = *form->page<CalculationsPage>();
    clickTab(c.TabStrip3, 5);
    c.List[7]->setCurrentRow(from);
    c.List[8]->setCurrentRow(to);
    QTest::keyClicks(c.TextBoxM1, keys);
    // No box interrupts the typing, and what was typed stays as typed.
    QVERIFY(m_messages.isEmpty());
    // Removes the erased digit together with its backspace, so "-274\b" is expected as "-27". The
    // other rows do not contain that pair and are compared unchanged.
    QCOMPARE(c.TextBoxM1->text(), QString(keys).remove(QStringLiteral("4\b")));
    QCOMPARE(c.TextBoxM2->text(), result);
    // The refusal stands in the status bar, where it does not stop the typing, and has to be gone
    // once the value is possible again.
    QCOMPARE(form->statusBar()->currentMessage(), refused ? CalcMessage::BelowAbsoluteZero : QString());
}

void TestCalcPage::converterRefusalFollowsTheValue()
{
    auto form = makeForm();
    CalculationsPage &c = *form->page<CalculationsPage>();
    QStatusBar *status = form->statusBar();
    clickTab(c.TabStrip3, 5); // Celsius to Fahrenheit

    // A value that a unit chosen afterwards makes impossible, and possible again.
    QTest::keyClicks(c.TextBoxM1, QStringLiteral("-10"));
    QCOMPARE(c.TextBoxM2->text(), QStringLiteral("14"));
    // The same -10 is now read as kelvin and becomes impossible. The input stays, so that going
    // back to Celsius can bring back -10 . 1.8 + 32 = 14.
    c.List[7]->setCurrentRow(2);
    QCOMPARE(status->currentMessage(), CalcMessage::BelowAbsoluteZero);
    QCOMPARE(c.TextBoxM1->text(), QStringLiteral("-10"));
    QCOMPARE(c.TextBoxM2->text(), QString());
    c.List[7]->setCurrentRow(0);
    QCOMPARE(status->currentMessage(), QString());
    QCOMPARE(c.TextBoxM2->text(), QStringLiteral("14"));

    // Another category, or another page, takes the refusal away with the value it refused.
    c.List[7]->setCurrentRow(2);
    QCOMPARE(status->currentMessage(), CalcMessage::BelowAbsoluteZero);
    clickTab(c.TabStrip3, 4);
    QCOMPARE(status->currentMessage(), QString());
    clickTab(c.TabStrip3, 5);
    c.List[7]->setCurrentRow(2);
    QTest::keyClicks(c.TextBoxM1, QStringLiteral("-1"));
    QCOMPARE(status->currentMessage(), CalcMessage::BelowAbsoluteZero);
    form->show();
    // The message belongs to the converter's value and would mean nothing on the solvents page, so
    // changing the page has to clear it.
    ShowPage(*form, form->frmsolv);
    QCOMPARE(status->currentMessage(), QString());
    QCOMPARE(form->statusPanel1->text(), QStringLiteral("Solvents"));
    QVERIFY(m_messages.isEmpty());
}

void TestCalcPage::resultBoxDiscardsMinusAndPoint()
{
    auto form = makeForm();
    CalculationsPage &c = *form->page<CalculationsPage>();
    QVERIFY(c.TextBoxM2->isLocked());
    int key = '-';
    // The handler is called directly, to see what it does to the key itself: minus and point
    // become 0, and a digit is left alone.
    c.TextBoxM2_KeyPress(key);
    QCOMPARE(key, 0);
    key = '.';
    c.TextBoxM2_KeyPress(key);
    QCOMPARE(key, 0);
    key = '5';
    c.TextBoxM2_KeyPress(key);
    QCOMPARE(key, int('5'));
    // The handler lets the 5 through, but the box is locked, so the "0" set by makeForm stays.
    QTest::keyClicks(c.TextBoxM2, QStringLiteral("-.5"));
    QCOMPARE(c.TextBoxM2->text(), QStringLiteral("0"));
}

void TestCalcPage::commaDecimalLocale()
{
    // Set before the window is built, so that the page is made as well as used under this locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto form = makeForm();
    CalculationsPage &c = *form->page<CalculationsPage>();
    QTest::keyClicks(c.TextBoxM4, QStringLiteral("1"));
    QTest::keyClicks(c.TextBoxM5, QStringLiteral("3"));
    c.Command8[0]->click();
    QCOMPARE(c.TextBoxM3->text(), QStringLiteral("0,333333333333333"));

    clickTab(c.TabStrip4, 5);
    QTest::keyClicks(c.TextBoxM7[0], QStringLiteral("0,2"));
    QCOMPARE(c.TextBoxM7[0]->text(), QStringLiteral("0,2"));
    QCOMPARE(c.TextBoxM7[1]->text(), QStringLiteral("0,8"));
    QTest::keyClicks(c.TextBoxM7[4], QStringLiteral("46,07"));
    QTest::keyClicks(c.TextBoxM7[5], QStringLiteral("18,015"));
    c.Command8[0]->click();
    // Xm1 = 0.2 . 46.07 / (0.2 . 46.07 + 0.8 . 18.015) = 9.214 / 23.626, about 0.39, and Xm2 is
    // the rest up to 1.
    QCOMPARE(c.TextBoxM7[2]->text(), QStringLiteral("0,389994074324896"));
    QCOMPARE(c.TextBoxM7[3]->text(), QStringLiteral("0,610005925675104"));

    clickTab(c.TabStrip3, 1);
    QTest::keyClicks(c.TextBoxM1, QStringLiteral("1,5"));
    QCOMPARE(c.TextBoxM2->text(), QStringLiteral("1500"));
    QVERIFY(m_messages.isEmpty());

    // The point key types the comma here, not nothing: "5.844" must not become 5844.
    clickTab(c.TabStrip4, 1);
    QTest::keyClicks(c.TextBoxM4, QStringLiteral("5.844"));
    QCOMPARE(c.TextBoxM4->text(), QStringLiteral("5,844"));
}

void TestCalcPage::shippedUnitListsFollowTheFactorTables_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("selected");
    // Element 0 is a filler, so that selected[k] belongs to list k. Lists 7 and 8, for example,
    // start on rows 0 and 1, Celsius and Fahrenheit.
    const int selected[17] = {0, 0, 3, 2, 5, 0, 1, 0, 1, 2, 5, 0, 3, 0, 2, 3, 4};
    for (int k = 1; k <= 16; ++k)
        QTest::addRow("List%d", k) << k << selected[k];
}

void TestCalcPage::shippedUnitListsFollowTheFactorTables()
{
    // The converter takes a list position for the unit of that slot of its table; the
    // unit names come from the shipped options file. Each position must name the unit
    // whose factor the slot holds, or every conversion with it is wrong.
    QFETCH(int, list);
    QFETCH(int, selected);
    // The first row loads the window and the later ones reuse it. If a step fails before the
    // window is made, m_started stays empty and the next row tries again.
    if (!m_started) {
        // The folder with the settings, the database and the options file comes from the
        // environment, so LABRIK_APP_DIR must be set for this test.
        const QString folder = qEnvironmentVariable("LABRIK_APP_DIR");
        QVERIFY(loadProgramSettings(folder));
        setProgramFolderForTesting(folder);
        QCOMPARE(OpenDatabase(folder), OpenDatabaseResult::Opened);
        m_started = std::make_unique<Form1>();
        // The load step runs while the database is open. It can be closed straight afterwards,
        // because the unit lists keep their entries.
        m_started->Form1_Load();
        CloseDatabase();
        UnloadSplash();
        // Loading the shipped files must not raise a message box. This is seen by the row that
        // does the loading, as init empties the list before each later one.
        QCOMPARE(m_messages, QStringList());
    }
    QListWidget *units = m_started->page<CalculationsPage>()->List[size_t(list)];
    const QStringList symbols = symbolsOfList(list);
    // Checked before the loop, which reads an item for each symbol and would get a null item from
    // a shorter list.
    QCOMPARE(units->count(), symbols.size());
    // A name wider than the list beside its scroll bar is cut off behind a sideways
    // scroll bar, and the symbol at its end is what the user reads.
    QStyle *style = units->style();
    const int textMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, units) + 1;
    // What is left for the text once the frame on both sides, the scroll bar and a margin at each
    // end are taken off. A list 150 wide with a frame of 1, a bar of 16 and margins of 3 leaves
    // 150 - 2 - 16 - 6 = 126.
    const int room = units->width() - 2 * units->frameWidth() - style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, units)
                     - 2 * textMargin;
    for (int slot = 0; slot < symbols.size(); ++slot) {
        const QString name = units->item(slot)->text();
        // The space and the opening bracket are part of the comparison, so a name ending in "
        // (kg)" does not pass for the unit g.
        QVERIFY2(name.endsWith(QStringLiteral(" (%1)").arg(symbols[slot])),
                 qPrintable(QStringLiteral("slot %1 holds \"%2\", not the unit %3").arg(slot).arg(name, symbols[slot])));
        const int width = units->fontMetrics().horizontalAdvance(name);
        QVERIFY2(width <= room, qPrintable(QStringLiteral("\"%1\" needs %2 px, the list has %3").arg(name).arg(width).arg(room)));
    }
    // The row selected after loading must be the start unit of the table above, the same for a
    // user who opens the program.
    QCOMPARE(units->currentRow(), selected);
}

// Supplies main with the application object that widgets need. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestCalcPage)
#include "tst_calculations_page.moc"
