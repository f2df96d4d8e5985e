#include "QorDrawEdge.h"

#include "QorModuleApi.h"

#include <QPainter>

#include <array>

namespace QorXp {

QObject *createQorDrawEdge(QWidget *parent)
{
    return new QorDrawEdge(parent);
}

namespace {

constexpr qint32 kDefaultEdge = QorDrawEdge::BF_RECT;
constexpr qint32 kDefaultStyle = QorDrawEdge::EDGE_ETCHED;
constexpr OleColor kDesignBack = 0xC0C0C0;
// The outer design lines keep the framework's line colour: the shadow of a 3-D edge.
constexpr OleColor kOuterLine = 0x80000010;
constexpr OleColor kWhite = 0xFFFFFF;

// System colour indices of the four 3-D edge colours.
constexpr int kShadow = 16, kHighlight = 20, kDarkShadow = 21, kLight = 22;

enum LineIndex { HautOuter, HautInner, GaucheOuter, GaucheInner, DroiteInner, DroiteOuter, BasOuter, BasInner, LineCount };

// Names as the design knows the lines, in LineIndex order.
const std::array<const char *, LineCount> kLineNames = {"L_Haut(0)", "L_Haut(1)", "L_Gauche(0)", "L_Gauche(1)",
                                                        "L_Droite(0)", "L_Droite(1)", "L_Bas(0)", "L_Bas(1)"};

} // namespace

struct QorDrawEdge::Private {
    explicit Private(QorDrawEdge *owner)
        : q(owner)
    {
        for (int i = 0; i < LineCount; ++i) {
            lines[i].visible = true;
            lines[i].white = i == HautInner || i == GaucheInner || i == DroiteInner || i == BasInner;
        }
    }
    void placeLines();
    void setSideVisible(LineIndex a, LineIndex b, bool visible);
    void paint();

    QorDrawEdge *const q;
    qint32 edge = 0;
    qint32 style = 0;
    bool initialised = false;
    std::array<DesignLine, LineCount> lines;
};

QorDrawEdge::QorDrawEdge(QWidget *parent)
    : QorControl(parent)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("QorDrawEdge"));
    setWindowBackColor(kDesignBack);
    resize(2550 / 15, 1695 / 15);
    d->placeLines();
    d->paint();
}

QorDrawEdge::~QorDrawEdge() = default;

qint32 QorDrawEdge::Edge() const
{
    return d->edge;
}

void QorDrawEdge::Private::setSideVisible(LineIndex a, LineIndex b, bool visible)
{
    lines[a].visible = visible;
    lines[b].visible = visible;
}

void QorDrawEdge::letEdge(qint32 value)
{
    d->edge = value;
    notifyChanged(QStringLiteral("Edge"));
    d->setSideVisible(HautOuter, HautInner, value & BF_TOP);
    d->setSideVisible(GaucheOuter, GaucheInner, value & BF_LEFT);
    d->setSideVisible(DroiteInner, DroiteOuter, value & BF_RIGHT);
    d->setSideVisible(BasOuter, BasInner, value & BF_BOTTOM);
    d->paint();
}

qint32 QorDrawEdge::Style() const
{
    return d->style;
}

void QorDrawEdge::letStyle(qint32 value)
{
    d->style = value;
    notifyChanged(QStringLiteral("Style"));
}

QorDrawEdge::DesignLine QorDrawEdge::designLine(const QString &name) const
{
    for (int i = 0; i < LineCount; ++i)
        if (name == QLatin1String(kLineNames[i]))
            return d->lines[i];
    return {};
}

bool QorDrawEdge::isInitialised() const
{
    return d->initialised;
}

void QorDrawEdge::Private::placeLines()
{
    const int w = q->width(), h = q->height();
    lines[GaucheOuter].line = QLine(1, 0, 1, h);
    lines[GaucheInner].line = QLine(3, 3, 3, h - 3);
    lines[HautOuter].line = QLine(0, 1, w, 1);
    lines[HautInner].line = QLine(2, 3, w - 3, 3);
    lines[DroiteInner].line = QLine(w - 3, 3, w - 3, h - 3);
    lines[DroiteOuter].line = QLine(w - 1, 0, w - 1, h);
    lines[BasOuter].line = QLine(0, h - 1, w, h - 1);
    lines[BasInner].line = QLine(2, h - 3, w - 3, h - 3);
}

