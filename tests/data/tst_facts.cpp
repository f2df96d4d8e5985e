// Fact checks of the shipped reference tables, read straight from the CSV sources.
// Each check compares the data with an independent statement of the fact (a published
// series, a physical relation, a counting rule), so a typing or conversion slip shows up here.

#include "CsvRows.h"

#include <QtTest>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <numbers>

namespace {

using Table = LabrikTest::CsvRows; // row 0 = header

// Row 0 of the result is the header, so data row n sits at index n. For the Elements table that
// makes the index equal to the atomic number, which is why later tests fetch an element with
// value(z); elementsInOrder() checks that this holds.
Table table(const QString &name)
{
    return LabrikTest::cachedTableSource(name);
}

// Text that is not a number yields 0.0, the same as a real zero. Callers that must tell the two
// apart pass ok; the others compare with an expected value that is not zero, so an unreadable cell
// still fails.
double num(const QString &s, bool *ok = nullptr)
{
    return s.toDouble(ok);
}

// Dimension of a unit expression as exponents of kg, m, s, A, K, mol, cd.
using Dim = QMap<QString, int>;

// The symbols at which unit resolution ends: each becomes a single exponent of 1, and a named unit
// has to break down into these before two dimensions can be compared.
const QSet<QString> &baseUnits()
{
    static const QSet<QString> b{u"kg"_qs, u"m"_qs, u"s"_qs, u"A"_qs, u"K"_qs, u"mol"_qs, u"cd"_qs};
    return b;
}

// Gives -1 for any character other than superscript one to five. UnitParser::factor() relies on
// the sign: a negative result means the character still belongs to the symbol, a positive one is
// the exponent to apply.
int superscriptValue(QChar c)
{
    switch (c.unicode()) {
    case 0x00B9: return 1;
    case 0x00B2: return 2;
    case 0x00B3: return 3;
    case 0x2074: return 4;
    case 0x2075: return 5;
    default: return -1;
    }
}

// Adds d to into, multiplied by times: 1 for a product, -1 for a quotient, or the signed exponent
// of a factor. The two maps must be different objects, because entries of into may be removed
// while d is being walked.
void addDim(Dim &into, const Dim &d, int times)
{
    for (auto it = d.cbegin(); it != d.cend(); ++it) {
        into[it.key()] += it.value() * times;
        // Two dimensions are compared as whole maps, so a cancelled unit must vanish instead of
        // staying with exponent 0. For m/m, the entry m goes 1 - 1 = 0 and is removed, which
        // leaves the empty map of a pure number.
        if (into[it.key()] == 0)
            into.remove(it.key());
    }
}

// Recursive descent over a unit text: an expression is products separated by "/", a product is
// factors separated by a middle dot, and a factor is a symbol or a bracket with an optional
// superscript power. The dot therefore binds tighter than the slash: J/kg·K is read as J/(kg·K),
// not as (J/kg)·K. The methods share the text, the read position and an error flag, and each one
// leaves the position behind what it has consumed.
class UnitParser
{
public:
    // The hash maps a unit symbol to its base-unit text. Only a reference to it is kept, so the
    // hash must outlive the parser.
    explicit UnitParser(const QHash<QString, QString> &named) : m_named(named) {}

    // Resets the position and the error flag, so one parser can read several texts in turn. The
    // result in out counts only when true is returned; after a failure it may hold the part that
    // was read before the error.
    bool parse(const QString &text, Dim &out)
    {
        m_s = text;
        m_i = 0;
        m_ok = true;
        out = expression();
        // Success also needs the whole text to be used up. In "m)" the factor ends at the bracket
        // with no error flagged, and only the position, 1 of 2, shows that something was left
        // over.
        return m_ok && m_i == m_s.size();
    }

private:
    Dim expression()
    {
        Dim d = product();
        // Repeated slashes work from left to right, each one subtracting the product behind it:
        // m/s/s starts as m and loses one s twice, which gives m·s⁻².
        while (m_ok && m_i < m_s.size() && m_s.at(m_i) == u'/') {
            ++m_i;
            addDim(d, product(), -1);
        }
        return d;
    }
    Dim product()
    {
        Dim d = factor();
        while (m_ok && m_i < m_s.size() && m_s.at(m_i) == QChar(0x00B7)) {
            ++m_i;
            addDim(d, factor(), 1);
        }
        return d;
    }
    // Reads one symbol or bracket and then its power. For "s⁻²" the symbol scan stops at the
    // superscript minus, the sign becomes -1, the exponent 2, and the result is s with exponent
    // -2.
    Dim factor()
    {
        Dim d;
        if (m_i < m_s.size() && m_s.at(m_i) == u'(') {
            ++m_i;
            d = expression();
            if (m_i < m_s.size() && m_s.at(m_i) == u')')
                ++m_i;
            else
                m_ok = false;
        } else {
            QString sym;
            // A symbol is whatever stands before a slash, a bracket, a middle dot, a superscript
            // minus or a known superscript digit. Characters such as the degree sign or ordinary
            // digits stay in it, so "°C" and "1" arrive whole in symbol().
            while (m_i < m_s.size() && !QStringView(u"/()\u00B7\u207B").contains(m_s.at(m_i))
                   && superscriptValue(m_s.at(m_i)) < 0)
                sym += m_s.at(m_i++);
            d = symbol(sym);
        }
        int sign = 1;
        if (m_i < m_s.size() && m_s.at(m_i) == QChar(0x207B)) {
            sign = -1;
            ++m_i;
        }
        int exponent = 1;
        if (m_i < m_s.size() && superscriptValue(m_s.at(m_i)) > 0)
            exponent = superscriptValue(m_s.at(m_i++));
        // The power is applied to the complete dimension and not only to a single symbol, so a
        // bracket is raised as a unit: (m·s⁻¹)² becomes m²·s⁻².
        Dim scaled;
        addDim(scaled, d, sign * exponent);
        return scaled;
    }
    // Looks a symbol up in a fixed order: pure numbers and angles without dimension, base units,
    // the degree Celsius, then the named units. Because base units come first, a row of the units
    // table cannot redefine one of them. A symbol found nowhere sets the error flag, which makes
    // the whole parse fail.
    Dim symbol(const QString &sym)
    {
        if (sym == u"1" || sym == u"rad" || sym == u"sr")
            return {};
        if (baseUnits().contains(sym))
            return Dim{{sym, 1}};
        // Only the dimension matters here, so the degree Celsius counts as a kelvin and its zero
        // offset plays no part.
        if (sym == u"\u00B0C")
            return Dim{{u"K"_qs, 1}};
        // A named unit is replaced by the dimension of its base-unit text, which may itself
        // contain named units. The depth limit ends this after two levels; without it, a row whose
        // text mentions its own symbol would recurse without end.
        if (m_depth < 2 && m_named.contains(sym)) {
            // The nested text needs a parser of its own, since this one is still in the middle of
            // its text and must keep its position.
            UnitParser inner(m_named);
            inner.m_depth = m_depth + 1;
            Dim d;
            if (inner.parse(m_named.value(sym), d))
                return d;
        }
        m_ok = false;
        return {};
    }

