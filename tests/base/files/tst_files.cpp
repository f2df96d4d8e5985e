/*
 * Checks file replacement, bounded reading and settings text against real files in a temporary
 * folder, with QSettings as the judge of the settings format. The replacement tests put a hook
 * under replaceFileContents, either a write function that misbehaves or a switch to named
 * temporary files, and a scope guard takes it out again before the next test. The result is then
 * read back from the disk: contents, mode, owner and the folder's listing with hidden names, so
 * that a temporary file left behind fails the test. The settings tests pass text between
 * SettingsText and QSettings in both directions and compare what each of them finds.
 */
#include "files/ReadFile.h"
#include "files/ReplaceFile.h"
#include "files/SettingsText.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QSize>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Labrik;

namespace {
// A file that cannot be opened gives a marker and not empty bytes, so a comparison cannot take a
// missing file for an empty one.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// False when the file cannot be opened or takes fewer bytes than given. The QFile closes on
// return, so the caller can at once look at the file by its path.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Writes at most 7 bytes a call: short writes that a careful writer completes.
qint64 sevenAtATime(int fd, const void *data, size_t size)
{
    return qint64(::write(fd, data, qMin<size_t>(size, 7)));
}

// A file system that fills after 1000 bytes and then answers "no room" as write(2) does.
qint64 fullAfterAThousand(int fd, const void *data, size_t size)
{
    // The hook is a plain function without a context, so the count lives here between calls. A
    // caller that offers 5000 bytes at once gets 1000 back and fails on its next call.
    static qint64 taken = 0;
    if (taken >= 1000) {
        // The count starts again with the failure, so a later use of the hook finds its full 1000
        // bytes of room.
        taken = 0;
        errno = ENOSPC;
        return -1;
    }
    // Cuts the call that would pass the limit: with 900 bytes taken, an offer of 300 is answered
    // with 100.
    const qint64 n = qMin<qint64>(qint64(size), 1000 - taken);
    taken += n;
    return qint64(::write(fd, data, size_t(n)));
}
} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data is no test: it fills the rows for the slot of the same name without the ending, which then
// runs once for each row, so the two names must change together.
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
    void settingsTextReadsAndWritesAsQSettings_data();
    void settingsTextReadsAndWritesAsQSettings();
    void settingsTextKeepsWhatItDoesNotUnderstand();
    void settingsTextReadsTheFileAsQSettings_data();
    void settingsTextReadsTheFileAsQSettings();
    void sectionsNamedLikeTheLooseKeysStayApart_data();
    void sectionsNamedLikeTheLooseKeysStayApart();
    void killDuringTheWriteLeavesNothing();
    void staleTemporariesGoAtTheNextWrite();
    void readOnlyFileIsRefusedOrGivesWay_data();
    void readOnlyFileIsRefusedOrGivesWay();
    void ownerAndGroupStay_data();
    void ownerAndGroupStay();
    void modeComesOnlyFromARegularFile_data();
    void modeComesOnlyFromARegularFile();
};

