/*
 * Drives a scroll bar widget through its properties, mouse events and repeat ticks, and checks the
 * value, thumb rectangle, pixels and stored properties that result. Most tests build a bar with
 * makeBar, whose numbers rest on the design size and the starting values Max 100, Size 10, Change
 * 1 and Value 45. The site records property notifications and must outlive the bar, so it is
 * declared first. Repeat tests swap in a fake clock and cursor and call the tick themselves, so
 * that no real waiting is needed.
 */
#include "QorFactory.h"
#include "QorModuleApi.h"
#include "ScrollTestSupport.h"
#include "QorScrollBar.h"

#include <QPushButton>
#include <QtTest>

using namespace QorXp;

namespace {

// Stands in for the host and keeps the names of changed properties in the order reported, so a
// test can check both which changes were announced and their sequence.
struct TestSite : QorSite {
    QStringList changes;
    void propertyChanged(QWidget *, const QString &name) override { changes << name; }
};

// A new scroll bar at its design size (18 x 103: a track of 69 pixels), shown.
std::unique_ptr<QorScrollBar> makeBar(TestSite &site, QSize size = QSize(18, 103))
{
    // The caller owns the bar, which keeps the address of the site. The site is attached before
    // InitProperties, so it is in place when the starting values are set.
    auto bar = std::make_unique<QorScrollBar>();
    bar->setSite(&site);
    bar->resize(size);
    bar->InitProperties();
    bar->show();
    return bar;
}

void moveWithLeft(QWidget *w, QPoint p)
{
    // A move has no button of its own, hence NoButton; the left button is passed as held, which is
    // what makes the move part of a drag. sendEvent delivers before it returns, so the event can
    // live on the stack.
    QMouseEvent move(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// Six digits with leading zeros, so that a failed colour comparison shows each channel in its own
// two digits.
QString hex(quint32 v)
{
    return QStringLiteral("0x%1").arg(v, 6, 16, QLatin1Char('0'));
}

} // namespace

class TestQorScrollBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createdByProgIdWithItsMembers();
    void ranges_data();
    void ranges();
    void maxPullsValueAndSizeDown();
    void thumbGeometry_data();
    void thumbGeometry();
    void presses_data();
    void presses();
    void holdRepeatsAfterHalfASecond_data();
    void holdRepeatsAfterHalfASecond();
    void holdElsewhereDoesNotRepeat();
    void timerRunsOnlyWhilePressed();
    void dragMapsBothEnds();
    void dragNeedsAPressOnTheThumb();
    void outOfRangeSizesStayInTheTrack();
    void pixels_data();
    void pixels();
    void persistence();
    void picture();
};

void TestQorScrollBar::createdByProgIdWithItsMembers()
{
    // The pointer owns the created object; bar below is only a typed view of it and must not be
    // deleted.
    std::unique_ptr<QObject> o(createObject(QStringLiteral("QorXpBasics.QorScrollBar")));
    auto *bar = qobject_cast<QorScrollBar *>(o.get());
    QVERIFY(bar);
    QCOMPARE(bar->size(), QSize(18, 103));
    bar->InitProperties();
    QCOMPARE(bar->Max(), 100.0f);
    QCOMPARE(bar->Size(), 10.0f);
    QCOMPARE(bar->Change(), 1.0f);
    QCOMPARE(bar->Value(), 45.0f);
    QCOMPARE(bar->ForeColor(), 0xEDF2F2u);
    // The property keeps the system colour index as given; it is translated only when a colour is
    // needed.
    QCOMPARE(bar->BackColor(), 0x8000000Du);
    // 150 lies above Max, so the call has to change the argument itself to 100, as a by-reference
    // parameter would.
    QVariantList args{150};
    QCOMPARE(invokeDispatch(bar, 0x68030003, Let, args), S_OK_); // Value, clamped and written back
    QCOMPARE(args.first().toFloat(), 100.0f);
    QVariant result;
    QVariantList none;
    QCOMPARE(invokeDispatch(bar, 0x68030002, Get, none, &result), S_OK_);
    QCOMPARE(result.toFloat(), 100.0f);
}

void TestQorScrollBar::ranges_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<float>("request");
    QTest::addColumn<float>("stored");

