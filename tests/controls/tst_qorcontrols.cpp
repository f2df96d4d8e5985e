/*
 * Drives a frame, a check box and a window subclasser with property loads and synthetic Qt events,
 * then checks painted pixels, event logs and registration entries. Controls are mostly filled from
 * an in-memory property bag, the same path a saved form would take, and a small site object tells
 * them whether they run or are being designed. That answer decides whether loading a check box
 * starts the subclasser component, so most check box tests report design mode and feed hover
 * messages by hand. The registration file is a process-wide setting: it is pointed into a
 * temporary folder first, and the tests that redirect it set it back.
 */
#include "EventRecorder.h"
#include "PixelProbe.h"
#include "QorCheckBox.h"
#include "QorCom.h"
#include "QorFactory.h"
#include "QorFrame.h"
#include "QorModuleApi.h"
#include "QorSubclasser.h"

#include <QLabel>
#include <QScopeGuard>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace QorXp;

namespace {

// Stands in for the container. Controls receive its address, so each test declares the site before
// the control and it is destroyed after it.
struct TestSite : QorSite {
    // Tests that want design mode clear this before the properties are read, because the load is
    // where a box acts on it.
    bool running = true;
    bool userMode() const override { return running; }
};

// A frame of the given size with its design properties read from a bag.
std::unique_ptr<QorFrame> makeFrame(QSize size, const QString &caption, OleColor border, OleColor back, int backStyle = 1)
{
    auto frame = std::make_unique<QorFrame>();
    frame->resize(size);
    QorMemoryPropertyBag bag;
    bag.insert(QStringLiteral("Caption"), caption);
    // The bag holds colours as signed 32-bit numbers. A system colour such as 0x80000002 has its
    // top bit set and becomes negative here, so the reading side must keep the bit pattern, not
    // the numeric value.
    bag.insert(QStringLiteral("BorderColor"), qint32(border));
    bag.insert(QStringLiteral("BackColor"), qint32(back));
    bag.insert(QStringLiteral("BackStyle"), backStyle);
    frame->ReadProperties(bag);
    return frame;
}

// Builds a box by loading it, not by InitProperties. Only the load starts the component when the
// site says it is running, so tests of the component depend on this path.
std::unique_ptr<QorCheckBox> makeBox(TestSite &site, const QString &caption = QStringLiteral("Match case"))
{
    auto box = std::make_unique<QorCheckBox>();
    // The site has to be in place before ReadProperties, which takes the run or design decision
    // from it.
    box->setSite(&site);
    // Several tests count on this size: with a height of 17 the 13 pixel glyph starts at row (17 -
    // 13) / 2 = 2, and the focus mark test computes its rows from 17.
    box->resize(113, 17);
    QorMemoryPropertyBag bag;
    bag.insert(QStringLiteral("Caption"), caption);
    box->ReadProperties(bag);
    return box;
}

} // namespace

// Qt Test runs the private slots in declaration order, with initTestCase first, and pairs each
// slot with the one of the same name ending in _data. A failed check returns from its slot at
// once, so anything global a test changes must be restored with that in mind.
class TestQorControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void framePixels_data();
    void framePixels();
    void frameCaptionIsPrintedInTheBand();
    void frameWithoutBackStyleShowsTheContainerThroughItsFace();
    void frameWithBlackChoosesAnotherMaskColour_data();
    void frameWithBlackChoosesAnotherMaskColour();
    void frameRepaintsAtANewHeight();
    void frameEnabledReachesContainedControlsOnceShown();
    void frameInADesignerLeavesContainedControlsAlone();

    void checkBoxEventOrder_data();
    void checkBoxEventOrder();
    void checkBoxValueLetAlwaysRaisesChanged();
    void checkBoxGlyphCell_data();
    void checkBoxGlyphCell();
    void checkBoxGlyphTop_data();
    void checkBoxGlyphTop();
    void checkBoxNeverSmallerThanItsGlyph();
    void checkBoxBackStyle_data();
    void checkBoxBackStyle();
    void checkBoxCaptionPlacesTheFocusMark();
    void checkBoxAccessKey_data();
    void checkBoxAccessKey();
    void checkBoxAccessKeyOnlyGivesTheFocus();
    void checkBoxLoadRaisesChangedBeforeTheCaptionIsRead();
    void disabledCheckBoxRefusesTheFocus();
    void checkBoxHoverLooks();

    void subclasserMessageNumbers_data();
    void subclasserMessageNumbers();
    void subclasserHoverAndLeaveOncePerTracking();
    void checkBoxRegistersTheComponentFromItsOwnFolder();
    void componentUnregistersItsEntryOnly();
    void checkBoxInADesignerStartsNoComponent();
    void checkBoxWithoutTheComponentWarnsOnceAndStillWorks();

private:
    // Holds every registration file the tests write, and is deleted with the test object.
    QTemporaryDir m_dir;
};

void TestQorControls::initTestCase()
{
    // Must happen before a running box is built, since loading one can write a registration entry
    // to whatever file is current.
    setRegistrationFile(m_dir.filePath(QStringLiteral("registry.ini")));
}