void TestFiles::replacementCompletesShortWrites()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("target"));
    // At 7 bytes a call the 10,003 bytes take 1429 writes. The different last three bytes show
    // that the tail arrives once and in its place.
    const QByteArray bytes = QByteArray(10'000, 'k') + "end";
    setFileWriteFunctionForTesting(sevenAtATime);
    // A failing QVERIFY or QCOMPARE returns from the function at once, so a plain call at the end
    // would be passed over and the next test would run with this hook.
    const auto restore = qScopeGuard([] { setFileWriteFunctionForTesting(nullptr); });
    QVERIFY(replaceFileContents(path, bytes).ok());
    QCOMPARE(bytesOf(path), bytes);
}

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
    // The answer 0 sets no errno, so the reason cannot come from errno alone, and a writer that
    // merely tried again after it would never end.
    if (zeroWrite)
        setFileWriteFunctionForTesting([](int, const void *, size_t) -> qint64 { return 0; });
    else
        setFileWriteFunctionForTesting(fullAfterAThousand);
    const auto restore = qScopeGuard([] { setFileWriteFunctionForTesting(nullptr); });
    // 5000 bytes are more than the hook takes, so the failure comes when part of the new contents
    // is already written.
    const FileWriteResult result = replaceFileContents(path, QByteArray(5000, 'n'));
    // A full disk has no kind of its own here; it is told from other errors by the text of its
    // reason.
    QCOMPARE(result.kind, FileWriteResult::OtherError);
    QCOMPARE(fileWriteReason(result), QStringLiteral("the disk is full"));
    QCOMPARE(bytesOf(path), QByteArray("the old contents"));
    // The hidden names are listed because the named temporary files begin with a dot; without that
    // flag a partial one would go unseen.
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
    // Declared after dir, the guard runs before dir is destroyed. The other way round the folder
    // would still be a mount point when QTemporaryDir tries to remove it.
    const auto unmount = qScopeGuard([&] { ::umount(mountPoint.constData()); });
    const QString path = dir.filePath(QStringLiteral("options_uk.ini"));
    QVERIFY(writeBytes(path, "1\r\n2\r\n"));
    // 200 KiB cannot fit into the 64 KiB of the mount, whatever is already there.
    const FileWriteResult result = replaceFileContents(path, QByteArray(200 * 1024, 'x'));
    QVERIFY(!result.ok());
    QCOMPARE(fileWriteReason(result), QStringLiteral("the disk is full"));
    QCOMPARE(bytesOf(path), QByteArray("1\r\n2\r\n"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("options_uk.ini")});
    // What fits is still written whole.
    QVERIFY(replaceFileContents(path, QByteArray(16 * 1024, 'y')).ok());
    // The new 16 KiB find room only if the failed attempt gave back the space it had filled.
    QCOMPARE(bytesOf(path), QByteArray(16 * 1024, 'y'));
}

void TestFiles::readsOnlySmallRegularFiles_data()
{
    // The word says what the test puts at the path; the second column says whether readSmallFile
    // may accept it.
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
    // "missing" matches no branch, so nothing is made at the path. The large file has 1025 bytes,
    // one more than the cap of 1024 passed below.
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
    // The kind of file has to be known before the reading starts: opening a pipe that has no
    // writer blocks, and /dev/zero reports a size of 0 yet never ends, so a check of the size
    // alone would let it through.
    QCOMPARE(readSmallFile(path, 1024, &bytes, &error), read);
    // The error text is empty exactly when the read succeeds, so a refusal without a reason fails
    // too.
    QCOMPARE(error.isEmpty(), read);
    if (read)
        QCOMPARE(bytes, QByteArray("small"));
}

void TestFiles::settingsTextReadsAndWritesAsQSettings_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "Options/Show Tips at Startup" << "1";
    QTest::newRow("no section") << "Loose" << "value";
    // A section of this name is written as [%General], since [General] stands for the keys without
    // a section.
    QTest::newRow("section named General") << "General/x" << "y";
    // Only the first slash parts section and key; QSettings writes the second one as a backslash
    // inside the key.
    QTest::newRow("deep key") << "CLSID/{00000000-0000-0000-0000-000000000001}/InprocServer32" << "/opt/lib/libQorXp.so";
    // Without quotes around the value, QSettings would read the comma as the border between two
    // items of a list.
    QTest::newRow("comma") << "Paths/Bitmap" << "/opt/lib/libQorXp.so,30006";
    QTest::newRow("semicolon and equals") << "A/b" << "x;y=z";
    QTest::newRow("quotes and backslashes") << "A/b" << "say \"C:\\Tools\\\"";
    QTest::newRow("blanks at the ends") << "A/b" << "  padded  ";
    QTest::newRow("control characters") << "A/b" << "line\nnext\tand\x01a";
    // A leading @ introduces a typed value such as @Size(1 2), so plain text that begins with it
    // has to be escaped.
    QTest::newRow("at sign") << "A/b" << "@String(not one)";
    QTest::newRow("non-ASCII") << "Ünits/µ°" << "20 °C, 1 µL";
    QTest::newRow("odd key characters") << "Odd/a b%c\\d" << "v";
    QTest::newRow("empty") << "A/b" << "";
}

