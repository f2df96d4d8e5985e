#include "QorCheckBox.h"

#include "QorInput.h"
#include "QorModuleApi.h"
#include "QorSubclasserApi.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace QorXp {

QObject *createQorCheckBox(QWidget *parent)
{
    return new QorCheckBox(parent);
}

namespace {

constexpr OleColor kButtonText = 0x80000012;
constexpr OleColor kGrayText = 0x80000011;

// Colour along the diagonal x + y of a cell: from a at (1, 1) through b at (11, 1) to c at (11, 11).
QRgb diagonal(quint32 a, quint32 b, quint32 c, int x, int y)
{
    const int s = x + y; // 2 .. 22
    const QRgb from = toQRgb(s <= 12 ? a : b), to = toQRgb(s <= 12 ? b : c);
    const double t = s <= 12 ? (s - 2) / 10.0 : (s - 12) / 10.0;
    const auto mix = [t](int p, int q) { return int(std::lround(p + (q - p) * t)); };
    return qRgb(mix(qRed(from), qRed(to)), mix(qGreen(from), qGreen(to)), mix(qBlue(from), qBlue(to)));
}

QImage makeGlyphStrip()
{
    QImage strip(104, 13, QImage::Format_RGB32);
    const int markTop[7] = {5, 6, 7, 6, 5, 4, 3};
    for (int cell = 0; cell < 8; ++cell) {
        const int kind = cell % 4; // 0 normal, 1 hover, 2 pressed, 3 disabled
        const bool checked = cell >= 4;
        for (int y = 0; y < 13; ++y) {
            for (int x = 0; x < 13; ++x) {
                QRgb p;
                if (x == 0 || y == 0 || x == 12 || y == 12)
                    p = toQRgb(kind == 3 ? 0xBBC8CA : 0x80511C);
                else if (kind == 0)
                    p = diagonal(0xDADCDD, 0xECF1F0, 0xFFFFFE, x, y);
                else if (kind == 1)
                    p = (x >= 3 && x <= 9 && y >= 3 && y <= 9) ? toQRgb(checked ? 0xF6F8F8 : 0xE2E7E7)
                                                               : diagonal(0xCFF1FE, 0x65C8FA, 0x30B2F7, x, y);
                else if (kind == 2)
                    p = diagonal(0xA8B0AF, 0xC3D0D0, 0xDDEFF0, x, y);
                else
                    p = toQRgb(0xFFFFFF);
                strip.setPixel(13 * cell + x, y, p);
            }
        }
        if (checked) {
            const QRgb mark = toQRgb(kind == 2 ? 0x1A871C : kind == 3 ? 0xBBC8CA : 0x21A121);
            for (int i = 0; i < 7; ++i)
                for (int j = 0; j < 3; ++j)
                    strip.setPixel(13 * cell + 3 + i, markTop[i] + j, mark);
        }
    }
    return strip;
}

} // namespace

const QImage &QorCheckBox::glyphStrip()
{
    static const QImage strip = makeGlyphStrip();
    return strip;
}

struct QorCheckBox::Private {
    // The caption's extent, vertically centred: the text and the focus mark around it.
    struct CaptionBox {
        float top, width, height;
    };

    explicit Private(QorCheckBox *owner)
        : q(owner)
    {
    }
    CaptionBox captionBox() const;
    void Paint();
    void DrawGlyph(int cell);
    void focusRoutine();
    int stateCell() const;
    void press(qint16 button, qint16 shift, float x, float y);
    void release(qint16 button, qint16 shift, float x, float y);

    QorCheckBox *const q;
    qint32 value = 0;
    bool enabled = false;
    QString caption;
    qint32 backStyle = 0;
    int glyphCell = 0;
    bool hasFocus = false;
    bool isHovered = false;
};

QorCheckBox::QorCheckBox(QWidget *parent)
    : QorControl(parent)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("QorCheckBox"));
    setWindowBackColor(0xEDF2F2);
    setFocusPolicy(Qt::StrongFocus);
    // MouseMove is raised for every move, not only while a button is held.
    setMouseTracking(true);
    resize(1680 / 15, 225 / 15);
}

QorCheckBox::~QorCheckBox() = default;

QString QorCheckBox::Caption() const
{
    return d->caption;
}

qint32 QorCheckBox::BackStyle() const
{
    return d->backStyle;
}

bool QorCheckBox::Enabled() const
{
    return d->enabled;
}

qint32 QorCheckBox::Value() const
{
    return d->value;
}

int QorCheckBox::glyphCell() const
{
    return d->glyphCell;
}

bool QorCheckBox::isHovered() const
{
    return d->isHovered;
}

bool QorCheckBox::hasFocusMark() const
{
    return d->hasFocus;
}


