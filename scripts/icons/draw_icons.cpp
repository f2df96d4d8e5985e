// Draws the command-bar icons of Labrik into assets/icons (32 x 32 PNG).
// Build and run by hand when an icon changes:
//   g++ -std=c++20 -fPIC draw_icons.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/draw_icons
//   QT_QPA_PLATFORM=offscreen /tmp/draw_icons ../../assets/icons
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <functional>
#include <map>

namespace {
using Draw = std::function<void(QPainter &)>;

QPen pen(const QColor &c, qreal w = 1.6)
{
    QPen p(c, w);
    p.setJoinStyle(Qt::RoundJoin);
    p.setCapStyle(Qt::RoundCap);
    return p;
}

const QColor Outline(40, 52, 70);

void flask(QPainter &p)
{
    QPainterPath glass;
    glass.moveTo(12, 3);
    glass.lineTo(20, 3);
    glass.lineTo(20, 11);
    glass.lineTo(28, 27);
    glass.quadTo(29, 29, 26, 29);
    glass.lineTo(6, 29);
    glass.quadTo(3, 29, 4, 27);
    glass.lineTo(12, 11);
    glass.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 244, 252));
    p.drawPath(glass);
    QPainterPath liquid;
    liquid.moveTo(8.5, 19);
    liquid.lineTo(23.5, 19);
    liquid.lineTo(28, 27);
    liquid.quadTo(29, 29, 26, 29);
    liquid.lineTo(6, 29);
    liquid.quadTo(3, 29, 4, 27);
    liquid.closeSubpath();
    p.setBrush(QColor(64, 140, 220));
    p.drawPath(liquid);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(Outline));
    p.drawPath(glass);
    p.drawLine(QPointF(10.5, 3), QPointF(21.5, 3));
}

void elements(QPainter &p)
{
    const QColor colours[] = {QColor(231, 96, 82), QColor(247, 178, 64), QColor(104, 180, 92), QColor(84, 146, 214)};
    p.setPen(pen(Outline, 1));
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 0 && col == 1)
                continue;
            p.setBrush(colours[(row + col) % 4]);
            p.drawRect(QRectF(2.5 + col * 9.5, 3.5 + row * 8.5, 8, 7));
        }
    }
    p.setBrush(QColor(200, 200, 210));
    p.drawRect(QRectF(2.5, 29.5 - 3, 27, 3));
}

void beaker(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 244, 252));
    p.drawRect(QRectF(7, 5, 18, 24));
    p.setBrush(QColor(120, 200, 120));
    p.drawRect(QRectF(7, 16, 18, 13));
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(Outline));
    QPainterPath b;
    b.moveTo(5, 4);
    b.lineTo(7, 5);
    b.lineTo(7, 29);
    b.lineTo(25, 29);
    b.lineTo(25, 5);
    p.drawPath(b);
    p.setPen(pen(Outline, 1.2));
    for (int y = 10; y <= 24; y += 5)
        p.drawLine(QPointF(20, y), QPointF(25, y));
}

void helix(QPainter &p)
{
    QPainterPath a, b;
    for (int i = 0; i <= 28; ++i) {
        const qreal y = 2 + i;
        const qreal xa = 16 + 9 * qSin(i * M_PI / 9.0);
        const qreal xb = 16 - 9 * qSin(i * M_PI / 9.0);
        if (i == 0) {
            a.moveTo(xa, y);
            b.moveTo(xb, y);
        } else {
            a.lineTo(xa, y);
            b.lineTo(xb, y);
        }
    }
    p.setPen(pen(QColor(150, 160, 175), 1.2));
    for (int i = 2; i <= 26; i += 3) {
        const qreal s = 9 * qSin(i * M_PI / 9.0);
        if (qAbs(s) > 2)
            p.drawLine(QPointF(16 + s, 2 + i), QPointF(16 - s, 2 + i));
    }
    p.setPen(pen(QColor(200, 60, 80), 2.2));
    p.drawPath(a);
    p.setPen(pen(QColor(50, 110, 200), 2.2));
    p.drawPath(b);
}

void spectrum(QPainter &p)
{
    p.setPen(pen(Outline, 1.4));
    p.drawLine(QPointF(3, 28), QPointF(29, 28));
    p.drawLine(QPointF(3, 28), QPointF(3, 3));
    QPainterPath s;
    s.moveTo(4, 26);
    const qreal peaks[][3] = {{9, 8, 1.4}, {15, 18, 1.2}, {19, 5, 1.0}, {25, 14, 1.3}};
    for (int x = 4; x <= 29; ++x) {
        qreal y = 26;
        for (const auto &pk : peaks)
            y -= (26 - pk[1]) * qExp(-qPow((x - pk[0]) / pk[2], 2));
        s.lineTo(x, y);
    }
    p.setPen(pen(QColor(200, 50, 60), 1.8));
    p.drawPath(s);
}

