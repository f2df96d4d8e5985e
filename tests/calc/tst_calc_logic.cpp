/*
 * Table-driven Qt tests pin down the texts, numbers and refusals that the calculator, number-text
 * and unit-conversion functions produce. A slot ending in _data fills a table, and the slot of the
 * same name without that ending runs once per row, fetching its columns by name. Most calculator
 * results pass through describe, which turns a refusal or a list of writes into one string, so a
 * single column can state either result. The slots without a table loop over unit pairs or check
 * the unit tables directly. Only two constant locales are shared, so no slot depends on another
 * having run.
 */
#include "calc/Calculators.h"
#include "calc/NumberText.h"
#include "calc/UnitConversion.h"

#include <QtTest>

#include <cmath>

using namespace Labrik;

namespace {

// Locales are passed explicitly so that the expected texts do not depend on the settings of the
// machine running the tests.
const QLocale English(QLocale::English, QLocale::UnitedStates);
const QLocale German(QLocale::German, QLocale::Germany);

// "message" for a refusal, else the writes as "box=text;box=text".
QString describe(const CalcOutcome &outcome, const QLocale &locale = English)
{
    // A refusal hides the writes, so a row expecting a message does not check that nothing was
    // written. boilingRefusals tests that separately.
    if (outcome.refused())
        return outcome.message;
    QStringList parts;
    // The order of the writes is part of the comparison: "0=0.4;4=0.25" fails if box 4 comes
    // first. An outcome with neither message nor writes becomes an empty string, which some rows
    // expect.
    for (const auto &w : outcome.writes)
        parts << QStringLiteral("%1=%2").arg(w.first).arg(numberText(w.second, locale));
    return parts.join(u';');
}

} // namespace

// Qt Test finds the slots through the meta-object, so a new test must be declared under private
// Q_SLOTS, and its table slot must carry exactly the same name plus _data.
class TestCalcLogic : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numberText_data();
    void numberText();
    void numberValue_data();
    void numberValue();

    void simpleCalculators_data();
    void simpleCalculators();
    void dilution_data();
    void dilution();
    void fractions_data();
    void fractions();
    void boiling_data();
    void boiling();
    void boilingRefusals_data();
    void boilingRefusals();
    void fractionRule_data();
    void fractionRule();

    void factorConversions_data();
    void factorConversions();
    void energyAndTemperature_data();
    void energyAndTemperature();
    // This slot and the two after it have no _data partner, so each runs once and stops at its
    // first failed check.
    void everyEnergyPairFollowsPhysics();
    void everyTemperaturePairFollowsPhysics();
    void unitTablesMatchTheListOrder();
};

void TestCalcLogic::numberText_data()
{
    // The type given here must match the one in QFETCH, and each row must stream its values in
    // column order. A plain string literal is stored as a QString.
    QTest::addColumn<double>("value");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << 2.5 << English << "2.5";
    QTest::newRow("15 digits, not cut to decimals") << 1.0 / 3.0 << English << "0.333333333333333";
    QTest::newRow("comma locale") << 1.0 / 3.0 << German << "0,333333333333333";
    QTest::newRow("whole") << 200.0 << English << "200";
    // This row and the next fix the switch to exponent form: 0.0001 stays fixed, while 0.00001
    // becomes 1E-05.
    QTest::newRow("small stays fixed") << 0.0001 << English << "0.0001";
    QTest::newRow("smaller in exponent form") << 0.00001 << English << "1E-05";
    QTest::newRow("large in exponent form") << 1.0 / 1.6021765e-19 << English << "6.24150959647704E+18";
    QTest::newRow("negative") << -273.15 << English << "-273.15";
    // -0.0 compares equal to 0.0, so only the text can show that the sign was dropped.
    QTest::newRow("no negative zero") << -0.0 << English << "0";
    QTest::newRow("exponent, comma locale") << 1.6021765e-19 << German << "1,6021765E-19";
}

void TestCalcLogic::numberText()
{
    QFETCH(double, value);
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    // The namespace must be spelled out because inside the class the slot of the same name hides
    // the free function.
    QCOMPARE(Labrik::numberText(value, locale), text);
}

void TestCalcLogic::numberValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("value");
    QTest::newRow("point") << "1.5" << English << true << 1.5;
    // Skipping the comma as a group separator would silently read 15, so the text has to be
    // rejected.
    QTest::newRow("comma in English is no group separator") << "1,5" << English << false << 0.0;
    QTest::newRow("comma locale") << "1,5" << German << true << 1.5;
    QTest::newRow("exponent") << "1e3" << English << true << 1000.0;
    QTest::newRow("negative exponent") << "2.5E-3" << English << true << 0.0025;
    // In the rows marked false the last column only fills its place; the test does not compare it.
    QTest::newRow("empty") << "" << English << false << 0.0;
    QTest::newRow("lone minus") << "-" << English << false << 0.0;
    QTest::newRow("unfinished exponent") << "1e" << English << false << 0.0;
    // A double ends near 1.8e308. Overflow has to give no value rather than infinity.
    QTest::newRow("beyond the double range") << "1e999" << English << false << 0.0;
    QTest::newRow("letters") << "abc" << English << false << 0.0;
}

