/*
 * Paints caption, glyph and focus mark into the control's image and turns mouse, keyboard and
 * hover input into events and calls of the virtual press and release. Paint rebuilds the image and
 * repeats the glyph cell drawn last, while Refresh also switches to the cell that matches the
 * current state. The derived class draws the cells and decides when the value changes, handing it
 * back through storeValue. The focus mark is made by inverting pixels, so it has to go onto an
 * image that does not carry it yet.
 */
#include "QorGlyphButton.h"

#include "QorModuleApi.h"
#include "QorSubclasserApi.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace QorXp {

namespace {
constexpr OleColor kButtonText = 0x80000012;
constexpr OleColor kGrayText = 0x80000011;
} // namespace

struct QorGlyphButton::Private {
    // The caption's extent, vertically centred: the text and the focus mark around it.
    struct CaptionBox {
        // Fractional until drawn, and top goes negative when the text is taller than the control:
        // height 13 with text 16 gives -1.5.
        float top, width, height;
    };

    explicit Private(QorGlyphButton *owner)
        : q(owner)
    {
    }
    CaptionBox captionBox() const;
    void focusRoutine();

    QorGlyphButton *const q;
    qint32 value = 0;
    bool enabled = false;
    QString caption;
    qint32 backStyle = 0;
    // The cell drawn last, which may be a pressed one (2 or 6) that stateCell does not return; a
    // Paint during a press therefore keeps the pressed look.
    int glyphCell = 0;
    bool hasFocus = false;
    bool isHovered = false;
};

QorGlyphButton::QorGlyphButton(QWidget *parent)
    : QorControl(parent)
    , d(std::make_unique<Private>(this))
{
    setFocusPolicy(Qt::StrongFocus);
    // MouseMove is raised for every move, not only while a button is held.
    setMouseTracking(true);
}

QorGlyphButton::~QorGlyphButton() = default;

QString QorGlyphButton::Caption() const
{
    return d->caption;
}

qint32 QorGlyphButton::BackStyle() const
{
    return d->backStyle;
}

bool QorGlyphButton::Enabled() const
{
    return d->enabled;
}

qint32 QorGlyphButton::Value() const
{
    return d->value;
}

int QorGlyphButton::glyphCell() const
{
    return d->glyphCell;
}

bool QorGlyphButton::isHovered() const
{
    return d->isHovered;
}

bool QorGlyphButton::hasFocusMark() const
{
    return d->hasFocus;
}

int QorGlyphButton::glyphTop() const
{
    // Halves round to the even number in the default rounding mode: height 16 gives 1.5 and so 2,
    // height 18 gives 2.5 and also 2.
    return int(std::nearbyint((height() - 13) / 2.0));
}

int QorGlyphButton::stateCell() const
{
    // Disabled is tested before hover because isHovered is kept up to date on a disabled button
    // too. A value of 1 adds 4 to the cell; other values count as off.
    if (!d->enabled)
        return d->value == 1 ? 7 : 3;
    if (d->isHovered)
        return d->value == 1 ? 5 : 1;
    return d->value == 1 ? 4 : 0;
}

void QorGlyphButton::DrawGlyph(int cell)
{
    d->glyphCell = cell;
    drawCell(cell);
    update();
}

QorGlyphButton::Private::CaptionBox QorGlyphButton::Private::captionBox() const
{
    const float th = float(q->TextHeight(caption)), tw = float(q->TextWidth(caption));
    return {(float(q->height()) - th) / 2.0f, tw, th};
}

void QorGlyphButton::Paint()
{
    Cls();
    const Private::CaptionBox c = d->captionBox();
    const int top = int(std::nearbyint(c.top));
    // The corner points of a QRect are inclusive, hence the -1. With height 17 and a text of 50 x
    // 13 the rectangle runs from (20, 2) to (69, 14).
    const QRect rect(QPoint(20, top), QPoint(int(std::nearbyint(20 + c.width)) - 1, int(std::nearbyint(c.top + c.height)) - 1));
    {
        // The block ends this painter before the glyph and the focus mark are drawn on the same
        // image.
        QPainter p(&canvas());
        p.setFont(font());
        p.setPen(toQColor(windowForeColor()));
        p.drawText(rect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, d->caption);
    }
    DrawGlyph(d->glyphCell);
    if (d->hasFocus)
        d->focusRoutine();
    if (d->backStyle == 0)
        setTransparentMask(windowBackColor());
    else
        setOpaqueWindow();
    update();
}

void QorGlyphButton::Refresh()
{
    Paint();
    DrawGlyph(stateCell());
}

void QorGlyphButton::Private::focusRoutine()
{
    // Reached from Paint when a focused button is disabled: letEnabled ends in a repaint, which
    // lands here and moves the focus on.
    if (!enabled) {
        // A disabled button does not keep the focus; it takes no part in the focus chain,
        // so passing it on cannot come back here.
        hasFocus = false;
        if (q->hasFocus())
            q->focusNextPrevChild(true);
        return;
    }
    hasFocus = true;
    const CaptionBox c = captionBox();
    // The outline lies three pixels outside the text on the left and right: the text begins at 20,
    // the outline at 17.
    const int l = 17, t = int(std::nearbyint(c.top)), r = int(std::nearbyint(c.width + 23)),
              b = int(std::nearbyint(c.height + c.top));
    // A dotted outline drawn by inverting every other pixel, so drawing it twice removes it.
    QImage &img = q->canvas();
    const auto invert = [&img](int x, int yy) {
        // Only the colour bits are flipped; the alpha byte stays as it is.
        if (img.valid(x, yy) && (x + yy) % 2 == 0)
            img.setPixel(x, yy, img.pixel(x, yy) ^ 0x00FFFFFF);
    };
    for (int x = l; x < r; ++x) {
        invert(x, t);
        // If the box is a single row, inverting it a second time would erase the first pass. The
        // side loop below skips the corners for the same reason.
        if (b - 1 != t)
            invert(x, b - 1);
    }
    for (int yy = t + 1; yy < b - 1; ++yy) {
        invert(l, yy);
        if (r - 1 != l)
            invert(r - 1, yy);
    }
    q->update();
}

