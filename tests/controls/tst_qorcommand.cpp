/*
 * Drives QorCommand buttons through events, window messages and property setters, then checks
 * their Value, raised signals, layout and single pixels. Most tests build a button with
 * makeButton, which attaches a TestSite, sizes it to 95 x 30 and loads it from a property bag.
 * Input goes in through send, QTest key clicks or direct SubClasser_Msg1 calls. Results come back
 * through a Recorder's log or through at, which reads the button's own image, so most tests need
 * no visible window. No state is carried from one test to another except the message sink, which
 * its one user sets back.
 */
#include "LoggingBag.h"
#include "QorCommand.h"
#include "QorInput.h"
#include "QorModuleApi.h"
#include "QorSubclasserApi.h"

#include <QLineEdit>
#include <QtTest>

using namespace QorXp;

namespace {

// Stands in for the container that a button asks about its surroundings. The answers come from
// plain fields, so a test steers the button by setting a field. Buttons receive a pointer to it,
// which is why each test declares the site before its buttons: it is then destroyed after them.
struct TestSite : QorSite {
    bool running = false;
    bool asDefault = false;
    bool userMode() const override { return running; }
    QString displayName(const QWidget *) const override { return QStringLiteral("Command1"); }
    bool displayAsDefault() const override { return asDefault; }
};

// Pads to six digits, so a failed QCOMPARE shows both colours as readable hex text instead of
// decimal numbers.
QString hex(quint32 v)
{
    return QStringLiteral("0x%1").arg(v, 6, 16, QLatin1Char('0'));
}

// Reads from the control's image, not from the screen. fromQRgb puts red in the low byte, so a
// pixel set with qRgb(255, 0, 0) reads back as 0x0000FF; the expected colours in the tests are
// written in that order.
quint32 at(const QorControl &c, int x, int y)
{
    return fromQRgb(c.image().pixel(x, y));
}

// Goes through ReadProperties rather than the setters, so every button made here takes the same
// loading path as one from a saved design. BackColor is fixed to 0xECE9D8 because
// windowsLookPixels and officeLook work out their expected colours from it.
std::unique_ptr<QorCommand> makeButton(TestSite &site, int type = 0, const QString &caption = QStringLiteral("OK"))
{
    auto b = std::make_unique<QorCommand>();
    b->setSite(&site);
    b->resize(95, 30);
    QorMemoryPropertyBag bag;
    bag.insert(QStringLiteral("Caption"), caption);
    bag.insert(QStringLiteral("ButtonType"), type);
    bag.insert(QStringLiteral("BackColor"), 0xECE9D8);
    b->ReadProperties(bag);
    return b;
}

// Logs Click, MouseOver, MouseLeave and DblClick, each with the Value at that moment.
struct Recorder {
    // Entries are in the order the signals arrive, so comparing the whole list checks order and
    // count as well as names.
    QStringList log;
    // The handlers capture this, so a copy of a Recorder would stay empty while the first one goes
    // on logging.
    explicit Recorder(QorCommand &b)
    {
        // Value is read inside the handler, not afterwards. Click(0) from a push button therefore
        // shows that it had already come up when Click was raised, and Click(1) from a toggle
        // shows that the new state was already set.
        QObject::connect(&b, &QorCommand::Click, &b, [this, &b] { log << QStringLiteral("Click(%1)").arg(b.Value()); });
        QObject::connect(&b, &QorCommand::MouseOver, &b, [this] { log << QStringLiteral("MouseOver"); });
        QObject::connect(&b, &QorCommand::MouseLeave, &b, [this] { log << QStringLiteral("MouseLeave"); });
        QObject::connect(&b, &QorCommand::DblClick, &b, [this] { log << QStringLiteral("DblClick"); });
    }
};

// Delivers the event straight to the widget and returns once it is handled. There is no hit test,
// so a point outside the button still reaches it, as it would during a drag with the mouse held.
// button is the one that changed; held is the set still down afterwards, so a release passes
// NoButton there.
void send(QWidget *w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, p, w->mapToGlobal(QPointF(p)), button, held, {});
    QApplication::sendEvent(w, &e);
}

} // namespace

// Qt Test finds the tests through the private slots. A slot ending in _data fills a table, and the
// slot of the same name without the ending runs once for each row; both names must stay in step.
// Each test builds its own site and buttons.
class TestQorCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captionRect_data();
    void captionRect();
    void picturePosition_data();
    void picturePosition();
    void windowShape();
    void mouseSteps_data();
    void mouseSteps();
    void keys_data();
    void keys();
    void losingTheFocusReleasesWithoutClick();
    void arrowsMoveTheFocus();
    void hoverMessages();
    void handCursorFollowsEveryMove_data();
    void handCursorFollowsEveryMove();
    void hostValueRaisesNothing();
    void accessKeyClicksWithoutRepaint();
    void defaultAndCancelRoles();
    void windowsLookPixels_data();
    void windowsLookPixels();
    void zeroHeightButtonDraws();
    void officeLook();
    void maskedPictureUsesTheResolvedMaskColour();
    void disabledMaskedPictureIsBlended();
    void iconPictureIsDrawnAsItIs_data();
    void iconPictureIsDrawnAsItIs();
    void persistenceOrder();
    void roundTrip();
    void unreadableValueStillDrawsTheButton();
};