void calculator(QPainter &p)
{
    p.setPen(pen(Outline, 1.2));
    p.setBrush(QColor(110, 120, 135));
    p.drawRoundedRect(QRectF(5.5, 2.5, 21, 27), 3, 3);
    p.setBrush(QColor(200, 230, 200));
    p.drawRect(QRectF(8.5, 5.5, 15, 6));
    p.setPen(Qt::NoPen);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            p.setBrush(c == 2 && r == 2 ? QColor(240, 150, 60) : QColor(240, 240, 245));
            p.drawRect(QRectF(8.5 + c * 5.3, 14 + r * 4.8, 4, 3.4));
        }
    }
}

void reaction(QPainter &p)
{
    p.setPen(pen(Outline, 1.2));
    p.setBrush(QColor(231, 96, 82));
    p.drawEllipse(QPointF(7, 16), 5, 5);
    p.setBrush(QColor(84, 146, 214));
    p.drawEllipse(QPointF(25, 16), 5, 5);
    p.setPen(pen(Outline, 1.8));
    p.drawLine(QPointF(13, 16), QPointF(18.5, 16));
    QPainterPath head;
    head.moveTo(19.5, 16);
    head.lineTo(16, 13);
    head.lineTo(16, 19);
    head.closeSubpath();
    p.setBrush(Outline);
    p.drawPath(head);
}

void polymer(QPainter &p)
{
    p.setPen(pen(Outline, 1.6));
    const QPointF pts[] = {{4, 22}, {10, 10}, {16, 22}, {22, 10}, {28, 22}};
    for (int i = 0; i + 1 < 5; ++i)
        p.drawLine(pts[i], pts[i + 1]);
    for (int i = 0; i < 5; ++i) {
        p.setBrush(i % 2 ? QColor(84, 146, 214) : QColor(120, 120, 130));
        p.drawEllipse(pts[i], 3.2, 3.2);
    }
}

void resistor(QPainter &p)
{
    p.setPen(pen(Outline, 1.8));
    p.drawLine(QPointF(1, 16), QPointF(7, 16));
    p.drawLine(QPointF(25, 16), QPointF(31, 16));
    p.setPen(pen(Outline, 1.2));
    p.setBrush(QColor(228, 204, 150));
    p.drawRoundedRect(QRectF(7, 10, 18, 12), 4, 4);
    p.setPen(Qt::NoPen);
    const QColor bands[] = {QColor(140, 80, 30), QColor(20, 20, 20), QColor(220, 40, 40), QColor(212, 175, 55)};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(bands[i]);
        p.drawRect(QRectF(10 + i * 3.6 + (i == 3 ? 1.5 : 0), 10.7, 2, 10.6));
    }
}

void roundSign(QPainter &p, const QColor &fill, const QString &text)
{
    p.setPen(pen(fill.darker(140), 1.2));
    QRadialGradient g(QPointF(12, 10), 18);
    g.setColorAt(0, fill.lighter(150));
    g.setColorAt(1, fill);
    p.setBrush(g);
    p.drawEllipse(QPointF(16, 16), 13.5, 13.5);
    QFont f;
    f.setBold(true);
    f.setPixelSize(20);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, text);
}

void book(QPainter &p)
{
    p.setPen(pen(Outline, 1.2));
    p.setBrush(QColor(150, 60, 60));
    p.drawRect(QRectF(6.5, 3.5, 20, 25));
    p.setBrush(QColor(250, 248, 240));
    p.drawRect(QRectF(9.5, 24.5, 17, 4));
    p.setPen(pen(QColor(240, 220, 160), 1.4));
    p.drawLine(QPointF(12, 9), QPointF(22, 9));
    p.drawLine(QPointF(12, 13), QPointF(19, 13));
}

void globe(QPainter &p)
{
    QRadialGradient g(QPointF(12, 11), 18);
    g.setColorAt(0, QColor(140, 200, 250));
    g.setColorAt(1, QColor(40, 110, 200));
    p.setPen(pen(QColor(30, 80, 150), 1.2));
    p.setBrush(g);
    p.drawEllipse(QPointF(16, 16), 13, 13);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(QColor(230, 245, 255), 1.1));
    p.drawEllipse(QPointF(16, 16), 6, 13);
    p.drawLine(QPointF(3, 16), QPointF(29, 16));
    p.drawLine(QPointF(16, 3), QPointF(16, 29));
    p.drawLine(QPointF(5, 10), QPointF(27, 10));
    p.drawLine(QPointF(5, 22), QPointF(27, 22));
}

void heart(QPainter &p)
{
    QPainterPath h;
    h.moveTo(16, 28);
    h.cubicTo(2, 18, 2, 6, 10, 5);
    h.cubicTo(13, 5, 15, 7, 16, 10);
    h.cubicTo(17, 7, 19, 5, 22, 5);
    h.cubicTo(30, 6, 30, 18, 16, 28);
    p.setPen(pen(QColor(150, 20, 40), 1.2));
    p.setBrush(QColor(220, 50, 70));
    p.drawPath(h);
}

