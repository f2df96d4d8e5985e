/*
 * Keeps the notification-area icon, its menu and the hidden or visible state of the main window in
 * step. SetUpTray creates one TrayMode as a child of the form and fills in what the menu items do;
 * clicks reach it through the menu's actions and the backend's two callbacks, and changes of the
 * window itself through an event filter. Hiding goes through hideToTray, which refuses when no
 * icon can be shown. InTray and the caption of trayminimax record the same state, so code that
 * changes one has to keep the other in step.
 */
#include "shell/TrayMode.h"

#include "shell/CommandDispatch.h"
#include "shell/Form1.h"
#include "shell/Main.h"
#include "shell/Options.h"
#include "shell/Splash.h"
#include "shell/WebLinks.h"

#include <QApplication>
#include <QEvent>
#include <QSystemTrayIcon>
#include <QWidget>

namespace Labrik {

namespace {
// These captions are also compared with the menu item's text to tell which way it switches next,
// so the item must carry exactly one of them.
const QString OpenCaption = QStringLiteral("Open Labrik");
const QString MinimizeCaption = QStringLiteral("Minimize Labrik");

class SystemTray : public TrayBackend
{
public:
    bool isAvailable() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }

    void showIcon(const QIcon &icon, const QString &text, QMenu *menu) override
    {
        m_icon.setIcon(icon);
        m_icon.setToolTip(text);
        // The desktop pops the menu up itself on a right click.
        m_icon.setContextMenu(menu);
        // Connected on each call, so a second call would report every click twice; TrayMode calls
        // this only once, guarded by m_iconShown. A plain click is passed on as button 1 with an
        // empty position, which ShowTrayMenu ignores.
        QObject::connect(&m_icon, &QSystemTrayIcon::activated, &m_icon, [this](QSystemTrayIcon::ActivationReason why) {
            if (why == QSystemTrayIcon::DoubleClick && doubleClicked)
                doubleClicked();
            else if (why == QSystemTrayIcon::Trigger && buttonPressed)
                buttonPressed(1, QPoint());
        });
        m_icon.show();
    }

    void setText(const QString &text) override { m_icon.setToolTip(text); }

    void showBalloon(const QString &title, const QString &text, int seconds) override
    {
        // Qt takes the time in milliseconds: 10 seconds become 10000.
        m_icon.showMessage(title, text, QSystemTrayIcon::Information, seconds * 1000);
    }

private:
    QSystemTrayIcon m_icon;
};

// Calling an empty std::function throws, so a menu item whose action was not set does nothing
// instead.
void run(const std::function<void()> &f)
{
    if (f)
        f();
}
} // namespace

std::unique_ptr<TrayBackend> makeSystemTray()
{
    return std::make_unique<SystemTray>();
}

TrayMode::TrayMode(QWidget *window, std::unique_ptr<TrayBackend> backend)
    : QObject(window)
    , m_window(window)
    , m_backend(std::move(backend))
{
    setObjectName(QStringLiteral("TrayIcon"));
    mnuTray = new QMenu(window);
    mnuTray->setObjectName(QStringLiteral("mnuTray"));
    const auto add = [this](const char *name, const QString &caption) {
        QAction *action = mnuTray->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    menuaide = add("menuaide", QStringLiteral("Help"));
    menuabout = add("menuabout", QStringLiteral("About..."));
    siteweb = add("siteweb", QStringLiteral("Labrik website"));
    traydon = add("traydon", QStringLiteral("Donate"));
    oi = mnuTray->addSeparator();
    oi->setObjectName(QStringLiteral("oi"));
    trayminimax = add("trayminimax", QStringLiteral("&Open Labrik..."));
    trayquit = add("trayquit", QStringLiteral("Quit"));
    mnuTray->setDefaultAction(trayminimax);

    // The member is read when the item is clicked, not now, so the actions can be assigned after
    // construction, as SetUpTray does.
    connect(menuaide, &QAction::triggered, this, [this] { run(openHelp); });
    connect(menuabout, &QAction::triggered, this, [this] { run(openAbout); });
    connect(siteweb, &QAction::triggered, this, [this] { run(openWebSite); });
    connect(traydon, &QAction::triggered, this, [this] { run(openDonation); });
    connect(trayminimax, &QAction::triggered, this, &TrayMode::trayminimax_Click);
    connect(trayquit, &QAction::triggered, this, &TrayMode::trayquit_Click);

    // The callbacks hold this object's pointer; that works because the backend is owned by it and
    // goes with it. They are set before showIcon, so the icon never appears without them.
    m_backend->doubleClicked = [this] { TrayIcon_DblClick(); };
    m_backend->buttonPressed = [this](int button, const QPoint &at) { ShowTrayMenu(button, at); };
    showIcon();
    if (m_window)
        m_window->installEventFilter(this);
}

TrayMode::~TrayMode() = default;

bool TrayMode::showIcon()
{
    // The notification area may start after the program (a panel started late, or restarted):
    // asked again each time the icon is wanted, the icon comes up once there is a place for it.
    if (!m_backend->isAvailable())
        return false;
    // Checked after the availability, so the answer is false when the notification area has gone
    // away, even though the icon was put up earlier.
    if (m_iconShown)
        return true;
    m_backend->showIcon(QIcon(programPicture(QSize(64, 64))), m_iconText, mnuTray);
    m_iconShown = true;
    // Hidden in the tray, the main window is no longer a reason to end the program: its
    // close and the Quit item end it.
    QApplication::setQuitOnLastWindowClosed(false);
    return true;
}

void TrayMode::setTrayText(const QString &text)
{
    // Kept even while no icon is up; showIcon passes it on when the icon is finally created.
    m_iconText = text;
    if (m_iconShown)
        m_backend->setText(text);
    trayminimax->setText(MinimizeCaption);
}

const QStringList &TrayMode::windowsClosedByHiding()
{
    static const QStringList names{QStringLiteral("Form2"),       QStringLiteral("Form4"),    QStringLiteral("Form5"),
                                   QStringLiteral("Formhelp"),    QStringLiteral("Formoptions"),
                                   QStringLiteral("frmAbout"),    QStringLiteral("frmTip")};
    return names;
}

QString TrayMode::balloonTitle()
{
    return QStringLiteral("Labrik information ");
}

QString TrayMode::balloonText()
{
    return QStringLiteral("Labrik is still active, just double-click on this icon to open its window");
}

void TrayMode::hideToTray()
{
    // Without an icon nothing could bring the window back.
    if (!m_window || !showIcon())
        return;
    m_window->hide();
    InTray = true;
    // The names form the outer loop so that the windows close in the order of the list, whatever
    // order Qt returns its top-level windows in.
    for (const QString &name : windowsClosedByHiding()) {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name && w != m_window)
                w->close();
        }
    }
    if (optionNumber(OptTrayBalloon) == 1)
        m_backend->showBalloon(balloonTitle(), balloonText(), 10);
}