    const QHash<QString, QString> &m_named;
    QString m_s;
    qsizetype m_i = 0;
    bool m_ok = true;
    int m_depth = 0;
};

// Writes a dimension for failure messages, for example "kg^1 s^-2". QMap iterates in key order, so
// equal dimensions give equal text; a pure number gives an empty one.
QString dimText(const Dim &d)
{
    QStringList parts;
    for (auto it = d.cbegin(); it != d.cend(); ++it)
        parts << QStringLiteral("%1^%2").arg(it.key()).arg(it.value());
    return parts.join(u' ');
}

// IEC 60063 as printed; typed here independently of the table generator.
const QList<double> kE24{1.0, 1.1, 1.2, 1.3, 1.5, 1.6, 1.8, 2.0, 2.2, 2.4, 2.7, 3.0,
                         3.3, 3.6, 3.9, 4.3, 4.7, 5.1, 5.6, 6.2, 6.8, 7.5, 8.2, 9.1};

// Collects the filled cells of a column from top to bottom and drops the empty ones, so an index
// into the result is a position in the series and no longer a table row. Checks that depend on the
// row, as in eSeries(), have to go back to the table.
QList<double> column(const Table &t, int col)
{
    QList<double> v;
    for (qsizetype r = 1; r < t.size(); ++r)
        if (!t.at(r).value(col).isEmpty())
            v << num(t.at(r).value(col));
    return v;
}

// "12.32 y" and the like in seconds; y is the year of 365.2422 days that nuclear data use.
double halfLifeSeconds(const QString &text)
{
    static const QHash<QString, double> unit{{u"s"_qs, 1}, {u"min"_qs, 60}, {u"h"_qs, 3600},
                                            {u"d"_qs, 86400}, {u"y"_qs, 365.2422 * 86400}};
    const QStringList parts = text.split(u' ');
    bool ok = false;
    const double v = parts.value(0).toDouble(&ok);
    // Any other form, such as an unknown unit, a missing number or a second space, gives NaN.
    // Every comparison that orders NaN against a number is false, so the checks that use the
    // result fail instead of passing by accident.
    if (!ok || parts.size() != 2 || !unit.contains(parts.at(1)))
        return qQNaN();
    return v * unit.value(parts.at(1));
}

// Isotope cell text ("40*") to nuclide name ("K-40") of the element in row r.
QString nuclideName(const QStringList &row, int k)
{
    // An isotope takes three neighbouring cells from column 15 on: mass number, half-life and
    // decay modes. With k from 0 to 4 the mass number stands in column 15, 18, 21, 24 or 27.
    QString a = row.at(15 + 3 * k);
    // The star marks occurrence in nature and is not part of the nuclide's name, so it must go
    // before the name is used as a key into the half-life cross-check.
    if (a.endsWith(u'*'))
        a.chop(1);
    return row.at(1) + u'-' + a;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls a matching _data slot
// first to fill the rows for its test. The slots keep no state in the object; each one fetches the
// tables it needs. A failed QVERIFY or QCOMPARE returns from the slot at once, so a loop over a
// table reports its first breach only.
class tst_Facts : public QObject
{
    Q_OBJECT

private slots:
    void shape_data();
    void shape();

    void elementsInOrder();
    void elementFacts_data();
    void elementFacts();
    void atomicWeightsIncrease();
    void electronCounts();
    void fixedPoints_data();
    void fixedPoints();
    void transitionPoints_data();
    void transitionPoints();
    void stateFollowsTransitions();
    void transitionRule();
    void isotopeTriples();
    void halfLivesAgainstSecondSource();
    void nuclides_data();
    void nuclides();
    void stableNuclidesNotListed_data();
    void stableNuclidesNotListed();
    void radii_data();
    void radii();
    void radiusRules();
    void crystalStructures_data();
    void crystalStructures();
    void ionisationEnergies_data();
    void ionisationEnergies();
    void ionisationExtremes();

    void constantGroups_data();
    void constantGroups();
    void codataRelations_data();
    void codataRelations();
    void constantUnits_data();
    void constantUnits();

    void unitGroups_data();
    void unitGroups();
    void unitDimensions_data();
    void unitDimensions();

    void geneticCode();

    void eSeries_data();
    void eSeries();
    void eia96_data();
    void eia96();
    void colourCode_data();
    void colourCode();
    void colourRowsReachTheirLists();

    void journalsAndReactions();
    void reactionsInOrder();
};

// The header text is pinned in full because the other tests, like the one that reads the isotope
// triples, address cells by column number; a column moved or inserted would make them compare the
// wrong facts. The row limits do not count the header.
void tst_Facts::shape_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("minRows");
    QTest::addColumn<int>("maxRows");

    QTest::newRow("Elements") << u"Elements"_qs
        << u"atome,symb,nbato,masseato,elecconf,densite,melt,boilt,electroneg,ionis,rayon,oxi,etat,famille,"
           "cristallo,iso1,demie1,rayon1,iso2,demie2,rayon2,iso3,demie3,rayon3,iso4,demie4,rayon4,iso5,demie5,rayon5"_qs
        << 118 << 118;
    QTest::newRow("Constantes") << u"Constantes"_qs << u"cst,abrev,valeur,unit"_qs << 45 << 45;
    QTest::newRow("Unites") << u"Unites"_qs << u"nom,unites,ab,abd1,abd2"_qs << 75 << 75;
    QTest::newRow("Codegenetique") << u"Codegenetique"_qs << u"aa,c1,c2,c3,c4,c5,c6"_qs << 21 << 23;
    QTest::newRow("Resistancescouleurs") << u"Resistancescouleurs"_qs
                                         << u"couleur,coef1,coef2,coef3,mult,tol,temp,col"_qs << 12 << 13;
    QTest::newRow("Resistancesnormalisees") << u"Resistancesnormalisees"_qs
                                            << u"E3,E6,E12,E24,E48,E96,E192"_qs << 192 << 192;
    QTest::newRow("Resistancescms") << u"Resistancescms"_qs << u"code,valeur"_qs << 96 << 96;
    QTest::newRow("Reaction") << u"Reaction"_qs << u"orga"_qs << 1 << 100000;
    QTest::newRow("RMNref") << u"RMNref"_qs << u"ref,journal"_qs << 31 << 31;
}

void tst_Facts::shape()
{
    QFETCH(QString, name);
    QFETCH(QString, header);
    QFETCH(int, minRows);
    QFETCH(int, maxRows);
    const Table t = table(name);
    // This has to come first, since the header check below calls first(), which needs a list that
    // is not empty.
    QVERIFY2(!t.isEmpty(), qPrintable(name + u" is missing or empty"_qs));
    QCOMPARE(t.first().join(u','), header);
    const int rows = int(t.size()) - 1;
    QVERIFY2(rows >= minRows && rows <= maxRows, qPrintable(QString::number(rows)));
    // Later tests read cells with at(), which must not reach past the end of a row, so each row
    // has to be as wide as the header. A text with an unquoted comma, for instance, would show up
    // here as a row that is too wide.
    for (qsizetype r = 1; r < t.size(); ++r)
        QVERIFY2(t.at(r).size() == t.first().size(), qPrintable(QStringLiteral("row %1").arg(r)));
}

// Establishes what the lookups by atomic number in the other element tests rest on: row z holds
// element z. The number is compared as text, so "01" would fail as well. Names and symbols must be
// unique, and a symbol has one or two letters, which rejects three-letter systematic symbols such
// as Uut.
void tst_Facts::elementsInOrder()
{
    const Table t = table(u"Elements"_qs);
    QSet<QString> symbols, names;
    for (int z = 1; z < t.size(); ++z) {
        const QStringList &r = t.at(z);
        QCOMPARE(r.at(2), QString::number(z));
        QVERIFY2(!r.at(0).isEmpty() && !names.contains(r.at(0)), qPrintable(r.at(0)));
        QVERIFY2(QRegularExpression(u"^[A-Z][a-z]?$"_qs).match(r.at(1)).hasMatch(), qPrintable(r.at(1)));
        QVERIFY2(!symbols.contains(r.at(1)), qPrintable(r.at(1)));
        names << r.at(0);
        symbols << r.at(1);
    }
}

void tst_Facts::elementFacts_data()
{
    QTest::addColumn<int>("z");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<double>("weight");
    QTest::addColumn<QString>("state");

    // CIAAW abridged standard atomic weights; IUPAC names of 2016 for 113, 115, 117, 118
    QTest::newRow("H") << 1 << u"Hydrogen"_qs << u"H"_qs << 1.0080 << u"Gas"_qs;
    QTest::newRow("C") << 6 << u"Carbon"_qs << u"C"_qs << 12.011 << u"Solid"_qs;
    QTest::newRow("O") << 8 << u"Oxygen"_qs << u"O"_qs << 15.999 << u"Gas"_qs;
    QTest::newRow("Cl") << 17 << u"Chlorine"_qs << u"Cl"_qs << 35.45 << u"Gas"_qs;
    QTest::newRow("Ar") << 18 << u"Argon"_qs << u"Ar"_qs << 39.95 << u"Gas"_qs;
    QTest::newRow("Fe") << 26 << u"Iron"_qs << u"Fe"_qs << 55.845 << u"Solid"_qs;
    QTest::newRow("Se") << 34 << u"Selenium"_qs << u"Se"_qs << 78.971 << u"Solid"_qs;
    QTest::newRow("Br") << 35 << u"Bromine"_qs << u"Br"_qs << 79.904 << u"Liquid"_qs;
    QTest::newRow("Mo") << 42 << u"Molybdenum"_qs << u"Mo"_qs << 95.95 << u"Solid"_qs;
    QTest::newRow("Hg") << 80 << u"Mercury"_qs << u"Hg"_qs << 200.59 << u"Liquid"_qs;
    QTest::newRow("Pb") << 82 << u"Lead"_qs << u"Pb"_qs << 207.2 << u"Solid"_qs;
    QTest::newRow("U") << 92 << u"Uranium"_qs << u"U"_qs << 238.03 << u"Solid"_qs;
    // For these four elements the expected weight is a whole mass number, and the table shows "-"
    // in place of a state.
    QTest::newRow("Nh") << 113 << u"Nihonium"_qs << u"Nh"_qs << 285.0 << u"-"_qs;
    QTest::newRow("Mc") << 115 << u"Moscovium"_qs << u"Mc"_qs << 289.0 << u"-"_qs;
    QTest::newRow("Ts") << 117 << u"Tennessine"_qs << u"Ts"_qs << 294.0 << u"-"_qs;
    QTest::newRow("Og") << 118 << u"Oganesson"_qs << u"Og"_qs << 294.0 << u"-"_qs;
}

// Uses value() and not at(), so a missing row yields empty texts and fails as an ordinary
// mismatch. QCOMPARE on doubles allows only rounding noise, so the weight must have exactly the
// expected digits.
void tst_Facts::elementFacts()
{
    QFETCH(int, z);
    QFETCH(QString, name);
    QFETCH(QString, symbol);
    QFETCH(double, weight);
    QFETCH(QString, state);
    const QStringList r = table(u"Elements"_qs).value(z);
    QCOMPARE(r.value(0), name);
    QCOMPARE(r.value(1), symbol);
    QCOMPARE(num(r.value(3)), weight);
    QCOMPARE(r.value(12), state);
}

void tst_Facts::atomicWeightsIncrease()
{
    // Pairs (Z, Z+1) whose weights really fall: the four classic inversions among elements
    // with a standard atomic weight, and those where the mass number of the longest-lived
    // isotope of the heavier element is smaller.
    const QSet<int> inversions{18, 27, 52, 90, 92, 94, 106, 108};
    const Table t = table(u"Elements"_qs);
    for (int z = 1; z + 1 < t.size(); ++z) {
        bool ok1 = false, ok2 = false;
        const double a = num(t.at(z).at(3), &ok1), b = num(t.at(z + 1).at(3), &ok2);
        QVERIFY2(ok1 && ok2, qPrintable(QStringLiteral("Z=%1").arg(z)));
        // The exceptions are tested in both directions: a listed pair has to fall, so someone who
        // "corrects" an inversion is caught too. Argon at 39.95 followed by potassium at about
        // 39.10 is the case Z = 18. Equal weights are accepted for the other pairs, as with
        // elements 117 and 118, both 294.
        if (inversions.contains(z))
            QVERIFY2(b < a, qPrintable(QStringLiteral("expected an inversion at Z=%1").arg(z)));
        else
            QVERIFY2(b >= a, qPrintable(QStringLiteral("weight falls after Z=%1: %2 > %3").arg(z).arg(a).arg(b)));
    }
}

// Adds up the configuration text of each element. For iron written as "[Ar] 3d6 4s2" the sum is 18
// + 6 + 2 = 26, which must equal the row's atomic number.
void tst_Facts::electronCounts()
{
    // a neutral atom's configuration holds Z electrons: noble-gas core plus the listed subshells
    const QHash<QString, int> cores{{u"[He]"_qs, 2}, {u"[Ne]"_qs, 10}, {u"[Ar]"_qs, 18},
                                    {u"[Kr]"_qs, 36}, {u"[Xe]"_qs, 54}, {u"[Rn]"_qs, 86}};
    const QRegularExpression subshell(u"^([1-7])([spdf])(\\d{1,2})$"_qs);
    const QHash<QChar, int> capacity{{u's', 2}, {u'p', 6}, {u'd', 10}, {u'f', 14}};
    const Table t = table(u"Elements"_qs);
    int checked = 0;
    for (int z = 1; z < t.size(); ++z) {
        const QString conf = t.at(z).at(4);
        // A dash stands for a configuration that is not given. Such rows are left out here, and
        // the minimum at the end of the test keeps them from becoming the rule.
        if (conf == u"-")
            continue;
        int electrons = 0;
        const QStringList parts = conf.split(u' ');
        for (int i = 0; i < parts.size(); ++i) {
            // A noble-gas core is accepted only as the first part; anywhere else the text has to
            // match the subshell pattern and therefore fails.
            if (i == 0 && cores.contains(parts.at(i))) {
                electrons += cores.value(parts.at(i));
                // The core must hold fewer electrons than the atom, so a noble gas cannot be
                // written as its own core: "[Ar]" alone for argon gives 18, which is not below 18.
                QVERIFY2(electrons < z, qPrintable(conf));
                continue;
            }
            const auto m = subshell.match(parts.at(i));
            QVERIFY2(m.hasMatch(), qPrintable(t.at(z).at(1) + u": "_qs + conf));
            const int n = m.captured(3).toInt();
            // Checks each subshell against its capacity, because a total can be right while the
            // parts are impossible: 4s3 3d5 adds up to the same number as 4s2 3d6.
            QVERIFY2(n >= 1 && n <= capacity.value(m.captured(2).at(0)), qPrintable(conf));
            electrons += n;
        }
        QVERIFY2(electrons == z, qPrintable(QStringLiteral("%1: %2 holds %3 electrons").arg(t.at(z).at(1), conf).arg(electrons)));
        ++checked;
    }
    // Guards against a test that passes because nearly everything was skipped: at least 100
    // elements must have had their electrons counted.
    QVERIFY(checked >= 100);
}

void tst_Facts::fixedPoints_data()
{
    QTest::addColumn<int>("z");
    QTest::addColumn<double>("melt");
    // ITS-90 defining fixed points (triple, melting or freezing point), in degrees Celsius
    QTest::newRow("H triple point") << 1 << -259.3467;
    QTest::newRow("Ar triple point") << 18 << -189.3442;
    QTest::newRow("Hg triple point") << 80 << -38.8344;
    QTest::newRow("Ga melting point") << 31 << 29.7646;
    QTest::newRow("Sn freezing point") << 50 << 231.928;
    QTest::newRow("Al freezing point") << 13 << 660.323;
    QTest::newRow("Ag freezing point") << 47 << 961.78;
    QTest::newRow("Au freezing point") << 79 << 1064.18;
    QTest::newRow("Cu freezing point") << 29 << 1084.62;
}

// Compares the melting column with the published digits. An unreadable cell would be read as 0,
// which is none of the expected temperatures, so it fails too.
void tst_Facts::fixedPoints()
{
    QFETCH(int, z);
    QFETCH(double, melt);
    QCOMPARE(num(table(u"Elements"_qs).value(z).value(6)), melt);
}

void tst_Facts::transitionPoints_data()
{
    QTest::addColumn<int>("z");
    // The index of the table column to compare: 6 is the melting point, 7 the boiling point.
    QTest::addColumn<int>("column");
    QTest::addColumn<double>("celsius");
    // CRC Handbook values where the packaged compilations carry older ones
    QTest::newRow("Yb melting point") << 70 << 6 << 824.0;
    QTest::newRow("Ba boiling point") << 56 << 7 << 1845.0;
}

void tst_Facts::transitionPoints()
{
    QFETCH(int, z);
    QFETCH(int, column);
    QFETCH(double, celsius);
    bool ok = false;
    // The conversion is checked on its own, so a cell without a number is reported as such and not
    // as a wrong temperature of 0.
    const double v = num(table(u"Elements"_qs).value(z).value(column), &ok);
    QVERIFY(ok);
    QCOMPARE(v, celsius);
}

void tst_Facts::stateFollowsTransitions()
{
    // the state at 25 degC must agree with the melting and boiling points in the same row
    const Table t = table(u"Elements"_qs);
    for (int z = 1; z < t.size(); ++z) {
        const QStringList &r = t.at(z);
        bool hasMelt = false, hasBoil = false;
        const double melt = num(r.at(6), &hasMelt), boil = num(r.at(7), &hasBoil);
        if (hasMelt && hasBoil)
            QVERIFY2(melt < boil || r.at(1) == u"As", qPrintable(r.at(1))); // arsenic sublimes
        // The order of the cases matters. A melting point above 25 means solid even if no boiling
        // point is known. If it is lower, both points are needed to tell liquid from gas; a
        // boiling point alone decides only when it is at most 25. Mercury melts at -38.8344 and
        // boils far above 25, so it must be a liquid.
        QString expected;
        if (hasMelt && melt > 25)
            expected = u"Solid"_qs;
        else if (hasMelt && hasBoil)
            expected = boil > 25 ? u"Liquid"_qs : u"Gas"_qs;
        else if (hasBoil && boil <= 25)
            expected = u"Gas"_qs;
        // An empty expectation means that the temperatures do not settle the state, for example
        // when both are missing. The row must then still say something, if only a dash.
        if (!expected.isEmpty())
            QVERIFY2(r.at(12) == expected, qPrintable(r.at(1) + u": "_qs + r.at(12)));
        else
            QVERIFY2(!r.at(12).isEmpty(), qPrintable(r.at(1)));
    }
}

void tst_Facts::transitionRule()
{
    // Melting and boiling points come from BODR only where npm periodic-table agrees within
    // 3 degC; otherwise the CRC Handbook value is typed in, and it must agree within 3 degC with
    // one of the two packaged values unless its note says that nothing confirms it. A value
    // that one package has and the other lacks is filled, or its gap explained.
    constexpr double tolerance = 3.0;
    const Table check = LabrikTest::readSourceCsv(u"data/tools/transitions_check.csv"_qs);
    QCOMPARE(check.value(0), (QStringList{u"Z"_qs, u"symbol"_qs, u"column"_qs, u"bodr"_qs, u"npm"_qs,
                                          u"shown"_qs, u"source"_qs}));
    const Table t = table(u"Elements"_qs);
    QSet<QString> covered;
    for (qsizetype i = 1; i < check.size(); ++i) {
        const QStringList &c = check.at(i);
        const int z = c.at(0).toInt();
        // Any text other than "melt" selects the boiling-point column. A misspelt word is then
        // compared with the wrong cell and fails below unless the two cells hold the same text.
        const int col = c.at(2) == u"melt" ? 6 : 7;
        const QString where = c.join(u" | "_qs);
        // The range of z is tested before the row is used; a number that cannot be read becomes 0
        // and stops here. The symbol must match as well, so that a row of the check file cannot
        // speak for another element.
        QVERIFY2(z >= 1 && z < t.size() && t.at(z).at(1) == c.at(1), qPrintable(where));
        // The shown value is compared as text, so the check file must repeat the table cell digit
        // for digit. After an edit to one of the two files the other has to follow.
        QVERIFY2(t.at(z).at(col) == c.at(5), qPrintable(where + u" but the table has "_qs + t.at(z).at(col)));
        // Remembers the pair of element and column, for example "70/6" for the melting point of
        // ytterbium, for the reverse check at the end.
        covered << QStringLiteral("%1/%2").arg(z).arg(col);
        const QString &source = c.at(6);
        bool hasB = false, hasN = false, hasShown = false;
        const double b = c.at(3).toDouble(&hasB), n = c.at(4).toDouble(&hasN), shown = c.at(5).toDouble(&hasShown);
        QVERIFY2(!source.isEmpty(), qPrintable(where + u": no source"_qs));
        if (source == u"BODR") {
            // A value credited to BODR must really be that package's value, and where the other
            // package has one too, the two may differ by 3 degrees at most.
            QVERIFY2(hasB && hasShown && shown == b, qPrintable(where));
            QVERIFY2(!hasN || std::abs(b - n) <= tolerance, qPrintable(where + u": the packages differ, BODR kept"_qs));
        } else if (source.startsWith(u"CRC") && hasShown) {
            // One agreeing package is enough. A shown 824, for example, is confirmed by a packaged
            // value from 821 to 827. A package without a value cannot confirm anything, which is
            // why each distance is guarded by its own flag.
            const bool confirmed = (hasB && std::abs(shown - b) <= tolerance) || (hasN && std::abs(shown - n) <= tolerance);
            QVERIFY2(confirmed || source.contains(u"unconfirmed"_qs), qPrintable(where));
        }
    }
    // The reverse direction: a temperature typed into the table without an entry in the check file
    // fails here. Empty cells need no entry.
    for (int z = 1; z < t.size(); ++z)
        for (int col : {6, 7})
            if (!t.at(z).at(col).isEmpty())
                QVERIFY2(covered.contains(QStringLiteral("%1/%2").arg(z).arg(col)),
                         qPrintable(t.at(z).at(1) + u" is not in the transition check"_qs));
}

// Walks the five isotope triples of each element and checks their form, that they are packed to
// the front, and that their half-lives never increase. nuclides() and the half-life cross-check
// read the same cells and depend on this layout.
void tst_Facts::isotopeTriples()
{
    const QRegularExpression iso(u"^\\d{1,3}\\*?$"_qs);
    // The accepted form is a plain decimal number, an optional exponent without a sign, one space
    // and one of the units that halfLifeSeconds() can convert.
    const QRegularExpression halfLife(u"^\\d+(\\.\\d+)?(E\\d+)? (s|min|h|d|y)$"_qs);
    // Decay modes are either absent or a list separated by a comma and one space, such as "b+, e".
    // The empty alternative at the start lets a nuclide without a stated mode pass.
    const QRegularExpression modes(u"^(|(a|b-|b\\+|e|2b-)(, (a|b-|b\\+|e|2b-))*)$"_qs);
    const QSet<QString> crystals{u"Cubic body centered"_qs, u"Cubic face centered"_qs, u"Cubic simple"_qs,
                                 u"Cubic"_qs, u"Diamond"_qs, u"Hexagonal"_qs, u"Rhombohedral"_qs,
                                 u"Trigonal"_qs, u"Tetragonal"_qs, u"Orthorhombic"_qs, u"Monoclinic"_qs,
                                 u"Triclinic"_qs, u"-"_qs};
    const Table t = table(u"Elements"_qs);
    int filled = 0;
    for (int z = 1; z < t.size(); ++z) {
        const QStringList &r = t.at(z);
        QVERIFY2(crystals.contains(r.at(14)), qPrintable(r.at(1) + u": "_qs + r.at(14)));
        // Once an isotope cell is empty the rest must be empty too, and an empty isotope may not
        // keep a half-life or a mode. Loops that stop at the first empty cell would otherwise miss
        // data behind it.
        bool ended = false;
        QSet<QString> seen;
        // Starting at infinity lets the first half-life pass the order test, whatever its length.
        double previous = INFINITY;
        for (int k = 0; k < 5; ++k) {
            const QString a = r.at(15 + 3 * k), hl = r.at(16 + 3 * k), m = r.at(17 + 3 * k);
            const QString where = QStringLiteral("%1 triple %2").arg(r.at(1)).arg(k + 1);
            if (a.isEmpty()) {
                ended = true;
                QVERIFY2(hl.isEmpty() && m.isEmpty(), qPrintable(where));
                continue;
            }
            QVERIFY2(!ended, qPrintable(where + u" follows an empty triple"_qs));
            QVERIFY2(iso.match(a).hasMatch(), qPrintable(where + u" "_qs + a));
            QVERIFY2(halfLife.match(hl).hasMatch(), qPrintable(where + u" "_qs + hl));
            QVERIFY2(modes.match(m).hasMatch(), qPrintable(where + u" "_qs + m));
            QVERIFY2(!seen.contains(a), qPrintable(where + u" repeats "_qs + a));
            seen << a;
            // the five longest-lived, longest first
            const double seconds = halfLifeSeconds(hl);
            // Equal half-lives are allowed, longer ones after shorter ones are not, and the
            // shortest accepted is one second. A text that could not be converted is NaN and fails
            // both comparisons.
            QVERIFY2(seconds >= 1 && seconds <= previous, qPrintable(where + u" out of order: "_qs + hl));
            previous = seconds;
            ++filled;
        }
    }
    // Without any filled triple the loop above would have checked nothing and still passed.
    QVERIFY(filled > 0);
    // a few well-known nuclides, half-lives as in the table's source
    QCOMPARE(t.at(1).at(15), u"3*"_qs);
    QCOMPARE(t.at(1).at(17), u"b-"_qs);
    QVERIFY(t.at(92).at(15).endsWith(u'*')); // U-238 occurs in nature
}

void tst_Facts::halfLivesAgainstSecondSource()
{
    // Every half-life shown stands in data/tools/halflife_check.csv beside the value of a second
    // source that does not derive from the first (python3-periodictable's activation and
    // neutron tables). Values within a factor of 1.1 agree; a larger difference must be
    // explained there, and a nuclide the second source lacks is marked unchecked, so each
    // half-life is either confirmed, justified or openly unconfirmed.
    constexpr double factor = 1.1;
    const Table check = LabrikTest::readSourceCsv(u"data/tools/halflife_check.csv"_qs);
    QCOMPARE(check.value(0), (QStringList{u"nuclide"_qs, u"shown"_qs, u"second"_qs, u"second_source"_qs,
                                          u"status"_qs, u"note"_qs}));
    QHash<QString, QStringList> byName;
    // Keyed by nuclide name, so a second row for the same nuclide replaces the first. Such a
    // duplicate does not stay hidden: the row count at the end of the test then no longer matches.
    for (qsizetype r = 1; r < check.size(); ++r)
        byName.insert(check.at(r).at(0), check.at(r));
    const Table t = table(u"Elements"_qs);
    int shown = 0, agreed = 0;
    for (int z = 1; z < t.size(); ++z) {
        for (int k = 0; k < 5 && !t.at(z).at(15 + 3 * k).isEmpty(); ++k) {
            ++shown;
            const QString name = nuclideName(t.at(z), k);
            QVERIFY2(byName.contains(name), qPrintable(name + u" is not in the cross-check"_qs));
            const QStringList &c = byName.value(name);
            const QString where = name + u": "_qs + c.join(u" | "_qs);
            // The half-life is compared as text, so a change in the elements table makes the
            // cross-check row out of date until it is looked at again.
            QVERIFY2(c.at(1) == t.at(z).at(16 + 3 * k), qPrintable(where));
            const QString status = c.at(4);
            // A nuclide may be called unchecked only if the second value is really absent; a value
            // that disagrees cannot be hidden behind this status.
            if (status == u"unchecked") {
                QVERIFY2(c.at(2).isEmpty(), qPrintable(where));
                continue;
            }
            const double ratio = halfLifeSeconds(c.at(1)) / halfLifeSeconds(c.at(2));
            // The ratio is not finite when one of the two texts cannot be read or the second value
            // is zero, and then neither status below would mean anything.
            QVERIFY2(std::isfinite(ratio), qPrintable(where));
            // The limit is the same in both directions, about 0.909 to 1.1. A shown 5700 y against
            // 5000 y gives 1.14 and lies outside; against 5600 y it gives 1.018 and lies inside.
            const bool within = ratio <= factor && ratio >= 1 / factor;
            if (status == u"agrees") {
                QVERIFY2(within, qPrintable(where));
                ++agreed;
            } else {
                // The status must fit the numbers: "differs" is refused for values that do agree,
                // and it needs a note with the reason. Any other status word fails as well.
                QVERIFY2(status == u"differs" && !within && !c.at(5).isEmpty(), qPrintable(where));
            }
        }
    }
    // Each shown nuclide was found in the check file, so equal counts mean that the file has no
    // duplicates and no rows left over from nuclides that are no longer shown.
    QCOMPARE(int(check.size()) - 1, shown);
    // More than a third of the half-lives must be confirmed, so that marking most of them as
    // unchecked or different cannot satisfy the test.
    QVERIFY(agreed > shown / 3);
}

void tst_Facts::nuclides_data()
{
    QTest::addColumn<int>("z");
    // The isotope is given as the cell shows it, star included, so each row also states whether
    // the nuclide counts as occurring in nature.
    QTest::addColumn<QString>("isotope");
    QTest::addColumn<QString>("halfLife"); // empty: not compared here
    QTest::addColumn<QString>("modes");
    // Long-lived and primordial radionuclides, each among the five longest-lived of its
    // element, and superseded or mistyped half-lives, as NUBASE2020 and the papers named in
    // data/tools/nuclides.csv give them
    QTest::newRow("Ca-48") << 20 << u"48*"_qs << u"5.3E19 y"_qs << u"2b-"_qs;
    QTest::newRow("Se-79") << 34 << u"79"_qs << u"3.27E5 y"_qs << u"b-"_qs;
    QTest::newRow("Nb-94") << 41 << u"94"_qs << u"2.03E4 y"_qs << u"b-"_qs;
    QTest::newRow("Cd-113") << 48 << u"113*"_qs << u"8.04E15 y"_qs << u"b-"_qs;
    QTest::newRow("In-115") << 49 << u"115*"_qs << u"4.41E14 y"_qs << u"b-"_qs;
    QTest::newRow("Sn-126") << 50 << u"126"_qs << u"2.3E5 y"_qs << u"b-"_qs;
    QTest::newRow("Te-128") << 52 << u"128*"_qs << u"2.25E24 y"_qs << u"2b-"_qs;
    QTest::newRow("La-137") << 57 << u"137"_qs << u"6E4 y"_qs << u"e"_qs;
    QTest::newRow("Eu-151") << 63 << u"151*"_qs << u"4.6E18 y"_qs << u"a"_qs;
    QTest::newRow("Gd-150") << 64 << u"150"_qs << u"1.79E6 y"_qs << u"a"_qs;
    QTest::newRow("Lu-176") << 71 << u"176*"_qs << u"3.7E10 y"_qs << u"b-"_qs;
    QTest::newRow("W-180") << 74 << u"180*"_qs << u"1.8E18 y"_qs << u"a"_qs;
    QTest::newRow("Pb-205") << 82 << u"205"_qs << u"1.7E7 y"_qs << u"e"_qs;
    QTest::newRow("Bi-209") << 83 << u"209*"_qs << u"2.01E19 y"_qs << u"a"_qs;
    QTest::newRow("Bi-208") << 83 << u"208"_qs << u"3.68E5 y"_qs << u"e"_qs;
    QTest::newRow("Na-24 in hours") << 11 << u"24"_qs << u"14.96 h"_qs << u"b-"_qs;
    QTest::newRow("Ti-44") << 22 << u"44"_qs << u"59.1 y"_qs << u"e"_qs;
    QTest::newRow("Tc-97") << 43 << u"97"_qs << u"4.21E6 y"_qs << u"e"_qs;
    QTest::newRow("Ra-226 as published") << 88 << u"226*"_qs << u"1600 y"_qs << u"a"_qs;
    // Decay modes largest branch first (NUBASE2020; e = electron capture, b+ = positron emission)
    QTest::newRow("Na-22 b+ 90 %") << 11 << u"22*"_qs << u"2.602 y"_qs << u"b+, e"_qs;
    QTest::newRow("Al-26 b+ 82 %") << 13 << u"26*"_qs << u"7.17E5 y"_qs << u"b+, e"_qs;
    QTest::newRow("F-18 b+ 97 %") << 9 << u"18"_qs << u""_qs << u"b+, e"_qs;
    QTest::newRow("Zn-65 e 98.6 %") << 30 << u"65"_qs << u"243.9 d"_qs << u"e, b+"_qs;
    QTest::newRow("Co-58 e 85 %") << 27 << u"58"_qs << u""_qs << u"e, b+"_qs;
    QTest::newRow("Cu-64 e, b-, b+") << 29 << u"64"_qs << u""_qs << u"e, b-, b+"_qs;
    QTest::newRow("K-40 b- 89 %") << 19 << u"40*"_qs << u"1.248E9 y"_qs << u"b-, e"_qs;
    QTest::newRow("Cl-36 b- 98 %") << 17 << u"36*"_qs << u""_qs << u"b-, e"_qs;
    QTest::newRow("La-138 e 66 %") << 57 << u"138*"_qs << u""_qs << u"e, b-"_qs;
    QTest::newRow("Eu-152 e 72 %") << 63 << u"152"_qs << u""_qs << u"e, b-"_qs;
    QTest::newRow("Ir-192 b- 95 %, no b+") << 77 << u"192"_qs << u""_qs << u"b-, e"_qs;
    QTest::newRow("Po-209 a 99.5 %") << 84 << u"209"_qs << u"124 y"_qs << u"a, e"_qs;
    QTest::newRow("Ac-227 b- 98.6 %") << 89 << u"227*"_qs << u""_qs << u"b-, a"_qs;
    QTest::newRow("Gd-148 a, not e") << 64 << u"148"_qs << u""_qs << u"a"_qs;
    // Positron emitters are b+ alike: below phosphorus electron capture stays under 1 % once
    // the positron can take more than 1 MeV; below 1.022 MeV of decay energy only capture is open.
    QTest::newRow("C-11 b+") << 6 << u"11"_qs << u"20.39 min"_qs << u"b+"_qs;
    QTest::newRow("N-13 b+") << 7 << u"13"_qs << u"9.965 min"_qs << u"b+"_qs;
    QTest::newRow("O-15 b+") << 8 << u"15"_qs << u"2.037 min"_qs << u"b+"_qs;
    QTest::newRow("P-30 b+") << 15 << u"30"_qs << u""_qs << u"b+"_qs;
    QTest::newRow("Be-7 capture only") << 4 << u"7*"_qs << u"53.12 d"_qs << u"e"_qs;
    QTest::newRow("Sc-44, heavier, stays epsilon") << 21 << u"44"_qs << u""_qs << u"e"_qs;
    // "*": found in nature: the three decay series and the cosmogenic nuclides, not only the
    // primordial ones
    QTest::newRow("H-3 cosmogenic") << 1 << u"3*"_qs << u"12.32 y"_qs << u"b-"_qs;
    QTest::newRow("C-14 cosmogenic") << 6 << u"14*"_qs << u"5700 y"_qs << u"b-"_qs;
    QTest::newRow("Po-210 uranium series") << 84 << u"210*"_qs << u"138.4 d"_qs << u"a"_qs;
    QTest::newRow("Rn-222 uranium series") << 86 << u"222*"_qs << u"3.823 d"_qs << u"a"_qs;
    QTest::newRow("Th-230 uranium series") << 90 << u"230*"_qs << u""_qs << u"a"_qs;
    QTest::newRow("Ra-228 thorium series") << 88 << u"228*"_qs << u""_qs << u"b-"_qs;
    QTest::newRow("Ra-223 actinium series") << 88 << u"223*"_qs << u""_qs << u"a"_qs;
    QTest::newRow("Ra-225 neptunium series, not natural") << 88 << u"225"_qs << u""_qs << u"b-"_qs;
    QTest::newRow("Th-229 neptunium series, not natural") << 90 << u"229"_qs << u""_qs << u"a"_qs;
}

// Searches the five triples for the expected isotope text and compares the first match. Since the
// star is part of the text, "79" does not match a cell with "79*", and the test then ends in the
// failure below the loop.
void tst_Facts::nuclides()
{
    QFETCH(int, z);
    QFETCH(QString, isotope);
    QFETCH(QString, halfLife);
    QFETCH(QString, modes);
    const QStringList r = table(u"Elements"_qs).value(z);
    for (int k = 0; k < 5; ++k) {
        if (r.value(15 + 3 * k) == isotope) {
            if (!halfLife.isEmpty())
                QCOMPARE(r.value(16 + 3 * k), halfLife);
            // The order of the modes is part of the comparison: "b+, e" and "e, b+" are different
            // statements about which branch is larger.
            QCOMPARE(r.value(17 + 3 * k), modes);
            return;
        }
    }
    QFAIL(qPrintable(r.value(1) + u" does not list "_qs + isotope));
}

void tst_Facts::stableNuclidesNotListed_data()
{
    QTest::addColumn<int>("z");
    QTest::addColumn<QString>("isotope");
    // Stable or observationally stable in NUBASE2020, though older compilations give a half-life;
    // for tantalum-180 it is the isomer that occurs in nature, not the 8 h ground state.
    QTest::newRow("Sm-149") << 62 << u"149*"_qs;
    QTest::newRow("Ta-180 in nature") << 73 << u"180*"_qs;
    QTest::newRow("Pb-204") << 82 << u"204*"_qs;
    QTest::newRow("Te-123") << 52 << u"123*"_qs;
    QTest::newRow("Ce-142") << 58 << u"142*"_qs;
    QTest::newRow("Nd-148") << 60 << u"148*"_qs;
    QTest::newRow("Zn-70") << 30 << u"70*"_qs;
}

// Passes when none of the five isotope cells holds the given text. The whole cell is compared,
// with the star that marks a nuclide found in nature.
void tst_Facts::stableNuclidesNotListed()
{
    QFETCH(int, z);
    QFETCH(QString, isotope);
    const QStringList r = table(u"Elements"_qs).value(z);
    for (int k = 0; k < 5; ++k)
        QVERIFY2(r.value(15 + 3 * k) != isotope, qPrintable(r.value(1) + u" lists "_qs + isotope));
}

namespace {

// "covalent / metallic / van der Waals" in angstrom, each a number or "-"
struct Radii
{
    // False by default, so the empty value that radiiOf() returns for a text of the wrong form
    // counts as a failure.
    bool ok = false;
    // Kept as text and not as numbers, because a dash has to remain distinguishable from a radius
    // and the written digits are compared as they stand.
    QString cov, met, vdw;
};

// Splits a cell such as "0.75 / - / 1.7" into its three radii. Each part is a dash or a number
// with one digit before the point and at most two after it; anything else, including different
// spacing, gives a result with ok false.
Radii radiiOf(const QString &text)
{
    static const QRegularExpression form(u"^(\\d\\.\\d{1,2}|\\d|-) / (\\d\\.\\d{1,2}|\\d|-) / (\\d\\.\\d{1,2}|\\d|-)$"_qs);
    const auto m = form.match(text);
    if (!m.hasMatch())
        return {};
    return {true, m.captured(1), m.captured(2), m.captured(3)};
}

} // namespace

void tst_Facts::radii_data()
{
    QTest::addColumn<int>("z");
    QTest::addColumn<QString>("cov");
    QTest::addColumn<QString>("vdw");
    // covalent: Pyykko & Atsumi 2009 single-bond radii; van der Waals: Bondi 1964 (H, noble
    // gases) and Batsanov 2001; no measured van der Waals radius beyond those tables
    QTest::newRow("H") << 1 << u"0.32"_qs << u"1.2"_qs;
    QTest::newRow("He") << 2 << u"0.46"_qs << u"1.4"_qs;
    QTest::newRow("C") << 6 << u"0.75"_qs << u"1.7"_qs;
    QTest::newRow("N") << 7 << u"0.71"_qs << u"1.6"_qs;
    QTest::newRow("O") << 8 << u"0.63"_qs << u"1.55"_qs;
    QTest::newRow("F") << 9 << u"0.64"_qs << u"1.5"_qs;
    QTest::newRow("Na") << 11 << u"1.55"_qs << u"2.4"_qs;
    QTest::newRow("Cl") << 17 << u"0.99"_qs << u"1.8"_qs;
    QTest::newRow("Ar") << 18 << u"0.96"_qs << u"1.88"_qs;
    QTest::newRow("K") << 19 << u"1.96"_qs << u"2.8"_qs;
    QTest::newRow("Br") << 35 << u"1.14"_qs << u"1.9"_qs;
    QTest::newRow("I") << 53 << u"1.33"_qs << u"2.1"_qs;
    QTest::newRow("Xe") << 54 << u"1.31"_qs << u"2.16"_qs;
    QTest::newRow("Th") << 90 << u"1.75"_qs << u"2.4"_qs;
    QTest::newRow("U") << 92 << u"1.70"_qs << u"2.3"_qs;
    QTest::newRow("Po") << 84 << u"1.45"_qs << u"-"_qs;
    QTest::newRow("Rn") << 86 << u"1.42"_qs << u"-"_qs;
    QTest::newRow("Pu") << 94 << u"1.72"_qs << u"-"_qs;
    QTest::newRow("Og") << 118 << u"1.57"_qs << u"-"_qs;
}

void tst_Facts::radii()
{
    QFETCH(int, z);
    QFETCH(QString, cov);
    QFETCH(QString, vdw);
    // The radii are compared as text, so "1.70" and "1.7" are not the same here; the table must
    // keep the digits as the expected values have them.
    const Radii r = radiiOf(table(u"Elements"_qs).value(z).value(10));
    QVERIFY(r.ok);
    QCOMPARE(r.cov, cov);
    QCOMPARE(r.vdw, vdw);
}

void tst_Facts::radiusRules()
{
    // A van der Waals radius always exceeds the covalent radius of the same atom, and real
    // radii change from element to element: one value on five elements in a row is a
    // placeholder some source filled in, not a measurement.
    const Table t = table(u"Elements"_qs);
    QString runValue;
    int runLength = 0;
    for (int z = 1; z < t.size(); ++z) {
        const QString where = t.at(z).at(1) + u": "_qs + t.at(z).at(10);
        const Radii r = radiiOf(t.at(z).at(10));
        QVERIFY2(r.ok, qPrintable(where));
        // The size rule applies only where both radii are known, since a dash would be read as 0.
        if (r.cov != u"-" && r.vdw != u"-")
            QVERIFY2(num(r.vdw) > num(r.cov), qPrintable(where));
        // Counts how many elements in a row show the same van der Waals text. Five neighbours with
        // one value bring the count from 1 to 5 and fail at the fifth; four are still accepted.
        if (r.vdw != u"-" && r.vdw == runValue) {
            ++runLength;
        } else {
            // A dash is stored as an empty text, which no later radius can equal, so a gap ends a
            // run and a stretch of unknown radii is not taken for repeated values.
            runValue = r.vdw == u"-" ? QString() : r.vdw;
            runLength = 1;
        }
        QVERIFY2(runLength < 5, qPrintable(where + u" repeats its neighbours' van der Waals radius"_qs));
    }
}

void tst_Facts::crystalStructures_data()
{
    QTest::addColumn<int>("z");
    QTest::addColumn<QString>("structure");
    // J. Donohue, The Structures of the Elements (1974): the form stable at ambient pressure,
    // for gases the low-temperature solid
    QTest::newRow("He") << 2 << u"Hexagonal"_qs;
    QTest::newRow("Ne") << 10 << u"Cubic face centered"_qs;
    QTest::newRow("Na") << 11 << u"Cubic body centered"_qs;
    QTest::newRow("Mg") << 12 << u"Hexagonal"_qs;
    QTest::newRow("Si") << 14 << u"Diamond"_qs;
    QTest::newRow("Mn") << 25 << u"Cubic"_qs;
    QTest::newRow("Fe") << 26 << u"Cubic body centered"_qs;
    QTest::newRow("Cu") << 29 << u"Cubic face centered"_qs;
    QTest::newRow("Ga") << 31 << u"Orthorhombic"_qs;
    QTest::newRow("Ge") << 32 << u"Diamond"_qs;
    QTest::newRow("Se") << 34 << u"Trigonal"_qs;
    QTest::newRow("Sn") << 50 << u"Tetragonal"_qs;
    QTest::newRow("Hg") << 80 << u"Rhombohedral"_qs;
    QTest::newRow("Bi") << 83 << u"Rhombohedral"_qs;
    QTest::newRow("Po") << 84 << u"Cubic simple"_qs;
    QTest::newRow("U") << 92 << u"Orthorhombic"_qs;
}

// The structure must match word for word, and the expected names are among those that
// isotopeTriples() allows in this column.
void tst_Facts::crystalStructures()
{
    QFETCH(int, z);
    QFETCH(QString, structure);
    QCOMPARE(table(u"Elements"_qs).value(z).value(14), structure);
}

void tst_Facts::ionisationEnergies_data()
{
    QTest::addColumn<int>("z");
    QTest::addColumn<double>("ev");
    // first ionisation energies, NIST Atomic Spectra Database; At, No, Lr from the
    // laser-ionisation measurements (Rothe 2013, Chhetri 2018, Sato 2015)
    QTest::newRow("H") << 1 << 13.5984;
    QTest::newRow("He") << 2 << 24.5874;
    QTest::newRow("Li") << 3 << 5.3917;
    QTest::newRow("C") << 6 << 11.2603;
    QTest::newRow("N") << 7 << 14.5341;
    QTest::newRow("O") << 8 << 13.6181;
    QTest::newRow("Na") << 11 << 5.1391;
    QTest::newRow("Ar") << 18 << 15.7596;
    QTest::newRow("Fe") << 26 << 7.9024;
    QTest::newRow("Cu") << 29 << 7.7264;
    QTest::newRow("Tc") << 43 << 7.11938;
    QTest::newRow("Cs") << 55 << 3.8939;
    QTest::newRow("Hg") << 80 << 10.4375;
    QTest::newRow("At") << 85 << 9.31751;
    QTest::newRow("Ac") << 89 << 5.380226;
    QTest::newRow("U") << 92 << 6.1941;
    QTest::newRow("No") << 102 << 6.62621;
    QTest::newRow("Lr") << 103 << 4.96;
    QTest::newRow("Es") << 99 << 6.3676;
}

void tst_Facts::ionisationEnergies()
{
    QFETCH(int, z);
    QFETCH(double, ev);
    bool ok = false;
    const double v = num(table(u"Elements"_qs).value(z).value(9), &ok);
    QVERIFY(ok);
    // The limit is absolute, half a unit in the third decimal, so the table may give more or fewer
    // digits than the expected value. 7.9024 and 7.9025 agree, 7.902 and 7.903 do not.
    QVERIFY2(std::abs(v - ev) < 5e-4, qPrintable(QString::number(v)));
}

void tst_Facts::ionisationExtremes()
{
    // In eV every first ionisation energy lies between caesium's and helium's; each noble
    // gas is a maximum and each alkali metal a minimum along the atomic numbers. A value
    // in kJ/mol, a zero or a shifted row breaks one of these.
    const Table t = table(u"Elements"_qs);
    // A cell without a number gives NaN, so each comparison with it is false. A missing neighbour
    // therefore makes the maximum and minimum checks below fail instead of slipping through as 0.
    auto ie = [&](int z) {
        bool ok = false;
        const double v = num(t.value(z).value(9), &ok);
        return ok ? v : std::nan("");
    };
    for (int z = 1; z < t.size(); ++z) {
        if (t.at(z).at(9).isEmpty())
            continue;
        // The limits are the caesium and helium energies, 3.8939 and 24.5874 eV, rounded outwards
        // so that both elements themselves still pass.
        QVERIFY2(ie(z) >= 3.89 && ie(z) <= 24.59, qPrintable(t.at(z).at(1) + u": "_qs + t.at(z).at(9)));
    }
    // Each noble gas is compared with the elements directly before and after it, so one row
    // shifted by a single place is enough to break the rule.
    for (int z : {2, 10, 18, 36, 54, 86})
        QVERIFY2(ie(z) > ie(z - 1) && ie(z) > ie(z + 1), qPrintable(t.at(z).at(1)));
    for (int z : {3, 11, 19, 37, 55, 87})
        QVERIFY2(ie(z) < ie(z - 1) && ie(z) < ie(z + 1), qPrintable(t.at(z).at(1)));
}

void tst_Facts::constantGroups_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("symbols");
    // group boundaries the constants page splits on; each symbol must sit inside its group
    QTest::newRow("universal") << 1 << 10 << QStringList{u"c"_qs, u"G"_qs, u"h"_qs, u"ħ"_qs};
    QTest::newRow("electromagnetic") << 11 << 16 << QStringList{u"e"_qs, u"Φ₀"_qs, u"μB"_qs};
    QTest::newRow("atomic and nuclear") << 17 << 30 << QStringList{u"α"_qs, u"R∞"_qs, u"me"_qs, u"mp"_qs};
    QTest::newRow("physico-chemical") << 31 << 41 << QStringList{u"NA"_qs, u"F"_qs, u"R"_qs, u"k"_qs};
    QTest::newRow("mathematical") << 42 << 45 << QStringList{u"π"_qs};
}

