/*
 * Runs command ids against a complete window and checks what the user would see: the frame on
 * show, the status text, the tab, the spectroscopy mode, the find bar and which commands are
 * enabled. Nearly all tests build their own CommandFixture, so no window state passes between
 * them, and init resets the global options and settings. The table tests bring the window to a
 * known state, add something a command could destroy, run one command and compare. The others call
 * the shared procedures directly or act on a control. The tests are started through
 * runCommandTests.
 */
#include "CommandFixture.h"

#include "widgets/MatchCaseBox.h"
#include "shell/CommandDispatch.h"
#include "widgets/GridLines.h"
#include "shell/MainWindowProcedures.h"
#include "shell/Options.h"
#include "shell/Settings.h"

#include <QtTest>

using namespace Labrik;
using namespace Labrik::TestSupport;

// Command dispatch, page switching, command states and the shared window procedures.
class TestCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void everyCommand_data();
    void everyCommand();
    void guards_data();
    void guards();
    void findBarOpening_data();
    void findBarOpening();
    void commandStates_data();
    void commandStates();
    void laterWindowsDisabledUntilWired_data();
    void laterWindowsDisabledUntilWired();

    void closeSearchPanel_data();
    void closeSearchPanel();
    void clearCharts();
    void helpTips_data();
    void helpTips();
    void gridLinesSwitchTheSameListsBothWays();
    void gridLinesAreDrawnAndTakenAway();
    void modeChosenInTheListIsShown();
};

namespace {
// The state every command of the table starts from: the spectroscopy page was left in
// its IR-charts mode, the solvents page is on show on its "Drying" tab, and the find
// bar is open on it with a search typed.
void startState(CommandFixture &f)
{
    // The order matters. The first command leaves mode 2 behind, the second selects tab 5, and the
    // find bar comes last because switching pages closes it.
    ExecuteCommand(f.form, CmdIrCharts);
    ExecuteCommand(f.form, CmdSolventsDrying);
    ExecuteCommand(f.form, CmdFind);
    // Text that a page switch has to empty: everyCommand expects "ace" while the bar is open and
    // nothing once it is closed.
    f.form.findBar->TextBoxM6->setText(QStringLiteral("ace"));
}
} // namespace

void TestCommands::init()
{
    // Every option goes back to an empty value, so what helpTips stores does not reach a later
    // test.
    OptionValues = QVector<QVariant>(OptionCount);
    ProgramSettings s;
    // The web site row compares the opened URL with this one.
    s.webSite = QStringLiteral("https://labrik.example.org/");
    setProgramSettings(s);
    AppFolder = QString::fromLocal8Bit(qgetenv("LABRIK_APP_DIR")); // holds the help pages
}