// Both ways: what QSettings wrote reads back the same here, and what is written here reads back the
// same in QSettings, other keys of the file untouched.
void TestFiles::settingsTextReadsAndWritesAsQSettings()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    {
        // The inner block ends the life of this object, and its destructor writes the changes to
        // the file. Without the block, bytesOf could read the file before they are there.
        QSettings written(path, QSettings::IniFormat);
        written.setValue(QStringLiteral("Other/kept"), QStringLiteral("yes"));
        written.setValue(key, value);
    }
    const SettingsText read = SettingsText::fromText(bytesOf(path));
    // The row with the empty value needs this: comparing values alone could not tell an empty
    // entry from an absent one.
    QVERIFY(read.contains(key));
    QCOMPARE(read.value(key), value);
    QCOMPARE(read.value(QStringLiteral("Other/kept")), QStringLiteral("yes"));

    // Starts from nothing and not from the text read above, so that each byte written comes from
    // toText and none is carried over from QSettings.
    SettingsText mine;
    mine.setValue(QStringLiteral("Other/kept"), QStringLiteral("yes"));
    mine.setValue(key, value);
    QVERIFY(writeBytes(path, mine.toText()));
    const QSettings back(path, QSettings::IniFormat);
    QCOMPARE(back.value(key).toString(), value);
    QCOMPARE(back.value(QStringLiteral("Other/kept")).toString(), QStringLiteral("yes"));
    QCOMPARE(SettingsText::fromText(mine.toText()).value(key), value);
}

// Values that are no text (a size, a list) pass through untouched; lines that are no setting count
// for nothing, as in QSettings.
void TestFiles::settingsTextKeepsWhatItDoesNotUnderstand()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    {
        QSettings written(path, QSettings::IniFormat);
        written.setValue(QStringLiteral("Bag/size"), QSize(1, 2));
        written.setValue(QStringLiteral("Bag/list"), QStringList{"a", "b", "c"});
        written.setValue(QStringLiteral("Other/x"), 1);
    }
    // Both added lines stand before the first section header: one is a comment, the other has no
    // equals sign.
    SettingsText settings = SettingsText::fromText("; a comment\nnot a setting\n" + bytesOf(path));
    QCOMPARE(settings.allKeys(), (QStringList{"Bag/list", "Bag/size", "Other/x"}));
    QCOMPARE(settings.value(QStringLiteral("Bag/list")), QString()); // several values, as QSettings reads it
    // A bare section name removes the keys below it, here Other/x, as the last check confirms.
    settings.remove(QStringLiteral("Other"));
    QVERIFY(writeBytes(path, settings.toText()));
    const QSettings back(path, QSettings::IniFormat);
    // Read back with their types, the size and the list show that their text was carried over as
    // it stood and not turned into plain strings.
    QCOMPARE(back.value(QStringLiteral("Bag/size")).toSize(), QSize(1, 2));
    QCOMPARE(back.value(QStringLiteral("Bag/list")).toStringList(), (QStringList{"a", "b", "c"}));
    QVERIFY(!back.contains(QStringLiteral("Other/x")));
}

