#pragma once

#include "shell/CommandLayout.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QAction;
class QMenuBar;
class QObject;
class QToolBar;
class QWidget;

namespace Labrik {

class Form1;

// Entry points of commands whose windows or operations live in other parts of the
// program. A command whose entry point is not set shows disabled.
struct CommandTargets {
    std::function<void()> closeAllWindows; // exit (without it the main window is closed)
    // The two windows are shown without waiting for them (not modal); the command then
    // disables the main window, which the window enables again when it closes.
    std::function<void()> showOptions;     // the options window
    std::function<void()> showAbout;       // the about window
    std::function<void()> saveAsHtml;      // save the page on show as HTML
    std::function<void()> checkForUpdates; // the update check
};

// Menus and tool bars of the main window, built from the layout file. Every item is a
// QAction whose data() is its command id. Choosing an item runs the Execute hook with
// the id; the Update hook is asked for each item's enabled state whenever the bars
// refresh (a menu opening, after each command, and on a short timer).
class CommandBars
{
public:
    CommandBars();
    ~CommandBars();
    CommandBars(const CommandBars &) = delete;
    CommandBars &operator=(const CommandBars &) = delete;

    void create(Form1 &form);

    // Builds the bars from a layout file. When the file is missing, unreadable or damaged,
    // the user is warned and the layout compiled into the program is used; returns false then.
    bool loadLayout(Form1 &form, const QString &path);
    // The same, with the theme that replaces the layout file's when it is one (-1: none).
    bool loadLayout(Form1 &form, const QString &path, int themeOverride);
    // The command-bar step of the main window's load: the layout file of the program folder,
    // the four switches and the look chosen in the options.
    bool loadFromProgramFolder(Form1 &form);
    // The bars of the program folder's layout built before that step, with the layout's own
    // look: the step then only warns of a layout it could not use and puts on the options' look.
    void buildAheadFromProgramFolder(Form1 &form);

    // The menu-style option (0..5) picks look 0, 1, 2, 3, 5 or 6; any other value keeps
    // the look in use. Returns whether a look was applied.
    bool applyTheme(double optMenuStyle);
    static int themeForMenuStyle(double optMenuStyle); // -1: keep
    void setTheme(int theme);
    int theme() const { return m_theme; }
    static QString themeName(int theme);
    // The looks' names in the order of the menu-style option (0..5), for choosing one.
    static QStringList menuStyleNames();
    static QString themeStyleSheet(int theme);

    // The bars' switches: user changes to the bars, large icons, tool tips on the
    // buttons, and the shortcut shown in those tool tips.
    void setCustomizable(bool on);
    void setLargeIcons(bool on);
    void setToolTips(bool on);
    void setShortcutsInToolTips(bool on);
    bool customizable() const { return m_customizable; }
    bool largeIcons() const { return m_largeIcons; }
    bool toolTips() const { return m_toolTips; }
    bool shortcutsInToolTips() const { return m_shortcutsInToolTips; }

    QMenuBar *menuBar() const { return m_menuBar; }
    const QList<QToolBar *> &toolBars() const { return m_toolBars; }
    const QList<QAction *> &actions() const { return m_actions; }
    QList<QAction *> actionsFor(int id) const;

    // Runs a command as if its item had been chosen, then refreshes the items' states.
    void execute(int id);
    void refreshStates();

    std::function<void(int id)> Execute;
    std::function<std::optional<bool>(int id)> Update;
    CommandTargets targets;

private:
    void build(const CommandLayout &layout);
    void clearBars();
    void addEntries(QWidget *bar, const QList<CommandLayoutEntry> &entries);
    QAction *makeAction(const CommandLayoutEntry &entry, QWidget *owner);
    void applySwitches();
    void applyStyle();
    void applyLook(int layoutTheme, int themeOverride);
    static CommandLayout readLayout(const QString &path, QString *warning);

    Form1 *m_form = nullptr;
    QMenuBar *m_menuBar = nullptr;
    QList<QToolBar *> m_toolBars;
    QList<QAction *> m_actions;
    QObject *m_tipFilter = nullptr;
    int m_theme = 0;
    bool m_customizable = false;
    bool m_largeIcons = false;
    bool m_toolTips = true;
    bool m_shortcutsInToolTips = false;
    std::optional<QString> m_builtAhead; // bars built ahead: the warning still to give, if any
};

} // namespace Labrik
