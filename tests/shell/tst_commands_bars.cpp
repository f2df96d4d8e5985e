/*
 * Runs the command bars through a form built by CommandFixture: layout text is parsed, bars are
 * made from it and their actions triggered, and the pages shown, addresses opened and prompts
 * raised are compared with each row's expectations. The fixture records prompts and opened
 * addresses, so most tests need neither a user nor a browser. Option values, program settings and
 * AppFolder are shared by the whole process: init() renews the first two, while tests that set
 * AppFolder clear it themselves. Shipped files are found through LABRIK_SOURCE_DIR and
 * LABRIK_APP_DIR, which must be set before the run. main() runs a second suite in the same process
 * and joins both results.
 */
#include "CommandFixture.h"
#include "FileFixtures.h"

#include "pages/DonatePage.h"
#include "pages/ReferencesPage.h"
#include "shell/CommandDispatch.h"
#include "shell/CommandLayout.h"
#include "shell/Formoptions.h"
#include "shell/Options.h"
#include "shell/Settings.h"

#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolBar>
#include <sys/stat.h>
#include <QtTest>

using namespace Labrik;
using namespace Labrik::TestSupport;

// The command-bar layout file, the bars built from it, their looks, and the links they open.
class TestCommandBars : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    // Qt Test pairs a slot ending in _data with the slot of the same name without the suffix and
    // runs the latter once per row. The pairing goes by name alone, so both have to be renamed
    // together.
    void parseLayout_data();
    void parseLayout();
    void shippedLayoutBindsEveryCommand();
    void shippedMenusHaveDistinctAccessKeys();
    void loadLayoutFile_data();
    void loadLayoutFile();
    void itemsRunTheirCommands();
    void shortcutsRunTheirCommands();
    void menuStyleChoosesLook_data();
    void menuStyleChoosesLook();
    void disabledToolIconsRecede_data();
    void disabledToolIconsRecede();
    void startupStep_data();
    void startupStep();

    void referenceLinks_data();
    void referenceLinks();
    void aReferenceAddressThatIsNotWebIsRefused();
    void webAddresses_data();
    void webAddresses();
    void helpFile_data();
    void helpFile();
    void desktopOpenerGivesUp_data();
    void desktopOpenerGivesUp();
    void shippedHelpPagesAreWholeAndLinked();

private:
    // One folder serves every test of the class and goes away with the object, so files written by
    // one row are still there for the next. The name absent.xcb must therefore stay one that no
    // test writes.
    QTemporaryDir m_dir;
    QString writeFile(const QString &name, const QByteArray &bytes);
};

namespace {
// Reads the layout from the source tree, not from the built program folder. With the variable
// unset the path starts at the root of the file system, and tests that check the read then fail
// there.
QString shippedLayout()
{
    return QString::fromLocal8Bit(qgetenv("LABRIK_SOURCE_DIR")) + QStringLiteral("/assets/program/menuc_uk.xcb");
}

// Several tests count on these exact contents: look 3, two bars, command 1106 in both of them, and
// no command 1005, whose absence tells loadLayoutFile() that this layout and not the built-in one
// was used. A doubled quote inside a caption stands for one quote character.
const QByteArray GoodLayout = "# a small layout\n"
                              "theme 3\n"
                              "menu \"&Pages\"\n"
                              "  item 1106 \"&Solvents\" icon=solvents key=Ctrl+1\n"
                              "  separator\n"
                              "  submenu \"&More\"\n"
                              "    item 1120 \"&Calculations\" key=Ctrl+6\n"
                              "  end\n"
                              "end\n"
                              "toolbar \"Main\"\n"
                              "  item 1106 \"Solvents\" icon=solvents\n"
                              "  item 1121 \"Say \"\"find\"\"\" icon=find\n"
                              "end\n";
} // namespace

// Qt Test calls this before each test function and before each row of a data-driven one, so a look
// or address set by one row cannot reach the next.
void TestCommandBars::init()
{
    // Every option becomes an empty variant. Tests that care about the menu style set it
    // themselves, since an empty one counts as style 0 and would override the layout's own look.
    OptionValues = QVector<QVariant>(OptionCount);
    ProgramSettings s;
    s.webSite = QStringLiteral("https://labrik.example.org/");
    s.donationAddress = QStringLiteral("https://labrik.example.org/donate.html");
    setProgramSettings(s);
}

// Returns the full path of the file, or an empty string if writing failed, so a caller that passes
// the result straight on hands an empty path to the loader.
QString TestCommandBars::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    return Fixtures::writeAll(path, bytes) ? path : QString();
}

