/*
 * Draws a vertical scroll bar and turns presses, drags and held buttons into changes of its value.
 * Each such change goes through letValue(), which limits the number, stores it, repaints and then
 * notifies. Painting also computes the rectangles of the arrows and the thumb, and the mouse
 * handlers and the repeat tick test against these, so the picture and the hit areas stay in step.
 * A press on an arrow or the track steps at once and stamps that part; the timer repeats the step
 * when the stamp is old enough, until the button is up.
 */
#include "QorScrollBar.h"

#include "QorInput.h"
#include "QorModuleApi.h"

#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace QorXp {

QObject *createQorScrollBar(QWidget *parent)
{
    return new QorScrollBar(parent);
}

namespace {

constexpr OleColor kHighlight = 0x8000000D;
constexpr OleColor kTrack = 0xEDF2F2;

} // namespace

struct QorScrollBar::Private {
    explicit Private(QorScrollBar *owner)
        : q(owner)
    {
    }

    QorScrollBar *const q;
    float value = 0, max = 0, size = 0, change = 0;
    OleColor backColor = 0, foreColor = 0;
    // Set only in paint(). Until then they are default rectangles, whose right edge of -1 makes
    // inside() false everywhere.
    QRect thumb, upArrow, downArrow; // left, top, right, bottom; right and bottom outside
    bool dragging = false;
    float grabOffset = 0;
    // A cleared stamp is -1; presses made nowhere do not arm a repeat.
    double upArrowStamp = -1, pageUpStamp = -1, downArrowStamp = -1, pageDownStamp = -1;
    QTimer timer;
    QorRepeatProbe probe = QorRepeatProbe::system();

    void paint();
    bool inside(const QRect &r, int x, int y) const
    {
        return r.left() <= x && x < r.right() && r.top() <= y && y < r.bottom();
    }
    bool onNoPart(int x, int y) const { return !inside(upArrow, x, y) && !inside(downArrow, x, y) && !inside(thumb, x, y); }
    // Size and Change: at most Max, and a step of at least 1 however small Max is.
    void letStep(float &value, float &field, const QString &name)
    {
        // The upper limit comes first so that a Max of 0 still ends at 1: 5 becomes 0, then 1. The
        // caller sees the result through the reference.
        if (value > max)
            value = max;
        if (value <= 0)
            value = 1;
        field = value;
        paint();
        q->notifyChanged(name);
    }
    void step(float by)
    {
        // letValue() needs a variable to write its limited result to: a step of 10 from 95 with
        // Max 100 lands on 100.
        float v = value + by;
        q->letValue(v);
    }
};

QorScrollBar::QorScrollBar(QWidget *parent)
    : QorControl(parent)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("QorScrollBar"));
    QFont windowFont(QStringLiteral("Webdings"));
    windowFont.setPointSizeF(9.75);
    windowFont.setBold(true);
    setFont(windowFont);
    // Without tracking, moves arrive only while a button is held, and the hand cursor would not
    // follow the pointer.
    setMouseTracking(true);
    resize(270 / 15, 1545 / 15);
    d->timer.setInterval(kRepeatTimerInterval);
    connect(&d->timer, &QTimer::timeout, this, [this] { repeatTimerTick(); });
}

QorScrollBar::~QorScrollBar() = default;

void QorScrollBar::Private::paint()
{
    // The field itself is changed, so the divisions below never see 0 and Max() reads 1
    // afterwards.
    if (max == 0)
        max = 1;
    // T is the length of the track: each end gives up 17 rows to a button and its border, so a
    // height of 103 leaves 69.
    const int W = q->width(), H = q->height(), T = H - 34;
    const OleColor s1 = ShadeColor(backColor, 176, 1), s2 = ShadeColor(backColor, 192, 1), s3 = ShadeColor(backColor, 208, 1);
    q->Cls();
    q->Line(0, 0, W - 1, H - 1, foreColor, FilledBox);
    q->Line(0, 0, W - 1, H - 1, backColor, Box);
    upArrow = QRect(QPoint(0, 0), QPoint(W - 1, 15));
    downArrow = QRect(QPoint(0, H - 17), QPoint(W - 1, H - 1));
    q->Line(1, 1, W - 2, 15, s1, FilledBox);
    q->Line(1, H - 16, W - 2, H - 2, s1, FilledBox);
    q->Line(0, 16, W - 1, H - 17, backColor, Box);
    q->Line(W - 2, 1, W - 2, 15, s2);
    q->Line(W - 3, 1, W - 3, 14, s3);
    q->Line(1, 14, W - 2, 14, s2);
    q->Line(W - 2, H - 16, W - 2, H - 2, s2);
    q->Line(W - 3, H - 16, W - 3, H - 3, s3);
    q->Line(1, H - 3, W - 2, H - 3, s2);
    // The arrow glyphs, centred on the buttons' faces.
    const int centre = (W - 1) / 2;
    drawArrowTriangle(q->canvas(), centre, 6, true, toQRgb(foreColor));
    drawArrowTriangle(q->canvas(), centre, H - 11, false, toQRgb(foreColor));
    // The thumb, in 32 bits and kept inside the track whatever the range.
    const int track = std::max(0, T);
    int length, offset;
    if (size == max) {
        length = track;
        offset = 0;
    } else {
        // With T 69, Size 10 and Max 100 the length is 6.9, rounded to 7; Value 45 gives the
        // offset 62 * 45 / 100 = 27.9, rounded to 28, so the thumb runs from row 44 to row 52. The
        // clamps matter while letMax() has lowered Max but not yet Size, and when the control is
        // less than 34 pixels high.
        length = std::clamp(roundToInt(double(size) / max * T), 0, track);
        offset = std::clamp(roundToInt(double(T - length) * value / max), 0, track - length);
    }
    thumb = QRect(QPoint(0, offset + 16), QPoint(W - 1, offset + length + 17));
    const int top = thumb.top(), bottom = thumb.bottom();
    q->Line(0, top, W - 1, bottom, s1, FilledBox);
    q->Line(0, top, W - 1, bottom, backColor, Box);
    q->Line(W - 2, top + 1, W - 2, bottom - 1, s2);
    q->Line(W - 3, top + 1, W - 3, bottom - 2, s3);
    q->Line(1, bottom - 2, W - 2, bottom - 2, s2);
    q->update();
}

