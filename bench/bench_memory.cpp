// The program's memory a while after a start as it ships: the program's own start path for the
// program folder, then the event loop left alone (nobody touches a page) for the wait, then the
// process's resident set (VmRSS), the heap the program holds (allocated, not yet freed) and the
// number of pages built (the splash window's short wait builds as many as it has room for).
// Several starts run side by side, each in a process of its own.
//
//     ./build/bench/bench_memory [--runs N] [--wait SECONDS] [--visit] [program-folder]
//
// With --visit, each page is brought up once by its command right after the start, as a user
// looking round the program does, before the wait. Prints each start's figures and their
// medians. Defaults: 3 starts, 60 s, build/Labrik.
#include "pages/PageCommands.h"
#include "shell/CommandDispatch.h"
#include "shell/Form1.h"
#include "shell/Main.h"
#include "shell/Options.h"
#include "shell/SingleInstance.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace Labrik;

namespace {

double vmRssMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

double heapInUseMiB()
{
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

// One start, then the wait, then one line: "rss <MiB> heap <MiB> pages <built>".
int child(int argc, char **argv, const QString &folder, int waitSeconds, bool visit)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Labrik"));
    Prompt::setHandler([](const QString &text, int) -> int {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        std::exit(2);
    });
    setProgramFolderForTesting(folder);
    SingleInstance instance(SingleInstance::defaultServerName(
        QStringLiteral("Labrik memory bench %1").arg(QCoreApplication::applicationPid())));
    int exitCode = EXIT_SUCCESS;
    const std::unique_ptr<Form1> form = StartLabrik(instance, folder, &exitCode);
    if (!form)
        return exitCode == EXIT_SUCCESS ? 3 : exitCode;
    if (visit) {
        for (int id : {CmdSolvents, CmdElements, CmdSolutions, CmdBiochemistry, CmdSpectroscopy, CmdCalculations,
                       CmdReactions, CmdPolymers, CmdElectronics, CmdReferences, CmdDonate})
            ExecuteCommand(*form, id);
    }
    QTimer::singleShot(waitSeconds * 1000, &app, [&form] {
        std::printf("rss %.2f heap %.2f pages %zu\n", vmRssMiB(), heapInUseMiB(), form->builtPages().size());
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return QApplication::exec();
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 3;
    int waitSeconds = 60;
    bool isChild = false;
    bool visit = false;
    QString folder = QStringLiteral(LABRIK_APP_DIR);
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--wait" && i + 1 < argc)
            waitSeconds = std::max(0, std::atoi(argv[++i]));
        else if (arg == "--visit")
            visit = true;
        else if (arg == "--child")
            isChild = true;
        else
            folder = QString::fromLocal8Bit(arg);
    }
    if (isChild)
        return child(argc, argv, folder, waitSeconds, visit);

    QCoreApplication app(argc, argv);
    QList<QProcess *> starts;
    for (int r = 0; r < runs; ++r) {
        auto *p = new QProcess(&app);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p->setProcessEnvironment(env);
        QStringList args{QStringLiteral("--child"), QStringLiteral("--wait"), QString::number(waitSeconds), folder};
        if (visit)
            args << QStringLiteral("--visit");
        p->start(QCoreApplication::applicationFilePath(), args);
        starts << p;
    }
    QList<double> rss;
    QList<double> heap;
    for (QProcess *p : starts) {
        p->waitForFinished(-1);
        const QList<QByteArray> f = p->readAllStandardOutput().trimmed().split(' ');
        if (p->exitCode() != 0 || f.size() != 6) {
            std::fprintf(stderr, "a start failed (exit %d)\n", p->exitCode());
            return 1;
        }
        rss << f[1].toDouble();
        heap << f[3].toDouble();
        std::printf("start %lld: VmRSS %.2f MiB, heap in use %.2f MiB, %s pages built\n", rss.size(), rss.last(),
                    heap.last(), f[5].constData());
    }
    std::printf("median of %d starts%s, %d s after each: VmRSS %.2f MiB, heap in use %.2f MiB\n", runs,
                visit ? " (every page visited)" : "", waitSeconds,
                median(rss), median(heap));
    return 0;
}
