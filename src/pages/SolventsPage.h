#pragma once

#include "pages/Page.h"
#include "widgets/HeaderBand.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>

namespace Labrik {

// The solvents page (frame frmsolv): six tabs, each with its own list under a header band.
class SolventsPage : public Page
{
public:
    SolventsPage(QWidget *frame, PageShared &shared);

    QTabBar *TabStrip1 = nullptr; // tabs 1..6: properties, miscibility, NMR, mass spec, drying, cooling
    HeaderBand *frmc = nullptr;   // over ListView1
    QTreeWidget *ListView1 = nullptr;
    HeaderBand *frmm = nullptr;   // over ListView6
    QTreeWidget *ListView6 = nullptr;
    QWidget *framepola = nullptr; // the relative polarities chart beside ListView6
    HeaderBand *frmrmn1 = nullptr; // over ListView4 and ListView5
    QTreeWidget *ListView4 = nullptr;
    QTreeWidget *ListView5 = nullptr;
    QRadioButton *Option1 = nullptr; // "Proton"
    QRadioButton *Option2 = nullptr; // "Carbon"
    QButtonGroup *nmrChoice = nullptr;
    QLabel *Label2_19 = nullptr; // "Proton", proton table only
    QLabel *Label2_20 = nullptr; // "Peak", proton table only
    QLabel *Label2_30 = nullptr; // "Carbon", carbon table only
    HeaderBand *grdFrame30 = nullptr; // over ListView3(26), the mass-spectrometry list of the shared array
    HeaderBand *frmdess = nullptr;    // over ListView8
    QTreeWidget *ListView8 = nullptr;
    HeaderBand *frmcool = nullptr;    // over ListView9
    QTreeWidget *ListView9 = nullptr;

    // Shows the band and list of the selected tab (1-based) and hides the others; the NMR tab
    // shows the proton or carbon list by NmrPeakTable. Empties an open find bar, and closes it
    // on the tabs it cannot search.
    void TabStrip1_Click();
    // The proton (1) and the carbon (2) residual-peak tables of the NMR tab.
    void Option1_Click();
    void Option2_Click();

    QString statusName() const override { return QStringLiteral("Solvents"); }
    int startModule() const override { return 0; }
    bool showsOn(int command) const override;
    void commandShown(int command) override;
    std::optional<bool> commandState(int command) const override;
    QList<QTreeWidget *> gridLineLists() const override;
    static bool takesCall(int table) { return takesCallOf(table, {1, 2, 4, 5, 9, 10, 28}); }
    void addRows(int selector, int run, const QList<QStringList> &rows) override;
    void tableComplete(int selector) override;

private:
    void selectTab(int tab);
};

} // namespace Labrik
