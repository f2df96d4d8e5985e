// The start-up load over fixture databases written by the builder into a temporary folder.
#include "data/Connection.h"
#include "data/DatabaseBuilder.h"
#include "data/Recordset.h"
#include "shell/LoadSequence.h"
#include "data/ReferenceData.h"
#include "data/Schema.h"
#include "data/TableLoader.h"
#include "pages/FindBar.h"
#include "widgets/MatchCaseBox.h"
#include "shell/CommandBars.h"
#include "shell/CommandDispatch.h"
#include "shell/Form1.h"
#include "shell/Options.h"
#include "shell/Settings.h"
#include "data/DatabaseFiles.h"
#include "widgets/Prompt.h"
#include "pages/BiochemistryPage.h"
#include "pages/CalculationsPage.h"
#include "pages/ElectronicsPage.h"
#include "pages/PageShared.h"
#include "pages/ReactionsPage.h"
#include "pages/SolventsPage.h"
#include "pages/SpectroscopyPage.h"
#include "shell/Database.h"
#include "shell/TableLoad.h"

#include "EndlessView.h"

#include <QtTest>

#include <future>
#include <sqlite3.h>

using namespace Labrik;

// QTest::addColumn and QFETCH carry values through QVariant, so LoadOutcome has to be known to
// Qt's meta-type system before programWideTables can use it as a column. The macro specialises a
// template and must stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(Labrik::LoadOutcome)

