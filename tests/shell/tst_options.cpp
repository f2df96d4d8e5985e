/*
 * Checks how the options file options_uk.ini is parsed, loaded, replaced by defaults and written
 * back, and how a file's length is probed. The code under test keeps its state in globals such as
 * OptionValues, LastOptionIndex and AppFolder, so init() resets what the tests depend on before
 * each data row and points the program folder at a temporary directory. Parsing tests call
 * parseOptions() directly, while loading tests first put a file in that directory and then go
 * through ReadOptions() and, for saving, WriteOptions(). Warnings land in a list instead of on the
 * screen, which lets a test assert how many the user would see and what they say.
 */
#include "shell/Options.h"
#include "files/ReplaceFile.h"
#include "widgets/Prompt.h"

#include "FileFixtures.h"

#include <QtTest>
#include <QScopeGuard>

#include <sys/stat.h>
#include <unistd.h>

using namespace Labrik;
using Labrik::Fixtures::readAll;
using Labrik::Fixtures::writeAll;

namespace {

// One captured prompt: the text shown and the style flags it was raised with, which the tests
// compare with vbExclamation.
struct Message {
    QString text;
    int style;
};

// Reads the options file from the source tree, which the tests use as the reference for default
// values. LABRIK_SOURCE_DIR must name the source root; when it is unset the prefix is empty and
// the path starts at /assets.
QByteArray shippedOptions()
{
    return readAll(qEnvironmentVariable("LABRIK_SOURCE_DIR") + QStringLiteral("/assets/program/options_uk.ini"));
}

// Builds a file of count identical CRLF-terminated lines, so lines(2, "0") is "0\r\n0\r\n". An
// empty each gives blank lines, which still count as values, and a count of 0 gives an empty file.
QByteArray lines(int count, const QByteArray &each = "1")
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += each + "\r\n";
    return out;
}

} // namespace

// Qt Test runs the private slots as tests and takes the rows for a test from the slot of the same
// name with _data appended. init() and cleanup() are special names: they run around every row, not
// once per test function.
class TestOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void parsesOneValuePerLine_data();
    void parsesOneValuePerLine();
    void countsLinesAndIgnoresExtraValues_data();
    void countsLinesAndIgnoresExtraValues();
    void roundTripIsByteForByte_data();
    void roundTripIsByteForByte();
    void shippedFileIsComplete();

    void shortFileKeepsLateChanges();
    void missingOrUnreadableFileGivesDefaultsOnce_data();
    void missingOrUnreadableFileGivesDefaultsOnce();
    void otherSelectorReadsNothing();
    void unusableValuesTakeTheirDefaults_data();
    void unusableValuesTakeTheirDefaults();
    void garbledOrEmptyFileTakesDefaultsOnce_data();
    void garbledOrEmptyFileTakesDefaultsOnce();
    void failedWriteIsReportedAndKeepsOldFile_data();
    void failedWriteIsReportedAndKeepsOldFile();

    void fileLengthTellsMissingFromEmpty_data();
    void fileLengthTellsMissingFromEmpty();

private:
    // One directory serves the whole run; init() empties it, so no row sees the files of an
    // earlier one.
    QTemporaryDir m_dir;
    QList<Message> m_messages;
};

void TestOptions::init()
{
    QVERIFY(m_dir.isValid());
    // removeRecursively() deletes the directory itself along with its contents, so it has to be
    // created again under the same path before a test can write into it.
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path());
    setProgramFolderForTesting(m_dir.path());
    m_messages.clear();
    // Answers every prompt with OK at once, so no test waits for a user. The handler captures this
    // and appends to m_messages, so cleanup() has to uninstall it before the object goes away.
    Prompt::setHandler([this](const QString &text, int style) {
        m_messages.append({text, style});
        return int(vbOK);
    });
    // Invalid variants and a last index of -1 stand for "nothing loaded yet"; without this reset,
    // values read by one row could satisfy the checks of the next.
    OptionValues = QVector<QVariant>(OptionCount);
    LastOptionIndex = -1;
}

