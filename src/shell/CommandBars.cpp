/*
 * Builds the main window's menus and tool bars from a layout, styles them, and keeps their actions
 * in step with what the program can do at the moment. A layout is read, the old bars are torn
 * down, new ones are filled recursively with actions, and the look is put on last. A chosen action
 * goes through the Update hook, then Execute, then a refresh of the enabled states. create() comes
 * first: it sets both hooks, the refresh timer and the tool-tip filter that building relies on.
 * The widgets belong to the form, while this object holds plain pointers to them.
 */
#include "shell/CommandBars.h"

#include "shell/CommandDispatch.h"
#include "shell/Form1.h"
#include "shell/Options.h"
#include "widgets/Prompt.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QToolBar>

#include <utility>

namespace Labrik {

namespace {
// Four refreshes a second. A button can thus show a stale state for up to a quarter of a second,
// which is why a triggered action asks for its state once more before it runs.
constexpr int RefreshMilliseconds = 250;

// Swallows the tool tips of the tool-bar buttons while tool tips are switched off.
class ToolTipFilter : public QObject
{
public:
    using QObject::QObject;
    // Written by applySwitches(). It starts as true, like m_toolTips, so the two agree before the
    // first switch is applied.
    bool enabled = true;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returning true ends the event here, so the button does not get to show its tip. Other
        // events, and tips while they are switched on, pass through.
        if (event->type() == QEvent::ToolTip && !enabled)
            return true;
        return QObject::eventFilter(watched, event);
    }
};

// Turns a menu caption into plain text for tool tips and tool-bar titles: "Find && &Replace..."
// becomes "Find & Replace".
QString plainCaption(QString caption)
{
    // A doubled ampersand stands for a real one, so it is parked under a control character while
    // the single mnemonic marks are removed. Removing the marks first would lose the real
    // ampersand too.
    caption.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    if (caption.endsWith(QLatin1String("...")))
        caption.chop(3);
    return caption;
}
} // namespace

CommandBars::CommandBars() = default;
// Deletes no widgets: the bars, the timer and the tip filter are children of the form and go with
// it.
CommandBars::~CommandBars() = default;

// Call once per form, before any layout is loaded. A second call would start another timer and
// leave the first one running. Both hooks are public and may be replaced afterwards, and the form
// must outlive them because they hold a reference to it.
void CommandBars::create(Form1 &form)
{
    labrikInitCommandBarResources();
    m_form = &form;
    Execute = [&form](int id) { ExecuteCommand(form, id); };
    Update = [&form](int id) { return UpdateCommandState(form, id); };
    auto *refresh = new QTimer(&form);
    refresh->setInterval(RefreshMilliseconds);
    // The form is the context object, so the connection ends with it. The lambda keeps the address
    // of this object, which therefore has to stay in place, and exist, for as long as the timer
    // runs.
    QObject::connect(refresh, &QTimer::timeout, &form, [this] { refreshStates(); });
    refresh->start();
    m_tipFilter = new ToolTipFilter(&form);
}

bool CommandBars::loadLayout(Form1 &form, const QString &path)
{
    return loadLayout(form, path, -1);
}

bool CommandBars::loadLayout(Form1 &form, const QString &path, int themeOverride)
{
    // Set before build(), which uses it as the parent of the new bars.
    m_form = &form;
    m_builtAhead.reset(); // these bars replace any built ahead
    QString warning;
    const CommandLayout layout = readLayout(path, &warning);
    if (!warning.isEmpty())
        Prompt::show(warning, vbExclamation);
    // The look comes after the build because applyStyle() works on the bars that exist at that
    // moment. The states come last, so that the new actions do not wait for the timer to show what
    // is disabled.
    build(layout);
    applyLook(layout.theme, themeOverride);
    refreshStates();
    return warning.isEmpty();
}

