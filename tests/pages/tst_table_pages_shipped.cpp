// The solvents, solutions and units/constants lists as the shipped database fills them, every
// tab of those pages drawn; LABRIK_PICTURES_DIR, when set, receives the pictures.
#include "ShippedForm.h"
#include "data/Schema.h"
#include "data/ReferenceData.h"
#include "pages/BiochemistryPage.h"
#include "pages/CalculationsPage.h"
#include "pages/FindBar.h"
#include "pages/PageCommands.h"
#include "pages/ElementRules.h"
#include "pages/ElementsPage.h"
#include "pages/PageShared.h"
#include "pages/SolutionsPage.h"
#include "pages/SolventsPage.h"
#include "shell/AboutBox.h"
#include "shell/CommandDispatch.h"
#include "shell/Database.h"
#include "shell/Form1.h"
#include "shell/MainWindowProcedures.h"
#include "shell/Options.h"
#include "shell/Settings.h"
#include "shell/Splash.h"
#include "widgets/Prompt.h"
#include "widgets/ReferenceList.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QHeaderView>
#include <QMap>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QHelpEvent>
#include <QToolTip>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace Labrik;

namespace {

QList<int> groupSizes(const char *table)
{
    const TableSchema &t = *tableByName(QLatin1String(table));
    if (t.groups.empty())
        return {t.exactRows};
    return QList<int>(t.groups.begin(), t.groups.end());
}

} // namespace

