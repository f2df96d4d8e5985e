/*
 * Checks the exported HTML pages: text encoding, escaping, picture addresses, row classes, dropped
 * rows and the order of the table lines. Small builders turn literal rows into page inputs and
 * call the page functions; the tests split the result into lines and look for whole lines, in
 * order or absent. One RowClassState passes by reference through the calls and carries the last
 * row class from one table or page to the next, so call order decides which class a row gets.
 * Inputs built from models receive raw pointers, so a model must outlive the call that renders it.
 */
#include "ExportFixtures.h"

#include "export/PageWriters.h"

#include <QFile>
#include <QtTest>

#include <functional>

using namespace Labrik;
using namespace LabrikTest;

using PageFunction = std::function<QByteArray(RowClassState &)>;
// QTest keeps the cells of a data table by meta type, so a type used with addColumn and QFETCH has
// to be declared to it. The macro specialises a Qt template and therefore stands at global scope,
// outside the anonymous namespace.
Q_DECLARE_METATYPE(PageFunction)
Q_DECLARE_METATYPE(HtmlWriter)

namespace {

// Returns the stored page with the given name, or an empty array when it can't be opened. The
// caller has to check for empty first, or a wrong path would look like a page that differs.
QByteArray golden(const QString &name)
{
    // The source folder comes from the environment at run time. With the variable unset the path
    // starts at "/tests" and the open normally fails, which ends in the empty result.
    QFile file(qEnvironmentVariable("LABRIK_SOURCE_DIR") + QLatin1String("/tests/export/golden/") + name);
    // Opened without the Text flag, so CR LF pairs reach the comparison untranslated on every
    // platform.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Renders the constants and units page with only the first constants table filled. The degree sign
// in "T°" puts a character outside ASCII into the page that is compared with the stored file.
QByteArray constantsPage(bool dark, RowClassState &rows)
{
    auto universal = listOf({{"Speed of light in vacuum", "c", "299792458", "m/s"},
                             {"Standard temperature", QStringLiteral("T°"), "273.15", "K"}});
    ConstantsUnitsInput in;
    // The input gets a bare pointer while the local keeps ownership; that is enough because the
    // page comes back as a finished byte array before the model is destroyed.
    in.constants[0] = universal.get();
    return constantsUnitsPage(in, settings(dark), rows);
}

// Renders a drying page with a single item. Its second cell is filled because this page drops an
// item whose second cell is empty, and the name under test would vanish with it.
QByteArray dryingPage(const QString &name, RowClassState &rows)
{
    auto list = listOf({{name, "Molecular sieves"}});
    return solventDryingPage(list.get(), settings(), rows);
}

// Builds one element row whose cells reveal their own position: cell 3 holds "c3", cell 14 holds
// "c14", so a swapped column shows up in the page. Cell 1 is the first two characters of the name,
// which makes "E1" the second cell of E1, E10 and E118 alike; tests that count names must allow
// for that.
ElementRow element(const QString &name, int number, std::initializer_list<QStringList> isotopes = {})
{
    ElementRow row;
    row.cells[0] = name;
    row.cells[1] = name.left(2);
    row.cells[2] = QString::number(number);
    for (int c = 3; c <= 14; ++c)
        row.cells[size_t(c)] = QStringLiteral("c%1").arg(c);
    // Isotopes follow the main cells in groups of three: the first takes cells 15 to 17, the
    // second 18 to 20. Five triples, the most that a test passes, end at cell 29.
    int slot = 15;
    for (const QStringList &triple : isotopes) {
        // value() yields an empty string past the end of a short triple, so a triple with fewer
        // than three texts still overwrites all three cells.
        for (int k = 0; k < 3; ++k)
            row.cells[size_t(slot + k)] = triple.value(k);
        slot += 3;
    }
    return row;
}

// Renders the element page for rows E1 up to E followed by count, numbered from 1 without gaps.
// The two flags switch the picture column and the isotope table.
QByteArray elements(bool pictures, bool isotopes, int count, RowClassState &rows,
                    std::function<void(QVector<ElementRow> &)> adjust = {})
{
    ElementsInput in;
    for (int z = 1; z <= count; ++z)
        in.rows << element(QStringLiteral("E%1").arg(z), z);
    // Runs after all rows exist, so a test can edit or replace any of them by index; row 0 is
    // element number 1. A default-constructed std::function is empty and calling it would throw,
    // hence the check.
    if (adjust)
        adjust(in.rows);
    in.pictures = pictures;
    in.isotopes = isotopes;
    return elementsPage(in, settings(), rows);
}

} // namespace

// QtTest runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name, which then runs once per row. The tests share no members: each starts
// with its own RowClassState, so they can run alone or in any order.
class TestExportPages : public QObject
{
    Q_OBJECT

private slots:
    void goldenConstantsUnits_data();
    void goldenConstantsUnits();
    void encoding_data();
    void encoding();
    void escapingInEveryCellForm_data();
    void escapingInEveryCellForm();
    void pictureAddresses_data();
    void pictureAddresses();
    void rowClassesRunOnAcrossPagesAndSkipDroppedRows();
    void writerLines_data();
    void writerLines();
    void elementTable();
    void eachWriterReadsItsOwnInput_data();
    void eachWriterReadsItsOwnInput();
};

// The two rows differ only in the darkColors setting, so together they pin down the output of both
// colour schemes.
void TestExportPages::goldenConstantsUnits_data()
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("file");
    QTest::newRow("dark") << true << "constants-units-dark.htm";
    QTest::newRow("light") << false << "constants-units-light.htm";
}

