#include "pages/ElectronicsPage.h"

#include "pages/PageShared.h"
#include "widgets/ControlName.h"
#include "widgets/ReferenceList.h"
#include "widgets/Twips.h"

namespace Labrik {

ElectronicsPage::ElectronicsPage(QWidget *frame, PageShared &shared)
    : Page(frame, shared)
{
    auto &combo = shared.Combo2;
    // The colour-code tab frame at (390, 960), the EIA-96 tab frame at the same place (hidden
    // at start), the standard-value list.
    const int ex = 390, ey = 960;
    Combo3 = makeComboBox(frame, QStringLiteral("Combo3"), twipsRect(ex + 240, ey + 420, 735, 315));
    for (int i = 4; i <= 6; ++i)
        combo[size_t(i)] = makeComboBox(frame, controlName("Combo2", i),
                                        twipsRect(ex + 600, ey + (i == 4 ? 1980 : i == 5 ? 2400 : 2835), 975, 315));
    combo[7] = makeComboBox(frame, controlName("Combo2", 7), twipsRect(ex + 1920, ey + 1860, 975, 315));
    combo[8] = makeComboBox(frame, controlName("Combo2", 8), twipsRect(ex + 3240, ey + 1860, 975, 315));
    combo[9] = makeComboBox(frame, controlName("Combo2", 9), twipsRect(ex + 4560, ey + 1860, 975, 315));
    shared.ListView3[28] = makeReferenceList(frame, controlName("ListView3", 28), twipsRect(450, 1575, 5775, 2740),
                                             {{"E3", 785}, {"E6", 785}, {"E12", 785}, {"E24", 785}, {"E48", 785},
                                              {"E96", 785}, {"E192", 840}},
                                             false);
    Combo4 = makeComboBox(frame, QStringLiteral("Combo4"), twipsRect(ex + 480, ey + 1740, 735, 315), false);
    combo[10] = makeComboBox(frame, controlName("Combo2", 10), twipsRect(ex + 1680, ey + 1740, 735, 315), false);
    shared.ListView3[29] = makeReferenceList(frame, controlName("ListView3", 29), twipsRect(ex + 3240, ey + 435, 2415, 2540),
                                             {{"code", 1080}, {"valeur", 1080}}, false);
    showListCaptions(shared.ListView3[28], {QStringLiteral("E3"), QStringLiteral("E6"), QStringLiteral("E12"),
                                            QStringLiteral("E24"), QStringLiteral("E48"), QStringLiteral("E96"),
                                            QStringLiteral("E192")});
    showListCaptions(shared.ListView3[29], {QStringLiteral("Code"), QStringLiteral("Value (\u03A9)")});
    for (int i = 4; i <= 10; ++i)
        combo[size_t(i)]->setCurrentIndex(-1);
}

void ElectronicsPage::addRows(int selector, int, const QList<QStringList> &rows)
{
    if (selector == 33)
        appendListRows(shared().ListView3[28], rows);
    else if (selector == 34)
        appendListRows(shared().ListView3[29], rows);
}

void ElectronicsPage::addItem(int selector, int r, const QString &text)
{
    if (selector == 34) {
        appendComboItem(Combo4, text);
        return;
    }
    if (selector != 32)
        return;
    // Which band lists show a colour depends on its row only; each list keeps the row of every
    // item it takes, so a choice leads back to its row whatever the list holds.
    auto &combo = shared().Combo2;
    const auto take = [&](int index) {
        appendComboItem(combo[size_t(index)], text);
        m_bandRows[size_t(index - FirstBandList)] << r;
    };
    if (r < 10)
        take(7);
    if (r == 0 || r == 1 || r == 3 || r == 4 || r == 7 || r == 8 || r == 9)
        take(8);
    if (r == 2 || r == 3 || r == 4 || r == 5 || r == 6 || r == 8 || r == 9 || r == 11)
        take(9);
    if (r > 1) {
        take(4);
        take(5);
        take(6);
    }
}

int ElectronicsPage::bandRow(int combo, int item) const
{
    if (combo < FirstBandList || combo > LastBandList)
        return -1;
    return m_bandRows[size_t(combo - FirstBandList)].value(item, -1);
}

int ElectronicsPage::bandItemCount(int combo) const
{
    if (combo < FirstBandList || combo > LastBandList)
        return 0;
    return int(m_bandRows[size_t(combo - FirstBandList)].size());
}

void ElectronicsPage::tableComplete(int selector)
{
    if (selector == 34)
        Combo4->setCurrentIndex(-1);
}

} // namespace Labrik