// Runs after a failed row too, so a test that returns early cannot leave its handler, program
// folder or German default locale to the following ones.
void TestOptions::cleanup()
{
    Prompt::resetHandler();
    setProgramFolderForTesting(QString());
    QLocale::setDefault(QLocale::c());
}

// Index is the zero-based line number in the file. Several inputs appear twice with different
// indices, once for the value itself and once to prove that the following line has not shifted.
void TestOptions::parsesOneValuePerLine_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("index");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("quoted text keeps its comma") << QByteArray("\"Metre, SI (m)\"\r\n5\r\n") << 0 << QVariant(QStringLiteral("Metre, SI (m)"));
    QTest::newRow("value after a quoted comma keeps its index") << QByteArray("\"a,b\"\r\n5\r\n") << 1 << QVariant(5.0);
    QTest::newRow("blanks before text skipped") << QByteArray("   \"Litre (L)\"\r\n") << 0 << QVariant(QStringLiteral("Litre (L)"));
    QTest::newRow("blanks and tab before a number skipped") << QByteArray(" \t12\r\n") << 0 << QVariant(12.0);
    QTest::newRow("text after the closing quote dropped") << QByteArray("\"Bar (bar)\" extra, 7\r\n2\r\n") << 0 << QVariant(QStringLiteral("Bar (bar)"));
    QTest::newRow("comma after the closing quote starts no value") << QByteArray("\"Bar (bar)\", 7\r\n2\r\n") << 1 << QVariant(2.0);
    QTest::newRow("empty line is an empty value") << QByteArray("1\r\n\r\n3\r\n") << 1 << QVariant();
    QTest::newRow("line after an empty line keeps its index") << QByteArray("1\r\n\r\n3\r\n") << 2 << QVariant(3.0);
    QTest::newRow("blank-only line is an empty value") << QByteArray("   \r\n") << 0 << QVariant();
    // A comma neither separates values nor marks decimals here, so 1,5 is not a number and stays
    // text.
    QTest::newRow("bare value with a comma stays one value") << QByteArray("1,5\r\n2\r\n") << 0 << QVariant(QStringLiteral("1,5"));
    QTest::newRow("bare comma does not shift the next line") << QByteArray("1,5\r\n2\r\n") << 1 << QVariant(2.0);
    // The literal is split because a hex escape takes in all hex digits that follow; unsplit,
    // \xBF10 would be read as a single escape.
    QTest::newRow("byte-order mark before the first value") << QByteArray("\xEF\xBB\xBF" "10\r\n") << 0 << QVariant(10.0);
    QTest::newRow("decimal point") << QByteArray("0.25\r\n") << 0 << QVariant(0.25);
    QTest::newRow("minus sign") << QByteArray("-3\r\n") << 0 << QVariant(-3.0);
    QTest::newRow("LF line ends") << QByteArray("1\n2\n") << 1 << QVariant(2.0);
    QTest::newRow("last line without line end") << QByteArray("1\r\n4") << 1 << QVariant(4.0);
    QTest::newRow("unclosed quote runs to the line end") << QByteArray("\"Kelvin (K)\r\n9\r\n") << 0 << QVariant(QStringLiteral("Kelvin (K)"));
    // Only the mark before the first line belongs to the file; inside a value it is text that
    // must read back as it was saved.
    QTest::newRow("byte-order mark opening a quoted value kept") << QByteArray("\"\xEF\xBB\xBFm\"\r\n") << 0 << QVariant(QStringLiteral("\uFEFFm"));
    QTest::newRow("byte-order mark opening a later bare value kept") << QByteArray("1\r\n\xEF\xBB\xBF" "7\r\n") << 1 << QVariant(QStringLiteral("\uFEFF" "7"));
    QTest::newRow("UTF-8 unit symbols") << QByteArray("\"Micrometre (\xC2\xB5m)\"\r\n") << 0 << QVariant(QStringLiteral("Micrometre (\u00B5m)"));
}