void TestCommandBars::parseLayout_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error"); // empty: parses

    QTest::newRow("good") << GoodLayout << "";
    // Each line now ends in a carriage return that must not stick to the last word: key=Ctrl+1
    // still has to come out as exactly Ctrl+1.
    QTest::newRow("crlf line ends") << QByteArray(GoodLayout).replace("\n", "\r\n") << "";
    QTest::newRow("unclosed quote") << QByteArray("menu \"File\nitem 1005 \"Exit\"\nend\n") << "line 1";
    QTest::newRow("text after quote") << QByteArray("menu \"File\"x\nend\n") << "line 1";
    QTest::newRow("item outside a block") << QByteArray("item 1005 \"Exit\"\n") << "line 1";
    QTest::newRow("id not a number") << QByteArray("menu \"F\"\n item 10x5 \"Exit\"\nend\n") << "line 2";
    QTest::newRow("id zero") << QByteArray("menu \"F\"\n item 0 \"Exit\"\nend\n") << "line 2";
    QTest::newRow("item without caption") << QByteArray("menu \"F\"\n item 1005\nend\n") << "line 2";
    QTest::newRow("unknown option") << QByteArray("menu \"F\"\n item 1005 \"E\" colour=red\nend\n") << "line 2";
    QTest::newRow("icon with a path") << QByteArray("menu \"F\"\n item 1005 \"E\" icon=../x\nend\n") << "line 2";
    QTest::newRow("bad shortcut") << QByteArray("menu \"F\"\n item 1005 \"E\" key=Ctrl+Nothing\nend\n") << "line 2";
    // Shortcuts are compared as keys, not as spelled: Ctrl+Q and ctrl+q are the same, and the line
    // reported is that of the second use.
    QTest::newRow("shortcut twice")
        << QByteArray("menu \"F\"\n item 1005 \"E\" key=Ctrl+Q\n item 1058 \"O\" key=ctrl+q\nend\n") << "line 3";
    // This row and the next close every block they open, which leaves the kind of nesting as the
    // one thing to refuse.
    QTest::newRow("submenu in a tool bar") << QByteArray("toolbar \"T\"\n submenu \"S\"\nend\nend\n") << "line 2";
    QTest::newRow("menu inside a menu") << QByteArray("menu \"A\"\nmenu \"B\"\nend\nend\n") << "line 2";
    QTest::newRow("end without block") << QByteArray("end\n") << "line 1";
    // A missing end shows only when the text runs out, so the row looks for words in the message
    // and not for a line number.
    QTest::newRow("block not closed") << QByteArray("menu \"F\"\n item 1005 \"E\"\n") << "not closed";
    // Looks are numbered 0 to 3, 5 and 6. The gap at 4 is also why menu styles 4 and 5 map to
    // looks 5 and 6 in menuStyleChoosesLook().
    QTest::newRow("theme 4 is no look") << QByteArray("theme 4\nmenu \"F\"\n item 1005 \"E\"\nend\n") << "line 1";
    QTest::newRow("unknown entry") << QByteArray("menu \"F\"\n button 1005 \"E\"\nend\n") << "line 2";
    // Comments and an empty menu are valid in themselves; the layout is refused because it leaves
    // the user nothing to run.
    QTest::newRow("no command at all") << QByteArray("# nothing\nmenu \"F\"\nend\n") << "no command";
    QTest::newRow("empty") << QByteArray() << "no command";
    // Hostile files under the size cap: refused at the first line past a bound, in linear time.
    QTest::newRow("thousands of nested submenus")
        << QByteArray("menu \"F\"\n") + QByteArray("submenu \"S\"\n").repeated(3000) + QByteArray("end\n").repeated(3001)
        << "line 10: submenus nested deeper than 8";
    QTest::newRow("too many entries")
        << QByteArray("menu \"F\"\n") + QByteArray("separator\n").repeated(5000) + "item 1005 \"E\"\nend\n"
        << "line 4098: more than 4096 entries";
    QByteArray bars;
    for (int i = 0; i < 70; ++i)
        bars += "toolbar \"T\"\n item 1005 \"E\"\nend\n";
    QTest::newRow("too many bars") << bars << "line 193: more than 64 bars";
}

// The error column says both whether parsing must fail and what the message must contain. Rows
// that parse go on to checks written for GoodLayout, so a new row with an empty error must have
// the same structure.
void TestCommandBars::parseLayout()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, error);

    CommandLayout layout;
    QString why;
    const bool ok = parseCommandLayout(QString::fromUtf8(text), &layout, &why);
    QCOMPARE(ok, error.isEmpty());
    if (!ok) {
        QVERIFY2(why.contains(error), qPrintable(why));
        return;
    }
    QCOMPARE(layout.theme, 3);
    QCOMPARE(layout.bars.size(), 2);
    QCOMPARE(layout.bars.at(0).kind, CommandLayoutBar::Menu);
    // The three entries are the item, the separator and the submenu. A separator takes up an
    // index, which puts the submenu at 2, and the submenu's own item is counted among its children
    // and not here.
    QCOMPARE(layout.bars.at(0).entries.size(), 3);
    QCOMPARE(layout.bars.at(0).entries.at(2).children.at(0).id, 1120);
    QCOMPARE(layout.bars.at(0).entries.at(0).shortcut, QStringLiteral("Ctrl+1"));
    QCOMPARE(layout.bars.at(1).entries.at(1).caption, QStringLiteral("Say \"find\""));
    // Command 1106 stands in the menu and in the tool bar but is listed once, and 1120 is found
    // although it sits inside a submenu.
    QCOMPARE(layout.commandIds(), (QList<int>{1106, 1120, 1121}));
}

// The whole list is compared, so a command missing from the layout fails just as an unexpected one
// does. A new command has to be added to the shipped file, the built-in layout and the list below.
void TestCommandBars::shippedLayoutBindsEveryCommand()
{
    CommandLayout shipped;
    QString why;
    QVERIFY2(readCommandLayoutFile(shippedLayout(), &shipped, &why), qPrintable(why));
    // A sorted copy is compared with the list below, so the shipped file may arrange its items in
    // any order.
    QList<int> ids = shipped.commandIds();
    std::sort(ids.begin(), ids.end());
    // Every command with an action; the reserved id has none and is not shown.
    const QList<int> expected{1005, 1058, 1106, 1108, 1109, 1111, 1113, 1115, 1116, 1117, 1118, 1119, 1120, 1121, 1122,
                              1123, 1124, 1131, 1132, 1133, 1134, 1135, 1138, 1139, 1141, 1142, 1143, 1144, 1145};
    QCOMPARE(ids, expected);
    // The program's own copy is the same layout.
    QCOMPARE(builtInCommandLayout().commandIds(), shipped.commandIds());
    // The ids were compared above without sorting, so the built-in layout has to give them in the
    // file's order as well. With the look equal too, falling back to it changes little for the
    // user.
    QCOMPARE(builtInCommandLayout().theme, shipped.theme);
}