void TestQorCommand::handCursorFollowsEveryMove_data()
{
    QTest::addColumn<bool>("handPointer");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("shape");
    QTest::newRow("hand, enabled") << true << true << int(Qt::PointingHandCursor);
    // HandPointer is still on in this row; disabling alone must bring the arrow back.
    QTest::newRow("hand, then disabled") << true << false << int(Qt::ArrowCursor);
    QTest::newRow("hand taken away") << false << true << int(Qt::ArrowCursor);
}

void TestQorCommand::handCursorFollowsEveryMove()
{
    QFETCH(bool, handPointer);
    QFETCH(bool, enabled);
    QFETCH(int, shape);
    TestSite site;
    auto b = makeButton(site);
    b->letHandPointer(true);
    // The first move has to set the hand, otherwise the two arrow rows would pass on a cursor that
    // had never changed.
    send(b.get(), QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::NoButton);
    QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
    b->letHandPointer(handPointer);
    b->letEnabled(enabled);
    // The cursor is checked only after another move, since it is the move that is expected to
    // bring it up to date with the new settings. The point differs by a pixel, so it is a real
    // movement.
    send(b.get(), QEvent::MouseMove, QPoint(11, 10), Qt::NoButton, Qt::NoButton);
    QCOMPARE(int(b->cursor().shape()), shape);
}

void TestQorCommand::captionRect_data()
{
    // Widths are given relative to the caption's measured width, so that the halves fall
    // as in a 95 x 30 button with a 40-pixel caption 13 pixels high.
    QTest::addColumn<int>("extraWidth"); // W - tw
    QTest::addColumn<int>("pictureWidth");
    QTest::addColumn<bool>("centerText");
    QTest::addColumn<bool>("centerPicture");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QPoint>("topLeft");
    // 55 / 2 = 27.5 goes to the even 28, while the height gives 17 / 2 = 8.5, which goes to the
    // even 8. Ordinary rounding up would give 9 for the second.
    QTest::newRow("centred, half rounds to even") << 55 << 0 << true << true << false << true << QPoint(28, 8);
    QTest::newRow("centred, one narrower") << 54 << 0 << true << true << false << true << QPoint(27, 8);
    QTest::newRow("not centred") << 55 << 0 << false << true << false << true << QPoint(10, 8);
    // The pressed shift is one pixel both right and down: (28, 8) becomes (29, 9). The next row
    // shows that a disabled button keeps its caption still, unlike its picture, which
    // picturePosition moves either way.
    QTest::newRow("pressed moves by one") << 55 << 0 << true << true << true << true << QPoint(29, 9);
    QTest::newRow("pressed but disabled does not") << 55 << 0 << true << true << true << false << QPoint(28, 8);
    // The picture, a 10-pixel gap and the caption are centred as one block: (55 - 16 - 10) / 2 =
    // 14.5, to the even 14, and the caption starts at 14 + 16 + 10 = 40. The picture's 14 is
    // checked in picturePosition.
    QTest::newRow("picture, both centred") << 55 << 16 << true << true << false << true << QPoint(40, 8);
    // With the picture fixed at 10, the caption cannot start before 10 + 16 + 10 = 36. Centring
    // alone would put it at 28, so the lower limit wins.
    QTest::newRow("picture, text centred") << 55 << 16 << true << false << false << true << QPoint(36, 8);
    // Only 25 pixels are spare here, so a caption starting at 36 runs 11 pixels past the right
    // edge. It is neither shortened nor pushed back over the picture.
    QTest::newRow("picture, wide text") << 25 << 16 << true << false << false << true << QPoint(36, 8);
    QTest::newRow("picture, nothing centred") << 55 << 16 << false << false << false << true << QPoint(36, 8);
}

void TestQorCommand::captionRect()
{
    QFETCH(int, extraWidth);
    QFETCH(int, pictureWidth);
    QFETCH(bool, centerText);
    QFETCH(bool, centerPicture);
    QFETCH(bool, pressed);
    QFETCH(bool, enabled);
    QFETCH(QPoint, topLeft);
    TestSite site;
    auto b = makeButton(site, 0, QStringLiteral("Apply"));
    // The caption is measured with the button's own font, so the expected positions hold on
    // machines with different fonts.
    const QFontMetrics fm(b->font());
    const int tw = fm.horizontalAdvance(QStringLiteral("Apply")), th = fm.height();
    // The spare space is fixed and the text size added to it, so the halves come out the same for
    // every font. A fixed 95 x 30 would make the rounding cases depend on the font.
    b->resize(tw + extraWidth, th + 17);
    if (pictureWidth)
        b->setPicture(QImage(pictureWidth, 16, QImage::Format_RGB32));
    b->letCenterText(centerText);
    b->letCenterPicture(centerPicture);
    b->letValue(pressed);
    b->letEnabled(enabled);
    QCOMPARE(b->captionRect(), QRect(topLeft, QSize(tw, th)));
}

