// Fact checks of the biochemistry and SDS-PAGE tables, read straight from the CSV sources.
// Each check sets the data against an independent statement of the same fact: formula masses
// from the standard atomic weights, the amino-acid codes, acid-base regularities, the
// configuration of a sugar's parent, the arithmetic of a recipe. A typing or script slip in
// the tables shows up here.

#include "data/DatabaseBuilder.h"
#include "data/Schema.h"

#include <QtTest>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <cmath>
#include <optional>

namespace {

using Table = QList<QStringList>;

// A table's rows as the builder reads them for the database, each cell as its text.
Table rowsOf(const QString &name)
{
    static QHash<QString, Table> cache;
    if (!cache.contains(name)) {
        Table rows;
        const Labrik::TableSchema *schema = Labrik::tableByName(name);
        Labrik::TableData data;
        QString error;
        const QString folder = qEnvironmentVariable("LABRIK_SOURCE_DIR") + QStringLiteral("/data/tables");
        if (schema && Labrik::readTableCsv(*schema, Labrik::tableCsvPath(folder, *schema), &data, &error)) {
            for (const QVariantList &values : data.rows) {
                QStringList texts;
                for (const QVariant &v : values)
                    texts << v.toString();
                rows << texts;
            }
        } else {
            qWarning("%s: %s", qPrintable(name), qPrintable(error));
        }
        cache.insert(name, rows);
    }
    return cache.value(name);
}

std::optional<double> number(const QString &s)
{
    bool ok = false;
    const double v = s.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// Element counts of a Hill formula such as "C6H14N4O2".
QHash<QString, int> elementCounts(const QString &formula, bool *ok)
{
    static const QRegularExpression part(QStringLiteral("([A-Z][a-z]?)(\\d*)"));
    QHash<QString, int> counts;
    int consumed = 0;
    for (auto it = part.globalMatch(formula); it.hasNext();) {
        const auto m = it.next();
        if (m.capturedStart() != consumed)
            break;
        consumed = int(m.capturedEnd());
        counts[m.captured(1)] += m.captured(2).isEmpty() ? 1 : m.captured(2).toInt();
    }
    *ok = !formula.isEmpty() && consumed == formula.size();
    return counts;
}

// Standard atomic weights as the element table holds them.
double formulaMass(const QString &formula, bool *ok)
{
    static QHash<QString, double> weights;
    if (weights.isEmpty())
        for (const QStringList &row : rowsOf(QStringLiteral("Elements")))
            weights.insert(row.at(1), row.at(3).toDouble());
    const QHash<QString, int> counts = elementCounts(formula, ok);
    double mass = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (!weights.contains(it.key()))
            *ok = false;
        mass += weights.value(it.key()) * it.value();
    }
    return mass;
}

// A quantity of an SDS-PAGE cell in ml or g; "to 100 ml" and other forms have none.
std::optional<double> quantity(const QString &text, QString *unit)
{
    static const QRegularExpression q(QStringLiteral("^([0-9.]+) (ml|µl|l|g|mg)$"));
    const auto m = q.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const double v = m.captured(1).toDouble();
    const QString u = m.captured(2);
    *unit = (u == QLatin1String("ml") || u == QStringLiteral("µl") || u == QLatin1String("l")) ? QStringLiteral("ml")
                                                                                              : QStringLiteral("g");
    if (u == QStringLiteral("µl") || u == QLatin1String("mg"))
        return v / 1000;
    if (u == QLatin1String("l"))
        return v * 1000;
    return v;
}

// The standard amino acids of the IUPAC-IUBMB nomenclature (3AA-1): name, codes, formula.
struct AminoAcid {
    const char *name, *three, *one, *formula;
};
const AminoAcid standardAminoAcids[] = {
    {"Alanine", "Ala", "A", "C3H7NO2"},        {"Arginine", "Arg", "R", "C6H14N4O2"},
    {"Asparagine", "Asn", "N", "C4H8N2O3"},    {"Aspartic acid", "Asp", "D", "C4H7NO4"},
    {"Cysteine", "Cys", "C", "C3H7NO2S"},      {"Glutamic acid", "Glu", "E", "C5H9NO4"},
    {"Glutamine", "Gln", "Q", "C5H10N2O3"},    {"Glycine", "Gly", "G", "C2H5NO2"},
    {"Histidine", "His", "H", "C6H9N3O2"},     {"Isoleucine", "Ile", "I", "C6H13NO2"},
    {"Leucine", "Leu", "L", "C6H13NO2"},       {"Lysine", "Lys", "K", "C6H14N2O2"},
    {"Methionine", "Met", "M", "C5H11NO2S"},   {"Phenylalanine", "Phe", "F", "C9H11NO2"},
    {"Proline", "Pro", "P", "C5H9NO2"},        {"Serine", "Ser", "S", "C3H7NO3"},
    {"Threonine", "Thr", "T", "C4H9NO3"},      {"Tryptophan", "Trp", "W", "C11H12N2O2"},
    {"Tyrosine", "Tyr", "Y", "C9H11NO3"},      {"Valine", "Val", "V", "C5H11NO2"},
};

// Ionisable side chains and the pKa Open Babel's charge model (phmodel.txt, a separate
// compilation) assigns them; a handbook value more than one unit away is a slip.
const QHash<QString, double> &sideChainPka()
{
    static const QHash<QString, double> p{
        {QStringLiteral("Aspartic acid"), 3.8}, {QStringLiteral("Glutamic acid"), 5.0},
        {QStringLiteral("Histidine"), 6.08},    {QStringLiteral("Cysteine"), 8.28},
        {QStringLiteral("Tyrosine"), 10.1},     {QStringLiteral("Lysine"), 10.5},
        {QStringLiteral("Arginine"), 12.0}};
    return p;
}

// Fischer projection of the D-aldoses' stereocentres from C2 down: true = OH on the right.
const QHash<QString, QList<bool>> &configurations()
{
    static const QHash<QString, QList<bool>> c{
        {QStringLiteral("glycero"), {true}},
        {QStringLiteral("erythro"), {true, true}},        {QStringLiteral("threo"), {false, true}},
        {QStringLiteral("ribo"), {true, true, true}},     {QStringLiteral("arabino"), {false, true, true}},
        {QStringLiteral("xylo"), {true, false, true}},    {QStringLiteral("lyxo"), {false, false, true}},
        {QStringLiteral("allo"), {true, true, true, true}},    {QStringLiteral("altro"), {false, true, true, true}},
        {QStringLiteral("gluco"), {true, false, true, true}},  {QStringLiteral("manno"), {false, false, true, true}},
        {QStringLiteral("gulo"), {true, true, false, true}},   {QStringLiteral("ido"), {false, true, false, true}},
        {QStringLiteral("galacto"), {true, false, false, true}}, {QStringLiteral("talo"), {false, false, false, true}}};
    return c;
}

// The configurational prefix (with D or L) left when the given carbons of an aldose lose their
// stereocentre.
QString deoxyPrefix(QChar series, const QString &parent, const QList<int> &deoxyCarbons)
{
    QList<bool> left;
    const QList<bool> &p = configurations().value(parent);
    for (int i = 0; i < p.size(); ++i)
        if (!deoxyCarbons.contains(i + 2))
            left << p.at(i);
    for (auto it = configurations().cbegin(); it != configurations().cend(); ++it)
        if (it.value() == left)
            return QString(series) + QLatin1Char('-') + it.key();
    return {};
}

} // namespace

