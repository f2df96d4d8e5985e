/*
 * Drives tooltip objects and their collection through real Qt widgets and checks the state they
 * report afterwards. A tip is attached to a widget by its numeric handle, which creates a separate
 * tip window; sent help and leave events then show and hide that window. The cases also pin down
 * lifetimes: a tip window can outlive the object or collection that made it and ends with the
 * widget it serves. Because windows can survive in this way, the counting checks compare against a
 * number taken earlier in the same case.
 */
#include "QorControl.h"
#include "QorFactory.h"
#include "QorModuleApi.h"
#include "QorProgressBar.h"
#include "QorToolTip.h"
#include "QorWindowHandles.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace QorXp;

namespace {

// Tip windows alive at the moment.
int tipWindows()
{
    // Windows are recognised by object name among the top-level widgets, hidden ones included, so
    // an attached tip counts before it has been shown.
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("QorToolTipWindow"))
            ++n;
    return n;
}

// Runs f and returns the error number it raised (0: none).
template<typename F>
int errorOf(F f)
{
    // Another exception type is not caught here and would leave the calling test, so a result of 0
    // means that f returned normally.
    try {
        f();
    } catch (const QorError &e) {
        return e.number;
    }
    return 0;
}

// sendEvent delivers before it returns, so callers can check visibility on the next line without
// waiting for a hover delay. The point (5, 5) must lie inside the area the tip serves, or nothing
// shows.
void hover(QWidget *w)
{
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(w, &help);
}

void leave(QWidget *w)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

// Shows host with its second widget 40 pixels below the first, so that neither covers the other.
void showOneBelowTheOther(QWidget &host, QWidget *second)
{
    // The children have no layout and would both sit at (0, 0). The second starts at y = 40, and
    // the host's height of 100 leaves room for it.
    second->move(0, 40);
    host.resize(200, 100);
    host.show();
}

} // namespace

// QtTest runs each private slot as a case, and a slot ending in _data supplies the rows for the
// slot of the same name without that ending.
class TestQorToolTips : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createdByProgIdAndPredeclared();
    void attachStyleAndFlags_data();
    void attachStyleAndFlags();
    void titleTakesAnyValueWithAText();
    void iconAndTitleLetsResendTheTitle();
    void coloursSetBeforeAttachWaitForTheirLets();
    void secondAttachLeavesTheFirstTipWorking();
    void toolCoversTheAreaReadAtAttach();
    void removeDestroysTheWindowAndKeepsTheNumber();
    void hoverShowsTheTipAndLeaveHidesIt();
    void attachesToTheLibrarysOwnControls();
    void centredTipSitsBelowTheWidget();
    void showPutsABalloonOnEditBoxesOnly();
    void collectionKeysAndPositions();
    void collectionErrorsChangeNothing_data();
    void collectionErrorsChangeNothing();
    void clearKeepsTheEntries();
    void removedEntryKeepsWorkingAndEndsWithItsWidget();
    void widgetDestroyedWhileAttached();
    void tipsOutliveTheirObjects();
    void tipsCountAmongTheLiveObjects();
};