int QorCheckBox::glyphTop() const
{
    return int(std::nearbyint((height() - 13) / 2.0));
}

int QorCheckBox::Private::stateCell() const
{
    if (!enabled)
        return value == 1 ? 7 : 3;
    if (isHovered)
        return value == 1 ? 5 : 1;
    return value == 1 ? 4 : 0;
}

void QorCheckBox::Private::DrawGlyph(int cell)
{
    glyphCell = cell;
    QPainter p(&q->canvas());
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, q->glyphTop()), glyphStrip(), QRect(13 * cell, 0, 13, 13));
    p.end();
    q->update();
}

QorCheckBox::Private::CaptionBox QorCheckBox::Private::captionBox() const
{
    const float th = float(q->TextHeight(caption)), tw = float(q->TextWidth(caption));
    return {(float(q->height()) - th) / 2.0f, tw, th};
}

void QorCheckBox::Private::Paint()
{
    q->Cls();
    const CaptionBox c = captionBox();
    const int top = int(std::nearbyint(c.top));
    const QRect rect(QPoint(20, top), QPoint(int(std::nearbyint(20 + c.width)) - 1, int(std::nearbyint(c.top + c.height)) - 1));
    {
        QPainter p(&q->canvas());
        p.setFont(q->font());
        p.setPen(toQColor(q->windowForeColor()));
        p.drawText(rect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, caption);
    }
    DrawGlyph(glyphCell);
    if (hasFocus)
        focusRoutine();
    if (backStyle == 0)
        q->setTransparentMask(q->windowBackColor());
    else
        q->setOpaqueWindow();
    q->update();
}

void QorCheckBox::Refresh()
{
    d->Paint();
    d->DrawGlyph(d->stateCell());
}

