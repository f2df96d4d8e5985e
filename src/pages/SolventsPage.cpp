#include "pages/SolventsPage.h"

#include "pages/FindBar.h"
#include "pages/PageShared.h"
#include "widgets/ControlName.h"
#include "widgets/MatchCaseBox.h"
#include "widgets/ReferenceList.h"
#include "widgets/Twips.h"

#include <QSignalBlocker>

namespace Labrik {

namespace {
// The tab each solvents command selects (0: the page as it was).
int tabOf(int command)
{
    switch (command) {
    case CmdSolventsProperties: return 1;
    case CmdSolventsMiscibility: return 2;
    case CmdSolventsNmr: return 3;
    case CmdSolventsMassSpec: return 4;
    case CmdSolventsDrying: return 5;
    case CmdSolventsCooling: return 6;
    default: return 0;
    }
}
} // namespace

SolventsPage::SolventsPage(QWidget *frame, PageShared &shared)
    : Page(frame, shared)
{
    // The tab strip lies behind every other control of the page.
    TabStrip1 = new QTabBar(frame);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setGeometry(twipsRect(0, 40, 12975, 7815));
    for (const char *caption : {"Properties", "Miscibility and Polarity", "NMR", "Mass spectrometry", "Drying",
                                "Cooling mixtures"})
        TabStrip1->addTab(QString::fromUtf8(caption));
    TabStrip1->setExpanding(false);
    TabStrip1->setDrawBase(true);
    TabStrip1->lower();
    // A click on the already selected tab runs the handler too.
    QObject::connect(TabStrip1, &QTabBar::tabBarClicked, TabStrip1, [this](int index) {
        if (index < 0)
            return;
        TabStrip1->setCurrentIndex(index);
        TabStrip1_Click();
    });

    ListView1 = makeReferenceList(frame, QStringLiteral("ListView1"), twipsRect(240, 885, 12450, 6735),
                                  {{"Nom", 2400}, {"Masse mol. (g/mol)", 1630}, {"Masse vol. (kg/l)", 1630},
                                   {"Temp. fusion (°C)", 1630}, {"Temp. ébullition (°C)", 1630},
                                   {"Indice de réfraction", 1630}, {"CAS", 1620}},
                                  true);
    ListView6 = makeReferenceList(frame, QStringLiteral("ListView6"), twipsRect(240, 885, 7450, 6735),
                                  {{"Nom", 1800}, {"Indice de polarité", 1400}, {"Solubilité dans l'eau (wt%/%)", 2110},
                                   {"Non miscibilité", 1890}},
                                  false);
    ListView4 = makeReferenceList(frame, QStringLiteral("ListView4"), twipsRect(240, 1095, 12445, 6525),
                                  {{"Nom", 2200}, {"Protons", 1150}, {"Pic", 840}, {"Chloroform", 1140},
                                   {"Acetone", 1140}, {"DMSO", 1140}, {"Benzene", 1140}, {"Acetonitrile", 1140},
                                   {"Methanol", 1140}, {"Water", 1155}},
                                  false);
    ListView5 = makeReferenceList(frame, QStringLiteral("ListView5"), twipsRect(240, 1095, 12445, 6525),
                                  {{"Nom", 2750}, {"Carbones", 1450}, {"Chloroform", 1140}, {"Acetone", 1140},
                                   {"DMSO", 1140}, {"Benzene", 1140}, {"Acetonitrile", 1140}, {"Methanol", 1140},
                                   {"Water", 1155}},
                                  false);
    shared.ListView3[26] = makeReferenceList(frame, controlName("ListView3", 26), twipsRect(240, 880, 12445, 6735),
                                             {{"nom", 3340}, {"a", 880}, {"b", 880}, {"c", 880}, {"d", 880},
                                              {"e", 880}, {"f", 880}, {"g", 880}, {"h", 880}, {"i", 880},
                                              {"j", 880}},
                                             false);
    ListView8 = makeReferenceList(frame, QStringLiteral("ListView8"), twipsRect(240, 880, 6090, 6735),
                                  {{"Nom", 2550}, {"Agent de dessication", 3280}}, false);
    ListView9 = makeReferenceList(frame, QStringLiteral("ListView9"), twipsRect(240, 885, 6090, 6735),
                                  {{"Nom", 2700}, {"Agent de dessication", 3140}}, false);
}

void SolventsPage::TabStrip1_Click()
{
    PageShared &s = shared();
    FindBar *bar = s.findBar;
    if (bar && bar->ListView2_6)
        bar->ListView2_6->clear();
    const int tab = TabStrip1->currentIndex() + 1;
    if (tab < 1 || tab > 6)
        return;
    // An open find bar starts over on the new list; tabs without a searchable list close it,
    // so no search text or "Match case" is left standing under a list it does not serve.
    if (bar && bar->TextBoxM6 && !bar->TextBoxM6->isHidden()) {
        bar->TextBoxM6->setText(QString());
        if (bar->Text1)
            bar->Text1->setText(QStringLiteral("0"));
        if (bar->Text2)
            bar->Text2->setText(QStringLiteral("0"));
        if (bar->case1)
            setMatchCaseValue(bar->case1, false);
    }
    if (tab != 1 && tab != 4)
        closeSearchPanel(s);
    QTreeWidget *nmr = s.NmrPeakTable == 1 ? ListView4 : ListView5;
    const std::array<QTreeWidget *, 6> shown{ListView1, ListView6, nmr, s.ListView3[26], ListView8, ListView9};
    const std::array<QTreeWidget *, 7> all{ListView1, ListView6, ListView4, ListView5, s.ListView3[26], ListView8, ListView9};
    QTreeWidget *target = shown[size_t(tab - 1)];
    target->show();
    for (QTreeWidget *list : all)
        if (list != target)
            list->hide();
}

bool SolventsPage::showsOn(int command) const
{
    return command == CmdSolvents || tabOf(command) > 0;
}

void SolventsPage::commandShown(int command)
{
    selectTab(tabOf(command));
}

void SolventsPage::selectTab(int tab)
{
    if (tab < 1 || tab > TabStrip1->count() || TabStrip1->currentIndex() == tab - 1)
        return;
    {
        const QSignalBlocker block(TabStrip1);
        TabStrip1->setCurrentIndex(tab - 1);
    }
    TabStrip1_Click();
}

std::optional<bool> SolventsPage::commandState(int command) const
{
    switch (command) {
    case CmdFind:
        // Only the properties and the mass-spectrometry lists can be searched.
        return ListView1->isVisibleTo(frame()) || shared().ListView3[26]->isVisibleTo(frame());
    case CmdSaveHtml:
        return true;
    default:
        return std::nullopt;
    }
}

QList<QTreeWidget *> SolventsPage::gridLineLists() const
{
    return {ListView1, ListView4, ListView5, ListView6, ListView8, ListView9, shared().ListView3[26]};
}

void SolventsPage::addRows(int selector, int, const QList<QStringList> &rows)
{
    switch (selector) {
    case 1:
        appendListRows(ListView1, rows);
        // Every row taken in is one item of the list.
        shared().FindItemCount = int(rows.size());
        break;
    case 2: appendListRows(ListView4, rows); break;
    case 4: appendListRows(ListView6, rows); break;
    case 5: appendListRows(ListView5, rows); break;
    case 9: appendListRows(ListView8, rows); break;
    case 10: appendListRows(ListView9, rows); break;
    case 28: appendListRows(shared().ListView3[26], rows); break;
    default: break;
    }
}

} // namespace Labrik
