/*
 * Carries actions on the main window over to its find bar and pages, keeping no state of its own.
 * The help tips can follow the stored option, while the grid lines follow the value the caller
 * passes.
 */
#include "shell/MainWindowProcedures.h"

#include "pages/FindBar.h"
#include "pages/Page.h"
#include "pages/ReactionsPage.h"
#include "pages/SpectroscopyPage.h"
#include "shell/Form1.h"
#include "shell/Options.h"
#include "widgets/GridLines.h"

namespace Labrik {

void CloseSearchPanel(Form1 &form)
{
    closeSearchPanel(*form.shared);
}

void ClearSpectroscopyCharts(Form1 &form)
{
    if (auto *page = form.page<SpectroscopyPage>())
        page->clearCharts();
    if (auto *page = form.page<ReactionsPage>())
        page->clearCharts();
}

void ApplyHelpTips(Form1 &form)
{
    // An empty or unreadable option comes back as 0 and clears the tips, while 2 or 0.5 leaves
    // them unchanged.
    const double value = optionNumber(OptHelpTips);
    if (value != 0 && value != 1)
        return;
    SetHelpTips(form, value == 1);
}

void SetHelpTips(Form1 &form, bool on)
{
    form.findBar->Picture2->setToolTip(on ? QStringLiteral("Close search engine") : QString());
    form.forEachPage([on](Page &page) { page.applyHelpTips(on); });
}

void ApplyTableGridLines(Form1 &form, int gridLinesBoxValue)
{
    const bool on = gridLinesBoxValue != 0;
    form.forEachPage([on](Page &page) {
        for (QTreeWidget *list : page.gridLineLists())
            setListGridLines(list, on);
    });
}

} // namespace Labrik
