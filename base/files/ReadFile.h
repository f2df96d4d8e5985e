#pragma once

#include <QByteArray>
#include <QString>

namespace Labrik {

// Reads a regular file of at most maxBytes; false with the reason otherwise. Only regular files:
// a device or a pipe named like the file would hang the start or exhaust memory.
bool readSmallFile(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *error);

} // namespace Labrik
