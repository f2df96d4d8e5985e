#include "shell/CommandDispatch.h"

#include "pages/Spectroscopy.h"
#include "shell/Form1.h"
#include "shell/MainWindowProcedures.h"
#include "shell/WebLinks.h"

#include <QSignalBlocker>

namespace Labrik {

namespace {
bool shown(const QWidget *w)
{
    return w && !w->isHidden();
}

// A list counts as shown when it would be seen while its page is on screen,
// whichever container the page keeps it in.
bool listShown(QWidget *page, const QWidget *list)
{
    return page && list && list->isVisibleTo(page);
}

struct PageCommand {
    int id;
    QWidget *Form1::*frame;
    PageExtra extra;
};

const PageCommand *pageCommand(int id)
{
    static const PageCommand commands[] = {
        {CmdSolvents, &Form1::frmsolv, {}},
        {CmdElements, &Form1::Frametable, {}},
        {CmdBiochemistry, &Form1::frmbioch, {}},
        {CmdSpectroscopy, &Form1::frmana, {}},
        {CmdSolutions, &Form1::frmsolution, {}},
        {CmdSolventsNmr, &Form1::frmsolv, {3, -1}},
        {CmdSolventsMiscibility, &Form1::frmsolv, {2, -1}},
        {CmdSolventsCooling, &Form1::frmsolv, {6, -1}},
        {CmdSolventsDrying, &Form1::frmsolv, {5, -1}},
        {CmdSolventsProperties, &Form1::frmsolv, {1, -1}},
        {CmdCalculations, &Form1::Frame2, {}},
        {CmdDonate, &Form1::frmdon, {}},
        {CmdReferences, &Form1::frmbiblio, {}},
        {CmdSolventsMassSpec, &Form1::frmsolv, {4, -1}},
        {CmdPolymers, &Form1::frmpolym, {}},
        {CmdReactions, &Form1::frmrea, {}},
        {CmdElectronics, &Form1::frmelec, {}},
        {CmdProtonNmr, &Form1::frmana, {0, 0}},
        {CmdCarbonNmr, &Form1::frmana, {0, 1}},
        {CmdIrCharts, &Form1::frmana, {0, 2}},
        {CmdIrTable, &Form1::frmana, {0, 3}},
    };
    for (const PageCommand &c : commands) {
        if (c.id == id)
            return &c;
    }
    return nullptr;
}

// A page command that would change nothing: the page (and mode) is already on show.
bool pageGuardHolds(const Form1 &form, const PageCommand &command)
{
    switch (command.id) {
    case CmdReactions:
        return shown(form.frmrea);
    case CmdSpectroscopy:
        return shown(form.frmana);
    case CmdProtonNmr:
    case CmdCarbonNmr:
    case CmdIrCharts:
    case CmdIrTable:
        return shown(form.frmana) && form.tables.Comboana
               && form.tables.Comboana->currentIndex() == command.extra.mode;
    default:
        return false;
    }
}

void selectSpectroscopyMode(Form1 &form, int mode)
{
    QComboBox *modes = form.tables.Comboana;
    if (!modes)
        return;
    {
        // The handler runs once, here, whatever the list's own signals are wired to.
        const QSignalBlocker block(modes);
        modes->setCurrentIndex(mode);
    }
    ShowSpectroscopyMode(form);
}

void selectSolventTab(Form1 &form, int tab)
{
    QTabBar *tabs = form.tables.TabStrip1;
    if (!tabs || tab < 1 || tab > tabs->count() || tabs->currentIndex() == tab - 1)
        return;
    {
        const QSignalBlocker block(tabs);
        tabs->setCurrentIndex(tab - 1);
    }
    TabStrip1_Click(form);
}

void run(const std::function<void()> &target)
{
    if (target)
        target();
}

// The window comes up first; the main window then waits, disabled, until the window closes.
void showSecondaryWindow(Form1 &form, const std::function<void()> &show)
{
    if (!show)
        return;
    show();
    form.setEnabled(false);
}
} // namespace

QString pageStatusName(const Form1 &form, const QWidget *frame)
{
    if (!frame)
        return {};
    const struct {
        QWidget *Form1::*frame;
        const char *name;
    } names[] = {
        {&Form1::frmsolv, "Solvents"},       {&Form1::frmsolution, "Solutions"},
        {&Form1::Frametable, "Elements"},    {&Form1::frmbioch, "Biochemistry"},
        {&Form1::frmana, "Spectroscopy"},    {&Form1::Frame2, "Calculations"},
        {&Form1::frmrea, "Reactions"},       {&Form1::frmpolym, "Polymers"},
        {&Form1::frmelec, "Electronics"},    {&Form1::frmbiblio, "References"},
        {&Form1::frmdon, "Donate"},
    };
    for (const auto &n : names) {
        if (form.*(n.frame) == frame)
            return QString::fromLatin1(n.name);
    }
    return {};
}

void ShowPage(Form1 &form, QWidget *frame, PageExtra extra)
{
    CloseSearchPanel(form);
    for (QWidget *page : form.pageFrames()) {
        if (page && page != frame)
            page->hide();
    }
    if (frame)
        frame->show();
    const bool elements = frame && frame == form.Frametable;
    for (const char *name : {"Shape2(10)", "Shape2(11)"}) {
        if (auto *shape = form.findChild<QWidget *>(QLatin1String(name)))
            shape->setVisible(elements);
    }
    ClearSpectroscopyCharts(form);
    if (extra.mode >= 0)
        selectSpectroscopyMode(form, extra.mode);
    form.statusPanel1->setText(pageStatusName(form, frame));
    if (extra.tab > 0)
        selectSolventTab(form, extra.tab);
}

void OpenFindBar(Form1 &form)
{
    FindBar &bar = form.findBar;
    bar.Picture2->show();
    bar.statusPanel3->setText(QStringLiteral("           Find :"));
    if (!shown(form.Frametable)) {
        bar.TextBoxM6->show();
        bar.TextBoxM6->setFocus(Qt::OtherFocusReason);
        bar.Command11[0]->show();
        bar.Command11[1]->show();
        bar.case1->show();
    } else if (QComboBox *elementNames = form.tables.Combo2[3]) {
        elementNames->show();
    }
}

void ExecuteCommand(Form1 &form, int id)
{
    if (const PageCommand *command = pageCommand(id)) {
        if (!pageGuardHolds(form, *command))
            ShowPage(form, form.*(command->frame), command->extra);
        return;
    }
    const CommandTargets &targets = form.commandBars.targets;
    switch (id) {
    case CmdExit:
        if (targets.closeAllWindows)
            targets.closeAllWindows();
        else
            form.close();
        break;
    case CmdOptions:
        showSecondaryWindow(form, targets.showOptions);
        break;
    case CmdFind:
        OpenFindBar(form);
        break;
    case CmdAbout:
        showSecondaryWindow(form, targets.showAbout);
        break;
    case CmdHelp:
        OpenHelpFile();
        break;
    case CmdSaveHtml:
        run(targets.saveAsHtml);
        break;
    case CmdWebSite:
        OpenWebSite();
        break;
    case CmdCheckUpdates:
        run(targets.checkForUpdates);
        break;
    default: // the reserved command and every unknown id do nothing
        break;
    }
}

std::optional<bool> UpdateCommandState(const Form1 &form, int id)
{
    const CommandTargets &targets = form.commandBars.targets;
    switch (id) {
    case CmdFind:
        return (shown(form.frmsolv)
                && (listShown(form.frmsolv, form.tables.ListView1)
                    || listShown(form.frmsolv, form.tables.ListView3[26])))
               || shown(form.Frametable);
    case CmdSaveHtml:
        return bool(targets.saveAsHtml)
               && (shown(form.frmsolv) || shown(form.Frame2) || shown(form.frmsolution) || shown(form.Frametable)
                   || shown(form.frmbioch)
                   || (shown(form.frmana) && listShown(form.frmana, form.tables.ListView3[27])));
    case CmdReserved:
        return false;
    // Windows that are not built yet: their commands stay disabled until the entry point is set.
    case CmdOptions:
        return bool(targets.showOptions);
    case CmdAbout:
        return bool(targets.showAbout);
    case CmdCheckUpdates:
        return bool(targets.checkForUpdates);
    default:
        return std::nullopt;
    }
}

} // namespace Labrik
