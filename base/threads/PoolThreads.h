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
// of its threads. The pool's threads carry its name, so that those of other pools (the network's
// name lookups keep theirs for half a minute) are not waited for.

inline const char *poolThreadName()
{
    return "labrik pool"; // the system keeps 15 characters of a thread's name
}

inline bool poolThreadsRunning()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == poolThreadName())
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

// Once an application object exists, before the pool has started a thread: its threads take
// the pool's name, and the application's destruction ends them first.
inline void endPoolThreadsAtExit()
{
    QThreadPool::globalInstance()->setObjectName(QString::fromLatin1(poolThreadName()));
    qAddPostRoutine(endPoolThreads);
}

} // namespace Labrik
