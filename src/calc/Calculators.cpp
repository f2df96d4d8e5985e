#include "calc/Calculators.h"

#include "calc/NumberText.h"

#include <cmath>
#include <initializer_list>
#include <span>
#include <optional>

namespace Labrik {

namespace {

constexpr double GasConstant = 8.314;
constexpr double KelvinOffset = 273.15;

// Consistency checks compare with a relative tolerance: typed data and the
// calculator's own 15-digit results are consistent even where binary rounding
// makes the two sides differ in the last bits (0.1 × 3 against 0.3).
bool nearlyEqual(double a, double b)
{
    const double scale = std::max(std::abs(a), std::abs(b));
    return std::abs(a - b) <= 1e-9 * scale;
}

bool allFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// Pattern of filled boxes as a string of F and E, in box order.
template<std::size_t N>
QString pattern(const std::array<QString, N> &texts)
{
    QString p;
    for (const QString &t : texts)
        p += t.isEmpty() ? QLatin1Char('E') : QLatin1Char('F');
    return p;
}

template<std::size_t N>
int emptyCount(const std::array<QString, N> &texts)
{
    int n = 0;
    for (const QString &t : texts)
        n += t.isEmpty() ? 1 : 0;
    return n;
}

// The written text read back, as the next step of a calculation that reads a box
// it has just written would see it.
double readBack(double value, const QLocale &locale)
{
    return numberValue(numberText(value, locale), locale).value_or(value);
}

// 1 - v for a fraction 0 <= v <= 1, to the 15 decimals a fraction's text can hold:
// the binary subtraction leaves a trace in the last digits (1 - 0.9999 would show as
// 9.99999999999989E-05) that the two fractions of a pair must not carry.
double complement(double v)
{
    return std::round((1 - v) * 1e15) / 1e15;
}

// Reads the filled boxes among `which` into `values` (empty boxes stay 0); false when a
// filled box holds no number.
bool readFilled(std::span<const QString> texts, std::initializer_list<int> which, std::span<double> values,
                const QLocale &locale)
{
    for (const int i : which) {
        const QString &text = texts[std::size_t(i)];
        if (text.isEmpty())
            continue;
        const auto value = numberValue(text, locale);
        if (!value)
            return false;
        values[std::size_t(i)] = *value;
    }
    return true;
}

} // namespace

CalcOutcome solveSimple(int tab, const std::array<QString, 3> &texts, const QLocale &locale)
{
    if (tab < 1 || tab > 3)
        return {};
    const int empty = emptyCount(texts);
    if (empty == 0)
        return CalcOutcome::refuse(CalcMessage::LeaveOneEmpty);
    if (empty > 1)
        return CalcOutcome::refuse(CalcMessage::FillTwo);

    std::array<double, 3> v{};
    if (!readFilled(texts, {0, 1, 2}, v, locale))
        return CalcOutcome::refuse(CalcMessage::Impossible);
    const int missing = pattern(texts).indexOf(QLatin1Char('E'));

    double result = 0;
    if (tab == 1 || tab == 2) { // box0 = box1 / box2
        if (missing == 0)
            result = v[1] / v[2];
        else if (missing == 1)
            result = v[0] * v[2];
        else
            result = v[1] / v[0];
    } else { // box0 = box1 × box2
        if (missing == 0)
            result = v[1] * v[2];
        else if (missing == 1)
            result = v[0] / v[2];
        else
            result = v[0] / v[1];
    }
    if (!std::isfinite(result))
        return CalcOutcome::refuse(CalcMessage::Impossible);
    return {{}, {{missing, result}}};
}

CalcOutcome solveDilution(const std::array<QString, 5> &texts, const QLocale &locale)
{
    enum { Ci, Vi, Cf, Vf, T };
    if (emptyCount(texts) > 2)
        return CalcOutcome::refuse(CalcMessage::FillThree);

    std::array<double, 5> v{};
    if (!readFilled(texts, {0, 1, 2, 3, 4}, v, locale))
        return CalcOutcome::refuse(CalcMessage::Impossible);

    if (!texts[Ci].isEmpty() && !texts[Cf].isEmpty() && v[Cf] >= v[Ci])
        return CalcOutcome::refuse(CalcMessage::InitialHigher);

    const QString p = pattern(texts);
    if (p == u"EFEFF" || p == u"FEFEF")
        return CalcOutcome::refuse(CalcMessage::NotEnoughData);
    if (p == u"FFFFF")
        return CalcOutcome::refuse(CalcMessage::LeaveOneEmpty);

    if (!texts[T].isEmpty() && (v[T] < 0 || v[T] >= 1))
        return CalcOutcome::refuse(CalcMessage::BetweenZeroAndOne);

    CalcOutcome out;
    auto check = [&](double lhs, double rhs) { return allFinite({lhs, rhs}) && nearlyEqual(lhs, rhs); };
    bool consistent = true;
    if (p == u"EFFFE") {
        out.writes = {{Ci, (v[Vf] * v[Cf]) / v[Vi]}, {T, v[Vi] / v[Vf]}};
    } else if (p == u"FEFFE") {
        out.writes = {{Vi, (v[Vf] * v[Cf]) / v[Ci]}, {T, v[Cf] / v[Ci]}};
    } else if (p == u"FFEFE") {
        out.writes = {{Cf, (v[Vi] * v[Ci]) / v[Vf]}, {T, v[Vi] / v[Vf]}};
    } else if (p == u"FFFEE") {
        out.writes = {{Vf, (v[Vi] * v[Ci]) / v[Cf]}, {T, v[Cf] / v[Ci]}};
    } else if (p == u"FFFFE") {
        consistent = check(v[Vf] * v[Cf], v[Vi] * v[Ci]);
        out.writes = {{T, v[Cf] / v[Ci]}};
    } else if (p == u"FFEEF") {
        out.writes = {{Cf, v[T] * v[Ci]}, {Vf, v[Vi] / v[T]}};
    } else if (p == u"EEFFF") {
        out.writes = {{Ci, v[Cf] / v[T]}, {Vi, v[T] * v[Vf]}};
    } else if (p == u"FEEFF") {
        out.writes = {{Vi, v[T] * v[Vf]}, {Cf, v[T] * v[Ci]}};
    } else if (p == u"EFFEF") {
        out.writes = {{Ci, v[Cf] / v[T]}, {Vf, v[Vi] / v[T]}};
    } else if (p == u"FEFFF") {
        consistent = check((v[Vf] * v[Cf]) / v[Ci], v[Vf] * v[T]);
        out.writes = {{Vi, v[T] * v[Vf]}};
    } else if (p == u"EFFFF") {
        consistent = check((v[Vf] * v[Cf]) / v[Vi], v[Cf] / v[T]);
        out.writes = {{Ci, v[Cf] / v[T]}};
    } else if (p == u"FFEFF") {
        consistent = check((v[Vi] * v[Ci]) / v[Vf], v[T] * v[Ci]);
        out.writes = {{Cf, (v[Vi] * v[Ci]) / v[Vf]}};
    } else if (p == u"FFFEF") {
        consistent = check((v[Vi] * v[Ci]) / v[Cf], v[Vi] / v[T]);
        out.writes = {{Vf, v[Vi] / v[T]}};
    }

    for (const auto &w : out.writes)
        if (!std::isfinite(w.second))
            return CalcOutcome::refuse(CalcMessage::Impossible);
    if (!consistent)
        return CalcOutcome::refuse(CalcMessage::Inconsistent);
    // A ratio of one or more would concentrate the solution: refused before any write.
    // The ratio is judged as its box will show it, so that one just below 1 that the
    // 15-digit text rounds up to "1" is not written for the box's own range rule to
    // refuse after the other result stands.
    for (const auto &w : out.writes)
        if (w.first == T && readBack(w.second, locale) >= 1)
            return CalcOutcome::refuse(CalcMessage::InitialHigher);
    return out;
}

CalcOutcome solveFractions(const std::array<QString, 6> &texts, const QLocale &locale)
{
    enum { Xn1, Xn2, Xm1, Xm2, M1, M2 };
    if (emptyCount(texts) > 2)
        return CalcOutcome::refuse(CalcMessage::FillFour);

    const QString p = pattern(texts);
    const bool row1 = p == u"EEFFFF";
    const bool row2 = p == u"FFEEFF";
    const bool row4 = p == u"FFFFFE";
    const bool row5 = p == u"FFFFEF";
    if (!row1 && !row2 && texts[M1].isEmpty() && texts[M2].isEmpty())
        return CalcOutcome::refuse(CalcMessage::FillMolarMass);
    if (p == u"FFFFFF")
        return CalcOutcome::refuse(CalcMessage::LeaveAtLeastOneEmpty);
    // A fraction without its partner (the pair rule keeps them together, so only a box still
    // being typed in) matches no case: nothing to compute and nothing to say.
    if (!row1 && !row2 && !row4 && !row5)
        return {};

    std::array<double, 6> v{};
    if (!readFilled(texts, {Xn1, Xm1, M1, M2}, v, locale))
        return CalcOutcome::refuse(CalcMessage::Impossible);
    for (int i : {Xn1, Xm1})
        if (!texts[i].isEmpty() && (v[i] < 0 || v[i] > 1))
            return CalcOutcome::refuse(CalcMessage::BetweenZeroAndOne);

    if (row1) {
        const double xn1 = (v[Xm1] / v[M1]) / ((v[Xm1] / v[M1]) + ((1 - v[Xm1]) / v[M2]));
        if (!std::isfinite(xn1))
            return CalcOutcome::refuse(CalcMessage::Impossible);
        return {{}, {{Xn1, xn1}, {Xn2, complement(readBack(xn1, locale))}}};
    }
    if (row2) {
        const double xm1 = (v[M1] * v[Xn1]) / ((v[M1] * v[Xn1]) + (v[M2] * (1 - v[Xn1])));
        if (!std::isfinite(xm1))
            return CalcOutcome::refuse(CalcMessage::Impossible);
        return {{}, {{Xm1, xm1}, {Xm2, complement(readBack(xm1, locale))}}};
    }
    // A molar mass of zero or below is no substance's.
    if (row4) {
        const double m2 = ((v[M1] * v[Xn1]) - (v[M1] * (v[Xn1] * v[Xm1]))) / (v[Xm1] * (1 - v[Xn1]));
        if (!std::isfinite(m2) || m2 <= 0)
            return CalcOutcome::refuse(CalcMessage::Impossible);
        return {{}, {{M2, m2}}};
    }
    const double m1 = ((1 - v[Xn1]) * (v[M2] * v[Xm1])) / (v[Xn1] * (1 - v[Xm1]));
    if (!std::isfinite(m1) || m1 <= 0)
        return CalcOutcome::refuse(CalcMessage::Impossible);
    return {{}, {{M1, m1}}};
}

CalcOutcome solveBoiling(const std::array<QString, 4> &texts, double k, const QLocale &locale)
{
    enum { Ps, Ts, P, T };
    const int empty = emptyCount(texts);
    if (empty > 1)
        return CalcOutcome::refuse(CalcMessage::FillThree);
    if (empty == 0)
        return CalcOutcome::refuse(CalcMessage::LeaveAtLeastOneEmpty);

    std::array<double, 4> v{};
    if (!readFilled(texts, {0, 1, 2, 3}, v, locale))
        return CalcOutcome::refuse(CalcMessage::Impossible);
    // Temperatures at or below absolute zero, and pressures whose ratio is not
    // positive, have no boiling point to speak of.
    const double tks = v[Ts] + KelvinOffset;
    const double tk = v[T] + KelvinOffset;
    if ((!texts[Ts].isEmpty() && tks <= 0) || (!texts[T].isEmpty() && tk <= 0))
        return CalcOutcome::refuse(CalcMessage::Impossible);
    for (int i : {Ps, P})
        if (!texts[i].isEmpty() && v[i] <= 0)
            return CalcOutcome::refuse(CalcMessage::Impossible);
    if (!(k > 0))
        return CalcOutcome::refuse(CalcMessage::Impossible);

    const double a = (tks * k) / GasConstant;
    int box = 0;
    double result = 0;
    bool temperature = false;
    if (texts[T].isEmpty()) {
        const double lnRatio = std::log(v[P] / v[Ps]);
        result = (1 / ((1 / tks) + (lnRatio / (-a)))) - KelvinOffset;
        box = T;
        temperature = true;
    } else if (texts[P].isEmpty()) {
        const double diff = (1 / tk) - (1 / tks);
        result = v[Ps] * std::exp(-(a * diff));
        box = P;
    } else if (texts[Ts].isEmpty()) {
        const double lnRatio = std::log(v[P] / v[Ps]);
        result = (tk * (1 - ((GasConstant / k) * lnRatio))) - KelvinOffset;
        box = Ts;
        temperature = true;
    } else {
        const double diff = (1 / tk) - (1 / tks);
        result = v[P] / std::exp(-(a * diff));
        box = Ps;
    }
    if (!std::isfinite(result) || (temperature && result + KelvinOffset <= 0) || (!temperature && result <= 0))
        return CalcOutcome::refuse(CalcMessage::Impossible);
    return {{}, {{box, result}}};
}

FractionChange fractionChange(const QString &text, const QLocale &locale)
{
    if (text.isEmpty())
        return {FractionChange::EmptyPartner, 0};
    const auto value = numberValue(text, locale);
    if (!value)
        return {};
    if (*value < 0 || *value > 1)
        return {FractionChange::Refuse, 0};
    return {FractionChange::WritePartner, complement(*value)};
}

bool ratioAccepted(const QString &text, const QLocale &locale)
{
    const auto value = numberValue(text, locale);
    return !value || (*value >= 0 && *value < 1);
}

} // namespace Labrik
