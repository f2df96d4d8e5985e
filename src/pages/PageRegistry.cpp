/*
 * Describes the pages without creating them: each entry pairs a class with a closure that
 * constructs it later. Frame pointers are copied when the list is made, so the frames must be set
 * by then and must outlive the building.
 */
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

namespace {

// `P::takesCall` is the class's own static version where it declares one, otherwise Page's.
// `shared` comes as a pointer so that the by-value capture copies the pointer and all pages work
// on one PageShared.
template<class P, class... Extra>
PageBuilder builder(QWidget *frame, PageShared *shared, Extra... extra)
{
    return {&typeid(P), &P::takesCall, [=] { return std::make_unique<P>(frame, *shared, extra...); }};
}

} // namespace

std::vector<PageBuilder> pageBuilders(const PageFrames &f, PageShared &shared)
{
    // FramePage serves two frames, so the type alone does not tell those two builders apart.
    PageShared *s = &shared;
    // One line per page, in the order the status name, the start page and the commands look them up.
    return {
        builder<SolventsPage>(f.frmsolv, s),
        builder<SolutionsPage>(f.frmsolution, s),
        builder<ElementsPage>(f.Frametable, s),
        builder<BiochemistryPage>(f.frmbioch, s),
        builder<SpectroscopyPage>(f.frmana, s),
        builder<CalculationsPage>(f.Frame2, s),
        builder<ReactionsPage>(f.frmrea, s),
        builder<FramePage>(f.frmpolym, s, QStringLiteral("Polymers"), int(CmdPolymers)),
        builder<ElectronicsPage>(f.frmelec, s),
        builder<ReferencesPage>(f.frmbiblio, s),
        builder<DonatePage>(f.frmdon, s),
        builder<FramePage>(f.frmrech, s, QString(), 0),
    };
}

} // namespace Labrik