void TestQorControls::framePixels_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QPoint>("at");
    // Qt Test checks each value against its column type, so plain colours are cast to qint64 to
    // share the column with kTransparent.
    QTest::addColumn<qint64>("colour");
    const QString cap = QStringLiteral("Properties");
    // Three points per corner: the corner pixel and its neighbour along each edge. Together they
    // cut the corners of the 100 by 60 frame, so on the top edge the first painted pixel is x = 2.
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(0, 59), QPoint(1, 59), QPoint(0, 58), QPoint(99, 59),
                           QPoint(98, 59), QPoint(99, 58), QPoint(99, 0), QPoint(98, 0), QPoint(99, 1)})
        QTest::addRow("corner %d,%d", p.x(), p.y()) << cap << p << kTransparent;
    QTest::newRow("top highlight") << cap << QPoint(2, 0) << qint64(0xFFFFFF);
    QTest::newRow("right highlight") << cap << QPoint(99, 5) << qint64(0xFFFFFF);
    QTest::newRow("frame line") << cap << QPoint(0, 30) << qint64(0xEDF2F2);
    QTest::newRow("band") << cap << QPoint(95, 8) << qint64(0xEDF2F2);
    // The last row of the band is 5 darker in each channel than the border colour: 0xED - 5 = 0xE8
    // and 0xF2 - 5 = 0xED.
    QTest::newRow("band's lower line") << cap << QPoint(95, 16) << qint64(0xE8EDED);
    // Going inwards from the left edge the shades work out to about 94 and 60 percent of the
    // border colour, then 90 percent of the face: 0xED (237) gives 223 and 142, and 0xC0 (192)
    // gives 173.
    QTest::newRow("outer shade") << cap << QPoint(1, 30) << qint64(0xDFE3E3);
    QTest::newRow("inner shade") << cap << QPoint(2, 30) << qint64(0x8E9191);
    QTest::newRow("face shade") << cap << QPoint(3, 30) << qint64(0xADADAD);
    QTest::newRow("face") << cap << QPoint(50, 40) << qint64(0xC0C0C0);
    QTest::newRow("face starts below the band") << cap << QPoint(50, 20) << qint64(0xC0C0C0);
    // Without a caption the band disappears and the face reaches up to where it was. The rows
    // below walk the diagonal from (1,1) to (4,4), so they check the top shading together with the
    // left.
    QTest::newRow("no band without caption") << QString() << QPoint(50, 8) << qint64(0xC0C0C0);
    QTest::newRow("no caption: outer shade") << QString() << QPoint(1, 1) << qint64(0xDFE3E3);
    QTest::newRow("no caption: inner shade") << QString() << QPoint(2, 2) << qint64(0x8E9191);
    // Lighter than the face shade of a captioned frame: 0xBE is about 99 percent of 0xC0, where
    // 0xAD is about 90.
    QTest::newRow("no caption: face shade") << QString() << QPoint(3, 3) << qint64(0xBEBEBE);
    QTest::newRow("no caption: face") << QString() << QPoint(4, 4) << qint64(0xC0C0C0);
}

void TestQorControls::framePixels()
{
    QFETCH(QString, caption);
    QFETCH(QPoint, at);
    QFETCH(qint64, colour);
    auto frame = makeFrame(QSize(100, 60), caption, 0xEDF2F2, 0xC0C0C0);
    // Both sides go through hex so that a failure prints readable colours instead of decimal
    // numbers.
    QCOMPARE(hex(shown(*frame, at.x(), at.y())), hex(colour));
}

