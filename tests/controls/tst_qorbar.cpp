/*
 * Checks a titled bar element and its container mostly by reading single pixels of the drawn image
 * and comparing them with values worked out from the drawing rules. The band height drives most of
 * these: it follows from caption, font and picture, and it fixes where the separator, the gradient
 * and the body begin. Most tests take an element that has a site, a size and loaded properties and
 * is already shown, since the drawing starts only with showing. Others use property bags to check
 * which keys are read and written, in what order, and that values survive storage.
 */
#include "LoggingBag.h"
#include "QorBarElement.h"
#include "QorBarTool.h"
#include "QorModuleApi.h"

#include <QtTest>

using namespace QorXp;

namespace {

// Reports user mode. Each test declares its site before the element that receives its address, so
// the element is destroyed first.
struct TestSite : QorSite {
    bool userMode() const override { return true; }
    QString displayName(const QWidget *) const override { return QStringLiteral("Bar1"); }
};

// Reads the control's drawn image and converts the pixel to the byte order of the colour
// properties, red lowest: pure blue is 0xFF0000 here. Cut corners have to be read from shownImage
// instead, where the alpha counts.
quint32 at(const QorControl &c, int x, int y)
{
    return fromQRgb(c.image().pixel(x, y));
}

// Pads to six digits, so a failed comparison prints two colours that can be read channel by
// channel.
QString hex(quint32 v)
{
    return QStringLiteral("0x%1").arg(v, 6, 16, QLatin1Char('0'));
}

// Loads only the caption from the bag and leaves the other properties at their defaults. Size and
// properties are set before show. The element has no parent, so the returned pointer is its only
// owner.
std::unique_ptr<QorBarElement> makeElement(TestSite &site, const QString &caption, QSize size = QSize(200, 120))
{
    auto e = std::make_unique<QorBarElement>();
    e->setSite(&site);
    e->resize(size);
    QorMemoryPropertyBag bag;
    bag.insert(QStringLiteral("Caption"), caption);
    e->ReadProperties(bag);
    e->show();
    return e;
}

// RGB32 carries no transparency, so a pixel of such a picture can disappear only through the mask
// colour.
QImage solid(int w, int h, QRgb c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

} // namespace

class TestQorBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void titleHeight_data();
    void titleHeight();
    void growsToItsTitleBand();
    void captionSetsTheBandAtOnce();
    void bodyRowsDarkenFromTheTop_data();
    void bodyRowsDarkenFromTheTop();
    void titleGradient();
    void tallBandWithAPureBorderColour();
    void oldSystemsDrawNoGradient();
    void roundCorners();
    void maskedIconLeavesTheMaskColourOut();
    void keptPropertiesChangeNothingOnScreen();
    void forwardsInput();
    void nothingDrawnBeforeShow();
    void persistenceOrder();
    void roundTripThroughJson();
    void barToolBackColour();
};

void TestQorBar::titleHeight_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("iconHeight");
    QTest::addColumn<int>("expected"); // -1: from the font, max(20, text height + 5)
    QTest::newRow("no caption, no picture") << QString() << 12 << 0 << 0;
    QTest::newRow("small text: the minimum") << QStringLiteral("Tasks") << 6 << 0 << 20;
    QTest::newRow("large text") << QStringLiteral("Tasks") << 22 << 0 << -1;
    QTest::newRow("two lines") << QStringLiteral("Tasks\nMore") << 12 << 0 << -1;
    // The picture asks for its height plus 6: 32 + 6 = 38, which exceeds the minimum of 20.
    QTest::newRow("picture with its border") << QStringLiteral("Tasks") << 6 << 32 << 38;
    QTest::newRow("picture without caption") << QString() << 6 << 32 << 38;
}