void TestQorCommand::picturePosition_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("centerPicture");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<QPoint>("expected");
    // The block is centred: (55 - 16 - 10) / 2 = 14.5, to the even 14. The height gives (30 - 16)
    // / 2 = 7.
    QTest::newRow("centred with the caption") << "Apply" << true << false << QPoint(14, 7);
    // Without a caption there is no gap to count: (95 - 16) / 2 = 39.5, to the even 40.
    QTest::newRow("centred alone") << "" << true << false << QPoint(40, 7);
    // The resting place is (10, 7), and pressing adds one to each.
    QTest::newRow("not centred, pressed") << "Apply" << false << true << QPoint(11, 8);
}

void TestQorCommand::picturePosition()
{
    QFETCH(QString, caption);
    QFETCH(bool, centerPicture);
    QFETCH(bool, pressed);
    QFETCH(QPoint, expected);
    TestSite site;
    auto b = makeButton(site, 0, caption);
    const int tw = QFontMetrics(b->font()).horizontalAdvance(caption);
    // As a 95 x 30 button with a 40-pixel caption.
    b->resize(caption.isEmpty() ? 95 : 55 + tw, 30);
    b->setPicture(QImage(16, 16, QImage::Format_RGB32));
    b->letCenterPicture(centerPicture);
    b->letValue(pressed);
    b->letEnabled(!pressed); // the picture moves when pressed, enabled or not
    QCOMPARE(b->picturePosition(), expected);
}

// Checks the rounded outline row by row and that the window region goes away and comes back with
// the button type.
void TestQorCommand::windowShape()
{
    TestSite site;
    auto b = makeButton(site);
    const QRegion shape = b->mask();
    // Gives the first and last column of the region in one row, or (-1, -1) if the row has none.
    // It does not notice gaps between the two.
    const auto span = [&](int y) {
        int first = -1, last = -1;
        for (int x = 0; x < 95; ++x)
            if (shape.contains(QPoint(x, y))) {
                if (first < 0)
                    first = x;
                last = x;
            }
        return QPoint(first, last);
    };
    // The region is symmetrical: 4 columns are missing on the left and, with the last column at
    // 94, 4 on the right. Rows 26 and 29 below mirror rows 3 and 0.
    QCOMPARE(span(0), QPoint(4, 90));
    QCOMPARE(span(1), QPoint(2, 92));
    QCOMPARE(span(2), QPoint(1, 93));
    QCOMPARE(span(3), QPoint(1, 93));
    QCOMPARE(span(4), QPoint(0, 94));
    QCOMPARE(span(26), QPoint(1, 93));
    QCOMPARE(span(29), QPoint(4, 90));
    b->letButtonType(1);
    // An empty mask means that no region is set, so the whole rectangle belongs to the button.
    // Going back to type 0 must build the same region again.
    QVERIFY(b->mask().isEmpty());
    b->letButtonType(0);
    QCOMPARE(b->mask(), shape);
}

void TestQorCommand::mouseSteps_data()
{
    QTest::addColumn<bool>("checkBox");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("steps"); // d press, o move outside, i move inside, u release inside, U release outside
    QTest::addColumn<QString>("values"); // Value after each step
    QTest::addColumn<QStringList>("events");
    // Each character of values is the Value straight after the step at the same place in steps:
    // here 1 after the press and 0 after the release.
    QTest::newRow("click") << false << true << "du" << "10" << QStringList{"Click(0)"};
    // Moving out with the button held lifts the push button and moving back presses it again, so
    // Value goes 1, 0, 1, 0 with a single Click at the end.
    QTest::newRow("drag out and back") << false << true << "doiu" << "1010" << QStringList{"Click(0)"};
    QTest::newRow("released outside") << false << true << "doU" << "100" << QStringList();
    // A toggle changes its Value only on a release inside, before Click is raised, so the press
    // leaves 0 and the log shows Click(1).
    QTest::newRow("toggle: press changes nothing, release toggles") << true << true << "du" << "01" << QStringList{"Click(1)"};
    QTest::newRow("toggle: twice") << true << true << "dudu" << "0110" << QStringList{"Click(1)", "Click(0)"};
    QTest::newRow("toggle: released outside keeps it") << true << true << "doU" << "000" << QStringList();
    QTest::newRow("disabled") << false << false << "du" << "00" << QStringList();
}