// Within one menu or submenu, an access key leads to one entry only: a key shared by two
// entries only moves between them and runs neither.
void TestCommandBars::shippedMenusHaveDistinctAccessKeys()
{
    CommandLayout shipped;
    QString why;
    QVERIFY2(readCommandLayoutFile(shippedLayout(), &shipped, &why), qPrintable(why));
    // Gives the character after the first ampersand in lower case, so &Save and &solvents clash on
    // s. A caption with no ampersand, or with one at its very end, gives a null character, which
    // the check reports as a missing key.
    const auto accessKey = [](const QString &caption) {
        const qsizetype at = caption.indexOf(QLatin1Char('&'));
        return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toLower() : QChar();
    };
    // A named std::function is needed because the lambda calls itself for submenus. A failed
    // QVERIFY2 leaves just the current call, so the failure is recorded while the callers go on to
    // the remaining menus.
    std::function<void(const QString &, const QList<CommandLayoutEntry> &)> check;
    check = [&](const QString &where, const QList<CommandLayoutEntry> &entries) {
        // A new table for each menu keeps the rule local: an entry may reuse a key that its parent
        // menu or a sibling submenu also uses.
        QHash<QChar, QString> seen;
        for (const CommandLayoutEntry &entry : entries) {
            if (entry.kind == CommandLayoutEntry::Separator)
                continue;
            const QChar key = accessKey(entry.caption);
            QVERIFY2(!key.isNull(), qPrintable(where + QStringLiteral(": no access key in ") + entry.caption));
            QVERIFY2(!seen.contains(key), qPrintable(where + QStringLiteral(": ") + seen.value(key) + QStringLiteral(" and ")
                                                     + entry.caption));
            seen.insert(key, entry.caption);
            if (entry.kind == CommandLayoutEntry::Submenu)
                check(entry.caption, entry.children);
        }
    };
    // The menus' own captions need distinct keys as well. Each menu is wrapped as a submenu entry
    // of one imaginary top menu, so a single call checks the menu bar and everything below it;
    // tool bars are left out.
    QList<CommandLayoutEntry> menuBar;
    for (const CommandLayoutBar &bar : shipped.bars) {
        if (bar.kind != CommandLayoutBar::Menu)
            continue;
        CommandLayoutEntry menu;
        menu.kind = CommandLayoutEntry::Submenu;
        menu.caption = bar.caption;
        menu.children = bar.entries;
        menuBar << menu;
    }
    check(QStringLiteral("menu bar"), menuBar);
}

void TestCommandBars::loadLayoutFile_data()
{
    // Three values are not file names but choose a special path in loadLayoutFile(): an empty one
    // a file that does not exist, a dot the folder itself, and a vertical bar a named pipe.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes"); // written to `file` unless the case is a missing file
    QTest::addColumn<bool>("ok");
    // For the rows that fail this is the built-in layout's look, 1, which differs from
    // GoodLayout's 3 and so shows which layout was used.
    QTest::addColumn<int>("theme");

    QTest::newRow("good file") << "good.xcb" << GoodLayout << true << 3;
    QTest::newRow("missing file") << "" << QByteArray() << false << 1;
    QTest::newRow("damaged file") << "damaged.xcb" << QByteArray("menu \"File\"\n item 1005 \"Exit\n") << false << 1;
    // The length is given because the bytes include zeros; without it the array would end at the
    // first one and the row would test a shorter file.
    QTest::newRow("binary file") << "binary.xcb" << QByteArray("\x89PNG\r\n\x1a\n\x00\x00\xff\xfe", 12) << false << 1;
    QTest::newRow("a folder") << "." << QByteArray() << false << 1;
    // Opening a pipe for reading waits until something writes to it. A loader that tried would
    // hang the start of the program, so it has to refuse by the kind of file before opening.
    QTest::newRow("a named pipe (never opened)") << "|" << QByteArray() << false << 1;
    // A layout that would parse, padded with comment lines past the size a layout may have.
    QTest::newRow("oversized file") << "oversized.xcb" << (GoodLayout + QByteArray("#").repeated(257 * 1024) + "\n")
                                    << false << 1;
}

void TestCommandBars::loadLayoutFile()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(int, theme);

    QString path;
    if (file.isEmpty())
        path = m_dir.filePath(QStringLiteral("absent.xcb"));
    else if (file == QLatin1String("."))
        path = m_dir.path();
    else if (file == QLatin1String("|")) {
        path = m_dir.filePath(QStringLiteral("pipe.xcb"));
        // mkfifo() fails when the name is already taken, so a pipe left by an earlier run of this
        // row has to go first.
        QFile::remove(path);
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else
        path = writeFile(file, bytes);

    CommandFixture f;
    // The result tells whether the given file was used, not whether there are bars: on false the
    // built-in layout is in place and the user has been told once.
    QCOMPARE(f.form.commandBars->loadLayout(f.form, path), ok);
    QCOMPARE(f.prompts.size(), ok ? 0 : 1);
    if (!ok)
        QVERIFY(f.prompts.first().contains(QStringLiteral("built-in layout")));
    QCOMPARE(f.form.commandBars->theme(), theme);

    // Either way the window has its menus and its tool bar, each item with its id.
    QMenuBar *bar = f.form.commandBars->menuBar();
    QVERIFY(bar);
    QCOMPARE(f.form.menuBar(), bar);
    QVERIFY(!bar->actions().isEmpty());
    QVERIFY(!f.form.commandBars->toolBars().isEmpty());
    QList<int> ids;
    for (QAction *action : f.form.commandBars->actions())
        ids << action->data().toInt();
    // Both layouts have 1106, while 1005 is in the built-in one and not in GoodLayout, so the next
    // check proves which of the two the bars were built from.
    QVERIFY(ids.contains(1106));
    QCOMPARE(ids.contains(1005), !ok);
    // toInt() turns missing data into 0, so this fails if an action without a command id, such as
    // a separator, gets into the list.
    QVERIFY(!ids.contains(0));

    // Loading again replaces the bars instead of adding to them.
    const int count = f.form.commandBars->actions().size();
    f.form.commandBars->loadLayout(f.form, path);
    QCOMPARE(f.form.commandBars->actions().size(), count);
    // findChildren() counts every tool bar the form still owns, so the old bars must be gone from
    // it when loadLayout() returns. One left waiting for deferred deletion as a child of the form
    // would be counted and fail this.
    QCOMPARE(f.form.findChildren<QToolBar *>().size(), f.form.commandBars->toolBars().size());
}

