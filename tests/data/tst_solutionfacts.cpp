// Fact checks of the solution-chemistry tables (indicators, acid/base couples, redox couples,
// fluorochromes, solubility products, complex formation constants), read from the CSV sources.
// Beyond the form of each value, the tables are checked against each other through
// thermodynamic relations (E° of insoluble-salt and complex electrodes against Ks and β,
// Latimer sums, the water couples against pKw) and against a second compilation, so a typing
// slip or a value from the wrong line of a source shows up here.

#include "CsvRows.h"

#include <QtTest>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <cmath>
#include <numeric>

namespace {

using Table = LabrikTest::CsvRows; // row 0 = header

Table table(const QString &name)
{
    return LabrikTest::cachedTableSource(name);
}

// Data rows only.
Table rowsOf(const QString &name)
{
    Table t = table(name);
    if (!t.isEmpty())
        t.removeFirst();
    return t;
}

// The one row whose first column is `key`; empty when there is none or more than one.
QStringList rowByFirst(const QString &name, const QString &key)
{
    QStringList found;
    int hits = 0;
    for (const QStringList &row : rowsOf(name))
        if (row.at(0) == key) {
            found = row;
            ++hits;
        }
    return hits == 1 ? found : QStringList();
}

double number(const QString &s)
{
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok ? v : std::nan("");
}

// RT·ln10/F at 298.15 K, in volts.
constexpr double nernst = 0.0591597;

// ---- Chemical equations: atoms and charge on both sides -------------------------------

struct Composition {
    QMap<QString, double> atoms;
    double charge = 0;

    void add(const Composition &o, double times)
    {
        for (auto it = o.atoms.cbegin(); it != o.atoms.cend(); ++it)
            atoms[it.key()] += it.value() * times;
        charge += o.charge * times;
    }
};

int subscriptDigit(QChar c)
{
    return c.unicode() >= 0x2080 && c.unicode() <= 0x2089 ? c.unicode() - 0x2080 : -1;
}

int superscriptDigit(QChar c)
{
    switch (c.unicode()) {
    case 0x2070: return 0;
    case 0x00B9: return 1;
    case 0x00B2: return 2;
    case 0x00B3: return 3;
    default: return c.unicode() >= 0x2074 && c.unicode() <= 0x2079 ? c.unicode() - 0x2070 : -1;
    }
}

class FormulaParser
{
public:
    // A species as the tables write it: H₂O, [Fe(CN)₆]³⁻, Hg₂²⁺, Br₂(l), e⁻.
    bool parse(QString s, Composition &out)
    {
        static const QRegularExpression state(QStringLiteral("\\((aq|l|s|g)\\)$"));
        s.remove(state);
        out = {};
        if (s == QStringLiteral("e⁻")) {
            out.charge = -1;
            return true;
        }
        // Trailing charge: superscript digits then a superscript sign.
        if (!s.isEmpty() && (s.back() == QChar(0x207A) || s.back() == QChar(0x207B))) {
            const double sign = s.back() == QChar(0x207A) ? 1 : -1;
            s.chop(1);
            int magnitude = 0, scale = 1;
            while (!s.isEmpty() && superscriptDigit(s.back()) >= 0) {
                magnitude += superscriptDigit(s.back()) * scale;
                scale *= 10;
                s.chop(1);
            }
            out.charge = sign * (magnitude == 0 ? 1 : magnitude);
        }
        // Ligand abbreviations stand for their formula: en = ethylenediamine, C₂H₈N₂.
        s.replace(QStringLiteral("en"), QStringLiteral("(C₂H₈N₂)"));
        m_s = s;
        m_i = 0;
        m_ok = !s.isEmpty();
        out.atoms = group();
        return m_ok && m_i == m_s.size();
    }

private:
    int count()
    {
        int n = 0;
        bool any = false;
        while (m_i < m_s.size() && subscriptDigit(m_s.at(m_i)) >= 0) {
            n = n * 10 + subscriptDigit(m_s.at(m_i++));
            any = true;
        }
        return any ? n : 1;
    }
    QMap<QString, double> group()
    {
        QMap<QString, double> atoms;
        while (m_ok && m_i < m_s.size()) {
            const QChar c = m_s.at(m_i);
            if (c == u'(' || c == u'[') {
                const QChar close = c == u'(' ? u')' : u']';
                ++m_i;
                const QMap<QString, double> inner = group();
                if (m_i >= m_s.size() || m_s.at(m_i) != close) {
                    m_ok = false;
                    break;
                }
                ++m_i;
                const int n = count();
                for (auto it = inner.cbegin(); it != inner.cend(); ++it)
                    atoms[it.key()] += it.value() * n;
            } else if (c == u')' || c == u']') {
                break;
            } else if (c.isUpper()) {
                QString element(c);
                ++m_i;
                if (m_i < m_s.size() && m_s.at(m_i).isLower() && m_s.at(m_i).unicode() < 128)
                    element += m_s.at(m_i++);
                atoms[element] += count();
            } else {
                m_ok = false;
            }
        }
        return atoms;
    }