// Compares a whole page with its stored copy. Any deliberate change to the page's shared head,
// styles or table lines also needs both stored files updated.
void TestExportPages::goldenConstantsUnits()
{
    QFETCH(bool, dark);
    QFETCH(QString, file);
    const QByteArray expected = golden(file);
    // Stops here with the file name when the stored page is missing or empty, before the
    // comparison could blame the page writer.
    QVERIFY2(!expected.isEmpty(), qPrintable(file));
    RowClassState rows;
    const QByteArray page = constantsPage(dark, rows);
    if (page != expected) {
        // Name the first differing line, which a byte count alone would not.
        const QByteArrayList got = pageLines(page), want = pageLines(expected);
        // QCOMPARE leaves the test at the first mismatch, so the report shows that line alone.
        // qMin keeps the index valid when one page is shorter; the size check after the loop then
        // reports the difference in length.
        for (qsizetype i = 0; i < qMin(got.size(), want.size()); ++i)
            QCOMPARE(got.at(i), want.at(i));
        QCOMPARE(got.size(), want.size());
    }
    // Still needed after the line comparison: pageLines gives the same line for an ending of CR LF
    // and of LF alone, and ignores whether the last line is terminated. Only the raw bytes tell
    // such pages apart.
    QCOMPARE(page, expected);
    // The page declares windows-1252, where a UTF-8 byte order mark would show as three stray
    // characters. As the page equals the stored file by now, this also holds for that file.
    QVERIFY(!page.startsWith("\xEF\xBB\xBF"));
}

// Covers the ways a character can leave the encoder: as its own ASCII byte, as one upper-half byte
// of windows-1252, or as a decimal character reference when the code page lacks it.
void TestExportPages::encoding_data()
{
    QTest::addColumn<QString>("text");
    // QTest stores a bare string literal in a data row as QString, so each value for a QByteArray
    // column is wrapped explicitly; without that the column type would not match.
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << "Na2SO4 (s)" << QByteArray("Na2SO4 (s)");
    QTest::newRow("degree sign, one byte") << QStringLiteral("E° (V)") << QByteArray("E\xB0 (V)");
    QTest::newRow("e diaeresis") << QStringLiteral("Riedel deHaën") << QByteArray("Riedel deHa\xEBn");
    // These are the characters where windows-1252 and Unicode numbering part: the euro sign U+20AC
    // becomes byte 80 and the en dash U+2013 becomes 96, while the micro sign U+00B5 keeps its
    // value.
    QTest::newRow("code page's own upper half") << QStringLiteral("€ – µ") << QByteArray("\x80 \x96 \xB5");
    QTest::newRow("greek, outside the code page") << QStringLiteral("λ = 5 Ω") << QByteArray("&#955; = 5 &#937;");
    // U+1F9EA is two UTF-16 units in a QString but must give one reference with the full code
    // point, 129514 in decimal, not one for each surrogate.
    QTest::newRow("outside the basic plane") << QStringLiteral("a\U0001F9EAb") << QByteArray("a&#129514;b");
    // A high surrogate without its partner is written under its own number, D800 hex being 55296,
    // and the letter after it must survive rather than be swallowed as the second half of a pair.
    QTest::newRow("stray surrogate") << QString(QChar(0xD800)) + QLatin1Char('x') << QByteArray("&#55296;x");
}

void TestExportPages::encoding()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(toWindows1252(text), bytes);
    // A long page must not lose a reference at a buffer boundary.
    const QString many = QString(5000, QChar(0x3B1));
    // U+03B1 is 945 in decimal, so each input character grows to six bytes and the result is 30000
    // bytes long.
    QCOMPARE(toWindows1252(many), QByteArray("&#945;").repeated(5000));
}

// Sends the same awkward text through each form of table cell, since a form that builds its line
// separately could miss the escaping. Less-than, greater-than, ampersand and double quote become
// entities; the apostrophe stays as it is.
void TestExportPages::escapingInEveryCellForm_data()
{
    QTest::addColumn<PageFunction>("render");
    QTest::addColumn<QByteArray>("line");
    const QString nasty = QStringLiteral("Acid <Tris> & \"K\" 2'");
    const QByteArray escaped = "Acid &lt;Tris&gt; &amp; &quot;K&quot; 2'";

    // The functions run only after this method has returned, so they capture the text by value; a
    // reference to the local would dangle.
    QTest::newRow("plain cell") << PageFunction([=](RowClassState &rows) { return dryingPage(nasty, rows); })
                                << "<td>" + escaped + "</td>";
    // The third column of the properties page is the one written with nowrap, so the text goes
    // into the third cell.
    QTest::newRow("no-wrap cell") << PageFunction([=](RowClassState &rows) {
        auto list = listOf({{"Water", "18.02", nasty}});
        return solventPropertiesPage({list.get(), false}, settings(), rows);
    }) << "<td nowrap>" + escaped + "</td>";
    // A recipe row is indented when a cell after its name is filled; with the name alone it is
    // written as a plain heading. The amounts here are what produce the indented form, and sdsPage
    // has to be on for the list to appear.
    QTest::newRow("indented recipe cell") << PageFunction([=](RowClassState &rows) {
        auto list = listOf({{nasty, "10 %", "5 mL"}});
        BiochemistryInput in;
        in.stockSolutions = list.get();
        in.sdsPage = true;
        return biochemistryPage(in, settings(), rows);
    }) << "<td><span style=margin-left:30px;>" + escaped + "</span></td>";
    // Cell 14 is the last text column of the main table. The inner lambda may capture by reference
    // because elements() calls it before returning.
    QTest::newRow("element cell") << PageFunction([=](RowClassState &rows) {
        return elements(false, false, 1, rows, [&](QVector<ElementRow> &r) { r[0].cells[14] = nasty; });
    }) << "<td>" + escaped + "</td>";
    // Cell 15 is filled only so that the isotope row is written; the text under test is the decay
    // mode in cell 17. There the letter b becomes beta, yet the entities must stay intact:
    // replacing the letter a after escaping would break the ampersand's own entity, and escaping
    // after the replacement would damage the reference for beta.
    QTest::newRow("decay-mode cell") << PageFunction([=](RowClassState &rows) {
        return elements(false, true, 1, rows, [&](QVector<ElementRow> &r) {
            r[0].cells[15] = "3";
            r[0].cells[17] = QStringLiteral("<b> & \"");
        });
    }) << QByteArray("<td><span style='font-family:Symbol'>&lt;&#946;&gt; &amp; &quot;</span></td>");
}

