/*
 * Checks the size, count and file-name texts, the folder walks, and the copying, restoring and
 * opening of the database file against real files on disk. Each run of a test gets a fresh
 * temporary folder from init(), and cleanup() removes it; path() maps short names into it. The
 * failure tests share one path: write known contents, bring about the failure the data row names,
 * make the call, then compare the message, the bytes and the folder listing. Some state outlives a
 * single call and belongs to the process: the program settings, the file size limit and the prompt
 * handler.
 */
#include "shell/DatabaseMaintenance.h"
#include "data/Connection.h"
#include "shell/Database.h"
#include "widgets/Prompt.h"
#include "data/DatabaseBuilder.h"
#include "shell/Settings.h"

#include "FileFixtures.h"

#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Labrik;
using Labrik::Fixtures::makeNoSmallFile;
using Labrik::Fixtures::readAll;
using Labrik::Fixtures::writeAll;

namespace {

// A full disk, as far as this process can tell: writes beyond the limit fail with an error
// (the signal that would end the process is ignored). Lifted on leaving the scope.
class FileSizeLimit
{
public:
    // Reads the limit in force at once, so that lift() has the right value to put back even in
    // rows that never call set().
    FileSizeLimit() { getrlimit(RLIMIT_FSIZE, &m_saved); }
    // Failed checks and QSKIP return from the test function early; the destructor lifts the limit
    // on those ways out too.
    ~FileSizeLimit() { lift(); }
    // Lowers the soft limit alone. The hard limit stays as saved, because a process without
    // privileges could not raise it again afterwards.
    void set(rlim_t bytes)
    {
        // Comes before the limit drops: from then on a write past it fails with EFBIG instead of
        // raising a deadly signal.
        signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_saved;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    // May run twice: tests call it right after the operation, and the destructor repeats it with
    // the same values.
    void lift()
    {
        // The reverse order of set(): the signal gets its deadly default back after the limit is
        // up again.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        signal(SIGXFSZ, SIG_DFL);
    }

private:
    rlimit m_saved{};
};

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data fills the rows for
// its namesake, and init() and cleanup() run around every row, so rows share no files.
class TestDatabaseMaintenance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void sizeTexts_data();
    void sizeTexts();
    void sizesAreReadWithErrorCodes();
    void folderSurveyAheadIsTakenOnceForItsFolder();
    void copyNameRule_data();
    void copyNameRule();
    void copySucceedsAndReplaces();
    void copyFailuresLeaveTargetWhole_data();
    void copyFailuresLeaveTargetWhole();
    void restoreReplacesDatabase();
    void restoreClearsTheDatabaseReadOnlyBit();
    void restoreLeavesOtherLinksOfTheOldFileAlone_data();
    void restoreLeavesOtherLinksOfTheOldFileAlone();
    void restoreFailuresLeaveDatabaseWhole_data();
    void restoreFailuresLeaveDatabaseWhole();
    void passwordOpeningNeitherFileIsNamed_data();
    void passwordOpeningNeitherFileIsNamed();
    void counts_data();
    void counts();

private:
    // Needs m_dir, so it works between init() and cleanup().
    QString path(const QString &name) const { return QDir(m_dir->path()).filePath(name); }
    // Hidden and system entries are listed so that a leftover temporary file or a broken link
    // shows up as well. QDir sorts by name, so expected lists must be in that order.
    QStringList filesIn(const QString &folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // Owns the folder on disk: resetting the pointer deletes the folder with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// If the folder cannot be made, the failed check here keeps the test function from running.
void TestDatabaseMaintenance::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestDatabaseMaintenance::cleanup()
{
    // Give back write rights so the folder can go.
    QDirIterator it(m_dir->path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    // The walk does not enter linked folders, which matters for the link that points back at the
    // root. A folder needs the execute right as well, or the entries inside it cannot be reached.
    while (it.hasNext())
        QFile::setPermissions(it.next(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The walk lists what lies below the root but not the root itself.
    QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_dir.reset();
}

// The kilo and mega columns hold the expected texts: bytes divided by 1024 and by 1048576, rounded
// to two decimals, with trailing zeros dropped. For 1234567890 bytes that is 1205632.705 and
// 1177.3757, shown as 1205632,71 and 1177,38 in German.
void TestDatabaseMaintenance::sizeTexts_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("kilo");
    QTest::addColumn<QString>("mega");

    QTest::newRow("2 MiB") << qint64(2097152) << "C" << "2048 KB" << "2 MB";
    // 1536 / 1048576 is about 0.0015, which rounds to a plain 0, not to 0.00.
    QTest::newRow("1536 B") << qint64(1536) << "C" << "1.5 KB" << "0 MB";
    QTest::newRow("1536 B, comma") << qint64(1536) << "de_DE" << "1,5 KB" << "0 MB";
    QTest::newRow("1.5 MiB") << qint64(1572864) << "C" << "1536 KB" << "1.5 MB";
    QTest::newRow("1.5 MiB, comma") << qint64(1572864) << "fr_FR" << "1536 KB" << "1,5 MB";
    // No group separator; kibibytes rounded like the mebibytes.
    QTest::newRow("large, comma") << qint64(1234567890) << "de_DE" << "1205632,71 KB" << "1177,38 MB";
    QTest::newRow("1 B") << qint64(1) << "C" << "0 KB" << "0 MB";
    // Halves go to the even neighbour.
    QTest::newRow("0.125 MiB") << qint64(131072) << "C" << "128 KB" << "0.12 MB";
    // 0.375 lies midway between 0.37 and 0.38 and goes to the even 8. Rounding halves up would
    // give the same here but 0.13 for the row before, so that row tells the two rules apart.
    QTest::newRow("0.375 MiB") << qint64(393216) << "C" << "384 KB" << "0.38 MB";
    QTest::newRow("empty") << qint64(0) << "C" << "0 KB" << "0 MB";
}

void TestDatabaseMaintenance::sizeTexts()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, locale);
    QFETCH(QString, kilo);
    QFETCH(QString, mega);
    const QLocale l(locale);
    QCOMPARE(kilobyteText(bytes, l), kilo);
    QCOMPARE(megabyteText(bytes, l), mega);
    // An unknown size has its own text in every locale tested, so it cannot be mistaken for the 0
    // KB of an empty file.
    QCOMPARE(kilobyteText(std::nullopt, l), unknownValueText);
    QCOMPARE(megabyteText(std::nullopt, l), unknownValueText);
}

// The three files below top hold 1048576 + 393216 + 131072 = 1572864 bytes, exactly 1.5 MiB; the
// two below Data make 524288.
void TestDatabaseMaintenance::sizesAreReadWithErrorCodes()
{
    QVERIFY(writeAll(path("top/a.bin"), QByteArray(1048576, 'a')));
    QVERIFY(writeAll(path("top/Data/b.bin"), QByteArray(393216, 'b')));
    QVERIFY(writeAll(path("top/Data/deep/c.bin"), QByteArray(131072, 'c')));
    // Followed through the link, these 5000000 bytes would raise the total for top to 6572864.
    QVERIFY(writeAll(path("outside.bin"), QByteArray(5000000, 'o')));
    // A link is not followed: its target lies outside and would count twice.
    QVERIFY(QFile::link(path("outside.bin"), path("top/Data/link.bin")));
    // Points at the folder that holds top itself, so a walk that followed it would come round to
    // its own start.
    QVERIFY(QFile::link(m_dir->path(), path("top/Data/loop")));

    QCOMPARE(folderSizeOf(path("top")), std::optional<qint64>(1572864));
    QCOMPARE(megabyteText(folderSizeOf(path("top")), QLocale::c()), QStringLiteral("1.5 MB"));
    QCOMPARE(folderSizeOf(path("top/Data")), std::optional<qint64>(524288));
    QCOMPARE(fileSizeOf(path("top/a.bin")), std::optional<qint64>(1048576));
    QCOMPARE(fileSizeOf(path("top/Data")), std::nullopt); // a folder is no file
    // A missing path, or one of the wrong kind, gives no value rather than 0, which is the size of
    // something that exists and is empty.
    QCOMPARE(fileSizeOf(path("missing.bin")), std::nullopt);
    QCOMPARE(folderSizeOf(path("missing")), std::nullopt);
    QCOMPARE(folderSizeOf(path("top/a.bin")), std::nullopt);

    // An unreadable subfolder is passed over; the rest still counts.
    QVERIFY(writeAll(path("top/locked/d.bin"), QByteArray(10, 'd')));
    // Without the read right the folder cannot be listed, so its 10 bytes stay out: the total
    // below is still 1572864, not 1572874.
    QVERIFY(QFile::setPermissions(path("top/locked"), QFileDevice::WriteOwner));
    // An account such as root reads the folder despite its bits. The checks above have already run
    // by then.
    if (QDir(path("top/locked")).isReadable())
        QSKIP("the account running the tests reads every folder");
    QCOMPARE(folderSizeOf(path("top")), std::optional<qint64>(1572864));
}

// The start walks the folders on a worker; the options window takes that walk for the same folder
// once, and walks afresh for any other folder or a second time.
void TestDatabaseMaintenance::folderSurveyAheadIsTakenOnceForItsFolder()
{
    // The program total takes in the Data folder: 1000 + 300 = 1300 for top, with 300 of them in
    // Data.
    QVERIFY(writeAll(path(QStringLiteral("top/a.bin")), QByteArray(1000, 'a')));
    QVERIFY(writeAll(path("top/Data/b.bin"), QByteArray(300, 'b')));
    QVERIFY(writeAll(path("other/c.bin"), QByteArray(7, 'c')));

    surveyFolderSpaceAhead(path("top"));
    // Asked for straight after the start of the walk, with no wait in between, so the call itself
    // has to deliver finished totals.
    const FolderSpace ahead = programFolderSpace(path("top"));
    QCOMPARE(ahead.program, std::optional<qint64>(1300));
    QCOMPARE(ahead.data, std::optional<qint64>(300));

    // Written after the early walk was taken. A second use of that walk would still say 300; a
    // fresh one finds 300 + 50 = 350.
    QVERIFY(writeAll(path("top/Data/d.bin"), QByteArray(50, 'd')));
    QCOMPARE(programFolderSpace(path("top")).data, std::optional<qint64>(350)); // walked afresh

    // Leaves a walk of top on offer while another folder is asked for. Handing it over regardless
    // of the folder would give totals of top instead of 7.
    surveyFolderSpaceAhead(path("top"));
    const FolderSpace other = programFolderSpace(path("other"));
    QCOMPARE(other.program, std::optional<qint64>(7));
    QCOMPARE(other.data, std::nullopt); // no Data folder there
}

// The ending .mdb is added unless the name already has it in some mix of cases, and the user's
// spelling is kept.
void TestDatabaseMaintenance::copyNameRule_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("settled");
    QTest::newRow("no extension") << "/tmp/copy" << "/tmp/copy.mdb";
    QTest::newRow("lower case") << "/tmp/copy.mdb" << "/tmp/copy.mdb";
    QTest::newRow("upper case") << "/tmp/copy.MDB" << "/tmp/copy.MDB";
    QTest::newRow("mixed case") << "/tmp/copy.Mdb" << "/tmp/copy.Mdb";
    // The last ending decides, and it is added to, not replaced.
    QTest::newRow("other extension") << "/tmp/copy.mdb.bak" << "/tmp/copy.mdb.bak.mdb";
    // An .mdb in the folder part does not count as the file's own ending.
    QTest::newRow("dot in folder") << "/tmp/x.mdb/copy" << "/tmp/x.mdb/copy.mdb";
}

void TestDatabaseMaintenance::copyNameRule()
{
    QFETCH(QString, chosen);
    QFETCH(QString, settled);
    QCOMPARE(databaseCopyName(chosen), settled);
}

void TestDatabaseMaintenance::copySucceedsAndReplaces()
{
    // Starts like a database but is not one: the copy is made byte for byte and does not depend on
    // the contents being openable.
    const QByteArray db = QByteArray("SQLite format 3") + QByteArray(70000, '\x5a');
    QVERIFY(writeAll(path("Data/Database_uk.mdb"), db));
    QVERIFY(writeAll(path("out/old.mdb"), "an older copy"));

    QVERIFY(copyDatabaseFile(path("Data/Database_uk.mdb"), path("out/new.mdb")).ok());
    // An existing copy is replaced without a question, and none of its old bytes may remain.
    QVERIFY(copyDatabaseFile(path("Data/Database_uk.mdb"), path("out/old.mdb")).ok());
    QCOMPARE(readAll(path("out/new.mdb")), db);
    QCOMPARE(readAll(path("out/old.mdb")), db);
    // The full listing shows that no temporary file is left beside the copies.
    QCOMPARE(filesIn(path("out")), (QStringList{"new.mdb", "old.mdb"}));
    QCOMPARE(readAll(path("Data/Database_uk.mdb")), db);
}

// The message column holds the start of the expected text. {out} and {db} stand for paths that
// differ in every run, and a row ending in an open bracket or a colon is followed by a reason the
// test does not pin down. chooseAgain is true where another name or folder would help, and false
// where the source or the disk is at fault.
void TestDatabaseMaintenance::copyFailuresLeaveTargetWhole_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("chooseAgain");
    QTest::newRow("read-only folder") << "read-only folder"
                                      << "Impossible to save 'copy.mdb': the folder '{out}' may not be written. "
                                         "Save it in a different folder."
                                      << true;
    QTest::newRow("read-only file") << "read-only file"
                                    << "Impossible to save 'copy.mdb'. The file already exists and has a "
                                       "read-only attribute. Save it with a different name or in different folder."
                                    << true;
    QTest::newRow("missing database") << "missing database"
                                      << "Impossible to save 'copy.mdb': the database file '{db}' cannot be read ("
                                      << false;
    QTest::newRow("disk full") << "disk full" << "Impossible to save 'copy.mdb' in '{out}': " << false;
    // Neither waits for a writer nor reads without end.
    QTest::newRow("database is a named pipe") << "fifo"
                                              << "Impossible to save 'copy.mdb': the database file '{db}' cannot be read ("
                                              << false;
    QTest::newRow("database is an endless device") << "device"
                                                   << "Impossible to save 'copy.mdb': the database file '{db}' cannot be read ("
                                                   << false;
}

void TestDatabaseMaintenance::copyFailuresLeaveTargetWhole()
{
    QFETCH(QString, failure);
    QFETCH(QString, message);
    QFETCH(bool, chooseAgain);
    // Far larger than the 4096 bytes allowed in the disk full row, so the write there breaks off
    // partway.
    const QByteArray db(200000, 'd');
    const QByteArray old("the copy made last week");
    const QString database = path("Data/Database_uk.mdb");
    const QString target = path("out/copy.mdb");
    QVERIFY(writeAll(database, db));
    QVERIFY(writeAll(target, old));

    // Declared outside the branches so that it covers the copy call; until set() is called it
    // changes nothing.
    FileSizeLimit limit;
    if (failure == QLatin1String("read-only folder")) {
        // With no old copy there, an empty folder afterwards proves that nothing was written.
        QVERIFY(QFile::remove(target));
        // Read and execute stay, so the folder can still be listed and searched; creating a file
        // in it is what fails.
        QVERIFY(QFile::setPermissions(path("out"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        if (QFileInfo(path("out")).isWritable())
            QSKIP("the account running the tests writes everywhere");
    } else if (failure == QLatin1String("read-only file")) {
        QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner));
        if (QFileInfo(target).isWritable())
            QSKIP("the account running the tests writes read-only files");
    } else if (failure == QLatin1String("missing database")) {
        QVERIFY(QFile::remove(database));
    } else if (failure == QLatin1String("fifo") || failure == QLatin1String("device")) {
        // Puts something other than a regular file under the database's name; the failure word
        // picks the kind.
        QVERIFY(makeNoSmallFile(database, failure));
    } else {
        // Reached by the disk full row, but also by any new row whose failure word matches no
        // branch above.
        limit.set(4096);
    }

    const DatabaseCopyResult result = copyDatabaseFile(database, target);
    // The limit holds for every file this process writes, a test log included, so it goes before
    // the first check that may report something.
    limit.lift();
    QVERIFY(!result.ok());
    message.replace(QStringLiteral("{out}"), QDir::toNativeSeparators(path("out")))
        .replace(QStringLiteral("{db}"), QDir::toNativeSeparators(database));
    QVERIFY2(result.message.startsWith(message),
             qPrintable(result.message));
    QCOMPARE(result.chooseAgain, chooseAgain);
    if (failure == QLatin1String("read-only folder"))
        QVERIFY(filesIn(path("out")).isEmpty());
    else {
        // The old copy must survive whole, with no half-written file next to it.
        QCOMPARE(readAll(target), old);
        QCOMPARE(filesIn(path("out")), QStringList{"copy.mdb"});
    }
}

namespace {
// A sound pristine copy: every table the program reads, under the program's password.
QByteArray writeSoundPristine(const QString &file)
{
    // The password goes into the process-wide settings as well as into the file, so that a restore
    // can open the copy with it. The settings stay in force after the test; a test that needs
    // others sets its own.
    ProgramSettings settings;
    settings.databasePassword = QStringLiteral("maintenance0pass");
    setProgramSettings(settings);
    QFile::remove(file);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QString error;
    // A failure is logged here, not reported as a failed check, because this helper returns a
    // value and cannot use QVERIFY. Callers can test the returned bytes for being empty.
    if (!writeDatabase(file, settings.databasePassword, emptyReferenceTables(), &error))
        qWarning("%s", qPrintable(error));
    return readAll(file);
}
} // namespace

void TestDatabaseMaintenance::restoreReplacesDatabase()
{
    const QByteArray pristine = writeSoundPristine(path("Backup/Database_uk_origin.lbx"));
    QVERIFY(!pristine.isEmpty());
    QVERIFY(writeAll(path("Data/Database_uk.mdb"), "edited by the user"));
    // An empty string means success; any other result is the message for the user.
    QCOMPARE(restorePristineDatabase(path("Backup/Database_uk_origin.lbx"), path("Data/Database_uk.mdb")), QString());
    QCOMPARE(readAll(path("Data/Database_uk.mdb")), pristine);
    QCOMPARE(readAll(path("Backup/Database_uk_origin.lbx")), pristine);
    QCOMPARE(filesIn(path("Data")), QStringList{"Database_uk.mdb"});
}

void TestDatabaseMaintenance::restoreClearsTheDatabaseReadOnlyBit()
{
    const QByteArray pristine = writeSoundPristine(path("Backup/Database_uk_origin.lbx"));
    // Group read is included so that the later comparison covers more than the owner's bits.
    const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(path("Backup/Database_uk_origin.lbx"), readOnly));
    QVERIFY(writeAll(path("Data/Database_uk.mdb"), "edited by the user"));
    QVERIFY(QFile::setPermissions(path("Data/Database_uk.mdb"), readOnly));

    QCOMPARE(restorePristineDatabase(path("Backup/Database_uk_origin.lbx"), path("Data/Database_uk.mdb")), QString());
    QCOMPARE(readAll(path("Data/Database_uk.mdb")), pristine);
    QVERIFY(QFileInfo(path("Data/Database_uk.mdb")).permissions() & QFileDevice::WriteOwner);
    QCOMPARE(filesIn(path("Data")), QStringList{"Database_uk.mdb"});
    // Nothing else loses its read-only bit: the pristine copy keeps it.
    QCOMPARE(QFileInfo(path("Backup/Database_uk_origin.lbx")).permissions() & 0x7077, readOnly);

    // Through a link the file pointed at is not touched: the restore is refused.
    QVERIFY(writeAll(path("elsewhere.mdb"), "another file"));
    QVERIFY(QFile::setPermissions(path("elsewhere.mdb"), readOnly));
    // QFile::link does not replace an existing name, so the restored file has to go first.
    QVERIFY(QFile::remove(path("Data/Database_uk.mdb")));
    QVERIFY(QFile::link(path("elsewhere.mdb"), path("Data/Database_uk.mdb")));
    QVERIFY(!restorePristineDatabase(path("Backup/Database_uk_origin.lbx"), path("Data/Database_uk.mdb")).isEmpty());
    QCOMPARE(QFileInfo(path("elsewhere.mdb")).permissions() & 0x7077, readOnly);
    QCOMPARE(readAll(path("elsewhere.mdb")), QByteArray("another file"));
}

// The restored mode is the old one with the owner's write bit 0200 added: 0444 gives 0644, 02440
// gives 02640, and 02664 has the bit already and stays as it is.
void TestDatabaseMaintenance::restoreLeavesOtherLinksOfTheOldFileAlone_data()
{
    QTest::addColumn<uint>("mode");     // the database's, and so its back-up's
    QTest::addColumn<uint>("restored"); // the restored database's
    QTest::newRow("read-only") << 0444u << 0644u;
    QTest::newRow("read-only, setgid") << 02440u << 02640u;
    QTest::newRow("writable, setgid") << 02664u << 02664u;
}

// A back-up hard-linked to the database keeps its contents and its mode: the restore gives the
// name to a new file and never changes the old one. The new file keeps the database's own bits.
void TestDatabaseMaintenance::restoreLeavesOtherLinksOfTheOldFileAlone()
{
    QFETCH(uint, mode);
    QFETCH(uint, restored);
    const QByteArray pristine = writeSoundPristine(path("Backup/Database_uk_origin.lbx"));
    QVERIFY(writeAll(path("Data/Database_uk.mdb"), "the user's rows"));
    const QByteArray database = QFile::encodeName(path("Data/Database_uk.mdb"));
    const QByteArray backUp = QFile::encodeName(path("mine.mdb"));
    // Both names now lead to one file, so writing into the database in place would change the
    // back-up too.
    QCOMPARE(::link(database.constData(), backUp.constData()), 0);
    // Set through one name, the mode holds for both. The plain system call is used because Qt's
    // permission flags have no setgid bit.
    QCOMPARE(::chmod(database.constData(), mode_t(mode)), 0);

    QCOMPARE(restorePristineDatabase(path("Backup/Database_uk_origin.lbx"), path("Data/Database_uk.mdb")), QString());
    QCOMPARE(readAll(path("Data/Database_uk.mdb")), pristine);
    QCOMPARE(readAll(path("mine.mdb")), QByteArray("the user's rows"));
    struct stat st;
    QCOMPARE(::stat(backUp.constData(), &st), 0);
    // 07777 cuts off the file type and keeps the setuid, setgid and sticky bits along with the
    // ordinary rights.
    QCOMPARE(uint(st.st_mode & 07777), mode);
    QCOMPARE(::stat(database.constData(), &st), 0);
    QCOMPARE(uint(st.st_mode & 07777), restored);
    QCOMPARE(filesIn(path("Data")), QStringList{"Database_uk.mdb"});
}

// The message has to blame the right side: the pristine copy when it is missing, empty or damaged,
// the database when its file or folder cannot be written.
void TestDatabaseMaintenance::restoreFailuresLeaveDatabaseWhole_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("named"); // the file the message must name
    QTest::newRow("pristine missing") << "pristine missing" << "Backup/Database_uk_origin.lbx";
    QTest::newRow("pristine empty") << "pristine empty" << "Backup/Database_uk_origin.lbx";
    QTest::newRow("read-only folder") << "read-only folder" << "Data/Database_uk.mdb";
    QTest::newRow("read-only file in a read-only folder") << "read-only file and folder" << "Data/Database_uk.mdb";
    QTest::newRow("disk full") << "disk full" << "Data/Database_uk.mdb";
    QTest::newRow("pristine damaged") << "pristine damaged" << "Backup/Database_uk_origin.lbx";
    QTest::newRow("read-only file, pristine damaged") << "read-only file, pristine damaged" << "Backup/Database_uk_origin.lbx";
}

