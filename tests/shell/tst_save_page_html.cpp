// "Save as HTML" on the main window as the program folder's files load it: the page and tab on
// show pick the writer and the suggested name, the options reach the writers, and the pages
// are written from the real lists.
#include "pages/BiochemistryPage.h"
#include "pages/PageShared.h"
#include "pages/SolventsPage.h"
#include "shell/CommandBars.h"
#include "shell/CommandDispatch.h"
#include "shell/Database.h"
#include "shell/Form1.h"
#include "shell/Options.h"
#include "shell/SavePageAsHtml.h"
#include "shell/Settings.h"
#include "shell/Splash.h"
#include "widgets/Prompt.h"

#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace Labrik;

namespace {

// Splits on LF only, so each returned line still carries its CR for pageLines to check. A file
// that cannot be opened gives an empty list; one that lacks the final CR LF gives a single marker
// line in place of its content, which then shows up in the failing comparison.
QByteArrayList fileLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (!bytes.endsWith("\r\n"))
        return {QByteArrayLiteral("(the file does not end in CR LF)")};
    // Only the LF goes, so the last line keeps its CR like the others and the split leaves no
    // empty element at the end: "a\r\nb\r\n" becomes "a\r" and "b\r".
    bytes.chop(1);
    return bytes.split('\n');
}

// The lines of a page written with CR LF, without their line ends; a bare LF fails the caller's checks.
QByteArrayList pageLines(const QString &path)
{
    QByteArrayList lines = fileLines(path);
    for (QByteArray &line : lines) {
        // A line that lost its CR gets a prefix, so it no longer equals any expected line. The
        // marker from fileLines starts with '(' and passes through unchanged.
        if (line.endsWith('\r'))
            line.chop(1);
        else if (!line.startsWith('('))
            line = QByteArrayLiteral("(a line without CR) ") + line;
    }
    return lines;
}

// Counts a row by its opening tag, which must be the whole line; a row opened with any other tag,
// such as a heading row, is left out. Each comparison adds 0 or 1.
int dataRows(const QByteArrayList &lines)
{
    int rows = 0;
    for (const QByteArray &line : lines)
        rows += line == "<tr class=teven>" || line == "<tr class=tnoteven>";
    return rows;
}

// Gives an empty array when the page has no data row, so a comparison with either class fails
// instead of passing by accident.
QByteArray firstRowClass(const QByteArrayList &lines)
{
    for (const QByteArray &line : lines)
        if (line == "<tr class=teven>" || line == "<tr class=tnoteven>")
            return line;
    return {};
}

} // namespace

// One Form1, loaded once in initTestCase, serves all the tests. Qt Test calls init and cleanup
// around each data row, and these two put back the options, the scripted dialog and the folder.
// The page on show and the tab are not reset, so each test first executes the command of the page
// it needs.
class TestSavePageHtml : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void writerChosenByPageAndTab_data();
    void writerChosenByPageAndTab();
    void optionsReachTheWriters_data();
    void optionsReachTheWriters();
    void shippedPagesLineByLine_data();
    void shippedPagesLineByLine();
    void rowColoursRunOnAndOutcomesAreKept();
    void sdsPageCaptionsNameTheUnitOfTheirValues_data();
    void sdsPageCaptionsNameTheUnitOfTheirValues();

private:
    // Saves the page on show through the command dispatcher; the user picks `name` in the folder.
    void save(const QString &name = QStringLiteral("page"));
    // The default here has an extension and the default of save() has none: tests that use both
    // defaults also check that ".htm" is added to a bare name.
    QString path(const QString &name = QStringLiteral("page.htm")) const { return m_dir.filePath(name); }

    // Held by pointer because the window can only be built once initTestCase has loaded the
    // settings and opened the database.
    std::unique_ptr<Form1> m_form;
    QTemporaryDir m_dir;
    // The options as loaded from the program folder, taken once and copied back before each test
    // and at the end.
    QVector<QVariant> m_options;
    QStringList m_startPaths; // where the save dialog opened, one per showing
    QStringList m_picks;      // what the user picks, in turn; none left cancels
    // Every text that reached the Prompt handler since the last init; tests that expect no message
    // compare it with an empty list.
    QStringList m_messages;
};