    QTest::newRow("value above max") << "Value" << 110.0f << 100.0f;
    QTest::newRow("value below 0") << "Value" << -3.0f << 0.0f;
    QTest::newRow("value inside") << "Value" << 12.5f << 12.5f;
    QTest::newRow("size 0") << "Size" << 0.0f << 1.0f;
    QTest::newRow("size negative") << "Size" << -5.0f << 1.0f;
    QTest::newRow("size above max") << "Size" << 101.0f << 100.0f;
    QTest::newRow("change 0") << "Change" << 0.0f << 1.0f;
    QTest::newRow("change above max") << "Change" << 101.0f << 100.0f;
}

void TestQorScrollBar::ranges()
{
    QFETCH(QString, property);
    QFETCH(float, request);
    QFETCH(float, stored);
    TestSite site;
    auto bar = makeBar(site);
    // The setters take a reference and write the stored value back, so a variable is needed and is
    // checked beside the property.
    float v = request;
    if (property == QLatin1String("Value"))
        bar->letValue(v);
    else if (property == QLatin1String("Size"))
        bar->letSize(v);
    else
        bar->letChange(v);
    QCOMPARE(v, stored);
    QCOMPARE(bar->property(property.toLatin1()).toFloat(), stored);
    // The change is reported under the property's own name, also when the request was limited.
    QCOMPARE(site.changes.last(), property);
}

void TestQorScrollBar::maxPullsValueAndSizeDown()
{
    TestSite site;
    auto bar = makeBar(site);
    // Change is raised to 50 first to show that letMax(20) leaves it alone, while Value goes from
    // 45 to 20.
    float c = 50;
    bar->letChange(c);
    site.changes.clear();
    float m = 20;
    bar->letMax(m);
    QCOMPARE(bar->Value(), 20.0f);
    QCOMPARE(bar->Size(), 10.0f);
    QCOMPARE(bar->Change(), 50.0f);
    QCOMPARE(site.changes, (QStringList{"Value", "Size", "Max"}));
    // Max is raised to its minimum of 1, but Value follows the requested 0 and so ends at 0, not
    // 1. Size cannot go below 1.
    m = 0;
    bar->letMax(m);
    QCOMPARE(bar->Max(), 1.0f);
    QCOMPARE(bar->Value(), 0.0f);
    QCOMPARE(bar->Size(), 1.0f);
}

void TestQorScrollBar::thumbGeometry_data()
{
    QTest::addColumn<float>("size");
    QTest::addColumn<float>("value");
    QTest::addColumn<QRect>("thumb");

    // The track is 103 - 34 = 69 pixels and the thumb 69 * 10 / 100 = 6.9, rounded to 7, which
    // leaves 62 to travel. The top is 16 + 62 * 0.45 = 43.9, so 44, and the bottom is 44 + 7 + 1 =
    // 52.
    QTest::newRow("design values") << 10.0f << 45.0f << QRect(QPoint(0, 44), QPoint(17, 52));
    // The thumb fills the track and has no travel left, so its top stays at 16 whatever the value.
    QTest::newRow("size equals max") << 100.0f << 45.0f << QRect(QPoint(0, 16), QPoint(17, 86));
    QTest::newRow("at max") << 10.0f << 100.0f << QRect(QPoint(0, 78), QPoint(17, 86));
    QTest::newRow("at 0") << 10.0f << 0.0f << QRect(QPoint(0, 16), QPoint(17, 24));
}

void TestQorScrollBar::thumbGeometry()
{
    QFETCH(float, size);
    QFETCH(float, value);
    QFETCH(QRect, thumb);
    TestSite site;
    auto bar = makeBar(site);
    bar->letSize(size);
    bar->letValue(value);
    QCOMPARE(bar->thumbRect(), thumb);
}

void TestQorScrollBar::presses_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<float>("value");

    // A press on the track moves by Size, 45 + 10 = 55, and one on an arrow by Change, 45 - 1 =
    // 44.
    QTest::newRow("track below the thumb") << QPoint(8, 70) << 55.0f;
    QTest::newRow("track above the thumb") << QPoint(8, 30) << 35.0f;
    // Column 17 lies within thumbRect() but does not count as a grab of the thumb: the press steps
    // up by Size.
    QTest::newRow("last column beside the thumb") << QPoint(17, 48) << 35.0f;
    QTest::newRow("up arrow") << QPoint(8, 5) << 44.0f;
    QTest::newRow("down arrow") << QPoint(8, 95) << 46.0f;
    QTest::newRow("thumb changes nothing") << QPoint(8, 48) << 45.0f;
}

