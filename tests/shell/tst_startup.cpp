#include "data/Connection.h"
#include "data/DatabaseBuilder.h"
#include "shell/Database.h"
#include "shell/Form1.h"
#include "shell/Main.h"
#include "shell/Options.h"
#include "widgets/Prompt.h"
#include "shell/Settings.h"
#include "shell/SingleInstance.h"
#include "shell/Splash.h"
#include "shell/TableLoad.h"

#include <QLocalSocket>
#include "FileFixtures.h"
#include "pages/FindBar.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

#include <sqlite3.h>

#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>

using namespace Labrik;
using Labrik::Fixtures::readAll;
using Labrik::Fixtures::writeAll;

namespace {

const QString kPassword = QStringLiteral("k3y9fixture0pwd");
const QString kQuestion = QStringLiteral("Impossible to connect to the database! Do you want to reinstall the original database?");
const QString kReinstalled = QStringLiteral(
    "The original database was successfully reinstalled! Changes will be effective after restarting the program.");

struct Message {
    QString text;
    int style;
};

// An encrypted database of every reference table (with no rows) and a table Probe holding one
// row, so that a test can tell which file it opened.
bool makeDatabase(const QString &path, const QString &password, const QByteArray &rowText)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    QList<TableData> tables = emptyReferenceTables();
    tables << TableData{QStringLiteral("Probe"), {QStringLiteral("name")}, {{QString::fromLatin1(rowText)}}};
    QString error;
    return writeDatabase(path, password, tables, &error);
}

// Every file and folder below root with its bytes, to show that nothing changed.
QMap<QString, QByteArray> snapshot(const QString &root)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString key = QDir(root).relativeFilePath(path);
        out.insert(key, it.fileInfo().isDir() ? QByteArray("<dir>") : readAll(path));
    }
    return out;
}

QString uniqueServerName()
{
    return QStringLiteral("labrik-test-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

} // namespace

namespace {
// Lays the message out as its box does, a few words to a line, and tells whether the quoted
// path in it lies on one line.
bool pathStaysWhole(const QString &message, QString path = QString())
{
    if (path.isEmpty()) {
        const QRegularExpressionMatch quoted = QRegularExpression(QStringLiteral("\"([^\"]+)\"")).match(message);
        if (!quoted.hasMatch())
            return false;
        path = quoted.captured(1);
    }
    // Every box width at which the path, with its quotes, fits on a line of its own.
    QTextDocument alone;
    alone.setPlainText(QLatin1Char('"') + path + QLatin1Char('"'));
    const int fits = int(std::ceil(alone.idealWidth())) + 4;
    for (int width = fits; width < fits + 300; width += 3) {
        QTextDocument document;
        document.setHtml(Prompt::boxText(message));
        document.setTextWidth(width);
        document.size(); // lays the document out
        // The shown text may carry invisible joiners; compare without them.
        QString plain = document.toPlainText();
        QList<int> at; // position in the shown text of each visible character
        QString visible;
        for (int i = 0; i < plain.size(); ++i) {
            if (plain.at(i) == QChar(0x2060))
                continue;
            visible += plain.at(i) == QChar(QChar::Nbsp) ? QLatin1Char(' ') : plain.at(i);
            at << i;
        }
        const qsizetype start = visible.indexOf(path);
        if (start < 0)
            return false;
        const int first = at[start];
        const int last = at[start + path.size() - 1];
        const QTextBlock block = document.findBlock(first);
        if (document.findBlock(last) != block)
            return false;
        const QTextLayout *layout = block.layout();
        if (layout->lineForTextPosition(first - block.position()).lineNumber()
            != layout->lineForTextPosition(last - block.position()).lineNumber())
            return false;
    }
    return true;
}
} // namespace

class TestStartUp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void progressPercentage_data();
    void progressPercentage();
    void splashWalksThe37Steps();
    void splashBarDrawnOnceAFrame();
    void splashWaitRunsWorkBetweenEvents_data();
    void splashWaitRunsWorkBetweenEvents();

    void startPage_data();
    void startPage();

    void messagesKeepPathsWhole_data();
    void messagesKeepPathsWhole();
    void openFailureOffersTheReinstall_data();
    void openFailureOffersTheReinstall();
    void soundDatabaseOpensWithoutQuestion();
    void startAsksAboutTheDatabaseWithNoWindowShown_data();
    void startAsksAboutTheDatabaseWithNoWindowShown();
    void preloadHandsOverItsConnection();

    void secondInstanceIsRefusedAndFirstIsAsked();
    void staleSocketFileDoesNotBlockStart();
    void socketLiesInAFolderOfTheUsersOwn();
    void anotherUsersSocketIsNotObeyed();
    void onlyTheActivateRequestCounts();
    void secondStartTouchesNothing();
    void missingSettingsEndBeforeTheDatabaseQuestion_data();
    void missingSettingsEndBeforeTheDatabaseQuestion();
    void startUpClosesDatabaseAndRaisesOnRequest();

    void closingMainWindowUnloadsOthersFirst();

private:
    QString fixtureFolder(const QString &damage, bool withBackup);

    QTemporaryDir m_dir;
    QList<Message> m_messages;
    QList<int> m_ends; // what would have ended the program
    int m_answer = vbNo;
};

