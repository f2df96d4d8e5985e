#include "data/TableLoader.h"

#include "data/Connection.h"
#include "data/Recordset.h"
#include "data/ReferenceData.h"
#include "data/Schema.h"

#include <array>
#include <vector>

namespace Labrik {

namespace {

using SqlMember = QString SelectTexts::*;
constexpr std::array<SqlMember, 35> sqlMembers{
    &SelectTexts::SqlSolvants, &SelectTexts::SqlRMN1H, &SelectTexts::SqlElements, &SelectTexts::SqlMiscibilite,
    &SelectTexts::SqlRMN13C, &SelectTexts::SqlConstantes, &SelectTexts::SqlUnites,
    &SelectTexts::SqlIndicateurscolores, &SelectTexts::SqlDessiccation, &SelectTexts::SqlRefrigeration,
    &SelectTexts::SqlCouplesacidebase, &SelectTexts::SqlCouplesredox, &SelectTexts::SqlFluorochromes,
    &SelectTexts::SqlAcidesamines, &SelectTexts::SqlBasesazotees, &SelectTexts::SqlCarbohydrates,
    &SelectTexts::SqlAcidesgras, &SelectTexts::SqlCodegenetique, &SelectTexts::SqlRMN1Hspectro,
    &SelectTexts::SqlRMN13Cspectro, &SelectTexts::SqlSdspagedomain, &SelectTexts::SqlSdspagekits,
    &SelectTexts::SqlSdspagestain, &SelectTexts::SqlSdspagestock, &SelectTexts::SqlSdspagegels,
    &SelectTexts::SqlSolubilite, &SelectTexts::SqlComplexes, &SelectTexts::SqlMasse, &SelectTexts::SqlRMNref,
    &SelectTexts::SqlIRgraphe, &SelectTexts::SqlIRvalues, &SelectTexts::SqlResistancescouleurs,
    &SelectTexts::SqlResistancesnormalisees, &SelectTexts::SqlResistancescms, &SelectTexts::SqlReaction};

// Walks rows read before as a forward-only record set would: the same values, and each failure
// of the engine raised where the live read raised it.
class RowCursor
{
public:
    explicit RowCursor(const TableRows &table)
        : m_table(table)
    {
        if (table.openError)
            throw *table.openError;
    }

    bool eof() const { return m_row >= m_table.rows.size(); }
    int fieldCount() const { return m_table.fieldCount; }

    QVariant field(int index) const
    {
        if (eof())
            throw DbError(ErrNoCurrentRecord, QStringLiteral("There is no current record."));
        if (index < 0 || index >= m_table.fieldCount)
            throw DbError(ErrItemNotFound, QStringLiteral("Item cannot be found in the collection."));
        const auto failed = m_table.cellErrors.constFind({int(m_row), index});
        if (failed != m_table.cellErrors.cend())
            throw *failed;
        return m_table.rows.at(m_row).at(index);
    }