void TestExportPages::escapingInEveryCellForm()
{
    QFETCH(PageFunction, render);
    QFETCH(QByteArray, line);
    RowClassState rows;
    const QByteArrayList lines = pageLines(render(rows));
    QVERIFY2(lines.contains(line), line.constData());
}

// Each row gives a folder, a solvent name and the address expected from them. The src attribute is
// written without quotes, so a raw blank or greater-than sign would end it early; these have to be
// percent-encoded.
void TestExportPages::pictureAddresses_data()
{
    QTest::addColumn<QString>("appFolder");
    QTest::addColumn<QString>("solvent");
    QTest::addColumn<QByteArray>("address");
    QTest::newRow("blank in the folder") << "/opt/Lab Tools" << "Water"
                                         << QByteArray("file:///opt/Lab%20Tools/Data/chemicals/Water.bmp");
    QTest::newRow("two blanks in a row") << "/opt/lab" << "Acetic  acid"
                                         << QByteArray("file:///opt/lab/Data/chemicals/Acetic%20%20acid.bmp");
    QTest::newRow("fragment, query and quote") << "/opt/lab" << "C#1 (x)?\"'>"
                                               << QByteArray("file:///opt/lab/Data/chemicals/C%231%20%28x%29%3F%22%27%3E.bmp");
    // A slash inside the name must become %2F, or it would point into a subfolder, while the
    // slashes of the application folder stay. The percent sign is encoded once, as %25, and the
    // escapes added for other characters are not encoded again.
    QTest::newRow("percent and slash in the name") << "/opt/lab" << "50% w/w"
                                                   << QByteArray("file:///opt/lab/Data/chemicals/50%25%20w%2Fw.bmp");
    // Addresses use UTF-8 bytes although the page text is windows-1252: the degree sign is %C2%B0
    // here, but the single byte B0 in a table cell.
    QTest::newRow("outside ASCII, as UTF-8") << QStringLiteral("/opt/Léa") << QStringLiteral("Ether (35 °C)")
                                            << QByteArray("file:///opt/L%C3%A9a/Data/chemicals/Ether%20%2835%20%C2%B0C%29.bmp");
    // The slash that ends the folder must not be doubled before "Data".
    QTest::newRow("folder ending in a slash") << "/opt/lab/" << "Water"
                                              << QByteArray("file:///opt/lab/Data/chemicals/Water.bmp");
}

// Renders one solvent with structures switched on and expects the complete picture cell as one
// line, which also fixes the white background and the centring.
void TestExportPages::pictureAddresses()
{
    QFETCH(QString, appFolder);
    QFETCH(QString, solvent);
    QFETCH(QByteArray, address);
    auto list = listOf({{solvent, "1", "2", "3", "4", "5", "6"}});
    RowClassState rows;
    const QByteArrayList lines =
        pageLines(solventPropertiesPage({list.get(), true}, settings(true, appFolder), rows));
    const QByteArray cell = "<td bgcolor=\"#FFFFFF\"><div align=\"center\"><img src=" + address + "></div></td>";
    QVERIFY2(lines.contains(cell), cell.constData());
}

