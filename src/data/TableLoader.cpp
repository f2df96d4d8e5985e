#include "data/TableLoader.h"

#include "data/Connection.h"
#include "data/Recordset.h"
#include "data/ReferenceData.h"
#include "data/Schema.h"
#include "shell/Form1.h"
#include "shell/Options.h"
#include "shell/Prompt.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSignalBlocker>

#include <cstdio>
#include <cstdlib>

namespace Labrik {

namespace {

// One run of rows into one list: `rows` rows (-1: to the end of the data), list columns
// taken from the given fields (empty: every field in order), and a count written after
// each row as (rows taken in by the branch) - countOffset.
struct Run {
    QTreeWidget *list = nullptr;
    int rows = -1;
    std::vector<int> fields;
    QVariant *count = nullptr;
    int countOffset = 0;
};

struct ListBranch {
    std::vector<QVariant *> zeroBefore;             // counts set to 0 before the table is opened
    std::vector<Run> runs;
    std::function<void(const QStringList &, int taken)> afterRow; // extra per-row rule
    std::function<void(int taken)> afterRuns;          // once, when every run is complete
    QComboBox *combo = nullptr;                         // also receives field 0 of every row
};

// Position and progress of the branch being loaded, for the messages of the error path.
struct LoadState {
    int row = 0; // 1-based row being read; 0 while the table is opened
};

std::vector<int> allFields(int count)
{
    std::vector<int> f(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        f[size_t(i)] = i;
    return f;
}

Run R(QTreeWidget *list, int rows = -1, std::vector<int> fields = {}, QVariant *count = nullptr, int countOffset = 0)
{
    Run r;
    r.list = list;
    r.rows = rows;
    r.fields = std::move(fields);
    r.count = count;
    r.countOffset = countOffset;
    return r;
}

ListBranch listBranch(Form1 &form, int selector)
{
    TableWidgets &t = form.tables;
    auto &L3 = t.ListView3;
    ListBranch b;
    switch (selector) {
    case 1:
        // The list shows the refractive index before the CAS number.
        b.runs = {R(t.ListView1, -1, {0, 1, 2, 3, 4, 6, 5})};
        // Every row taken in is one item of the list.
        b.afterRow = [&form](const QStringList &, int taken) { form.FindItemCount = taken; };
        break;
    case 2: b.runs = {R(t.ListView4)}; break;
    case 4: b.runs = {R(t.ListView6)}; break;
    case 5:
        // Continuation rows of a solvent have an empty name and do not count.
        b.zeroBefore = {&CountSolventsNmr};
        b.runs = {R(t.ListView5)};
        b.afterRow = [](const QStringList &texts, int) {
            if (!texts.at(0).isEmpty())
                CountSolventsNmr = CountSolventsNmr.toInt() + 1;
        };
        break;
    case 6:
        b.runs = {R(t.ListView2[0], 10), R(t.ListView2[1], 6), R(t.ListView2[2], 14), R(t.ListView2[3], 11), R(t.ListView2[4], 4)};
        b.afterRuns = [](int taken) { CountConstants = taken; };
        break;
    case 7:
        b.runs = {R(t.ListView7[0], 7), R(t.ListView7[1], 13), R(t.ListView7[2], 13), R(t.ListView7[3], 8), R(t.ListView7[4], 24), R(t.ListView7[5], 4), R(t.ListView7[6], 6)};
        b.afterRuns = [](int taken) { CountUnitDimensions = qint16(taken); };
        break;
    case 8:
        b.runs = {R(L3[0], 60), R(L3[1], 63, {}, &CountAcidBaseIndicators, 0), R(L3[6], 56, {}, &CountFluorescenceIndicators, 123)};
        break;
    case 9: b.runs = {R(t.ListView8)}; break;
    case 10:
        b.zeroBefore = {&CountCoolingMixtures};
        b.runs = {R(t.ListView9, -1, {}, &CountCoolingMixtures, 0)};
        break;
    case 11:
        b.runs = {R(L3[2], 51), R(L3[3], 92)};
        b.afterRuns = [](int taken) { CountAcidBaseCouples = taken; };
        break;
    case 12:
        b.zeroBefore = {&CountRedoxCouples};
        b.runs = {R(L3[4], -1, {}, &CountRedoxCouples, 0)};
        break;
    case 13: b.runs = {R(L3[7], 242), R(L3[8], 318, {}, &CountFluorochromes, 0)}; break;
    case 14:
        // Natural amino acids show the code but not pKd, synthetic ones the reverse.
        b.zeroBefore = {&CountAminoAcids};
        b.runs = {R(L3[9], 20, {0, 1, 2, 3, 4, 5, 6, 7, 9, 10}), R(L3[10], 53, {0, 2, 3, 4, 5, 6, 7, 8, 9, 10}, &CountAminoAcids, 0)};
        break;
    case 15: b.runs = {R(L3[11], 6), R(L3[13], 7)}; break;
    case 16: b.runs = {R(L3[14], 73, {}, &CountCarbohydrates, 0)}; break;
    case 17: b.runs = {R(L3[12], 33, {}, &CountFattyAcids, 0)}; break;
    case 19: b.runs = {R(L3[15], 250, {}, &CountProtonNmr, 0)}; break;
    case 20: b.runs = {R(L3[16], 418, {}, &CountCarbonNmr, 0)}; break;
    case 21: b.runs = {R(L3[17], 5)}; break;
    case 22: b.runs = {R(L3[18], 25)}; break;
    case 23: b.runs = {R(L3[19], 21), R(L3[20], 30)}; break;
    case 24: b.runs = {R(L3[21], 47)}; break;
    case 25: b.runs = {R(L3[22], 47), R(L3[23], 31, {0, 1})}; break;
    case 26: b.runs = {R(L3[24], 159, {}, &CountSolubilityProducts, 0)}; break;
    case 27: b.runs = {R(L3[25], 89, {}, &CountComplexes, 0)}; break;
    case 28: b.runs = {R(L3[26], 200, {}, &CountSolventsMassSpec, 0)}; break;
    case 30: b.runs = {R(L3[5], -1, {}, &CountIrCharts, 0)}; break;
    case 31:
        // A row without a bond is a heading: listed, not counted.
        b.runs = {R(L3[27])};
        b.afterRow = [](const QStringList &texts, int) {
            if (!texts.at(1).isEmpty())
                CountIrTable = CountIrTable.toInt() + 1;
        };
        break;
    case 33: b.runs = {R(L3[28])}; break;
    case 34:
        b.runs = {R(L3[29])};
        b.combo = t.Combo4;
        break;
    case 35: b.runs = {R(L3[31])}; break;
    default: break;
    }
    return b;
}

// Appending an item never selects it: a combo box keeps the selection it had (none).
void appendItem(QComboBox *combo, const QString &text)
{
    const QSignalBlocker block(combo);
    const int selected = combo->currentIndex();
    combo->addItem(text);
    combo->setCurrentIndex(selected);
}

// Reads the listed fields of the current row as text; a Null has none and throws.
QStringList rowTexts(const Recordset &rs, const std::vector<int> &fields)
{
    QStringList texts;
    texts.reserve(qsizetype(fields.size()));
    for (int f : fields)
        texts << valueText(rs.field(f));
    return texts;
}

struct PendingItems {
    explicit PendingItems(QTreeWidget *target) : list(target) {}
    ~PendingItems() { list->addTopLevelItems(items); }
    PendingItems(const PendingItems &) = delete;
    PendingItems &operator=(const PendingItems &) = delete;
    QTreeWidget *list;
    QList<QTreeWidgetItem *> items;
};

LoadOutcome loadLists(const ListBranch &b, Recordset &rs, LoadState &state)
{
    int taken = 0;
    const std::vector<int> every = allFields(rs.fieldCount());
    for (const Run &run : b.runs) {
        const std::vector<int> &fields = run.fields.empty() ? every : run.fields;
        // A run's rows join the list in one insertion when the run ends in any way, so an
        // error keeps the complete rows before it.
        PendingItems pending(run.list);
        for (int n = 0; run.rows < 0 || n < run.rows; ++n) {
            if (rs.eof()) {
                if (run.rows < 0)
                    break;
                if (taken == 0)
                    return LoadOutcome::Complete; // an empty table: targets empty, counts untouched
                return LoadOutcome::Stopped;      // a table shorter than its fixed count
            }
            state.row = taken + 1;
            const QStringList texts = rowTexts(rs, fields);
            pending.items << new QTreeWidgetItem(texts);
            if (b.combo)
                appendItem(b.combo, texts.at(0));
            rs.moveNext();
            ++taken;
            if (run.count)
                *run.count = taken - run.countOffset;
            if (b.afterRow)
                b.afterRow(texts, taken);
        }
    }
    if (b.afterRuns)
        b.afterRuns(taken);
    if (b.combo)
        b.combo->setCurrentIndex(-1);
    return LoadOutcome::Complete;
}

bool hasText(const QVariant &v)
{
    return v.isValid() && !valueText(v).isEmpty();
}

// The first `count` fields of the current row; throws before anything is stored when one
// cannot be read.
QVariantList rowFields(const Recordset &rs, int count)
{
    QVariantList cells;
    cells.reserve(count);
    for (int k = 0; k < count; ++k)
        cells << rs.field(k);
    return cells;
}

void storeRow(ValueTable &table, int r, const QVariantList &cells)
{
    for (int k = 0; k < cells.size(); ++k)
        table.set(r, k, cells.at(k));
}

// Takes rows, first `columns` fields each, into a program-wide table from its row 0 until the
// data or the table ends. A row is stored only once all its fields and its name (field 0 as
// text) have been read; `taken` then gets the row index, its cells and its name.
using RowRule = std::function<void(int r, const QVariantList &cells, const QString &name)>;
LoadOutcome loadIntoTable(Recordset &rs, LoadState &state, ValueTable &table, int columns, const RowRule &taken)
{
    for (int r = 0; !rs.eof(); ++r) {
        state.row = r + 1;
        if (r >= table.rows())
            return LoadOutcome::Stopped;
        const QVariantList cells = rowFields(rs, columns);
        const QString name = valueText(cells.at(0));
        storeRow(table, r, cells);
        taken(r, cells, name);
        rs.moveNext();
    }
    return LoadOutcome::Complete;
}

LoadOutcome loadElements(Form1 &form, Recordset &rs, LoadState &state)
{
    CountRadioactiveIsotopes = 0;
    return loadIntoTable(rs, state, ElementTable, 30, [&form](int r, const QVariantList &cells, const QString &name) {
        appendItem(form.tables.Combo2[3], name);
        int isotopes = 0;
        for (int k = 15; k <= 27; k += 3)
            isotopes += hasText(cells.at(k)) ? 1 : 0;
        CountRadioactiveIsotopes = CountRadioactiveIsotopes.toInt() + isotopes;
        CountElements = r + 1;
    });
}

LoadOutcome loadGeneticCode(Form1 &form, Recordset &rs, LoadState &state)
{
    return loadIntoTable(rs, state, GeneticCodeTable, 7,
                         [&form](int, const QVariantList &, const QString &name) { appendItem(form.tables.Comb2, name); });
}

LoadOutcome loadNmrReferences(Recordset &rs, LoadState &state)
{
    // Rows 1..31; row 0 and the rows after stay empty so readers stop at the first gap.
    for (int r = 1; r <= 31; ++r) {
        if (rs.eof())
            return LoadOutcome::Stopped;
        state.row = r;
        storeRow(NmrReferenceTable, r, rowFields(rs, 2));
        rs.moveNext();
    }
    return LoadOutcome::Complete;
}

LoadOutcome loadResistorColours(Form1 &form, Recordset &rs, LoadState &state)
{
    auto &combo = form.tables.Combo2;
    return loadIntoTable(rs, state, ResistorColourTable, 8, [&combo](int r, const QVariantList &, const QString &colour) {
        // Which band lists show a colour depends on its row only.
        if (r < 10)
            appendItem(combo[7], colour);
        if (r == 0 || r == 1 || r == 3 || r == 4 || r == 7 || r == 8 || r == 9)
            appendItem(combo[8], colour);
        if (r == 2 || r == 3 || r == 4 || r == 5 || r == 6 || r == 8 || r == 9 || r == 11)
            appendItem(combo[9], colour);
        if (r > 1) {
            appendItem(combo[4], colour);
            appendItem(combo[5], colour);
            appendItem(combo[6], colour);
        }
    });
}

using BranchLoader = std::function<LoadOutcome(Recordset &, LoadState &)>;

// The branch that takes in the table of a selector: a program-wide table's own, or the
// lists of listBranch, whose counts are zeroed here, before the table is opened.
BranchLoader branchLoader(Form1 &form, int selector)
{
    switch (selector) {
    case 3: return [&form](Recordset &rs, LoadState &state) { return loadElements(form, rs, state); };
    case 18: return [&form](Recordset &rs, LoadState &state) { return loadGeneticCode(form, rs, state); };
    case 29: return loadNmrReferences;
    case 32: return [&form](Recordset &rs, LoadState &state) { return loadResistorColours(form, rs, state); };
    default: break;
    }
    ListBranch lists = listBranch(form, selector);
    for (QVariant *count : lists.zeroBefore)
        *count = 0;
    return [lists = std::move(lists)](Recordset &rs, LoadState &state) { return loadLists(lists, rs, state); };
}

void reinstallAndReport()
{
    if (DbConnection)
        DbConnection->close();
    QString error;
    if (ReinstallOriginalDatabase(AppFolder, &error))
        Prompt::show(QStringLiteral("The original database was successfully reinstalled! Changes will be effective after restating the program."),
                     vbInformation);
    else
        Prompt::show(QStringLiteral("The original database could not be reinstalled: %1").arg(error), vbCritical);
}

} // namespace

std::function<void(int)> &endProgramHook()
{
    // At once: no further table, no window shown, no teardown of the half-built window.
    static std::function<void(int)> hook = [](int code) {
        std::fflush(nullptr);
        std::_Exit(code);
    };
    return hook;
}

bool ReinstallOriginalDatabase(const QString &folder, QString *error)
{
    const QDir dir(folder);
    QFile source(dir.filePath(QStringLiteral("Backup/Database_uk_origin.lbx")));
    if (!source.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(source.fileName(), source.errorString());
        return false;
    }
    QSaveFile target(dir.filePath(QStringLiteral("Data/Database_uk.mdb")));
    if (!target.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("%1: %2").arg(target.fileName(), target.errorString());
        return false;
    }
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(1 << 16);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError) {
            *error = QStringLiteral("%1: %2").arg(source.fileName(), source.errorString());
            target.cancelWriting();
            return false;
        }
        if (target.write(chunk) != chunk.size()) {
            *error = QStringLiteral("%1: %2").arg(target.fileName(), target.errorString());
            target.cancelWriting();
            return false;
        }
    }
    if (!target.commit()) {
        *error = QStringLiteral("%1: %2").arg(target.fileName(), target.errorString());
        return false;
    }
    return true;
}