void TestCalcLogic::numberValue()
{
    QFETCH(QString, text);
    QFETCH(QLocale, locale);
    QFETCH(bool, isNumber);
    QFETCH(double, value);
    const auto result = Labrik::numberValue(text, locale);
    QCOMPARE(result.has_value(), isNumber);
    // The check above returns from the slot on a mismatch, so the optional is dereferenced only
    // when it holds a value.
    if (isNumber)
        QCOMPARE(*result, value);
}

void TestCalcLogic::simpleCalculators_data()
{
    // The empty box is the unknown. On tabs 1 and 2 box 0 is box 1 divided by box 2, as in 10 / 4
    // = 2.5; on tab 3 box 0 is the product of the others, as in 0.8 * 250 = 200.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("box0");
    QTest::addColumn<QString>("box1");
    QTest::addColumn<QString>("box2");
    QTest::addColumn<QString>("expected");

    QTest::newRow("n from m and M") << 1 << "" << "10" << "4" << "0=2.5";
    QTest::newRow("n keeps 15 digits") << 1 << "" << "1" << "3" << "0=0.333333333333333";
    QTest::newRow("m from n and M") << 1 << "2.5" << "" << "4" << "1=10";
    QTest::newRow("M from n and m") << 1 << "2.5" << "10" << "" << "2=4";
    // Division by zero shares one message whether it would give infinity, as 5 / 0 here, or no
    // defined value, as 0 / 0 in the next row.
    QTest::newRow("M = 0") << 1 << "" << "5" << "0" << CalcMessage::Impossible;
    QTest::newRow("0 / 0") << 1 << "" << "0" << "0" << CalcMessage::Impossible;
    QTest::newRow("n = 0 as divisor") << 1 << "0" << "10" << "" << CalcMessage::Impossible;
    // "1e" counts as a filled box, so the refusal is about the value and not about too few
    // entries.
    QTest::newRow("not a number") << 1 << "" << "1e" << "4" << CalcMessage::Impossible;
    QTest::newRow("C from n and V") << 2 << "" << "0.5" << "0.25" << "0=2";
    QTest::newRow("all three filled") << 2 << "1" << "2" << "3" << CalcMessage::LeaveOneEmpty;
    QTest::newRow("one filled, tab 1") << 1 << "" << "3" << "" << CalcMessage::FillTwo;
    QTest::newRow("none filled, tab 2") << 2 << "" << "" << "" << CalcMessage::FillTwo;
    QTest::newRow("m from rau and V") << 3 << "" << "0.8" << "250" << "0=200";
    QTest::newRow("rau from m and V") << 3 << "200" << "" << "250" << "1=0.8";
    QTest::newRow("V from m and rau") << 3 << "200" << "0.8" << "" << "2=250";
    QTest::newRow("tab 3, all empty") << 3 << "" << "" << "" << CalcMessage::FillTwo;
    QTest::newRow("tab 3, two empty") << 3 << "200" << "" << "" << CalcMessage::FillTwo;
    QTest::newRow("tab 3, all filled") << 3 << "1" << "1" << "1" << CalcMessage::LeaveOneEmpty;
    QTest::newRow("tab 3, rau = 0") << 3 << "200" << "0" << "" << CalcMessage::Impossible;
    // A tab outside 1 to 3 gives neither writes nor a message, even though two valid boxes are
    // filled.
    QTest::newRow("no such tab: nothing") << 4 << "" << "10" << "4" << "";
    QTest::newRow("no tab: nothing") << 0 << "" << "10" << "4" << "";
}

void TestCalcLogic::simpleCalculators()
{
    QFETCH(int, tab);
    QFETCH(QString, box0);
    QFETCH(QString, box1);
    QFETCH(QString, box2);
    QFETCH(QString, expected);
    QCOMPARE(describe(solveSimple(tab, {box0, box1, box2}, English)), expected);
}