    QString m_s;
    qsizetype m_i = 0;
    bool m_ok = true;
};

// One side of an equation: "2H⁺ + 2e⁻", "½I₂ + 3H₂O". A remark after a blank inside a term,
// such as "(Y = EDTA)", is not part of the species.
bool parseSide(const QString &side, Composition &out, QString *why)
{
    out = {};
    for (QString term : side.split(QStringLiteral(" + "))) {
        term = term.trimmed();
        const qsizetype blank = term.indexOf(u' ');
        if (blank > 0)
            term.truncate(blank);
        double coefficient = 1;
        qsizetype k = 0;
        if (term.startsWith(QChar(0x00BD))) {
            coefficient = 0.5;
            k = 1;
        } else {
            while (k < term.size() && term.at(k).isDigit() && term.at(k).unicode() < 128)
                ++k;
            if (k > 0)
                coefficient = term.left(k).toDouble();
        }
        Composition species;
        FormulaParser parser;
        if (!parser.parse(term.mid(k), species)) {
            *why = QStringLiteral("cannot read the species \"%1\"").arg(term);
            return false;
        }
        out.add(species, coefficient);
    }
    return true;
}

// Empty when both sides of "A ⇌ B" hold the same atoms and the same charge.
QString balanceFault(const QString &equation)
{
    const QStringList sides = equation.split(QStringLiteral(" ⇌ "));
    if (sides.size() != 2)
        return QStringLiteral("not one ⇌");
    Composition left, right;
    QString why;
    if (!parseSide(sides.at(0), left, &why) || !parseSide(sides.at(1), right, &why))
        return why;
    QSet<QString> elements;
    for (const QString &e : left.atoms.keys() + right.atoms.keys())
        elements << e;
    for (const QString &e : elements)
        if (std::abs(left.atoms.value(e) - right.atoms.value(e)) > 1e-9)
            return QStringLiteral("%1: %2 left, %3 right").arg(e).arg(left.atoms.value(e)).arg(right.atoms.value(e));
    if (std::abs(left.charge - right.charge) > 1e-9)
        return QStringLiteral("charge %1 left, %2 right").arg(left.charge).arg(right.charge);
    return {};
}

double potential(const QString &halfReaction)
{
    const QStringList row = rowByFirst(QStringLiteral("Couplesredox"), halfReaction);
    return row.isEmpty() ? std::nan("") : number(row.at(1));
}

double logKs(const QString &formula)
{
    for (const QStringList &row : rowsOf(QStringLiteral("Solubilite")))
        if (row.at(1) == formula)
            return std::log10(number(row.at(2)));
    return std::nan("");
}

double logBeta(const QString &equilibrium)
{
    const QStringList row = rowByFirst(QStringLiteral("Complexes"), equilibrium);
    return row.isEmpty() ? std::nan("") : std::log10(number(row.at(1)));
}

QStringList pKaOf(const QString &acid)
{
    const QStringList row = rowByFirst(QStringLiteral("Couplesacidebase"), acid);
    return row.isEmpty() ? QStringList() : row.mid(2);
}

// Indicator names of the phthalein family: phenolphthalein, thymol blue, bromocresol green,
// tetrabromophenolphthalein ethyl ester (potassium salt) ...
bool isPhthalein(const QString &name)
{
    static const QRegularExpression family(
        QStringLiteral("(phenol|cresol|thymol|xylenol)(phthalein| (blue|red|purple|green))( ethyl ester)?(, \\w+ salt)?$"),
        QRegularExpression::CaseInsensitiveOption);
    return family.match(name).hasMatch();
}

// The carbon compounds that chemistry counts as inorganic.
bool isInorganicFormula(const QString &formula)
{
    static const QSet<QString> carbonInorganic{QStringLiteral("H₂CO₃"), QStringLiteral("HCN"), QStringLiteral("HOCN"),
                                                QStringLiteral("HSCN")};
    static const QRegularExpression carbon(QStringLiteral("C(?![a-z])")); // C, not Cl or Cr
    return !carbon.match(formula).hasMatch() || carbonInorganic.contains(formula);
}

// The dye list comes first in Fluorochromes, the fluorescent proteins after it.
constexpr int dyeRows = 196;

} // namespace