namespace {

// Shared by the fixture, the pristine copy, the connection and the program settings. They have to
// agree, because a reinstall opens the pristine copy with a password and refuses it when the
// password does not fit, as damagedPristineCopy shows.
const QString Password = QStringLiteral("fixture0pass123");

// Rows for a table: item text "<Table> k", other cells "<column> k"; a computed
// column gets the number k so the rows pass for any table.
QList<QVariantList> makeRows(const TableSchema &schema, int count)
{
    QList<QVariantList> rows;
    // Counting starts at 1 so that the number in a cell is the row number a message shows. Row k
    // sits at index k - 1 of the result, and a count of 0 gives an empty list.
    for (int k = 1; k <= count; ++k) {
        QVariantList row;
        for (size_t c = 0; c < schema.columns.size(); ++c) {
            const ColumnSchema &col = schema.columns[c];
            // The kind is tested before the position, so a computed column gets a number even if
            // it is the first one. In row 118 of Elements, for instance, column 2 holds the number
            // 118 and not a text.
            if (col.kind == ColumnKind::Computed)
                row << QVariant(qlonglong(k));
            else if (c == 0)
                row << QVariant(QStringLiteral("%1 %2").arg(schema.name).arg(k));
            else
                row << QVariant(QStringLiteral("%1 %2").arg(col.name).arg(k));
        }
        rows << row;
    }
    return rows;
}

// The record kept by the prompt handler and the reply it gives. The two lists grow together, so
// styles.at(i) belongs to texts.at(i). The default reply is No, which declines a reinstall unless
// the test sets vbYes first.
struct Answers {
    QStringList texts;
    QList<int> styles;
    int answer = vbNo;
};

// Reads top-level items in list order and ignores children. An empty list gives an empty result,
// so it can be compared directly with the texts expected.
QStringList itemTexts(QTreeWidget *list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

// The bytes of a file; a file that cannot be read has none.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // An unreadable file and an empty one both come back as no bytes. Tests that compare a file
    // before and after a load therefore check first that the earlier bytes are not empty, or two
    // failed reads would count as equal.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The combo box counterpart of itemTexts. It reads the items without touching the current
// selection, which several tests check separately.
QStringList comboTexts(QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

// Runs the table loader against real database files and looks at the widgets, program-wide tables,
// questions and exit codes that result. A test first describes the file with setRows, setRowCount
// and m_missing, then calls openFixture, builds a Form1 and loads one table through load() or the
// whole set through Form1_Load. Slots ending in _data supply the cases of the slot with the same
// name. Qt Test calls init before and cleanup after each case, which matters because the loader
// writes to globals.
class TestLoader : public QObject
{
    Q_OBJECT

private:
    // Plays the program folder: it holds Data, Backup and the options file. The folder and its
    // content are deleted with the test object, so files persist from one test to the next and
    // openFixture has to rewrite them.
    QTemporaryDir m_dir;
    // Owned here and lent to the program through the global DbConnection, from openFixture until
    // cleanup.
    Connection m_connection;
    Answers m_answers;
    // Exit codes handed to the end-of-program hook. An empty list means that the load did not ask
    // to end the program.
    QList<int> m_ends;
    QMap<QString, QList<QVariantList>> m_rows; // tables with content
    QStringList m_missing;                      // tables left out of the file

    // The file name is part of what is tested: error messages must contain it, and folder listings
    // are compared with it to show that no temporary file stays behind.
    QString databasePath() const { return m_dir.filePath(QStringLiteral("Data/Database_uk.mdb")); }
    QString backupPath() const { return m_dir.filePath(QStringLiteral("Backup/Database_uk_origin.lbx")); }

    // Takes effect at the next openFixture, which writes the file, and replaces rows set earlier
    // for the same table.
    void setRows(const QString &table, const QList<QVariantList> &rows) { m_rows[table] = rows; }
    // The table name must exist in the schema, since the result of tableByName is dereferenced
    // directly.
    void setRowCount(const QString &table, int count) { m_rows[table] = makeRows(*tableByName(table), count); }

    // Writes the fixture (and a pristine copy with one solvent row) and opens it.
    void openFixture()
    {
        // The file of an earlier fixture may still be open here, and it is about to be written
        // again under the same path.
        m_connection.close();
        QList<TableData> tables;
        for (TableData t : emptyReferenceTables()) {
            // Skipping the table leaves it out of the file altogether. That is a different case
            // from a table with no rows, which the loader accepts as complete.
            if (m_missing.contains(t.name))
                continue;
            // A table without an entry in m_rows gets the empty list that value() returns, so it
            // exists in the file but holds nothing.
            t.rows = m_rows.value(t.name);
            tables << t;
        }
        QString error;
        QVERIFY2(writeDatabase(databasePath(), Password, tables, &error), qPrintable(error));
        QList<TableData> pristine = emptyReferenceTables();
        // Index 0 has to be the Solvants table for these cells to fit its columns. The single row
        // also makes the pristine file differ from a fixture with no solvents, so a test can tell
        // whether the copy really took place.
        pristine[0].rows = makeRows(*tableByName(QStringLiteral("Solvants")), 1);
        QVERIFY2(writeDatabase(backupPath(), Password, pristine, &error), qPrintable(error));
        QVERIFY2(m_connection.open(databasePath(), Password), qPrintable(m_connection.lastError()));
        // The loader reaches the database through this global and not through a parameter, so it
        // is set once the connection is open.
        DbConnection = &m_connection;
        ProgramSettings settings;
        // The settings carry the same password as the files, so program code that takes it from
        // there can open both of them.
        settings.databasePassword = Password;
        setProgramSettings(settings);
    }

    LoadOutcome load(Form1 &form, const QString &table)
    {
        const TableSchema *schema = tableByName(table);
        // The selector has to be set before the call, because LoadTable decides from it which
        // table is being loaded and where the rows go. The SQL text alone does not say so: in
        // selectorOutsideRange a valid text with selector 0 loads nothing.
        form.shared->TableSelector = schema->selector;
        return LoadTable(form, schema->selectText);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Both folders must exist before openFixture writes into them. reinstallWithoutDataFolder
        // covers the case where the Data folder is absent.
        QDir(m_dir.path()).mkpath(QStringLiteral("Data"));
        QDir(m_dir.path()).mkpath(QStringLiteral("Backup"));
        // The load step reads the options file of the program folder; give it the shipped one.
        setProgramFolderForTesting(m_dir.path());
        QFile options(m_dir.filePath(QStringLiteral("options_uk.ini")));
        QVERIFY(options.open(QIODevice::WriteOnly));
        options.write(defaultOptionsFile());
        // Closing flushes the buffered bytes, so the options are complete on disk before a load
        // reads them.
        options.close();
        // Replaces the message box, which would otherwise wait for a user. The reply is read from
        // m_answers at the moment of the question, so a test can set it at any time before the
        // load.
        Prompt::setHandler([this](const QString &text, int style) {
            m_answers.texts << text;
            m_answers.styles << style;
            return m_answers.answer;
        });
        // Records the exit code and returns, so the code after an end request keeps running and
        // the test can inspect the state it leaves.
        endProgramHook() = [this](int code) { m_ends << code; };
        // The progress display is not needed by most tests. loadStep installs its own hook and
        // puts this empty one back afterwards.
        loadProgressHook() = [] {};
    }

    // Qt Test calls this before each test and each data row. The reference tables and counts are
    // program-wide, so without the reset a value from the previous case could make a check pass.
    void init()
    {
        m_answers = Answers();
        m_ends.clear();
        m_rows.clear();
        m_missing.clear();
        resetReferenceData();
        AppFolder = m_dir.path();
    }

    // Runs after a failed test as well. The global pointer is cleared so that nothing later reads
    // through a connection that has been closed.
    void cleanup()
    {
        m_connection.close();
        DbConnection = nullptr;
    }

    // Tables read to the end of the data, and how a list shows their fields.
    void toEndOfData()
    {
        // The cells follow the column order of the table, with the CAS number at 5 and the
        // refractive index at 6. Whole numbers and fractions are mixed on purpose, because the
        // list must show -114.1 and 18.015 as written.
        setRows(QStringLiteral("Solvants"),
                {{QStringLiteral("Water"), 18.015, 0.997, qlonglong(0), qlonglong(100), QStringLiteral("7732-18-5"), 1.333},
                 {QStringLiteral("Ethanol"), 46.07, 0.789, -114.1, 78.37, QStringLiteral("64-17-5"), 1.361}});
        setRows(QStringLiteral("Refrigeration"), {});
        openFixture();
        Form1 form;
        QCOMPARE(load(form, QStringLiteral("Solvants")), LoadOutcome::Complete);
        QTreeWidget *list = form.page<SolventsPage>()->ListView1;
        QCOMPARE(itemTexts(list, 0), QStringList({QStringLiteral("Water"), QStringLiteral("Ethanol")}));
        // The refractive index is shown before the CAS number.
        QCOMPARE(list->topLevelItem(0)->text(5), QStringLiteral("1.333"));
        QCOMPARE(list->topLevelItem(0)->text(6), QStringLiteral("7732-18-5"));
        QCOMPARE(list->topLevelItem(1)->text(3), QStringLiteral("-114.1"));
        // The number of items that can be searched follows the rows just loaded, here two.
        QCOMPARE(form.shared->FindItemCount, 2);

        QCOMPARE(load(form, QStringLiteral("Refrigeration")), LoadOutcome::Complete);
        QCOMPARE(form.page<SolventsPage>()->ListView9->topLevelItemCount(), 0);
        // An empty cooling table writes a valid count of 0. Other tables behave differently: an
        // empty Constantes leaves its count unset, as fixedCountRuns checks.
        QCOMPARE(CountCoolingMixtures, QVariant(0));
        QVERIFY(m_answers.texts.isEmpty());
    }

    // The page fits a list's columns once its table is read; a short, empty or damaged table
    // must reach that step as a complete one does.
    void listsAreFittedHoweverTheReadEnds_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("failingRow"); // a cell of this row cannot be read (-1: none)
        QTest::addColumn<int>("outcome");
        // Taken from the schema, so the case stays a full table if the number of rows changes
        // there.
        const int full = tableByName(QStringLiteral("Solubilite"))->exactRows;
        QTest::newRow("full") << full << -1 << int(ReadOutcome::Complete);
        // Five rows are fewer than the fixed count, so the read ends as Stopped. No rows at all,
        // the next case, counts as Complete.
        QTest::newRow("short") << 5 << -1 << int(ReadOutcome::Stopped);
        QTest::newRow("empty") << 0 << -1 << int(ReadOutcome::Complete);
        // Row numbers start at 0 here. With row 3 unreadable, rows 0, 1 and 2 are delivered, so
        // the recorder must end with 3 rows.
        QTest::newRow("a cell unreadable") << 5 << 3 << int(ReadOutcome::Unreadable);
    }

    void listsAreFittedHoweverTheReadEnds()
    {
        QFETCH(int, rows);
        QFETCH(int, failingRow);
        QFETCH(int, outcome);
        // Stands in for the form as the receiver of rows, so readTable can be run without widgets.
        // It keeps the number of rows and the selector of each completion call, and ignores single
        // items.
        struct Recorder : LoadTarget {
            QList<int> completed;
            int rows = 0;
            void addRows(int, int, const QList<QStringList> &r) override { rows += int(r.size()); }
            void addItem(int, int, const QString &) override {}
            void tableComplete(int selector) override { completed << selector; }
        } recorder;
        const TableSchema &schema = *tableByName(QStringLiteral("Solubilite"));
        // The rows are built in memory, in the form readTable takes them, so no database is
        // involved and a cell failure can be placed exactly.
        TableRows table;
        table.selectText = schema.selectText;
        table.fieldCount = int(schema.columns.size());
        for (int r = 0; r < rows; ++r) {
            QVariantList cells;
            for (int k = 0; k < table.fieldCount; ++k)
                cells << QStringLiteral("r%1c%2").arg(r).arg(k);
            table.rows << cells;
        }
        // Errors are keyed by row and column. Marking column 0 makes the row fail at its first
        // cell, so no part of it may reach the list.
        if (failingRow >= 0)
            table.cellErrors.insert({failingRow, 0}, DbError(ErrInvalidUseOfNull, QStringLiteral("Invalid use of Null")));

        const ReadResult result = readTable(table, schema, recorder);
        QCOMPARE(int(result.outcome), outcome);
        // Comparing the whole list checks two things at once: the completion call comes exactly
        // once, and it carries the selector of this table. A second call would fail the test just
        // like a missing one.
        QCOMPARE(recorder.completed, QList<int>{schema.selector});
        QCOMPARE(recorder.rows, failingRow >= 0 ? failingRow : rows);
    }

    // Fixed counts split between lists: the rows per list, and the counts they write.
    void fixedCountRuns_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("lists");
        QTest::addColumn<QList<int>>("expected");
        // A key into the map of counts built in fixedCountRuns. An empty name means that the case
        // has no count to check.
        QTest::addColumn<QString>("countName");
        // An invalid QVariant means that the load must leave the count unset, which is not the
        // same as a count of 0.
        QTest::addColumn<QVariant>("count");
        // Builds the object names by which fixedCountRuns finds the lists. L({0, 1}) gives
        // "ListView3(0)" and "ListView3(1)"; the second argument selects another array, such as
        // ListView7 for the units.
        const auto L = [](std::initializer_list<int> idx, const char *array = "ListView3") {
            QStringList names;
            for (int i : idx)
                names << QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(i);
            return names;
        };
        // The solution tables split by the sizes the schema gives their groups.
        const auto groups = [](const char *table) {
            const std::vector<int> &g = tableByName(QLatin1String(table))->groups;
            return QList<int>(g.begin(), g.end());
        };
        const QList<int> ind = groups("Indicateurscolores");
        // The three groups follow each other in one table, so their sum is the length of a full
        // table. The cases below shorten or lengthen it from the end.
        const int indRows = ind[0] + ind[1] + ind[2];
        QTest::newRow("indicators full") << "Indicateurscolores" << indRows << L({0, 1, 6}) << ind << "fluorescence"
                                         << QVariant(ind[2]);
        QTest::newRow("indicators short, no phantom row")
            << "Indicateurscolores" << ind[0] + ind[1] - 5 << L({0, 1, 6}) << QList<int>{ind[0], ind[1] - 5, 0}
            << "acidbase" << QVariant(ind[0] + ind[1] - 5);
        // The six extra rows must not appear in a list or a count: the lists keep their group
        // sizes and the acid-base count stays at the first two groups.
        QTest::newRow("indicators long") << "Indicateurscolores" << indRows + 6 << L({0, 1, 6}) << ind << "acidbase"
                                         << QVariant(ind[0] + ind[1]);
        QTest::newRow("fluorescence indicators counted from their first row")
            << "Indicateurscolores" << indRows - 3 << L({0, 1, 6}) << QList<int>{ind[0], ind[1], ind[2] - 3}
            << "fluorescence" << QVariant(ind[2] - 3);
        const QList<int> couples = groups("Couplesacidebase");
        // The second group has begun but is not full, so ten rows are shown and the total is still
        // not written. The full case below writes it.
        QTest::newRow("couples short, count unset")
            << "Couplesacidebase" << couples[0] + 10 << L({2, 3}) << QList<int>{couples[0], 10} << "couples" << QVariant();
        QTest::newRow("couples full") << "Couplesacidebase" << couples[0] + couples[1] << L({2, 3}) << couples
                                      << "couples" << QVariant(couples[0] + couples[1]);
        const QList<int> dyes = groups("Fluorochromes");
        QTest::newRow("fluorochromes full") << "Fluorochromes" << dyes[0] + dyes[1] << L({7, 8}) << dyes
                                            << "fluorochromes" << QVariant(dyes[0] + dyes[1]);
        // Solubility products and complexes hold the full lists: 159 and 89 rows, one list each.
        QTest::newRow("solubility full") << "Solubilite" << 159 << L({24}) << QList<int>{159} << "solubility"
                                         << QVariant(159);
        // The lists of a single run write their count even when the table is short: 139 rows out
        // of 159 give a count of 139.
        QTest::newRow("solubility short") << "Solubilite" << 139 << L({24}) << QList<int>{139} << "solubility"
                                          << QVariant(139);
        QTest::newRow("solubility long") << "Solubilite" << 165 << L({24}) << QList<int>{159} << "solubility"
                                         << QVariant(159);
        QTest::newRow("complexes full") << "Complexes" << 89 << L({25}) << QList<int>{89} << "complexes"
                                        << QVariant(89);
        QTest::newRow("complexes long") << "Complexes" << 93 << L({25}) << QList<int>{89} << "complexes"
                                        << QVariant(89);
        // Fifteen rows do not fill the first group of 20, so the second list stays empty. The
        // count is 0 although 15 rows are shown, because it is not written until the second group
        // is reached.
        QTest::newRow("amino acids in the first run") << "Acidesamines" << 15 << L({9, 10}) << QList<int>{15, 0}
                                                      << "aminoacids" << QVariant(0);
        // Out of 100 rows the groups take 20 and 53, so the count is 73 and the last 27 rows are
        // left out.
        QTest::newRow("amino acids long") << "Acidesamines" << 100 << L({9, 10}) << QList<int>{20, 53} << "aminoacids"
                                          << QVariant(73);
        // The two lists are not neighbours: the second group goes to index 13, not 12.
        QTest::newRow("bases") << "Basesazotees" << 13 << L({11, 13}) << QList<int>{6, 7} << "" << QVariant();
        // Thirty rows fill the groups of 7 and 13 and put the remaining 10 in the third, since 7 +
        // 13 + 10 = 30. The units count is a plain number and not a QVariant, so it reads 0 where
        // others would be unset.
        QTest::newRow("units short") << "Unites" << 30 << L({0, 1, 2, 3, 4, 5, 6}, "ListView7")
                                     << QList<int>{7, 13, 10, 0, 0, 0, 0} << "units" << QVariant(0);
        // The seven groups add up to the whole table: 7 + 13 + 13 + 8 + 24 + 4 + 6 = 75.
        QTest::newRow("units full") << "Unites" << 75 << L({0, 1, 2, 3, 4, 5, 6}, "ListView7")
                                    << QList<int>{7, 13, 13, 8, 24, 4, 6} << "units" << QVariant(75);
        QTest::newRow("constants full") << "Constantes" << 45 << L({0, 1, 2, 3, 4}, "ListView2")
                                        << QList<int>{10, 6, 14, 11, 4} << "constants" << QVariant(45);
        // An empty table creates no items and leaves its count unset, yet the load still ends as
        // Complete.
        QTest::newRow("constants empty") << "Constantes" << 0 << L({0, 1, 2, 3, 4}, "ListView2")
                                         << QList<int>{0, 0, 0, 0, 0} << "constants" << QVariant();
        QTest::newRow("staining empty") << "Sdspagestain" << 0 << L({19, 20}) << QList<int>{0, 0} << "" << QVariant();
        // The SDS-PAGE splits follow the shipped tables, so they come from the schema.
        const TableSchema &stain = *tableByName(QStringLiteral("Sdspagestain"));
        const TableSchema &gels = *tableByName(QStringLiteral("Sdspagegels"));
        const TableSchema &kits = *tableByName(QStringLiteral("Sdspagekits"));
        QTest::newRow("staining full") << "Sdspagestain" << stain.exactRows << L({19, 20})
                                       << QList<int>{stain.groups[0], stain.groups[1]} << "" << QVariant();
        // Three rows past the first group show that the split falls exactly on the boundary: the
        // first list is full and the second holds 3.
        QTest::newRow("gels short") << "Sdspagegels" << gels.groups[0] + 3 << L({22, 23})
                                    << QList<int>{gels.groups[0], 3} << "" << QVariant();
        QTest::newRow("gels long") << "Sdspagegels" << gels.exactRows + 5 << L({22, 23})
                                   << QList<int>{gels.groups[0], gels.groups[1]} << "" << QVariant();
        QTest::newRow("kits long") << "Sdspagekits" << kits.exactRows + 5 << L({18}) << QList<int>{kits.exactRows}
                                   << "" << QVariant();
        QTest::newRow("mass spectra short") << "Masse" << 150 << L({26}) << QList<int>{150} << "massspec"
                                            << QVariant(150);
        // The chart lists take exactly their count: a shorter table stops after its last row
        // (its rows and count stay), a longer one gives no more than the count.
        const int protonRows = tableByName(QStringLiteral("RMN1Hspectro"))->exactRows;
        const int carbonRows = tableByName(QStringLiteral("RMN13Cspectro"))->exactRows;
        QTest::newRow("proton charts short") << "RMN1Hspectro" << protonRows - 10 << L({15}) << QList<int>{protonRows - 10}
                                             << "protonnmr" << QVariant(protonRows - 10);
        QTest::newRow("proton charts full") << "RMN1Hspectro" << protonRows << L({15}) << QList<int>{protonRows}
                                            << "protonnmr" << QVariant(protonRows);
        QTest::newRow("proton charts long") << "RMN1Hspectro" << protonRows + 3 << L({15}) << QList<int>{protonRows}
                                            << "protonnmr" << QVariant(protonRows);
        QTest::newRow("carbon charts short") << "RMN13Cspectro" << 19 << L({16}) << QList<int>{19}
                                             << "carbonnmr" << QVariant(19);
        QTest::newRow("carbon charts full") << "RMN13Cspectro" << carbonRows << L({16}) << QList<int>{carbonRows}
                                            << "carbonnmr" << QVariant(carbonRows);
        QTest::newRow("mass spectra empty") << "Masse" << 0 << L({26}) << QList<int>{0} << "massspec" << QVariant();
        // The spectra stop at 200 rows, so 30 of the 230 are dropped and the count says 200.
        QTest::newRow("mass spectra long") << "Masse" << 230 << L({26}) << QList<int>{200} << "massspec"
                                           << QVariant(200);
        QTest::newRow("proton charts empty") << "RMN1Hspectro" << 0 << L({15}) << QList<int>{0} << "protonnmr"
                                             << QVariant();
        QTest::newRow("carbohydrates empty") << "Carbohydrates" << 0 << L({14}) << QList<int>{0} << "carbohydrates"
                                             << QVariant();
    }

    void fixedCountRuns()
    {
        QFETCH(QString, table);
        QFETCH(int, rows);
        QFETCH(QStringList, lists);
        QFETCH(QList<int>, expected);
        QFETCH(QString, countName);
        QFETCH(QVariant, count);
        setRowCount(table, rows);
        openFixture();
        Form1 form;
        const LoadOutcome outcome = load(form, table);
        const TableSchema *schema = tableByName(table);
        // A table counts as Stopped when it has some rows but fewer than its fixed count. An empty
        // table and one that is too long are both Complete here, whereas in programWideTables a
        // surplus of rows can end as Stopped.
        QCOMPARE(outcome, rows > 0 && rows < schema->exactRows ? LoadOutcome::Stopped : LoadOutcome::Complete);
        // Number of the row expected at the top of the next list. For 100 amino acids the first
        // list starts at row 1, and after its 20 rows the second must start at row 21.
        int rowNumber = 1;
        for (int i = 0; i < lists.size(); ++i) {
            // Lists are found by object name, so one loop serves the different arrays and pages. A
            // wrong name fails the check below and does not crash on a null pointer.
            auto *list = form.findChild<QTreeWidget *>(lists.at(i));
            QVERIFY2(list, qPrintable(lists.at(i)));
            QCOMPARE(list->topLevelItemCount(), expected.at(i));
            // Rows keep their order and fall on the group boundaries.
            if (expected.at(i) > 0) {
                QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("%1 %2").arg(table).arg(rowNumber));
                QVERIFY(!list->topLevelItem(expected.at(i) - 1)->text(0).isEmpty());
            }
            rowNumber += expected.at(i);
        }
        // The map copies the globals, so it has to be built after the load. The units count is a
        // plain integer and is wrapped to fit with the others.
        const QMap<QString, QVariant> counts{
            {QStringLiteral("fluorescence"), CountFluorescenceIndicators},
            {QStringLiteral("acidbase"), CountAcidBaseIndicators},
            {QStringLiteral("couples"), CountAcidBaseCouples},
            {QStringLiteral("fluorochromes"), CountFluorochromes},
            {QStringLiteral("aminoacids"), CountAminoAcids},
            {QStringLiteral("units"), QVariant(int(CountUnitDimensions))},
            {QStringLiteral("constants"), CountConstants},
            {QStringLiteral("massspec"), CountSolventsMassSpec},
            {QStringLiteral("protonnmr"), CountProtonNmr},
            {QStringLiteral("carbonnmr"), CountCarbonNmr},
            {QStringLiteral("solubility"), CountSolubilityProducts},
            {QStringLiteral("complexes"), CountComplexes},
            {QStringLiteral("carbohydrates"), CountCarbohydrates}};
        if (!countName.isEmpty()) {
            const QVariant actual = counts.value(countName);
            // Validity is compared first because toInt() turns an unset value into 0, which would
            // hide the difference between an unset count and a count of 0.
            QCOMPARE(actual.isValid(), count.isValid());
            if (count.isValid())
                QCOMPARE(actual.toInt(), count.toInt());
        }
        QVERIFY(m_answers.texts.isEmpty());
        // CurrentElement serves as a row position during a load and must be back at 0 afterwards,
        // even when the table stopped short.
        QCOMPARE(form.shared->CurrentElement, 0);
    }