void TestQorBar::titleHeight()
{
    QFETCH(QString, caption);
    QFETCH(int, pixelSize);
    QFETCH(int, iconHeight);
    QFETCH(int, expected);
    TestSite site;
    QorBarElement e;
    e.setSite(&site);
    QFont f = e.font();
    f.setPixelSize(pixelSize);
    e.setFont(f);
    e.InitProperties();
    if (iconHeight)
        e.setIcon(solid(16, iconHeight, qRgb(0, 128, 0)));
    e.letCaption(caption);
    // Font heights differ between machines, so the test measures the same font itself. One line
    // break means two lines: with a line height of 15 the band would be 2 * 15 + 5 = 35.
    if (expected < 0)
        expected = std::max(20, QFontMetrics(f).height() * int(caption.count(QLatin1Char('\n')) + 1) + 5);
    QCOMPARE(e.titleHeight(), expected);
}

void TestQorBar::growsToItsTitleBand()
{
    TestSite site;
    auto e = makeElement(site, QStringLiteral("Tasks"));
    // The 8 pixels asked for are less than the band, so the element corrects its own height to 20.
    e->resize(200, 8);
    QCOMPARE(e->height(), e->titleHeight());
    QCOMPARE(e->height(), 20);
}

void TestQorBar::captionSetsTheBandAtOnce()
{
    TestSite site;
    auto e = makeElement(site, QString());
    // Without caption and picture there is no band at all, not one of the minimum height.
    QCOMPARE(e->titleHeight(), 0);
    e->letCaption(QStringLiteral("Tasks"));
    QCOMPARE(e->titleHeight(), 20);
    // The separator now lies under the band, which holds the gradient.
    QCOMPARE(hex(at(*e, 100, 20)), hex(TranslateColor(0x8000000D)));
    // Row 10 lies in the band of rows 0 to 19 and row 30 in the body, so equal colours would mean
    // that the band was not redrawn.
    QVERIFY(at(*e, 100, 10) != at(*e, 100, 30));
}

void TestQorBar::bodyRowsDarkenFromTheTop_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<quint32>("colour");
    // 200 x 120, band 20, back colour white: 25/100 darker per row from the top.
    QTest::newRow("first body row") << 21 << 0xFAFAFAu;
    QTest::newRow("middle") << 70 << 0xEEEEEEu; // -17.5 rounds to even: 238
    // 118 * 0.25 = 29.5, and 255 - 29.5 = 225.5 rounds to the even 226, which is 0xE2. Row 119 is
    // already the border.
    QTest::newRow("last row") << 118 << 0xE2E2E2u;
}

void TestQorBar::bodyRowsDarkenFromTheTop()
{
    QFETCH(int, row);
    QFETCH(quint32, colour);
    TestSite site;
    auto e = makeElement(site, QStringLiteral("Tasks"));
    // The rows in the table assume a band of 20, so this is checked before any pixel.
    QCOMPARE(e->titleHeight(), 20);
    QCOMPARE(hex(at(*e, 100, row)), hex(colour));
    // Border and separator.
    QCOMPARE(hex(at(*e, 0, row)), hex(TranslateColor(0x8000000D)));
    QCOMPARE(hex(at(*e, 199, row)), hex(TranslateColor(0x8000000D)));
    QCOMPARE(hex(at(*e, 100, 119)), hex(TranslateColor(0x8000000D)));
}

void TestQorBar::titleGradient()
{
    TestSite site;
    auto e = makeElement(site, QStringLiteral("Tasks"));
    e->letBorderColor(0x804020); // r 0x20, g 0x40, b 0x80
    // With a band of 20, row 10 lies 10 below the full colour: red 32 - 10 = 22 and blue 128 - 10
    // = 118 at the left end.
    const int T = e->titleHeight();
    // Left end of row i: each channel minus (T - i).
    const quint32 left = at(*e, 1, 10);
    // Read at x = 1 because x = 0 is the border; the tolerance covers the first step of the
    // gradient and rounding.
    QVERIFY(std::abs(int(left & 0xFF) - (0x20 - T + 10)) <= 1);
    QVERIFY(std::abs(int((left >> 16) & 0xFF) - (0x80 - T + 10)) <= 1);
    // Right end: the pale colour less the same amount.
    qint32 r, g, b;
    // SplitRGB returns the channels through its last three arguments. The pale colour is computed
    // by the library's own function, so the test checks its use here and not its formula.
    SplitRGB(ShadeColor(0x804020, 176, 1), r, g, b);
    const quint32 right = at(*e, 198, 10);
    QVERIFY(std::abs(int(right & 0xFF) - (r - T + 10)) <= 2);
    QVERIFY(std::abs(int((right >> 16) & 0xFF) - (b - T + 10)) <= 2);
    // Lower rows are lighter.
    QVERIFY((at(*e, 1, 18) & 0xFF) > (at(*e, 1, 2) & 0xFF));
}