// Gives back a usable layout in either case. *warning is written only on failure, so the caller
// passes an empty string and takes a text in it to mean that the built-in layout is in use.
CommandLayout CommandBars::readLayout(const QString &path, QString *warning)
{
    CommandLayout layout;
    QString error;
    // On failure the layout object is dropped, whatever the reader has put into it by then. The
    // two-argument arg() below fills both places in one pass, so a "%1" inside the error text or
    // the path is not taken for a place to fill.
    if (readCommandLayoutFile(path, &layout, &error))
        return layout;
    *warning = QStringLiteral("The menu and tool-bar layout cannot be used (%1):\n%2\n\n"
                              "The built-in layout is used instead.")
                   .arg(error, QDir::toNativeSeparators(path));
    return builtInCommandLayout();
}

// The override wins if it is a known theme, then the layout's own theme, then the one in use. With
// override 3 and layout theme 1 the result is 3; with -1 and 2 it is 2; with -1 and -1 the current
// theme is put on again, because freshly built bars carry no style sheet yet.
void CommandBars::applyLook(int layoutTheme, int themeOverride)
{
    // The look is set once, to the one that stands at the end: a style sheet is parsed and
    // applied to every bar each time it is set.
    if (themeOverride >= 0 && isCommandBarTheme(themeOverride))
        setTheme(themeOverride);
    else if (layoutTheme >= 0)
        setTheme(layoutTheme);
    else
        applyStyle();
}

namespace {
QString programFolderLayout()
{
    return QDir(currentAppFolder()).filePath(QStringLiteral("menuc_uk.xcb"));
}
} // namespace

// Shows no message and keeps the warning for loadFromProgramFolder(). The action states are not
// refreshed here either; that is left to the later step or the timer.
void CommandBars::buildAheadFromProgramFolder(Form1 &form)
{
    m_form = &form;
    QString warning;
    const CommandLayout layout = readLayout(programFolderLayout(), &warning);
    build(layout);
    applyLook(layout.theme, -1);
    // Stored even when empty: a value means that bars stand ready, and its text says whether there
    // is something to warn of. An empty optional means that nothing was built ahead.
    m_builtAhead = warning;
}

bool CommandBars::loadFromProgramFolder(Form1 &form)
{
    // The theme of the options, when they name one, replaces the layout file's.
    const int themeOverride = themeForMenuStyle(optionNumber(OptMenuStyle));
    bool ok;
    // Bars built ahead count only for the form they were built on; for another form the layout is
    // read and built anew.
    if (m_builtAhead && m_form == &form) {
        // The exchange empties the mark, so the bars built ahead are used once. Calling this
        // method again reads the file again.
        const QString warning = *std::exchange(m_builtAhead, std::nullopt);
        if (!warning.isEmpty())
            Prompt::show(warning, vbExclamation);
        // Without a valid override nothing needs to be done, since the layout's look was put on
        // when the bars were built.
        if (themeOverride >= 0 && isCommandBarTheme(themeOverride))
            setTheme(themeOverride);
        refreshStates();
        ok = warning.isEmpty();
    } else {
        ok = loadLayout(form, programFolderLayout(), themeOverride);
    }
    // Puts the four switches at their starting values on either path, dropping whatever was set on
    // them earlier.
    setCustomizable(false);
    setLargeIcons(false);
    setToolTips(true);
    setShortcutsInToolTips(false);
    return ok;
}

// The option is compared exactly as a double: 4 gives theme 5, while 2.5, 6 or a negative number
// gives -1. Option values run without a gap, theme numbers skip 4, so the two must not be mixed
// up.
int CommandBars::themeForMenuStyle(double optMenuStyle)
{
    static const int themes[] = {0, 1, 2, 3, 5, 6};
    for (int style = 0; style < 6; ++style) {
        if (optMenuStyle == style)
            return themes[style];
    }
    return -1;
}

bool CommandBars::applyTheme(double optMenuStyle)
{
    const int theme = themeForMenuStyle(optMenuStyle);
    if (theme < 0)
        return false;
    setTheme(theme);
    return true;
}

// An unknown number is ignored, and both the theme in use and its sheet stay as they are.
void CommandBars::setTheme(int theme)
{
    if (!isCommandBarTheme(theme))
        return;
    m_theme = theme;
    applyStyle();
}

