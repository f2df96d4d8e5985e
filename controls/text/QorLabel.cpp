/*
 * Draws a mark-up caption onto the control's image and turns mouse events into signals, including
 * clicks on links. Property setters store a value and call Refresh, which lays the caption out,
 * paints it, applies the back style and, with AutoSize, fits the window to the text. The resulting
 * layout is kept and serves Text, the cursor and the link tests. While properties are initialised
 * or read, isReady is false and Refresh returns at once, so the setters' many calls end in one
 * drawing request.
 */
#include "QorLabel.h"

#include "QorInput.h"
#include "QorModuleApi.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace QorXp {

QObject *createQorLabel(QWidget *parent)
{
    return new QorLabel(parent);
}

struct QorLabel::Private {
    QString caption;
    bool autoSize = false;
    qint32 backStyle = 0;
    OleColor backColor = 0;
    qint32 appearance = 0;
    qint32 borderStyle = 0;
    bool isReady = false;
    // Stays from the last rendering, so hit tests match what is on the image.
    QorMarkupLayout layout;
    // The name of the last opening link tag of any rendering: it lives as long as the label.
    QString currentLinkName;

    // The window's border lies outside its client area, where the mark-up is drawn.
    int border() const { return borderStyle == 0 ? 0 : appearance == 0 ? 1 : 2; }
};

QorLabel::QorLabel(QWidget *parent)
    : QorControl(parent)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("QorLabel"));
    setMouseTracking(true);
    // Twips at 15 to the pixel: 70 by 15 pixels.
    resize(1050 / 15, 225 / 15);
}

QorLabel::~QorLabel() = default;

qint32 QorLabel::hdc() const
{
    return hwnd() | 0x40000000;
}

qint32 QorLabel::BackStyle() const
{
    return d->backStyle;
}

bool QorLabel::AutoSize() const
{
    return d->autoSize;
}

qint32 QorLabel::Appearance() const
{
    return d->appearance;
}

qint32 QorLabel::BorderStyle() const
{
    return d->borderStyle;
}

QString QorLabel::Caption() const
{
    return d->caption;
}

QString QorLabel::Text() const
{
    return d->layout.text;
}

OleColor QorLabel::BackColor() const
{
    return d->backColor;
}

const QorMarkupLayout &QorLabel::markupLayout() const
{
    return d->layout;
}

bool QorLabel::isReady() const
{
    return d->isReady;
}

void QorLabel::Refresh(bool Clear)
{
    if (!d->isReady)
        return;
    if (Clear)
        Cls();
    d->layout = QorMarkup::layout(d->caption, font(), windowForeColor(), d->backColor, &d->currentLinkName);
    const int b = d->border();
    QorMarkup::paint(canvas(), d->layout, font(), QPoint(b, b));
    // Run again after the painting so that the mask or the opaque state is set for the new
    // picture. Each rendering therefore also sends a BackStyle notice.
    letBackStyle(d->backStyle);
    update();
    // The union's left and top do not enter the size. The resize renders again.
    const QorMarkupRect &u = d->layout.bounds;
    // The border is added on both sides: text reaching to 80 with a border of 1 needs a width of
    // 82. Once the size fits, a resize to the same size does nothing in Qt, so the repeated
    // rendering comes to an end.
    if (d->autoSize && (u.left != 0 || u.top != 0 || u.right != width() - 2 * b || u.bottom != height() - 2 * b))
        resize(std::max(u.right, 0) + 2 * b, std::max(u.bottom, 0) + 2 * b);
}

void QorLabel::letBackStyle(qint32 value)
{
    // No mouse capture: the window receives the pointer over its see-through parts anyway.
    d->backStyle = value;
    if (value == 0)
        setTransparentMask(windowBackColor());
    else
        setOpaqueWindow();
    notifyChanged(QStringLiteral("BackStyle"));
}

void QorLabel::letAutoSize(bool value)
{
    d->autoSize = value;
    // Turning the property off leaves the window at its present size.
    if (value)
        Refresh();
}

void QorLabel::letAppearance(qint32 value)
{
    // The low 16 bits are kept, so 65537 is stored as 1. The value decides the border width and so
    // where Refresh paints.
    d->appearance = qint16(value);
    Refresh();
}

void QorLabel::letBorderStyle(qint32 value)
{
    d->borderStyle = qint16(value);
    Refresh();
}

void QorLabel::letForeColor(OleColor value)
{
    setWindowForeColor(value);
    notifyChanged(QStringLiteral("ForeColor"));
    Refresh();
}

void QorLabel::letCaption(const QString &value)
{
    d->caption = value;
    UserControl_Resize();
    // Raised after the rendering, so a ready label already gives the new Text to a handler. It is
    // also raised while the label is not ready.
    Q_EMIT Change();
}

void QorLabel::setFont_(const QFont &value)
{
    setFont(value);
    Refresh();
}

void QorLabel::letText(const QString &value)
{
    d->caption = value;
    Refresh();
}

void QorLabel::letBackColor(OleColor value)
{
    d->backColor = value;
    // The field keeps the colour as given for BackColor and for storing, while the window gets the
    // translated one.
    setWindowBackColor(TranslateColor(value));
    Refresh();
}

void QorLabel::UserControl_Resize()
{
    Refresh();
}

