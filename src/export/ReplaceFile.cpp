#include "export/ReplaceFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Labrik {

namespace {

FileWriteResult failure(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return {FileWriteResult::ReadOnly, QString::fromLocal8Bit(strerror(error))};
    case EBUSY:
    case ETXTBSY:
        return {FileWriteResult::InUse, QString::fromLocal8Bit(strerror(error))};
    default:
        return {FileWriteResult::OtherError, QString::fromLocal8Bit(strerror(error))};
    }
}

bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

bool fileIsReadOnly(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::stat(name.constData(), &st) != 0)
        return false;
    // Checked on the bits too: the superuser passes access() for any file.
    return (st.st_mode & 0222) == 0 || ::access(name.constData(), W_OK) != 0;
}

bool fileIsInUse(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    bool inUse = false;
    // Record locks taken by any open file, this program's own included.
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK)
        inUse = true;
    // Whole-file locks.
    if (!inUse) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::flock(fd, LOCK_UN);
        else if (errno == EWOULDBLOCK)
            inUse = true;
    }
    ::close(fd);
    return inUse;
}

FileWriteResult replaceFileContents(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target(path);
    const QByteArray targetName = QFile::encodeName(target.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(target.absolutePath());

    struct stat old;
    const bool replacing = ::stat(targetName.constData(), &old) == 0;

    // A name of our own in the same folder, so that the rename never crosses file systems.
    QByteArray tempName;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tempName = folder + "/." + QFile::encodeName(target.fileName()) + '.'
            + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return failure(errno);
    }
    if (fd < 0)
        return failure(EEXIST);

    auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(tempName.constData());
        return failure(error);
    };
    if (!writeAll(fd, bytes.constData(), bytes.size()))
        return abandon(errno);
    if (replacing && ::fchmod(fd, old.st_mode & 07777) != 0)
        return abandon(errno);
    if (::fsync(fd) != 0)
        return abandon(errno);
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(tempName.constData());
        return failure(error);
    }

    // The file may have been locked or made read-only while the page was being written.
    FileWriteResult refused;
    if (fileIsInUse(path))
        refused = {FileWriteResult::InUse, {}};
    else if (fileIsReadOnly(path))
        refused = {FileWriteResult::ReadOnly, {}};
    if (!refused.ok()) {
        ::unlink(tempName.constData());
        return refused;
    }
    if (::rename(tempName.constData(), targetName.constData()) != 0) {
        const int error = errno;
        ::unlink(tempName.constData());
        return failure(error);
    }
    // The new name is durable only once the folder is synced; a folder that cannot be synced
    // (some file systems refuse) leaves the file written all the same.
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

} // namespace Labrik
