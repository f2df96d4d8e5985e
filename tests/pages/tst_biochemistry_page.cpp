// The biochemistry page's switches: which list, header band and option pair the user sees
// after a row of tab and option clicks, on the biomolecules and the SDS-PAGE areas.
#include "pages/BiochemistryPage.h"
#include "pages/PageShared.h"
#include "shell/Form1.h"

#include <QtTest>

#include <memory>

using namespace Labrik;

namespace {

// Of the widgets given, the one in front among those not hidden: the one the user sees where
// they overlap. Stacking is the order of the parent's children, the last in front.
QString frontmost(const QList<QWidget *> &widgets)
{
    // A widget counts as hidden here only when it is itself hidden, not because a parent is out of
    // sight.
    QWidget *front = nullptr;
    for (QWidget *w : widgets) {
        if (w->isHidden())
            continue;
        // The positions compare meaningfully only between children of the same parent, so the
        // widgets given together must be siblings.
        if (!front || w->parent()->children().indexOf(w) > front->parent()->children().indexOf(front))
            front = w;
    }
    return front ? front->objectName() : QStringLiteral("none");
}

} // namespace

// Each data row gets a new form, plays its steps as clicks and then asks which widgets are in
// front. The expected values are object names, such as "ListView3(9)".
class TestBiochemistryPage : public QObject
{
    Q_OBJECT

private:
    // The page pointer is obtained from the form, so init fetches it again for every row and
    // nothing uses it after cleanup.
    std::unique_ptr<Form1> m_form;
    BiochemistryPage *m_page = nullptr;

    // Clicks as the user makes them: "tab N" on the tab strip, "option N" on the button of
    // that index, which must be in sight.
    void click(TabStrip *tabs, const std::function<QRadioButton *(int)> &option, const QString &step)
    {
        // Tabs count from 1 in the steps but from 0 in the strip, so "tab 2" clicks index 1.
        // Option numbers are used as array indexes unchanged.
        const QStringList parts = step.split(QLatin1Char(' '));
        const int n = parts.at(1).toInt();
        if (parts.at(0) == QLatin1String("tab")) {
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(n - 1).center());
            QCOMPARE(tabs->currentIndex(), n - 1);
            return;
        }
        QRadioButton *b = option(n);
        // The click below is sent straight to the button, so its visibility has to be checked
        // separately. Asking relative to the frame also catches a hidden container in between.
        QVERIFY2(b->isVisibleTo(m_page->frame()), qPrintable(b->objectName() + QLatin1String(" cannot be clicked")));
        // A point near the left edge falls on the round indicator. The middle of a wide button
        // with a short label can lie outside the part that reacts to clicks.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        QVERIFY(b->isChecked());
    }

    // The clicks made, then the list, header band and option pair in front ("none": no pair).
    static void switchColumns()
    {
        // The rows below must stream their values in this order: steps, list, band, options.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("band");
        QTest::addColumn<QString>("options");
    }