void TestCommands::everyCommand_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("status");
    // Read even when another page is on show, so 5 in a row for another page means that the
    // solvents tab was left alone.
    QTest::addColumn<int>("tab");
    // The index in the mode list. It is 2 from the start state unless the command chooses a mode.
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("findOpen");
    // Whether Shape2(10) and Shape2(11) are on show; only the elements row expects them.
    QTest::addColumn<bool>("shapes");
    // The word a target records in calls, "help" or "web" for a URL handed to the opener, or empty
    // when nothing is passed on.
    QTest::addColumn<QString>("call");

    const QString solv = QStringLiteral("frmsolv");
    const QString help = QStringLiteral("help");
    const QString web = QStringLiteral("web");
    // Commands that are not page switches leave the page, its tab and the open bar alone.
    QTest::newRow("1005 exit") << 1005 << solv << "Solvents" << 5 << 2 << true << false << "exit";
    QTest::newRow("1058 options") << 1058 << solv << "Solvents" << 5 << 2 << true << false << "options";
    // The page is already on show and keeps tab 5, yet the find bar closes: this command does its
    // work even when there is nothing to switch.
    QTest::newRow("1106 solvents") << 1106 << solv << "Solvents" << 5 << 2 << false << false << "";
    QTest::newRow("1108 elements") << 1108 << "Frametable" << "Elements" << 5 << 2 << false << true << "";
    QTest::newRow("1109 biochemistry") << 1109 << "frmbioch" << "Biochemistry" << 5 << 2 << false << false << "";
    QTest::newRow("1111 spectroscopy") << 1111 << "frmana" << "Spectroscopy" << 5 << 2 << false << false << "";
    QTest::newRow("1113 solutions") << 1113 << "frmsolution" << "Solutions" << 5 << 2 << false << false << "";
    // The ids of the solvents tabs do not follow the tab order: 1119, 1116, 1115, 1133, 1118 and
    // 1117 select tabs 1 to 6.
    QTest::newRow("1115 nmr") << 1115 << solv << "Solvents" << 3 << 2 << false << false << "";
    QTest::newRow("1116 miscibility") << 1116 << solv << "Solvents" << 2 << 2 << false << false << "";
    QTest::newRow("1117 cooling") << 1117 << solv << "Solvents" << 6 << 2 << false << false << "";
    QTest::newRow("1118 drying") << 1118 << solv << "Solvents" << 5 << 2 << false << false << "";
    QTest::newRow("1119 properties") << 1119 << solv << "Solvents" << 1 << 2 << false << false << "";
    QTest::newRow("1120 calculations") << 1120 << "Frame2" << "Calculations" << 5 << 2 << false << false << "";
    // Find on an open bar keeps it open with the typed text in it.
    QTest::newRow("1121 find") << 1121 << solv << "Solvents" << 5 << 2 << true << false << "";
    QTest::newRow("1122 about") << 1122 << solv << "Solvents" << 5 << 2 << true << false << "about";
    QTest::newRow("1123 help") << 1123 << solv << "Solvents" << 5 << 2 << true << false << help;
    QTest::newRow("1124 save") << 1124 << solv << "Solvents" << 5 << 2 << true << false << "save";
    QTest::newRow("1125 reserved") << 1125 << solv << "Solvents" << 5 << 2 << true << false << "";
    QTest::newRow("1131 donate") << 1131 << "frmdon" << "Donate" << 5 << 2 << false << false << "";
    QTest::newRow("1132 references") << 1132 << "frmbiblio" << "References" << 5 << 2 << false << false << "";
    QTest::newRow("1133 mass spectrometry") << 1133 << solv << "Solvents" << 4 << 2 << false << false << "";
    QTest::newRow("1134 web site") << 1134 << solv << "Solvents" << 5 << 2 << true << false << web;
    QTest::newRow("1135 updates") << 1135 << solv << "Solvents" << 5 << 2 << true << false << "updates";
    QTest::newRow("1138 polymers") << 1138 << "frmpolym" << "Polymers" << 5 << 2 << false << false << "";
    QTest::newRow("1139 reactions") << 1139 << "frmrea" << "Reactions" << 5 << 2 << false << false << "";
    QTest::newRow("1141 electronics") << 1141 << "frmelec" << "Electronics" << 5 << 2 << false << false << "";
    // These four ids select modes 0 to 3 in order, so the mode is the id less 1142.
    QTest::newRow("1142 proton nmr") << 1142 << "frmana" << "Spectroscopy" << 5 << 0 << false << false << "";
    QTest::newRow("1143 carbon nmr") << 1143 << "frmana" << "Spectroscopy" << 5 << 1 << false << false << "";
    // Mode 2 is already set from the start state, but the page is hidden, so the command still has
    // to show it and close the bar.
    QTest::newRow("1144 ir charts") << 1144 << "frmana" << "Spectroscopy" << 5 << 2 << false << false << "";
    QTest::newRow("1145 ir table") << 1145 << "frmana" << "Spectroscopy" << 5 << 3 << false << false << "";
    // Ids the program does not know change nothing.
    for (int id : {0, -1, 1004, 1006, 1107, 1110, 1146, 99999})
        QTest::addRow("unknown %d", id) << id << solv << "Solvents" << 5 << 2 << true << false << "";
}

void TestCommands::everyCommand()
{
    QFETCH(int, id);
    QFETCH(QString, page);
    QFETCH(QString, status);
    QFETCH(int, tab);
    QFETCH(int, mode);
    QFETCH(bool, findOpen);
    QFETCH(bool, shapes);
    QFETCH(QString, call);

    CommandFixture f;
    f.form.findBar->TextBoxM6->setEnabled(true);
    startState(f);
    // The setup calls ExecuteCommand directly; the command under test enters through the command
    // bars, so both ways in are used.
    f.form.commandBars->execute(id);

    // Comparing with a list of one name also catches an old frame that stayed on show beside the
    // new one.
    QCOMPARE(f.shownPages(), QStringList{page});
    QCOMPARE(f.form.statusPanel1->text(), status);
    QCOMPARE(f.tab(), tab);
    QCOMPARE(f.mode(), mode);
    QCOMPARE(f.findBarOpen(), findOpen);
    // Closing the bar includes emptying its text and its caption; an open bar must keep both.
    QCOMPARE(f.form.findBar->TextBoxM6->text(), findOpen ? QStringLiteral("ace") : QString());
    QCOMPARE(f.form.findBar->statusPanel3->text(), findOpen ? QStringLiteral("           Find :") : QString());
    QCOMPARE(!f.widget(QStringLiteral("Shape2(10)"))->isHidden(), shapes);
    QCOMPARE(!f.widget(QStringLiteral("Shape2(11)"))->isHidden(), shapes);
    // Expected for every id, known or not.
    QVERIFY(f.form.frmrech->isHidden());

    // What the command handed to other parts of the program.
    QStringList expectedCalls;
    // Help and web site pages go to the URL opener, not to a target, so they are looked for in
    // opened and calls has to stay empty.
    if (call == QLatin1String("help")) {
        QCOMPARE(f.opened.size(), 1);
        QVERIFY(f.opened.first().isLocalFile());
        // Only the end of the path is compared, since the folder before it depends on where the
        // tests run.
        QVERIFY(f.opened.first().toLocalFile().endsWith(QLatin1String("help/index.html")));
    } else if (call == QLatin1String("web")) {
        QCOMPARE(f.opened, QList<QUrl>{QUrl(programSettings().webSite)});
    } else {
        QVERIFY(f.opened.isEmpty());
        if (!call.isEmpty())
            expectedCalls << call;
    }
    QCOMPARE(f.calls, expectedCalls);
    QVERIFY2(f.prompts.isEmpty(), qPrintable(f.prompts.join(QLatin1Char('|'))));
    // The options and about windows keep the main window disabled while they are open.
    const bool secondaryWindow = call == QLatin1String("options") || call == QLatin1String("about");
    // The recording targets open no window that could enable the form again, so the disabled state
    // is still there to be seen.
    QCOMPARE(f.form.isEnabled(), !secondaryWindow);
}

