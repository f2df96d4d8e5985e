#include "pages/SolutionsPage.h"

#include "pages/PageShared.h"
#include "widgets/ControlName.h"
#include "widgets/ReferenceList.h"
#include "widgets/Twips.h"

namespace Labrik {

SolutionsPage::SolutionsPage(QWidget *frame, PageShared &shared)
    : Page(frame, shared)
{
    auto &L3 = shared.ListView3;
    const auto make = [frame](int index, const QRect &rect, std::initializer_list<ListColumn> columns, bool visible) {
        return makeReferenceList(frame, controlName("ListView3", index), rect, columns, visible);
    };
    // Four quadrants. The lower two sit in frames at (-120, 4320) and (7200, 4620); until those
    // frames exist the lists carry the frames' offsets.
    const std::initializer_list<ListColumn> acidBase{{"Acide", 2660}, {"Formule", 1075}, {"pKa1", 620},
                                                     {"pKa2", 620}, {"pKa3", 620}, {"pKa4", 620}};
    L3[2] = make(2, twipsRect(240, 1410, 6450, 2115), acidBase, true);
    L3[3] = make(3, twipsRect(240, 1410, 6450, 2115), acidBase, false);
    L3[4] = make(4, twipsRect(240, 1200, 6450, 2325), {{"Reaction", 4600}, {"Potentiel", 1590}}, false);
    L3[24] = make(24, twipsRect(7440, 1200, 5325, 2325), {{"Nom", 2720}, {"formule", 1400}, {"ks", 960}}, true);
    L3[25] = make(25, twipsRect(7440, 1200, 5325, 2325), {{"Nom", 3400}, {"formule", 1670}}, false);
    const std::initializer_list<ListColumn> indicators{{"Nom", 3000}, {"Zone de virage", 990}, {"Couleurs", 2210}};
    L3[0] = make(0, twipsRect(-120 + 360, 4320 + 1080, 6450, 2325), indicators, true);
    L3[1] = make(1, twipsRect(-120 + 360, 4320 + 1080, 6450, 2325), indicators, false);
    L3[6] = make(6, twipsRect(-120 + 360, 4320 + 870, 6450, 2535), indicators, false);
    L3[7] = make(7, twipsRect(7200 + 240, 4620 + 780, 5325, 2325),
                 {{"Nom", 3500}, {"Zone de virage", 780}, {"Couleurs", 790}}, true);
    L3[8] = make(8, twipsRect(7200 + 240, 4620 + 780, 5325, 2325), {{"Nom", 3500}, {"lex", 780}, {"lem", 790}}, false);
    L3[4]->raise(); // the redox list covers the acid/base lists
    L3[6]->raise(); // the fluorescence list covers the acid/base indicators
}

std::optional<bool> SolutionsPage::commandState(int command) const
{
    if (command == CmdSaveHtml)
        return true;
    return std::nullopt;
}

QList<QTreeWidget *> SolutionsPage::gridLineLists() const
{
    return shared().listView3({0, 1, 2, 3, 4, 6, 7, 8, 24, 25});
}

void SolutionsPage::addRows(int selector, int run, const QList<QStringList> &rows)
{
    auto &L3 = shared().ListView3;
    QTreeWidget *list = nullptr;
    switch (selector) {
    case 8: list = run == 0 ? L3[0] : run == 1 ? L3[1] : L3[6]; break; // acid/base, then fluorescence indicators
    case 11: list = run == 0 ? L3[2] : L3[3]; break;
    case 12: list = L3[4]; break;
    case 13: list = run == 0 ? L3[7] : L3[8]; break;
    case 26: list = L3[24]; break;
    case 27: list = L3[25]; break;
    default: return;
    }
    appendListRows(list, rows);
}

} // namespace Labrik