private Q_SLOTS:
    // Qt Test runs this before every data row, so no clicks carry over and the "design" rows,
    // which have no steps, check the form as it first appears.
    void init()
    {
        m_form = std::make_unique<Form1>();
        m_page = m_form->page<BiochemistryPage>();
        m_page->frame()->show();
        m_form->show();
        m_form->activateWindow();
        // A widget has the keyboard focus only in the active window, so the focus checks depend on
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }

    void cleanup() { m_form.reset(); }

    // Besides the plain clicks, the rows cover returning to a tab, where the option chosen earlier
    // must still count, and leaving a tab, where its list must not stay in front.
    void biomolecules_data()
    {
        switchColumns();
        QTest::newRow("design") << QStringList{} << "ListView3(9)" << "grdFrame10" << "Option5(0)";
        QTest::newRow("synthetic") << QStringList{"option 1"} << "ListView3(10)" << "grdFrame11" << "Option5(0)";
        QTest::newRow("natural again") << QStringList{"option 1", "option 0"} << "ListView3(9)" << "grdFrame10"
                                       << "Option5(0)";
        // For this tab the option pair is identified by grdFrame15; options 2 and 3 are its steps.
        QTest::newRow("nitrogen bases") << QStringList{"tab 2"} << "ListView3(11)" << "grdFrame12" << "grdFrame15";
        QTest::newRow("purines") << QStringList{"tab 2", "option 3"} << "ListView3(13)" << "grdFrame12"
                                 << "grdFrame15";
        QTest::newRow("pyrimidines again") << QStringList{"tab 2", "option 3", "option 2"} << "ListView3(11)"
                                           << "grdFrame12" << "grdFrame15";
        QTest::newRow("carbohydrates") << QStringList{"tab 3"} << "ListView3(14)" << "grdFrame13" << "none";
        QTest::newRow("fatty acids") << QStringList{"tab 4"} << "ListView3(12)" << "grdFrame3" << "none";
        // The option chosen on the first tab has to survive the visit to the third: the result is
        // list 10, not the list 9 of the design state.
        QTest::newRow("synthetic kept over a tab") << QStringList{"option 1", "tab 3", "tab 1"} << "ListView3(10)"
                                                   << "grdFrame11" << "Option5(0)";
        QTest::newRow("natural after the bases") << QStringList{"tab 2", "tab 1"} << "ListView3(9)" << "grdFrame10"
                                                 << "Option5(0)";
        QTest::newRow("purines kept over a tab") << QStringList{"tab 2", "option 3", "tab 4", "tab 2"}
                                                 << "ListView3(13)" << "grdFrame12" << "grdFrame15";
        QTest::newRow("fatty acids after the purines") << QStringList{"tab 2", "option 3", "tab 4"} << "ListView3(12)"
                                                       << "grdFrame3" << "none";
        QTest::newRow("tab clicked again") << QStringList{"tab 3", "tab 3"} << "ListView3(14)" << "grdFrame13"
                                           << "none";
    }

    void biomolecules()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, list);
        QFETCH(QString, band);
        QFETCH(QString, options);
        BiochemistryPage &p = *m_page;
        // The lists are held by the form's shared object, not by the page, and are reached by the
        // same index as in their names.
        auto &L3 = m_form->shared->ListView3;
        for (const QString &step : steps)
            click(p.TabStrip9, [&p](int n) { return p.Option5[size_t(n)]; }, step);
        QCOMPARE(frontmost({L3[9], L3[10], L3[11], L3[12], L3[13], L3[14]}), list);
        QCOMPARE(frontmost({p.grdFrame10, p.grdFrame11, p.grdFrame12, p.grdFrame13, p.grdFrame3}), band);
        // Only the shown list is left visible where the lists of one tab share their place.
        QVERIFY(L3[11]->isHidden() || L3[13]->isHidden());
        // Looking only at the front widget would miss a second list left visible behind it. The
        // check also passes when both are hidden.
        QVERIFY(L3[9]->isHidden() || L3[10]->isHidden());
        // One button stands for its pair here, so the other button is checked separately below.
        const QString front = frontmost({p.Option5[0], p.grdFrame15});
        QCOMPARE(front, options);
        // The option buttons in front are the pair the user can click.
        if (options == QLatin1String("Option5(0)"))
            QVERIFY(!p.Option5[1]->isHidden());
    }

    // The tabs of other lists take the focus; those with option buttons leave it.
    void biomoleculeFocus_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("focused");
        QTest::newRow("amino acids") << 1 << false;
        QTest::newRow("nitrogen bases") << 2 << false;
        QTest::newRow("carbohydrates") << 3 << true;
        QTest::newRow("fatty acids") << 4 << true;
    }

    void biomoleculeFocus()
    {
        QFETCH(int, tab);
        QFETCH(bool, focused);
        BiochemistryPage &p = *m_page;
        p.Comb2->setEnabled(true);
        // The focus starts on another control, so the tab strip can have it at the end only if
        // something moved it there. The control is enabled first because a disabled one cannot
        // take focus.
        p.Comb2->setFocus();
        QTRY_VERIFY(p.Comb2->hasFocus());
        // The tab is set from code because a mouse click could itself give the strip the focus and
        // hide what the handler does. The handler is then called directly, which also covers a tab
        // that is already current.
        p.TabStrip9->setCurrentIndex(tab - 1);
        p.TabStrip9_Click();
        QCOMPARE(p.TabStrip9->hasFocus(), focused);
    }

    // Here the options are 6 and 7 for the stains on tab 5, and 8 and 9 for the gels on tab 4.
    void sdsPage_data()
    {
        switchColumns();
        QTest::newRow("design") << QStringList{} << "ListView3(17)" << "grdFrame21" << "none";
        QTest::newRow("separation") << QStringList{"tab 3", "tab 1"} << "ListView3(17)" << "grdFrame21" << "none";
        QTest::newRow("protein standards") << QStringList{"tab 2"} << "ListView3(18)" << "grdFrame22" << "none";
        QTest::newRow("stock solutions") << QStringList{"tab 3"} << "ListView3(21)" << "grdFrame24" << "none";
        QTest::newRow("resolving gel") << QStringList{"tab 4"} << "ListView3(22)" << "grdFrame25" << "grdFrame26";
        // Changing the gel swaps both the list and the header band, from 22 and grdFrame25 to 23
        // and grdFrame27. The stains on tab 5 swap only the list and share grdFrame23.
        QTest::newRow("stacking gel") << QStringList{"tab 4", "option 9"} << "ListView3(23)" << "grdFrame27"
                                      << "grdFrame26";
        QTest::newRow("resolving gel again") << QStringList{"tab 4", "option 9", "option 8"} << "ListView3(22)"
                                             << "grdFrame25" << "grdFrame26";
        QTest::newRow("stacking kept over a tab") << QStringList{"tab 4", "option 9", "tab 1", "tab 4"}
                                                  << "ListView3(23)" << "grdFrame27" << "grdFrame26";
        // The higher option number is the initial choice here: tab 5 alone shows list 19, option 6
        // brings list 20, and option 7 brings 19 back.
        QTest::newRow("coomassie blue") << QStringList{"tab 5"} << "ListView3(19)" << "grdFrame23" << "Option4(7)";
        QTest::newRow("silver") << QStringList{"tab 5", "option 6"} << "ListView3(20)" << "grdFrame23"
                                << "Option4(7)";
        QTest::newRow("silver kept over a tab") << QStringList{"tab 5", "option 6", "tab 1", "tab 5"}
                                                << "ListView3(20)" << "grdFrame23" << "Option4(7)";
        QTest::newRow("coomassie again") << QStringList{"tab 5", "option 6", "option 7"} << "ListView3(19)"
                                         << "grdFrame23" << "Option4(7)";
        QTest::newRow("gels after staining") << QStringList{"tab 5", "tab 4"} << "ListView3(22)" << "grdFrame25"
                                             << "grdFrame26";
        QTest::newRow("standards after stacking") << QStringList{"tab 4", "option 9", "tab 2"} << "ListView3(18)"
                                                  << "grdFrame22" << "none";
    }

    void sdsPage()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, list);
        QFETCH(QString, band);
        QFETCH(QString, options);
        BiochemistryPage &p = *m_page;
        auto &L3 = m_form->shared->ListView3;
        for (const QString &step : steps)
            click(p.TabStrip8, [&p](int n) { return p.Option4[size_t(n)]; }, step);
        const QList<QWidget *> lists{L3[17], L3[18], L3[19], L3[20], L3[21], L3[22], L3[23]};
        QCOMPARE(frontmost(lists), list);
        // Every tab leaves exactly one list of the area shown.
        int shown = 0;
        // The front list alone would not reveal another one left visible behind it or beside it,
        // so those not hidden are counted over all seven.
        for (QWidget *l : lists)
            shown += l->isHidden() ? 0 : 1;
        QCOMPARE(shown, 1);
        QCOMPARE(frontmost({p.grdFrame21, p.grdFrame22, p.grdFrame23, p.grdFrame24, p.grdFrame25, p.grdFrame27}), band);
        // With both stain buttons shown, number 7 is expected in front; the next check makes sure
        // number 6 is not hidden either.
        QCOMPARE(frontmost({p.Option4[6], p.Option4[7], p.grdFrame26}), options);
        if (options == QLatin1String("Option4(7)"))
            QVERIFY(!p.Option4[6]->isHidden());
        // After any tab click the focus is on the tab strip.
        if (!steps.isEmpty() && steps.last().startsWith(QLatin1String("tab")))
            QVERIFY(p.TabStrip8->hasFocus());
    }
};

// Widgets need a full QApplication, which this macro creates before running the tests.
QTEST_MAIN(TestBiochemistryPage)
#include "tst_biochemistry_page.moc"
