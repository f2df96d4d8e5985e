/*
 * Keeps the colours, caption and picture of the header, works out the height of its title band and
 * draws the whole control onto the canvas of the base class. Setters store into Private and most
 * then repaint and notify; those that alter the band height go through updateTitleHeight first,
 * because Paint relies on titleHeight. Paint does nothing until UserControl_Show has run, so
 * loading the properties beforehand draws nothing. Key and mouse events are repacked and passed on
 * as signals.
 */
#include "QorBarElement.h"

#include "QorInput.h"
#include "QorModuleApi.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace QorXp {

// With a parent, Qt deletes the control together with it; without one the caller has to delete it.
QObject *createQorBarElement(QWidget *parent)
{
    return new QorBarElement(parent);
}

namespace {
// The border and title text default to system colour indexes (high bit set), so they need
// translating before use as RGB. The mask default 255 is 0x0000FF, pure red in the 0x00BBGGRR
// order.
constexpr OleColor kDefaultBorder = 0x8000000D;
constexpr OleColor kDefaultTitleFore = 0x8000000E;
constexpr OleColor kDefaultBack = 0xFFFFFF;
constexpr OleColor kDefaultMask = 255;
} // namespace

struct QorBarElement::Private {
    explicit Private(QorBarElement *owner)
        : q(owner)
    {
    }
    void updateTitleHeight();
    void Paint();

    // Not owned: the control owns this struct, so the pointer stays valid for the struct's whole
    // life.
    QorBarElement *const q;
    // The zeros here are placeholders; UserControl_InitProperties or UserControl_ReadProperties
    // puts the real defaults in.
    OleColor titleForeColor = 0;
    OleColor borderColor = 0;
    OleColor foreColor = 0;
    OleColor backColor = 0;
    OleColor maskColor = 0;
    QString caption;
    int titleHeight = 0;
    bool round = false;
    bool useMask = false;
    bool handPointer = false;
    QFont font;
    bool fontSet = false;
    QImage icon;
    // Added to the picture's height when the band is sized; the picture's left margin is a fixed 5
    // pixels in Paint.
    qint16 iconBorder = 0;
    bool isShown = false;
};

QorBarElement::QorBarElement(QWidget *parent)
    : QorControl(parent)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("QorBarElement"));
    // Without tracking, Qt reports moves only while a button is held, and MouseMove would stay
    // silent during plain hovering.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(3045 / 15, 3180 / 15);
}

// Defined here because unique_ptr needs the complete Private to delete it, and the header only
// declares that struct.
QorBarElement::~QorBarElement() = default;

OleColor QorBarElement::TitleForeColor() const
{
    return d->titleForeColor;
}

OleColor QorBarElement::BorderColor() const
{
    return d->borderColor;
}

OleColor QorBarElement::ForeColor() const
{
    return d->foreColor;
}

OleColor QorBarElement::BackColor() const
{
    return d->backColor;
}

OleColor QorBarElement::MaskColor() const
{
    return d->maskColor;
}

QString QorBarElement::Caption() const
{
    return d->caption;
}

qint16 QorBarElement::IconBorder() const
{
    return d->iconBorder;
}

bool QorBarElement::HandPointer() const
{
    return d->handPointer;
}

QFont QorBarElement::Font() const
{
    // The first read of an unset font fixes it to the application default of that moment. A const
    // method can do this because the const unique_ptr still points to a changeable Private.
    if (!d->fontSet) {
        d->font = QFont();
        d->fontSet = true;
    }
    return d->font;
}

bool QorBarElement::UseMask() const
{
    return d->useMask;
}

bool QorBarElement::Round() const
{
    return d->round;
}

QImage QorBarElement::Icon() const
{
    return d->icon;
}

int QorBarElement::titleHeight() const
{
    return d->titleHeight;
}

// Steps 1 to 3 of the size rule: the band fits the caption and the picture, and the control
// is never lower than its band.
void QorBarElement::Private::updateTitleHeight()
{
    // An empty caption takes no height. A text 13 pixels high gives 18, raised to 20; a picture 24
    // high with iconBorder 6 then lifts the band to 30.
    titleHeight = caption.isEmpty() ? 0 : std::max(20, q->TextHeight(caption) + 5);
    if (!icon.isNull())
        titleHeight = std::max(titleHeight, iconBorder + icon.height());
    // The control only grows here, never shrinks. Once its height equals the band, running this
    // again changes nothing, so a resize that leads back here comes to rest.
    if (q->height() < titleHeight)
        q->resize(q->width(), titleHeight);
}