void TestCommandBars::itemsRunTheirCommands()
{
    CommandFixture f;
    f.form.commandBars->loadLayout(f.form, shippedLayout());
    QList<int> ran;
    // The hook notes the id and then runs the command for real. Keeping the note lets the test
    // tell a command that was never run from one that ran with no visible effect.
    f.form.commandBars->Execute = [&](int id) {
        ran << id;
        ExecuteCommand(f.form, id);
    };

    // A tool-bar button and a menu item of the same command.
    QToolBar *tools = f.form.commandBars->toolBars().first();
    QAction *calculations = nullptr;
    for (QAction *action : tools->actions()) {
        if (action->data().toInt() == CmdCalculations)
            calculations = action;
    }
    QVERIFY(calculations);
    calculations->trigger();
    QCOMPARE(ran, QList<int>{CmdCalculations});
    QCOMPARE(f.shownPages(), QStringList{QStringLiteral("Frame2")});

    QList<QAction *> irTable = f.form.commandBars->actionsFor(CmdIrTable);
    QCOMPARE(irTable.size(), 1);
    irTable.first()->trigger();
    QCOMPARE(f.mode(), 3);

    // After each command the bars ask the Update hook again: Find is now disabled.
    for (QAction *action : f.form.commandBars->actionsFor(CmdFind))
        QVERIFY(!action->isEnabled());
    // Going to the elements page switches Find back on, so the refresh is checked in both
    // directions and not just for disabling.
    f.form.commandBars->actionsFor(CmdElements).first()->trigger();
    for (QAction *action : f.form.commandBars->actionsFor(CmdFind))
        QVERIFY(action->isEnabled());

    // A state that changed after the last refresh: the item still shows enabled, but
    // choosing it runs nothing and brings its state up to date.
    f.form.commandBars->actionsFor(CmdSolventsProperties).first()->trigger();
    QAction *find = f.form.commandBars->actionsFor(CmdFind).first();
    QVERIFY(find->isEnabled());
    // Hiding the list directly bypasses the bars: no command runs, so nothing asks for a refresh
    // and the item keeps its old enabled state.
    f.widget(QStringLiteral("ListView1"))->hide(); // as a click on another solvents tab leaves it
    QVERIFY(find->isEnabled());
    // Emptied so that the check after the trigger speaks of Find alone and not of the commands run
    // before it.
    ran.clear();
    find->trigger();
    QVERIFY(ran.isEmpty());
    QVERIFY(!f.findBarOpen());
    QVERIFY(!find->isEnabled());

    // A layout may bind the reserved id; its item shows disabled from the start.
    f.form.commandBars->loadLayout(f.form, writeFile(QStringLiteral("reserved.xcb"),
                                                    "menu \"&Help\"\n item 1125 \"Reserved\"\n item 1123 \"Help\"\nend\n"));
    // The actions are looked up again because the load replaced the bars; find and calculations
    // point to actions of the old ones and must not be used from here on. The reserved item is
    // kept in the menu, not dropped.
    QCOMPARE(f.form.commandBars->actionsFor(CmdReserved).size(), 1);
    QVERIFY(!f.form.commandBars->actionsFor(CmdReserved).first()->isEnabled());
    QVERIFY(f.form.commandBars->actionsFor(CmdHelp).first()->isEnabled());
}

