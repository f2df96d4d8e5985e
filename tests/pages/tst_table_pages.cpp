// The biochemistry, spectroscopy, electronics and reactions pages after the start-up load of
// the shipped database: every list holds its table's rows in order, split where the schema
// says, and what maps a list position to a table row holds for the real tables.
#include "ShippedForm.h"
#include "data/DatabaseBuilder.h"
#include "data/ReferenceData.h"
#include "data/Schema.h"
#include "pages/BiochemistryPage.h"
#include "pages/ElectronicsPage.h"
#include "pages/PageShared.h"
#include "pages/ReactionsPage.h"
#include "pages/SpectroscopyPage.h"
#include "pages/ElementWindows.h"
#include "pages/PageCommands.h"
#include "shell/CommandDispatch.h"
#include "shell/Database.h"
#include "shell/Form1.h"
#include "shell/Options.h"
#include "shell/Settings.h"
#include "shell/Splash.h"
#include "widgets/Prompt.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

using namespace Labrik;

namespace {

// Reads a table's rows straight from its CSV file under LABRIK_SOURCE_DIR, so the expected values
// do not come from the form being tested. The name must be one tableByName knows, because its
// result is dereferenced at once.
QList<QVariantList> csvRows(const QString &table)
{
    const TableSchema &schema = *tableByName(table);
    TableData data;
    QString error;
    const QString dir = qEnvironmentVariable("LABRIK_SOURCE_DIR") + QStringLiteral("/data/tables");
    // The test macros return without a value, which a function returning rows cannot do, so an
    // unreadable file ends the whole run here.
    if (!readTableCsv(schema, tableCsvPath(dir, schema), &data, &error))
        qFatal("%s", qPrintable(error));
    return data.rows;
}

// Collects the first column of the top-level items in list order. Child items are not visited.
QStringList itemTexts(const QTreeWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(0);
    return texts;
}

QStringList comboTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

// All tests share one loaded form and read its lists by their ListView3 index. Qt Test runs the
// slots in the order they are declared, and nothing reloads the form in between, so a mode, tab or
// selection set by one test is still set for the next.
class TestTablePages : public QObject
{
    Q_OBJECT

private:
    // Built once in initTestCase and released in cleanupTestCase. The tests use it without a null
    // check, because Qt Test runs none of them when initTestCase fails.
    std::unique_ptr<Form1> m_form;
    // Holds the text of each prompt raised while the handler is installed. It is compared only
    // right after the load, so a later prompt is recorded without failing a test.
    QStringList m_messages;

private Q_SLOTS:
    // The handler goes in before the form is loaded, so a prompt raised by the load is recorded
    // and answered with vbNo. The load passes only if it raised none.
    void initTestCase()
    {
        Prompt::setHandler([this](const QString &text, int) {
            m_messages << text;
            return vbNo;
        });
        m_form = loadShippedForm();
        QVERIFY(m_form);
        QCOMPARE(m_messages, QStringList());
    }

    // The form goes first, while the handler is still installed. The handler captures this object
    // and so must be removed before the object dies.
    void cleanupTestCase()
    {
        m_form.reset();
        Prompt::resetHandler();
    }

    // Each list holds its run of the table, first field first, in table order.
    void listsHoldTheirTables_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QList<int>>("lists"); // ListView3 elements, one per run
        // The list numbers follow the order of the schema's runs: the first run of this table
        // fills list 9, the second list 10. They need not be adjacent, as the nitrogen bases in 11
        // and 13 show.
        QTest::newRow("amino acids") << "Acidesamines" << QList<int>{9, 10};
        QTest::newRow("nitrogen bases") << "Basesazotees" << QList<int>{11, 13};
        QTest::newRow("carbohydrates") << "Carbohydrates" << QList<int>{14};
        QTest::newRow("fatty acids") << "Acidesgras" << QList<int>{12};
        QTest::newRow("proton charts") << "RMN1Hspectro" << QList<int>{15};
        QTest::newRow("carbon charts") << "RMN13Cspectro" << QList<int>{16};
        QTest::newRow("separation") << "Sdspagedomain" << QList<int>{17};
        QTest::newRow("protein standards") << "Sdspagekits" << QList<int>{18};
        QTest::newRow("staining") << "Sdspagestain" << QList<int>{19, 20};
        QTest::newRow("stock solutions") << "Sdspagestock" << QList<int>{21};
        QTest::newRow("gels") << "Sdspagegels" << QList<int>{22, 23};
        QTest::newRow("infrared charts") << "IRgraphe" << QList<int>{5};
        QTest::newRow("infrared bonds") << "IRvalues" << QList<int>{27};
        QTest::newRow("standard values") << "Resistancesnormalisees" << QList<int>{28};
        QTest::newRow("surface-mount codes") << "Resistancescms" << QList<int>{29};
        QTest::newRow("reactions") << "Reaction" << QList<int>{31};
    }