void TestStartUp::init()
{
    QVERIFY(m_dir.isValid());
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path());
    m_messages.clear();
    m_ends.clear();
    m_answer = vbNo;
    endProgramHook() = [this](int code) { m_ends << code; };
    Prompt::setHandler([this](const QString &text, int style) {
        m_messages.append({text, style});
        return (style & vbYesNo) == vbYesNo ? m_answer : int(vbOK);
    });
    setProgramSettings(ProgramSettings{kPassword, {}, {}, {}, {}});
    OptionValues = QVector<QVariant>(OptionCount);
}

void TestStartUp::cleanup()
{
    CloseDatabase();
    UnloadSplash();
    Prompt::resetHandler();
    setProgramFolderForTesting(QString());
}

QString TestStartUp::fixtureFolder(const QString &damage, bool withBackup)
{
    const QString folder = m_dir.path();
    const QString db = databaseFilePath(folder);
    if (damage == QLatin1String("data folder is a file"))
        writeAll(QDir(folder).filePath(QStringLiteral("Data")), "not a folder");
    else
        QDir(folder).mkpath(QStringLiteral("Data"));
    if (damage == QLatin1String("sound"))
        makeDatabase(db, kPassword, "working");
    else if (damage == QLatin1String("wrong password"))
        makeDatabase(db, QStringLiteral("another0pass000"), "working");
    else if (damage == QLatin1String("damaged"))
        writeAll(db, QByteArray(4096, '\x5A'));
    if (withBackup)
        makeDatabase(pristineDatabasePath(folder), kPassword, "pristine");
    else
        QDir(folder).mkpath(QStringLiteral("Backup"));
    return folder;
}

// The load's steps come faster than a screen shows them: the bar is drawn at most once per
// 16 ms frame, and its last step is always drawn, so the bar ends full as before.
void TestStartUp::splashBarDrawnOnceAFrame()
{
    AdvanceLoadProgress();
    frmload *splash = loadedSplash();
    QVERIFY(splash);
    SetLoadProgressMaximum(185);
    struct PaintLog : QObject {
        QList<int> values;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                values << static_cast<QProgressBar *>(watched)->value();
            return false;
        }
    } log;
    splash->ProgressBar1->installEventFilter(&log);
    QElapsedTimer clock;
    clock.start();
    for (int step = 2; step <= 37; ++step)
        AdvanceLoadProgress();
    const qint64 elapsed = clock.elapsed();
    splash->ProgressBar1->removeEventFilter(&log);
    QVERIFY(!log.values.isEmpty());
    QCOMPARE(log.values.last(), 185);
    // One frame's drawing for each 16 ms the steps took, and the last step's.
    QVERIFY2(log.values.size() <= elapsed / 16 + 2,
             qPrintable(QStringLiteral("%1 paints in %2 ms").arg(log.values.size()).arg(elapsed)));
    QCOMPARE(splash->windowTitle(), QStringLiteral("100% Labrik"));
    UnloadSplash();
}

void TestStartUp::splashWaitRunsWorkBetweenEvents_data()
{
    QTest::addColumn<int>("slices");
    QTest::addColumn<int>("sliceMs"); // how long each slice takes
    QTest::newRow("no work") << 0 << 0;
    QTest::newRow("one slice") << 1 << 0;
    QTest::newRow("twelve slices") << 12 << 0;
    QTest::newRow("one slice longer than the wait") << 1 << 80;
    QTest::newRow("more work than the wait") << 12 << 30;
}