void TestDatabaseMaintenance::restoreFailuresLeaveDatabaseWhole()
{
    QFETCH(QString, failure);
    QFETCH(QString, named);
    const QByteArray current("the database in use, with the user's rows");
    // Every row starts from a sound copy, so the one thing changed below is what makes the restore
    // fail.
    QVERIFY(!writeSoundPristine(path("Backup/Database_uk_origin.lbx")).isEmpty());
    QVERIFY(writeAll(path("Data/Database_uk.mdb"), current));

    FileSizeLimit limit;
    if (failure == QLatin1String("pristine missing")) {
        QVERIFY(QFile::remove(path("Backup/Database_uk_origin.lbx")));
    } else if (failure == QLatin1String("pristine empty")) {
        QVERIFY(writeAll(path("Backup/Database_uk_origin.lbx"), QByteArray()));
    } else if (failure == QLatin1String("pristine damaged")) {
        // Has a size but is no database, so checking for an empty file would not be enough to
        // refuse it.
        QVERIFY(writeAll(path("Backup/Database_uk_origin.lbx"), QByteArray(100000, 'p')));
    } else if (failure == QLatin1String("read-only file, pristine damaged")) {
        // A restore that would let the read-only file give way fails first: the file was never
        // touched, so it keeps its contents and its read-only bit.
        QVERIFY(writeAll(path("Backup/Database_uk_origin.lbx"), QByteArray(100000, 'p')));
        QVERIFY(QFile::setPermissions(path("Data/Database_uk.mdb"), QFileDevice::ReadOwner));
    } else if (failure == QLatin1String("read-only file and folder")) {
        // Refused by the folder's bits, whoever runs the tests; the file keeps its own.
        QVERIFY(QFile::setPermissions(path("Data/Database_uk.mdb"), QFileDevice::ReadOwner));
        // Replacing a file under its name needs write rights on the folder, so clearing the file's
        // own bit would not help here.
        QVERIFY(QFile::setPermissions(path("Data"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    } else if (failure == QLatin1String("read-only folder")) {
        QVERIFY(QFile::setPermissions(path("Data"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        if (QFileInfo(path("Data")).isWritable())
            QSKIP("the account running the tests writes everywhere");
    } else {
        // Works as a full disk as long as the pristine copy is larger than 4096 bytes.
        limit.set(4096);
    }

    const QString message = restorePristineDatabase(path("Backup/Database_uk_origin.lbx"), path("Data/Database_uk.mdb"));
    limit.lift();
    QVERIFY(message.startsWith(QStringLiteral("Impossible to restore the original database: ")));
    QVERIFY2(message.contains(QDir::toNativeSeparators(path(named))), qPrintable(message));
    QCOMPARE(readAll(path("Data/Database_uk.mdb")), current);
    QCOMPARE(filesIn(path("Data")), QStringList{"Database_uk.mdb"});
    // Matches the two rows that made the file read-only, not the one for the folder. Their file
    // must still be read-only, so no write right given along the way may be left behind.
    if (failure.startsWith(QLatin1String("read-only file")))
        QCOMPARE(QFileInfo(path("Data/Database_uk.mdb")).permissions() & 0x7077, QFileDevice::Permissions(QFileDevice::ReadOwner));
}

// The settings hold "settings0pass". In the first row neither file opens with it; in the second
// the pristine copy does, so a reinstall would lead to a database the program can open.
void TestDatabaseMaintenance::passwordOpeningNeitherFileIsNamed_data()
{
    QTest::addColumn<QString>("copyPassword"); // the pristine copy's; the database has "written0pass"
    QTest::addColumn<bool>("question");        // the reinstall is offered
    QTest::newRow("settings wrong for both") << "written0pass" << false;
    QTest::newRow("database alone refuses it") << "settings0pass" << true;
}

void TestDatabaseMaintenance::passwordOpeningNeitherFileIsNamed()
{
    QFETCH(QString, copyPassword);
    QFETCH(bool, question);
    QString error;
    QVERIFY(QDir().mkpath(path("Data")) && QDir().mkpath(path("Backup")));
    QVERIFY2(writeDatabase(path("Data/Database_uk.mdb"), QStringLiteral("written0pass"), emptyReferenceTables(), &error),
             qPrintable(error));
    QVERIFY2(writeDatabase(path("Backup/Database_uk_origin.lbx"), copyPassword, emptyReferenceTables(), &error),
             qPrintable(error));
    ProgramSettings settings;
    settings.databasePassword = QStringLiteral("settings0pass");
    setProgramSettings(settings);
    // Taken before the opening, to show that neither outcome changes the database.
    const QByteArray database = readAll(path("Data/Database_uk.mdb"));

    QList<QPair<QString, int>> messages;
    // Stands in for the dialog, records each message with its style and answers No, which is what
    // turns an offered reinstall into Declined.
    Prompt::setHandler([&messages](const QString &text, int style) {
        messages.append({text, style});
        return int(vbNo);
    });
    const OpenDatabaseResult result = OpenDatabase(m_dir->path());
    // Must come before the checks: the handler refers to the local list, and a failed check would
    // leave the function with it still installed.
    Prompt::resetHandler();

    QCOMPARE(messages.size(), 1);
    QCOMPARE(readAll(path("Data/Database_uk.mdb")), database);
    if (question) {
        QCOMPARE(result, OpenDatabaseResult::Declined);
        // The Yes and No buttons in the style are what mark the message as a question.
        QCOMPARE(messages.first().second, int(vbCritical + vbYesNo));
        return;
    }
    QCOMPARE(result, OpenDatabaseResult::PasswordRefused);
    QCOMPARE(messages.first().second, int(vbCritical)); // no reinstall offered
    const QString text = messages.first().first;
    // The user is sent to the settings file, where the password in use comes from.
    QVERIFY2(text.contains(QDir::toNativeSeparators(path("labrik.conf"))), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("password")), qPrintable(text));
    // A reinstall would bring in a copy that refuses the same password, so the text must not hint
    // at one.
    QVERIFY2(!text.contains(QStringLiteral("damaged")) && !text.contains(QStringLiteral("reinstall")), qPrintable(text));
}

// The correction is taken off the stored count: 250 - 4 = 246. A count held as a floating-point
// number prints without decimals, so 418.0 - 1 gives 417.
void TestDatabaseMaintenance::counts_data()
{
    QTest::addColumn<QVariant>("count");
    QTest::addColumn<int>("correction");
    QTest::addColumn<QString>("text");
    QTest::newRow("proton NMR") << QVariant(250) << 4 << "246";
    QTest::newRow("carbon NMR") << QVariant(418.0) << 1 << "417";
    QTest::newRow("plain") << QVariant(qint16(118)) << 0 << "118";
    QTest::newRow("zero") << QVariant(0) << 0 << "0";
    QTest::newRow("unset") << QVariant() << 0 << unknownValueText;
    // With no count there is nothing to correct; treating it as zero would show -4.
    QTest::newRow("unset, corrected") << QVariant() << 4 << unknownValueText;
}

void TestDatabaseMaintenance::counts()
{
    QFETCH(QVariant, count);
    QFETCH(int, correction);
    QFETCH(QString, text);
    QCOMPARE(countText(count, correction), text);
}

// Runs without a GUI application, so a test that leads to a prompt has to install a handler first.
// The moc output is included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestDatabaseMaintenance)
#include "tst_database_maintenance.moc"
