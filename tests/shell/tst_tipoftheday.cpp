/*
 * Drives the tip window, the seeded draw that picks its tips, and the two switches that decide
 * whether it opens: a user setting and an entry in OptionValues. One temporary folder serves as
 * both program folder and settings folder for the whole run, so a file written by one row is still
 * there for the next unless it is overwritten or removed. OptionValues and the owner window are
 * rebuilt before each row and the windows torn down after it. Some tests build the window directly
 * with a fixed seed, while others go through the start-up calls and look for the result among the
 * top-level widgets.
 */
#include "shell/AboutBox.h"
#include "shell/CommandDispatch.h"
#include "shell/Form1.h"
#include "shell/Formoptions.h"
#include "shell/Main.h"
#include "shell/Options.h"
#include "shell/Settings.h"
#include "shell/TipOfTheDay.h"
#include "widgets/Prompt.h"

#include "FileFixtures.h"

#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace Labrik;
using Labrik::Fixtures::readAll;
using Labrik::Fixtures::makeNoSmallFile;
using Labrik::Fixtures::writeAll;

class TestTipOfTheDay : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void draws_data();
    void draws();
    void everyLineIsATip();
    void missingFile_data();
    void missingFile();
    void startSwitch_data();
    void startSwitch();
    void userSettingsThatAreNoFile_data();
    void userSettingsThatAreNoFile();
    void closing_data();
    void closing();
    void clickOnTheWaitingMainWindow_data();
    void clickOnTheWaitingMainWindow();
    void shippedTips();
    void startUp_data();
    void startUp();

private:
    QString tipsFile(const QByteArray &bytes);
    void setSwitch(const QVariant &value);

    // Declared before m_owner, so the folder is removed only after the window is gone.
    QTemporaryDir m_dir;
    std::unique_ptr<Form1> m_owner;
    // The options window's box that shows the same option as the tip window's.
    bool optionsBoxTicked() const { return LoadFormoptions(*m_owner)->Check1[1]->isChecked(); }
};

void TestTipOfTheDay::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The program reads the user's settings from the configuration folder; the test writes them
    // with QSettings, in the same place.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("config")));
    // Both settings point at the folder tipsFile() writes to, which is how the tests that call
    // FinishStartUp, which takes no path, get their own tips.
    setProgramFolderForTesting(m_dir.path());
    AppFolder = m_dir.path();
    // Answers a prompt with OK at once, so that no message box waits for a user; the text ends up
    // in the test log as a warning.
    Prompt::setHandler([](const QString &text, int) {
        qWarning("unexpected message: %s", qPrintable(text));
        return int(vbOK);
    });
}

void TestTipOfTheDay::init()
{
    // Starts from empty variants, so no option set by an earlier row carries over; only the tip
    // option gets a value, 1.0.
    OptionValues = QVector<QVariant>(OptionCount);
    OptionValues[OptTipOfTheDay] = 1.0;
    setSwitch(QVariant());
    m_owner = std::make_unique<Form1>();
    m_owner->resize(400, 300);
    m_owner->show();
}

void TestTipOfTheDay::cleanup()
{
    // The window must go through its unique_ptr first. It is a top-level widget itself, so the
    // next line would otherwise delete it and leave m_owner to delete it a second time.
    m_owner.reset();
    qDeleteAll(QApplication::topLevelWidgets());
    // No event loop runs here, so objects that asked for deleteLater() are destroyed by delivering
    // those events by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString TestTipOfTheDay::tipsFile(const QByteArray &bytes)
{
    const QString path = m_dir.filePath(QStringLiteral("TIPOFDAY_UK.TXT"));
    writeAll(path, bytes);
    return path;
}

// An invalid variant removes the key, which keeps "not set" apart from a stored value. The
// QSettings object is local, so its destructor writes the change to disk before the caller goes
// on.
void TestTipOfTheDay::setSwitch(const QVariant &value)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Labrik"), QStringLiteral("Labrik"));
    if (value.isValid())
        settings.setValue(QStringLiteral("Options/Show Tips at Startup"), value);
    else
        settings.remove(QStringLiteral("Options/Show Tips at Startup"));
}

