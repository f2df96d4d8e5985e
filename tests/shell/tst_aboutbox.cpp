/*
 * Drives the real About box through its controls and checks its texts, the ways it closes, its web
 * link and its system information button. Every test runs between init, which makes a new owner
 * window and recording handlers, and cleanup, which takes the handlers out and destroys the
 * windows left over. Settings go to a temporary folder chosen once in initTestCase, so the tests
 * write nothing among the user's own. A closed box is deleted later, through a posted event, so
 * the tests deliver that event themselves before they check that the box is gone.
 */
#include "shell/AboutBox.h"
#include "shell/OwnedDialog.h"
#include "shell/Settings.h"
#include "shell/WebLinks.h"
#include "widgets/Prompt.h"

#include "FileFixtures.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace Labrik;
using Labrik::Fixtures::writeAll;

// QtTest calls init and cleanup around each data row, not just around each function. A slot whose
// name ends in _data supplies the rows for the slot it is named after.
class TestAboutBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void labels();
    void keysAndClosing_data();
    void keysAndClosing();
    void webSiteLink();
    void oneBoxAtATime();
    void systemInformation_data();
    void systemInformation();

private:
    // A program that leaves a marker file when it runs.
    QString makeTool(const QString &path, const QString &marker);

    QTemporaryDir m_dir;
    // Held by pointer so that a test can destroy the owner while the box is still open.
    std::unique_ptr<QWidget> m_owner;
    // One entry for each prompt, style first, as in "0|System information is not available at the
    // moment".
    QStringList m_messages;
    QList<QUrl> m_opened;
};

void TestAboutBox::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The program reads the user's settings from the configuration folder; the test writes them
    // with QSettings, in the same place.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
    // Must name the same folder as the variable above, or the program would not see what the tests
    // store.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("config")));
    ProgramSettings settings;
    // labels() expects these two strings again in Label1 and Label2, and webSiteLink() expects the
    // first as the opened URL.
    settings.webSite = QStringLiteral("https://labrik.example.org/");
    settings.email = QStringLiteral("contact@labrik.example.org");
    setProgramSettings(settings);
}

void TestAboutBox::init()
{
    // A new owner starts enabled, so a test that disabled the last one leaves no trace.
    m_owner = std::make_unique<QWidget>();
    m_owner->show();
    m_messages.clear();
    m_opened.clear();
    Prompt::setHandler([this](const QString &text, int style) {
        m_messages << QStringLiteral("%1|%2").arg(style).arg(text);
        return int(vbOK);
    });
    UrlOpener::setHandler([this](const QUrl &url) {
        m_opened << url;
        return true;
    });
    // Removing a group name takes away all keys below it, so a path or folder stored by one row
    // does not decide the next.
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Labrik"), QStringLiteral("Labrik"))
        .remove(QStringLiteral("SystemInfo"));
}

