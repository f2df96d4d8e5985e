/*
 * Gathers what the HTML export needs from the live pages. One path finds the page on show and
 * turns its class into an ExportView; the other collects list models, some through members of a
 * particular page, the others through the shared ListView3 array. The models belong to the lists,
 * so the pages have to stay alive while the inputs are read.
 */
#include "pages/PageExport.h"

#include "data/Recordset.h"
#include "data/ReferenceData.h"
#include "pages/BiochemistryPage.h"
#include "pages/CalculationsPage.h"
#include "pages/ElementsPage.h"
#include "pages/PageShared.h"
#include "pages/SolutionsPage.h"
#include "pages/SolventsPage.h"
#include "pages/SpectroscopyPage.h"

#include <QTreeWidget>

namespace Labrik {

namespace {

// Returns the first page of class P, or null when there is none yet; the cast also passes over an
// empty entry.
template<class P>
const P *pageOf(const std::vector<std::unique_ptr<Page>> &pages)
{
    for (const auto &page : pages)
        if (const auto *typed = dynamic_cast<const P *>(page.get()))
            return typed;
    return nullptr;
}

ListModel model(const QTreeWidget *list)
{
    return list ? list->model() : nullptr;
}

// The index must be below 32, as the array does no checking. A slot whose page is not built is
// null and gives a null model.
ListModel shared3(const PageShared &shared, int index)
{
    return model(shared.ListView3[size_t(index)]);
}

} // namespace

ExportView exportView(const std::vector<std::unique_ptr<Page>> &pages, const PageShared &shared)
{
    ExportView view;
    for (const auto &page : pages) {
        // Every entry must hold a page here, since it is called without a null test.
        if (!page->isShown())
            continue;
        if (const auto *solvents = dynamic_cast<const SolventsPage *>(page.get())) {
            view.page = ExportView::Solvents;
            const int index = solvents->TabStrip1->currentIndex();
            // Tabs count from 0 but solventTab from 1: the first tab gives 1, and no current tab
            // (-1) gives 0.
            view.solventTab = index + 1;
            view.tabCaption = solvents->TabStrip1->tabText(index);
        } else if (dynamic_cast<const ElementsPage *>(page.get())) {
            view.page = ExportView::Elements;
        } else if (dynamic_cast<const CalculationsPage *>(page.get())) {
            view.page = ExportView::ConstantsUnits;
        } else if (dynamic_cast<const BiochemistryPage *>(page.get())) {
            view.page = ExportView::Biochemistry;
        } else if (dynamic_cast<const SolutionsPage *>(page.get())) {
            view.page = ExportView::Solutions;
        } else if (dynamic_cast<const SpectroscopyPage *>(page.get())) {
            view.page = ExportView::Spectroscopy;
            const QTreeWidget *irTable = shared.ListView3[27];
            // Asks whether the table would be visible if the frame were, so the state of the
            // window around it plays no part.
            view.irTableShown = irTable && irTable->isVisibleTo(page->frame());
        }
        // The first page on show ends the search even if its class matched no branch; the view
        // then keeps its defaults.
        return view;
    }
    return view;
}

QVector<ElementRow> elementRows(const ValueTable &elements)
{
    QVector<ElementRow> rows(elements.rows());
    for (int r = 0; r < elements.rows(); ++r) {
        for (int c = 0; c < ElementRow::Columns; ++c) {
            const QVariant value = elements.cell(r, c);
            // A cell without a value is left as the row was constructed. `Columns` must not exceed
            // the length of `cells`.
            if (value.isValid())
                rows[r].cells[size_t(c)] = valueText(value);
        }
    }
    return rows;
}

ExportInputs exportInputs(HtmlWriter writer, const std::vector<std::unique_ptr<Page>> &pages,
                          const PageShared &shared, const ValueTable &elements)
{
    ExportInputs in;
    // Until the solvents page exists these six models keep their defaults, and the same goes for
    // the calculations page below. The lists are gathered whichever writer is named.
    if (const auto *solvents = pageOf<SolventsPage>(pages)) {
        in.solventProperties.properties = model(solvents->ListView1);
        in.solventMiscibility.miscibility = model(solvents->ListView6);
        in.solventNmr.proton = model(solvents->ListView4);
        in.solventNmr.carbon = model(solvents->ListView5);
        in.drying = model(solvents->ListView8);
        in.coolingMixtures = model(solvents->ListView9);
    }
    in.massSpec = shared3(shared, 26);
    in.irTable = shared3(shared, 27);

    if (writer == HtmlWriter::Elements)
        in.elements.rows = elementRows(elements);

    // The slots do not run in step with the fields: fatty acids take 12, after purines at 13 and
    // carbohydrates at 14. A wrong number would still compile and put another table under the
    // heading, so check each against the page that fills the slot.
    BiochemistryInput &bio = in.biochemistry;
    bio.naturalAminoAcids = shared3(shared, 9);
    bio.syntheticAminoAcids = shared3(shared, 10);
    bio.pyrimidines = shared3(shared, 11);
    bio.purines = shared3(shared, 13);
    bio.carbohydrates = shared3(shared, 14);
    bio.fattyAcids = shared3(shared, 12);
    bio.separationDomains = shared3(shared, 17);
    bio.proteinStandards = shared3(shared, 18);
    bio.stockSolutions = shared3(shared, 21);
    bio.resolvingGel = shared3(shared, 22);
    bio.stackingGel = shared3(shared, 23);
    bio.coomassieStaining = shared3(shared, 19);
    bio.silverStaining = shared3(shared, 20);

    SolutionsInput &sol = in.solutions;
    sol.inorganicCouples = shared3(shared, 2);
    sol.organicCouples = shared3(shared, 3);
    sol.redoxCouples = shared3(shared, 4);
    sol.indicatorsFirst = shared3(shared, 0);
    sol.indicatorsSecond = shared3(shared, 1);
    sol.fluorescenceIndicators = shared3(shared, 6);
    sol.solubilityProducts = shared3(shared, 24);
    sol.complexes = shared3(shared, 25);
    sol.fluorochromesFirst = shared3(shared, 7);
    sol.fluorochromesSecond = shared3(shared, 8);

    if (const auto *calculations = pageOf<CalculationsPage>(pages)) {
        // The length comes from the export side, so the page's array must have at least as many
        // entries.
        for (size_t i = 0; i < in.constantsUnits.constants.size(); ++i)
            in.constantsUnits.constants[i] = model(calculations->ListView2[i]);
        for (size_t i = 0; i < in.constantsUnits.units.size(); ++i)
            in.constantsUnits.units[i] = model(calculations->ListView7[i]);
    }
    return in;
}

} // namespace Labrik