void TestCalcLogic::dilution_data()
{
    QTest::addColumn<QString>("ci");
    QTest::addColumn<QString>("vi");
    QTest::addColumn<QString>("cf");
    QTest::addColumn<QString>("vf");
    QTest::addColumn<QString>("t");
    QTest::addColumn<QString>("expected"); // boxes 0 Ci, 1 Vi, 2 Cf, 3 Vf, 4 T

    // The rows rest on T = Vi / Vf = Cf / Ci. Here T = 0.25 / 1 = 0.25 and then Ci = 0.1 / 0.25 =
    // 0.4. T is written along with the missing box when it was empty too.
    QTest::newRow("row 1: Ci and T") << "" << "0.25" << "0.1" << "1" << "" << "0=0.4;4=0.25";
    QTest::newRow("row 2: Vi and T") << "0.4" << "" << "0.1" << "1" << "" << "1=0.25;4=0.25";
    QTest::newRow("row 3: Cf and T") << "0.4" << "0.25" << "" << "1" << "" << "2=0.1;4=0.25";
    QTest::newRow("row 4: Vf and T") << "1" << "0.5" << "0.25" << "" << "" << "3=2;4=0.25";
    QTest::newRow("row 5: T") << "1" << "0.1" << "0.1" << "1" << "" << "4=0.1";
    // In binary 3 * 0.1 is not exactly 0.3, so comparing the two ratios for equality would wrongly
    // refuse this row.
    QTest::newRow("row 5: consistent up to rounding") << "3" << "0.1" << "0.3" << "1" << "" << "4=0.1";
    // Cf / Ci gives 0.1 but Vi / Vf gives 0.05, a real contradiction that the rounding tolerance
    // must not hide.
    QTest::newRow("row 5: inconsistent") << "1" << "0.1" << "0.1" << "2" << "" << CalcMessage::Inconsistent;
    // With T given, two boxes can be missing: Cf = 0.4 * 0.5 = 0.2 and Vf = 1 / 0.5 = 2.
    QTest::newRow("row 6: Cf and Vf") << "0.4" << "1" << "" << "" << "0.5" << "2=0.2;3=2";
    QTest::newRow("row 7: Ci and Vi") << "" << "" << "0.2" << "2" << "0.5" << "0=0.4;1=1";
    QTest::newRow("row 8: Vi") << "0.4" << "" << "0.1" << "1" << "0.25" << "1=0.25";
    // A ratio written with 15 digits differs slightly from 0.1 / 0.3. It must still count as
    // consistent, or a T produced by the calculator could not be used as input again.
    QTest::newRow("row 8: the calculator's own 15-digit ratio")
        << "0.3" << "" << "0.1" << "1" << "0.333333333333333" << "1=0.333333333333333";
    QTest::newRow("row 8: inconsistent") << "0.4" << "" << "0.1" << "1" << "0.5" << CalcMessage::Inconsistent;
    QTest::newRow("row 9: Ci") << "" << "0.25" << "0.1" << "1" << "0.25" << "0=0.4";
    QTest::newRow("row 10: Cf") << "0.4" << "0.25" << "" << "1" << "0.25" << "2=0.1";
    QTest::newRow("row 11: Vf") << "0.4" << "0.25" << "0.1" << "" << "0.25" << "3=1";
    QTest::newRow("Ci, Vf and T") << "0.4" << "" << "" << "1" << "0.25" << "1=0.25;2=0.1";
    QTest::newRow("Vi, Cf and T") << "" << "0.25" << "0.1" << "" << "0.25" << "0=0.4;3=1";
    // Three boxes are filled, but T already follows from Vi / Vf, so nothing fixes either
    // concentration. The next row is the same with the volumes unknown.
    QTest::newRow("only Vi, Vf and T") << "" << "1" << "" << "2" << "0.5" << CalcMessage::NotEnoughData;
    QTest::newRow("only Ci, Cf and T") << "0.4" << "" << "0.2" << "" << "0.5" << CalcMessage::NotEnoughData;
    QTest::newRow("Cf above Ci") << "9" << "1" << "10" << "" << "" << CalcMessage::InitialHigher;
    // Equal concentrations are refused as well: the ratio has to be strictly below 1.
    QTest::newRow("Cf equal to Ci") << "1" << "1" << "1" << "" << "" << CalcMessage::InitialHigher;
    QTest::newRow("Cf just below Ci") << "10" << "1" << "9" << "" << "" << "3=1.11111111111111;4=0.9";
    QTest::newRow("two boxes") << "1" << "" << "" << "1" << "" << CalcMessage::FillThree;
    QTest::newRow("nothing") << "" << "" << "" << "" << "" << CalcMessage::FillThree;
    QTest::newRow("all five") << "1" << "0.1" << "0.1" << "1" << "0.1" << CalcMessage::LeaveOneEmpty;
    // No concentrations can be compared directly here; the refusal comes from the volumes, since T
    // = 2 / 1 is above 1.
    QTest::newRow("row 1 would concentrate") << "" << "2" << "0.5" << "1" << "" << CalcMessage::InitialHigher;
    QTest::newRow("row 3 would concentrate") << "0.4" << "2" << "" << "1" << "" << CalcMessage::InitialHigher;
    // Both values are exact doubles and Cf is the smaller, yet the ratio rounds to 1 at 15 digits.
    // The limit therefore applies to T as it would be shown.
    QTest::newRow("row 4, ratio shown as 1") << "10000000000000002" << "1" << "1e16" << "" << "" << CalcMessage::InitialHigher;
    // T = 0.25 / 0 has no finite value, although Ci = 0.1 * 0 / 0.25 would come out as 0. One
    // impossible result refuses the whole outcome.
    QTest::newRow("row 1, Vf = 0: nothing half-written") << "" << "0.25" << "0.1" << "0" << "" << CalcMessage::Impossible;
    QTest::newRow("row 6, T = 0") << "0.4" << "1" << "" << "" << "0" << CalcMessage::Impossible;
    // A typed T of 1 is outside the range, while the T of 0 in the row above gets the message for
    // an impossible calculation.
    QTest::newRow("T out of range") << "0.4" << "1" << "" << "" << "1" << CalcMessage::BetweenZeroAndOne;
    QTest::newRow("not a number") << "0.4" << "1e" << "" << "" << "0.5" << CalcMessage::Impossible;
}

