// Fact checks of the solvent tables, read straight from the CSV sources. Each check holds
// the data against something that does not come from the same hand: a check digit, the
// formula of the structure, a physical relation between two tables, a published constant.

#include "CsvRows.h"

#include "data/DatabaseBuilder.h"
#include "data/Schema.h"

#include <QtTest>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

using Table = QList<QStringList>; // data rows, cells as the list shows them

QString sourceDir()
{
    return qEnvironmentVariable("LABRIK_SOURCE_DIR");
}

// Through the builder's own reader, so the checks see exactly what the database will hold.
Table rowsOf(const QString &name)
{
    static QHash<QString, Table> cache;
    if (!cache.contains(name)) {
        Table rows;
        Labrik::TableData data;
        QString error;
        const Labrik::TableSchema *schema = Labrik::tableByName(name);
        if (schema && Labrik::readTableCsv(*schema, Labrik::tableCsvPath(sourceDir() + QStringLiteral("/data/tables"), *schema), &data, &error)) {
            for (const QVariantList &row : data.rows) {
                QStringList cells;
                for (const QVariant &v : row)
                    cells << v.toString();
                rows << cells;
            }
        } else {
            qWarning("%s: %s", qPrintable(name), qPrintable(error));
        }
        cache.insert(name, rows);
    }
    return cache.value(name);
}

// A structure list beside the tables ({name, smiles} per row, in its order).
Table structures(const QString &file)
{
    return LabrikTest::readSourceCsv(QStringLiteral("data/") + file).mid(1);
}

// The SMILES beside the solvent table, in its order.
Table solventStructures()
{
    return structures(QStringLiteral("solvents-smiles.csv"));
}

bool isNumber(const QString &s)
{
    bool ok = false;
    s.toDouble(&ok);
    return ok;
}

// Solvents by name, case ignored: lists elsewhere write "water" where the row says "Water".
QHash<QString, QStringList> solventsByName()
{
    QHash<QString, QStringList> byName;
    for (const QStringList &row : rowsOf(QStringLiteral("Solvants")))
        byName.insert(row.at(0).toLower(), row);
    return byName;
}

double elementWeight(const QString &symbol)
{
    static QHash<QString, double> weights;
    if (weights.isEmpty())
        for (const QStringList &row : rowsOf(QStringLiteral("Elements")))
            weights.insert(row.at(1), row.at(3).toDouble());
    return weights.value(symbol, std::nan(""));
}

// Element counts of a SMILES string of the kind the solvent structures use: the organic
// subset with implicit hydrogens, aromatic atoms, bracket atoms, branches, ring closures,
// bond orders (a single bond written out too) and cis/trans marks. Empty for anything it does not understand, so a typo fails.
QHash<QString, int> smilesFormula(const QString &smiles)
{
    struct Atom {
        QString symbol;
        bool aromatic = false;
        bool bracket = false;
        int hydrogens = 0;     // bracket atoms only
        double bondSum = 0;    // in bond orders, aromatic bonds 1.5
    };
    QList<Atom> atoms;
    QList<int> branchStack;
    QHash<int, QPair<int, double>> openRings;
    int previous = -1;
    double pendingBond = 0;
    auto bond = [&](int a, int b, double order) {
        if (order == 0)
            order = atoms[a].aromatic && atoms[b].aromatic ? 1.5 : 1;
        atoms[a].bondSum += order;
        atoms[b].bondSum += order;
    };
    static const QRegularExpression bracketRx(QStringLiteral("^\\[([A-Z][a-z]?|[cnos])(H\\d?)?([+-]\\d?)?\\]"));
    for (int i = 0; i < smiles.size();) {
        const QChar c = smiles.at(i);
        Atom atom;
        bool isAtom = true;
        if (c == u'[') {
            const auto m = bracketRx.match(QStringView(smiles).mid(i));
            if (!m.hasMatch())
                return {};
            atom.symbol = m.captured(1);
            atom.aromatic = atom.symbol.at(0).isLower();
            atom.bracket = true;
            const QString h = m.captured(2);
            atom.hydrogens = h.isEmpty() ? 0 : (h.size() == 1 ? 1 : h.mid(1).toInt());
            i += m.capturedLength();
        } else if (smiles.mid(i, 2) == u"Cl" || smiles.mid(i, 2) == u"Br") {
            atom.symbol = smiles.mid(i, 2);
            i += 2;
        } else if (QStringView(u"BCNOPSFI").contains(c)) {
            atom.symbol = c;
            ++i;
        } else if (QStringView(u"cnos").contains(c)) {
            atom.symbol = c;
            atom.aromatic = true;
            ++i;
        } else {
            isAtom = false;
        }
        if (isAtom) {
            atoms << atom;
            const int index = atoms.size() - 1;
            if (previous >= 0)
                bond(previous, index, pendingBond);
            previous = index;
            pendingBond = 0;
            continue;
        }
        if (c == u'(') {
            branchStack << previous;
        } else if (c == u')') {
            if (branchStack.isEmpty())
                return {};
            previous = branchStack.takeLast();
        } else if (c == u'/' || c == u'\\') {
            // cis/trans marks change no count
        } else if (c == u'-') {
            pendingBond = 1;
        } else if (c == u'=') {
            pendingBond = 2;
        } else if (c == u'#') {
            pendingBond = 3;
        } else if (c.isDigit()) {
            const int ring = c.digitValue();
            if (openRings.contains(ring)) {
                const auto [other, order] = openRings.take(ring);
                bond(other, previous, pendingBond != 0 ? pendingBond : order);
            } else {
                openRings.insert(ring, {previous, pendingBond});
            }
            pendingBond = 0;
        } else {
            return {};
        }
        ++i;
    }
    if (!openRings.isEmpty() || !branchStack.isEmpty())
        return {};
    QHash<QString, int> formula;
    for (const Atom &a : atoms) {
        const QString symbol = a.aromatic ? a.symbol.toUpper() : a.symbol;
        int h = a.hydrogens;
        if (!a.bracket) {
            // Lowest standard valence that holds the bonds, as SMILES defines it.
            static const QHash<QString, QList<int>> valences{
                {u"B"_qs, {3}}, {u"C"_qs, {4}}, {u"N"_qs, {3, 5}}, {u"O"_qs, {2}}, {u"P"_qs, {3, 5}},
                {u"S"_qs, {2, 4, 6}}, {u"F"_qs, {1}}, {u"Cl"_qs, {1}}, {u"Br"_qs, {1}}, {u"I"_qs, {1}}};
            const int bonds = int(std::ceil(a.bondSum - 1e-9));
            h = 0;
            for (int v : valences.value(symbol)) {
                if (v >= bonds) {
                    h = v - bonds;
                    break;
                }
            }
        }
        ++formula[symbol];
        if (h > 0)
            formula[u"H"_qs] += h;
    }
    return formula;
}