OleColor QorScrollBar::BackColor() const
{
    return d->backColor;
}

void QorScrollBar::letBackColor(OleColor value)
{
    d->backColor = value;
    d->paint();
    notifyChanged(QStringLiteral("BackColor"));
}

OleColor QorScrollBar::ForeColor() const
{
    return d->foreColor;
}

void QorScrollBar::letForeColor(OleColor value)
{
    d->foreColor = value;
    d->paint();
    notifyChanged(QStringLiteral("ForeColor"));
}

float QorScrollBar::Value() const
{
    return d->value;
}

void QorScrollBar::letValue(float &value)
{
    if (value > d->max)
        value = d->max;
    if (value < 0)
        value = 0;
    // Painting comes before the notification, so a listener finds a thumb rectangle that matches
    // the new value.
    d->value = value;
    d->paint();
    notifyChanged(QStringLiteral("Value"));
}

float QorScrollBar::Max() const
{
    return d->max;
}

void QorScrollBar::letMax(float &value)
{
    // Max is stored first because the two lets below limit against it. A Max of 0 ends as Max 1,
    // Value 0 and Size 1: the first repaint raises Max, and letStep() lifts Size.
    d->max = value;
    float v = value < d->value ? value : d->value;
    letValue(v);
    float s = value < d->size ? value : d->size;
    letSize(s);
    notifyChanged(QStringLiteral("Max"));
}

float QorScrollBar::Size() const
{
    return d->size;
}

void QorScrollBar::letSize(float &value)
{
    d->letStep(value, d->size, QStringLiteral("Size"));
}

float QorScrollBar::Change() const
{
    return d->change;
}

void QorScrollBar::letChange(float &value)
{
    d->letStep(value, d->change, QStringLiteral("Change"));
}

QRect QorScrollBar::upArrowRect() const
{
    return d->upArrow;
}

QRect QorScrollBar::downArrowRect() const
{
    return d->downArrow;
}

QRect QorScrollBar::thumbRect() const
{
    return d->thumb;
}

bool QorScrollBar::isDragging() const
{
    return d->dragging;
}

bool QorScrollBar::isRepeatTimerActive() const
{
    return d->timer.isActive();
}

void QorScrollBar::setRepeatProbe(const QorRepeatProbe &probe)
{
    d->probe = probe;
}

void QorScrollBar::mousePressEvent(QMouseEvent *event)
{
    const QorMouseArgs a(event);
    if (a.button != 1)
        return;
    const int x = roundToInt(a.x), y = roundToInt(a.y);
    // The press itself is the grab: nothing is captured beyond Qt's own press-to-release grab.
    d->timer.start();
    if (d->inside(d->thumb, x, y)) {
        d->dragging = true;
        // Keeps the cursor's place on the thumb so that it does not jump when the drag starts: a
        // press on row 48 with the top at 44 gives -4.
        d->grabOffset = float(d->thumb.top()) - a.y;
        d->paint();
    } else if (d->onNoPart(x, y)) {
        if (a.y > d->thumb.bottom()) {
            d->step(d->size);
            // The stamp starts the wait before this step repeats; the step above has already been
            // made.
            d->pageDownStamp = d->probe.now();
        } else {
            d->step(-d->size);
            d->pageUpStamp = d->probe.now();
        }
    } else if (d->inside(d->upArrow, x, y)) {
        d->step(-d->change);
        d->upArrowStamp = d->probe.now();
    } else if (d->inside(d->downArrow, x, y)) {
        d->step(d->change);
        d->downArrowStamp = d->probe.now();
    }
}