void TestSavePageHtml::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Numbers in the lists are written as the user's regional settings write them.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Answers message boxes without a user, as a real one would block the run. Style 52 is
    // answered with Yes, every other style with OK.
    Prompt::setHandler([this](const QString &text, int style) {
        m_messages << text;
        return style == 52 ? int(vbYes) : int(vbOK);
    });
    // The program folder comes from the environment, so LABRIK_APP_DIR must point at one that
    // holds the settings and the database; otherwise the setup stops at one of the next checks.
    const QString folder = qEnvironmentVariable("LABRIK_APP_DIR");
    QVERIFY(loadProgramSettings(folder));
    setProgramFolderForTesting(folder);
    QCOMPARE(OpenDatabase(folder), OpenDatabaseResult::Opened);
    // The order matters: settings and database come before the window, Form1_Load runs while the
    // database is open, and only then is it closed. The tests themselves start with the database
    // closed again.
    m_form = std::make_unique<Form1>();
    m_form->Form1_Load();
    CloseDatabase();
    UnloadSplash();
    // A message shown while loading fails the setup, and Qt Test then runs none of the tests.
    QCOMPARE(m_messages, QStringList());
    // The window's own command, with the real save dialog, is in place.
    QVERIFY(m_form->commandBars->targets.saveAsHtml);
    m_options = OptionValues;
    // The copy must be long enough for OptIrFrequency to be a valid index.
    QVERIFY(m_options.size() > OptIrFrequency);
}

void TestSavePageHtml::init()
{
    // The whole list is restored first, which undoes whatever the last test set, and then the
    // export options are cleared. A test therefore sees only the optional parts it turns on
    // itself, whatever the loaded settings say.
    OptionValues = m_options;
    for (int option : {OptExportStructures, OptExportElementPictures, OptExportColors, OptExportPolarities,
                       OptExportIsotopes, OptExportGeneticCode, OptExportSdsPage, OptExportFluorochromes})
        OptionValues[option] = 0;
    m_startPaths.clear();
    m_picks.clear();
    m_messages.clear();
    // The same command as the window's, with the save dialog and message boxes answered here.
    m_form->commandBars->targets.saveAsHtml = savePageAsHtmlTarget(
        *m_form, SaveHtmlCommand(
                     [this](const QString &startPath, const SaveFilter &) -> std::optional<QString> {
                         // Recorded before the picks are looked at, so a showing that ends in a
                         // cancel is counted too.
                         m_startPaths << startPath;
                         if (m_picks.isEmpty())
                             return std::nullopt;
                         return m_picks.takeFirst();
                     },
                     [](const QString &text, int style) { return Prompt::show(text, style); }));
}

// Removes the pages written, so that a later test cannot read a leftover page as its own, and the
// check that no file was written starts from an empty folder.
void TestSavePageHtml::cleanup()
{
    for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files))
        QFile::remove(m_dir.filePath(name));
}

void TestSavePageHtml::cleanupTestCase()
{
    OptionValues = m_options;
    // The window goes while the test's handler is still in place, so a message during its
    // destruction would not open a real box.
    m_form.reset();
    Prompt::resetHandler();
}

// The pick is queued before the command runs because the dialog takes it during the call. On a
// page whose command is disabled no dialog opens, and the pick stays queued until init clears it.
void TestSavePageHtml::save(const QString &name)
{
    m_picks << m_dir.filePath(name);
    ExecuteCommand(*m_form, CmdSaveHtml);
}

