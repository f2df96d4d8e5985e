/*
 * Drives a TrayMode through a fake notification area and checks when the main window hides, when
 * it must stay reachable, and what the menu, caption and balloon show. Before each test or data
 * row init() supplies an empty option array and an exposed window; makeTray() then attaches a
 * TrayMode and keeps a plain pointer to the fake, through which tests raise icon events and read
 * back what was asked of it. Most tests set OptionValues first, build the tray, act, then compare
 * InTray with the window's real state. The last two use a Form1 wired by SetUpTray() instead of
 * the bare window.
 */
#include "shell/AboutBox.h"
#include "shell/CommandDispatch.h"
#include "shell/Form1.h"
#include "shell/Formoptions.h"
#include "shell/Options.h"
#include "shell/TrayMode.h"

#include <QPointer>
#include <QtTest>

using namespace Labrik;

namespace {

// Records what the tray mode asks of the notification area.
class FakeTray : public TrayBackend
{
public:
    explicit FakeTray(bool available)
        : available(available)
    {
    }
    bool isAvailable() const override { return available; }
    void showIcon(const QIcon &, const QString &text, QMenu *menu) override
    {
        shownText = text;
        shownMenu = menu;
    }
    void setText(const QString &text) override { shownText = text; }
    void showBalloon(const QString &title, const QString &text, int seconds) override
    {
        balloons.append({title, text});
        balloonSeconds = seconds;
    }

    // Writable on purpose: trayStartedAfterTheProgram() flips it after construction to let the
    // notification area appear or vanish under a living TrayMode.
    bool available;
    // Holds the latest text, whether it came with the icon or through setText().
    QString shownText;
    // Stays null until showIcon() is called, so the tests read null as "no icon was put up".
    QMenu *shownMenu = nullptr;
    // Title first, then text. Entries are only appended, so the count accumulates over several
    // hidings in one test.
    QList<QPair<QString, QString>> balloons;
    int balloonSeconds = 0;
};

enum Way { ByMenu, ByDoubleClick, ByMinimising };

} // namespace

// Lets Way serve as a test data column. The macro specialises a Qt template, so it has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Way)

class TestTrayMode : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuAndText();
    void toggleTwiceComesBack();
    void hidingWays_data();
    void hidingWays();
    void hidingClosesTheSecondaryWindows();
    void withoutATrayTheWindowStaysReachable_data();
    void withoutATrayTheWindowStaysReachable();
    void trayStartedAfterTheProgram_data();
    void trayStartedAfterTheProgram();
    void mouseButtons();
    void quitAndMenuItems();
    void broughtBackFromElsewhere();
    void aboutFromTrayAndCommand();
    void optionOffersTheItem();

private:
    TrayMode *makeTray(bool available = true);
    void act(TrayMode *tray, Way way);

    std::unique_ptr<QWidget> m_window;
    // Borrowed pointer: makeTray() hands the ownership to the TrayMode, so it may be used only
    // while that backend exists.
    FakeTray *m_fake = nullptr;
};