void update(QPainter &p)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(QColor(40, 140, 70), 3));
    p.drawArc(QRectF(5, 5, 22, 22), 30 * 16, 150 * 16);
    p.drawArc(QRectF(5, 5, 22, 22), 210 * 16, 150 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 140, 70));
    QPainterPath a;
    a.moveTo(26, 2);
    a.lineTo(28, 12);
    a.lineTo(19, 9);
    a.closeSubpath();
    QPainterPath b;
    b.moveTo(6, 30);
    b.lineTo(4, 20);
    b.lineTo(13, 23);
    b.closeSubpath();
    p.drawPath(a);
    p.drawPath(b);
}

void save(QPainter &p)
{
    p.setPen(pen(Outline, 1.2));
    p.setBrush(QColor(60, 100, 170));
    p.drawRoundedRect(QRectF(3.5, 3.5, 25, 25), 2, 2);
    p.setBrush(QColor(245, 245, 250));
    p.drawRect(QRectF(7.5, 3.5, 17, 11));
    p.setBrush(QColor(170, 175, 185));
    p.drawRect(QRectF(9.5, 19.5, 13, 9));
    p.setBrush(QColor(60, 100, 170));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(18, 21, 3, 6));
}

void find(QPainter &p)
{
    p.setPen(pen(QColor(90, 70, 50), 4.5));
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
    p.setPen(pen(Outline, 2));
    QRadialGradient g(QPointF(11, 10), 12);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(1, QColor(170, 210, 245));
    p.setBrush(g);
    p.drawEllipse(QPointF(13, 13), 9, 9);
}

void gear(QPainter &p)
{
    QPainterPath g;
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        const qreal a0 = i * M_PI / teeth;
        const qreal r = i % 2 ? 10.5 : 14;
        const QPointF p0(16 + r * qCos(a0 - 0.18), 16 + r * qSin(a0 - 0.18));
        const QPointF p1(16 + r * qCos(a0 + 0.18), 16 + r * qSin(a0 + 0.18));
        if (i == 0)
            g.moveTo(p0);
        else
            g.lineTo(p0);
        g.lineTo(p1);
    }
    g.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(QPointF(16, 16), 4.5, 4.5);
    p.setPen(pen(QColor(60, 66, 78), 1.2));
    p.setBrush(QColor(150, 158, 172));
    p.drawPath(g.subtracted(hole));
}

void door(QPainter &p)
{
    p.setPen(pen(Outline, 1.2));
    p.setBrush(QColor(190, 140, 90));
    p.drawRect(QRectF(4.5, 3.5, 15, 25));
    p.setBrush(Outline);
    p.drawEllipse(QPointF(16, 16), 1.2, 1.2);
    p.setPen(pen(QColor(200, 40, 40), 2.6));
    p.drawLine(QPointF(17, 16), QPointF(28, 16));
    p.drawLine(QPointF(24, 12), QPointF(28, 16));
    p.drawLine(QPointF(24, 20), QPointF(28, 16));
}

void closeBox(QPainter &p)
{
    p.setPen(pen(QColor(120, 40, 40), 1.2));
    p.setBrush(QColor(214, 84, 70));
    p.drawRoundedRect(QRectF(2.5, 2.5, 27, 27), 5, 5);
    p.setPen(pen(Qt::white, 4));
    p.drawLine(QPointF(10, 10), QPointF(22, 22));
    p.drawLine(QPointF(22, 10), QPointF(10, 22));
}
} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    const std::map<QString, Draw> icons{
        {QStringLiteral("solvents"), flask},
        {QStringLiteral("elements"), elements},
        {QStringLiteral("solutions"), beaker},
        {QStringLiteral("biochemistry"), helix},
        {QStringLiteral("spectroscopy"), spectrum},
        {QStringLiteral("calculations"), calculator},
        {QStringLiteral("reactions"), reaction},
        {QStringLiteral("polymers"), polymer},
        {QStringLiteral("electronics"), resistor},
        {QStringLiteral("help"), [](QPainter &p) { roundSign(p, QColor(50, 110, 200), QStringLiteral("?")); }},
        {QStringLiteral("about"), [](QPainter &p) { roundSign(p, QColor(40, 150, 160), QStringLiteral("i")); }},
        {QStringLiteral("references"), book},
        {QStringLiteral("web"), globe},
        {QStringLiteral("donate"), heart},
        {QStringLiteral("update"), update},
        {QStringLiteral("save"), save},
        {QStringLiteral("find"), find},
        {QStringLiteral("options"), gear},
        {QStringLiteral("exit"), door},
        {QStringLiteral("close"), closeBox},
    };
    for (const auto &[name, draw] : icons) {
        QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
        p.end();
        if (!image.save(out.filePath(name + QStringLiteral(".png"))))
            return 1;
    }
    return 0;
}
