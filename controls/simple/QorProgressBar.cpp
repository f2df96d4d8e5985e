/*
 * Paints a progress control as a straight bar or a round dial, with a caption that can change
 * colour where the fill runs under it. Setters store into Private and end in Refresh, which copies
 * a cached background to the canvas and then draws fill and caption. Value changes go through
 * letValue, which clamps, rebuilds the caption text, repaints and raises the events; the range
 * setters and Inc, Dec, Reset and Complete rely on it. Refresh paints nothing until the init or
 * read step has set isReady, so properties can be loaded in bulk first.
 */
#include "QorProgressBar.h"

#include "QorModuleApi.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <limits>

namespace QorXp {

QObject *createQorProgressBar(QWidget *parent)
{
    return new QorProgressBar(parent);
}

namespace {

// These defaults serve the init, read and write steps alike. A changed default has to reach all
// three, or a new control and a loaded one would differ.
constexpr OleColor kDefaultBarColor = 0xC57A1F;
constexpr OleColor kDefaultBackColor = 0xEDF2F2;
// 37 is 32 + 4 + 1 in the caption flags below: single line, middle, centre.
constexpr qint32 kDefaultAlignment = 37;
const QString kDefaultMask = QStringLiteral("%Val");

// A double as the user's locale writes it: up to 15 significant digits, no grouping.
QString numberText(double v)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Fifteen digits hide binary rounding: 0.1 + 0.2 shows as 0.3. From sixteen integer digits on,
    // 'G' switches to an exponent.
    return locale.toString(v, 'G', 15);
}

// Text in a rectangle given as left, top, right (exclusive), bottom (exclusive), aligned
// by the single-line text flags of the caption (1 centre, 2 right, 4 middle, 8 bottom, 32
// single line); "&x" underlines x and "&&" shows one ampersand.
void drawCaption(QPainter &p, int left, int top, int right, int bottom, const QString &text, quint32 flags)
{
    // QRect takes a width and height, hence the subtractions. A control only a few pixels wide or
    // high gives an empty rectangle, and the caption is left out.
    const QRect r(left, top, right - left, bottom - top);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    // Right wins over centre when both flags are set, and bottom wins over middle. Without flag 32
    // the vertical flags are ignored and the text sits at the top.
    int align = (flags & 2) ? Qt::AlignRight : (flags & 1) ? Qt::AlignHCenter : Qt::AlignLeft;
    if (flags & 32)
        align |= (flags & 8) ? Qt::AlignBottom : (flags & 4) ? Qt::AlignVCenter : Qt::AlignTop;
    else
        align |= Qt::AlignTop;
    // The font strategy and the narrower clip must not leak to the caller, which draws again with
    // the same painter.
    p.save();
    // Plain glyph pixels: each one takes exactly the caption colour of its side of the fill.
    QFont f = p.font();
    f.setStyleStrategy(QFont::NoAntialias);
    p.setFont(f);
    // Intersecting keeps the clip the caller has set. Replacing it would let each pass of a
    // two-colour caption paint the whole text, and the second colour would cover the first.
    p.setClipRect(r, Qt::IntersectClip);
    p.drawText(r, align | Qt::TextShowMnemonic | Qt::TextSingleLine, text);
    p.restore();
}

// A GDI-style rectangle (right and bottom exclusive) as a region.
QRegion rectRegion(int left, int top, int right, int bottom)
{
    // A side that comes out negative, as the fill length can on a control under 4 pixels, becomes
    // an empty region.
    return QRegion(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

} // namespace

// State behind the properties plus the cached images. Everything starts at zero or false, so the
// range is closed and nothing is painted until the init or read step has run.
struct QorProgressBar::Private {
    explicit Private(QorProgressBar *owner)
        : q(owner)
    {
    }

    void buildBuffers();
    void releaseBuffers();
    void drawBar(QPainter &p);
    void drawRound(QPainter &p);
    void runInitProperties();
    void applyResize();
    // Takes the number by value because letValue writes the clamped result back through its
    // reference. Besides rebuilding captionText it repeats the Value notification and the Change
    // event, and also CompleteEvent or ResetEvent when the value stands at a bound.
    void reapplyValue(double v)
    {
        q->letValue(v);
    }

    QorProgressBar *const q;
    double value = 0, min = 0, max = 0;
    // captionColor counts only while useCaptionColor is set; otherwise the caption is painted in
    // barColor and backColor.
    OleColor barColor = 0, backColor = 0, captionColor = 0;
    bool useCaptionColor = false, showCaption = false, smooth = false;
    qint32 offsetX = 0, offsetY = 0, captionType = 0, alignment = 0, progressType = 0, direction = 0;
    QString captionMask;
    double startAngle = 0;
    // The finished caption as last built by Caption(); the drawing methods use this copy and do
    // not format numbers themselves.
    QString captionText;
    // While false, Refresh returns at once, yet setters still store, notify and raise events.
    bool isReady = false;
    // Set when the caption and both images must be rebuilt. It survives a Refresh that returned
    // early, so the first real one picks it up.
    bool layoutChanged = false;
    // backBuffer is the frame and shaded background at full size. barBuffer is the fill's shading:
    // for a bar, a strip one pixel thick to be stretched; for the dial, a full-size image.
    QImage backBuffer, barBuffer;
    bool buffersBuilt = false;
    int buildCount = 0;
};

QorProgressBar::QorProgressBar(QWidget *parent)
    : QorControl(parent)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("QorProgressBar"));
    setWindowForeColor(kDefaultBarColor);
    // 320 by 25 pixels.
    resize(4800 / 15, 375 / 15);
}