void TestFiles::settingsTextReadsTheFileAsQSettings_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<QByteArray>>("kept"); // lines no setting, found again after a rewrite
    using Lines = QList<QByteArray>;
    // This row and the first byte-order mark row already hold the key that the test sets later, so
    // there an existing entry is changed; in the other rows a new one is added.
    QTest::newRow("bare CR line ends") << QByteArray("[Options]\rShow Tips at Startup=1\rOther=2\r[B]\ry=3") << Lines{};
    QTest::newRow("CR LF and LF CR") << QByteArray("[A]\r\nx=1\n\ry=2\r\n") << Lines{};
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF[Options]\nShow Tips at Startup=1\nx=2\n") << Lines{};
    // A backslash before a line end joins the next line on, with CR LF taken as one end: x is
    // onetwo and y is threefour.
    QTest::newRow("continued lines") << QByteArray("[A]\nx=one\\\ntwo\ny=3\\\r\nfour\r\nz=5\n") << Lines{};
    // Two CRs are no pair. The backslash takes the first and the second ends the line, so x=a and
    // y=1 stay separate entries, and the b line holds no setting.
    QTest::newRow("backslash and CR at the end of lines") << QByteArray("[A]\nx=a\\\r\ry=1\nb\\\r\rz=2\n") << Lines{"b\\\r"};
    QTest::newRow("quoted over two lines") << QByteArray("[A]\nz=\"a\nb\"\nw=4\n") << Lines{};
    // QSettings knows only the semicolon as a comment sign. #c=1 is therefore a setting with the
    // key #c, while a hash line without an equals sign is no setting.
    QTest::newRow("hash lines") << QByteArray("# my settings\n[A]\n#c=1\n# a note\nx=1\n") << Lines{"# my settings", "# a note"};
    // Outside quotes a semicolon also ends a value, so x is 1; inside them it is text, so y is
    // a;b.
    QTest::newRow("semicolon comments") << QByteArray("; top\n[A]\n  ; indented\nx=1 ; after\ny=\"a;b\" ; after\n")
                                        << Lines{"; top", "; indented"};
    // An equals sign within quotes does not count. In a;b=c the semicolon cuts the line off before
    // the equals sign, which leaves a bare a.
    QTest::newRow("lines without a setting") << QByteArray("[A]\nnot a setting\nx=1\n\"q=1\"\na;b=c\n")
                                             << Lines{"not a setting", "\"q=1\"", "a"};
    // The open quote swallows the rest of the file, [B] and y=2 included. A new section written
    // after it would be swallowed too, so the changed setting must go in front.
    QTest::newRow("quote open to the end") << QByteArray("[A]\nx=1\nnote \"open\n[B]\ny=2") << Lines{"note \"open\n[B]\ny=2"};
    QTest::newRow("quote open to the end, in a section of keys QSettings cannot look up")
        << QByteArray("[\\A]\nx=\"open\ny=1") << Lines{"x=\"open\ny=1"};
    QTest::newRow("value open to the end") << QByteArray("[A]\nx=\"abc\ny=2\n") << Lines{};
    QTest::newRow("backslash at the end") << QByteArray("[A]\nx=abc \\") << Lines{};
    // In a, \xe9 and \x4e2d are hexadecimal and \101 is octal for A. In c an escaped line feed
    // stands between the two bytes of a UTF-8 é. In f no digit follows the \x, and in g more than
    // four do.
    QTest::newRow("escapes") << QByteArray("[A]\na=\\xe9\\x4e2d\\101\nb=\\q\\zx\nc=a\xc3\\n\xa9z\nd=\"a\" b \ne= x\\  \nf=\\x\ng=\\x1F600\n")
                             << Lines{};
    // Here x and l are keys without a section, for [GENERAL] means the same as [General], while k
    // and m belong to the sections general and General.
    QTest::newRow("sections named General") << QByteArray("x=0\n[%general]\nk=1\n[GENERAL]\nl=2\n[%General]\nm=3\n") << Lines{};
    // QSettings strips surplus slashes from a key before it looks it up, so a name that is empty
    // or has a slash at its end is listed but never found. Such lines count as no setting, yet
    // they must stay in the file.
    QTest::newRow("keys QSettings cannot look up") << QByteArray("[A]\n=5\n/b//=1\nok=1\n[]\nc=1\n[D\\]\ne=1\n")
                                                   << Lines{"=5", "/b//=1", "c=1", "e=1"};
    // The second [A] continues the first, and its x=2 takes the place of x=1. The last header has
    // no keys and so adds none.
    QTest::newRow("a key twice") << QByteArray("[A]\nx=1\n[B]\ny=1\n[A]\nx=2\n[A\\x]\n") << Lines{};
    QTest::newRow("section lines out of shape") << QByteArray("[B\nx=1\n  [C]  junk\ny=2\n") << Lines{};
    QTest::newRow("lists and other values") << QByteArray("[A]\ng=a, b\ns=@Size(1 2)\nt=@String(x)\n") << Lines{};
    // A form feed before the bracket keeps the line from being a header, so y stays in section A.
    // \f[D]w=4 has an equals sign and is thus a setting, which is why it is not among the kept
    // lines.
    QTest::newRow("form feed and vertical tab before a section header")
        << QByteArray("[A]\nx=1\n\f[B]\ny=2\n\v[C]\nz=3\n\f[D]w=4\n; note\n\f[E]\nv=5\n") << Lines{"\f[B]", "\v[C]", "\f[E]"};
    QTest::newRow("byte-order mark followed by blanks") << QByteArray("\xEF\xBB\xBF \tkey  =1\n[A]\nb=2\n") << Lines{};
    QTest::newRow("byte-order mark followed by a form feed") << QByteArray("\xEF\xBB\xBF\f key=1\n  k=2\n") << Lines{};
    QTest::newRow("byte-order mark twice") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF x=1\n") << Lines{};
    QTest::newRow("byte-order mark, blanks, then a new line") << QByteArray("\xEF\xBB\xBF  \n  key=1\n") << Lines{};
    // A backslash in a name stands for a slash, so [Other] with A and the loose key Other\A are
    // both Other/A, and [X\Y] with Z and [X] with Y\Z are both X/Y/Z. QSettings decides which
    // value holds.
    QTest::newRow("one key in two sections")
        << QByteArray("[Other]\nA=1\n[General]\nOther\\A=2\n[X\\Y]\nZ=3\n[X]\nY\\Z=4\nB=5\n[General]\nX\\B=66\n") << Lines{};
}

