#include "pages/FindBar.h"
#include "pages/PageShared.h"
#include "pages/SolventsPage.h"
#include "shell/CommandDispatch.h"
#include "shell/Form1.h"
#include "widgets/MatchCaseBox.h"

#include <QtTest>

using namespace Labrik;

// The solvents page: its tabs and their lists, with the find bar open over them.
class TestSolventsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The solvents tab strip shows one list per tab; the NMR tab follows NmrPeakTable.
    // An open find bar is emptied by every tab and stays open only where it can search.
    void solventTabs_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("peakTable");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("findBarStays");
        QTest::newRow("properties") << 1 << 1 << "ListView1" << true;
        QTest::newRow("miscibility") << 2 << 1 << "ListView6" << false;
        QTest::newRow("nmr proton") << 3 << 1 << "ListView4" << false;
        QTest::newRow("nmr carbon") << 3 << 2 << "ListView5" << false;
        QTest::newRow("mass spectra") << 4 << 1 << "ListView3(26)" << true;
        QTest::newRow("drying") << 5 << 1 << "ListView8" << false;
        QTest::newRow("cooling") << 6 << 1 << "ListView9" << false;
    }

    void solventTabs()
    {
        QFETCH(int, tab);
        QFETCH(int, peakTable);
        QFETCH(QString, shown);
        QFETCH(bool, findBarStays);
        Form1 form;
        form.shared->NmrPeakTable = peakTable;
        ShowPage(form, form.frmsolv);
        OpenFindBar(form);
        FindBar &bar = *form.findBar;
        bar.TextBoxM6->setText(QStringLiteral("ace"));
        setMatchCaseValue(bar.case1, true);

        form.page<SolventsPage>()->TabStrip1->setCurrentIndex(tab - 1);
        form.page<SolventsPage>()->TabStrip1_Click();
        const QStringList lists{"ListView1", "ListView6", "ListView4", "ListView5", "ListView3(26)", "ListView8", "ListView9"};
        for (const QString &name : lists)
            QCOMPARE(!form.findChild<QTreeWidget *>(name)->isHidden(), name == shown);
        QCOMPARE(!bar.TextBoxM6->isHidden(), findBarStays);
        QCOMPARE(!bar.Picture2->isHidden(), findBarStays);
        QCOMPARE(bar.statusPanel3->text().isEmpty(), !findBarStays);
        QCOMPARE(bar.TextBoxM6->text(), QString());
        QVERIFY(!matchCaseValue(bar.case1));
    }
};

QTEST_MAIN(TestSolventsPage)
#include "tst_solvents_page.moc"
