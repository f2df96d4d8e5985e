#pragma once

#include "pages/Page.h"
#include "widgets/HeaderBand.h"
#include "widgets/TabStrip.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>

#include <array>

namespace Labrik {

// The solutions page (frame frmsolution): couples, constants, indicators and fluorochromes in
// four quadrants, each switched on its own; every list is an element of the shared ListView3 array.
class SolutionsPage : public Page
{
public:
    SolutionsPage(QWidget *frame, PageShared &shared);

    QLabel *Label3 = nullptr;  // "Couples"
    QLabel *Label4 = nullptr;  // "Constants"
    QLabel *Label14 = nullptr; // "Colored indicators"
    QLabel *Label12 = nullptr; // "Fluorochromes"

    // Couples: acid/base (inorganic ListView3(2) or organic (3)) or redox (4).
    TabStrip *TabStrip2 = nullptr;
    QFrame *TabStrip2Body = nullptr;
    HeaderBand *grdFrame4 = nullptr; // redox band
    HeaderBand *grdFrame8 = nullptr; // acid/base band

    // Constants: solubility products ListView3(24) or complexes (25).
    TabStrip *TabStrip10 = nullptr;
    QFrame *TabStrip10Body = nullptr;
    HeaderBand *grdFrame29 = nullptr;
    HeaderBand *grdFrame28 = nullptr;

    // Indicators: the two dye lists ListView3(0), (1) or the fluorescence indicators (6).
    QWidget *grdFrame5 = nullptr;
    TabStrip *TabStrip7 = nullptr;
    QFrame *TabStrip7Body = nullptr;
    HeaderBand *grdFrame1 = nullptr;
    QLabel *Label2_40 = nullptr; // "Colors" or "Fluorescence"

    // Fluorochromes: the dyes ListView3(7) or the fluorescent proteins (8).
    QFrame *grdFrame14 = nullptr;
    HeaderBand *grdFrame9 = nullptr;

    // 0/1 inorganic/organic couples, 2/3 the two dye lists, 4/5 the two fluorochrome lists;
    // one exclusive pair per quadrant.
    std::array<QRadioButton *, 6> Option4{};
    std::array<QButtonGroup *, 3> Option4Pairs{};

    void TabStrip2_Click();
    void TabStrip7_Click();
    void TabStrip10_Click();
    // Shows the list of option button `index` (0..5) and hides the other list of its pair.
    void Option4_Click(int index);

    QString statusName() const override { return QStringLiteral("Solutions"); }
    int startModule() const override { return 1; }
    bool showsOn(int command) const override { return command == CmdSolutions; }
    std::optional<bool> commandState(int command) const override;
    QList<QTreeWidget *> gridLineLists() const override;
    static bool takesCall(int table) { return takesCallOf(table, {8, 11, 12, 13, 26, 27}); }
    void addRows(int selector, int run, const QList<QStringList> &rows) override;
    void tableComplete(int selector) override;
};

} // namespace Labrik