// The wait lets the window's events run and lasts its 0.05 s whatever the work; work handed in
// runs with events between its slices, the first slice always and the others while the wait
// lasts: what is left is the caller's to finish.
void TestStartUp::splashWaitRunsWorkBetweenEvents()
{
    QFETCH(int, slices);
    QFETCH(int, sliceMs);
    int ran = 0;
    int eventsSeen = 0;
    QList<int> eventsBeforeSlice;
    bool splashUpBeforeWork = true;
    const auto post = [&eventsSeen] { QTimer::singleShot(0, qApp, [&eventsSeen] { ++eventsSeen; }); };
    post();
    QElapsedTimer clock;
    clock.start();
    ShowSplash(slices == 0 ? std::function<bool()>() : [&]() -> bool {
        splashUpBeforeWork = splashUpBeforeWork && loadedSplash() && loadedSplash()->isVisible();
        eventsBeforeSlice << eventsSeen;
        post(); // to be delivered before the next slice
        QThread::msleep(sliceMs);
        return ++ran < slices;
    });
    QVERIFY(clock.elapsed() >= std::max(50, sliceMs));
    // The rest on the wait's own record: how busy the machine is changes how much work fits, never
    // whether the wait kept its order and its bounds.
    const SplashWaitRecord &wait = lastSplashWait();
    QCOMPARE(wait.waitMs, 50);
    QCOMPARE(wait.slices.size(), ran);
    qint64 previousEnd = 0;
    for (const SplashWaitRecord::Slice &slice : wait.slices) {
        QVERIFY(slice.beganMs >= previousEnd);
        QVERIFY(slice.endedMs - slice.beganMs >= sliceMs);
        previousEnd = slice.endedMs;
    }
    QVERIFY(wait.endedMs >= std::max<qint64>(wait.waitMs, previousEnd));
    // A slice after the first began only while the wait had room for one as long as the one
    // before; work left over means the last had no such room.
    for (int i = 1; i < ran; ++i) {
        const SplashWaitRecord::Slice &before = wait.slices.at(i - 1);
        QVERIFY2(wait.waitMs - before.endedMs > before.endedMs - before.beganMs, qPrintable(QString::number(i)));
    }
    if (ran >= 1 && ran < slices) {
        const SplashWaitRecord::Slice &last = wait.slices.last();
        QVERIFY2(wait.waitMs - last.endedMs <= last.endedMs - last.beganMs,
                 qPrintable(QStringLiteral("stopped after %1 slices at %2 ms").arg(ran).arg(last.endedMs)));
    }
    if (slices * sliceMs > 50) {
        // The first slice always; no slice started that the wait had no room for.
        QVERIFY(ran >= 1);
        QVERIFY2(ran <= std::max(1, 50 / sliceMs), qPrintable(QString::number(ran)));
    }
    QVERIFY(splashUpBeforeWork);
    for (int i = 0; i < eventsBeforeSlice.size(); ++i)
        QCOMPARE(eventsBeforeSlice.at(i), i + 1);
    frmload *splash = loadedSplash();
    QVERIFY(splash && splash->isVisible());
    QCOMPARE(splash->windowTitle(), QStringLiteral("0% Labrik"));
    // The load's first step finds the window loaded and takes it to its first percentage.
    AdvanceLoadProgress();
    QCOMPARE(loadedSplash(), splash);
    QCOMPARE(splash->windowTitle(), QStringLiteral("2% Labrik"));
}

void TestStartUp::progressPercentage_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("percent");

    QTest::newRow("design maximum, first step: 2.5 goes to 2") << 5 << 200 << 2;
    QTest::newRow("nothing yet") << 0 << 200 << 0;
    QTest::newRow("first table load") << 10 << 185 << 5;
    QTest::newRow("second table load") << 15 << 185 << 8;
    QTest::newRow("the end") << 185 << 185 << 100;
}

void TestStartUp::progressPercentage()
{
    QFETCH(int, value);
    QFETCH(int, maximum);
    QFETCH(int, percent);
    QCOMPARE(loadProgressPercentage(value, maximum), percent);
}

