// Checks of the spectroscopy lists against the chart data they are drawn from
// (data/spectro/*.csv): every list entry has its chart lines in list order and under the
// picture number the viewer derives from its position, every shift and band lies on the
// chart's scale with the lower limit first, the overview charts span exactly the entries of
// their classes, each measured shift lies within the textbook range of its motif, the IR
// bond colour class fits the bond, the bond table is the chart bands heading by heading, and
// the measured bars agree with the motif check computed apart from them.
#include "CsvRows.h"

#include "data/Schema.h"

#include <QtTest>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <cmath>
#include <utility>

namespace {

using Table = LabrikTest::CsvRows; // row 0 = header
using LabrikTest::readSourceCsv;

Table table(const QString &name)
{
    return LabrikTest::readTableSource(name);
}

// Chart data and sources beside the tables.
Table chart(const QString &name)
{
    return readSourceCsv(QStringLiteral("data/spectro/") + name + QStringLiteral(".csv"));
}

// Chart data lines with columns by header name.
struct Line {
    QHash<QString, QString> f;
    QString operator[](const char *column) const { return f.value(QString::fromLatin1(column)); }
    double num(const char *column) const { return (*this)[column].toDouble(); }
};

QList<Line> lines(const Table &t)
{
    QList<Line> out;
    for (int r = 1; r < t.size(); ++r) {
        Line l;
        for (int c = 0; c < t.first().size() && c < t.at(r).size(); ++c)
            l.f.insert(t.first().at(c), t.at(r).at(c));
        out << l;
    }
    return out;
}

QSet<QString> sourceCodes()
{
    QSet<QString> codes;
    const Table t = chart(u"sources"_qs);
    for (int r = 1; r < t.size(); ++r)
        codes << t.at(r).at(0);
    return codes;
}

// Lines computed from the shift database cite it by its code.
bool fromDatabase(const Line &l)
{
    return l["sources"].split(u';').contains(u"nmrshiftdb2"_qs);
}

bool isNumber(const QString &s)
{
    bool ok = false;
    s.toDouble(&ok);
    return ok;
}

// Legend class of an element bonded to carbon or hydrogen, as the colour legend groups them.
QString partnerClassOf(const QString &element)
{
    static const QHash<QString, QString> classes{
        {u"O"_qs, u"O"_qs}, {u"N"_qs, u"N"_qs}, {u"P"_qs, u"PI"_qs}, {u"I"_qs, u"PI"_qs},
        {u"Br"_qs, u"Br"_qs}, {u"Cl"_qs, u"Cl"_qs}, {u"S"_qs, u"SF"_qs}, {u"F"_qs, u"SF"_qs}};
    return classes.value(element, u"other"_qs);
}

// The elements of a bond formula such as "C–H", "=C–H", "C≡N", "N=C=O" or "P–O–C".
QStringList bondElements(const QString &bond)
{
    static const QRegularExpression element(QStringLiteral("^[A-Z][a-z]?$"));
    QStringList out;
    const QStringList parts = bond.split(QRegularExpression(QStringLiteral("[–=≡]")), Qt::SkipEmptyParts);
    for (const QString &p : parts)
        out << (element.match(p).hasMatch() ? p : QString());
    return out;
}

// The OH/NH overview shows the common kinds of OH and NH, each spanning the measured bars
// of its entries (the O–H and N–H classes as a whole reach across most of the scale).
const QString ohNhOverview = u"Overview: OH and NH"_qs;

QList<std::pair<QString, QStringList>> ohNhGroups()
{
    return {
        {u"alcohol O–H"_qs, {u"R–OH (alcohol)"_qs, u"OH, primary alcohol (CH2OH)"_qs, u"OH, secondary alcohol"_qs,
                             u"OH, tertiary alcohol"_qs}},
        {u"phenol O–H"_qs, {u"Ar–OH (phenol)"_qs}},
        {u"carboxylic acid O–H"_qs, {u"COOH (carboxylic acid)"_qs}},
        {u"amine N–H, alkyl"_qs, {u"R–NH2, R2NH (amine)"_qs, u"NH2, alkylamine"_qs, u"NH, dialkylamine"_qs}},
        {u"amide N–H"_qs, {u"C(=O)NH (amide)"_qs, u"NH2, primary amide"_qs, u"NH, secondary amide (alkyl)"_qs,
                           u"NH, anilide (ArNH–CO)"_qs, u"NH, lactam"_qs}},
    };
}

} // namespace

