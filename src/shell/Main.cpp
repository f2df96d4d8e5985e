#include "shell/Main.h"

#include "pages/Page.h"
#include "shell/CommandBars.h"
#include "shell/Database.h"
#include "shell/DatabaseMaintenance.h"
#include "shell/Form1.h"
#include "shell/Formoptions.h"
#include "shell/MainWindowProcedures.h"
#include "shell/Options.h"
#include "widgets/Prompt.h"
#include "shell/Settings.h"
#include "shell/SingleInstance.h"
#include "shell/TipOfTheDay.h"
#include "shell/Splash.h"
#include "shell/VersionInfo.h"
#include "threads/PoolThreads.h"

#include <QApplication>
#include <QDir>
#include <QPointer>

#include <utility>

namespace Labrik {

namespace {

// Hooks for the windows that come later. Each is called where start-up needs it and does nothing yet.

// Loads the options window without showing it, so that its load step applies the stored display
// options to the main window (axis labels, tray menu item, help tips, grid lines, photo pointer).
void LoadOptionsWindowHidden(Form1 &form)
{
    LoadFormoptions(form);
}

bool isWindowToUnload(const QWidget *w)
{
    const Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop && type != Qt::SplashScreen;
}

} // namespace

std::unique_ptr<Form1> StartLabrik(SingleInstance &instance, const QString &folder, int *exitCode)
{
    // A running instance was asked to come forward; this one ends without touching anything.
    if (!instance.start()) {
        *exitCode = EXIT_SUCCESS;
        return nullptr;
    }

    QString settingsError;
    if (!loadProgramSettings(folder, &settingsError)) {
        // Without the password the open would fail and the restore offer would replace a sound
        // database: a missing or damaged settings file ends the start before the database.
        Prompt::show(QStringLiteral("The program settings file \"%1\" could not be read: %2.")
                         .arg(QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("labrik.conf"))),
                              settingsError),
                     vbCritical);
        *exitCode = EXIT_FAILURE;
        return nullptr;
    }

    // The key derivation and the table reads run on a worker while the splash window waits; the
    // main window's first pages are built in that wait too, between the splash window's events.
    DatabasePreload preload(folder, programSettings().databasePassword);
    std::unique_ptr<Form1> form;
    bool barsBuilt = false;
    ShowSplash([&form, &folder, &barsBuilt] {
        if (!form) {
            // The options window, loaded at the end of the start, shows what the folders hold.
            // The walk starts once the splash window is up: beside its building, it slowed it.
            surveyFolderSpaceAhead(folder);
            form = std::make_unique<Form1>(nullptr, Form1::PageBuild::InSlices);
            return true;
        }
        // The bars before any page: the load step needs them before the window shows, the
        // pages not until it is on screen.
        if (!std::exchange(barsBuilt, true)) {
            form->commandBars->buildAheadFromProgramFolder(*form);
            return true;
        }
        return form->buildNextPage();
    });
    // A database that does not open is asked about with no window of the program on screen.
    if (!preload.opened())
        UnloadSplash();
    switch (preload.accept()) {
    case OpenDatabaseResult::Opened:
        break;
    case OpenDatabaseResult::Reinstalled:
        *exitCode = EXIT_SUCCESS;
        return nullptr;
    case OpenDatabaseResult::Declined:
    case OpenDatabaseResult::ReinstallFailed:
    case OpenDatabaseResult::PasswordRefused:
        *exitCode = EXIT_FAILURE;
        return nullptr;
    }

    // The lists the load fills are filled once the window is on screen, before it first paints.
    form->holdPageCalls();
    form->Form1_Load();
    form->show();
    form->releasePageCalls();
    QObject::connect(&instance, &SingleInstance::activateRequested, form.get(),
                     [window = QPointer<Form1>(form.get())] { ActivateWindow(window); });
    FinishStartUp(*form);
    *exitCode = EXIT_SUCCESS;
    return form;
}

void FinishStartUp(Form1 &form)
{
    if (optionNumber(OptTipOfTheDay) == 1)
        ShowTipOfTheDay(&form, QDir(currentAppFolder()).filePath(QStringLiteral("TIPOFDAY_UK.TXT")));
    CloseDatabase();
    LoadOptionsWindowHidden(form);
    UnloadSplash();
    ShowStartPage(form);
}

void ShowStartPage(Form1 &form)
{
    if (optionNumber(OptStartModuleEnabled) != 1)
        return;
    const double k = optionNumber(OptStartModule);
    if (k < 0 || k > 5 || k != static_cast<int>(k))
        return;
    const int module = static_cast<int>(k);
    const Page *start = form.firstPage([module](const Page &page) { return page.startModule() == module; });
    if (!start)
        return;
    CloseSearchPanel(form);
    for (QWidget *frame : form.pageFrames())
        frame->setVisible(frame == start->frame());
    form.statusPanel1->setText(start->statusName());
}

void ActivateWindow(QWidget *window)
{
    if (!window)
        return;
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

void CloseAllWindows()
{
    static bool running = false;
    if (running)
        return;
    running = true;

    QList<QPointer<QWidget>> mainWindows;
    QList<QPointer<QWidget>> others;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!isWindowToUnload(w))
            continue;
        (qobject_cast<Form1 *>(w) ? mainWindows : others).append(w);
    }
    // Secondary windows first: each gives the main window back while it still exists.
    for (const QPointer<QWidget> &w : std::as_const(others)) {
        if (w)
            w->close();
    }
    for (const QPointer<QWidget> &w : std::as_const(mainWindows)) {
        if (w)
            w->close();
    }
    running = false;
    QCoreApplication::quit();
}

int Main(int argc, char **argv)
{
    QApplication app(argc, argv);
    endPoolThreadsAtExit();
    QApplication::setApplicationName(QStringLiteral("Labrik"));
    QApplication::setApplicationVersion(versionNumber());

    SingleInstance instance(SingleInstance::defaultServerName());
    int exitCode = EXIT_SUCCESS;
    std::unique_ptr<Form1> form = StartLabrik(instance, programFolder(), &exitCode);
    if (!form)
        return exitCode;
    return QApplication::exec();
}

} // namespace Labrik