// Any text is read as QSettings reads it, and a setting changed and written back leaves every other
// entry as QSettings read it and every line that is no setting in the file.
void TestFiles::settingsTextReadsTheFileAsQSettings()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<QByteArray>, kept);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    QVERIFY(writeBytes(path, file));
    QStringList keys;
    QVariantMap values;
    {
        const QSettings theirs(path, QSettings::IniFormat);
        for (const QString &key : theirs.allKeys()) {
            values.insert(key, theirs.value(key));
            // allKeys also lists keys that contains does not find. The list keys has only those
            // that are found and is what SettingsText must show; values has them all and is what
            // QSettings must still list after the rewrite.
            if (theirs.contains(key))
                keys << key;
        }
    }
    keys.sort();
    SettingsText mine = SettingsText::fromText(file);
    QCOMPARE(mine.allKeys(), keys);
    // Sizes and other typed values are passed over here, as SettingsText has no text to give for
    // them; the comparison after the rewrite covers them.
    for (const QString &key : std::as_const(keys))
        if (values[key].typeId() == QMetaType::QString)
            QCOMPARE(mine.value(key), values[key].toString());

    const QString changed = QStringLiteral("Options/Show Tips at Startup");
    mine.setValue(changed, QStringLiteral("0"));
    const QByteArray written = mine.toText();
    for (const QByteArray &line : std::as_const(kept))
        QVERIFY2(written.contains(line), line.constData());
    QVERIFY(writeBytes(path, written));
    // Replaces the old value where the file had this key and adds the key where it did not, so the
    // expected list is right in both cases.
    values.insert(changed, QStringLiteral("0"));
    const QSettings back(path, QSettings::IniFormat);
    QStringList expected = values.keys();
    QStringList found = back.allKeys();
    expected.sort();
    found.sort();
    QCOMPARE(found, expected);
    for (const QString &key : std::as_const(expected))
        QCOMPARE(back.value(key), values[key]);
    // Reading its own output and writing it again changes nothing, so repeated saves do not let
    // the file drift.
    QCOMPARE(SettingsText::fromText(written).toText(), written);
}

void TestFiles::sectionsNamedLikeTheLooseKeysStayApart_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("General") << "General/x";
    QTest::newRow("GeNeral") << "GeNeral/x";
    QTest::newRow("general") << "general/x";
    QTest::newRow("GENERAL") << "GENERAL/x";
    // [%General] already stands for the section General, so a section really called %General needs
    // its percent sign escaped.
    QTest::newRow("%General") << "%General/x";
    QTest::newRow("%general") << "%general/x";
}