QString CommandBars::themeName(int theme)
{
    switch (theme) {
    case 0:
        return QStringLiteral("Classic");
    case 1:
        return QStringLiteral("Flat");
    case 2:
        return QStringLiteral("Soft");
    case 3:
        return QStringLiteral("Light");
    case 5:
        return QStringLiteral("Modern");
    case 6:
        return QStringLiteral("Glass");
    default:
        return {};
    }
}

// The position in the list is the option value, not the theme number: entry 4 is "Modern", which
// is theme 5.
QStringList CommandBars::menuStyleNames()
{
    QStringList names;
    for (int style = 0; style < 6; ++style)
        names << themeName(themeForMenuStyle(style));
    return names;
}

QString CommandBars::themeStyleSheet(int theme)
{
    // Each look: bar background, menu background, the highlighted item, and the
    // button under the pointer. Kept as plain sheets so a look is one place to change.
    switch (theme) {
    // The raised look comes from the borders: under the pointer a button is light at the top and
    // left and dark at the other sides, and pressing it swaps the two so that it seems to sink.
    case 0: // Classic: raised grey bars, dark blue selection
        return QStringLiteral(
            "QMenuBar { background: #d4d0c8; color: black; }"
            "QMenuBar::item { padding: 3px 7px; background: transparent; }"
            "QMenuBar::item:selected { background: #0a246a; color: white; }"
            "QMenu { background: #d4d0c8; border: 2px outset #ffffff; color: black; }"
            "QMenu::item { padding: 3px 24px 3px 24px; }"
            "QMenu::item:selected { background: #0a246a; color: white; }"
            "QMenu::item:disabled { color: #808080; }"
            "QMenu::separator { height: 2px; background: #808080; margin: 3px 2px; }"
            "QToolBar { background: #d4d0c8; border: 1px solid #808080; border-top-color: #ffffff;"
            " border-left-color: #ffffff; spacing: 1px; padding: 1px; }"
            "QToolBar::separator { width: 2px; background: #808080; margin: 3px 3px; }"
            "QToolButton { border: 1px solid transparent; padding: 2px; }"
            "QToolButton:hover { border: 1px solid #808080; border-top-color: #ffffff; border-left-color: #ffffff; }"
            "QToolButton:pressed { border: 1px solid #ffffff; border-top-color: #808080; border-left-color: #808080; }"
            "QStatusBar { background: #d4d0c8; }");
    // The separator's left margin equals the 28px left padding of the items, so the line starts
    // below the text and leaves the icon column free. Change both together; the looks after this
    // one use the same pair.
    case 1: // Flat: white menus with an icon margin, light blue framed selection
        return QStringLiteral(
            "QMenuBar { background: #f0eee8; color: black; }"
            "QMenuBar::item { padding: 3px 7px; border: 1px solid transparent; }"
            "QMenuBar::item:selected { background: #c1d2ee; border: 1px solid #316ac5; }"
            "QMenu { background: #fcfcf9; border: 1px solid #8a867a; color: black; }"
            "QMenu::item { padding: 3px 24px 3px 28px; border: 1px solid transparent; }"
            "QMenu::item:selected { background: #c1d2ee; border: 1px solid #316ac5; }"
            "QMenu::item:disabled { color: #a7a69f; }"
            "QMenu::separator { height: 1px; background: #c5c2b8; margin: 3px 4px 3px 28px; }"
            "QToolBar { background: #f0eee8; border: none; border-bottom: 1px solid #c5c2b8; spacing: 2px; padding: 1px; }"
            "QToolBar::separator { width: 1px; background: #c5c2b8; margin: 3px 4px; }"
            "QToolButton { border: 1px solid transparent; padding: 2px; }"
            "QToolButton:hover { background: #c1d2ee; border: 1px solid #316ac5; }"
            "QToolButton:pressed { background: #98b5e2; border: 1px solid #316ac5; }"
            "QStatusBar { background: #f0eee8; }");
    // The status bar's gradient runs from the lower colour of the menu bar to the lower colour of
    // the tool bars.
    case 2: // Soft: blue gradient bars with rounded tool bars, amber highlight
        return QStringLiteral(
            "QMenuBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e3eefc, stop:1 #c4d9f5); color: black; }"
            "QMenuBar::item { padding: 3px 7px; border: 1px solid transparent; }"
            "QMenuBar::item:selected { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fff4cf,"
            " stop:1 #ffd88f); border: 1px solid #c29b4c; }"
            "QMenu { background: #fafafa; border: 1px solid #7f9db9; color: black; }"
            "QMenu::item { padding: 3px 24px 3px 28px; border: 1px solid transparent; }"
            "QMenu::item:selected { background: #ffe7a2; border: 1px solid #c29b4c; }"
            "QMenu::item:disabled { color: #a0a0a0; }"
            "QMenu::separator { height: 1px; background: #a6bfe0; margin: 3px 4px 3px 28px; }"
            "QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #eef5fd, stop:1 #a9c6ee);"
            " border: 1px solid #7f9db9; border-radius: 3px; spacing: 2px; padding: 1px; }"
            "QToolBar::separator { width: 1px; background: #6f93c6; margin: 3px 4px; }"
            "QToolButton { border: 1px solid transparent; border-radius: 2px; padding: 2px; }"
            "QToolButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fff4cf, stop:1 #ffd88f);"
            " border: 1px solid #c29b4c; }"
            "QToolButton:pressed { background: #fbb94c; border: 1px solid #a07a2c; }"
            "QStatusBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #c4d9f5, stop:1 #a9c6ee); }");
    case 3: // Light: silver bars, pale blue highlight
        return QStringLiteral(
            "QMenuBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfbfc, stop:1 #dcdce4); color: black; }"
            "QMenuBar::item { padding: 3px 7px; border: 1px solid transparent; }"
            "QMenuBar::item:selected { background: #d7e4f2; border: 1px solid #8aa7c9; }"
            "QMenu { background: #ffffff; border: 1px solid #9a9aa6; color: black; }"
            "QMenu::item { padding: 3px 24px 3px 28px; border: 1px solid transparent; }"
            "QMenu::item:selected { background: #d7e4f2; border: 1px solid #8aa7c9; }"
            "QMenu::item:disabled { color: #a0a0a8; }"
            "QMenu::separator { height: 1px; background: #d0d0d8; margin: 3px 4px 3px 28px; }"
            "QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fbfbfc, stop:1 #d4d4de);"
            " border: 1px solid #b4b4c0; spacing: 2px; padding: 1px; }"
            "QToolBar::separator { width: 1px; background: #a8a8b4; margin: 3px 4px; }"
            "QToolButton { border: 1px solid transparent; padding: 2px; }"
            "QToolButton:hover { background: #d7e4f2; border: 1px solid #8aa7c9; }"
            "QToolButton:pressed { background: #b6cde7; border: 1px solid #6f8fb6; }"
            "QStatusBar { background: #e6e6ec; }");
    case 5: // Modern: soft blue bars with rounded highlights
        return QStringLiteral(
            "QMenuBar { background: #dbe6f4; color: #15428b; }"
            "QMenuBar::item { padding: 3px 8px; border: 1px solid transparent; border-radius: 3px; }"
            "QMenuBar::item:selected { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fff9e3,"
            " stop:1 #ffe08f); border: 1px solid #dbb861; }"
            "QMenu { background: #f6f8fb; border: 1px solid #8ba0bc; color: black; }"
            "QMenu::item { padding: 3px 24px 3px 28px; border: 1px solid transparent; border-radius: 3px; }"
            "QMenu::item:selected { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fff9e3,"
            " stop:1 #ffe08f); border: 1px solid #dbb861; }"
            "QMenu::item:disabled { color: #a0a6b0; }"
            "QMenu::separator { height: 1px; background: #c5d2e2; margin: 3px 4px 3px 28px; }"
            "QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e9f1fb, stop:1 #c9dbf1);"
            " border: 1px solid #9ab3d3; border-radius: 4px; spacing: 3px; padding: 2px; }"
            "QToolBar::separator { width: 1px; background: #9ab3d3; margin: 3px 4px; }"
            "QToolButton { border: 1px solid transparent; border-radius: 3px; padding: 2px; }"
            "QToolButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fff9e3, stop:1 #ffe08f);"
            " border: 1px solid #dbb861; }"
            "QToolButton:pressed { background: #ffc96b; border: 1px solid #c29b4c; }"
            "QStatusBar { background: #cfdcee; color: #15428b; }");
    // The stops at 0.5 and 0.51 lie so close together that the tool bar gets a hard edge across
    // its middle, like a reflection. Text on the dark bars is white, while the light menus keep
    // black.
    case 6: // Glass: dark translucent-looking bars, light menus
        return QStringLiteral(
            "QMenuBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #66788f, stop:0.5 #46576d,"
            " stop:1 #34445a); color: white; }"
            "QMenuBar::item { padding: 3px 8px; border: 1px solid transparent; border-radius: 2px; }"
            "QMenuBar::item:selected { background: rgba(255, 255, 255, 60); border: 1px solid rgba(255, 255, 255, 140); }"
            "QMenu { background: #f3f5f8; border: 1px solid #46576d; color: black; }"
            "QMenu::item { padding: 3px 24px 3px 28px; border: 1px solid transparent; border-radius: 2px; }"
            "QMenu::item:selected { background: #cfe0f3; border: 1px solid #7da2ce; }"
            "QMenu::item:disabled { color: #9aa0a8; }"
            "QMenu::separator { height: 1px; background: #c8ced6; margin: 3px 4px 3px 28px; }"
            "QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #7d8fa6, stop:0.5 #55677e,"
            " stop:0.51 #46576d, stop:1 #3a4a60); border: 1px solid #2a3646; spacing: 2px; padding: 1px; }"
            "QToolBar::separator { width: 1px; background: rgba(255, 255, 255, 90); margin: 3px 4px; }"
            "QToolButton { border: 1px solid transparent; border-radius: 2px; padding: 2px; color: white; }"
            "QToolButton:hover { background: rgba(255, 255, 255, 60); border: 1px solid rgba(255, 255, 255, 140); }"
            "QToolButton:pressed { background: rgba(0, 0, 0, 60); border: 1px solid rgba(255, 255, 255, 100); }"
            "QStatusBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #d9dfe7, stop:1 #bcc6d3); }");
    default:
        return {};
    }
}