LoadOutcome LoadTable(Form1 &form, const QString &selectText)
{
    const int selector = form.TableSelector;
    const TableSchema *schema = tableBySelector(selector);
    if (!schema)
        return LoadOutcome::Complete;
    LoadState state;
    LoadOutcome outcome = LoadOutcome::Complete;
    try {
        const BranchLoader loadBranch = branchLoader(form, selector);
        // The row index of the element sheet starts every load at 0; no branch moves it, so
        // an interrupted load never leaves it on one of its rows.
        form.CurrentElement = 0;
        if (!DbConnection)
            throw DbError(ErrConnectionClosed, QStringLiteral("The connection is closed."));
        Recordset rs(*DbConnection, selectText);
        outcome = loadBranch(rs, state);
    } catch (const DbError &e) {
        // No table can be read at all: the database is missing or the wrong one.
        if (e.number() == ErrTableNotFound || e.number() == ErrConnectionClosed) {
            if (Prompt::show(QStringLiteral("Impossible to connect to the database! Do you want to reinstall the original database?"),
                             vbCritical + vbYesNo) == vbYes)
                reinstallAndReport();
            endProgramHook()(0);
            return LoadOutcome::ProgramEnded;
        }
        if (e.number() == ErrInvalidUseOfNull || e.number() == ErrProviderFailure) {
            const QString where = state.row > 0 ? QStringLiteral("The table %1 of the database cannot be read at row %2!").arg(schema->name).arg(state.row)
                                                : QStringLiteral("The table %1 of the database cannot be read!").arg(schema->name);
            if (Prompt::show(where + QStringLiteral(" Do you want to reinstall the original database?"), vbCritical + vbYesNo) == vbYes) {
                reinstallAndReport();
                endProgramHook()(0);
                return LoadOutcome::ProgramEnded;
            }
            return LoadOutcome::Damaged;
        }
        return LoadOutcome::Stopped;
    }
    return outcome;
}

} // namespace Labrik