void TestQorControls::frameCaptionIsPrintedInTheBand()
{
    auto frame = makeFrame(QSize(140, 60), QString(), 0x80000002, 0x8000000F);
    QFont f = frame->font();
    // Without antialiasing each text pixel has exactly the fore colour, which lets the loop below
    // find the text by plain equality.
    f.setStyleStrategy(QFont::NoAntialias);
    frame->setFont(f);
    frame->letForeColor(0xFFFFFF);
    // The caption is set last, after font and colour, so this also checks that a let repaints the
    // band of a frame that was loaded without one.
    frame->letCaption(QStringLiteral("Properties"));
    const QImage img = frame->image();
    const int w = QFontMetrics(f).horizontalAdvance(QStringLiteral("Properties"));
    int textPixels = 0, left = 1000;
    // Rows 0 to 15 lie above the band's lower line at row 16. Row 0 is not counted because it
    // carries the highlight line, which could be taken for text.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < img.width(); ++x)
            if (fromQRgb(img.pixel(x, y)) == 0xFFFFFF && y > 0) {
                ++textPixels;
                left = std::min(left, x);
                // Text starts at x = 4, so no white pixel may lie further right than the measured
                // width plus one pixel of slack.
                QVERIFY2(x < 4 + w + 1, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
    QVERIFY(textPixels > 20);
    // The first letter may have a small gap of its own before its stem, hence a range of three
    // columns instead of exactly 4.
    QVERIFY(left >= 4 && left <= 6);
}

void TestQorControls::frameWithoutBackStyleShowsTheContainerThroughItsFace()
{
    // Back style 0 removes only the face. The points at (50,40) and (5,21) must turn transparent,
    // the second one close under the band, while band and shades keep the colours they have in an
    // opaque frame.
    auto frame = makeFrame(QSize(100, 60), QStringLiteral("Properties"), 0xEDF2F2, 0xC0C0C0, 0);
    QCOMPARE(shown(*frame, 50, 40), kTransparent);
    QCOMPARE(shown(*frame, 5, 21), kTransparent);
    QCOMPARE(hex(shown(*frame, 95, 8)), hex(0xEDF2F2));
    QCOMPARE(hex(shown(*frame, 2, 30)), hex(0x8E9191));
}

// The corners are cut out by a mask colour, so a mask equal to a colour in use would punch holes
// in the frame. Black borders and faces are the cases where another mask must be picked.
void TestQorControls::frameWithBlackChoosesAnotherMaskColour_data()
{
    QTest::addColumn<quint32>("border");
    QTest::addColumn<quint32>("back");
    QTest::newRow("black border") << 0x000000u << 0xC0C0C0u;
    QTest::newRow("black face") << 0xEDF2F2u << 0x000000u;
    // One less per channel makes this face black while the mask is taken.
    QTest::newRow("face one step above black") << 0xEDF2F2u << 0x000101u;
}

void TestQorControls::frameWithBlackChoosesAnotherMaskColour()
{
    QFETCH(quint32, border);
    QFETCH(quint32, back);
    auto frame = makeFrame(QSize(100, 60), QStringLiteral("Properties"), border, back);
    // Necessary but not enough for the last row, where the mask could still match the altered
    // face. The face checks below catch that, as the face would then read as transparent.
    QVERIFY(frame->maskColour() != border && frame->maskColour() != back);
    QCOMPARE(shown(*frame, 0, 0), kTransparent);
    QCOMPARE(shown(*frame, 99, 59), kTransparent);
    QCOMPARE(hex(shown(*frame, 0, 30)), hex(border));
    QCOMPARE(hex(shown(*frame, 50, 40)), hex(back));
    // The first column after the three shade columns, near the top of the face, so the edge of the
    // masked area is checked as well as its middle.
    QCOMPARE(hex(shown(*frame, 4, 20)), hex(back));
}

void TestQorControls::frameRepaintsAtANewHeight()
{
    auto frame = makeFrame(QSize(100, 60), QStringLiteral("Properties"), 0xEDF2F2, 0xC0C0C0);
    // Qt holds back the resize event of a hidden widget until it is shown, so the frame must be
    // visible for the new height to be painted at once.
    frame->show();
    frame->resize(100, 90);
    QCOMPARE(frame->image().size(), QSize(100, 90));
    QCOMPARE(hex(shown(*frame, 50, 89)), hex(0xEDF2F2));
    // Row 59 was the bottom line at the old height. It must now be face, which shows that the
    // frame was drawn anew and not just extended.
    QCOMPARE(hex(shown(*frame, 50, 59)), hex(0xC0C0C0));
    QCOMPARE(shown(*frame, 99, 89), kTransparent);
}

// The contained controls are a plain Qt label and a box with its own Enabled property, so the
// state has to reach both kinds.
void TestQorControls::frameEnabledReachesContainedControlsOnceShown()
{
    TestSite site;
    QWidget host;
    auto *frame = new QorFrame(&host);
    frame->setSite(&site);
    auto *label = new QLabel(QStringLiteral("x"), frame);
    auto *box = new QorCheckBox(frame);
    box->InitProperties();
    frame->InitProperties();
    frame->letEnabled(false); // before it is shown: only stored
    QVERIFY(label->isEnabled());
    QVERIFY(box->Enabled());
    // Showing applies the stored value: from here on the frame and its children are disabled.
    // Later lets take effect immediately.
    host.show();
    QVERIFY(!frame->isEnabled());
    QVERIFY(!label->isEnabled());
    QVERIFY(!box->Enabled());
    frame->letEnabled(true);
    QVERIFY(frame->isEnabled());
    QVERIFY(label->isEnabled());
    QVERIFY(box->Enabled());
}

void TestQorControls::frameInADesignerLeavesContainedControlsAlone()
{
    TestSite site;
    site.running = false;
    QWidget host;
    auto *frame = new QorFrame(&host);
    frame->setSite(&site);
    auto *label = new QLabel(QStringLiteral("x"), frame);
    frame->InitProperties();
    host.show();
    frame->letEnabled(false);
    // In design mode the property and Qt's own flag part ways: Enabled() reports the stored false
    // while the widget and its label stay usable.
    QVERIFY(!frame->Enabled());
    QVERIFY(frame->isEnabled());
    QVERIFY(label->isEnabled());
}

void TestQorControls::checkBoxEventOrder_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("handler"); // 0 none, 1 cancels, 2 replaces by 0
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("value");
    // Button numbers are 1 for left, 2 for right and 4 for middle, followed by the shift state and
    // the position. The value changes between MouseUp and a trailing MouseMove, and Click comes
    // last.
    const QStringList leftClick{"MouseDown(1,0,5,5)", "MouseUp(1,0,5,5)", "Changed(1)", "MouseMove(1,0,5,5)", "Click"};
    QTest::newRow("left click ticks") << true << 0 << 0 << "left" << leftClick << 1;
    QTest::newRow("left click unticks") << true << 1 << 0 << "left"
                                        << QStringList{"MouseDown(1,0,5,5)", "MouseUp(1,0,5,5)", "Changed(0)", "MouseMove(1,0,5,5)", "Click"}
                                        << 0;
    // The recorder logs the value offered to the handler, so the log is the same as for an
    // accepted click. Only the final value, here still 0, shows the veto.
    QTest::newRow("vetoed click still moves and clicks") << true << 0 << 1 << "left" << leftClick << 0;
    // Starting at 0 the click offers 1, the handler writes 0 through the reference, and that 0 is
    // what gets stored.
    QTest::newRow("handler replaces the value") << true << 0 << 2 << "left" << leftClick << 0;
    // Only 1 counts as ticked: from 2 a click leads to 1, not to 0.
    QTest::newRow("indeterminate counts as unticked") << true << 2 << 0 << "left" << leftClick << 1;
    // The middle button changes the value like the left one but raises no Click.
    QTest::newRow("middle button toggles")
        << true << 0 << 0 << "middle" << QStringList{"MouseDown(4,0,5,5)", "MouseUp(4,0,5,5)", "Changed(1)", "MouseMove(4,0,5,5)"} << 1;
    QTest::newRow("right button does not") << true << 0 << 0 << "right" << QStringList{"MouseDown(2,0,5,5)", "MouseUp(2,0,5,5)"} << 0;
    // x = 300 is well beyond the box's width of 113. The value still changes, but Click is left
    // out because the release is not over the box.
    QTest::newRow("release outside still toggles")
        << true << 0 << 0 << "outside" << QStringList{"MouseDown(1,0,5,5)", "MouseUp(1,0,300,5)", "Changed(1)", "MouseMove(1,0,300,5)"}
        << 1;
    // Space imitates the mouse at 0,0, with button 1 on the press but 0 on the release. This list
    // is the part shared by enabled and disabled boxes; the change and the move follow only when
    // enabled.
    const QStringList spaceDown{"KeyDown(32,0)", "MouseDown(1,0,0,0)", "KeyPress(32)", "KeyUp(32,0)", "MouseUp(0,0,0,0)"};
    QTest::newRow("space toggles on release") << true << 0 << 0 << "space" << (spaceDown + QStringList{"Changed(1)", "MouseMove(0,0,0,0)"}) << 1;
    QTest::newRow("disabled: click raises events only") << false << 0 << 0 << "left"
                                                        << QStringList{"MouseDown(1,0,5,5)", "MouseUp(1,0,5,5)", "Click"} << 0;
    QTest::newRow("disabled: space raises events only") << false << 1 << 0 << "space" << spaceDown << 1;
    // KeyDown and KeyUp carry the key code, 65, while KeyPress carries the character typed, 97 for
    // a lower case a.
    QTest::newRow("other keys") << true << 0 << 0 << "a" << QStringList{"KeyDown(65,0)", "KeyPress(97)", "KeyUp(65,0)"} << 0;
    QTest::newRow("keys without a character") << true << 0 << 0 << "delete" << QStringList{"KeyDown(46,0)", "KeyUp(46,0)"} << 0;
    // Every pointer move counts, not only those with a button held.
    QTest::newRow("move without a button") << true << 0 << 0 << "move" << QStringList{"MouseMove(0,0,7,3)"} << 0;
    QTest::newRow("disabled: move") << false << 0 << 0 << "move" << QStringList{"MouseMove(0,0,7,3)"} << 0;
}

void TestQorControls::checkBoxEventOrder()
{
    QFETCH(bool, enabled);
    QFETCH(int, start);
    QFETCH(int, handler);
    QFETCH(QString, action);
    QFETCH(QStringList, events);
    QFETCH(int, value);
    TestSite site;
    site.running = false;
    auto box = makeBox(site);
    // Start value and enabled state are set before the recorder is attached, otherwise their
    // Changed would appear in the log.
    box->setValue(start);
    box->letEnabled(enabled);
    EventRecorder rec(*box);
    if (handler == 1)
        rec.onChanged = [](qint32 &, bool &cancel) { cancel = true; };
    if (handler == 2)
        rec.onChanged = [](qint32 &v, bool &) { v = 0; };
    // A copy, not a reference: Qt images share their data until one is altered, so this one keeps
    // the old picture when the box repaints.
    const QImage before = box->image();
    const QPoint p(5, 5);
    if (action == QLatin1String("left"))
        QTest::mouseClick(box.get(), Qt::LeftButton, {}, p);
    else if (action == QLatin1String("middle"))
        QTest::mouseClick(box.get(), Qt::MiddleButton, {}, p);
    else if (action == QLatin1String("right"))
        QTest::mouseClick(box.get(), Qt::RightButton, {}, p);
    else if (action == QLatin1String("outside")) {
        // Press and release are sent separately because mouseClick uses one point for both.
        QTest::mousePress(box.get(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(box.get(), Qt::LeftButton, {}, QPoint(300, 5));
    } else if (action == QLatin1String("space")) {
        QTest::keyClick(box.get(), Qt::Key_Space);
    } else if (action == QLatin1String("move")) {
        QMouseEvent move(QEvent::MouseMove, QPointF(7, 3), box->mapToGlobal(QPointF(7, 3)), Qt::NoButton, Qt::NoButton, {});
        // sendEvent delivers at once, so the log is complete when it is compared.
        QApplication::sendEvent(box.get(), &move);
    } else if (action == QLatin1String("delete")) {
        // As the X11 keyboard reports it: with the DEL control character as its text.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
        QApplication::sendEvent(box.get(), &down);
        QApplication::sendEvent(box.get(), &up);
    } else {
        QTest::keyClick(box.get(), Qt::Key_A);
    }
    QCOMPARE(rec.log, events);
    QCOMPARE(box->Value(), value);
    // A vetoed change, a disabled box and the right button must leave no trace in the picture, not
    // even a pressed look.
    if (handler == 1 || !enabled || action == QLatin1String("right"))
        QCOMPARE(box->image(), before);
}

// Setting a value runs the whole sequence even if nothing changes: the handler first, then the
// store, then the notification. A handler that reads Value() therefore sees the old value.
void TestQorControls::checkBoxValueLetAlwaysRaisesChanged()
{
    TestSite site;
    auto box = makeBox(site);
    EventRecorder rec(*box);
    QList<qint32> seenInside;
    rec.onChanged = [&](qint32 &, bool &) { seenInside << box->Value(); };
    QStringList changed;
    connect(box.get(), &QorControl::propertyChanged, this, [&](const QString &name) { changed << name; });
    box->setValue(0);
    box->setValue(0);
    box->setValue(1);
    QCOMPARE(rec.log, QStringList({"Changed(0)", "Changed(0)", "Changed(1)"}));
    // The third 0 is the telling one: the let to 1 is under way, but the box still reports 0 to
    // its handler.
    QCOMPARE(seenInside, QList<qint32>({0, 0, 0}));
    QCOMPARE(changed.count(QStringLiteral("Value")), 3);
    // A vetoed let leaves the value and raises no notification.
    rec.onChanged = [](qint32 &, bool &cancel) { cancel = true; };
    qint32 next = 0;
    box->letValue(next);
    QCOMPARE(box->Value(), 1);
    QCOMPARE(changed.count(QStringLiteral("Value")), 3);
}

void TestQorControls::checkBoxGlyphCell_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("cell");
    // The cell is a state, 0 normal, 1 hovered or 3 disabled, plus 4 when the value is 1. An
    // indeterminate box uses the unticked cells.
    QTest::newRow("unticked") << true << false << 0 << 0;
    QTest::newRow("ticked") << true << false << 1 << 4;
    QTest::newRow("indeterminate") << true << false << 2 << 0;
    QTest::newRow("unticked, hovered") << true << true << 0 << 1;
    QTest::newRow("ticked, hovered") << true << true << 1 << 5;
    QTest::newRow("disabled") << false << false << 0 << 3;
    // Disabled wins over hovered: 4 + 3 = 7, although the pointer is over the box.
    QTest::newRow("disabled, ticked") << false << true << 1 << 7;
}

void TestQorControls::checkBoxGlyphCell()
{
    QFETCH(bool, enabled);
    QFETCH(bool, hovered);
    QFETCH(int, value);
    QFETCH(int, cell);
    TestSite site;
    site.running = false;
    auto box = makeBox(site);
    box->letEnabled(enabled);
    // No component runs in design mode, so the hover message is handed straight to the method that
    // its event would reach.
    if (hovered)
        box->SubClasser_Msg1(box->hwnd(), WM_MOUSEHOVER_, 0, 0, 0, 0, 0);
    box->setValue(value);
    QCOMPARE(box->glyphCell(), cell);
    const QImage &img = box->image();
    const int top = box->glyphTop();
    QCOMPARE(hex(fromQRgb(img.pixel(0, top))), hex(enabled ? 0x80511C : 0xBBC8CA));
    // The check mark's lowest stroke pixel, and its colour in the ticked cells.
    const quint32 mark = fromQRgb(img.pixel(5, top + 9));
    if (cell >= 4)
        QCOMPARE(hex(mark), hex(enabled ? 0x21A121 : 0xBBC8CA));
    else
        QVERIFY(mark != 0x21A121 && mark != 0xBBC8CA);
    // The strip is a row of 13 by 13 cells, so cell 5 starts at x = 65. The formats must be made
    // equal first because images of different formats do not compare as equal.
    QCOMPARE(img.copy(0, top, 13, 13), QorCheckBox::glyphStrip().copy(13 * cell, 0, 13, 13).convertToFormat(img.format()));
}

void TestQorControls::checkBoxGlyphTop_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("top");
    QTest::newRow("13") << 13 << 0;
    QTest::newRow("15") << 15 << 1;
    // The offset is (height - 13) / 2, with a half going to the even neighbour: 16 gives 1.5 and
    // 18 gives 2.5, and both end at 2. Plain integer division would give 1 for height 16.
    QTest::newRow("16: a half rounds to even") << 16 << 2;
    QTest::newRow("18: a half rounds to even") << 18 << 2;
}

void TestQorControls::checkBoxGlyphTop()
{
    QFETCH(int, height);
    QFETCH(int, top);
    TestSite site;
    site.running = false;
    auto box = makeBox(site);
    box->letBackColor(0xFFFFFF);
    // Shown first so that the resize is handled immediately and not kept until later.
    box->show();
    box->resize(113, height);
    QCOMPARE(box->glyphTop(), top);
    // Pins the top edge from both sides: the outline is on this row and the back colour directly
    // above it. With top = 0 there is no row above to look at.
    QCOMPARE(hex(fromQRgb(box->image().pixel(6, top))), hex(0x80511C));
    if (top > 0)
        QCOMPARE(hex(fromQRgb(box->image().pixel(6, top - 1))), hex(0xFFFFFF));
}

void TestQorControls::checkBoxBackStyle_data()
{
    QTest::addColumn<int>("backStyle");
    QTest::addColumn<qint64>("background");
    QTest::newRow("transparent") << 0 << kTransparent;
    QTest::newRow("opaque") << 1 << qint64(0xEDE9EB);
    QTest::newRow("any other value is opaque") << 2 << qint64(0xEDE9EB);
}

// The same points are read for each back style, so only the background may differ between the
// rows.
void TestQorControls::checkBoxBackStyle()
{
    QFETCH(int, backStyle);
    QFETCH(qint64, background);
    TestSite site;
    site.running = false;
    auto box = makeBox(site);
    box->letBackColor(0xEDE9EB);
    box->letBackStyle(backStyle);
    const int top = box->glyphTop();
    // Between the glyph and the caption, and below the glyph: the back colour.
    QCOMPARE(hex(shown(*box, 15, 8)), hex(background));
    QCOMPARE(hex(shown(*box, 6, top + 13)), hex(background));
    // The glyph and the caption are always drawn.
    QCOMPARE(hex(shown(*box, 0, top)), hex(0x80511C));
    QCOMPARE(hex(shown(*box, 6, top + 6)), hex(fromQRgb(QorCheckBox::glyphStrip().pixel(6, 6))));
    bool captionShown = false;
    // Which pixels the letters cover depends on the font, so it is enough that something from x =
    // 20 on is neither transparent nor the back colour.
    for (int x = 20; x < box->width() && !captionShown; ++x)
        for (int y = 0; y < box->height(); ++y)
            captionShown = captionShown || (shown(*box, x, y) != kTransparent && shown(*box, x, y) != 0xEDE9EB);
    QVERIFY(captionShown);
}

void TestQorControls::checkBoxNeverSmallerThanItsGlyph()
{
    TestSite site;
    auto box = makeBox(site);
    box->show();
    box->resize(10, 10);
    // Each dimension is limited on its own: 10 by 10 grows both ways, while 40 by 5 keeps its
    // width and only grows to 13 in height.
    QCOMPARE(box->size(), QSize(13, 13));
    box->resize(40, 5);
    QCOMPARE(box->size(), QSize(40, 13));
}

void TestQorControls::checkBoxCaptionPlacesTheFocusMark()
{
    TestSite site;
    site.running = false;
    auto box = makeBox(site);
    QFont f = box->Font();
    // Together with black on white this makes every text pixel exactly black and every inverted
    // background pixel exactly black too, so both can be found by equality.
    f.setStyleStrategy(QFont::NoAntialias);
    box->setFont_(f);
    box->letBackColor(0xFFFFFF);
    box->letForeColor(0x000000);
    const QImage img = box->image();
    const int tw = QFontMetrics(f).horizontalAdvance(QStringLiteral("Match case"));
    int left = 1000, right = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 13; x < img.width(); ++x)
            if (fromQRgb(img.pixel(x, y)) == 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    QVERIFY2(left >= 20 && left <= 21, qPrintable(QString::number(left)));
    QVERIFY(right < 20 + tw);

    // The focus mark inverts a dotted outline 3 pixels outside the caption rectangle.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(box.get(), &in);
    QVERIFY(box->hasFocusMark());
    const int th = QFontMetrics(f).height();
    const int top = int(std::nearbyint((17 - th) / 2.0));
    // The caption starts at x = 20, so the outline's left side is at x = 17. Its dots lie where x
    // + y is even: with top = 1 the row is 1 (sum 18), with top = 2 it moves on to 3 (sum 20).
    QCOMPARE(hex(fromQRgb(box->image().pixel(17, top + (17 + top) % 2))), hex(0x000000));
    QCOMPARE(hex(fromQRgb(box->image().pixel(16, top))), hex(0xFFFFFF));
    box->Refresh(); // a repaint keeps the mark
    QCOMPARE(hex(fromQRgb(box->image().pixel(17, top + (17 + top) % 2))), hex(0x000000));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box.get(), &out);
    QVERIFY(!box->hasFocusMark());
    // Inverting the same dots twice restores the background, so the whole picture must equal the
    // one taken before the focus came. A mark drawn twice or removed twice would fail here.
    QCOMPARE(box->image(), img);
}

