// The electronics page and the genetic-code panel from the shipped database: the colour code
// for three to six rings with the rings it paints, the reset by a new ring count, the tabs,
// every EIA-96 code with every letter, the mnemonic window, and codons looked up in both
// directions. With LABRIK_RENDER_DIR set it also draws each tab and the panel there.
#include "ComboPick.h"
#include "ShippedForm.h"
#include "data/ReferenceData.h"
#include "pages/BiochemistryPage.h"
#include "pages/ElectronicsPage.h"
#include "pages/PageShared.h"
#include "shell/Database.h"
#include "shell/Form1.h"
#include "shell/Settings.h"
#include "shell/Splash.h"
#include "widgets/Prompt.h"

#include <QPointer>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace Labrik;

using Choices = QList<std::pair<int, QString>>; // band list Combo2(index), colour name

// All slots work on one form, loaded once, so what a slot leaves behind is there for the next. Qt
// Test runs the slots in the order they are declared, which is why the check of the untouched
// start comes first and why slots that depend on a particular ring count, tab or direction set it
// themselves.
class TestCodePanels : public QObject
{
    Q_OBJECT

private:
    // Owns the form and, through it, the page and the shared controls. It is filled in
    // initTestCase and emptied in cleanupTestCase, so nothing here may be used outside that span.
    std::unique_ptr<Form1> m_form;
    // Borrowed from m_form and not deleted here; it dangles once the form is reset.
    ElectronicsPage *m_page = nullptr;

    // The index is the shared control number, not a position on the page: 0 to 2 are the codon
    // letters, 4 to 9 the colour bands and 10 the EIA-96 letter.
    QComboBox *combo(int i) const { return m_form->shared->Combo2[size_t(i)]; }
    // The result boxes share one array in the same way: 0 is the amino acid, 1 to 6 its codons, 7
    // to 9 the ring results and 10 the chip value. The text is compared as written, including its
    // decimal separator.
    QString tbm(int i) const { return m_form->shared->tbm[size_t(i)]->text(); }

    static void pick(QComboBox *box, const QString &text) { pickItem(box, text); }

    // Goes through the ring list as a user would. Choosing a count also clears the colours, rings
    // and results, so a test calls this before it picks colours, not after.
    void setRings(int rings)
    {
        pick(m_page->Combo3, QString::number(rings));
    }

    // Tabs are counted from 1 here and from 0 in the tab strip. The page is told directly as well,
    // so its parts are set again even when the wanted tab was already current.
    void showTab(int tab)
    {
        m_page->TabStrip11->setCurrentIndex(tab - 1);
        m_page->ShowElectronicsTab();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A message box would stop an unattended run, so a message becomes a warning in the log
        // and is answered with No. The handler is in place before the form loads, so that messages
        // raised by the load are caught too.
        Prompt::setHandler([](const QString &text, int) {
            qWarning("unexpected message: %s", qPrintable(text));
            return vbNo;
        });
        m_form = loadShippedForm();
        QVERIFY(m_form);
        m_page = m_form->page<ElectronicsPage>();
    }

    void cleanupTestCase()
    {
        // The form goes first, while the handler is still set, so that a message raised during its
        // destruction cannot open a real box.
        m_form.reset();
        Prompt::resetHandler();
    }

    // The load leaves four rings chosen and nothing else: no colour, no ring, no result.
    void startsWithFourRings()
    {
        QCOMPARE(m_page->Combo3->currentText(), QStringLiteral("4"));
        // An index of -1 means that no entry is chosen. Lists 6 and 9 are disabled because they
        // serve the third digit of five and six rings and the temperature ring of six.
        for (int i = 4; i <= 9; ++i)
            QCOMPARE(combo(i)->currentIndex(), -1);
        QVERIFY(!combo(6)->isEnabled());
        QVERIFY(combo(8)->isEnabled());
        QVERIFY(!combo(9)->isEnabled());
        for (QWidget *ring : m_page->Shape3)
            QVERIFY(ring->isHidden());
        QVERIFY(!m_page->frmgen->isHidden());
        QVERIFY(m_page->frmcms->isHidden());
        QVERIFY(m_form->shared->ListView3[28]->isHidden());
    }