void tst_Facts::constantGroups()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, symbols);
    const Table t = table(u"Constantes"_qs);
    QStringList inGroup;
    // Besides gathering the symbols, the loop makes sure that each value in the group is a number,
    // since the relations in codataRelations_data() compute with them.
    for (int r = first; r <= last; ++r) {
        inGroup << t.value(r).value(1);
        bool ok = false;
        num(t.value(r).value(2), &ok);
        QVERIFY2(ok, qPrintable(t.value(r).value(0)));
    }
    for (const QString &s : symbols)
        QVERIFY2(inGroup.contains(s), qPrintable(s));
}

// The relations are computed here while the rows are being built, from the values in the table,
// and codataRelations() only compares the two sides. Each relation ties several constants
// together, so a slip in one usually breaks more than one row.
void tst_Facts::codataRelations_data()
{
    QTest::addColumn<double>("lhs");
    QTest::addColumn<double>("rhs");
    QTest::addColumn<double>("relTol");

    // by symbol; the symbol "e" names the elementary charge (Euler's number is looked up by name)
    QHash<QString, double> v, byName;
    const Table t = table(u"Constantes"_qs);
    for (qsizetype r = 1; r < t.size(); ++r) {
        // The first row with a symbol wins. The symbol "e" stands both in row 11 for the
        // elementary charge and in row 43 for Euler's number, and the relations need the former.
        if (!v.contains(t.at(r).at(1)))
            v.insert(t.at(r).at(1), num(t.at(r).at(2)));
        byName.insert(t.at(r).at(0), num(t.at(r).at(2)));
    }
    const double pi = std::numbers::pi;
    // A symbol that is not in the table is read as 0 by this lookup. Its relations then have a
    // zero or an undefined side and fail in codataRelations(), so no separate check for missing
    // symbols is needed.
    const double c = v[u"c"_qs], h = v[u"h"_qs], hbar = v[u"ħ"_qs], e = v[u"e"_qs], me = v[u"me"_qs];
    const double mp = v[u"mp"_qs], alpha = v[u"α"_qs], NA = v[u"NA"_qs], k = v[u"k"_qs];
    const double mu0 = v[u"μ₀"_qs], eps0 = v[u"ε₀"_qs];
    // CODATA values are rounded to their standard uncertainty (at most a few parts in 1e10
    // for everything below except G), so a tolerance of 1e-9 catches any real slip.
    const double tight = 1e-9;
    // The right side is a typed number and not a combination of table values. It ties h, c and e
    // to an absolute value, which relations between table entries alone cannot do.
    QTest::newRow("h c / e") << h * c / e << 1.239841984e-6 << tight;
    QTest::newRow("hbar = h / 2pi") << hbar << h / (2 * pi) << tight;
    QTest::newRow("mu0 eps0 c^2 = 1") << mu0 * eps0 * c * c << 1.0 << tight;
    QTest::newRow("mu0 = 2 alpha h / (e^2 c)") << mu0 << 2 * alpha * h / (e * e * c) << tight;
    QTest::newRow("Z0 = mu0 c") << v[u"Z₀"_qs] << mu0 * c << tight;
    QTest::newRow("R = NA k") << v[u"R"_qs] << NA * k << tight;
    QTest::newRow("F = NA e") << v[u"F"_qs] << NA * e << tight;
    QTest::newRow("Phi0 = h / 2e") << v[u"Φ₀"_qs] << h / (2 * e) << tight;
    QTest::newRow("G0 = 2e^2 / h") << v[u"G₀"_qs] << 2 * e * e / h << tight;
    QTest::newRow("KJ = 2e / h") << v[u"KJ"_qs] << 2 * e / h << tight;
    QTest::newRow("RK = h / e^2") << v[u"RK"_qs] << h / (e * e) << tight;
    QTest::newRow("muB = e hbar / 2me") << v[u"μB"_qs] << e * hbar / (2 * me) << tight;
    QTest::newRow("muN = e hbar / 2mp") << v[u"μN"_qs] << e * hbar / (2 * mp) << tight;
    QTest::newRow("a0 = hbar / (alpha me c)") << v[u"a₀"_qs] << hbar / (alpha * me * c) << tight;
    QTest::newRow("re = alpha^2 a0") << v[u"re"_qs] << alpha * alpha * v[u"a₀"_qs] << tight;
    QTest::newRow("lambdaC = h / (me c)") << v[u"λC"_qs] << h / (me * c) << tight;
    QTest::newRow("Rinf = alpha^2 me c / 2h") << v[u"R∞"_qs] << alpha * alpha * me * c / (2 * h) << tight;
    QTest::newRow("Eh = alpha^2 me c^2") << v[u"Eh"_qs] << alpha * alpha * me * c * c << tight;
    QTest::newRow("sigma_e = 8pi re^2 / 3") << v[u"σe"_qs] << 8 * pi * std::pow(v[u"re"_qs], 2) / 3 << tight;
    QTest::newRow("mp / me") << v[u"mp/me"_qs] << mp / me << tight;
    QTest::newRow("mu NA = 1 g/mol") << v[u"mu"_qs] * NA << 1e-3 << tight;
    // Uses 273.15 K and 101325 Pa, about 8.314 * 273.15 / 101325 = 0.0224, so the table must give
    // the molar volume in cubic metres per mole and not in litres.
    QTest::newRow("Vm = R T0 / p0") << v[u"Vm"_qs] << v[u"R"_qs] * 273.15 / 101325 << tight;
    QTest::newRow("n0 = NA / Vm") << v[u"n₀"_qs] << NA / v[u"Vm"_qs] << tight;
    QTest::newRow("sigma = 2pi^5 k^4 / (15 h^3 c^2)")
        << v[u"σ"_qs] << 2 * std::pow(pi, 5) * std::pow(k, 4) / (15 * std::pow(h, 3) * c * c) << tight;
    QTest::newRow("c1 = 2pi h c^2") << v[u"c₁"_qs] << 2 * pi * h * c * c << tight;
    QTest::newRow("c2 = h c / k") << v[u"c₂"_qs] << h * c / k << tight;
    // Wien: b = c2 / x with x the root of x = 5 (1 - exp(-x))
    double x = 5;
    // Repeated substitution from 5 goes to 4.9663, then 4.9652, and settles at 4.9651. Each step
    // shrinks the error roughly thirtyfold, so 60 steps are far more than a double can resolve.
    for (int i = 0; i < 60; ++i)
        x = 5 * (1 - std::exp(-x));
    QTest::newRow("b = c2 / 4.965...") << v[u"b"_qs] << v[u"c₂"_qs] / x << tight;
    // G is known to 2.2e-5 only, so are the Planck units
    QTest::newRow("Planck mass") << v[u"mP"_qs] << std::sqrt(hbar * c / v[u"G"_qs]) << 3e-5;
    QTest::newRow("Planck length") << v[u"lP"_qs] << std::sqrt(hbar * v[u"G"_qs] / std::pow(c, 3)) << 3e-5;
    QTest::newRow("Planck time") << v[u"tP"_qs] << v[u"lP"_qs] / c << 3e-5;
    // The mathematical constants are not measured, so their tolerance covers only the rounding of
    // the last digits in the table and in the double.
    QTest::newRow("pi") << v[u"π"_qs] << pi << 1e-14;
    QTest::newRow("Euler's number") << byName[u"Euler's number"_qs] << std::numbers::e << 1e-14;
    QTest::newRow("gamma") << v[u"γ"_qs] << std::numbers::egamma << 1e-14;
    QTest::newRow("ln 10") << v[u"ln 10"_qs] << std::numbers::ln10 << 1e-14;
}