    // Walks the schema's runs with a moving start row and compares each run with the list that
    // should hold it. Because first advances by each run's size, a wrong split shows up in the
    // list where it happens.
    void listsHoldTheirTables()
    {
        QFETCH(QString, table);
        QFETCH(QList<int>, lists);
        const TableSchema &schema = *tableByName(table);
        const QList<QVariantList> rows = csvRows(table);
        // Guards lists.at(k) below: a run added to the schema without a list here fails at this
        // line.
        QCOMPARE(qsizetype(schema.runs.size()), lists.size());
        qsizetype first = 0;
        for (qsizetype k = 0; k < lists.size(); ++k) {
            const LoadRun &run = schema.runs[size_t(k)];
            // A negative row count, or a run marked upTo, takes all that is left; otherwise the
            // count is exact. In a table of 10 rows with runs of 4 and -1, the first takes 4 and
            // the second 10 - 4 = 6.
            const qsizetype size = run.rows < 0 || run.upTo ? rows.size() - first : run.rows;
            const QTreeWidget *list = m_form->shared->ListView3[size_t(lists.at(k))];
            QStringList expected;
            for (qsizetype r = first; r < first + size; ++r)
                expected << rows.at(r).at(0).toString();
            QCOMPARE(itemTexts(list), expected);
            first += size;
        }
        QCOMPARE(first, rows.size()); // no row left over, none missing
    }

    void counts()
    {
        // These three totals are fixed numbers, so adding or removing a row in their tables means
        // changing them here. The chart totals below follow the CSV files by themselves.
        QCOMPARE(CountAminoAcids, QVariant(73));
        QCOMPARE(CountCarbohydrates, QVariant(73));
        QCOMPARE(CountFattyAcids, QVariant(33));
        QCOMPARE(CountProtonNmr.toInt(), int(csvRows(QStringLiteral("RMN1Hspectro")).size()));
        QCOMPARE(CountCarbonNmr.toInt(), int(csvRows(QStringLiteral("RMN13Cspectro")).size()));
        QCOMPARE(CountIrCharts.toInt(), int(csvRows(QStringLiteral("IRgraphe")).size()));
        int bonds = 0;
        // Only rows with a second field count as bonds. List 27 still shows the other rows, so
        // this total can be smaller than the number of its items.
        for (const QVariantList &row : csvRows(QStringLiteral("IRvalues")))
            bonds += row.at(1).toString().isEmpty() ? 0 : 1;
        QCOMPARE(CountIrTable, QVariant(bonds));
    }

    // Item i of the amino-acid chooser is row i of the genetic code, whose codons the search reads.
    void geneticCode()
    {
        const QComboBox *comb2 = m_form->page<BiochemistryPage>()->Comb2;
        const int rows = int(csvRows(QStringLiteral("Codegenetique")).size());
        QCOMPARE(comb2->count(), rows);
        // Runs over the table's whole capacity, not just the loaded rows, so that a stray value
        // after the last row is caught as well. Column 7 must stay unset in all of them.
        for (int i = 0; i < GeneticCodeTable.rows(); ++i) {
            QCOMPARE(GeneticCodeTable.cell(i, 0).isValid(), i < rows);
            if (i < rows)
                QCOMPARE(comb2->itemText(i), GeneticCodeTable.cell(i, 0).toString());
            QVERIFY(!GeneticCodeTable.cell(i, 7).isValid());
        }
        QCOMPARE(m_form->shared->CurrentElement, 0);
    }

    // The journal list is read from row 1 to its first empty row.
    void journals()
    {
        // Row 0 stays unset, rows 1 to 31 hold text and row 32 ends the list. A gap in between
        // would end the reading early, hence the check of each row.
        QVERIFY(!NmrReferenceTable.cell(0, 0).isValid());
        for (int r = 1; r <= 31; ++r)
            QVERIFY(!NmrReferenceTable.cell(r, 0).toString().isEmpty());
        QVERIFY(!NmrReferenceTable.cell(32, 0).isValid());
    }