// An empty title marks a page without a writer. Titles are spelled out in full because they do not
// follow from the suggested name: most begin with "Labrik - ", but those of Biochemistry and
// Solutions do not.
void TestSavePageHtml::writerChosenByPageAndTab_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("tab"); // a solvents tab the user clicks afterwards; 0 none
    QTest::addColumn<QString>("suggested");
    QTest::addColumn<QByteArray>("title");

    QTest::newRow("solvents, properties") << int(CmdSolventsProperties) << 0 << "Solvents - Properties"
                                          << QByteArray("<title>Labrik - Solvents - Properties</title>");
    QTest::newRow("solvents, miscibility") << int(CmdSolventsMiscibility) << 0 << "Solvents - Miscibility and Polarity"
                                           << QByteArray("<title>Labrik - Solvents - Miscibility and Polarity</title>");
    QTest::newRow("solvents, nmr") << int(CmdSolventsNmr) << 0 << "Solvents - NMR"
                                   << QByteArray("<title>Labrik - Solvents - NMR</title>");
    QTest::newRow("solvents, mass spectrometry") << int(CmdSolventsMassSpec) << 0 << "Solvents - Mass spectrometry"
                                                 << QByteArray("<title>Labrik - Solvents - Mass spectrometry</title>");
    QTest::newRow("solvents, drying") << int(CmdSolventsDrying) << 0 << "Solvents - Drying"
                                      << QByteArray("<title>Labrik - Solvents - Drying</title>");
    QTest::newRow("solvents, cooling mixtures") << int(CmdSolventsCooling) << 0 << "Solvents - Cooling mixtures"
                                                << QByteArray("<title>Labrik - Solvents - Cooling mixtures</title>");
    // This row and the next open one tab by command and then click another; the tab on show must
    // decide, not the command that opened the page. Tab 5 is Drying and tab 3 is NMR.
    QTest::newRow("solvents, drying tab clicked") << int(CmdSolventsProperties) << 5 << "Solvents - Drying"
                                                  << QByteArray("<title>Labrik - Solvents - Drying</title>");
    QTest::newRow("solvents, nmr tab clicked") << int(CmdSolventsDrying) << 3 << "Solvents - NMR"
                                               << QByteArray("<title>Labrik - Solvents - NMR</title>");
    QTest::newRow("elements") << int(CmdElements) << 0 << "Elements" << QByteArray("<title>Labrik - Elements</title>");
    QTest::newRow("calculations") << int(CmdCalculations) << 0 << "Constants and Units"
                                  << QByteArray("<title>Labrik - Constants and Units</title>");
    QTest::newRow("biochemistry") << int(CmdBiochemistry) << 0 << "Biochemistry" << QByteArray("<title>Biochemistry</title>");
    QTest::newRow("solutions") << int(CmdSolutions) << 0 << "Solutions" << QByteArray("<title>Solutions</title>");
    QTest::newRow("spectroscopy, ir table") << int(CmdIrTable) << 0 << "IR - Table"
                                            << QByteArray("<title>Labrik - IR - Table</title>");
    // Pages without a writer: the command is disabled and, reached anyway, shows no dialog.
    for (int command : {int(CmdProtonNmr), int(CmdCarbonNmr), int(CmdIrCharts), int(CmdReactions), int(CmdPolymers),
                        int(CmdElectronics), int(CmdReferences), int(CmdDonate)})
        QTest::addRow("command %d, no writer", command) << command << 0 << QString() << QByteArray();
}

void TestSavePageHtml::writerChosenByPageAndTab()
{
    QFETCH(int, command);
    QFETCH(int, tab);
    QFETCH(QString, suggested);
    QFETCH(QByteArray, title);

    ExecuteCommand(*m_form, command);
    if (tab) {
        SolventsPage &solvents = *m_form->page<SolventsPage>();
        // The tab column counts from 1 so that 0 can mean none, while the strip counts from 0: tab
        // 5 becomes index 4. The click handler is then called directly, in place of a mouse click.
        solvents.TabStrip1->setCurrentIndex(tab - 1);
        solvents.TabStrip1_Click();
    }
    const bool enabled = !title.isEmpty();
    // The expected value is a filled optional, so a command state that is not answered at all
    // fails as well as a wrong one.
    QCOMPARE(UpdateCommandState(*m_form, CmdSaveHtml), std::optional<bool>(enabled));

    // Any value other than 0 would do; it makes the later comparison with 0 prove that the save
    // itself set the number.
    LastFileLength = 4242;
    save();
    // save() has sent the command even though it is disabled, so this shows that neither the
    // dialog nor a file comes of it.
    if (!enabled) {
        QVERIFY(m_startPaths.isEmpty());
        QVERIFY(!QFileInfo::exists(path()));
        return;
    }
    QCOMPARE(m_startPaths.size(), 1);
    // The suggestion is the last part of the path the dialog opens with, and it has no extension
    // yet.
    QCOMPARE(QFileInfo(m_startPaths.first()).fileName(), suggested);
    QCOMPARE(m_messages, QStringList());
    QCOMPARE(LastFileLength, 0);
    const QByteArrayList lines = pageLines(path());
    // Also guards the fixed positions read below: a missing file or a marker line stops the test
    // here, before at(3) and at(4) would go out of range.
    QVERIFY2(lines.size() > 20, qPrintable(QString::number(lines.size())));
    QCOMPARE(lines.at(3), QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"));
    QCOMPARE(lines.at(4), title);
    QCOMPARE(lines.last(), QByteArray("</body></html>"));
}

// Each marker is looked for anywhere in the file's bytes, so a part of a line such as an image
// name is enough. It must not occur on the page while the option is off.
void TestSavePageHtml::optionsReachTheWriters_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("option");
    QTest::addColumn<QByteArray>("marker"); // a line only the option writes

    QTest::newRow("structures") << int(CmdSolventsProperties) << int(OptExportStructures)
                                << QByteArray("<td width=\"11%\"><div align=\"center\"><b>Chemical structure</b></div></td>");
    QTest::newRow("polarity chart") << int(CmdSolventsMiscibility) << int(OptExportPolarities) << QByteArray("polarite_ng.jpg");
    QTest::newRow("element pictures") << int(CmdElements) << int(OptExportElementPictures)
                                      << QByteArray("<td width=\"7%\"><div align=\"center\"><b>Picture</b></div></td>");
    QTest::newRow("isotopes") << int(CmdElements) << int(OptExportIsotopes)
                              << QByteArray("<td width=\"7%\"><b>Half-life time </b></td>");
    QTest::newRow("genetic code") << int(CmdBiochemistry) << int(OptExportGeneticCode) << QByteArray("gene_ng.jpg");
    QTest::newRow("sds-page") << int(CmdBiochemistry) << int(OptExportSdsPage) << QByteArray("SDS-PAGE - Protein standards");
    QTest::newRow("fluorochromes") << int(CmdSolutions) << int(OptExportFluorochromes)
                                   << QByteArray("Fluorochromes (Fluorescent proteins)");
    QTest::newRow("colours") << int(CmdCalculations) << int(OptExportColors) << QByteArray("background: #4F687D");
}

