/*
 * Checks two helpers against real files in temporary folders: one replaces a file's contents, the
 * other reads a small file up to a size cap. Two replacement tests swap the write function for one
 * that writes short, fills up or takes nothing, then compare the bytes on disk. A scope guard
 * passes nullptr to undo the swap, even when a failed check returns early, so one test does not
 * affect the next. The remaining replacement test fills a real tmpfs and is skipped without root.
 */
#include "files/ReadFile.h"
#include "files/ReplaceFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Labrik;

namespace {
// A file that cannot be opened gives a marker that no test writes, so the comparison fails with a
// readable cause instead of looking like an empty file.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Writes at most 7 bytes a call: short writes that a careful writer completes.
qint64 sevenAtATime(int fd, const void *data, size_t size)
{
    // The 10,003 bytes of the short-write test need 1429 such calls, so a writer that stops after
    // one call leaves 7 bytes.
    return qint64(::write(fd, data, qMin<size_t>(size, 7)));
}

// A file system that fills after 1000 bytes and then answers "no room" as write(2) does.
qint64 fullAfterAThousand(int fd, const void *data, size_t size)
{
    static qint64 taken = 0;
    // The count outlives a call, so the limit holds over several writes. Of 5000 bytes the first
    // call takes 1000 and the next fails; the reset there gives the following replacement a fresh
    // 1000.
    if (taken >= 1000) {
        taken = 0;
        errno = ENOSPC;
        return -1;
    }
    const qint64 n = qMin<qint64>(qint64(size), 1000 - taken);
    taken += n;
    return qint64(::write(fd, data, size_t(n)));
}
} // namespace

class TestFiles : public QObject
{
    Q_OBJECT

private slots:
    void replacementCompletesShortWrites();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void realFullFileSystem();
    void readsOnlySmallRegularFiles_data();
    void readsOnlySmallRegularFiles();
};

void TestFiles::replacementCompletesShortWrites()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("target"));
    const QByteArray bytes = QByteArray(10'000, 'k') + "end";
    setFileWriteFunctionForTesting(sevenAtATime);
    const auto restore = qScopeGuard([] { setFileWriteFunctionForTesting(nullptr); });
    QVERIFY(replaceFileContents(path, bytes).ok());
    QCOMPARE(bytesOf(path), bytes);
}

// A full disk can show as -1 with ENOSPC or as a write of 0 bytes, which sets no errno. Both must
// end in the same reason.
void TestFiles::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<bool>("zeroWrite");
    QTest::newRow("write answers ENOSPC") << false;
    QTest::newRow("write takes nothing") << true;
}

void TestFiles::fullDiskKeepsTheOldFile()
{
    QFETCH(bool, zeroWrite);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("target"));
    QVERIFY(writeBytes(path, "the old contents"));
    if (zeroWrite)
        setFileWriteFunctionForTesting([](int, const void *, size_t) -> qint64 { return 0; });
    else
        setFileWriteFunctionForTesting(fullAfterAThousand);
    const auto restore = qScopeGuard([] { setFileWriteFunctionForTesting(nullptr); });
    const FileWriteResult result = replaceFileContents(path, QByteArray(5000, 'n'));
    QCOMPARE(result.kind, FileWriteResult::OtherError);
    QCOMPARE(fileWriteReason(result), QStringLiteral("the disk is full"));
    QCOMPARE(bytesOf(path), QByteArray("the old contents"));
    // Hidden files are listed too, so a temporary file left behind under a dot name also fails the
    // test.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("target")});
}

// On a real small file system, as root: the kernel's own answer, not an injected one.
void TestFiles::realFullFileSystem()
{
    if (::geteuid() != 0)
        QSKIP("mounting a small file system needs root");
    QTemporaryDir dir;
    const QByteArray mountPoint = QFile::encodeName(dir.path());
    if (::mount("tmpfs", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP("this machine does not allow mounting a tmpfs");
    // Declared after the folder object, so it runs first: a folder that is still a mount point
    // cannot be removed.
    const auto unmount = qScopeGuard([&] { ::umount(mountPoint.constData()); });
    const QString path = dir.filePath(QStringLiteral("options_uk.ini"));
    QVERIFY(writeBytes(path, "1\r\n2\r\n"));
    const FileWriteResult result = replaceFileContents(path, QByteArray(200 * 1024, 'x'));
    QVERIFY(!result.ok());
    QCOMPARE(fileWriteReason(result), QStringLiteral("the disk is full"));
    QCOMPARE(bytesOf(path), QByteArray("1\r\n2\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("options_uk.ini")});
    // What fits is still written whole.
    QVERIFY(replaceFileContents(path, QByteArray(16 * 1024, 'y')).ok());
    // The 16 KiB fit into the 64 KiB only if the failed attempt gave back the room it took.
    QCOMPARE(bytesOf(path), QByteArray(16 * 1024, 'y'));
}

void TestFiles::readsOnlySmallRegularFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("read");
    QTest::newRow("regular file") << "file" << true;
    QTest::newRow("over the cap") << "large" << false;
    QTest::newRow("named pipe") << "fifo" << false;
    QTest::newRow("endless device") << "device" << false;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("missing") << "missing" << false;
}

void TestFiles::readsOnlySmallRegularFiles()
{
    QFETCH(QString, kind);
    QFETCH(bool, read);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("f"));
    // "missing" matches no branch, so nothing is created. "large" is 1025 bytes, one more than the
    // cap of 1024 passed below.
    if (kind == QLatin1String("file"))
        QVERIFY(writeBytes(path, "small"));
    else if (kind == QLatin1String("large"))
        QVERIFY(writeBytes(path, QByteArray(1025, 'L')));
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); // opening it would block
    else if (kind == QLatin1String("device"))
        path = QStringLiteral("/dev/zero");
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("f")));
    QByteArray bytes;
    QString error;
    QCOMPARE(readSmallFile(path, 1024, &bytes, &error), read);
    // An error text must come with every refusal and with no success.
    QCOMPARE(error.isEmpty(), read);
    if (read)
        QCOMPARE(bytes, QByteArray("small"));
}

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