// Follows one RowClassState through three pages. The class alternates per written row, so a writer
// that switched it for a dropped item, or reset it for each table, would fail here.
void TestExportPages::rowClassesRunOnAcrossPagesAndSkipDroppedRows()
{
    RowClassState rows;
    // A takes "teven", B has an empty second cell and is dropped, and C takes "tnoteven". Had B
    // counted, C would be "teven" again.
    auto drying = listOf({{"A", "x"}, {"B", ""}, {"C", "y"}});
    QByteArrayList first = pageLines(solventDryingPage(drying.get(), settings(), rows));
    // The dropped item B leaves the alternation where it was.
    QVERIFY(hasLinesInOrder(first, {"<tr class=teven>", "<td>A</td>"}));
    QVERIFY(hasLinesInOrder(first, {"<tr class=tnoteven>", "<td>C</td>"}));
    QVERIFY(!first.contains("<td>B</td>"));
    QCOMPARE(rows.last, QStringLiteral("tnoteven"));

    // The next export, and within it the second NMR table, carry on.
    auto proton = listOf({{"Water", "H", "s", "1.56"}});
    // Continuing from "tnoteven", Water gets "teven" and Acetone "tnoteven". Benzene is dropped
    // for its empty second cell although the third is filled, so the state ends on "tnoteven" once
    // more.
    auto carbon = listOf({{"Acetone", "CH3", "30.9"}, {"Benzene", "", "128"}});
    QByteArrayList nmr = pageLines(solventNmrPage({proton.get(), carbon.get()}, settings(), rows));
    QVERIFY(hasLinesInOrder(nmr, {"<tr class=teven>", "<td>Water</td>"}));
    QVERIFY(hasLinesInOrder(nmr, {"<tr class=tnoteven>", "<td>Acetone</td>"}));
    QCOMPARE(rows.last, QStringLiteral("tnoteven"));

    // An empty list: the header row straight into "</table>", the class untouched.
    auto empty = listOf({});
    QByteArrayList none = pageLines(coolingMixturesPage(empty.get(), settings(), rows));
    // The literal is split after B0 because C is itself a hex digit and would otherwise be read as
    // part of the escape. The lines must be adjacent, which shows that the line closing the header
    // row is written by the first data row and is missing when there is none.
    QVERIFY(hasLinesInOrder(none, {"<td width=\"50%\"><b>Temperature (\xB0" "C) </b></td>", "</table>",
                                   "<hr width=\"100%\" noshade size=\"1\">", "</body></html>"}));
    QCOMPARE(rows.last, QStringLiteral("tnoteven"));
}