// Formula mass with the atomic weights of the element table; NaN where the SMILES is not understood.
double smilesMass(const QString &smiles)
{
    const QHash<QString, int> formula = smilesFormula(smiles);
    if (formula.isEmpty())
        return std::nan("");
    double mass = 0;
    for (auto it = formula.begin(); it != formula.end(); ++it)
        mass += it.value() * elementWeight(it.key());
    return mass;
}

// Nominal mass of the molecular ion: the mass number of each element's most abundant
// isotope (the molecular ion's lightest common isotopologue); 0 where an element is missing.
int nominalMass(const QHash<QString, int> &formula)
{
    static const QHash<QString, int> massNumbers{{u"H"_qs, 1},   {u"B"_qs, 11},  {u"C"_qs, 12},  {u"N"_qs, 14},
                                                 {u"O"_qs, 16},  {u"F"_qs, 19},  {u"Si"_qs, 28}, {u"P"_qs, 31},
                                                 {u"S"_qs, 32},  {u"Cl"_qs, 35}, {u"Br"_qs, 79}, {u"I"_qs, 127}};
    int mass = 0;
    for (auto it = formula.begin(); it != formula.end(); ++it) {
        if (!massNumbers.contains(it.key()))
            return 0;
        mass += it.value() * massNumbers.value(it.key());
    }
    return mass;
}

// The chance of the molecular ion carrying k heavy chlorine/bromine isotopes (37Cl, 81Br)
// relative to none, from the natural abundances 35Cl 75.78 %, 37Cl 24.22 %, 79Br 50.69 %,
// 81Br 49.31 %: the M+2k peak over the M peak.
double halogenRatio(int chlorines, int bromines, int k)
{
    double pattern[16] = {1};
    auto fold = [&pattern](int atoms, double heavyOverLight) {
        for (int a = 0; a < atoms; ++a)
            for (int i = 15; i > 0; --i)
                pattern[i] += pattern[i - 1] * heavyOverLight;
    };
    fold(chlorines, 24.22 / 75.78);
    fold(bromines, 49.31 / 50.69);
    return k < 16 ? pattern[k] : 0;
}

// A mass-spectrum cell: "m/z (intensity)".
const QRegularExpression &peakPattern()
{
    static const QRegularExpression rx(QStringLiteral("^(\\d+) \\((\\d+)\\)$"));
    return rx;
}

// The Masse row of a compound; empty when it has none.
QStringList spectrumOf(const QString &name)
{
    const Table rows = rowsOf(QStringLiteral("Masse"));
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const QStringList &r) { return r.at(0) == name; });
    return row == rows.end() ? QStringList() : *row;
}