void CommandBars::setCustomizable(bool on)
{
    m_customizable = on;
    applySwitches();
}

void CommandBars::setLargeIcons(bool on)
{
    m_largeIcons = on;
    applySwitches();
}

void CommandBars::setToolTips(bool on)
{
    m_toolTips = on;
    applySwitches();
}

void CommandBars::setShortcutsInToolTips(bool on)
{
    m_shortcutsInToolTips = on;
    applySwitches();
}

// Puts all four switches on the existing bars and actions, whichever one has changed. build()
// calls it too, since new bars start with Qt's defaults.
void CommandBars::applySwitches()
{
    // create() is the one place that sets m_tipFilter, so the static cast holds. The class has no
    // Q_OBJECT macro, which rules out qobject_cast.
    if (auto *filter = static_cast<ToolTipFilter *>(m_tipFilter))
        filter->enabled = m_toolTips;
    const int iconSize = m_largeIcons ? 32 : 16;
    for (QToolBar *bar : std::as_const(m_toolBars)) {
        bar->setMovable(m_customizable);
        bar->setFloatable(m_customizable);
        bar->setIconSize(QSize(iconSize, iconSize));
    }
    // A main window offers a context menu of its own for hiding tool bars. Preventing it keeps the
    // user from changing the bars while they are not customizable.
    if (m_form)
        m_form->setContextMenuPolicy(m_customizable ? Qt::DefaultContextMenu : Qt::PreventContextMenu);
    for (QAction *action : std::as_const(m_actions)) {
        // With the shortcut switch on, "&Open..." with Ctrl+O gets the tip "Open (Ctrl+O)". A tip
        // set explicitly no longer follows the action's text, so this has to run again after a
        // caption or shortcut changes.
        QString tip = plainCaption(action->text());
        if (m_shortcutsInToolTips && !action->shortcut().isEmpty())
            tip += QStringLiteral(" (%1)").arg(action->shortcut().toString(QKeySequence::NativeText));
        action->setToolTip(tip);
    }
}

