// One program start as the program makes it: single-instance test, settings, database, splash,
// main window, load step, show and the finishing steps, ending as soon as the main window has
// been shown. Timed from outside by bench_startup.
//   bench_start_labrik [program-folder]
#include "shell/Form1.h"
#include "shell/Main.h"
#include "shell/Options.h"
#include "widgets/Prompt.h"
#include "shell/SingleInstance.h"

#include "StartClock.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

using namespace Labrik;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Labrik"));
    // A message box would wait for an answer nobody gives: a start that asks anything has failed.
    Prompt::setHandler([](const QString &text, int) -> int {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        std::exit(2);
    });
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(LABRIK_APP_DIR);
    setProgramFolderForTesting(folder);
    // A socket name of its own, so a running Labrik does not turn the start into a hand-over.
    SingleInstance instance(SingleInstance::defaultServerName(QStringLiteral("Labrik bench")));
    int exitCode = EXIT_SUCCESS;
    const std::unique_ptr<Form1> form = StartLabrik(instance, folder, &exitCode);
    if (!form)
        return exitCode == EXIT_SUCCESS ? 3 : exitCode;
    reportShownAndQuit(app);
    return app.exec();
}