// Gives, for each page, lines that must occur in this order and lines that must not occur at all.
// The rows also record which items a page drops: the NMR, mass spectrometry, cooling and IR pages
// drop one with an empty second cell, whereas the properties and miscibility pages keep it. Each
// data row starts with a closing tr line and ends with another, hence the doubled ones in the
// lists.
void TestExportPages::writerLines_data()
{
    QTest::addColumn<PageFunction>("render");
    QTest::addColumn<QByteArrayList>("present");
    QTest::addColumn<QByteArrayList>("absent");
    const QByteArray rule = "<hr width=\"100%\" noshade size=\"1\">";

    QTest::newRow("properties, no structures") << PageFunction([](RowClassState &rows) {
        auto list = listOf({{"Water", "18.02", "1.000", "0", "100", "1.333", "7732-18-5"}, {"Empty"}});
        return solventPropertiesPage({list.get(), false}, settings(), rows);
    }) << QByteArrayList{"<head>", "<meta name=generator content=\"Labrik\">",
                         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">",
                         "<title>Labrik - Solvents - Properties</title>",
                         "<td width=\"12%\"><b>CAS number</b></td>",
                         "</tr>", "<tr class=teven>", "<td>Water</td>", "<td>18.02</td>", "<td nowrap>1.000</td>",
                         "<td>0</td>", "<td>100</td>", "<td>1.333</td>", "<td>7732-18-5</td>", "</tr>",
                         // a row with nothing but its name is written all the same
                         "</tr>", "<tr class=tnoteven>", "<td>Empty</td>", "<td></td>", "<td nowrap></td>"}
       << QByteArrayList{"<td width=\"11%\"><div align=\"center\"><b>Chemical structure</b></div></td>"};
    QTest::newRow("properties, petroleum ether") << PageFunction([](RowClassState &rows) {
        auto list = listOf({{QStringLiteral("Petroleum ether (40-60 °C)")}, {QStringLiteral("petroleum ether (40-60 °C)")}});
        return solventPropertiesPage({list.get(), true}, settings(), rows);
    }) << QByteArrayList{"<td width=\"11%\"><div align=\"center\"><b>Chemical structure</b></div></td>",
                         "<td>Petroleum ether (40-60 \xB0" "C)</td>"}
       << QByteArrayList{};
    // A solvent miscible with everything has an empty "Non-miscible" cell; the page shows it, so does the file.
    QTest::newRow("miscibility, every row and polarity picture (light)") << PageFunction([](RowClassState &rows) {
        auto list = listOf({{"Hexane", "0.1", "0.001", "Water"}, {"Ethanol", "5.2", "100", ""}, {"Oddity", "", "", "DMSO"}});
        return solventMiscibilityPage({list.get(), true}, settings(false), rows);
    }) << QByteArrayList{"<td width=\"12%\" nowrap><b>Miscibility in water (wt%/%) </b></td>",
                         "<td width=\"12%\"><b>Non-miscible </b></td>",
                         "</tr>", "<tr class=teven>", "<td>Hexane</td>", "<td>0.1</td>", "<td>0.001</td>", "<td>Water</td>", "</tr>",
                         "</tr>", "<tr class=tnoteven>", "<td>Ethanol</td>", "<td>5.2</td>", "<td>100</td>", "<td></td>", "</tr>",
                         "</tr>", "<tr class=teven>", "<td>Oddity</td>", "<td></td>", "<td></td>", "<td>DMSO</td>", "</tr>",
                         "</table>", rule,
                         "<div align=\"center\"><img src=file:///opt/Lab%20Tools/Data/img/polarite_ng.jpg width=\"313\" height=\"441\"><br>",
                         "<hr width=\"100%\" noshade size=\"1\"></div>", "</body></html>"}
       << QByteArrayList{};
    // The rule followed by a closing div belongs to the picture block, so its absence shows that
    // the block is gone as a whole and not just its image.
    QTest::newRow("miscibility, no picture") << PageFunction([](RowClassState &rows) {
        auto list = listOf({{"Hexane", "0.1", "0.001", "Water"}});
        return solventMiscibilityPage({list.get(), false}, settings(true), rows);
    }) << QByteArrayList{"</table>", rule, "</body></html>"}
       << QByteArrayList{"<hr width=\"100%\" noshade size=\"1\"></div>"};
    QTest::newRow("NMR, both sections") << PageFunction([](RowClassState &rows) {
        auto proton = listOf({{"Water", "H", "s", "1.56", "2.84", "3.33", "0.40", "2.13", "4.87", "4.79"}, {"Blank", ""}});
        auto carbon = listOf({{"Acetone", "CO", "207", "206", "206", "204", "207", "209", "215"}});
        return solventNmrPage({proton.get(), carbon.get()}, settings(), rows);
    }) << QByteArrayList{"<font size=\"2\" face=\"Verdana, Arial, Helvetica, sans - serif\"><em>1H and 13C NMR</em></font><br>",
                         "<td><p align=\"Left\"><strong><font size=\"1\" face=\"Verdana, Arial, Helvetica, sans - serif\">1H NMR<br></font><font size=\"3\" face=\"Verdana, Arial, Helvetica, sans - serif\">",
                         "<td width=\"8%\"><b>Peak </b></td>", "<td width=\"10%\"><b>Chloroform </b></td>",
                         "<td>Water</td>", "<td>H</td>", "<td>s</td>", "<td>1.56</td>", "<td>2.84</td>", "<td>3.33</td>",
                         "<td>0.40</td>", "<td>2.13</td>", "<td>4.87</td>", "<td>4.79</td>", "</tr>", "</table>", rule,
                         "<table border=\"0\" cellspacing=\"0\" cellpadding=\"2\" width=\"99%\" align=\"Center\">", "<tr>",
                         "<td><p align=\"Left\"><strong><font size=\"1\" face=\"Verdana, Arial, Helvetica, sans - serif\">13C NMR<br></font><font size=\"3\" face=\"Verdana, Arial, Helvetica, sans - serif\">",
                         "</td></tr></table>"}
       << QByteArrayList{"<td>Blank</td>"};
    // One name and ten peaks make eleven cells, matching the heading that spans ten columns. The
    // item "None" is dropped even though its third cell is filled, since only the second decides.
    QTest::newRow("mass spectrometry, eleven cells") << PageFunction([](RowClassState &rows) {
        auto list = listOf({{"Methanol", "31 (100)", "32", "29", "15", "30", "28", "14", "13", "12", "33"}, {"None", "", "x"}});
        return solventMassSpecPage(list.get(), settings(), rows);
    }) << QByteArrayList{"<td width=\"20%\"><b>Name</b></td>", "<td colspan=\"10\" align=center><b>e/m (intensity)</b></td>",
                         "</tr>", "<tr class=teven>", "<td>Methanol</td>", "<td>31 (100)</td>", "<td>32</td>", "<td>29</td>",
                         "<td>15</td>", "<td>30</td>", "<td>28</td>", "<td>14</td>", "<td>13</td>", "<td>12</td>", "<td>33</td>", "</tr>"}
       << QByteArrayList{"<td>None</td>"};
    QTest::newRow("cooling mixtures") << PageFunction([](RowClassState &rows) {
        auto list = listOf({{"Ice / NaCl", "-21"}, {"Unknown", "", "x"}});
        return coolingMixturesPage(list.get(), settings(), rows);
    }) << QByteArrayList{"<title>Labrik - Solvents - Cooling mixtures</title>", "<td width=\"50%\"><b>Mixture</b></td>",
                         "<td width=\"50%\"><b>Temperature (\xB0" "C) </b></td>", "</tr>", "<tr class=teven>",
                         "<td>Ice / NaCl</td>", "<td>-21</td>", "</tr>"}
       << QByteArrayList{"<td>Unknown</td>"};
    QTest::newRow("IR table") << PageFunction([](RowClassState &rows) {
        auto list = listOf({{"Alcohol", "O-H", "3200-3600"}, {"Nothing", "", "1000"}});
        return irTablePage(list.get(), settings(false), rows);
    }) << QByteArrayList{"<title>Labrik - IR - Table</title>",
                         "<td><p align=\"Left\"><font size=2> <strong><font color=#000000 size=\"4\" face=\"Verdana, Arial, Helvetica, sans - serif\">Labrik 1.1.0<br><br><font size=\"2\"><font color=#000000 size=\"3\">IR - </font></font></font><font size=\"3\" face=\"Verdana, Arial, Helvetica, sans - serif\">",
                         "<font color=#000000 size=\"2\" face=\"Verdana, Arial, Helvetica, sans - serif\"><em>Table</em></font><br>",
                         "</td></tr></table>", rule,
                         "<table class=tmaintable border=\"0\" cellpadding=\"5\" width=\"99%\" align=\"center\" cellspacing=\"0\">",
                         "<tr class=theader>", "<td width=\"30%\"><b>Functional group</b></td>", "<td width=\"35%\"><b>Bond  </b></td>",
                         "<td width=\"35%\"><b>Frequency (cm-1)</b></td>", "</tr>", "<tr class=teven>", "<td>Alcohol</td>",
                         "<td>O-H</td>", "<td>3200-3600</td>", "</tr>", "</table>", rule, "</body></html>"}
       << QByteArrayList{"<td>Nothing</td>"};
    // The separation domains are supplied while sdsPage stays off, so their absence proves that
    // the flag decides and not whether a list is present. The genetic code picture is held back by
    // its own flag in the same way.
    QTest::newRow("biochemistry, without the options") << PageFunction([](RowClassState &rows) {
        auto fatty = listOf({{"Stearic acid", "Octadecanoic acid", "C18H36O2", "284.48", "69.6", "0.00003"}});
        auto domains = listOf({{"36-200", "5 %"}});
        BiochemistryInput in;
        in.fattyAcids = fatty.get();
        in.separationDomains = domains.get();
        return biochemistryPage(in, settings(), rows);
    }) << QByteArrayList{"<title>Biochemistry</title>", "<td width=\"8%\"><b>Formula</b></td>",
                         "<td width=\"12%\"><b>Molar mass (g/mol)</b></td>", "<td>Stearic acid</td>", "<td>0.00003</td>", "</tr>",
                         "</table>", rule, "</body></html>"}
       << QByteArrayList{"<td>36-200</td>", "<br><div align=\"center\"><img src=file:///opt/Lab%20Tools/Data/img/gene_c.jpg><br><br>"};
    // The drop rule differs by table. A protein standard without a weight is dropped, but in the
    // gel and staining recipes an empty second cell marks a heading, and only the nameless row
    // goes. The classes run on across the tables: Kit A even, Kit B not, Stacking gel even, Water
    // not, Fixing even, Ethanol not.
    QTest::newRow("biochemistry, SDS-PAGE and genetic code") << PageFunction([](RowClassState &rows) {
        auto standards = listOf({{"Kit A", "Myosin", "200"}, {"Kit A", "No weight", ""}, {"Kit B", "Lysozyme", "14.4"}});
        auto stacking = listOf({{"Stacking gel", ""}, {"Water", "6.8 mL"}, {"", "1 mL"}});
        auto silver = listOf({{"Fixing", "", ""}, {"Ethanol", "40 %", ""}});
        BiochemistryInput in;
        in.proteinStandards = standards.get();
        in.stackingGel = stacking.get();
        in.silverStaining = silver.get();
        in.sdsPage = true;
        in.geneticCode = true;
        return biochemistryPage(in, settings(true), rows);
    }) << QByteArrayList{"<tr class=teven>", "<td>Kit A</td>", "<td>Myosin</td>", "<td>200</td>", "</tr>",
                         "</tr>", "<tr class=tnoteven>", "<td>Kit B</td>", "<td>Lysozyme</td>",
                         "<td width=\"40%\"><b>4 %</b></td>", "</tr>", "<tr class=teven>", "<td>Stacking gel</td>", "<td></td>", "</tr>",
                         "</tr>", "<tr class=tnoteven>", "<td><span style=margin-left:30px;>Water</span></td>", "<td>6.8 mL</td>", "</tr>",
                         "</tr>", "<tr class=teven>", "<td>Fixing</td>", "<td></td>", "<td></td>", "</tr>",
                         "</tr>", "<tr class=tnoteven>", "<td><span style=margin-left:30px;>Ethanol</span></td>", "<td>40 %</td>", "<td></td>",
                         "</tr>", "</table>", rule,
                         "<br><div align=\"center\"><img src=file:///opt/Lab%20Tools/Data/img/gene_c.jpg><br><br>",
                         "<hr width=\"100%\" noshade size=\"1\"></div>", "</body></html>"}
       << QByteArrayList{"<td>No weight</td>", "<td>1 mL</td>"};
    // Most lists are left unset, yet the section titles and column headings are still expected.
    // The fluorochromes are given with their flag off and must not appear.
    QTest::newRow("solutions, without fluorochromes") << PageFunction([](RowClassState &rows) {
        auto complexes = listOf({{"Ag(NH3)2+", "1.7E7"}});
        auto dyes = listOf({{"DAPI", "358", "461"}});
        SolutionsInput in;
        in.complexes = complexes.get();
        in.fluorochromesFirst = dyes.get();
        return solutionsPage(in, settings(), rows);
    }) << QByteArrayList{"<title>Solutions</title>",
                         "<td width=\"20%\"><b>E\xB0 (V)</b></td>",
                         "<td><p align=\"Left\"><strong><font size=\"1\" face=\"Verdana, Arial, Helvetica, sans - serif\">Colored indicators - Acid/Base (Other dyes)<br></font><font size=\"3\" face=\"Verdana, Arial, Helvetica, sans - serif\">",
                         "<td>Ag(NH3)2+</td>", "<td>1.7E7</td>", "</tr>", "</table>", rule,
                         "</body></html>"}
       << QByteArrayList{"<td>DAPI</td>"};
    // DAPI gets "teven", the class of the first row written, because the tables before it have
    // headings but no data rows.
    QTest::newRow("solutions, with fluorochromes") << PageFunction([](RowClassState &rows) {
        auto dyes = listOf({{"DAPI", "358", "461"}});
        SolutionsInput in;
        in.fluorochromesSecond = dyes.get();
        in.fluorochromes = true;
        return solutionsPage(in, settings(), rows);
    }) << QByteArrayList{"<td><p align=\"Left\"><strong><font size=\"1\" face=\"Verdana, Arial, Helvetica, sans - serif\">Fluorochromes (Fluorescent proteins)<br></font><font size=\"3\" face=\"Verdana, Arial, Helvetica, sans - serif\">",
                         "</td></tr></table>",
                         "<table class=tmaintable border=\"0\" cellpadding=\"5\" width=\"99%\" align=\"center\" cellspacing=\"0\">",
                         "<tr class=theader>", "<td width=\"40%\"><b>Name</b></td>", "<td width=\"20%\"><b>lambda ex (nm)</b></td>",
                         "<td width=\"20%\"><b>lambda em (nm)</b></td>", "</tr>", "<tr class=teven>", "<td>DAPI</td>"}
       << QByteArrayList{};
}