void QorBarElement::Private::Paint()
{
    if (!isShown)
        return;
    const int SW = q->width(), SH = q->height(), T = titleHeight;
    q->Cls();
    const quint32 light = ShadeColor(TranslateColor(backColor), 48, 0);
    q->setOpaqueWindow();
    // Eight pixels in each corner get the colour light, and the mask is set with that colour while
    // they still show it. This has to come before the body and the band are drawn, since both
    // paint over those pixels.
    if (round) {
        const int corners[32][2] = {
            {0, 0},           {1, 0},           {2, 0},           {3, 0},           {0, 1},           {0, 2},
            {0, 3},           {1, 1},           {0, SH - 1},      {1, SH - 1},      {2, SH - 1},      {3, SH - 1},
            {0, SH - 2},      {0, SH - 3},      {0, SH - 4},      {1, SH - 2},      {SW - 1, 0},      {SW - 2, 0},
            {SW - 3, 0},      {SW - 4, 0},      {SW - 1, 1},      {SW - 1, 2},      {SW - 1, 3},      {SW - 2, 1},
            {SW - 1, SH - 1}, {SW - 2, SH - 1}, {SW - 3, SH - 1}, {SW - 4, SH - 1}, {SW - 1, SH - 2}, {SW - 1, SH - 3},
            {SW - 1, SH - 4}, {SW - 2, SH - 2}};
        for (const auto &p : corners)
            q->PSet(p[0], p[1], light);
        q->setTransparentMask(light);
    }

    // Body: darker by one step per row, counted from the top of the control.
    const double step = 25.0 / (SH == T ? 1 : SH - T);
    const bool old = IsOldWindows();
    // When IsOldWindows is true the gradient below is skipped, so the body starts at row 0 and
    // fills the band as well.
    for (int y = old ? 0 : T; y <= SH; ++y)
        q->Line(0, y, SW, y, ShadeColor(light, -(step * y), 0), QorControl::FilledBox);

    if (!old) {
        qint32 c[3], p[3];
        SplitRGB(borderColor, c[0], c[1], c[2]);
        // A zero channel would be clamped to 0 in every row below. Raised to T it climbs from 0 to
        // T - 1 down the band like the others.
        for (qint32 &ch : c)
            if (ch == 0)
                ch = T;
        SplitRGB(ShadeColor(borderColor, 176, 1), p[0], p[1], p[2]);
        // One gradient per pixel row, from the border colour at the left to its shaded form at the
        // right, each row one level brighter than the one above. With T 20, a channel of 100
        // starts at 80 in row 0 and ends at 99 in row 19; results below zero are held at 0.
        for (int i = 0; i < T; ++i) {
            qint16 left[3], right[3];
            for (int k = 0; k < 3; ++k) {
                left[k] = VertexChannel(std::max<qint64>(0, qint64(c[k]) - T + i));
                right[k] = VertexChannel(std::max<qint64>(0, qint64(p[k]) - T + i));
            }
            GradientFillH(q->canvas(), 0, i, SW, i + 1, left, right);
        }
    }

    q->setWindowForeColor(titleForeColor);
    const int h = q->TextHeight(caption);
    // QRect takes its bottom right corner as inclusive, hence the extra - 1. Halves round to even:
    // with T 20 and h 13 the top is 3.5, which becomes 4; with h 15 it is 2.5, which becomes 2.
    QRect captionRect(QPoint(5, roundToInt((T - h) / 2.0)), QPoint(SW - 6 - 1, T - 1));
    if (!icon.isNull()) {
        const int w = icon.width(), hp = icon.height();
        const int y = roundToInt((T - hp) / 2.0 + 1);
        if (useMask) {
            TransparentBlit(q->canvas(), 5, y, w, hp, icon, 0, 0, TranslateColor(maskColor));
        } else {
            // Source mode copies the pixels with their alpha instead of blending them. The painter
            // lives in its own block because a paint device takes one active painter at a time,
            // and more drawing on the canvas follows.
            QPainter p(&q->canvas());
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(5, y, icon);
        }
        // The picture starts at 5, so this leaves 5 pixels between it and the text. Only the left
        // edge moves; the caption loses that width.
        captionRect.setLeft(w + 10);
    }
    if (!caption.isEmpty()) {
        QPainter p(&q->canvas());
        p.setFont(q->font());
        p.setPen(toQColor(titleForeColor));
        p.setClipRect(captionRect);
        // TextShowMnemonic underlines the letter after an "&" and hides the sign; a caption needs
        // "&&" to show one.
        p.drawText(captionRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, caption);
    }

    // The frame comes after the body, band and picture, which would otherwise cover it. The second
    // line divides band from body at row T.
    q->Line(0, 0, SW - 1, SH - 1, borderColor, QorControl::Box);
    q->Line(0, T, SW - 1, T, borderColor);
    if (round) {
        // Four pixels per corner carry the border around the cut-out ones: with (0, 0) to (3, 0)
        // and (1, 1) masked, the outline steps through (3, 1), (2, 1), (1, 2) and (1, 3).
        const int corners[16][2] = {{2, 1},           {3, 1},           {1, 2},           {1, 3},
                                    {2, SH - 2},      {3, SH - 2},      {1, SH - 3},      {1, SH - 4},
                                    {SW - 4, 1},      {SW - 3, 1},      {SW - 2, 2},      {SW - 2, 3},
                                    {SW - 4, SH - 2}, {SW - 3, SH - 2}, {SW - 2, SH - 3}, {SW - 2, SH - 4}};
        for (const auto &p : corners)
            q->PSet(p[0], p[1], TranslateColor(borderColor));
    }
    q->update();
}