void TestQorCommand::mouseSteps()
{
    QFETCH(bool, checkBox);
    QFETCH(bool, enabled);
    QFETCH(QString, steps);
    QFETCH(QString, values);
    QFETCH(QStringList, events);
    TestSite site;
    auto b = makeButton(site);
    b->letCheckBox(checkBox);
    b->letEnabled(enabled);
    Recorder rec(*b);
    QString got;
    for (const QChar s : steps) {
        // The button is 95 wide, so x = 200 is well outside while y stays within its height.
        const QPoint in(20, 10), out(200, 10);
        switch (s.unicode()) {
        case 'd':
            send(b.get(), QEvent::MouseButtonPress, in, Qt::LeftButton, Qt::LeftButton);
            break;
        case 'o':
            send(b.get(), QEvent::MouseMove, out, Qt::NoButton, Qt::LeftButton);
            break;
        case 'i':
            send(b.get(), QEvent::MouseMove, in, Qt::NoButton, Qt::LeftButton);
            break;
        case 'u':
            send(b.get(), QEvent::MouseButtonRelease, in, Qt::LeftButton, Qt::NoButton);
            break;
        case 'U':
            send(b.get(), QEvent::MouseButtonRelease, out, Qt::LeftButton, Qt::NoButton);
            break;
        }
        got += b->Value() ? QLatin1Char('1') : QLatin1Char('0');
    }
    QCOMPARE(got, values);
    QCOMPARE(rec.log, events);
}

void TestQorCommand::keys_data()
{
    QTest::addColumn<bool>("checkBox");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("repeats"); // extra auto-repeated key-downs
    QTest::addColumn<QString>("valueWhileDown");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("space") << false << int(Qt::Key_Space) << 0 << "1" << QStringList{"Click(0)"};
    // Held down, a push button stays pressed through the repeats and raises one Click, on the
    // release.
    QTest::newRow("space held") << false << int(Qt::Key_Space) << 2 << "111" << QStringList{"Click(0)"};
    QTest::newRow("enter: no pressed look") << false << int(Qt::Key_Return) << 0 << "0" << QStringList{"Click(0)"};
    // Three key-downs in all, one plus two repeats, flip the value to 1, 0 and 1. Click still
    // comes only once and reports the final 1.
    QTest::newRow("toggle: space flips on every key-down") << true << int(Qt::Key_Space) << 2 << "101" << QStringList{"Click(1)"};
    // Enter raises Click on a toggle without flipping it, so the log shows the old value, 0.
    QTest::newRow("toggle: enter leaves the value") << true << int(Qt::Key_Return) << 0 << "0" << QStringList{"Click(0)"};
    QTest::newRow("another key") << false << int(Qt::Key_A) << 0 << "0" << QStringList();
}

void TestQorCommand::keys()
{
    QFETCH(bool, checkBox);
    QFETCH(int, key);
    QFETCH(int, repeats);
    QFETCH(QString, valueWhileDown);
    QFETCH(QStringList, events);
    TestSite site;
    auto b = makeButton(site);
    b->letCheckBox(checkBox);
    Recorder rec(*b);
    QString got;
    // Runs repeats + 1 times. Only the first key-down is a fresh one; the later ones carry the
    // auto-repeat flag, as the system sends them while a key is held.
    for (int i = 0; i <= repeats; ++i) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(), i > 0);
        QApplication::sendEvent(b.get(), &down);
        got += b->Value() ? QLatin1Char('1') : QLatin1Char('0');
    }
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(b.get(), &up);
    QCOMPARE(got, valueWhileDown);
    QCOMPARE(rec.log, events);

    // The same key on the now disabled button must raise nothing. The log is cleared first, so
    // that it holds only what comes after disabling.
    b->letEnabled(false);
    rec.log.clear();
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(b.get(), &down);
    QApplication::sendEvent(b.get(), &up);
    QCOMPARE(rec.log, QStringList());
}

void TestQorCommand::losingTheFocusReleasesWithoutClick()
{
    TestSite site;
    auto b = makeButton(site);
    Recorder rec(*b);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(b.get(), &down);
    QVERIFY(b->Value());
    // Space is still down at this point. Losing the focus has to lift the button, because the key
    // release will go to another widget and would leave it pressed for good.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(b.get(), &out);
    QVERIFY(!b->Value());
    QCOMPARE(rec.log, QStringList());
    // A toggled button keeps its state.
    b->letCheckBox(true);
    b->letValue(true);
    QApplication::sendEvent(b.get(), &out);
    QVERIFY(b->Value());
}