// Checks what holds for any page, then the lines of the data row. Order is tested with gaps
// allowed, so unlisted lines in between don't matter, while the absent lines are searched for in
// the whole page.
void TestExportPages::writerLines()
{
    QFETCH(PageFunction, render);
    QFETCH(QByteArrayList, present);
    QFETCH(QByteArrayList, absent);
    RowClassState rows;
    const QByteArray page = render(rows);
    QVERIFY(page.endsWith("</body></html>\r\n"));
    // Equal counts mean that each LF has a CR before it. This has to be checked on the raw page,
    // since pageLines would hide a bare LF.
    QCOMPARE(page.count("\r\n"), page.count('\n'));
    const QByteArrayList lines = pageLines(page);
    QVERIFY2(hasLinesInOrder(lines, present, false), present.join("\n").constData());
    for (const QByteArray &line : absent)
        QVERIFY2(!lines.contains(line), line.constData());
}

// Covers the element page in turn with no options, with pictures and with isotopes. The row state
// carries over between these renderings except where it is reset.
void TestExportPages::elementTable()
{
    RowClassState rows;
    // Both options off: 118 rows of 15 cells, the table's last rows never written.
    QByteArrayList plain = pageLines(elements(false, false, 121, rows));
    // The input has 121 rows, three more than the page writes. The two classes are counted
    // together because they alternate, and header rows have a class of their own.
    QCOMPARE(plain.count("<tr class=teven>") + plain.count("<tr class=tnoteven>"), 118);
    QVERIFY(plain.contains("<td>E118</td>"));
    QVERIFY(!plain.contains("<td>E119</td>"));
    QVERIFY(!plain.contains("<table border=0 cellspacing=0 cellpadding=5 width=99% align=Center>"));
    // The headers as an English reader expects them; the density names its two units.
    QVERIFY(hasLinesInOrder(plain, {"<td width=\"7%\"><b>Atomic mass (u) </b></td>",
                                    "<td width=\"5%\"><b>Density (g/cm\xB3; gases g/L) </b></td>",
                                    "<td width=\"7%\"><b>Oxidation number </b></td>"}, false));
    // The columns in the page's order: ..., density, electronegativity, radius, oxidation, ionisation, melting, ...
    QVERIFY(hasLinesInOrder(plain, {"<td>E1</td>", "<td>E1</td>", "<td>1</td>", "<td>c3</td>", "<td>c4</td>", "<td>c5</td>",
                                    "<td>c8</td>", "<td>c10</td>", "<td>c11</td>", "<td>c9</td>", "<td>c6</td>", "<td>c7</td>",
                                    "<td>c13</td>", "<td>c12</td>", "<td>c14</td>", "</tr>"}));

    // Pictures: named after the atomic number up to 106, then 106 for all.
    QByteArrayList pictures = pageLines(elements(true, false, 118, rows));
    const auto picture = [](const char *file) {
        return QByteArray("<td><div align=\"center\"><img src=file:///opt/Lab%20Tools/Data/elements/") + file + "></div></td>";
    };
    // The picture cell directly follows the last text cell and closes the row, which also shows
    // that the column is placed at the end.
    QVERIFY(hasLinesInOrder(pictures, {"<td>c14</td>", picture("1.jpg"), "</tr>"}));
    QCOMPARE(pictures.count(picture("105.jpg")), 1);
    // Elements 106 to 118 share one picture, which makes 13 uses; number 105 is the last with a
    // picture of its own.
    QCOMPARE(pictures.count(picture("106.jpg")), 13);
    QCOMPARE(pictures.count(picture("107.jpg")), 0);

    // Isotopes: none, two, a gap, all five; the rows continue the main table's classes.
    rows = {};
    // The first element keeps no isotopes and the other three are replaced through the callback.
    // Index 1 is element number 2, so the numbers passed here keep matching the positions.
    QByteArrayList isotopes = pageLines(elements(false, true, 4, rows, [](QVector<ElementRow> &r) {
        r[1] = element("Two", 2, {{"3", "12 y", "b-"}, {"5", "1 s", "a"}});
        r[2] = element("Gap", 3, {{"", "", ""}, {"7", "2 d", "e"}});
        r[3] = element("Five", 4, {{"a1", "", ""}, {"a2", "", ""}, {"a3", "", ""}, {"a4", "", ""}, {"a5", "", ""}});
    }));
    // The element's name stands only in its first isotope row; the second row has an empty cell
    // instead. In the decay mode b and a turn into the references 946 and 945 for beta and alpha,
    // and the minus sign stays.
    QVERIFY(hasLinesInOrder(isotopes, {"<td width=\"7%\"><b>Decomposition mode(s) </b></td>", "</tr>", "<tr class=teven>",
                                       "<td>Two</td>", "<td>3</td>", "<td>12 y</td>",
                                       "<td><span style='font-family:Symbol'>&#946;-</span></td>", "</tr>", "</tr>",
                                       "<tr class=tnoteven>", "<td></td>", "<td>5</td>", "<td>1 s</td>",
                                       "<td><span style='font-family:Symbol'>&#945;</span></td>", "</tr>"}));
    // An empty first isotope ends the element at once: the second triple of "Gap" is filled but
    // never written.
    QCOMPARE(isotopes.count("<td>Gap</td>"), 1); // its main-table row only
    QVERIFY(!isotopes.contains("<td>7</td>"));
    QCOMPARE(isotopes.count("<td>a5</td>"), 1);
    QCOMPARE(isotopes.count("<td>Five</td>"), 2); // main table and its first isotope row
    // Four main rows end on "tnoteven", so the isotope table starts with "teven".
    QCOMPARE(isotopes.count("<tr class=teven>") + isotopes.count("<tr class=tnoteven>"), 4 + 2 + 5);

    // No isotope anywhere: the table line, the header row and "</table>" only.
    QByteArrayList empty = pageLines(elements(false, true, 2, rows));
    QVERIFY(hasLinesInOrder(empty, {"<table border=0 cellspacing=0 cellpadding=5 width=99% align=Center>", "<tr class=theader>",
                                    "<td width=\"7%\"><b>Elements </b></td>",
                                    "<td width=\"7%\"><b>Atomic number of the isotope </b></td>",
                                    "<td width=\"7%\"><b>Half-life time </b></td>",
                                    "<td width=\"7%\"><b>Decomposition mode(s) </b></td>", "</table>",
                                    "<hr width=\"100%\" noshade size=\"1\">", "</body></html>"}));
}