// "[General]" holds the keys without a section, whatever the case of its letters; a section of that
// name is written so that it is read back as itself and not as the loose keys, here and in QSettings.
void TestFiles::sectionsNamedLikeTheLooseKeysStayApart()
{
    QFETCH(QString, key);
    SettingsText mine;
    // Both entries end in the same name x, so if the section were taken for the loose keys, one
    // value would overwrite the other.
    mine.setValue(QStringLiteral("x"), QStringLiteral("loose"));
    mine.setValue(key, QStringLiteral("in a section"));
    const SettingsText again = SettingsText::fromText(mine.toText());
    QCOMPARE(again.allKeys(), mine.allKeys());
    QCOMPARE(again.value(key), QStringLiteral("in a section"));
    QCOMPARE(again.value(QStringLiteral("x")), QStringLiteral("loose"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    QVERIFY(writeBytes(path, mine.toText()));
    const QSettings back(path, QSettings::IniFormat);
    QCOMPARE(back.value(key).toString(), QStringLiteral("in a section"));
    QCOMPARE(back.value(QStringLiteral("x")).toString(), QStringLiteral("loose"));
}

// A child process replaces the file with writes slowed down and is killed in the middle of them:
// the old file stays whole and no temporary file is left in the folder.
void TestFiles::killDuringTheWriteLeavesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("options_uk.ini"));
    QVERIFY(writeBytes(path, "the old contents"));
    int started[2];
    QCOMPARE(::pipe(started), 0);
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The hook must be a plain function pointer, so its lambda can capture nothing; the pipe's
        // write end reaches it through this static.
        static int signal;
        signal = started[1];
        setFileWriteFunctionForTesting([](int fd, const void *data, size_t size) -> qint64 {
            // One byte goes to the parent ahead of each write, and the pause then stretches the
            // time in which the kill can fall.
            const char mark = 'w';
            (void)::write(signal, &mark, 1);
            ::usleep(20'000);
            // At 16 bytes a call, 64 KiB take 4096 writes with 20 ms before each, over 80 seconds
            // in all, so the child is still far from done when the parent kills it.
            return qint64(::write(fd, data, qMin<size_t>(size, 16)));
        });
        // If the call does return, the child leaves by _exit, which runs no destructors; otherwise
        // its copy of dir would delete the folder the parent is still checking.
        replaceFileContents(path, QByteArray(64 * 1024, 'n'));
        ::_exit(0);
    }
    char mark = 0;
    // The third mark comes after two finished writes, so the temporary file already holds data
    // when the signal is sent.
    for (int writes = 0; writes < 3; ++writes)
        QCOMPARE(::read(started[0], &mark, 1), ssize_t(1));
    ::kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is gone and its descriptors are closed; only then is the folder in its
    // final state.
    QCOMPARE(::waitpid(child, &status, 0), child);
    ::close(started[0]);
    ::close(started[1]);
    // Tells a child that was killed from one that finished by itself, in which case the checks
    // below would prove nothing.
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(bytesOf(path), QByteArray("the old contents"));
    // An unnamed temporary file disappears with its last descriptor, so the death of the child is
    // enough to clear it away.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{QStringLiteral("options_uk.ini")});
}