void TestQorControls::checkBoxAccessKey_data()
{
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("key");
    QTest::newRow("first letter") << QString() << QStringLiteral("&Match case") << QStringLiteral("M");
    QTest::newRow("doubled ampersand only") << QString() << QStringLiteral("Fish && Chips") << QString();
    // The doubled ampersand is a literal character and is skipped as a pair, so B is not taken and
    // the single one before C decides.
    QTest::newRow("after a doubled ampersand") << QString() << QStringLiteral("A&&B&C") << QStringLiteral("C");
    // A single ampersand at the end has no letter after it, so the key from the previous caption
    // remains.
    QTest::newRow("trailing ampersand keeps the key") << QStringLiteral("&Xy") << QStringLiteral("Open&") << QStringLiteral("X");
    QTest::newRow("no ampersand keeps the key") << QStringLiteral("&Match case") << QStringLiteral("Match case") << QStringLiteral("M");
    // Differs from the plain trailing case: with a doubled ampersand earlier in the caption, the
    // old Q is dropped.
    QTest::newRow("doubled then trailing clears the key") << QStringLiteral("&Q") << QStringLiteral("&&x&") << QString();
}

void TestQorControls::checkBoxAccessKey()
{
    QFETCH(QString, previous);
    QFETCH(QString, caption);
    QFETCH(QString, key);
    TestSite site;
    site.running = false;
    // The first caption comes in through the load and the second through letCaption, so a key that
    // survives from one to the other can be seen.
    auto box = makeBox(site, previous);
    box->letCaption(caption);
    // A string made from a null character has length one, so the missing key is turned into an
    // empty string by hand.
    QCOMPARE(box->accessKey().isNull() ? QString() : QString(box->accessKey()), key);
}