    // Each amino-acid list shows its own subset of the fields.
    void aminoAcidColumns()
    {
        // 73 rows fill both groups, 20 and 53, so list 9 starts with row 1 and list 10 with row
        // 21.
        setRowCount(QStringLiteral("Acidesamines"), 73);
        openFixture();
        Form1 form;
        load(form, QStringLiteral("Acidesamines"));
        QTreeWidgetItem *natural = form.shared->ListView3[9]->topLevelItem(0);
        QTreeWidgetItem *synthetic = form.shared->ListView3[10]->topLevelItem(0);
        // makeRows puts the column name in each cell, so the text shows which field landed in a
        // list column. "cod 1" is field cod of row 1.
        QCOMPARE(natural->text(1), QStringLiteral("cod 1"));
        QCOMPARE(natural->text(8), QStringLiteral("pi 1"));  // pkd is skipped
        QCOMPARE(synthetic->text(1), QStringLiteral("for 21")); // cod is skipped
        QCOMPARE(synthetic->text(7), QStringLiteral("pkd 21"));
        QCOMPARE(CountAminoAcids, QVariant(73));
    }

    // Counts that look at the content of a row.
    void contentCounts()
    {
        QList<QVariantList> nmr;
        for (int k = 0; k < 10; ++k)
            nmr << QVariantList{k == 0 ? QStringLiteral("Solvent signals")
                                       : k % 3 == 0 ? QStringLiteral("Solvent %1").arg(k) : QString(),
                                QStringLiteral("C"), 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0};
        // Rows 3, 6, 9 name a solvent; row 0 holds the solvents' own signals.
        setRows(QStringLiteral("RMN13C"), nmr);
        // The first row is a heading with empty cells. Both rows are listed, but the count checked
        // below is 1, so a heading does not count.
        setRows(QStringLiteral("IRvalues"), {{QStringLiteral("Alkanes"), QString(), QString()},
                                             {QStringLiteral("C-H"), QStringLiteral("C-H stretch"), QStringLiteral("2850-2960")}});
        setRows(QStringLiteral("Resistancescms"), {{QStringLiteral("01"), qlonglong(100)}, {QStringLiteral("02"), qlonglong(102)}});
        setRows(QStringLiteral("IRgraphe"), {{QStringLiteral("Alcohols"), qlonglong(3)}});
        openFixture();
        Form1 form;
        load(form, QStringLiteral("RMN13C"));
        QCOMPARE(form.page<SolventsPage>()->ListView5->topLevelItemCount(), 10);
        QCOMPARE(CountSolventsNmr, QVariant(3));
        load(form, QStringLiteral("IRvalues"));
        QCOMPARE(form.shared->ListView3[27]->topLevelItemCount(), 2);
        QCOMPARE(CountIrTable, QVariant(1));
        load(form, QStringLiteral("Resistancescms"));
        // The combo box must offer the same codes as the first column of the list, in the same
        // order.
        QCOMPARE(comboTexts(form.page<ElectronicsPage>()->Combo4), itemTexts(form.shared->ListView3[29], 0));
        QCOMPARE(form.shared->ListView3[29]->topLevelItem(1)->text(1), QStringLiteral("102"));
        // Filling the combo box must not select an entry; the user chooses first.
        QCOMPARE(form.page<ElectronicsPage>()->Combo4->currentIndex(), -1);
        load(form, QStringLiteral("IRgraphe"));
        QCOMPARE(form.shared->ListView3[5]->topLevelItem(0)->text(1), QStringLiteral("3"));
        QCOMPARE(CountIrCharts, QVariant(1));
    }