void TestCommands::guards_data()
{
    // Run in turn after the test's own start, which is the properties tab and then proton NMR.
    // Rows that touch neither therefore expect tab 1 and mode 0.
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("unchanged"); // find bar and charts as they were

    // The mode is right and the page is on show, so the command has nothing to do and must spare
    // the find bar and the charts.
    QTest::newRow("proton nmr while proton nmr on show") << QList<int>{1142} << 1142 << "frmana" << 1 << 0 << true;
    QTest::newRow("proton nmr while ir table on show") << QList<int>{1145} << 1142 << "frmana" << 1 << 0 << false;
    // The mode is still 0, but 1120 put the calculations page on show. A matching mode alone must
    // not stop the command, or the page would stay hidden.
    QTest::newRow("proton nmr while page hidden in mode 0")
        << QList<int>{1142, 1120} << 1142 << "frmana" << 1 << 0 << false;
    QTest::newRow("ir table while ir table on show") << QList<int>{1145} << 1145 << "frmana" << 1 << 3 << true;
    QTest::newRow("carbon nmr while proton nmr on show") << QList<int>{1142} << 1143 << "frmana" << 1 << 1 << false;
    QTest::newRow("ir charts while ir table on show") << QList<int>{1145} << 1144 << "frmana" << 1 << 2 << false;
    QTest::newRow("ir table while ir charts on show") << QList<int>{1144} << 1145 << "frmana" << 1 << 3 << false;
    QTest::newRow("ir charts while ir charts on show") << QList<int>{1144} << 1144 << "frmana" << 1 << 2 << true;
    // The general command asks only for the page, so mode 1 stays and nothing is cleared.
    QTest::newRow("spectroscopy while on show") << QList<int>{1143} << 1111 << "frmana" << 1 << 1 << true;
    // 1145 sets mode 3 and 1106 hides the page; 1111 then brings it back still in mode 3.
    QTest::newRow("spectroscopy back in its last mode")
        << QList<int>{1145, 1106} << 1111 << "frmana" << 1 << 3 << false;
    QTest::newRow("reactions while on show") << QList<int>{1139} << 1139 << "frmrea" << 1 << 0 << true;
    // Unlike spectroscopy and reactions, the solvents and elements pages have no such exception:
    // repeating their command closes the bar and clears the charts.
    QTest::newRow("solvents while on show") << QList<int>{1106} << 1106 << "frmsolv" << 1 << 0 << false;
    // 1118 selects tab 5 and 1120 leaves the page; the plain solvents command returns to tab 5
    // instead of going to the first.
    QTest::newRow("solvents keeps the drying tab") << QList<int>{1118, 1120} << 1106 << "frmsolv" << 5 << 0 << false;
    // The same way back as above, but 1119 names a tab, so the kept 5 gives way to 1.
    QTest::newRow("properties after drying") << QList<int>{1118, 1120, 1106} << 1119 << "frmsolv" << 1 << 0 << false;
    QTest::newRow("nmr while nmr selected") << QList<int>{1115} << 1115 << "frmsolv" << 3 << 0 << false;
    QTest::newRow("elements while on show") << QList<int>{1108} << 1108 << "Frametable" << 1 << 0 << false;
}