void TestCommandBars::shortcutsRunTheirCommands()
{
    CommandFixture f;
    f.form.commandBars->loadLayout(f.form, shippedLayout());
    f.form.show();
    // Qt matches window shortcuts against the active window, so key presses sent before the form
    // is active could be lost.
    QVERIFY(QTest::qWaitForWindowActive(&f.form));

    QTest::keyClick(&f.form, Qt::Key_6, Qt::ControlModifier);
    QCOMPARE(f.shownPages(), QStringList{QStringLiteral("Frame2")});
    QTest::keyClick(&f.form, Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(f.shownPages(), QStringList{QStringLiteral("Frametable")});
    QTest::keyClick(&f.form, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(f.findBarOpen());
    // A disabled command's shortcut does nothing.
    QTest::keyClick(&f.form, Qt::Key_7, Qt::ControlModifier);
    QCOMPARE(f.shownPages(), QStringList{QStringLiteral("frmrea")});
    // Find is disabled on the page that Ctrl+7 opened. The find bar was open on the page before,
    // so the last check also shows that changing pages closed it.
    QTest::keyClick(&f.form, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(!f.findBarOpen());
}

void TestCommandBars::menuStyleChoosesLook_data()
{
    QTest::addColumn<QVariant>("style");
    QTest::addColumn<int>("theme"); // the look applied; the layout's look is 3

    QTest::newRow("0") << QVariant(0.0) << 0;
    QTest::newRow("1") << QVariant(1.0) << 1;
    QTest::newRow("2") << QVariant(2.0) << 2;
    QTest::newRow("3") << QVariant(3.0) << 3;
    // Styles count the six looks from 0 to 5 without a gap, whereas looks skip 4, so style 4 means
    // look 5 and style 5 means look 6.
    QTest::newRow("4 gives look 5") << QVariant(4.0) << 5;
    QTest::newRow("5 gives look 6") << QVariant(5.0) << 6;
    QTest::newRow("empty counts as 0") << QVariant() << 0;
    // A style outside 0 to 5, or one that is not a whole number, is not rounded or clamped: the
    // look stays as the layout set it, here 3.
    QTest::newRow("6 keeps the layout's") << QVariant(6.0) << 3;
    QTest::newRow("-1 keeps the layout's") << QVariant(-1.0) << 3;
    QTest::newRow("2.5 keeps the layout's") << QVariant(2.5) << 3;
}

void TestCommandBars::menuStyleChoosesLook()
{
    QFETCH(QVariant, style);
    QFETCH(int, theme);

    CommandFixture f;
    f.form.commandBars->loadLayout(f.form, writeFile(QStringLiteral("look.xcb"), GoodLayout));
    // Confirms the starting look first; otherwise the rows that expect 3 could pass without the
    // layout's look ever having been applied.
    QCOMPARE(f.form.commandBars->theme(), 3);
    OptionValues[OptMenuStyle] = style;
    f.form.commandBars->applyTheme(optionNumber(OptMenuStyle));
    QCOMPARE(f.form.commandBars->theme(), theme);
    const QString sheet = CommandBars::themeStyleSheet(theme);
    QCOMPARE(f.form.commandBars->menuBar()->styleSheet(), sheet);
    for (QToolBar *tools : f.form.commandBars->toolBars())
        QCOMPARE(tools->styleSheet(), sheet);

    // Six looks, each its own, each with a neutral name.
    QSet<QString> sheets, names;
    // The sets drop duplicates, so a size of 6 proves that no two looks share a style sheet or a
    // name.
    for (int t : {0, 1, 2, 3, 5, 6}) {
        sheets.insert(CommandBars::themeStyleSheet(t));
        names.insert(CommandBars::themeName(t));
    }
    QCOMPARE(sheets.size(), 6);
    QCOMPARE(names.size(), 6);
    QCOMPARE(CommandBars::menuStyleNames().size(), 6);
    // The names are indexed by menu style and not by look, so position 4 holds the name of look 5.
    QCOMPARE(CommandBars::menuStyleNames().at(4), CommandBars::themeName(5));
    // Distinct sheets could still include one empty sheet, which would leave the bars with no
    // styling of their own; this rules that out.
    QVERIFY(!sheets.contains(QString()));
}

void TestCommandBars::disabledToolIconsRecede_data()
{
    QTest::addColumn<double>("style");
    for (int style = 0; style <= 5; ++style)
        QTest::addRow("menu style %d", style) << double(style);
}

// A disabled button's picture stands out less from its bar than the enabled one's, in every
// look, the dark one included; and it can still be seen.
void TestCommandBars::disabledToolIconsRecede()
{
    QFETCH(double, style);
    CommandFixture f;
    f.form.commandBars->loadLayout(f.form, writeFile(QStringLiteral("look.xcb"), GoodLayout));
    // True means the style chose a look; the six styles in the table all do.
    QVERIFY(f.form.commandBars->applyTheme(style));
    f.form.show();
    // value() gives a null pointer when there is no tool bar, so the next line reports a failure
    // where at() would stop the whole run.
    QToolBar *tools = f.form.commandBars->toolBars().value(0);
    QVERIFY(tools);
    QAction *action = nullptr;
    for (QAction *a : tools->actions())
        if (!a->icon().isNull())
            action = a;
    QVERIFY(action);
    QWidget *button = tools->widgetForAction(action);
    QVERIFY(button);

    // The button as it stands on its bar, the bar's background included.
    const auto shot = [tools, button] {
        // The picture is taken from the tool bar and cut to the button's area, because the bar
        // paints the background behind the button. The fixed opaque format makes pixels of
        // different shots comparable.
        return tools->grab(button->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    action->setEnabled(true);
    const QImage enabled = shot();
    action->setEnabled(false);
    const QImage disabled = shot();
    const QIcon icon = action->icon();
    action->setIcon(QIcon());
    const QImage bare = shot();
    action->setIcon(icon);
    // contrast() reads the bare shot at the other picture's coordinates, so a button that changed
    // size without its icon would be read outside the image.
    QCOMPARE(enabled.size(), bare.size());

    // How far a picture lies from the bare button, summed over its pixels.
    const auto contrast = [&bare](const QImage &image) {
        // Gray levels are compared by distance in either direction, so the sum works on light and
        // dark bars alike: a pixel of 40 on a bare 200 adds 160, and one of 255 adds 55.
        qint64 sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                sum += std::abs(qGray(image.pixel(x, y)) - qGray(bare.pixel(x, y)));
        return sum;
    };
    const qint64 on = contrast(enabled);
    const qint64 off = contrast(disabled);
    QVERIFY2(off < on, qPrintable(QStringLiteral("disabled %1, enabled %2").arg(off).arg(on)));
    QVERIFY(off > 0);
}

void TestCommandBars::startupStep_data()
{
    QTest::addColumn<QByteArray>("layout"); // the program folder's file; empty: the shipped one
    QTest::addColumn<bool>("ahead");        // the bars built before the step, as the start does
    QTest::addColumn<QVariant>("style");
    QTest::addColumn<int>("theme");

    const QByteArray damaged("menu \"File\"\n item 1005 \"Exit\n");
    // Both ways of starting must end alike: style 4 gives look 5, style 6 leaves the shipped
    // layout's look 1, and a damaged file gives the built-in bars in the look the options ask for,
    // 2.
    for (const bool ahead : {false, true}) {
        const char *when = ahead ? "built ahead" : "built at the step";
        QTest::addRow("%s, options' look", when) << QByteArray() << ahead << QVariant(4.0) << 5;
        QTest::addRow("%s, layout's look", when) << QByteArray() << ahead << QVariant(6.0) << 1;
        QTest::addRow("%s, damaged layout", when) << damaged << ahead << QVariant(2.0) << 2;
    }
}

void TestCommandBars::startupStep()
{
    QFETCH(QByteArray, layout);
    QFETCH(bool, ahead);
    QFETCH(QVariant, style);
    QFETCH(int, theme);

    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("menuc_uk.xcb"));
    if (layout.isEmpty()) {
        QVERIFY(QFile::copy(shippedLayout(), file));
    } else {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(layout);
    }
    AppFolder = folder.path();
    // A failed check returns from the test at once, so the guard and not a last line clears
    // AppFolder, which would otherwise name a deleted folder in later tests.
    const auto restore = qScopeGuard([] { AppFolder.clear(); });
    const bool ok = layout.isEmpty();

    CommandFixture f;
    QMenuBar *builtAhead = nullptr;
    if (ahead) {
        // Built while the options are still unread: a damaged layout is only warned of at the
        // step, where the start would have come to it.
        OptionValues[OptMenuStyle] = QVariant();
        f.form.commandBars->buildAheadFromProgramFolder(f.form);
        QVERIFY(f.prompts.isEmpty());
        builtAhead = f.form.commandBars->menuBar();
        QVERIFY(builtAhead);
    }
    // The style arrives only after the early build, so bars built ahead have to take on their look
    // at the step.
    OptionValues[OptMenuStyle] = style;
    // For bars built ahead from a damaged file this must still give false and raise the warning
    // then, so the outcome of the early build has to be remembered until the step.
    QCOMPARE(f.form.commandBars->loadFromProgramFolder(f.form), ok);
    QCOMPARE(f.prompts.size(), ok ? 0 : 1);
    if (!ok)
        QVERIFY(f.prompts.first().contains(QStringLiteral("built-in layout")));
    if (ahead)
        QCOMPARE(f.form.commandBars->menuBar(), builtAhead); // not built a second time
    QCOMPARE(f.form.commandBars->theme(), theme);
    const QString sheet = CommandBars::themeStyleSheet(theme);
    QCOMPARE(f.form.commandBars->menuBar()->styleSheet(), sheet);
    QVERIFY(!f.form.commandBars->customizable());
    QVERIFY(!f.form.commandBars->largeIcons());
    QVERIFY(f.form.commandBars->toolTips());
    QVERIFY(!f.form.commandBars->shortcutsInToolTips());
    QVERIFY(!f.form.commandBars->toolBars().isEmpty());
    for (QToolBar *tools : f.form.commandBars->toolBars()) {
        QCOMPARE(tools->styleSheet(), sheet);
        QVERIFY(!tools->isMovable());
        QCOMPARE(tools->iconSize(), QSize(16, 16));
    }

    // A later load of the step reads the file again.
    QVERIFY(QFile::remove(file));
    // With the file gone, a reused result would still succeed for the good rows. The failure adds
    // one more prompt, making 1 for a good layout and 2 for a damaged one.
    QVERIFY(!f.form.commandBars->loadFromProgramFolder(f.form));
    QCOMPARE(f.prompts.size(), ok ? 1 : 2);
}

void TestCommandBars::referenceLinks_data()
{
    QTest::addColumn<int>("label");
    QTest::addColumn<bool>("opens");
    for (int i = 0; i <= 46; ++i) {
        // Ten of the 47 label numbers lead to an address; for the others the call must return
        // false quietly, with no prompt.
        const bool link = QList<int>{9, 12, 19, 23, 26, 27, 30, 31, 36, 44}.contains(i);
        QTest::addRow("label %d", i) << i << link;
    }
}

void TestCommandBars::referenceLinks()
{
    QFETCH(int, label);
    QFETCH(bool, opens);

    // The addresses are those the program ships in its settings file.
    QVERIFY(loadProgramSettings(qEnvironmentVariable("LABRIK_APP_DIR")));
    CommandFixture f;
    QCOMPARE(OpenReferenceLink(label), opens);
    QCOMPARE(f.opened.size(), opens ? 1 : 0);
    QVERIFY(f.prompts.isEmpty());
    if (opens) {
        QCOMPARE(f.opened.first().scheme(), QStringLiteral("https"));
        // The encoded form is compared because the default text form of a URL may decode escapes
        // and then differ from the setting although the address is the same.
        QCOMPARE(f.opened.first().toString(QUrl::FullyEncoded), programSettings().referenceAddresses.value(label));
    }
    // A click on the page's label reaches the same opener.
    if (ReferencesPage *page = f.form.page<ReferencesPage>(); page->Label1[size_t(label)]) {
        // Numbers with no label on the page are skipped. For the rest the click comes on top of
        // the direct call, so a link has been opened twice in all and plain text not at all.
        page->Label1_Click(label);
        QCOMPARE(f.opened.size(), opens ? 2 : 0);
    }
}

void TestCommandBars::aReferenceAddressThatIsNotWebIsRefused()
{
    ProgramSettings s = programSettings();
    // Number 9 is one of the labels that open a link, so the refusal comes from the kind of
    // address and not from the label.
    s.referenceAddresses.insert(9, QStringLiteral("file:///etc/passwd"));
    setProgramSettings(s);
    CommandFixture f;
    QVERIFY(!OpenReferenceLink(9));
    QVERIFY(f.opened.isEmpty());
    QCOMPARE(f.prompts.size(), 1);
}

void TestCommandBars::webAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("browserWorks");
    QTest::addColumn<bool>("handedOver");
    // Being handed over and being told are separate: a bad address is refused before the opener
    // sees it, while a missing browser shows only after the hand-over. Either way the user gets
    // one message.
    QTest::addColumn<bool>("told");

    QTest::newRow("https") << "https://labrik.example.org/" << true << true << false;
    QTest::newRow("http") << "http://labrik.example.org/page" << true << true << false;
    QTest::newRow("no browser") << "https://labrik.example.org/" << false << true << true;
    QTest::newRow("local file") << "file:///etc/passwd" << true << false << true;
    QTest::newRow("script") << "javascript:alert(1)" << true << false << true;
    QTest::newRow("program") << "/usr/bin/xterm" << true << false << true;
    QTest::newRow("empty setting") << "" << true << false << true;
}

void TestCommandBars::webAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, browserWorks);
    QFETCH(bool, handedOver);
    QFETCH(bool, told);

    CommandFixture f;
    f.openerSucceeds = browserWorks;
    ProgramSettings s = programSettings();
    s.webSite = address;
    s.donationAddress = address;
    setProgramSettings(s);

    QCOMPARE(OpenWebSite(), handedOver && browserWorks);
    QCOMPARE(f.opened.size(), handedOver ? 1 : 0);
    QCOMPARE(f.prompts.size(), told ? 1 : 0);
    // The donation page goes the same way.
    QCOMPARE(OpenDonationPage(), handedOver && browserWorks);
    QCOMPARE(f.prompts.size(), told ? 2 : 0);
    // So do the donation page's pictures.
    f.form.page<DonatePage>()->Image2_Click();
    // Counts run on through the test: web site, donation page and picture each add one to the
    // opened addresses if handed over, and one to the prompts if the user is told.
    QCOMPARE(f.opened.size(), handedOver ? 3 : 0);
    QCOMPARE(f.prompts.size(), told ? 3 : 0);
}

void TestCommandBars::helpFile_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("viewerWorks");
    QTest::addColumn<bool>("told");
    QTest::addColumn<QString>("message"); // how the message starts
    QTest::newRow("opens") << true << true << false << QString();
    QTest::newRow("missing") << false << true << true << "The help file cannot be found:";
    // The file is there: the fault is the missing browser, and the message says so.
    QTest::newRow("no viewer") << true << false << true << "No web browser could open the help file:";
}