// Pairs each writer with its page title and with the name of the one input row that it should
// show. The NMR row expects "carbon" because that is the only NMR list the test fills.
void TestExportPages::eachWriterReadsItsOwnInput_data()
{
    QTest::addColumn<HtmlWriter>("writer");
    QTest::addColumn<QByteArray>("title");
    QTest::addColumn<QByteArray>("marker");
    QTest::newRow("properties") << HtmlWriter::SolventProperties << QByteArray("Labrik - Solvents - Properties") << QByteArray("properties");
    QTest::newRow("miscibility") << HtmlWriter::SolventMiscibility << QByteArray("Labrik - Solvents - Miscibility and Polarity") << QByteArray("miscibility");
    QTest::newRow("NMR") << HtmlWriter::SolventNmr << QByteArray("Labrik - Solvents - NMR") << QByteArray("carbon");
    QTest::newRow("mass spectrometry") << HtmlWriter::SolventMassSpec << QByteArray("Labrik - Solvents - Mass spectrometry") << QByteArray("mass");
    QTest::newRow("drying") << HtmlWriter::SolventDrying << QByteArray("Labrik - Solvents - Drying") << QByteArray("drying");
    QTest::newRow("cooling") << HtmlWriter::CoolingMixtures << QByteArray("Labrik - Solvents - Cooling mixtures") << QByteArray("cooling");
    QTest::newRow("elements") << HtmlWriter::Elements << QByteArray("Labrik - Elements") << QByteArray("element");
    QTest::newRow("constants") << HtmlWriter::ConstantsUnits << QByteArray("Labrik - Constants and Units") << QByteArray("radiation");
    QTest::newRow("biochemistry") << HtmlWriter::Biochemistry << QByteArray("Biochemistry") << QByteArray("fatty");
    QTest::newRow("solutions") << HtmlWriter::Solutions << QByteArray("Solutions") << QByteArray("complex");
    QTest::newRow("IR table") << HtmlWriter::IrTable << QByteArray("Labrik - IR - Table") << QByteArray("ir");
}