void TestCommands::guards()
{
    QFETCH(QList<int>, before);
    QFETCH(int, id);
    QFETCH(QString, page);
    QFETCH(int, tab);
    QFETCH(int, mode);
    QFETCH(bool, unchanged);

    CommandFixture f;
    // Sets tab and mode outright, so the expected numbers do not depend on how the window starts
    // up.
    ExecuteCommand(f.form, CmdSolventsProperties);
    ExecuteCommand(f.form, CmdProtonNmr);
    for (int step : before)
        ExecuteCommand(f.form, step);
    // Something to lose: an open find bar and drawn charts.
    ExecuteCommand(f.form, CmdFind);
    auto *title = qobject_cast<QLabel *>(f.widget(QStringLiteral("Label20")));
    auto *picture = qobject_cast<QLabel *>(f.widget(QStringLiteral("Label55")));
    // Sample texts take the place of drawn charts: a command that clears empties both labels, a
    // skipped one leaves them.
    title->setText(QStringLiteral("Alkanes"));
    picture->setText(QStringLiteral("Aldol reaction"));
    f.widget(QStringLiteral("Label24"))->show();
    f.widget(QStringLiteral("VScroll10"))->setEnabled(true);
    // Null when the page made its own canvas; the clear count is then left out and the other
    // checks still hold.
    auto *canvas = dynamic_cast<CountingCanvas *>(f.form.page<SpectroscopyPage>()->Picture3);
    // The commands above may have cleared the canvas already, so only a rise over this number
    // tells about the command under test.
    const int clearsBefore = canvas ? canvas->clears : 0;

    ExecuteCommand(f.form, id);

    QCOMPARE(f.shownPages(), QStringList{page});
    QCOMPARE(f.tab(), tab);
    QCOMPARE(f.mode(), mode);
    // One flag serves this check and those that follow, because closing the bar and clearing the
    // charts go together: a command does both or neither.
    QCOMPARE(f.findBarOpen(), unchanged);
    QCOMPARE(title->text().isEmpty(), !unchanged);
    QCOMPARE(picture->text().isEmpty(), !unchanged);
    QCOMPARE(f.widget(QStringLiteral("Label24"))->isHidden(), !unchanged);
    QCOMPARE(f.widget(QStringLiteral("VScroll10"))->isEnabled(), unchanged);
    // Only a rise matters here, not its size; clearCharts checks that one call clears once.
    if (canvas)
        QCOMPARE(canvas->clears == clearsBefore, unchanged);
    // The mode's own list is the one on show.
    const QStringList modeLists{QStringLiteral("ListView3(15)"), QStringLiteral("ListView3(16)"),
                                QStringLiteral("ListView3(5)"), QStringLiteral("ListView3(27)")};
    // The position in modeLists is the mode: in mode 2, ListView3(5) is on show and the other
    // three are hidden. This holds on other pages too, since isHidden() ignores a hidden parent,
    // so the solvents rows still find the list of mode 0 not hidden.
    for (int m = 0; m < 4; ++m)
        QCOMPARE(!f.widget(modeLists.at(m))->isHidden(), m == mode);
    // The rest of the mode's layout came with it: the IR table's band, or the chart side.
    if (f.shownPages() == QStringList{QStringLiteral("frmana")}) {
        // Modes 0 to 2 share the chart side. Mode 3 shows frmirb instead, hides VScroll10 and
        // grdFrame17(0), and disables Command1.
        QCOMPARE(!f.widget(QStringLiteral("frmirb"))->isHidden(), mode == 3);
        QCOMPARE(!f.widget(QStringLiteral("VScroll10"))->isHidden(), mode != 3);
        QCOMPARE(f.widget(QStringLiteral("Command1"))->isEnabled(), mode != 3);
        QCOMPARE(!f.widget(QStringLiteral("grdFrame17(0)"))->isHidden(), mode != 3);
    }
}

void TestCommands::findBarOpening_data()
{
    QTest::addColumn<int>("page");
    // True where the bar searches for typed text, false on the elements page, where a name is
    // picked from a list.
    QTest::addColumn<bool>("textSearch");

    QTest::newRow("solvents properties") << int(CmdSolventsProperties) << true;
    QTest::newRow("solvents mass spectrometry") << int(CmdSolventsMassSpec) << true;
    QTest::newRow("elements") << int(CmdElements) << false;
}