void QorDrawEdge::Private::paint()
{
    if (initialised) {
        // See-through everywhere but on the edge: fill with a colour none of the edge
        // colours can take, draw the edge, and let that colour show the container.
        quint32 key = 0xFF00FE;
        for (int i : {kShadow, kHighlight, kDarkShadow, kLight})
            if (systemColor(i) == key)
                key ^= 0x010101;
        q->setWindowBackColor(key);
        q->Cls();
        drawEdge(q->canvas(), QRect(0, 0, q->width(), q->height()), style, edge);
        q->setTransparentMask(key);
        return;
    }
    q->Cls();
    // Each line is two pixels wide: its own row or column and the one before it.
    for (const DesignLine &l : lines) {
        if (!l.visible)
            continue;
        const OleColor c = l.white ? kWhite : kOuterLine;
        const QLine &g = l.line;
        if (g.x1() == g.x2())
            q->Line(g.x1() - 1, g.y1(), g.x1(), g.y2(), c, FilledBox);
        else
            q->Line(g.x1(), g.y1() - 1, g.x2(), g.y1(), c, FilledBox);
    }
    q->update();
}

void QorDrawEdge::drawEdge(QImage &image, const QRect &rect, qint32 style, qint32 sides)
{
    int l = rect.left(), t = rect.top(), r = rect.left() + rect.width(), b = rect.top() + rect.height();
    const auto ring = [&](int kind, bool outer) {
        // kind: 1 raised, 2 sunken (the two bits of one ring).
        int topLeft = 0, bottomRight = 0;
        if (outer) {
            topLeft = (kind & 1) ? kLight : kShadow;
            bottomRight = (kind & 1) ? kDarkShadow : kHighlight;
        } else {
            topLeft = (kind & 1) ? kHighlight : kDarkShadow;
            bottomRight = (kind & 1) ? kShadow : kLight;
        }
        const QRgb tl = toQRgb(0x80000000u | quint32(topLeft)), br = toQRgb(0x80000000u | quint32(bottomRight));
        const auto set = [&](int x, int y, QRgb c) {
            if (image.valid(x, y))
                image.setPixel(x, y, c);
        };
        if (sides & BF_TOP)
            for (int x = l; x <= ((sides & BF_RIGHT) ? r - 2 : r - 1); ++x)
                set(x, t, tl);
        if (sides & BF_LEFT)
            for (int y = t; y <= ((sides & BF_BOTTOM) ? b - 2 : b - 1); ++y)
                set(l, y, tl);
        if (sides & BF_BOTTOM)
            for (int x = l; x <= r - 1; ++x)
                set(x, b - 1, br);
        if (sides & BF_RIGHT)
            for (int y = t; y <= b - 1; ++y)
                set(r - 1, y, br);
        if (sides & BF_TOP)
            ++t;
        if (sides & BF_LEFT)
            ++l;
        if (sides & BF_BOTTOM)
            --b;
        if (sides & BF_RIGHT)
            --r;
    };
    if (style & 3)
        ring(style & 3, true);
    if ((style >> 2) & 3)
        ring((style >> 2) & 3, false);
}

void QorDrawEdge::Init()
{
    d->initialised = true;
    for (DesignLine &l : d->lines)
        l.visible = false;
    // Drawn at the control's own place in its container's client area, and kept: the
    // control paints it on every repaint instead of leaving a mark the container erases.
    // Mouse events on it are left unhandled, so they reach the container, while the
    // controls placed inside it keep their own.
    d->paint();
}

void QorDrawEdge::UserControl_Resize()
{
    d->placeLines();
    d->paint();
}

void QorDrawEdge::UserControl_InitProperties()
{
    d->edge = kDefaultEdge;
    d->style = kDefaultStyle;
}

void QorDrawEdge::UserControl_ReadProperties(QorPropertyBag &bag)
{
    // Straight into the members: the design lines keep the visibility they have.
    d->edge = readLong(bag, QStringLiteral("Edge"), kDefaultEdge);
    d->style = readLong(bag, QStringLiteral("Style"), kDefaultStyle);
}

void QorDrawEdge::UserControl_WriteProperties(QorPropertyBag &bag)
{
    bag.WriteProperty(QStringLiteral("Edge"), d->edge, kDefaultEdge);
    bag.WriteProperty(QStringLiteral("Style"), d->style, kDefaultStyle);
}

} // namespace QorXp