void QorBarElement::letTitleForeColor(OleColor value)
{
    d->titleForeColor = value;
    notifyChanged(QStringLiteral("TitleForeColor"));
    d->Paint();
}

void QorBarElement::letBorderColor(OleColor value)
{
    d->borderColor = value;
    notifyChanged(QStringLiteral("BorderColor"));
    d->Paint();
}

void QorBarElement::letForeColor(OleColor value)
{
    d->foreColor = value;
    notifyChanged(QStringLiteral("ForeColor"));
    d->Paint();
}

void QorBarElement::letBackColor(OleColor value)
{
    d->backColor = value;
    notifyChanged(QStringLiteral("BackColor"));
    d->Paint();
}

void QorBarElement::letMaskColor(OleColor value)
{
    d->maskColor = value;
    notifyChanged(QStringLiteral("MaskColor"));
    d->Paint();
}

void QorBarElement::letCaption(const QString &value)
{
    d->caption = value;
    // The band follows the caption at once, not only at the next resize.
    d->updateTitleHeight();
    d->Paint();
    notifyChanged(QStringLiteral("Caption"));
}

void QorBarElement::letIconBorder(qint16 value)
{
    // Stored before the resize step, which reads it to work out the band height and then repaints.
    d->iconBorder = value;
    UserControl_Resize();
    notifyChanged(QStringLiteral("IconBorder"));
}

void QorBarElement::letHandPointer(bool value)
{
    d->handPointer = value;
    notifyChanged(QStringLiteral("HandPointer"));
}

void QorBarElement::setFont_(const QFont &value)
{
    d->font = value;
    d->fontSet = true;
    notifyChanged(QStringLiteral("Font"));
}

void QorBarElement::letUseMask(bool value)
{
    d->useMask = value;
    notifyChanged(QStringLiteral("UseMask"));
}

void QorBarElement::letRound(bool value)
{
    d->round = value;
    d->Paint();
    notifyChanged(QStringLiteral("Round"));
}

void QorBarElement::setIcon(const QImage &value)
{
    d->icon = value;
    UserControl_Resize();
    notifyChanged(QStringLiteral("Icon"));
}

void QorBarElement::letEnabled(bool value)
{
    setEnabled(value);
    notifyChanged(QStringLiteral("Enabled"));
}

// Sets the band height before painting. Handing the stored round value back to letRound does the
// repaint, and it also raises the change notification for Round on each call.
void QorBarElement::UserControl_Resize()
{
    d->updateTitleHeight();
    letRound(d->round);
}

void QorBarElement::UserControl_Show()
{
    // Set first, because Paint returns at once while it is false.
    d->isShown = true;
    d->Paint();
}

void QorBarElement::keyPressEvent(QKeyEvent *event)
{
    QorKeyArgs k(event);
    Q_EMIT KeyDown(k.keyCode, k.shift);
    // Worked out from the event itself, so a KeyDown handler that changes its key code does not
    // alter KeyPress. A negative result means the key gives no character.
    qint16 ascii = keyAscii(event);
    if (ascii >= 0)
        Q_EMIT KeyPress(ascii);
}

void QorBarElement::keyReleaseEvent(QKeyEvent *event)
{
    // Repeats of a held key raise KeyDown each time, but KeyUp comes once, at the real release.
    if (event->isAutoRepeat())
        return;
    QorKeyArgs k(event);
    Q_EMIT KeyUp(k.keyCode, k.shift);
}