QorProgressBar::~QorProgressBar() = default;

bool QorProgressBar::UseCaptionColor() const
{
    return d->useCaptionColor;
}

void QorProgressBar::letUseCaptionColor(bool value)
{
    d->useCaptionColor = value;
    notifyChanged(QStringLiteral("UseCaptionColor"));
    Refresh();
}

qint32 QorProgressBar::CaptionOffsetY() const
{
    return d->offsetY;
}

void QorProgressBar::letCaptionOffsetY(qint32 value)
{
    d->offsetY = value;
    notifyChanged(QStringLiteral("CaptionOffsetY"));
    Refresh();
}

qint32 QorProgressBar::CaptionOffsetX() const
{
    return d->offsetX;
}

void QorProgressBar::letCaptionOffsetX(qint32 value)
{
    d->offsetX = value;
    notifyChanged(QStringLiteral("CaptionOffsetX"));
    Refresh();
}

OleColor QorProgressBar::CaptionColor() const
{
    return d->captionColor;
}

// Setting a colour also switches it on. Code that wants the colour stored but unused must call
// letUseCaptionColor(false) afterwards, as the init and read steps do.
void QorProgressBar::letCaptionColor(OleColor value)
{
    d->useCaptionColor = true;
    d->captionColor = value;
    notifyChanged(QStringLiteral("CaptionColor"));
    Refresh();
}

qint32 QorProgressBar::ProgressType() const
{
    return d->progressType;
}

// The stored direction is passed through letDirection again because bar and dial accept different
// ones: a clockwise dial turned into a bar fills to the right. applyResize then gives the window
// the mask, and for a dial the square size, of the new type.
void QorProgressBar::letProgressType(qint32 value)
{
    d->progressType = value;
    notifyChanged(QStringLiteral("ProgressType"));
    letDirection(d->direction);
    d->applyResize();
}

qint32 QorProgressBar::Direction() const
{
    return d->direction;
}

// Keeps the direction in step with progressType, which must therefore be set first. A bar replaces
// the two turning directions by DirectionRight; a dial replaces everything else by ClockWise.
void QorProgressBar::letDirection(qint32 value)
{
    if (d->progressType == TypeBar) {
        if (value == ClockWise || value == CounterClockWise)
            value = DirectionRight;
    } else if (value != ClockWise && value != CounterClockWise) {
        value = ClockWise;
    }
    d->direction = value;
    notifyChanged(QStringLiteral("Direction"));
    // The templates are shaded along rows or columns depending on the direction, so they have to
    // be built anew.
    d->layoutChanged = true;
    Refresh();
}

qint32 QorProgressBar::CaptionAlignment() const
{
    return d->alignment;
}

void QorProgressBar::letCaptionAlignment(qint32 value)
{
    d->alignment = value;
    notifyChanged(QStringLiteral("CaptionAlignment"));
    Refresh();
}

bool QorProgressBar::ShowCaption() const
{
    return d->showCaption;
}

void QorProgressBar::letShowCaption(bool value)
{
    d->showCaption = value;
    notifyChanged(QStringLiteral("ShowCaption"));
    Refresh();
}

bool QorProgressBar::SmoothScrolling() const
{
    return d->smooth;
}

void QorProgressBar::letSmoothScrolling(bool value)
{
    d->smooth = value;
    notifyChanged(QStringLiteral("SmoothScrolling"));
    Refresh();
}

OleColor QorProgressBar::BarColor() const
{
    return d->barColor;
}

void QorProgressBar::letBarColor(OleColor value)
{
    d->barColor = value;
    notifyChanged(QStringLiteral("BarColor"));
    // Both images hold shades computed from the colours; kept, they would go on showing the old
    // one.
    d->releaseBuffers();
    Refresh();
}

OleColor QorProgressBar::BackColor() const
{
    return d->backColor;
}

void QorProgressBar::letBackColor(OleColor value)
{
    d->backColor = value;
    setWindowBackColor(value);
    notifyChanged(QStringLiteral("BackColor"));
    d->releaseBuffers();
    Refresh();
}

qint32 QorProgressBar::StartAngle() const
{
    return qint32(d->startAngle);
}

void QorProgressBar::letStartAngle(qint32 value)
{
    d->startAngle = value;
    notifyChanged(QStringLiteral("StartAngle"));
    // A bar does not use the angle, so it is only stored; the dial reads it at its next drawing.
    if (d->progressType == TypeRound) {
        d->releaseBuffers();
        Refresh();
    }
}