void TestAboutBox::cleanup()
{
    Prompt::resetHandler();
    UrlOpener::resetHandler();
    // The owner goes before the list of windows is taken, so anything destroyed along with it is
    // not in the list and is not deleted twice.
    m_owner.reset();
    qDeleteAll(QApplication::topLevelWidgets());
    // Runs deletions that are still pending, so they happen here and not in the middle of the next
    // test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestAboutBox::labels()
{
    frmAbout *box = ShowAbout(m_owner.get());
    QCOMPARE(box->windowTitle(), QStringLiteral("About Labrik"));
    QCOMPARE(box->lblTitle->text(), QStringLiteral("Labrik"));
    // Put together from the version macros, so the check follows a new version by itself.
    QCOMPARE(box->lblVersion->text(), QStringLiteral("Version %1.%2.%3")
                                          .arg(LABRIK_VERSION_MAJOR)
                                          .arg(LABRIK_VERSION_MINOR)
                                          .arg(LABRIK_VERSION_PATCH));
    QCOMPARE(box->lblcopy->text(), QStringLiteral("The Labrik developers"));
    QCOMPARE(box->lblDisclaimer->text(), legalTrademarks());
    // Needed beside the comparison above, which two empty texts would also pass.
    QVERIFY(!box->lblDisclaimer->text().isEmpty());
    QCOMPARE(box->Label4->text(), QStringLiteral("E-mail:"));
    QCOMPARE(box->Label2->text(), QStringLiteral("contact@labrik.example.org"));
    QCOMPARE(box->Label3->text(), QStringLiteral("Website: "));
    QCOMPARE(box->Label1->text(), QStringLiteral("https://labrik.example.org/"));
    QVERIFY(box->Label1->font().underline());
    QCOMPARE(box->Label1->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(box->cmdOk->text(), QStringLiteral("OK"));
    QCOMPARE(box->cmdSysInfo->text(), QStringLiteral("System infos..."));
    QVERIFY(box->cmdOk->isDefault());
    QVERIFY(!box->Image1->pixmap().isNull());
    // The picture is written only when the variable names a folder; a save that fails then fails
    // the test.
    if (const QString dir = qEnvironmentVariable("LABRIK_PICTURES_DIR"); !dir.isEmpty())
        QVERIFY(box->grab().save(dir + QStringLiteral("/about.png")));
    // Every text fits its label.
    for (QLabel *label : {box->lblTitle, box->lblVersion, box->Label5, box->Label4, box->Label2, box->Label3, box->Label1})
        QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->objectName()));
    // These two are measured by height: the text is laid out at the label's present width and has
    // to fit in its present height.
    for (QLabel *label : {box->lblDisclaimer, box->lblcopy})
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(label->objectName()));
    // The terms name where the data that keep their own licences are listed.
    QVERIFY(box->lblDisclaimer->text().contains(QStringLiteral("DATA-LICENCES.txt")));
}

void TestAboutBox::keysAndClosing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("closes");
    QTest::newRow("OK") << "ok" << true;
    QTest::newRow("Enter") << "enter" << true;
    QTest::newRow("close box") << "close" << true;
    QTest::newRow("Escape does nothing") << "escape" << false;
}

void TestAboutBox::keysAndClosing()
{
    QFETCH(QString, how);
    QFETCH(bool, closes);
    // Disabled as an owner that waits for its box, so its state afterwards shows whether closing
    // let it go.
    m_owner->setEnabled(false);
    // QPointer turns null when the box is destroyed, so the test can ask about it without touching
    // freed memory.
    QPointer<frmAbout> box = ShowAbout(m_owner.get());
    QVERIFY(QTest::qWaitForWindowExposed(box.data()));
    if (how == QLatin1String("ok"))
        box->cmdOk->click();
    else if (how == QLatin1String("enter"))
        QTest::keyClick(box.data(), Qt::Key_Return);
    else if (how == QLatin1String("escape"))
        QTest::keyClick(box.data(), Qt::Key_Escape);
    else
        box->close();
    // No event loop runs between the close and the checks, so the posted deletion is delivered by
    // hand. After Escape none is pending: the box stays and the owner remains disabled.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(box.isNull(), closes);
    QCOMPARE(m_owner->isEnabled(), closes);

    // Closed after its owner is gone, the box touches nothing.
    if (!closes) {
        // Only the Escape row gets here. The box has to outlive its owner, since it is closed
        // after the owner has been destroyed.
        m_owner.reset();
        box->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(box.isNull());
    }
}

void TestAboutBox::oneBoxAtATime()
{
    // Counts visible boxes only, because a closed one can exist until its deletion runs.
    const auto openBoxes = [] {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += qobject_cast<frmAbout *>(w) && w->isVisible() ? 1 : 0;
        return n;
    };
    m_owner->setEnabled(false);
    QPointer<frmAbout> first = ShowAbout(m_owner.get());
    // The tray menu's "About..." while the box is open.
    QCOMPARE(ShowAbout(m_owner.get()), first.data());
    QCOMPARE(openBoxes(), 1);

    // Another window still open over the owner keeps it waiting when the box closes.
    QDialog other;
    // The owner now waits for two windows, the box and this dialog.
    holdOwner(&other, m_owner.get());
    other.show();
    first->cmdOk->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
    // The box has let go, but the dialog has not, so the owner must still be disabled.
    QVERIFY(!m_owner->isEnabled());
    other.hide();
    releaseOwner(m_owner.get(), &other);
    QVERIFY(m_owner->isEnabled());

    // Once closed, About opens a box again.
    QPointer<frmAbout> second = ShowAbout(m_owner.get());
    // The first box was deleted, so this one has to be newly made.
    QVERIFY(second && second->isVisible());
    QCOMPARE(openBoxes(), 1);
}