// Down moves to the next widget in the tab order and Left to the previous one, so the button is
// placed between two line edits.
void TestQorCommand::arrowsMoveTheFocus()
{
    TestSite site;
    QWidget window;
    auto *before = new QLineEdit(&window);
    auto *b = new QorCommand(&window);
    auto *after = new QLineEdit(&window);
    b->setSite(&site);
    b->InitProperties();
    QWidget::setTabOrder(before, b);
    QWidget::setTabOrder(b, after);
    window.show();
    QApplication::setActiveWindow(&window);
    // hasFocus() is true only in the active window, so the focus checks would fail if the test
    // went on before activation.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Down);
    QTRY_VERIFY(after->hasFocus());
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Left);
    QTRY_VERIFY(before->hasFocus());
    // Disabled, the arrows do nothing.
    b->letEnabled(false);
    // Qt refuses focus to a disabled QWidget, yet the last check expects the button to have it.
    // Enabled is thus a state of the control itself, and the widget underneath stays enabled.
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Down);
    // Lets any queued focus change happen before the check, so the test cannot pass just because
    // it looked too soon.
    QCoreApplication::processEvents();
    QVERIFY(b->hasFocus());
}

// Hover and double-click reach the button as window messages, so they are fed to its handler
// directly. A disabled button still tracks them and raises the signals, and looks as before once
// the pointer has left.
void TestQorCommand::hoverMessages()
{
    TestSite site;
    auto b = makeButton(site);
    b->letEnabled(false);
    Recorder rec(*b);
    const QImage plain = b->image();
    b->SubClasser_Msg1(b->hwnd(), WM_MOUSEHOVER_, 0, 0, 0, 0, 0);
    QVERIFY(b->isHovered());
    b->SubClasser_Msg1(b->hwnd(), WM_LBUTTONDBLCLK_, 0, 0, 0, 0, 0);
    b->SubClasser_Msg1(b->hwnd(), WM_MOUSELEAVE_, 0, 0, 0, 0, 0);
    QVERIFY(!b->isHovered());
    QCOMPARE(rec.log, (QStringList{"MouseOver", "DblClick", "MouseLeave"}));
    QCOMPARE(b->image(), plain);
    // Enabled, hovering changes the look.
    b->letEnabled(true);
    const QImage normal = b->image();
    b->SubClasser_Msg1(b->hwnd(), WM_MOUSEHOVER_, 0, 0, 0, 0, 0);
    QVERIFY(b->image() != normal);
}

// Setting Value from code is not a click, so no Click may follow. Of the three setters called,
// only letUseMask announces a property change.
void TestQorCommand::hostValueRaisesNothing()
{
    TestSite site;
    auto b = makeButton(site);
    Recorder rec(*b);
    QStringList notified;
    connect(b.get(), &QorControl::propertyChanged, this, [&](const QString &n) { notified << n; });
    b->letValue(true);
    b->letCaption(QStringLiteral("x"));
    b->letUseMask(false);
    QCOMPARE(rec.log, QStringList());
    QCOMPARE(notified, QStringList{"UseMask"});
}

void TestQorCommand::accessKeyClicksWithoutRepaint()
{
    TestSite site;
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *b = new QorCommand(&window);
    b->setSite(&site);
    b->move(0, 40);
    QorMemoryPropertyBag bag;
    // The doubled ampersand stands for a literal one and is not taken as a mark, so the access key
    // is Q, from the single ampersand.
    bag.insert(QStringLiteral("Caption"), QStringLiteral("Save && &Quit"));
    b->ReadProperties(bag);
    QCOMPARE(b->accessKey(), QChar(u'Q'));
    b->letCaption(QStringLiteral("Open"));
    // A caption without a mark leaves the earlier access key in place; only a caption with a new
    // mark, such as the one set below, replaces it.
    QCOMPARE(b->accessKey(), QChar(u'Q'));
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    Recorder rec(*b);
    b->letCaption(QStringLiteral("&Open"));
    const QImage before = b->image();
    // The key goes to the window, not to the button, as it would when the user is typing
    // elsewhere. The button must click without taking the focus from the line edit and without
    // changing its image.
    QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier);
    QCOMPARE(rec.log, QStringList{"Click(0)"});
    QCOMPARE(b->image(), before);
    QVERIFY(edit->hasFocus());
    b->letEnabled(false);
    QTest::keyClick(&window, Qt::Key_O, Qt::AltModifier);
    QCOMPARE(rec.log.size(), 1);
}

// Enter and Escape typed in another widget must reach the buttons holding the default and cancel
// roles.
void TestQorCommand::defaultAndCancelRoles()
{
    TestSite site;
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *ok = new QorCommand(&window);
    auto *cancel = new QorCommand(&window);
    for (QorCommand *b : {ok, cancel}) {
        b->setSite(&site);
        b->InitProperties();
    }
    ok->setDefaultButton(true);
    cancel->setCancelButton(true);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    Recorder okLog(*ok), cancelLog(*cancel);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Escape);
    QCOMPARE(okLog.log, QStringList{"Click(0)"});
    QCOMPARE(cancelLog.log, QStringList{"Click(0)"});
    // Enter on the focused default button clicks it once.
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    // One Click came from the line edit and one from here. Were Enter handled both as the focused
    // button's own key and as the default key, the count would be 3.
    QCOMPARE(okLog.log.size(), 2);
    // The default button shows the focus edges without the focus.
    edit->setFocus();
    // The same colour at the same point as the focus row in windowsLookPixels, though the focus is
    // now in the line edit.
    QCOMPARE(hex(at(*ok, 1, 10)), hex(0xE7AE8C));
}