void TestTrayMode::init()
{
    // The option array is global and shared with the code under test. Replacing it leaves each
    // value an invalid QVariant, so nothing set by an earlier row leaks into the next.
    OptionValues = QVector<QVariant>(OptionCount);
    m_window = std::make_unique<QWidget>();
    m_window->setObjectName(QStringLiteral("Form1"));
    m_window->resize(300, 200);
    m_window->show();
    // Showing is asynchronous. The tests that minimise or activate the window need it really on
    // screen first.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestTrayMode::cleanup()
{
    // Must come before the sweep below: the window is itself a top-level widget, and the sweep
    // would delete it while the unique_ptr still owned it.
    m_window.reset();
    m_fake = nullptr;
    // Removes windows a test leaves open, such as the help windows that hiding does not close, so
    // later searches through the top-level widgets do not meet them.
    const QWidgetList left = QApplication::topLevelWidgets();
    qDeleteAll(left);
}

TrayMode *TestTrayMode::makeTray(bool available)
{
    auto fake = std::make_unique<FakeTray>(available);
    // Taken before the move, which leaves the unique_ptr empty.
    m_fake = fake.get();
    auto *tray = new TrayMode(m_window.get(), std::move(fake));
    tray->setTrayText(QStringLiteral("Labrik"));
    return tray;
}

// Asks for the hiding the way the user would.
void TestTrayMode::act(TrayMode *tray, Way way)
{
    switch (way) {
    case ByMenu:
        tray->trayminimax->trigger();
        break;
    case ByDoubleClick:
        // Raises the backend's event directly, as a real icon would on a double-click.
        m_fake->doubleClicked();
        break;
    case ByMinimising:
        m_window->showMinimized();
        // The state change reaches the window as an event, so it has to be delivered before the
        // caller looks at the result.
        QCoreApplication::processEvents();
        break;
    }
}

void TestTrayMode::menuAndText()
{
    TrayMode *tray = makeTray();
    QCOMPARE(m_fake->shownText, QStringLiteral("Labrik"));
    QCOMPARE(m_fake->shownMenu, tray->mnuTray);
    QStringList captions;
    // Comparing the whole list pins the order as well as the captions. A separator has no caption
    // to compare, so it is written as a dash.
    for (QAction *a : tray->mnuTray->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(captions, (QStringList{"Help", "About...", "Labrik website", "Donate", "-", "Minimize Labrik", "Quit"}));
    QCOMPARE(tray->mnuTray->defaultAction(), tray->trayminimax);
    QVERIFY(!tray->InTray);
}

void TestTrayMode::toggleTwiceComesBack()
{
    TrayMode *tray = makeTray();
    // One action serves both directions: the first trigger hides and turns the caption to "Open
    // Labrik", the second restores both window and caption.
    tray->trayminimax->trigger();
    QVERIFY(tray->InTray);
    QVERIFY(m_window->isHidden());
    QCOMPARE(tray->trayminimax->text(), QStringLiteral("Open Labrik"));
    tray->trayminimax->trigger();
    QVERIFY(!tray->InTray);
    QVERIFY(m_window->isVisible());
    QVERIFY(!m_window->isMinimized());
    QCOMPARE(tray->trayminimax->text(), QStringLiteral("Minimize Labrik"));
}

void TestTrayMode::hidingWays_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<int>("minimizeToTray"); // option 81
    QTest::addColumn<int>("balloonOption");  // option 80
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<int>("balloons");

    // The menu item hides even with option 81 at 0, because the tray is built directly here. Only
    // applying the options disables the item, which optionOffersTheItem() covers.
    QTest::newRow("menu, balloon off") << ByMenu << 0 << 0 << true << 0;
    QTest::newRow("menu, balloon on") << ByMenu << 0 << 1 << true << 1;
    // Guards against a plain non-zero test: 1 alone turns the balloon on, so 2 must give none.
    QTest::newRow("menu, balloon 2 counts as off") << ByMenu << 0 << 2 << true << 0;
    // The balloon option is on here, yet none is expected: the balloon follows an actual hiding,
    // not the option alone.
    QTest::newRow("double-click, option off: nothing") << ByDoubleClick << 0 << 1 << false << 0;
    QTest::newRow("double-click, option on") << ByDoubleClick << 1 << 1 << true << 1;
    QTest::newRow("double-click, option on, balloon off") << ByDoubleClick << 1 << 0 << true << 0;
    QTest::newRow("minimise, option off: ordinary minimise") << ByMinimising << 0 << 1 << false << 0;
    QTest::newRow("minimise, option on") << ByMinimising << 1 << 1 << true << 1;
    QTest::newRow("minimise, option on, balloon off") << ByMinimising << 1 << 0 << true << 0;
}

void TestTrayMode::hidingWays()
{
    QFETCH(Way, way);
    QFETCH(int, minimizeToTray);
    QFETCH(int, balloonOption);
    QFETCH(bool, hidden);
    QFETCH(int, balloons);
    // Set before the tray is built, so the values are in place whether they are read at
    // construction or at hiding.
    OptionValues[OptMinimizeToTray] = double(minimizeToTray);
    OptionValues[OptTrayBalloon] = double(balloonOption);
    TrayMode *tray = makeTray();

    act(tray, way);
    QCOMPARE(tray->InTray, hidden);
    QCOMPARE(m_window->isHidden(), hidden);
    QCOMPARE(tray->trayminimax->text(), hidden ? QStringLiteral("Open Labrik") : QStringLiteral("Minimize Labrik"));
    QCOMPARE(m_fake->balloons.size(), balloons);
    if (balloons) {
        QCOMPARE(m_fake->balloons.first().first, QStringLiteral("Labrik information "));
        QCOMPARE(m_fake->balloons.first().second,
                 QStringLiteral("Labrik is still active, just double-click on this icon to open its window"));
        QCOMPARE(m_fake->balloonSeconds, 10);
    }
    // Qt counts a minimised window as visible, so the isHidden() check above cannot tell an
    // ordinary minimise from no reaction.
    if (way == ByMinimising && !hidden)
        QVERIFY(m_window->isMinimized());

    // Back from the tray: the window is shown again, not minimised, and a second hiding balloons again.
    if (hidden) {
        tray->trayminimax->trigger();
        QVERIFY(m_window->isVisible());
        QVERIFY(!m_window->isMinimized());
        QCOMPARE(tray->trayminimax->text(), QStringLiteral("Minimize Labrik"));
        tray->trayminimax->trigger();
        // The second hiding goes through the menu whichever way the first took: with the balloon
        // on the count goes from 1 to 2, with it off it stays 0.
        QCOMPARE(m_fake->balloons.size(), balloons * 2);
    }
}

void TestTrayMode::hidingClosesTheSecondaryWindows()
{
    TrayMode *tray = makeTray();
    // A QPointer turns null once its window is deleted, so the last loop can check survivors
    // without touching freed memory.
    QMap<QString, QPointer<QWidget>> windows;
    for (const char *name : {"Form2", "Form4", "Form5", "Formhelp", "Formoptions", "frmAbout", "frmTip", "Formhelp2",
                             "Formhelp3", "Formhelp4"}) {
        auto *w = new QWidget;
        w->setObjectName(QLatin1String(name));
        // Turns closing into deletion, which the destroyed signal below then reports.
        w->setAttribute(Qt::WA_DeleteOnClose);
        // The options window stays loaded but hidden after start-up.
        if (QLatin1String(name) != QLatin1String("Formoptions"))
            w->show();
        windows.insert(QLatin1String(name), w);
    }
    QStringList closedOrder;
    QObject listening; // gone before closedOrder, so later deletions record nothing
    // The name is copied into the lambda, as the signal arrives while the window is already being
    // torn down.
    for (auto it = windows.cbegin(); it != windows.cend(); ++it)
        QObject::connect(it.value(), &QObject::destroyed, &listening, [&closedOrder, name = it.key()] { closedOrder << name; });

    tray->ToggleTray();
    // Closing only posts the deletion, and the test does not return to an event loop that would
    // carry it out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Posted deletions are delivered in posting order, so this compares the order of closing and
    // not just the set of windows.
    QCOMPARE(closedOrder, TrayMode::windowsClosedByHiding());
    for (const char *stays : {"Formhelp2", "Formhelp3", "Formhelp4"})
        QVERIFY2(windows.value(QLatin1String(stays)) && windows.value(QLatin1String(stays))->isVisible(), stays);
}

void TestTrayMode::withoutATrayTheWindowStaysReachable_data()
{
    QTest::addColumn<Way>("way");
    QTest::newRow("menu") << ByMenu;
    QTest::newRow("double-click") << ByDoubleClick;
    QTest::newRow("minimise") << ByMinimising;
}

void TestTrayMode::withoutATrayTheWindowStaysReachable()
{
    QFETCH(Way, way);
    // Both options are on, leaving the absent notification area as the only thing that can prevent
    // the hiding and the balloon.
    OptionValues[OptMinimizeToTray] = 1.0;
    OptionValues[OptTrayBalloon] = 1.0;
    TrayMode *tray = makeTray(false);
    act(tray, way);
    QVERIFY(!tray->InTray);
    QVERIFY(m_window->isVisible()); // minimised at most, still on the task bar
    // Minimising still works as usual; after the menu item or a double-click the window must
    // simply stay as it was.
    QCOMPARE(m_window->isMinimized(), way == ByMinimising);
    QVERIFY(m_fake->balloons.isEmpty());
    QCOMPARE(m_fake->shownMenu, nullptr);
}

void TestTrayMode::trayStartedAfterTheProgram_data()
{
    QTest::addColumn<bool>("byActivation"); // the icon comes with the user's return to the window
    QTest::addColumn<Way>("way");
    // Minimising is the only way tried without returning to the window first: the other two start
    // from an icon, which does not exist yet. The icon must then appear during the hiding itself.
    QTest::newRow("minimise") << false << ByMinimising;
    QTest::newRow("back at the window, then the menu") << true << ByMenu;
    QTest::newRow("back at the window, then a double-click") << true << ByDoubleClick;
    QTest::newRow("back at the window, then minimise") << true << ByMinimising;
}

// The notification area starts after the window was built (a panel started late): the window
// goes into the tray only with an icon there to bring it back.
void TestTrayMode::trayStartedAfterTheProgram()
{
    QFETCH(bool, byActivation);
    QFETCH(Way, way);
    OptionValues[OptMinimizeToTray] = 1.0;
    TrayMode *tray = makeTray(false);
    QCOMPARE(m_fake->shownMenu, nullptr);
    m_fake->available = true;
    if (byActivation) {
        // The user was at another window and comes back.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        // Activation is asynchronous, hence the polling. The main window must really lose it, or
        // activating it again would change nothing.
        QTRY_VERIFY(elsewhere.isActiveWindow());
        m_window->activateWindow();
        QTRY_VERIFY(m_window->isActiveWindow());
        // Checked before act(), which proves that the activation put up the icon and not the later
        // hiding.
        QCOMPARE(m_fake->shownMenu, tray->mnuTray);
        QCOMPARE(m_fake->shownText, QStringLiteral("Labrik"));
    }
    act(tray, way);
    QCOMPARE(m_fake->shownMenu, tray->mnuTray);
    QCOMPARE(m_fake->shownText, QStringLiteral("Labrik"));
    QVERIFY(tray->InTray);
    QVERIFY(m_window->isHidden());
    QCOMPARE(tray->trayminimax->text(), QStringLiteral("Open Labrik"));
    // The notification area goes away again: the window is not hidden where nothing shows.
    tray->trayminimax->trigger();
    QVERIFY(m_window->isVisible());
    m_fake->available = false;
    act(tray, ByMinimising);
    QVERIFY(!tray->InTray);
    QVERIFY(m_window->isVisible());
}

void TestTrayMode::mouseButtons()
{
    TrayMode *tray = makeTray();
    // Button 1 by itself neither opens the menu nor hides the window; button 2 opens the menu.
    m_fake->buttonPressed(1, QPoint(10, 10));
    QVERIFY(!tray->mnuTray->isVisible());
    QVERIFY(!tray->InTray);
    m_fake->buttonPressed(2, QPoint(10, 10));
    QVERIFY(tray->mnuTray->isVisible());
    // Closes the popup so that it does not stay open beyond this test.
    tray->mnuTray->hide();
}

void TestTrayMode::quitAndMenuItems()
{
    TrayMode *tray = makeTray();
    QStringList ran;
    tray->openHelp = [&] { ran << "help"; };
    tray->openAbout = [&] { ran << "about"; };
    tray->openWebSite = [&] { ran << "site"; };
    tray->openDonation = [&] { ran << "donate"; };
    tray->quit = [&] { ran << "quit"; };
    // Triggers in menu order, so the recorded list also proves that each item is tied to its own
    // callback. The separator is triggered too and must add nothing.
    for (QAction *a : tray->mnuTray->actions())
        if (a != tray->trayminimax)
            a->trigger();
    QCOMPARE(ran, (QStringList{"help", "about", "site", "donate", "quit"}));
    QVERIFY(!tray->InTray);
}

void TestTrayMode::broughtBackFromElsewhere()
{
    // A second start of the program shows the window while it is in the tray.
    TrayMode *tray = makeTray();
    tray->trayminimax->trigger();
    QVERIFY(tray->InTray);
    // Shown directly, past the TrayMode, which has to notice by itself. With a stale InTray the
    // next trigger would open the window instead of hiding it.
    m_window->show();
    QVERIFY(!tray->InTray);
    QCOMPARE(tray->trayminimax->text(), QStringLiteral("Minimize Labrik"));
    tray->trayminimax->trigger();
    QVERIFY(tray->InTray);
    QVERIFY(m_window->isHidden());
}

void TestTrayMode::aboutFromTrayAndCommand()
{
    Form1 form;
    form.show();
    QCOMPARE(UpdateCommandState(form, CmdAbout), std::optional<bool>(true));
    QCOMPARE(UpdateCommandState(form, CmdCheckUpdates), std::optional<bool>(true));
    auto fake = std::make_unique<FakeTray>(true);
    FakeTray *seen = fake.get();
    TrayMode *tray = SetUpTray(form, std::move(fake));
    QCOMPARE(trayOf(form), tray);
    QCOMPARE(seen->shownText, QStringLiteral("Labrik"));
    QCOMPARE(tray->trayminimax->text(), QStringLiteral("Minimize Labrik"));

    // The box is still open when how() returns, so it blocks the main window by disabling it and
    // not by holding up the caller.
    const auto openAbout = [&](const std::function<void()> &how) {
        how();
        QList<frmAbout *> boxes;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<frmAbout *>(w); box && box->isVisible())
                boxes << box;
        QCOMPARE(boxes.size(), 1);
        QVERIFY(!form.isEnabled());
        // Kept above the disabled main window: a click there cannot hide the box.
        QCOMPARE(boxes.first()->windowHandle()->transientParent(), form.windowHandle());
        boxes.first()->cmdOk->click();
        // Carries out the posted deletion of the box, so the second run of this helper starts
        // without it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(form.isEnabled());
    };
    // Both routes must give the same single box. The second run also shows that the first left the
    // form usable.
    openAbout([&] { ExecuteCommand(form, CmdAbout); });
    openAbout([&] { tray->menuabout->trigger(); });
}

// With minimising to the tray switched off the item that switches the window to the tray is not
// offered; the options' two ways of applying agree, and switching back offers it again.
void TestTrayMode::optionOffersTheItem()
{
    Form1 form;
    TrayMode *tray = SetUpTray(form, std::make_unique<FakeTray>(true));
    // A round ends with the item enabled, so the second one has to see its own variant switch it
    // off and cannot pass on leftover state.
    for (const bool okVariant : {false, true}) {
        OptionValues[OptMinimizeToTray] = 0.0;
        ApplyDisplayOptions(form, okVariant, 0);
        QVERIFY(!tray->trayminimax->isEnabled());
        OptionValues[OptMinimizeToTray] = 1.0;
        ApplyDisplayOptions(form, okVariant, 0);
        QVERIFY(tray->trayminimax->isEnabled());
    }
}

QTEST_MAIN(TestTrayMode)
#include "tst_traymode.moc"