class TestSpectroFacts : public QObject
{
    Q_OBJECT

private:
    void nmrColumns()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("overviews");
        QTest::addColumn<double>("top");
        QTest::addColumn<int>("limit");
        // The lists hold as many entries as the load reads.
        QTest::newRow("proton") << u"RMN1Hspectro"_qs << 4 << 15.0 << Labrik::tableByName(u"RMN1Hspectro"_qs)->rowLimit();
        QTest::newRow("carbon") << u"RMN13Cspectro"_qs << 1 << 230.0 << Labrik::tableByName(u"RMN13Cspectro"_qs)->rowLimit();
    }

private Q_SLOTS:
    void nmrEntries_data() { nmrColumns(); }

    // List row i is chart entry i, shown from the picture the viewer derives from i.
    void nmrEntries()
    {
        QFETCH(QString, name);
        QFETCH(int, overviews);
        QFETCH(int, limit);
        const Table list = table(name);
        const QList<Line> data = lines(chart(name));
        QVERIFY2(list.size() > overviews + 1, "the list holds no group entry");
        QCOMPARE(int(list.size() - 1), limit);

        QSet<QString> names;
        for (int i = 1; i < list.size(); ++i) {
            QVERIFY2(!names.contains(list.at(i).at(0)), qPrintable(u"two entries named "_qs + list.at(i).at(0)));
            names << list.at(i).at(0);
        }

        int entry = 0;
        for (const Line &l : data) {
            const int e = l["entry"].toInt();
            QVERIFY2(e == entry || e == entry + 1, qPrintable(u"entry numbers out of order at "_qs + l["motif"]));
            entry = e;
            QVERIFY(e >= 1 && e < list.size());
            QCOMPARE(l["motif"], list.at(e).at(0));
            // 1H: items 1-4 show 1000-1003, item i >= 5 shows i - 3; 13C: item 1 shows 1000, item i >= 2 shows i.
            const int picture = e <= overviews ? 999 + e : (overviews == 4 ? e - 3 : e);
            QCOMPARE(l["picture"].toInt(), picture);
        }
        QCOMPARE(entry, list.size() - 1);
    }

    void nmrShifts_data() { nmrColumns(); }

    // Every line sits on the chart's scale, lower limit first, with known sources.
    void nmrShifts()
    {
        QFETCH(QString, name);
        QFETCH(int, overviews);
        QFETCH(double, top);
        const QSet<QString> known = sourceCodes();
        for (const Line &l : lines(chart(name))) {
            const QString at = l["motif"] + u" / "_qs + l["label"];
            QVERIFY2(isNumber(l["low"]) && isNumber(l["high"]), qPrintable(at));
            QVERIFY2(0 <= l.num("low") && l.num("low") <= l.num("high") && l.num("high") <= top, qPrintable(at));
            QVERIFY2(l["kind"] == u"range"_qs || l["kind"] == u"measured"_qs
                         || (l["kind"] == u"shift"_qs && l.num("low") == l.num("high")),
                     qPrintable(at + u": a shift is one value, anything else a range"_qs));
            QVERIFY2(!l["label"].isEmpty(), qPrintable(at));
            QCOMPARE(l["class"].isEmpty(), l["entry"].toInt() <= overviews);
            for (const QString &code : l["sources"].split(u';'))
                QVERIFY2(known.contains(code), qPrintable(at + u": unknown source "_qs + code));
        }
    }

    void nmrOverviews_data() { nmrColumns(); }

    // An overview line is the span of every entry of its class, and every class is shown;
    // the first overview shows all classes, in the order of the other overviews. The OH/NH
    // overview shows its kinds of OH and NH instead (their spans: nmrOverviewGroups).
    void nmrOverviews()
    {
        QFETCH(QString, name);
        QFETCH(int, overviews);
        QMap<QString, QPair<double, double>> span;
        QMap<int, QStringList> shown;
        QStringList groups;
        QList<Line> overviewLines;
        for (const Line &l : lines(chart(name))) {
            if (l["motif"] == ohNhOverview) {
                groups << l["label"];
                continue;
            }
            if (l["entry"].toInt() <= overviews) {
                overviewLines << l;
                shown[l["entry"].toInt()] << l["label"];
                continue;
            }
            auto it = span.find(l["class"]);
            if (it == span.end())
                span.insert(l["class"], {l.num("low"), l.num("high")});
            else
                *it = {qMin(it->first, l.num("low")), qMax(it->second, l.num("high"))};
        }
        for (const Line &l : overviewLines) {
            QVERIFY2(span.contains(l["label"]), qPrintable(u"overview of a class without entries: "_qs + l["label"]));
            QCOMPARE(l.num("low"), span.value(l["label"]).first);
            QCOMPARE(l.num("high"), span.value(l["label"]).second);
        }
        QStringList rest;
        for (int e = 2; e <= overviews; ++e)
            rest << shown.value(e);
        QStringList all = shown.value(1);
        QCOMPARE(all.mid(0, rest.size()), rest);
        all.sort();
        QStringList classes = span.keys();
        QCOMPARE(all, classes);
        if (name == u"RMN1Hspectro"_qs) {
            QStringList wanted;
            for (const auto &g : ohNhGroups())
                wanted << g.first;
            QCOMPARE(groups, wanted);
        }
    }

    void nmrOverviewGroups_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("motifs");
        for (const auto &g : ohNhGroups())
            QTest::newRow(qPrintable(g.first)) << g.first << g.second;
    }

    // Each line of the OH/NH overview spans the measured 5-95 % bars of its entries (the
    // typed textbook ranges stay out: their generous limits are what hid the differences).
    void nmrOverviewGroups()
    {
        QFETCH(QString, label);
        QFETCH(QStringList, motifs);
        double low = 1e9, high = -1e9;
        QList<Line> shown;
        QSet<QString> barred;
        for (const Line &l : lines(chart(u"RMN1Hspectro"_qs))) {
            if (l["motif"] == ohNhOverview && l["label"] == label)
                shown << l;
            if (motifs.contains(l["motif"]) && l["kind"] == u"measured"_qs) {
                low = qMin(low, l.num("low"));
                high = qMax(high, l.num("high"));
                barred << l["motif"];
            }
        }
        for (const QString &m : motifs)
            QVERIFY2(barred.contains(m), qPrintable(m + u": no measured bar"_qs));
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().num("low"), low);
        QCOMPARE(shown.first().num("high"), high);
    }

    void nmrShiftsWithinRanges_data() { nmrColumns(); }

    // A measured shift from the literature must fall within the textbook range of its motif
    // from another source: a slip in either shows here. (The database's examples are held to
    // their own measured range below.)
    void nmrShiftsWithinRanges()
    {
        QFETCH(QString, name);
        QFETCH(int, overviews);
        QMap<int, QList<QPair<double, double>>> ranges;
        QList<Line> shifts;
        int crossChecked = 0;
        for (const Line &l : lines(chart(name))) {
            if (l["entry"].toInt() <= overviews)
                continue;
            if (l["kind"] == u"range"_qs)
                ranges[l["entry"].toInt()] << qMakePair(l.num("low"), l.num("high"));
            else if (l["kind"] == u"shift"_qs && !fromDatabase(l))
                shifts << l;
        }
        for (const Line &s : shifts) {
            const auto rs = ranges.value(s["entry"].toInt());
            if (rs.isEmpty())
                continue;
            bool inside = false;
            for (const auto &r : rs)
                inside = inside || (r.first <= s.num("low") && s.num("low") <= r.second);
            QVERIFY2(inside, qPrintable(s["motif"] + u": "_qs + s["label"] + u" "_qs + s["low"]
                                        + u" lies outside the motif's range"_qs));
            ++crossChecked;
        }
        QVERIFY2(crossChecked > 0, "no measured shift checks a range");
    }

    void nmrMeasured_data() { nmrColumns(); }

    // Every entry that the motif list gives a SMARTS for shows the measured 5-95 % range of
    // its shifts once, captioned with median and count (at least 10 shifts from 8 compounds),
    // the median inside the range; exchangeable protons may add a bar per solvent after it.
    // The database's example compounds lie inside the range. An entry whose motif matched
    // too few shifts for a range shows its example compounds alone; entries typed from the
    // literature alone show neither.
    void nmrMeasured()
    {
        QFETCH(QString, name);
        QFETCH(int, overviews);
        const QString nucleus = name == u"RMN1Hspectro"_qs ? u"1H"_qs : u"13C"_qs;
        QHash<QString, QString> smarts;
        QStringList listed;
        for (const Line &m : lines(chart(u"nmr-motifs"_qs)))
            if (m["nucleus"] == nucleus) {
                smarts.insert(m["motif"], m["smarts"]);
                listed << m["motif"];
            }
        static const QRegularExpression caption(
            QStringLiteral("^NMRShiftDB2 5–95 %(, CDCl3|, DMSO-d6)?: median (\\d+\\.\\d+), (\\d+) shifts, (\\d+) compounds"
                           "(, solvents pooled \\(\\d+ % unreported\\))?$"));
        QMap<int, QList<Line>> entries;
        QStringList motifs;
        for (const Line &l : lines(chart(name))) {
            if (l["entry"].toInt() <= overviews)
                continue;
            entries[l["entry"].toInt()] << l;
            if (motifs.isEmpty() || motifs.last() != l["motif"])
                motifs << l["motif"];
        }
        QCOMPARE(motifs, listed);
        int measured = 0, unbarred = 0;
        for (const QList<Line> &entry : std::as_const(entries)) {
            const QString motif = entry.first()["motif"];
            QList<Line> bars, examples;
            for (const Line &l : entry) {
                if (l["kind"] == u"measured"_qs)
                    bars << l;
                else if (fromDatabase(l))
                    examples << l;
            }
            if (smarts.value(motif).isEmpty()) {
                QVERIFY2(bars.isEmpty() && examples.isEmpty(), qPrintable(motif + u": database lines without a motif"_qs));
                continue;
            }
            if (bars.isEmpty()) {
                QVERIFY2(!examples.isEmpty(), qPrintable(motif + u": a motif that shows nothing measured"_qs));
                ++unbarred;
                continue;
            }
            const Line &bar = bars.first();
            for (int i = 0; i < bars.size(); ++i) {
                const Line &b = bars.at(i);
                QVERIFY2(fromDatabase(b), qPrintable(motif));
                const auto m = caption.match(b["label"]);
                QVERIFY2(m.hasMatch(), qPrintable(motif + u": caption "_qs + b["label"]));
                // The pooled bar comes first; only exchangeable protons say which solvents it pools.
                QCOMPARE(m.captured(1).isEmpty(), i == 0);
                QVERIFY2(m.captured(5).isEmpty() || b["class"] == u"O–H"_qs || b["class"] == u"N–H"_qs, qPrintable(motif));
                QVERIFY2(i == 0 || !caption.match(bar["label"]).captured(5).isEmpty(),
                         qPrintable(motif + u": a solvent bar beside a bar that is not a pool"_qs));
                const double median = m.captured(2).toDouble();
                QVERIFY2(b.num("low") <= median && median <= b.num("high"), qPrintable(motif));
                QVERIFY2(m.captured(3).toInt() >= 10 && m.captured(4).toInt() >= 8, qPrintable(motif));
                QVERIFY2(m.captured(3).toInt() >= m.captured(4).toInt(), qPrintable(motif));
            }
            for (const Line &e : examples)
                QVERIFY2(e["kind"] == u"shift"_qs && bar.num("low") <= e.num("low") && e.num("low") <= bar.num("high"),
                         qPrintable(motif + u": example "_qs + e["label"]));
            ++measured;
        }
        QVERIFY2(measured > 0, "no entry shows measured shifts");
        // A motif that matched too few shifts is the exception, not the way out of a bar.
        QVERIFY2(unbarred * 20 < measured, "many motifs without a measured range");
    }

    // Motifs that once took atoms their labels do not name (an ester beside a "diketone", an
    // O- or Cl-bearing carbon beside a "benzylic" CH2, any fused ring for naphthalene's) had
    // bars far from where such atoms absorb; each bar must stay where the chemistry puts it.
    void nmrMeasuredWhereTheLabelSays_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("motif");
        QTest::addColumn<double>("lowest");  // of the bar's lower end and of the median
        QTest::addColumn<double>("highest"); // of the median and of the bar's upper end
        QTest::newRow("diketone C=O") << u"RMN13Cspectro"_qs << u"C=O, 1,3-diketone"_qs << 180.0 << 220.0;
        QTest::newRow("naphthalene C-4a") << u"RMN13Cspectro"_qs << u"Ring-fusion C (naphthalene C-4a)"_qs << 110.0 << 140.0;
        QTest::newRow("N-tert-butyl C") << u"RMN13Cspectro"_qs << u"C(CH3)3–N (tBu amine, amide)"_qs << 45.0 << 65.0;
        QTest::newRow("benzylic H") << u"RMN1Hspectro"_qs << u"ArCH3, ArCH2 (benzylic)"_qs << 1.8 << 3.3;
        QTest::newRow("allylic H") << u"RMN1Hspectro"_qs << u"C=C–CH (allylic)"_qs << 1.4 << 3.3;
        QTest::newRow("H next to C=O") << u"RMN1Hspectro"_qs << u"CH3–C=O, CH2–C=O"_qs << 1.8 << 3.3;
        QTest::newRow("amide N-CH") << u"RMN1Hspectro"_qs << u">CH–N–C=O (amide N)"_qs << 3.0 << 5.8;
        QTest::newRow("alkyl aldehyde H") << u"RMN1Hspectro"_qs << u"CHO, alkyl aldehyde"_qs << 8.5 << 10.2;
    }

    void nmrMeasuredWhereTheLabelSays()
    {
        QFETCH(QString, name);
        QFETCH(QString, motif);
        QFETCH(double, lowest);
        QFETCH(double, highest);
        static const QRegularExpression median(QStringLiteral("median (\\d+\\.\\d+)"));
        int bars = 0;
        for (const Line &l : lines(chart(name))) {
            if (l["motif"] != motif || l["kind"] != u"measured"_qs)
                continue;
            const double m = median.match(l["label"]).captured(1).toDouble();
            QVERIFY2(lowest <= l.num("low") && l.num("high") <= highest,
                     qPrintable(QStringLiteral("%1-%2 ppm").arg(l["low"], l["high"])));
            QVERIFY2(lowest <= m && m <= highest, qPrintable(QStringLiteral("median %1").arg(m)));
            ++bars;
        }
        QCOMPARE(bars, 1);
    }

    // A second computation from the same spectra (the motif check that came with the subset,
    // data/tools/nmr_motif_check.csv): the chart's bar for each checked motif has its median
    // and count. The chart leaves out single outliers that the check keeps, so it may count a
    // tenth fewer shifts, its median may move by a twentieth of the 5-95 % spread, and its
    // range lies inside the check's, give or take the chart's last digit.
    void nmrMeasuredAgreesWithTheCheck()
    {
        QHash<QString, Line> bars; // "nucleus|motif"
        for (const auto &[nucleus, name] : {std::pair{u"1H"_qs, u"RMN1Hspectro"_qs}, {u"13C"_qs, u"RMN13Cspectro"_qs}})
            for (const Line &l : lines(chart(name)))
                if (l["kind"] == u"measured"_qs && !bars.contains(nucleus + u'|' + l["motif"]))
                    bars.insert(nucleus + u'|' + l["motif"], l); // the pooled bar, ahead of any per solvent
        const QList<Line> motifs = lines(chart(u"nmr-motifs"_qs));
        static const QRegularExpression caption(QStringLiteral("median (\\d+\\.\\d+), (\\d+) shifts"));
        int compared = 0;
        for (const Line &check : lines(LabrikTest::readSourceCsv(u"data/tools/nmr_motif_check.csv"_qs))) {
            const double digit = check["nucleus"] == u"1H"_qs ? 0.01 : 0.1;
            const double spread = check.num("p95_ppm") - check.num("p05_ppm");
            int found = 0;
            for (const Line &m : motifs) {
                if (m["nucleus"] != check["nucleus"] || m["smarts"] != check["marked"])
                    continue;
                ++found;
                const QString at = m["nucleus"] + u' ' + m["motif"];
                const Line bar = bars.value(m["nucleus"] + u'|' + m["motif"]);
                const auto c = caption.match(bar["label"]);
                QVERIFY2(c.hasMatch(), qPrintable(at + u": no measured bar"_qs));
                const double median = c.captured(1).toDouble();
                const int count = c.captured(2).toInt();
                QVERIFY2(std::abs(median - check.num("median_ppm")) <= 0.05 * spread + digit / 2,
                         qPrintable(at + QStringLiteral(": median %1, the check %2").arg(median).arg(check["median_ppm"])));
                QVERIFY2(count <= check.num("n_shifts") && count >= 0.9 * check.num("n_shifts"),
                         qPrintable(at + QStringLiteral(": %1 shifts, the check %2").arg(count).arg(check["n_shifts"])));
                QVERIFY2(bar.num("low") >= check.num("p05_ppm") - digit && bar.num("high") <= check.num("p95_ppm") + digit,
                         qPrintable(at + QStringLiteral(": %1-%2, the check %3-%4")
                                             .arg(bar["low"], bar["high"], check["p05_ppm"], check["p95_ppm"])));
                ++compared;
            }
            QVERIFY2(found > 0, qPrintable(check["motif"] + u": not in the motif list"_qs));
        }
        QVERIFY(compared >= 18);
    }

    // The IR chart list is the chart data's entries in order, each on one chart 1-6, every
    // chart used, every band on the 400-4000 cm-1 axis with a legend class that fits its bond.
    void irCharts()
    {
        const Table list = table(u"IRgraphe"_qs);
        const QList<Line> data = lines(chart(u"IRgraphe"_qs));
        const QSet<QString> known = sourceCodes();
        static const QSet<QString> intensities{u"s"_qs, u"m"_qs, u"w"_qs, u"v"_qs, u"w-m"_qs, u"m-s"_qs};
        static const QSet<QString> widths{QString(), u"broad"_qs, u"sharp"_qs};
        QVERIFY(list.size() > 1);
        QSet<QString> names;
        QSet<int> groups;
        for (int i = 1; i < list.size(); ++i) {
            QVERIFY2(!names.contains(list.at(i).at(0)), qPrintable(u"two entries named "_qs + list.at(i).at(0)));
            names << list.at(i).at(0);
            groups << list.at(i).at(1).toInt();
        }
        QCOMPARE(groups, (QSet<int>{1, 2, 3, 4, 5, 6}));

        int entry = 0;
        for (const Line &l : data) {
            const QString at = l["motif"] + u" / "_qs + l["bond"] + u" "_qs + l["vibration"];
            const int e = l["entry"].toInt();
            QVERIFY2(e == entry || e == entry + 1, qPrintable(at));
            entry = e;
            QVERIFY(e >= 1 && e < list.size());
            QCOMPARE(l["motif"], list.at(e).at(0));
            QCOMPARE(l["groupe"], list.at(e).at(1));
            QVERIFY2(isNumber(l["low"]) && isNumber(l["high"]), qPrintable(at));
            QVERIFY2(400 <= l.num("low") && l.num("low") <= l.num("high") && l.num("high") <= 4000, qPrintable(at));
            QVERIFY2(intensities.contains(l["intensity"]) && widths.contains(l["width"]), qPrintable(at));
            for (const QString &code : l["sources"].split(u';'))
                QVERIFY2(known.contains(code), qPrintable(at + u": unknown source "_qs + code));

            // C and H alone are green; otherwise the colour is that of one of the other atoms.
            const QStringList elements = bondElements(l["bond"]);
            QVERIFY2(elements.size() >= 2 && !elements.contains(QString()), qPrintable(at + u": not a bond formula"_qs));
            QSet<QString> allowed;
            for (const QString &el : elements)
                if (el != u"C"_qs && el != u"H"_qs)
                    allowed << partnerClassOf(el);
            if (allowed.isEmpty())
                allowed << u"HC"_qs;
            QVERIFY2(allowed.contains(l["partner"]), qPrintable(at + u": colour class "_qs + l["partner"]));
        }
        QCOMPARE(entry, list.size() - 1);
    }

    // The bond table: a heading row (no bond, no frequency) per chart, in chart order, then
    // that chart's bands in chart order, each frequency written lower limit first.
    void irBondTable()
    {
        static const QStringList titles{u"Aliphatics, halides"_qs, u"Oxygen compounds"_qs, u"Nitrogen compounds"_qs,
                                        u"S, P, Si compounds"_qs, u"Aromatics"_qs, u"Aryl derivatives"_qs};
        const Table values = table(u"IRvalues"_qs);
        QList<Line> bands = lines(chart(u"IRgraphe"_qs));
        std::stable_sort(bands.begin(), bands.end(),
                         [](const Line &a, const Line &b) { return a["groupe"].toInt() < b["groupe"].toInt(); });
        static const QRegularExpression wave(QStringLiteral("^(\\d+)(?:-(\\d+))?$"));
        int group = 0;
        int band = 0;
        for (int r = 1; r < values.size(); ++r) {
            const QStringList &row = values.at(r);
            const QString at = u"IRvalues row "_qs + QString::number(r);
            if (row.at(1).isEmpty()) {
                QVERIFY2(row.at(2).isEmpty(), qPrintable(at + u": a heading carries no frequency"_qs));
                const int g = titles.indexOf(row.at(0)) + 1;
                QVERIFY2(g > group, qPrintable(at + u": heading out of order or unknown"_qs));
                group = g;
                continue;
            }
            const auto m = wave.match(row.at(2));
            QVERIFY2(m.hasMatch(), qPrintable(at + u": frequency "_qs + row.at(2)));
            const int lo = m.captured(1).toInt();
            const int hi = m.captured(2).isEmpty() ? lo : m.captured(2).toInt();
            QVERIFY2(400 <= lo && lo <= hi && hi <= 4000, qPrintable(at + u": "_qs + row.at(2)));
            QVERIFY2(band < bands.size(), qPrintable(at + u": more bonds than chart bands"_qs));
            const Line &b = bands.at(band++);
            QCOMPARE(b["groupe"].toInt(), group);
            QCOMPARE(row.at(0), b["motif"]);
            QCOMPARE(row.at(1), b["bond"] + u" "_qs + b["vibration"]);
            QCOMPARE(lo, b["low"].toInt());
            QCOMPARE(hi, b["high"].toInt());
        }
        QCOMPARE(band, bands.size());
        QCOMPARE(group, 6);
    }

    // Every source is cited, and a journal is cited under the abbreviation the journal list
    // explains, followed by year, volume and first page.
    void sources()
    {
        const Table src = chart(u"sources"_qs);
        QVERIFY(src.size() > 1);
        QSet<QString> cited;
        for (const QString &name : {u"RMN1Hspectro"_qs, u"RMN13Cspectro"_qs, u"IRgraphe"_qs})
            for (const Line &l : lines(chart(name)))
                for (const QString &code : l["sources"].split(u';'))
                    cited << code;
        QStringList journals;
        const Table ref = table(u"RMNref"_qs);
        for (int r = 1; r < ref.size(); ++r)
            journals << ref.at(r).at(0);
        static const QRegularExpression citation(QStringLiteral("^(.+) (\\d{4}), (\\d+), (\\d+)$"));
        for (int r = 1; r < src.size(); ++r) {
            const QString code = src.at(r).at(0);
            QVERIFY2(cited.contains(code), qPrintable(u"source never cited: "_qs + code));
            QVERIFY2(!src.at(r).at(2).isEmpty(), qPrintable(code));
            if (src.at(r).at(1) == u"journal"_qs) {
                const auto m = citation.match(code);
                QVERIFY2(m.hasMatch() && journals.contains(m.captured(1)),
                         qPrintable(code + u": not an abbreviation of the journal list with year, volume, page"_qs));
            } else {
                QVERIFY2(src.at(r).at(1) == u"book"_qs || src.at(r).at(1) == u"database"_qs, qPrintable(code));
            }
        }
    }
};

QTEST_MAIN(TestSpectroFacts)
#include "tst_spectrofacts.moc"