void TestQorToolTips::createdByProgIdAndPredeclared()
{
    // The two names differ in letter case as well as in class, so this also checks that lookup
    // ignores case. The caller owns what createObject returns, hence the unique_ptr.
    std::unique_ptr<QObject> tip(createObject(QStringLiteral("QorXpBasics.QorToolTip")));
    std::unique_ptr<QObject> tips(createObject(QStringLiteral("qorxpbasics.qortooltips")));
    QVERIFY(qobject_cast<QorToolTip *>(tip.get()));
    QVERIFY(qobject_cast<QorToolTips *>(tips.get()));
    auto *t = qobject_cast<QorToolTip *>(tip.get());
    QCOMPARE(t->BackColor(), 0x80000018u);
    QCOMPARE(t->ForeColor(), 0x80000017u);
    QCOMPARE(t->hwnd(), 0);
    QVariant count;
    QVariantList none;
    QCOMPARE(invokeDispatch(tips.get(), 0x68030001, Get, none, &count), qint32(S_OK_));
    // value<QVariant>() unwraps a variant stored inside a variant and returns a plain one
    // unchanged, so the type check sees the Int itself.
    QCOMPARE(count.value<QVariant>().typeId(), QMetaType::Int);
    QCOMPARE(count.value<QVariant>().toInt(), 0);

    // Two calls must give the same address, which shows that one shared instance stands behind
    // each global().
    QCOMPARE(&QorToolTip::global(), &QorToolTip::global());
    QCOMPARE(&QorToolTips::global(), &QorToolTips::global());
    QLabel label(QStringLiteral("x"));
    QorToolTip *added = QorToolTips::global().Add(QStringLiteral("g"), windowHandle(&label), QStringLiteral("text"));
    QCOMPARE(QorToolTips::global().Item(QStringLiteral("G")), added);
    // The shared collection outlives this case, so the entry is taken out again to keep key "g"
    // free.
    QorToolTips::global().Remove(QStringLiteral("g"));
}

// The rows change one option at a time: the balloon adds 0x40 to the style (3 becomes 0x43), and
// centring adds 2 to the flags (16 becomes 18) without touching the style.
void TestQorToolTips::attachStyleAndFlags_data()
{
    QTest::addColumn<bool>("balloon");
    QTest::addColumn<bool>("centered");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("flags");
    QTest::newRow("defaults") << true << false << 0x43 << 16;
    QTest::newRow("plain") << false << false << 3 << 16;
    QTest::newRow("centred balloon") << true << true << 0x43 << 18;
}

void TestQorToolTips::attachStyleAndFlags()
{
    QFETCH(bool, balloon);
    QFETCH(bool, centered);
    QFETCH(int, style);
    QFETCH(int, flags);
    QLabel label(QStringLiteral("x"));
    QorToolTip tip;
    tip.Attach(windowHandle(&label), QStringLiteral("Tip"), QString(), 0, balloon, centered);
    QCOMPARE(tip.tipStyle(), style);
    QCOMPARE(tip.toolFlags(), flags);
    QCOMPARE(tip.tipLook().balloon, balloon);
    QCOMPARE(tip.attachedWindow(), windowHandle(&label));
    QVERIFY(tip.hwnd() != 0);
    // The handle and the window pointer must name the same widget, so code that holds just the
    // number can still reach the window.
    QCOMPARE(widgetOfHandle(tip.hwnd()), tip.tipWindow());
}

void TestQorToolTips::titleTakesAnyValueWithAText()
{
    QLabel label;
    QorToolTip tip;
    // A number is accepted as a title and turned into its text, 12 into "12". An object pointer
    // has no text form, so the later Attach raises error 13.
    tip.Attach(windowHandle(&label), QStringLiteral("t"), 12);
    QCOMPARE(tip.Title(), QStringLiteral("12"));
    QCOMPARE(tip.tipLook().title, QStringLiteral("12"));
    QCOMPARE(errorOf([&] { tip.Attach(windowHandle(&label), QString(), QVariant::fromValue<QObject *>(&label)); }), 13);
}