// Compares the two sides by their ratio, because the values range over many powers of ten and an
// absolute limit would fit hardly any of them. A ratio that is NaN fails the comparison.
void tst_Facts::codataRelations()
{
    QFETCH(double, lhs);
    QFETCH(double, rhs);
    QFETCH(double, relTol);
    QVERIFY(rhs != 0);
    const double rel = std::abs(lhs / rhs - 1);
    QVERIFY2(rel <= relTol, qPrintable(QStringLiteral("%1 vs %2 (rel %3)").arg(lhs, 0, 'g', 12).arg(rhs, 0, 'g', 12).arg(rel)));
}

void tst_Facts::constantUnits_data()
{
    // Row number and symbol are both given, so this test fixes the exact order of the constants as
    // well as their units.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("base");
    // the unit of each constant in SI base units, as CODATA gives it ("1": a pure number)
    QTest::newRow("1 c") << 1 << u"c"_qs << u"m·s⁻¹"_qs;
    QTest::newRow("2 μ₀") << 2 << u"μ₀"_qs << u"kg·m·s⁻²·A⁻²"_qs;
    QTest::newRow("3 ε₀") << 3 << u"ε₀"_qs << u"kg⁻¹·m⁻³·s⁴·A²"_qs;
    QTest::newRow("4 Z₀") << 4 << u"Z₀"_qs << u"kg·m²·s⁻³·A⁻²"_qs;
    QTest::newRow("5 G") << 5 << u"G"_qs << u"m³·kg⁻¹·s⁻²"_qs;
    QTest::newRow("6 h") << 6 << u"h"_qs << u"kg·m²·s⁻¹"_qs;
    QTest::newRow("7 ħ") << 7 << u"ħ"_qs << u"kg·m²·s⁻¹"_qs;
    QTest::newRow("8 mP") << 8 << u"mP"_qs << u"kg"_qs;
    QTest::newRow("9 lP") << 9 << u"lP"_qs << u"m"_qs;
    QTest::newRow("10 tP") << 10 << u"tP"_qs << u"s"_qs;
    QTest::newRow("11 e") << 11 << u"e"_qs << u"s·A"_qs;
    QTest::newRow("12 Φ₀") << 12 << u"Φ₀"_qs << u"kg·m²·s⁻²·A⁻¹"_qs;
    QTest::newRow("13 G₀") << 13 << u"G₀"_qs << u"kg⁻¹·m⁻²·s³·A²"_qs;
    QTest::newRow("14 KJ") << 14 << u"KJ"_qs << u"kg⁻¹·m⁻²·s²·A"_qs;
    QTest::newRow("15 RK") << 15 << u"RK"_qs << u"kg·m²·s⁻³·A⁻²"_qs;
    QTest::newRow("16 μB") << 16 << u"μB"_qs << u"m²·A"_qs;
    QTest::newRow("17 α") << 17 << u"α"_qs << u"1"_qs;
    QTest::newRow("18 R∞") << 18 << u"R∞"_qs << u"m⁻¹"_qs;
    QTest::newRow("19 a₀") << 19 << u"a₀"_qs << u"m"_qs;
    QTest::newRow("20 Eh") << 20 << u"Eh"_qs << u"kg·m²·s⁻²"_qs;
    QTest::newRow("21 me") << 21 << u"me"_qs << u"kg"_qs;
    QTest::newRow("22 mp") << 22 << u"mp"_qs << u"kg"_qs;
    QTest::newRow("23 mn") << 23 << u"mn"_qs << u"kg"_qs;
    QTest::newRow("24 mp/me") << 24 << u"mp/me"_qs << u"1"_qs;
    QTest::newRow("25 re") << 25 << u"re"_qs << u"m"_qs;
    QTest::newRow("26 λC") << 26 << u"λC"_qs << u"m"_qs;
    QTest::newRow("27 σe") << 27 << u"σe"_qs << u"m²"_qs;
    QTest::newRow("28 μe") << 28 << u"μe"_qs << u"m²·A"_qs;
    QTest::newRow("29 μp") << 29 << u"μp"_qs << u"m²·A"_qs;
    QTest::newRow("30 μN") << 30 << u"μN"_qs << u"m²·A"_qs;
    QTest::newRow("31 NA") << 31 << u"NA"_qs << u"mol⁻¹"_qs;
    QTest::newRow("32 mu") << 32 << u"mu"_qs << u"kg"_qs;
    QTest::newRow("33 F") << 33 << u"F"_qs << u"s·A·mol⁻¹"_qs;
    QTest::newRow("34 R") << 34 << u"R"_qs << u"kg·m²·s⁻²·K⁻¹·mol⁻¹"_qs;
    QTest::newRow("35 k") << 35 << u"k"_qs << u"kg·m²·s⁻²·K⁻¹"_qs;
    QTest::newRow("36 Vm") << 36 << u"Vm"_qs << u"m³·mol⁻¹"_qs;
    QTest::newRow("37 n₀") << 37 << u"n₀"_qs << u"m⁻³"_qs;
    QTest::newRow("38 σ") << 38 << u"σ"_qs << u"kg·s⁻³·K⁻⁴"_qs;
    QTest::newRow("39 c₁") << 39 << u"c₁"_qs << u"kg·m⁴·s⁻³"_qs;
    QTest::newRow("40 c₂") << 40 << u"c₂"_qs << u"m·K"_qs;
    QTest::newRow("41 b") << 41 << u"b"_qs << u"m·K"_qs;
    QTest::newRow("42 π") << 42 << u"π"_qs << u"1"_qs;
    QTest::newRow("43 e") << 43 << u"e"_qs << u"1"_qs;
    QTest::newRow("44 γ") << 44 << u"γ"_qs << u"1"_qs;
    QTest::newRow("45 ln 10") << 45 << u"ln 10"_qs << u"1"_qs;
}

