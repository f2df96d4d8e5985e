#include "pages/BiochemistryPage.h"
#include "pages/CalculationsPage.h"
#include "pages/DonatePage.h"
#include "pages/ElectronicsPage.h"
#include "pages/ElementsPage.h"
#include "pages/FindBar.h"
#include "pages/Page.h"
#include "pages/PageShared.h"
#include "pages/ReactionsPage.h"
#include "pages/ReferencesPage.h"
#include "pages/SolventsPage.h"
#include "pages/SpectroscopyPage.h"
#include "shell/Form1.h"

#include <QorFrame.h>

#include <QtTest>

#include <memory>

using namespace Labrik;

class TestForm1 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void pageFramesAreNamedAndHidden();
    void everyNamedControlIsItsTypedMember_data();
    void everyNamedControlIsItsTypedMember();
    void everyFrameHasItsPage();

private:
    std::unique_ptr<Form1> m_form;
};

void TestForm1::initTestCase()
{
    m_form = std::make_unique<Form1>();
}

void TestForm1::cleanupTestCase()
{
    m_form.reset();
}

void TestForm1::pageFramesAreNamedAndHidden()
{
    Form1 form;
    const QStringList names{QStringLiteral("frmsolv"), QStringLiteral("frmsolution"), QStringLiteral("Frametable"),
                            QStringLiteral("frmbioch"), QStringLiteral("frmana"), QStringLiteral("Frame2"),
                            QStringLiteral("frmrea"), QStringLiteral("frmpolym"), QStringLiteral("frmelec"),
                            QStringLiteral("frmbiblio"), QStringLiteral("frmdon"), QStringLiteral("frmrech")};
    for (const QString &name : names) {
        auto *frame = form.findChild<QWidget *>(name);
        QVERIFY2(frame, qPrintable(name));
        QVERIFY(frame->isHidden());
    }
    QCOMPARE(form.pageFrames().size(), 12);
    QCOMPARE(form.windowTitle(), QStringLiteral("Labrik"));
    QCOMPARE(form.size(), QSize(911, 665));
    // A fixed window offers nothing to drag its size by.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(!form.StatusBar1->isSizeGripEnabled());
}