void TestQorBar::tallBandWithAPureBorderColour()
{
    // Zero channels are replaced by the band height; past 255 they stay at 255.
    TestSite site;
    // 400 pixels high, so that the band of 306 below fits and row 300 still belongs to it.
    auto e = makeElement(site, QStringLiteral("Tasks"), QSize(120, 400));
    e->letBorderColor(0xFF0000);
    e->setIcon(solid(16, 300, qRgb(0, 128, 0)));
    // The picture's 300 rows plus 6. At row 300 a zero channel becomes 306 - (306 - 300) = 300,
    // which is cut to 255; without the limit it would spill over into the next channel.
    QCOMPARE(e->titleHeight(), 306);
    // Red and green are the band height clamped to 255 at the left end of a low row.
    QVERIFY((at(*e, 1, 300) & 0xFF) >= 0xFE);
    QVERIFY(((at(*e, 1, 300) >> 8) & 0xFF) >= 0xFE);
}

void TestQorBar::oldSystemsDrawNoGradient()
{
    // In force only while the element is made and shown, then cleared before the pixel is read so
    // that the tests that follow do not run with it.
    setWindowsVersionQuery([] { return QStringLiteral("4.0"); });
    TestSite site;
    auto e = makeElement(site, QStringLiteral("Tasks"));
    setWindowsVersionQuery(nullptr);
    // Row 5 carries the body colour of row 5: 255 - 1.25 rounds to 254.
    QCOMPARE(hex(at(*e, 100, 5)), hex(0xFEFEFE));
}

void TestQorBar::roundCorners()
{
    TestSite site;
    auto e = makeElement(site, QStringLiteral("Tasks"));
    e->letRound(true);
    // The corner cut shows only as alpha in this image.
    const QImage shown = e->shownImage();
    const int W = 200, H = 120;
    // Pixels outside the curve, at all four corners. At the top left, (3, 0), (1, 1) and (0, 3)
    // are cut away.
    for (const QPoint p : {QPoint(0, 0), QPoint(3, 0), QPoint(1, 1), QPoint(0, 3), QPoint(W - 1, H - 1), QPoint(W - 4, H - 1),
                           QPoint(W - 2, H - 2), QPoint(W - 1, 0), QPoint(0, H - 4)})
        QCOMPARE(qAlpha(shown.pixel(p)), 0);
    // Pixels on the curve itself: next to the cut ones they must be opaque and carry the border
    // colour, which shows that the line follows the rounding.
    for (const QPoint p : {QPoint(2, 1), QPoint(1, 3), QPoint(W - 3, H - 2), QPoint(W - 2, 3)}) {
        QCOMPARE(qAlpha(shown.pixel(p)), 255);
        QCOMPARE(hex(fromQRgb(shown.pixel(p))), hex(TranslateColor(0x8000000D)));
    }
    // Turning the rounding off must bring the corner back, not just stop further cutting.
    e->letRound(false);
    QCOMPARE(qAlpha(e->shownImage().pixel(0, 0)), 255);
}

