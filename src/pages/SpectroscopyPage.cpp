#include "pages/SpectroscopyPage.h"

#include "pages/PageShared.h"
#include "widgets/ControlName.h"
#include "widgets/ReferenceList.h"
#include "widgets/Twips.h"

#include <QSignalBlocker>

namespace Labrik {

namespace {
// The list each mode shows (its ListView3 index), in the order of the mode list's items.
constexpr int ModeLists[] = {15, 16, 5, 27};

// The mode a spectroscopy command selects; -1 for the page as it was.
int modeOf(int command)
{
    switch (command) {
    case CmdProtonNmr: return 0;
    case CmdCarbonNmr: return 1;
    case CmdIrCharts: return 2;
    case CmdIrTable: return 3;
    default: return -1;
    }
}
} // namespace

SpectroscopyPage::SpectroscopyPage(QWidget *frame, PageShared &shared)
    : Page(frame, shared)
{
    auto &L3 = shared.ListView3;
    Comboana = makeComboBox(frame, QStringLiteral("Comboana"), twipsRect(240, 240, 3420, 315));
    // Chart lists in the list panel at (240, 780), the IR bond table.
    L3[15] = makeReferenceList(frame, controlName("ListView3", 15), twipsRect(240 + 240, 780 + 480, 3410, 6525),
                               {{"Fonction", 3150}}, true);
    L3[16] = makeReferenceList(frame, controlName("ListView3", 16), twipsRect(240 + 240, 780 + 480, 3410, 6525),
                               {{"Fonction", 3150}}, true);
    L3[5] = makeReferenceList(frame, controlName("ListView3", 5), twipsRect(240 + 240, 780 + 480, 3410, 6525),
                              {{"Fonction", 3150}, {"groupeir", 0}}, false);
    L3[27] = makeReferenceList(frame, controlName("ListView3", 27), twipsRect(4800, 840, 8175, 6945),
                               {{"Fonction", 2050}, {"molec", 3050}, {"wave", 2820}}, false);
    const QString group = QStringLiteral("Functional group");
    for (int i : {15, 16})
        showListCaptions(L3[size_t(i)], {group});
    showListCaptions(L3[5], {group, QString()});
    showListCaptions(L3[27], {group, QStringLiteral("Bond"), QStringLiteral("Frequency (cm-1)")});
    // A mode the user picks shows that mode; code that selects a mode runs the handler itself.
    QObject::connect(Comboana, &QComboBox::activated, Comboana, [this] { Comboana_Click(); });
}

void SpectroscopyPage::Comboana_Click()
{
    const int mode = Comboana->currentIndex();
    if (mode < 0 || mode > 3)
        return;
    auto &L3 = shared().ListView3;
    // Hide first, then show, so that lists lying at the same place never both show.
    for (int m = 0; m < 4; ++m)
        if (m != mode)
            L3[size_t(ModeLists[m])]->hide();
    L3[size_t(ModeLists[mode])]->show();
}

void SpectroscopyPage::clearCharts()
{
    if (Picture3)
        Picture3->clear();
    if (Label20)
        Label20->clear();
    for (QLabel *label : {Label25, Label24, Label26, Label27})
        if (label)
            label->hide();
    if (VScroll10)
        VScroll10->setEnabled(false);
}

bool SpectroscopyPage::showsOn(int command) const
{
    return command == CmdSpectroscopy || modeOf(command) >= 0;
}

bool SpectroscopyPage::alreadyShowing(int command) const
{
    if (!isShown())
        return false;
    const int mode = modeOf(command);
    return mode < 0 || Comboana->currentIndex() == mode;
}

void SpectroscopyPage::commandShown(int command)
{
    const int mode = modeOf(command);
    if (mode < 0)
        return;
    {
        // The handler runs once, here, whatever the list's own signals are wired to.
        const QSignalBlocker block(Comboana);
        Comboana->setCurrentIndex(mode);
    }
    Comboana_Click();
}

std::optional<bool> SpectroscopyPage::commandState(int command) const
{
    // Only the IR table can be saved.
    if (command == CmdSaveHtml)
        return shared().ListView3[27]->isVisibleTo(frame());
    return std::nullopt;
}

void SpectroscopyPage::pageSwitched(bool)
{
    clearCharts();
}

void SpectroscopyPage::applyHelpTips(bool on)
{
    if (Command1)
        Command1->setToolTip(on ? QStringLiteral("Display explanation of references") : QString());
}

QList<QTreeWidget *> SpectroscopyPage::gridLineLists() const
{
    return shared().listView3({5, 15, 16, 27});
}

void SpectroscopyPage::addRows(int selector, int, const QList<QStringList> &rows)
{
    auto &L3 = shared().ListView3;
    switch (selector) {
    case 19: appendListRows(L3[15], rows); break;
    case 20: appendListRows(L3[16], rows); break;
    case 30: appendListRows(L3[5], rows); break;
    case 31: appendListRows(L3[27], rows); break;
    default: break;
    }
}

} // namespace Labrik