void TestQorToolTips::iconAndTitleLetsResendTheTitle()
{
    QLabel label;
    QorToolTip tip;
    // Values set before Attach are stored on the object, but the window takes what Attach is
    // given: the icon goes from 2 to 1 and "before" gives way to "Title".
    tip.letIcon(QorToolTip::QTI_Warning);
    tip.letTitle(QStringLiteral("before"));
    QCOMPARE(tip.Icon(), 2);
    tip.Attach(windowHandle(&label), QStringLiteral("text"), QStringLiteral("Title"), QorToolTip::QTI_Info);
    QCOMPARE(tip.tipLook().icon, 1); // Attach takes its own arguments
    QCOMPARE(tip.tipLook().title, QStringLiteral("Title"));
    // Icon and title reach the window together, so changing one must carry the other along. Here
    // the icon becomes 3 and the title stays; the next let changes the title and the icon stays 3.
    tip.letIcon(QorToolTip::QTI_Error);
    QCOMPARE(tip.tipLook().icon, 3);
    QCOMPARE(tip.tipLook().title, QStringLiteral("Title"));
    tip.letTitle(QStringLiteral("New"));
    QCOMPARE(tip.tipLook().icon, 3);
    QCOMPARE(tip.tipLook().title, QStringLiteral("New"));
    tip.letToolTipText(QStringLiteral("other"));
    QCOMPARE(tip.tipLook().text, QStringLiteral("other"));
}

void TestQorToolTips::coloursSetBeforeAttachWaitForTheirLets()
{
    QLabel label;
    QorToolTip tip;
    // These two colours do not reach the window: after Attach it still has the default pair.
    // Repeating the let with the same value must therefore still take effect and may not be
    // skipped as unchanged.
    tip.letBackColor(0x00FF00);
    tip.letForeColor(0x0000FF);
    tip.Attach(windowHandle(&label), QStringLiteral("text"));
    QCOMPARE(tip.tipLook().back, TranslateColor(0x80000018));
    QCOMPARE(tip.tipLook().fore, TranslateColor(0x80000017));
    tip.letBackColor(0x00FF00);
    tip.letForeColor(0x80000008);
    // A plain colour arrives as it was given, while a value with the high bit set, such as
    // 0x80000008, is compared after TranslateColor has resolved it.
    QCOMPARE(tip.tipLook().back, 0x00FF00u);
    QCOMPARE(tip.tipLook().fore, TranslateColor(0x80000008));
}

void TestQorToolTips::secondAttachLeavesTheFirstTipWorking()
{
    QWidget host;
    auto *first = new QLabel(QStringLiteral("first"), &host);
    auto *second = new QLabel(QStringLiteral("second"), &host);
    showOneBelowTheOther(host, second);
    const int before = tipWindows();
    // A QPointer turns null when its widget is destroyed, so it tells a surviving window from a
    // deleted one without touching freed memory.
    QPointer<QWidget> older;
    {
        QorToolTip tip;
        tip.Attach(windowHandle(first), QStringLiteral("one"));
        older = tip.tipWindow();
        const qint32 firstHandle = tip.hwnd();
        // Attaching again makes a second window and moves the object on to it. The first window
        // stays alive on its own widget, but tipWindow() and hwnd() no longer lead to it.
        tip.Attach(windowHandle(second), QStringLiteral("two"));
        QVERIFY(older);
        QVERIFY(tip.tipWindow() != older);
        QVERIFY(tip.hwnd() != firstHandle);
        QCOMPARE(tipWindows(), before + 2);
        tip.Remove(); // only the newer one
        QCOMPARE(tipWindows(), before + 1);
        QVERIFY(older);
        hover(first);
        QVERIFY(older->isVisible());
        leave(first);
        // Attaching after Remove works and leaves the older window alone, so the count goes from
        // before + 1 back to before + 2.
        tip.Attach(windowHandle(second), QStringLiteral("three"));
        QCOMPARE(tipWindows(), before + 2);
    }
    QCOMPARE(tipWindows(), before + 2); // the object's end leaves its windows working
    hover(first);
    QVERIFY(older->isVisible());
    delete first; // each ends with its widget
    QVERIFY(!older);
    QCOMPARE(tipWindows(), before + 1);
    delete second;
    QCOMPARE(tipWindows(), before);
}