void TestQorBar::maskedIconLeavesTheMaskColourOut()
{
    TestSite site;
    auto e = makeElement(site, QStringLiteral("Tasks"));
    QImage icon = solid(16, 16, qRgb(0, 0, 255)); // OLE 0xFF0000
    icon.setPixel(8, 8, qRgb(0, 200, 0));
    e->setIcon(icon);
    // The row where the 16 pixel picture starts: for a band of 22 it is (22 - 16) / 2 + 1 = 4. Its
    // left edge is at x = 5, so its pixel (8, 8) appears at (13, y + 8).
    const int T = e->titleHeight(), y = int(std::nearbyint((T - 16) / 2.0 + 1));
    const quint32 band = at(*e, 5, y);
    // Without a matching mask colour the picture's own corner pixel is drawn.
    QCOMPARE(hex(band), hex(0xFF0000));
    e->letMaskColor(0x80000000 | 26); // a system colour: hot light, navy
    icon.fill(qRgb(0, 0, 128));
    icon.setPixel(8, 8, qRgb(0, 200, 0));
    // Mask colour and switch are set before the picture is given again, so the new picture is
    // drawn with both in force.
    e->letUseMask(true);
    e->setIcon(icon);
    // Navy reads as 0x800000 in this byte order. It must be gone although the mask was given as a
    // system colour, so the element has to resolve that colour before comparing.
    QVERIFY(at(*e, 5, y) != 0x800000);
    QCOMPARE(hex(at(*e, 13, y + 8)), hex(0x00C800));
}

void TestQorBar::keptPropertiesChangeNothingOnScreen()
{
    TestSite site;
    auto e = makeElement(site, QStringLiteral("Tasks"));
    // Taken before the setters; the comparison below covers the whole image, not single pixels.
    const QImage before = e->image();
    e->letForeColor(0x00FF00);
    e->letHandPointer(true);
    QFont f = e->Font();
    f.setPointSize(30);
    e->setFont_(f);
    QCOMPARE(e->image(), before);
    // The font is kept for reading back even though the drawing ignores it.
    QCOMPARE(e->Font().pointSize(), 30);
}

void TestQorBar::forwardsInput()
{
    TestSite site;
    auto e = makeElement(site, QStringLiteral("Tasks"));
    QStringList log;
    connect(e.get(), &QorBarElement::MouseDown, this, [&](qint16 &b, qint16 &s, float &x, float &y) {
        log << QStringLiteral("MouseDown(%1,%2,%3,%4)").arg(b).arg(s).arg(x).arg(y);
    });
    connect(e.get(), &QorBarElement::MouseUp, this, [&](qint16 &b, qint16 &, float &, float &) { log << QStringLiteral("MouseUp(%1)").arg(b); });
    connect(e.get(), &QorBarElement::Click, this, [&] { log << QStringLiteral("Click"); });
    connect(e.get(), &QorBarElement::KeyDown, this, [&](qint16 &k, qint16 &s) { log << QStringLiteral("KeyDown(%1,%2)").arg(k).arg(s); });
    connect(e.get(), &QorBarElement::KeyPress, this, [&](qint16 &a) { log << QStringLiteral("KeyPress(%1)").arg(a); });
    connect(e.get(), &QorBarElement::KeyUp, this, [&](qint16 &k, qint16 &) { log << QStringLiteral("KeyUp(%1)").arg(k); });
    // Shift arrives as 1 in the second argument and the left button as 1 in the first. The key
    // that follows has no Shift, so its code is 66 but its character is the lower-case b, 98.
    QTest::mouseClick(e.get(), Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 40));
    QTest::keyClick(e.get(), Qt::Key_B);
    QCOMPARE(log, (QStringList{"MouseDown(1,1,30,40)", "MouseUp(1)", "Click", "KeyDown(66,0)", "KeyPress(98)", "KeyUp(66)"}));
}

void TestQorBar::nothingDrawnBeforeShow()
{
    TestSite site;
    QorBarElement e;
    e.setSite(&site);
    e.resize(100, 80);
    e.InitProperties();
    // Before show the image holds just the plain back colour; the same pixel must differ
    // afterwards.
    QCOMPARE(hex(at(e, 50, 50)), hex(TranslateColor(0x8000000F)));
    e.show();
    QVERIFY(at(e, 50, 50) != TranslateColor(0x8000000F));
}