void TestCommands::findBarOpening()
{
    QFETCH(int, page);
    QFETCH(bool, textSearch);

    CommandFixture f;
    f.form.show();
    ExecuteCommand(f.form, page);
    FindBar &bar = *f.form.findBar;
    auto *elementNames = qobject_cast<QComboBox *>(f.widget(QStringLiteral("Combo2(3)")));
    // Nothing is chosen beforehand, so the check for -1 at the end shows that opening the bar
    // picks no element.
    elementNames->setCurrentIndex(-1);
    bar.Command11[1]->setEnabled(true); // the search handlers' choice; opening must not touch it

    // The second round opens a bar that is already open and has to end in the same state as the
    // first.
    for (int time = 1; time <= 2; ++time) {
        ExecuteCommand(f.form, CmdFind);
        QVERIFY(!bar.Picture2->isHidden());
        QCOMPARE(bar.statusPanel3->text(), QStringLiteral("           Find :"));
        QCOMPARE(!bar.TextBoxM6->isHidden(), textSearch);
        QCOMPARE(!bar.Command11[0]->isHidden(), textSearch);
        QCOMPARE(!bar.Command11[1]->isHidden(), textSearch);
        QCOMPARE(!bar.case1->isHidden(), textSearch);
        // The name list and the text controls exclude each other: where one is on show the other
        // is hidden.
        QCOMPARE(!elementNames->isHidden(), !textSearch);
        // With text search the user can type at once. On the elements page the text box is hidden
        // and must not hold the focus.
        QCOMPARE(f.form.focusWidget() == bar.TextBoxM6, textSearch);
        QVERIFY(bar.Text1->isHidden());
        QVERIFY(bar.Text2->isHidden());
        QVERIFY(bar.ListView2_6->isHidden());
        // The first button is disabled, while the second keeps the enabled state given to it
        // before the bar was opened.
        QVERIFY(!bar.Command11[0]->isEnabled());
        QVERIFY(bar.Command11[1]->isEnabled());
        QCOMPARE(elementNames->currentIndex(), -1);
    }
}

void TestCommands::commandStates_data()
{
    QTest::addColumn<int>("command");
    // True for the elements page and for solvents tabs 1 and 4, false elsewhere.
    QTest::addColumn<bool>("find");
    QTest::addColumn<bool>("save");

    QTest::newRow("solvents properties") << 1119 << true << true;
    QTest::newRow("solvents miscibility") << 1116 << false << true;
    QTest::newRow("solvents nmr") << 1115 << false << true;
    QTest::newRow("solvents mass spectrometry") << 1133 << true << true;
    QTest::newRow("solvents drying") << 1118 << false << true;
    QTest::newRow("solvents cooling") << 1117 << false << true;
    QTest::newRow("elements") << 1108 << true << true;
    QTest::newRow("biochemistry") << 1109 << false << true;
    QTest::newRow("solutions") << 1113 << false << true;
    QTest::newRow("calculations") << 1120 << false << true;
    QTest::newRow("spectroscopy proton nmr") << 1142 << false << false;
    QTest::newRow("spectroscopy carbon nmr") << 1143 << false << false;
    QTest::newRow("spectroscopy ir charts") << 1144 << false << false;
    // Of the four spectroscopy modes only the table can be saved; the three chart modes expect
    // false.
    QTest::newRow("spectroscopy ir table") << 1145 << false << true;
    QTest::newRow("reactions") << 1139 << false << false;
    QTest::newRow("polymers") << 1138 << false << false;
    QTest::newRow("electronics") << 1141 << false << false;
    QTest::newRow("references") << 1132 << false << false;
    QTest::newRow("donate") << 1131 << false << false;
}

void TestCommands::commandStates()
{
    QFETCH(int, command);
    QFETCH(bool, find);
    QFETCH(bool, save);

    CommandFixture f;
    ExecuteCommand(f.form, command);
    // The solvents tabs show their own lists; only two of them are searchable.
    if (f.shownPages() == QStringList{QStringLiteral("frmsolv")}) {
        // Visibility is set by hand from the tab number: tab 1 shows ListView1, tab 4 shows
        // ListView3(26), and the other tabs show neither, which is why they expect Find to be
        // disabled.
        f.widget(QStringLiteral("ListView1"))->setVisible(f.tab() == 1);
        f.widget(QStringLiteral("ListView3(26)"))->setVisible(f.tab() == 4);
    }
    // The answer has three values: enabled, disabled, or none for an id whose state is not decided
    // here. Comparing whole optionals keeps "none" from passing as "disabled".
    QCOMPARE(UpdateCommandState(f.form, CmdFind), std::optional<bool>(find));
    QCOMPARE(UpdateCommandState(f.form, CmdSaveHtml), std::optional<bool>(save));
    // Disabled on every page, whatever the row.
    QCOMPARE(UpdateCommandState(f.form, CmdReserved), std::optional<bool>(false));
    // Real commands such as 1106 and an unknown id such as 1006 alike get no answer, so their
    // items keep the state they have.
    for (int untouched : {1005, 1106, 1108, 1111, 1123, 1131, 1134, 1142, 1145, 1006})
        QCOMPARE(UpdateCommandState(f.form, untouched), std::nullopt);

    // The same state reaches the menu and tool-bar items.
    f.form.commandBars->loadLayout(f.form, QString::fromLocal8Bit(qgetenv("LABRIK_SOURCE_DIR"))
                                              + QStringLiteral("/assets/program/menuc_uk.xcb"));
    // Comes after the layout is loaded, since the items that receive the states are made from it.
    f.form.commandBars->refreshStates();
    // One command can have several items, in a menu and on a tool bar, and they all have to agree.
    for (QAction *action : f.form.commandBars->actionsFor(CmdFind))
        QCOMPARE(action->isEnabled(), find);
    for (QAction *action : f.form.commandBars->actionsFor(CmdSaveHtml))
        QCOMPARE(action->isEnabled(), save);
    QVERIFY(f.prompts.isEmpty());
}

