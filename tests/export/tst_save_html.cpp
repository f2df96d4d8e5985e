/*
 * Runs the save-as-HTML command against real files in temporary folders, with scripted functions
 * standing in for the save dialog and the message boxes. A test builds an ExportView, hands it to
 * run() with a callback that returns the page bytes, then checks the result, the texts shown and
 * what is left on disk. The callback doubles as a hook: it runs after the checks on the target and
 * before the writing, so a test can change the file or folder in between. Locks, file size limits
 * and file system user ids come from Linux calls. Changes to process or thread state are undone by
 * scope guards, because the later tests share the process.
 */
#include "files/ReplaceFile.h"
#include "export/SaveHtml.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Labrik;

Q_DECLARE_METATYPE(ExportView)
Q_DECLARE_METATYPE(HtmlWriter)

namespace {

// Compared letter for letter with what the command shows. The read-only message expected in
// failuresWhileWriting ends "in a different folder", this one "in different folder", so one
// constant cannot serve both.
const QString kReadOnlyText = QStringLiteral(
    "Impossible to save 'page.htm'. The file already exists and has a read-only attribute. Save it with a different "
    "name or in different folder.");
const QString kInUseText = QStringLiteral(
    "Impossible to save 'page.htm'. The file is in use. Save it with a different name or in a different folder.");
const QString kReplaceText = QStringLiteral("The file 'page.htm' already exists. Replace existing file?");

ExportView solvents(int tab, const QString &caption)
{
    ExportView v;
    v.page = ExportView::Solvents;
    v.pageName = QStringLiteral("Solvents");
    v.solventTab = tab;
    v.tabCaption = caption;
    return v;
}

// pageName is "Other" for pages apart from Elements. The rows that expect "Biochemistry" or
// "Constants and Units" therefore show that those names come from the page value and not from
// pageName.
ExportView page(ExportView::Page p, bool irTable = false)
{
    ExportView v;
    v.page = p;
    v.pageName = p == ExportView::Elements ? QStringLiteral("Elements") : QStringLiteral("Other");
    v.irTableShown = irTable;
    return v;
}

// Answers the save dialog and the message boxes from scripts and records what they were shown.
struct Dialogs {
    QStringList names;       // what the user picks, in turn; an empty entry cancels
    QList<int> answers;      // answers to Yes/No questions, in turn
    QStringList startPaths;  // where each showing of the save dialog started
    QStringList messages;
    QList<int> styles;

