#include "files/ReplaceFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <ctime>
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
    case ENOSPC:
    case EDQUOT:
        return {FileWriteResult::OtherError, QStringLiteral("the disk is full")};
    default:
        return {FileWriteResult::OtherError, QString::fromLocal8Bit(strerror(error))};
    }
}

qint64 systemWrite(int fd, const void *data, size_t size)
{
    return qint64(::write(fd, data, size));
}

FileWriteFunction gWrite = systemWrite;
bool gUnnamedFiles = true;

// The program's own temporaries older than this are left from an interrupted write.
constexpr qint64 StaleTemporaryAgeSeconds = 10 * 60;

// A temporary file is named ".<file>.<tag><random hex digits>.tmp": no person gives a name of that
// shape, so the clean-up below can tell exactly which files this replacement made.
constexpr QLatin1StringView TemporaryTag("labrik-replace-");
constexpr qsizetype TemporaryRandomDigits = 16;
constexpr QLatin1StringView TemporaryEnd(".tmp");

QByteArray temporaryName(const QByteArray &prefix)
{
    const QByteArray random = QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    return prefix + QByteArray(TemporaryTag.data(), TemporaryTag.size())
        + random.rightJustified(TemporaryRandomDigits, '0') + TemporaryEnd.data();
}

// True for a name temporaryName() gives for the file named `fileName`.
bool isTemporaryName(QStringView name, const QString &fileName)
{
    const QString head = QLatin1Char('.') + fileName + QLatin1Char('.') + TemporaryTag;
    if (name.size() != head.size() + TemporaryRandomDigits + TemporaryEnd.size() || !name.startsWith(head)
        || !name.endsWith(TemporaryEnd))
        return false;
    const QStringView random = name.mid(head.size(), TemporaryRandomDigits);
    return std::all_of(random.begin(), random.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
    });
}

// Gives the complete unnamed file a temporary name beside the target; 0 or the error.
int linkUnnamedFile(int fd, const QByteArray &prefix, QByteArray *name)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = temporaryName(prefix);
        // Linking the descriptor itself needs a capability; the process's own link to it does not.
        if (::linkat(fd, "", AT_FDCWD, name->constData(), AT_EMPTY_PATH) == 0
            || ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name->constData(), AT_SYMLINK_FOLLOW) == 0)
            return 0;
        if (errno != EEXIST) {
            const int error = errno;
            name->clear();
            return error;
        }
    }
    name->clear();
    return EEXIST;
}

// Removes the temporary files that interrupted replacements of `fileName` left in `folder`
// (on file systems without unnamed files, a kill leaves one): names this replacement makes and
// nothing else, regular files of this user, and only those old enough that no write can still be
// going on in another instance.
void removeStaleTemporaryFiles(const QString &folder, const QString &fileName)
{
    const time_t before = ::time(nullptr) - StaleTemporaryAgeSeconds;
    const QDir dir(folder);
    const QStringList found = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : found) {
        if (!isTemporaryName(name, fileName))
            continue;
        struct stat st;
        const QByteArray path = QFile::encodeName(dir.filePath(name));
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_mtime < before)
            ::unlink(path.constData());
    }
}

// A short write is not an error by itself: the rest is written again until the system says
// why it cannot take more (a full disk answers ENOSPC), so no byte is ever silently lost.
bool writeAll(int fd, const char *data, qsizetype size)
{
    while (size > 0) {
        const qint64 n = gWrite(fd, data, size_t(size));
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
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

void setFileWriteFunctionForTesting(FileWriteFunction write)
{
    gWrite = write ? write : systemWrite;
}

QString fileWriteReason(const FileWriteResult &result)
{
    switch (result.kind) {
    case FileWriteResult::Written:
        return {};
    case FileWriteResult::InUse:
        return result.reason.isEmpty() ? QStringLiteral("the file is in use") : result.reason;
    case FileWriteResult::ReadOnly:
        return result.reason.isEmpty() ? QStringLiteral("the file is read-only") : result.reason;
    case FileWriteResult::OtherError:
        break;
    }
    return result.reason;
}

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

FileWriteResult replaceFileContents(const QString &path, const QByteArray &bytes, ReadOnlyFile readOnly)
{
    const QFileInfo target(path);
    const QByteArray targetName = QFile::encodeName(target.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    const QByteArray prefix = folder + "/." + QFile::encodeName(target.fileName()) + '.';

    // The new file takes the mode, owner and group of the file it replaces, but only of a regular
    // file: a link in the file's place is replaced by a new file, which must not take on the mode
    // of whatever the link points to (a device node's 0666, a 0777 file).
    struct stat old;
    const bool replacing = ::lstat(targetName.constData(), &old) == 0 && S_ISREG(old.st_mode);
    removeStaleTemporaryFiles(target.absolutePath(), target.fileName());

    // The new contents go to a file in the same folder, so that the rename never crosses file
    // systems. Where the file system allows, that file has no name until every byte is on disk:
    // a kill during the write then leaves nothing behind.
    QByteArray tempName;
    int fd = gUnnamedFiles ? ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666) : -1;
    const bool unnamed = fd >= 0;
    if (!unnamed && gUnnamedFiles && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return failure(errno);
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tempName = temporaryName(prefix);
        fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return failure(errno);
    }
    if (fd < 0)
        return failure(EEXIST);

    auto abandon = [&](FileWriteResult result) {
        ::close(fd);
        if (!tempName.isEmpty())
            ::unlink(tempName.constData());
        return result;
    };
    if (!writeAll(fd, bytes.constData(), bytes.size()))
        return abandon(failure(errno));
    // The owner and group first, as a change of owner clears the set-id bits. Only the superuser
    // may give a file away; anyone may give it a group they belong to. Where neither is allowed the
    // file is this user's, as any file they write.
    if (replacing && (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
        && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        (void)::fchown(fd, uid_t(-1), old.st_gid);
    const mode_t mode = (old.st_mode & 07777) | (readOnly == ReadOnlyFile::Replace ? S_IWUSR : 0);
    if (replacing && ::fchmod(fd, mode) != 0)
        return abandon(failure(errno));
    if (::fsync(fd) != 0)
        return abandon(failure(errno));

    // The file may have been locked or made read-only while the page was being written.
    if (fileIsInUse(path))
        return abandon({FileWriteResult::InUse, {}});
    if (readOnly == ReadOnlyFile::Refuse && fileIsReadOnly(path))
        return abandon({FileWriteResult::ReadOnly, {}});

    if (unnamed) {
        const int error = linkUnnamedFile(fd, prefix, &tempName);
        if (error != 0)
            return abandon(failure(error));
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(tempName.constData());
        return failure(error);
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

void setUnnamedTemporaryFilesForTesting(bool allowed)
{
    gUnnamedFiles = allowed;
}

} // namespace Labrik
