#include "files/ReadFile.h"

#include <QFile>
#include <QFileInfo>

namespace Labrik {

bool readSmallFile(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *error)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        *error = QStringLiteral("the file does not exist");
        return false;
    }
    if (!info.isFile()) {
        *error = QStringLiteral("it is not a regular file");
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    // Read one byte past the cap so a file that grew after the check is still refused.
    QByteArray data = file.read(maxBytes + 1);
    if (data.size() > maxBytes) {
        *error = QStringLiteral("the file is larger than %1 bytes").arg(maxBytes);
        return false;
    }
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return false;
    }
    *bytes = std::move(data);
    return true;
}

} // namespace Labrik