void TestCommands::laterWindowsDisabledUntilWired_data()
{
    QTest::addColumn<int>("id");
    // A page on which the command is enabled once it has a target. Saving depends on the page, so
    // its row uses the elements page, where it is allowed.
    QTest::addColumn<int>("page");
    QTest::newRow("options") << int(CmdOptions) << int(CmdSolvents);
    QTest::newRow("about") << int(CmdAbout) << int(CmdSolvents);
    QTest::newRow("update check") << int(CmdCheckUpdates) << int(CmdSolvents);
    QTest::newRow("save as html") << int(CmdSaveHtml) << int(CmdElements);
}

void TestCommands::laterWindowsDisabledUntilWired()
{
    QFETCH(int, id);
    QFETCH(int, page);

    CommandFixture f;
    ExecuteCommand(f.form, page);
    // Shows first that the page allows the command, so the false that follows can only come from
    // the target taken away.
    QCOMPARE(UpdateCommandState(f.form, id), std::optional<bool>(true));
    // A default CommandTargets replaces the fixture's lambdas, so no command has anything to call.
    f.form.commandBars->targets = CommandTargets{};
    QCOMPARE(UpdateCommandState(f.form, id), std::optional<bool>(false));
    ExecuteCommand(f.form, id); // harmless even if reached
    QCOMPARE(f.shownPages().size(), 1);
    QVERIFY(f.calls.isEmpty());
    // Options and about normally disable the main window. Without a target they must leave it
    // enabled, or the user would be locked out.
    QVERIFY(f.form.isEnabled()); // no window came up to enable it again
}

void TestCommands::closeSearchPanel_data()
{
    QTest::addColumn<bool>("open");
    // Tested both ways because closing must keep the user's choice, not set it to a fixed value.
    QTest::addColumn<bool>("matchCase");
    QTest::newRow("open, match case ticked") << true << true;
    QTest::newRow("open, match case clear") << true << false;
    // Closing a bar that is not open must give the same end state without harm.
    QTest::newRow("closed, match case ticked") << false << true;
}

void TestCommands::closeSearchPanel()
{
    QFETCH(bool, open);
    QFETCH(bool, matchCase);

    CommandFixture f;
    FindBar &bar = *f.form.findBar;
    auto *elementNames = qobject_cast<QComboBox *>(f.widget(QStringLiteral("Combo2(3)")));
    ExecuteCommand(f.form, CmdSolventsProperties);
    if (open) {
        ExecuteCommand(f.form, CmdFind);
        // Opening the bar on the solvents page leaves the name list hidden, so it is shown by hand
        // to prove that closing hides it.
        elementNames->show();
        bar.TextBoxM6->setText(QStringLiteral("eth"));
        bar.Command11[0]->setEnabled(true);
        bar.Command11[1]->setEnabled(true);
    }
    // Set outside the block above, so the row with the closed bar also has a tick and a chosen
    // name to check.
    setMatchCaseValue(bar.case1, matchCase);
    elementNames->setCurrentIndex(1);
    // An item made with the list as its parent joins that list and is owned by it.
    new QTreeWidgetItem(bar.ListView2_6, {QStringLiteral("Ethanol")});
    new QTreeWidgetItem(bar.ListView2_6, {QStringLiteral("Methanol")});

    CloseSearchPanel(f.form);

    // The casts give the braced list one element type, which the loop needs; pointers to different
    // widget classes would not compile together.
    for (QWidget *w : {static_cast<QWidget *>(bar.Picture2), static_cast<QWidget *>(bar.TextBoxM6),
                       static_cast<QWidget *>(bar.Command11[0]), static_cast<QWidget *>(bar.Command11[1]), bar.case1,
                       static_cast<QWidget *>(elementNames)})
        QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
    QVERIFY(bar.TextBoxM6->text().isEmpty());
    QVERIFY(bar.statusPanel3->text().isEmpty());
    QCOMPARE(bar.ListView2_6->topLevelItemCount(), 0);
    // The choice of index 1 made above is gone: -1 means that no name is selected.
    QCOMPARE(elementNames->currentIndex(), -1);
    // The tick outlives the closing, unlike the typed text, the found items and the chosen name.
    QCOMPARE(matchCaseValue(bar.case1), matchCase);
    // Only the bar is closed; the page under it and its status text stay as they were.
    QCOMPARE(f.shownPages(), QStringList{QStringLiteral("frmsolv")});
    QCOMPARE(f.form.statusPanel1->text(), QStringLiteral("Solvents"));
}