    // Colours by name, in the order picked; the results after the last pick.
    void colourCode_data()
    {
        // Digits form a number that the multiplier ring scales: yellow, violet, gold is 47 x 0.1 =
        // 4.7, and red, red, violet, silver is 227 x 0.01 = 2.27. Three rings have no tolerance
        // ring and report 20. A row with a needed ring left out expects empty results, so no
        // partial value may appear.
        QTest::addColumn<int>("rings");
        QTest::addColumn<Choices>("choices");
        QTest::addColumn<QStringList>("results"); // tbm(7), tbm(8), tbm(9)
        QTest::newRow("3: brown black red") << 3 << Choices{{4, "Brown"}, {5, "Black"}, {7, "Red"}}
                                            << QStringList{"1000", "20", ""};
        QTest::newRow("4: brown black red gold, 1 kohm 5 %")
            << 4 << Choices{{4, "Brown"}, {5, "Black"}, {7, "Red"}, {8, "Gold"}} << QStringList{"1000", "5", ""};
        QTest::newRow("4: yellow violet gold gold") << 4 << Choices{{4, "Yellow"}, {5, "Violet"}, {7, "Gold"}, {8, "Gold"}}
                                                     << QStringList{"4.7", "5", ""};
        QTest::newRow("4: black green brown brown, leading zero")
            << 4 << Choices{{4, "Black"}, {5, "Green"}, {7, "Brown"}, {8, "Brown"}} << QStringList{"50", "1", ""};
        QTest::newRow("4: no tolerance yet") << 4 << Choices{{4, "Brown"}, {5, "Black"}, {7, "Red"}}
                                              << QStringList{"", "", ""};
        QTest::newRow("5: red red violet silver blue")
            << 5 << Choices{{4, "Red"}, {5, "Red"}, {6, "Violet"}, {7, "Silver"}, {8, "Blue"}}
            << QStringList{"2.27", "0.25", ""};
        QTest::newRow("5: no third digit yet") << 5 << Choices{{4, "Red"}, {5, "Red"}, {7, "Silver"}, {8, "Blue"}}
                                                << QStringList{"", "", ""};
        QTest::newRow("6: orange orange black red brown brown")
            << 6 << Choices{{4, "Orange"}, {5, "Orange"}, {6, "Black"}, {7, "Red"}, {8, "Brown"}, {9, "Brown"}}
            << QStringList{"33000", "1", "100"};
        QTest::newRow("6: white grey black black violet grey")
            << 6 << Choices{{4, "White"}, {5, "Grey"}, {6, "Black"}, {7, "Black"}, {8, "Violet"}, {9, "Grey"}}
            << QStringList{"980", "0.1", "1"};
        QTest::newRow("6: temperature picked first")
            << 6 << Choices{{9, "Yellow"}, {4, "Green"}, {5, "Blue"}, {6, "Grey"}, {7, "Orange"}, {8, "Green"}}
            << QStringList{"568000", "0.5", "25"};
    }