class TestBiochemFacts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void groups_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("amino acids") << QStringLiteral("Acidesamines") << QList<int>{20, 53};
        QTest::newRow("nitrogen bases") << QStringLiteral("Basesazotees") << QList<int>{6, 7};
        QTest::newRow("carbohydrates") << QStringLiteral("Carbohydrates") << QList<int>{73};
        QTest::newRow("fatty acids") << QStringLiteral("Acidesgras") << QList<int>{33};
    }
    void groups()
    {
        QFETCH(QString, name);
        QFETCH(QList<int>, sizes);
        int total = 0;
        for (int s : sizes)
            total += s;
        QCOMPARE(rowsOf(name).size(), total);
        QSet<QString> names;
        for (const QStringList &row : rowsOf(name))
            names << row.at(0);
        QCOMPARE(names.size(), total); // no row twice
    }

    // The proteinogenic amino acids come first, each with its IUPAC-IUBMB codes and formula;
    // none of the others claims a one-letter code of theirs.
    void proteinogenicAminoAcids()
    {
        const Table rows = rowsOf(QStringLiteral("Acidesamines"));
        QCOMPARE(rows.size(), 73);
        QSet<QString> standardNames;
        for (const AminoAcid &a : standardAminoAcids)
            standardNames << QString::fromLatin1(a.name);
        for (int r = 0; r < 20; ++r) {
            const QStringList &row = rows.at(r);
            const AminoAcid *a = std::find_if(std::begin(standardAminoAcids), std::end(standardAminoAcids),
                                              [&](const AminoAcid &x) { return row.at(0) == QLatin1String(x.name); });
            QVERIFY2(a != std::end(standardAminoAcids), qPrintable(row.at(0)));
            QCOMPARE(row.at(1), QStringLiteral("%1 / %2").arg(QLatin1String(a->three), QLatin1String(a->one)));
            QCOMPARE(row.at(2), QString::fromLatin1(a->formula));
        }
        for (int r = 20; r < rows.size(); ++r) {
            QVERIFY2(!standardNames.contains(rows.at(r).at(0)), qPrintable(rows.at(r).at(0)));
            for (const AminoAcid &a : standardAminoAcids)
                QVERIFY2(!rows.at(r).at(1).endsWith(QStringLiteral("/ ") + QLatin1String(a.one)),
                         qPrintable(rows.at(r).at(0)));
        }
        // The two genetically encoded additions keep the codes the nomenclature gives them.
        QCOMPARE(rows.at(20).mid(0, 2), (QStringList{QStringLiteral("Selenocysteine"), QStringLiteral("Sec / U")}));
        QCOMPARE(rows.at(21).mid(0, 2), (QStringList{QStringLiteral("Pyrrolysine"), QStringLiteral("Pyl / O")}));
    }

    void molarMasses_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("mass");
        for (const auto &[name, f, m] : {std::tuple{"Acidesamines", 2, 3}, {"Basesazotees", 1, 2}, {"Acidesgras", 2, 3}}) {
            const Table rows = rowsOf(QString::fromLatin1(name));
            for (int r = 0; r < rows.size(); ++r)
                QTest::addRow("%s %d %s", name, r + 1, qPrintable(rows.at(r).at(0)))
                    << rows.at(r).at(f) << rows.at(r).at(m);
        }
    }
    // Every listed molar mass is the formula mass from the standard atomic weights.
    void molarMasses()
    {
        QFETCH(QString, formula);
        QFETCH(QString, mass);
        bool ok = false;
        const double expected = formulaMass(formula, &ok);
        QVERIFY2(ok, qPrintable(QStringLiteral("not a formula: ") + formula));
        const auto listed = number(mass);
        QVERIFY2(listed, qPrintable(mass));
        QVERIFY2(std::abs(*listed - expected) <= 0.01,
                 qPrintable(QStringLiteral("%1: %2 listed, %3 computed").arg(formula, mass).arg(expected, 0, 'f', 3)));
    }

    void aminoAcidPka_data()
    {
        QTest::addColumn<QStringList>("row");
        const Table rows = rowsOf(QStringLiteral("Acidesamines"));
        for (const QStringList &row : rows)
            if (!row.at(5).isEmpty())
                QTest::newRow(qPrintable(row.at(0))) << row;
    }
    // Carboxyl below amino group; the side chain ionises exactly where it has an acidic or
    // basic group, near the value of a separate compilation; the isoelectric point lies
    // midway between the two pK values around the neutral form.
    void aminoAcidPka()
    {
        QFETCH(QStringList, row);
        const double pka = row.at(5).toDouble(), pkb = row.at(6).toDouble();
        QVERIFY(pka > 1 && pka < 3);
        QVERIFY(pkb > 8 && pkb < 11);
        const QString name = row.at(0);
        QCOMPARE(!row.at(7).isEmpty(), sideChainPka().contains(name));
        const auto pi = number(row.at(9));
        QVERIFY(pi);
        // The neutral form lies between losing the last proton of a basic group and the first
        // of the rest: pI is the mean of the two pK values around it.
        QList<double> pks{pka, pkb};
        if (sideChainPka().contains(name)) {
            const double pkc = row.at(7).toDouble();
            QVERIFY2(std::abs(pkc - sideChainPka().value(name)) <= 1.0, qPrintable(row.at(7)));
            pks << pkc;
        }
        std::sort(pks.begin(), pks.end());
        static const QStringList basicSideChain{QStringLiteral("Lysine"), QStringLiteral("Arginine"),
                                                QStringLiteral("Histidine")};
        const int basic = basicSideChain.contains(name) ? 2 : 1;
        const double expected = (pks.at(basic - 1) + pks.at(basic)) / 2;
        QVERIFY2(std::abs(*pi - expected) <= 0.25,
                 qPrintable(QStringLiteral("pI %1, expected about %2").arg(*pi).arg(expected)));
    }

    // Successive pKa values of a base rise, and none follows an empty one.
    void basePka()
    {
        const Table rows = rowsOf(QStringLiteral("Basesazotees"));
        for (const QStringList &row : rows) {
            double last = -1;
            bool ended = false;
            for (int k = 3; k <= 5; ++k) {
                if (row.at(k).isEmpty()) {
                    ended = true;
                    continue;
                }
                QVERIFY2(!ended, qPrintable(row.at(0)));
                const auto v = number(row.at(k));
                QVERIFY2(v && *v > last && *v < 14, qPrintable(row.at(0)));
                last = *v;
            }
        }
    }

    // Pyrimidine bases (one ring, at most three nitrogens here) before the purines (four or five).
    void pyrimidinesBeforePurines()
    {
        const Table rows = rowsOf(QStringLiteral("Basesazotees"));
        QCOMPARE(rows.size(), 13);
        for (int r = 0; r < rows.size(); ++r) {
            bool ok = false;
            const int n = elementCounts(rows.at(r).at(1), &ok).value(QStringLiteral("N"));
            QVERIFY(ok);
            QVERIFY2(r < 6 ? n <= 3 : n >= 4, qPrintable(rows.at(r).at(0)));
        }
    }

    // The lipid number, the systematic name and the formula tell the same chain.
    void fattyAcidNames()
    {
        static const QRegularExpression number(QStringLiteral("\\((\\d+):(\\d+)(?: (.*))?\\)$"));
        static const QHash<int, QString> stems{
            {4, u"butan"_qs},      {5, u"pentan"_qs},     {6, u"hexan"_qs},      {7, u"heptan"_qs},
            {8, u"octan"_qs},      {9, u"nonan"_qs},      {10, u"decan"_qs},     {11, u"undecan"_qs},
            {12, u"dodecan"_qs},   {14, u"tetradecan"_qs}, {15, u"pentadecan"_qs}, {16, u"hexadecan"_qs},
            {17, u"heptadecan"_qs}, {18, u"octadecan"_qs}, {20, u"icosan"_qs},     {22, u"docosan"_qs},
            {24, u"tetracosan"_qs}, {26, u"hexacosan"_qs}};
        for (const QStringList &row : rowsOf(QStringLiteral("Acidesgras"))) {
            const auto m = number.match(row.at(0));
            QVERIFY2(m.hasMatch(), qPrintable(row.at(0)));
            const int c = m.captured(1).toInt(), db = m.captured(2).toInt();
            bool ok = false;
            const QHash<QString, int> counts = elementCounts(row.at(2), &ok);
            QVERIFY(ok);
            QCOMPARE(counts.value(QStringLiteral("C")), c);
            QCOMPARE(counts.value(QStringLiteral("H")), 2 * c - 2 * db);
            QCOMPARE(counts.value(QStringLiteral("O")), 2);
            QVERIFY2(stems.contains(c), qPrintable(row.at(0)));
            const QString stem = stems.value(c);
            if (db == 0) {
                QCOMPARE(row.at(1).toLower(), stem + QStringLiteral("oic acid"));
                continue;
            }
            // Locants and geometry: "cis-9,12" in the number, "(9Z,12Z)-…-9,12-…" in the name.
            QStringList locants, geometry;
            for (const QString &part : m.captured(3).split(QStringLiteral(", "))) {
                const QStringList g = part.split(QLatin1Char('-'));
                QCOMPARE(g.size(), 2);
                for (const QString &l : g.at(1).split(QLatin1Char(','))) {
                    locants << l;
                    geometry << l + (g.at(0) == QLatin1String("cis") ? QStringLiteral("Z") : QStringLiteral("E"));
                }
            }
            QCOMPARE(locants.size(), db);
            const QString chain = stem.chopped(2) + (db > 1 ? QStringLiteral("a") : QString());
            QVERIFY2(row.at(1).startsWith(QStringLiteral("(%1)-%2-%3-").arg(geometry.join(QLatin1Char(',')), chain,
                                                                               locants.join(QLatin1Char(',')))),
                     qPrintable(row.at(1)));
        }
    }

    // Saturated acids: the even-numbered ones melt higher the longer the chain, and an
    // odd-numbered one melts below both even neighbours (the odd-even alternation).
    void saturatedFattyAcidMeltingPoints()
    {
        static const QRegularExpression saturated(QStringLiteral("\\((\\d+):0\\)$"));
        QMap<int, double> melt;
        for (const QStringList &row : rowsOf(QStringLiteral("Acidesgras"))) {
            const auto m = saturated.match(row.at(0));
            if (m.hasMatch() && !row.at(4).isEmpty())
                melt.insert(m.captured(1).toInt(), row.at(4).toDouble());
        }
        QVERIFY(melt.size() >= 10);
        double lastEven = -1000;
        for (auto it = melt.cbegin(); it != melt.cend(); ++it) {
            const int c = it.key();
            if (c % 2 == 0) {
                QVERIFY2(it.value() > lastEven, qPrintable(QString::number(c)));
                lastEven = it.value();
            } else {
                if (melt.contains(c - 1))
                    QVERIFY2(it.value() < melt.value(c - 1), qPrintable(QString::number(c)));
                if (melt.contains(c + 1))
                    QVERIFY2(it.value() < melt.value(c + 1), qPrintable(QString::number(c)));
            }
        }
    }

    // Symbols are unique; each deoxy sugar's configurational prefix is what remains of its
    // parent's configuration once the deoxygenated carbons lose their stereocentres.
    void carbohydrates_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("expected");
        struct Deoxy {
            const char *symbol;
            QChar series;
            const char *parent;
            QList<int> carbons;
            const char *ending;
        };
        // Tyvelose, abequose, paratose, colitose: 3,6-dideoxy-mannose, -galactose, -glucose,
        // L-galactose; digitoxose, olivose: 2,6-dideoxy-allose, -glucose; 2-deoxyribose.
        const Deoxy cases[] = {
            {"Tyv", u'D', "manno", {3}, "3,6-dideoxy-%1-hexose"}, {"Abe", u'D', "galacto", {3}, "3,6-dideoxy-%1-hexose"},
            {"Par", u'D', "gluco", {3}, "3,6-dideoxy-%1-hexose"}, {"Col", u'L', "galacto", {3}, "3,6-dideoxy-%1-hexose"},
            {"Dig", u'D', "allo", {2}, "2,6-dideoxy-%1-hexose"},  {"Oli", u'D', "gluco", {2}, "2,6-dideoxy-%1-hexose"},
            {"dRib", u'D', "ribo", {2}, "2-deoxy-%1-pentose"}};
        for (const Deoxy &d : cases)
            QTest::newRow(d.symbol) << QString::fromLatin1(d.symbol)
                                    << QString::fromLatin1(d.ending).arg(deoxyPrefix(d.series, QString::fromLatin1(d.parent), d.carbons));
        for (const auto &[symbol, prefix] : {std::pair{"All", "allo"}, {"Alt", "altro"}, {"Glc", "gluco"}, {"Man", "manno"},
                                             {"Gul", "gulo"}, {"Ido", "ido"}, {"Gal", "galacto"}, {"Tal", "talo"}})
            QTest::newRow(symbol) << QString::fromLatin1(symbol) << QStringLiteral("D-%1-hexose").arg(QLatin1String(prefix));
    }
    void carbohydrates()
    {
        QFETCH(QString, symbol);
        QFETCH(QString, expected);
        QSet<QString> symbols;
        QString nom;
        for (const QStringList &row : rowsOf(QStringLiteral("Carbohydrates"))) {
            QVERIFY2(!symbols.contains(row.at(1)), qPrintable(row.at(1)));
            symbols << row.at(1);
            if (row.at(1) == symbol)
                nom = row.at(2);
        }
        QCOMPARE(nom, expected);
    }

    // Marker ladders run from the largest protein down, and a protein has one mass in all of
    // them; a gel of more acrylamide separates smaller proteins.
    void proteinStandards()
    {
        QHash<QString, QString> massOf;
        double last = 0;
        for (const QStringList &row : rowsOf(QStringLiteral("Sdspagekits"))) {
            const auto mw = number(row.at(2));
            QVERIFY2(mw, qPrintable(row.at(1)));
            if (!row.at(0).isEmpty())
                last = 1e12;
            QVERIFY2(*mw < last, qPrintable(row.at(1)));
            last = *mw;
            QVERIFY2(massOf.value(row.at(1), row.at(2)) == row.at(2), qPrintable(row.at(1)));
            massOf.insert(row.at(1), row.at(2));
        }
        static const QRegularExpression range(QStringLiteral("^(\\d+)-(\\d+) kDa$"));
        double lastPercent = 0, lastLow = 1e9, lastHigh = 1e9;
        for (const QStringList &row : rowsOf(QStringLiteral("Sdspagedomain"))) {
            const auto m = range.match(row.at(0));
            QVERIFY2(m.hasMatch(), qPrintable(row.at(0)));
            const double percent = row.at(1).toDouble();
            QVERIFY(percent > lastPercent);
            QVERIFY(m.captured(1).toDouble() < lastLow && m.captured(2).toDouble() < lastHigh);
            lastPercent = percent;
            lastLow = m.captured(1).toDouble();
            lastHigh = m.captured(2).toDouble();
        }
    }

    // A second statement of the classic standards' masses: a biochemistry textbook figure
    // ("Estimating the molecular weight of a protein", as reproduced at barnardhealth.us)
    // that lists the eight proteins with these values, read on the page.
    void proteinStandardsSecondSource_data()
    {
        QTest::addColumn<QString>("protein");
        QTest::addColumn<QString>("mw");
        const struct { const char *protein, *mw; } second[] = {
            {"Myosin (rabbit muscle)", "200000"}, {"beta-Galactosidase (E. coli)", "116250"},
            {"Phosphorylase b (rabbit muscle)", "97400"}, {"Serum albumin (bovine)", "66200"},
            {"Ovalbumin (hen egg white)", "45000"}, {"Carbonic anhydrase (bovine)", "31000"},
            {"Trypsin inhibitor (soybean)", "21500"}, {"Lysozyme (hen egg white)", "14400"}};
        for (const auto &s : second)
            QTest::newRow(s.protein) << QString::fromUtf8(s.protein) << QString::fromUtf8(s.mw);
    }
    void proteinStandardsSecondSource()
    {
        QFETCH(QString, protein);
        QFETCH(QString, mw);
        int hits = 0;
        for (const QStringList &row : rowsOf(QStringLiteral("Sdspagekits")))
            if (row.at(1) == protein) {
                ++hits;
                QCOMPARE(row.at(2), mw);
            }
        QVERIFY(hits > 0);
    }

    void gelRecipes_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("percent");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("amounts");
        static const QRegularExpression heading(QStringLiteral("^(Resolving|Stacking) gel, ([0-9.]+) ml$"));
        const Table rows = rowsOf(QStringLiteral("Sdspagegels"));
        static const double resolving[] = {5, 7.5, 10, 12.5, 15};
        for (int r = 0; r < rows.size();) {
            const auto m = heading.match(rows.at(r).at(0));
            QVERIFY2(m.hasMatch(), qPrintable(rows.at(r).at(0)));
            const bool stacking = m.captured(1) == QLatin1String("Stacking");
            int end = r + 1;
            while (end < rows.size() && !heading.match(rows.at(end).at(0)).hasMatch())
                ++end;
            for (int col = 1; col <= (stacking ? 1 : 5); ++col) {
                QStringList names, amounts;
                for (int k = r + 1; k < end; ++k) {
                    names << rows.at(k).at(0);
                    amounts << rows.at(k).at(col);
                }
                const double percent = stacking ? 4 : resolving[col - 1];
                QTest::addRow("%s %s ml, %g %%", qPrintable(m.captured(1)), qPrintable(m.captured(2)), percent)
                    << m.captured(2).toDouble() << percent << names << amounts;
            }
            r = end;
        }
    }
    // The components add up to the gel volume, and the acrylamide mix gives the gel its
    // percentage and the Tris stock its buffer strength.
    void gelRecipes()
    {
        QFETCH(double, total);
        QFETCH(double, percent);
        QFETCH(QStringList, names);
        QFETCH(QStringList, amounts);
        QCOMPARE(names.size(), 6);
        double sum = 0, acrylamide = -1, tris = -1;
        for (int k = 0; k < names.size(); ++k) {
            QString unit;
            const auto v = quantity(amounts.at(k), &unit);
            QVERIFY2(v && unit == QLatin1String("ml"), qPrintable(amounts.at(k)));
            sum += *v;
            if (names.at(k) == QLatin1String("30 % acrylamide mix"))
                acrylamide = *v;
            if (names.at(k).contains(QLatin1String("M Tris-HCl")))
                tris = *v * names.at(k).section(QLatin1Char(' '), 0, 0).toDouble();
        }
        QVERIFY2(std::abs(sum - total) <= 0.02, qPrintable(QString::number(sum)));
        QVERIFY2(std::abs(acrylamide * 30 / total - percent) <= 0.02, qPrintable(QString::number(acrylamide)));
        // Laemmli: 0.375 M Tris-HCl pH 8.8 in the resolving gel, 0.125 M pH 6.8 in the stacking gel.
        QVERIFY2(std::abs(tris / total - (percent == 4 ? 0.125 : 0.375)) <= 0.002, qPrintable(QString::number(tris)));
    }

    void solutionQuantities_data()
    {
        QTest::addColumn<double>("volume");
        QTest::addColumn<QStringList>("row");
        static const QRegularExpression heading(QStringLiteral("\\((\\d+) (ml|l)[,)]"));
        for (const char *name : {"Sdspagestain", "Sdspagestock"}) {
            double volume = 0;
            for (const QStringList &row : rowsOf(QString::fromLatin1(name))) {
                if (row.at(1).isEmpty() && row.at(2).isEmpty()) {
                    const auto m = heading.match(row.at(0));
                    volume = m.hasMatch() ? m.captured(1).toDouble() * (m.captured(2) == QLatin1String("l") ? 1000 : 1) : 0;
                    continue;
                }
                if (!row.at(1).isEmpty())
                    QTest::addRow("%s: %s", name, qPrintable(row.at(0))) << volume << row;
            }
        }
    }
    // A concentration and its quantity agree for the solution's volume: % (w/v) is grams and
    // % (v/v) millilitres per 100 ml; a molar concentration is grams by the formula mass, or
    // a share of a stock ("10 % SDS", "1.0 M Tris-HCl") of the stated strength.
    void solutionQuantities()
    {
        QFETCH(double, volume);
        QFETCH(QStringList, row);
        QVERIFY2(volume > 0, "a component without a solution volume above it");
        static const QRegularExpression conc(QStringLiteral("^([0-9.]+) (% \\(w/v\\)|% \\(v/v\\)|M|mM)$"));
        static const QRegularExpression stock(QStringLiteral("^([0-9.]+) (%|M) "));
        static const QHash<QString, QString> formulas{{QStringLiteral("Tris base"), QStringLiteral("C4H11NO3")},
                                                      {QStringLiteral("Glycine"), QStringLiteral("C2H5NO2")},
                                                      {QStringLiteral("Dithiothreitol"), QStringLiteral("C4H10O2S2")}};
        const auto c = conc.match(row.at(1));
        QVERIFY2(c.hasMatch(), qPrintable(row.at(1)));
        const bool molar = c.captured(2).endsWith(QLatin1Char('M'));
        const double strength = c.captured(1).toDouble() / (c.captured(2) == QLatin1String("mM") ? 1000 : 1);
        QString unit;
        const auto q = quantity(row.at(2), &unit);
        QVERIFY2(q, qPrintable(row.at(2)));
        double expected = 0;
        const auto s = stock.match(row.at(0));
        if (s.hasMatch()) {
            QCOMPARE(s.captured(2) == QLatin1String("M"), molar);
            QCOMPARE(unit, QStringLiteral("ml"));
            expected = strength * volume / s.captured(1).toDouble();
        } else if (molar) {
            QVERIFY2(formulas.contains(row.at(0)), qPrintable(row.at(0)));
            bool ok = false;
            expected = strength * volume / 1000 * formulaMass(formulas.value(row.at(0)), &ok);
            QVERIFY(ok);
            QCOMPARE(unit, QStringLiteral("g"));
        } else {
            expected = strength * volume / 100;
            QCOMPARE(unit, c.captured(2).contains(QLatin1String("v/v")) ? QStringLiteral("ml") : QStringLiteral("g"));
        }
        QVERIFY2(std::abs(*q - expected) <= std::max(0.005, expected * 0.005),
                 qPrintable(QStringLiteral("%1 listed, %2 expected").arg(row.at(2)).arg(expected)));
    }
};

QTEST_MAIN(TestBiochemFacts)
#include "tst_biochemfacts.moc"
