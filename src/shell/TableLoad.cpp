#include "shell/TableLoad.h"

#include "data/Connection.h"
#include "data/Schema.h"
#include "data/TableLoader.h"
#include "pages/Page.h"
#include "pages/PageShared.h"
#include "shell/Database.h"
#include "shell/Form1.h"
#include "shell/Options.h"
#include "widgets/Prompt.h"

#include <cstdio>
#include <cstdlib>

namespace Labrik {

namespace {

// Hands every row to the pages that take its table. A page not built yet takes them when it is
// built.
class PagesTarget : public LoadTarget
{
public:
    explicit PagesTarget(Form1 &form) : m_form(form) {}

    void addRows(int selector, int run, const QList<QStringList> &rows) override
    {
        m_form.forEachPageTaking(selector, [=](Page &page) { page.addRows(selector, run, rows); });
    }
    void addItem(int selector, int row, const QString &text) override
    {
        m_form.forEachPageTaking(selector, [=](Page &page) { page.addItem(selector, row, text); });
    }
    void tableComplete(int selector) override
    {
        m_form.forEachPageTaking(selector, [=](Page &page) { page.tableComplete(selector); });
    }

private:
    Form1 &m_form;
};

std::vector<TableRows> &preloaded()
{
    static std::vector<TableRows> tables;
    return tables;
}

bool askReinstall(const QString &text)
{
    return Prompt::show(text + QStringLiteral(" Do you want to reinstall the original database?"), vbCritical + vbYesNo)
           == vbYes;
}

} // namespace

void setPreloadedTables(std::vector<TableRows> tables)
{
    preloaded() = std::move(tables);
}

void clearPreloadedTables()
{
    preloaded().clear();
}

std::function<void(int)> &endProgramHook()
{
    // At once: no further table, no window shown, no teardown of the half-built window.
    static std::function<void(int)> hook = [](int code) {
        std::fflush(nullptr);
        std::_Exit(code);
    };
    return hook;
}

LoadOutcome LoadTable(Form1 &form, const QString &selectText)
{
    const TableSchema *schema = tableBySelector(form.shared->TableSelector);
    if (!schema)
        return LoadOutcome::Complete;
    // The row index of the element sheet starts every load at 0; no load moves it, so an
    // interrupted load never leaves it on one of its rows.
    form.shared->CurrentElement = 0;
    PagesTarget target(form);
    const std::vector<TableRows> &tables = preloaded();
    const auto index = size_t(schema->selector - 1);
    const bool readBefore = index < tables.size() && tables[index].selectText == selectText;
    const ReadResult result = readBefore ? readTable(tables[index], *schema, target)
                                         : readTable(DbConnection, *schema, selectText, target);
    // Rows past what the program has room for are left in the file; say so rather than drop
    // them unnoticed.
    if (result.rowsLeft > 0)
        qWarning("The table %s holds %d row(s) more than the program takes; they were not read.",
                 qPrintable(schema->name), result.rowsLeft);
    switch (result.outcome) {
    case ReadOutcome::Complete:
        return LoadOutcome::Complete;
    case ReadOutcome::Stopped:
        return LoadOutcome::Stopped;
    case ReadOutcome::NoDatabase:
        // No table can be read at all: the database is missing or the wrong one.
        if (askReinstall(QStringLiteral("Impossible to connect to the database!")))
            ReinstallOriginalDatabase(AppFolder);
        endProgramHook()(0);
        return LoadOutcome::ProgramEnded;
    case ReadOutcome::Unreadable: {
        const QString where = result.row > 0
                                  ? QStringLiteral("The table %1 of the database cannot be read at row %2!").arg(schema->name).arg(result.row)
                                  : QStringLiteral("The table %1 of the database cannot be read!").arg(schema->name);
        if (askReinstall(where)) {
            ReinstallOriginalDatabase(AppFolder);
            endProgramHook()(0);
            return LoadOutcome::ProgramEnded;
        }
        return LoadOutcome::Damaged;
    }
    }
    return LoadOutcome::Stopped;
}

} // namespace Labrik
