#include "pages/PageRegistry.h"

#include "pages/BiochemistryPage.h"
#include "pages/CalculationsPage.h"
#include "pages/DonatePage.h"
#include "pages/ElectronicsPage.h"
#include "pages/ElementWindows.h"
#include "pages/ElementsPage.h"
#include "pages/FramePage.h"
#include "pages/PageShared.h"
#include "pages/ReactionsPage.h"
#include "pages/ReferencesPage.h"
#include "pages/SolutionsPage.h"
#include "pages/SolventsPage.h"
#include "pages/SpectroscopyPage.h"

namespace Labrik {

std::vector<PageBuilder> pageBuilders(const PageFrames &f, PageShared &shared)
{
    PageShared *s = &shared;
    // One line per page, in the order the status name, the start page and the commands look them up.
    return {
        [f, s] { return std::make_unique<SolventsPage>(f.frmsolv, *s); },
        [f, s] { return std::make_unique<SolutionsPage>(f.frmsolution, *s); },
        [f, s] { return std::make_unique<ElementsPage>(f.Frametable, *s); },
        [f, s] { return std::make_unique<BiochemistryPage>(f.frmbioch, *s); },
        [f, s] { return std::make_unique<SpectroscopyPage>(f.frmana, *s); },
        [f, s] { return std::make_unique<CalculationsPage>(f.Frame2, *s); },
        [f, s] { return std::make_unique<ReactionsPage>(f.frmrea, *s); },
        [f, s] { return std::make_unique<FramePage>(f.frmpolym, *s, QStringLiteral("Polymers"), CmdPolymers); },
        [f, s] { return std::make_unique<ElectronicsPage>(f.frmelec, *s); },
        [f, s] { return std::make_unique<ReferencesPage>(f.frmbiblio, *s); },
        [f, s] { return std::make_unique<DonatePage>(f.frmdon, *s); },
        [f, s] { return std::make_unique<FramePage>(f.frmrech, *s, QString(), 0); },
    };
}

void connectPages(const std::vector<std::unique_ptr<Page>> &pages, PageShared &shared)
{
    shared.ListView1 = static_cast<const SolventsPage &>(*pages.front()).ListView1;
    connectStructureWindow(shared);
}

std::vector<std::unique_ptr<Page>> createPages(const PageFrames &f, PageShared &shared)
{
    std::vector<std::unique_ptr<Page>> pages;
    for (const PageBuilder &build : pageBuilders(f, shared))
        pages.push_back(build());
    connectPages(pages, shared);
    return pages;
}

} // namespace Labrik