void TestCommandBars::helpFile()
{
    QFETCH(bool, present);
    QFETCH(bool, viewerWorks);
    QFETCH(bool, told);
    QFETCH(QString, message);

    QTemporaryDir folder;
    if (present)
        QVERIFY(Fixtures::writeAll(QDir(folder.path()).filePath(QStringLiteral("help/index.html")), "<html></html>"));
    AppFolder = folder.path();
    CommandFixture f;
    f.openerSucceeds = viewerWorks;

    ExecuteCommand(f.form, CmdHelp);
    // A missing help file is noticed before the opener is asked, which is what lets the message
    // name the file and not the browser.
    QCOMPARE(f.opened.size(), present ? 1 : 0);
    if (present)
        QCOMPARE(f.opened.first(), QUrl::fromLocalFile(QDir(folder.path()).filePath(QStringLiteral("help/index.html"))));
    QCOMPARE(f.prompts.size(), told ? 1 : 0);
    if (told)
        QVERIFY2(f.prompts.first().startsWith(message), qPrintable(f.prompts.first()));
    // The tray's help item calls the same opener.
    QCOMPARE(OpenHelpFile(), !told);
    // The folder is deleted when the test ends, so the shared path must not outlive it.
    AppFolder.clear();
}

void TestCommandBars::desktopOpenerGivesUp_data()
{
    QTest::addColumn<QString>("target");
    // Zero means the target was opened; either of the two failure codes used here has to lead to a
    // message.
    QTest::addColumn<int>("openerExit"); // what the desktop's opening program ends with
    QTest::addColumn<QString>("handedOver");
    QTest::addColumn<QString>("message"); // {folder}: the program folder
    const QString helpFile = QStringLiteral("{folder}/help/index.html");
    const QString database = QStringLiteral("{folder}/Data/Database_uk.mdb");
    QTest::newRow("help, no browser") << "help" << 3 << helpFile
                                      << "No web browser could open the help file:\n" + helpFile;
    QTest::newRow("web site, no browser") << "web site" << 3 << "https://site.example/"
                                          << "No web browser could open this address:\nhttps://site.example/";
    QTest::newRow("reference link, the browser fails") << "link" << 4 << "https://refs.example/nine"
                                                        << "No web browser could open this address:\n"
                                                           "https://refs.example/nine";
    QTest::newRow("Open... on the Database tab, no program for it")
        << "database" << 3 << database << "No application could open the database file '" + database + "'.";
    QTest::newRow("help, opened") << "help" << 0 << helpFile << QString();
    QTest::newRow("Open..., opened") << "database" << 0 << database << QString();
}