// What is wrong with one spectrum of a structure with the element counts `formula`; empty
// when nothing is. Cells: up to ten peaks as "m/z (intensity)", strongest first, base peak
// 100, each m/z once, no gap. No peak lies above the molecular ion M but its isotope peaks
// (up to two mass units per chlorine or bromine, two for 13C and the like); such a peak
// comes with M itself (below three halogens, where M+2 cannot outrun M); and with chlorine
// or bromine, M+2 and M+4 stand to M as the isotopes give (within a quarter, plus the
// rounding to whole per cent). Ten peaks, unless the molecule is too small to give ten ions
// (three heavy atoms or fewer): a shorter list is a scan cut short in range or intensity.
// A peak that rounds to 0 % is not shown.
QString spectrumFault(const QHash<QString, int> &formula, const QStringList &cells)
{
    QMap<int, int> peaks;
    int last = 100;
    bool ended = false;
    for (int k = 0; k < cells.size(); ++k) {
        const QString &cell = cells.at(k);
        if (cell.isEmpty()) {
            ended = true;
            continue;
        }
        if (ended)
            return QStringLiteral("a peak after an empty cell");
        const auto m = peakPattern().match(cell);
        if (!m.hasMatch())
            return QStringLiteral("not m/z (intensity): ") + cell;
        const int mz = m.captured(1).toInt();
        const int intensity = m.captured(2).toInt();
        if (k == 0 && intensity != 100)
            return QStringLiteral("base peak not 100");
        if (intensity == 0)
            return QStringLiteral("m/z %1 at 0 %: below what the table shows").arg(mz);
        if (intensity > last)
            return QStringLiteral("intensities not descending");
        if (peaks.contains(mz))
            return QStringLiteral("m/z %1 twice").arg(mz);
        last = intensity;
        peaks.insert(mz, intensity);
    }
    if (peaks.isEmpty())
        return QStringLiteral("no peak");
    const int molecular = nominalMass(formula);
    const int chlorines = formula.value(u"Cl"_qs);
    const int bromines = formula.value(u"Br"_qs);
    const int halogens = chlorines + bromines;
    const int highest = peaks.lastKey();
    if (highest > molecular + 2 * halogens + 2)
        return QStringLiteral("highest m/z %1 above M = %2").arg(highest).arg(molecular);
    if (highest > molecular && halogens < 3 && !peaks.contains(molecular))
        return QStringLiteral("highest m/z %1 without the molecular ion %2").arg(highest).arg(molecular);
    const int parent = peaks.value(molecular);
    if (halogens > 0 && parent >= 10) {
        for (int k : {1, 2}) {
            const double expected = parent * halogenRatio(chlorines, bromines, k);
            const int seen = peaks.value(molecular + 2 * k);
            if (expected < 5 && seen == 0)
                continue; // too weak to be among the ten
            if (std::abs(seen - expected) > 0.25 * expected + 2)
                return QStringLiteral("M+%1 at %2, the isotopes give %3").arg(2 * k).arg(seen).arg(expected, 0, 'f', 0);
        }
    }
    int heavyAtoms = 0;
    for (auto it = formula.begin(); it != formula.end(); ++it)
        if (it.key() != u"H"_qs && it.key() != u"D"_qs)
            heavyAtoms += it.value();
    if (peaks.size() < 10 && heavyAtoms > 3)
        return QStringLiteral("%1 peaks: not a whole spectrum").arg(peaks.size());
    return {};
}

bool casCheckDigitOk(const QString &cas)
{
    static const QRegularExpression rx(QStringLiteral("^(\\d{2,7})-(\\d{2})-(\\d)$"));
    const auto m = rx.match(cas);
    if (!m.hasMatch())
        return false;
    const QString digits = m.captured(1) + m.captured(2);
    int sum = 0;
    for (int k = 0; k < digits.size(); ++k)
        sum += (k + 1) * digits.at(digits.size() - 1 - k).digitValue();
    return sum % 10 == m.captured(3).toInt();
}

