#pragma once

#include "pages/ChartViewer.h"
#include "pages/Page.h"
#include "widgets/Canvas.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include <array>

namespace Labrik {

class HeaderBand;

// The reactions page (frame frmrea): the reactions list, ListView3(31), and the picture of the
// reaction clicked in it.
class ReactionsPage : public Page
{
public:
    ReactionsPage(QWidget *frame, PageShared &shared);

    QComboBox *Combo5 = nullptr;     // search by name, transformation or protecting group
    QPushButton *Command3 = nullptr; // "?"

    QFrame *grdFrame17_3 = nullptr; // the list panel
    HeaderBand *grdFrame36 = nullptr;
    QFrame *grdFrame17_4 = nullptr; // the picture panel
    QLabel *Label55 = nullptr;      // the reaction's name
    // (1) the overall equation, (2) the mechanism.
    std::array<QRadioButton *, 3> optorga{};
    QFrame *grdFrame35 = nullptr; // the viewport
    Canvas *Picture4 = nullptr;
    QScrollBar *VScroll1 = nullptr;
    QFrame *Line12_2 = nullptr;
    std::array<QFrame *, 16> Shape2{}; // (12) to (15) frame the two panels

    // The item click of the reactions list (ListView3 index 31; others do nothing): the
    // reaction clicked, as the option buttons choose.
    void ShowChartPicture(int list);
    // A choice of option button, by mouse or key: the overall equation or the mechanism.
    void ShowReactionPicture();
    // The scroll bar's value moved: the picture follows.
    void VScroll1_Change();
    // Wipes the reaction picture and its name.
    void clearCharts();

    QString statusName() const override { return QStringLiteral("Reactions"); }
    bool showsOn(int command) const override { return command == CmdReactions; }
    bool alreadyShowing(int command) const override;
    void pageSwitched(bool showing) override;
    static bool takesCall(int table) { return takesCallOf(table, {35}); }
    void addRows(int selector, int run, const QList<QStringList> &rows) override;

private:
    void showReaction(bool mechanism);

    ChartView m_chart;
};

} // namespace Labrik