void TestCalcLogic::dilution()
{
    QFETCH(QString, ci);
    QFETCH(QString, vi);
    QFETCH(QString, cf);
    QFETCH(QString, vf);
    QFETCH(QString, t);
    QFETCH(QString, expected);
    QCOMPARE(describe(solveDilution({ci, vi, cf, vf, t}, English)), expected);
}

void TestCalcLogic::fractions_data()
{
    QTest::addColumn<QStringList>("texts"); // Xn1, Xn2, Xm1, Xm2, M1, M2
    QTest::addColumn<QString>("expected");

    // Each mass fraction is divided by its molar mass and then normalised: 0.25 / 1 and 0.75 / 3
    // are both 0.25, so each share is 0.5.
    QTest::newRow("row 1: molar from mass fractions") << QStringList{"", "", "0.25", "0.75", "1", "3"} << "0=0.5;1=0.5";
    // The reverse multiplies by the molar mass: 0.5 * 1 and 0.5 * 3 add up to 2, giving 0.25 and
    // 0.75.
    QTest::newRow("row 2: mass from molar fractions") << QStringList{"0.5", "0.5", "", "", "1", "3"} << "2=0.25;3=0.75";
    // Subtracting 0.9999 from 1 in binary leaves an error that 15 digits would show, so the
    // partner must come out as a clean 0.0001.
    QTest::newRow("row 1: partner without binary trace")
        << QStringList{"", "", "0.9999", "0.0001", "1", "1"} << "0=0.9999;1=0.0001";
    QTest::newRow("row 2: ethanol in water")
        << QStringList{"0.2", "0.8", "", "", "46.07", "18.015"} << "2=0.389994074324896;3=0.610005925675104";
    // M2 = M1 * Xn1 * Xm2 / (Xn2 * Xm1) = 1 * 0.5 * 0.75 / (0.5 * 0.25) = 3.
    QTest::newRow("row 4: M2") << QStringList{"0.5", "0.5", "0.25", "0.75", "1", ""} << "5=3";
    QTest::newRow("row 5: M1") << QStringList{"0.5", "0.5", "0.25", "0.75", "", "3"} << "4=1";
    // Four boxes are filled, which is enough by count, but without one molar mass the other cannot
    // be found. That case has its own message.
    QTest::newRow("no molar mass") << QStringList{"0.5", "0.5", "0.25", "0.75", "", ""} << CalcMessage::FillMolarMass;
    QTest::newRow("all six") << QStringList{"0.5", "0.5", "0.25", "0.75", "1", "3"} << CalcMessage::LeaveAtLeastOneEmpty;
    QTest::newRow("three filled") << QStringList{"0.5", "0.5", "", "", "1", ""} << CalcMessage::FillFour;
    // No case matches: nothing written and no message.
    QTest::newRow("mass fraction without partner, M2 missing") << QStringList{"0.5", "0.5", "0.25", "", "1", ""} << "";
    QTest::newRow("pair without partner") << QStringList{"0.5", "", "0.25", "0.75", "1", ""} << "";
    QTest::newRow("M1 = 0") << QStringList{"", "", "0.25", "0.75", "0", "3"} << CalcMessage::Impossible;
    // Xn1 = 1 makes Xn2 zero, and Xn2 is in the divisor for M2. In the next row Xn1 = 0 does the
    // same to M1.
    QTest::newRow("row 4, Xn1 = 1") << QStringList{"1", "0", "0.25", "0.75", "1", ""} << CalcMessage::Impossible;
    QTest::newRow("row 5, Xn1 = 0") << QStringList{"0", "1", "0.25", "0.75", "", "3"} << CalcMessage::Impossible;
    QTest::newRow("fraction above 1") << QStringList{"5", "0.5", "0.25", "0.75", "1", ""} << CalcMessage::BetweenZeroAndOne;
}

void TestCalcLogic::fractions()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, expected);
    // The solver takes a fixed array of six, so each row must list all six texts, with empty
    // strings for empty boxes.
    std::array<QString, 6> t;
    for (int i = 0; i < 6; ++i)
        t[i] = texts.at(i);
    QCOMPARE(describe(solveFractions(t, English)), expected);
}