void TestQorControls::checkBoxAccessKeyOnlyGivesTheFocus()
{
    TestSite site;
    site.running = false;
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *box = new QorCheckBox(&window);
    box->setSite(&site);
    box->move(0, 30);
    QorMemoryPropertyBag bag;
    bag.insert(QStringLiteral("Caption"), QStringLiteral("&Match case"));
    box->ReadProperties(bag);
    window.show();
    QApplication::setActiveWindow(&window);
    // Qt only triggers shortcuts in the active window, so Alt+M would be lost before this.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    // Attached after the load, whose own Changed would otherwise spoil the check that the key
    // leaves the value alone.
    EventRecorder rec(*box);
    QTest::keyClick(&window, Qt::Key_M, Qt::AltModifier);
    QTRY_VERIFY(box->hasFocus());
    QCOMPARE(box->Value(), 0);
    QCOMPARE(rec.log.filter(QStringLiteral("Changed")), QStringList());
}

void TestQorControls::checkBoxLoadRaisesChangedBeforeTheCaptionIsRead()
{
    TestSite site;
    site.running = false;
    QorCheckBox box;
    box.setSite(&site);
    QStringList seen;
    connect(&box, &QorCheckBox::Changed, this, [&](qint32 &v, bool &) {
        seen << QStringLiteral("%1 '%2' %3").arg(v).arg(box.Caption()).arg(box.Value());
    });
    QorMemoryPropertyBag bag;
    // The keys are in lower case here and capitalised elsewhere, so the load has to find them
    // regardless of case.
    bag.insert(QStringLiteral("value"), 1);
    bag.insert(QStringLiteral("caption"), QStringLiteral("x"));
    box.ReadProperties(bag);
    // Reads as value offered, caption and current value: 1 is on its way in while the box still
    // holds 0 and has no caption yet. Handlers may meet a half-loaded box.
    QCOMPARE(seen, QStringList({QStringLiteral("1 '' 0")}));
    QCOMPARE(box.Value(), 1);

    // Loading without a Value entry still goes through the let once.
    QorCheckBox plain;
    plain.setSite(&site);
    int changes = 0;
    connect(&plain, &QorCheckBox::Changed, this, [&](qint32 &, bool &) { ++changes; });
    QorMemoryPropertyBag empty;
    plain.ReadProperties(empty);
    QCOMPARE(changes, 1);
}