// A chemical-shift cell: a number, or a range "7.1-7.3" where the papers give one.
bool shiftInRange(const QString &cell, double lo, double hi)
{
    for (const QString &part : cell.split(QLatin1Char('-'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const double v = part.toDouble(&ok);
        if (!ok || v < lo || v > hi)
            return false;
    }
    return true;
}

QStringList splitList(const QString &text)
{
    QStringList out;
    for (const QString &item : text.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        out << item.trimmed().toLower();
    return out;
}

} // namespace

class TestSolventFacts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!sourceDir().isEmpty(), "LABRIK_SOURCE_DIR is not set");
        QVERIFY(!rowsOf(QStringLiteral("Solvants")).isEmpty());
        QVERIFY(!solventStructures().isEmpty());
        QVERIFY(!rowsOf(QStringLiteral("Elements")).isEmpty());
    }

    void solventCasNumbers()
    {
        for (const QStringList &row : rowsOf(QStringLiteral("Solvants"))) {
            const QString cas = row.at(5);
            if (!cas.isEmpty())
                QVERIFY2(casCheckDigitOk(cas), qPrintable(row.at(0) + QLatin1String(": ") + cas));
        }
    }

    // The molar mass must be the formula mass of the structure the picture is drawn from.
    void solventMolarMassesMatchStructures()
    {
        const Table smiles = solventStructures();
        const Table rows = rowsOf(QStringLiteral("Solvants"));
        QCOMPARE(smiles.size(), rows.size());
        for (int r = 0; r < rows.size(); ++r) {
            const QStringList &row = rows.at(r);
            QCOMPARE(smiles.at(r).at(0), row.at(0));
            const QString structure = smiles.at(r).at(1);
            if (structure.isEmpty()) {
                QVERIFY2(row.at(1).isEmpty(), qPrintable(row.at(0) + QLatin1String(": a mass without a structure")));
                continue;
            }
            const double mass = smilesMass(structure);
            QVERIFY2(std::isfinite(mass), qPrintable(row.at(0) + QLatin1String(": SMILES not understood")));
            QVERIFY2(std::abs(row.at(1).toDouble() - mass) <= 0.01,
                     qPrintable(QStringLiteral("%1: %2 g/mol, structure %3").arg(row.at(0), row.at(1)).arg(mass, 0, 'f', 3)));
        }
    }

    void solventMassParser_data()
    {
        QTest::addColumn<QString>("smiles");
        QTest::addColumn<double>("mass");
        // Independent formula masses from the CIAAW weights, to keep the parser honest.
        QTest::newRow("water") << u"O"_qs << 18.015;
        QTest::newRow("benzene, aromatic") << u"c1ccccc1"_qs << 78.114;
        QTest::newRow("pyridine, aromatic N") << u"c1ccncc1"_qs << 79.102;
        QTest::newRow("nitromethane, charges") << u"C[N+](=O)[O-]"_qs << 61.040;
        QTest::newRow("DMSO, S valence") << u"CS(C)=O"_qs << 78.13;
        QTest::newRow("HMPA, P valence") << u"CN(C)P(=O)(N(C)C)N(C)C"_qs << 179.204;
        QTest::newRow("acetonitrile, triple bond") << u"CC#N"_qs << 41.053;
        QTest::newRow("biphenyl, single bond written out") << u"c1ccc(-c2ccccc2)cc1"_qs << 154.212;
        QTest::newRow("methyl oleate, cis/trans marks") << u"CCCCCCCC/C=C\\CCCCCCCC(=O)OC"_qs << 296.495;
        QTest::newRow("tetramethylsilane, bracket atom") << u"C[Si](C)(C)C"_qs << 88.225;
        QTest::newRow("unclosed ring") << u"C1CC"_qs << std::nan("");
    }
    void solventMassParser()
    {
        QFETCH(QString, smiles);
        QFETCH(double, mass);
        const double got = smilesMass(smiles);
        if (std::isnan(mass))
            QVERIFY(std::isnan(got));
        else
            QVERIFY2(std::abs(got - mass) < 0.005, qPrintable(QString::number(got, 'f', 4)));
    }

    void solventPhysicalRanges()
    {
        QSet<QString> names;
        for (const QStringList &row : rowsOf(QStringLiteral("Solvants"))) {
            const QString name = row.at(0);
            QVERIFY2(!names.contains(name.toLower()), qPrintable(QLatin1String("twice: ") + name));
            names.insert(name.toLower());
            bool okM = false, okB = false;
            const double melt = row.at(3).toDouble(&okM), boil = row.at(4).toDouble(&okB);
            if (okM && okB)
                QVERIFY2(melt < boil, qPrintable(name));
            if (!row.at(2).isEmpty()) {
                const double density = row.at(2).toDouble();
                QVERIFY2(density > 0.55 && density < 2.0, qPrintable(name + QLatin1String(": density")));
            }
            if (!row.at(6).isEmpty()) {
                const double n = row.at(6).toDouble();
                QVERIFY2(n > 1.25 && n < 1.70, qPrintable(name + QLatin1String(": refractive index")));
            }
            for (int k : {1, 2, 3, 6})
                QVERIFY2(row.at(k).isEmpty() || isNumber(row.at(k)), qPrintable(name));
        }
    }

    // Values a reader had found wrong against the Handbook: the refractive index at 20 degC (not
    // the 25 degC value), and melting points; printed as the Handbook prints them.
    void handbookValues_data()
    {
        QTest::addColumn<QString>("solvent");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("value");
        QTest::newRow("heptane n20") << u"Heptane"_qs << 6 << u"1.3876"_qs;
        QTest::newRow("cyclohexane n20") << u"Cyclohexane"_qs << 6 << u"1.4262"_qs;
        QTest::newRow("diglyme melting point") << u"Diglyme"_qs << 3 << u"-64"_qs;
        QTest::newRow("acetic anhydride density, trailing zero") << u"Acetic anhydride"_qs << 2 << u"1.0820"_qs;
    }

    void handbookValues()
    {
        QFETCH(QString, solvent);
        QFETCH(int, column);
        QFETCH(QString, value);
        const QStringList row = solventsByName().value(solvent.toLower());
        QVERIFY2(!row.isEmpty(), qPrintable(solvent));
        QCOMPARE(row.at(column), value);
    }

    // The export gives these four cuts no picture; they must be spelt as it spells them.
    void petroleumEtherCuts()
    {
        const auto byName = solventsByName();
        for (const char *cut : {"30-40", "40-60", "50-70", "60-80"}) {
            const QString name = QStringLiteral("Petroleum ether (%1 \u00B0C)").arg(QLatin1String(cut));
            const QStringList row = byName.value(name.toLower());
            QVERIFY2(!row.isEmpty() && row.at(0) == name, qPrintable(name));
            QCOMPARE(row.at(4), QLatin1String(cut));
        }
    }

    void residualSolventSignals_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("column");
        QTest::addColumn<double>("shift");
        // The residual signals of the deuterated solvents (Gottlieb et al. 1997).
        QTest::newRow("CHCl3 in CDCl3") << u"RMN1H"_qs << 3 << 7.26;
        QTest::newRow("acetone-d5") << u"RMN1H"_qs << 4 << 2.05;
        QTest::newRow("DMSO-d5") << u"RMN1H"_qs << 5 << 2.50;
        QTest::newRow("C6D5H") << u"RMN1H"_qs << 6 << 7.16;
        QTest::newRow("CD2HCN") << u"RMN1H"_qs << 7 << 1.94;
        QTest::newRow("CD2HOD") << u"RMN1H"_qs << 8 << 3.31;
        QTest::newRow("HDO") << u"RMN1H"_qs << 9 << 4.79;
        QTest::newRow("CDCl3") << u"RMN13C"_qs << 2 << 77.16;
        QTest::newRow("acetone-d6 CD3") << u"RMN13C"_qs << 3 << 29.84;
        QTest::newRow("DMSO-d6") << u"RMN13C"_qs << 4 << 39.52;
        QTest::newRow("C6D6") << u"RMN13C"_qs << 5 << 128.06;
        QTest::newRow("CD3CN CD3") << u"RMN13C"_qs << 6 << 1.32;
        QTest::newRow("CD3OD") << u"RMN13C"_qs << 7 << 49.00;
    }
    void residualSolventSignals()
    {
        QFETCH(QString, table);
        QFETCH(int, column);
        QFETCH(double, shift);
        const Table rows = rowsOf(table);
        QVERIFY(!rows.isEmpty());
        QVERIFY(rows.first().at(0).startsWith(QLatin1String("Solvent")));
        QVERIFY(isNumber(rows.first().at(column)));
        QCOMPARE(rows.first().at(column).toDouble(), shift);
    }

    void nmrTableForm_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("firstShift");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::newRow("1H") << u"RMN1H"_qs << 3 << -1.0 << 13.0;
        QTest::newRow("13C") << u"RMN13C"_qs << 2 << -5.0 << 230.0;
    }
    // Every row names its signal (the export drops rows that do not), every compound once,
    // and every shift is in the nucleus's range.
    void nmrTableForm()
    {
        QFETCH(QString, table);
        QFETCH(int, firstShift);
        QFETCH(double, low);
        QFETCH(double, high);
        const Table rows = rowsOf(table);
        QVERIFY(!rows.isEmpty());
        QVERIFY(!rows.first().at(0).isEmpty());
        QSet<QString> compounds;
        for (const QStringList &row : rows) {
            const QString at = row.at(0) + QLatin1Char('/') + row.at(1);
            QVERIFY2(!row.at(1).isEmpty(), qPrintable(at));
            if (!row.at(0).isEmpty()) {
                QVERIFY2(!compounds.contains(row.at(0)), qPrintable(row.at(0)));
                compounds.insert(row.at(0));
            }
            for (int k = firstShift; k < firstShift + 7; ++k)
                QVERIFY2(row.at(k).isEmpty() || shiftInRange(row.at(k), low, high),
                         qPrintable(at + QLatin1String(": ") + row.at(k)));
        }
    }

    // A deuterated solvent's signal lies within the isotope shift of its protio compound.
    void nmrIsotopeShifts_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("protio");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("1H CDCl3") << u"RMN1H"_qs << 3 << u"Chloroform"_qs << 0.05;
        QTest::newRow("1H acetone-d6") << u"RMN1H"_qs << 4 << u"Acetone"_qs << 0.05;
        QTest::newRow("1H C6D6") << u"RMN1H"_qs << 6 << u"Benzene"_qs << 0.05;
        QTest::newRow("1H CD3CN") << u"RMN1H"_qs << 7 << u"Acetonitrile"_qs << 0.05;
        QTest::newRow("1H CD3OD") << u"RMN1H"_qs << 8 << u"Methanol"_qs << 0.05;
        QTest::newRow("13C CDCl3") << u"RMN13C"_qs << 2 << u"Chloroform"_qs << 1.0;
        QTest::newRow("13C acetone-d6") << u"RMN13C"_qs << 3 << u"Acetone"_qs << 1.0;
        QTest::newRow("13C C6D6") << u"RMN13C"_qs << 5 << u"Benzene"_qs << 1.0;
        QTest::newRow("13C CD3CN") << u"RMN13C"_qs << 6 << u"Acetonitrile"_qs << 1.0;
        QTest::newRow("13C CD3OD") << u"RMN13C"_qs << 7 << u"Methanol"_qs << 1.0;
    }
    void nmrIsotopeShifts()
    {
        QFETCH(QString, table);
        QFETCH(int, column);
        QFETCH(QString, protio);
        QFETCH(double, tolerance);
        const Table rows = rowsOf(table);
        QList<double> solvent, compound;
        QString current;
        for (const QStringList &row : rows) {
            if (!row.at(0).isEmpty())
                current = row.at(0);
            if (row.at(column).isEmpty())
                continue;
            if (current.startsWith(QLatin1String("Solvent")))
                solvent << row.at(column).toDouble();
            else if (current == protio)
                compound << row.at(column).toDouble();
        }
        QVERIFY(!solvent.isEmpty());
        QVERIFY(!compound.isEmpty());
        for (double s : solvent) {
            bool near = false;
            for (double c : compound)
                near = near || std::abs(s - c) <= tolerance;
            QVERIFY2(near, qPrintable(QString::number(s)));
        }
    }

    void miscibility()
    {
        const auto solvents = solventsByName();
        QHash<QString, QStringList> lists;
        const Table rows = rowsOf(QStringLiteral("Miscibilite"));
        QVERIFY(!rows.isEmpty());
        for (const QStringList &row : rows) {
            const QString name = row.at(0).toLower();
            QVERIFY2(solvents.contains(name), qPrintable(row.at(0) + QLatin1String(" is not in Solvants")));
            QVERIFY2(!lists.contains(name), qPrintable(row.at(0)));
            lists.insert(name, splitList(row.at(3)));
            if (!row.at(1).isEmpty()) {
                const double p = row.at(1).toDouble();
                // Snyder's scale runs from the alkanes (0) to water (10.2).
                QVERIFY2(isNumber(row.at(1)) && p >= 0 && p <= 10.2, qPrintable(row.at(0)));
            }
            if (!row.at(2).isEmpty()) {
                const double s = row.at(2).toDouble();
                QVERIFY2(isNumber(row.at(2)) && s > 0 && s <= 100, qPrintable(row.at(0)));
                // Whatever dissolves only in part separates from water.
                if (name != QLatin1String("water"))
                    QVERIFY2((s < 100) == lists.value(name).contains(u"water"_qs),
                             qPrintable(row.at(0) + QLatin1String(": solubility against the water entry")));
            }
        }
        for (auto it = lists.cbegin(); it != lists.cend(); ++it) {
            for (const QString &other : it.value()) {
                QVERIFY2(solvents.contains(other), qPrintable(other + QLatin1String(" is not in Solvants")));
                QVERIFY2(other != it.key(), qPrintable(other));
                // Immiscibility is mutual: where both solvents have a row, both name the other.
                if (lists.contains(other))
                    QVERIFY2(lists.value(other).contains(it.key()),
                             qPrintable(QStringLiteral("%1 / %2").arg(it.key(), other)));
            }
        }
    }

    // Drying advice that would start a fire or destroy the solvent is a fault, not a gap.
    void dryingAgentsAreSafe()
    {
        const auto solvents = solventsByName();
        static const QRegularExpression alkaliMetal(QStringLiteral("\\b(sodium|potassium|lithium)\\b(?! (hydroxide|carbonate|sulfate|oxide))"),
                                                    QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression halogenated(QStringLiteral("chlor|brom|iod|fluor"), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression protic(QStringLiteral("anol$|acid|amine|pyridine|piperidine|acetone|butanone|ketone|water"),
                                               QRegularExpression::CaseInsensitiveOption);
        const Table rows = rowsOf(QStringLiteral("Dessiccation"));
        QVERIFY(!rows.isEmpty());
        QSet<QString> seen;
        for (const QStringList &row : rows) {
            QVERIFY2(solvents.contains(row.at(0).toLower()), qPrintable(row.at(0) + QLatin1String(" is not in Solvants")));
            QVERIFY2(!seen.contains(row.at(0)), qPrintable(row.at(0)));
            seen.insert(row.at(0));
            QVERIFY2(!row.at(1).isEmpty(), qPrintable(row.at(0)));
            const QString agents = row.at(1);
            if (halogenated.match(row.at(0)).hasMatch() || row.at(0) == QLatin1String("Chloroform"))
                QVERIFY2(!alkaliMetal.match(agents).hasMatch(), qPrintable(row.at(0) + QLatin1String(": alkali metal with a halogenated solvent")));
            if (protic.match(row.at(0)).hasMatch())
                QVERIFY2(!agents.contains(QLatin1String("phosphorus pentoxide"), Qt::CaseInsensitive)
                             && !alkaliMetal.match(agents).hasMatch(),
                         qPrintable(row.at(0) + QLatin1String(": an agent that reacts with the solvent")));
        }
    }

    // A slush bath sits at the melting point of its solvent; a dry-ice bath at that melting
    // point too, unless the solvent stays liquid down to the sublimation point of CO2.
    void coolingBaths()
    {
        const auto solvents = solventsByName();
        const Table rows = rowsOf(QStringLiteral("Refrigeration"));
        QVERIFY(!rows.isEmpty());
        const double dryIce = -78.5; // sublimation point of CO2 at 101.325 kPa
        double nitrogenBoils = std::nan("");
        for (const QStringList &row : rowsOf(QStringLiteral("Elements")))
            if (row.at(1) == QLatin1String("N"))
                nitrogenBoils = row.at(7).toDouble();
        int related = 0;
        for (const QStringList &row : rows) {
            const QString mixture = row.at(0);
            QVERIFY2(isNumber(row.at(1)), qPrintable(mixture));
            const double t = row.at(1).toDouble();
            QVERIFY2(t >= nitrogenBoils - 0.5, qPrintable(mixture + QLatin1String(": colder than liquid nitrogen")));
            if (mixture == QLatin1String("Liquid N2")) {
                QVERIFY(std::abs(t - nitrogenBoils) <= 0.5);
                continue;
            }
            const int slash = mixture.indexOf(QLatin1String(" / "));
            QVERIFY2(slash > 0, qPrintable(mixture));
            const QString coolant = mixture.left(slash);
            const QStringList solvent = solvents.value(mixture.mid(slash + 3).toLower());
            if (coolant == QLatin1String("Liquid N2") || coolant == QLatin1String("Dry ice")) {
                QVERIFY2(!solvent.isEmpty() && isNumber(solvent.at(3)), qPrintable(mixture + QLatin1String(": no melting point to hold it to")));
                const double melt = solvent.at(3).toDouble();
                if (coolant == QLatin1String("Dry ice") && melt < dryIce)
                    QVERIFY2(t >= dryIce - 1 && t <= dryIce + 8, qPrintable(mixture));
                else
                    QVERIFY2(std::abs(t - melt) <= 3, qPrintable(QStringLiteral("%1: %2, melting point %3").arg(mixture).arg(t).arg(melt)));
                ++related;
            } else if (mixture == QLatin1String("Ice / water")) {
                QCOMPARE(t, solvents.value(u"water"_qs).at(3).toDouble());
            } else {
                QVERIFY2(coolant == QLatin1String("Ice") && t < 0, qPrintable(mixture));
            }
        }
        QVERIFY(related > 0);
    }

    // Every spectrum belongs to a structure (a solvent's, or one of the list beside the
    // table) and passes the rules of spectrumFault.
    void massSpectra()
    {
        const Table rows = rowsOf(QStringLiteral("Masse"));
        if (rows.isEmpty())
            QSKIP("no mass spectra yet");
        QVERIFY(rows.size() <= 200);
        QHash<QString, QString> smiles;
        for (const QString &file : {QStringLiteral("solvents-smiles.csv"), QStringLiteral("massspectra-smiles.csv")})
            for (const QStringList &s : structures(file))
                smiles.insert(s.at(0), s.at(1));
        QSet<QString> names;
        for (const QStringList &row : rows) {
            const QString name = row.at(0);
            QVERIFY2(!name.isEmpty(), "a spectrum without a name");
            QVERIFY2(!names.contains(name), qPrintable(name + QLatin1String(": twice")));
            names.insert(name);
            const QHash<QString, int> formula = smilesFormula(smiles.value(name));
            QVERIFY2(nominalMass(formula) > 0, qPrintable(name + QLatin1String(": no structure to hold the spectrum to")));
            const QString fault = spectrumFault(formula, row.mid(1));
            QVERIFY2(fault.isEmpty(), qPrintable(name + QLatin1String(": ") + fault));
        }
    }

    // The rules catch what they are meant to: each faulty spectrum here breaks one of them.
    void massSpectrumFaults_data()
    {
        QTest::addColumn<QString>("smiles");
        QTest::addColumn<QString>("peaks"); // the cells, separated by "|"
        QTest::addColumn<QString>("fault"); // the start of the fault found; empty: sound
        // Dichloromethane, M 84 (two chlorines: M+2 0.64 and M+4 0.10 times M).
        const QString dcm = u"49 (100)|84 (58)|86 (37)|51 (31)|47 (13)|48 (7)|88 (6)"_qs;
        QTest::newRow("dichloromethane") << u"ClCCl"_qs << dcm << QString();
        QTest::newRow("lost digit in M+2") << u"ClCCl"_qs << u"49 (100)|84 (60)|51 (31)|47 (13)|88 (6)|86 (4)"_qs
                                          << u"M+2 at 4"_qs;
        QTest::newRow("M+2 missing") << u"ClCCl"_qs << u"49 (100)|84 (58)|51 (31)|47 (13)"_qs << u"M+2 at 0"_qs;
        // Bromomethane: 79Br and 81Br almost one to one; CH2(81Br)+ at 95 lies above M.
        QTest::newRow("bromomethane") << u"CBr"_qs << u"94 (100)|96 (94)|79 (12)|95 (11)|93 (9)"_qs << QString();
        // JP000968 lists its tenth peak as 82 (0).
        QTest::newRow("zero-intensity peak") << u"CBr"_qs << u"94 (100)|96 (89)|93 (22)|79 (21)|81 (21)|82 (0)"_qs
                                             << u"m/z 82 at 0 %"_qs;
        // o-Xylene, M 106.
        QTest::newRow("xylene") << u"Cc1ccccc1C"_qs
                                << u"91 (100)|106 (34)|105 (15)|39 (13)|77 (13)|51 (11)|65 (9)|79 (8)|92 (7)|78 (7)"_qs
                                << QString();
        // Vinyl acetate's only record: four peaks of a molecule that gives many more.
        QTest::newRow("partial scan") << u"C=COC(C)=O"_qs << u"43 (100)|86 (11)|42 (6)|44 (3)"_qs
                                      << u"4 peaks: not a whole"_qs;
        QTest::newRow("above the isotope peaks") << u"Cc1ccccc1C"_qs << u"91 (100)|106 (60)|109 (5)"_qs
                                                 << u"highest m/z 109"_qs;
        QTest::newRow("isotope peak without M") << u"Cc1ccccc1C"_qs << u"91 (100)|105 (25)|107 (5)"_qs
                                                << u"highest m/z 107 without"_qs;
        QTest::newRow("base not 100") << u"Cc1ccccc1C"_qs << u"91 (99)|106 (60)"_qs << u"base peak"_qs;
        QTest::newRow("not descending") << u"Cc1ccccc1C"_qs << u"91 (100)|105 (25)|106 (60)"_qs << u"intensities"_qs;
        QTest::newRow("m/z twice") << u"Cc1ccccc1C"_qs << u"91 (100)|106 (60)|91 (5)"_qs << u"m/z 91 twice"_qs;
        QTest::newRow("gap") << u"Cc1ccccc1C"_qs << u"91 (100)||106 (60)"_qs << u"a peak after"_qs;
        QTest::newRow("format") << u"Cc1ccccc1C"_qs << u"91(100)|106 (60)"_qs << u"not m/z (intensity)"_qs;
        QTest::newRow("no peak") << u"Cc1ccccc1C"_qs << QString() << u"no peak"_qs;
    }

    void massSpectrumFaults()
    {
        QFETCH(QString, smiles);
        QFETCH(QString, peaks);
        QFETCH(QString, fault);
        QStringList cells = peaks.split(u'|');
        while (cells.size() < 10)
            cells << QString();
        const QString found = spectrumFault(smilesFormula(smiles), cells);
        if (fault.isEmpty())
            QVERIFY2(found.isEmpty(), qPrintable(found));
        else
            QVERIFY2(found.startsWith(fault), qPrintable(found));
    }

    // The base peaks of the common solvents at 70 eV, as the review of their MassBank records
    // expects them from the NIST standard spectra (SRD 69): a second source beside the records.
    void massSpectraBasePeaks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("base");
        const QList<QPair<const char *, const char *>> bases{
            {"Acetone", "43"}, {"Toluene", "91"}, {"Benzene", "78"}, {"Methanol", "31"}, {"Chloroform", "83"},
            {"Dichloromethane", "49"}, {"Ethanol", "31"}, {"Acetonitrile", "41"}, {"Hexane", "57"},
            {"Ethyl acetate", "43"}, {"Tetrahydrofuran", "42"}, {"Dimethyl sulfoxide", "63"},
            {"Diethyl ether", "31"}, {"Pyridine", "79"}, {"Cyclohexane", "56"}};
        for (const auto &[name, base] : bases)
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(base);
    }

    void massSpectraBasePeaks()
    {
        QFETCH(QString, name);
        QFETCH(QString, base);
        const QStringList row = spectrumOf(name);
        QVERIFY2(!row.isEmpty(), qPrintable(name + QLatin1String(": no spectrum")));
        QCOMPARE(row.at(1), base + QLatin1String(" (100)"));
    }

    // Peaks on which the compound's agreeing MassBank records concur (intensity range in per
    // cent, 0 for a peak that must be missing from the ten), so a spectrum taken from a record
    // that lost one of them, or mislabelled it, shows here. Each row names those records.
    void massSpectraPeaks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mz");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        auto row = [](const char *tag, const char *name, int mz, int low, int high) {
            QTest::newRow(tag) << QString::fromUtf8(name) << mz << low << high;
        };
        // M+ 106: JP001672 33 %; JP000961 lost it (92 and 105 but no 106).
        row("ethylbenzene M+", "Ethylbenzene", 106, 20, 50);
        // M+ 194: 7-13 % in JP001838, JP003303, JP004948, JP008511; the NILU record lost it.
        row("dimethyl phthalate M+", "Dimethyl phthalate", 194, 5, 15);
        // Base 120 (M-H) and M+ 121 at 75-78 % in JP003986 and JP007684; phenyl 77 at 34 %
        // in JP007684, where JP003986 (8 peaks) has 2 %.
        row("N,N-dimethylaniline base", "N,N-Dimethylaniline", 120, 100, 100);
        row("N,N-dimethylaniline M+", "N,N-Dimethylaniline", 121, 60, 90);
        row("N,N-dimethylaniline 77", "N,N-Dimethylaniline", 77, 15, 50);
        // C3H5+ 41 at 24-75 % in JP000910 and JP006603; JP002241 wrote it as 40.
        row("camphor base", "Camphor", 95, 100, 100);
        row("camphor 41", "Camphor", 41, 20, 100);
        row("camphor no 40", "Camphor", 40, 0, 0);
        // Base 29 and 133 at 29-41 % in JP007668 and JP009003; JP004008 has base 115, 133 at 6 %.
        row("diethyl malonate base", "Diethyl malonate", 29, 100, 100);
        row("diethyl malonate 133", "Diethyl malonate", 133, 20, 50);
        // M+ 166 (C2 35Cl3 37Cl) as base with 164 and 168 as the isotopes give them (JP008792).
        row("tetrachloroethylene base", "Tetrachloroethylene", 166, 100, 100);
        // Laboratory liquids that outrank the GC standards: base 105 with M+ 120 in three 70 eV
        // records each (mesitylene JP004703, JP007130, JP007669: 120 at 50-68 %; cumene
        // JP001537, JP001676, JP007127: 120 at 24-26 %).
        row("mesitylene M+", "Mesitylene", 120, 45, 75);
        row("cumene M+", "Cumene", 120, 20, 30);
        // Isopentane: 57 (C4H9+) at 58 % and no 58 in JP010755 (the 20 eV JP010774: 57 at
        // 65 %, 58 at 3 %); JP005856 wrote 55-57 as 56-58.
        row("isopentane 57", "Isopentane", 57, 40, 70);
        row("isopentane no 58", "Isopentane", 58, 0, 0);
        // 1-Methylnaphthalene: none of JP007134, JP006790, JP010753 lists 43, 57 or 69, which
        // JP001585 has at 13-16 %.
        row("1-methylnaphthalene no 43", "1-Methylnaphthalene", 43, 0, 0);
        row("1-methylnaphthalene no 69", "1-Methylnaphthalene", 69, 0, 0);
        // Triethyl phosphate: 29 at 35 % in JP008345 and JP003582; JP003246 lists nothing
        // below m/z 81.
        row("triethyl phosphate 29", "Triethyl phosphate", 29, 20, 50);
        // Cyclopentene: 41 (C3H5+) at 15 % in JP006780, lost from JP005996's ten (down to 3 %).
        row("cyclopentene 41", "Cyclopentene", 41, 10, 25);
    }

    // Compounds whose only record the checks do not let through: propylene oxide's JP003535
    // holds air (m/z 28, 32, 14 as N2+, O2+, N+) and no second record agrees.
    void massSpectraLeftOut()
    {
        for (const char *name : {"Propylene oxide"})
            QVERIFY2(spectrumOf(QString::fromUtf8(name)).isEmpty(), name);
    }

    void massSpectraPeaks()
    {
        QFETCH(QString, name);
        QFETCH(int, mz);
        QFETCH(int, low);
        QFETCH(int, high);
        const QStringList row = spectrumOf(name);
        QVERIFY2(!row.isEmpty(), qPrintable(name + QLatin1String(": no spectrum")));
        int intensity = 0;
        for (const QString &cell : row.mid(1)) {
            const auto m = peakPattern().match(cell);
            if (m.hasMatch() && m.captured(1).toInt() == mz)
                intensity = m.captured(2).toInt();
        }
        QVERIFY2(intensity >= low && intensity <= high,
                 qPrintable(QStringLiteral("%1: m/z %2 at %3, expected %4 to %5").arg(name).arg(mz).arg(intensity).arg(low).arg(high)));
    }

};

QTEST_MAIN(TestSolventFacts)
#include "tst_solventfacts.moc"