void TestCalcLogic::boiling_data()
{
    QTest::addColumn<double>("k");
    QTest::addColumn<QStringList>("texts"); // P*, T*, P, T
    // Counts through the texts from 0 for P* to 3 for T and names the empty box, the only one that
    // may be written.
    QTest::addColumn<int>("box");
    QTest::addColumn<double>("value");

    QTest::newRow("water, T") << TroutonWater << QStringList{"1013", "100", "500", ""} << 3 << 80.9309195932329;
    QTest::newRow("methane, T") << TroutonMethane << QStringList{"1013", "100", "500", ""} << 3 << 72.2269122806948;
    QTest::newRow("others, T") << TroutonOthers << QStringList{"1013", "100", "500", ""} << 3 << 75.8945284157488;
    QTest::newRow("water, P") << TroutonWater << QStringList{"1013", "100", "", "80"} << 2 << 482.117193595054;
    QTest::newRow("water, T*") << TroutonWater << QStringList{"1013", "", "500", "80"} << 1 << 99.0189455940921;
    QTest::newRow("water, P*") << TroutonWater << QStringList{"", "100", "500", "80"} << 0 << 1050.5744385989;
    // With equal pressures the logarithm of their ratio is 0, so T equals T* whatever constant is
    // used.
    QTest::newRow("P = P* keeps T*") << TroutonWater << QStringList{"1013", "100", "1013", ""} << 3 << 100.0;
    // Temperatures are entered in °C but the ratio holds in kelvin. 243.15 K / 227.44 K is about
    // 1.069, the same as 373.15 K / 349.04 K in the "others, T" row with these pressures.
    QTest::newRow("negative T*") << TroutonOthers << QStringList{"1013", "-30", "500", ""} << 3 << -45.7074780000286;
}

void TestCalcLogic::boiling()
{
    QFETCH(double, k);
    QFETCH(QStringList, texts);
    QFETCH(int, box);
    QFETCH(double, value);
    const CalcOutcome outcome = solveBoiling({texts[0], texts[1], texts[2], texts[3]}, k, English);
    QVERIFY2(!outcome.refused(), qPrintable(outcome.message));
    // The size is checked first because calling first() on an empty list is not allowed.
    QCOMPARE(outcome.writes.size(), 1);
    QCOMPARE(outcome.writes.first().first, box);
    // The tolerance is relative and uses the absolute value, so it also works for the negative
    // result. On failure 17 digits are printed, enough to identify the double exactly.
    QVERIFY2(std::abs(outcome.writes.first().second - value) <= 1e-9 * std::abs(value),
             qPrintable(QString::number(outcome.writes.first().second, 'g', 17)));
}

void TestCalcLogic::boilingRefusals_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("message");
    QTest::newRow("two boxes") << QStringList{"1013", "100", "", ""} << CalcMessage::FillThree;
    QTest::newRow("all four") << QStringList{"1013", "100", "500", "80"} << CalcMessage::LeaveAtLeastOneEmpty;
    QTest::newRow("P* = 0") << QStringList{"0", "100", "500", ""} << CalcMessage::Impossible;
    QTest::newRow("P = 0") << QStringList{"1013", "100", "0", ""} << CalcMessage::Impossible;
    // Absolute zero itself is refused as a boiling point, not just values below it.
    QTest::newRow("T* at absolute zero") << QStringList{"1013", "-273.15", "500", ""} << CalcMessage::Impossible;
    QTest::newRow("T* below absolute zero") << QStringList{"1013", "-300", "500", ""} << CalcMessage::Impossible;
    QTest::newRow("T below absolute zero") << QStringList{"1013", "", "500", "-280"} << CalcMessage::Impossible;
    // All three inputs are valid, but P is 100000 times P* and the computed kelvin value turns
    // negative. Checking the inputs alone would miss this; the result needs its own check.
    QTest::newRow("result below absolute zero") << QStringList{"1013", "100", "101300000", ""} << CalcMessage::Impossible;
    QTest::newRow("not a number") << QStringList{"1013", "1e", "500", ""} << CalcMessage::Impossible;
}

void TestCalcLogic::boilingRefusals()
{
    QFETCH(QStringList, texts);
    QFETCH(QString, message);
    // The constant matters for the row with the huge pressure: the larger TroutonWater would leave
    // a positive kelvin value there and no refusal.
    const CalcOutcome outcome = solveBoiling({texts[0], texts[1], texts[2], texts[3]}, TroutonOthers, English);
    QCOMPARE(outcome.message, message);
    QVERIFY(outcome.writes.isEmpty());
}