    // Item i of the code box is item i + 1 (counted from 1) of the code list, whose value the
    // calculator multiplies.
    void surfaceMountCodes()
    {
        const QComboBox *combo4 = m_form->page<ElectronicsPage>()->Combo4;
        const QTreeWidget *codes = m_form->shared->ListView3[29];
        QCOMPARE(combo4->count(), 96);
        QCOMPARE(comboTexts(combo4), itemTexts(codes));
        // A combo box normally selects its first item when it is filled, so -1 confirms that the
        // user starts with no code chosen.
        QCOMPARE(combo4->currentIndex(), -1);
    }

    // Each band list offers the colours of its rows, and each item leads back to its row.
    void colourBandRows_data()
    {
        QTest::addColumn<int>("combo");
        QTest::addColumn<QList<int>>("rows"); // table row of item 0, 1, ...
        // The digit lists start at table row 2, so item 0 is row 2 and item 9 is row 11. The three
        // digit boxes share this mapping.
        const QList<int> digits{2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        QTest::newRow("1st digit") << 4 << digits;
        QTest::newRow("2nd digit") << 5 << digits;
        QTest::newRow("3rd digit") << 6 << digits;
        QTest::newRow("multiplier") << 7 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        // The rows have gaps here: item 2 is row 3 and item 4 is row 7. An item's index therefore
        // cannot serve as its table row, and bandRow has to translate it.
        QTest::newRow("tolerance") << 8 << QList<int>{0, 1, 3, 4, 7, 8, 9};
        QTest::newRow("temperature coefficient") << 9 << QList<int>{2, 3, 4, 5, 6, 8, 9, 11};
    }

    // Checks the mapping both ways: bandRow must give the expected row, and the text shown must be
    // the colour name in column 0 of that row.
    void colourBandRows()
    {
        QFETCH(int, combo);
        QFETCH(QList<int>, rows);
        const ElectronicsPage &page = *m_form->page<ElectronicsPage>();
        const QComboBox *box = m_form->shared->Combo2[size_t(combo)];
        QCOMPARE(box->count(), rows.size());
        QCOMPARE(page.bandItemCount(combo), rows.size());
        QCOMPARE(box->currentIndex(), -1);
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(page.bandRow(combo, i), rows.at(i));
            QCOMPARE(box->itemText(i), ResistorColourTable.cell(rows.at(i), 0).toString());
        }
        // One position past the last item has no row, which bandRow reports as -1.
        QCOMPARE(page.bandRow(combo, int(rows.size())), -1);
        // Every item's row carries the value its list is for.
        const int column = combo <= 6 ? 1 : combo == 7 ? 4 : combo == 8 ? 5 : 6;
        for (int i = 0; i < rows.size(); ++i) {
            // Boxes 4 to 6 read column 1, box 7 column 4, box 8 column 5 and box 9 column 6. For
            // box 8, item 2 is looked up at row 3, column 5.
            const QVariant value = ResistorColourTable.cell(rows.at(i), column);
            QVERIFY2(value.isValid() && !value.toString().isEmpty(), qPrintable(box->itemText(i)));
        }
    }

    // With the tables in, each band caption stands whole over its column of the list below,
    // however far the columns were widened for their cells.
    void bandCaptionsOverTheirColumns_data()
    {
        QTest::addColumn<QString>("band");
        QTest::addColumn<int>("list");
        QTest::newRow("natural amino acids") << "grdFrame10" << 9;
        QTest::newRow("fatty acids") << "grdFrame3" << 12;
        QTest::newRow("protein standards") << "grdFrame22" << 18;
        QTest::newRow("resolving gels") << "grdFrame25" << 22;
        QTest::newRow("staining") << "grdFrame23" << 19;
    }