void TestQorCommand::windowsLookPixels_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QPoint>("at");
    // The column is signed and wider than a colour, so that the negative markers cannot clash with
    // one. windowsLookPixels turns them into real values at run time.
    QTest::addColumn<qint64>("colour"); // -1: the plain edge #2, -2: S(light, -24), -3: darker than (10, 25)
    QTest::newRow("outline side") << "plain" << QPoint(0, 10) << qint64(0x733C00);
    QTest::newRow("outline corner") << "plain" << QPoint(2, 1) << qint64(0x733C00);
    QTest::newRow("plain lower edge") << "plain" << QPoint(10, 28) << qint64(-1);
    QTest::newRow("hover lower edge") << "hover" << QPoint(10, 28) << qint64(0x0096E7);
    QTest::newRow("focus inner box") << "focus" << QPoint(1, 10) << qint64(0xE7AE8C);
    // The focused button must look plain here, so the expected colour is the same as in the plain
    // lower edge row.
    QTest::newRow("focus without MustDrawFocus") << "focus, no mark" << QPoint(10, 28) << qint64(-1);
    QTest::newRow("default by the container") << "default" << QPoint(1, 10) << qint64(0xE7AE8C);
    // Where two states apply, only the stronger one shows: the point that is 0xE7AE8C with the
    // focus alone takes the hover colour instead.
    QTest::newRow("hover beats focus") << "hover, focus" << QPoint(1, 10) << qint64(0x31B2FF);
    QTest::newRow("pressed beats hover") << "hover, pressed" << QPoint(10, 5) << qint64(-3);
    QTest::newRow("disabled face") << "disabled" << QPoint(10, 15) << qint64(-2);
}

// The state text is searched for words, so one row can combine several states, such as hover and
// pressed. The caption is empty so that no letter covers a tested pixel.
void TestQorCommand::windowsLookPixels()
{
    QFETCH(QString, state);
    QFETCH(QPoint, at);
    QFETCH(qint64, colour);
    TestSite site;
    // Has to come before the button is made: this row calls no setter afterwards that would make
    // the button draw again.
    site.asDefault = state == QLatin1String("default");
    auto b = makeButton(site, 0, QString());
    if (state.contains(QLatin1String("hover")))
        b->SubClasser_Msg1(b->hwnd(), WM_MOUSEHOVER_, 0, 0, 0, 0, 0);
    if (state.contains(QLatin1String("focus"))) {
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(b.get(), &in);
    }
    if (state.contains(QLatin1String("no mark")))
        b->letMustDrawFocus(false);
    if (state.contains(QLatin1String("pressed")))
        b->letValue(true);
    if (state == QLatin1String("disabled"))
        b->letEnabled(false);
    // The face shade is worked out from the BackColor given in makeButton, and the -1 and -2 rows
    // are shades of it.
    const quint32 light = ShadeColor(0xECE9D8, 48, 0);
    if (colour == -1)
        colour = ShadeColor(light, -48, 0);
    if (colour == -2)
        colour = ShadeColor(light, -24, 0);
    if (colour == -3) {
        // Compares only the low byte, which is red: a pressed button is darker near the top than
        // near the bottom. The leading :: is needed because the fetched column named at hides the
        // function.
        QVERIFY((::at(*b, at.x(), at.y()) & 0xFF) < (::at(*b, 10, 25) & 0xFF));
        return;
    }
    QCOMPARE(hex(::at(*b, at.x(), at.y())), hex(quint32(colour)));
}

// Drawing with no rows at all must not fail, and a button one pixel high must still get its
// outline colour in its single row.
void TestQorCommand::zeroHeightButtonDraws()
{
    TestSite site;
    auto b = makeButton(site);
    b->resize(95, 0);
    b->Refresh();
    b->resize(95, 1);
    QCOMPARE(hex(at(*b, 10, 0)), hex(0x733C00));
}