// Every control of the window design that the window builds, by the name the design gives it:
// exactly one control carries the name, and it is the member the program reaches it by.
void TestForm1::everyNamedControlIsItsTypedMember_data()
{
    QTest::addColumn<QWidget *>("member");
    Form1 &f = *m_form;
    const auto row = [](const QString &name, QWidget *member) { QTest::newRow(qPrintable(name)) << member; };
    const auto element = [&row](const char *name, int index, QWidget *member) {
        row(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index), member);
    };

    for (QWidget *frame : f.pageFrames())
        row(frame->objectName(), frame);
    row(QStringLiteral("StatusBar1"), f.StatusBar1);

    const SolventsPage &solvents = *f.page<SolventsPage>();
    row(QStringLiteral("TabStrip1"), solvents.TabStrip1);
    row(QStringLiteral("ListView1"), solvents.ListView1);
    row(QStringLiteral("ListView4"), solvents.ListView4);
    row(QStringLiteral("ListView5"), solvents.ListView5);
    row(QStringLiteral("ListView6"), solvents.ListView6);
    row(QStringLiteral("ListView8"), solvents.ListView8);
    row(QStringLiteral("ListView9"), solvents.ListView9);

    // Index 30 of the shared list array is used by no table and never made.
    for (int i = 0; i < 32; ++i)
        if (i != 30)
            element("ListView3", i, f.shared->ListView3[size_t(i)]);
    for (int i = 0; i < 11; ++i)
        element("Combo2", i, f.shared->Combo2[size_t(i)]);

    row(QStringLiteral("Comb2"), f.page<BiochemistryPage>()->Comb2);
    row(QStringLiteral("Combo3"), f.page<ElectronicsPage>()->Combo3);
    row(QStringLiteral("Combo4"), f.page<ElectronicsPage>()->Combo4);
    row(QStringLiteral("Combo5"), f.page<ReactionsPage>()->Combo5);
    row(QStringLiteral("Comboana"), f.page<SpectroscopyPage>()->Comboana);
    row(QStringLiteral("QorFrame1"), f.page<ElementsPage>()->QorFrame1);
    row(QStringLiteral("QorFrame2"), f.page<ElementsPage>()->QorFrame2);

    const CalculationsPage &calc = *f.page<CalculationsPage>();
    for (int i = 0; i < 7; ++i)
        element("ListView7", i, calc.ListView7[size_t(i)]);
    for (int i = 0; i < 5; ++i)
        element("ListView2", i, calc.ListView2[size_t(i)]);
    row(QStringLiteral("Label6"), calc.Label6);
    row(QStringLiteral("TabStrip4"), calc.TabStrip4);
    row(QStringLiteral("grdFrame2"), calc.grdFrame2);
    row(QStringLiteral("grdFrame6"), calc.grdFrame6);
    element("lbln", 0, calc.lbln[0]);
    element("lbln", 3, calc.lbln[3]);
    for (int i = 1; i <= 3; ++i)
        element("Option10", i, calc.Option10[size_t(i)]);
    row(QStringLiteral("TextBoxM3"), calc.TextBoxM3);
    row(QStringLiteral("TextBoxM4"), calc.TextBoxM4);
    row(QStringLiteral("TextBoxM5"), calc.TextBoxM5);
    for (int i = 0; i < 2; ++i)
        element("Command8", i, calc.Command8[size_t(i)]);
    row(QStringLiteral("Label7"), calc.Label7);
    row(QStringLiteral("TabStrip3"), calc.TabStrip3);
    for (int k = 1; k <= 16; ++k)
        row(QStringLiteral("List%1").arg(k), calc.List[size_t(k)]);
    row(QStringLiteral("TextBoxM1"), calc.TextBoxM1);
    row(QStringLiteral("TextBoxM2"), calc.TextBoxM2);

    const ReferencesPage &references = *f.page<ReferencesPage>();
    for (size_t i = 0; i < references.Label1.size(); ++i)
        if (references.Label1[i])
            element("Label1", int(i), references.Label1[i]);
    const DonatePage &donate = *f.page<DonatePage>();
    row(QStringLiteral("lbldon1"), donate.lbldon1);
    row(QStringLiteral("lbldon2"), donate.lbldon2);
    row(QStringLiteral("lbldon3"), donate.lbldon3);
    row(QStringLiteral("Image1"), donate.Image1);
    row(QStringLiteral("Image2"), donate.Image2);

    const FindBar &bar = *f.findBar;
    row(QStringLiteral("Picture2"), bar.Picture2);
    row(QStringLiteral("TextBoxM6"), bar.TextBoxM6);
    element("Command11", 0, bar.Command11[0]);
    element("Command11", 1, bar.Command11[1]);
    row(QStringLiteral("case1"), bar.case1);
    row(QStringLiteral("Text1"), bar.Text1);
    row(QStringLiteral("Text2"), bar.Text2);
    element("ListView2", 6, bar.ListView2_6);
}

void TestForm1::everyNamedControlIsItsTypedMember()
{
    QFETCH(QWidget *, member);
    const QString name = QString::fromUtf8(QTest::currentDataTag());
    QVERIFY2(member, "the member was never made");
    QCOMPARE(member->objectName(), name);
    QCOMPARE(m_form->findChildren<QWidget *>(name).size(), 1);
    QCOMPARE(m_form->findChild<QWidget *>(name), member);
}

// Each frame carries exactly one page, and each page sits on a frame of the window.
void TestForm1::everyFrameHasItsPage()
{
    QCOMPARE(int(m_form->pages().size()), m_form->pageFrames().size());
    for (QWidget *frame : m_form->pageFrames()) {
        const Page *page = m_form->pageOn(frame);
        QVERIFY2(page, qPrintable(frame->objectName()));
        QCOMPARE(page->frame(), frame);
    }
}

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