    void moveNext()
    {
        if (eof())
            throw DbError(ErrNoCurrentRecord, QStringLiteral("There is no current record."));
        ++m_row;
        if (eof() && m_table.endError)
            throw *m_table.endError;
    }

private:
    const TableRows &m_table;
    qsizetype m_row = 0;
};

// Row being read (1-based), for the messages of the error path; 0 while the table is opened.
// `rowsLeft`: rows the load had no room for.
struct LoadState {
    int row = 0;
    int rowsLeft = 0;
};

// Walks the rows no target has room for, so the load can report them rather than drop them
// unnoticed; their cells are never read.
void countRowsLeft(RowCursor &rs, LoadState &state)
{
    for (; !rs.eof(); rs.moveNext())
        ++state.rowsLeft;
}

std::vector<int> allFields(int count)
{
    std::vector<int> f(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        f[size_t(i)] = i;
    return f;
}

// Reads the listed fields of the current row as text; a Null has none and throws.
QStringList rowTexts(const RowCursor &rs, const std::vector<int> &fields)
{
    QStringList texts;
    texts.reserve(qsizetype(fields.size()));
    for (int f : fields)
        texts << valueText(rs.field(f));
    return texts;
}

// A run's rows reach the target in one go when the run ends in any way.
struct PendingRows {
    PendingRows(LoadTarget &target, int selector, int run) : target(target), selector(selector), run(run) {}
    ~PendingRows()
    {
        if (!rows.isEmpty())
            target.addRows(selector, run, rows);
    }
    PendingRows(const PendingRows &) = delete;
    PendingRows &operator=(const PendingRows &) = delete;
    LoadTarget &target;
    int selector;
    int run;
    QList<QStringList> rows;
};

ReadOutcome loadLists(const TableSchema &table, RowCursor &rs, LoadState &state, LoadTarget &target)
{
    int taken = 0;
    const std::vector<int> every = allFields(rs.fieldCount());
    for (size_t r = 0; r < table.runs.size(); ++r) {
        const LoadRun &run = table.runs[r];
        const std::vector<int> &fields = run.fields.empty() ? every : run.fields;
        PendingRows pending(target, table.selector, int(r));
        for (int n = 0; run.rows < 0 || n < run.rows; ++n) {
            if (rs.eof()) {
                if (run.rows < 0 || run.upTo)
                    break;
                if (taken == 0)
                    return ReadOutcome::Complete; // an empty table: targets empty, counts untouched
                return ReadOutcome::Stopped;      // a table shorter than its fixed count
            }
            state.row = taken + 1;
            const QStringList texts = rowTexts(rs, fields);
            pending.rows << texts;
            target.addItem(table.selector, taken, texts.at(0));
            rs.moveNext();
            ++taken;
            if (run.count != Count::None)
                setCount(run.count, taken - run.countOffset);
            if (table.filledCount != Count::None && taken > table.filledFrom && !texts.at(table.filledField).isEmpty())
                setCount(table.filledCount, countValue(table.filledCount) + 1);
        }
    }
    if (table.completeCount != Count::None)
        setCount(table.completeCount, taken);
    countRowsLeft(rs, state);
    return ReadOutcome::Complete;
}

bool hasText(const QVariant &v)
{
    return v.isValid() && !valueText(v).isEmpty();
}

// The first `count` fields of the current row; throws before anything is stored when one
// cannot be read.
QVariantList rowFields(const RowCursor &rs, int count)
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
// data or the table ends. A row is stored only once all its fields have been read; its name
// (field 0 as text) then goes to the target's combo boxes and `taken` gets the row and cells.
template<class RowRule>
ReadOutcome loadIntoTable(const TableSchema &schema, RowCursor &rs, LoadState &state, LoadTarget &target,
                          ValueTable &table, int columns, RowRule taken)
{
    for (int r = 0; !rs.eof(); ++r) {
        state.row = r + 1;
        if (r >= table.rows()) {
            // A full table keeps its rows; nothing is written past its end.
            countRowsLeft(rs, state);
            return ReadOutcome::Stopped;
        }
        const QVariantList cells = rowFields(rs, columns);
        const QString name = valueText(cells.at(0)); // a row without a name is not stored
        storeRow(table, r, cells);
        target.addItem(schema.selector, r, name);
        taken(r, cells);
        rs.moveNext();
    }
    return ReadOutcome::Complete;
}

ReadOutcome loadNmrReferences(RowCursor &rs, LoadState &state)
{
    // Rows 1..31; row 0 and the rows after stay empty so readers stop at the first gap.
    for (int r = 1; r <= 31; ++r) {
        if (rs.eof())
            return ReadOutcome::Stopped;
        state.row = r;
        storeRow(NmrReferenceTable, r, rowFields(rs, 2));
        rs.moveNext();
    }
    countRowsLeft(rs, state);
    return ReadOutcome::Complete;
}

ReadOutcome loadProgramWide(const TableSchema &table, RowCursor &rs, LoadState &state, LoadTarget &target)
{
    const auto nothingMore = [](int, const QVariantList &) {};
    switch (table.selector) {
    case 3:
        CountRadioactiveIsotopes = 0;
        return loadIntoTable(table, rs, state, target, ElementTable, 30, [](int r, const QVariantList &cells) {
            int isotopes = 0;
            for (int k = 15; k <= 27; k += 3)
                isotopes += hasText(cells.at(k)) ? 1 : 0;
            CountRadioactiveIsotopes = CountRadioactiveIsotopes.toInt() + isotopes;
            CountElements = r + 1;
        });
    case 18: return loadIntoTable(table, rs, state, target, GeneticCodeTable, 7, nothingMore);
    case 29: return loadNmrReferences(rs, state);
    case 32: return loadIntoTable(table, rs, state, target, ResistorColourTable, 8, nothingMore);
    default: return ReadOutcome::Complete;
    }
}

} // namespace

const QString &SelectTexts::bySelector(int selector) const
{
    static const QString none;
    if (selector < 1 || selector > 35)
        return none;
    return this->*sqlMembers[size_t(selector - 1)];
}

void SelectTexts::setAll()
{
    for (int s = 1; s <= 35; ++s)
        this->*sqlMembers[size_t(s - 1)] = tableBySelector(s)->selectText;
}

TableRows readRows(const Connection *connection, const QString &selectText)
{
    TableRows table;
    table.selectText = selectText;
    try {
        if (!connection)
            throw DbError(ErrConnectionClosed, QStringLiteral("The connection is closed."));
        Recordset rs(*connection, selectText);
        table.fieldCount = rs.fieldCount();
        while (!rs.eof()) {
            QVariantList cells;
            cells.reserve(table.fieldCount);
            for (int f = 0; f < table.fieldCount; ++f) {
                try {
                    cells << rs.field(f);
                } catch (const DbError &e) {
                    table.cellErrors.insert({int(table.rows.size()), f}, e);
                    cells << QVariant();
                }
            }
            table.rows << cells;
            try {
                rs.moveNext();
            } catch (const DbError &e) {
                table.endError = e;
                break;
            }
        }
    } catch (const DbError &e) {
        table.openError = e;
    }
    return table;
}

std::vector<TableRows> readAllTables(const Connection *connection, const SelectTexts &texts)
{
    std::vector<TableRows> tables;
    tables.reserve(35);
    for (int s = 1; s <= 35; ++s)
        tables.push_back(readRows(connection, texts.bySelector(s)));
    return tables;
}

ReadResult readTable(Connection *connection, const TableSchema &table, const QString &selectText, LoadTarget &target)
{
    return readTable(readRows(connection, selectText), table, target);
}

ReadResult readTable(const TableRows &rows, const TableSchema &table, LoadTarget &target)
{
    LoadState state;
    ReadResult result;
    try {
        // Counts the table rebuilds from nothing are zeroed before it is opened.
        if (table.zeroFirst != Count::None)
            setCount(table.zeroFirst, 0);
        RowCursor rs(rows);
        const ReadOutcome outcome = table.programWide ? loadProgramWide(table, rs, state, target)
                                                      : loadLists(table, rs, state, target);
        result = {outcome, state.row, state.rowsLeft};
    } catch (const DbError &e) {
        if (e.number() == ErrTableNotFound || e.number() == ErrConnectionClosed)
            result = {ReadOutcome::NoDatabase, state.row, 0};
        else if (e.number() == ErrInvalidUseOfNull || e.number() == ErrProviderFailure)
            result = {ReadOutcome::Unreadable, state.row, 0};
        else
            result = {ReadOutcome::Stopped, state.row, 0};
    }
    // However the reading ended (short, empty, a cell that failed), the lists hold what was
    // taken and their page fits its columns to it.
    if (!table.programWide)
        target.tableComplete(table.selector);
    return result;
}

} // namespace Labrik
