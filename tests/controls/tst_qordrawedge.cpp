/*
 * Tests a control with two looks: eight design lines, shown or hidden by the Edge bits, and after
 * Init a drawn edge in their place with a transparent face. Each test builds its own control, so
 * no state passes from one to the next. InitProperties or ReadProperties loads the values, the
 * lets change them, and Init draws with what it finds, so tests that change Edge, Style or size do
 * so before calling it. Results are read from the properties, the design lines and single pixels.
 */
#include "QorDrawEdge.h"
#include "QorFactory.h"
#include "QorModuleApi.h"
#include "PixelProbe.h"

#include <QPushButton>
#include <QtTest>

using namespace QorXp;

namespace {

// The order is top, left, right, bottom with two lines a side, which is not the order of the Edge
// bits (1 left, 2 top, 4 right, 8 bottom). Expected strings such as 11000011 depend on it, so
// reordering the names breaks the data rows.
const QStringList kLines = {"L_Haut(0)", "L_Haut(1)", "L_Gauche(0)", "L_Gauche(1)",
                            "L_Droite(0)", "L_Droite(1)", "L_Bas(0)", "L_Bas(1)"};

// The colours of a 3-D edge, by system colour index.
quint32 sys(int index)
{
    return systemColor(index);
}
constexpr int Shadow = 16, Highlight = 20, DarkShadow = 21, Light = 22;

// Which design lines show, as one character per line in kLines order.
QString visibleLines(const QorDrawEdge &edge)
{
    QString out;
    for (const QString &name : kLines)
        out += edge.designLine(name).visible ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

} // namespace

class TestQorDrawEdge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createdByProgIdWithItsDefaults();
    void edgeBitsShowLinePairs_data();
    void edgeBitsShowLinePairs();
    void linesAfterAResize_data();
    void linesAfterAResize();
    void designPixels_data();
    void designPixels();
    void styleLetOnlyStores();
    void bagKeepsTheLinesAsTheyAre();
    void bagRoundTrip();
    void initDrawsTheEdgeInEveryStyle_data();
    void initDrawsTheEdgeInEveryStyle();
    void initDrawsAtTheControlsOwnPlaceAndKeepsIt();
    void initWithoutSidesDrawsNothing();
};

void TestQorDrawEdge::createdByProgIdWithItsDefaults()
{
    std::unique_ptr<QObject> object(createObject(QStringLiteral("QorXpBasics.QorDrawEdge")));
    auto *edge = qobject_cast<QorDrawEdge *>(object.get());
    QVERIFY(edge);
    // The size is checked before InitProperties because it comes with construction, not with the
    // defaults.
    QCOMPARE(edge->size(), QSize(170, 113));
    QVERIFY(edge->InitProperties());
    // 15 is 1 + 2 + 4 + 8, all four sides, which is why all eight lines are visible below.
    QCOMPARE(edge->Edge(), 15);
    QCOMPARE(edge->Style(), 6);
    QCOMPARE(visibleLines(*edge), QStringLiteral("11111111"));
    QVariantList none;
    QCOMPARE(invokeDispatch(edge, 0x60030004, Method, none), qint32(S_OK_)); // Init
    QVERIFY(edge->isInitialised());
}

void TestQorDrawEdge::edgeBitsShowLinePairs_data()
{
    QTest::addColumn<int>("edge");
    QTest::addColumn<QString>("visible");
    QTest::newRow("BF_RECT") << 15 << "11111111";
    QTest::newRow("BF_TOP") << 2 << "11000000";
    // 10 is 8 + 2, bottom and top: the first and the last pair show, and the four lines of the
    // left and right sides stay hidden.
    QTest::newRow("BF_BOTTOM_TOP") << 10 << "11000011";
    QTest::newRow("BF_LEFT | BF_RIGHT") << 5 << "00111100";
    QTest::newRow("none") << 0 << "00000000";
    // 0x12 is 16 + 2. Only the 2 lies in the low four bits, so the lines are those of the top side
    // alone.
    QTest::newRow("bits above 3 ignored") << 0x12 << "11000000";
}

void TestQorDrawEdge::edgeBitsShowLinePairs()
{
    QFETCH(int, edge);
    QFETCH(QString, visible);
    QorDrawEdge control;
    control.InitProperties();
    QStringList notified;
    connect(&control, &QorControl::propertyChanged, this, [&](const QString &n) { notified << n; });
    control.letEdge(edge);
    // Edge gives back the number as it was let, here 0x12 for the last row, although only its low
    // four bits choose lines.
    QCOMPARE(control.Edge(), edge);
    QCOMPARE(visibleLines(control), visible);
    QCOMPARE(notified, QStringList{QStringLiteral("Edge")});
}