void CommandBars::applyStyle()
{
    const QString sheet = themeStyleSheet(m_theme);
    // Setting a sheet re-polishes the widget and all it holds, even when the sheet is unchanged.
    const auto apply = [&sheet](QWidget *w) {
        if (w && w->styleSheet() != sheet)
            w->setStyleSheet(sheet);
    };
    apply(m_menuBar);
    for (QToolBar *bar : std::as_const(m_toolBars))
        apply(bar);
    // The status bar is not one of the bars built here, but it is styled along with them so that
    // the window keeps one look.
    if (m_form)
        apply(m_form->StatusBar1);
}

void CommandBars::clearBars()
{
    if (!m_form)
        return;
    for (QToolBar *bar : std::as_const(m_toolBars)) {
        // removeToolBar() takes the bar out of the window's layout and hides it without deleting
        // it, hence the delete. The bar's actions are its children and go too.
        m_form->removeToolBar(bar);
        delete bar;
    }
    m_toolBars.clear();
    // Must be emptied along with the bars: it holds plain pointers to actions that die with their
    // menus and tool bars. The form's own list needs no care, because a deleted QAction takes
    // itself off the widgets it was added to.
    m_actions.clear();
    delete m_menuBar; // menus and their actions go with it
    m_menuBar = nullptr;
}

