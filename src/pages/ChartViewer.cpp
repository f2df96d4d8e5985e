/*
 * Turns a list selection into a picture file name, paints that picture on a tall canvas and moves
 * the canvas under a fixed viewport to scroll it. The order matters: paint returns the loaded
 * pixmap but leaves the scroll bar alone, so setUpScrolling has to follow with the picture's
 * height to set the range and return to the top. From then on the bar's value is the only scroll
 * state, and scrolled derives the canvas position from it. The remaining functions build the
 * widgets around the picture and the axis legends.
 */
#include "pages/ChartViewer.h"

#include "pages/ElementWindows.h"
#include "pages/PictureFile.h"
#include "widgets/ControlName.h"
#include "widgets/Panels.h"
#include "widgets/Twips.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>

#include <cmath>

namespace Labrik {

namespace {

// One arrow click moves the picture by this many pixels: a few lines of a chart.
constexpr int ArrowStep = 20;

// Hands the wheel turns over the picture to its scroll bar.
class WheelToBar : public QObject
{
public:
    WheelToBar(QScrollBar *bar, QObject *parent)
        : QObject(parent)
        , m_bar(bar)
    {
    }

protected:
    // A disabled bar means nothing to scroll, so the turn is left to the widget under the pointer.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Wheel || !m_bar || !m_bar->isEnabled())
            return false;
        const auto *turn = static_cast<QWheelEvent *>(event);
        // A fresh event, so that a bar already at its end does not pass the turn on to the
        // page behind it.
        QWheelEvent moved(m_bar->mapFromGlobal(turn->globalPosition()), turn->globalPosition(), turn->pixelDelta(),
                          turn->angleDelta(), turn->buttons(), turn->modifiers(), turn->phase(), turn->inverted(),
                          turn->source());
        // sendEvent delivers before it returns, so an event on the stack is enough.
        QCoreApplication::sendEvent(m_bar, &moved);
        return true;
    }

private:
    // Becomes null if the bar is destroyed before the watched widgets, which the filter checks
    // for.
    QPointer<QScrollBar> m_bar;
};

} // namespace

// Each widget owns its own filter, so the filter goes when the widget does.
void scrollWithWheel(QScrollBar *bar, std::initializer_list<QWidget *> over)
{
    for (QWidget *widget : over)
        widget->installEventFilter(new WheelToBar(bar, widget));
}

// Only the IR list uses the group, and only the reaction list uses the mechanism flag. An item
// below 1 or an unknown list gives an empty ChartFile.
ChartFile chartFile(int list, int item, const QString &group, bool mechanism)
{
    if (item < 1)
        return {};
    switch (list) {
    case IrChartList:
        return {QStringLiteral("ir"), group};
    // Items 1 to 4 give 1000 to 1003; item 5 gives 2, item 6 gives 3.
    case ProtonChartList:
        // The four overview charts come first in the list and are numbered from 1000.
        return {QStringLiteral("nmr/1h"), QString::number(item <= 4 ? item + 999 : item - 3)};
    case CarbonChartList:
        // Item 1 is the overview, 1000; from item 2 on the number is the item itself.
        return {QStringLiteral("nmr/13c"), QString::number(item == 1 ? 1000 : item)};
    case ReactionList:
        return {QStringLiteral("orga"), QString::number(item) + (mechanism ? QStringLiteral("m") : QString())};
    default:
        return {};
    }
}

// The group is compared as a number, so " 2.0 " finds the second title, while "2.5", 7 or plain
// text gives an empty string.
QString irGroupTitle(const QString &group)
{
    static const char *const titles[] = {"Aliphatics, aliphatic halides", "Oxygen-containing compounds",
                                         "Nitrogen-containing compounds", "Sulfur, Phosphorus, Silicon",
                                         "Aromatics",                     "Functionalized aromatics"};
    bool ok = false;
    const double g = group.trimmed().toDouble(&ok);
    for (int k = 1; k <= 6; ++k)
        if (ok && g == k)
            return QString::fromLatin1(titles[k - 1]);
    return {};
}

ChartScroll chartScroll(int pictureHeight, int pictureTop, int viewportHeight)
{
    ChartScroll s;
    s.singleStep = ArrowStep;
    s.pageStep = qMax(1, viewportHeight);
    // The part below the viewport's lower edge: height 900 at top 10 in a viewport of 600 leaves
    // 310 to scroll. At 0 or less the bar stays disabled.
    const int hidden = pictureTop + pictureHeight - viewportHeight;
    if (pictureHeight > 0 && hidden > 0) {
        s.enabled = true;
        s.maximum = hidden;
    }
    return s;
}

// Hundredths of a millimetre at 96 pixels per inch: 96 pixels give 2540.
double himetricOf(int pixels)
{
    return pixels * 2540.0 / 96.0;
}

// Centres the picture at 60 % of its width: 600 wide in a viewport of 500 takes 360, so the left
// is 70. A wider picture gives a negative left.
double reactionCanvasLeft(int viewportWidth, double pictureWidth)
{
    return (viewportWidth - pictureWidth * 0.6) / 2.0;
}