void TestStartUp::splashWalksThe37Steps()
{
    QVERIFY(!loadedSplash());
    AdvanceLoadProgress();
    frmload *splash = loadedSplash();
    QVERIFY(splash);
    QVERIFY(splash->isVisible());
    QCOMPARE(splash->windowTitle(), QStringLiteral("2% Labrik"));
    QCOMPARE(splash->lblTitle->text(), QStringLiteral("Labrik"));
    // The same three numbers the about box and the exported pages carry.
    QCOMPARE(splash->lblVersion->text(), QStringLiteral("Version 1.1.0"));
    QVERIFY(!splash->lblDescription->text().isEmpty());
    QCOMPARE(splash->Label1->text(), QStringLiteral("Loading data..."));

    SetLoadProgressMaximum(185);
    for (int step = 2; step <= 37; ++step) {
        AdvanceLoadProgress();
        QCOMPARE(loadedSplash(), splash); // loaded once per run
        const int value = 5 * step;
        QCOMPARE(splash->ProgressBar1->value(), value);
        // Nearest whole number of 100 * value / 185, in exact integer arithmetic.
        const int expected = (200 * value + 185) / 370;
        QCOMPARE(splash->windowTitle(), QStringLiteral("%1% Labrik").arg(expected));
    }
    QCOMPARE(splash->windowTitle(), QStringLiteral("100% Labrik"));

    // A step beyond the maximum never passes it.
    AdvanceLoadProgress();
    QCOMPARE(splash->ProgressBar1->value(), 185);
    QCOMPARE(splash->windowTitle(), QStringLiteral("100% Labrik"));

    UnloadSplash();
    QVERIFY(!loadedSplash());
    UnloadSplash(); // harmless when nothing is loaded
}

void TestStartUp::startPage_data()
{
    QTest::addColumn<QVariant>("enabled");
    QTest::addColumn<QVariant>("module");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("status");

    QTest::newRow("0 Solvents") << QVariant(1.0) << QVariant(0.0) << "frmsolv" << "Solvents";
    QTest::newRow("1 Solutions") << QVariant(1.0) << QVariant(1.0) << "frmsolution" << "Solutions";
    QTest::newRow("2 Elements") << QVariant(1.0) << QVariant(2.0) << "Frametable" << "Elements";
    QTest::newRow("3 Biochemistry") << QVariant(1.0) << QVariant(3.0) << "frmbioch" << "Biochemistry";
    QTest::newRow("4 Spectroscopy") << QVariant(1.0) << QVariant(4.0) << "frmana" << "Spectroscopy";
    QTest::newRow("5 Calculations") << QVariant(1.0) << QVariant(5.0) << "Frame2" << "Calculations";
    QTest::newRow("empty page value counts as 0") << QVariant(1.0) << QVariant() << "frmsolv" << "Solvents";
    QTest::newRow("6: no page") << QVariant(1.0) << QVariant(6.0) << QString() << QString();
    QTest::newRow("-1: no page") << QVariant(1.0) << QVariant(-1.0) << QString() << QString();
    QTest::newRow("2.5: no page") << QVariant(1.0) << QVariant(2.5) << QString() << QString();
    QTest::newRow("switch off") << QVariant(0.0) << QVariant(2.0) << QString() << QString();
    QTest::newRow("switch empty") << QVariant() << QVariant(2.0) << QString() << QString();
    QTest::newRow("switch 2 is not on") << QVariant(2.0) << QVariant(2.0) << QString() << QString();
    // A first start opens on a page with something on it, never on an empty frame.
    const QVector<QVariant> shipped = parseOptions(defaultOptionsFile());
    QTest::newRow("shipped options") << shipped.at(OptStartModuleEnabled) << shipped.at(OptStartModule) << "frmsolv"
                                     << "Solvents";
}

void TestStartUp::startPage()
{
    QFETCH(QVariant, enabled);
    QFETCH(QVariant, module);
    QFETCH(QString, frame);
    QFETCH(QString, status);

    OptionValues[OptStartModuleEnabled] = enabled;
    OptionValues[OptStartModule] = module;
    Form1 form;
    // A find bar left open: the start page closes and empties it like a page command,
    // and leaves it alone when no page is shown.
    form.findBar->Picture2->show();
    form.findBar->TextBoxM6->show();
    form.findBar->TextBoxM6->setText(QStringLiteral("eth"));
    form.findBar->statusPanel3->setText(QStringLiteral("           Find :"));
    ShowStartPage(form);

    QStringList shown;
    for (QWidget *page : form.pageFrames()) {
        if (!page->isHidden())
            shown << page->objectName();
    }
    QCOMPARE(shown, frame.isEmpty() ? QStringList() : QStringList{frame});
    QCOMPARE(form.statusPanel1->text(), status);
    const bool closed = !frame.isEmpty();
    QCOMPARE(form.findBar->Picture2->isHidden(), closed);
    QCOMPARE(form.findBar->TextBoxM6->isHidden(), closed);
    QCOMPARE(form.findBar->TextBoxM6->text(), closed ? QString() : QStringLiteral("eth"));
    QCOMPARE(form.findBar->statusPanel3->text(), closed ? QString() : QStringLiteral("           Find :"));
}