namespace {

// Mouse arguments in the client area, inside the border.
QorMouseArgs clientArgs(const QMouseEvent *event, int border)
{
    QorMouseArgs a(event);
    a.x -= float(border);
    a.y -= float(border);
    return a;
}

} // namespace

void QorLabel::mousePressEvent(QMouseEvent *event)
{
    QorMouseArgs a = clientArgs(event, d->border());
    Q_EMIT MouseDown(a.button, a.shift, a.x, a.y);
}

void QorLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QorMouseArgs a = clientArgs(event, d->border());
    // The arguments are references: coordinates changed by a handler are those used for the link
    // test below.
    Q_EMIT MouseUp(a.button, a.shift, a.x, a.y);
    // Every link under the release point, in table order, whatever the button.
    const int x = int(std::nearbyint(a.x)), y = int(std::nearbyint(a.y));
    // The count is read on each pass because a LinkClick handler may set the caption and so
    // replace the table.
    for (qsizetype i = 0; i < d->layout.links.size(); ++i) {
        if (d->layout.links.at(i).rect.contains(x, y))
            Q_EMIT LinkClick(d->layout.links[i].name);
    }
    // Click uses the event's own position in the whole window, border included, and is raised
    // after the link signals.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Click();
}

void QorLabel::mouseMoveEvent(QMouseEvent *event)
{
    QorMouseArgs a = clientArgs(event, d->border());
    Q_EMIT MouseMove(a.button, a.shift, a.x, a.y);
    const int x = int(std::nearbyint(a.x)), y = int(std::nearbyint(a.y));
    bool overLink = false;
    for (const QorMarkupLink &link : d->layout.links)
        overLink = overLink || link.rect.contains(x, y);
    if (overLink)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void QorLabel::mouseDoubleClickEvent(QMouseEvent *)
{
    Q_EMIT DblClick();
}

void QorLabel::paintEvent(QPaintEvent *event)
{
    QorControl::paintEvent(event);
    if (d->borderStyle == 0 && d->appearance == 0)
        return;
    // The window's own border, over the edge of the image.
    QPainter p(this);
    // A one-pixel pen draws the right and bottom sides of a rectangle just outside its size, so
    // one pixel is taken off to stay in the window.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    if (d->borderStyle != 0 && d->appearance == 0) {
        p.setPen(toQColor(0x80000006));
        p.drawRect(r);
    } else if (d->borderStyle != 0) {
        p.setPen(toQColor(0x80000010));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(toQColor(0x80000014));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
        p.setPen(toQColor(0x80000015));
        p.drawLine(r.topLeft() + QPoint(1, 1), r.topRight() + QPoint(-1, 1));
        p.drawLine(r.topLeft() + QPoint(1, 1), r.bottomLeft() + QPoint(1, -1));
    }
}

void QorLabel::UserControl_InitProperties()
{
    // With isReady off the setters below render nothing; the Refresh at the end draws with the
    // complete set of values.
    d->isReady = false;
    letBackColor(site().ambientBackColor());
    letCaption(site().displayName(this));
    letForeColor(site().ambientForeColor());
    letAutoSize(false);
    letBackStyle(0);
    // Only the name: a new label keeps the size and styles of its own first font.
    QFont f = font();
    f.setFamily(site().ambientFont(this).family());
    setFont(f);
    letBorderStyle(0);
    letAppearance(0);
    d->isReady = true;
    Refresh();
}

void QorLabel::UserControl_ReadProperties(QorPropertyBag &bag)
{
    d->isReady = false;
    letBackColor(readColor(bag, QStringLiteral("BackColor"), site().ambientBackColor()));
    letBackStyle(readLong(bag, QStringLiteral("BackStyle"), 0));
    letForeColor(readColor(bag, QStringLiteral("ForeColor"), site().ambientForeColor()));
    letCaption(readString(bag, QStringLiteral("Caption"), site().displayName(this)));
    letAutoSize(readBool(bag, QStringLiteral("AutoSize"), false));
    letAppearance(readLong(bag, QStringLiteral("Appearance"), 0));
    letBorderStyle(readLong(bag, QStringLiteral("BorderStyle"), 0));
    setFont_(readFont(bag, QStringLiteral("Font"), site().ambientFont(this)));
    // A value that did not convert took its default above; the label is drawn in any case.
    d->isReady = true;
    Refresh();
}

void QorLabel::UserControl_WriteProperties(QorPropertyBag &bag)
{
    // These defaults match the ones UserControl_ReadProperties falls back on, so the two lists
    // have to change together.
    bag.WriteProperty(QStringLiteral("BackColor"), colorValue(d->backColor), colorValue(site().ambientBackColor()));
    bag.WriteProperty(QStringLiteral("ForeColor"), colorValue(ForeColor()), colorValue(site().ambientForeColor()));
    bag.WriteProperty(QStringLiteral("Caption"), d->caption, site().displayName(this));
    bag.WriteProperty(QStringLiteral("AutoSize"), d->autoSize, false);
    bag.WriteProperty(QStringLiteral("BackStyle"), d->backStyle, 0);
    bag.WriteProperty(QStringLiteral("Font"), QVariant::fromValue(font()), QVariant::fromValue(site().ambientFont(this)));
    bag.WriteProperty(QStringLiteral("Appearance"), d->appearance, 0);
    bag.WriteProperty(QStringLiteral("BorderStyle"), d->borderStyle, 0);
}

} // namespace QorXp