    // Both functions capture this, so the Dialogs object must stay in place and outlive the
    // command made from it.
    SaveHtmlCommand command()
    {
        return SaveHtmlCommand(
            [this](const QString &startPath, const SaveFilter &filter) -> std::optional<QString> {
                // Recorded before the filter is looked at, so a showing with the wrong filter
                // still counts. It then acts as a cancel, and a test that expects a save fails on
                // its outcome.
                startPaths << startPath;
                if (filter.description != QLatin1String("Page Web (*.htm; *.html)")
                    || filter.patterns != QLatin1String("*.htm;*.html"))
                    return std::nullopt;
                // An empty entry is not taken off the list, so it cancels the following showings
                // too, until names is set again. A used-up list cancels as well, which keeps a
                // command that reopens the dialog from looping.
                if (names.isEmpty() || names.first().isEmpty())
                    return std::nullopt;
                return names.takeFirst();
            },
            [this](const QString &text, int style) {
                messages << text;
                styles << style;
                // The low four bits of the style tell a Yes/No question from a plain message.
                // Style 52 is 0x34, and 0x34 & 0x0F is 4, so it takes the next scripted answer;
                // style 48 is 0x30, which gives 0, so the box returns 1 and no answer is used up.
                // A question with no answer left also gets 1, which is neither the 6 nor the 7
                // that the tests use for yes and no.
                return (style & 0x0F) == 4 && !answers.isEmpty() ? answers.takeFirst() : 1;
            });
    }
};

// The marker text keeps a file that cannot be opened apart from an empty one, which gives an empty
// array.
QByteArray contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A failing QVERIFY or QCOMPARE marks the test as failed but returns from this helper alone; the
// calling test goes on. The file is closed, and its buffer flushed, when f goes out of scope, so
// the caller can read it at once.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The folder holds exactly these names: no temporary file left behind.
QStringList entries(const QString &folder)
{
    // Hidden is needed because a leftover temporary file may start with a dot, which a plain
    // listing would skip. Sorting by name gives a fixed order to compare with.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The state the target file is put in before the command runs. Holder acts on the two locks;
// ReadOnly and Empty are set up by replaceChecks itself.
enum class Hold { Nothing, WholeFileLock, RecordLock, ReadOnly, Empty };

// Keeps a lock on a file for as long as it lives, as another program would.
struct Holder {
    // Stays -1 when no lock is asked for, and the destructor then has nothing to close.
    int fd = -1;
    Holder(const QString &path, Hold hold)
    {
        if (hold != Hold::WholeFileLock && hold != Hold::RecordLock)
            return;
        // Reading access is enough, since both locks taken below are shared ones. The file must
        // exist already, as there is no O_CREAT.
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (hold == Hold::WholeFileLock) {
            ::flock(fd, LOCK_SH);
        } else {
            // Zeroed, so l_start and l_len are 0: the lock runs from the start to the end of the
            // file, however long it grows. An open file description lock also requires l_pid to be
            // 0. This kind of lock is used because it conflicts with locks taken through another
            // descriptor in the same process; a plain F_SETLK lock would not, and the command
            // under test runs in this very process.
            struct flock lock = {};
            lock.l_type = F_RDLCK;
            lock.l_whence = SEEK_SET;
            ::fcntl(fd, F_OFD_SETLK, &lock);
        }
    }
    // Closing the descriptor releases either kind of lock, since no duplicate of it is made here.
    ~Holder()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

// Qt Test pairs a slot with the one of the same name plus "_data" and runs it once per row, so the
// two must be renamed together. QFETCH looks columns up by name and type, and a mismatch shows up
// only at run time.
class TestSaveHtml : public QObject
{
    Q_OBJECT

private slots:
    void suggestedNames_data();
    void suggestedNames();
    void writerChosenByPageAndTab_data();
    void writerChosenByPageAndTab();
    void extensionRule_data();
    void extensionRule();
    void savesANewFileAndRemembersTheFolder();
    void otherNameGetsItsOwnExtension();
    void replaceChecks_data();
    void replaceChecks();
    void failuresWhileWriting_data();
    void failuresWhileWriting();
    void readOnlyFileOrFolder_data();
    void readOnlyFileOrFolder();
    void replacedFileKeepsItsPermissions();
    void disabledPageShowsNoDialog();
};

void TestSaveHtml::suggestedNames_data()
{
    QTest::addColumn<ExportView>("view");
    QTest::addColumn<QString>("name"); // empty: none, the dialog keeps its last name
    QTest::newRow("solvents, properties") << solvents(1, "Properties") << "Solvents - Properties";
    QTest::newRow("solvents, drying") << solvents(5, "Drying") << "Solvents - Drying";
    QTest::newRow("solvents, cooling") << solvents(6, "Cooling mixtures") << "Solvents - Cooling mixtures";
    QTest::newRow("elements") << page(ExportView::Elements) << "Elements";
    QTest::newRow("constants") << page(ExportView::ConstantsUnits) << "Constants and Units";
    QTest::newRow("biochemistry") << page(ExportView::Biochemistry) << "Biochemistry";
    QTest::newRow("solutions") << page(ExportView::Solutions) << "Solutions";
    QTest::newRow("IR table") << page(ExportView::Spectroscopy, true) << "IR - Table";
    QTest::newRow("spectroscopy, other mode") << page(ExportView::Spectroscopy, false) << QString();
    QTest::newRow("no data page") << page(ExportView::None) << QString();
}

void TestSaveHtml::suggestedNames()
{
    QFETCH(ExportView, view);
    QFETCH(QString, name);
    // An absent name becomes an empty string here, which is how the rows with QString() express
    // "no suggestion".
    QCOMPARE(suggestedName(view).value_or(QString()), name);
}

void TestSaveHtml::writerChosenByPageAndTab_data()
{
    QTest::addColumn<ExportView>("view");
    QTest::addColumn<HtmlWriter>("writer");
    QTest::newRow("tab 1") << solvents(1, "Properties") << HtmlWriter::SolventProperties;
    QTest::newRow("tab 2") << solvents(2, "Miscibility and Polarity") << HtmlWriter::SolventMiscibility;
    QTest::newRow("tab 3") << solvents(3, "NMR") << HtmlWriter::SolventNmr;
    QTest::newRow("tab 4") << solvents(4, "Mass spectrometry") << HtmlWriter::SolventMassSpec;
    QTest::newRow("tab 5") << solvents(5, "Drying") << HtmlWriter::SolventDrying;
    QTest::newRow("tab 6") << solvents(6, "Cooling mixtures") << HtmlWriter::CoolingMixtures;
    // Tabs 0 and 7 lie just outside the range 1 to 6 that has writers, and must give None, not a
    // neighbouring writer.
    QTest::newRow("no tab") << solvents(0, "") << HtmlWriter::None;
    QTest::newRow("tab 7") << solvents(7, "") << HtmlWriter::None;
    QTest::newRow("elements") << page(ExportView::Elements) << HtmlWriter::Elements;
    QTest::newRow("constants") << page(ExportView::ConstantsUnits) << HtmlWriter::ConstantsUnits;
    QTest::newRow("biochemistry") << page(ExportView::Biochemistry) << HtmlWriter::Biochemistry;
    QTest::newRow("solutions") << page(ExportView::Solutions) << HtmlWriter::Solutions;
    QTest::newRow("IR table") << page(ExportView::Spectroscopy, true) << HtmlWriter::IrTable;
    QTest::newRow("spectroscopy, other mode") << page(ExportView::Spectroscopy) << HtmlWriter::None;
    QTest::newRow("no data page") << page(ExportView::None) << HtmlWriter::None;
}

void TestSaveHtml::writerChosenByPageAndTab()
{
    QFETCH(ExportView, view);
    QFETCH(HtmlWriter, writer);
    QCOMPARE(writerFor(view), writer);
}

// The ending must match with its dot and in any case, and it is added to the name, not swapped for
// the old one: "report.txt" becomes "report.txt.htm". "Page.xhtml" ends in "html" but not in
// ".html", so it gets the ending too.
void TestSaveHtml::extensionRule_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("settled");
    QTest::newRow("no extension") << "report" << "report.htm";
    QTest::newRow("other extension") << "report.txt" << "report.txt.htm";
    QTest::newRow(".html") << "Page.html" << "Page.html";
    QTest::newRow(".htm") << "Page.htm" << "Page.htm";
    QTest::newRow(".HTML, any case") << "Page.HTML" << "Page.HTML";
    QTest::newRow(".Htm, any case") << "Page.Htm" << "Page.Htm";
    QTest::newRow("xhtml is not html") << "Page.xhtml" << "Page.xhtml.htm";
    QTest::newRow("html inside the name") << "Page.html.bak" << "Page.html.bak.htm";
    QTest::newRow("bare word htm") << "htm" << "htm.htm";
}

void TestSaveHtml::extensionRule()
{
    QFETCH(QString, chosen);
    QFETCH(QString, settled);
    QCOMPARE(withHtmlExtension(chosen), settled);
}

void TestSaveHtml::savesANewFileAndRemembersTheFolder()
{
    QTemporaryDir dir;
    Dialogs d;
    // One command serves both saves below, because the folder it remembers lives in the object. A
    // fresh command for the second save would not show that the folder was kept.
    SaveHtmlCommand cmd = d.command();
    // Read before the first save, which moves the start folder on to the one chosen.
    const QString start = cmd.startFolder();
    QVERIFY(QFileInfo(start).isDir());

    d.names = {dir.filePath("report")};
    QList<HtmlWriter> written;
    const auto result = cmd.run(solvents(5, "Drying"), [&](HtmlWriter w) {
        written << w;
        // The carriage return is there to show that the bytes reach the disk unchanged, with no
        // line ending conversion.
        return QByteArray("page\r\n");
    });
    QCOMPARE(result.outcome, SaveHtmlCommand::Saved);
    QCOMPARE(result.errorNumber, 0);
    QCOMPARE(result.path, dir.filePath("report.htm"));
    QCOMPARE(written, QList<HtmlWriter>{HtmlWriter::SolventDrying});
    QCOMPARE(contents(dir.filePath("report.htm")), QByteArray("page\r\n"));
    QVERIFY(d.messages.isEmpty());
    // The dialog is offered the start folder plus the suggested name, without an extension; the
    // ending is added to the name picked.
    QCOMPARE(d.startPaths, QStringList{QDir(start).filePath("Solvents - Drying")});
    QCOMPARE(entries(dir.path()), QStringList{"report.htm"});

    // The next save starts where this one went; cancelling writes nothing and says nothing.
    d.names = {QString()};
    const auto cancelled = cmd.run(page(ExportView::Elements), [](HtmlWriter) { return QByteArray("x"); });
    QCOMPARE(cancelled.outcome, SaveHtmlCommand::Cancelled);
    QCOMPARE(d.startPaths.last(), dir.filePath("Elements"));
    QVERIFY(d.messages.isEmpty());
}

void TestSaveHtml::otherNameGetsItsOwnExtension()
{
    QTemporaryDir dir;
    // The typed name exists but the settled name "notes.txt.htm" does not. A check made on the
    // typed name would ask a needless question, and a write to it would destroy the notes.
    writeFile(dir.filePath("notes.txt"), "my notes");
    Dialogs d;
    d.names = {dir.filePath("notes.txt")};
    const auto result = d.command().run(page(ExportView::Solutions), [](HtmlWriter) { return QByteArray("new"); });
    QCOMPARE(result.outcome, SaveHtmlCommand::Saved);
    QVERIFY(d.messages.isEmpty()); // notes.txt.htm did not exist: no question
    QCOMPARE(contents(dir.filePath("notes.txt")), QByteArray("my notes"));
    QCOMPARE(contents(dir.filePath("notes.txt.htm")), QByteArray("new"));
}

void TestSaveHtml::replaceChecks_data()
{
    QTest::addColumn<Hold>("hold");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QByteArray>("after");
    // 1 means the first showing ended in a save; 2 means the command went back to the dialog,
    // where the empty second name cancels it.
    QTest::addColumn<int>("showings");

    const QByteArray old = "old page";
    // The second showing is cancelled wherever the first does not end the command.
    QTest::newRow("replace: yes") << Hold::Nothing << QList<int>{6} << QStringList{kReplaceText} << QByteArray("new page")
                                  << 1;
    QTest::newRow("replace: no, dialog again") << Hold::Nothing << QList<int>{7} << QStringList{kReplaceText} << old << 2;
    // What counts is that the file exists, not that it holds anything.
    QTest::newRow("empty file is asked about too") << Hold::Empty << QList<int>{7} << QStringList{kReplaceText}
                                                   << QByteArray() << 2;
    // The question comes first and the refusal after it, so the user sees two messages in this
    // order. The two lock rows below expect the same order.
    QTest::newRow("read-only: refused after yes") << Hold::ReadOnly << QList<int>{6}
                                                  << QStringList{kReplaceText, kReadOnlyText} << old << 2;
    QTest::newRow("whole-file lock: in use") << Hold::WholeFileLock << QList<int>{6}
                                             << QStringList{kReplaceText, kInUseText} << old << 2;
    QTest::newRow("record lock: in use") << Hold::RecordLock << QList<int>{6} << QStringList{kReplaceText, kInUseText}
                                         << old << 2;
}

void TestSaveHtml::replaceChecks()
{
    QFETCH(Hold, hold);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, messages);
    QFETCH(QByteArray, after);
    QFETCH(int, showings);

    QTemporaryDir dir;
    const QString target = dir.filePath("page.htm");
    writeFile(target, hold == Hold::Empty ? QByteArray() : QByteArray("old page"));
    // Done after writing the old page, since a file without write permission could not be opened
    // for it by a plain account.
    if (hold == Hold::ReadOnly)
        QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // Created once the file exists and kept until the test returns, so the lock covers the whole
    // run. Both locks are advisory and leave contents() free to read the file.
    Holder holder(target, hold);

    Dialogs d;
    d.names = {target, QString()};
    d.answers = answers;
    const auto result = d.command().run(page(ExportView::Biochemistry), [](HtmlWriter) { return QByteArray("new page"); });

    QCOMPARE(d.messages, messages);
    // The first box is the replace question, style 52; whatever follows is a plain message, style
    // 48.
    QCOMPARE(d.styles.first(), 52);
    for (int i = 1; i < d.styles.size(); ++i)
        QCOMPARE(d.styles.at(i), 48);
    QCOMPARE(d.startPaths.size(), showings);
    // Back in the dialog, the page's own name is offered again, not the one typed.
    for (const QString &start : std::as_const(d.startPaths))
        QVERIFY2(start.endsWith(QLatin1String("/Biochemistry")), qPrintable(start));
    QCOMPARE(result.outcome, showings == 1 ? SaveHtmlCommand::Saved : SaveHtmlCommand::Cancelled);
    QCOMPARE(contents(target), after);
    QCOMPARE(entries(dir.path()), QStringList{"page.htm"});
}

void TestSaveHtml::failuresWhileWriting_data()
{
    // A keyword that failuresWhileWriting matches to choose what to break. In each row the target
    // exists and passes the checks, so the error has to come from the writing itself.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("errorNumber");
    QTest::addColumn<QString>("message");
    QTest::newRow("locked after the checks") << "lock" << 70 << "Impossible to save, the file 'page.htm' is in use.";
    QTest::newRow("made read-only after the checks")
        << "read-only" << 75
        << "Impossible to save 'page.htm'. The file already exists and has a read-only attribute. Save it with a "
           "different name or in a different folder.";
    QTest::newRow("file too large half-way") << "size limit" << 57 << "Impossible to save 'page.htm'. File too large.";
    QTest::newRow("folder gone") << "no folder" << 57 << "Impossible to save 'page.htm'. No such file or directory.";
}

void TestSaveHtml::failuresWhileWriting()
{
    QFETCH(QString, failure);
    QFETCH(int, errorNumber);
    QFETCH(QString, message);

    QTemporaryDir dir;
    const QString folder = failure == QLatin1String("no folder") ? dir.filePath("gone") : dir.path();
    QDir().mkpath(folder);
    const QString target = QDir(folder).filePath("page.htm");
    writeFile(target, "old page");

    // Declared outside the callback so that the lock taken there is still held when the command
    // writes.
    std::unique_ptr<Holder> holder;
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);

