/*
 * Draws a rounded group frame into the control's image and keeps the properties behind it. The
 * colour, caption and back style setters store their value, announce it and run one paint routine
 * that redraws the whole image from the stored state, so loading the properties paints several
 * times. Pixels that should show the container get a mask colour chosen anew in each paint.
 * Enabled takes another path: it is only stored until the frame is shown in user mode, and from
 * then on it is also passed to the child widgets.
 */
#include "QorFrame.h"

#include "QorModuleApi.h"

#include <QRandomGenerator>
#include <QTime>

#include <cmath>

namespace QorXp {

QObject *createQorFrame(QWidget *parent)
{
    return new QorFrame(parent);
}

namespace {
constexpr OleColor kDefaultBorder = 0xEDF2F2;
constexpr OleColor kDefaultBack = 0x8000000F;
constexpr OleColor kDefaultFore = 0x8000000C;
} // namespace

struct QorFrame::Private {
    explicit Private(QorFrame *owner)
        : q(owner)
    {
    }
    void UserControl_Paint();

    QorFrame *const q;
    // Stays false until the properties are initialised or read, although both use true as the
    // default.
    bool enabled = false;
    OleColor borderColor = 0;
    OleColor backColor = 0;
    qint32 backStyle = 0;
    QString caption;
    // Set by UserControl_Show and not cleared again.
    bool isShown = false;
    OleColor maskColour = 0;
};

QorFrame::QorFrame(QWidget *parent)
    : QorControl(parent)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("QorFrame"));
    setWindowBackColor(0xEDF2F2);
    resize(2745 / 15, 1905 / 15);
}

QorFrame::~QorFrame() = default;

OleColor QorFrame::BorderColor() const
{
    return d->borderColor;
}

OleColor QorFrame::BackColor() const
{
    return d->backColor;
}

qint32 QorFrame::BackStyle() const
{
    return d->backStyle;
}

QString QorFrame::Caption() const
{
    return d->caption;
}

bool QorFrame::Enabled() const
{
    return d->enabled;
}

OleColor QorFrame::maskColour() const
{
    return d->maskColour;
}

namespace {

// Each channel times k (then k2), rounded once, above 255 counted as 255.
OleColor shade(OleColor colour, double k, double k2 = 1.0)
{
    qint32 c[3];
    SplitRGB(colour, c[0], c[1], c[2]);
    qint64 out[3];
    // Both factors apply before the limit: 255 * 1.1 * 0.9 gives 252, where limiting in between
    // would give 230. The default border 0xEDF2F2 times 0.6 becomes 0x8E9191.
    for (int i = 0; i < 3; ++i)
        out[i] = std::min<qint64>(255, qint64(std::nearbyint(double(c[i]) * k * k2)));
    return OleColor(out[0] + 256 * out[1] + 65536 * out[2]);
}

} // namespace

void QorFrame::Private::UserControl_Paint()
{
    const int W = q->width(), H = q->height();
    q->Cls();

    // Black is the colour that shows the container, unless the frame itself uses black. An
    // opaque face is one step darker than BackColor while the mask is taken; a face just
    // above black would turn black there and show the container, so that colour is avoided too.
    QRandomGenerator rng(quint32(QTime::currentTime().msecsSinceStartOfDay()));
    quint32 mask = 0;
    // Compared as plain colours, since a system colour such as 0x8000000F could never equal a mask
    // of at most 0xFFFFFF.
    const quint32 back = TranslateColor(backColor), border = TranslateColor(borderColor);
    const quint32 darkFace = backStyle == 1 ? ShadeColor(backColor, -1, 0) : back;
    // Black stays if it clashes with none of the three; otherwise random colours are tried. The
    // upper limit matters because the product can round to 16777216, one above 0xFFFFFF.
    while (mask == back || mask == border || mask == darkFace || mask > 0xFFFFFF)
        mask = quint32(std::nearbyint(rng.generateDouble() * 16777216.0));
    maskColour = mask;

    q->Line(0, 0, W, H, backStyle == 1 ? backColor : mask, QorControl::FilledBox);
    // Later lines overwrite earlier ones, so their order counts. From the outside in come the
    // border colour, then 0.94 and 0.6 of it, one pixel apart. With a caption the two inner boxes
    // start at rows 17 and 18, at the lower end of the band.
    if (!caption.isEmpty()) {
        q->Line(3, 19, W, H, shade(backColor, 0.9), QorControl::Box);
        q->Line(0, 0, W, 18, borderColor, QorControl::FilledBox);
        q->Line(2, 18, W - 3, H - 3, shade(borderColor, 0.6), QorControl::Box);
        q->Line(1, 17, W - 2, H - 2, shade(borderColor, 0.94), QorControl::Box);
        q->Line(0, 16, W, 16, shade(borderColor, 0.98));
    } else {
        q->Line(3, 3, W, H, shade(backColor, 1.1, 0.9), QorControl::Box);
        q->Line(2, 2, W - 3, H - 3, shade(borderColor, 0.6), QorControl::Box);
        q->Line(1, 1, W - 2, H - 2, shade(borderColor, 0.94), QorControl::Box);
    }
    q->Line(0, 0, W - 1, H - 1, borderColor, QorControl::Box);
    const OleColor highlight = shade(borderColor, 1.3);
    q->Line(2, 0, W - 3, 0, highlight);
    q->Line(W - 1, 2, W - 1, H - 3, highlight);
    const int corners[12][2] = {{0, 0},         {1, 0},         {0, 1},         {0, H - 1},     {1, H - 1},     {0, H - 2},
                                {W - 1, H - 1}, {W - 2, H - 1}, {W - 1, H - 2}, {W - 1, 0},     {W - 2, 0},     {W - 1, 1}};
    // Three pixels in each corner take the mask colour after all the lines are drawn, which gives
    // the frame its rounded look.
    for (const auto &p : corners)
        q->PSet(p[0], p[1], mask);

    if (backStyle == 1) {
        // The face keeps four pixels clear for the border, or starts at row 20, below the caption
        // band.
        const int top = caption.isEmpty() ? 4 : 20;
        q->Line(4, top, W - 4, H - 4, ShadeColor(backColor, -1, 0), QorControl::FilledBox);
        q->setTransparentMask(mask);
        q->Line(4, top, W - 4, H - 4, backColor, QorControl::FilledBox);
    } else {
        q->setTransparentMask(mask);
    }
    // Printed after the mask is set: the text colour is not among those the mask avoids. The text
    // is centred in the 18-pixel band, so a height of 14 puts it at row 2.
    if (!caption.isEmpty()) {
        q->setCurrentPosition(4, (18 - q->TextHeight(caption)) / 2.0);
        q->Print(caption);
    }
    q->update();
}