void TestCommands::clearCharts()
{
    CommandFixture f;
    auto *title = qobject_cast<QLabel *>(f.widget(QStringLiteral("Label20")));
    auto *picture = qobject_cast<QLabel *>(f.widget(QStringLiteral("Label55")));
    title->setText(QStringLiteral("Ketones"));
    picture->setText(QStringLiteral("Diels-Alder"));
    const QStringList axisLabels{QStringLiteral("Label24"), QStringLiteral("Label25"), QStringLiteral("Label26"),
                                 QStringLiteral("Label27")};
    for (const QString &name : axisLabels)
        f.widget(name)->show();
    f.widget(QStringLiteral("VScroll10"))->setEnabled(true);
    f.widget(QStringLiteral("VScroll1"))->setEnabled(true);
    auto *chart = dynamic_cast<CountingCanvas *>(f.form.page<SpectroscopyPage>()->Picture3);
    auto *reaction = dynamic_cast<CountingCanvas *>(f.form.page<ReactionsPage>()->Picture4);
    // Stays 0 and unused when the page has a canvas of its own.
    const int chartClears = chart ? chart->clears : 0;
    const int reactionClears = reaction ? reaction->clears : 0;

    ClearSpectroscopyCharts(f.form);

    QVERIFY(title->text().isEmpty());
    QVERIFY(picture->text().isEmpty());
    for (const QString &name : axisLabels)
        QVERIFY2(f.widget(name)->isHidden(), qPrintable(name));
    // Only this page's slider is disabled. VScroll1 on the reactions page stays enabled although
    // the label and canvas there are cleared as well.
    QVERIFY(!f.widget(QStringLiteral("VScroll10"))->isEnabled());
    QVERIFY(f.widget(QStringLiteral("VScroll1"))->isEnabled());
    // Exactly one more, so a procedure that cleared twice would fail here.
    if (chart)
        QCOMPARE(chart->clears, chartClears + 1);
    if (reaction)
        QCOMPARE(reaction->clears, reactionClears + 1);
}

void TestCommands::helpTips_data()
{
    // The values are matched exactly: 1 sets the tips and 0 clears them, while 0.5, 2 and -1 are
    // neither and leave them untouched.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected"); // "set", "cleared" or "kept"

    QTest::newRow("0 clears") << QVariant(0.0) << "cleared";
    QTest::newRow("empty counts as 0") << QVariant() << "cleared";
    QTest::newRow("1 sets") << QVariant(1.0) << "set";
    QTest::newRow("2 keeps") << QVariant(2.0) << "kept";
    QTest::newRow("-1 keeps") << QVariant(-1.0) << "kept";
    QTest::newRow("0.5 keeps") << QVariant(0.5) << "kept";
}

void TestCommands::helpTips()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);

    CommandFixture f;
    // Each control with the tip it gets when tips are switched on. The one for imgato is put
    // together from a fixed text and the element's name.
    const QList<QPair<QString, QString>> tips{
        {QStringLiteral("cmdhelp"), QStringLiteral("Display captions")},
        {QStringLiteral("cmdpre(0)"), QStringLiteral("Moving left")},
        {QStringLiteral("cmdpre(1)"), QStringLiteral("Moving right")},
        {QStringLiteral("cmdpre(2)"), QStringLiteral("Moving up")},
        {QStringLiteral("cmdpre(3)"), QStringLiteral("Moving down")},
        {QStringLiteral("Command9"), QStringLiteral("Display crystal structure")},
        {QStringLiteral("Picture1"), portraitToolTip()},
        {QStringLiteral("Picture2"), QStringLiteral("Close search engine")},
        {QStringLiteral("imgato"), QStringLiteral("Picture of element Helium")},
        {QStringLiteral("Command1"), QStringLiteral("Display explanation of references")},
    };
    // A marker that is neither empty nor a right tip, so set, cleared and kept can be told apart.
    for (const auto &tip : tips)
        f.widget(tip.first)->setToolTip(QStringLiteral("before"));
    // The element's name comes from this label: "Helium" here gives "Picture of element Helium".
    if (auto *name = qobject_cast<QLabel *>(f.widget(QStringLiteral("lblatome(1)"))))
        name->setText(QStringLiteral("Helium"));
    OptionValues[OptHelpTips] = value;

    ApplyHelpTips(f.form);

    for (const auto &tip : tips) {
        const QString want = expected == QLatin1String("set")       ? tip.second
                             : expected == QLatin1String("cleared") ? QString()
                                                                    : QStringLiteral("before");
        QCOMPARE(f.widget(tip.first)->toolTip(), want);
    }
    // An empty portrait text would make the "set" result look like "cleared" for Picture1.
    QVERIFY(!portraitToolTip().isEmpty());
}