void TestStartUp::messagesKeepPathsWhole_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("path");
    QTest::newRow("quoted, with spaces and hyphens")
        << "The original database could not be reinstalled: the original copy \"/home/lab user/Lab-Tools/Labrik "
           "2026/Backup/Database_uk_origin.lbx\" is missing. The database was left as it was."
        << "/home/lab user/Lab-Tools/Labrik 2026/Backup/Database_uk_origin.lbx";
    QTest::newRow("bare, after a line break")
        << "The help file cannot be found:\n/opt/labrik-2026/help/index.html"
        << "/opt/labrik-2026/help/index.html";
    QTest::newRow("backslashes and markup characters")
        << "\"C:\\Lab <old> & new\\Data-1\\Database_uk.mdb\" cannot be written: Access denied"
        << "C:\\Lab <old> & new\\Data-1\\Database_uk.mdb";
}

void TestStartUp::messagesKeepPathsWhole()
{
    QFETCH(QString, message);
    QFETCH(QString, path);
    QVERIFY2(pathStaysWhole(message, path), qPrintable(Prompt::boxText(message)));
}

void TestStartUp::openFailureOffersTheReinstall_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("withBackup");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("result");

    const int declined = int(OpenDatabaseResult::Declined);
    const int reinstalled = int(OpenDatabaseResult::Reinstalled);
    const int failed = int(OpenDatabaseResult::ReinstallFailed);
    QTest::newRow("missing, No") << "missing" << true << int(vbNo) << declined;
    QTest::newRow("missing, Yes") << "missing" << true << int(vbYes) << reinstalled;
    QTest::newRow("damaged, No") << "damaged" << true << int(vbNo) << declined;
    QTest::newRow("damaged, Yes") << "damaged" << true << int(vbYes) << reinstalled;
    QTest::newRow("wrong password, No") << "wrong password" << true << int(vbNo) << declined;
    QTest::newRow("wrong password, Yes") << "wrong password" << true << int(vbYes) << reinstalled;
    QTest::newRow("damaged, Yes, backup missing") << "damaged" << false << int(vbYes) << failed;
    QTest::newRow("missing, Yes, backup missing") << "missing" << false << int(vbYes) << failed;
    QTest::newRow("Yes, database folder cannot be written") << "data folder is a file" << true << int(vbYes) << failed;
}

void TestStartUp::openFailureOffersTheReinstall()
{
    QFETCH(QString, damage);
    QFETCH(bool, withBackup);
    QFETCH(int, answer);
    QFETCH(int, result);

    const QString folder = fixtureFolder(damage, withBackup);
    const QMap<QString, QByteArray> before = snapshot(folder);
    m_answer = answer;

    QCOMPARE(int(OpenDatabase(folder)), result);
    QVERIFY(!DbConnection);
    QVERIFY(m_messages.size() >= 1);
    QCOMPARE(m_messages.first().text, kQuestion);
    QCOMPARE(m_messages.first().style, int(vbCritical + vbYesNo));

    switch (OpenDatabaseResult(result)) {
    case OpenDatabaseResult::Declined:
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(snapshot(folder), before);
        break;
    case OpenDatabaseResult::Reinstalled: {
        QCOMPARE(m_messages.size(), 2);
        QCOMPARE(m_messages.at(1).text, kReinstalled);
        QCOMPARE(m_messages.at(1).style, int(vbInformation));
        QCOMPARE(readAll(databaseFilePath(folder)), readAll(pristineDatabasePath(folder)));
        // Only the database changed; no temporary file is left beside it.
        QMap<QString, QByteArray> after = snapshot(folder);
        QMap<QString, QByteArray> expected = before;
        expected.insert(QStringLiteral("Data/Database_uk.mdb"), readAll(pristineDatabasePath(folder)));
        QCOMPARE(after, expected);
        // The next start loads normally.
        m_messages.clear();
        QCOMPARE(OpenDatabase(folder), OpenDatabaseResult::Opened);
        QVERIFY(m_messages.isEmpty());
        break;
    }
    case OpenDatabaseResult::ReinstallFailed:
        QCOMPARE(m_messages.size(), 2);
        QCOMPARE(m_messages.at(1).style, int(vbCritical));
        QVERIFY(m_messages.at(1).text.startsWith(QStringLiteral("The original database could not be reinstalled")));
        QVERIFY(m_messages.at(1).text.contains(withBackup ? QStringLiteral("Database_uk.mdb") : QStringLiteral("Database_uk_origin.lbx")));
        // However narrow the box, the path in the message stays on one line.
        QVERIFY2(pathStaysWhole(m_messages.at(1).text), qPrintable(m_messages.at(1).text));
        QCOMPARE(snapshot(folder), before);
        break;
    case OpenDatabaseResult::Opened:
    case OpenDatabaseResult::PasswordRefused:
        QFAIL("the fixture opened, or its copy did not");
    }
}

