#include "pages/BiochemistryPage.h"

#include "pages/PageShared.h"
#include "widgets/ControlName.h"
#include "widgets/ReferenceList.h"
#include "widgets/Twips.h"

namespace Labrik {

BiochemistryPage::BiochemistryPage(QWidget *frame, PageShared &shared)
    : Page(frame, shared)
{
    auto &L3 = shared.ListView3;
    const auto make = [frame](int index, const QRect &rect, std::initializer_list<ListColumn> columns, bool visible) {
        return makeReferenceList(frame, controlName("ListView3", index), rect, columns, visible);
    };
    // Biomolecules (stacked, front to back: 14, 12, 11, 13, 9, 10).
    L3[10] = make(10, twipsRect(480, 1560, 12450, 2115),
                  {{"Nom", 2650}, {"Formule", 1300}, {"M (g/mol)", 1600}, {"Temp. fus. (°C)", 1400}, {"pKa", 620},
                   {"pKb", 620}, {"pKc", 620}, {"pKd", 620}, {"pI", 1500}, {"S", 1280}},
                  false);
    L3[9] = make(9, twipsRect(480, 1560, 12450, 2115),
                 {{"Nom", 1600}, {"Code", 800}, {"Formule", 1500}, {"M (g/mol)", 1700}, {"Temp. fus. (°C)", 1500},
                  {"pKa", 700}, {"pKb", 700}, {"pKc", 700}, {"pI", 1450}, {"S", 1530}},
                 true);
    const std::initializer_list<ListColumn> bases{{"Nom", 2600}, {"Formule", 2200}, {"M (g/mol)", 2000},
                                                  {"pka1", 1200}, {"pka2", 1200}, {"pka3", 1200}, {"S", 2050}};
    L3[13] = make(13, twipsRect(480, 1560, 12450, 2115), bases, false);
    L3[11] = make(11, twipsRect(480, 1560, 12450, 2115), bases, false);
    L3[12] = make(12, twipsRect(480, 1350, 12450, 2325),
                  {{"Nom", 2200}, {"Nomsys", 3800}, {"Formule", 1500}, {"masse", 1800}, {"tfus", 1500}, {"Solub", 1400}},
                  false);
    L3[14] = make(14, twipsRect(480, 1350, 12450, 2325), {{"Nom", 4000}, {"Symbole", 2000}, {"Nom syst", 6200}}, false);

    // SDS-PAGE area, in the frame at (120, 4440) of the page.
    const int sx = 120, sy = 4440;
    L3[17] = make(17, twipsRect(sx + 360, sy + 840, 6090, 2535), {{"domaine", 3020}, {"acrylamide", 3080}}, true);
    L3[18] = make(18, twipsRect(sx + 360, sy + 840, 6090, 2535), {{"kit", 2300}, {"protein", 2200}, {"mw", 1340}}, false);
    L3[21] = make(21, twipsRect(sx + 360, sy + 840, 6090, 2535), {{"kit", 2750}, {"protein", 1500}, {"mw", 1590}}, false);
    L3[22] = make(22, twipsRect(sx + 360, sy + 1080, 6090, 2325),
                  {{"Produit", 2090}, {"conc", 750}, {"qte", 750}, {"", 750}, {"", 750}, {"", 750}}, false);
    L3[23] = make(23, twipsRect(sx + 360, sy + 1080, 6090, 2325), {{"Produit", 2980}, {"conc", 2850}}, false);
    const std::initializer_list<ListColumn> staining{{"Produit", 3100}, {"conc", 1000}, {"qte", 1730}};
    L3[19] = make(19, twipsRect(sx + 360, sy + 1080, 6090, 2325), staining, false);
    L3[20] = make(20, twipsRect(sx + 360, sy + 1080, 6090, 2325), staining, false);

    // Genetic-code search, in the frame at (7200, 4740) of the page.
    const int gx = 7200, gy = 4740;
    for (int i = 0; i < 3; ++i) {
        shared.Combo2[size_t(i)] = makeComboBox(frame, controlName("Combo2", i), twipsRect(gx + 840 + 840 * i, gy + 1260, 615, 315));
        shared.Combo2[size_t(i)]->setCurrentIndex(-1);
    }
    Comb2 = makeComboBox(frame, QStringLiteral("Comb2"), twipsRect(gx + 840, gy + 2400, 2295, 315));
    Comb2->setEnabled(false);
}

std::optional<bool> BiochemistryPage::commandState(int command) const
{
    if (command == CmdSaveHtml)
        return true;
    return std::nullopt;
}

QList<QTreeWidget *> BiochemistryPage::gridLineLists() const
{
    return shared().listView3({9, 10, 11, 12, 13, 14, 17, 18, 19, 20, 21, 22, 23});
}

void BiochemistryPage::addRows(int selector, int run, const QList<QStringList> &rows)
{
    auto &L3 = shared().ListView3;
    QTreeWidget *list = nullptr;
    switch (selector) {
    case 14: list = run == 0 ? L3[9] : L3[10]; break; // natural, then synthetic amino acids
    case 15: list = run == 0 ? L3[11] : L3[13]; break;
    case 16: list = L3[14]; break;
    case 17: list = L3[12]; break;
    case 21: list = L3[17]; break;
    case 22: list = L3[18]; break;
    case 23: list = run == 0 ? L3[19] : L3[20]; break;
    case 24: list = L3[21]; break;
    case 25: list = run == 0 ? L3[22] : L3[23]; break;
    default: return;
    }
    appendListRows(list, rows);
}

void BiochemistryPage::addItem(int selector, int, const QString &text)
{
    if (selector == 18)
        appendComboItem(Comb2, text);
}

} // namespace Labrik