void TestSavePageHtml::optionsReachTheWriters()
{
    QFETCH(int, command);
    QFETCH(int, option);
    QFETCH(QByteArray, marker);

    ExecuteCommand(*m_form, command);
    // Only the value 1 turns an option on; 2 and text are "off" like 0.
    const QList<QVariant> values = {0, 1, 2, QStringLiteral("1x"), 1.0};
    for (const QVariant &value : values) {
        OptionValues[option] = value;
        // Without this, a save that wrote nothing would leave the page of the previous value to be
        // read again.
        QFile::remove(path());
        save();
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The expectation comes from optionNumber, the reading of a stored value, and the marker
        // is checked both ways: it must be there when the option is on and absent when it is off.
        const bool on = optionNumber(option) == 1;
        QVERIFY2(file.readAll().contains(marker) == on, qPrintable(value.toString()));
    }
    QCOMPARE(m_messages, QStringList()); // the file replaced each time
}

void TestSavePageHtml::shippedPagesLineByLine_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QList<int>>("options"); // set to 1
    // An empty list skips the row count for that page, and only the expected lines are checked.
    QTest::addColumn<QList<int>>("lists");   // ListView3 elements whose rows are all written
    QTest::addColumn<int>("atLeast");         // rows those lists hold at least
    QTest::addColumn<QByteArrayList>("lines"); // in this order, among the file's lines

    // Text outside the code page is written as character references: superscripts, the
    // equilibrium arrow, subscripts, the triple bond.
    QTest::newRow("solutions, every list") << int(CmdSolutions) << QList<int>{OptExportFluorochromes}
                                           << QList<int>{2, 3, 4, 0, 1, 6, 24, 25, 7, 8} << 501
                                           << QByteArrayList{
                                                  "<title>Solutions</title>",
                                                  "<td>Aluminium(III) ion</td>",
                                                  "<td>Li&#8314; + e&#8315; &#8652; Li</td>",
                                                  "<td>-3.0401</td>",
                                                  "</tr>",
                                                  "<td><p align=\"Left\"><strong><font color=#000000 size=\"1\" face=\"Verdana, Arial, Helvetica, sans - serif\">Colored indicators - Acid/Base (Phthaleins)<br></font><font size=\"3\" face=\"Verdana, Arial, Helvetica, sans - serif\">",
                                                  "<td>Cadmium sulfide</td>",
                                                  "<td>Ag&#8314; + NH&#8323; &#8652; [Ag(NH&#8323;)]&#8314;</td>",
                                                  "<td><p align=\"Left\"><strong><font color=#000000 size=\"1\" face=\"Verdana, Arial, Helvetica, sans - serif\">Fluorochromes (Dyes)<br></font><font size=\"3\" face=\"Verdana, Arial, Helvetica, sans - serif\">",
                                                  "<td>StayGold</td>",
                                                  "</body></html>"};
    // The amounts agree with the concentrations: 144.13 g in 1 l at 1.92 M is 75.07 g/mol, and
    // 1.54 g in 10 ml at 1 M is 154 g/mol, the molar mass of dithiothreitol.
    QTest::newRow("biochemistry, sds-page stock solutions")
        << int(CmdBiochemistry) << QList<int>{OptExportSdsPage} << QList<int>{} << 0
        << QByteArrayList{"<td>10x electrode buffer (1 l)</td>", "<td>1.92 M</td>", "<td>144.13 g</td>",
                          "<td>1 M dithiothreitol (10 ml)</td>", "<td>1.54 g</td>", "</body></html>"};
    // Every spectrum, its name and its ten peaks in eleven cells under the two headings.
    QTest::newRow("solvents, mass spectrometry") << int(CmdSolventsMassSpec) << QList<int>{} << QList<int>{26} << 200
                                                 << QByteArrayList{
                                                        "<title>Labrik - Solvents - Mass spectrometry</title>",
                                                        "<td width=\"20%\"><b>Name</b></td>",
                                                        "<td colspan=\"10\" align=center><b>e/m (intensity)</b></td>",
                                                        "<td>Acetone</td>",
                                                        "<td>43 (100)</td>",
                                                        "<td>58 (25)</td>",
                                                        "</tr>",
                                                        "<td>Toluene</td>",
                                                        "<td>91 (100)</td>",
                                                        "<td>p-Xylene</td>",
                                                        "</body></html>"};
    // The byte 0x96 is the en dash in windows-1252, so it is expected as that one byte and not as
    // a character reference. The escape ends at the H only because H is no hex digit; a letter
    // from A to F there would be read as part of it.
    QTest::newRow("spectroscopy, ir table") << int(CmdIrTable) << QList<int>{OptExportColors} << QList<int>{} << 0
                                            << QByteArrayList{
                                                   "body { background: #4F687D; font-family : Verdana, Arial, Helvetica; color: #FFFFFF }",
                                                   "<td width=\"35%\"><b>Bond  </b></td>",
                                                   "<td>Alkane</td>",
                                                   "<td>C\x96H stretch</td>",
                                                   "<td>2850-2960</td>",
                                                   "</body></html>"};
    // "Hydrogen" is listed twice on purpose: the second must come after the half-life heading, so
    // it can only be matched in the isotope table and not in the element list.
    QTest::newRow("elements with isotopes") << int(CmdElements) << QList<int>{OptExportIsotopes} << QList<int>{} << 0
                                            << QByteArrayList{
                                                   "<tr class=teven>",
                                                   "<td>Hydrogen</td>",
                                                   "<td>H</td>",
                                                   "<td>1</td>",
                                                   "<td>1.0080</td>", // as CIAAW prints it
                                                   "<td>1s1</td>",
                                                   "<td>0.0899</td>",
                                                   "<td>2.20</td>",
                                                   "<td>0.32 / - / 1.2</td>",
                                                   "<td>-1, +1</td>",
                                                   "<td>13.5984</td>",
                                                   "<td>-259.3467</td>",
                                                   "<td>-252.87</td>",
                                                   "<td>Non-metal</td>",
                                                   "<td>Gas</td>",
                                                   "<td>Hexagonal</td>",
                                                   "</tr>",
                                                   "<td>Helium</td>",
                                                   "<td width=\"7%\"><b>Half-life time </b></td>",
                                                   "<td>Hydrogen</td>",
                                                   "<td>3*</td>", // tritium occurs in nature
                                                   "<td>12.32 y</td>",
                                                   "<td><span style='font-family:Symbol'>&#946;-</span></td>",
                                                   "</body></html>"};
}

