#include "pages/SpectroscopyPage.h"

#include "data/ReferenceData.h"
#include "pages/ElementWindows.h"
#include "pages/PageShared.h"
#include "pages/PictureFile.h"
#include "pages/SpectroscopyWindows.h"
#include "widgets/ControlName.h"
#include "widgets/HeaderBand.h"
#include "widgets/ReferenceList.h"
#include "widgets/Twips.h"

#include <QSignalBlocker>

#include <algorithm>
#include <tuple>

namespace Labrik {

namespace {

// The list each mode shows (its ListView3 index), in the order of the mode list's items.
constexpr int ModeLists[] = {ProtonChartList, CarbonChartList, IrChartList, 27};
constexpr int IrChartsMode = 2;
constexpr int IrTableMode = 3;

// The chart panel's place on the page and the viewport's place in the IR charts mode, where
// the canvas lies 60 twips left of the viewport and paints 100 twips right of its own edge.
constexpr int ChartPanelLeft = 4560;
constexpr int ViewportLeft = 4800;
// The IR charts (drawn by tools/pictures/ir.py) put 4000 cm-1 at x 95 and 0 cm-1 at x 512.
constexpr int IrAxisFrom = 95;
constexpr int IrAxisTo = 512;
// Room beside the axis ends for half a value.
constexpr int LegendMargin = 20;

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

QLabel *textLabel(QWidget *parent, const QString &name, const QString &text, const QRect &rect, const QFont &font,
                  const QColor &colour)
{
    QLabel *label = makeLabel(parent, name, rect, font, colour);
    label->setText(text);
    return label;
}

QTreeWidgetItem *selectedItem(const QTreeWidget *list)
{
    const QList<QTreeWidgetItem *> selected = list ? list->selectedItems() : QList<QTreeWidgetItem *>();
    return selected.isEmpty() ? nullptr : selected.first();
}
} // namespace

SpectroscopyPage::SpectroscopyPage(QWidget *frame, PageShared &shared)
    : Page(frame, shared)
{
    auto &L3 = shared.ListView3;
    // Made in the order they lie: the outlines and the separator beneath the panels, the
    // viewport and its scroll bar over the chart panel, the IR table over everything.
    const PanelFrames frames = makePanelFrames(frame, 4, 3, false);
    std::copy(frames.outlines.begin(), frames.outlines.end(), Shape2.begin() + 4);
    Line12_3 = frames.separator;

    Comboana = makeComboBox(frame, QStringLiteral("Comboana"), twipsRect(240, 240, 3420, 315));
    Command1 = makeQuestionButton(frame, QStringLiteral("Command1"));

    grdFrame17_0 = makeWhitePanel(frame, controlName("grdFrame17", 0), twipsRect(240, 780, 3890, 7320), PanelBorder);
    grdFrame17_0->hide();
    grdFrame18 = new HeaderBand(grdFrame17_0, QStringLiteral("grdFrame18"), twipsRect(240, 230, 3410, 255));
    Label2_104 = grdFrame18->addLabel(QStringLiteral("Functional group"), 60, controlName("Label2", 104));
    L3[15] = makeReferenceList(grdFrame17_0, controlName("ListView3", 15), twipsRect(240, 480, 3410, 6525),
                               {{"Fonction", 3150}}, true);
    L3[16] = makeReferenceList(grdFrame17_0, controlName("ListView3", 16), twipsRect(240, 480, 3410, 6525),
                               {{"Fonction", 3150}}, true);
    L3[5] = makeReferenceList(grdFrame17_0, controlName("ListView3", 5), twipsRect(240, 480, 3410, 6525),
                              {{"Fonction", 3150}, {"groupeir", 0}}, false);
    // The design's column fills each list beside its scroll bar, short of a pixel.
    for (int list : {IrChartList, ProtonChartList, CarbonChartList})
        L3[size_t(list)]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    grdFrame17_1 = makeWhitePanel(frame, controlName("grdFrame17", 1), twipsRect(4560, 240, 8645, 7860), PanelBorder);
    grdFrame17_1->hide();
    Label20 = makeChartTitle(grdFrame17_1, QStringLiteral("Label20"));
    // The legend's values sit over the chart's axis, which the pictures place.
    const int axisOffset = twips(ViewportLeft - ChartPanelLeft) + twips(-60) + twips(100);
    const QRect legend(axisOffset + IrAxisFrom - LegendMargin, twips(600), IrAxisTo - IrAxisFrom + 2 * LegendMargin,
                       twips(255));
    const QFont arial = designFont("Arial", 8.25, false);
    const QFont arialBold = designFont("Arial", 8.25, true);
    const QColor text = Qt::black;
    for (auto [member, name, wavenumbers] : {std::tuple{&Label24, "Label24", true}, {&Label27, "Label27", false}}) {
        auto *axis = new AxisLegend(grdFrame17_1, QLatin1String(name), irAxisTicks(wavenumbers), LegendMargin);
        axis->setGeometry(legend);
        axis->setFont(arial);
        QPalette p = axis->palette();
        p.setColor(QPalette::WindowText, text);
        axis->setPalette(p);
        axis->hide();
        *member = axis;
    }
    Label26 = textLabel(grdFrame17_1, QStringLiteral("Label26"), QString(), twipsRect(4605, 285, 255, 255), arialBold, text);
    Label25 = textLabel(grdFrame17_1, QStringLiteral("Label25"), QStringLiteral("/ cm-1"), twipsRect(4740, 285, 1575, 255),
                        arialBold, text);
    Label26->hide();
    Label25->hide();
    Label19_25 = textLabel(grdFrame17_1, controlName("Label19", 25), QStringLiteral("Sources are cited on each chart"),
                           twipsRect(5820, 7560, 2655, 255), designFont("Tahoma", 8.25, false), QColor(0x80, 0x80, 0x80));
    Label19_25->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    grdFrame19 = makeWhitePanel(frame, QStringLiteral("grdFrame19"), twipsRect(4800, 1200, 8055, 6720), Qt::white);
    Picture3 = makeChartCanvas(grdFrame19, QStringLiteral("Picture3"), 60, 0);
    VScroll10 = makeChartScrollBar(frame, QStringLiteral("VScroll10"), twipsRect(12720, 840, 255, 6825));
    m_chart = {grdFrame19, Picture3, VScroll10, Label20, 0};
    scrollWithWheel(VScroll10, {grdFrame19, Picture3});

    frmirb = new HeaderBand(frame, QStringLiteral("frmirb"), twipsRect(4800, 580, 8175, 270));
    frmirb->addLabel(QStringLiteral("Functional group"), 60, controlName("Label2", 120));
    frmirb->addLabel(QStringLiteral("Bond"), 2145, controlName("Label2", 119));
    frmirb->addLabel(QStringLiteral("Frequency (cm-1)"), 5200, controlName("Label2", 118));
    frmirb->hide();
    L3[27] = makeReferenceList(frame, controlName("ListView3", 27), twipsRect(4800, 840, 8175, 6945),
                               {{"Fonction", 2050}, {"molec", 3050}, {"wave", 2820}}, false);

    // A mode the user picks shows that mode; code that selects a mode runs the handler itself.
    QObject::connect(Comboana, &QComboBox::activated, Comboana, [this] { ShowSpectroscopyMode(); });
    QObject::connect(Command1, &QPushButton::clicked, Command1, [this] { ShowSpectroscopyHelp(); });
    for (int list : {IrChartList, ProtonChartList, CarbonChartList})
        QObject::connect(L3[size_t(list)], &QTreeWidget::itemClicked, L3[size_t(list)], [this, list] { ShowChartPicture(list); });
    QObject::connect(VScroll10, &QScrollBar::valueChanged, VScroll10, [this] { VScroll10_Change(); });
}

void SpectroscopyPage::ShowSpectroscopyMode()
{
    // Laid out at once: a click handled half-way through would paint a chart that the rest of
    // the layout then leaves without its title.
    Picture3->clear();
    const int mode = Comboana->currentIndex();
    if (mode < 0 || mode > IrTableMode)
        return;
    auto &L3 = shared().ListView3;
    // Hide first, then show, so that lists lying at the same place never both show.
    for (int m = 0; m < 4; ++m)
        if (m != mode)
            L3[size_t(ModeLists[m])]->hide();
    L3[size_t(ModeLists[mode])]->show();

    const bool charts = mode != IrTableMode;
    frmirb->setVisible(!charts);
    Line12_3->show();
    grdFrame17_0->setVisible(charts);
    grdFrame17_1->show();
    Shape2[4]->setVisible(charts);
    Shape2[5]->setVisible(charts);
    Shape2[6]->show();
    Shape2[7]->show();
    Label19_25->setVisible(mode < IrChartsMode);
    for (QLabel *label : {Label24, Label25, Label26, Label27})
        label->hide();
    VScroll10->setVisible(charts);
    Label20->setVisible(charts);
    Command1->setEnabled(charts);
    if (!charts)
        return;

    VScroll10->setEnabled(false);
    Label2_104->setText(QStringLiteral("Functional group"));
    Label20->clear();
    const bool ir = mode == IrChartsMode;
    // The IR charts mode lowers the viewport to make room for the axis legend above it.
    Picture3->move(twips(ir ? -60 : 60), twips(ir ? 100 : 0));
    grdFrame19->setGeometry(twipsRect(4800, ir ? 1080 : 840, 8055, ir ? 6720 : 6840));
    VScroll10->setGeometry(twipsRect(12720, ir ? 1170 : 840, 255, ir ? 6630 : 6825));
    m_chart.baseTop = Picture3->y();
    QString tip;
    if (shared().option(PageShared::OptHelpTips) != 0)
        tip = ir ? QStringLiteral("Display color code") : QStringLiteral("Display explanation of references");
    Command1->setToolTip(tip);
}

OwnedWindow *SpectroscopyPage::ShowSpectroscopyHelp()
{
    QWidget *owner = shared().window ? shared().window : frame()->window();
    OwnedWindow *window = nullptr;
    if (!shared().ListView3[IrChartList]->isHidden()) {
        window = new Formhelp3(owner);
    } else {
        auto *journals = new Formhelp2(owner);
        journals->fill(NmrReferenceTable);
        window = journals;
    }
    window->show();
    return window;
}

void SpectroscopyPage::ShowChartPicture(int list)
{
    if (list != IrChartList && list != ProtonChartList && list != CarbonChartList)
        return;
    QTreeWidget *view = shared().ListView3[size_t(list)];
    QTreeWidgetItem *item = selectedItem(view);
    if (!item)
        return;
    const int number = view->indexOfTopLevelItem(item) + 1;
    const ChartFile file = chartFile(list, number, item->text(1));
    const QString path = pictureFilePath(shared().appFolder(), file.folder, file.stem, QStringLiteral(".gif"));
    if (list == IrChartList) {
        // A group without a title of its own blanks the title rather than keep another chart's.
        Label20->setText(irGroupTitle(item->text(1)));
        Label26->show();
        Label25->show();
        const bool wavenumbers = shared().option(PageShared::OptIrFrequency) == 1;
        Label27->setVisible(!wavenumbers);
        Label24->setVisible(wavenumbers);
        Label26->setText(wavenumbers ? QStringLiteral("σ") : QStringLiteral("λ"));
        Label25->setText(wavenumbers ? QStringLiteral("/ cm-1") : QStringLiteral("/ micrometer"));
        Picture3->move(twips(-60), twips(100));
    } else {
        Picture3->move(Picture3->x(), 0);
    }
    m_chart.baseTop = Picture3->y();
    // Carbon spectra are drawn from the canvas's left edge, the others 100 twips in.
    const QPixmap picture = m_chart.paint(path, list == CarbonChartList ? 0 : twips(100));
    m_chart.setUpScrolling(picture.height());
    if (list != IrChartList)
        Label20->setText(item->text(0));
    view->setFocus();
}

void SpectroscopyPage::VScroll10_Change()
{
    m_chart.scrolled(VScroll10->value());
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
    ShowSpectroscopyMode();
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