void QorProgressBar::setFont_(const QFont &value)
{
    setFont(value);
    notifyChanged(QStringLiteral("Font"));
    d->layoutChanged = true;
    Refresh();
    d->reapplyValue(d->value);
}

QString QorProgressBar::CaptionMask() const
{
    return d->captionMask;
}

void QorProgressBar::letCaptionMask(const QString &value)
{
    d->captionMask = value;
    notifyChanged(QStringLiteral("CaptionMask"));
    // Goes through letValue because that is where captionText is rebuilt from the mask; a plain
    // Refresh would paint the old text.
    d->reapplyValue(d->value);
    Refresh();
}

qint32 QorProgressBar::CaptionType() const
{
    return d->captionType;
}

void QorProgressBar::letCaptionType(qint32 value)
{
    d->captionType = value;
    notifyChanged(QStringLiteral("CaptionType"));
    d->reapplyValue(d->value);
    d->layoutChanged = true;
    Refresh();
}

void QorProgressBar::letUseDefaultProperties(bool value)
{
    // True resets every property to its default at once, with the notifications of each setter;
    // false does nothing.
    if (value)
        d->runInitProperties();
}

double QorProgressBar::Value() const
{
    return d->value;
}

double QorProgressBar::Max() const
{
    return d->max;
}

double QorProgressBar::Min() const
{
    return d->min;
}

// Clamps into Min..Max and hands the result back through the argument: with 0..100, a caller
// passing 130 finds 100 in its variable. The lower bound is tested last.
void QorProgressBar::letValue(double &value)
{
    // A NaN lies in no range: it takes the lower bound, as a value below the range does.
    if (std::isnan(value))
        value = d->min;
    if (value > d->max)
        value = d->max;
    if (value < d->min)
        value = d->min;
    d->value = value;
    // After the store, since Caption() formats the stored value and not the argument.
    d->captionText = Caption();
    notifyChanged(QStringLiteral("Value"));
    Refresh();
    // The events follow the repaint, so a handler finds the new state already drawn. They depend
    // on where the value stands, not on a change: writing Max twice raises CompleteEvent twice.
    if (d->max == d->value)
        Q_EMIT CompleteEvent();
    if (d->value == d->min)
        Q_EMIT ResetEvent();
    // A handler may write the stored value through its argument.
    Q_EMIT Change(d->value);
}

namespace {
// The least bound above `x`: one more, or for numbers too large for a step of one to show, the
// next number a double holds, so that the range never closes.
double boundAbove(double x)
{
    // 5 gives 6. 1e17 + 1 rounds back to 1e17, so there the next double, 1e17 + 16, is taken.
    return x + 1 > x ? x + 1 : std::nextafter(x, std::numeric_limits<double>::infinity());
}
} // namespace

// Keeps Max above Min by moving the new Max: with Min 0, a Max of -5 becomes 1, and the caller's
// variable shows it. The value is then pulled down to the new bound if it lies above.
void QorProgressBar::letMax(double &value)
{
    if (std::isnan(value) || std::isnan(d->min))
        return; // no range can be made of it
    // Written as a negated test so that a NaN difference, from two equal infinities, also counts
    // as no range.
    if (!(value - d->min > 0))
        value = boundAbove(d->min);
    d->max = value;
    notifyChanged(QStringLiteral("Max"));
    d->reapplyValue(std::min(d->value, value));
    d->layoutChanged = true;
    Refresh();
}

// Here the new Min stands and Max gives way: Min 200 against Max 100 makes Max 201 and lifts a
// lower value to 200. Max changes without a notification of its own.
void QorProgressBar::letMin(double &value)
{
    if (std::isnan(value))
        return;
    if (!(d->max - value > 0))
        d->max = boundAbove(value);
    d->min = value;
    notifyChanged(QStringLiteral("Min"));
    d->reapplyValue(std::max(d->value, value));
    d->layoutChanged = true;
    Refresh();
}

namespace {
// Value less Min over Max less Min, each taken by halves: a range such as -1e308..1e308 is wider
// than a double holds, its half is not. Halving is exact, so every other range gives the same
// quotient as the plain formula. `scale` multiplies the numerator first (the percent caption
// wants 57 * 100 / 100, not 57 / 100 * 100).
double rangeQuotient(double value, double min, double max, double scale = 1)
{
    // For 0 in -1e308..1e308 the plain width overflows to infinity; by halves it is 5e307 / 1e308
    // = 0.5.
    const double low = min / 2;
    return (value / 2 - low) * scale / (max / 2 - low);
}
} // namespace