    Dialogs d;
    // The target is offered twice although one showing is expected: a command that wrongly
    // reopened the dialog would get a usable name and be caught by the count of showings.
    d.names = {target, target};
    d.answers = {6};
    SaveHtmlCommand::Result result;
    {
        // The limit and the signal handling belong to the whole process. They are put back at the
        // end of this block, before the comparisons, which may return early; otherwise later tests
        // would run under the small limit.
        const auto restore = qScopeGuard([&] {
            setrlimit(RLIMIT_FSIZE, &saved);
            signal(SIGXFSZ, SIG_DFL);
        });
        result = d.command().run(page(ExportView::Elements), [&](HtmlWriter) {
            // Between the checks and the writing, the world changes.
            if (failure == QLatin1String("lock"))
                holder = std::make_unique<Holder>(target, Hold::WholeFileLock);
            else if (failure == QLatin1String("read-only"))
                QFile::setPermissions(target, QFileDevice::ReadOwner);
            else if (failure == QLatin1String("size limit")) {
                // Must come before the limit is lowered. By default this signal ends the process;
                // when it is ignored, the write fails with "File too large" instead, which is the
                // text the row expects.
                signal(SIGXFSZ, SIG_IGN);
                rlimit small = saved;
                // Only the soft limit is lowered, so an ordinary account can raise it again
                // afterwards.
                small.rlim_cur = 4096;
                setrlimit(RLIMIT_FSIZE, &small);
            } else if (failure == QLatin1String("no folder")) {
                QFile::remove(target);
                QDir(folder).removeRecursively();
            }
            // 65536 bytes against a limit of 4096, so the write breaks off partway and not at the
            // first byte. That is when a half-written file could be left behind.
            return QByteArray(64 * 1024, 'x');
        });
    }