    // Only isotope cells that hold some text count as isotopes; an empty text and a missing
    // value are the same "no isotope", and the other cells of a triple never count.
    void isotopeCount()
    {
        // Three rows with full cells are the starting point. The loop then empties parts of the
        // first two and leaves the third as it is, with five isotopes.
        QList<QVariantList> rows = makeRows(*tableByName(QStringLiteral("Elements")), 3);
        // Cells 15 to 29 form five triples, and the isotope is the first cell of each: 15, 18, 21,
        // 24 and 27. Keeping cells up to 20 in the second row therefore leaves two complete
        // triples.
        for (int k = 15; k <= 29; ++k) {
            rows[0][k] = QVariant();                             // no isotope at all
            rows[1][k] = k <= 20 ? rows[1][k] : QVariant(QString()); // two isotopes, then empty texts
        }
        rows[0][16] = QStringLiteral("12.3 y"); // a half-life without its isotope is no isotope
        // Cell 24 is the isotope of the fourth triple. It is missing here while its neighbours
        // hold empty texts, so both forms of "no isotope" occur in one row.
        rows[1][24] = QVariant();
        setRows(QStringLiteral("Elements"), rows);
        openFixture();
        Form1 form;
        QCOMPARE(load(form, QStringLiteral("Elements")), LoadOutcome::Complete);
        QCOMPARE(CountElements, QVariant(3));
        // The terms are the isotopes of rows 1, 2 and 3, in that order.
        QCOMPARE(CountRadioactiveIsotopes.toInt(), 0 + 2 + 5);
        QVERIFY(!ElementTable.cell(0, 15).isValid()); // stored as it was, missing
        // An empty text stays an empty text in the stored table and is not turned into a missing
        // value, although both count as no isotope.
        QCOMPARE(ElementTable.cell(1, 21), QVariant(QString()));
    }