void TestOptions::parsesOneValuePerLine()
{
    QFETCH(QByteArray, file);
    QFETCH(int, index);
    QFETCH(QVariant, expected);

    // The file's notation is invariant whatever the user's locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The default locale is German at this point. A parser that followed it would turn "1,5" into
    // a number and misread the point in "0.25", and the rows for those inputs would fail.
    const QVector<QVariant> values = parseOptions(file);
    // The result has full length however few lines the file holds, which is what makes the
    // at(index) below valid.
    QCOMPARE(values.size(), OptionCount);
    QCOMPARE(values.at(index), expected);
}

// The last index is the number of lines less one, capped at 100: 90 lines give 89, while 101 and
// 105 lines both give 100. An empty file gives -1.
void TestOptions::countsLinesAndIgnoresExtraValues_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("lastIndex");

    QTest::newRow("empty file") << QByteArray() << -1;
    QTest::newRow("90 lines") << lines(90) << 89;
    QTest::newRow("101 lines") << lines(101) << 100;
    QTest::newRow("105 lines: the extra ones ignored") << lines(105) << 100;
    QTest::newRow("trailing empty lines count") << QByteArray("1\r\n\r\n\r\n") << 2;
}

void TestOptions::countsLinesAndIgnoresExtraValues()
{
    QFETCH(QByteArray, file);
    QFETCH(int, lastIndex);

    QVERIFY(writeAll(QDir(m_dir.path()).filePath(QStringLiteral("options_uk.ini")), file));
    // "opt" is the selector that makes ReadOptions() load the file; otherSelectorReadsNothing()
    // shows that the match is case-sensitive.
    ReadOptions(QStringLiteral("opt"));
    QCOMPARE(LastOptionIndex, lastIndex);
    QCOMPARE(OptionValues.size(), OptionCount);
    // None of these files holds unit names: the defaults stand in, and the user hears of it once.
    QCOMPARE(m_messages.size(), 1);
    // Indices without a meaning that the file does not supply stay empty and read as 0.
    if (lastIndex < 100) {
        QVERIFY(!OptionValues.at(100).isValid());
        QCOMPARE(optionNumber(100), 0.0);
    }
}

void TestOptions::roundTripIsByteForByte_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("locale");

    // Texts, fractions, negatives and empties where the program gives a line no meaning.
    QList<QByteArray> rows = shippedOptions().split('\n');
    rows.resize(90);
    QByteArray mixed = rows.join('\n') + '\n';
    mixed += "3\r\n\"Kilometre (km)\"\r\n\r\n0.5\r\n-2\r\n\"Square metre (m\xC2\xB2)\"\r\n";
    // The six lines above fill indices 90 to 95, so OptionCount - 96 blank lines bring the file to
    // exactly OptionCount. A shorter file would grow on saving and could not come back byte for
    // byte.
    mixed += lines(OptionCount - 96, QByteArray());
    QTest::newRow("shipped file") << shippedOptions() << QStringLiteral("C");
    QTest::newRow("shipped file, comma-decimal locale") << shippedOptions() << QStringLiteral("de_DE");
    QTest::newRow("texts, fractions, negatives, empties") << mixed << QStringLiteral("de_DE");
}

// Loads the file and saves it without a change. The comma-decimal rows prove that a value such as
// 0.5 is written with a point whatever the locale, and the empty message list shows that no line
// was replaced by a default on the way.
void TestOptions::roundTripIsByteForByte()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, locale);

    QLocale::setDefault(QLocale(locale));
    const QString path = QDir(m_dir.path()).filePath(QStringLiteral("options_uk.ini"));
    QVERIFY(writeAll(path, file));
    ReadOptions(QStringLiteral("opt"));
    QVERIFY(WriteOptions());
    QCOMPARE(readAll(path), file);
    QVERIFY(m_messages.isEmpty());
}