void TestTipOfTheDay::draws_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("no tip") << 0;
    QTest::newRow("one tip") << 1;
    QTest::newRow("two tips") << 2;
    QTest::newRow("five tips") << 5;
}

void TestTipOfTheDay::draws()
{
    QFETCH(int, count);
    QByteArray bytes;
    // Each text carries its own 1-based position, so two tips give "Tip 1" and "Tip 2", and the
    // index can later be checked against the text it selects.
    for (int i = 1; i <= count; ++i)
        bytes += "Tip " + QByteArray::number(i) + "\r\n";
    const QString path = tipsFile(bytes);

    // Collects the index that LoadTips() itself draws, before any press. With five tips the 200
    // seeds together must give exactly {1, 2, 3, 4, 5}.
    QSet<int> firstShown;
    for (quint32 seed = 1; seed <= 200; ++seed) {
        TipDraw draw(seed);
        QVERIFY(draw.LoadTips(path));
        QCOMPARE(draw.TipList.size(), count);
        firstShown.insert(draw.CurrentTipIndex);
        for (int press = 0; press < 30; ++press) {
            const int before = draw.CurrentTipIndex;
            draw.DoNextTip();
            QCOMPARE(draw.PreviousTipIndex, before);
            // An empty file loads successfully but has nothing to draw: the index stays 0 and
            // currentTip() holds no value.
            if (count == 0) {
                QCOMPARE(draw.CurrentTipIndex, 0);
                QVERIFY(!draw.currentTip());
            } else {
                QVERIFY(draw.CurrentTipIndex >= 1 && draw.CurrentTipIndex <= count);
                QCOMPARE(*draw.currentTip(), QStringLiteral("Tip %1").arg(draw.CurrentTipIndex));
                // With two or more tips the same one never comes twice running, so two tips simply
                // alternate. A single tip has to repeat, hence the condition.
                if (count >= 2)
                    QVERIFY(draw.CurrentTipIndex != before);
            }
        }
    }
    // Any tip can come first, the first one included.
    QSet<int> expected;
    for (int i = 1; i <= count; ++i)
        expected.insert(i);
    // Without tips every seed reports index 0, so that is the one value expected.
    if (count == 0)
        expected.insert(0);
    QCOMPARE(firstShown, expected);

    // The same seed gives the same tips; the window shows the drawn tip and "Next tip" returns.
    frmTip window(m_owner.get(), 7);
    QVERIFY(window.Form_Load(path));
    // A bare draw with the window's seed and file acts as the reference. The two agree only while
    // each draws once on loading and once for each press.
    TipDraw same(7);
    same.LoadTips(path);
    QCOMPARE(window.tips.CurrentTipIndex, same.CurrentTipIndex);
    QCOMPARE(window.lblTipText->text(), same.currentTip().value_or(QString()));
    for (int press = 0; press < 5; ++press) {
        window.cmdNextTip->click();
        same.DoNextTip();
        QCOMPARE(window.lblTipText->text(), same.currentTip().value_or(QString()));
    }
}

void TestTipOfTheDay::everyLineIsATip()
{
    TipDraw draw(1);
    QVERIFY(draw.LoadTips(tipsFile("First\r\n\r\nThird, after an empty one\r\nLast without a line end")));
    // The empty second line counts as a tip, giving four entries, and the last line counts without
    // a line end.
    QCOMPARE(draw.TipList, (QStringList{"First", "", "Third, after an empty one", "Last without a line end"}));
    TipDraw lf(1);
    QVERIFY(lf.LoadTips(tipsFile("One\nTwo\n")));
    // The final line end closes "Two" and adds no empty third entry.
    QCOMPARE(lf.TipList, (QStringList{"One", "Two"}));
}