void TestSavePageHtml::shippedPagesLineByLine()
{
    QFETCH(int, command);
    QFETCH(QList<int>, options);
    QFETCH(QList<int>, lists);
    QFETCH(int, atLeast);
    QFETCH(QByteArrayList, lines);

    for (int option : options)
        OptionValues[option] = 1;
    ExecuteCommand(*m_form, command);
    // A name that already has an extension must be kept as picked, capitals included; the page is
    // read back under exactly this name.
    save(QStringLiteral("Page.HTML"));
    QCOMPARE(m_messages, QStringList());
    const QByteArrayList written = pageLines(path(QStringLiteral("Page.HTML")));
    // On failure the message lists the files that are in the folder, which shows a page saved
    // under another name.
    QVERIFY2(!written.isEmpty(), qPrintable(QDir(m_dir.path()).entryList(QDir::Files).join(u',')));

    // Each search starts just after the previous match, so the lines must appear in the given
    // order, with any others between them. A line given twice, such as "</tr>", needs two separate
    // occurrences.
    qsizetype at = 0;
    for (const QByteArray &line : lines) {
        const qsizetype found = written.indexOf(line, at);
        QVERIFY2(found >= 0, line.constData());
        at = found + 1;
    }
    if (!lists.isEmpty()) {
        // dataRows counts the whole page, so the lists named in the data must be all those that
        // fill it: a list left out or written twice breaks the equality. The lower bound keeps
        // empty lists from passing as 0 equal to 0.
        int rows = 0;
        for (int list : lists)
            rows += m_form->shared->ListView3[size_t(list)]->topLevelItemCount();
        QVERIFY(rows >= atLeast);
        QCOMPARE(dataRows(written), rows);
    }
}

