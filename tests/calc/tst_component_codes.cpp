// The surface-mount (EIA-96) and colour-code arithmetic: every code with every multiplier
// letter, the letters that are no multiplier, values in a comma locale, and the significant
// digits joined into one number.
#include "calc/ComponentCodes.h"
#include "calc/NumberText.h"

#include <QtTest>

#include <cmath>

using namespace Labrik;

namespace {

// The decimal text of digits × 10^exponent, written by moving the point (not computed in
// floating point), without trailing zeros: ("499", -1) is "49.9", ("100", -2) is "1".
QString shifted(const QString &digits, int exponent)
{
    QString text = digits;
    if (exponent >= 0)
        return text + QString(exponent, QLatin1Char('0'));
    const int point = int(text.size()) + exponent;
    QString whole = point > 0 ? text.left(point) : QStringLiteral("0");
    QString fraction = point > 0 ? text.mid(point) : QString(-point, QLatin1Char('0')) + text;
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    return fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction;
}

} // namespace

class TestComponentCodes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Code k stands for the k-th value of the E96 series (three figures, 10^((k-1)/96)
    // rounded, as IEC 60063 lists them) times 100 ohm; the letter scales it by a power of ten.
    void everyCodeWithEveryLetter_data()
    {
        QTest::addColumn<QString>("codeValue");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("ohms");
        const struct {
            const char *letter;
            int exponent;
        } letters[] = {{"Y", -2}, {"X", -1}, {"A", 0}, {"B", 1}, {"C", 2}, {"D", 3}, {"E", 4}, {"F", 5}};
        for (int k = 1; k <= 96; ++k) {
            const QString value = QString::number(std::lround(100 * std::pow(10.0, (k - 1) / 96.0)));
            for (const auto &l : letters)
                QTest::addRow("%02d%s", k, l.letter) << value << QString::fromLatin1(l.letter) << shifted(value, l.exponent);
        }
    }

    void everyCodeWithEveryLetter()
    {
        QFETCH(QString, codeValue);
        QFETCH(QString, letter);
        QFETCH(QString, ohms);
        const std::optional<double> value = eia96Resistance(codeValue, letter, QLocale::c());
        QVERIFY(value);
        QCOMPARE(numberText(*value, QLocale::c()), ohms);
    }

    // The figures a reader checks first, with their published values.
    void knownMarkings_data()
    {
        QTest::addColumn<QString>("codeValue");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("ohms");
        QTest::newRow("01A") << "100" << "A" << "100";
        QTest::newRow("68X") << "499" << "X" << "49.9";
        QTest::newRow("01Y") << "100" << "Y" << "1";
        QTest::newRow("96F") << "976" << "F" << "97600000";
        QTest::newRow("12C") << "130" << "C" << "13000";
    }

    void knownMarkings()
    {
        everyCodeWithEveryLetter();
    }

    void notAMultiplierLetter_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::newRow("none") << "";
        QTest::newRow("lower case") << "a";
        QTest::newRow("another letter") << "R";
        QTest::newRow("two letters") << "AB";
        QTest::newRow("with a blank") << " A";
    }

    void notAMultiplierLetter()
    {
        QFETCH(QString, letter);
        QVERIFY(!eia96Factor(letter));
        QVERIFY(!eia96Resistance(QStringLiteral("100"), letter, QLocale::c()));
    }

    // The code table's value is read as the user writes numbers; a text that is none gives none.
    void codeValueInTheLocale()
    {
        const QLocale german(QLocale::German, QLocale::Germany);
        QCOMPARE(eia96Resistance(QStringLiteral("49,9"), QStringLiteral("B"), german).value_or(0), 499.0);
        QCOMPARE(numberText(*eia96Resistance(QStringLiteral("499"), QStringLiteral("X"), german), german),
                 QStringLiteral("49,9"));
        QVERIFY(!eia96Resistance(QStringLiteral("1,5"), QStringLiteral("A"), QLocale::c()));
        QVERIFY(!eia96Resistance(QString(), QStringLiteral("A"), QLocale::c()));
        QVERIFY(!eia96Resistance(QStringLiteral("n/a"), QStringLiteral("A"), QLocale::c()));
    }

    void colourCodeDigits_data()
    {
        QTest::addColumn<QStringList>("digits");
        QTest::addColumn<double>("multiplier");
        QTest::addColumn<QString>("ohms"); // empty: no value
        QTest::newRow("brown black red") << QStringList{"1", "0"} << 100.0 << "1000";
        QTest::newRow("leading zero drops out") << QStringList{"0", "5"} << 10.0 << "50";
        QTest::newRow("multiplier below one") << QStringList{"4", "7"} << 0.1 << "4.7";
        QTest::newRow("three digits, hundredths") << QStringList{"2", "2", "7"} << 0.01 << "2.27";
        QTest::newRow("three digits, white and grey") << QStringList{"9", "8", "0"} << 1.0 << "980";
        QTest::newRow("all zero") << QStringList{"0", "0", "0"} << 1000.0 << "0";
        QTest::newRow("a digit missing") << QStringList{"", ""} << 10.0 << "";
        QTest::newRow("not a digit") << QStringList{"4.5", "1"} << 10.0 << "";
    }

    void colourCodeDigits()
    {
        QFETCH(QStringList, digits);
        QFETCH(double, multiplier);
        QFETCH(QString, ohms);
        const std::optional<double> value = colourCodeResistance(digits, multiplier);
        QCOMPARE(value ? numberText(*value, QLocale::c()) : QString(), ohms);
    }
};

QTEST_MAIN(TestComponentCodes)
#include "tst_component_codes.moc"