void TestOptions::shippedFileIsComplete()
{
    const QByteArray file = shippedOptions();
    // Equal counts of "\r\n" and of '\n' mean that no line ends in a bare LF, and that the file
    // has exactly OptionCount terminated lines.
    QCOMPARE(file.count("\r\n"), OptionCount);
    QCOMPARE(file.count('\n'), OptionCount);
    // The defaults available to the program must be the same bytes as the file in the source tree,
    // since other tests use that file to predict what a fallback gives.
    QCOMPARE(defaultOptionsFile(), file);

    int count = 0;
    const QVector<QVariant> values = parseOptions(file, &count);
    QCOMPARE(count, OptionCount);
    // 68 unit names, each a name with its symbol in brackets; everything else a bare number or empty.
    const QList<int> unitIndices = [] {
        QList<int> out;
        // Inclusive index ranges holding unit names: 52 + 15 + 1 = 68.
        for (auto [first, last] : {std::pair{1, 52}, std::pair{59, 73}, std::pair{87, 87}})
            for (int i = first; i <= last; ++i)
                out << i;
        return out;
    }();
    QCOMPARE(unitIndices.size(), 68);
    // Demands a name, a space and a final bracketed symbol without nested brackets. "Metre (m)"
    // matches; "Metre" and "(m)" alone do not.
    static const QRegularExpression unitName(QStringLiteral("^\\S.* \\([^()]+\\)$"));
    for (int i = 0; i < OptionCount; ++i) {
        const QVariant &v = values.at(i);
        if (unitIndices.contains(i)) {
            QCOMPARE(v.typeId(), QMetaType::QString);
            QVERIFY2(unitName.match(v.toString()).hasMatch(), qPrintable(v.toString()));
        } else {
            QVERIFY2(v.typeId() != QMetaType::QString, qPrintable(QString::number(i)));
        }
    }
    // Units at the places the converter's factor tables put them.
    QCOMPARE(values.at(OptLengthUnitsFirst + 3).toString(), QStringLiteral("Metre (m)"));
    QCOMPARE(values.at(OptLengthUnitsFirst + 12).toString(), QStringLiteral("Mile (mi)"));
    QCOMPARE(values.at(OptVolumeUnitsFirst + 2).toString(), QStringLiteral("Litre (L)"));
    QCOMPARE(values.at(OptVolumeUnitsFirst + 10).toString(), QStringLiteral("US liquid gallon (US gal)"));
    QCOMPARE(values.at(OptMassUnitsFirst + 11).toString(), QStringLiteral("Pound (lb)"));
    QCOMPARE(values.at(OptSurfaceUnitsFirst + 7).toString(), QStringLiteral("Hectare (ha)"));
    QCOMPARE(values.at(OptTemperatureUnitsFirst + 2).toString(), QStringLiteral("Kelvin (K)"));
    QCOMPARE(values.at(OptRadioactivityUnitsFirst + 2).toString(), QStringLiteral("Curie (Ci)"));
    QCOMPARE(values.at(OptPressureUnitsFirst + 4).toString(), QStringLiteral("Bar (bar)"));
    QCOMPARE(values.at(OptPressureUnitsFirst + 9).toString(), QStringLiteral("Torr (Torr)"));
    QCOMPARE(values.at(OptEnergyUnitFourth).toString(), QStringLiteral("Electronvolt (eV)"));
    // Switches the program reads stay within what the options dialog can show.
    QVERIFY(values.at(OptMenuStyle).toDouble() >= 0 && values.at(OptMenuStyle).toDouble() <= 5);
    QVERIFY(values.at(OptStartModule).toDouble() >= 0 && values.at(OptStartModule).toDouble() <= 5);
}