void TestCalcLogic::fractionRule_data()
{
    QTest::addColumn<QString>("text");
    // The enum travels as int, so it needs no metatype declaration of its own.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("partner"); // as the partner box shows it
    QTest::addColumn<bool>("ratioAccepted");
    QTest::newRow("0.3") << "0.3" << int(FractionChange::WritePartner) << "0.7" << true;
    // The two rules part here: 1 is a valid fraction with partner 0, but not an accepted dilution
    // ratio.
    QTest::newRow("exactly 1") << "1" << int(FractionChange::WritePartner) << "0" << false;
    // Zero passes ratioAccepted, although solveDilution refuses T = 0 when it has to divide by it.
    QTest::newRow("0") << "0" << int(FractionChange::WritePartner) << "1" << true;
    QTest::newRow("0.99") << "0.99" << int(FractionChange::WritePartner) << "0.01" << true;
    QTest::newRow("0.9999: partner exact in its digits") << "0.9999" << int(FractionChange::WritePartner) << "0.0001" << true;
    // The partner has to be worked out from the decimal digits, since a plain binary subtraction
    // would not give exactly 1E-15.
    QTest::newRow("15 decimals") << "0.999999999999999" << int(FractionChange::WritePartner) << "1E-15" << true;
    QTest::newRow("small fraction") << "1.5E-10" << int(FractionChange::WritePartner) << "0.99999999985" << true;
    QTest::newRow("1.5") << "1.5" << int(FractionChange::Refuse) << "" << false;
    QTest::newRow("5") << "5" << int(FractionChange::Refuse) << "" << false;
    // Clearing a box clears its partner, while the half-typed exponent in the next row leaves the
    // partner as it is. Neither is rejected as a ratio.
    QTest::newRow("empty") << "" << int(FractionChange::EmptyPartner) << "" << true;
    QTest::newRow("exponent being typed") << "1e" << int(FractionChange::Nothing) << "" << true;
}

void TestCalcLogic::fractionRule()
{
    QFETCH(QString, text);
    QFETCH(int, action);
    QFETCH(QString, partner);
    QFETCH(bool, ratioAccepted);
    const FractionChange change = fractionChange(text, English);
    QCOMPARE(int(change.action), action);
    // The partner column counts only when a partner is to be written; in the other rows its empty
    // text is not compared.
    if (change.action == FractionChange::WritePartner)
        QCOMPARE(Labrik::numberText(change.partner, English), partner);
    // A local variable of the same name hides the function here, so the namespace is required.
    QCOMPARE(Labrik::ratioAccepted(text, English), ratioAccepted);
}

void TestCalcLogic::factorConversions_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("value");
    // from and to are positions in the table that the keyword selects, so reordering a table
    // breaks these rows.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("expected");

    QTest::newRow("mile to kilometre") << UnitKeyword::Length << "1" << 12 << 0 << "1.609344";
    QTest::newRow("kilometre to mile") << UnitKeyword::Length << "1" << 0 << 12 << "0.621371192237334";
    QTest::newRow("inch to centimetre") << UnitKeyword::Length << "1" << 9 << 5 << "2.54";
    QTest::newRow("yard to foot") << UnitKeyword::Length << "1" << 11 << 10 << "3";
    QTest::newRow("nanometre to metre") << UnitKeyword::Length << "500" << 8 << 3 << "5E-07";
    QTest::newRow("hectare to square metre") << UnitKeyword::Surface << "1" << 7 << 3 << "10000";
    QTest::newRow("square kilometre to are") << UnitKeyword::Surface << "1" << 0 << 8 << "10000";
    QTest::newRow("gallon to litre") << UnitKeyword::Volume << "1" << 10 << 2 << "3.785411784";
    // This row and the two after it check that the volume factors agree with each other: any
    // mismatch visible within 15 digits would show as something other than 1.
    QTest::newRow("128 fluid ounces make a gallon") << UnitKeyword::Volume << "128" << 7 << 10 << "1";
    QTest::newRow("two pints make a quart") << UnitKeyword::Volume << "2" << 8 << 9 << "1";
    QTest::newRow("four quarts make a gallon") << UnitKeyword::Volume << "4" << 9 << 10 << "1";
    // Factor conversions rewrite the number even for the same unit, so "1.50" loses its zero.
    // Energy and temperature copy the typed text instead.
    QTest::newRow("same unit is written anew") << UnitKeyword::Volume << "1.50" << 2 << 2 << "1.5";
    QTest::newRow("pound to gram") << UnitKeyword::Mass << "1" << 11 << 5 << "453.59237";
    QTest::newRow("ounce to gram") << UnitKeyword::Mass << "1" << 10 << 5 << "28.349523125";
    QTest::newRow("16 ounces make a pound") << UnitKeyword::Mass << "16" << 10 << 11 << "1";
    QTest::newRow("tonne to kilogram") << UnitKeyword::Mass << "1" << 0 << 2 << "1000";
    QTest::newRow("quintal to kilogram") << UnitKeyword::Mass << "1" << 1 << 2 << "100";
    QTest::newRow("atomic mass unit to gram") << UnitKeyword::Mass << "1" << 12 << 5 << "1.6605390666E-24";
    // Both this row and the next expect 760, so mmHg and torr must have the same factor as far as
    // 15 digits can show.
    QTest::newRow("atmosphere to mmHg") << UnitKeyword::Pressure << "1" << 6 << 8 << "760";
    QTest::newRow("atmosphere to torr") << UnitKeyword::Pressure << "1" << 6 << 9 << "760";
    QTest::newRow("technical atmosphere to pascal") << UnitKeyword::Pressure << "1" << 7 << 3 << "98066.5";
    QTest::newRow("bar to atmosphere") << UnitKeyword::Pressure << "1" << 4 << 6 << "0.986923266716013";
    // The expected text has six digits, so a more finely resolved psi factor in the table would
    // change this result.
    QTest::newRow("psi to kilopascal") << UnitKeyword::Pressure << "1" << 10 << 1 << "6.89476";
    QTest::newRow("pascal to bar") << UnitKeyword::Pressure << "12.5" << 3 << 4 << "0.000125";
    QTest::newRow("curie to megabecquerel") << UnitKeyword::Radioactivity << "1" << 2 << 1 << "37000";
    QTest::newRow("millicurie to becquerel") << UnitKeyword::Radioactivity << "1" << 3 << 0 << "37000000";
    // An empty box and a lone minus both count as 0 here, whereas an unfinished exponent gives no
    // answer.
    QTest::newRow("empty value") << UnitKeyword::Length << "" << 0 << 3 << "0";
    QTest::newRow("lone minus") << UnitKeyword::Length << "-" << 0 << 3 << "0";
    QTest::newRow("not a number: no answer") << UnitKeyword::Length << "1e" << 0 << 3 << "";
    QTest::newRow("no selection: no answer") << UnitKeyword::Length << "1" << -1 << 3 << "";
    // The surface table has nine entries, so 9 is the first position past its end.
    QTest::newRow("beyond the table: no answer") << UnitKeyword::Surface << "1" << 9 << 3 << "";
    QTest::newRow("no category: no answer") << QString() << "1" << 0 << 3 << "";
    // A tonne is about 6e29 atomic mass units, so the result would be near 6e329, beyond what a
    // double can hold.
    QTest::newRow("result beyond the double range") << UnitKeyword::Mass << "1e300" << 0 << 12 << "";
}