    void colourCode()
    {
        QFETCH(int, rings);
        QFETCH(Choices, choices);
        QFETCH(QStringList, results);
        // This also wipes the colours of the preceding data row; without it a row with a ring left
        // out would find an old choice there and compute.
        setRings(rings);
        for (const auto &[list, colour] : choices) {
            QVERIFY2(combo(list)->isEnabled(), qPrintable(colour));
            pick(combo(list), colour);
        }
        QCOMPARE((QStringList{tbm(7), tbm(8), tbm(9)}), results);
        // Each ring chosen is shown in its table colour; the others stay hidden.
        const int ringOf[10] = {-1, -1, -1, -1, 0, 1, 2, 3, 5, 4};
        QList<int> painted;
        for (const auto &[list, colour] : choices) {
            QWidget *ring = m_page->Shape3[size_t(ringOf[list])];
            painted << ringOf[list];
            QVERIFY(!ring->isHidden());
            int row = 0;
            // The search has no end test, so each colour named in the data must stand in column 0
            // of the shipped table, spelled the same way.
            while (ResistorColourTable.cell(row, 0).toString() != colour)
                ++row;
            // The stored number keeps red in its lowest byte, then green, then blue. For example
            // 42495 is 0x00A5FF, which gives red 255, green 165 and blue 0. The top part is not
            // masked, so the number has to stay below 2^24 to make a valid colour.
            const qint64 ole = ResistorColourTable.cell(row, 7).toLongLong();
            QCOMPARE(ring->palette().color(QPalette::Window), QColor(int(ole & 255), int(ole >> 8 & 255), int(ole >> 16)));
        }
        // The converse check: a ring that no pick touched must still be hidden, so a colour that
        // paints a second ring as well fails here.
        for (int r = 0; r < 6; ++r)
            QCOMPARE(m_page->Shape3[size_t(r)]->isHidden(), !painted.contains(r));
    }

    // A new colour for any ring recomputes at once; red paints red.
    void changeRecomputes()
    {
        setRings(4);
        for (const auto &[list, colour] : Choices{{4, "Brown"}, {5, "Black"}, {7, "Red"}, {8, "Gold"}})
            pick(combo(list), colour);
        QCOMPARE(tbm(7), QStringLiteral("1000"));
        // Only the first digit changes, from 1 to 2, so 10 x 100 becomes 20 x 100. The other three
        // choices have to be kept for the result to follow without another pick.
        pick(combo(4), QStringLiteral("Red"));
        QCOMPARE(tbm(7), QStringLiteral("2000"));
        QCOMPARE(m_page->Shape3[0]->palette().color(QPalette::Window), QColor(255, 0, 0));
        pick(combo(8), QStringLiteral("Silver"));
        QCOMPARE(tbm(8), QStringLiteral("10"));
        // The digit lists begin with row 2, the multiplier list with row 0.
        QCOMPARE(combo(4)->itemText(0), ResistorColourTable.cell(2, 0).toString());
        QCOMPARE(combo(7)->itemText(0), ResistorColourTable.cell(0, 0).toString());
    }

    // Which lists a ring count offers, how their captions read, and that it clears every
    // choice, ring and result (the band values stay).
    void ringCount_data()
    {
        QTest::addColumn<int>("rings");
        QTest::addColumn<QList<bool>>("enabled"); // Combo2(4..9)
        QTest::addColumn<QList<bool>>("lit");     // Label18(10), Label18(7), Label18(5), lbl2(20)
        QTest::newRow("3") << 3 << QList<bool>{true, true, false, true, false, false}
                           << QList<bool>{false, false, false, false};
        QTest::newRow("4") << 4 << QList<bool>{true, true, false, true, true, false}
                           << QList<bool>{false, true, false, false};
        QTest::newRow("5") << 5 << QList<bool>{true, true, true, true, true, false}
                           << QList<bool>{true, true, false, false};
        QTest::newRow("6") << 6 << QList<bool>{true, true, true, true, true, true} << QList<bool>{true, true, true, true};
    }