void tst_Facts::constantUnits()
{
    QFETCH(int, row);
    QFETCH(QString, symbol);
    QFETCH(QString, base);
    const QStringList r = table(u"Constantes"_qs).value(row);
    QCOMPARE(r.value(1), symbol);
    // derived units in the table resolve through the units table's base-unit forms
    QHash<QString, QString> named;
    // Builds the lookup from the units table: symbol in column 2, base-unit text in column 4. It
    // begins at row 8 because rows 1 to 7 are the base units, which the parser knows itself. For a
    // symbol that occurs twice the first row is kept.
    const Table units = table(u"Unites"_qs);
    for (int u = 8; u < units.size(); ++u)
        if (!named.contains(units.at(u).at(2)))
            named.insert(units.at(u).at(2), units.at(u).at(4));
    const QHash<QString, QString> baseOnly;
    Dim want, got;
    // The expected unit is parsed with an empty lookup, so it may use base units only and does not
    // depend on the table under test.
    QVERIFY(UnitParser(baseOnly).parse(base, want));
    // An empty unit cell is taken as a pure number, written "1", which the parser resolves to no
    // dimension at all.
    const QString unit = r.value(3).isEmpty() ? u"1"_qs : r.value(3);
    QVERIFY2(UnitParser(named).parse(unit, got), qPrintable(u"unreadable unit "_qs + unit));
    // Dimensions are compared, not spellings. A unit written J·s becomes kg·m²·s⁻² times s, which
    // is kg·m²·s⁻¹ and equals the expected form for h.
    QVERIFY2(got == want, qPrintable(unit + u": "_qs + dimText(got) + u" vs "_qs + dimText(want)));
}