void QorBarElement::mousePressEvent(QMouseEvent *event)
{
    QorMouseArgs a(event);
    Q_EMIT MouseDown(a.button, a.shift, a.x, a.y);
}

void QorBarElement::mouseReleaseEvent(QMouseEvent *event)
{
    QorMouseArgs a(event);
    Q_EMIT MouseUp(a.button, a.shift, a.x, a.y);
    // Click follows MouseUp, and only for the left button released inside the control; dragging
    // out before letting go gives MouseUp alone.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Click();
}

void QorBarElement::mouseMoveEvent(QMouseEvent *event)
{
    QorMouseArgs a(event);
    Q_EMIT MouseMove(a.button, a.shift, a.x, a.y);
}

// Qt sends the second press of a double click here instead of to mousePressEvent, so it raises
// DblClick and no MouseDown.
void QorBarElement::mouseDoubleClickEvent(QMouseEvent *)
{
    Q_EMIT DblClick();
}

void QorBarElement::UserControl_InitProperties()
{
    letBorderColor(kDefaultBorder);
    letTitleForeColor(kDefaultTitleFore);
    letBackColor(kDefaultBack);
    letForeColor(0);
    letMaskColor(kDefaultMask);
    // A new control shows the name its container gave it until a caption is set.
    letCaption(site().displayName(this));
    letEnabled(true);
    setFont_(site().ambientFont(this));
    letHandPointer(false);
    letRound(false);
    setIcon(QImage());
    letIconBorder(6);
}

void QorBarElement::UserControl_ReadProperties(QorPropertyBag &bag)
{
    letBorderColor(readColor(bag, QStringLiteral("BorderColor"), kDefaultBorder));
    letTitleForeColor(readColor(bag, QStringLiteral("TitleForeColor"), kDefaultTitleFore));
    letBackColor(readColor(bag, QStringLiteral("BackColor"), kDefaultBack));
    letForeColor(readColor(bag, QStringLiteral("ForeColor"), 0));
    letMaskColor(readColor(bag, QStringLiteral("MaskColor"), kDefaultMask));
    letCaption(readString(bag, QStringLiteral("Caption"), site().displayName(this)));
    letEnabled(readBool(bag, QStringLiteral("Enabled"), true));
    letRound(readBool(bag, QStringLiteral("Round"), false));
    letUseMask(readBool(bag, QStringLiteral("UseMask"), false));
    setFont_(readFont(bag, QStringLiteral("Font"), site().ambientFont(this)));
    letHandPointer(readBool(bag, QStringLiteral("HandPointer"), false));
    letIconBorder(qint16(readLong(bag, QStringLiteral("IconBorder"), 6)));
    // Read after UseMask and IconBorder, so the band height and repaint this triggers already use
    // the loaded values.
    setIcon(readPicture(bag, QStringLiteral("Icon")));
}

// The defaults must match those in UserControl_ReadProperties. If a bag leaves out values equal to
// the default, a mismatch would bring back a different value on loading.
void QorBarElement::UserControl_WriteProperties(QorPropertyBag &bag)
{
    bag.WriteProperty(QStringLiteral("BorderColor"), colorValue(d->borderColor), colorValue(kDefaultBorder));
    bag.WriteProperty(QStringLiteral("TitleForeColor"), colorValue(d->titleForeColor), colorValue(kDefaultTitleFore));
    bag.WriteProperty(QStringLiteral("BackColor"), colorValue(d->backColor), colorValue(kDefaultBack));
    bag.WriteProperty(QStringLiteral("ForeColor"), colorValue(d->foreColor), colorValue(0));
    bag.WriteProperty(QStringLiteral("MaskColor"), colorValue(d->maskColor), colorValue(kDefaultMask));
    bag.WriteProperty(QStringLiteral("Caption"), d->caption, site().displayName(this));
    bag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
    bag.WriteProperty(QStringLiteral("Font"), QVariant::fromValue(Font()), QVariant::fromValue(site().ambientFont(this)));
    bag.WriteProperty(QStringLiteral("UseMask"), d->useMask, false);
    bag.WriteProperty(QStringLiteral("Round"), d->round, false);
    bag.WriteProperty(QStringLiteral("HandPointer"), d->handPointer, false);
    bag.WriteProperty(QStringLiteral("Icon"), QVariant::fromValue(d->icon), QVariant::fromValue(QImage()));
    bag.WriteProperty(QStringLiteral("IconBorder"), d->iconBorder, 6);
}

} // namespace QorXp
