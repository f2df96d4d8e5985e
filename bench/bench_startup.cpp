// Times whole starts, process launch to exit right after the first shown main window,
// of the program and of an empty Qt main window, alternately, and prints their ratio.
//   bench_startup [--runs N]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>

static double timedStart(const QString &program)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), process.readAllStandardError().constData());
        return -1;
    }
    return timer.nsecsElapsed() / 1e6;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int runs = 15;
    const QStringList args = app.arguments();
    const qsizetype r = args.indexOf(QStringLiteral("--runs"));
    if (r >= 0 && r + 1 < args.size())
        runs = std::max(1, args.at(r + 1).toInt());
    const QDir here(QCoreApplication::applicationDirPath());
    const QString labrik = here.filePath(QStringLiteral("bench_start_labrik"));
    const QString empty = here.filePath(QStringLiteral("bench_start_empty"));
    timedStart(labrik); // warm the file cache for both
    timedStart(empty);
    QList<double> a, b;
    for (int i = 0; i < runs; ++i) {
        const double x = timedStart(labrik), y = timedStart(empty);
        if (x < 0 || y < 0)
            return 1;
        a << x;
        b << y;
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    const double ma = a.at(a.size() / 2), mb = b.at(b.size() / 2);
    std::printf("start to first window, median of %d (platform %s)\n", runs, qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("  Labrik            %.1f ms\n", ma);
    std::printf("  empty Qt window   %.1f ms\n", mb);
    std::printf("  ratio             %.2f\n", ma / mb);
    return 0;
}