void TestQorCommand::officeLook()
{
    TestSite site;
    auto b = makeButton(site, 1);
    // The system colour is resolved at run time, so the expected shades follow whatever it stands
    // for on the machine.
    const quint32 over = TranslateColor(0x8000000D);
    QCOMPARE(hex(at(*b, 10, 15)), hex(0xECE9D8));
    b->SubClasser_Msg1(b->hwnd(), WM_MOUSEHOVER_, 0, 0, 0, 0, 0);
    QCOMPARE(hex(at(*b, 10, 15)), hex(ShadeColor(over, 176, 1)));
    QCOMPARE(hex(at(*b, 0, 10)), hex(over));
    b->letValue(true);
    // The button is still hovered here, so this also shows that the pressed shade replaces the
    // hover shade.
    QCOMPARE(hex(at(*b, 10, 15)), hex(ShadeColor(over, 128, 1)));
    // See-through while resting, opaque on hover and press.
    b->letValue(false);
    b->letBackStyle(0);
    // Changing BackStyle under the pointer leaves the button opaque; only leaving it makes the
    // face transparent.
    QCOMPARE(qAlpha(b->shownImage().pixel(10, 15)), 255);
    b->SubClasser_Msg1(b->hwnd(), WM_MOUSELEAVE_, 0, 0, 0, 0, 0);
    QCOMPARE(qAlpha(b->shownImage().pixel(10, 15)), 0);
    // The see-through face comes from the image's alpha, not from a window region, so the mask
    // stays empty.
    QVERIFY(b->mask().isEmpty());
    b->SubClasser_Msg1(b->hwnd(), WM_MOUSEHOVER_, 0, 0, 0, 0, 0);
    QCOMPARE(qAlpha(b->shownImage().pixel(10, 15)), 255);
}

void TestQorCommand::maskedPictureUsesTheResolvedMaskColour()
{
    // The default mask colour is the button face as a system colour: pixels of that face
    // colour in the picture are left out.
    TestSite site;
    auto b = makeButton(site, 1, QString());
    // White differs from the button face colour, so a left-out pixel can be told from one that was
    // drawn.
    b->letBackColor(0xFFFFFF);
    QImage pic(16, 16, QImage::Format_RGB32);
    pic.fill(toQRgb(0x8000000F));
    pic.setPixel(8, 8, qRgb(255, 0, 0));
    b->setPicture(pic);
    const QPoint p = b->picturePosition();
    QCOMPARE(hex(at(*b, p.x(), p.y())), hex(0xFFFFFF));
    QCOMPARE(hex(at(*b, p.x() + 8, p.y() + 8)), hex(0x0000FF));
}

void TestQorCommand::disabledMaskedPictureIsBlended()
{
    TestSite site;
    auto b = makeButton(site, 1, QString());
    b->letBackColor(0xFFFFFF);
    // Pure green reads the same in both byte orders, so the MaskColor here and the qRgb fill below
    // name the same colour.
    b->letMaskColor(0x00FF00);
    QImage pic(4, 4, QImage::Format_RGB32);
    pic.fill(qRgb(0, 255, 0));
    pic.setPixel(2, 2, qRgb(0, 0, 0));
    b->setPicture(pic);
    b->letEnabled(false);
    const QPoint p = b->picturePosition();
    // Mask pixels are dropped before blending, so the white ground stays exact. If green were
    // blended in as well, red and blue would come to 155 and the pixel would be 0x9BFF9B.
    QCOMPARE(hex(at(*b, p.x(), p.y())), hex(0xFFFFFF));
    // (0 * 100 + 255 * 155) / 255 = 155 on each channel.
    QCOMPARE(hex(at(*b, p.x() + 2, p.y() + 2)), hex(0x9B9B9B));
}

void TestQorCommand::iconPictureIsDrawnAsItIs_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("useMask");
    QTest::newRow("enabled, masked") << true << true;
    QTest::newRow("disabled, masked") << false << true;
    QTest::newRow("disabled, unmasked") << false << false;
}

// An icon carries its own transparency, so neither the mask colour nor the disabled blending may
// touch it. QIcon pictures are marked as such, and the mark has to last through saving.
void TestQorCommand::iconPictureIsDrawnAsItIs()
{
    QFETCH(bool, enabled);
    QFETCH(bool, useMask);
    TestSite site;
    // A red square on a transparent ground, red being the mask colour too: a bitmap would lose it.
    QImage art(8, 8, QImage::Format_ARGB32);
    art.fill(Qt::transparent);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            art.setPixel(x, y, qRgb(255, 0, 0));
    auto b = makeButton(site, 0, QString());
    // A twin without a picture gets the same settings below, so the test can compare a see-through
    // pixel with the bare face without knowing its colour.
    auto plain = makeButton(site, 0, QString());
    b->setPicture(QIcon(QPixmap::fromImage(art)));
    QVERIFY(isIconPicture(b->Picture()));
    QCOMPARE(b->Picture().size(), QSize(8, 8));
    for (QorCommand *c : {b.get(), plain.get()}) {
        c->letMaskColor(0x0000FF);
        c->letUseMask(useMask);
        c->letEnabled(enabled);
    }
    const QPoint p = b->picturePosition();
    // The square covers 2 to 5 in both directions, so (3, 3) lies inside it, and the corner tested
    // next lies in the transparent part.
    QCOMPARE(hex(at(*b, p.x() + 3, p.y() + 3)), hex(0x0000FF)); // unchanged, not blended or keyed out
    QCOMPARE(hex(at(*b, p.x(), p.y())), hex(at(*plain, p.x(), p.y()))); // its transparent part shows the face

    // A saved design keeps the kind.
    QorMemoryPropertyBag saved;
    b->WriteProperties(saved);
    // Goes through JSON and back, so the kind must survive as stored data and not just as a mark
    // on the image in memory.
    QorMemoryPropertyBag back = QorMemoryPropertyBag::fromJson(saved.toJson());
    QorCommand copy;
    copy.setSite(&site);
    copy.ReadProperties(back);
    QVERIFY(isIconPicture(copy.Picture()));
    // The same pixels given as a plain QImage are not an icon: the kind depends on how the picture
    // was set, not on its alpha.
    QVERIFY(!isIconPicture(QImage(art)));
}