void tst_Facts::unitGroups_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QStringList>("symbols");
    // As with the constants, the ranges follow one another without a gap, from row 1 to the last
    // of the 75 rows; a new unit shifts all boundaries behind it.
    QTest::newRow("SI base units") << 1 << 7
        << QStringList{u"m"_qs, u"kg"_qs, u"s"_qs, u"A"_qs, u"K"_qs, u"mol"_qs, u"cd"_qs};
    QTest::newRow("space and time") << 8 << 20 << QStringList{u"rad"_qs, u"sr"_qs, u"Hz"_qs};
    QTest::newRow("mechanics") << 21 << 33 << QStringList{u"N"_qs, u"Pa"_qs, u"J"_qs, u"W"_qs};
    QTest::newRow("temperature and heat") << 34 << 41 << QStringList{u"°C"_qs, u"J/K"_qs};
    QTest::newRow("electromagnetism") << 42 << 65
        << QStringList{u"C"_qs, u"V"_qs, u"F"_qs, u"Ω"_qs, u"S"_qs, u"Wb"_qs, u"T"_qs, u"H"_qs};
    QTest::newRow("molecular physics") << 66 << 69 << QStringList{u"kat"_qs, u"kg/mol"_qs};
    QTest::newRow("radiations") << 70 << 75 << QStringList{u"Bq"_qs, u"Gy"_qs, u"Sv"_qs};
}