void TestStartUp::soundDatabaseOpensWithoutQuestion()
{
    const QString folder = fixtureFolder(QStringLiteral("sound"), true);
    QCOMPARE(OpenDatabase(folder), OpenDatabaseResult::Opened);
    QVERIFY(m_messages.isEmpty());
    QVERIFY(DbConnection && DbConnection->isOpen());
    CloseDatabase();
    QVERIFY(!DbConnection);
}

void TestStartUp::startAsksAboutTheDatabaseWithNoWindowShown_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("missing") << QStringLiteral("missing");
    QTest::newRow("wrong password") << QStringLiteral("wrong password");
    QTest::newRow("damaged") << QStringLiteral("damaged");
}

// The database opens on a worker while the splash window waits; when it does not open, the
// question still stands alone on the screen, and the start ends as before.
void TestStartUp::startAsksAboutTheDatabaseWithNoWindowShown()
{
    QFETCH(QString, damage);
    const QString folder = fixtureFolder(damage, true);
    QVERIFY(writeAll(QDir(folder).filePath(QStringLiteral("labrik.conf")),
                     "[Database]\nPassword=" + kPassword.toUtf8() + "\n"));
    QStringList shownWhenAsked;
    Prompt::setHandler([&](const QString &text, int style) {
        m_messages.append({text, style});
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                shownWhenAsked << w->objectName();
        return int(vbNo);
    });
    SingleInstance instance(uniqueServerName());
    int exitCode = -1;
    QVERIFY(!StartLabrik(instance, folder, &exitCode));
    QCOMPARE(exitCode, 1);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().text, kQuestion);
    QCOMPARE(shownWhenAsked, QStringList());
    QVERIFY(!loadedSplash());
    QVERIFY(!DbConnection);
}

void TestStartUp::preloadHandsOverItsConnection()
{
    const QString folder = fixtureFolder(QStringLiteral("sound"), true);
    DatabasePreload preload(folder, kPassword);
    QTRY_VERIFY(preload.isFinished());
    QVERIFY(!DbConnection); // nothing reaches the program before accept()
    QVERIFY(preload.opened());
    QCOMPARE(preload.accept(), OpenDatabaseResult::Opened);
    QVERIFY(m_messages.isEmpty());
    QVERIFY(DbConnection && DbConnection->isOpen());
    // The connection now serves this thread.
    sqlite3_stmt *stmt = nullptr;
    QCOMPARE(sqlite3_prepare_v2(DbConnection->handle(), "SELECT name FROM Probe", -1, &stmt, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_step(stmt), SQLITE_ROW);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))), QByteArray("working"));
    sqlite3_finalize(stmt);
}

void TestStartUp::secondInstanceIsRefusedAndFirstIsAsked()
{
    const QString name = uniqueServerName();
    SingleInstance first(name);
    QSignalSpy asked(&first, &SingleInstance::activateRequested);
    QVERIFY(first.start());
    QVERIFY(first.isPrimary());

    SingleInstance second(name);
    QVERIFY(!second.start());
    QVERIFY(!second.isPrimary());
    QTRY_COMPARE(asked.size(), 1);

    SingleInstance third(name);
    QVERIFY(!third.start());
    QTRY_COMPARE(asked.size(), 2);
}

void TestStartUp::staleSocketFileDoesNotBlockStart()
{
    // What an instance that was killed leaves behind: a socket path nobody listens on.
    const QString name = uniqueServerName();
    const QString path = QDir(QDir::tempPath()).filePath(name);
    QVERIFY(writeAll(path, "left over"));
    SingleInstance instance(name);
    QVERIFY(instance.start());
    QVERIFY(instance.isPrimary());
}

// In a shared temporary folder anyone could make the socket first; in the runtime folder only the
// user can.
void TestStartUp::socketLiesInAFolderOfTheUsersOwn()
{
    const QString name = SingleInstance::defaultServerName();
    QVERIFY2(QDir::isAbsolutePath(name), qPrintable(name));
    struct stat folder;
    QCOMPARE(::lstat(QFile::encodeName(QFileInfo(name).absolutePath()).constData(), &folder), 0);
    QVERIFY(S_ISDIR(folder.st_mode));
    QCOMPARE(folder.st_uid, ::geteuid());
    QCOMPARE(folder.st_mode & 077, 0u);
    SingleInstance first(name);
    QVERIFY(first.start());
    QVERIFY(first.isPrimary());
    SingleInstance second(name);
    QVERIFY(!second.start());
}