class TestSolutionFacts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The lists the page splits each table into, by row ranges, and what every list holds.
    void groups_data()
    {
        QTest::addColumn<QString>("tableName");
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("indicators: phthaleins, other dyes, fluorescence")
            << QStringLiteral("Indicateurscolores") << QList<int>{20, 50, 10};
        QTest::newRow("acid/base couples: inorganic, organic") << QStringLiteral("Couplesacidebase") << QList<int>{51, 92};
        QTest::newRow("fluorochromes: dyes, fluorescent proteins") << QStringLiteral("Fluorochromes") << QList<int>{dyeRows, 318};
    }
    void groups()
    {
        QFETCH(QString, tableName);
        QFETCH(QList<int>, sizes);
        const Table rows = rowsOf(tableName);
        int total = 0;
        for (int n : sizes)
            total += n;
        QCOMPARE(rows.size(), total);
        int start = 0;
        for (int g = 0; g < sizes.size(); ++g) {
            for (int r = start; r < start + sizes.at(g); ++r) {
                const QStringList &row = rows.at(r);
                const QString at = QStringLiteral("row %1 (%2), list %3").arg(r + 1).arg(row.at(0)).arg(g + 1);
                if (tableName == QLatin1String("Indicateurscolores"))
                    QVERIFY2(isPhthalein(row.at(0)) == (g == 0), qPrintable(at));
                if (tableName == QLatin1String("Couplesacidebase"))
                    QVERIFY2(isInorganicFormula(row.at(1)) == (g == 0), qPrintable(at));
            }
            start += sizes.at(g);
        }
    }

    // Fluorescent proteins and dyes each sit in their own list (a second statement of which is which).
    void fluorochromeLists_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("protein");
        for (const char *dye : {"Cy3", "Cy5", "DAPI (bound to DNA)", "Fluorescein isothiocyanate (FITC)", "Texas Red"})
            QTest::newRow(dye) << QString::fromUtf8(dye) << false;
        // The proteins makers hand out under their name come before screening intermediates.
        for (const char *fp : {"EGFP", "mCherry", "tdTomato", "mNeonGreen", "Venus", "iRFP713", "StayGold", "TagBFP", "smURFP",
                                "mScarlet3", "AcGFP1", "ZsGreen", "DsRed2", "DsRed-Express2", "TagYFP", "Katushka", "EBFP",
                                "Topaz", "KillerRed"})
            QTest::newRow(fp) << QString::fromUtf8(fp) << true;
    }
    void fluorochromeLists()
    {
        QFETCH(QString, name);
        QFETCH(bool, protein);
        const Table rows = rowsOf(QStringLiteral("Fluorochromes"));
        int at = -1;
        for (int r = 0; r < rows.size(); ++r)
            if (rows.at(r).at(0) == name)
                at = r;
        QVERIFY2(at >= 0, qPrintable(name));
        QCOMPARE(at >= dyeRows, protein);
    }

    // No engineering intermediate in the protein list: a point mutation in the name (mKate S158A,
    // EYFP-Q69K, lanRFP-ΔS83l, or without the first residue: mScarlet-220A, SGFP2(206A)),
    // wild-type parts put back (mScarlet-I3-NCwt), a pre-release number (Gamillus0.2), a
    // numbered step below a version its own paper released (EBFP1.2 and EBFP1.5 beside EBFP2;
    // phiLOV2.1 beside phiLOV3 is a release of its own paper), or one protein twice under
    // two names of the same publication (CGFP and ECGFP; laRFP and its deletion variant).
    void fluorochromeNoIntermediates()
    {
        static const QRegularExpression variant(
            QStringLiteral("(^|[\\s\\-(/_])(?:Δ?[A-Z]\\d{1,3}[A-Za-z]|\\d{2,3}[A-Z])(?=$|[\\s\\-)/_,])|Δ|[A-Za-z]0\\.\\d+$"
                           "|[\\-A-Z]wt$"));
        const Table rows = rowsOf(QStringLiteral("Fluorochromes"));
        QSet<QString> names;
        for (int r = dyeRows; r < rows.size(); ++r) {
            QVERIFY2(!variant.match(rows.at(r).at(0)).hasMatch(), qPrintable(rows.at(r).at(0)));
            names << rows.at(r).at(0);
        }
        QVERIFY(!(names.contains(QStringLiteral("CGFP")) && names.contains(QStringLiteral("ECGFP"))));
        for (const char *name : {"mScarlet-2A-84W", "mScarlet-220A", "mScarlet-I-220A", "mScarlet-I3-NCwt", "SGFP2(206A)",
                                 "EBFP1.2", "EBFP1.5"})
            QVERIFY2(!names.contains(QString::fromUtf8(name)), name);
        QVERIFY(names.contains(QStringLiteral("EBFP2")));
    }

    // One row a dye, named as the maker names its curve and in the state its maxima belong to:
    // Biotium files PMAxx, CellBrite Orange/Red and GelRed under its propidium, DiI, DiD and
    // ethidium curves (those dyes have their rows); its "5(6)-Carboxyrhodamine" absorbs at 525
    // nm, not near 500 like the rhodamine 110 dyes; RedDot1's curve has two near-equal bands,
    // and the one the maker states is in no source at hand. Cyanine DNA stains are written
    // "(bound to DNA)", as the Handbook's TO-PRO-3 is.
    void fluorochromeOneRowADye()
    {
        const Table rows = rowsOf(QStringLiteral("Fluorochromes"));
        QSet<QString> names;
        for (int r = 0; r < dyeRows; ++r)
            names << rows.at(r).at(0);
        for (const char *gone : {"5(6)-Carboxyrhodamine 110", "Propidium monoazide (PMAxx)", "CellBrite Orange",
                                 "CellBrite Red", "GelRed", "RedDot1"})
            QVERIFY2(!names.contains(QString::fromUtf8(gone)), gone);
        const QStringList rhodamine = rowByFirst(QStringLiteral("Fluorochromes"), QStringLiteral("5(6)-Carboxyrhodamine"));
        QCOMPARE(rhodamine.mid(1), (QStringList{QStringLiteral("525"), QStringLiteral("547")}));
        static const QRegularExpression cyanine(
            QStringLiteral("^((TO|YO|PO|BO|JO|LO)-PRO-\\d|(TO|YO|PO|BO|JO|LO)\\3-\\d|SYTOX\\b)"));
        int stains = 0;
        for (const QString &name : std::as_const(names)) {
            if (!cyanine.match(name).hasMatch())
                continue;
            ++stains;
            QVERIFY2(name.endsWith(QLatin1String(" (bound to DNA)")), qPrintable(name));
        }
        QVERIFY(stains >= 14); // TO-PRO-1/3, TOTO-1/3, YO-PRO-1/3, YOYO-1/3, PO-PRO-1, POPO-1, SYTOX x4
    }

    // Names are unique within a list and each list is in alphabetical order.
    void fluorochromeOrder()
    {
        const Table rows = rowsOf(QStringLiteral("Fluorochromes"));
        QSet<QString> seen;
        for (int r = 0; r < rows.size(); ++r) {
            const QString name = rows.at(r).at(0);
            QVERIFY2(!seen.contains(name), qPrintable(name));
            seen << name;
            if (r > 0 && r != dyeRows)
                QVERIFY2(QString::compare(rows.at(r - 1).at(0), name, Qt::CaseInsensitive) < 0, qPrintable(name));
        }
    }

    void fluorochromeMaxima()
    {
        for (const QStringList &row : rowsOf(QStringLiteral("Fluorochromes"))) {
            const double ex = number(row.at(1)), em = number(row.at(2));
            QVERIFY2(ex >= 300 && ex <= 800 && em >= 300 && em <= 850, qPrintable(row.at(0)));
            // Emission lies at a longer wavelength than the excitation that causes it.
            QVERIFY2(em > ex, qPrintable(row.at(0)));
            QVERIFY2(row.at(1) == QString::number(int(ex)) && row.at(2) == QString::number(int(em)),
                     qPrintable(row.at(0) + QStringLiteral(": maxima in whole nanometres")));
        }
    }

    // Maxima as the original publications of the proteins and dyes report them.
    void fluorochromePublished_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("ex");
        QTest::addColumn<int>("em");
        // Shaner et al., Nat. Biotechnol. 2004, 22, 1567; Wang et al., PNAS 2004, 101, 16745;
        // Shaner et al., Nat. Methods 2013, 10, 407; Bindels et al., Nat. Methods 2017, 14, 53;
        // Goedhart et al., Nat. Commun. 2012, 3, 751; Shcherbo et al., Biochem. J. 2009, 418, 567;
        // Nagai et al., Nat. Biotechnol. 2002, 20, 87; Mujumdar et al., Bioconjugate Chem. 1993, 4, 105.
        const struct { const char *name; int ex, em; } published[] = {
            {"mCherry", 587, 610}, {"mStrawberry", 574, 596}, {"mOrange", 548, 562}, {"mBanana", 540, 553},
            {"mTangerine", 568, 585}, {"tdTomato", 554, 581}, {"mPlum", 590, 649}, {"mRaspberry", 598, 625},
            {"mNeonGreen", 506, 517}, {"mScarlet", 569, 594}, {"mTurquoise2", 434, 474}, {"mKate2", 588, 633},
            {"Venus", 515, 528}, {"EGFP", 488, 507}, {"Cy3", 550, 570}, {"Cy5", 649, 670},
            // Subach et al., Nat. Methods 2008, 5, 1003 (TagBFP); Ai et al., BMC Biotechnol. 2008, 8, 81
            // (mAmetrine); Bajar et al., Sci. Rep. 2016, 6, 20889 (mRuby3); Chu et al., Nat. Methods 2016,
            // 13, 1051 (CyOFP1); Rodriguez et al., Nat. Methods 2016, 13, 763 (smURFP); Shcherbakova &
            // Verkhusha, Nat. Methods 2013, 10, 751 (iRFP720); Hirano et al., Nat. Biotechnol. 2022, 40,
            // 1132 (StayGold); Chu et al., Nat. Methods 2014, 11, 572 (mCardinal).
            {"TagBFP", 402, 457}, {"mAmetrine", 406, 526}, {"mRuby3", 558, 592}, {"CyOFP1", 497, 589},
            {"smURFP", 642, 670}, {"iRFP720", 702, 720}, {"StayGold", 496, 504}, {"mCardinal", 604, 659},
            // Dyes where two statements agree against the one first typed: TRITC on antibody
            // (Jackson ImmunoResearch, 550/570), Hoechst 33258 on DNA (FPbase's stored spectra,
            // 352/455); fluorescein dianion, Sjöback, Nygren & Kubista, Spectrochim. Acta A 1995,
            // 51, L7 (490/514).
            {"Tetramethylrhodamine isothiocyanate (TRITC)", 550, 570}, {"Hoechst 33258 (bound to DNA)", 352, 455},
            {"Fluorescein (dianion, pH 9)", 490, 514}};
        for (const auto &p : published)
            QTest::newRow(p.name) << QString::fromUtf8(p.name) << p.ex << p.em;
    }
    void fluorochromePublished()
    {
        QFETCH(QString, name);
        QFETCH(int, ex);
        QFETCH(int, em);
        const QStringList row = rowByFirst(QStringLiteral("Fluorochromes"), name);
        QVERIFY2(!row.isEmpty(), qPrintable(name));
        QVERIFY(std::abs(number(row.at(1)) - ex) <= 3);
        QVERIFY(std::abs(number(row.at(2)) - em) <= 3);
    }

    // Ranges "lower–upper" inside pH 0–14, lower first; colours "from to to".
    void indicatorRanges()
    {
        static const QRegularExpression zone(QStringLiteral("^(\\d{1,2}\\.\\d)–(\\d{1,2}(?:\\.\\d)?)$"));
        static const QRegularExpression colours(QStringLiteral("^(\\S.*) to (\\S.*)$"));
        QSet<QString> seen;
        for (const QStringList &row : rowsOf(QStringLiteral("Indicateurscolores"))) {
            const QString at = row.at(0) + QLatin1Char(' ') + row.at(1);
            const QRegularExpressionMatch z = zone.match(row.at(1));
            QVERIFY2(z.hasMatch(), qPrintable(at));
            const double lo = z.captured(1).toDouble(), hi = z.captured(2).toDouble();
            QVERIFY2(lo >= 0 && hi <= 14 && lo < hi, qPrintable(at));
            const QRegularExpressionMatch c = colours.match(row.at(2));
            QVERIFY2(c.hasMatch() && c.captured(1) != c.captured(2), qPrintable(at));
            QVERIFY2(!seen.contains(at), qPrintable(at));
            seen << at;
        }
    }

    // One substance is one indicator: a second name for it (the leuco base of a dye, the dye
    // of a natural mixture, a systematic name) must not add its colour changes again.
    void indicatorUnderOneName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("other");
        QTest::newRow("malachite green") << QStringLiteral("Malachite green") << QStringLiteral("Leucomalachite green");
        QTest::newRow("litmus") << QStringLiteral("Litmus") << QStringLiteral("Azolitmin");
        QTest::newRow("tropaeolin O") << QStringLiteral("Tropaeolin O")
                                      << QStringLiteral("p-(2,4-Dihydroxyphenylazo)benzenesulfonic acid, sodium salt (tropaeolin O)");
    }
    void indicatorUnderOneName()
    {
        QFETCH(QString, name);
        QFETCH(QString, other);
        QSet<QString> names;
        for (const QStringList &row : rowsOf(QStringLiteral("Indicateurscolores")))
            names << row.at(0);
        QVERIFY(names.contains(name));
        QVERIFY(!names.contains(other));
    }

    // A second statement of the range: a maker's catalogue (Nile Chemicals, "Transition
    // Range"). Transition ranges differ between sources by up to 0.4 pH at either end.
    void indicatorSecondSource_data()
    {
        QTest::addColumn<QString>("indicator");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        const struct { const char *name; double low, high; } second[] = {
            {"Alizarin Red S (sodium alizarinsulfonate)", 4.3, 6.3}, {"Phenol red", 6.5, 8.0},
            {"Bromophenol blue", 3.0, 4.6}, {"Bromocresol purple", 5.2, 6.8}, {"Bromothymol blue", 5.8, 7.6},
            {"Chlorophenol red", 4.8, 6.4}, {"o-Cresolphthalein", 8.2, 9.8}, {"Methyl red", 4.2, 6.2},
            {"Neutral red", 6.8, 8.0}, {"Thymolphthalein", 9.3, 10.5}};
        for (const auto &s : second)
            QTest::newRow(s.name) << QString::fromUtf8(s.name) << s.low << s.high;
    }
    void indicatorSecondSource()
    {
        QFETCH(QString, indicator);
        QFETCH(double, low);
        QFETCH(double, high);
        const QStringList row = rowByFirst(QStringLiteral("Indicateurscolores"), indicator);
        QVERIFY2(!row.isEmpty(), qPrintable(indicator));
        const QStringList bounds = row.at(1).split(QStringLiteral("–"));
        QVERIFY2(std::abs(bounds.at(0).toDouble() - low) <= 0.4 && std::abs(bounds.at(1).toDouble() - high) <= 0.4,
                 qPrintable(row.at(1)));
    }

    // An acid/base indicator changes colour around its own pKa.
    void indicatorRangeHoldsPKa_data()
    {
        QTest::addColumn<QString>("indicator");
        QTest::addColumn<QString>("acid");
        QTest::newRow("4-nitrophenol") << QStringLiteral("4-Nitrophenol") << QStringLiteral("4-Nitrophenol");
        QTest::newRow("3-nitrophenol") << QStringLiteral("3-Nitrophenol") << QStringLiteral("3-Nitrophenol");
        QTest::newRow("2,4-dinitrophenol") << QStringLiteral("2,4-Dinitrophenol") << QStringLiteral("2,4-Dinitrophenol");
        QTest::newRow("salicylic acid") << QStringLiteral("Salicylic acid") << QStringLiteral("Salicylic acid");
    }
    void indicatorRangeHoldsPKa()
    {
        QFETCH(QString, indicator);
        QFETCH(QString, acid);
        const QStringList row = rowByFirst(QStringLiteral("Indicateurscolores"), indicator);
        QVERIFY(!row.isEmpty());
        const QStringList bounds = row.at(1).split(QStringLiteral("–"));
        const QStringList pKa = pKaOf(acid);
        QVERIFY(!pKa.isEmpty());
        const double p = number(pKa.at(0));
        QVERIFY2(p >= bounds.at(0).toDouble() && p <= bounds.at(1).toDouble(), qPrintable(row.at(1)));
    }

    // pKa1 < pKa2 < ...: the values given come first, each a number, rising.
    void pKaOrder()
    {
        QSet<QString> names;
        for (const QStringList &row : rowsOf(QStringLiteral("Couplesacidebase"))) {
            QVERIFY2(!names.contains(row.at(0)), qPrintable(row.at(0)));
            names << row.at(0);
            QVERIFY2(!row.at(1).isEmpty(), qPrintable(row.at(0)));
            double previous = -2;
            bool ended = false;
            for (int k = 2; k < 6; ++k) {
                if (row.at(k).isEmpty()) {
                    ended = true;
                    continue;
                }
                const double v = number(row.at(k));
                QVERIFY2(!ended && !std::isnan(v), qPrintable(row.at(0) + QStringLiteral(": pKa%1").arg(k - 1)));
                QVERIFY2(v > previous && v < 20, qPrintable(row.at(0) + QStringLiteral(": pKa%1").arg(k - 1)));
                previous = v;
            }
            QVERIFY2(!row.at(2).isEmpty(), qPrintable(row.at(0) + QStringLiteral(": no pKa1")));
        }
    }

    // A second compilation: D. C. Harris, Quantitative Chemical Analysis (appendix of acid
    // dissociation constants, after NIST SRD 46), 25 °C; EDTA after Lange's Handbook.
    void pKaSecondSource_data()
    {
        QTest::addColumn<QString>("acid");
        QTest::addColumn<QList<double>>("pKa");
        const struct { const char *acid; QList<double> pKa; } second[] = {
            {"Acetic acid", {4.757}}, {"Formic acid", {3.744}}, {"Benzoic acid", {4.202}}, {"Phenol", {9.997}},
            {"Ammonium ion", {9.245}}, {"Hydrofluoric acid", {3.17}}, {"Hydrocyanic acid", {9.21}},
            {"Carbonic acid", {6.351, 10.329}}, {"Phosphoric acid", {2.148, 7.198, 12.375}},
            {"Nitrous acid", {3.15}}, {"Boric acid", {9.237}}, {"Citric acid", {3.128, 4.761, 6.396}},
            {"Malonic acid", {2.847, 5.696}}, {"Succinic acid", {4.207, 5.636}}, {"Phthalic acid", {2.950, 5.408}},
            {"Pyridinium ion", {5.20}}, {"Imidazolium ion", {6.993}}, {"Methylammonium ion", {10.645}},
            {"Tris(hydroxymethyl)aminomethane (Tris) conjugate acid", {8.072}},
            {"Ethylenediammonium ion", {6.848, 9.928}}, {"Chloroacetic acid", {2.865}}, {"Lactic acid", {3.86}},
            {"Hypochlorous acid", {7.53}}, {"Iodic acid", {0.77}}, {"Sulfurous acid", {1.857, 7.172}},
            {"Hydrogen sulfate ion", {1.99}}, {"Hydrogen peroxide", {11.65}}, {"Hydrazinium ion", {8.07}},
            {"Hydroxylammonium ion", {5.96}}, {"Piperidinium ion", {11.125}}, {"Morpholinium ion", {8.492}},
            {"Triethanolammonium ion", {7.762}}, {"EDTA", {2.0, 2.67, 6.16, 10.26}},
            {"Arsenic acid", {2.24, 6.96, 11.50}}, {"Oxalic acid", {1.250, 4.266}},
            // C. A. Vega, R. G. Bates, Anal. Chem. 1976, 48, 1293 (I = 0), for the NIST SRD 46 record.
            {"HEPES (4-(2-hydroxyethyl)piperazine-1-ethanesulfonic acid)", {7.565}}};
        for (const auto &s : second)
            QTest::newRow(s.acid) << QString::fromUtf8(s.acid) << s.pKa;
    }
    void pKaSecondSource()
    {
        QFETCH(QString, acid);
        QFETCH(QList<double>, pKa);
        const QStringList ours = pKaOf(acid);
        QVERIFY2(!ours.isEmpty(), qPrintable(acid));
        for (int k = 0; k < 4; ++k) {
            if (k < pKa.size())
                QVERIFY2(std::abs(number(ours.at(k)) - pKa.at(k)) <= 0.2, qPrintable(QStringLiteral("pKa%1").arg(k + 1)));
            else
                QVERIFY2(ours.at(k).isEmpty(), qPrintable(QStringLiteral("pKa%1").arg(k + 1)));
        }
    }

    // The formula is the acid of the couple whose pKa the row gives. A Good's buffer near pH 7
    // loses the proton of a ring or amine nitrogen: for HEPES the zwitterion is that acid; for
    // PIPES, whose other nitrogen gives its proton below pH 3, it is the monoanion HPIPES⁻
    // (NIST SRD 46: log K of HL/L, 7.141).
    void pKaCoupleForm_data()
    {
        QTest::addColumn<QString>("acid");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<double>("pKa");
        QTest::newRow("HEPES") << QStringLiteral("HEPES (4-(2-hydroxyethyl)piperazine-1-ethanesulfonic acid)")
                               << QStringLiteral("C₈H₁₈N₂O₄S") << 7.564;
        QTest::newRow("PIPES") << QStringLiteral("PIPES monoanion, HPIPES⁻ (piperazine-1,4-bis(ethanesulfonic acid))")
                               << QStringLiteral("C₈H₁₇N₂O₆S₂⁻") << 7.141;
    }
    void pKaCoupleForm()
    {
        QFETCH(QString, acid);
        QFETCH(QString, formula);
        QFETCH(double, pKa);
        const QStringList row = rowByFirst(QStringLiteral("Couplesacidebase"), acid);
        QVERIFY2(!row.isEmpty(), qPrintable(acid));
        QCOMPARE(row.at(1), formula);
        QCOMPARE(number(row.at(2)), pKa);
    }

    // Every half-reaction balances in atoms and charge, E° lies within ±3.1 V, and the
    // table runs from the most negative to the most positive potential.
    void redoxCouples()
    {
        const Table rows = rowsOf(QStringLiteral("Couplesredox"));
        QVERIFY(!rows.isEmpty());
        QSet<QString> seen;
        double previous = -100;
        for (const QStringList &row : rows) {
            QVERIFY2(!seen.contains(row.at(0)), qPrintable(row.at(0)));
            seen << row.at(0);
            const QString fault = balanceFault(row.at(0));
            QVERIFY2(fault.isEmpty(), qPrintable(row.at(0) + QStringLiteral(": ") + fault));
            QVERIFY2(row.at(0).split(QStringLiteral(" ⇌ ")).at(0).contains(QStringLiteral("e⁻")),
                     qPrintable(row.at(0) + QStringLiteral(": written as a reduction")));
            const double e = number(row.at(1));
            QVERIFY2(!std::isnan(e) && e >= -3.1 && e <= 3.1, qPrintable(row.at(0)));
            QVERIFY2(e >= previous, qPrintable(row.at(0)));
            previous = e;
        }
    }

    // Latimer: n·E° of a couple is the sum of n·E° of the steps it combines.
    void redoxLatimer_data()
    {
        QTest::addColumn<QStringList>("couples");
        QTest::addColumn<QList<int>>("electrons");
        auto row = [](const char *name, QStringList c, QList<int> n) { QTest::newRow(name) << c << n; };
        row("iron", {"Fe³⁺ + 3e⁻ ⇌ Fe", "Fe³⁺ + e⁻ ⇌ Fe²⁺", "Fe²⁺ + 2e⁻ ⇌ Fe"}, {3, 1, 2});
        row("copper", {"Cu²⁺ + 2e⁻ ⇌ Cu", "Cu²⁺ + e⁻ ⇌ Cu⁺", "Cu⁺ + e⁻ ⇌ Cu"}, {2, 1, 1});
        row("chromium", {"Cr³⁺ + 3e⁻ ⇌ Cr", "Cr³⁺ + e⁻ ⇌ Cr²⁺", "Cr²⁺ + 2e⁻ ⇌ Cr"}, {3, 1, 2});
        row("gold", {"Au³⁺ + 3e⁻ ⇌ Au", "Au³⁺ + 2e⁻ ⇌ Au⁺", "Au⁺ + e⁻ ⇌ Au"}, {3, 2, 1});
        row("mercury", {"Hg²⁺ + 2e⁻ ⇌ Hg", "2Hg²⁺ + 2e⁻ ⇌ Hg₂²⁺", "Hg₂²⁺ + 2e⁻ ⇌ 2Hg"}, {4, 2, 2});
        row("permanganate", {"MnO₄⁻ + 8H⁺ + 5e⁻ ⇌ Mn²⁺ + 4H₂O", "MnO₄⁻ + 4H⁺ + 3e⁻ ⇌ MnO₂ + 2H₂O",
                             "MnO₂ + 4H⁺ + 2e⁻ ⇌ Mn²⁺ + 2H₂O"}, {5, 3, 2});
        row("oxygen", {"O₂ + 4H⁺ + 4e⁻ ⇌ 2H₂O", "O₂ + 2H⁺ + 2e⁻ ⇌ H₂O₂", "H₂O₂ + 2H⁺ + 2e⁻ ⇌ 2H₂O"}, {4, 2, 2});
        row("nitrate", {"NO₃⁻ + 4H⁺ + 3e⁻ ⇌ NO + 2H₂O", "NO₃⁻ + 3H⁺ + 2e⁻ ⇌ HNO₂ + H₂O",
                        "HNO₂ + H⁺ + e⁻ ⇌ NO + H₂O"}, {3, 2, 1});
        row("bromate", {"BrO₃⁻ + 6H⁺ + 6e⁻ ⇌ Br⁻ + 3H₂O", "BrO₃⁻ + 6H⁺ + 5e⁻ ⇌ ½Br₂ + 3H₂O",
                        "Br₂(aq) + 2e⁻ ⇌ 2Br⁻"}, {6, 5, 1});
        row("iodate", {"IO₃⁻ + 6H⁺ + 6e⁻ ⇌ I⁻ + 3H₂O", "IO₃⁻ + 6H⁺ + 5e⁻ ⇌ ½I₂ + 3H₂O", "I₂ + 2e⁻ ⇌ 2I⁻"},
            {6, 5, 1});
    }
    void redoxLatimer()
    {
        QFETCH(QStringList, couples);
        QFETCH(QList<int>, electrons);
        double steps = 0;
        for (int k = 1; k < couples.size(); ++k)
            steps += electrons.at(k) * potential(couples.at(k));
        const double whole = electrons.at(0) * potential(couples.at(0));
        QVERIFY2(!std::isnan(whole) && !std::isnan(steps), qPrintable(couples.join(QStringLiteral("; "))));
        QVERIFY2(std::abs(whole - steps) <= 0.06, qPrintable(QStringLiteral("%1 against %2").arg(whole).arg(steps)));
    }

    // The acid and alkaline forms of a water couple differ by (RT ln10/F)·pKw.
    void redoxWaterCouples_data()
    {
        QTest::addColumn<QString>("acid");
        QTest::addColumn<QString>("alkaline");
        QTest::newRow("oxygen") << QStringLiteral("O₂ + 4H⁺ + 4e⁻ ⇌ 2H₂O") << QStringLiteral("O₂ + 2H₂O + 4e⁻ ⇌ 4OH⁻");
        QTest::newRow("hydrogen") << QStringLiteral("2H⁺ + 2e⁻ ⇌ H₂") << QStringLiteral("2H₂O + 2e⁻ ⇌ H₂ + 2OH⁻");
    }
    void redoxWaterCouples()
    {
        QFETCH(QString, acid);
        QFETCH(QString, alkaline);
        const double pKw = number(pKaOf(QStringLiteral("Water")).value(0));
        QVERIFY(!std::isnan(pKw));
        QVERIFY(std::abs(potential(acid) - potential(alkaline) - nernst * pKw) <= 0.005);
    }

    // Ks and β: positive, written alike (mantissa and power of ten), formulas unique.
    void constantsForm_data()
    {
        QTest::addColumn<QString>("tableName");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("form");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::newRow("solubility products") << QStringLiteral("Solubilite") << 2
                                             << QStringLiteral("^[1-9](\\.\\d{1,2})?e-\\d{1,2}$") << 1e-60 << 1.0;
        QTest::newRow("formation constants") << QStringLiteral("Complexes") << 1
                                             << QStringLiteral("^[1-9]\\.\\d\\de\\d{1,2}$") << 1.0 << 1e60;
    }
    void constantsForm()
    {
        QFETCH(QString, tableName);
        QFETCH(int, column);
        QFETCH(QString, form);
        QFETCH(double, low);
        QFETCH(double, high);
        const QRegularExpression written(form);
        QSet<QString> keys;
        for (const QStringList &row : rowsOf(tableName)) {
            const QString key = row.join(u'|');
            QVERIFY2(!keys.contains(row.at(0)), qPrintable(row.at(0)));
            keys << row.at(0);
            QVERIFY2(written.match(row.at(column)).hasMatch(), qPrintable(key));
            const double v = number(row.at(column));
            QVERIFY2(v > low && v < high, qPrintable(key));
        }
    }

    void complexesBalance()
    {
        for (const QStringList &row : rowsOf(QStringLiteral("Complexes"))) {
            const QString fault = balanceFault(row.at(0));
            QVERIFY2(fault.isEmpty(), qPrintable(row.at(0) + QStringLiteral(": ") + fault));
        }
    }

    // The salt's formula gives its ions: the salt couple's E° against the metal couple's.
    // log Ks = n·(E°(salt/metal) − E°(ion/metal))/(RT ln10/F).
    void solubilityFromPotentials_data()
    {
        QTest::addColumn<QString>("salt");
        QTest::addColumn<QString>("saltCouple");
        QTest::addColumn<QString>("ionCouple");
        QTest::addColumn<int>("n");
        const QString ag = QStringLiteral("Ag⁺ + e⁻ ⇌ Ag"), pb = QStringLiteral("Pb²⁺ + 2e⁻ ⇌ Pb"),
                      hg = QStringLiteral("Hg₂²⁺ + 2e⁻ ⇌ 2Hg");
        auto row = [](const char *salt, const char *couple, const QString &ion, int n) {
            QTest::newRow(salt) << QString::fromUtf8(salt) << QString::fromUtf8(couple) << ion << n;
        };
        row("AgCl", "AgCl + e⁻ ⇌ Ag + Cl⁻", ag, 1);
        row("AgBr", "AgBr + e⁻ ⇌ Ag + Br⁻", ag, 1);
        row("AgI", "AgI + e⁻ ⇌ Ag + I⁻", ag, 1);
        row("AgSCN", "AgSCN + e⁻ ⇌ Ag + SCN⁻", ag, 1);
        row("Ag₂CrO₄", "Ag₂CrO₄ + 2e⁻ ⇌ 2Ag + CrO₄²⁻", ag, 2);
        row("Ag₂SO₄", "Ag₂SO₄ + 2e⁻ ⇌ 2Ag + SO₄²⁻", ag, 2);
        row("Ag₂CO₃", "Ag₂CO₃ + 2e⁻ ⇌ 2Ag + CO₃²⁻", ag, 2);
        row("Hg₂Cl₂", "Hg₂Cl₂ + 2e⁻ ⇌ 2Hg + 2Cl⁻", hg, 2);
        row("Hg₂Br₂", "Hg₂Br₂ + 2e⁻ ⇌ 2Hg + 2Br⁻", hg, 2);
        row("Hg₂I₂", "Hg₂I₂ + 2e⁻ ⇌ 2Hg + 2I⁻", hg, 2);
        row("Hg₂SO₄", "Hg₂SO₄ + 2e⁻ ⇌ 2Hg + SO₄²⁻", hg, 2);
        row("PbCl₂", "PbCl₂ + 2e⁻ ⇌ Pb + 2Cl⁻", pb, 2);
        row("PbBr₂", "PbBr₂ + 2e⁻ ⇌ Pb + 2Br⁻", pb, 2);
        row("PbI₂", "PbI₂ + 2e⁻ ⇌ Pb + 2I⁻", pb, 2);
        row("PbSO₄", "PbSO₄ + 2e⁻ ⇌ Pb + SO₄²⁻", pb, 2);
    }
    void solubilityFromPotentials()
    {
        QFETCH(QString, salt);
        QFETCH(QString, saltCouple);
        QFETCH(QString, ionCouple);
        QFETCH(int, n);
        const double fromPotentials = n * (potential(saltCouple) - potential(ionCouple)) / nernst;
        const double listed = logKs(salt);
        QVERIFY2(!std::isnan(fromPotentials) && !std::isnan(listed), qPrintable(salt));
        QVERIFY2(std::abs(fromPotentials - listed) <= 0.3,
                 qPrintable(QStringLiteral("log Ks %1 listed, %2 from E°").arg(listed).arg(fromPotentials)));
    }

    // A second compilation: D. C. Harris, Quantitative Chemical Analysis (appendix of
    // solubility products), 25 °C; for the salts after "Mercury(I) chloride", the second of
    // the teaching compilations named in data/SOURCES.md for each. Compilations differ by up to
    // a factor of three.
    void solubilitySecondSource_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("ks");
        const struct { const char *name; double ks; } second[] = {
            {"Silver chloride", 1.8e-10}, {"Silver bromide", 5.0e-13}, {"Silver iodide", 8.3e-17},
            {"Silver chromate", 1.2e-12}, {"Barium sulfate", 1.1e-10}, {"Barium carbonate", 5.0e-9},
            {"Calcium carbonate (calcite)", 4.5e-9}, {"Calcium fluoride", 3.2e-11}, {"Calcium sulfate", 2.4e-5},
            {"Calcium hydroxide", 6.5e-6}, {"Magnesium hydroxide", 7.1e-12}, {"Iron(III) hydroxide", 1.6e-39},
            {"Lead(II) iodide", 7.9e-9}, {"Lead(II) chloride", 1.7e-5}, {"Strontium sulfate", 3.2e-7},
            {"Mercury(I) chloride", 1.2e-18},
            {"Barium arsenate", 1.1e-13}, {"Barium oxalate dihydrate", 1.1e-7}, {"Barium phosphate", 6.0e-39},
            {"Bismuth oxide chloride", 1.8e-31}, {"Bismuth oxide hydroxide", 4e-10}, {"Cadmium arsenate", 2.2e-33},
            {"Cadmium cyanide", 1.0e-8}, {"Cadmium sulfide", 1.0e-28}, {"Calcium chromate", 7.1e-4},
            {"Calcium hydrogen phosphate", 1e-7}, {"Chromium(III) hydroxide", 6.7e-31},
            {"Cobalt(II) arsenate", 7.6e-29}, {"Cobalt(II) sulfide (α)", 5.0e-22}, {"Cobalt(III) hydroxide", 2.5e-43},
            {"Copper(II) carbonate", 2.5e-10}, {"Copper(II) chromate", 3.6e-6}, {"Copper(II) hydroxide", 2.2e-20},
            {"Iron(II) sulfide", 6e-19}, {"Lead(II) chromate", 1.8e-14}, {"Manganese(II) hydroxide", 1.7e-13}};
        for (const auto &s : second)
            QTest::newRow(s.name) << QString::fromUtf8(s.name) << s.ks;
    }
    void solubilitySecondSource()
    {
        QFETCH(QString, name);
        QFETCH(double, ks);
        const QStringList row = rowByFirst(QStringLiteral("Solubilite"), name);
        QVERIFY2(!row.isEmpty(), qPrintable(name));
        QVERIFY(std::abs(std::log10(number(row.at(2))) - std::log10(ks)) <= 0.5);
    }

    // Rows whose printed value was once mistyped or given to the wrong hydrate: as the CRC
    // table "Solubility Product Constants" prints them, to the digit.
    void solubilityAsPrinted_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ks");
        QTest::newRow("anhydrous") << QStringLiteral("Strontium iodate") << QStringLiteral("1.14e-7");
        QTest::newRow("monohydrate") << QStringLiteral("Strontium iodate monohydrate") << QStringLiteral("3.77e-7");
        QTest::newRow("hexahydrate") << QStringLiteral("Strontium iodate hexahydrate") << QStringLiteral("4.55e-7");
    }
    void solubilityAsPrinted()
    {
        QFETCH(QString, name);
        QFETCH(QString, ks);
        const QStringList row = rowByFirst(QStringLiteral("Solubilite"), name);
        QVERIFY2(!row.isEmpty(), qPrintable(name));
        QCOMPARE(row.at(2), ks);
    }

    // A cumulative constant is the sum of the stepwise constants the compilation prints
    // (A. E. Martell, R. M. Smith, Critical Stability Constants; log K1 + log K2 + ...).
    void complexesStepwise_data()
    {
        QTest::addColumn<QString>("complex");
        QTest::addColumn<QList<double>>("steps");
        QTest::newRow("[Cu(en)₂]²⁺") << QStringLiteral("Cu²⁺ + 2en ⇌ [Cu(en)₂]²⁺ (en = ethylenediamine)")
                                     << QList<double>{10.48, 9.07};
        QTest::newRow("[Ni(en)₃]²⁺") << QStringLiteral("Ni²⁺ + 3en ⇌ [Ni(en)₃]²⁺") << QList<double>{7.38, 6.18, 4.11};
        QTest::newRow("[Zn(en)₃]²⁺") << QStringLiteral("Zn²⁺ + 3en ⇌ [Zn(en)₃]²⁺") << QList<double>{5.66, 4.98, 3.25};
        QTest::newRow("[Cd(en)₃]²⁺") << QStringLiteral("Cd²⁺ + 3en ⇌ [Cd(en)₃]²⁺") << QList<double>{5.41, 4.50, 2.78};
        QTest::newRow("Hg(CN)₂") << QStringLiteral("Hg²⁺ + 2CN⁻ ⇌ Hg(CN)₂") << QList<double>{17.00, 15.75};
        // One series from one compilation (I = 0): a β4 from another medium than β1–β3 gives
        // a fourth step no compilation allows.
        QTest::newRow("[Cu(NH₃)]²⁺") << QStringLiteral("Cu²⁺ + NH₃ ⇌ [Cu(NH₃)]²⁺") << QList<double>{4.04};
        QTest::newRow("[Cu(NH₃)₂]²⁺") << QStringLiteral("Cu²⁺ + 2NH₃ ⇌ [Cu(NH₃)₂]²⁺") << QList<double>{4.04, 3.43};
        QTest::newRow("[Cu(NH₃)₃]²⁺") << QStringLiteral("Cu²⁺ + 3NH₃ ⇌ [Cu(NH₃)₃]²⁺") << QList<double>{4.04, 3.43, 2.80};
        QTest::newRow("[Cu(NH₃)₄]²⁺") << QStringLiteral("Cu²⁺ + 4NH₃ ⇌ [Cu(NH₃)₄]²⁺")
                                      << QList<double>{4.04, 3.43, 2.80, 1.48};
    }
    void complexesStepwise()
    {
        QFETCH(QString, complex);
        QFETCH(QList<double>, steps);
        const double sum = std::accumulate(steps.cbegin(), steps.cend(), 0.0);
        const double listed = logBeta(complex);
        QVERIFY2(!std::isnan(listed), qPrintable(complex));
        // β is written to three significant figures: 0.003 in log β.
        QVERIFY2(std::abs(listed - sum) <= 0.005, qPrintable(QStringLiteral("log β %1, steps %2").arg(listed).arg(sum)));
    }

    // Within one metal and one ligand, βn rises with n: every further ligand binds (Kn > 1).
    void complexesSeriesRise()
    {
        static const QRegularExpression form(QStringLiteral("^(\\S+) \\+ (\\d*)(\\S+) ⇌ "));
        QMap<QString, QMap<int, double>> series;
        for (const QStringList &row : rowsOf(QStringLiteral("Complexes"))) {
            const QRegularExpressionMatch m = form.match(row.at(0));
            QVERIFY2(m.hasMatch(), qPrintable(row.at(0)));
            const int n = m.captured(2).isEmpty() ? 1 : m.captured(2).toInt();
            QMap<int, double> &s = series[m.captured(1) + QLatin1Char('|') + m.captured(3)];
            QVERIFY2(!s.contains(n), qPrintable(row.at(0)));
            s.insert(n, std::log10(number(row.at(1))));
        }
        for (auto it = series.cbegin(); it != series.cend(); ++it) {
            double previous = 0;
            for (auto n = it.value().cbegin(); n != it.value().cend(); ++n) {
                QVERIFY2(n.value() > previous, qPrintable(it.key() + QStringLiteral(" n = %1").arg(n.key())));
                previous = n.value();
            }
        }
    }

    // β from E°: the complex electrode against the free-ion electrode.
    // log β(complex) − log β(reference complex, or 0) = n·(E°(free) − E°(complexed))/(RT ln10/F).
    void complexesFromPotentials_data()
    {
        QTest::addColumn<QString>("complex");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("freeCouple");
        QTest::addColumn<QString>("complexCouple");
        QTest::newRow("diamminesilver") << QStringLiteral("Ag⁺ + 2NH₃ ⇌ [Ag(NH₃)₂]⁺") << QString()
                                        << QStringLiteral("Ag⁺ + e⁻ ⇌ Ag")
                                        << QStringLiteral("[Ag(NH₃)₂]⁺ + e⁻ ⇌ Ag + 2NH₃");
        QTest::newRow("hexacyanoferrates") << QStringLiteral("Fe³⁺ + 6CN⁻ ⇌ [Fe(CN)₆]³⁻")
                                           << QStringLiteral("Fe²⁺ + 6CN⁻ ⇌ [Fe(CN)₆]⁴⁻")
                                           << QStringLiteral("Fe³⁺ + e⁻ ⇌ Fe²⁺")
                                           << QStringLiteral("[Fe(CN)₆]³⁻ + e⁻ ⇌ [Fe(CN)₆]⁴⁻");
    }
    void complexesFromPotentials()
    {
        QFETCH(QString, complex);
        QFETCH(QString, reference);
        QFETCH(QString, freeCouple);
        QFETCH(QString, complexCouple);
        const double listed = logBeta(complex) - (reference.isEmpty() ? 0 : logBeta(reference));
        const double fromPotentials = (potential(freeCouple) - potential(complexCouple)) / nernst;
        QVERIFY(!std::isnan(listed) && !std::isnan(fromPotentials));
        QVERIFY2(std::abs(listed - fromPotentials) <= 0.3,
                 qPrintable(QStringLiteral("log β %1 listed, %2 from E°").arg(listed).arg(fromPotentials)));
    }

    // A second compilation of the EDTA constants: G. Schwarzenbach, H. Flaschka,
    // Complexometric Titrations (as tabulated in Lange's Handbook), 20–25 °C, I = 0.1.
    void edtaSecondSource_data()
    {
        QTest::addColumn<QString>("ion");
        QTest::addColumn<double>("logK");
        const struct { const char *ion; double logK; } second[] = {
            {"Mg²⁺", 8.69}, {"Ca²⁺", 10.69}, {"Sr²⁺", 8.73}, {"Ba²⁺", 7.86}, {"Mn²⁺", 13.87}, {"Fe²⁺", 14.32},
            {"Fe³⁺", 25.1}, {"Co²⁺", 16.31}, {"Ni²⁺", 18.62}, {"Cu²⁺", 18.80}, {"Zn²⁺", 16.50}, {"Cd²⁺", 16.46},
            {"Hg²⁺", 21.7}, {"Pb²⁺", 18.04}, {"Al³⁺", 16.3}, {"Ag⁺", 7.32}, {"Na⁺", 1.66}, {"Li⁺", 2.79}};
        for (const auto &s : second)
            QTest::newRow(s.ion) << QString::fromUtf8(s.ion) << s.logK;
    }
    void edtaSecondSource()
    {
        QFETCH(QString, ion);
        QFETCH(double, logK);
        const QString start = ion + QStringLiteral(" + Y⁴⁻ ⇌ ");
        int hits = 0;
        for (const QStringList &row : rowsOf(QStringLiteral("Complexes")))
            if (row.at(0).startsWith(start)) {
                ++hits;
                QVERIFY2(std::abs(std::log10(number(row.at(1))) - logK) <= 0.3, qPrintable(row.at(0)));
            }
        QCOMPARE(hits, 1);
    }
};

QTEST_MAIN(TestSolutionFacts)
#include "tst_solutionfacts.moc"