    // Program-wide tables: fill by position, stop at their last row, keep stored values.
    void programWideTables_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("rows");
        // Number of rows that must be found in the program-wide table after the load.
        QTest::addColumn<int>("kept");
        QTest::addColumn<LoadOutcome>("outcome");
        QTest::addColumn<int>("left"); // rows reported as not read
        QTest::newRow("elements 118") << "Elements" << 118 << 118 << LoadOutcome::Complete << 0;
        // The element table has room for 121 rows, so of 122 one is left over and the load ends as
        // Stopped.
        QTest::newRow("elements 122") << "Elements" << 122 << 121 << LoadOutcome::Stopped << 1;
        QTest::newRow("elements empty") << "Elements" << 0 << 0 << LoadOutcome::Complete << 0;
        QTest::newRow("genetic code 23") << "Codegenetique" << 23 << 23 << LoadOutcome::Complete << 0;
        QTest::newRow("genetic code empty") << "Codegenetique" << 0 << 0 << LoadOutcome::Complete << 0;
        QTest::newRow("genetic code 26") << "Codegenetique" << 26 << 23 << LoadOutcome::Stopped << 3;
        // The journals behave the other way round: a fixed number of 31 is read, so a longer table
        // is Complete with 9 rows reported. A shorter one, as in the next case, is Stopped with
        // nothing left over.
        QTest::newRow("journals 40") << "RMNref" << 40 << 31 << LoadOutcome::Complete << 9;
        QTest::newRow("journals 20") << "RMNref" << 20 << 20 << LoadOutcome::Stopped << 0;
        QTest::newRow("colours 12") << "Resistancescouleurs" << 12 << 12 << LoadOutcome::Complete << 0;
        // Both 12 and 13 colours are valid tables. The fourteenth has no place and is reported.
        QTest::newRow("colours 13") << "Resistancescouleurs" << 13 << 13 << LoadOutcome::Complete << 0;
        QTest::newRow("colours 14") << "Resistancescouleurs" << 14 << 13 << LoadOutcome::Stopped << 1;
    }

    void programWideTables()
    {
        QFETCH(QString, table);
        QFETCH(int, rows);
        QFETCH(int, kept);
        QFETCH(LoadOutcome, outcome);
        QFETCH(int, left);
        setRowCount(table, rows);
        openFixture();
        Form1 form;
        // A value other than 0 is set beforehand, so the check after the load proves a reset and
        // not merely an untouched start value.
        form.shared->CurrentElement = 7;
        // The rows a full table has no room for are reported, never written past its end.
        if (left > 0)
            QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("The table %1 holds %2 row(s) more than the "
                                                                          "program takes; they were not read.")
                                                               .arg(table)
                                                               .arg(left)));
        QCOMPARE(load(form, table), outcome);
        QCOMPARE(form.shared->CurrentElement, 0); // never left at the row of an interrupted load
        QVERIFY(m_answers.texts.isEmpty());
        // Picks the program-wide table that belongs to the database table. The data rows use four
        // names, and the last branch takes whatever is not one of the first three.
        ValueTable *values = table == QLatin1String("Elements")        ? &ElementTable
                             : table == QLatin1String("Codegenetique") ? &GeneticCodeTable
                             : table == QLatin1String("RMNref")        ? &NmrReferenceTable
                                                                       : &ResistorColourTable;
        // The journals are stored from row 1 on and leave row 0 unset, while the other tables
        // start at row 0.
        const int first = table == QLatin1String("RMNref") ? 1 : 0;
        // The loop covers the full capacity of the table and not just the rows loaded, so a value
        // left over or written outside the expected range is found too. With 20 journals, rows 1
        // to 20 must be filled and row 0 and the rest empty.
        for (int r = 0; r < values->rows(); ++r) {
            const bool filled = r >= first && r < first + kept;
            QCOMPARE(values->cell(r, 0).isValid(), filled);
            // In Elements and Codegenetique the last column is not filled from the database and
            // has to stay unset. The other two tables use their last column, so they are exempt.
            QVERIFY(!values->cell(r, values->columns() - 1).isValid() || table == QLatin1String("RMNref")
                    || table == QLatin1String("Resistancescouleurs"));
        }
        if (table == QLatin1String("Elements")) {
            QCOMPARE(form.shared->Combo2[3]->count(), kept);
            // An empty element table leaves the count unset, while the isotope count below still
            // reads as 0.
            QCOMPARE(CountElements.isValid(), kept > 0);
            if (kept > 0) {
                QCOMPARE(CountElements.toInt(), kept);
                QCOMPARE(ElementTable.cell(kept - 1, 2), QVariant(qlonglong(kept))); // stored as a number
            }
            // makeRows fills every isotope cell, so each element contributes five: 118 rows give
            // 590.
            QCOMPARE(CountRadioactiveIsotopes.toInt(), kept * 5);
        } else if (table == QLatin1String("Codegenetique")) {
            QCOMPARE(form.page<BiochemistryPage>()->Comb2->count(), kept);
            QCOMPARE(form.page<BiochemistryPage>()->Comb2->itemText(kept - 1), GeneticCodeTable.cell(kept - 1, 0).toString());
        } else if (table == QLatin1String("Resistancescouleurs")) {
            // Column 7 is a computed column, so the last row kept must hold its own row number as
            // a number.
            QCOMPARE(ResistorColourTable.cell(kept - 1, 7), QVariant(qlonglong(kept)));
        }
    }

    // The band lists take colours by row position only.
    void resistorBandLists_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("sizes"); // Combo2(4) .. Combo2(9)
        // With 12 rows, the digit lists take positions 2 to 11, which makes 10 items, and the
        // multiplier list takes positions 0 to 9, also 10.
        QTest::newRow("12 colours") << 12 << QList<int>{10, 10, 10, 10, 7, 8};
        QTest::newRow("13 colours") << 13 << QList<int>{11, 11, 11, 10, 7, 8};
        // With 10 rows the digit lists shrink to positions 2 to 9, so 8 items, while the
        // multiplier list still finds its 10 rows.
        QTest::newRow("10 colours") << 10 << QList<int>{8, 8, 8, 10, 7, 7};
    }

    void resistorBandLists()
    {
        QFETCH(int, rows);
        QFETCH(QList<int>, sizes);
        setRowCount(QStringLiteral("Resistancescouleurs"), rows);
        openFixture();
        Form1 form;
        load(form, QStringLiteral("Resistancescouleurs"));
        for (int i = 4; i <= 9; ++i)
            QCOMPARE(form.shared->Combo2[size_t(i)]->count(), sizes.at(i - 4));
        const QString c = QStringLiteral("Resistancescouleurs %1");
        // Texts count from 1 and positions from 0, so the text ending in 3 is position 2, the
        // first digit row.
        QCOMPARE(form.shared->Combo2[4]->itemText(0), c.arg(3));
        // The texts 1, 2 and 4 are positions 0, 1 and 3: this list leaves out position 2.
        QCOMPARE(comboTexts(form.shared->Combo2[8]).mid(0, 3), QStringList({c.arg(1), c.arg(2), c.arg(4)}));
        QCOMPARE(form.shared->Combo2[9]->itemText(0), c.arg(3));
        for (int i = 4; i <= 9; ++i)
            QCOMPARE(form.shared->Combo2[size_t(i)]->currentIndex(), -1);
        // Each item leads back to the row it came from: digits from row 2 on, multipliers from row 0.
        const ElectronicsPage &page = *form.page<ElectronicsPage>();
        for (int i = 0; i < sizes.at(0); ++i)
            QCOMPARE(page.bandRow(4, i), i + 2);
        for (int i = 0; i < sizes.at(3); ++i)
            QCOMPARE(page.bandRow(7, i), i);
        // The last item of this list comes from position 11 when the table reaches that far, and
        // otherwise from position 9, the last row of the ten-row case. Its item index is therefore
        // no guide to the row.
        QCOMPARE(page.bandRow(9, sizes.at(5) - 1), rows > 11 ? 11 : 9);
    }

    // A Null where a list needs text names the table and row and offers the reinstall;
    // declining keeps the rows before it and the load goes on.
    void nullCell_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("list");
        QTest::newRow("solvent CAS number") << "Solvants" << 5 << "ListView1";
        // The second run goes to a different list, so this case shows that the row number in the
        // message counts from the start of the table and not from the start of the list.
        QTest::newRow("indicator colour in the second run") << "Indicateurscolores" << 2 << "ListView3(1)";
        QTest::newRow("element name") << "Elements" << 0 << "Combo2(3)";
    }

    void nullCell()
    {
        QFETCH(QString, table);
        QFETCH(int, column);
        QFETCH(QString, list);
        const TableSchema *schema = tableByName(table);
        // Tables with a fixed count are filled to it, so that the Null cell is the one thing wrong
        // with them. The others get 80 rows.
        QList<QVariantList> rows = makeRows(*schema, schema->exactRows > 0 ? schema->exactRows : 80);
        // In the indicators, a row of the second run.
        const int firstRun = schema->groups.empty() ? 0 : schema->groups.front();
        // Counted from 1, as in the message. In the indicators it is the fifth row of the second
        // group, elsewhere the third row of the table.
        const int badRow = table == QLatin1String("Indicateurscolores") ? firstRun + 5 : 3;
        rows[badRow - 1][column] = QVariant();
        setRows(table, rows);
        // A second, sound table is prepared in the same file to show that loading goes on after
        // the question was declined.
        setRowCount(QStringLiteral("Dessiccation"), 2);
        openFixture();
        const QByteArray before = fileBytes(databasePath());
        QVERIFY(!before.isEmpty());
        Form1 form;
        QCOMPARE(load(form, table), LoadOutcome::Damaged);
        QCOMPARE(m_answers.texts.size(), 1);
        QVERIFY(m_answers.texts.first().contains(table));
        QVERIFY(m_answers.texts.first().contains(QStringLiteral("row %1").arg(badRow)));
        QVERIFY(m_answers.texts.first().endsWith(QStringLiteral("Do you want to reinstall the original database?")));
        QCOMPARE(m_answers.styles.first(), vbCritical + vbYesNo);
        QVERIFY(m_ends.isEmpty());
        // The element case names a combo box and the others name lists. The typed lookup returns
        // null for a list, which selects the branch.
        if (auto *combo = form.findChild<QComboBox *>(list)) {
            QCOMPARE(combo->count(), badRow - 1);
            // The damaged row never reaches the program-wide table; the rows before it do.
            QVERIFY(ElementTable.cell(badRow - 2, 1).isValid());
            QVERIFY(!ElementTable.cell(badRow - 1, 1).isValid());
        } else {
            auto *tree = form.findChild<QTreeWidget *>(list);
            QVERIFY(tree);
            // Rows before the damaged one stay. In the indicators those of the first group are in
            // another list, so 5 - 1 = 4 remain here; in the solvents it is 3 - 1 = 2.
            QCOMPARE(tree->topLevelItemCount(), table == QLatin1String("Indicateurscolores") ? badRow - 1 - firstRun : badRow - 1);
        }
        QCOMPARE(form.shared->CurrentElement, 0);
        QCOMPARE(load(form, QStringLiteral("Dessiccation")), LoadOutcome::Complete);
        QCOMPARE(form.page<SolventsPage>()->ListView8->topLevelItemCount(), 2);
        // Declining the reinstall must leave the database as it was, byte for byte.
        QCOMPARE(fileBytes(databasePath()), before);
    }

    // A hostile file: a view that never ends in place of a table, a cell of a megabyte. The start
    // goes on past both: the view's table is stopped at the time limit and reported unreadable,
    // the long cell is shown cut, and the other tables load.
    void hostileDatabase()
    {
        // The real table is left out so that a view can take its name in the file.
        m_missing << QStringLiteral("Solvants");
        QList<QVariantList> reactions = makeRows(*tableByName(QStringLiteral("Reaction")), 3);
        // 1 << 20 is 1,048,576 characters. They are plain ASCII, one byte each in UTF-8, so the
        // cut at MaxCellBytes falls at the same number of characters.
        reactions[1][0] = QString(1 << 20, QLatin1Char('m'));
        setRows(QStringLiteral("Reaction"), reactions);
        setRowCount(QStringLiteral("Elements"), 118);
        openFixture();
        QVERIFY(LabrikTest::addEndlessView(databasePath(), Password, *tableByName(QStringLiteral("Solvants"))));
        // A short limit keeps the test quick. It has to be set after openFixture, which opens the
        // connection anew.
        m_connection.setStatementTimeLimit(std::chrono::milliseconds(200));
        // The hook does nothing during this load, and the previous one is kept so that it can be
        // put back right after it.
        const auto commandBars = std::exchange(commandBarsLoadHook(), [](Form1 &) {});
        QElapsedTimer timer;
        timer.start();
        Form1 form;
        form.Form1_Load();
        commandBarsLoadHook() = commandBars;
        // Well within the time limit the program would give the view on its own.
        QVERIFY2(timer.elapsed() < DefaultStatementTimeLimit.count(), qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(m_answers.texts, QStringList{QStringLiteral("The table Solvants of the database cannot be read! "
                                                             "Do you want to reinstall the original database?")});
        QVERIFY(m_ends.isEmpty());
        // Rows the view may have produced before the limit must not be left in the list.
        QCOMPARE(form.page<SolventsPage>()->ListView1->topLevelItemCount(), 0);
        QCOMPARE(form.shared->Combo2[3]->count(), 118);
        QTreeWidget *list = form.shared->ListView3[31];
        // The long cell is cut to MaxCellBytes and ends in an ellipsis that marks the cut. The
        // rows on either side are unaffected.
        QCOMPARE(itemTexts(list, 0), QStringList({QStringLiteral("Reaction 1"), QString(MaxCellBytes, QLatin1Char('m')) + QChar(0x2026),
                                                  QStringLiteral("Reaction 3")}));
        QCOMPARE(form.page<SpectroscopyPage>()->Comboana->currentIndex(), 0); // the steps after the loads ran
    }

    // Rows read ahead on another thread load as the connection's own rows do, the failures too:
    // the same lists and program-wide values, the same questions at the same places.
    void rowsReadAheadLoadAsTheConnectionDoes_data()
    {
        // Either empty for a sound file, the word "null" for a Null cell, or the name of a table
        // to leave out.
        QTest::addColumn<QString>("fault");
        QTest::newRow("sound") << QString();
        QTest::newRow("a Null cell") << QStringLiteral("null");
        QTest::newRow("a missing table") << QStringLiteral("Masse");
    }

    void rowsReadAheadLoadAsTheConnectionDoes()
    {
        QFETCH(QString, fault);
        // Three rows per table keep the file small. Many tables are then shorter than their fixed
        // count, which stops them early but raises no question.
        for (const TableSchema &schema : referenceTables())
            setRowCount(schema.name, 3);
        if (fault == QLatin1String("null")) {
            QList<QVariantList> rows = makeRows(*tableByName(QStringLiteral("Constantes")), 3);
            rows[1][1] = QVariant();
            setRows(QStringLiteral("Constantes"), rows);
        } else if (!fault.isEmpty()) {
            m_missing << fault;
        }
        openFixture();

        // Runs a full load into a fresh form and turns the result into lines of text, so two loads
        // can be compared in one step and a difference shows in the failure message. The form is
        // destroyed on return, so the second run starts with new widgets.
        const auto loaded = [this] {
            auto form = std::make_unique<Form1>();
            form->Form1_Load();
            QStringList out;
            for (QTreeWidget *list : form->findChildren<QTreeWidget *>())
                for (int c = 0; c < list->columnCount(); ++c)
                    out << list->objectName() + QLatin1Char(':') + itemTexts(list, c).join(QLatin1Char('|'));
            for (QComboBox *combo : form->findChildren<QComboBox *>())
                out << combo->objectName() + QLatin1Char(':') + comboTexts(combo).join(QLatin1Char('|'));
            out << QStringLiteral("elements %1, element row 2: %2").arg(CountElements.toInt()).arg(ElementTable.cell(2, 1).toString());
            // Questions are added in the order they were asked, so the comparison covers their
            // sequence as well as their wording.
            out << m_answers.texts << QStringLiteral("ends %1").arg(m_ends.size());
            return out;
        };
        const QStringList fromConnection = loaded();
        // Guards against a comparison of two nearly empty results, which would pass without
        // showing anything.
        QVERIFY(fromConnection.size() > 40);

        // Answers, exit codes and reference data are put back to their starting state, since init
        // does not run between the two loads of one test.
        m_answers = Answers();
        m_ends.clear();
        resetReferenceData();
        // The rows are read on a second thread, and get() waits for it to finish. The main thread
        // does not touch the connection meanwhile, and the closing below cannot overtake the
        // reading.
        std::vector<TableRows> ahead = std::async(std::launch::async, [this] {
                                           SelectTexts texts;
                                           texts.setAll();
                                           return readAllTables(&m_connection, texts);
                                       }).get();
        // One entry per selector from 1 to 35. A table that is missing from the file still has its
        // entry, which carries the failure.
        QCOMPARE(ahead.size(), size_t(35));
        // With the connection gone, any table not taken from the rows read ahead would fail.
        m_connection.close();
        setPreloadedTables(std::move(ahead));
        const QStringList fromRowsAhead = loaded();
        // The rows read ahead are program-wide state and have to be dropped here, or a later test
        // could be served these rows in place of its own fixture.
        clearPreloadedTables();
        QCOMPARE(fromRowsAhead, fromConnection);
    }

    // The start builds some pages before the load and the rest after it, and fills the lists of
    // the pages built only once the main window is up: a page built after the load takes what
    // the load gave it when it is built, a page held takes it at the release, and each ends as
    // it would have been had it been built and filled at once: the same rows, the same choices,
    // the same controls shown and enabled, the same questions.
    void pagesBuiltAfterTheLoadEndAsPagesBuiltBeforeIt_data()
    {
        // Number of pages built before the load starts. There are 12, so 0 leaves them all for
        // afterwards and 12 leaves none.
        QTest::addColumn<int>("builtBefore");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("nullCell");
        QTest::newRow("none built") << 0 << false << false;
        QTest::newRow("the first four") << 4 << false << false;
        QTest::newRow("all but the last") << 11 << false << false;
        QTest::newRow("two built, a Null cell") << 2 << false << true;
        QTest::newRow("the first five, held") << 5 << true << false;
        QTest::newRow("all, held") << 12 << true << false;
        QTest::newRow("three built, held, a Null cell") << 3 << true << true;
    }

    void pagesBuiltAfterTheLoadEndAsPagesBuiltBeforeIt()
    {
        QFETCH(int, builtBefore);
        QFETCH(bool, held);
        QFETCH(bool, nullCell);
        for (const TableSchema &schema : referenceTables())
            setRowCount(schema.name, 3);
        if (nullCell) {
            QList<QVariantList> rows = makeRows(*tableByName(QStringLiteral("Constantes")), 3);
            rows[1][1] = QVariant();
            setRows(QStringLiteral("Constantes"), rows);
        }
        openFixture();
        const auto commandBars = std::exchange(commandBarsLoadHook(), [](Form1 &) {});

        // Performs one load with the given page timing and describes the widgets of the form as
        // text. It resets the shared state itself because the test calls it twice, and init runs
        // just once for both.
        const auto loaded = [this](Form1 &form, int pagesFirst, bool hold) {
            m_answers = Answers();
            m_ends.clear();
            resetReferenceData();
            for (int i = 0; i < pagesFirst; ++i)
                form.buildNextPage();
            // The hold has to be in place before the load, so that the calls to pages already
            // built are kept back and not carried out.
            if (hold)
                form.holdPageCalls();
            form.Form1_Load();
            if (hold) {
                // Nothing filled yet: neither the pages built nor those to come.
                for (QTreeWidget *list : form.findChildren<QTreeWidget *>())
                    if (list->topLevelItemCount() > 0)
                        return QStringList{list->objectName() + QStringLiteral(" filled before the release")};
                form.releasePageCalls();
            }
            // Asks for the pages before the widgets are collected, so that those not built until
            // now are part of the comparison.
            form.pages();
            QStringList out;
            // Each widget becomes one line with its name, class, state and content. isHidden() is
            // used because the form is not shown: isVisible() would be false for its children
            // whatever their own setting.
            for (QWidget *w : form.findChildren<QWidget *>()) {
                QString line = w->objectName() + QLatin1Char(' ') + QLatin1String(w->metaObject()->className())
                               + (w->isHidden() ? QLatin1String(" hidden") : QLatin1String(""))
                               + (w->isEnabled() ? QLatin1String("") : QLatin1String(" disabled"));
                if (auto *list = qobject_cast<QTreeWidget *>(w))
                    for (int c = 0; c < list->columnCount(); ++c)
                        line += QLatin1Char(' ') + itemTexts(list, c).join(QLatin1Char('|'));
                if (auto *combo = qobject_cast<QComboBox *>(w))
                    line += QStringLiteral(" %1 ").arg(combo->currentIndex()) + comboTexts(combo).join(QLatin1Char('|'));
                if (auto *edit = qobject_cast<QLineEdit *>(w))
                    line += QLatin1Char(' ') + edit->text();
                if (auto *label = qobject_cast<QLabel *>(w))
                    line += QLatin1Char(' ') + label->text();
                out << line;
            }
            // findChildren follows the order in which widgets were created, which depends on the
            // page timing, so the lines are sorted. The questions are added after the sort to keep
            // the order in which they were asked.
            out.sort();
            out << m_answers.texts << QStringLiteral("ends %1").arg(m_ends.size());
            return out;
        };
        Form1 atOnce;
        // The reference for the comparison: the default way of building the form, with nothing
        // held.
        const QStringList expected = loaded(atOnce, 0, false);
        QVERIFY(expected.size() > 500);
        // The reference run has to be right itself before another can be measured against it: one
        // question with a Null cell, none without.
        QVERIFY2(m_answers.texts.size() == (nullCell ? 1 : 0), qPrintable(m_answers.texts.join(QLatin1Char('\n'))));
        Form1 later(nullptr, Form1::PageBuild::InSlices);
        const QStringList built = loaded(later, builtBefore, held);
        // Put back before the comparison, because a failing QCOMPARE leaves the function at once
        // and later tests would inherit the empty hook.
        commandBarsLoadHook() = commandBars;
        QCOMPARE(built, expected);
    }

    // A missing table at selector k: the question, nothing after k loaded, the file untouched.
    void missingTableDeclined_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("first") << "Solvants";
        QTest::newRow("fixed count") << "Unites";
        QTest::newRow("program-wide") << "Codegenetique";
        QTest::newRow("last") << "Reaction";
    }

    void missingTableDeclined()
    {
        QFETCH(QString, table);
        m_missing << table;
        // Solvants, Resistancescms and Reaction have the selectors 1, 34 and 35. With rows in
        // them, the lists show how far the load got before it reached the missing table.
        setRowCount(QStringLiteral("Solvants"), 2);
        setRowCount(QStringLiteral("Reaction"), 2);
        setRowCount(QStringLiteral("Resistancescms"), 2);
        openFixture();
        const QByteArray before = fileBytes(databasePath());
        QVERIFY(!before.isEmpty());
        const int k = tableByName(table)->selector;
        Form1 form;
        form.Form1_Load();
        QCOMPARE(m_answers.texts, QStringList{QStringLiteral("Impossible to connect to the database! Do you want to reinstall the original database?")});
        QCOMPARE(m_answers.styles, QList<int>{20});
        // Declining the reinstall of a missing table ends the program with code 0, unlike a Null
        // cell, after which the load goes on.
        QCOMPARE(m_ends, QList<int>{0});
        // The selector stays at the table that failed, which shows that no later table was tried.
        QCOMPARE(form.shared->TableSelector, k);
        // The solvents have selector 1, so they are loaded unless they are themselves the missing
        // table.
        QCOMPARE(form.page<SolventsPage>()->ListView1->topLevelItemCount(), k > 1 ? 2 : 0);
        QCOMPARE(form.shared->ListView3[29]->topLevelItemCount(), k > 34 ? 2 : 0);
        QCOMPARE(form.page<SpectroscopyPage>()->Comboana->count(), 0); // the steps after the loads never ran
        QCOMPARE(fileBytes(databasePath()), before);
    }

    // Yes replaces the database by the pristine copy and says so; a failing copy is reported.
    void missingTableReinstall_data()
    {
        QTest::addColumn<bool>("backupPresent");
        QTest::newRow("copy succeeds") << true;
        QTest::newRow("backup missing") << false;
    }

    void missingTableReinstall()
    {
        QFETCH(bool, backupPresent);
        m_missing << QStringLiteral("Masse");
        openFixture();
        if (!backupPresent)
            QVERIFY(QFile::remove(backupPath()));
        const QByteArray before = fileBytes(databasePath());
        QVERIFY(!before.isEmpty());
        // Set after openFixture and before the load; the handler reads the reply when the question
        // comes.
        m_answers.answer = vbYes;
        Form1 form;
        QCOMPARE(load(form, QStringLiteral("Masse")), LoadOutcome::ProgramEnded);
        // The first text is the question, the second the result of the copy, whether it worked or
        // not.
        QCOMPARE(m_answers.texts.size(), 2);
        // The connection must be closed for the database file to be replaced, and it stays closed
        // after a failed copy too.
        QVERIFY(!m_connection.isOpen());
        // The program ends once in both cases. After a failure the old database is still in place,
        // as the byte comparison below shows.
        QCOMPARE(m_ends.size(), 1);
        const QByteArray after = fileBytes(databasePath());
        if (backupPresent) {
            QCOMPARE(m_answers.texts.at(1), QStringLiteral("The original database was successfully reinstalled! Changes will be effective after restarting the program."));
            QCOMPARE(m_answers.styles.at(1), int(vbInformation));
            QCOMPARE(after, fileBytes(backupPath()));
        } else {
            QCOMPARE(m_answers.styles.at(1), int(vbCritical));
            QVERIFY(m_answers.texts.at(1).contains(QStringLiteral("Database_uk_origin.lbx")));
            QCOMPARE(after, before);
        }
        // No temporary file is left beside the database.
        QCOMPARE(QDir(m_dir.filePath(QStringLiteral("Data"))).entryList(QDir::Files), QStringList{QStringLiteral("Database_uk.mdb")});
    }

    // A copy that cannot be written names the file at fault and leaves nothing behind.
    void reinstallWithoutDataFolder()
    {
        // A separate folder is used because the shared one already has its Data folder, and this
        // test needs it to be absent.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QDir dir(folder.path());
        QVERIFY(dir.mkpath(QStringLiteral("Backup")));
        QString error;
        QVERIFY2(writeDatabase(pristineDatabasePath(folder.path()), Password, emptyReferenceTables(), &error), qPrintable(error));
        QVERIFY(!ReinstallPristineDatabase(pristineDatabasePath(folder.path()), databaseFilePath(folder.path()), Password, &error));
        QVERIFY2(error.contains(QStringLiteral("Database_uk.mdb")), qPrintable(error));
        // The failed copy must not create the Data folder or leave a partial file next to Backup.
        QCOMPARE(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Backup")});
    }

    // A pristine copy that is not a sound reference database is never copied over the database.
    void damagedPristineCopy_data()
    {
        // Names the kind of damage done to the pristine copy. "none" leaves the file alone, so
        // that the password is the one thing wrong.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("password");
        QTest::newRow("random bytes") << "bytes" << Password;
        QTest::newRow("empty file") << "empty" << Password;
        QTest::newRow("a table missing") << "table" << Password;
        QTest::newRow("wrong password") << "none" << QStringLiteral("not the password");
        // Opens and holds every table: only reading the page finds the damage.
        QTest::newRow("eight bytes flipped in a data page") << "page" << Password;
    }

    void damagedPristineCopy()
    {
        QFETCH(QString, damage);
        QFETCH(QString, password);
        openFixture();
        // The pristine file and the database are handled directly from here on, so the program's
        // connection to them is closed.
        m_connection.close();
        QString error;
        if (damage == QLatin1String("bytes") || damage == QLatin1String("empty")) {
            QFile f(backupPath());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            if (damage == QLatin1String("bytes"))
                f.write(QByteArray(4096, '\x5a'));
        } else if (damage == QLatin1String("page")) {
            qint64 offset = 0;
            {
                Connection pristine;
                QVERIFY(pristine.open(backupPath(), Password));
                // Runs a query and returns the first column of its first row, or -1 if the
                // statement fails or gives no row. The statement is finalized in either case,
                // which SQLite needs before the connection can close.
                const auto number = [&](const char *sql) {
                    sqlite3_stmt *st = nullptr;
                    qint64 n = -1;
                    if (sqlite3_prepare_v2(pristine.handle(), sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
                        n = sqlite3_column_int64(st, 0);
                    sqlite3_finalize(st);
                    return n;
                };
                const qint64 pageSize = number("PRAGMA page_size");
                // The root page is where the data of the table begins. Solvants is used because
                // the pristine copy has a row in it.
                const qint64 root = number("SELECT rootpage FROM sqlite_master WHERE name = 'Solvants'");
                // Page 1 holds the file header and the schema. Damage there would already stop the
                // file from opening, and this case needs a file that opens.
                QVERIFY(pageSize > 0 && root > 1);
                // SQLite numbers pages from 1, so page r starts at (r - 1) * pageSize. With pages
                // of 4096 bytes and root page 3 the offset is 8192 + 2048 = 10240, the middle of
                // that page.
                offset = (root - 1) * pageSize + pageSize / 2;
            }
            QFile f(backupPath());
            // ReadWrite keeps the existing content; WriteOnly would cut the file to nothing.
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(offset > 0 && offset + 8 < f.size());
            QVERIFY(f.seek(offset));
            QByteArray bytes = f.read(8);
            // Inverting the bits changes each byte whatever its value was, which overwriting with
            // a constant would not guarantee.
            for (char &b : bytes)
                b = char(~b);
            // Reading moved the position on by 8 bytes, so it has to be set back to hit the same
            // place.
            QVERIFY(f.seek(offset));
            QCOMPARE(f.write(bytes), qint64(8));
        } else if (damage == QLatin1String("table")) {
            QList<TableData> tables = emptyReferenceTables();
            // The file is valid and opens with the password but lacks the last table, so it is
            // caught by a check of its tables and not by a failure to open.
            tables.removeLast();
            QVERIFY(QFile::remove(backupPath()));
            QVERIFY2(writeDatabase(backupPath(), Password, tables, &error), qPrintable(error));
        }
        const QByteArray before = fileBytes(databasePath());
        QVERIFY(!ReinstallPristineDatabase(backupPath(), databasePath(), password, &error));
        // Whatever the damage, the message names the pristine file and calls it damaged, a wrong
        // password included.
        QVERIFY2(error.contains(QStringLiteral("Database_uk_origin.lbx")) && error.contains(QStringLiteral("damaged")),
                 qPrintable(error));
        QCOMPARE(fileBytes(databasePath()), before);
        QCOMPARE(QDir(m_dir.filePath(QStringLiteral("Data"))).entryList(QDir::Files), QStringList{QStringLiteral("Database_uk.mdb")});
    }

    // Without an open connection nothing can be read: one question, then the end.
    void closedConnection()
    {
        openFixture();
        // The global pointer still refers to the connection, which is now closed. The loader
        // therefore meets a closed connection and not a null pointer.
        m_connection.close();
        Form1 form;
        form.Form1_Load();
        QCOMPARE(m_answers.texts, QStringList{QStringLiteral("Impossible to connect to the database! Do you want to reinstall the original database?")});
        QCOMPARE(m_ends.size(), 1);
        // The load stops at the first table, so the question is asked once and not for each of the
        // 35.
        QCOMPARE(form.shared->TableSelector, 1);
    }

    // Valid selectors run from 1 to 35. The values next to both ends and a negative one must be
    // ignored without a question, even though the SQL text itself could be run.
    void selectorOutsideRange()
    {
        openFixture();
        Form1 form;
        for (int selector : {0, 36, -1}) {
            form.shared->TableSelector = selector;
            QCOMPARE(LoadTable(form, QStringLiteral("SELECT orga FROM Reaction")), LoadOutcome::Complete);
        }
        QVERIFY(m_answers.texts.isEmpty());
        QCOMPARE(form.shared->ListView3[31]->topLevelItemCount(), 0);
    }

    // The whole load step: 37 progress steps ending at 100 %, the fixed combo boxes,
    // the converter's 68 units with their first selections.
    void loadStep()
    {
        setRowCount(QStringLiteral("Solvants"), 3);
        setRowCount(QStringLiteral("Elements"), 118);
        setRowCount(QStringLiteral("Reaction"), 4);
        openFixture();
        // The option values are replaced for this test so that the converter texts are known: the
        // unit at index i reads "Unit i". The decimals are set afterwards, since they are a number
        // and not a text.
        OptionValues = QVector<QVariant>(OptionCount);
        for (int i = 1; i <= 73; ++i)
            OptionValues[i] = QStringLiteral("Unit %1").arg(i);
        OptionValues[OptDecimals] = 3.0;

        // Mirrors a progress bar with a step of 5. The maximum starts at 200 and is changed by the
        // load through progressMaximumHook.
        int value = 0, maximum = 200, steps = 0;
        QList<int> percents;
        loadProgressHook() = [&] {
            value += 5;
            ++steps;
            // Integer division rounds down, so the first step gives 5 * 100 / 200 = 2 and the
            // second 10 * 100 / 200 = 5.
            percents << value * 100 / maximum;
        };
        progressMaximumHook() = [&](int m) { maximum = m; };
        int commandBarCalls = 0, ringCalls = 0;
        commandBarsLoadHook() = [&](Form1 &) { ++commandBarCalls; };
        // The check inside the hook is about order: the ring count combo box must already have its
        // selection when the hook is called.
        resistorRingCountHook() = [&](Form1 &f) {
            ++ringCalls;
            QCOMPARE(f.page<ElectronicsPage>()->Combo3->currentIndex(), 1);
        };

        Form1 form;
        form.Form1_Load();
        // The hooks refer to local variables of this test and have to be replaced before those go
        // out of scope, or a later load would write through dangling references.
        loadProgressHook() = [] {};
        progressMaximumHook() = [](int) {};
        commandBarsLoadHook() = [](Form1 &) {};
        resistorRingCountHook() = [](Form1 &) {};

        QCOMPARE(steps, 37);
        QCOMPARE(percents.at(0), 2);
        QCOMPARE(percents.at(1), 5);
        QCOMPARE(percents.last(), 100);
        // 37 steps of 5 make 185, so the load has to lower the maximum from 200 to 185 for the bar
        // to end exactly full.
        QCOMPARE(value, maximum);
        QCOMPARE(form.shared->TableSelector, 35);
        QCOMPARE(form.shared->CurrentElement, 0);
        // Messages about other things are tolerated here; one that mentions the database means
        // that a table failed.
        for (const QString &text : m_answers.texts)
            QVERIFY2(!text.contains(QStringLiteral("database")), qPrintable(text));
        QVERIFY(m_ends.isEmpty());
        QCOMPARE(form.page<SolventsPage>()->ListView1->topLevelItemCount(), 3);
        QCOMPARE(form.shared->Combo2[3]->count(), 118);
        QCOMPARE(form.shared->ListView3[31]->topLevelItemCount(), 4);
        QCOMPARE(form.sql->SqlIRvalues, QStringLiteral("SELECT group, molec, wave FROM IRvalues"));
        QCOMPARE(commandBarCalls, 1);
        QCOMPARE(ringCalls, 1);

        for (int i = 0; i < 3; ++i) {
            QCOMPARE(comboTexts(form.shared->Combo2[size_t(i)]), QStringList({"A", "C", "G", "U"}));
            QCOMPARE(form.shared->Combo2[size_t(i)]->currentIndex(), -1);
        }
        QCOMPARE(form.page<SpectroscopyPage>()->Comboana->currentIndex(), 0);
        QCOMPARE(form.page<SpectroscopyPage>()->Comboana->currentText(), QStringLiteral("Proton NMR (1H NMR)"));
        QCOMPARE(comboTexts(form.page<ElectronicsPage>()->Combo3), QStringList({"3", "4", "5", "6"}));
        QCOMPARE(form.page<ReactionsPage>()->Combo5->currentText(), QStringLiteral("Reaction name"));
        QCOMPARE(comboTexts(form.shared->Combo2[10]), QStringList({"Y", "X", "A", "B", "C", "D", "E", "F"}));
        QCOMPARE(form.shared->Combo2[10]->currentIndex(), -1);
        QCOMPARE(form.shared->Decimals, int(optionNumber(OptDecimals)));

        QCOMPARE(CountUnitConversions, 68);
        // Index 0 is unused, so the numbers match those of the lists. The lists come in pairs of
        // equal length, one pair per quantity, and one list of each pair adds up to 13 + 11 + 4 +
        // 3 + 13 + 9 + 4 + 11 = 68, the count checked above.
        const int sizes[17] = {0, 13, 13, 11, 11, 4, 4, 3, 3, 13, 13, 9, 9, 4, 4, 11, 11};
        // The two lists of a pair start on different rows, so the converter does not open with a
        // unit converted to itself.
        const int selected[17] = {0, 0, 3, 2, 5, 0, 1, 0, 1, 2, 5, 0, 3, 0, 2, 3, 4};
        for (int k = 1; k <= 16; ++k) {
            QCOMPARE(form.page<CalculationsPage>()->List[size_t(k)]->count(), sizes[k]);
            QCOMPARE(form.page<CalculationsPage>()->List[size_t(k)]->currentRow(), selected[k]);
        }
        // The energy pair's fourth unit comes from index 87, appended after the others.
        QCOMPARE(form.page<CalculationsPage>()->List[5]->item(3)->text(), optionText(OptEnergyUnitFourth));
        QCOMPARE(form.page<CalculationsPage>()->List[1]->item(0)->text(), optionText(1));
        QCOMPARE(form.page<CalculationsPage>()->TextBoxM2->text(), QStringLiteral("0"));
        QCOMPARE(form.shared->NmrPeakTable, 1);
    }

    void menuTheme_data()
    {
        // The style is a double because option values can be stored as such, which makes fractions
        // a possible input.
        QTest::addColumn<double>("style");
        QTest::addColumn<int>("theme");
        QTest::newRow("0") << 0.0 << 0;
        QTest::newRow("3") << 3.0 << 3;
        // From 4 on the theme number is one higher than the style, so theme 4 is not reached from
        // these styles.
        QTest::newRow("4") << 4.0 << 5;
        QTest::newRow("5") << 5.0 << 6;
        // -1 means that no theme is set and the layout keeps its own. It is the answer for styles
        // above 5, below 0 or between two whole numbers; 2.5 is not rounded.
        QTest::newRow("6 keeps the layout's") << 6.0 << -1;
        QTest::newRow("negative") << -1.0 << -1;
        QTest::newRow("fraction") << 2.5 << -1;
    }

    void menuTheme()
    {
        QFETCH(double, style);
        QFETCH(int, theme);
        QCOMPARE(CommandBars::themeForMenuStyle(style), theme);
    }
};

// Creates the application object that widgets need and runs the private slots in the order of
// their declaration. The moc file is included below because the Q_OBJECT class is defined in a
// source file and not in a header.
QTEST_MAIN(TestLoader)
#include "tst_loader.moc"