// Where a kill can leave a named temporary file, the next write of the same file removes the old
// ones it made, and nothing else: names of the same shape that it does not make stay.
void TestFiles::staleTemporariesGoAtTheNextWrite()
{
    // Forces named temporary files, as only these can outlive the process that made them.
    setUnnamedTemporaryFilesForTesting(false);
    const auto restore = qScopeGuard([] { setUnnamedTemporaryFilesForTesting(true); });
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QString path = folder.filePath(QStringLiteral("Database_uk.mdb"));
    QVERIFY(writeBytes(path, "old"));
    // This name has the exact shape of the program's own and is spared only for its age: it keeps
    // its fresh time, as the file of a write still under way would.
    const QString young = QStringLiteral(".Database_uk.mdb.labrik-replace-00000000000000ff.tmp");
    const QStringList stale{QStringLiteral(".Database_uk.mdb.labrik-replace-0123456789abcdef.tmp"),
                            QStringLiteral(".Database_uk.mdb.labrik-replace-0000000000000000.tmp")};
    // The user's own files, however close to the shape of the program's names.
    const QStringList kept{young,
                           QStringLiteral(".Database_uk.mdb.notes"),
                           QStringLiteral(".Database_uk.mdb.backup.tmp"),
                           QStringLiteral(".Database_uk.mdb.1x2y3z.tmp"),
                           QStringLiteral(".other.ini.labrik-replace-0123456789abcdef.tmp"),
                           QStringLiteral(".Database_uk.mdb.labrik-replace-0123456789ABCDEF.tmp"),
                           QStringLiteral(".Database_uk.mdb.labrik-replace-0123456789abcde.tmp"),
                           QStringLiteral(".Database_uk.mdb.labrik-replace-0123456789abcdef0.tmp"),
                           QStringLiteral(".Database_uk.mdb.labrik-replace-0123456789abcdeg.tmp"),
                           QStringLiteral(".Database_uk.mdb.labrik-replace-0123456789abcdef.tmp.txt"),
                           QStringLiteral("Database_uk.mdb.labrik-replace-0123456789abcdef.tmp")};
    const QDateTime hourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    for (const QString &name : stale + kept) {
        QVERIFY(writeBytes(folder.filePath(name), "partial"));
        // The names that differ in shape are made an hour old as well, so age cannot be what saves
        // them. They miss by little: capital digits, 15 or 17 digits instead of 16, a g among
        // them, an added ending or no leading dot.
        if (name != young) {
            QFile f(folder.filePath(name));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(hourAgo, QFileDevice::FileModificationTime));
        }
    }
    QVERIFY(replaceFileContents(path, "new").ok());
    QCOMPARE(bytesOf(path), QByteArray("new"));
    // What remains is the target and the whole kept list, the young file included; the two stale
    // names must be gone.
    QStringList expected = kept;
    expected << QStringLiteral("Database_uk.mdb");
    expected.sort();
    QStringList found = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    found.sort();
    QCOMPARE(found, expected);
}

void TestFiles::readOnlyFileIsRefusedOrGivesWay_data()
{
    QTest::addColumn<bool>("replace");
    QTest::addColumn<bool>("unnamed");
    QTest::newRow("refused, unnamed temporary") << false << true;
    QTest::newRow("refused, named temporary") << false << false;
    QTest::newRow("gives way, unnamed temporary") << true << true;
    QTest::newRow("gives way, named temporary") << true << false;
}

// A read-only file is refused, or gives its name to a new file its owner may write. Either way
// the old file itself is never changed: another name linked to it keeps its contents and mode.
void TestFiles::readOnlyFileIsRefusedOrGivesWay()
{
    QFETCH(bool, replace);
    QFETCH(bool, unnamed);
    setUnnamedTemporaryFilesForTesting(unnamed);
    const auto restore = qScopeGuard([] { setUnnamedTemporaryFilesForTesting(true); });
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Database_uk.mdb"));
    const QString other = dir.filePath(QStringLiteral("mine.mdb"));
    QVERIFY(writeBytes(path, "old"));
    // A hard link is a second name for the same file, so new contents written in place, or a
    // changed mode, would show under mine.mdb too.
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0440), 0);

    const FileWriteResult result = replaceFileContents(path, "new", replace ? ReadOnlyFile::Replace : ReadOnlyFile::Refuse);
    // Renaming over a file needs no write permission on the file itself, so the system would not
    // stop the replacement; the refusal has to come from a look at the mode.
    QCOMPARE(result.kind, replace ? FileWriteResult::Written : FileWriteResult::ReadOnly);
    QCOMPARE(bytesOf(path), QByteArray(replace ? "new" : "old"));
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The new file takes the old mode with the owner's write bit added, 0440 becoming 0640. The
    // mask 07777 leaves out the bits for the type of file.
    QCOMPARE(st.st_mode & 07777, mode_t(replace ? 0640 : 0440));
    QCOMPARE(bytesOf(other), QByteArray("old"));
    QCOMPARE(::stat(QFile::encodeName(other).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0440));
    QStringList found = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    found.sort();
    QCOMPARE(found, (QStringList{QStringLiteral("Database_uk.mdb"), QStringLiteral("mine.mdb")}));
}