void TestQorScrollBar::presses()
{
    QFETCH(QPoint, at);
    QFETCH(float, value);
    TestSite site;
    auto bar = makeBar(site);
    QTest::mousePress(bar.get(), Qt::LeftButton, {}, at);
    QCOMPARE(bar->Value(), value);
    QTest::mouseRelease(bar.get(), Qt::LeftButton, {}, at);
    // The step belongs to the press, so the release must not add another; the right click below
    // must do nothing.
    QCOMPARE(bar->Value(), value);
    QTest::mouseClick(bar.get(), Qt::RightButton, {}, at);
    QCOMPARE(bar->Value(), value);
}

void TestQorScrollBar::holdRepeatsAfterHalfASecond_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QList<float>>("values"); // after the press, then at 0.4, 0.6, 0.61 and 0.62 s

    // At 55 the thumb covers rows 50 to 58, so the cursor at 62 is still below it. The first
    // repeat moves it to 65, rows 56 to 64, which covers the cursor and ends the repeat.
    QTest::newRow("track below, stops under the cursor") << QPoint(8, 62) << QList<float>{55, 55, 65, 65, 65};
    QTest::newRow("down arrow") << QPoint(8, 95) << QList<float>{46, 46, 47, 48, 49};
    QTest::newRow("up arrow") << QPoint(8, 5) << QList<float>{44, 44, 43, 42, 41};
}

void TestQorScrollBar::holdRepeatsAfterHalfASecond()
{
    QFETCH(QPoint, at);
    QFETCH(QList<float>, values);
    TestSite site;
    auto bar = makeBar(site);
    FakeProbe fake;
    fake.now = 100;
    fake.cursor = at;
    // Set before the press, so that the press is stamped with the fake time 100 and the ticks
    // below are measured from it.
    bar->setRepeatProbe(fake.probe());
    QTest::mousePress(bar.get(), Qt::LeftButton, {}, at);
    QCOMPARE(bar->Value(), values.at(0));
    // The tick at 0.4 s falls short of the half second; from 0.6 s on each tick may step, even
    // 0.01 s after the one before.
    const double ticks[] = {100.4, 100.6, 100.61, 100.62};
    for (int i = 0; i < 4; ++i) {
        fake.now = ticks[i];
        bar->repeatTimerTick();
        QCOMPARE(bar->Value(), values.at(i + 1));
    }
}

void TestQorScrollBar::holdElsewhereDoesNotRepeat()
{
    TestSite site;
    auto bar = makeBar(site);
    FakeProbe fake;
    fake.now = 50;
    bar->setRepeatProbe(fake.probe());
    // A press on the track, then the held button slides onto the down arrow.
    fake.cursor = QPoint(8, 70);
    QTest::mousePress(bar.get(), Qt::LeftButton, {}, fake.cursor);
    QCOMPARE(bar->Value(), 55.0f);
    // One second is well past the delay, so only the change of place from track to arrow can hold
    // the repeat back.
    fake.cursor = QPoint(8, 95);
    fake.now = 51;
    bar->repeatTimerTick();
    QCOMPARE(bar->Value(), 55.0f);
    // A release over the track clears every stamp: holding the track later repeats nothing.
    QTest::mouseRelease(bar.get(), Qt::LeftButton, {}, QPoint(8, 70));
    QTest::mousePress(bar.get(), Qt::LeftButton, {}, QPoint(8, 95)); // one step at once
    QCOMPARE(bar->Value(), 56.0f);
    // The reverse case: the press was on the arrow and the cursor now rests on the track below the
    // thumb, which has no press time of its own.
    fake.cursor = QPoint(8, 80);
    fake.now = 60;
    bar->repeatTimerTick();
    QCOMPARE(bar->Value(), 56.0f);
}