void TestTipOfTheDay::missingFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("no file") << m_dir.filePath(QStringLiteral("nothing/TIPOFDAY_UK.TXT"));
    QTest::newRow("empty path") << QString();
    // Files that are none: opening the pipe would block the start, the device would never end.
    const std::pair<const char *, const char *> kinds[] = {
        {"fifo", "named pipe"}, {"device", "link to an endless device"}, {"large", "over the cap"}};
    for (const auto &[kind, row] : kinds) {
        const QString path = m_dir.filePath(QLatin1String(kind) + QStringLiteral("/TIPOFDAY_UK.TXT"));
        // Created once, before the first row runs. Each kind has its own subfolder, so none of
        // them collides with the tips file that tipsFile() writes in the folder above.
        QVERIFY(makeNoSmallFile(path, QLatin1String(kind)));
        QTest::newRow(row) << path;
    }
}

// Loading still succeeds without a readable file: the window shows a fixed message in place of a
// tip, and pressing "Next tip" leaves it there.
void TestTipOfTheDay::missingFile()
{
    QFETCH(QString, path);
    frmTip window(m_owner.get(), 3);
    QVERIFY(window.Form_Load(path));
    const QString missing = QStringLiteral(
        "That the TIPOFDAY_UK.TXT file was not found? \r\n\r\nCreate a text file named TIPOFDAY_UK.TXT using NotePad "
        "with 1 tip per line. Then place it in the same directory as the application. ");
    QCOMPARE(window.lblTipText->text(), missing);
    window.cmdNextTip->click();
    window.cmdNextTip->click();
    QCOMPARE(window.lblTipText->text(), missing);
}

// Only a value that reads as zero hides the window. The text " 0 " does so despite its spaces,
// while "never" is no number and counts like a missing setting.
void TestTipOfTheDay::startSwitch_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("shown");
    QTest::newRow("not set") << QVariant() << true;
    QTest::newRow("1") << QVariant(1) << true;
    QTest::newRow("0") << QVariant(0) << false;
    QTest::newRow("text 0") << QVariant(QStringLiteral(" 0 ")) << false;
    QTest::newRow("not a number") << QVariant(QStringLiteral("never")) << true;
}

void TestTipOfTheDay::startSwitch()
{
    QFETCH(QVariant, value);
    QFETCH(bool, shown);
    setSwitch(value);
    const QString path = tipsFile("Only tip\r\n");
    ShowTipOfTheDay(m_owner.get(), path);
    // Runs pending deletions first, so that a window already due to be destroyed is not found by
    // the search below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmTip *window = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *tip = qobject_cast<frmTip *>(w))
            window = tip;
    QCOMPARE(window != nullptr && window->isVisible(), shown);
    // The tip window holds its owner disabled while it is open, and closing it must enable the
    // owner again at once, without an event loop turn.
    QCOMPARE(m_owner->isEnabled(), !shown);
    if (shown) {
        QCOMPARE(window->lblTipText->text(), QStringLiteral("Only tip"));
        QVERIFY(window->chkLoadTipsAtStartup->isChecked());
        QVERIFY(optionsBoxTicked());
        window->close();
        QVERIFY(m_owner->isEnabled());
    }
}

// The user's settings file as something that is no file: the start neither waits nor reads without
// end, and the switch keeps its default (tips shown).
void TestTipOfTheDay::userSettingsThatAreNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("link to an endless device") << "device";
    QTest::newRow("over the cap") << "large";
}