void TestQorToolTips::toolCoversTheAreaReadAtAttach()
{
    QWidget host;
    auto *label = new QLabel(QStringLiteral("x"), &host);
    // The label is 100 wide when the tip is attached and 250 wide afterwards, but the served area
    // stays at 100. So x = 150 is inside the label yet shows nothing, while x = 50 shows the tip.
    label->setGeometry(0, 0, 100, 20);
    host.resize(300, 100);
    host.show();
    QorToolTip tip;
    tip.Attach(windowHandle(label), QStringLiteral("text"));
    label->resize(250, 20);
    // A separate helper is needed because hover() sends a fixed point, and this case depends on
    // where the pointer is.
    const auto hoverAt = [label](QPoint p) {
        QHelpEvent help(QEvent::ToolTip, p, label->mapToGlobal(p));
        QApplication::sendEvent(label, &help);
    };
    hoverAt(QPoint(150, 5)); // in the widget, outside the tool
    QVERIFY(!tip.tipWindow()->isVisible());
    hoverAt(QPoint(50, 5));
    QVERIFY(tip.tipWindow()->isVisible());
    // With the tip now visible, a help event outside the area must hide it, not merely fail to
    // show it.
    hoverAt(QPoint(150, 5));
    QVERIFY(!tip.tipWindow()->isVisible());
}

void TestQorToolTips::removeDestroysTheWindowAndKeepsTheNumber()
{
    QLabel label;
    QorToolTip tip;
    tip.Attach(windowHandle(&label), QStringLiteral("text"), QStringLiteral("T"));
    // The number is read before Remove so that it can be compared afterwards; the object goes on
    // reporting it although it no longer leads to a widget.
    const qint32 handle = tip.hwnd();
    tip.Remove();
    QVERIFY(!tip.tipWindow());
    QCOMPARE(tip.hwnd(), handle);
    QVERIFY(!widgetOfHandle(handle)); // names nothing, and never another window
    // Lets after Remove store their values and reach no window.
    tip.letTitle(QStringLiteral("later"));
    tip.letBackColor(0xFF);
    QCOMPARE(tip.Title(), QStringLiteral("later"));
    // Title() returns the stored value while tipLook() describes the window, so without a window
    // the two differ.
    QCOMPARE(tip.tipLook().title, QString());
    // A help event on the widget must not bring the removed window back.
    hover(&label);
    QVERIFY(!tip.tipWindow());
}

void TestQorToolTips::hoverShowsTheTipAndLeaveHidesIt()
{
    QWidget host;
    auto *label = new QLabel(QStringLiteral("Hover here"), &host);
    // The label has a tooltip of its own, so the help event must still bring up the attached tip
    // on a widget that could answer it itself.
    label->setToolTip(QStringLiteral("own tip"));
    host.resize(200, 100);
    host.show();
    QorToolTip tip;
    tip.Attach(windowHandle(label), QStringLiteral("Text of the tip"), QStringLiteral("Title"), QorToolTip::QTI_Info);
    QVERIFY(!tip.tipWindow()->isVisible());
    hover(label);
    QVERIFY(tip.tipWindow()->isVisible());
    leave(label);
    QVERIFY(!tip.tipWindow()->isVisible());
}

void TestQorToolTips::attachesToTheLibrarysOwnControls()
{
    QWidget host;
    auto *bar = new QorProgressBar(&host);
    bar->InitProperties();
    host.show();
    QorToolTip tip;
    // The control's own hwnd() is used in place of windowHandle(). Both must draw from one set of
    // numbers, so that widgetOfHandle finds the bar and a new label gets a different handle.
    tip.Attach(bar->hwnd(), QStringLiteral("Progress"));
    QCOMPARE(widgetOfHandle(tip.attachedWindow()), bar);
    hover(bar);
    QVERIFY(tip.tipWindow()->isVisible());
    QVERIFY(windowHandle(new QLabel(&host)) != bar->hwnd());
}

