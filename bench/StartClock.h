#pragma once
// The clock that the start benchmarks share across processes: the launching process and the
// started one read the same monotonic clock, so "shown at" is comparable with "launched at".
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <ctime>

inline double startClockMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Printed by a started program once its first window has been shown and the event loop has
// run once (the window is exposed); what comes after, such as tearing the window down, is
// not part of the start.
inline void reportShown()
{
    std::printf("shown %.3f\n", startClockMs());
    std::fflush(stdout);
}

// Ends a started program as soon as its event loop has run once, reporting the moment.
inline void reportShownAndQuit(QCoreApplication &app)
{
    QTimer::singleShot(0, &app, [] {
        reportShown();
        QCoreApplication::quit();
    });
}