// A socket another user listens on at the instance's name, in a folder anyone may write: the
// start does not take it for a running instance, asks it nothing, and goes on.
void TestStartUp::anotherUsersSocketIsNotObeyed()
{
    if (::geteuid() != 0)
        QSKIP("listening as another user needs root");
    QTemporaryDir shared;
    QVERIFY(QFile::setPermissions(shared.path(), QFileDevice::Permissions(0x7777)));
    const QByteArray path = QFile::encodeName(shared.filePath(QStringLiteral("Labrik-instance")));
    int ready[2];
    QCOMPARE(::pipe(ready), 0);
    const pid_t stranger = ::fork();
    QVERIFY(stranger >= 0);
    if (stranger == 0) {
        // Nobody's account; it listens, and counts what it is sent, for five seconds at most.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(2);
        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        if (::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(listener, 4) != 0
            || ::chmod(path.constData(), 0777) != 0)
            ::_exit(3);
        (void)::write(ready[1], "r", 1);
        ::alarm(5);
        for (;;) {
            const int peer = ::accept(listener, nullptr, nullptr);
            char bytes[64];
            if (peer >= 0 && ::read(peer, bytes, sizeof bytes) > 0)
                ::_exit(4); // it was asked something
        }
    }
    char mark = 0;
    QCOMPARE(::read(ready[0], &mark, 1), ssize_t(1));
    ::close(ready[0]);
    ::close(ready[1]);
    SingleInstance instance(QFile::decodeName(path));
    QVERIFY(instance.start());
    // The stranger heard nothing: no request came before the start went on.
    int status = 0;
    QTest::qWait(200);
    QCOMPARE(::waitpid(stranger, &status, WNOHANG), 0);
    ::kill(stranger, SIGKILL);
    QCOMPARE(::waitpid(stranger, &status, 0), stranger);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

void TestStartUp::onlyTheActivateRequestCounts()
{
    const QString name = uniqueServerName();
    SingleInstance first(name);
    QSignalSpy asked(&first, &SingleInstance::activateRequested);
    QVERIFY(first.start());

    QLocalSocket peer;
    peer.connectToServer(name);
    QVERIFY(peer.waitForConnected(1000));
    peer.write("show\nactivate-now\n" + QByteArray(200, 'x'));
    QVERIFY(peer.waitForBytesWritten(1000));
    QTRY_COMPARE(peer.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(asked.size(), 0);
}

void TestStartUp::secondStartTouchesNothing()
{
    const QString name = uniqueServerName();
    SingleInstance first(name);
    QSignalSpy asked(&first, &SingleInstance::activateRequested);
    QVERIFY(first.start());

    // The second start's folder has neither settings nor database: any step past the
    // single-instance test would show a message.
    SingleInstance second(name);
    int exitCode = -1;
    std::unique_ptr<Form1> form = StartLabrik(second, m_dir.path(), &exitCode);
    QVERIFY(!form);
    QCOMPARE(exitCode, 0);
    QVERIFY(m_messages.isEmpty());
    QVERIFY(!DbConnection);
    QVERIFY(QDir(m_dir.path()).isEmpty());
    QTRY_COMPARE(asked.size(), 1);
}

void TestStartUp::missingSettingsEndBeforeTheDatabaseQuestion_data()
{
    QTest::addColumn<QByteArray>("settings"); // "-": no file
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << QByteArray("-") << "does not exist";
    QByteArray noise;
    for (int i = 0; i < 512; ++i)
        noise += char((i * 131 + 17) % 256);
    QTest::newRow("random bytes") << noise << "";
    QTest::newRow("text but no settings") << QByteArray("hello\nworld\n") << "line 1";
    QTest::newRow("no password") << QByteArray("[Database]\nPassword=\n[Links]\nWebSite=https://a.example/\n")
                                 << "no database password";
}

void TestStartUp::missingSettingsEndBeforeTheDatabaseQuestion()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, reason);
    // Without the password every open fails; offering to overwrite the database would be wrong,
    // however the settings file came to be unusable.
    const QString folder = fixtureFolder(QStringLiteral("sound"), true);
    if (settings != "-")
        QVERIFY(writeAll(QDir(folder).filePath(QStringLiteral("labrik.conf")), settings));
    const QMap<QString, QByteArray> before = snapshot(folder);
    SingleInstance instance(uniqueServerName());
    int exitCode = -1;
    QVERIFY(!StartLabrik(instance, folder, &exitCode));
    QCOMPARE(exitCode, 1);
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages.first().style, int(vbCritical));
    QVERIFY(m_messages.first().text.contains(QStringLiteral("labrik.conf")));
    QVERIFY2(m_messages.first().text.contains(reason), qPrintable(m_messages.first().text));
    QVERIFY(!DbConnection);
    QCOMPARE(snapshot(folder), before); // the database byte for byte, and nothing written
}

