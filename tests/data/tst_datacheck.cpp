// The data check: every table that data/tables/COMPLETE names is held to what the program
// relies on (row counts and groups, row order, program-wide table bounds, no empty cell
// where a list needs a value); the others are listed as incomplete. The shipped database
// must hold exactly the CSV content, and its pristine copy must be byte-identical.
#include "data/Connection.h"
#include "data/DatabaseBuilder.h"
#include "data/Recordset.h"
#include "data/Schema.h"
#include "shell/Settings.h"

#include <QtTest>

using namespace Labrik;

namespace {

QString sourceDir()
{
    return qEnvironmentVariable("LABRIK_SOURCE_DIR");
}

QString tablesDir()
{
    return sourceDir() + QStringLiteral("/data/tables");
}

QStringList completeTables()
{
    QFile f(tablesDir() + QStringLiteral("/COMPLETE"));
    QStringList names;
    if (!f.open(QIODevice::ReadOnly))
        return names;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QString name = QString::fromUtf8(line).trimmed();
        if (!name.isEmpty() && !name.startsWith(QLatin1Char('#')))
            names << name;
    }
    return names;
}

QString cellText(const QVariant &v)
{
    return v.isValid() ? v.toString() : QString();
}

// The rules beyond counts that readers of a table depend on; returns the first breach.
QString tableRuleBreach(const TableSchema &schema, const QList<QVariantList> &rows)
{
    const QString &name = schema.name;
    // Tables whose lines may leave the first cell empty: continuation lines of a solvent's
    // peaks, series without a value on a line, recipe steps, headings of the bond table.
    static const QStringList blankFirstAllowed{
        QStringLiteral("RMN1H"), QStringLiteral("RMN13C"), QStringLiteral("Resistancesnormalisees"),
        QStringLiteral("Sdspagedomain"), QStringLiteral("Sdspagekits"), QStringLiteral("Sdspagestain"),
        QStringLiteral("Sdspagestock"), QStringLiteral("Sdspagegels"), QStringLiteral("IRvalues")};
    for (int r = 0; r < rows.size(); ++r) {
        const QVariantList &row = rows.at(r);
        const QString at = QStringLiteral("row %1: ").arg(r + 1);
        // The name a row is found, pictured or mapped back by is never empty.
        if (!blankFirstAllowed.contains(name) && cellText(row.at(0)).isEmpty())
            return at + QStringLiteral("the first column is empty");
        if (name == QLatin1String("RMN13C") && r == 0 && cellText(row.at(0)).isEmpty())
            return at + QStringLiteral("the first row must name its solvent");
        if (name == QLatin1String("Elements")) {
            if (row.at(2).toLongLong() != r + 1)
                return at + QStringLiteral("nbato must be the row number (atomic number order)");
            if (cellText(row.at(1)).isEmpty())
                return at + QStringLiteral("the symbol is empty");
            bool ended = false;
            for (int k = 15; k <= 27; k += 3) {
                const bool empty = cellText(row.at(k)).isEmpty();
                if (ended && !empty)
                    return at + QStringLiteral("isotope %1 follows an empty isotope").arg((k - 15) / 3 + 1);
                ended = ended || empty;
            }
        }
        if (name == QLatin1String("Codegenetique")) {
            static const QRegularExpression codon(QStringLiteral("^[ACGU]{3}$"));
            bool ended = false;
            for (int k = 1; k <= 6; ++k) {
                const QString c = cellText(row.at(k));
                if (c.isEmpty()) {
                    ended = true;
                    continue;
                }
                if (ended || !codon.match(c).hasMatch())
                    return at + QStringLiteral("codon %1 \"%2\" is misplaced or not a codon").arg(k).arg(c);
            }
        }
        if (name == QLatin1String("IRgraphe")) {
            const qlonglong g = row.at(1).toLongLong();
            if (g < 1 || g > 6)
                return at + QStringLiteral("groupe must name a chart 1 to 6");
        }
        // The gel table is split between the resolving-gel and the stacking-gel list by row.
        if (name == QLatin1String("Sdspagegels") && schema.groups.size() == 2) {
            const QString first = cellText(row.at(0));
            const bool stacking = first.startsWith(QLatin1String("Stacking gel"));
            const int split = schema.groups[0];
            if (r < split && stacking)
                return at + QStringLiteral("a stacking gel before the split at row %1").arg(split + 1);
            if (r >= split && first.startsWith(QLatin1String("Resolving gel")))
                return at + QStringLiteral("a resolving gel after the split at row %1").arg(split + 1);
            if (r == split && !stacking)
                return at + QStringLiteral("the stacking-gel list must start with its heading");
        }
        if (name == QLatin1String("RMNref") && cellText(row.at(0)).isEmpty())
            return at + QStringLiteral("an empty abbreviation would end the journal list early");
    }
    return {};
}

} // namespace

class TestDataCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!sourceDir().isEmpty(), "LABRIK_SOURCE_DIR is not set");
        const QStringList complete = completeTables();
        for (const QString &name : complete)
            QVERIFY2(tableByName(name), qPrintable(QStringLiteral("COMPLETE names an unknown table: ") + name));
        QStringList incomplete;
        for (const TableSchema &t : referenceTables())
            if (!complete.contains(t.name))
                incomplete << t.name;
        qInfo("Incomplete tables (not checked): %s", qPrintable(incomplete.join(QStringLiteral(", "))));
    }

    void tables_data()
    {
        QTest::addColumn<int>("selector");
        for (const TableSchema &t : referenceTables())
            QTest::newRow(qPrintable(t.name)) << t.selector;
    }

    // Every CSV must pass the builder's rules, complete or not; complete ones the rest too.
    void tables()
    {
        QFETCH(int, selector);
        const TableSchema &schema = *tableBySelector(selector);
        TableData data;
        QString error;
        QVERIFY2(readTableCsv(schema, tableCsvPath(tablesDir(), schema), &data, &error),
                 qPrintable(error));
        if (!completeTables().contains(schema.name))
            QSKIP(qPrintable(QStringLiteral("incomplete: %1 row(s)").arg(data.rows.size())));

        if (schema.exactRows > 0)
            QCOMPARE(data.rows.size(), schema.exactRows);
        if (schema.maxRows > 0) {
            QVERIFY(!data.rows.isEmpty());
            QVERIFY(data.rows.size() <= schema.maxRows);
        }
        if (!schema.groups.empty()) {
            int sum = 0;
            for (int g : schema.groups)
                sum += g;
            QCOMPARE(sum, schema.exactRows);
        }
        // Every button of the periodic table needs its element.
        if (schema.name == QLatin1String("Elements"))
            QVERIFY2(data.rows.size() >= 118, "the periodic table shows 118 elements");
        const QString breach = tableRuleBreach(schema, data.rows);
        QVERIFY2(breach.isEmpty(), qPrintable(schema.name + QLatin1String(": ") + breach));
    }

    // The shipped file holds the CSV content in CSV order, and its pristine copy is identical.
    void shippedDatabase()
    {
        const QString app = qEnvironmentVariable("LABRIK_APP_DIR");
        const QString database = app + QStringLiteral("/Data/Database_uk.mdb");
        QFile db(database), origin(app + QStringLiteral("/Backup/Database_uk_origin.lbx"));
        QVERIFY2(db.open(QIODevice::ReadOnly), qPrintable(database));
        QVERIFY(origin.open(QIODevice::ReadOnly));
        QCOMPARE(db.readAll(), origin.readAll());

        QVERIFY(loadProgramSettings(app));
        Connection c;
        QVERIFY2(c.open(database, programSettings().databasePassword), qPrintable(c.lastError()));
        for (const TableSchema &schema : referenceTables()) {
            TableData data;
            QString error;
            QVERIFY(readTableCsv(schema, tableCsvPath(tablesDir(), schema), &data, &error));
            Recordset rs(c, schema.selectText);
            int r = 0;
            for (; !rs.eof(); rs.moveNext(), ++r) {
                QVERIFY2(r < data.rows.size(), qPrintable(schema.name));
                for (int k = 0; k < rs.fieldCount(); ++k)
                    QVERIFY2(rs.field(k) == data.rows.at(r).at(k),
                             qPrintable(QStringLiteral("%1 row %2 column %3").arg(schema.name).arg(r + 1).arg(k)));
            }
            QCOMPARE(r, data.rows.size());
        }
    }
};

QTEST_MAIN(TestDataCheck)
#include "tst_datacheck.moc"