void QorGlyphButton::focusInEvent(QFocusEvent *)
{
    d->focusRoutine();
}

void QorGlyphButton::focusOutEvent(QFocusEvent *)
{
    // Cleared before Paint, which would otherwise draw the mark again.
    d->hasFocus = false;
    Paint();
}

void QorGlyphButton::UserControl_Resize()
{
    // The control never stays smaller than its glyph. Should the resize lead back here, the test
    // fails and the nesting ends.
    if (height() < 13 || width() < 13)
        resize(std::max(width(), 13), std::max(height(), 13));
    Paint();
}

void QorGlyphButton::UserControl_AccessKeyPress()
{
    // The access key only gives the focus; it does not change the value.
    if (d->enabled)
        setFocus(Qt::ShortcutFocusReason);
}

void QorGlyphButton::letCaption(const QString &value)
{
    d->caption = value;
    updateAccessKey(value);
    notifyChanged(QStringLiteral("Caption"));
    Refresh();
}

void QorGlyphButton::letForeColor(OleColor value)
{
    setWindowForeColor(value);
    notifyChanged(QStringLiteral("ForeColor"));
    Refresh();
}

void QorGlyphButton::storeValue(qint32 value)
{
    // Raises no Changed and announces no property; that is left to the caller.
    d->value = value;
    Refresh();
}

void QorGlyphButton::storeBackStyle(qint32 value)
{
    // Does not redraw, so the caller has to paint.
    d->backStyle = value;
}

void QorGlyphButton::letBackColor(OleColor value)
{
    setWindowBackColor(value);
    notifyChanged(QStringLiteral("BackColor"));
    Refresh();
}

void QorGlyphButton::letEnabled(bool value)
{
    // Stored first, because the refresh inside letForeColor picks the cell from it. That call also
    // replaces the caption colour, so a colour of one's own must be set after letEnabled.
    d->enabled = value;
    // Disabled, the button stays out of the focus chain instead of handing the focus back.
    setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus);
    letForeColor(value ? kButtonText : kGrayText);
    notifyChanged(QStringLiteral("Enabled"));
}

void QorGlyphButton::pointerMoved(QorMouseArgs a)
{
    Q_EMIT MouseMove(a.button, a.shift, a.x, a.y);
}

void QorGlyphButton::mousePressEvent(QMouseEvent *event)
{
    press(QorMouseArgs(event));
}

void QorGlyphButton::mouseReleaseEvent(QMouseEvent *event)
{
    // The release comes before Click, so a Click handler already sees the new value.
    release(QorMouseArgs(event));
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Click();
}

void QorGlyphButton::mouseMoveEvent(QMouseEvent *event)
{
    pointerMoved(QorMouseArgs(event));
}

void QorGlyphButton::keyPressEvent(QKeyEvent *event)
{
    QorKeyArgs k(event);
    // The arguments are references: a handler that changes the key code changes what the switch
    // below does, and setting it to 0 suppresses the key's action.
    Q_EMIT KeyDown(k.keyCode, k.shift);
    switch (k.keyCode) {
    case 32:
        press(QorMouseArgs(1, 0, 0, 0));
        break;
    case 37:
    case 38:
        focusNextPrevChild(false);
        break;
    case 39:
    case 40:
        focusNextPrevChild(true);
        break;
    default:
        break;
    }
    qint16 ascii = keyAscii(event);
    // A negative code means that the key yields no character.
    if (ascii >= 0)
        Q_EMIT KeyPress(ascii);
    event->accept();
}

void QorGlyphButton::keyReleaseEvent(QKeyEvent *event)
{
    // A held key repeats its key-down only, as the platform reports it.
    if (event->isAutoRepeat())
        return;
    QorKeyArgs k(event);
    Q_EMIT KeyUp(k.keyCode, k.shift);
    if (k.keyCode == 32)
        release(QorMouseArgs(0, 0, 0, 0));
    event->accept();
}

void QorGlyphButton::SubClasser_Msg1(qint32 hwnd, qint32 message, qint32, qint32, qint32, qint32, qint32)
{
    switch (message) {
    case WM_MOUSEMOVE_:
        // Tracking is requested on each move; without a subclassing component nothing is
        // requested.
        if (subClasser())
            subClasser()->TrackMouse(hwnd, true);
        break;
    case WM_MOUSEHOVER_:
        // The cells are given outright because isHovered changes only afterwards. The flag is set
        // on a disabled button as well, so one enabled under the pointer shows the hover look at
        // once.
        if (d->enabled) {
            Paint();
            DrawGlyph(d->value == 1 ? 5 : 1);
        }
        d->isHovered = true;
        break;
    case WM_MOUSELEAVE_:
        if (d->enabled) {
            Paint();
            DrawGlyph(d->value == 1 ? 4 : 0);
        }
        d->isHovered = false;
        break;
    default:
        break;
    }
}

} // namespace QorXp
