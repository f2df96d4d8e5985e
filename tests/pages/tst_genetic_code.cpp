// The genetic-code panel over a small table of its own: a codon found through each of the six
// codon columns, a codon two rows hold, an incomplete codon, a codon no row holds, the codons of
// an amino acid, and what each search mode leaves of the other.
#include "ComboPick.h"
#include "data/ReferenceData.h"
#include "pages/BiochemistryPage.h"
#include "pages/PageShared.h"

#include <QtTest>

#include <memory>

using namespace Labrik;

class TestGeneticCode : public QObject
{
    Q_OBJECT

private:
    QWidget m_frame;
    PageShared m_shared;
    std::unique_ptr<BiochemistryPage> m_page;

    QComboBox *letter(int i) const { return m_shared.Combo2[size_t(i)]; }
    QString found() const { return m_shared.tbm[0]->text(); }
    QStringList codonBoxes() const
    {
        QStringList texts;
        for (int j = 1; j <= 6; ++j)
            texts << m_shared.tbm[size_t(j)]->text();
        return texts;
    }

    static void pick(QComboBox *box, const QString &text) { pickItem(box, text); }

    void pickCodon(const QString &codon)
    {
        for (int i = 0; i < 3; ++i)
            pick(letter(i), codon.mid(i, 1));
    }

private Q_SLOTS:
    void init()
    {
        resetReferenceData();
        const QStringList rows[] = {
            {"Leucine", "UUA", "UUG", "CUU", "CUC", "CUA", "CUG"},
            {"Methionine", "AUG"},
            {"Serine", "UCU", "UCC"},
            {"Twice", "UCC"},
        };
        m_page = std::make_unique<BiochemistryPage>(&m_frame, m_shared);
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < rows[r].size(); ++c)
                GeneticCodeTable.set(r, c, rows[r].at(c));
            m_page->addItem(18, r, rows[r].at(0));
        }
        for (int i = 0; i < 3; ++i)
            letter(i)->addItems({"A", "C", "G", "U"});
        for (int i = 0; i < 3; ++i)
            letter(i)->setCurrentIndex(-1);
    }

    void cleanup()
    {
        m_page.reset();
        resetReferenceData();
    }

    void startsSearchingByLetters()
    {
        QVERIFY(m_page->Option3[0]->isChecked());
        for (int i = 0; i < 3; ++i)
            QVERIFY(letter(i)->isEnabled());
        QVERIFY(!m_page->Comb2->isEnabled());
        QVERIFY(!m_shared.tbm[0]->isHidden());
        QVERIFY(m_shared.tbm[0]->isReadOnly());
        for (int j = 1; j <= 6; ++j)
            QVERIFY(m_shared.tbm[size_t(j)]->isHidden());
    }

    void codonToAminoAcid_data()
    {
        QTest::addColumn<QString>("codon");
        QTest::addColumn<QString>("aminoAcid");
        QTest::newRow("column 1") << "UUA" << "Leucine";
        QTest::newRow("column 2") << "UUG" << "Leucine";
        QTest::newRow("column 3") << "CUU" << "Leucine";
        QTest::newRow("column 4") << "CUC" << "Leucine";
        QTest::newRow("column 5") << "CUA" << "Leucine";
        QTest::newRow("column 6") << "CUG" << "Leucine";
        QTest::newRow("one codon") << "AUG" << "Methionine";
        QTest::newRow("in two rows: the later") << "UCC" << "Twice";
    }

    void codonToAminoAcid()
    {
        QFETCH(QString, codon);
        QFETCH(QString, aminoAcid);
        QCOMPARE(aminoAcidOfCodon(GeneticCodeTable, codon).value_or(QString()), aminoAcid);
        pickCodon(codon);
        QCOMPARE(m_page->CurrentCodon, codon);
        QCOMPARE(found(), aminoAcid);
    }

    // Two letters look nothing up; the third does, and every later letter looks up again. A
    // codon no row holds empties the result rather than leaving the last amino acid beside it.
    void lettersAndUnknownCodon()
    {
        pick(letter(0), QStringLiteral("A"));
        pick(letter(1), QStringLiteral("U"));
        QCOMPARE(found(), QString());
        pick(letter(2), QStringLiteral("G"));
        QCOMPARE(found(), QStringLiteral("Methionine"));
        pick(letter(0), QStringLiteral("C"));
        QCOMPARE(found(), QStringLiteral("Leucine"));
        pick(letter(1), QStringLiteral("G"));
        QCOMPARE(m_page->CurrentCodon, QStringLiteral("CGG"));
        QVERIFY(!aminoAcidOfCodon(GeneticCodeTable, QStringLiteral("CGG")));
        QCOMPARE(found(), QString());
        // Cells are compared exactly: no match on a part of a codon or another case.
        QVERIFY(!aminoAcidOfCodon(GeneticCodeTable, QStringLiteral("UC")));
        QVERIFY(!aminoAcidOfCodon(GeneticCodeTable, QStringLiteral("aug")));
    }

    // An amino acid shows its codons from the first box on; boxes past its last codon are empty.
    void aminoAcidToCodons_data()
    {
        QTest::addColumn<QString>("aminoAcid");
        QTest::addColumn<QStringList>("codons");
        QTest::newRow("six codons") << "Leucine" << QStringList{"UUA", "UUG", "CUU", "CUC", "CUA", "CUG"};
        QTest::newRow("one codon") << "Methionine" << QStringList{"AUG", "", "", "", "", ""};
        QTest::newRow("two codons") << "Serine" << QStringList{"UCU", "UCC", "", "", "", ""};
    }

    void aminoAcidToCodons()
    {
        QFETCH(QString, aminoAcid);
        QFETCH(QStringList, codons);
        m_page->Option3[1]->click();
        pick(m_page->Comb2, QStringLiteral("Leucine"));
        pick(m_page->Comb2, aminoAcid);
        QCOMPARE(codonBoxes(), codons);
    }

    // Each mode clears what the other chose and shows only its own result.
    void switchingModes()
    {
        pickCodon(QStringLiteral("AUG"));
        m_page->Option3[1]->click();
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(letter(i)->currentIndex(), -1);
            QVERIFY(!letter(i)->isEnabled());
            QCOMPARE(m_shared.Label18[size_t(i)]->palette().color(QPalette::WindowText), QColor(0x80, 0x80, 0x80));
        }
        QVERIFY(m_shared.tbm[0]->isHidden());
        QCOMPARE(found(), QString());
        QVERIFY(m_page->Comb2->isEnabled());
        for (int j = 1; j <= 6; ++j)
            QVERIFY(!m_shared.tbm[size_t(j)]->isHidden());
        pick(m_page->Comb2, QStringLiteral("Serine"));

        m_page->Option3[0]->click();
        QCOMPARE(m_page->Comb2->currentIndex(), -1);
        QVERIFY(!m_page->Comb2->isEnabled());
        QCOMPARE(codonBoxes(), QStringList(6, QString()));
        for (int j = 1; j <= 6; ++j)
            QVERIFY(m_shared.tbm[size_t(j)]->isHidden());
        QVERIFY(!m_shared.tbm[0]->isHidden());
        QCOMPARE(found(), QString());
        for (int i = 0; i < 3; ++i) {
            QVERIFY(letter(i)->isEnabled());
            QCOMPARE(m_shared.Label18[size_t(i)]->palette().color(QPalette::WindowText), QColor(0x0A, 0x24, 0x6A));
        }
    }
};

QTEST_MAIN(TestGeneticCode)
#include "tst_genetic_code.moc"
