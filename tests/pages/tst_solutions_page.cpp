/*
 * Drives the solutions page inside a complete Form1 with real mouse clicks and compares which
 * header bands and lists remain in view. Each data row holds a series of short step codes; apply()
 * turns a code into a click on a tab or an option button, and seen() then reduces each quadrant to
 * the names of its uncovered widgets. All four quadrants are compared after each series, so a
 * switch that disturbs a neighbour fails as well. A second test checks the captions and that
 * buttons and headings have enough room.
 */
#include "pages/PageShared.h"
#include "pages/SolutionsPage.h"
#include "shell/Form1.h"

#include <QtTest>

using namespace Labrik;

namespace {

// The lists and bands of a quadrant the user sees: shown, and not covered by a sibling in front.
QStringList seen(const QList<QWidget *> &widgets)
{
    QStringList names;
    for (QWidget *w : widgets) {
        // isHidden() looks at the widget's own flag, so the result does not depend on whether its
        // parents are on screen.
        if (w->isHidden())
            continue;
        bool covered = false;
        const QList<QObject *> &siblings = w->parentWidget()->children();
        // Qt keeps child widgets in stacking order with the front one last, so only siblings after
        // this one can cover it.
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            auto *front = qobject_cast<QWidget *>(siblings.at(i));
            // Only a sibling that contains the whole rectangle counts; a widget covered in part is
            // still reported as seen.
            if (front && !front->isHidden() && front->geometry().contains(w->geometry()))
                covered = true;
        }
        if (!covered)
            names << w->objectName();
    }
    return names;
}

// Tabs are numbered from 1 in the steps but from 0 in the tab bar: tab 2 clicks tabRect(1) and
// expects currentIndex() 1.
void clickTab(TabStrip *bar, int tab)
{
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab - 1).center());
    QCOMPARE(bar->currentIndex(), tab - 1);
}

} // namespace

// The solutions page: four quadrants, each switched by its own tab strip or option pair.
class TestSolutionsPage : public QObject
{
    Q_OBJECT

private:
    struct Quadrants {
        QList<QWidget *> couples, constants, indicators, fluorochromes;
    };
    static Quadrants quadrants(Form1 &form)
    {
        SolutionsPage &p = *form.page<SolutionsPage>();
        auto &L3 = form.shared->ListView3;
        // seen() keeps this order, so the expected lists must name the bands before the lists. The
        // groups follow the field order of Quadrants.
        return {{p.grdFrame8, p.grdFrame4, L3[2], L3[3], L3[4]},
                {p.grdFrame29, p.grdFrame28, L3[24], L3[25]},
                {p.grdFrame1, L3[0], L3[1], L3[6]},
                {p.grdFrame9, L3[7], L3[8]}};
    }

