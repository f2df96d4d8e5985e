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

std::vector<std::unique_ptr<Page>> createPages(const PageFrames &f, PageShared &shared)
{
    std::vector<std::unique_ptr<Page>> pages;
    // One line per page, in the order the status name, the start page and the commands look them up.
    pages.push_back(std::make_unique<SolventsPage>(f.frmsolv, shared));
    pages.push_back(std::make_unique<SolutionsPage>(f.frmsolution, shared));
    pages.push_back(std::make_unique<ElementsPage>(f.Frametable, shared));
    pages.push_back(std::make_unique<BiochemistryPage>(f.frmbioch, shared));
    pages.push_back(std::make_unique<SpectroscopyPage>(f.frmana, shared));
    pages.push_back(std::make_unique<CalculationsPage>(f.Frame2, shared));
    pages.push_back(std::make_unique<ReactionsPage>(f.frmrea, shared));
    pages.push_back(std::make_unique<FramePage>(f.frmpolym, shared, QStringLiteral("Polymers"), CmdPolymers));
    pages.push_back(std::make_unique<ElectronicsPage>(f.frmelec, shared));
    pages.push_back(std::make_unique<ReferencesPage>(f.frmbiblio, shared));
    pages.push_back(std::make_unique<DonatePage>(f.frmdon, shared));
    pages.push_back(std::make_unique<FramePage>(f.frmrech, shared, QString(), 0));
    shared.ListView1 = static_cast<const SolventsPage &>(*pages.front()).ListView1;
    connectStructureWindow(shared);
    return pages;
}

} // namespace Labrik