// The filled part of the range as 0 to 1, on which both the bar and the dial base their size. A
// closed range counts as empty, which avoids a division by zero.
double QorProgressBar::share() const
{
    if (!(d->max > d->min))
        return 0;
    const double s = rangeQuotient(d->value, d->min, d->max);
    // Infinite bounds (late binding can set them) or a NaN a Change handler wrote: full at the
    // top, empty anywhere else; never a NaN that would become a pixel edge.
    if (std::isnan(s))
        return d->value >= d->max ? 1 : 0;
    // A Change handler can store a number outside the range without passing through letValue; the
    // clamp keeps the fill inside the frame.
    return std::clamp(s, 0.0, 1.0);
}

// Builds the text from the mask and the current numbers. It can change state: a closed range is
// opened through letMax, which sets the value again and so calls this method once more, now with a
// valid range.
QString QorProgressBar::Caption()
{
    if (!(d->max > d->min) && !std::isnan(d->min)) {
        double m = boundAbove(d->min);
        letMax(m);
    }
    QString v;
    switch (d->captionType) {
    case PercentInt: {
        // The product before the division: 57 * 100 / 100 is 57, 57 / 100 * 100 is not.
        double percent = rangeQuotient(d->value, d->min, d->max, 100);
        if (!std::isfinite(percent)) // the product overflowed
            percent = share() * 100;
        // Rounds down, so 100% appears only at the full value: 2 of 0..3 gives 66%, and 99.9 of
        // 0..100 gives 99%.
        v = numberText(std::clamp(std::floor(percent), 0.0, 100.0)) + QLatin1Char('%');
        break;
    }
    case PercentDec: {
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        // Two fixed decimals, rounded: 2 of 0..3 gives 66.67% where the locale uses a point.
        v = locale.toString(share() * 100, 'f', 2) + QLatin1Char('%');
        break;
    }
    case ValueOnly:
        v = numberText(d->value);
        break;
    case Steps:
        // Only the value is cut to a whole number: 2.7 with Max 10 reads 2/10.
        v = numberText(std::floor(d->value)) + QLatin1Char('/') + numberText(d->max);
        break;
    // An unlisted type leaves v empty, so %Val vanishes from the text.
    default:
        break;
    }
    QString text = d->captionMask;
    text.replace(QLatin1String("%Max"), numberText(d->max), Qt::CaseInsensitive);
    text.replace(QLatin1String("%Min"), numberText(d->min), Qt::CaseInsensitive);
    // Last, because v may end in a percent sign. With the mask "%ValMax" an earlier replacement
    // could give "50%Max", whose tail would then be taken for the Max mark.
    text.replace(QLatin1String("%Val"), v, Qt::CaseInsensitive);
    return text;
}

QString QorProgressBar::captionText() const
{
    return d->captionText;
}

int QorProgressBar::bufferBuilds() const
{
    return d->buildCount;
}

// Length of one block along the fill when scrolling is not smooth. A width of 320 gives 16; a
// height of 100 gives 96 / 20 = 4, as the vertical case first takes off the frame. Under 5 pixels
// the result can be 0.
int QorProgressBar::blockSize() const
{
    const int w = width(), h = height();
    if (d->direction == DirectionUp || d->direction == DirectionDown)
        return h >= 100 ? (h - 4) / 20 : h >= 50 ? (h - 4) / 10 : (h - 4) / 5;
    return w >= 100 ? w / 20 : w >= 50 ? w / 10 : w / 5;
}

void QorProgressBar::Inc()
{
    double step = 1;
    Inc(step);
}

// letValue does the clamping, so a step past Max stops there and raises CompleteEvent. The
// caller's step is not altered.
void QorProgressBar::Inc(double &step)
{
    double v = d->value + step;
    letValue(v);
}

void QorProgressBar::Dec()
{
    double step = 1;
    Dec(step);
}

void QorProgressBar::Dec(double &step)
{
    double v = d->value - step;
    letValue(v);
}

void QorProgressBar::Reset()
{
    double v = d->min;
    letValue(v);
}

void QorProgressBar::Complete()
{
    double v = d->max;
    letValue(v);
}

// Only drops the images; the next Refresh that gets past isReady builds them again.
void QorProgressBar::Private::releaseBuffers()
{
    backBuffer = QImage();
    barBuffer = QImage();
    buffersBuilt = false;
}