void TestQorDrawEdge::linesAfterAResize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QLine>("line");
    QTest::addColumn<bool>("white");
    // The far sides follow the new size of 170 by 113: the outer right line is at 170 - 1 = 169
    // and the inner one at 170 - 3 = 167, the outer bottom line at 113 - 1 = 112 and the inner one
    // at 113 - 3 = 110. On the right side index 0 is the inner line; on the other three it is the
    // outer one.
    QTest::newRow("left, outer") << "L_Gauche(0)" << QLine(1, 0, 1, 113) << false;
    QTest::newRow("left, inner") << "L_Gauche(1)" << QLine(3, 3, 3, 110) << true;
    QTest::newRow("top, outer") << "L_Haut(0)" << QLine(0, 1, 170, 1) << false;
    QTest::newRow("top, inner") << "L_Haut(1)" << QLine(2, 3, 167, 3) << true;
    QTest::newRow("right, inner") << "L_Droite(0)" << QLine(167, 3, 167, 110) << true;
    QTest::newRow("right, outer") << "L_Droite(1)" << QLine(169, 0, 169, 113) << false;
    QTest::newRow("bottom, outer") << "L_Bas(0)" << QLine(0, 112, 170, 112) << false;
    QTest::newRow("bottom, inner") << "L_Bas(1)" << QLine(2, 110, 167, 110) << true;
}

void TestQorDrawEdge::linesAfterAResize()
{
    QFETCH(QString, name);
    QFETCH(QLine, line);
    QFETCH(bool, white);
    QWidget host;
    auto *edge = new QorDrawEdge(&host);
    // 170 by 113 is the control's initial size, and Qt sends no resize event when the size stays
    // the same. Going through 60 by 40 first makes the later resize a real change.
    edge->resize(60, 40);
    // Qt holds back the resize event of a hidden widget until it is shown, so the host has to be
    // visible for the next resize to take effect at once.
    host.show();
    edge->resize(170, 113);
    QCOMPARE(edge->designLine(name).line, line);
    QCOMPARE(edge->designLine(name).white, white);
}

void TestQorDrawEdge::designPixels_data()
{
    QTest::addColumn<int>("edge");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<qint64>("colour");
    const qint64 outer = sys(Shadow), white = 0xFFFFFF, back = 0xC0C0C0;
    QTest::newRow("left outer line") << 15 << QPoint(0, 50) << outer;
    QTest::newRow("left inner line") << 15 << QPoint(2, 50) << white;
    QTest::newRow("top outer line") << 15 << QPoint(50, 0) << outer;
    QTest::newRow("right outer line") << 15 << QPoint(169, 50) << outer;
    QTest::newRow("right inner line") << 15 << QPoint(166, 50) << white;
    QTest::newRow("bottom inner line") << 15 << QPoint(50, 109) << white;
    QTest::newRow("face") << 15 << QPoint(50, 50) << back;
    QTest::newRow("top only: no left line") << 2 << QPoint(0, 50) << back;
    // The top line lies at y = 1 and colours rows 0 and 1: this row probes y = 1, and the one for
    // the outer top line probes y = 0. In the same way the inner left line at x = 3 is probed at x
    // = 2.
    QTest::newRow("top only: top line") << 2 << QPoint(50, 1) << outer;
}

void TestQorDrawEdge::designPixels()
{
    QFETCH(int, edge);
    QFETCH(QPoint, at);
    QFETCH(qint64, colour);
    QorDrawEdge control;
    control.InitProperties();
    control.letEdge(edge);
    QCOMPARE(shown(control, at.x(), at.y()), colour);
}

void TestQorDrawEdge::styleLetOnlyStores()
{
    QorDrawEdge control;
    control.InitProperties();
    const QImage before = control.image();
    QStringList notified;
    connect(&control, &QorControl::propertyChanged, this, [&](const QString &n) { notified << n; });
    control.letStyle(QorDrawEdge::EDGE_BUMP);
    QCOMPARE(control.Style(), 9);
    // A new style leaves the design picture alone; it shows only once Init draws the edge.
    QCOMPARE(control.image(), before);
    QCOMPARE(notified, QStringList{QStringLiteral("Style")});
}

void TestQorDrawEdge::bagKeepsTheLinesAsTheyAre()
{
    QorDrawEdge control;
    QorMemoryPropertyBag bag;
    bag.insert(QStringLiteral("edge"), 8);
    QStringList notified;
    connect(&control, &QorControl::propertyChanged, this, [&](const QString &n) { notified << n; });
    control.ReadProperties(bag);
    QCOMPARE(control.Edge(), 8);
    QCOMPARE(control.Style(), 6);
    // Letting Edge to 8 would leave just the bottom pair, 00000011. Reading the same 8 from a bag
    // stores the number without touching the lines and without a notification.
    QCOMPARE(visibleLines(control), QStringLiteral("11111111"));
    QVERIFY(notified.isEmpty());
}

void TestQorDrawEdge::bagRoundTrip()
{
    QorDrawEdge control;
    control.InitProperties();
    QorMemoryPropertyBag defaults;
    control.WriteProperties(defaults);
    // Values equal to their defaults are not written, so an untouched control leaves the bag
    // empty.
    QCOMPARE(defaults.count(), 0);
    control.letEdge(QorDrawEdge::BF_BOTTOM_TOP);
    control.letStyle(QorDrawEdge::EDGE_SUNKEN);
    QorMemoryPropertyBag bag;
    control.WriteProperties(bag);
    QCOMPARE(bag.keys(), QStringList({"Edge", "Style"}));
    QorDrawEdge copy;
    copy.ReadProperties(bag);
    QCOMPARE(copy.Edge(), 10);
    QCOMPARE(copy.Style(), 10);
}