void TestTipOfTheDay::userSettingsThatAreNoFile()
{
    QFETCH(QString, kind);
    const QString path = userSettingsPath();
    QCOMPARE(path, m_dir.filePath(QStringLiteral("config/Labrik/Labrik.conf")));
    // Runs even when a check returns early. The next row needs the same path, and init() opens the
    // settings there before it.
    const auto restore = qScopeGuard([&] { QFile::remove(path); });
    // The switch comes first and 1,048,576 filler bytes follow, so reading just the beginning of
    // the file would already give 0 and fail the test.
    if (kind == QLatin1String("large")) // a switch that would count if the file were read
        QVERIFY(writeAll(path, "[Options]\nShow%20Tips%20at%20Startup=0\n" + QByteArray(1 << 20, ';')));
    else
        QVERIFY(makeNoSmallFile(path, kind));
    QCOMPARE(showTipsAtStartup(), 1);
}

void TestTipOfTheDay::closing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("untick");
    QTest::addColumn<bool>("written");
    QTest::newRow("OK after unticking") << "ok" << true << true;
    QTest::newRow("OK ticked") << "ok" << false << true;
    QTest::newRow("Escape acts as OK") << "escape" << true << true;
    QTest::newRow("Enter presses OK") << "enter" << true << true;
    QTest::newRow("close box writes nothing") << "close" << true << false;
}

void TestTipOfTheDay::closing()
{
    QFETCH(QString, how);
    QFETCH(bool, untick);
    QFETCH(bool, written);
    // A file left by an earlier row would make the later existence check meaningless.
    QFile::remove(m_dir.filePath(QStringLiteral("options_uk.ini")));
    const QString optionsPath = m_dir.filePath(QStringLiteral("options_uk.ini"));

    // The window is built directly here, so the test disables the owner itself to see that closing
    // enables it.
    m_owner->setEnabled(false);
    // Allocated on the heap because the window destroys itself after closing; the QPointer turns
    // null when that happens.
    auto *window = new frmTip(m_owner.get(), 5);
    QPointer<frmTip> alive(window);
    QVERIFY(window->Form_Load(tipsFile("A\r\nB\r\n")));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Already loaded, the options window still follows the tip window's box.
    QVERIFY(optionsBoxTicked());
    if (untick)
        window->chkLoadTipsAtStartup->click();
    // The click changes the option in memory immediately. Closing by the close box keeps that
    // change in memory but writes no file.
    QCOMPARE(optionNumber(OptTipOfTheDay), untick ? 0.0 : 1.0);
    QCOMPARE(optionsBoxTicked(), !untick);

    if (how == QLatin1String("ok"))
        window->cmdOK->click();
    else if (how == QLatin1String("escape"))
        QTest::keyClick(window, Qt::Key_Escape);
    else if (how == QLatin1String("enter"))
        QTest::keyClick(window, Qt::Key_Return);
    else
        window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!alive);
    QVERIFY(m_owner->isEnabled());
    QCOMPARE(QFileInfo::exists(optionsPath), written);
    if (written) {
        // Reads the value back from the written file, since OptionValues alone would not show that
        // it was saved.
        const QVector<QVariant> stored = parseOptions(readAll(optionsPath));
        QCOMPARE(stored.at(OptTipOfTheDay).toDouble(), untick ? 0.0 : 1.0);
    }
}

void TestTipOfTheDay::clickOnTheWaitingMainWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("key");
    QTest::newRow("tip of the day, Escape") << "tip" << int(Qt::Key_Escape);
    QTest::newRow("tip of the day, Enter") << "tip" << int(Qt::Key_Return);
    QTest::newRow("options, Escape") << "options" << int(Qt::Key_Escape);
    QTest::newRow("about box, Enter") << "about" << int(Qt::Key_Return);
}