void QorScrollBar::mouseMoveEvent(QMouseEvent *event)
{
    const QorMouseArgs a(event);
    const int x = roundToInt(a.x), y = roundToInt(a.y);
    if (d->inside(d->thumb, x, y) || d->dragging || d->inside(d->upArrow, x, y) || d->inside(d->downArrow, x, y))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    // Only a drag that began on the thumb moves it: the thumb's top follows the cursor, so
    // both ends of the track give 0 and Max.
    if (!d->dragging || a.button != 1)
        return;
    const int T = height() - 34;
    const int span = T - (d->thumb.bottom() - d->thumb.top() - 1); // the thumb's free travel: T - L
    // A thumb that fills the track has no free travel, and the division below would be by zero.
    if (T <= 0 || span <= 0)
        return;
    // With a grab offset of -4 and a span of 62, row 58 gives (58 - 4 - 16) / 62 * 100, about
    // 61.3; paint() turns that back into offset 38, which puts the top on row 54, four above the
    // cursor.
    float v = float((a.y + d->grabOffset - 16) / span * d->max);
    letValue(v);
}

void QorScrollBar::mouseReleaseEvent(QMouseEvent *event)
{
    const QorMouseArgs a(event);
    if (a.button != 1)
        return;
    d->timer.stop();
    const int x = roundToInt(a.x), y = roundToInt(a.y);
    const bool wasDragging = d->dragging;
    const bool onUp = d->inside(d->upArrow, x, y), onDown = d->inside(d->downArrow, x, y);
    // Every left release ends all repeats: a later hold elsewhere must not resume one.
    d->upArrowStamp = d->pageUpStamp = d->downArrowStamp = d->pageDownStamp = -1;
    d->dragging = false;
    if (wasDragging || onUp || onDown)
        d->paint();
}

void QorScrollBar::repeatTimerTick()
{
    // The button is asked for directly, so the repeat also ends when no release event has reached
    // this control.
    if (!d->probe.leftDown()) {
        d->timer.stop();
        return;
    }
    if (d->dragging)
        return;
    const QPoint p = d->probe.cursor(this);
    const float now = float(d->probe.now());
    // Repeating begins half a second after the press: a stamp of 10.0 is old once the clock passes
    // 10.5, and as it is not renewed, each later tick steps again. A cleared stamp needs its own
    // test, since -1 + 0.5 would count as old at once.
    const auto old = [now](double stamp) { return stamp != -1 && float(stamp + 0.5) < now; };
    // The stamp tells which part was pressed and the cursor must still be on it, so sliding from
    // one arrow to the other repeats nothing. Paging halts once the moving thumb reaches the
    // cursor.
    if (rect().contains(p) && d->onNoPart(p.x(), p.y())) {
        if (old(d->pageDownStamp) && p.y() > d->thumb.bottom())
            d->step(d->size);
        else if (old(d->pageUpStamp) && p.y() < d->thumb.top())
            d->step(-d->size);
    } else if (old(d->upArrowStamp) && d->inside(d->upArrow, p.x(), p.y())) {
        d->step(-d->change);
    } else if (old(d->downArrowStamp) && d->inside(d->downArrow, p.x(), p.y())) {
        d->step(d->change);
    }
}

void QorScrollBar::UserControl_Resize()
{
    // The arrow and thumb rectangles depend on the size, so hit tests would use the old places
    // without this repaint.
    d->paint();
}

void QorScrollBar::UserControl_InitProperties()
{
    // The lets take references, hence the variables. Max goes in first; otherwise 45 would be cut
    // to the Max in force.
    float max = 100, size = 10, change = 1, value = 45;
    letMax(max);
    letSize(size);
    letChange(change);
    letValue(value);
    letForeColor(kTrack);
    letBackColor(kHighlight);
}

void QorScrollBar::UserControl_ReadProperties(QorPropertyBag &bag)
{
    // Max first: the later lets clamp against it.
    float max = readSingle(bag, QStringLiteral("Max"), 100);
    letMax(max);
    float size = readSingle(bag, QStringLiteral("Size"), 10);
    letSize(size);
    float change = readSingle(bag, QStringLiteral("Change"), 1);
    letChange(change);
    float value = readSingle(bag, QStringLiteral("Value"), 45);
    letValue(value);
    letForeColor(readColor(bag, QStringLiteral("ForeColor"), kTrack));
    letBackColor(readColor(bag, QStringLiteral("BackColor"), kHighlight));
}

void QorScrollBar::UserControl_WriteProperties(QorPropertyBag &bag)
{
    // The defaults must stay equal to those UserControl_ReadProperties() passes for the same
    // names.
    bag.WriteProperty(QStringLiteral("Max"), d->max, 100.0f);
    bag.WriteProperty(QStringLiteral("Size"), d->size, 10.0f);
    bag.WriteProperty(QStringLiteral("Change"), d->change, 1.0f);
    bag.WriteProperty(QStringLiteral("Value"), d->value, 45.0f);
    bag.WriteProperty(QStringLiteral("ForeColor"), colorValue(d->foreColor), colorValue(kTrack));
    bag.WriteProperty(QStringLiteral("BackColor"), colorValue(d->backColor), colorValue(kHighlight));
}

} // namespace QorXp
