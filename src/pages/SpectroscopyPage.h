#pragma once

#include "pages/ChartViewer.h"
#include "pages/Page.h"
#include "widgets/Canvas.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <array>

namespace Labrik {

class HeaderBand;
class OwnedWindow;

// The spectroscopy page (frame frmana): four modes chosen in Comboana, each with its own list
// (elements of the shared ListView3 array): the proton and carbon NMR charts and the IR charts,
// whose items show their picture in the chart panel, and the IR bond table.
class SpectroscopyPage : public Page
{
public:
    SpectroscopyPage(QWidget *frame, PageShared &shared);

    QComboBox *Comboana = nullptr; // the mode: proton NMR, carbon NMR, IR charts, IR table
    QPushButton *Command1 = nullptr; // "?": the journals of the NMR references, the IR colours

    // The list side: the panel with the band over the three chart lists.
    QFrame *grdFrame17_0 = nullptr;
    HeaderBand *grdFrame18 = nullptr;
    QLabel *Label2_104 = nullptr; // "Functional group"

    // The chart side: the panel with the title, the IR axis legend and the credit line, and
    // over it the viewport that clips the tall canvas, and the canvas's scroll bar.
    QFrame *grdFrame17_1 = nullptr;
    QLabel *Label20 = nullptr; // chart title
    QLabel *Label24 = nullptr; // IR axis in wavenumbers
    QLabel *Label25 = nullptr; // IR axis unit
    QLabel *Label26 = nullptr; // IR axis symbol
    QLabel *Label27 = nullptr; // IR axis in wavelengths
    QLabel *Label19_25 = nullptr; // where the NMR charts' data come from
    QFrame *grdFrame19 = nullptr;
    Canvas *Picture3 = nullptr;
    QScrollBar *VScroll10 = nullptr;

    // The IR table's band, over the chart side.
    HeaderBand *frmirb = nullptr;

    QFrame *Line12_3 = nullptr;       // between the list side and the chart side
    std::array<QFrame *, 8> Shape2{}; // (4), (5) frame the list panel, (6), (7) the chart panel

    // Comboana's click handler: lays the page out for the selected mode (0..3).
    void ShowSpectroscopyMode();
    // Command1's click: the colour code in the IR charts mode, else the journal abbreviations.
    OwnedWindow *ShowSpectroscopyHelp();
    // The item click of the chart lists (ListView3 index 5, 15 or 16; others do nothing).
    void ShowChartPicture(int list);
    // The scroll bar's value moved: the canvas follows.
    void VScroll10_Change();
    // Wipes the chart, its title and axis labels.
    void clearCharts();

    QString statusName() const override { return QStringLiteral("Spectroscopy"); }
    int startModule() const override { return 4; }
    bool showsOn(int command) const override;
    bool alreadyShowing(int command) const override;
    void commandShown(int command) override;
    std::optional<bool> commandState(int command) const override;
    void pageSwitched(bool showing) override;
    void applyHelpTips(bool on) override;
    QList<QTreeWidget *> gridLineLists() const override;
    static bool takesCall(int table) { return takesCallOf(table, {19, 20, 30, 31}); }
    void addRows(int selector, int run, const QList<QStringList> &rows) override;

private:
    ChartView m_chart;
};

} // namespace Labrik