// Collects the symbols in the row range and looks for the expected ones. Their order within the
// group does not matter here.
void tst_Facts::unitGroups()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QStringList, symbols);
    const Table t = table(u"Unites"_qs);
    QStringList inGroup;
    for (int r = first; r <= last; ++r)
        inGroup << t.value(r).value(2);
    for (const QString &s : symbols)
        QVERIFY2(inGroup.contains(s), qPrintable(s));
}

void tst_Facts::unitDimensions_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("base");
    const Table t = table(u"Unites"_qs);
    // Makes one test row for each derived unit in the table, so a new unit is covered without a
    // change here. The row number in the tag keeps the tags distinct even where a name or symbol
    // repeats.
    for (int r = 8; r < t.size(); ++r) {
        const QStringList &row = t.at(r);
        QTest::newRow(qPrintable(QStringLiteral("%1 %2 (%3)").arg(r).arg(row.at(1), row.at(2))))
            << row.at(2) << row.at(3) << row.at(4);
    }
}

void tst_Facts::unitDimensions()
{
    QFETCH(QString, symbol);
    QFETCH(QString, other);
    QFETCH(QString, base);
    // named units resolve through their own row's base-unit form
    QHash<QString, QString> named;
    const Table t = table(u"Unites"_qs);
    for (int r = 8; r < t.size(); ++r)
        if (!named.contains(t.at(r).at(2)))
            named.insert(t.at(r).at(2), t.at(r).at(4));
    const QHash<QString, QString> baseOnly; // the base-unit column may use base units only
    Dim want;
    // Takes the part behind the last space: "10⁻³ m³" becomes "m³". The parser does not know
    // spaces and would reject the full text.
    if (base.contains(u' ')) // a scaled unit such as "10⁻³ m³": only its unit part is checked
        base = base.section(u' ', -1);
    QVERIFY2(UnitParser(baseOnly).parse(base, want), qPrintable(u"unreadable base form "_qs + base));
    // These units differ from the base form by a number. Their base text may carry that factor, as
    // in "10⁻³ m³", which the parser cannot resolve when it looks the symbol up, so the symbol
    // itself is not checked for them.
    const QSet<QString> nonCoherent{u"L"_qs, u"min"_qs, u"h"_qs};
    if (!nonCoherent.contains(symbol)) {
        Dim d;
        // For a unit with a name of its own the lookup leads back to a row with that symbol. The
        // comparison says more for compound units: J/K is resolved through the row of J and then
        // divided by K.
        QVERIFY2(UnitParser(named).parse(symbol, d), qPrintable(u"unreadable symbol "_qs + symbol));
        QVERIFY2(d == want, qPrintable(dimText(d) + u" vs "_qs + dimText(want)));
    }
    // Skips a dash, which means no other form, and texts with a space. The cubic decimetre is left
    // out because the parser has no prefixes and would see "dm" as an unknown symbol.
    if (other != u"-" && !other.contains(u' ') && other != u"dm³") {
        Dim d;
        QVERIFY2(UnitParser(named).parse(other, d), qPrintable(u"unreadable "_qs + other));
        QVERIFY2(d == want, qPrintable(other + u": "_qs + dimText(d) + u" vs "_qs + dimText(want)));
    }
}

void tst_Facts::geneticCode()
{
    const Table t = table(u"Codegenetique"_qs);
    QHash<QString, QString> seen;
    const QRegularExpression codon(u"^[ACGU]{3}$"_qs);
    for (qsizetype r = 1; r < t.size(); ++r) {
        // Codons fill their row from the left, and after an empty cell no further one may follow.
        // Six columns suffice, since no amino acid has more than six codons.
        bool ended = false;
        for (int c = 1; c <= 6; ++c) {
            const QString x = t.at(r).at(c);
            if (x.isEmpty()) {
                ended = true;
                continue;
            }
            QVERIFY2(!ended, qPrintable(t.at(r).at(0)));
            QVERIFY2(codon.match(x).hasMatch(), qPrintable(x));
            QVERIFY2(!seen.contains(x), qPrintable(x + u" twice"_qs));
            seen.insert(x, t.at(r).at(0));
        }
    }
    // Four letters in three places allow 4 * 4 * 4 = 64 codons. Each one found had the right form
    // and was new, so reaching 64 proves that the table covers the whole code, the stop codons
    // included.
    QCOMPARE(seen.size(), 64);
    // spot checks against the standard code
    QCOMPARE(seen.value(u"AUG"_qs), u"Methionine"_qs);
    QCOMPARE(seen.value(u"UGG"_qs), u"Tryptophan"_qs);
    QCOMPARE(seen.value(u"UAA"_qs), u"Stop"_qs);
    QCOMPARE(seen.value(u"UAG"_qs), u"Stop"_qs);
    QCOMPARE(seen.value(u"UGA"_qs), u"Stop"_qs);
    QCOMPARE(seen.value(u"AGA"_qs), u"Arginine"_qs);
    QCOMPARE(seen.value(u"AGU"_qs), u"Serine"_qs);
    QCOMPARE(seen.value(u"UUA"_qs), u"Leucine"_qs);
    QCOMPARE(seen.value(u"AUA"_qs), u"Isoleucine"_qs);
    QCOMPARE(seen.value(u"GGG"_qs), u"Glycine"_qs);
    QCOMPARE(seen.value(u"UGC"_qs), u"Cysteine"_qs);
}

void tst_Facts::eSeries_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("count");
    // The distance between neighbouring values of the series in its reference list: kE24 for the
    // first four rows, the E192 column for the others. E3 takes positions 0, 8 and 16 of kE24,
    // which are 1.0, 2.2 and 4.7.
    QTest::addColumn<int>("step");
    QTest::newRow("E3") << 0 << 3 << 8;
    QTest::newRow("E6") << 1 << 6 << 4;
    QTest::newRow("E12") << 2 << 12 << 2;
    QTest::newRow("E24") << 3 << 24 << 1;
    QTest::newRow("E48") << 4 << 48 << 4;
    QTest::newRow("E96") << 5 << 96 << 2;
    QTest::newRow("E192") << 6 << 192 << 1;
}