void TestStartUp::startUpClosesDatabaseAndRaisesOnRequest()
{
    // A whole start, with the shipped menu layout.
    const QString folder = fixtureFolder(QStringLiteral("sound"), true);
    const QString layout = qEnvironmentVariable("LABRIK_SOURCE_DIR") + QStringLiteral("/assets/program/menuc_uk.xcb");
    QVERIFY2(QFile::copy(layout, QDir(folder).filePath(QStringLiteral("menuc_uk.xcb"))), qPrintable(layout));
    QVERIFY(writeAll(QDir(folder).filePath(QStringLiteral("labrik.conf")),
                     "[Database]\nPassword=" + kPassword.toUtf8() + "\n"));
    QVector<QVariant> values = parseOptions(defaultOptionsFile());
    values[OptStartModuleEnabled] = 1.0;
    values[OptStartModule] = 4.0;
    values[OptTipOfTheDay] = 0.0; // the tip window would hold the main window disabled
    const QByteArray options = formatOptions(values);
    QVERIFY(writeAll(QDir(folder).filePath(QStringLiteral("options_uk.ini")), options));
    // The load sequence reads the options; here the test reads them for it.
    setProgramFolderForTesting(folder);
    ReadOptions(QStringLiteral("opt"));

    const QString name = uniqueServerName();
    SingleInstance instance(name);
    int exitCode = -1;
    std::unique_ptr<Form1> form = StartLabrik(instance, folder, &exitCode);
    QVERIFY(m_ends.isEmpty());
    QVERIFY(form);
    QCOMPARE(exitCode, 0);
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.value(0).text));
    QVERIFY(form->isVisible());
    QVERIFY(form->isEnabled());
    QVERIFY(!DbConnection); // closed for good once the window has loaded
    QVERIFY(!loadedSplash());
    QVERIFY(!form->frmana->isHidden());
    QCOMPARE(form->statusPanel1->text(), QStringLiteral("Spectroscopy"));
    // The pages up to the start page are built; the others wait until they are first needed,
    // however long the program runs idle.
    const size_t built = form->builtPages().size();
    QVERIFY(built >= 5);
    QTest::qWait(200);
    QCOMPARE(form->builtPages().size(), built);

    // Later hidden in the tray or minimised: a second start brings it back.
    form->hide();
    SingleInstance second(name);
    QVERIFY(!second.start());
    QTRY_VERIFY(form->isVisible());

    form->showMinimized();
    SingleInstance third(name);
    QVERIFY(!third.start());
    QTRY_VERIFY(!form->isMinimized());
}

void TestStartUp::closingMainWindowUnloadsOthersFirst()
{
    struct Secondary : QWidget {
        using QWidget::QWidget;
        std::function<void()> onClose;
        void closeEvent(QCloseEvent *e) override
        {
            if (onClose)
                onClose();
            e->accept();
        }
    };

    Form1 form;
    form.show();
    // Loaded but hidden, like the options window after start-up.
    auto *options = new Secondary(&form, Qt::Window);
    options->setAttribute(Qt::WA_DeleteOnClose);
    auto *other = new Secondary(nullptr, Qt::Window);
    other->setAttribute(Qt::WA_DeleteOnClose);
    other->show();

    QStringList seen;
    options->onClose = [&] { seen << (form.isVisible() ? "options while main shown" : "options after main"); };
    other->onClose = [&] { seen << (form.isVisible() ? "other while main shown" : "other after main"); };
    QPointer<QWidget> optionsAlive(options);
    QPointer<QWidget> otherAlive(other);

    QVERIFY(form.close());
    QVERIFY(!form.isVisible());
    seen.sort();
    QCOMPARE(seen, (QStringList{"options while main shown", "other while main shown"}));
    QTRY_VERIFY(!optionsAlive);
    QTRY_VERIFY(!otherAlive);
}

QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