// A file with fewer lines than there are options must not limit what is saved: the write fills it
// up to OptionCount lines, so settings beyond its old end survive the next load.
void TestOptions::shortFileKeepsLateChanges()
{
    const QString path = QDir(m_dir.path()).filePath(QStringLiteral("options_uk.ini"));
    QVERIFY(writeAll(path, lines(60, "0")));
    ReadOptions(QStringLiteral("opt"));
    // 60 lines fill indices 0 to 59.
    QCOMPARE(LastOptionIndex, 59);

    OptionValues[OptStartModuleEnabled] = 1.0;
    OptionValues[OptStartModule] = 3.0;
    QVERIFY(WriteOptions());
    QCOMPARE(readAll(path).count("\r\n"), OptionCount);

    // Wipes the values in memory, so that the numbers checked below can only come from the file
    // just written.
    OptionValues = QVector<QVariant>(OptionCount);
    ReadOptions(QStringLiteral("opt"));
    QCOMPARE(optionNumber(OptStartModuleEnabled), 1.0);
    QCOMPARE(optionNumber(OptStartModule), 3.0);
    QCOMPARE(optionNumber(OptGridLines), 0.0);
}

void TestOptions::missingOrUnreadableFileGivesDefaultsOnce_data()
{
    QTest::addColumn<int>("inTheWay"); // 0 nothing, 1 a folder, 2 a named pipe
    QTest::newRow("missing") << 0;
    QTest::newRow("unreadable (a folder of that name)") << 1;
    QTest::newRow("a named pipe of that name (never opened)") << 2;
}

// Whatever stands in the way of the file, loading falls back to the complete defaults with a
// single warning and leaves the folder as it was.
void TestOptions::missingOrUnreadableFileGivesDefaultsOnce()
{
    QFETCH(int, inTheWay);
    // Opening a named pipe for reading normally blocks until a writer appears, so a loader that
    // opened it would hang here instead of reporting a problem.
    if (inTheWay == 1)
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("options_uk.ini")));
    else if (inTheWay == 2)
        QCOMPARE(::mkfifo(QFile::encodeName(QDir(m_dir.path()).filePath(QStringLiteral("options_uk.ini"))).constData(), 0600), 0);
    const QStringList before = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    ReadOptions(QStringLiteral("opt"));

    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().style, int(vbExclamation));
    QVERIFY(m_messages.first().text.contains(QStringLiteral("options_uk.ini")));
    // With no readable file the defaults count as a full set, hence 100. A file that exists but is
    // empty gives -1 instead, as countsLinesAndIgnoresExtraValues() expects.
    QCOMPARE(LastOptionIndex, 100);
    QCOMPARE(OptionValues, parseOptions(shippedOptions()));
    QCOMPARE(AppFolder, m_dir.path());
    // Start-up writes nothing: the file appears only when the user saves options.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

// With another selector ReadOptions() still sets AppFolder but leaves the values alone. Had the
// file been loaded, its 7 would have replaced "kept" at index 0.
void TestOptions::otherSelectorReadsNothing()
{
    QVERIFY(writeAll(QDir(m_dir.path()).filePath(QStringLiteral("options_uk.ini")), "7\r\n"));
    OptionValues[0] = QStringLiteral("kept");
    // Emptied first, so that the comparison below proves the call itself set the folder.
    AppFolder.clear();
    ReadOptions(QStringLiteral("OPT"));
    QCOMPARE(AppFolder, m_dir.path());
    QCOMPARE(OptionValues.at(0), QVariant(QStringLiteral("kept")));
    QCOMPARE(LastOptionIndex, -1);
}