void TestSavePageHtml::rowColoursRunOnAndOutcomesAreKept()
{
    // One cooling-mixtures page after another: the row colours run on from the last row written.
    ExecuteCommand(*m_form, CmdSolventsCooling);
    save(QStringLiteral("first.htm"));
    save(QStringLiteral("second.htm"));
    const QByteArrayList first = pageLines(path(QStringLiteral("first.htm")));
    const QByteArrayList second = pageLines(path(QStringLiteral("second.htm")));
    const int rows = dataRows(first);
    QVERIFY(rows > 0);
    // The first page saved with the command installed by init is expected to start with teven.
    QCOMPARE(firstRowClass(first), QByteArray("<tr class=teven>"));
    // With 3 rows the first page runs teven, tnoteven, teven, so the second starts with tnoteven;
    // with 4 it would start with teven again.
    QCOMPARE(firstRowClass(second), QByteArray(rows % 2 ? "<tr class=tnoteven>" : "<tr class=teven>"));
    QCOMPARE(LastFileLength, 0);

    // A cancel leaves the last outcome alone; a save that fails reports it and keeps its number.
    LastFileLength = 1234;
    // Called without save(), so no pick is queued and the dialog answers with a cancel. That
    // showing still counts, as the third after the two saves.
    ExecuteCommand(*m_form, CmdSaveHtml);
    QCOMPARE(m_startPaths.size(), 3);
    QCOMPARE(LastFileLength, 1234);
    QCOMPARE(m_messages, QStringList());

    // The folder does not exist, so the file cannot be created. The message names the file alone,
    // without its folder.
    save(QStringLiteral("no such folder/page.htm"));
    QCOMPARE(m_messages.size(), 1);
    QVERIFY2(m_messages.first().startsWith(QStringLiteral("Impossible to save 'page.htm'.")), qPrintable(m_messages.first()));
    // Despite its name, LastFileLength holds the outcome of the last save here: 0 after one that
    // worked, 57 after this failure.
    QCOMPARE(LastFileLength, 57);
    QCOMPARE(m_startPaths.size(), 4); // no second showing after a failed write

    // The failed page's rows do not count: the next page goes on from the second one.
    save(QStringLiteral("third.htm"));
    // Two pages of the same length always add up to an even number of rows, so the third starts
    // with teven. With 3 rows each, counting the failed page would make 9 rows instead of 6 and
    // give tnoteven.
    QCOMPARE(firstRowClass(pageLines(path(QStringLiteral("third.htm")))), QByteArray("<tr class=teven>"));
    // The row count comes from the program folder's own list, so a cooling-mixtures list with an
    // even number of rows fails here even if the colours are right.
    QVERIFY2(rows % 2 == 1, "an even number of rows would hide a colour moved on by the failed page");
}

