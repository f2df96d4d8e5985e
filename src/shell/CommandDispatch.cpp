#include "shell/CommandDispatch.h"

#include "pages/FindBar.h"
#include "pages/Page.h"
#include "pages/PageShared.h"
#include "shell/CommandBars.h"
#include "shell/Form1.h"
#include "shell/MainWindowProcedures.h"
#include "shell/WebLinks.h"

#include <QApplication>

namespace Labrik {

namespace {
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

// A box of the page just hidden keeps the keyboard when nothing else on show takes it, and the
// keys typed afterwards (the release of the page's own shortcut among them) would work on it
// unseen. The focus goes to the first control of the page shown, else to the window.
void moveFocusOffHiddenPage(Form1 &form, QWidget *frame)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != &form || focus->isVisible())
        return;
    if (frame) {
        for (QWidget *w = frame->nextInFocusChain(); w && w != frame; w = w->nextInFocusChain()) {
            if (frame->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }
    form.setFocus(Qt::OtherFocusReason);
}

// Builds the pages up to the one found, none beyond it.
Page *pageShownOn(const Form1 &form, int command)
{
    return form.firstPage([command](const Page &page) { return page.showsOn(command); });
}

// What the pages on show ask of a command: enabled when one of them asks for it.
bool askedByShownPage(const Form1 &form, int command)
{
    for (const auto &page : form.builtPages())
        if (page->isShown() && page->commandState(command).value_or(false))
            return true;
    return false;
}
} // namespace

QString pageStatusName(const Form1 &form, const QWidget *frame)
{
    const Page *page = form.pageOn(frame);
    return page ? page->statusName() : QString();
}

void ShowPage(Form1 &form, QWidget *frame, int command)
{
    CloseSearchPanel(form);
    for (QWidget *page : form.pageFrames()) {
        if (page && page != frame)
            page->hide();
    }
    if (frame)
        frame->show();
    moveFocusOffHiddenPage(form, frame);
    // A page not built yet has never been on show.
    for (const auto &page : form.builtPages())
        page->pageSwitched(frame && page->frame() == frame);
    form.statusPanel1->setText(pageStatusName(form, frame));
    if (Page *page = form.pageOn(frame); page && command)
        page->commandShown(command);
}

void OpenFindBar(Form1 &form)
{
    FindBar &bar = *form.findBar;
    bar.Picture2->show();
    bar.statusPanel3->setText(QStringLiteral("           Find :"));
    if (form.Frametable->isHidden()) {
        bar.TextBoxM6->show();
        bar.TextBoxM6->setFocus(Qt::OtherFocusReason);
        bar.Command11[0]->show();
        bar.Command11[1]->show();
        bar.case1->show();
    } else if (QComboBox *elementNames = form.shared->Combo2[3]) {
        elementNames->show();
    }
}

void ExecuteCommand(Form1 &form, int id)
{
    const CommandTargets &targets = form.commandBars->targets;
    // The window's own commands first: no page shows on them, and looking for one would build
    // every page.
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
    case CmdReserved:
        break;
    default:
        // A page's command; every unknown id does nothing.
        if (Page *page = pageShownOn(form, id); page && !page->alreadyShowing(id))
            ShowPage(form, page->frame(), id);
        break;
    }
}

std::optional<bool> UpdateCommandState(const Form1 &form, int id)
{
    const CommandTargets &targets = form.commandBars->targets;
    switch (id) {
    case CmdFind:
        return askedByShownPage(form, CmdFind);
    case CmdSaveHtml:
        return bool(targets.saveAsHtml) && askedByShownPage(form, CmdSaveHtml);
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