void TestQorControls::disabledCheckBoxRefusesTheFocus()
{
    TestSite site;
    site.running = false;
    QWidget window;
    auto *first = new QLineEdit(&window);
    auto *a = new QorCheckBox(&window);
    auto *b = new QorCheckBox(&window);
    auto *last = new QLineEdit(&window);
    // Two disabled boxes in a row: handing the focus to the next widget is not enough, because
    // that one has to pass it on as well.
    for (QorCheckBox *box : {a, b}) {
        box->setSite(&site);
        box->InitProperties();
        box->letEnabled(false);
    }
    QWidget::setTabOrder(first, a);
    QWidget::setTabOrder(a, b);
    QWidget::setTabOrder(b, last);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    // The focus may move on through the event loop, so these checks poll instead of testing once.
    QTRY_VERIFY(last->hasFocus());
    // Given the focus directly, a disabled box passes it on instead of keeping it.
    a->setFocus();
    QTRY_VERIFY(last->hasFocus());
    QVERIFY(!a->hasFocusMark());
    // Enabled again, it takes part in the chain.
    a->letEnabled(true);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    QTRY_VERIFY(a->hasFocus());
    QVERIFY(a->hasFocusMark());
    // Disabled while it holds the focus, it hands the focus on at once.
    a->letEnabled(false);
    QTRY_VERIFY(last->hasFocus());
    QVERIFY(!a->hasFocusMark());
}