void TestQorToolTips::centredTipSitsBelowTheWidget()
{
    QWidget host;
    auto *label = new QLabel(QStringLiteral("Centre"), &host);
    label->setGeometry(20, 10, 100, 20);
    host.resize(200, 100);
    host.show();
    QorToolTip tip;
    tip.Attach(windowHandle(label), QStringLiteral("text"), QString(), 0, false, true);
    hover(label);
    // For a label of 100 by 20, (50, 20) is the middle of the first pixel row beneath it, where
    // the tip's top edge belongs. The tolerance of 1 covers integer rounding of the centre.
    const QPoint below = label->mapToGlobal(QPoint(50, 20));
    const QRect placed = tip.tipWindow()->geometry();
    QCOMPARE(placed.top(), below.y());
    QVERIFY(qAbs(placed.center().x() - below.x()) <= 1);

    // Near the screen's edge the tip stays on the screen.
    const QRect screen = label->screen()->availableGeometry();
    // Leaving window frames aside, the label's centre is now at 20 + 50 = 70 from the host's left,
    // 10 past the screen's right edge, and its lower edge is at the bottom. The tip has to be
    // shifted to fit.
    host.move(screen.right() - 60, screen.bottom() - 30);
    hover(label);
    QVERIFY(screen.contains(tip.tipWindow()->frameGeometry()));
}

void TestQorToolTips::showPutsABalloonOnEditBoxesOnly()
{
    QWidget host;
    auto *edit = new QLineEdit(QStringLiteral("12,5 g"), &host);
    auto *label = new QLabel(QStringLiteral("not an edit box"), &host);
    showOneBelowTheOther(host, label);
    QorToolTip onEdit;
    onEdit.Attach(windowHandle(edit), QStringLiteral("A number, please"), QStringLiteral("Mass"), QorToolTip::QTI_Error);
    // Show needs no hover: the balloon is there as soon as the call returns.
    onEdit.Show();
    QVERIFY(onEdit.editBalloon());
    QVERIFY(onEdit.editBalloon()->isVisible());
    QVERIFY(onEdit.tipWindow() != onEdit.editBalloon()); // independent of the tip window
    QTest::keyClick(edit, Qt::Key_A);
    QVERIFY(!onEdit.editBalloon()); // typing takes it away

    QorToolTip onLabel;
    onLabel.Attach(windowHandle(label), QStringLiteral("text"));
    // On a widget that is not an edit box, Show makes no balloon and raises nothing.
    onLabel.Show();
    QVERIFY(!onLabel.editBalloon());
}

void TestQorToolTips::collectionKeysAndPositions()
{
    QLabel a, b, c;
    QorToolTips tips;
    // A string argument is looked up as a key regardless of case, and a number is a position
    // counted from 1, given as an integer or as 2.0. The keyless entry can be reached by position.
    QorToolTip *first = tips.Add(QStringLiteral("Mass"), windowHandle(&a), QStringLiteral("grams"));
    QorToolTip *keyless = tips.Add(QString(), windowHandle(&b), QStringLiteral("no key"));
    // The trailing arguments are title 7, icon 2, no balloon and centred, which give the title
    // "7", flags 18 and style 3.
    QorToolTip *third = tips.Add(QStringLiteral("volume"), windowHandle(&c), QStringLiteral("litres"), 7, 2, false, true);
    QCOMPARE(tips.Count().typeId(), QMetaType::Int);
    QCOMPARE(tips.Count().toInt(), 3);
    QCOMPARE(tips.Item(QStringLiteral("MASS")), first);
    QCOMPARE(tips.Item(1), first);
    QCOMPARE(tips.Item(2.0), keyless);
    QCOMPARE(tips.Item(QStringLiteral("Volume")), third);
    QCOMPARE(third->Title(), QStringLiteral("7"));
    QCOMPARE(third->toolFlags(), 18);
    QCOMPARE(third->tipStyle(), 3);
    const QVariantList all = tips.NewEnum();
    QCOMPARE(all.size(), 3);
    QCOMPARE(all.at(1).value<QObject *>(), keyless);
    // Removing the first entry moves the rest down, so the keyless one goes from position 2 to 1.
    // A loop that removes by position must allow for this.
    tips.Remove(1);
    QCOMPARE(tips.Item(1), keyless);
    QCOMPARE(tips.Count().toInt(), 2);
}