QList<AxisTick> irAxisTicks(bool wavenumbers)
{
    QList<AxisTick> ticks;
    for (int k = 0; k <= 8; ++k) {
        const int nu = 4000 - 500 * k;
        // Positions stay linear in wavenumber for both scales, so 2000 and its wavelength 5.00
        // both sit at 0.5. The last tick, wavenumber 0, has no finite wavelength and is dropped
        // from that scale.
        if (wavenumbers)
            ticks.append({k / 8.0, QString::number(nu)});
        else if (nu > 0)
            ticks.append({k / 8.0, QString::number(10000.0 / nu, 'f', 2)});
    }
    return ticks;
}

AxisLegend::AxisLegend(QWidget *parent, const QString &name, const QList<AxisTick> &ticks, int margin)
    : QLabel(parent)
    , m_ticks(ticks)
    , m_margin(margin)
{
    setObjectName(name);
    QStringList texts;
    for (const AxisTick &t : ticks)
        texts << t.text;
    // The text says what the legend shows; the painting places each value itself.
    setText(texts.join(QLatin1Char(' ')));
    setAttribute(Qt::WA_TranslucentBackground);
}

int AxisLegend::tickX(const AxisTick &tick) const
{
    // The margin is kept at both ends: width 420 with margin 10 puts position 0.5 at 210.
    return m_margin + int(std::lround(tick.position * (width() - 2 * m_margin)));
}

void AxisLegend::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    const QFontMetrics metrics(font());
    for (const AxisTick &t : m_ticks) {
        const int w = metrics.horizontalAdvance(t.text);
        // The box is centred on the tick and two pixels wider than the text, to leave room for
        // rounding. End values reach half their width into the margin.
        painter.drawText(QRect(tickX(t) - w / 2 - 1, 0, w + 2, height()), Qt::AlignCenter, t.text);
    }
}

QPixmap ChartView::paint(const QString &path, int x) const
{
    const LoadedPicture loaded = loadPicture(path);
    // Cleared before the status is checked, so a failed load leaves an empty canvas and not the
    // previous chart.
    canvas->clear();
    if (loaded.status == PictureStatus::Loaded)
        canvas->drawPicture(loaded.pixmap, x);
    return loaded.pixmap;
}

void ChartView::setUpScrolling(int pictureHeight) const
{
    // What lies below the canvas's own bottom is cut off and cannot be scrolled to.
    const ChartScroll s = chartScroll(qMin(pictureHeight, canvas->height()), baseTop, viewport->height());
    scrollBar->setSingleStep(s.singleStep);
    scrollBar->setPageStep(s.pageStep);
    scrollBar->setRange(0, s.maximum);
    scrollBar->setValue(0);
    scrollBar->setEnabled(s.enabled);
    // setValue emits no signal when the bar already stands at 0, so the canvas is placed here
    // directly.
    scrolled(0);
}

void ChartView::scrolled(int value) const
{
    // Computed from baseTop each time, not from the current position, so repeated moves cannot
    // drift.
    canvas->move(canvas->x(), baseTop - value);
}

QPushButton *makeQuestionButton(QWidget *parent, const QString &name)
{
    auto *button = new QPushButton(QStringLiteral("?"), parent);
    button->setObjectName(name);
    button->setGeometry(twipsRect(3870, 275, 255, 255));
    button->setFont(designFont("Arial", 8.25, true));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

PanelFrames makePanelFrames(QWidget *frame, int first, int separator, bool visible)
{
    PanelFrames f;
    const struct {
        QRect rect;
        QColor colour;
    } outlines[] = {{twipsRect(240, 795, 3905, 7320), OutlineLight},
                    {twipsRect(240, 795, 3890, 7305), OutlineDark},
                    {twipsRect(4560, 240, 8640, 7860), OutlineDark},
                    {twipsRect(4560, 240, 8660, 7875), OutlineLight}};
    // Both outlines of a pair start at the same corner and differ by 15 twips in size, one pixel
    // at 96 dpi, which leaves a two-tone edge at the right and bottom. Names are numbered from
    // first to first + 3.
    for (int k = 0; k < 4; ++k)
        f.outlines[size_t(k)] = makeOutline(frame, controlName("Shape2", first + k), outlines[k].rect, outlines[k].colour, visible);
    f.separator = makeSeparator(frame, controlName("Line12", separator), 4330, 240, 8085);
    return f;
}

QLabel *makeChartTitle(QWidget *parent, const QString &name)
{
    return makeLabel(parent, name, twipsRect(150, 120, 3255, 255), designFont("Arial", 8.25, true), ChartTitleBlue);
}

// Starts disabled with an empty range, until setUpScrolling knows a picture's height.
QScrollBar *makeChartScrollBar(QWidget *parent, const QString &name, const QRect &rect)
{
    auto *bar = new QScrollBar(Qt::Vertical, parent);
    bar->setObjectName(name);
    bar->setGeometry(rect);
    bar->setRange(0, 0);
    bar->setEnabled(false);
    return bar;
}

Canvas *makeChartCanvas(QWidget *viewport, const QString &name, int left, int top)
{
    auto *canvas = new Canvas(viewport);
    canvas->setObjectName(name);
    // The fixed height, 5126 pixels at 96 dpi, is the limit that setUpScrolling applies to taller
    // pictures.
    canvas->setGeometry(twipsRect(left, top, 7800, 76890));
    return canvas;
}

} // namespace Labrik