    QCOMPARE(result.outcome, SaveHtmlCommand::Failed);
    QCOMPARE(result.errorNumber, errorNumber);
    QCOMPARE(d.messages, (QStringList{QStringLiteral("The file 'page.htm' already exists. Replace existing file?"), message}));
    QCOMPARE(d.styles.last(), 48);
    QCOMPARE(d.startPaths.size(), 1); // no second showing after a failed write
    // After a failed write the old page must be whole and alone in its folder. With the folder
    // removed there is nothing left to look at.
    if (failure != QLatin1String("no folder")) {
        QCOMPARE(contents(target), QByteArray("old page"));
        QCOMPARE(entries(folder), QStringList{"page.htm"});
    }
}

void TestSaveHtml::readOnlyFileOrFolder_data()
{
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<bool>("fileReadOnly");
    QTest::addColumn<bool>("folderReadOnly");
    // The temporary folder's path is not known while the rows are built, so the test replaces
    // {folder} before comparing.
    QTest::addColumn<QStringList>("messages"); // {folder}: the folder chosen
    QTest::addColumn<int>("showings");
    const QString folderText = QStringLiteral(
        "Impossible to save 'page.htm': the folder '{folder}' may not be written. Save it in a different folder.");
    // Refused at the checks, and the dialog comes again.
    QTest::newRow("read-only file") << true << true << false << QStringList{kReplaceText, kReadOnlyText} << 2;
    // Refused by the writing, which ends the command: no file is read-only here.
    QTest::newRow("new file, read-only folder") << false << false << true << QStringList{folderText} << 1;
    // The file itself may be written, yet the save is refused: the folder's permission counts even
    // when a file is only replaced.
    QTest::newRow("writable file, read-only folder") << true << false << true
                                                     << QStringList{kReplaceText, folderText} << 1;
}