void tst_Facts::eSeries()
{
    QFETCH(int, col);
    QFETCH(int, count);
    QFETCH(int, step);
    const Table t = table(u"Resistancesnormalisees"_qs);
    const QList<double> v = column(t, col);
    // Checked before the loops below, which index the values up to count.
    QCOMPARE(v.size(), count);
    for (int i = 1; i < v.size(); ++i)
        QVERIFY(v.at(i) > v.at(i - 1));
    if (col <= 3) {
        // the two-figure series as printed in IEC 60063
        for (int i = 0; i < count; ++i)
            QCOMPARE(v.at(i), kE24.at(i * step));
    } else {
        // three-figure series: 10^(i/n) to three figures, except 9.20 (not 9.19) in E192
        const QList<double> e192 = column(t, 6);
        for (int i = 0; i < count; ++i) {
            // Starting the exponent at 2 puts the value between 100 and 1000, so rounding to a
            // whole number keeps three figures. In E96 at i = 1 this gives 102.43, rounded to 102
            // and divided to 1.02.
            const double formula = std::round(std::pow(10.0, 2.0 + double(i) / count)) / 100;
            // At i = 185 the formula gives 9.19. The exception is needed for E192 alone: E96 and
            // E48 take every second and every fourth value, and the odd position 185 is in
            // neither.
            const double expected = (count == 192 && i == 185) ? 9.20 : formula;
            QVERIFY2(qFuzzyCompare(v.at(i), expected), qPrintable(QStringLiteral("%1: %2 vs %3").arg(i).arg(v.at(i)).arg(expected)));
            // Also holds the three-figure series to each other: E48 and E96 must be exact
            // selections from E192.
            QVERIFY(qFuzzyCompare(v.at(i), e192.at(i * step)));
        }
    }
    // each value sits on the line of its logarithmic position
    int seen = 0;
    for (int r = 1; r < t.size(); ++r) {
        if (t.at(r).at(col).isEmpty())
            continue;
        QCOMPARE((r - 1) % (192 / count), 0);
        ++seen;
    }
    // The series has exactly as many permitted lines as values, so reaching the full count means
    // that none of those lines is empty.
    QCOMPARE(seen, count);
}

void tst_Facts::eia96_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("value");
    // EIA-96 marking code table
    QTest::newRow("01") << u"01"_qs << 100.0;
    QTest::newRow("02") << u"02"_qs << 102.0;
    QTest::newRow("12") << u"12"_qs << 130.0;
    QTest::newRow("24") << u"24"_qs << 174.0;
    QTest::newRow("30") << u"30"_qs << 200.0;
    QTest::newRow("48") << u"48"_qs << 309.0;
    QTest::newRow("68") << u"68"_qs << 499.0;
    QTest::newRow("85") << u"85"_qs << 750.0;
    QTest::newRow("96") << u"96"_qs << 976.0;
}

void tst_Facts::eia96()
{
    QFETCH(QString, code);
    QFETCH(double, value);
    const Table t = table(u"Resistancescms"_qs);
    // Column 5 is the E96 series, from which the marking codes take their values.
    const QList<double> e96 = column(table(u"Resistancesnormalisees"_qs), 5);
    // position k holds code k (the calculator finds a code by its position)
    const int k = code.toInt();
    QCOMPARE(t.value(k).value(0), code);
    QCOMPARE(num(t.value(k).value(1)), value);
    // Ties the two tables together: code 68 stands for the 68th value of E96, at index 67, which
    // is 4.99 and gives 499.
    QCOMPARE(num(t.value(k).value(1)), e96.value(k - 1) * 100);
}

void tst_Facts::colourCode_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("digit");
    QTest::addColumn<double>("mult");
    QTest::addColumn<QString>("tol");
    QTest::addColumn<QString>("temp");
    QTest::addColumn<int>("rgb");
    // IEC 60062:2016 colour code
    QTest::newRow("Silver") << u"Silver"_qs << QString() << 0.01 << u"10"_qs << QString() << 0xC0C0C0;
    QTest::newRow("Gold") << u"Gold"_qs << QString() << 0.1 << u"5"_qs << QString() << 0xFFD700;
    QTest::newRow("Black") << u"Black"_qs << u"0"_qs << 1.0 << QString() << u"250"_qs << 0x000000;
    QTest::newRow("Brown") << u"Brown"_qs << u"1"_qs << 10.0 << u"1"_qs << u"100"_qs << 0xA52A2A;
    QTest::newRow("Red") << u"Red"_qs << u"2"_qs << 100.0 << u"2"_qs << u"50"_qs << 0xFF0000;
    QTest::newRow("Orange") << u"Orange"_qs << u"3"_qs << 1e3 << QString() << u"15"_qs << 0xFFA500;
    QTest::newRow("Yellow") << u"Yellow"_qs << u"4"_qs << 1e4 << QString() << u"25"_qs << 0xFFFF00;
    QTest::newRow("Green") << u"Green"_qs << u"5"_qs << 1e5 << u"0.5"_qs << u"20"_qs << 0x008000;
    QTest::newRow("Blue") << u"Blue"_qs << u"6"_qs << 1e6 << u"0.25"_qs << u"10"_qs << 0x0000FF;
    QTest::newRow("Violet") << u"Violet"_qs << u"7"_qs << 1e7 << u"0.1"_qs << u"5"_qs << 0xEE82EE;
    QTest::newRow("Grey") << u"Grey"_qs << u"8"_qs << 1e8 << QString() << u"1"_qs << 0x808080;
    QTest::newRow("White") << u"White"_qs << u"9"_qs << 1e9 << QString() << QString() << 0xFFFFFF;
}

void tst_Facts::colourCode()
{
    QFETCH(QString, name);
    QFETCH(QString, digit);
    QFETCH(double, mult);
    QFETCH(QString, tol);
    QFETCH(QString, temp);
    QFETCH(int, rgb);
    const Table t = table(u"Resistancescouleurs"_qs);
    // The row is found by its name, so this test does not depend on the order of the colours;
    // colourRowsReachTheirLists() deals with the positions.
    QStringList row;
    for (qsizetype r = 1; r < t.size(); ++r)
        if (t.at(r).at(0) == name)
            row = t.at(r);
    QVERIFY2(!row.isEmpty(), qPrintable(name));
    // The three digit columns must hold the same text, because a colour has the same digit in
    // whichever digit band it appears.
    QCOMPARE(row.at(1), digit);
    QCOMPARE(row.at(2), digit);
    QCOMPARE(row.at(3), digit);
    QCOMPARE(num(row.at(4)), mult);
    QCOMPARE(row.at(5), tol);
    QCOMPARE(row.at(6), temp);
    // stored blue-green-red, red in the low byte
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    // Orange is 0xFFA500 above, so red is 255, green 165 and blue 0. The stored number must then
    // be 255 + 256 * 165 = 42495.
    QCOMPARE(row.at(7).toInt(), r + 256 * g + 65536 * b);
}

void tst_Facts::colourRowsReachTheirLists()
{
    // The band lists take rows by position: digits from row 2 on, multipliers rows 0-9,
    // tolerances rows 0,1,3,4,7,8,9, temperature coefficients rows 2,3,4,5,6,8,9,11.
    // Every row a list reaches must carry the value that list reads.
    const Table t = table(u"Resistancescouleurs"_qs);
    const int rows = int(t.size()) - 1;
    QSet<int> digits;
    // Positions are counted without the header here, hence the r + 1 in the table access. From
    // position 2 on each row needs a digit from 0 to 9 that has not occurred before.
    for (int r = 2; r < rows; ++r) {
        bool ok = false;
        const int d = t.at(r + 1).at(1).toInt(&ok);
        QVERIFY2(ok && d >= 0 && d <= 9 && !digits.contains(d), qPrintable(t.at(r + 1).at(0)));
        digits << d;
    }
    // Together with the checks in the loop this shows that each digit from 0 to 9 is present
    // exactly once.
    QCOMPARE(digits.size(), 10);
    for (int r = 0; r < 10; ++r) {
        bool ok = false;
        num(t.at(r + 1).at(4), &ok);
        QVERIFY2(ok, qPrintable(t.at(r + 1).at(0)));
    }
    // The gaps in this list are intended: the positions left out have no tolerance to offer, and
    // moving a row would put an empty cell where a number is read.
    for (int r : {0, 1, 3, 4, 7, 8, 9}) {
        bool ok = false;
        num(t.at(r + 1).at(5), &ok);
        QVERIFY2(ok, qPrintable(t.at(r + 1).at(0)));
    }
    for (int r : {2, 3, 4, 5, 6, 8, 9, 11}) {
        if (r >= rows)
            continue;
        bool ok = false;
        t.at(r + 1).at(6).toInt(&ok);
        QVERIFY2(ok, qPrintable(t.at(r + 1).at(0)));
    }
}

void tst_Facts::journalsAndReactions()
{
    const Table j = table(u"RMNref"_qs);
    QSet<QString> abbreviations;
    for (qsizetype r = 1; r < j.size(); ++r) {
        QVERIFY(!j.at(r).at(0).isEmpty() && !j.at(r).at(1).isEmpty());
        QVERIFY2(!abbreviations.contains(j.at(r).at(0)), qPrintable(j.at(r).at(0)));
        abbreviations << j.at(r).at(0);
    }
    // the reaction list and the drawing source stay in step row by row
    const Table names = table(u"Reaction"_qs);
    const Table smiles = LabrikTest::readSourceCsv(u"data/reactions-smiles.csv"_qs);
    QCOMPARE(smiles.value(0), (QStringList{u"orga"_qs, u"smiles"_qs}));
    // The sizes must agree before the loop, which reads both lists at the same index.
    QCOMPARE(smiles.size(), names.size());
    QSet<QString> seen;
    for (qsizetype r = 1; r < names.size(); ++r) {
        QCOMPARE(smiles.at(r).at(0), names.at(r).at(0));
        // The names must be unique, since a repeated one could not be told apart in the list.
        QVERIFY2(!seen.contains(names.at(r).at(0)), qPrintable(names.at(r).at(0)));
        seen << names.at(r).at(0);
        // Reaction SMILES puts ">>" between reactants and products, so one occurrence is required:
        // none would be a plain molecule, two would not be a single step.
        QVERIFY2(smiles.at(r).at(1).count(u">>"_qs) == 1, qPrintable(names.at(r).at(0)));
    }
}

void tst_Facts::reactionsInOrder()
{
    // The row position names each reaction's pictures, so the list is alphabetical (ignoring
    // case) once and for all; a row typed out of place would give it another reaction's pictures.
    const Table names = table(u"Reaction"_qs);
    // At least two reactions are needed besides the header; with fewer the loop would compare
    // nothing.
    QVERIFY(names.size() > 2);
    for (qsizetype r = 2; r < names.size(); ++r) {
        const QString &before = names.at(r - 1).at(0), &after = names.at(r).at(0);
        // The comparison is strict, so two names that differ only in case fail as well.
        // QString::compare() goes by character codes and not by the rules of a language, so an
        // accented first letter sorts behind z.
        QVERIFY2(QString::compare(before, after, Qt::CaseInsensitive) < 0,
                 qPrintable(QStringLiteral("row %1 \"%2\" comes before \"%3\"").arg(r).arg(before, after)));
    }
}

// Runs the tests with a QCoreApplication, so no display or window system is needed to check the
// tables.
QTEST_GUILESS_MAIN(tst_Facts)
#include "tst_facts.moc"
