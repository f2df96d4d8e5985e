#include "files/ReadFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    // Opened without waiting and checked again on the open file: a pipe or a device put in the
    // file's place after the look above would otherwise block the open or never end.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *error = QString::fromLocal8Bit(strerror(errno));
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        *error = QStringLiteral("it is not a regular file");
        return false;
    }
    if (st.st_size > maxBytes) {
        ::close(fd);
        *error = QStringLiteral("the file is larger than %1 bytes").arg(maxBytes);
        return false;
    }
    // Read up to one byte past the cap so a file that grew after the check is still refused.
    QByteArray data(qsizetype(st.st_size) + 1, Qt::Uninitialized);
    qint64 taken = 0;
    for (;;) {
        if (taken == data.size()) {
            if (taken > maxBytes)
                break;
            data.resize(qsizetype(qMin<qint64>(maxBytes + 1, taken * 2 + 4096)));
        }
        const ssize_t n = ::read(fd, data.data() + taken, size_t(data.size() - taken));
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *error = QString::fromLocal8Bit(strerror(errno));
            ::close(fd);
            return false;
        }
        taken += n;
    }
    ::close(fd);
    if (taken > maxBytes) {
        *error = QStringLiteral("the file is larger than %1 bytes").arg(maxBytes);
        return false;
    }
    data.truncate(qsizetype(taken));
    *bytes = std::move(data);
    return true;
}

} // namespace Labrik