    // Runs a step: "t2:2" tab 2 of TabStrip2, "o3" a click on Option4(3).
    static void apply(Form1 &form, const QString &step)
    {
        SolutionsPage &p = *form.page<SolutionsPage>();
        if (step.startsWith(QLatin1Char('o'))) {
            QRadioButton *button = p.Option4[size_t(step.mid(1).toInt())];
            // Stops a series that clicks an option its quadrant does not offer at that moment,
            // such as "o1" while the RedOx tab is open.
            QVERIFY2(button->isVisibleTo(form.frmsolution), qPrintable(step));
            // A radio button reacts only on its indicator and text, which start at the left; the
            // centre of a wide button could miss both.
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
            return;
        }
        // For "t10:2" the part before the colon is "t10", which gives strip 10, and the part after
        // it gives tab 2.
        const int strip = step.section(QLatin1Char(':'), 0, 0).mid(1).toInt();
        TabStrip *bar = strip == 2 ? p.TabStrip2 : strip == 7 ? p.TabStrip7 : p.TabStrip10;
        clickTab(bar, step.section(QLatin1Char(':'), 1).toInt());
    }

private Q_SLOTS:
    // What each quadrant shows after a series of clicks: the design state first, then each
    // switch, and the quadrants never changing one another.
    void visibleLists_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("couples");
        QTest::addColumn<QStringList>("constants");
        QTest::addColumn<QStringList>("indicators");
        QTest::addColumn<QStringList>("fluorochromes");
        QTest::addColumn<QString>("indicatorHeading");
        // Each pair is a band followed by its list. visibleLists() takes the last name of the
        // indicators pair to find the list under the band.
        const QStringList inorganic{"grdFrame8", "ListView3(2)"}, organic{"grdFrame8", "ListView3(3)"},
            redox{"grdFrame4", "ListView3(4)"}, salts{"grdFrame29", "ListView3(24)"},
            complexes{"grdFrame28", "ListView3(25)"}, phthaleins{"grdFrame1", "ListView3(0)"},
            otherDyes{"grdFrame1", "ListView3(1)"}, fluorescence{"grdFrame1", "ListView3(6)"},
            dyes{"grdFrame9", "ListView3(7)"}, proteins{"grdFrame9", "ListView3(8)"};
        QTest::newRow("design") << QStringList() << inorganic << salts << phthaleins << dyes << "Colors";
        QTest::newRow("organic") << QStringList{"o1"} << organic << salts << phthaleins << dyes << "Colors";
        QTest::newRow("inorganic again") << QStringList{"o1", "o0"} << inorganic << salts << phthaleins << dyes
                                         << "Colors";
        QTest::newRow("redox") << QStringList{"t2:2"} << redox << salts << phthaleins << dyes << "Colors";
        // The organic choice must survive a visit to the RedOx tab, which hides the option pair.
        QTest::newRow("organic, redox, acid/base") << QStringList{"o1", "t2:2", "t2:1"} << organic << salts
                                                   << phthaleins << dyes << "Colors";
        QTest::newRow("complexes") << QStringList{"t10:2"} << inorganic << complexes << phthaleins << dyes << "Colors";
        QTest::newRow("salts again") << QStringList{"t10:2", "t10:1"} << inorganic << salts << phthaleins << dyes
                                     << "Colors";
        QTest::newRow("other dyes") << QStringList{"o3"} << inorganic << salts << otherDyes << dyes << "Colors";
        QTest::newRow("fluorescence") << QStringList{"t7:2"} << inorganic << salts << fluorescence << dyes
                                      << "Fluorescence";
        QTest::newRow("other dyes, fluorescence, acid/base")
            << QStringList{"o3", "t7:2", "t7:1"} << inorganic << salts << otherDyes << dyes << "Colors";
        QTest::newRow("fluorescent proteins") << QStringList{"o5"} << inorganic << salts << phthaleins << proteins
                                              << "Colors";
        QTest::newRow("dyes again") << QStringList{"o5", "o4"} << inorganic << salts << phthaleins << dyes << "Colors";
        // The order of steps matters: o1 and o3 come before t2:2 and t7:2, because those tabs hide
        // the option buttons that the earlier steps click.
        QTest::newRow("every quadrant its own") << QStringList{"o1", "t10:2", "o3", "o5", "t2:2", "t7:2"} << redox
                                                << complexes << fluorescence << proteins << "Fluorescence";
        QTest::newRow("and back") << QStringList{"o1", "t10:2", "o3", "o5", "t2:2", "t7:2", "t2:1", "t7:1"}
                                  << organic << complexes << otherDyes << proteins << "Colors";
        // Clicking the tab that is already open must not put the organic list back to the
        // inorganic one.
        QTest::newRow("selected tab clicked again") << QStringList{"o1", "t2:1", "t7:1", "t10:1"} << organic << salts
                                                    << phthaleins << dyes << "Colors";
    }

    void visibleLists()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, couples);
        QFETCH(QStringList, constants);
        QFETCH(QStringList, indicators);
        QFETCH(QStringList, fluorochromes);
        QFETCH(QString, indicatorHeading);
        // A new form for each row, so each series starts from the design state.
        Form1 form;
        form.frmsolution->show();
        form.show();
        for (const QString &step : steps) {
            apply(form, step);
            // A failed check inside apply() returns only from the helper, so the loop has to ask
            // for the failure and stop here.
            if (QTest::currentTestFailed())
                return;
        }
        const Quadrants q = quadrants(form);
        QCOMPARE(seen(q.couples), couples);
        QCOMPARE(seen(q.constants), constants);
        QCOMPARE(seen(q.indicators), indicators);
        QCOMPARE(seen(q.fluorochromes), fluorochromes);
        SolutionsPage &p = *form.page<SolutionsPage>();
        QCOMPARE(p.Label2_40->text(), indicatorHeading);
        // The band sits right above the list it heads.
        QTreeWidget *indicatorList = form.findChild<QTreeWidget *>(indicators.last());
        // bottom() is the last pixel row inside the band, so the list should start one below it.
        // For a band at y 100 with height 20, bottom() is 119 and list positions 119 to 121 pass.
        QVERIFY(qAbs(p.grdFrame1->geometry().bottom() + 1 - indicatorList->y()) <= 1);
        // The option pair of a quadrant shows only where it chooses between two lists.
        const bool acidBaseCouples = couples.first() == QLatin1String("grdFrame8");
        // isVisibleTo() tells whether the button would show if the page did, so this holds
        // whatever the windows above it do.
        QCOMPARE(p.Option4[0]->isVisibleTo(form.frmsolution), acidBaseCouples);
        QCOMPARE(p.Option4[1]->isVisibleTo(form.frmsolution), acidBaseCouples);
        const bool acidBaseIndicators = indicatorHeading == QLatin1String("Colors");
        QCOMPARE(p.Option4[2]->isVisibleTo(form.frmsolution), acidBaseIndicators);
        QCOMPARE(p.Option4[3]->isVisibleTo(form.frmsolution), acidBaseIndicators);
    }

    // The captions say what each list holds; every caption and heading shows whole.
    void captions()
    {
        Form1 form;
        SolutionsPage &p = *form.page<SolutionsPage>();
        const QStringList options{"Inorganic", "Organic", "Phthaleins", "Other dyes", "Dyes", "Fluorescent proteins"};
        for (int i = 0; i < 6; ++i) {
            QRadioButton *b = p.Option4[size_t(i)];
            QCOMPARE(b->text(), options.at(i));
            // A button narrower than its size hint would cut its caption.
            QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
        }
        // Neighbouring buttons of a pair do not overlap.
        for (int i = 0; i < 6; i += 2)
            QVERIFY(!p.Option4[size_t(i)]->geometry().intersects(p.Option4[size_t(i + 1)]->geometry()));
        QCOMPARE(p.Label3->text(), QStringLiteral("Couples"));
        QCOMPARE(p.Label4->text(), QStringLiteral("Constants"));
        QCOMPARE(p.Label14->text(), QStringLiteral("Colored indicators"));
        QCOMPARE(p.Label12->text(), QStringLiteral("Fluorochromes"));
        QCOMPARE(p.TabStrip2->tabText(0), QStringLiteral("Acid/Base"));
        QCOMPARE(p.TabStrip2->tabText(1), QStringLiteral("RedOx"));
        QCOMPARE(p.TabStrip7->tabText(1), QStringLiteral("Fluorescence"));
        QCOMPARE(p.TabStrip10->tabText(0), QStringLiteral("Solubility of salts"));
        QCOMPARE(p.TabStrip10->tabText(1), QStringLiteral("Formation of complexes"));
        for (HeaderBand *band : {p.grdFrame1, p.grdFrame4, p.grdFrame8, p.grdFrame9, p.grdFrame28, p.grdFrame29}) {
            // The checks below need the labels in order from left to right, since each is compared
            // only with the next one.
            const QList<QLabel *> &labels = band->labels();
            for (int k = 0; k < labels.size(); ++k) {
                QVERIFY2(band->rect().contains(labels[k]->geometry()), qPrintable(labels[k]->text()));
                // right() is the last pixel column of a label, so a label ending at 99 may be
                // followed by one starting at 100. The last label has no neighbour to compare.
                if (k + 1 < labels.size())
                    QVERIFY2(labels[k]->geometry().right() < labels[k + 1]->x(), qPrintable(labels[k]->text()));
            }
        }
    }
};

QTEST_MAIN(TestSolutionsPage)
#include "tst_solutions_page.moc"