// Fixes the order in which properties are read and written. The two differ: OfficeOverColor is
// written second but read fifteenth, while Value comes last in both. A new property has to be
// added to both lists.
void TestQorCommand::persistenceOrder()
{
    TestSite site;
    QorCommand b;
    b.setSite(&site);
    LoggingBag bag;
    b.ReadProperties(bag);
    QCOMPARE(bag.reads, (QStringList{"Enabled", "CenterPicture", "CenterText", "MustDrawFocus", "UseMask", "Checkbox", "HandPointer",
                                     "Caption", "BackColor", "MaskColor", "ForeColor", "ButtonType", "Font", "Picture",
                                     "OfficeOverColor", "BackStyle", "Value"}));
    b.WriteProperties(bag);
    QCOMPARE(bag.writes, (QStringList{"Enabled", "OfficeOverColor", "CenterPicture", "CenterText", "MustDrawFocus", "UseMask",
                                      "Checkbox", "HandPointer", "BackStyle", "Caption", "Font", "Picture", "BackColor", "MaskColor",
                                      "ForeColor", "ButtonType", "Value"}));
    // The button was read from an empty bag and so holds only defaults. Each is offered to the
    // bag, as the log shows, but none is kept.
    QCOMPARE(bag.keys(), QStringList());
}

void TestQorCommand::roundTrip()
{
    TestSite site;
    auto b = makeButton(site, 1, QStringLiteral("&Go"));
    b->letCheckBox(true);
    b->letValue(true);
    b->letHandPointer(true);
    b->letMustDrawFocus(false);
    b->letCenterText(false);
    b->letCenterPicture(false);
    b->letUseMask(false);
    b->letMaskColor(0x00FF00);
    b->letForeColor(0x0000FF);
    b->letOfficeOverColor(0xFF00FF);
    b->letBackStyle(0);
    b->letEnabled(false);
    b->setPicture(QImage(8, 8, QImage::Format_RGB32));
    QorMemoryPropertyBag bag;
    b->WriteProperties(bag);
    // The stored key is spelled with a small b, unlike the CheckBox property compared below;
    // changing it would stop saved designs from loading their value.
    QVERIFY(bag.keys().contains(QStringLiteral("Checkbox")));
    QorCommand copy;
    copy.setSite(&site);
    copy.ReadProperties(bag);
    for (const char *name : {"Enabled", "HandPointer", "Value", "MustDrawFocus", "CheckBox", "Caption", "BackColor", "ButtonType",
                             "ForeColor", "OfficeOverColor", "MaskColor", "BackStyle", "CenterText", "CenterPicture", "UseMask"})
        QCOMPARE(copy.property(name), b->property(name));
    QVERIFY(!copy.Picture().isNull());
}

// One value that cannot be converted must not leave a half-loaded button: the error is recorded,
// ButtonType stays 0, and the button still becomes ready and draws its outline.
void TestQorCommand::unreadableValueStillDrawsTheButton()
{
    TestSite site;
    QorCommand b;
    b.setSite(&site);
    b.resize(95, 30);
    // Swallows the message that the failed read reports. The sink is shared by the whole program,
    // so it is set back right after the read and before any check can end the test early.
    setMessageSink([](const QString &) {});
    QorMemoryPropertyBag bag;
    bag.insert(QStringLiteral("ButtonType"), QStringLiteral("round"));
    b.ReadProperties(bag);
    setMessageSink(nullptr);
    QCOMPARE(b.lastReadError().number, 13);
    QVERIFY(b.isReady());
    QCOMPARE(b.ButtonType(), 0);
    QCOMPARE(hex(at(b, 0, 10)), hex(0x733C00));
}

// Provides a main that creates a QApplication, which widgets need, before running the slots.
QTEST_MAIN(TestQorCommand)
#include "tst_qorcommand.moc"