void TestCalcLogic::factorConversions()
{
    QFETCH(QString, keyword);
    QFETCH(QString, value);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, expected);
    QCOMPARE(convertFactorUnits(keyword, value, from, to, English), expected);
}

void TestCalcLogic::energyAndTemperature_data()
{
    // One table serves two functions with the same parameters; this flag picks which one a row
    // calls.
    QTest::addColumn<bool>("temperature");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("expected");

    QTest::newRow("joule to electronvolt") << false << "1" << 0 << 3 << "6.24150907446076E+18";
    QTest::newRow("kilocalorie to joule") << false << "1" << 2 << 0 << "4184";
    QTest::newRow("joule to calorie") << false << "1" << 0 << 1 << "0.239005736137667";
    QTest::newRow("electronvolt to joule") << false << "1" << 3 << 0 << "1.602176634E-19";
    QTest::newRow("energy: same unit copied as typed") << false << "1.50" << 1 << 1 << "1.50";
    QTest::newRow("energy: empty") << false << "" << 0 << 1 << "0";
    // Unlike the factor conversions, a lone minus gives no answer here, while an empty box still
    // gives 0.
    QTest::newRow("energy: lone minus") << false << "-" << 0 << 1 << "";
    // Copying for the same unit happens only if the text is a number; otherwise the result stays
    // empty.
    QTest::newRow("energy: not a number, same unit: no copy") << false << "1e" << 1 << 1 << "";
    QTest::newRow("energy: no selection: no answer") << false << "1" << -1 << 0 << "";
    QTest::newRow("energy: beyond the list: no answer") << false << "1" << 0 << 4 << "";
    QTest::newRow("100 °C is 212 °F") << true << "100" << 0 << 1 << "212";
    QTest::newRow("-40 °F is -40 °C") << true << "-40" << 1 << 0 << "-40";
    QTest::newRow("0 K is -273.15 °C") << true << "0" << 2 << 0 << "-273.15";
    QTest::newRow("0 K is -459.67 °F") << true << "0" << 2 << 1 << "-459.67";
    QTest::newRow("25 °C is 298.15 K") << true << "25" << 0 << 2 << "298.15";
    // (98.6 - 32) * 5 / 9 = 37, and the text must show no rounding remainder.
    QTest::newRow("98.6 °F is 37 °C") << true << "98.6" << 1 << 0 << "37";
    QTest::newRow("-273.15 °C is 0 K") << true << "-273.15" << 0 << 2 << "0";
    QTest::newRow("temperature: same unit copied as typed") << true << "1.50" << 0 << 0 << "1.50";
    QTest::newRow("temperature: empty") << true << "" << 0 << 1 << "0";
    QTest::newRow("temperature: lone minus") << true << "-" << 0 << 1 << "";
    QTest::newRow("temperature: no selection: no answer") << true << "1" << 0 << -1 << "";
    QTest::newRow("temperature: beyond the list: no answer") << true << "1" << 3 << 0 << "";
    // A temperature below absolute zero has no answer, in any unit; absolute zero itself has.
    QTest::newRow("below absolute zero, °C") << true << "-300" << 0 << 2 << "";
    QTest::newRow("below absolute zero, K") << true << "-1" << 2 << 0 << "";
    // The absolute-zero check also applies when the units are equal, so the text is not simply
    // copied.
    QTest::newRow("below absolute zero, °F, same unit") << true << "-500" << 1 << 1 << "";
    QTest::newRow("just below absolute zero, °C") << true << "-273.16" << 0 << 1 << "";
    // -459.67 °F has to be accepted and come out as exactly 0, so rounding must neither push it
    // below the limit nor leave a tiny remainder.
    QTest::newRow("absolute zero, °F") << true << "-459.67" << 1 << 2 << "0";
}

