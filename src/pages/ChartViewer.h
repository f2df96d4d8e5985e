#pragma once

#include "widgets/Canvas.h"
#include "widgets/Panels.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QString>

#include <array>
#include <initializer_list>

class QTreeWidget;

namespace Labrik {

// The chart and reaction pictures: which file a list item shows, and how a picture taller
// than its viewport scrolls. The arithmetic is kept apart from the widgets so it can be
// checked on its own.

// The lists whose items show a picture (elements of the ListView3 array).
enum ChartList { IrChartList = 5, ProtonChartList = 15, CarbonChartList = 16, ReactionList = 31 };

// A picture file as a folder under Data/ and a name without its ".gif".
struct ChartFile {
    QString folder;
    QString stem;
};

// The file of item `item` (numbered from 1) of `list`; `group` is the IR item's group text,
// `mechanism` picks a reaction's mechanism instead of its overall equation. Empty for a list
// without pictures or an item number below 1.
ChartFile chartFile(int list, int item, const QString &group = QString(), bool mechanism = false);

// The title of IR chart `group` (1 to 6); empty for any other group.
QString irGroupTitle(const QString &group);

// The scroll bar of a viewport showing a picture `pictureHeight` pixels high whose top lies
// `pictureTop` pixels below the viewport's top when the bar is at 0. The bar is only enabled
// when something would otherwise be cut off, and its last value brings the picture's bottom
// edge to the viewport's bottom edge.
struct ChartScroll {
    bool enabled = false;
    int maximum = 0;
    int singleStep = 0;
    int pageStep = 0;
};
ChartScroll chartScroll(int pictureHeight, int pictureTop, int viewportHeight);

// Where a reaction canvas's left edge goes, in twips: half of what the viewport (`viewportWidth`
// twips) leaves beside the picture (`pictureWidth` in hundredths of a millimetre, 0.6 twip each).
double reactionCanvasLeft(int viewportWidth, double pictureWidth);
// A picture's width in hundredths of a millimetre at the screen's 96 pixels to the inch.
double himetricOf(int pixels);

// One value of the IR axis legend: where it lies from the 4000 cm-1 end (0) to the 0 end (1).
struct AxisTick {
    double position;
    QString text;
};
// The ticks every 500 cm-1: the wavenumbers 4000 to 0, or the wavelengths 10000/v in
// micrometres at the same places (none at 0, where there is no finite wavelength).
QList<AxisTick> irAxisTicks(bool wavenumbers);

// A label that writes the IR axis values each centred over its place on the chart below.
// The axis runs from `margin` pixels inside the left edge to `margin` pixels inside the right.
class AxisLegend : public QLabel
{
public:
    AxisLegend(QWidget *parent, const QString &name, const QList<AxisTick> &ticks, int margin);
    const QList<AxisTick> &ticks() const { return m_ticks; }
    int margin() const { return m_margin; }
    // Where a tick's text is centred, in the label's pixels.
    int tickX(const AxisTick &tick) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<AxisTick> m_ticks;
    int m_margin;
};

// The parts of a page that show one picture at a time: the viewport that clips the tall
// canvas, the canvas, its scroll bar and the title above.
struct ChartView {
    QWidget *viewport = nullptr;
    Canvas *canvas = nullptr;
    QScrollBar *scrollBar = nullptr;
    QLabel *title = nullptr;
    // Where the canvas's top lies in the viewport while the bar is at 0, in pixels.
    int baseTop = 0;

    // Loads the file and paints it at `x` pixels in the cleared canvas; a file that is missing
    // or no picture leaves the canvas empty. Returns the picture (null when none).
    QPixmap paint(const QString &path, int x) const;
    // Sets the scroll bar up for a picture of that height at baseTop; the bar's change moves
    // the canvas.
    void setUpScrolling(int pictureHeight) const;
    // The canvas's top for the bar's value.
    void scrolled(int value) const;
};

// The mouse wheel over the viewport or the canvas in it moves `bar` as it would over the bar
// itself, as in any scrolled view; a disabled bar (a picture that fits) lets the wheel pass.
void scrollWithWheel(QScrollBar *bar, std::initializer_list<QWidget *> over);

// The pieces of the chart pages' design.
QLabel *makeChartTitle(QWidget *parent, const QString &name);
QScrollBar *makeChartScrollBar(QWidget *parent, const QString &name, const QRect &rect);
// The canvas of the design's size (7800 x 76890 twips) in `viewport`.
Canvas *makeChartCanvas(QWidget *viewport, const QString &name, int left, int top);
// The "?" button beside a page's list selector.
QPushButton *makeQuestionButton(QWidget *parent, const QString &name);
// The outlines around a page's list panel and chart panel, Shape2(first) to Shape2(first + 3),
// and the separator line between the two sides.
struct PanelFrames {
    std::array<QFrame *, 4> outlines{};
    QFrame *separator = nullptr;
};
PanelFrames makePanelFrames(QWidget *frame, int first, int separator, bool visible);

// Colours of the design.
inline const QColor ChartTitleBlue(0x0A, 0x24, 0x6A); // the active title bar of the classic scheme

} // namespace Labrik