    void ringCount()
    {
        QFETCH(int, rings);
        QFETCH(QList<bool>, enabled);
        QFETCH(QList<bool>, lit);
        // All six bands are filled first so that there is something to clear in each of them. The
        // row for six rings then chooses the same count again, which must clear just as a
        // different count does.
        setRings(6);
        for (const auto &[list, colour] : Choices{{4, "Orange"}, {5, "Orange"}, {6, "Black"}, {7, "Red"}, {8, "Brown"},
                                                  {9, "Brown"}})
            pick(combo(list), colour);
        QCOMPARE(tbm(9), QStringLiteral("100"));

        setRings(rings);
        for (int i = 4; i <= 9; ++i) {
            QCOMPARE(combo(i)->isEnabled(), enabled.at(i - 4));
            QCOMPARE(combo(i)->currentIndex(), -1);
        }
        for (QWidget *ring : m_page->Shape3)
            QVERIFY(ring->isHidden());
        for (int i = 7; i <= 9; ++i)
            QCOMPARE(tbm(i), QString());
        // This light grey is the colour of a caption that does not apply to the chosen count. The
        // test asks just whether a caption differs from it, not which colour a lit one has.
        const QColor off(0xE0, 0xE0, 0xE0);
        const QList<QWidget *> captions{m_form->shared->Label18[10], m_form->shared->Label18[7],
                                        m_form->shared->Label18[5], m_page->lbl2_20};
        for (int k = 0; k < 4; ++k)
            QCOMPARE(captions.at(k)->palette().color(QPalette::WindowText) != off, lit.at(k));
        // These are the multiplier of the red ring and the coefficient of the brown one picked
        // above, which outlive the cleared lists. An empty coefficient turns into -1, so a lost
        // value fails the comparison.
        QCOMPARE(m_page->BandMultiplier.toDouble(), 100.0);
        QCOMPARE(m_page->BandTempCoefficient.value_or(-1), 100);
    }