// The switch shows: cell borders drawn with the lines on, none after they are switched off.
void TestCommands::gridLinesAreDrawnAndTakenAway()
{
    QTreeWidget list;
    list.setColumnCount(2);
    // A fixed width puts the cell border at a known place: column 0 covers x from 0 to 59.
    list.setColumnWidth(0, 60);
    list.addTopLevelItems({new QTreeWidgetItem(QStringList{QStringLiteral("a"), QStringLiteral("1")}),
                           new QTreeWidgetItem(QStringList{QStringLiteral("b"), QStringLiteral("2")})});
    list.resize(160, 120);
    const QRect cell = list.visualItemRect(list.topLevelItem(0));
    // With a width of 60 this is x = 59, the last pixel of the column, halfway down the first row
    // and clear of the text at the left.
    const QPoint border(list.columnWidth(0) - 1, cell.center().y());
    // The colour the lines are expected to have; it has to be changed together with the one they
    // are drawn in.
    const QColor line(0xc8, 0xc4, 0xbc);
    // Renders the list anew at each call, so it shows the present setting and not an earlier
    // picture.
    const auto pixel = [&list, &border] { return list.viewport()->grab().toImage().pixelColor(border); };
    const QColor plain = pixel();
    // If the background already had the line colour, the check with the lines on would prove
    // nothing.
    QVERIFY(plain != line);

    setListGridLines(&list, true);
    QCOMPARE(pixel(), line);
    QVERIFY(listGridLines(&list));
    setListGridLines(&list, false);
    // The pixel must return to exactly its former colour, so no trace of the line may stay.
    QCOMPARE(pixel(), plain);
    QVERIFY(!listGridLines(&list));
}

void TestCommands::gridLinesSwitchTheSameListsBothWays()
{
    CommandFixture f;
    // The lists the setting governs: six by single name, then 5, 7 and 28 numbered ones from the
    // loops below, 46 in all.
    QStringList switched{QStringLiteral("ListView1"), QStringLiteral("ListView4"), QStringLiteral("ListView5"),
                         QStringLiteral("ListView6"), QStringLiteral("ListView8"), QStringLiteral("ListView9")};
    for (int i = 0; i <= 4; ++i)
        switched << QStringLiteral("ListView2(%1)").arg(i);
    for (int i = 0; i <= 6; ++i)
        switched << QStringLiteral("ListView7(%1)").arg(i);
    for (int i = 0; i <= 27; ++i)
        switched << QStringLiteral("ListView3(%1)").arg(i);
    const QStringList kept{QStringLiteral("ListView2(6)"), QStringLiteral("ListView3(28)"),
                           QStringLiteral("ListView3(29)"), QStringLiteral("ListView3(31)")};
    // The real lists, every one of them.
    for (const QString &name : switched + kept)
        QVERIFY2(f.list(name), qPrintable(name));
    // These start with lines on, so a setting of 0 that wrongly reached them would show.
    for (const QString &name : kept)
        setListGridLines(f.widget(name), true);

    // Off, on and off again tries both directions on the same lists; the final 2 shows that any
    // value but 0 switches the lines on.
    for (int box : {0, 1, 0, 2}) {
        ApplyTableGridLines(f.form, box);
        for (const QString &name : switched)
            QVERIFY2(listGridLines(f.widget(name)) == (box != 0), qPrintable(QStringLiteral("%1 after %2").arg(name).arg(box)));
        // Still on even after 0, since these lists are outside the setting.
        for (const QString &name : kept)
            QVERIFY2(listGridLines(f.widget(name)), qPrintable(name));
    }
}

void TestCommands::modeChosenInTheListIsShown()
{
    CommandFixture f;
    ExecuteCommand(f.form, CmdIrTable);
    // The table mode allows saving, so the false at the end can only come from the change of mode.
    QCOMPARE(UpdateCommandState(f.form, CmdSaveHtml), std::optional<bool>(true));

    // The user steps the mode list from the IR table up to the IR charts.
    QTest::keyClick(f.form.page<SpectroscopyPage>()->Comboana, Qt::Key_Up);
    // One step up from index 3. The key acts on the list itself and no command is run, so the page
    // has to follow the list's own change.
    QCOMPARE(f.mode(), 2);
    QVERIFY(!f.widget(QStringLiteral("ListView3(5)"))->isHidden());
    QVERIFY(f.widget(QStringLiteral("ListView3(27)"))->isHidden());
    // The save state follows the mode that is now on show, although no page command was executed.
    QCOMPARE(UpdateCommandState(f.form, CmdSaveHtml), std::optional<bool>(false));
}

#include "tst_commands.moc"

// Lets the caller provide main and the arguments. A QApplication has to exist already, because the
// tests create widgets. The result is that of qExec, the number of failed tests, so 0 means that
// all passed.
int runCommandTests(int argc, char **argv)
{
    TestCommands t;
    return QTest::qExec(&t, argc, argv);
}