void QorCheckBox::Private::focusRoutine()
{
    if (!enabled) {
        // A disabled box does not keep the focus; it takes no part in the focus chain, so
        // passing it on cannot come back here.
        hasFocus = false;
        if (q->hasFocus())
            q->focusNextPrevChild(true);
        return;
    }
    hasFocus = true;
    const CaptionBox c = captionBox();
    const int l = 17, t = int(std::nearbyint(c.top)), r = int(std::nearbyint(c.width + 23)),
              b = int(std::nearbyint(c.height + c.top));
    // A dotted outline drawn by inverting every other pixel, so drawing it twice removes it.
    QImage &img = q->canvas();
    const auto invert = [&img](int x, int yy) {
        if (img.valid(x, yy) && (x + yy) % 2 == 0)
            img.setPixel(x, yy, img.pixel(x, yy) ^ 0x00FFFFFF);
    };
    for (int x = l; x < r; ++x) {
        invert(x, t);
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

void QorCheckBox::focusInEvent(QFocusEvent *)
{
    d->focusRoutine();
}

void QorCheckBox::focusOutEvent(QFocusEvent *)
{
    d->hasFocus = false;
    d->Paint();
}

void QorCheckBox::UserControl_Resize()
{
    if (height() < 13 || width() < 13)
        resize(std::max(width(), 13), std::max(height(), 13));
    d->Paint();
}

void QorCheckBox::UserControl_AccessKeyPress()
{
    // The access key only gives the focus; it does not tick the box.
    if (d->enabled)
        setFocus(Qt::ShortcutFocusReason);
}

void QorCheckBox::letCaption(const QString &value)
{
    d->caption = value;
    updateAccessKey(value);
    notifyChanged(QStringLiteral("Caption"));
    Refresh();
}

void QorCheckBox::setFont_(const QFont &value)
{
    setFont(value);
    UserControl_Resize();
    notifyChanged(QStringLiteral("Font"));
}

void QorCheckBox::letBackColor(OleColor value)
{
    setWindowBackColor(value);
    notifyChanged(QStringLiteral("BackColor"));
    Refresh();
}

void QorCheckBox::letForeColor(OleColor value)
{
    setWindowForeColor(value);
    notifyChanged(QStringLiteral("ForeColor"));
    Refresh();
}

void QorCheckBox::letBackStyle(qint32 value)
{
    d->backStyle = value;
    notifyChanged(QStringLiteral("BackStyle"));
    Refresh();
}

void QorCheckBox::letEnabled(bool value)
{
    d->enabled = value;
    // Disabled, the box stays out of the focus chain instead of handing the focus back.
    setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus);
    letForeColor(value ? kButtonText : kGrayText);
    notifyChanged(QStringLiteral("Enabled"));
}

void QorCheckBox::letValue(qint32 &value)
{
    bool cancel = false;
    Q_EMIT Changed(value, cancel);
    if (cancel)
        return;
    d->value = value;
    Refresh();
    notifyChanged(QStringLiteral("Value"));
}

void QorCheckBox::Private::press(qint16 button, qint16 shift, float x, float y)
{
    Q_EMIT q->MouseDown(button, shift, x, y);
    if (button != 2 && enabled)
        q->Refresh();
}

void QorCheckBox::Private::release(qint16 button, qint16 shift, float x, float y)
{
    Q_EMIT q->MouseUp(button, shift, x, y);
    if (button == 2 || !enabled)
        return;
    qint32 next = value == 1 ? 0 : 1;
    q->letValue(next);
    Q_EMIT q->MouseMove(button, shift, x, y);
}

void QorCheckBox::mousePressEvent(QMouseEvent *event)
{
    const QorMouseArgs a(event);
    d->press(a.button, a.shift, a.x, a.y);
}

void QorCheckBox::mouseReleaseEvent(QMouseEvent *event)
{
    const QorMouseArgs a(event);
    d->release(a.button, a.shift, a.x, a.y);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Click();
}

void QorCheckBox::mouseMoveEvent(QMouseEvent *event)
{
    QorMouseArgs a(event);
    Q_EMIT MouseMove(a.button, a.shift, a.x, a.y);
}

void QorCheckBox::keyPressEvent(QKeyEvent *event)
{
    QorKeyArgs k(event);
    Q_EMIT KeyDown(k.keyCode, k.shift);
    switch (k.keyCode) {
    case 32:
        d->press(1, 0, 0, 0);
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
    if (ascii >= 0)
        Q_EMIT KeyPress(ascii);
    event->accept();
}

void QorCheckBox::keyReleaseEvent(QKeyEvent *event)
{
    // A held key repeats its key-down only, as the platform reports it.
    if (event->isAutoRepeat())
        return;
    QorKeyArgs k(event);
    Q_EMIT KeyUp(k.keyCode, k.shift);
    if (k.keyCode == 32)
        d->release(0, 0, 0, 0);
    event->accept();
}

void QorCheckBox::SubClasser_Msg1(qint32 hwnd, qint32 message, qint32, qint32, qint32, qint32, qint32)
{
    switch (message) {
    case WM_MOUSEMOVE_:
        if (subClasser())
            subClasser()->TrackMouse(hwnd, true);
        break;
    case WM_MOUSEHOVER_:
        if (d->enabled) {
            d->DrawGlyph(d->value == 1 ? 5 : 1);
            d->Paint();
        }
        d->isHovered = true;
        break;
    case WM_MOUSELEAVE_:
        if (d->enabled) {
            d->Paint();
            d->DrawGlyph(d->value == 1 ? 4 : 0);
        }
        d->isHovered = false;
        break;
    default:
        break;
    }
}

void QorCheckBox::UserControl_InitProperties()
{
    letEnabled(true);
    qint32 zero = 0;
    letValue(zero);
    letCaption(site().displayName(this));
    setFont_(site().ambientFont(this));
    letBackColor(site().ambientBackColor());
    letForeColor(site().ambientForeColor());
    letBackStyle(1);
}

void QorCheckBox::UserControl_ReadProperties(QorPropertyBag &bag)
{
    letBackStyle(readLong(bag, QStringLiteral("BackStyle"), 1));
    letEnabled(readBool(bag, QStringLiteral("Enabled"), true));
    qint32 value = readLong(bag, QStringLiteral("Value"), 0);
    letValue(value);
    letCaption(readString(bag, QStringLiteral("Caption"), site().displayName(this)));
    setFont_(readFont(bag, QStringLiteral("Font"), site().ambientFont(this)));
    letBackColor(readColor(bag, QStringLiteral("BackColor"), site().ambientBackColor()));
    letForeColor(readColor(bag, QStringLiteral("ForeColor"), site().ambientForeColor()));
    attachSubclasser();
}

void QorCheckBox::UserControl_WriteProperties(QorPropertyBag &bag)
{
    bag.WriteProperty(QStringLiteral("Enabled"), d->enabled, true);
    bag.WriteProperty(QStringLiteral("Value"), d->value, 0);
    bag.WriteProperty(QStringLiteral("Caption"), d->caption, site().displayName(this));
    bag.WriteProperty(QStringLiteral("Font"), QVariant::fromValue(font()), QVariant::fromValue(site().ambientFont(this)));
    bag.WriteProperty(QStringLiteral("BackColor"), colorValue(BackColor()), colorValue(site().ambientBackColor()));
    bag.WriteProperty(QStringLiteral("BackStyle"), d->backStyle, 1);
    bag.WriteProperty(QStringLiteral("ForeColor"), colorValue(ForeColor()), colorValue(site().ambientForeColor()));
}

} // namespace QorXp