    // Each tab shows its own content and hides the others'.
    void tabs_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QList<bool>>("shown"); // frmgen, grdFrame32, ListView3(28), frmcms
        QTest::newRow("Color code") << 1 << QList<bool>{true, false, false, false};
        QTest::newRow("Normalized values") << 2 << QList<bool>{false, true, true, false};
        QTest::newRow("EIA-96 coding") << 3 << QList<bool>{false, false, false, true};
    }

    void tabs()
    {
        QFETCH(int, tab);
        QFETCH(QList<bool>, shown);
        QCOMPARE(m_page->TabStrip11->tabText(tab - 1),
                 (QStringList{"Color code", "Normalized values", "EIA-96 coding"}.at(tab - 1)));
        // The tab is entered from each of the three, itself included, because parts left showing
        // by the tab before would only be seen on some of these paths.
        for (int from = 1; from <= 3; ++from) {
            showTab(from);
            showTab(tab);
            // The order must match the columns of "shown". The parts belong to different owners:
            // the list is a shared control, the others are the page's own. The test asks isHidden
            // because isVisible would also be false whenever the form is not on screen.
            const QList<QWidget *> parts{m_page->frmgen, m_page->grdFrame32, m_form->shared->ListView3[28],
                                         m_page->frmcms};
            for (int k = 0; k < 4; ++k)
                QCOMPARE(!parts.at(k)->isHidden(), shown.at(k));
        }
        showTab(1);
    }

    // Every code of the shipped table with every letter: the E96 value of its place times the
    // letter's power of ten, as a reader would work it out; the chip reads code and letter.
    void everyCodeWithEveryLetter()
    {
        QComboBox *letters = combo(10);
        QCOMPARE(m_page->Combo4->count(), 96);
        // The order carries the power: position 2, the letter A, stands for 1, and each step
        // multiplies by ten, so Y is 0.01, X is 0.1 and F is 100000.
        const QString letterOrder = QStringLiteral("YXABCDEF");
        for (int k = 1; k <= 96; ++k) {
            m_page->Combo4->setCurrentIndex(k - 1);
            // Setting the index from code does not raise activated, which a user's choice does, so
            // the signal is sent by hand.
            emit m_page->Combo4->activated(k - 1);
            QCOMPARE(m_page->Combo4->currentText(), QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')));
            // Code k stands for the k-th of 96 even logarithmic steps in a decade, rounded to
            // three digits. Code 68 gives 100 x 10^(67/96), about 498.8, so 499; with X that is
            // 49.9.
            const double e96 = std::round(100 * std::pow(10.0, (k - 1) / 96.0));
            for (int l = 0; l < letterOrder.size(); ++l) {
                pick(letters, letterOrder.mid(l, 1));
                const double expected = e96 * std::pow(10.0, l - 2);
                // The box is read with a decimal point, so this slot needs a default locale that
                // writes one. QCOMPARE allows a tiny relative difference for doubles, which
                // absorbs the rounding of pow.
                QCOMPARE(QLocale::c().toDouble(tbm(10)), expected);
                QCOMPARE(m_form->shared->Label18[13]->text(), m_page->Combo4->currentText());
                QCOMPARE(m_form->shared->Label18[15]->text(), letterOrder.mid(l, 1));
            }
        }
        // No activated signal is sent this time: the letter pick that follows has to read the
        // current code from the list itself.
        m_page->Combo4->setCurrentIndex(67);
        pick(letters, QStringLiteral("X"));
        QCOMPARE(tbm(10), QStringLiteral("49.9"));
        m_page->Combo4->setCurrentIndex(0);
        pick(letters, QStringLiteral("A"));
        QCOMPARE(tbm(10), QStringLiteral("100"));
        pick(letters, QStringLiteral("Y"));
        QCOMPARE(tbm(10), QStringLiteral("1"));
    }

    // The letter alone prints only the letter and leaves the result; the code then computes.
    void letterBeforeCode()
    {
        // A marker that no code and letter used here would produce. If it is still there after the
        // letter pick, the result was neither computed nor cleared.
        m_form->shared->tbm[10]->setText(QStringLiteral("12.3"));
        m_page->Combo4->setCurrentIndex(-1);
        combo(10)->setCurrentIndex(-1);
        // The two lists were emptied from code, which tells the page nothing, so the computation
        // is called directly to blank the chip's print.
        m_page->ComputeSmdResistorValue();
        QCOMPARE(m_form->shared->Label18[13]->text(), QString());
        QCOMPARE(m_form->shared->Label18[15]->text(), QString());
        pick(combo(10), QStringLiteral("C"));
        QCOMPARE(m_form->shared->Label18[13]->text(), QString());
        QCOMPARE(m_form->shared->Label18[15]->text(), QStringLiteral("C"));
        QCOMPARE(tbm(10), QStringLiteral("12.3"));
        pick(m_page->Combo4, QStringLiteral("01"));
        // Code 01 is 100 and the letter C multiplies by 100.
        QCOMPARE(tbm(10), QStringLiteral("10000"));
        QCOMPARE(m_form->shared->Label18[13]->text(), QStringLiteral("01"));
    }

    // Results are written with the user's decimal separator.
    void resultsInTheUsersLocale()
    {
        // A default-built QLocale takes the current default, which makes this the copy to put back
        // later.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        pick(m_page->Combo4, QStringLiteral("68"));
        pick(combo(10), QStringLiteral("X"));
        QCOMPARE(tbm(10), QStringLiteral("49,9"));
        setRings(5);
        for (const auto &[list, colour] : Choices{{4, "Red"}, {5, "Red"}, {6, "Violet"}, {7, "Silver"}, {8, "Blue"}})
            pick(combo(list), colour);
        // The old locale returns before the comparison, since a failing QCOMPARE leaves the slot
        // at once and the slots after it would go on in German.
        QLocale::setDefault(before);
        QCOMPARE((QStringList{tbm(7), tbm(8)}), (QStringList{"2,27", "0,25"}));
    }

    // The "?" opens the mnemonic over a blocked main window; its OK gives the window back.
    void mnemonicWindow()
    {
        m_form->show();
        // The button has to be on screen to take a real mouse click, so the electronics frame
        // alone is left visible.
        for (QWidget *frame : m_form->pageFrames())
            frame->setVisible(frame == m_page->frame());
        QTest::mouseClick(m_page->Command2, Qt::LeftButton);
        auto *help = m_form->findChild<Formhelp4 *>(QStringLiteral("Formhelp4"));
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), help);
        // The window blocks the form by being modal. The form itself must not be disabled, or it
        // would stay dead should the window close by another path.
        QVERIFY(m_form->isEnabled());
        QPointer<Formhelp4> alive(help);
        QTest::mouseClick(help->cmdOK, Qt::LeftButton);
        // The guarded pointer turns null when the window is deleted. The macro keeps running the
        // event loop while it waits, because the deletion need not happen inside the click.
        QTRY_VERIFY(!alive);
        QVERIFY(!QApplication::activeModalWidget());
        m_form->hide();
    }

    // The shipped genetic code through the panel, both ways.
    void geneticCode_data()
    {
        QTest::addColumn<QString>("codon");
        QTest::addColumn<QString>("aminoAcid");
        QTest::newRow("start") << "AUG" << "Methionine";
        QTest::newRow("stop") << "UGA" << "Stop";
        // Serine has six codons, so this row reaches the last of the result boxes that the reverse
        // lookup fills.
        QTest::newRow("sixth column") << "AGC" << "Serine";
        QTest::newRow("tryptophan") << "UGG" << "Tryptophan";
    }

    void geneticCode()
    {
        QFETCH(QString, codon);
        QFETCH(QString, aminoAcid);
        BiochemistryPage &bio = *m_form->page<BiochemistryPage>();
        // Button 0 selects looking up letters and button 1 selects looking up an amino acid. The
        // slot ends on button 0 again so the next row starts in the same direction.
        bio.Option3[0]->click();
        for (int i = 0; i < 3; ++i)
            pick(combo(i), codon.mid(i, 1));
        QCOMPARE(tbm(0), aminoAcid);
        bio.Option3[1]->click();
        pick(bio.Comb2, aminoAcid);
        QStringList codons;
        for (int j = 1; j <= 6; ++j)
            codons << tbm(j);
        // Membership is tested rather than a position, since most amino acids have several codons
        // and their order in the boxes is not at issue.
        QVERIFY(codons.contains(codon));
        bio.Option3[0]->click();
    }

    void renders()
    {
        // The pictures are for looking at, so an ordinary run skips this slot instead of passing
        // it without having drawn anything.
        const QString dir = qEnvironmentVariable("LABRIK_RENDER_DIR");
        if (dir.isEmpty())
            QSKIP("LABRIK_RENDER_DIR is not set");
        m_form->show();
        setRings(5);
        for (const auto &[list, colour] : Choices{{4, "Yellow"}, {5, "Violet"}, {6, "Black"}, {7, "Brown"}, {8, "Gold"}})
            pick(combo(list), colour);
        showTab(1);
        QVERIFY(savePagePicture(*m_form, *m_page, dir, QStringLiteral("elec-1-colour")));
        setRings(6);
        for (const auto &[list, colour] : Choices{{4, "White"}, {5, "Grey"}, {6, "Blue"}, {7, "Silver"}, {8, "Violet"},
                                                  {9, "Red"}})
            pick(combo(list), colour);
        QVERIFY(savePagePicture(*m_form, *m_page, dir, QStringLiteral("elec-1-colour6")));
        showTab(2);
        QVERIFY(savePagePicture(*m_form, *m_page, dir, QStringLiteral("elec-2-values")));
        showTab(3);
        pick(m_page->Combo4, QStringLiteral("68"));
        pick(combo(10), QStringLiteral("X"));
        QVERIFY(savePagePicture(*m_form, *m_page, dir, QStringLiteral("elec-3-eia")));
        showTab(1);
        // The call returns with the window still open, which lets the test draw it and then close
        // it.
        Formhelp4 *help = m_page->ShowColourCodeHelp();
        QVERIFY(help->grab().save(dir + QStringLiteral("/formhelp4.png")));
        help->close();
        BiochemistryPage &bio = *m_form->page<BiochemistryPage>();
        for (int i = 0; i < 3; ++i)
            pick(combo(i), QStringLiteral("AUG").mid(i, 1));
        QVERIFY(savePagePicture(*m_form, bio, dir, QStringLiteral("bio-genetic-letters")));
        bio.Option3[1]->click();
        pick(bio.Comb2, QStringLiteral("Leucine"));
        QVERIFY(savePagePicture(*m_form, bio, dir, QStringLiteral("bio-genetic-aminoacid")));
        bio.Option3[0]->click();
        m_form->hide();
    }
};

// Supplies a main that creates the application object the widgets need and runs the slots. The moc
// include below it is required because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestCodePanels)
#include "tst_code_panels.moc"