// The collection under test holds two entries, so 0 and 3 are the nearest positions outside the
// range. A bad position gives 9, an unknown key 5 and a duplicate key 457.
void TestQorToolTips::collectionErrorsChangeNothing_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QVariant>("argument");
    QTest::addColumn<int>("error");
    QTest::newRow("duplicate key, other case") << "Add" << QVariant(QStringLiteral("mass")) << 457;
    QTest::newRow("missing key") << "Item" << QVariant(QStringLiteral("density")) << 5;
    QTest::newRow("empty key") << "Item" << QVariant(QString()) << 5;
    QTest::newRow("position 0") << "Item" << QVariant(0) << 9;
    QTest::newRow("position past the end") << "Item" << QVariant(3) << 9;
    QTest::newRow("remove a missing key") << "Remove" << QVariant(QStringLiteral("density")) << 5;
    QTest::newRow("remove past the end") << "Remove" << QVariant(3) << 9;
}

void TestQorToolTips::collectionErrorsChangeNothing()
{
    QFETCH(QString, call);
    QFETCH(QVariant, argument);
    QFETCH(int, error);
    QLabel a, b;
    QorToolTips tips;
    tips.Add(QStringLiteral("Mass"), windowHandle(&a), QStringLiteral("grams"));
    tips.Add(QString(), windowHandle(&b), QStringLiteral("no key"));
    // Taken after the two good Adds, so a window left behind by a refused Add would show up as one
    // too many.
    const int windows = tipWindows();
    const int raised = errorOf([&] {
        if (call == QLatin1String("Add"))
            tips.Add(argument.toString(), windowHandle(&b), QStringLiteral("again"));
        else if (call == QLatin1String("Item"))
            tips.Item(argument);
        else
            tips.Remove(argument);
    });
    QCOMPARE(raised, error);
    QCOMPARE(tips.Count().toInt(), 2);
    QCOMPARE(tipWindows(), windows); // a refused Add made no window
    // The entry must still read "grams"; "again" would mean that the refused Add had overwritten
    // it.
    QCOMPARE(tips.Item(QStringLiteral("mass"))->ToolTipText(), QStringLiteral("grams"));
}

void TestQorToolTips::clearKeepsTheEntries()
{
    QLabel a, b, c;
    QorToolTips tips;
    const int before = tipWindows();
    QList<qint32> handles;
    // The handles are collected before Clear because the entries must report the same numbers once
    // their windows are gone.
    for (QLabel *l : {&a, &b, &c})
        handles << tips.Add(QString(), windowHandle(l), QStringLiteral("tip"))->hwnd();
    QCOMPARE(tipWindows(), before + 3);
    // Clear destroys the windows but not the entries: the window count drops by 3 while Count
    // stays 3, and each position still yields its tip.
    tips.Clear();
    QCOMPARE(tipWindows(), before);
    QCOMPARE(tips.Count().toInt(), 3);
    for (int i = 0; i < 3; ++i) {
        QorToolTip *tip = tips.Item(i + 1);
        QVERIFY(tip);
        QCOMPARE(tip->hwnd(), handles.at(i));
        QVERIFY(!tip->tipWindow());
    }
}

void TestQorToolTips::removedEntryKeepsWorkingAndEndsWithItsWidget()
{
    QWidget host;
    auto *label = new QLabel(QStringLiteral("x"), &host);
    host.show();
    QorToolTips tips;
    // After Remove the collection no longer accounts for this tip, so a QPointer watches it: the
    // object must survive the removal and then vanish when the label is deleted.
    QPointer<QorToolTip> tip = tips.Add(QStringLiteral("k"), windowHandle(label), QStringLiteral("still here"));
    tips.Remove(QStringLiteral("K"));
    QCOMPARE(tips.Count().toInt(), 0);
    QVERIFY(tip);
    hover(label);
    QVERIFY(tip->tipWindow()->isVisible());
    const int windows = tipWindows();
    delete label;
    QVERIFY(!tip); // it ended with the widget it served
    QCOMPARE(tipWindows(), windows - 1);
}

