#pragma once

#include "pages/Page.h"

#include <QTabBar>
#include <QTreeWidget>

namespace Labrik {

// The solvents page (frame frmsolv): six tabs, each with its own list.
class SolventsPage : public Page
{
public:
    SolventsPage(QWidget *frame, PageShared &shared);

    QTabBar *TabStrip1 = nullptr; // tabs 1..6: properties, miscibility, NMR, mass spec, drying, cooling
    QTreeWidget *ListView1 = nullptr;
    QTreeWidget *ListView4 = nullptr;
    QTreeWidget *ListView5 = nullptr;
    QTreeWidget *ListView6 = nullptr;
    QTreeWidget *ListView8 = nullptr;
    QTreeWidget *ListView9 = nullptr;
    // ListView3(26), the mass-spectrometry list, is an element of the shared array.

    // Shows the list of the selected tab (1-based) and hides the others; the NMR tab shows the
    // proton or carbon list by NmrPeakTable.
    void TabStrip1_Click();

    QString statusName() const override { return QStringLiteral("Solvents"); }
    int startModule() const override { return 0; }
    bool showsOn(int command) const override;
    void commandShown(int command) override;
    std::optional<bool> commandState(int command) const override;
    QList<QTreeWidget *> gridLineLists() const override;
    void addRows(int selector, int run, const QList<QStringList> &rows) override;

private:
    void selectTab(int tab);
};

} // namespace Labrik