void QorFrame::letForeColor(OleColor value)
{
    setWindowForeColor(value);
    notifyChanged(QStringLiteral("ForeColor"));
    d->UserControl_Paint();
}

void QorFrame::letBorderColor(OleColor value)
{
    d->borderColor = value;
    notifyChanged(QStringLiteral("BorderColor"));
    d->UserControl_Paint();
}

void QorFrame::letBackColor(OleColor value)
{
    d->backColor = value;
    notifyChanged(QStringLiteral("BackColor"));
    d->UserControl_Paint();
}

void QorFrame::letBackStyle(qint32 value)
{
    d->backStyle = value;
    notifyChanged(QStringLiteral("BackStyle"));
    d->UserControl_Paint();
}

void QorFrame::letCaption(const QString &value)
{
    d->caption = value;
    d->UserControl_Paint();
    notifyChanged(QStringLiteral("Caption"));
}

void QorFrame::letEnabled(bool value)
{
    if (userMode() && d->isShown) {
        // A child that refuses the value is skipped.
        QWidget::setEnabled(value);
        // Only direct child widgets get the value, whatever they held before; layouts and other
        // plain objects are passed over.
        for (QObject *child : children()) {
            if (child->isWidgetType())
                setPropertyByName(child, "Enabled", value);
        }
    }
    d->enabled = value;
    notifyChanged(QStringLiteral("Enabled"));
}

void QorFrame::UserControl_InitProperties()
{
    letBorderColor(kDefaultBorder);
    letBackColor(kDefaultBack);
    letForeColor(kDefaultFore);
    letCaption(site().displayName(this));
    letEnabled(true);
    letBackStyle(1);
}

void QorFrame::UserControl_ReadProperties(QorPropertyBag &bag)
{
    letBorderColor(readColor(bag, QStringLiteral("BorderColor"), kDefaultBorder));
    letBackColor(readColor(bag, QStringLiteral("BackColor"), kDefaultBack));
    letForeColor(readColor(bag, QStringLiteral("ForeColor"), kDefaultFore));
    letCaption(readString(bag, QStringLiteral("Caption"), site().displayName(this)));
    letBackStyle(readLong(bag, QStringLiteral("BackStyle"), 1));
    letEnabled(readBool(bag, QStringLiteral("Enabled"), true));
}

// Each default is the one UserControl_ReadProperties falls back on, so change them in pairs. The
// caption's default is the display name, not an empty text.
void QorFrame::UserControl_WriteProperties(QorPropertyBag &bag)
{
    bag.WriteProperty(QStringLiteral("BorderColor"), colorValue(d->borderColor), colorValue(kDefaultBorder));
    bag.WriteProperty(QStringLiteral("BackColor"), colorValue(d->backColor), colorValue(kDefaultBack));
    bag.WriteProperty(QStringLiteral("ForeColor"), colorValue(ForeColor()), colorValue(kDefaultFore));
    bag.WriteProperty(QStringLiteral("Caption"), d->caption, site().displayName(this));
    bag.WriteProperty(QStringLiteral("Enabled"), d->enabled, true);
    bag.WriteProperty(QStringLiteral("BackStyle"), d->backStyle, 1);
}

void QorFrame::UserControl_Resize()
{
    d->UserControl_Paint();
}

void QorFrame::UserControl_Show()
{
    // The flag must be set first, because letEnabled tests it; the second call then hands the
    // value stored so far to the widgets.
    d->isShown = true;
    letEnabled(d->enabled);
}

} // namespace QorXp