void TestQorDrawEdge::initDrawsTheEdgeInEveryStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QList<int>>("colours"); // (0,0), (1,1), (W-1,H-1), (W-2,H-2)
    // A style is an outer ring plus an inner one: 1 raised or 2 sunken outside, 4 raised or 8
    // sunken inside. 5 is 1 + 4, so the outer ring runs from Light to DarkShadow and the inner
    // from Highlight to Shadow. 6 is 2 + 4: the outer ring turns to Shadow and Highlight while the
    // inner one stays.
    QTest::newRow("raised") << 5 << QList<int>{Light, Highlight, DarkShadow, Shadow};
    QTest::newRow("etched") << 6 << QList<int>{Shadow, Highlight, Highlight, Shadow};
    QTest::newRow("bump") << 9 << QList<int>{Light, DarkShadow, DarkShadow, Light};
    QTest::newRow("sunken") << 10 << QList<int>{Shadow, DarkShadow, Highlight, Light};
}

void TestQorDrawEdge::initDrawsTheEdgeInEveryStyle()
{
    QFETCH(int, style);
    QFETCH(QList<int>, colours);
    QorDrawEdge control;
    control.InitProperties();
    control.resize(60, 40);
    control.letStyle(style);
    control.Init();
    QCOMPARE(hex(shown(control, 0, 0)), hex(sys(colours[0])));
    QCOMPARE(shown(control, 1, 1), qint64(sys(colours[1])));
    QCOMPARE(shown(control, 59, 39), qint64(sys(colours[2])));
    QCOMPARE(shown(control, 58, 38), qint64(sys(colours[3])));
    QCOMPARE(shown(control, 30, 20), kTransparent);
    // The edge is two pixels deep, so (2,2) is the first pixel inside it and already transparent.
    QCOMPARE(shown(control, 2, 2), kTransparent);
}

namespace {
struct PressRecorder : QWidget {
    QList<QPoint> presses;
    // The press is recorded in the host's own coordinates and not passed on to QWidget.
    void mousePressEvent(QMouseEvent *e) override { presses << e->position().toPoint(); }
};
} // namespace

void TestQorDrawEdge::initDrawsAtTheControlsOwnPlaceAndKeepsIt()
{
    PressRecorder host;
    host.resize(200, 150);
    host.setAutoFillBackground(true);
    QPalette pal = host.palette();
    pal.setColor(QPalette::Window, QColor(0x40, 0x80, 0x20));
    host.setPalette(pal);
    auto *edge = new QorDrawEdge(&host);
    edge->InitProperties();
    edge->setGeometry(20, 30, 100, 60);
    edge->letStyle(QorDrawEdge::EDGE_SUNKEN);
    host.show();
    edge->Init();
    QCOMPARE(visibleLines(*edge), QStringLiteral("00000000"));
    // A press on the face reaches the container; a control placed inside keeps its own.
    QTest::mouseClick(edge, Qt::LeftButton, {}, QPoint(50, 30));
    // The control ignores the press, so Qt hands it to the parent and maps the point: (50,30) in a
    // control placed at (20,30) becomes (70,60).
    QCOMPARE(host.presses, QList<QPoint>{QPoint(70, 60)});
    auto *inside = new QPushButton(QStringLiteral("OK"), edge);
    inside->setGeometry(10, 10, 40, 20);
    inside->show();
    QSignalSpy clicked(inside, &QPushButton::clicked);
    QTest::mouseClick(inside, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    // Hidden so that the pictures below hold only the edge and the host's background.
    inside->hide();
    for (int pass = 0; pass < 2; ++pass) { // a repaint of the container keeps the edge
        const QImage picture = host.grab().toImage();
        QCOMPARE(fromQRgb(picture.pixel(20, 30)), sys(Shadow));
        // The last pixel of the control is (20 + 100 - 1, 30 + 60 - 1) = (119,89), and (19,29)
        // lies just outside its first one.
        QCOMPARE(fromQRgb(picture.pixel(119, 89)), sys(Highlight));
        // These colours keep red in the lowest byte, so the background of red 0x40, green 0x80 and
        // blue 0x20 reads as 0x208040.
        QCOMPARE(fromQRgb(picture.pixel(19, 29)), 0x208040u);
        QCOMPARE(fromQRgb(picture.pixel(70, 60)), 0x208040u);
        host.update();
    }
}

void TestQorDrawEdge::initWithoutSidesDrawsNothing()
{
    QorDrawEdge control;
    control.InitProperties();
    control.letEdge(0);
    control.Init();
    // The first three points are where an edge would be at the default size of 170 by 113; the
    // last one is on the face.
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 1), QPoint(169, 112), QPoint(50, 50)})
        QCOMPARE(shown(control, p.x(), p.y()), kTransparent);
}

QTEST_MAIN(TestQorDrawEdge)
#include "tst_qordrawedge.moc"
