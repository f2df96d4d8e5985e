/*
 * Builds the main form and the match-case box through the same calls as the program and checks
 * what comes out: captions, geometry and colours, the moment at which a change is reported, and
 * the end of the pool's threads. The setup step runs first and points the control library's
 * registration at a temporary folder that all tests share. Each test then creates its own form or
 * host widget, so no control state passes from one to the next.
 */
#include "widgets/MatchCaseBox.h"
#include "shell/Form1.h"
#include "pages/ElementsPage.h"
#include "threads/PoolThreads.h"

#include <QorCheckBox.h>
#include <QorFactory.h>
#include <QorFrame.h>

#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

using namespace Labrik;

// The main window's library controls as the program creates and uses them.
class TestHostedControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void elementFramesComeFromTheDesign_data();
    void elementFramesComeFromTheDesign();
    void isotopeFrameRepaintsAtTheHeightItIsGiven();
    void matchCaseBoxComesFromTheDesign();
    void settingTheValueRaisesChangedEveryTimeBeforeStoring();
    void clickingTheBoxRunsTheHandlerWithTheNewState();
    void poolThreadsOfALargeControlEndWhole();
    void threadsOfOtherPoolsAreNotWaitedFor();

private:
    QTemporaryDir m_dir;
};

void TestHostedControls::initTestCase()
{
    // Done before any test creates a control. The folder is deleted together with the test object.
    QorXp::setRegistrationFile(m_dir.filePath(QStringLiteral("registry.ini")));
}

void TestHostedControls::elementFramesComeFromTheDesign_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("properties") << QStringLiteral("QorFrame1") << QStringLiteral("Properties") << QRect(648, 56, 184, 257);
    QTest::newRow("isotopes") << QStringLiteral("QorFrame2") << QStringLiteral("Radioactive isotope(s)") << QRect(648, 328, 185, 61);
}

void TestHostedControls::elementFramesComeFromTheDesign()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, geometry);
    Form1 form;
    // findChild searches the whole tree below the page, so the parent is compared as well to show
    // that the frame sits directly on it.
    auto *frame = form.Frametable->findChild<QorXp::QorFrame *>(name);
    QVERIFY(frame);
    QCOMPARE(frame->parentWidget(), form.Frametable);
    QCOMPARE(frame->Caption(), caption);
    QCOMPARE(frame->geometry(), geometry);
    // A set top bit marks a system colour, with its index in the low byte, so these compare the
    // stored reference and not the colour it resolves to.
    QCOMPARE(frame->BorderColor(), 0x80000002u);
    QCOMPARE(frame->BackColor(), 0x8000000Fu);
    QVERIFY(frame->Enabled());
}

void TestHostedControls::isotopeFrameRepaintsAtTheHeightItIsGiven()
{
    Form1 form;
    form.Frametable->setGeometry(form.pageArea->rect());
    form.Frametable->show();
    form.show();
    QorXp::QorFrame *frame = form.page<ElementsPage>()->QorFrame2;
    // 915 + 1440 = 2355, and 2355 / 15 = 157 pixels, so the bottom row read below is 156.
    frame->resize(frame->width(), (915 + 360 * 4) / 15);
    QCOMPARE(frame->image().height(), 157);
    // Compared with a pixel of the left edge and not with a fixed value, since the line's colour
    // comes from the system palette.
    QCOMPARE(frame->image().pixel(50, 156), frame->image().pixel(0, 50)); // the frame line at the new bottom
    frame->hide();
    QVERIFY(!frame->isVisible());
}

void TestHostedControls::matchCaseBoxComesFromTheDesign()
{
    QWidget host;
    QWidget *box = createMatchCaseBox(&host);
    auto *check = qobject_cast<QorXp::QorCheckBox *>(box);
    QVERIFY(check);
    // Finding the box by name from the host shows both its object name and that it was made inside
    // the host.
    QCOMPARE(host.findChild<QWidget *>(QStringLiteral("case1")), box);
    QCOMPARE(check->Caption(), QStringLiteral("Match case"));
    QCOMPARE(check->BackStyle(), 0);
    QCOMPARE(check->BackColor(), 0xEDE9EBu);
    QCOMPARE(check->Font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(check->Font().pointSizeF(), 8.25);
    QVERIFY(!check->Font().bold());
    QCOMPARE(check->Value(), 0);
    QVERIFY(!matchCaseValue(box));
}

void TestHostedControls::settingTheValueRaisesChangedEveryTimeBeforeStoring()
{
    QWidget host;
    QWidget *box = createMatchCaseBox(&host);
    QList<bool> seenInside;
    QList<int> carried;
    // Two handlers on one box: this one reads the stored value during the signal, the next one
    // takes the value that the signal carries.
    onMatchCaseChanged(box, &host, [&] { seenInside << matchCaseValue(box); });
    onMatchCaseChanged(box, &host, [&](int value) { carried << value; });
    setMatchCaseValue(box, false);
    setMatchCaseValue(box, false);
    setMatchCaseValue(box, true);
    QVERIFY(matchCaseValue(box));
    setMatchCaseValue(box, false);
    QVERIFY(!matchCaseValue(box));
    // The third call sets true while false is still stored, and the fourth sets false while true
    // is stored, so the values seen inside lag one step behind those carried. The second call
    // changes nothing and is still reported.
    QCOMPARE(seenInside, QList<bool>({false, false, false, true}));
    QCOMPARE(carried, QList<int>({0, 0, 1, 0}));
}

void TestHostedControls::clickingTheBoxRunsTheHandlerWithTheNewState()
{
    QWidget host;
    QWidget *box = createMatchCaseBox(&host);
    box->show();
    QList<int> carried;
    onMatchCaseChanged(box, &host, [&](int value) { carried << value; });
    // The first click turns the box on and the second turns it off again, hence 1 and then 0.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 8));
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 8));
    QCOMPARE(carried, QList<int>({1, 0}));
    QVERIFY(!matchCaseValue(box));
}

void TestHostedControls::poolThreadsOfALargeControlEndWhole()
{
    // A control as large as a page keeps its picture through a resize, which the painter spreads
    // over the pool's threads; at the exit none of them may still be winding down.
    Form1 form;
    form.Frametable->resize(1600, 1200);
    form.Frametable->show();
    // Makes sure that there are threads to end; otherwise the last check would hold without
    // endPoolThreads doing anything.
    QVERIFY(poolThreadsRunning());
    endPoolThreads();
    QVERIFY(!poolThreadsRunning());
}

void TestHostedControls::threadsOfOtherPoolsAreNotWaitedFor()
{
    // A pool of another part (the network's name lookups have one) keeps its idle threads for
    // half a minute; the exit must not wait for them.
    QThreadPool other;
    QSemaphore ran;
    other.start([&ran] { ran.release(); });
    // Waits until the task has run, so the other pool surely owns a thread when the clock starts.
    ran.acquire();
    QElapsedTimer clock;
    clock.start();
    endPoolThreads();
    // The limit of one second lies far below the half minute an idle thread is kept, so waiting
    // for the other pool would show clearly.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
}

QTEST_MAIN(TestHostedControls)
#include "tst_hostedcontrols.moc"
