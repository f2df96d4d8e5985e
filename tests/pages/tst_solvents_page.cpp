#include "pages/FindBar.h"
#include "pages/PageShared.h"
#include "pages/SolventsPage.h"
#include "shell/CommandDispatch.h"
#include "shell/Form1.h"
#include "widgets/MatchCaseBox.h"
#include "widgets/Twips.h"

#include <QHeaderView>
#include <QtTest>

using namespace Labrik;

namespace {

QStringList shownNames(const QList<QWidget *> &widgets)
{
    QStringList names;
    for (QWidget *w : widgets)
        if (!w->isHidden())
            names << w->objectName();
    return names;
}

QList<QWidget *> switched(Form1 &form)
{
    SolventsPage &p = *form.page<SolventsPage>();
    return {p.frmc,    p.ListView1, p.frmm,       p.ListView6, p.framepola, p.frmrmn1,  p.ListView4,
            p.ListView5, p.grdFrame30, form.shared->ListView3[26], p.frmdess, p.ListView8, p.frmcool, p.ListView9};
}

void selectTab(SolventsPage &page, int tab)
{
    page.TabStrip1->setCurrentIndex(tab - 1);
    page.TabStrip1_Click();
}

} // namespace

// The solvents page: its tabs and their lists, with the find bar open over them.
class TestSolventsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The solvents tab strip shows one band and list per tab; the NMR tab follows NmrPeakTable.
    // An open find bar is emptied by every tab and stays open only where it can search.
    void solventTabs_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("peakTable");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("findBarStays");
        QTest::addColumn<int>("optionTop");
        QTest::newRow("properties") << 1 << 1 << QStringList{"frmc", "ListView1"} << true << 1000;
        QTest::newRow("miscibility") << 2 << 1 << QStringList{"frmm", "ListView6", "framepola"} << false << 1000;
        QTest::newRow("nmr proton") << 3 << 1 << QStringList{"frmrmn1", "ListView4"} << false << 480;
        QTest::newRow("nmr carbon") << 3 << 2 << QStringList{"frmrmn1", "ListView5"} << false << 480;
        QTest::newRow("mass spectra") << 4 << 1 << QStringList{"grdFrame30", "ListView3(26)"} << true << 1000;
        QTest::newRow("drying") << 5 << 1 << QStringList{"frmdess", "ListView8"} << false << 1000;
        QTest::newRow("cooling") << 6 << 1 << QStringList{"frmcool", "ListView9"} << false << 1000;
    }

    void solventTabs()
    {
        QFETCH(int, tab);
        QFETCH(int, peakTable);
        QFETCH(QStringList, shown);
        QFETCH(bool, findBarStays);
        QFETCH(int, optionTop);
        Form1 form;
        form.shared->NmrPeakTable = peakTable;
        ShowPage(form, form.frmsolv);
        SolventsPage &page = *form.page<SolventsPage>();
        // Leave the NMR tab first, so every tab's switch starts from other lists.
        selectTab(page, 3);
        OpenFindBar(form);
        FindBar &bar = *form.findBar;
        bar.TextBoxM6->setText(QStringLiteral("ace"));
        bar.ListView2_6->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("1")}));
        setMatchCaseValue(bar.case1, true);

        selectTab(page, tab);
        QCOMPARE(shownNames(switched(form)), shown);
        QCOMPARE(!bar.TextBoxM6->isHidden(), findBarStays);
        QCOMPARE(!bar.Picture2->isHidden(), findBarStays);
        QCOMPARE(bar.statusPanel3->text().isEmpty(), !findBarStays);
        QCOMPARE(bar.TextBoxM6->text(), QString());
        QCOMPARE(bar.ListView2_6->topLevelItemCount(), 0);
        QVERIFY(!matchCaseValue(bar.case1));
        // The option buttons are never hidden: above the band on the NMR tab, under the list elsewhere.
        QVERIFY(!page.Option1->isHidden() && !page.Option2->isHidden());
        QCOMPARE(page.Option1->y(), twips(optionTop));
        QCOMPARE(page.Option2->y(), twips(optionTop));
        if (tab != 3) {
            QWidget *list = form.findChild<QWidget *>(shown.at(1));
            QVERIFY(list->geometry().contains(page.Option1->geometry()));
            const QList<QObject *> &z = page.frame()->children();
            QVERIFY(z.indexOf(list) > z.indexOf(page.Option1));
        } else {
            QVERIFY(page.Option1->geometry().bottom() < page.frmrmn1->y());
        }
    }

    // Proton and carbon: the list and the band's own headings; the choice outlives other tabs.
    void protonAndCarbon()
    {
        Form1 form;
        ShowPage(form, form.frmsolv);
        SolventsPage &page = *form.page<SolventsPage>();
        selectTab(page, 3);
        QCOMPARE(shownNames(switched(form)), QStringList({"frmrmn1", "ListView4"}));
        QVERIFY(page.Option1->isChecked());
        // Both captions show whole, side by side.
        QVERIFY(page.Option1->width() >= page.Option1->sizeHint().width());
        QVERIFY(page.Option2->width() >= page.Option2->sizeHint().width());
        QVERIFY(!page.Option1->geometry().intersects(page.Option2->geometry()));
        const auto headings = [&page] {
            return QList<bool>{!page.Label2_19->isHidden(), !page.Label2_20->isHidden(), !page.Label2_30->isHidden()};
        };
        QCOMPARE(headings(), QList<bool>({true, true, false}));

        QTest::mouseClick(page.Option2, Qt::LeftButton, {}, QPoint(8, page.Option2->height() / 2));
        QCOMPARE(form.shared->NmrPeakTable, 2);
        QCOMPARE(shownNames(switched(form)), QStringList({"frmrmn1", "ListView5"}));
        QCOMPARE(headings(), QList<bool>({false, false, true}));
        QCOMPARE(page.Label2_30->text(), QStringLiteral("Carbon"));

        selectTab(page, 5);
        selectTab(page, 3);
        QCOMPARE(shownNames(switched(form)), QStringList({"frmrmn1", "ListView5"}));
        QCOMPARE(headings(), QList<bool>({false, false, true}));
        QVERIFY(page.Option2->isChecked());

        QTest::mouseClick(page.Option1, Qt::LeftButton, {}, QPoint(8, page.Option1->height() / 2));
        QCOMPARE(form.shared->NmrPeakTable, 1);
        QCOMPARE(shownNames(switched(form)), QStringList({"frmrmn1", "ListView4"}));
        QCOMPARE(headings(), QList<bool>({true, true, false}));
    }

    // Every heading shows whole, inside its band and clear of the next; and a long value widens
    // its column with the heading following it, instead of being cut.
    void headingsAndValuesShowWhole()
    {
        Form1 form;
        SolventsPage &page = *form.page<SolventsPage>();
        for (HeaderBand *band : {page.frmc, page.frmm, page.grdFrame30, page.frmdess, page.frmcool}) {
            const QList<QLabel *> &labels = band->labels();
            for (int k = 0; k < labels.size(); ++k) {
                QVERIFY2(band->rect().contains(labels[k]->geometry()), qPrintable(labels[k]->text()));
                QVERIFY(labels[k]->width() >= labels[k]->fontMetrics().horizontalAdvance(labels[k]->text()));
                if (k + 1 < labels.size())
                    QVERIFY2(labels[k]->geometry().right() < labels[k + 1]->x(), qPrintable(labels[k]->text()));
            }
        }
        // A long value widens its column; the headings after it move with their columns.
        const QString mass = QStringLiteral("18.02 (liquid), 20.03 (heavy water)");
        page.addRows(1, 0, {{QStringLiteral("Water"), mass, QStringLiteral("0.997"), QStringLiteral("0"),
                             QStringLiteral("100"), QStringLiteral("1.333"), QStringLiteral("7732-18-5")}});
        page.tableComplete(1);
        QTreeWidget *list = page.ListView1;
        QVERIFY(list->columnWidth(1) > list->fontMetrics().horizontalAdvance(mass));
        const QList<QLabel *> &labels = page.frmc->labels();
        for (int c = 1; c < labels.size(); ++c) {
            const int columnLeft = list->x() - page.frmc->x() + list->header()->sectionViewportPosition(c);
            QVERIFY2(qAbs(labels[c]->x() - columnLeft) < 8, qPrintable(labels[c]->text()));
        }
    }
};

QTEST_MAIN(TestSolventsPage)
#include "tst_solvents_page.moc"