void TestQorScrollBar::timerRunsOnlyWhilePressed()
{
    TestSite site;
    QWidget window;
    window.resize(200, 150);
    // The window owns the bar and deletes it; the site is declared before the window and so is
    // still there at that moment.
    auto *bar = new QorScrollBar(&window);
    bar->setSite(&site);
    bar->InitProperties();
    auto *other = new QPushButton(QStringLiteral("Other"), &window);
    other->setGeometry(50, 10, 80, 30);
    window.show();
    // Moving over the bar without a button must not start the timer.
    QTest::mouseMove(bar, QPoint(8, 30));
    QVERIFY(!bar->isRepeatTimerActive());
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(8, 95));
    QVERIFY(bar->isRepeatTimerActive());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(8, 95));
    QVERIFY(!bar->isRepeatTimerActive());
    // A press on another control keeps its own mouse.
    QTest::mousePress(other, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!bar->isRepeatTimerActive());
    // The bar must not hold the mouse grab either, or the other button would lose its events.
    QVERIFY(QWidget::mouseGrabber() != bar);
    QTest::mouseRelease(other, Qt::LeftButton, {}, QPoint(5, 5));
    // A right press starts nothing.
    QTest::mousePress(bar, Qt::RightButton, {}, QPoint(8, 95));
    QVERIFY(!bar->isRepeatTimerActive());
    QTest::mouseRelease(bar, Qt::RightButton, {}, QPoint(8, 95));
}

void TestQorScrollBar::dragMapsBothEnds()
{
    TestSite site;
    auto bar = makeBar(site);
    // T 69, thumb length 7: the thumb's top travels from 16 to 78.
    const struct {
        // The distance from here to the thumb's top at 44 is kept during the drag: grabbed at 48
        // and moved to 20, the top is at 16 and the value 0.
        int grabY;
        int moveY;
        // The value is (top - 16) / 62 * 100, limited to 0 to 100: a top at 47 gives 31 / 62, so
        // 50. Moving to 44 itself gives 28 / 62, so 45.1613 instead of 45, since the top is a
        // whole pixel.
        float value;
    } drags[] = {{44, 16, 0}, {44, 78, 100}, {44, 47, 50}, {48, 20, 0}, {48, 120, 100}, {48, -30, 0}, {44, 44, 45.1613f}};
    for (const auto &d : drags) {
        float start = 45;
        bar->letValue(start);
        QTest::mousePress(bar.get(), Qt::LeftButton, {}, QPoint(8, d.grabY));
        QVERIFY(bar->isDragging());
        // The grab alone must not change the value; only a move does.
        QCOMPARE(bar->Value(), 45.0f);
        moveWithLeft(bar.get(), QPoint(8, d.moveY));
        QVERIFY2(qAbs(bar->Value() - d.value) < 0.001f, qPrintable(QString::number(bar->Value())));
        QTest::mouseRelease(bar.get(), Qt::LeftButton, {}, QPoint(8, d.moveY));
        QVERIFY(!bar->isDragging());
    }
}

void TestQorScrollBar::dragNeedsAPressOnTheThumb()
{
    TestSite site;
    auto bar = makeBar(site);
    QTest::mousePress(bar.get(), Qt::LeftButton, {}, QPoint(8, 95)); // down arrow: 46
    // The drag is bound to where the press began, not to what lies under the cursor later.
    moveWithLeft(bar.get(), QPoint(8, 48)); // over the thumb with the button held
    QCOMPARE(bar->Value(), 46.0f);
    QTest::mouseRelease(bar.get(), Qt::LeftButton, {}, QPoint(8, 48));

    // Too short for a track: a drag changes nothing and divides by nothing.
    auto flat = makeBar(site, QSize(18, 34));
    // With a height of 34 the track is 34 - 34 = 0 pixels long, so the thumb has nowhere to
    // travel.
    QTest::mousePress(flat.get(), Qt::LeftButton, {}, flat->thumbRect().topLeft() + QPoint(8, 0));
    moveWithLeft(flat.get(), QPoint(8, 30));
    QCOMPARE(flat->Value(), 45.0f);
}

void TestQorScrollBar::outOfRangeSizesStayInTheTrack()
{
    TestSite site;
    const struct {
        QSize size;
        float max;
    } cases[] = {{QSize(18, 103), -5}, {QSize(18, 103), 0.25f}, {QSize(18, 40000), 100}, {QSize(18, 20), 100}};
    // The cases cover a Max that is negative or below 1, a height beyond the 16-bit range, and one
    // too small for both buttons.
    for (const auto &c : cases) {
        auto bar = makeBar(site, c.size);
        float m = c.max;
        bar->letMax(m);
        const QRect t = bar->thumbRect();
        QVERIFY(t.top() >= 16);
        QVERIFY(t.bottom() >= t.top() + 1);
        // At a height of 20 the usual limit would be 3, above the thumb's first row, so 17 is the
        // lowest limit used.
        QVERIFY(t.bottom() <= std::max(17, c.size.height() - 17));
    }
}