class TestTablePagesShipped : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Form1> m_form;
    QStringList m_messages;

    // Draws the page or window as it is now; keeps the picture where one was asked for.
    void picture(QWidget *frame, const QString &name)
    {
        const QPixmap shot = frame->grab();
        QVERIFY(!shot.isNull());
        const QString dir = qEnvironmentVariable("LABRIK_PICTURES_DIR");
        if (!dir.isEmpty())
            QVERIFY(shot.save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

private Q_SLOTS:
    void initTestCase()
    {
        Prompt::setHandler([this](const QString &text, int) {
            m_messages << text;
            return -1;
        });
        m_form = loadShippedForm();
        QVERIFY(m_form);
        QCOMPARE(m_messages, QStringList());
        m_form->show();
    }

    void cleanupTestCase()
    {
        m_form.reset();
        Prompt::resetHandler();
    }

    // Each list holds the rows of its group of the shipped table.
    void shippedLists_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("rows");
        const auto add = [](const char *table, std::initializer_list<const char *> lists) {
            const QList<int> sizes = groupSizes(table);
            int k = 0;
            for (const char *list : lists)
                QTest::newRow(list) << QString::fromLatin1(list) << sizes.value(k++);
        };
        add("Indicateurscolores", {"ListView3(0)", "ListView3(1)", "ListView3(6)"});
        add("Couplesacidebase", {"ListView3(2)", "ListView3(3)"});
        add("Fluorochromes", {"ListView3(7)", "ListView3(8)"});
        add("Solubilite", {"ListView3(24)"});
        add("Complexes", {"ListView3(25)"});
        add("Masse", {"ListView3(26)"});
        add("Constantes", {"ListView2(0)", "ListView2(1)", "ListView2(2)", "ListView2(3)", "ListView2(4)"});
        add("Unites", {"ListView7(0)", "ListView7(1)", "ListView7(2)", "ListView7(3)", "ListView7(4)", "ListView7(5)",
                       "ListView7(6)"});
    }

    void shippedLists()
    {
        QFETCH(QString, list);
        QFETCH(int, rows);
        auto *view = m_form->findChild<QTreeWidget *>(list);
        QVERIFY(view);
        QCOMPARE(view->topLevelItemCount(), rows);
        // No empty item trails the rows.
        if (rows > 0)
            QVERIFY(!view->topLevelItem(rows - 1)->text(0).isEmpty());
    }

    // A number is never cut (a constant would lose its exponent): its column fits the widest
    // shipped value. Texts that do not fit a list at its design widths show whole in their
    // tool tips instead (see cutCellToolTip).
    void shippedNumbersShowWhole_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QList<int>>("columns");
        QTest::newRow("properties") << "ListView1" << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("miscibility") << "ListView6" << QList<int>{1, 2};
        QTest::newRow("cooling") << "ListView9" << QList<int>{1};
        for (int i : {2, 3})
            QTest::newRow(qPrintable(QStringLiteral("couples %1").arg(i)))
                << QStringLiteral("ListView3(%1)").arg(i) << QList<int>{2, 3, 4, 5};
        QTest::newRow("redox") << "ListView3(4)" << QList<int>{1};
        for (int i : {0, 1, 6})
            QTest::newRow(qPrintable(QStringLiteral("indicators %1").arg(i)))
                << QStringLiteral("ListView3(%1)").arg(i) << QList<int>{1};
        for (int i : {7, 8})
            QTest::newRow(qPrintable(QStringLiteral("fluorochromes %1").arg(i)))
                << QStringLiteral("ListView3(%1)").arg(i) << QList<int>{1, 2};
        QTest::newRow("solubility") << "ListView3(24)" << QList<int>{2};
        QTest::newRow("complexes") << "ListView3(25)" << QList<int>{1};
        QTest::newRow("mass spectra") << "ListView3(26)" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        for (int i = 0; i < 5; ++i)
            QTest::newRow(qPrintable(QStringLiteral("constants %1").arg(i)))
                << QStringLiteral("ListView2(%1)").arg(i) << QList<int>{2};
    }

    void shippedNumbersShowWhole()
    {
        QFETCH(QString, list);
        QFETCH(QList<int>, columns);
        auto *view = m_form->findChild<QTreeWidget *>(list);
        QVERIFY(view);
        QVERIFY(view->topLevelItemCount() > 0);
        // Wholly inside the list beside its scroll bar, not only inside its column.
        const int room = view->width() - 2 * view->frameWidth()
                         - view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
        for (int c : columns) {
            // The last column stretches to the list's edge; what counts is the room in sight.
            const int shown = qMin(view->columnWidth(c), room - view->header()->sectionPosition(c));
            for (int i = 0; i < view->topLevelItemCount(); ++i) {
                const QString text = view->topLevelItem(i)->text(c);
                QVERIFY2(cellWidthFor(view, text) <= shown,
                         qPrintable(QStringLiteral("row %1 column %2: %3").arg(i + 1).arg(c).arg(text)));
            }
        }
    }

    // Every constant in the one notation of the page: a plain number, or one digit before the
    // point and a two-digit exponent ("2.241396954E-02", not "22.41396954E-03").
    void constantsInOneNotation_data()
    {
        QTest::addColumn<int>("tab");
        for (int i = 0; i < 5; ++i)
            QTest::newRow(qPrintable(QStringLiteral("ListView2(%1)").arg(i))) << i;
    }

    void constantsInOneNotation()
    {
        QFETCH(int, tab);
        const QTreeWidget *view = m_form->page<CalculationsPage>()->ListView2[size_t(tab)];
        QVERIFY(view->topLevelItemCount() > 0);
        static const QRegularExpression notation(QStringLiteral("^-?(\\d+([.,]\\d+)?|[1-9]([.,]\\d+)?E[+-]\\d\\d)$"));
        for (int i = 0; i < view->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *row = view->topLevelItem(i);
            QVERIFY2(notation.match(row->text(2)).hasMatch(), qPrintable(row->text(0) + QStringLiteral(": ") + row->text(2)));
        }
    }

    // The data under licences of their own are named, with their licence and attribution, in the
    // notice the program folder holds, and the about box names that notice.
    void dataLicencesNamed_data()
    {
        QTest::addColumn<QString>("list"); // the list holding the source's data
        QTest::addColumn<QStringList>("named"); // the source, its licence, its attribution
        QTest::newRow("mass spectra") << "ListView3(26)"
                                      << QStringList{"MassBank", "CC BY-NC-SA", "MassBank consortium", "University of Tokyo"};
        QTest::newRow("proton NMR charts") << "ListView3(15)"
                                           << QStringList{"nmrshiftdb2 Database License",
                                                          "Contains information from nmrshiftdb2 (www.nmrshiftdb.org)"};
        QTest::newRow("carbon NMR charts") << "ListView3(16)" << QStringList{"nmrshiftdb2 Database License"};
        QTest::newRow("fluorescent proteins") << "ListView3(8)" << QStringList{"FPbase", "CC BY-SA 4.0", "Lambert"};
        QTest::newRow("elements") << "Combo2(3)"
                                  << QStringList{"Blue Obelisk Data Repository", "MIT", "Copyright 2006-2010 The Blue Obelisk Project",
                                                 "periodic-table", "ISC", "Chris Andrejewski", "periodictable", "public domain"};
    }

    void dataLicencesNamed()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, named);
        QFile file(QDir(qEnvironmentVariable("LABRIK_APP_DIR")).filePath(dataLicencesFileName()));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        const QString notice = QString::fromUtf8(file.readAll());
        QVERIFY(legalTrademarks().contains(dataLicencesFileName()));
        int rows = 0;
        if (const auto *view = m_form->findChild<QTreeWidget *>(list))
            rows = view->topLevelItemCount();
        else if (const auto *combo = m_form->findChild<QComboBox *>(list))
            rows = combo->count();
        QVERIFY2(rows > 0, qPrintable(list + QStringLiteral(" holds nothing")));
        for (const QString &text : std::as_const(named))
            QVERIFY2(notice.contains(text), qPrintable(text));
        // Every spectrum with the record it comes from.
        if (list == QLatin1String("ListView3(26)")) {
            const QTreeWidget *spectra = m_form->shared->ListView3[26];
            static const QRegularExpression record(QStringLiteral("^  (.+): MSBNK-\\S+ \\(CC BY-NC-SA\\)$"),
                                                   QRegularExpression::MultilineOption);
            QSet<QString> recorded;
            for (auto it = record.globalMatch(notice); it.hasNext();)
                recorded.insert(it.next().captured(1));
            for (int i = 0; i < spectra->topLevelItemCount(); ++i)
                QVERIFY2(recorded.contains(spectra->topLevelItem(i)->text(0)), qPrintable(spectra->topLevelItem(i)->text(0)));
            QCOMPARE(recorded.size(), spectra->topLevelItemCount());
        }
    }

    // The statistics count every spectrum, and on the mass-spectra tab the Find bar searches
    // all of them, the rows past the length of the properties list too.
    void massSpectraCountedAndFound()
    {
        Form1 &f = *m_form;
        QTreeWidget *spectra = f.shared->ListView3[26];
        QCOMPARE(CountSolventsMassSpec.toInt(), spectra->topLevelItemCount());
        QCOMPARE(spectra->topLevelItemCount(), tableByName(QStringLiteral("Masse"))->exactRows);
        QVERIFY(f.shared->FindItemCount < spectra->topLevelItemCount());

        ExecuteCommand(f, CmdSolventsMassSpec);
        OpenFindBar(f);
        FindBar &bar = *f.findBar;
        QCOMPARE(bar.searchedList(), spectra);
        bar.TextBoxM6->setText(QStringLiteral("xylene"));
        QCOMPARE(bar.ListView2_6->topLevelItemCount(), 3);
        QStringList found;
        for (int i = 0; i < 3; ++i) {
            bar.Command11[1]->click();
            const int row = bar.Text2->text().toInt();
            QVERIFY2(row > f.shared->FindItemCount, qPrintable(bar.Text2->text()));
            QCOMPARE(spectra->currentItem(), spectra->topLevelItem(row - 1));
            found << spectra->currentItem()->text(0);
        }
        QCOMPARE(found, QStringList({"m-Xylene", "o-Xylene", "p-Xylene"}));
        CloseSearchPanel(f);
        spectra->scrollToTop(); // the pictures show the list from its first row
    }

    // No text is cut while the list has room for it. The columns not named as texts show whole
    // (numbers, short codes); a text column may cut its longest texts only when the list has no
    // room left over, and no other text column could give it the room at a smaller loss: names
    // are not cut so that a units or formula column keeps room for a text or two of its own.
    void shippedTextsShowWhole_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<QList<int>>("texts"); // may be cut where the list has no room
        QTest::addColumn<int>("tab"); // constants tab to bring up first, -1 for none
        QTest::newRow("drying") << "ListView8" << QList<int>{0, 1} << QList<int>{} << -1;
        for (int i = 0; i < 5; ++i)
            QTest::newRow(qPrintable(QStringLiteral("constants %1").arg(i)))
                << QStringLiteral("ListView2(%1)").arg(i) << QList<int>{0, 1, 2, 3}
                << (i == 1 || i == 4 ? QList<int>{} : QList<int>{0}) << i;
        for (int i : {2, 3})
            QTest::newRow(qPrintable(QStringLiteral("couples %1").arg(i)))
                << QStringLiteral("ListView3(%1)").arg(i) << QList<int>{0, 1, 2, 3, 4, 5} << QList<int>{0, 1} << -1;
        for (int i : {0, 1, 6})
            QTest::newRow(qPrintable(QStringLiteral("indicators %1").arg(i)))
                << QStringLiteral("ListView3(%1)").arg(i) << QList<int>{0, 1, 2} << QList<int>{0, 2} << -1;
        QTest::newRow("solubility") << "ListView3(24)" << QList<int>{0, 1, 2} << QList<int>{0, 1} << -1;
        // SDS-PAGE: masses, gel amounts and stain quantities in sight beside the names.
        QTest::newRow("separation domains") << "ListView3(17)" << QList<int>{0, 1} << QList<int>{} << -1;
        QTest::newRow("protein standards") << "ListView3(18)" << QList<int>{0, 1, 2} << QList<int>{0, 1} << -1;
        QTest::newRow("coomassie staining") << "ListView3(19)" << QList<int>{0, 1, 2} << QList<int>{0} << -1;
        QTest::newRow("silver staining") << "ListView3(20)" << QList<int>{0, 1, 2} << QList<int>{0} << -1;
        QTest::newRow("stock solutions") << "ListView3(21)" << QList<int>{0, 1, 2} << QList<int>{0} << -1;
        QTest::newRow("resolving gel") << "ListView3(22)" << QList<int>{0, 1, 2, 3, 4, 5} << QList<int>{0} << -1;
        QTest::newRow("stacking gel") << "ListView3(23)" << QList<int>{0, 1} << QList<int>{} << -1;
    }

    void shippedTextsShowWhole()
    {
        QFETCH(QString, list);
        QFETCH(QList<int>, columns);
        QFETCH(QList<int>, texts);
        QFETCH(int, tab);
        Form1 &f = *m_form;
        if (tab >= 0) {
            CalculationsPage &calc = *f.page<CalculationsPage>();
            calc.TabStrip6->setCurrentIndex(tab);
            calc.TabStrip6_Click();
        }
        auto *view = f.findChild<QTreeWidget *>(list);
        QVERIFY(view);
        QVERIFY(view->topLevelItemCount() > 0);
        const int room = view->width() - 2 * view->frameWidth()
                         - view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
        int used = 0;
        for (int c = 0; c < view->columnCount(); ++c)
            used += view->isColumnHidden(c) ? 0 : view->columnWidth(c);
        // What each text of a column needs, and the room it has in sight.
        QMap<int, QList<int>> needs;
        QMap<int, int> shown;
        for (int c : columns) {
            shown[c] = qMin(view->columnWidth(c), room - view->header()->sectionPosition(c));
            for (int i = 0; i < view->topLevelItemCount(); ++i)
                needs[c] << cellWidthFor(view, view->topLevelItem(i)->text(c));
        }
        const auto between = [&needs](int c, int above, int upTo) {
            return int(std::count_if(needs[c].cbegin(), needs[c].cend(), [=](int n) { return n > above && n <= upTo; }));
        };
        for (int c : columns) {
            for (int i = 0; i < view->topLevelItemCount(); ++i) {
                const int need = needs[c].at(i);
                if (need <= shown[c])
                    continue;
                const QString where = QStringLiteral("row %1 column %2: %3").arg(i + 1).arg(c).arg(view->topLevelItem(i)->text(c));
                QVERIFY2(texts.contains(c), qPrintable(where));
                QVERIFY2(used >= room, qPrintable(where + QStringLiteral(" (room left over)")));
                // The room this text lacks, taken from another text column, would cut no more
                // texts there than it makes whole here.
                const int lack = need - shown[c];
                for (int other : texts) {
                    if (other == c)
                        continue;
                    // Room another text column has beyond its widest text in this list goes to the
                    // texts cut here first.
                    const int widest = *std::max_element(needs[other].cbegin(), needs[other].cend());
                    QVERIFY2(shown[other] <= widest,
                             qPrintable(where + QStringLiteral(" (column %1 has %2 pixels to spare)").arg(other).arg(shown[other] - widest)));
                    if (lack >= shown[other])
                        continue;
                    QVERIFY2(between(c, shown[c], need) <= between(other, shown[other] - lack, shown[other]),
                             qPrintable(where + QStringLiteral(" (column %1 has room for it)").arg(other)));
                }
            }
        }
    }

    // The resistor's colour lists show every colour name whole ("Orange", not "Orang").
    void colourNamesShowWhole()
    {
        Form1 &f = *m_form;
        f.frmelec->show();
        for (int index = 4; index <= 9; ++index) {
            QComboBox *combo = f.shared->Combo2[size_t(index)];
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
            for (int i = 0; i < combo->count(); ++i)
                QVERIFY2(combo->fontMetrics().horizontalAdvance(combo->itemText(i)) <= field.width(),
                         qPrintable(QStringLiteral("Combo2(%1): %2").arg(index).arg(combo->itemText(i))));
        }
        f.frmelec->hide();
    }

    // A cell cut by its column shows the whole value as its tool tip; a cell that fits shows none.
    void cutCellToolTip()
    {
        QWidget host;
        QTreeWidget *list = makeReferenceList(&host, QStringLiteral("list"), QRect(0, 0, 300, 120),
                                              {{"a", 600}, {"b", 600}}, true);
        const QString longValue = QStringLiteral("6.02214076E+23 per mole, exact by definition");
        appendListRows(list, {{QStringLiteral("NA"), longValue}});
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        const QRect cut = list->visualRect(list->model()->index(0, 1));
        const QRect fits = list->visualRect(list->model()->index(0, 0));
        QHelpEvent onCut(QEvent::ToolTip, cut.center(), list->viewport()->mapToGlobal(cut.center()));
        QCoreApplication::sendEvent(list->viewport(), &onCut);
        QCOMPARE(QToolTip::text(), longValue);
        QHelpEvent onFit(QEvent::ToolTip, fits.center(), list->viewport()->mapToGlobal(fits.center()));
        QCoreApplication::sendEvent(list->viewport(), &onFit);
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    // The whole window on every page, as a user first sees it.
    void everyPageDrawn()
    {
        Form1 &f = *m_form;
        for (QWidget *frame : f.pageFrames()) {
            ShowPage(f, frame);
            QCoreApplication::processEvents();
            picture(&f, QStringLiteral("window-") + frame->objectName());
        }
        // The sheet filled, and the table, the sheet and the find bar naming the elements alike.
        ElementsPage &elements = *f.page<ElementsPage>();
        ShowPage(f, f.Frametable, CmdElements);
        for (int r = 0; r < ElementCount; ++r)
            QCOMPARE(elements.Command7[size_t(r)]->text(), elementText(r, ElSymbol));
        // Every value of every element shows whole on the sheet (the oxidation list wraps instead).
        for (int r = 0; r < ElementCount; ++r) {
            elements.Command7_Click(r);
            for (int i = 0; i < 15; ++i) {
                QLabel *label = elements.lblatome[size_t(i)];
                if (label->wordWrap())
                    continue;
                QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
                         qPrintable(QStringLiteral("%1, lblatome(%2): %3").arg(elementText(r, ElName)).arg(i).arg(label->text())));
            }
            for (int k = 0; k < 15; ++k) {
                QLabel *label = elements.Label11[size_t(k)];
                QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width(),
                         qPrintable(QStringLiteral("%1, Label11(%2): %3").arg(elementText(r, ElName)).arg(k).arg(label->text())));
            }
        }
        elements.ShowElementLegend();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("Formhelp") && w->isVisible()) {
                picture(w, QStringLiteral("legend"));
                w->close();
            }
        for (int r : {0, 69, 117}) {
            elements.Command7_Click(r);
            QCOMPARE(elements.lblatome[0]->text(), elements.Command7[size_t(r)]->text());
            QCOMPARE(f.shared->Combo2[3]->itemText(r), elementText(r, ElName));
            picture(&f, QStringLiteral("window-element-%1").arg(r + 1));
        }
    }

    // Every tab and option of the three areas, drawn.
    void pictures()
    {
        Form1 &f = *m_form;
        SolventsPage &solvents = *f.page<SolventsPage>();
        f.frmsolv->show();
        for (int tab = 1; tab <= 6; ++tab) {
            solvents.TabStrip1->setCurrentIndex(tab - 1);
            solvents.TabStrip1_Click();
            picture(f.frmsolv, QStringLiteral("solvents-%1").arg(tab));
        }
        solvents.Option2->click();
        solvents.TabStrip1->setCurrentIndex(2);
        solvents.TabStrip1_Click();
        picture(f.frmsolv, QStringLiteral("solvents-3-carbon"));
        solvents.Option1->click();
        f.frmsolv->hide();

        SolutionsPage &solutions = *f.page<SolutionsPage>();
        f.frmsolution->show();
        picture(f.frmsolution, QStringLiteral("solutions-design"));
        solutions.Option4[1]->click();
        solutions.Option4[3]->click();
        solutions.Option4[5]->click();
        picture(f.frmsolution, QStringLiteral("solutions-second-options"));
        // The ends of the lists, where the longest names and the last rows are.
        const auto toEnd = [&f](std::initializer_list<int> lists) {
            for (int i : lists) {
                QTreeWidget *list = f.shared->ListView3[size_t(i)];
                list->scrollToItem(list->topLevelItem(list->topLevelItemCount() - 1));
            }
        };
        toEnd({1, 3, 8, 24});
        picture(f.frmsolution, QStringLiteral("solutions-second-options-end"));
        for (TabStrip *bar : {solutions.TabStrip2, solutions.TabStrip7, solutions.TabStrip10})
            bar->setCurrentIndex(1);
        picture(f.frmsolution, QStringLiteral("solutions-second-tabs"));
        toEnd({4, 6, 25});
        picture(f.frmsolution, QStringLiteral("solutions-second-tabs-end"));
        for (TabStrip *bar : {solutions.TabStrip2, solutions.TabStrip7, solutions.TabStrip10})
            bar->setCurrentIndex(0);
        for (int i : {0, 2, 4})
            solutions.Option4[size_t(i)]->click();
        f.frmsolution->hide();

        CalculationsPage &calc = *f.page<CalculationsPage>();
        f.Frame2->show();
        for (int tab = 1; tab <= 7; ++tab) {
            calc.TabStrip5->setCurrentIndex(tab - 1);
            calc.TabStrip6->setCurrentIndex(qMin(tab, 5) - 1);
            picture(f.Frame2, QStringLiteral("calculations-%1").arg(tab));
        }
        calc.TabStrip5->setCurrentIndex(0);
        calc.TabStrip6->setCurrentIndex(0);
        f.Frame2->hide();

        // The SDS-PAGE tabs, both gels and both stains.
        BiochemistryPage &bio = *f.page<BiochemistryPage>();
        f.frmbioch->show();
        const auto sdsTab = [&bio](int tab, int option = -1) {
            bio.TabStrip8->setCurrentIndex(tab - 1);
            if (option >= 0)
                bio.Option4[size_t(option)]->click();
            bio.TabStrip8_Click();
        };
        for (int tab = 1; tab <= 5; ++tab) {
            sdsTab(tab);
            picture(f.frmbioch, QStringLiteral("sds-page-%1").arg(tab));
        }
        sdsTab(4, 9);
        picture(f.frmbioch, QStringLiteral("sds-page-4-stacking"));
        sdsTab(5, 6);
        picture(f.frmbioch, QStringLiteral("sds-page-5-silver"));
        sdsTab(4, 8);
        sdsTab(5, 7);
        sdsTab(1);
        f.frmbioch->hide();
    }
};

QTEST_MAIN(TestTablePagesShipped)
#include "tst_table_pages_shipped.moc"
