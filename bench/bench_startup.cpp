// Times whole starts of the program and of an empty Qt main window, alternately: from the
// process launch to the first shown window (each started program reports the moment on the
// shared monotonic clock), and the whole run to the process's end for reference.
//   bench_startup [--runs N]
#include "StartClock.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <algorithm>
#include <cstdio>

namespace {

struct Start {
    double shown = -1; // launch to first shown window, ms
    double whole = -1; // launch to the process's end, ms
};

Start timedStart(const QString &program)
{
    QProcess process;
    const double launched = startClockMs();
    process.start(program, {});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed (exit code %d): %s\n", qPrintable(program), process.exitCode(),
                     process.readAllStandardError().constData());
        return {};
    }
    Start s;
    s.whole = startClockMs() - launched;
    const QByteArray out = process.readAllStandardOutput();
    const qsizetype at = out.indexOf("shown ");
    if (at < 0) {
        std::fprintf(stderr, "%s did not report its shown window\n", qPrintable(program));
        return {};
    }
    s.shown = out.mid(at + 6, out.indexOf('\n', at) - at - 6).toDouble() - launched;
    return s;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

} // namespace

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
    QList<double> shownA, shownB, wholeA, wholeB;
    for (int i = 0; i < runs; ++i) {
        const Start a = timedStart(labrik), b = timedStart(empty);
        if (a.shown < 0 || b.shown < 0)
            return 1;
        shownA << a.shown;
        shownB << b.shown;
        wholeA << a.whole;
        wholeB << b.whole;
    }
    const double sa = median(shownA), sb = median(shownB);
    std::printf("start to first window, median of %d (platform %s)\n", runs, qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("  Labrik            %.1f ms   (whole run with exit %.1f ms)\n", sa, median(wholeA));
    std::printf("  empty Qt window   %.1f ms   (whole run with exit %.1f ms)\n", sb, median(wholeB));
    std::printf("  ratio             %.2f\n", sa / sb);
    return 0;
}