// The desktop takes the file or address and only then finds that nothing can open it: the user
// is told, with the file or address to open by hand.
void TestCommandBars::desktopOpenerGivesUp()
{
    QFETCH(QString, target);
    QFETCH(int, openerExit);
    QFETCH(QString, handedOver);
    QFETCH(QString, message);

    QTemporaryDir folder;
    QVERIFY(Fixtures::writeAll(QDir(folder.path()).filePath(QStringLiteral("help/index.html")), "<html></html>"));
    QVERIFY(Fixtures::writeAll(QDir(folder.path()).filePath(QStringLiteral("Data/Database_uk.mdb")), "db"));
    // QFETCH makes local copies, so the placeholder is filled in without touching the table. It is
    // needed because the folder's name is not known until the test runs.
    handedOver.replace(QStringLiteral("{folder}"), folder.path());
    message.replace(QStringLiteral("{folder}"), folder.path());
    AppFolder = folder.path();

    // The desktop's opening program, as the desktop has it: found on the path, given the target.
    QTemporaryDir bin;
    const QString record = bin.filePath(QStringLiteral("handed-over"));
    // The script writes its first argument to the record file and ends with the chosen code, for
    // instance exit 3. arg() replaces just a percent sign followed by a digit, so %s is left for
    // the shell's printf.
    QVERIFY(Fixtures::writeAll(bin.filePath(QStringLiteral("xdg-open")),
                               QStringLiteral("#!/bin/sh\nprintf %s \"$1\" > '%1'\nexit %2\n")
                                   .arg(record)
                                   .arg(openerExit)
                                   .toUtf8()));
    // Without the execute permission the search along the path would pass over the script and
    // could find the desktop's real opener.
    QVERIFY(QFile::setPermissions(bin.filePath(QStringLiteral("xdg-open")),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    // The folder goes in front so that this script is found before any installed program of the
    // same name. The rest of the path stays, since the program may need other tools.
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    const ProgramSettings settings = programSettings();
    // Restores all three shared values on every way out, including a failed check, so no later
    // test runs the script or sees these addresses.
    const auto restore = qScopeGuard([&] {
        qputenv("PATH", path);
        setProgramSettings(settings);
        AppFolder.clear();
    });
    ProgramSettings s = settings;
    s.webSite = QStringLiteral("https://site.example/");
    s.referenceAddresses[9] = QStringLiteral("https://refs.example/nine");
    setProgramSettings(s);

    CommandFixture f;
    // Has to come after the fixture is made, because until this call opened addresses go to the
    // fixture's record and the script would never run.
    UrlOpener::resetHandler(); // the desktop's own way, not the fixture's record
    if (target == QLatin1String("help"))
        ExecuteCommand(f.form, CmdHelp);
    else if (target == QLatin1String("web site"))
        ExecuteCommand(f.form, CmdWebSite);
    else if (target == QLatin1String("link"))
        f.form.shared->openReferenceLink(9);
    else
        LoadFormoptions(f.form)->Command10->click();

    // A file goes as its name or as a file URL, both of which the opener takes.
    QTRY_COMPARE(QUrl::fromUserInput(QString::fromUtf8(Fixtures::readAll(record))), QUrl::fromUserInput(handedOver));
    // The opener's exit is learned some time after the call. An expected message is therefore
    // waited for, while for success there is nothing to wait on, so a short pause gives a wrong
    // message time to appear.
    if (message.isEmpty()) {
        QTest::qWait(200);
        QCOMPARE(f.prompts, QStringList());
    } else {
        QTRY_COMPARE(f.prompts, QStringList{message});
    }
}

// The pages are put together at build time from a shared head and each page's body; a page
// that lost its body, kept a placeholder or links to a page that is not there is a broken help.
void TestCommandBars::shippedHelpPagesAreWholeAndLinked()
{
    const QDir help(QString::fromLocal8Bit(qgetenv("LABRIK_APP_DIR")) + QStringLiteral("/help"));
    const QStringList pages = help.entryList({QStringLiteral("*.html")}, QDir::Files);
    // A wrong or empty folder gives an empty list, and the loop below would then pass without
    // looking at a page; this check prevents that.
    QVERIFY(pages.contains(QStringLiteral("index.html")));
    // Each captured target is looked up as a file name relative to the help folder, so a web
    // address or a link with a fragment would fail here.
    const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
    // The main part must begin with a paragraph, white space aside, so a page whose body was left
    // out, with nothing between the tags, does not match.
    const QRegularExpression body(QStringLiteral("<main>\\s*<p>\\S[^<]*"));
    for (const QString &name : pages) {
        const QString text = QString::fromUtf8(Fixtures::readAll(help.filePath(name)));
        QVERIFY2(text.startsWith(QLatin1String("<!DOCTYPE html>")), qPrintable(name));
        QVERIFY2(text.trimmed().endsWith(QLatin1String("</html>")), qPrintable(name));
        // The sign marks a placeholder that was not filled in, so help pages cannot use it at all,
        // not even in running text.
        QVERIFY2(!text.contains(QLatin1Char('@')), qPrintable(name));
        QVERIFY2(text.contains(QLatin1String("<title>Labrik help - ")), qPrintable(name));
        QVERIFY2(body.match(text).hasMatch(), qPrintable(name));
        for (auto it = link.globalMatch(text); it.hasNext();) {
            const QString target = it.next().captured(1);
            QVERIFY2(help.exists(target), qPrintable(name + QStringLiteral(" -> ") + target));
        }
    }
}

#include "tst_commands_bars.moc"

// Defined in another source file, so a change to its signature has to be repeated here.
int runCommandTests(int argc, char **argv);

int main(int argc, char **argv)
{
    // Widgets need an application object, and a process may hold just one at a time, so both
    // suites share it.
    QApplication app(argc, argv);
    int status = runCommandTests(argc, argv);
    TestCommandBars bars;
    // The results are joined bit by bit: the status is 0 only if both suites gave 0, but it is not
    // a count of failures, as 1 and 1 give 1 while 1 and 2 give 3.
    status |= QTest::qExec(&bars, argc, argv);
    return status;
}