// Each row replaces one line of the shipped file. When kept is false the value must fall back to
// the shipped one, and named is the wording the warning uses for that setting.
void TestOptions::unusableValuesTakeTheirDefaults_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QString>("named"); // the setting the message names

    // The int casts matter: a row's values must have the exact type declared for the column, and
    // an enumerator would not match int. Plain string literals are accepted for a QString column.
    QTest::newRow("unit of another place") << int(OptLengthUnitsFirst) + 3 << QByteArray("\"Mile (mi)\"") << false << "length units";
    // A unit is recognised by its symbol, not its name: "Meter (m)" passes where "Metre (m)" is
    // shipped, while "Mile (mi)" in the same place is refused.
    QTest::newRow("unit renamed, same symbol") << int(OptLengthUnitsFirst) + 3 << QByteArray("\"Meter (m)\"") << true << "";
    QTest::newRow("unit without symbol") << int(OptVolumeUnitsFirst) << QByteArray("\"Hectolitre\"") << false << "volume units";
    QTest::newRow("unit as a number") << int(OptPressureUnitsFirst) + 4 << QByteArray("5") << false << "pressure units";
    QTest::newRow("unit empty") << int(OptEnergyUnitFourth) << QByteArray() << false << "energy units";
    QTest::newRow("unit in binary") << int(OptMassUnitsFirst) + 2 << QByteArray("\"\x01\xFF\xFE (kg)\"") << false << "mass units";
    // An empty value reads as 0 through optionNumber(), and 0 decimals is allowed, yet an empty
    // line for this setting is still replaced and reported.
    QTest::newRow("decimals empty") << int(OptDecimals) << QByteArray() << false << "number of decimals";
    QTest::newRow("decimals fractional") << int(OptDecimals) << QByteArray("2.5") << false << "number of decimals";
    QTest::newRow("decimals too many") << int(OptDecimals) << QByteArray("400") << false << "number of decimals";
    QTest::newRow("decimals zero") << int(OptDecimals) << QByteArray("0") << true << "";
    QTest::newRow("menu style out of range") << int(OptMenuStyle) << QByteArray("9") << false << "menu style";
    QTest::newRow("menu style 5") << int(OptMenuStyle) << QByteArray("5") << true << "";
    QTest::newRow("start page as text") << int(OptStartModule) << QByteArray("\"Solvents\"") << false << "start page";
    QTest::newRow("switch 2") << int(OptGridLines) << QByteArray("2") << false << "grid lines";
    QTest::newRow("switch garbage") << int(OptTipOfTheDay) << QByteArray("\x80\x81") << false << "tip of the day";
    QTest::newRow("switch empty") << int(OptTrayBalloon) << QByteArray() << false << "tray balloon";
    QTest::newRow("start page switch empty") << int(OptStartModuleEnabled) << QByteArray() << false << "start page";
    QTest::newRow("menu style empty") << int(OptMenuStyle) << QByteArray() << false << "menu style";
    QTest::newRow("line without meaning") << 95 << QByteArray("\"anything\"") << true << "";
}

void TestOptions::unusableValuesTakeTheirDefaults()
{
    QFETCH(int, index);
    QFETCH(QByteArray, line);
    QFETCH(bool, kept);
    QFETCH(QString, named);

    QList<QByteArray> rows = shippedOptions().split('\n');
    // The rows were split at '\n' and still carry their '\r', so the new line needs one too to
    // keep the CRLF ends uniform.
    rows[index] = line + '\r';
    QVERIFY(writeAll(QDir(m_dir.path()).filePath(QStringLiteral("options_uk.ini")), rows.join('\n')));
    ReadOptions(QStringLiteral("opt"));

    const QVector<QVariant> shipped = parseOptions(shippedOptions());
    // A kept value must equal what the parser makes of that line alone, hence index 0 of a
    // one-line file: "0" for the decimals gives 0.0.
    QCOMPARE(OptionValues.at(index), kept ? parseOptions(line + "\r\n").at(0) : shipped.at(index));
    // Every other value stays as read.
    for (int i = 0; i < OptionCount; ++i)
        if (i != index)
            QCOMPARE(OptionValues.at(i), shipped.at(i));
    QCOMPARE(m_messages.size(), kept ? 0 : 1);
    if (!kept) {
        QCOMPARE(m_messages.first().style, int(vbExclamation));
        QVERIFY2(m_messages.first().text.contains(QStringLiteral("options_uk.ini")), qPrintable(m_messages.first().text));
        // Matching the end of the text also proves that no other setting is listed. For the
        // misplaced mile the message has to end in "the default values for: length units."
        QVERIFY2(m_messages.first().text.endsWith(QStringLiteral("the default values for: %1.").arg(named)),
                 qPrintable(m_messages.first().text));
    }
}