void TestCalcLogic::energyAndTemperature()
{
    QFETCH(bool, temperature);
    QFETCH(QString, value);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, expected);
    QCOMPARE(temperature ? convertTemperatureUnits(value, from, to, English) : convertEnergyUnits(value, from, to, English),
             expected);
}

void TestCalcLogic::everyEnergyPairFollowsPhysics()
{
    // Joules per unit: joule, calorie (thermochemical), kilocalorie, electronvolt.
    const double joules[] = {1, 4.184, 4184, 1.602176634e-19};
    for (int from = 0; from < 4; ++from) {
        for (int to = 0; to < 4; ++to) {
            // Must stay equal to the text passed to the conversion below.
            const double x = 2.5;
            // The result is read back from text, so it carries only 15 digits. The relative error
            // from that is at most about 5e-15, well within the 1e-13 allowed below.
            const auto result = Labrik::numberValue(convertEnergyUnits(QStringLiteral("2.5"), from, to, English), English);
            QVERIFY(result);
            const double expected = x * joules[from] / joules[to];
            // A relative tolerance is needed because the results range from about 1e-22 to 7e22.
            // The message names the pair, since a loop has no row name to show.
            QVERIFY2(std::abs(*result - expected) <= 1e-13 * expected, qPrintable(QStringLiteral("%1 -> %2").arg(from).arg(to)));
        }
    }
}

void TestCalcLogic::everyTemperaturePairFollowsPhysics()
{
    // Through kelvin, unit by unit.
    const auto toKelvin = [](double x, int unit) { return unit == 0 ? x + 273.15 : unit == 1 ? (x + 459.67) * 5 / 9 : x; };
    // Exact inverse of toKelvin, with the same unit numbers: 0 for °C, 1 for °F and 2 for K.
    const auto fromKelvin = [](double k, int unit) { return unit == 0 ? k - 273.15 : unit == 1 ? k * 9 / 5 - 459.67 : k; };
    for (int from = 0; from < 3; ++from) {
        for (int to = 0; to < 3; ++to) {
            // 310 lies above absolute zero in all three units, so each pair must give an answer.
            const auto result = Labrik::numberValue(convertTemperatureUnits(QStringLiteral("310"), from, to, English), English);
            QVERIFY(result);
            const double expected = fromKelvin(toKelvin(310, from), to);
            // An absolute tolerance is enough because the results are at most a few hundred
            // degrees.
            QVERIFY2(std::abs(*result - expected) <= 1e-9, qPrintable(QStringLiteral("%1 -> %2").arg(from).arg(to)));
        }
    }
}

void TestCalcLogic::unitTablesMatchTheListOrder()
{
    // The load step fills each list pair from a fixed range of option lines.
    QCOMPARE(unitFactorTable(UnitKeyword::Length).size(), std::size_t(13));
    // QCOMPARE needs both sides to have matching types, hence the std::size_t. Adding or removing
    // a unit means changing the count here as well.
    QCOMPARE(unitFactorTable(UnitKeyword::Volume).size(), std::size_t(11));
    QCOMPARE(energyUnitSymbols().size(), 4);
    QCOMPARE(temperatureUnitSymbols().size(), 3);
    QCOMPARE(unitFactorTable(UnitKeyword::Mass).size(), std::size_t(13));
    QCOMPARE(unitFactorTable(UnitKeyword::Surface).size(), std::size_t(9));
    QCOMPARE(unitFactorTable(UnitKeyword::Radioactivity).size(), std::size_t(4));
    QCOMPARE(unitFactorTable(UnitKeyword::Pressure).size(), std::size_t(11));
    // The base unit of each factor table sits at the slot the start selections rely on.
    QCOMPARE(unitFactorTable(UnitKeyword::Length)[3].factor, 1.0);
    // A factor of 1 marks the base unit, and the positions agree with the conversion rows above:
    // square metre at 3, litre at 2, gram at 5, pascal at 3 and becquerel at 0.
    QCOMPARE(unitFactorTable(UnitKeyword::Surface)[3].factor, 1.0);
    QCOMPARE(unitFactorTable(UnitKeyword::Volume)[2].factor, 1.0);
    QCOMPARE(unitFactorTable(UnitKeyword::Mass)[5].factor, 1.0);
    QCOMPARE(unitFactorTable(UnitKeyword::Pressure)[3].factor, 1.0);
    QCOMPARE(unitFactorTable(UnitKeyword::Radioactivity)[0].factor, 1.0);
}

// This main creates no application object, so the tested functions must work without one. The moc
// file is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_APPLESS_MAIN(TestCalcLogic)
#include "tst_calc_logic.moc"