void TestQorToolTips::widgetDestroyedWhileAttached()
{
    QorToolTips tips;
    // Both widgets are made on the heap without a parent so that they can be deleted while their
    // tips are attached.
    auto *label = new QLabel(QStringLiteral("x"));
    auto *edit = new QLineEdit;
    QorToolTip *onLabel = tips.Add(QStringLiteral("label"), windowHandle(label), QStringLiteral("tip"));
    QorToolTip *onEdit = tips.Add(QStringLiteral("edit"), windowHandle(edit), QStringLiteral("tip"));
    // The handle has to be read while the label exists, since it is compared after the deletion.
    const qint32 labelHandle = windowHandle(label);
    const int windows = tipWindows();
    delete label;
    delete edit;
    // Both windows go with their widgets, but the entries stay because they are still in the
    // collection. A tip that has been removed from it ends with its widget instead.
    QCOMPARE(tipWindows(), windows - 2);
    QCOMPARE(tips.Count().toInt(), 2);
    QCOMPARE(tips.Item(QStringLiteral("label")), onLabel);
    QCOMPARE(onLabel->attachedWindow(), labelHandle);
    QVERIFY(!widgetOfHandle(labelHandle));
    // Nothing reaches the widget that is gone.
    onLabel->letToolTipText(QStringLiteral("new"));
    onLabel->letIcon(QorToolTip::QTI_Warning);
    onEdit->Show();
    QVERIFY(!onEdit->editBalloon());
    tips.Clear();
    // An entry with neither widget nor window can still be removed by key, which takes the count
    // from 2 to 1.
    tips.Remove(QStringLiteral("edit"));
    QCOMPARE(tips.Count().toInt(), 1);
}

void TestQorToolTips::tipsOutliveTheirObjects()
{
    QWidget host;
    auto *a = new QLabel(QStringLiteral("a"), &host);
    auto *b = new QLabel(QStringLiteral("b"), &host);
    showOneBelowTheOther(host, b);
    const int before = tipWindows();
    QPointer<QWidget> onA;
    {
        QorToolTips tips;
        onA = tips.Add(QString(), windowHandle(a), QStringLiteral("one"))->tipWindow();
        tips.Add(QString(), windowHandle(b), QStringLiteral("two"));
        // A handle of 0 is accepted and still makes a window, hence before + 3. With no widget to
        // end it, that window goes when the collection does.
        tips.Add(QString(), 0, QStringLiteral("serves no widget"));
        QCOMPARE(tipWindows(), before + 3);
    }
    QCOMPARE(tipWindows(), before + 2); // only the one that could never show went
    hover(a);
    QVERIFY(onA && onA->isVisible());
    delete a;
    QCOMPARE(tipWindows(), before + 1);
}

void TestQorToolTips::tipsCountAmongTheLiveObjects()
{
    const int before = QorControl::liveObjects();
    {
        QLabel label;
        QorToolTips tips;
        tips.Add(QString(), windowHandle(&label), QStringLiteral("one"));
        QorToolTip tip;
        // The three are the collection, the entry that Add created and the separate tip; the plain
        // QLabel does not count. While they live, DllCanUnloadNow answers S_FALSE_.
        QCOMPARE(QorControl::liveObjects(), before + 3);
        QCOMPARE(DllCanUnloadNow(), qint32(S_FALSE_));
    }
    // Locals are destroyed in reverse order, the label last, so by now the entry serving it must
    // be gone too.
    QCOMPARE(QorControl::liveObjects(), before);
}

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestQorToolTips)
#include "tst_qortooltips.moc"