namespace {
// The picture with its own disabled look: grey and faint, so that it recedes into any bar. The
// style's own disabled look lightens the picture, which on the dark bars of the glass look makes
// a disabled button stand out more than an enabled one.
QIcon toolIcon(const QString &path)
{
    // A picture that cannot be loaded gives a null icon, and makeAction() then leaves the action
    // without one.
    QImage picture(path);
    if (picture.isNull())
        return {};
    // One 32-bit pixel with separate alpha, as the QRgb loop below expects. In a premultiplied
    // format the colours would have to be scaled together with the alpha.
    picture = picture.convertToFormat(QImage::Format_ARGB32);
    QIcon icon(QPixmap::fromImage(picture));
    QImage faded = picture;
    for (int y = 0; y < faded.height(); ++y) {
        // scanLine() detaches the copy from the original, so the enabled picture keeps its
        // colours.
        auto *line = reinterpret_cast<QRgb *>(faded.scanLine(y));
        for (int x = 0; x < faded.width(); ++x) {
            const int grey = qGray(line[x]);
            // Keeps two fifths of the opacity: an opaque pixel goes from 255 to 102, and a fully
            // transparent one stays at 0.
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 5);
        }
    }
    icon.addPixmap(QPixmap::fromImage(faded), QIcon::Disabled);
    return icon;
}
} // namespace

// The owner is the menu or tool bar that shows the action and deletes it later. A command found in
// both a menu and a tool bar gets two separate actions with the same id and object name.
QAction *CommandBars::makeAction(const CommandLayoutEntry &entry, QWidget *owner)
{
    auto *action = new QAction(entry.caption, owner);
    action->setData(entry.id);
    action->setObjectName(QStringLiteral("command%1").arg(entry.id));
    if (!entry.icon.isEmpty()) {
        const QIcon icon = toolIcon(QStringLiteral(":/labrik/icons/%1.png").arg(entry.icon));
        if (!icon.isNull())
            action->setIcon(icon);
    }
    // Give a key sequence to one entry only: when two enabled actions share it, Qt finds it
    // ambiguous and runs neither.
    if (!entry.shortcut.isEmpty()) {
        action->setShortcut(QKeySequence::fromString(entry.shortcut, QKeySequence::PortableText));
        // The shortcut works whether or not its menu is open.
        m_form->addAction(action);
    }
    const int id = entry.id;
    QObject::connect(action, &QAction::triggered, m_form, [this, id] {
        // The page may have changed since the last refresh (a tab clicked, say); a command
        // that is disabled by now must not run from a button or shortcut that still shows it enabled.
        if (Update) {
            // No value means that Update has no say about this id, and the command runs. Only a
            // definite false stops it, and the refresh then corrects the outdated look at once.
            const std::optional<bool> enabled = Update(id);
            if (enabled && !*enabled) {
                refreshStates();
                return;
            }
        }
        execute(id);
    });
    m_actions.append(action);
    return action;
}

