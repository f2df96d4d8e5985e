#pragma once

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QSystemTrayIcon;

namespace Labrik {

// The notification-area icon as the tray mode uses it; tests put a stand-in in its place.
class TrayBackend
{
public:
    virtual ~TrayBackend() = default;
    // False where the desktop has no notification area: the window is then never hidden.
    virtual bool isAvailable() const = 0;
    virtual void showIcon(const QIcon &icon, const QString &text, QMenu *menu) = 0;
    virtual void setText(const QString &text) = 0;
    virtual void showBalloon(const QString &title, const QString &text, int seconds) = 0;

    // Set by the tray mode: a double-click on the icon, a mouse button on it (1 left, 2 right).
    std::function<void()> doubleClicked;
    std::function<void(int button, const QPoint &at)> buttonPressed;
};

// The backend over QSystemTrayIcon.
std::unique_ptr<TrayBackend> makeSystemTray();

// Hiding the main window into the tray and bringing it back, the tray menu and the balloon.
class TrayMode : public QObject
{
    Q_OBJECT

public:
    TrayMode(QWidget *window, std::unique_ptr<TrayBackend> backend);
    ~TrayMode() override;

    bool InTray = false;
    QMenu *mnuTray = nullptr;
    QAction *menuaide = nullptr;
    QAction *menuabout = nullptr;
    QAction *siteweb = nullptr;
    QAction *traydon = nullptr;
    QAction *oi = nullptr;
    QAction *trayminimax = nullptr;
    QAction *trayquit = nullptr;

    // What the menu items other than the switch do (help, about box, web site, donation page, quit).
    std::function<void()> openHelp;
    std::function<void()> openAbout;
    std::function<void()> openWebSite;
    std::function<void()> openDonation;
    std::function<void()> quit;

    // The load step's part: the icon's text and the switch's first caption.
    void setTrayText(const QString &text);

    void ToggleTray();
    void trayminimax_Click();
    void trayquit_Click();
    void TrayIcon_DblClick();
    void ShowTrayMenu(int button, const QPoint &at);
    void Form1_Resize();

    // The windows closed by hiding, in the order they are closed (object names).
    static const QStringList &windowsClosedByHiding();
    static QString balloonTitle();
    static QString balloonText();

    TrayBackend &backend() { return *m_backend; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Puts the icon in the notification area unless it is there; false while there is no
    // notification area to put it in.
    bool showIcon();

private:
    void hideToTray();

    QPointer<QWidget> m_window;
    std::unique_ptr<TrayBackend> m_backend;
    bool m_iconShown = false;
    QString m_iconText = QStringLiteral("Labrik");
};

} // namespace Labrik

namespace Labrik {

class Form1;

// The main window's tray: created by the load step with the icon's text; the menu items open
// the help, the about box (as the About command does), the web site and the donation page.
TrayMode *SetUpTray(Form1 &form, std::unique_ptr<TrayBackend> backend = makeSystemTray());
// The main window's tray once the load step made it, else nullptr.
TrayMode *trayOf(const Form1 &form);

} // namespace Labrik