void TestSaveHtml::readOnlyFileOrFolder()
{
    QFETCH(bool, fileThere);
    QFETCH(bool, fileReadOnly);
    QFETCH(bool, folderReadOnly);
    QFETCH(QStringList, messages);
    QFETCH(int, showings);

    QTemporaryDir dir;
    // A folder inside the temporary one loses its write permission, so the outer folder stays
    // usable for the cleanup.
    const QString folder = dir.filePath("out");
    QVERIFY(QDir().mkpath(folder));
    const QString target = QDir(folder).filePath("page.htm");
    if (fileThere)
        writeFile(target, "old page");
    if (fileReadOnly)
        QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // The temporary folder is removed with what it holds.
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    // The execute permission stays, because without it the files inside could not be reached at
    // all and the test would meet a different error.
    if (folderReadOnly)
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // The superuser writes into any folder: it then saves with the file rights of a plain
    // account, which setfsuid gives this thread alone until the guard takes them back.
    const bool superuser = ::geteuid() == 0;
    // Declared after the folder guard, so it runs first: the superuser's file rights are back
    // before the folder's permissions are changed. It also runs when a check below returns early.
    const auto rights = qScopeGuard([&] {
        if (superuser) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    });
    if (superuser) {
        const uid_t plain = 65534;
        // The plain account must own the folders and the file, or the owner permissions set above
        // would not apply to it. This has to happen before setfsuid, which takes away the right to
        // change owners. The target is skipped in the row where it does not exist.
        for (const QString &path : {dir.path(), folder, target}) {
            if (QFileInfo::exists(path))
                QVERIFY(::chown(QFile::encodeName(path).constData(), plain, plain) == 0);
        }
        ::setfsgid(plain);
        ::setfsuid(plain);
        // setfsuid reports no errors; it returns the previous id whether or not it worked. Passing
        // -1 changes nothing and returns the current id, which shows that the switch took place.
        QCOMPARE(::setfsuid(uid_t(-1)), int(plain));
    }

    Dialogs d;
    d.names = {target, QString()};
    d.answers = {6};
    const auto result = d.command().run(page(ExportView::Elements), [](HtmlWriter) { return QByteArray("new page"); });

    for (QString &text : messages)
        text.replace(QStringLiteral("{folder}"), QDir::toNativeSeparators(folder));
    QCOMPARE(d.messages, messages);
    QCOMPARE(d.startPaths.size(), showings);
    // Two showings mean the checks refused the file and the second showing was cancelled; one
    // showing means the writing failed and ended the command.
    QCOMPARE(result.outcome, showings == 1 ? SaveHtmlCommand::Failed : SaveHtmlCommand::Cancelled);
    if (showings == 1)
        QCOMPARE(result.errorNumber, 75);
    QCOMPARE(entries(folder), fileThere ? QStringList{"page.htm"} : QStringList());
    if (fileThere)
        QCOMPARE(contents(target), QByteArray("old page"));
}