// Names the same column in three places: the list on the page, the heading band above it, found by
// object name, and the exported table, found by its title. Columns count from 0.
void TestSavePageHtml::sdsPageCaptionsNameTheUnitOfTheirValues_data()
{
    QTest::addColumn<int>("list");       // ListView3 element
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("band");   // the page's heading band over the list
    QTest::addColumn<QByteArray>("section"); // the exported table's title
    QTest::newRow("separation domains") << 17 << 0 << "grdFrame21" << QByteArray("SDS-PAGE - Separation domain");
    QTest::newRow("protein standards") << 18 << 2 << "grdFrame22" << QByteArray("SDS-PAGE - Protein standards");
}

// Each protein mass is read in the unit its caption names, on the page and in the export: a
// value that carries its unit carries that one, and a bare number is of a protein's size in it
// (a few thousand Da and more, or under a thousand kDa).
void TestSavePageHtml::sdsPageCaptionsNameTheUnitOfTheirValues()
{
    QFETCH(int, list);
    QFETCH(int, column);
    QFETCH(QString, band);
    QFETCH(QByteArray, section);

    // init has turned this option off, and without it the export has no SDS-PAGE tables to read
    // headings from.
    OptionValues[OptExportSdsPage] = 1;
    ExecuteCommand(*m_form, CmdBiochemistry);
    save();
    const QByteArrayList written = pageLines(path());
    qsizetype title = 0;
    // The "<br>" that closes the title is part of the search, so a longer title with the same
    // beginning is not taken for this one.
    while (title < written.size() && !written.at(title).contains(section + "<br>"))
        ++title;
    QVERIFY2(title < written.size(), section.constData());
    QStringList exported;
    static const QRegularExpression heading(QStringLiteral("^<td width=\"\\d+%\"><b>(.*)</b></td>$"));
    // Collects headings in order from the title on and stops once the wanted column is reached:
    // for column 2 it takes three, and the last is the one compared.
    for (qsizetype i = title + 1; i < written.size() && exported.size() <= column; ++i)
        if (const QRegularExpressionMatch m = heading.match(QString::fromLatin1(written.at(i))); m.hasMatch())
            exported << m.captured(1);
    // Must hold before exported.at(column) is read below.
    QCOMPARE(exported.size(), column + 1);

    BiochemistryPage &page = *m_form->page<BiochemistryPage>();
    auto *pageBand = page.frame()->findChild<HeaderBand *>(band);
    QVERIFY(pageBand);
    // Both captions are tested against the same values, so the page and the export cannot name
    // different units unnoticed.
    const QStringList captions{pageBand->labels().at(column)->text(), exported.at(column)};
    QTreeWidget *values = m_form->shared->ListView3[size_t(list)];
    QVERIFY(values->topLevelItemCount() > 0);
    static const QRegularExpression unitInCaption(QStringLiteral("\\((k?Da)\\)$"));
    // Takes a number or a range, with or without a unit: "12-60 kDa" gives 12, 60 and kDa, while
    // "14.2" gives 14.2 and an empty unit.
    static const QRegularExpression value(QStringLiteral("^([\\d.]+)(?:-([\\d.]+))?(?: (k?Da))?$"));
    for (const QString &caption : captions) {
        // A caption that does not end in "(Da)" or "(kDa)" yields an empty string and fails at the
        // next check.
        const QString unit = unitInCaption.match(caption).captured(1);
        QVERIFY2(!unit.isEmpty(), qPrintable(caption));
        for (int i = 0; i < values->topLevelItemCount(); ++i) {
            const QString text = values->topLevelItem(i)->text(column);
            if (text.isEmpty())
                continue;
            const QRegularExpressionMatch m = value.match(text);
            QVERIFY2(m.hasMatch(), qPrintable(text));
            const QString own = m.captured(3);
            QVERIFY2(own.isEmpty() || own == unit, qPrintable(caption + QStringLiteral(" over ") + text));
            // For a range only the lower end is measured. A unit in the text has just been found
            // equal to the caption's, so the number can be compared without conversion.
            const double mass = m.captured(1).toDouble();
            // The limit of 1000 separates the units for a bare number: 66000 passes under Da and
            // fails under kDa, and 66 does the reverse.
            QVERIFY2(unit == QLatin1String("Da") ? mass >= 1000 : mass < 1000,
                     qPrintable(caption + QStringLiteral(" over ") + text));
        }
    }
}

// Supplies the main function with the application object that the window's widgets need. The moc
// file is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TestSavePageHtml)
#include "tst_save_page_html.moc"
