#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QThreadPool>

namespace Labrik {

// The painter spreads the work on large pictures over the global thread pool. Stopping the pool
// reports each of its threads finished while the thread still winds down and holds its
// per-thread data, so a program that ends in that moment leaves the data behind, and the leak
// checker rightly reports it (on a busy machine it happens). Hence the pool is stopped before the
// application object goes, and the exit waits, a few seconds at most, until the system runs none
// of its threads.

inline bool poolThreadsRunning()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "Thread (pooled)")
            return true;
    }
    return false;
}

inline void endPoolThreads()
{
    QThreadPool::globalInstance()->waitForDone();
    const QDeadlineTimer deadline(5000);
    while (poolThreadsRunning() && !deadline.hasExpired())
        QThread::msleep(1);
}

// Once an application object exists: its destruction ends the pool threads first.
inline void endPoolThreadsAtExit()
{
    qAddPostRoutine(endPoolThreads);
}

} // namespace Labrik