// Calls replaceFileContents directly, with no dialogs involved. The mode 0640 is set with chmod,
// which the umask does not affect, and differs from the 0644 a new file gets under the common
// umask 022, so a replacement with default permissions would be noticed.
void TestSaveHtml::replacedFileKeepsItsPermissions()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("page.htm");
    writeFile(target, "old");
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0640) == 0);
    QVERIFY(replaceFileContents(target, "new").ok());
    struct stat st;
    QVERIFY(::stat(QFile::encodeName(target).constData(), &st) == 0);
    // st_mode also holds the file type; the mask leaves just the permission bits to compare.
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
    QCOMPARE(contents(target), QByteArray("new"));
}

// With no names scripted, a dialog shown by mistake would end as Cancelled and leave a start path.
// NothingToSave with an empty list shows that the command stopped before the dialog and before
// rendering.
void TestSaveHtml::disabledPageShowsNoDialog()
{
    Dialogs d;
    bool rendered = false;
    const auto result = d.command().run(page(ExportView::Spectroscopy, false), [&](HtmlWriter) {
        rendered = true;
        return QByteArray();
    });
    QCOMPARE(result.outcome, SaveHtmlCommand::NothingToSave);
    QVERIFY(d.startPaths.isEmpty());
    QVERIFY(!rendered);
}

// Starts a QCoreApplication, so the tests need no display. The .moc include that follows is needed
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestSaveHtml)
#include "tst_save_html.moc"