void TestQorScrollBar::pixels_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<quint32>("expected");

    // The outline takes the back colour itself, and the button and thumb faces take it lightened
    // by 176. The edge uses 192, which is nearer to white.
    const quint32 back = TranslateColor(0x8000000D), s1 = ShadeColor(0x8000000D, 176, 1), s2 = ShadeColor(0x8000000D, 192, 1);
    QTest::newRow("track") << QPoint(8, 30) << 0xEDF2F2u;
    QTest::newRow("outline") << QPoint(0, 30) << back;
    QTest::newRow("track frame closes the up button") << QPoint(8, 16) << back;
    QTest::newRow("up button face") << QPoint(3, 3) << s1;
    QTest::newRow("up button edge") << QPoint(16, 8) << s2;
    QTest::newRow("up arrow apex") << QPoint(8, 6) << 0xEDF2F2u;
    QTest::newRow("up arrow base") << QPoint(5, 9) << 0xEDF2F2u;
    QTest::newRow("down arrow point") << QPoint(8, 95) << 0xEDF2F2u;
    QTest::newRow("down button face") << QPoint(3, 90) << s1;
    QTest::newRow("thumb top") << QPoint(8, 44) << back;
    QTest::newRow("thumb face") << QPoint(5, 47) << s1;
}

void TestQorScrollBar::pixels()
{
    QFETCH(QPoint, at);
    QFETCH(quint32, expected);
    TestSite site;
    auto bar = makeBar(site);
    // Read from the bar's own image, so the result does not depend on what the screen shows.
    QCOMPARE(hex(fromQRgb(bar->image().pixel(at))), hex(expected));
}

void TestQorScrollBar::persistence()
{
    TestSite site;
    auto bar = makeBar(site);
    QorMemoryPropertyBag defaults;
    bar->WriteProperties(defaults);
    // Properties that still have their starting value are not written, so a fresh bar leaves the
    // bag empty.
    QCOMPARE(defaults.count(), 0);

    QorMemoryPropertyBag bag;
    // The lower-case names show that properties are found whatever their case. Value 45 lies above
    // the stored Max and is reduced to 20 on reading.
    bag.insert(QStringLiteral("max"), 20);
    bag.insert(QStringLiteral("value"), 45);
    bag.insert(QStringLiteral("forecolor"), 0x00FF00);
    QorScrollBar back;
    back.setSite(&site);
    back.ReadProperties(bag);
    QCOMPARE(back.Max(), 20.0f);
    QCOMPARE(back.Value(), 20.0f);
    QCOMPARE(back.Size(), 10.0f);
    QCOMPARE(back.ForeColor(), 0x00FF00u);
    QorMemoryPropertyBag written;
    back.WriteProperties(written);
    // Size is missing because it kept its default of 10; Value is written as the reduced 20, not
    // the 45 that was read.
    QCOMPARE(written.keys(), (QStringList{"ForeColor", "Max", "Value"}));
    QCOMPARE(written.value(QStringLiteral("Value")).toFloat(), 20.0f);

    QorMemoryPropertyBag bad;
    bad.insert(QStringLiteral("Size"), QStringLiteral("abc"));
    QorScrollBar broken;
    // Text that is not a number must not escape as an exception: the error is kept as number 13
    // and Size stays at 10.
    broken.ReadProperties(bad);
    QCOMPARE(broken.lastReadError().number, 13);
    QCOMPARE(broken.Size(), 10.0f);
}

void TestQorScrollBar::picture()
{
    TestSite site;
    QWidget container;
    container.resize(80, 130);
    // A child on the stack must be declared after its parent: it is then destroyed first and
    // detaches itself, so the container does not try to delete it.
    QorScrollBar bar(&container);
    bar.setSite(&site);
    bar.move(10, 10);
    bar.InitProperties();
    QorScrollBar pink(&container);
    pink.setSite(&site);
    pink.move(40, 10);
    pink.InitProperties();
    pink.letBackColor(0x8000FF);
    float v = 100;
    pink.letValue(v);
    container.show();
    // Only the saving is checked. The picture, with the bar in default colours beside the
    // recoloured one at its maximum, is there to be looked at.
    QVERIFY(savePicture(container.grab().toImage(), QStringLiteral("scrollbar.png")));
}

// Widgets need a full QApplication, so the variant without a GUI would not do here.
QTEST_MAIN(TestQorScrollBar)
#include "tst_qorscrollbar.moc"
