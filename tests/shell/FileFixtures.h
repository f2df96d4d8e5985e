#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/stat.h>

namespace Labrik::Fixtures {

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the bytes, making the folder first.
inline bool writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Puts in `path`'s place (removing what is there) something a careless reader would hang on or
// read without end: "fifo" a named pipe (opening it waits for a writer), "device" a link to an
// endless device, "large" a regular file of `largeBytes`.
inline bool makeNoSmallFile(const QString &path, const QString &kind, qint64 largeBytes = qint64(2) << 20)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    if (kind == QLatin1String("fifo"))
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (kind == QLatin1String("device"))
        return QFile::link(QStringLiteral("/dev/zero"), path);
    QFile f(path);
    return kind == QLatin1String("large") && f.open(QIODevice::WriteOnly) && f.resize(largeBytes);
}

} // namespace Labrik::Fixtures