    void bandCaptionsOverTheirColumns()
    {
        QFETCH(QString, band);
        QFETCH(int, list);
        const auto *b = m_form->findChild<QFrame *>(band);
        const QTreeWidget *l = m_form->shared->ListView3[size_t(list)];
        QVERIFY(b && l);
        // Only direct children count, so a label nested deeper cannot shift the pairing. Captions
        // are matched to columns by position, which relies on their being created in column order.
        const QList<QLabel *> captions = b->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
        QCOMPARE(captions.size(), l->columnCount());
        // Turns a header position into the band's own coordinates; band and list must share a
        // parent for this. With the list at x 10, its viewport at 1 and the band at 8, origin is
        // 3, and a column starting at 100 is expected at 103.
        const int origin = l->x() + l->viewport()->x() - b->x();
        for (int c = 0; c < l->columnCount(); ++c) {
            const QLabel *caption = captions.at(c);
            const int columnLeft = origin + l->header()->sectionViewportPosition(c);
            // Allows up to 4 pixels of difference on either side.
            QVERIFY2(qAbs(caption->x() - columnLeft) <= 4, qPrintable(caption->text()));
            QVERIFY2(caption->fontMetrics().horizontalAdvance(caption->text()) <= caption->width(),
                     qPrintable(caption->text() + QLatin1String(" is cut off")));
            // A caption wider than its column would reach over the next one.
            QVERIFY(caption->width() <= l->columnWidth(c));
        }
    }

    // Pictures of the filled pages, each tab and option, to look at (LABRIK_RENDER_DIR=<folder>).
    void renders()
    {
        const QString dir = qEnvironmentVariable("LABRIK_RENDER_DIR");
        if (dir.isEmpty())
            QSKIP("LABRIK_RENDER_DIR is not set");
        m_form->show();
        // QVERIFY returns only from this lambda, so a picture that cannot be saved fails the test
        // but the remaining ones are still taken.
        const auto shoot = [this, &dir](const Page *page, const QString &name) {
            QVERIFY(savePagePicture(*m_form, *page, dir, name));
        };
        BiochemistryPage &bio = *m_form->page<BiochemistryPage>();
        // Tabs are numbered from 1 here and from 0 in the widget, so tab9(2) selects index 1. The
        // click handler is called directly, so it runs even when that tab was already current.
        const auto tab9 = [&bio](int tab) { bio.TabStrip9->setCurrentIndex(tab - 1); bio.TabStrip9_Click(); };
        const auto tab8 = [&bio](int tab) { bio.TabStrip8->setCurrentIndex(tab - 1); bio.TabStrip8_Click(); };
        const auto option = [](QRadioButton *b) { b->click(); };
        shoot(&bio, QStringLiteral("bio-1-natural"));
        // Each picture builds on the choices before it: whatever a step does not change carries
        // over. Moving a step changes the pictures after it.
        option(bio.Option5[1]);
        tab8(2);
        shoot(&bio, QStringLiteral("bio-1-synthetic-kits"));
        tab9(2);
        tab8(3);
        shoot(&bio, QStringLiteral("bio-2-pyrimidines-stock"));
        option(bio.Option5[3]);
        tab8(4);
        shoot(&bio, QStringLiteral("bio-2-purines-resolving"));
        tab9(3);
        option(bio.Option4[9]);
        shoot(&bio, QStringLiteral("bio-3-carbohydrates-stacking"));
        tab9(4);
        tab8(5);
        shoot(&bio, QStringLiteral("bio-4-fatty-coomassie"));
        option(bio.Option4[6]);
        shoot(&bio, QStringLiteral("bio-4-fatty-silver"));
        shoot(m_form->page<ElectronicsPage>(), QStringLiteral("electronics"));
        ReactionsPage &reactions = *m_form->page<ReactionsPage>();
        QTreeWidget *reactionList = m_form->shared->ListView3[31];
        reactionList->setCurrentItem(reactionList->topLevelItem(3));
        reactions.ShowChartPicture(31);
        shoot(&reactions, QStringLiteral("reactions"));
        SpectroscopyPage &spectro = *m_form->page<SpectroscopyPage>();
        // The last entry is never read, because mode 3 leaves the loop after its first picture.
        const int shownItem[] = {6, 2, 3, 0}; // a chart of each mode, by its row
        for (int mode = 0; mode < 4; ++mode) {
            spectro.Comboana->setCurrentIndex(mode);
            spectro.ShowSpectroscopyMode();
            shoot(&spectro, QStringLiteral("spectroscopy-%1").arg(mode));
            if (mode == 3)
                break;
            // Modes 0, 1 and 2 take their charts from lists 15, 16 and 5.
            const int list = mode == 0 ? 15 : mode == 1 ? 16 : 5;
            QTreeWidget *chartList = m_form->shared->ListView3[size_t(list)];
            chartList->setCurrentItem(chartList->topLevelItem(shownItem[mode]));
            spectro.ShowChartPicture(list);
            shoot(&spectro, QStringLiteral("spectroscopy-%1-chart").arg(mode));
        }
        for (int mode : {0, 2}) {
            spectro.Comboana->setCurrentIndex(mode);
            spectro.ShowSpectroscopyMode();
            OwnedWindow *window = spectro.ShowSpectroscopyHelp();
            QVERIFY(window->grab().save(dir + QStringLiteral("/spectroscopy-help-%1.png").arg(mode)));
            window->close();
        }
    }

