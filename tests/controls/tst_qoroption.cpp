/*
 * Drives real QorOptionButton widgets with mouse, key and property calls and checks what they
 * report, store and paint. The group tests build a Form, whose buttons write their events into one
 * shared log, so the order between different buttons can be compared as well as the final values.
 * Tests of painting, sizing and persistence mostly use a single button with a TestSite attached.
 * Setup steps that raise events themselves are followed by clearing the log, so that only the
 * action under test is compared.
 */
#include "LoggingBag.h"
#include "QorModuleApi.h"
#include "QorOptionButton.h"

#include <QtTest>

using namespace QorXp;

namespace {

// A site whose display name may differ from the control's own name.
struct TestSite : QorSite {
    // Left empty, the site answers with the control's object name; set, it makes the two names
    // disagree.
    QString name;
    bool userMode() const override { return false; }
    QString displayName(const QWidget *control) const override { return name.isEmpty() ? control->objectName() : name; }
};

// Four buttons in one window: A, B and C (inside a frame) in group 0, D in group 1.
struct Form {
    QWidget window;
    QList<QorOptionButton *> buttons;
    // Shared by all four buttons, in order of arrival. The handlers capture this Form by pointer,
    // so it has to stay where it was built.
    QStringList log;

    Form()
    {
        auto *frame = new QWidget(&window);
        for (const char *name : {"A", "B", "C", "D"}) {
            auto *b = new QorOptionButton(QLatin1String(name) == QLatin1String("C") ? frame : &window);
            b->setObjectName(QLatin1String(name));
            b->InitProperties();
            b->resize(105, 17);
            if (QLatin1String(name) == QLatin1String("D"))
                b->letGroup(1);
            QObject::connect(b, &QorOptionButton::Changed, b, [this, b](qint32 &v) { log << QStringLiteral("%1:Changed(%2)").arg(b->objectName()).arg(v); });
            QObject::connect(b, &QorOptionButton::MouseUp, b, [this, b](qint16 &, qint16 &, float &, float &) { log << b->objectName() + QStringLiteral(":MouseUp"); });
            QObject::connect(b, &QorOptionButton::MouseMove, b, [this, b](qint16 &, qint16 &, float &, float &) { log << b->objectName() + QStringLiteral(":MouseMove"); });
            QObject::connect(b, &QorOptionButton::Click, b, [this, b] { log << b->objectName() + QStringLiteral(":Click"); });
            buttons << b;
        }
        // The frame was made first; raised, it comes last in the window's order.
        frame->raise();
        log.clear();
    }
    QorOptionButton *operator[](int i) const { return buttons[i]; }
    // One digit per button in the order A, B, C, D, so "1001" means A and D are on. This reads
    // correctly only while values are 0 or 1.
    QString values() const
    {
        QString v;
        for (auto *b : buttons)
            v += QString::number(b->Value());
        return v;
    }
};

// Sends a release with no press before it, at a point that may lie outside the widget. sendEvent
// delivers synchronously, so the log is complete on return.
void release(QWidget *w, QPointF at, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent e(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton, {});
    QApplication::sendEvent(w, &e);
}

} // namespace

// Qt Test runs each private slot as a test, with a fresh Form or button built inside it. A slot
// ending in _data supplies the rows for the test of the same name, which runs once per row.
class TestQorOption : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clickClearsTheGroupThenSelects();
    void clickingASelectedButtonKeepsIt();
    void valueFromCodeLeavesTheGroup();
    void releaseAtMinusOne_data();
    void releaseAtMinusOne();
    void spaceSelectsOnRelease();
    void disabledButtonChangesNothing();
    void displayNameDifferentFromName();
    void pressShowsThePressedCell_data();
    void pressShowsThePressedCell();
    void discCornersShowTheBackground();
    void fontGrowsTheControl_data();
    void fontGrowsTheControl();
    void loadingKeepsTwoSelected();
    void persistence();
};

void TestQorOption::clickClearsTheGroupThenSelects()
{
    Form f;
    QTest::mouseClick(f[1], Qt::LeftButton, {}, QPoint(5, 5));
    // MouseUp comes before the selection and Click after it. The others are cleared before B is
    // set, C is reached although it sits in a frame, and D stays silent because its group differs.
    QCOMPARE(f.log, (QStringList{"B:MouseUp", "A:Changed(0)", "C:Changed(0)", "B:Changed(1)", "B:Click"}));
    QCOMPARE(f.values(), QStringLiteral("0100"));
    QCOMPARE(f[1]->glyphCell(), 4);
}