// A click on the main window while a window above holds it disabled: the window manager gives
// the main window the focus; the keys must still reach the window above.
void TestTipOfTheDay::clickOnTheWaitingMainWindow()
{
    QFETCH(QString, window);
    QFETCH(int, key);
    Form1 &form = *m_owner;
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QPointer<QWidget> above;
    if (window == QLatin1String("tip")) {
        // FinishStartUp finds this file in the program folder, and init() has set the option to
        // 1.0, so the tip window opens.
        tipsFile("A\r\nB\r\n");
        FinishStartUp(form);
    } else {
        ExecuteCommand(form, window == QLatin1String("options") ? CmdOptions : CmdAbout);
    }
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != &form && w->isVisible() && (qobject_cast<frmTip *>(w) || qobject_cast<Formoptions *>(w)
                                              || qobject_cast<frmAbout *>(w)))
            above = w;
    QVERIFY(above);
    QVERIFY(!form.isEnabled());
    QVERIFY(QTest::qWaitForWindowActive(above));

    // As the window manager does on a click: the clicked window becomes the active one.
    form.windowHandle()->requestActivate();
    // The point is the middle of the 400 by 300 window set up in init(). The click goes to the
    // native window, as one from the window system would.
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, QPoint(200, 150));
    // Focus changes arrive through the event loop, so this polls until the upper window has the
    // focus back.
    QTRY_COMPARE(QGuiApplication::focusWindow(), above->windowHandle());

    // Sent to whichever window has the focus rather than to the upper one directly, as real typing
    // would be.
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key(key));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Either outcome counts as closed: the window was destroyed and the pointer is null, or it is
    // merely hidden.
    QTRY_VERIFY(!above || !above->isVisible());
    QVERIFY(form.isEnabled());
}

void TestTipOfTheDay::shippedTips()
{
    // Needs LABRIK_SOURCE_DIR in the environment; when it is unset, the path starts at the root
    // folder instead.
    const QString path = qEnvironmentVariable("LABRIK_SOURCE_DIR") + QStringLiteral("/assets/program/TIPOFDAY_UK.TXT");
    TipDraw draw(1);
    QVERIFY(draw.LoadTips(path));
    QVERIFY(draw.TipList.size() >= 10);
    for (const QString &tip : draw.TipList) {
        // Since each line is a tip, a blank one would open a window without text.
        QVERIFY2(!tip.trimmed().isEmpty(), "no empty tip in the shipped file");
        QVERIFY2(!tip.contains(QLatin1Char('\r')), "lines end with CR LF and nothing else");
    }
    // Checked on the raw bytes, because the loaded tips no longer contain their line ends.
    QVERIFY(readAll(path).endsWith("\r\n"));
}

// Here only the value 1 shows the window; an empty option hides it, unlike the user setting, where
// a missing value shows it.
void TestTipOfTheDay::startUp_data()
{
    QTest::addColumn<QVariant>("option");
    QTest::addColumn<bool>("shown");
    QTest::newRow("1") << QVariant(1.0) << true;
    QTest::newRow("0") << QVariant(0.0) << false;
    QTest::newRow("empty") << QVariant() << false;
    QTest::newRow("2") << QVariant(2.0) << false;
}

void TestTipOfTheDay::startUp()
{
    QFETCH(QVariant, option);
    QFETCH(bool, shown);
    tipsFile("From the program folder\r\n");
    OptionValues[OptTipOfTheDay] = option;
    Form1 form;
    form.show();
    FinishStartUp(form);
    frmTip *window = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *tip = qobject_cast<frmTip *>(w); tip && tip->isVisible())
            window = tip;
    QCOMPARE(window != nullptr, shown);
    QCOMPARE(form.isEnabled(), !shown);
    if (window) {
        // Kept above the main window it disables, so a click on that window cannot hide it.
        QVERIFY(window->windowHandle());
        QCOMPARE(window->windowHandle()->transientParent(), form.windowHandle());
        QCOMPARE(window->lblTipText->text(), QStringLiteral("From the program folder"));
        window->cmdOK->click();
        QVERIFY(form.isEnabled());
    }
}

// The moc output is included below because the Q_OBJECT class is declared in a source file and not
// in a header.
QTEST_MAIN(TestTipOfTheDay)
#include "tst_tipoftheday.moc"