// A file of random bytes and an empty file: every setting with a meaning becomes usable, and one
// message names them all.
void TestOptions::garbledOrEmptyFileTakesDefaultsOnce_data()
{
    QTest::addColumn<QByteArray>("file");
    QByteArray noise;
    // A fixed seed makes the noise the same on every run, so a failure can be reproduced.
    quint32 seed = 12345;
    for (int i = 0; i < 4000; ++i) {
        // A linear congruential step; unsigned overflow wraps, which is well defined. The byte is
        // taken from bits 16 to 23 because the low bits of such a generator repeat after short
        // periods.
        seed = seed * 1103515245u + 12345u;
        noise += char(seed >> 16);
    }
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("random bytes") << noise;
}

// Checks that many bad values at once still lead to one message, and that the unit names, the
// decimals and the switches come out as shipped.
void TestOptions::garbledOrEmptyFileTakesDefaultsOnce()
{
    QFETCH(QByteArray, file);
    QVERIFY(writeAll(QDir(m_dir.path()).filePath(QStringLiteral("options_uk.ini")), file));
    ReadOptions(QStringLiteral("opt"));

    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first().text.contains(QStringLiteral("length units")));
    QVERIFY(m_messages.first().text.contains(QStringLiteral("number of decimals")));
    const QVector<QVariant> shipped = parseOptions(shippedOptions());
    for (int i = OptLengthUnitsFirst; i < OptLengthUnitsFirst + 13; ++i)
        QCOMPARE(OptionValues.at(i), shipped.at(i));
    QCOMPARE(OptionValues.at(OptEnergyUnitFourth), shipped.at(OptEnergyUnitFourth));
    QCOMPARE(OptionValues.at(OptDecimals), shipped.at(OptDecimals));
    // The menu style is held only to its valid range of 0 to 5, not to the shipped value.
    const double style = optionNumber(OptMenuStyle);
    QVERIFY(style >= 0 && style <= 5);
    // The switches too: the start page and the tip as the shipped file has them.
    QVERIFY(m_messages.first().text.contains(QStringLiteral("start page")));
    for (int i : {int(OptStartModuleEnabled), int(OptStartModule), int(OptTipOfTheDay), int(OptGridLines), int(OptHelpTips)})
        QCOMPARE(OptionValues.at(i), shipped.at(i));
}

void TestOptions::failedWriteIsReportedAndKeepsOldFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder missing") << QStringLiteral("missing folder");
    QTest::newRow("file read-only") << QStringLiteral("read-only file");
    QTest::newRow("disk full after a short write") << QStringLiteral("disk full");
}