// Renders the parts that do not depend on the value, so that a moving value costs only copies.
// buildCount counts the runs, and bufferBuilds() reports it.
void QorProgressBar::Private::buildBuffers()
{
    const int w = q->width(), h = q->height();
    ++buildCount;
    buffersBuilt = true;
    const auto shade = [](OleColor c, int n) { return toQRgb(ShadeColor(c, n, 0)); };
    const QRgb frameLight = toQRgb(ShadeColor(backColor, 1.2, 2));
    const QRgb frameDark = toQRgb(ShadeColor(backColor, 0.6, 2));
    // At least one pixel each way, because a QImage of zero size is null and cannot be painted on.
    backBuffer = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    backBuffer.fill(toQRgb(backColor));
    // Shading changes from row to row for a horizontal bar and for the dial, and from column to
    // column for a vertical bar, so it always runs across the fill.
    const bool rows = direction == DirectionRight || direction == DirectionLeft || direction == ClockWise || direction == CounterClockWise;
    {
        QPainter p(&backBuffer);
        p.setRenderHint(QPainter::Antialiasing, false);
        if (progressType != TypeBar) {
            p.setPen(QPen(QColor(frameDark), 3));
            p.setBrush(Qt::white);
            p.drawEllipse(QRect(0, 0, w - 1, h - 1));
            // The shading below is drawn as straight lines over the full width; the elliptical
            // clip keeps them inside the dial.
            p.setClipRegion(QRegion(QRect(1, 1, w - 2, h - 2), QRegion::Ellipse));
        } else {
            // The light inner frame first, then the dark outer one; the shading below
            // repaints the inner frame's top and left sides.
            p.setPen(QColor(frameLight));
            p.drawRect(1, 1, w - 3, h - 3);
            p.setPen(QColor(frameDark));
            p.drawRect(0, 0, w - 1, h - 1);
        }
        if (rows) {
            // Stops at h - 3, and the lines at w - 3, so the light frame's bottom and right sides
            // at h - 2 and w - 2 survive.
            for (int i = 1; i <= h - 3; ++i) {
                p.setPen(QColor(shade(backColor, -i)));
                if (w - 3 >= 1)
                    p.drawLine(1, i, w - 3, i);
            }
        } else {
            for (int i = 1; i <= w - 3; ++i) {
                p.setPen(QColor(shade(backColor, -i)));
                if (h - 3 >= 1)
                    p.drawLine(i, 1, i, h - 3);
            }
        }
    }
    if (progressType != TypeBar) {
        // The sector is copied from this template over the whole client area, so the
        // template covers all of it.
        barBuffer = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
        for (int i = 0; i < barBuffer.height(); ++i) {
            const QRgb c = shade(barColor, -i);
            for (int x = 0; x < barBuffer.width(); ++x)
                barBuffer.setPixel(x, i, c);
        }
    } else if (direction == DirectionRight || direction == DirectionLeft) {
        if (h - 4 > 0) {
            // One column is enough, as each row has a single shade; drawBar stretches it to the
            // needed length. The 4 pixels taken off are the two frame lines on each side.
            barBuffer = QImage(1, h - 4, QImage::Format_RGB32);
            for (int i = 0; i < h - 4; ++i)
                barBuffer.setPixel(0, i, shade(barColor, -i));
        }
    } else if (direction == DirectionUp || direction == DirectionDown) {
        if (w - 4 > 0) {
            barBuffer = QImage(w - 4, 1, QImage::Format_RGB32);
            for (int k = 0; k < w - 4; ++k)
                barBuffer.setPixel(k, 0, shade(barColor, -(k + 1)));
        }
    }
}