// The class declared above is all this main needs, so the slots defined below it run as well.
QTEST_GUILESS_MAIN(TestFiles)
void TestFiles::ownerAndGroupStay_data()
{
    QTest::addColumn<bool>("unnamed");
    QTest::newRow("unnamed temporary file") << true;
    QTest::newRow("named temporary file") << false;
}

// A save by the superuser in a user's folder leaves the user's file theirs, with its mode.
void TestFiles::ownerAndGroupStay()
{
    if (::geteuid() != 0)
        QSKIP("giving a file to another user needs root");
    QFETCH(bool, unnamed);
    setUnnamedTemporaryFilesForTesting(unnamed);
    const auto restore = qScopeGuard([] { setUnnamedTemporaryFilesForTesting(true); });
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("options_uk.ini"));
    const QByteArray name = QFile::encodeName(path);
    QVERIFY(writeBytes(path, "old"));
    // A file newly made by root would belong to root, so these ids can be found again only if the
    // replacement hands them on. chown takes plain numbers and needs no such user on the machine.
    QCOMPARE(::chown(name.constData(), 4321, 8765), 0);
    QCOMPARE(::chmod(name.constData(), 0640), 0);

    QVERIFY(replaceFileContents(path, "new").ok());
    QCOMPARE(bytesOf(path), QByteArray("new"));
    struct stat st;
    QCOMPARE(::stat(name.constData(), &st), 0);
    QCOMPARE(st.st_uid, uid_t(4321));
    QCOMPARE(st.st_gid, gid_t(8765));
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
}

void TestFiles::modeComesOnlyFromARegularFile_data()
{
    QTest::addColumn<QString>("linkedTo"); // empty: a regular file 0640 in the file's place
    QTest::addColumn<bool>("keepsMode");
    QTest::newRow("regular file") << QString() << true;
    QTest::newRow("link to a device node") << QStringLiteral("/dev/null") << false;
    // The link's target is a relative name, so it leads to the file of that name in the same
    // temporary folder.
    QTest::newRow("link to a 0777 file") << QStringLiteral("open-to-all") << false;
    QTest::newRow("link to nothing") << QStringLiteral("missing") << false;
}

// A link in the file's place gives way to a new file with the mode of any new file, not with the
// mode of what the link points to; what it points to stays as it was.
void TestFiles::modeComesOnlyFromARegularFile()
{
    QFETCH(QString, linkedTo);
    QFETCH(bool, keepsMode);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Database_uk.mdb"));
    const QByteArray name = QFile::encodeName(path);
    const QString open = dir.filePath(QStringLiteral("open-to-all"));
    QVERIFY(writeBytes(open, "other"));
    QCOMPARE(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    if (linkedTo.isEmpty()) {
        QVERIFY(writeBytes(path, "old"));
        QCOMPARE(::chmod(name.constData(), 0640), 0);
    } else {
        QCOMPARE(::symlink(QFile::encodeName(linkedTo).constData(), name.constData()), 0);
    }
    // Fixes the mode of any new file at 0666 without 022, that is 0644, whatever the caller's
    // mask. This differs from 0640 and 0777, so the mode shows where it came from.
    const mode_t mask = ::umask(022);
    const auto restore = qScopeGuard([mask] { ::umask(mask); });

    QVERIFY(replaceFileContents(path, "new").ok());
    struct stat st;
    // lstat looks at the name itself. stat would follow a link still in place and could report the
    // regular file behind it.
    QCOMPARE(::lstat(name.constData(), &st), 0);
    QVERIFY(S_ISREG(st.st_mode));
    QCOMPARE(st.st_mode & 07777, mode_t(keepsMode ? 0640 : 0644));
    QCOMPARE(bytesOf(path), QByteArray("new"));
    // If the replacement had written through the link, the new contents would be here.
    QCOMPARE(bytesOf(open), QByteArray("other"));
    QCOMPARE(::stat(QFile::encodeName(open).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0777));
}

#include "tst_files.moc"