// Whatever the reason for the failure, WriteOptions() has to return false, warn once, keep the
// change in memory and leave the old file and its folder untouched. The closing directory listing
// includes hidden files, so a leftover temporary file with a leading dot would be counted too.
void TestOptions::failedWriteIsReportedAndKeepsOldFile()
{
    QFETCH(QString, kind);
    const QByteArray old = lines(101, "\"old\"");
    QString path = QDir(m_dir.path()).filePath(QStringLiteral("options_uk.ini"));
    if (kind == QLatin1String("missing folder")) {
        // The folder "gone" is never created, and the check at the end also proves that saving
        // does not create it.
        setProgramFolderForTesting(QDir(m_dir.path()).filePath(QStringLiteral("gone")));
        path = QDir(m_dir.path()).filePath(QStringLiteral("gone/options_uk.ini"));
    } else if (kind == QLatin1String("disk full")) {
        QVERIFY(writeAll(path, old));
        // The file system takes 100 bytes, then no more.
        setFileWriteFunctionForTesting([](int fd, const void *data, size_t size) -> qint64 {
            // The count lives across calls and starts afresh once the limit has been reported. A
            // first request for 300 bytes writes 100 and returns 100; the next returns 0, the sign
            // that no space is left. Even 101 blank lines take 202 bytes, so the new file cannot
            // fit.
            static qint64 taken = 0;
            if (size == 0 || taken >= 100)
                return taken = 0;
            const qint64 n = qMin<qint64>(qint64(size), 100 - taken);
            taken += n;
            return qint64(::write(fd, data, size_t(n)));
        });
    } else {
        QVERIFY(writeAll(path, old));
        // Renaming a new file over an old one needs write access only to the folder on POSIX
        // systems, so a replacement could succeed despite these permissions. This row demands that
        // a read-only file is respected.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
        if (QFileInfo(path).isWritable())
            QSKIP("the account running the tests may write read-only files");
    }
    // QVERIFY and QCOMPARE return from the function when they fail, so only a scope guard ensures
    // that the limited write function does not stay installed for later tests.
    const auto restoreWrite = qScopeGuard([] { setFileWriteFunctionForTesting(nullptr); });
    // A selector other than "opt" loads no values and so raises no warning about the file, which
    // leaves the failed save as the only source of the single message expected below.
    ReadOptions(QString());
    OptionValues[OptGridLines] = 1.0;

    QVERIFY(!WriteOptions());
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().style, int(vbExclamation));
    QVERIFY(m_messages.first().text.startsWith(QStringLiteral("The options could not be saved")));
    QCOMPARE(OptionValues.at(OptGridLines), QVariant(1.0)); // memory keeps the change
    if (kind == QLatin1String("disk full"))
        QVERIFY2(m_messages.first().text.contains(QStringLiteral("the disk is full")), qPrintable(m_messages.first().text));
    if (kind != QLatin1String("missing folder")) {
        QCOMPARE(readAll(path), old);
        // Gives the owner write access again after the read-only row.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    } else {
        QVERIFY(!QFileInfo::exists(path));
    }
    // No temporary file is left beside it.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), kind == QLatin1String("missing folder") ? 0 : 1);
}

// Exists refers to a regular file: a folder of that name counts as missing.
void TestOptions::fileLengthTellsMissingFromEmpty_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<qint64>("size");

    QTest::newRow("missing") << QStringLiteral("missing") << false << qint64(0);
    QTest::newRow("empty") << QStringLiteral("empty") << true << qint64(0);
    QTest::newRow("three bytes") << QStringLiteral("abc") << true << qint64(3);
    QTest::newRow("a folder") << QStringLiteral("folder") << false << qint64(0);
    // Read permission is not needed to learn a file's size, so a file that cannot be opened for
    // reading must still report its 4 bytes.
    QTest::newRow("write-only file still exists") << QStringLiteral("write-only") << true << qint64(4);
}

// FileLength() returns an empty optional for a missing file and 0 for an empty one. LastFileLength
// is 0 in both cases, so only the return value tells them apart.
void TestOptions::fileLengthTellsMissingFromEmpty()
{
    QFETCH(QString, kind);
    QFETCH(bool, exists);
    QFETCH(qint64, size);

    const QString path = QDir(m_dir.path()).filePath(QStringLiteral("probe"));
    if (kind == QLatin1String("empty"))
        QVERIFY(writeAll(path, QByteArray()));
    else if (kind == QLatin1String("abc"))
        QVERIFY(writeAll(path, "abc"));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("probe")));
    else if (kind == QLatin1String("write-only")) {
        QVERIFY(writeAll(path, "abcd"));
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    }

    // A value no row expects, so a call that left the global untouched would be noticed, also when
    // the file is missing.
    LastFileLength = 1234;
    const std::optional<qint64> length = FileLength(path);
    QCOMPARE(length.has_value(), exists);
    // An empty optional must not be dereferenced, so the size is compared only when a file is
    // expected.
    if (exists)
        QCOMPARE(*length, size);
    QCOMPARE(LastFileLength, qint32(size));
}

// Runs the tests under a QCoreApplication without a GUI, so prompts have to go to the handler from
// init(). The moc output is included below because the Q_OBJECT class is defined in a source file
// rather than a header.
QTEST_GUILESS_MAIN(TestOptions)
#include "tst_options.moc"
