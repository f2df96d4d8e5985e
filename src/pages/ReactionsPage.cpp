/*
 * Lets the user pick a reaction in a list and view its picture in a scrolling viewport. A click on
 * a row and a click on an option button both end in showReaction, which reads the selected row,
 * has the ChartView paint the file, then places the canvas and sets up scrolling. Later moves of
 * the scroll bar go to that same ChartView. The rows arrive through addRows, and a page switch
 * wipes picture and name.
 */
#include "pages/ReactionsPage.h"

#include "pages/ElementWindows.h"
#include "pages/PageShared.h"
#include "pages/PictureFile.h"
#include "widgets/ControlName.h"
#include "widgets/HeaderBand.h"
#include "widgets/ReferenceList.h"
#include "widgets/Twips.h"

#include <algorithm>
#include <cmath>

namespace Labrik {

namespace {
constexpr int ViewportWidth = 8055; // twips
constexpr int PictureTop = 500;     // twips
} // namespace

ReactionsPage::ReactionsPage(QWidget *frame, PageShared &shared)
    : Page(frame, shared)
{
    const PanelFrames frames = makePanelFrames(frame, 12, 2, true);
    // Shape2 has 16 places, so at most four outlines fit from slot 12 on.
    std::copy(frames.outlines.begin(), frames.outlines.end(), Shape2.begin() + 12);
    Line12_2 = frames.separator;

    Combo5 = makeComboBox(frame, QStringLiteral("Combo5"), twipsRect(240, 240, 3420, 315));
    Command3 = makeQuestionButton(frame, QStringLiteral("Command3"));

    grdFrame17_3 = makeWhitePanel(frame, controlName("grdFrame17", 3), twipsRect(240, 780, 3890, 7320), PanelBorder);
    grdFrame36 = new HeaderBand(grdFrame17_3, QStringLiteral("grdFrame36"), twipsRect(240, 230, 3410, 255));
    grdFrame36->addLabel(QStringLiteral("Reaction name"), 60, controlName("Label2", 136));
    shared.ListView3[31] = makeReferenceList(grdFrame17_3, controlName("ListView3", 31), twipsRect(240, 480, 3405, 6525),
                                             {{"Fonction", 3150}, {"groupeir", 0}}, true);
    // The design's column fills the list beside its scroll bar, short of a pixel.
    shared.ListView3[31]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    grdFrame17_4 = makeWhitePanel(frame, controlName("grdFrame17", 4), twipsRect(4560, 240, 8640, 7860), PanelBorder);
    Label55 = makeChartTitle(grdFrame17_4, QStringLiteral("Label55"));
    const struct {
        int index;
        const char *caption;
        int left, width;
    } options[] = {{1, "Bilan général", 5400, 1335}, {2, "Mécanisme", 6855, 1320}};
    for (const auto &o : options) {
        auto *button = new QRadioButton(QString::fromUtf8(o.caption), grdFrame17_4);
        button->setObjectName(controlName("optorga", o.index));
        button->setGeometry(twipsRect(o.left, 240, o.width, 255));
        button->setFont(designFont("Tahoma", 8.25, false));
        // Once the button holds the choice: by the mouse, the space bar or the arrow keys.
        QObject::connect(button, &QRadioButton::clicked, button, [this] { ShowReactionPicture(); });
        // The options use slots 1 and 2; slot 0 stays null.
        optorga[size_t(o.index)] = button;
    }
    // Checking a button from code does not raise `clicked`, so no picture is asked for while the
    // page is still being built.
    optorga[1]->setChecked(true);
    // The face standing in for Tahoma runs wider than the design measured the captions with.
    fitOptionPair(optorga[1], optorga[2]);

    // The viewport is a sibling of the picture panel, not its child, so it has to be created later
    // to lie above it.
    grdFrame35 = makeWhitePanel(frame, QStringLiteral("grdFrame35"), twipsRect(4800, 840, ViewportWidth, 6720), Qt::white);
    Picture4 = makeChartCanvas(grdFrame35, QStringLiteral("Picture4"), 0, 240);
    // The bar starts at 12720, inside the viewport, which ends at 4800 + 8055 = 12855; being
    // created after it keeps the bar on top.
    VScroll1 = makeChartScrollBar(frame, QStringLiteral("VScroll1"), twipsRect(12720, 840, 255, 6825));
    // Needs the widgets above to exist, since it takes their pointers.
    m_chart = {grdFrame35, Picture4, VScroll1, Label55, twips(PictureTop)};
    scrollWithWheel(VScroll1, {grdFrame35, Picture4});

    QTreeWidget *list = shared.ListView3[31];
    QObject::connect(list, &QTreeWidget::itemClicked, list, [this] { ShowChartPicture(ReactionList); });
    QObject::connect(VScroll1, &QScrollBar::valueChanged, VScroll1, [this] { VScroll1_Change(); });
}

void ReactionsPage::ShowChartPicture(int list)
{
    if (list != ReactionList)
        return;
    // The option holds from one reaction to the next: a reader following mechanisms down the
    // list is not sent back to the overall equation at every item.
    showReaction(!optorga[1]->isChecked());
}

void ReactionsPage::ShowReactionPicture()
{
    // Reading one button is enough because sibling radio buttons exclude each other: optorga[1]
    // checked gives false, the overall equation; otherwise the mechanism is shown.
    showReaction(!optorga[1]->isChecked());
}

void ReactionsPage::showReaction(bool mechanism)
{
    QTreeWidget *list = shared().ListView3[31];
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    // With nothing selected, the picture and name stay as they are.
    if (selected.isEmpty())
        return;
    // Pictures are numbered from 1 by row position, so the first row asks for number 1. Sorting or
    // inserting rows would pair reactions with the wrong pictures.
    const int n = list->indexOfTopLevelItem(selected.first()) + 1;
    const ChartFile file = chartFile(ReactionList, n, QString(), mechanism);
    // Painting comes first: the width of the result places the canvas and its height sets the
    // scrolling range.
    const QPixmap picture =
        m_chart.paint(pictureFilePath(shared().appFolder(), file.folder, file.stem, QStringLiteral(".gif")), twips(100));
    // Roughly centred in the viewport.
    const double left = reactionCanvasLeft(ViewportWidth, himetricOf(picture.width()));
    // `left` is in twips, 15 to the pixel, so 1500 becomes 100. The move also brings the canvas
    // back to its top position after an earlier picture was scrolled.
    Picture4->move(int(std::lround(left / 15.0)), twips(PictureTop));
    m_chart.setUpScrolling(picture.height());
    Label55->setText(selected.first()->text(0));
    // Gives the keyboard back to the list after an option button has taken it.
    list->setFocus();
}

void ReactionsPage::VScroll1_Change()
{
    m_chart.scrolled(VScroll1->value());
}

void ReactionsPage::clearCharts()
{
    // The list selection is left alone, so a click on an option can paint the same reaction again.
    if (Picture4)
        Picture4->clear();
    if (Label55)
        Label55->clear();
}

bool ReactionsPage::alreadyShowing(int) const
{
    return isShown();
}

void ReactionsPage::pageSwitched(bool)
{
    // Runs on leaving the page as well as on coming up, as the argument is ignored.
    clearCharts();
}

void ReactionsPage::addRows(int selector, int, const QList<QStringList> &rows)
{
    // Load table 35 fills list 31. The same 35 stands in takesCall, which decides whether the rows
    // are handed to this page, so the two must change together.
    if (selector == 35)
        appendListRows(shared().ListView3[31], rows);
}

} // namespace Labrik