    // The wheel over a tall chart scrolls it as the scroll bar does; over one that fits, nothing
    // moves. The mode is chosen by its command and the chart by a click on its list item.
    void wheelScrollsTheChart_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("list");
        QTest::addColumn<bool>("tall");
        // The command is cast because QFETCH needs the exact type declared for the column.
        QTest::newRow("proton NMR") << int(CmdProtonNmr) << 15 << true;
        QTest::newRow("carbon NMR") << int(CmdCarbonNmr) << 16 << true;
        QTest::newRow("carbon NMR, a chart that fits") << int(CmdCarbonNmr) << 16 << false;
    }

    void wheelScrollsTheChart()
    {
        QFETCH(int, command);
        QFETCH(int, list);
        QFETCH(bool, tall);
        // renders() may have been skipped, so the form is shown here too; visibility and mouse
        // clicks depend on it.
        m_form->show();
        ExecuteCommand(*m_form, command);
        SpectroscopyPage &page = *m_form->page<SpectroscopyPage>();
        QTreeWidget *items = m_form->shared->ListView3[size_t(list)];
        QVERIFY(items->isVisible());
        QScrollBar *scroll = page.VScroll10;
        // The first chart that is taller than the viewport, or the first that fits.
        bool found = false;
        // Clicks through the items until the scroll bar's enabled state matches the wanted kind of
        // chart; an enabled bar is the sign of a tall one. The last chart clicked stays shown for
        // the rest of the test.
        for (int i = 0; i < items->topLevelItemCount() && !found; ++i) {
            QTreeWidgetItem *item = items->topLevelItem(i);
            // An item outside the visible part has a rectangle outside the viewport, so it must be
            // scrolled into view before the click.
            items->scrollToItem(item);
            QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, items->visualItemRect(item).center());
            found = scroll->isEnabled() == tall;
        }
        QVERIFY(found);
        // A newly shown chart must start at its top, which also gives the turns below a known
        // starting point.
        QCOMPARE(scroll->value(), 0);

        // The turn goes where the pointer is: the chart canvas, in the middle of the viewport.
        const QPoint centre = page.grdFrame19->rect().center();
        QWidget *under = page.grdFrame19->childAt(centre);
        QCOMPARE(under, page.Picture3);
        // The canvas position before any turn, from which its movement is measured.
        const int top = under->y();
        // One wheel notch is 120 units of angle, positive when turned away from the user, so
        // turn(-1) sends -120. sendEvent delivers the event before it returns, so the result can
        // be checked straight away.
        const auto turn = [&](int notches) {
            QWheelEvent wheel(under->mapFrom(page.grdFrame19, QPointF(centre)), page.grdFrame19->mapToGlobal(QPointF(centre)),
                              QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(under, &wheel);
        };
        turn(-1); // towards the user: down the chart
        if (!tall) {
            QCOMPARE(scroll->value(), 0);
            QCOMPARE(under->y(), top);
            return;
        }
        QVERIFY(scroll->value() > 0);
        // The canvas moves up by exactly the bar's value: at a value of 60 it sits 60 pixels above
        // its starting point.
        QCOMPARE(under->y(), top - scroll->value());
        // One notch back must undo the first completely, for the bar and the canvas alike.
        turn(1);
        QCOMPARE(scroll->value(), 0);
        QCOMPARE(under->y(), top);
    }

    // The colour code has twelve colours; the table's thirteenth row stays empty.
    void colourTableRows()
    {
        // Rows 0 to 11 must have a name and any row after them must not. Row 11 is also the
        // highest that the band lists lead to.
        for (int r = 0; r < ResistorColourTable.rows(); ++r)
            QCOMPARE(ResistorColourTable.cell(r, 0).isValid(), r < 12);
    }
};

QTEST_MAIN(TestTablePages)
#include "tst_table_pages.moc"
