/*
 * Builds the option button's glyphs in code and makes the buttons of a group exclude each other.
 * All buttons share one strip of eight cells, created on first use and copied through a key
 * colour. A release with the mouse or Space switches the rest of the group off and then this
 * button on, with each change going through letValue. That method raises Changed before it stores,
 * so a handler has the last word on the value.
 */
#include "QorOptionButton.h"

#include "QorModuleApi.h"

#include <cmath>

namespace QorXp {

QObject *createQorOptionButton(QWidget *parent)
{
    return new QorOptionButton(parent);
}

namespace {

constexpr OleColor kKey = 0xFF0000; // pure blue: never drawn

QRgb mix(OleColor a, OleColor b, double t)
{
    const QRgb p = toQRgb(a), q = toQRgb(b);
    // The limit lets callers pass positions slightly outside 0 to 1, as the diagonal shading of
    // the disc does.
    t = std::clamp(t, 0.0, 1.0);
    const auto ch = [t](int u, int v) { return int(std::lround(u + (v - u) * t)); };
    return qRgb(ch(qRed(p), qRed(q)), ch(qGreen(p), qGreen(q)), ch(qBlue(p), qBlue(q)));
}

QRgb mixRgb(QRgb p, QRgb q, double t)
{
    return mix(fromQRgb(p), fromQRgb(q), t);
}

QImage makeGlyphStrip()
{
    QImage strip(104, 13, QImage::Format_RGB32);
    strip.fill(toQRgb(kKey));
    for (int cell = 0; cell < 8; ++cell) {
        const int kind = cell % 4; // 0 normal, 1 hover, 2 pressed, 3 disabled
        const bool on = cell >= 4;
        for (int y = 0; y < 13; ++y) {
            for (int x = 0; x < 13; ++x) {
                const double r = std::hypot(x - 6.0, y - 6.0);
                // Pixels outside the disc keep the key colour. The centre is (6, 6): (0, 0) lies
                // 8.5 away and stays out, (0, 4) lies 6.3 away and is softened, (0, 6) lies
                // exactly 6 away and takes the full outline colour.
                if (r > 6.5)
                    continue;
                // Can leave 0 to 1 near the rim: (3, 2) gives -0.08 and (9, 10) gives 1.08, which
                // mix treats as 0 and 1.
                const double s = (x + y - 6) / 12.0; // along the diagonal, 0 at x + y = 6
                QRgb p;
                if (r > 5.5) {
                    const OleColor outline = kind == 3 ? 0xBBC9CB : 0x815421;
                    // The outer rim softened towards the light colour.
                    p = mix(outline, 0xCFD9D6, r > 6.0 ? 0.5 : 0.0);
                } else if (kind == 0) {
                    p = mix(0xDBE0E0, 0xFCFDFD, s);
                } else if (kind == 1) {
                    // Hover colours only the ring between radius 3.5 and the outline; the middle
                    // stays flat.
                    p = r > 3.5 ? mix(0x9CDFFE, 0x3EB9F9, (x + y) / 24.0) : toQRgb(0xEFF1F1);
                } else if (kind == 2) {
                    p = mix(0xADB7B7, 0xDBEBED, s);
                } else {
                    p = toQRgb(0xEFF1F1);
                }
                strip.setPixel(13 * cell + x, y, p);
            }
        }
        if (!on)
            continue;
        // The dot is a 5 x 5 square without its corners, 21 pixels, laid over the finished disc.
        for (int y = 4; y <= 8; ++y) {
            for (int x = 4; x <= 8; ++x) {
                const bool corner = (x == 4 || x == 8) && (y == 4 || y == 8);
                if (corner)
                    continue;
                const bool edge = x == 4 || x == 8 || y == 4 || y == 8;
                QRgb dot;
                if (kind == 3) {
                    dot = toQRgb(edge ? 0xC1CED0 : 0xB5BFC0);
                } else {
                    const int s = x + y; // 8 .. 16, the centre at 12
                    // Two gradients that meet at the centre: at s = 12 both give 0x35B938, so no
                    // step shows.
                    dot = s <= 12 ? mix(0x51D555, 0x35B938, (s - 8) / 4.0) : mix(0x35B938, 0x109213, (s - 12) / 4.0);
                    // The edge takes 35 percent of the disc colour beneath it, so the disc pixel
                    // must be read before it is overwritten.
                    if (edge)
                        dot = mixRgb(dot, strip.pixel(13 * cell + x, y), 0.35);
                }
                strip.setPixel(13 * cell + x, y, dot);
            }
        }
    }
    return strip;
}

} // namespace

struct QorOptionButton::Private {
    qint16 group = 0;
};

const QImage &QorOptionButton::glyphStrip()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QImage strip = makeGlyphStrip();
    return strip;
}

QorOptionButton::QorOptionButton(QWidget *parent)
    : QorGlyphButton(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("QorOptionButton"));
    setWindowBackColor(0x80000004);
    // This gives 105 x 13 pixels; 13 is also the least height the base class allows.
    resize(1575 / 15, 195 / 15);
}

QorOptionButton::~QorOptionButton() = default;

qint16 QorOptionButton::Group() const
{
    return d->group;
}

void QorOptionButton::drawCell(int cell)
{
    // Through the key colour, so the corners outside the disc keep the background.
    TransparentBlit(canvas(), 0, glyphTop(), 13, 13, glyphStrip(), 13 * cell, 0, kKey);
}