void TrayMode::ToggleTray()
{
    if (InTray) {
        if (m_window) {
            // Showing the hidden window sends a Show event through eventFilter, which already
            // clears InTray and sets the caption; the assignment below also covers a window that
            // no longer exists.
            m_window->showNormal();
            m_window->raise();
            m_window->activateWindow();
        }
        InTray = false;
        return;
    }
    hideToTray();
}

void TrayMode::trayminimax_Click()
{
    // Without an icon neither the caption nor the window changes, so the two cannot drift apart.
    if (!showIcon())
        return;
    // From "Minimize Labrik" with the window visible, a click sets "Open Labrik" and then hides
    // it; the next click does the reverse.
    trayminimax->setText(trayminimax->text() == OpenCaption ? MinimizeCaption : OpenCaption);
    ToggleTray();
}

void TrayMode::trayquit_Click()
{
    run(quit);
}

void TrayMode::TrayIcon_DblClick()
{
    // With the option off a double-click on the icon does nothing; the menu item still switches.
    if (optionNumber(OptMinimizeToTray) == 1)
        trayminimax_Click();
}

void TrayMode::ShowTrayMenu(int button, const QPoint &at)
{
    if (button == 2)
        mnuTray->popup(at);
}

void TrayMode::Form1_Resize()
{
    // With the option off, minimising and restoring leave the tray state and the caption alone.
    if (optionNumber(OptMinimizeToTray) != 1 || !m_window)
        return;
    if (m_window->isMinimized()) {
        // Without a notification area the window stays an ordinary minimised window.
        if (!showIcon())
            return;
        // After the minimise has finished: a window shown minimised is shown once more after
        // its state changes, which would bring it straight back.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The call runs later from the event loop, and by then the window may have been
                // restored or destroyed.
                if (!m_window || !m_window->isMinimized())
                    return;
                hideToTray();
                // hideToTray does not touch the caption, and this path does not pass through
                // trayminimax_Click, so it is set here.
                trayminimax->setText(OpenCaption);
            },
            Qt::QueuedConnection);
    } else {
        trayminimax->setText(MinimizeCaption);
    }
}

bool TrayMode::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::WindowStateChange) {
            Form1_Resize();
        } else if (event->type() == QEvent::WindowActivate) {
            // The user is back at the window: a notification area that started since gets the icon.
            showIcon();
        } else if (event->type() == QEvent::Show && InTray) {
            // Brought back from elsewhere (a second start of the program): the tray follows.
            InTray = false;
            trayminimax->setText(MinimizeCaption);
        }
    }
    // The events are only observed: the window still receives each of them.
    return QObject::eventFilter(watched, event);
}

TrayMode *SetUpTray(Form1 &form, std::unique_ptr<TrayBackend> backend)
{
    // A form has at most one tray. On a second call the existing one is returned unchanged and the
    // backend passed in is destroyed.
    if (TrayMode *existing = trayOf(form))
        return existing;
    auto *tray = new TrayMode(&form, std::move(backend));
    tray->openHelp = [] { OpenHelpFile(); };
    // Holding the form by reference works because the tray is its child and is destroyed with it.
    tray->openAbout = [&form] { ExecuteCommand(form, CmdAbout); };
    tray->openWebSite = [] { OpenWebSite(); };
    tray->openDonation = [] { OpenDonationPage(); };
    tray->quit = [] { CloseAllWindows(); };
    tray->setTrayText(QStringLiteral("Labrik"));
    return tray;
}

TrayMode *trayOf(const Form1 &form)
{
    // Found by type among the form's direct children, so there is no separate pointer to keep up
    // to date.
    return form.findChild<TrayMode *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace Labrik