// Fills a menu or a tool bar; the casts find out which. Submenus are filled by recursion. In a
// tool bar a submenu entry is skipped together with its children.
void CommandBars::addEntries(QWidget *bar, const QList<CommandLayoutEntry> &entries)
{
    for (const CommandLayoutEntry &entry : entries) {
        switch (entry.kind) {
        case CommandLayoutEntry::Separator:
            if (auto *menu = qobject_cast<QMenu *>(bar))
                menu->addSeparator();
            else if (auto *tools = qobject_cast<QToolBar *>(bar))
                tools->addSeparator();
            break;
        case CommandLayoutEntry::Submenu:
            if (auto *menu = qobject_cast<QMenu *>(bar)) {
                QMenu *sub = menu->addMenu(entry.caption);
                // Brings the states up to date just before the submenu appears, without waiting
                // for the timer.
                QObject::connect(sub, &QMenu::aboutToShow, m_form, [this] { refreshStates(); });
                addEntries(sub, entry.children);
            }
            break;
        case CommandLayoutEntry::Item:
            bar->addAction(makeAction(entry, bar));
            break;
        }
    }
}

void CommandBars::build(const CommandLayout &layout)
{
    clearBars();
    m_menuBar = new QMenuBar(m_form);
    m_menuBar->setObjectName(QStringLiteral("CommandBars.MenuBar"));
    for (const CommandLayoutBar &barLayout : layout.bars) {
        if (barLayout.kind == CommandLayoutBar::Menu) {
            QMenu *menu = m_menuBar->addMenu(barLayout.caption);
            QObject::connect(menu, &QMenu::aboutToShow, m_form, [this] { refreshStates(); });
            addEntries(menu, barLayout.entries);
        } else {
            auto *tools = new QToolBar(plainCaption(barLayout.caption), m_form);
            // The size is read before the bar is appended, so numbering starts at 1 and counts
            // tool bars alone, not menus.
            tools->setObjectName(QStringLiteral("CommandBars.ToolBar%1").arg(m_toolBars.size() + 1));
            tools->setToolButtonStyle(Qt::ToolButtonIconOnly);
            tools->installEventFilter(m_tipFilter);
            m_form->addToolBar(Qt::TopToolBarArea, tools);
            m_toolBars.append(tools);
            addEntries(tools, barLayout.entries);
            // Tool-tip events go to the button under the pointer, not to the bar, so the filter
            // must sit on the buttons as well. They exist only once addEntries() has added the
            // actions.
            for (QAction *action : tools->actions()) {
                if (QWidget *button = tools->widgetForAction(action))
                    button->installEventFilter(m_tipFilter);
            }
        }
    }
    m_form->setMenuBar(m_menuBar);
    // Needed after each build: the new bars and actions know nothing yet of icon size, movability
    // or tool tips.
    applySwitches();
}

// A list, since one command may appear in several bars. It is empty when the layout does not use
// the id, and its pointers hold until the next build.
QList<QAction *> CommandBars::actionsFor(int id) const
{
    QList<QAction *> found;
    for (QAction *action : m_actions) {
        if (action->data().toInt() == id)
            found.append(action);
    }
    return found;
}

// Unlike a triggered action, this does not ask Update first, so a disabled command would run as
// well.
void CommandBars::execute(int id)
{
    // Exit may take the main window (and with it these bars) away.
    const QPointer<QObject> alive(m_form);
    if (Execute)
        Execute(id);
    if (alive)
        refreshStates();
}

// Runs on the timer, so Update has to be quick; it is asked once per action, twice for a command
// shown in two places. It must not rebuild the bars, because the loop is walking their list of
// actions.
void CommandBars::refreshStates()
{
    if (!Update)
        return;
    for (QAction *action : std::as_const(m_actions)) {
        const std::optional<bool> enabled = Update(action->data().toInt());
        // No value leaves the action as it is. Comparing first avoids setting a state that already
        // holds.
        if (enabled && action->isEnabled() != *enabled)
            action->setEnabled(*enabled);
    }
}

} // namespace Labrik