void TestAboutBox::webSiteLink()
{
    frmAbout *box = ShowAbout(m_owner.get());
    QTest::mouseClick(box->Label1, Qt::LeftButton);
    QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("https://labrik.example.org/"))});
    QVERIFY(m_messages.isEmpty());
}

// Writes a shell script that does nothing but create the marker file. The marker path stands in
// single quotes so that spaces in the temporary folder's name do no harm, and the owner's execute
// permission is what lets the script be started.
QString TestAboutBox::makeTool(const QString &path, const QString &marker)
{
    writeAll(path, "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

void TestAboutBox::systemInformation_data()
{
    QTest::addColumn<QString>("pathKey");   // "tool", "missing", "empty" or "" (not set)
    QTest::addColumn<QString>("folderKey"); // "with tool", "without tool" or "" (not set)
    QTest::addColumn<QString>("started");   // which tool ran: "path", "folder" or "" (the message)

    // A path that is set decides alone. That is why "path to no program" expects the message
    // although its folder holds a working tool.
    QTest::newRow("path set: the folder is not looked at") << "tool" << "with tool" << "path";
    QTest::newRow("folder holding the tool") << "" << "with tool" << "folder";
    QTest::newRow("folder without the tool") << "" << "without tool" << "";
    QTest::newRow("nothing set") << "" << "" << "";
    QTest::newRow("path to no program") << "missing" << "with tool" << "";
    QTest::newRow("empty path") << "empty" << "" << "";
}

void TestAboutBox::systemInformation()
{
    QFETCH(QString, pathKey);
    QFETCH(QString, folderKey);
    QFETCH(QString, started);
    // A new folder for each row, so a marker left by an earlier row cannot pass for this one.
    QTemporaryDir work;
    const QString pathMarker = work.filePath(QStringLiteral("path-ran"));
    const QString folderMarker = work.filePath(QStringLiteral("folder-ran"));
    const auto user = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Labrik"),
                                                  QStringLiteral("Labrik"));
    if (pathKey == QLatin1String("tool"))
        user->setValue(systemInfoPathKey(), makeTool(work.filePath(QStringLiteral("sysinfo")), pathMarker));
    else if (pathKey == QLatin1String("missing"))
        user->setValue(systemInfoPathKey(), work.filePath(QStringLiteral("nowhere/sysinfo")));
    else if (pathKey == QLatin1String("empty"))
        user->setValue(systemInfoPathKey(), QString());
    // Made in every row, so "without tool" means an existing folder that lacks the program, not an
    // absent folder.
    QDir(work.path()).mkpath(QStringLiteral("tools"));
    const QString tools = work.filePath(QStringLiteral("tools"));
    if (folderKey == QLatin1String("with tool"))
        makeTool(QDir(tools).filePath(systemInfoToolName()), folderMarker);
    if (!folderKey.isEmpty())
        user->setValue(systemInfoFolderKey(), tools);
    // Written out before the click, because the program reads the stored settings and not this
    // object.
    user->sync();

    frmAbout *box = ShowAbout(m_owner.get());
    box->cmdSysInfo->click();
    if (started.isEmpty()) {
        QCOMPARE(m_messages, QStringList{QStringLiteral("0|System information is not available at the moment")});
    } else {
        QVERIFY(m_messages.isEmpty());
        // The tool runs as a process of its own and may finish after click() returns, so the
        // marker is polled for until it appears or the wait runs out.
        QTRY_VERIFY(QFileInfo::exists(started == QLatin1String("path") ? pathMarker : folderMarker));
        // Looked at once the expected marker is there, to show that the other tool was not started
        // as well.
        QVERIFY(!QFileInfo::exists(started == QLatin1String("path") ? folderMarker : pathMarker));
    }
    QVERIFY(box->isVisible()); // the box stays open either way
}

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