// Fills the inputs of all writers at once and renders one page, so a writer wired to another's
// input would show a foreign marker or lack its own.
void TestExportPages::eachWriterReadsItsOwnInput()
{
    QFETCH(HtmlWriter, writer);
    QFETCH(QByteArray, title);
    QFETCH(QByteArray, marker);
    // Every input holds one row named after itself, filled so that no skip rule drops it.
    std::vector<std::unique_ptr<QStandardItemModel>> lists;
    // The vector owns the models while the inputs keep the raw pointers returned here. Growing the
    // vector moves the owners but not the models, so earlier pointers stay valid.
    const auto named = [&](const char *name) {
        lists.push_back(listOf({{QString::fromLatin1(name), "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}}));
        return lists.back().get();
    };
    ExportInputs in;
    in.solventProperties.properties = named("properties");
    in.solventMiscibility.miscibility = named("miscibility");
    in.solventNmr.carbon = named("carbon");
    in.massSpec = named("mass");
    in.drying = named("drying");
    in.coolingMixtures = named("cooling");
    in.irTable = named("ir");
    in.elements.rows << element(QStringLiteral("element"), 1);
    in.constantsUnits.units[6] = named("radiation");
    in.biochemistry.fattyAcids = named("fatty");
    in.solutions.complexes = named("complex");
    const QByteArrayList everyMarker = {"properties", "miscibility", "carbon", "mass", "drying", "cooling",
                                        "ir", "element", "radiation", "fatty", "complex"};

    RowClassState rows;
    const QByteArrayList lines = pageLines(renderPage(writer, in, settings(), rows));
    QVERIFY(lines.contains("<title>" + title + "</title>"));
    // Compares presence with expectation for each marker, so the page must contain its own and
    // none of the other ten. The markers are whole cells, so a word in a title or heading doesn't
    // count.
    for (const QByteArray &m : everyMarker)
        QCOMPARE(lines.contains("<td>" + m + "</td>"), m == marker);
    // With no writer selected the result is entirely empty, without even a page frame, although
    // the inputs are filled.
    QVERIFY(renderPage(HtmlWriter::None, in, settings(), rows).isEmpty());
}

// Runs the tests on a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestExportPages)
#include "tst_export_pages.moc"