void TestQorBar::persistenceOrder()
{
    TestSite site;
    QorBarElement e;
    e.setSite(&site);
    LoggingBag bag;
    e.ReadProperties(bag);
    // The two orders are not the same: Round and Font change places, and so do IconBorder and
    // Icon. Both lists are compared exactly, so moving a property in the control fails here.
    QCOMPARE(bag.reads, (QStringList{"BorderColor", "TitleForeColor", "BackColor", "ForeColor", "MaskColor", "Caption", "Enabled",
                                     "Round", "UseMask", "Font", "HandPointer", "IconBorder", "Icon"}));
    e.WriteProperties(bag);
    QCOMPARE(bag.writes, (QStringList{"BorderColor", "TitleForeColor", "BackColor", "ForeColor", "MaskColor", "Caption", "Enabled",
                                      "Font", "UseMask", "Round", "HandPointer", "Icon", "IconBorder"}));
    // All 13 keys were written, yet none is stored: reading from an empty bag gave the defaults,
    // and a value equal to its default is left out.
    QCOMPARE(bag.keys(), QStringList());
}

void TestQorBar::roundTripThroughJson()
{
    TestSite site;
    auto e = makeElement(site, QStringLiteral("Tasks"));
    // The five colours all differ, so two properties mixed up in storage would show.
    e->letBorderColor(0x123456);
    e->letTitleForeColor(0x00FFFF);
    e->letBackColor(0xEEDDCC);
    e->letForeColor(0x010203);
    e->letMaskColor(0x0000FE);
    e->letRound(true);
    e->letUseMask(true);
    e->letHandPointer(true);
    e->letIconBorder(9);
    e->setIcon(solid(8, 8, qRgb(1, 2, 3)));
    e->letEnabled(false);
    QorMemoryPropertyBag bag;
    e->WriteProperties(bag);
    // Goes through the JSON text and not just the object, so each value must survive being printed
    // and parsed.
    QorMemoryPropertyBag back = QorMemoryPropertyBag::fromJson(QJsonDocument(bag.toJson()).toJson());
    QorBarElement copy;
    copy.setSite(&site);
    copy.ReadProperties(back);
    QCOMPARE(copy.lastReadError().number, 0);
    // These must be declared Qt properties, because property() gives an invalid value for any
    // other name. The picture is compared by a pixel below instead.
    for (const char *name : {"BorderColor", "TitleForeColor", "BackColor", "ForeColor", "MaskColor", "Caption", "Round", "UseMask",
                             "HandPointer", "IconBorder", "Enabled"})
        QCOMPARE(copy.property(name), e->property(name));
    QCOMPARE(copy.Icon().pixel(3, 3), qRgb(1, 2, 3));
}

void TestQorBar::barToolBackColour()
{
    TestSite site;
    QorBarTool tool;
    tool.setSite(&site);
    tool.InitProperties();
    QCOMPARE(tool.BackColor(), site.ambientBackColor());
    tool.letBackColor(0x80000001);
    QCOMPARE(hex(at(tool, 10, 10)), hex(TranslateColor(0x80000001)));
    QorMemoryPropertyBag bag;
    tool.WriteProperties(bag);
    // The top bit makes the stored number negative, -2147483647; reading it into the copy must
    // give the unsigned 0x80000001 again.
    QCOMPARE(bag.value(QStringLiteral("BackColor")).toLongLong(), qint64(qint32(0x80000001)));
    QorBarTool copy;
    copy.setSite(&site);
    copy.ReadProperties(bag);
    QCOMPARE(copy.BackColor(), 0x80000001u);
    tool.letBackColor(site.ambientBackColor());
    // A fresh bag, since the first one already holds BackColor. The ambient colour is the default,
    // so nothing is stored.
    QorMemoryPropertyBag plain;
    tool.WriteProperties(plain);
    QCOMPARE(plain.keys(), QStringList());
}

QTEST_MAIN(TestQorBar)
#include "tst_qorbar.moc"
