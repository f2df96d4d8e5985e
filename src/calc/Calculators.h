#pragma once

#include <QList>
#include <QLocale>
#include <QPair>
#include <QString>

#include <array>

namespace Labrik {

// The messages the calculators answer with.
namespace CalcMessage {
inline const QString LeaveOneEmpty = QStringLiteral("Please leave 1 empty field to perform calculation");
inline const QString LeaveAtLeastOneEmpty = QStringLiteral("Please leave at least 1 empty field to perform calculation");
inline const QString FillTwo = QStringLiteral("Please fill in 2 fields to perform calculation");
inline const QString FillThree = QStringLiteral("Please fill in at least 3 fields to perform calculation");
inline const QString FillFour = QStringLiteral("Please fill in at least 4 fields to perform calculation");
inline const QString FillMolarMass = QStringLiteral("Please fill in M1 or M2 field to perform calculation");
inline const QString Impossible = QStringLiteral("Impossible to perform calculation");
inline const QString Inconsistent = QStringLiteral("Impossible to perform calculation due to inconsistent data");
inline const QString NotEnoughData = QStringLiteral("Not enough data to perform calculation");
inline const QString InitialHigher = QStringLiteral("The initial concentration must be higher than the final one");
inline const QString BetweenZeroAndOne = QStringLiteral("Please use a value between 0 and 1");
inline const QString BelowAbsoluteZero = QStringLiteral("Impossible to convert a temperature below absolute zero");
} // namespace CalcMessage

// What one click on "Calculate" comes to: either a message and no write, or the
// values to write, by position in the calculator's own box list, in write order.
// Every value is computed and checked before the first write, so a refusal never
// leaves a partial result.
struct CalcOutcome {
    QString message;
    QList<QPair<int, double>> writes;

    bool refused() const { return !message.isEmpty(); }
    static CalcOutcome refuse(const QString &text) { return {text, {}}; }
};

// Tabs 1 and 2 (box0 = box1 / box2) and tab 3 (box0 = box1 × box2).
CalcOutcome solveSimple(int tab, const std::array<QString, 3> &texts, const QLocale &locale = QLocale());

// Dilution: texts Ci, Vi, Cf, Vf, T (positions 0..4).
CalcOutcome solveDilution(const std::array<QString, 5> &texts, const QLocale &locale = QLocale());

// Mass and molar fractions: texts Xn1, Xn2, Xm1, Xm2, M1, M2 (positions 0..5).
CalcOutcome solveFractions(const std::array<QString, 6> &texts, const QLocale &locale = QLocale());

// Boiling temperature and pressure: texts P*, T* (°C), P, T (°C) (positions 0..3),
// with the Trouton constant k of the chosen liquid in J/(mol·K).
CalcOutcome solveBoiling(const std::array<QString, 4> &texts, double trouton, const QLocale &locale = QLocale());

// Trouton constants of the three liquid choices.
constexpr double TroutonWater = 109;
constexpr double TroutonMethane = 73;
constexpr double TroutonOthers = 85;

// What a change of a fraction box asks of its partner box.
struct FractionChange {
    enum Action { Nothing, EmptyPartner, WritePartner, Refuse };
    Action action = Nothing;
    double partner = 0; // 1 - value, for WritePartner
};
// The rule for a fraction box's new text: empty empties the partner, a number from
// 0 to 1 gives the partner its complement, a number outside is refused, and a text
// still being typed ("0.", "1E") leaves everything as it is.
FractionChange fractionChange(const QString &text, const QLocale &locale = QLocale());

// The dilution ratio admits 0 <= T < 1; an empty box or a number being typed passes.
bool ratioAccepted(const QString &text, const QLocale &locale = QLocale());

} // namespace Labrik