// Copies the template stretched into (x, y, width, height) of the image.
static void stretchTemplate(QPainter &p, const QImage &strip, int x, int y, int width, int height)
{
    // The strip is null when the control is too small to have an inside, and the length is 0 for
    // an empty bar.
    if (strip.isNull() || width <= 0 || height <= 0)
        return;
    // Fast scaling repeats pixels without blending, so the shades stay exactly those of the
    // template.
    p.drawImage(QPoint(x, y), strip.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

// Draws the fill, then the caption, onto the canvas. The painter passed in is ended here on every
// path, because Qt allows one active painter per device and the later steps open their own.
void QorProgressBar::Private::drawBar(QPainter &p)
{
    const int w = q->width(), h = q->height();
    const OleColor highlight = ShadeColor(barColor, 80, 1);
    const double s = q->share();
    double fill = 0;
    int fl = 0, ft = 0, fr = 0, fb = 0;
    switch (direction) {
    case DirectionRight:
        // At 320 pixels wide and half full this is 316 * 0.5 = 158.
        fill = (w - 4) * s;
        fl = 2, ft = 2, fr = roundToInt(fill), fb = h - 3;
        break;
    case DirectionLeft:
        fill = (w - 4) * s;
        fl = roundToInt(w - 2 - fill), ft = 2, fr = w - 3, fb = h - 3;
        break;
    case DirectionDown:
        fill = (h - 4) * s;
        fl = 2, ft = 2, fr = w - 3, fb = roundToInt(fill);
        break;
    case DirectionUp:
        fill = (h - 4) * s;
        fl = 2, ft = roundToInt(h - 2 - fill), fr = w - 3, fb = h - 3;
        break;
    default:
        break;
    }
    const bool horizontal = direction == DirectionRight || direction == DirectionLeft;
    const bool vertical = direction == DirectionUp || direction == DirectionDown;
    const int length = roundToInt(fill);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    if (horizontal || vertical) {
        if (smooth) {
            if (horizontal) {
                stretchTemplate(p, barBuffer, fl, ft, length, h - 4);
                p.end();
                q->Line(fl, ft, fr, ft, highlight);
                q->Line(fl, fb, fr, fb, highlight);
            } else {
                stretchTemplate(p, barBuffer, fl, ft, fr - fl, fb - ft);
                p.end();
                q->Line(fl, ft, fl, fb, highlight);
                q->Line(fr, ft, fr, fb, highlight);
            }
        } else {
            int b = q->blockSize();
            // One more than the block, which leaves a one-pixel gap. It is at least 1 in size even
            // for a block of 0, so the loop below always advances.
            int start = 0, end = 0, step = b + 1;
            switch (direction) {
            case DirectionRight:
            case DirectionDown:
                // With 320 pixels at half fill, b is 16 and the step 17: blocks start at 2, 19 and
                // so on up to 155, the last start not beyond 158. The last block may reach past
                // the exact fill.
                start = 2, end = length;
                break;
            case DirectionLeft:
                start = w - 4 - b, end = roundToInt(w - 4 - fill - b), step = -(b + 1);
                break;
            case DirectionUp:
                start = h - 4 - b, end = roundToInt(h - 4 - fill - b), step = -(b + 1);
                break;
            }
            p.end();
            // Left and Up count down past the inner edge at full fill; their last block
            // is cut there instead of painting over the frame.
            const int innerStart = 2;
            // One block: the template stretched over it and the two highlight edges.
            const auto block = [&](int from, int length) {
                QPainter bp(&q->canvas());
                bp.setCompositionMode(QPainter::CompositionMode_Source);
                if (horizontal) {
                    stretchTemplate(bp, barBuffer, from, ft, length, h - 4);
                    bp.end();
                    q->Line(from, ft, from + length, ft, highlight);
                    q->Line(from, fb, from + length, fb, highlight);
                } else {
                    stretchTemplate(bp, barBuffer, fl, from, w - 4, length);
                    bp.end();
                    q->Line(fl, from, fl, from + length, highlight);
                    q->Line(fr, from, fr, from + length, highlight);
                }
            };
            for (int pos = start; step > 0 ? pos <= end : pos >= end; pos += step) {
                // At full fill to the left with 320 pixels, the last start is -6: 8 of the 16
                // pixels lie before the inner edge, so a block of 8 is drawn at 2.
                if (step < 0 && pos < innerStart) {
                    if (b - (innerStart - pos) > 0)
                        block(innerStart, b - (innerStart - pos));
                    continue;
                }
                // Cuts the last block at the far inner edge. At full fill with 320 pixels it
                // starts at 308 and 308 + 16 passes 316, so b becomes 320 - 2 - 308 = 10. The step
                // keeps its old size, and no further start fits.
                if (horizontal ? direction == DirectionRight && float(w - 4) < float(pos + b) : float(h - 4) < float(pos + b))
                    b = (horizontal ? w : h) - 2 - pos;
                block(pos, b);
            }
        }
    } else {
        p.end();
    }
    if (!showCaption)
        return;
    QPainter tp(&q->canvas());
    tp.setFont(q->font());
    // One colour is enough here: blocks leave gaps that would break up two-coloured letters, and a
    // chosen caption colour holds on both sides. The offsets apply only to the two-colour caption
    // further down.
    if (!smooth || useCaptionColor || !(horizontal || vertical)) {
        tp.setPen(toQColor(captionColor));
        drawCaption(tp, 2, 2, w - 4, h - 4, captionText, quint32(alignment));
        return;
    }
    // Two colours: the letters over the fill take the background colour and those over the
    // background the bar colour; a letter cut by the edge shows both.
    const int l = length;
    QRegion first, second;
    OleColor firstColour = backColor, secondColour = barColor;
    // Splits the control at the edge of the fill. At 320 pixels half full to the left, the line is
    // at 320 - 2 - 158 = 160, with the bar colour before it and the background colour after it.
    switch (direction) {
    case DirectionRight:
        first = rectRegion(0, 0, l, h), second = rectRegion(l, 0, w, h);
        break;
    case DirectionLeft:
        first = rectRegion(0, 0, w - 2 - l, h), second = rectRegion(w - 2 - l, 0, w, h);
        firstColour = barColor, secondColour = backColor;
        break;
    case DirectionUp:
        first = rectRegion(0, 0, w, h - 2 - l), second = rectRegion(0, h - 2 - l, w, h);
        firstColour = barColor, secondColour = backColor;
        break;
    case DirectionDown:
        first = rectRegion(0, 0, w, l), second = rectRegion(0, l, w, h);
        break;
    }
    // A caption moved by the control's size or more is out of view whichever the offset; held
    // there, the rectangle's edges stay within an int.
    const int x = std::clamp(offsetX, -w, w), y = std::clamp(offsetY, -h, h);
    // The same text is drawn twice at the same place, each time clipped to one side, so the halves
    // of a cut letter meet exactly.
    tp.setClipRegion(first);
    tp.setPen(toQColor(firstColour));
    drawCaption(tp, 2 + x, 2 + y, w - 4 + x, h - 4 + y, captionText, quint32(alignment));
    tp.setClipRegion(second);
    tp.setPen(toQColor(secondColour));
    drawCaption(tp, 2 + x, 2 + y, w - 4 + x, h - 4 + y, captionText, quint32(alignment));
}

namespace {
// Collects the points given to lineTo instead of drawing them, so that the arc can be turned into
// a region.
struct PolygonPen : QorPen {
    QPolygon polygon;
    void lineTo(QPoint point) override { polygon << point; }
};
} // namespace

// Fills a sector from the centre and draws the caption once inside and once outside it. It ignores
// smooth, the caption offsets and showCaption, and leaves the painter for Refresh to end.
void QorProgressBar::Private::drawRound(QPainter &p)
{
    const int w = q->width(), h = q->height();
    const double sweep = q->share() * 360;
    PolygonPen pen;
    const QPoint centre(roundToInt(w / 2.0), roundToInt(h / 2.0));
    // The polygon runs from the centre along the arc and back to the centre, which makes a pie
    // slice. A quarter of the range gives a sweep of 90 degrees, taken negative for
    // counterclockwise.
    pen.polygon << centre;
    // A whole turn more or less is the same dial. The host keeps the angle it set; only the arc
    // gets it within a turn, where its float angles stay small and exact (far past 2^24 a float
    // step no longer moves the angle and the arc never ends).
    const double dial = std::fmod(startAngle, 360.0);
    DrawArc(pen, centre.x(), centre.y(), roundToInt(w / 2.0), float(dial), float(direction == CounterClockWise ? -sweep : sweep));
    pen.polygon << centre;
    // An empty dial gets an empty region outright, without relying on what a polygon of zero sweep
    // would cover.
    const QRegion sector = sweep == 0 ? QRegion() : QRegion(pen.polygon, Qt::WindingFill);
    const QRegion full(0, 0, w, h);
    p.setClipRegion(sector);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    if (!sector.isEmpty())
        p.drawImage(0, 0, barBuffer);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setFont(q->font());
    p.setPen(toQColor(useCaptionColor ? captionColor : backColor));
    if (!sector.isEmpty())
        drawCaption(p, 2, 2, w - 4, h - 4, captionText, quint32(alignment));
    // The sector lies within the full area, so the exclusive-or leaves just the unfilled rest.
    p.setClipRegion(full.xored(sector));
    p.setPen(toQColor(useCaptionColor ? captionColor : barColor));
    drawCaption(p, 2, 2, w - 4, h - 4, captionText, quint32(alignment));
}

// Redraws the whole canvas: the caption and images are renewed first if needed, then background,
// fill and caption go on in that order, and update() asks Qt to show the result.
void QorProgressBar::Refresh()
{
    if (!d->isReady)
        return;
    // Opens a closed range directly, without the notification and events that letMax would raise
    // in the middle of a repaint.
    if (d->max - d->min == 0)
        d->max = d->min + 1;
    // The flag is cleared only here, after the isReady test, so changes made while loading are not
    // lost.
    if (d->layoutChanged) {
        d->captionText = Caption();
        d->layoutChanged = false;
        d->releaseBuffers();
    }
    Cls();
    // The size test catches a resize that did not go through applyResize.
    if (!d->buffersBuilt || d->backBuffer.size() != size())
        d->buildBuffers();
    QPainter p(&canvas());
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, d->backBuffer);
    if (d->progressType == TypeBar)
        d->drawBar(p);
    else
        d->drawRound(p);
    if (p.isActive())
        p.end();
    update();
}

// Fits the window mask to the type and repaints. A dial is made square by its width: 120 by 80
// becomes 120 by 120.
void QorProgressBar::Private::applyResize()
{
    layoutChanged = true;
    const int w = q->width(), h = q->height();
    if (progressType == TypeRound) {
        q->setMask(QRegion(QRect(0, 0, w - 1, h - 1), QRegion::Ellipse));
        if (w != h) {
            q->resize(w, w);
            // A shown control has just run this step again for its new size; a hidden one
            // gets that resize only when shown, so it draws the square now.
            if (q->isVisible())
                return;
            q->setMask(QRegion(QRect(0, 0, w - 1, w - 1), QRegion::Ellipse));
        }
    } else {
        q->setMask(QRegion(0, 0, std::max(0, w - 1), std::max(0, h - 1)));
    }
    q->Refresh();
}

void QorProgressBar::UserControl_Resize()
{
    d->applyResize();
}

void QorProgressBar::UserControl_Show()
{
    // Forces fresh images at the next Refresh once the control is shown.
    d->releaseBuffers();
}

// Gives every property its default through the setters, so their checks and notifications apply.
// With isReady off the many Refresh calls do nothing, and the one at the end paints once.
void QorProgressBar::Private::runInitProperties()
{
    isReady = false;
    double n = 0, m = 100, v = 50;
    // The range comes before the value: with Min and Max still 0, letValue would clamp 50 to 0.
    q->letMin(n);
    q->letMax(m);
    q->letValue(v);
    q->letBackColor(kDefaultBackColor);
    q->letBarColor(kDefaultBarColor);
    q->letShowCaption(true);
    q->letCaptionColor(0);
    // Must follow letCaptionColor, which turns the flag on.
    q->letUseCaptionColor(false);
    q->setFont_(q->site().ambientFont(q));
    q->letCaptionMask(kDefaultMask);
    q->letCaptionType(0);
    q->letCaptionAlignment(kDefaultAlignment);
    q->letSmoothScrolling(true);
    q->letCaptionOffsetX(0);
    q->letCaptionOffsetY(0);
    q->letStartAngle(0);
    // Before letDirection, which checks the direction against the type.
    q->letProgressType(0);
    q->letDirection(0);
    isReady = true;
    q->Refresh();
}

void QorProgressBar::UserControl_InitProperties()
{
    d->runInitProperties();
}

// Loads the stored properties through the setters, with painting held back until all are in. An
// entry missing from the bag takes the same default as in runInitProperties.
void QorProgressBar::UserControl_ReadProperties(QorPropertyBag &bag)
{
    d->isReady = false;
    // Min first while Max is still 0, then Max, then Value: each let repairs the range.
    double n = readDouble(bag, QStringLiteral("Min"), 0);
    letMin(n);
    double m = readDouble(bag, QStringLiteral("Max"), 100);
    letMax(m);
    double v = readDouble(bag, QStringLiteral("Value"), 50);
    letValue(v);
    letBarColor(readColor(bag, QStringLiteral("BarColor"), kDefaultBarColor));
    letBackColor(readColor(bag, QStringLiteral("BackColor"), kDefaultBackColor));
    letShowCaption(readBool(bag, QStringLiteral("ShowCaption"), true));
    letCaptionMask(readString(bag, QStringLiteral("CaptionMask"), kDefaultMask));
    setFont_(readFont(bag, QStringLiteral("Font"), site().ambientFont(this)));
    letCaptionType(readLong(bag, QStringLiteral("CaptionType"), 0));
    // CaptionColor turns UseCaptionColor on; the stored flag read after it wins.
    letCaptionColor(readColor(bag, QStringLiteral("CaptionColor"), 0));
    letUseCaptionColor(readBool(bag, QStringLiteral("UseCaptionColor"), false));
    letCaptionAlignment(readLong(bag, QStringLiteral("CaptionAlignment"), kDefaultAlignment));
    letSmoothScrolling(readBool(bag, QStringLiteral("SmoothScrolling"), true));
    letCaptionOffsetY(readLong(bag, QStringLiteral("CaptionOffsetY"), 0));
    letCaptionOffsetX(readLong(bag, QStringLiteral("CaptionOffsetX"), 0));
    // The type before the direction, whose rule depends on it.
    letProgressType(readLong(bag, QStringLiteral("ProgressType"), 0));
    letDirection(readLong(bag, QStringLiteral("Direction"), 0));
    letStartAngle(readLong(bag, QStringLiteral("StartAngle"), 0));
    d->isReady = true;
    Refresh();
}

// The third argument is the default; it must match the fallback in UserControl_ReadProperties for
// each name, or a value equal to one of them could come back as the other.
void QorProgressBar::UserControl_WriteProperties(QorPropertyBag &bag)
{
    bag.WriteProperty(QStringLiteral("CaptionAlignment"), d->alignment, kDefaultAlignment);
    bag.WriteProperty(QStringLiteral("Min"), d->min, 0.0);
    bag.WriteProperty(QStringLiteral("CaptionColor"), colorValue(d->captionColor), colorValue(0));
    bag.WriteProperty(QStringLiteral("UseCaptionColor"), d->useCaptionColor, false);
    bag.WriteProperty(QStringLiteral("Max"), d->max, 100.0);
    bag.WriteProperty(QStringLiteral("Value"), d->value, 50.0);
    bag.WriteProperty(QStringLiteral("CaptionType"), d->captionType, 0);
    bag.WriteProperty(QStringLiteral("BarColor"), colorValue(d->barColor), colorValue(kDefaultBarColor));
    bag.WriteProperty(QStringLiteral("BackColor"), colorValue(d->backColor), colorValue(kDefaultBackColor));
    bag.WriteProperty(QStringLiteral("ShowCaption"), d->showCaption, true);
    bag.WriteProperty(QStringLiteral("Direction"), d->direction, 0);
    bag.WriteProperty(QStringLiteral("Font"), font(), site().ambientFont(this));
    // The angle is kept as a double but set only from whole numbers, so the cast loses nothing.
    bag.WriteProperty(QStringLiteral("StartAngle"), qint32(d->startAngle), 0);
    bag.WriteProperty(QStringLiteral("CaptionMask"), d->captionMask, kDefaultMask);
    bag.WriteProperty(QStringLiteral("SmoothScrolling"), d->smooth, true);
    bag.WriteProperty(QStringLiteral("CaptionOffsetX"), d->offsetX, 0);
    bag.WriteProperty(QStringLiteral("CaptionOffsetY"), d->offsetY, 0);
    bag.WriteProperty(QStringLiteral("ProgressType"), d->progressType, 0);
}

} // namespace QorXp