// Follows the look through a whole visit: hover gives cell 1, pressing changes nothing, releasing
// ticks to 5, leaving drops to 4.
void TestQorControls::checkBoxHoverLooks()
{
    TestSite site;
    site.running = false;
    auto box = makeBox(site);
    const qint32 h = box->hwnd();
    box->SubClasser_Msg1(h, WM_MOUSEHOVER_, 0, 0, 0, 0, 0);
    QCOMPARE(box->glyphCell(), 1);
    QTest::mousePress(box.get(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(box->glyphCell(), 1);
    QTest::mouseRelease(box.get(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(box->glyphCell(), 5);
    box->SubClasser_Msg1(h, WM_MOUSELEAVE_, 0, 0, 0, 0, 0);
    QCOMPARE(box->glyphCell(), 4);
    QVERIFY(!box->isHovered());
    // Disabled, the look stays but the state is still followed.
    box->letEnabled(false);
    box->SubClasser_Msg1(h, WM_MOUSEHOVER_, 0, 0, 0, 0, 0);
    QVERIFY(box->isHovered());
    // Ticked and disabled, 4 + 3, even though the hover was recorded a line earlier.
    QCOMPARE(box->glyphCell(), 7);
}

void TestQorControls::subclasserMessageNumbers_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("message");
    QTest::addColumn<bool>("listedAfterStart");
    QTest::newRow("move") << int(QEvent::MouseMove) << int(Qt::NoButton) << 0x200 << false;
    QTest::newRow("left down") << int(QEvent::MouseButtonPress) << int(Qt::LeftButton) << 0x201 << false;
    QTest::newRow("left up") << int(QEvent::MouseButtonRelease) << int(Qt::LeftButton) << 0x202 << false;
    QTest::newRow("left double click") << int(QEvent::MouseButtonDblClick) << int(Qt::LeftButton) << 0x203 << false;
    QTest::newRow("right down") << int(QEvent::MouseButtonPress) << int(Qt::RightButton) << 0x204 << false;
    QTest::newRow("middle up") << int(QEvent::MouseButtonRelease) << int(Qt::MiddleButton) << 0x208 << false;
    // A window may be listed before or after the start, so these two rows repeat earlier ones in
    // the other order.
    QTest::newRow("move, window listed after the start") << int(QEvent::MouseMove) << int(Qt::NoButton) << 0x200 << true;
    QTest::newRow("left down, window listed after the start") << int(QEvent::MouseButtonPress) << int(Qt::LeftButton) << 0x201 << true;
}

void TestQorControls::subclasserMessageNumbers()
{
    QFETCH(int, type);
    QFETCH(int, button);
    QFETCH(int, message);
    QFETCH(bool, listedAfterStart);
    struct Counting : QWidget {
        int presses = 0;
        void mousePressEvent(QMouseEvent *) override { ++presses; }
    } window;
    // The subclasser finds a window by the number in this property, so any number will do as long
    // as the list holds the same one.
    window.setProperty("qorHwnd", 4711);
    QorSubclasser sub;
    qint32 h = 4711, one = 1;
    if (listedAfterStart)
        sub.StartSubclassing();
    sub.WindowList()->AddWindow(h, one);
    if (!listedAfterStart)
        sub.StartSubclassing();
    QList<QPair<qint32, qint32>> got;
    connect(&sub, &QorSubclasser::Msg1, this, [&](qint32 hw, qint32 msg, qint32, qint32 lParam, qint32, qint32, qint32) {
        got.append({hw, msg});
        // The position is packed as in Windows mouse messages, x in the low word and y in the high
        // one: (3,4) gives 3 + 65536 * 4 = 262147.
        QCOMPARE(lParam, 3 + 65536 * 4);
    });
    QMouseEvent e(QEvent::Type(type), QPointF(3, 4), QPointF(3, 4), Qt::MouseButton(button), Qt::MouseButtons(button), {});
    QApplication::sendEvent(&window, &e);
    // Exactly one message per Qt event, which also rules out a window that is hooked twice.
    QCOMPARE(got, (QList<QPair<qint32, qint32>>{{4711, message}}));
    if (type == QEvent::MouseButtonPress)
        QCOMPARE(window.presses, 1); // the window still gets its own events
}

// One call of TrackMouse pays for at most one hover and one leave. The leave ends the tracking, so
// a further message needs a new call.
void TestQorControls::subclasserHoverAndLeaveOncePerTracking()
{
    QWidget window;
    window.setProperty("qorHwnd", 4712);
    QorSubclasser sub;
    sub.setHoverTime(1);
    qint32 h = 4712, one = 1;
    sub.WindowList()->AddWindow(h, one);
    sub.StartSubclassing();
    QList<qint32> got;
    connect(&sub, &QorSubclasser::Msg1, this, [&](qint32, qint32 msg, qint32, qint32, qint32, qint32, qint32) { got << msg; });
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&window, &leave);
    QCOMPARE(got, QList<qint32>()); // not tracked: no leave

    sub.TrackMouse(h, true);
    // The hover needs the event loop to run, which the polling macro does while it waits.
    QTRY_COMPARE(got, QList<qint32>({0x2A1}));
    QCOMPARE(got.count(0x2A1), 1);
    QApplication::sendEvent(&window, &leave);
    // The second leave must add nothing, since the first one used up the tracking.
    QApplication::sendEvent(&window, &leave);
    QCOMPARE(got, QList<qint32>({0x2A1, 0x2A3}));

    // Leaving before the rest is over gives the leave and no hover.
    got.clear();
    // A minute is far longer than the test takes, so the hover cannot come before the leave.
    sub.setHoverTime(60000);
    sub.TrackMouse(h, true);
    QApplication::sendEvent(&window, &leave);
    QCOMPARE(got, QList<qint32>({0x2A3}));
}

void TestQorControls::checkBoxRegistersTheComponentFromItsOwnFolder()
{
    // A file that does not exist yet, so the component can only be created if the load registers
    // it first.
    const QString file = m_dir.filePath(QStringLiteral("fresh.ini"));
    setRegistrationFile(file);
    QStringList messages;
    setMessageSink([&](const QString &text) { messages << text; });
    TestSite site;
    auto box = makeBox(site);
    // The sink holds a reference to the local list and must be removed before that list is
    // destroyed.
    setMessageSink(nullptr);
    QVERIFY(box->subClasser());
    QCOMPARE(messages, QStringList());
    const QSettings reg(file, QSettings::IniFormat);
    // Read back from disk through a separate settings object, so the check covers what was really
    // written.
    QCOMPARE(reg.value(clsidKey(kSubclasserClsid) + QStringLiteral("/InprocServer32")).toString(),
             QDir(libraryFolder()).filePath(QStringLiteral("libQor_SubClasser.so")));

    // Its Msg1 reaches the box: a move arms tracking, the rest hovers, leaving ends it.
    auto *sub = qobject_cast<QorSubclasser *>(box->subClasser()->eventSource());
    QVERIFY(sub);
    sub->setHoverTime(1);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, {}, {});
    QApplication::sendEvent(box.get(), &move);
    QTRY_VERIFY(box->isHovered());
    QCOMPARE(box->glyphCell(), 1);
    QEvent leave(QEvent::Leave);
    // Goes through the component as well, not straight to the box's method as in the other hover
    // tests.
    QApplication::sendEvent(box.get(), &leave);
    QVERIFY(!box->isHovered());
    QCOMPARE(box->glyphCell(), 0);
    setRegistrationFile(m_dir.filePath(QStringLiteral("registry.ini")));
}

void TestQorControls::componentUnregistersItsEntryOnly()
{
    const QString file = m_dir.filePath(QStringLiteral("component.ini"));
    setRegistrationFile(file);
    // A failed check returns early, and the guard restores the shared file in that case too.
    const auto restore = qScopeGuard([this] { setRegistrationFile(m_dir.filePath(QStringLiteral("registry.ini"))); });
    const QString component = QDir(libraryFolder()).filePath(QStringLiteral("libQor_SubClasser.so"));
    const QString own = clsidKey(kSubclasserClsid) + QStringLiteral("/InprocServer32");
    const QString other = QStringLiteral("CLSID/{00000000-0000-0000-0000-000000000001}/Name");
    // The settings object is a temporary, destroyed at the end of the statement, and that writes
    // its value to the file.
    QSettings(file, QSettings::IniFormat).setValue(other, QStringLiteral("Other"));

    // The second argument selects the direction: 0 writes the entry and 1 takes it away.
    QVERIFY(RegisterServer(component, 0));
    QCOMPARE(QSettings(file, QSettings::IniFormat).value(own).toString(), component);
    QVERIFY(RegisterServer(component, 1));
    QCOMPARE(QSettings(file, QSettings::IniFormat).allKeys(), QStringList{other}); // someone else's entry stays

    // With nothing else in it, the file goes with the component's entry.
    QVERIFY(QFile::remove(file));
    QVERIFY(RegisterServer(component, 0));
    QVERIFY(QFileInfo::exists(file));
    QVERIFY(RegisterServer(component, 1));
    QVERIFY(!QFileInfo::exists(file));
}

void TestQorControls::checkBoxInADesignerStartsNoComponent()
{
    TestSite site;
    site.running = false;
    auto designed = makeBox(site);
    QVERIFY(!designed->subClasser());
    // Nor does a box placed new at run time.
    QorCheckBox fresh;
    // The box has no site and takes its defaults from InitProperties, a path that does not start
    // the component.
    fresh.InitProperties();
    QVERIFY(!fresh.subClasser());
}

void TestQorControls::checkBoxWithoutTheComponentWarnsOnceAndStillWorks()
{
    // A registration file that cannot be written: the component never becomes creatable.
    const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
    QFile f(blocker);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // The parent of this path is an ordinary file, so no folder or settings file can be created
    // there, whatever rights the user has.
    setRegistrationFile(blocker + QStringLiteral("/registry.ini"));
    QStringList messages;
    setMessageSink([&](const QString &text) { messages << text; });
    TestSite site;
    auto box = makeBox(site);
    setMessageSink(nullptr);
    // Both settings are restored before the first check, so a failure below cannot affect later
    // tests.
    setRegistrationFile(m_dir.filePath(QStringLiteral("registry.ini")));
    QVERIFY(!box->subClasser());
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages.first().startsWith(QStringLiteral("Impossible d'instancier l'objet QorSubclasser.")));
    // Clicks reach the box as ordinary Qt events, so ticking works without the component.
    QTest::mouseClick(box.get(), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(box->Value(), 1);
}

// A class with Q_OBJECT defined in a source file needs its moc output included after the
// definition, as done below.
QTEST_MAIN(TestQorControls)
#include "tst_qorcontrols.moc"