void TestQorOption::clickingASelectedButtonKeepsIt()
{
    Form f;
    QTest::mouseClick(f[1], Qt::LeftButton, {}, QPoint(5, 5));
    f.log.clear();
    QTest::mouseClick(f[1], Qt::LeftButton, {}, QPoint(5, 5));
    // Clearing reports Changed(0) even for buttons already at 0, and B reports Changed(1) again
    // though it was on. B gets no Changed(0), because the clearing pass leaves out the clicked
    // button.
    QCOMPARE(f.log.filter(QStringLiteral("Changed")), (QStringList{"A:Changed(0)", "C:Changed(0)", "B:Changed(1)"}));
    QCOMPARE(f.values(), QStringLiteral("0100"));
    QTest::mouseClick(f[0], Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(f.values(), QStringLiteral("1000"));
    QTest::mouseClick(f[3], Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(f.values(), QStringLiteral("1001"));
}

// Clearing the group belongs to user input, not to setValue, so A and B can both be on and neither
// setter raises an event on another button.
void TestQorOption::valueFromCodeLeavesTheGroup()
{
    Form f;
    f[1]->setValue(1);
    f[0]->setValue(1);
    QCOMPARE(f.values(), QStringLiteral("1100"));
    QCOMPARE(f.log, (QStringList{"B:Changed(1)", "A:Changed(1)"}));
}

void TestQorOption::releaseAtMinusOne_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("values");
    // A starts selected in both rows. At x -1 only the MouseUp event is missing; at y -1 MouseUp
    // arrives and the group is cleared, but B is not set, so the group ends with nothing selected.
    QTest::newRow("x -1: no MouseUp, still selects") << QPointF(-1, 5) << QStringList{"A:Changed(0)", "C:Changed(0)", "B:Changed(1)"}
                                                     << "0100";
    QTest::newRow("y -1: the others cleared, not itself") << QPointF(5, -1) << QStringList{"B:MouseUp", "A:Changed(0)", "C:Changed(0)"}
                                                          << "0000";
}

void TestQorOption::releaseAtMinusOne()
{
    QFETCH(QPointF, at);
    QFETCH(QStringList, events);
    QFETCH(QString, values);
    Form f;
    f[0]->setValue(1);
    f.log.clear();
    release(f[1], at);
    // Keeps only the two event kinds the rows list, so a Click or MouseMove in the log does not
    // affect the comparison.
    QCOMPARE(f.log.filter(QRegularExpression(QStringLiteral("Changed|MouseUp"))), events);
    QCOMPARE(f.values(), values);
}

void TestQorOption::spaceSelectsOnRelease()
{
    Form f;
    f[2]->setValue(1);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(f[0], &down);
    // Key down changes only the glyph: the value string still shows C selected. The selection
    // moves from C to A on key up.
    QCOMPARE(f[0]->glyphCell(), 2);
    QCOMPARE(f.values(), QStringLiteral("0010"));
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(f[0], &up);
    QCOMPARE(f.values(), QStringLiteral("1000"));
    QCOMPARE(f[0]->glyphCell(), 4);
}

void TestQorOption::disabledButtonChangesNothing()
{
    Form f;
    f[0]->setValue(1);
    f[1]->letEnabled(false);
    f.log.clear();
    QTest::mousePress(f[1], Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(f[1]->glyphCell(), 3);
    QTest::mouseRelease(f[1], Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(f.values(), QStringLiteral("1000"));
    // MouseUp and Click still arrive, although a QWidget switched off through setEnabled(false)
    // drops mouse events by default. What letEnabled(false) stops here is the change of value, the
    // clearing of A and taking focus.
    QCOMPARE(f.log, (QStringList{"B:MouseUp", "B:Click"}));
    QCOMPARE(f[1]->focusPolicy(), Qt::NoFocus);
}

void TestQorOption::displayNameDifferentFromName()
{
    Form f;
    TestSite site;
    site.name = QStringLiteral("Option2");
    f[1]->setSite(&site);
    QTest::mouseClick(f[1], Qt::LeftButton, {}, QPoint(5, 5));
    // With a display name that differs from its object name, B is no longer left out of the
    // clearing pass. It reports Changed(0) in its turn between A and C, then Changed(1), and the
    // final values match those of an ordinary click.
    QCOMPARE(f.log.filter(QStringLiteral("Changed")), (QStringList{"A:Changed(0)", "B:Changed(0)", "C:Changed(0)", "B:Changed(1)"}));
    QCOMPARE(f.values(), QStringLiteral("0100"));
}

void TestQorOption::pressShowsThePressedCell_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("cell");
    // The expected cells add 4 when the button is on and 2 while it is pressed: off and pressed
    // gives 2, on and pressed gives 6, on and at rest gives 4.
    QTest::newRow("left, off") << int(Qt::LeftButton) << 0 << 2;
    QTest::newRow("left, on") << int(Qt::LeftButton) << 1 << 6;
    QTest::newRow("middle, off") << int(Qt::MiddleButton) << 0 << 2;
    QTest::newRow("right shows nothing") << int(Qt::RightButton) << 1 << 4;
}

void TestQorOption::pressShowsThePressedCell()
{
    QFETCH(int, button);
    QFETCH(int, value);
    QFETCH(int, cell);
    Form f;
    f[0]->setValue(value);
    QTest::mousePress(f[0], Qt::MouseButton(button), {}, QPoint(5, 5));
    QCOMPARE(f[0]->glyphCell(), cell);
    const int top = f[0]->glyphTop();
    const QImage img = f[0]->image().copy(0, top, 13, 13);
    // Cells are 13 pixels wide and lie side by side in the strip, so the centre of cell 6 is at x
    // = 13 * 6 + 6 = 84. The same centre is sampled in the painted control.
    QCOMPARE(fromQRgb(img.pixel(6, 6)), fromQRgb(QorOptionButton::glyphStrip().pixel(13 * cell + 6, 6)));
    QTest::mouseRelease(f[0], Qt::MouseButton(button), {}, QPoint(5, 5));
    // Left and middle releases select; a right release leaves the starting value.
    QCOMPARE(f[0]->Value(), button == Qt::RightButton ? value : 1);
}

void TestQorOption::discCornersShowTheBackground()
{
    TestSite site;
    // The last colour has its high bit set, which marks a system colour index in OLE colours. The
    // expected pixel therefore goes through TranslateColor instead of being compared with the raw
    // number.
    for (const OleColor back : {0xFFFFFFu, 0x0000FFu, 0x8000000Fu}) {
        QorOptionButton b;
        b.setSite(&site);
        b.InitProperties();
        b.letBackColor(back);
        const int top = b.glyphTop();
        // Samples two opposite corners of the 13 by 13 cell, which lie outside the disc, then the
        // middle of its top edge, which belongs to the ring and keeps its colour on every
        // background.
        QCOMPARE(fromQRgb(b.image().pixel(0, top)), TranslateColor(back));
        QCOMPARE(fromQRgb(b.image().pixel(12, top + 12)), TranslateColor(back));
        QCOMPARE(fromQRgb(b.image().pixel(6, top)), 0x815421u);
        b.setValue(1);
        // The centre pixel is checked only after switching on, when it shows the selection mark.
        QCOMPARE(fromQRgb(b.image().pixel(6, top + 6)), 0x35B938u);
    }
}

void TestQorOption::fontGrowsTheControl_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("expected"); // 0: the caption's height
    QTest::newRow("lower than the text grows") << 10 << 0;
    QTest::newRow("higher stays") << 60 << 60;
}

void TestQorOption::fontGrowsTheControl()
{
    QFETCH(int, height);
    QFETCH(int, expected);
    TestSite site;
    QorOptionButton b;
    b.setSite(&site);
    b.InitProperties();
    b.resize(105, height);
    QFont font = b.Font();
    // A size in pixels keeps the text height independent of the screen's resolution.
    font.setPixelSize(20);
    b.setFont_(font);
    // The font sets a lower limit only: a height of 10 grows to the line height of the font, while
    // 60 already has room and is kept.
    QCOMPARE(b.height(), expected ? expected : QFontMetrics(font).height());
}

void TestQorOption::loadingKeepsTwoSelected()
{
    Form f;
    QorMemoryPropertyBag bag;
    bag.insert(QStringLiteral("Value"), 1);
    // The window owns E, but E is not in the buttons list, so values() does not show it and its
    // events are not logged.
    auto *e = new QorOptionButton(&f.window);
    e->setObjectName(QStringLiteral("E"));
    TestSite site;
    e->setSite(&site);
    f[0]->setValue(1);
    // Loading a Value of 1 must not clear the group, or the last button read would undo a
    // selection stored for another.
    e->ReadProperties(bag);
    QCOMPARE(f[0]->Value(), 1);
    QCOMPARE(e->Value(), 1);
}

void TestQorOption::persistence()
{
    TestSite site;
    QorOptionButton b;
    b.setSite(&site);
    int changes = 0;
    connect(&b, &QorOptionButton::Changed, this, [&](qint32 &) { ++changes; });
    LoggingBag bag;
    b.ReadProperties(bag);
    // Reading raises Changed once even though the bag holds nothing.
    QCOMPARE(changes, 1);
    QCOMPARE(bag.reads, (QStringList{"Enabled", "BackStyle", "Group", "Value", "Caption", "Font", "BackColor", "ForeColor"}));
    b.WriteProperties(bag);
    QCOMPARE(bag.writes, bag.reads);
    // Every property was offered to the bag, yet none is kept, because values equal to their
    // defaults are not stored.
    QCOMPARE(bag.keys(), QStringList());
    b.letGroup(3);
    b.setValue(1);
    b.letBackStyle(0);
    b.letCaption(QStringLiteral("&Metric"));
    QorMemoryPropertyBag out;
    b.WriteProperties(out);
    // Only the four changed properties are stored. The bag lists its keys alphabetically, not in
    // the order of writing, where Caption comes last of these four.
    QCOMPARE(out.keys(), (QStringList{"BackStyle", "Caption", "Group", "Value"}));
    QorOptionButton copy;
    copy.setSite(&site);
    copy.ReadProperties(out);
    QCOMPARE(copy.Group(), qint16(3));
    QCOMPARE(copy.Value(), 1);
    QCOMPARE(copy.BackStyle(), 0);
    // The access key has no entry of its own in the bag; it is derived again from the ampersand in
    // "&Metric" when the caption is read.
    QCOMPARE(copy.accessKey(), QChar(u'M'));
}

// Supplies main() with a QApplication, which widgets need. The moc include has to follow the class
// because its Q_OBJECT declaration is in a source file, not a header.
QTEST_MAIN(TestQorOption)
#include "tst_qoroption.moc"