void QorOptionButton::press(QorMouseArgs a)
{
    Q_EMIT MouseDown(a.button, a.shift, a.x, a.y);
    // Only the look changes here; the value waits for the release. Button 2 gets the event but no
    // pressed glyph, while Space arrives as button 1.
    if (a.button != 2 && Enabled())
        DrawGlyph(Value() == 1 ? 6 : 2);
}

void QorOptionButton::release(QorMouseArgs a)
{
    // An x of -1 suppresses the event, and a y of -1 further down leaves this button's value
    // alone.
    if (a.x != -1)
        Q_EMIT MouseUp(a.button, a.shift, a.x, a.y);
    if (a.button == 2 || !Enabled())
        return;
    // Every option button of the hosting window with the same group, whatever frame it sits
    // in, in the window's order; the name the container gives this one tells it apart.
    const QString self = site().displayName(this);
    const QList<QorOptionButton *> all = window()->findChildren<QorOptionButton *>();
    // The others go off before this one goes on, so the loop leaves no second button of the group
    // on. Buttons already off are set again too: in a group of three, a click raises Changed with
    // 0, 0 and then 1. The exclusion lives here alone; a letValue(1) from elsewhere leaves the
    // group as it is.
    for (QorOptionButton *other : all) {
        if (other->Group() == d->group && other->objectName() != self) {
            // A named variable is needed because letValue takes a reference that a Changed handler
            // may write to.
            qint32 zero = 0;
            other->letValue(zero);
        }
    }
    if (a.y != -1) {
        qint32 one = 1;
        letValue(one);
    }
    // Also replaces the pressed cell when the value was left alone.
    Refresh();
}

void QorOptionButton::pointerMoved(QorMouseArgs a)
{
    if (a.x != -1)
        Q_EMIT MouseMove(a.button, a.shift, a.x, a.y);
}

void QorOptionButton::letValue(qint32 &value)
{
    // The handler receives the caller's variable: if it turns a 1 into 0, then 0 is stored and
    // drawn. Changed is raised even when the value is the same as before.
    Q_EMIT Changed(value);
    storeValue(value);
    notifyChanged(QStringLiteral("Value"));
}

void QorOptionButton::setFont_(const QFont &value)
{
    setFont(value);
    const int textHeight = TextHeight(Caption());
    // The control grows to fit the text but does not shrink again: height 13 with text 16 becomes
    // 16, and a smaller font later keeps 16.
    if (height() < textHeight)
        resize(width(), textHeight);
    Paint();
    notifyChanged(QStringLiteral("Font"));
}

void QorOptionButton::letBackStyle(qint32 value)
{
    storeBackStyle(value);
    notifyChanged(QStringLiteral("BackStyle"));
    Paint();
}

void QorOptionButton::letGroup(qint16 value)
{
    d->group = value;
    notifyChanged(QStringLiteral("Group"));
}

void QorOptionButton::UserControl_InitProperties()
{
    // Comes first because it sets the caption colour itself; the ambient fore colour at the end
    // replaces that. The caption precedes the font, since setFont_ measures it.
    letEnabled(true);
    qint32 zero = 0;
    letValue(zero);
    letCaption(site().displayName(this));
    setFont_(site().ambientFont(this));
    letBackColor(site().ambientBackColor());
    letGroup(0);
    letBackStyle(1);
    letForeColor(site().ambientForeColor());
}

void QorOptionButton::UserControl_ReadProperties(QorPropertyBag &bag)
{
    letEnabled(readBool(bag, QStringLiteral("Enabled"), true));
    letBackStyle(readLong(bag, QStringLiteral("BackStyle"), 1));
    letGroup(qint16(readLong(bag, QStringLiteral("Group"), 0)));
    qint32 value = readLong(bag, QStringLiteral("Value"), 0);
    letValue(value);
    letCaption(readString(bag, QStringLiteral("Caption"), site().displayName(this)));
    setFont_(readFont(bag, QStringLiteral("Font"), site().ambientFont(this)));
    letBackColor(readColor(bag, QStringLiteral("BackColor"), site().ambientBackColor()));
    // Has to follow Enabled, or the stored colour would be lost to the one letEnabled sets.
    letForeColor(readColor(bag, QStringLiteral("ForeColor"), site().ambientForeColor()));
    attachSubclasser();
}

// The defaults for font and colours are the container's ambient values at the time of saving,
// matching what UserControl_ReadProperties asks for when loading.
void QorOptionButton::UserControl_WriteProperties(QorPropertyBag &bag)
{
    bag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
    bag.WriteProperty(QStringLiteral("BackStyle"), BackStyle(), 1);
    bag.WriteProperty(QStringLiteral("Group"), d->group, 0);
    bag.WriteProperty(QStringLiteral("Value"), Value(), 0);
    bag.WriteProperty(QStringLiteral("Caption"), Caption(), site().displayName(this));
    bag.WriteProperty(QStringLiteral("Font"), QVariant::fromValue(font()), QVariant::fromValue(site().ambientFont(this)));
    bag.WriteProperty(QStringLiteral("BackColor"), colorValue(BackColor()), colorValue(site().ambientBackColor()));
    bag.WriteProperty(QStringLiteral("ForeColor"), colorValue(ForeColor()), colorValue(site().ambientForeColor()));
}

} // namespace QorXp
