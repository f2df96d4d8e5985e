#pragma once

#include "pages/Page.h"
#include "widgets/Canvas.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace Labrik {

// The spectroscopy page (frame frmana): four modes chosen in Comboana, each with its own list
// (elements of the shared ListView3 array), and the chart area.
class SpectroscopyPage : public Page
{
public:
    SpectroscopyPage(QWidget *frame, PageShared &shared);

    QComboBox *Comboana = nullptr; // the mode: proton NMR, carbon NMR, IR charts, IR table

    // The chart area, which the charts themselves bring; until then they stay empty and
    // everything that reaches them passes them over.
    Canvas *Picture3 = nullptr;
    QLabel *Label20 = nullptr; // chart title
    QLabel *Label24 = nullptr; // axis labels
    QLabel *Label25 = nullptr;
    QLabel *Label26 = nullptr;
    QLabel *Label27 = nullptr;
    QScrollBar *VScroll10 = nullptr;
    QPushButton *Command1 = nullptr; // explanation of the references

    // Comboana's click handler: shows the list of the selected mode (0..3).
    void Comboana_Click();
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
    void addRows(int selector, int run, const QList<QStringList> &rows) override;
};

} // namespace Labrik
