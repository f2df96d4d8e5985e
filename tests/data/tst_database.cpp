// The database layer and the builder: opening, the statements, stored order, Nulls,
// errors, and the CSV rules the builder holds every table to.
#include "data/Connection.h"
#include "data/DatabaseBuilder.h"
#include "data/DatabaseKey.h"
#include "data/Recordset.h"
#include "data/Schema.h"
#include "data/TableLoader.h"

#include "EndlessView.h"

#include <QtTest>

#include <future>
#include <optional>

#include <sqlite3.h>

using namespace Labrik;

// Drives the database layer end to end: tables are written to a keyed file with writeDatabase,
// opened through Connection and read back through Recordset, with order, types, Nulls, cut cells
// and error numbers checked on the way. A second group feeds small CSV texts to readTableCsv and
// checks which are refused, at which line, and what kind of value an accepted cell becomes. Where
// the layer must be compared with the bare engine, a test opens the same file with the sqlite3
// calls instead. The tests share one temporary folder and one password, and each writes the files
// it needs, so none relies on an earlier test having run.
Q_DECLARE_METATYPE(Labrik::TableData)

namespace {
// Used for each file the tests write through the builder, so an open that fails with it cannot be
// blamed on a mismatched password.
const QString Password = QStringLiteral("abc123def456ghi");
}

// Qt Test finds the private slots through the meta-object and runs them in declaration order. A
// slot ending in _data fills the table for the slot of the same name, which then runs once for
// each row.
class TestDatabase : public QObject
{
    Q_OBJECT

private:
    // The folder and its contents are removed when the test object is destroyed, so a Connection
    // or raw handle should be closed by then; here they are locals of the test slots.
    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Truncation lets successive data rows reuse one file name without leftovers. The content
    // reaches the disk when f is destroyed at return, before the caller opens the file for
    // reading. A failed QVERIFY returns only from this helper: the test is marked failed, but its
    // caller carries on.
    void writeFile(const QString &name, const QByteArray &content)
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

private Q_SLOTS:
    // The program issues the statements exactly as written, keywords and spacing included.
    void selectTexts_data()
    {
        // The column types here must match the types named in QFETCH, which aborts the test on a
        // mismatch.
        QTest::addColumn<int>("selector");
        QTest::addColumn<QString>("text");
        // A text's position is its selector minus one, so selector 5 reads texts[4], the RMN13C
        // statement. Several other tests pick tables by these same numbers. The array size and the
        // loop bound below must change together: a missing entry would be a null pointer, and an
        // extra one would not compile.
        const char *texts[35] = {
            "SELECT solvant,massemol,massevol,tempfus,tempebul,cas,indicerefrac FROM Solvants",
            "SELECT solvant,protons,pic,chloroform,acetone,dmso,benzene,acetonitrile,methanol,water FROM RMN1H",
            "SELECT atome,symb,nbato,masseato,elecconf,densite,melt,boilt,electroneg,ionis,rayon,oxi,etat,famille,cristallo,iso1,demie1,rayon1,iso2,demie2,rayon2,iso3,demie3,rayon3,iso4,demie4,rayon4,iso5,demie5,rayon5 FROM Elements",
            "SELECT solvant,polarite,solubeau,nonmiscible FROM Miscibilite",
            "SELECT solvant,carbone,chloroform,acetone,dmso,benzene,acetonitrile,methanol,water FROM RMN13C",
            "SELECT cst,abrev,valeur,unit FROM Constantes",
            "SELECT nom,unites,ab,abd1,abd2 FROM Unites",
            "SELECT indic,zone,color FROM Indicateurscolores",
            "SELECT solvant,agent FROM Dessiccation",
            "SELECT mixture,temp FROM Refrigeration",
            "SELECT acid,formula,pKa1,pKa2,pKa3,pKa4 FROM Couplesacidebase",
            "SELECT reaction,pot FROM Couplesredox",
            "SELECT dye, l1, l2 FROM Fluorochromes",
            "SELECT aa, cod, for, mw, mt, pka, pkb, pkc, pkd, pi, sol FROM Acidesamines",
            "SELECT base, form, mw, pka1, pka2, pka3, S FROM Basesazotees",
            "SELECT sucre, symb, nom FROM Carbohydrates",
            "SELECT lipid, name, form, mw, mt, s FROM Acidesgras",
            "SELECT aa, c1,c2,c3,c4,c5,c6 FROM Codegenetique",
            "SELECT motif FROM RMN1Hspectro",
            "SELECT motif2 FROM RMN13Cspectro",
            "SELECT domaine,conc FROM Sdspagedomain",
            "SELECT kit,protein,mw FROM Sdspagekits",
            "SELECT produit,conc,qte FROM Sdspagestain",
            "SELECT produit,conc,qte FROM Sdspagestock",
            "SELECT nom, a, b, c, d, e FROM Sdspagegels",
            "SELECT nom, formule, ks FROM Solubilite",
            "SELECT eq, kf FROM Complexes",
            "SELECT nom, a,b,c,d,e,f,g,h,i,j FROM Masse",
            "SELECT ref, journal FROM RMNref",
            "SELECT motif3, groupe FROM IRgraphe",
            "SELECT group, molec, wave FROM IRvalues",
            "SELECT couleur, coef1, coef2, coef3, mult, tol, temp, col FROM Resistancescouleurs",
            "SELECT E3, E6, E12, E24, E48, E96, E192 FROM Resistancesnormalisees",
            "SELECT code, valeur FROM Resistancescms",
            "SELECT orga FROM Reaction"};
        for (int s = 1; s <= 35; ++s)
            QTest::newRow(qPrintable(QString::number(s))) << s << QString::fromLatin1(texts[s - 1]);
    }

    // Each text is reached by two routes, the SelectTexts object filled by setAll and the schema
    // entry found by tableBySelector. Both must match the expected text character for character,
    // so an edit to one route alone is caught.
    void selectTexts()
    {
        QFETCH(int, selector);
        QFETCH(QString, text);
        SelectTexts sql;
        sql.setAll();
        QCOMPARE(sql.bySelector(selector), text);
        QCOMPARE(tableBySelector(selector)->selectText, text);
    }

    // Qt Test runs this once before the other tests and skips them if it fails, so they can use
    // the folder without checking it again.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
    }

    // Every statement runs as written on a file the builder wrote; keyword columns included,
    // rows in the order they were written, values of their stored kind, Null kept.
    void statementsRunOnTheBuiltFile()
    {
        // The list arrives with names and columns but no rows. Three tables are given rows, and
        // the others stay empty, which still lets their statements be run. Cells are matched to
        // columns by position.
        QList<TableData> tables = emptyReferenceTables();
        for (TableData &t : tables) {
            // The first cells run Z, A, M so that an alphabetical read (A, M, Z) and a reversed
            // one (Z, M, A) would both differ from the stored order.
            if (t.name == QLatin1String("IRvalues"))
                t.rows = {{QStringLiteral("Z heading"), QString(), QString()},
                          {QStringLiteral("A alkane"), QStringLiteral("C-H"), QStringLiteral("2850-2960")},
                          {QStringLiteral("M ketone"), QStringLiteral("C=O"), QStringLiteral("1715")}};
            // The two QString() cells are typed as text and must come back as empty text. A plain
            // QVariant(), as in the resistor row below, is what stands for Null.
            if (t.name == QLatin1String("Acidesamines"))
                t.rows = {{QStringLiteral("Glycine"), QStringLiteral("Gly"), QStringLiteral("C2H5NO2"), 75.07, 233.0,
                           2.34, 9.6, QString(), QString(), 5.97, qlonglong(250)}};
            if (t.name == QLatin1String("Resistancescouleurs"))
                t.rows = {{QStringLiteral("silver"), QVariant(), QVariant(), QVariant(), 0.01, qlonglong(10), QVariant(), qlonglong(0xC0C0C0)}};
        }
        QString error;
        QVERIFY2(writeDatabase(path(QStringLiteral("all.db")), Password, tables, &error), qPrintable(error));
        Connection c;
        QVERIFY2(c.open(path(QStringLiteral("all.db")), Password), qPrintable(c.lastError()));
        // Building a Recordset runs the statement and throws DbError if it is refused, which would
        // fail the test. The field count comes from the statement and not from a row, so it can be
        // checked on empty tables too.
        for (const TableSchema &schema : referenceTables()) {
            Recordset rs(c, schema.selectText);
            QCOMPARE(rs.fieldCount(), int(schema.columns.size()));
        }
        // GROUP is a reserved word in SQLite, and a bare column of that name is a syntax error.
        // This statement therefore runs only if the layer deals with the name before the engine
        // parses it.
        Recordset ir(c, QStringLiteral("SELECT group, molec, wave FROM IRvalues"));
        QStringList order;
        // A new Recordset already stands on its first row, so the loop reads before it moves.
        // Calling moveNext first would lose the Z row.
        while (!ir.eof()) {
            order << ir.field(0).toString();
            ir.moveNext();
        }
        QCOMPARE(order, QStringList({"Z heading", "A alkane", "M ketone"}));
        // Past the last row, both reading and moving on must throw, so a caller that forgets to
        // test eof() gets an error and not an empty value.
        QVERIFY_THROWS_EXCEPTION(DbError, ir.field(0));
        QVERIFY_THROWS_EXCEPTION(DbError, ir.moveNext());

        // Fields are numbered from zero in the order of the statement. It names 11 columns, so 10
        // is the last valid index and 11 has to throw.
        Recordset aa(c, QStringLiteral("SELECT aa, cod, for, mw, mt, pka, pkb, pkc, pkd, pi, sol FROM Acidesamines"));
        QCOMPARE(aa.field(2), QVariant(QStringLiteral("C2H5NO2")));
        QCOMPARE(aa.field(3).typeId(), int(QMetaType::Double));
        QCOMPARE(aa.field(10), QVariant(qlonglong(250)));
        QCOMPARE(aa.field(7), QVariant(QString()));
        QVERIFY_THROWS_EXCEPTION(DbError, aa.field(11));

        Recordset colours(c, QStringLiteral("SELECT couleur, coef1, coef2, coef3, mult, tol, temp, col FROM Resistancescouleurs"));
        // Null comes back as an invalid QVariant, while the empty text in field 7 of the amino
        // acid row above came back valid. Callers can tell the two apart only by isValid().
        QVERIFY(!colours.field(1).isValid());
        QCOMPARE(colours.field(7), QVariant(qlonglong(0xC0C0C0)));
    }

    // An index that covers the selected column lets the engine read rows in index order;
    // the stored order must win all the same.
    void storedOrderDespiteAnIndex()
    {
        const QString file = path(QStringLiteral("order.db"));
        QString error;
        // The wide second column matters: an index on orga alone is much smaller than the table,
        // which makes the engine prefer scanning the index for a statement that selects only orga.
        QVERIFY(writeDatabase(file, Password,
                              {TableData{QStringLiteral("Reaction"), {QStringLiteral("orga"), QStringLiteral("note")},
                                         {{QStringLiteral("Zincke"), QStringLiteral("a long remark that makes the row wide")},
                                          {QStringLiteral("Aldol"), QStringLiteral("another long remark")},
                                          {QStringLiteral("Michael"), QString()}}}},
                              &error));
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
        // The key has to be set before the first statement touches the file, or the CREATE INDEX
        // below would fail to read it.
        QVERIFY(keyDatabase(db, Password.toUtf8()));
        QCOMPARE(sqlite3_exec(db, "CREATE INDEX byname ON Reaction(orga)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_stmt *plain = nullptr;
        // This is the control: the bare engine must return Aldol first, though Zincke was stored
        // first. Without it, the check on Recordset could pass merely because the engine had
        // ignored the index.
        QCOMPARE(sqlite3_prepare_v2(db, "SELECT orga FROM Reaction", -1, &plain, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_step(plain), SQLITE_ROW);
        // The engine owns the returned bytes and releases them at finalize, so they are copied
        // into a QString first. The statement in turn must be finalized before sqlite3_close,
        // which refuses to close a connection that still has one.
        const QString engineFirst = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(plain, 0)));
        sqlite3_finalize(plain);
        sqlite3_close(db);
        QCOMPARE(engineFirst, QStringLiteral("Aldol")); // left alone, the engine reorders

        Connection c;
        QVERIFY(c.open(file, Password));
        Recordset rs(c, QStringLiteral("SELECT orga FROM Reaction"));
        QStringList order;
        for (; !rs.eof(); rs.moveNext())
            order << rs.field(0).toString();
        QCOMPARE(order, QStringList({"Zincke", "Aldol", "Michael"}));
    }

    void missingTableIsReportedByNumber()
    {
        QList<TableData> tables = emptyReferenceTables();
        // Index 4 is selector 5, RMN13C, because the list follows selector order. The statement
        // opened below must name this same table.
        tables.removeAt(4);
        QString error;
        QVERIFY(writeDatabase(path(QStringLiteral("missing.db")), Password, tables, &error));
        Connection c;
        QVERIFY(c.open(path(QStringLiteral("missing.db")), Password));
        try {
            // QFAIL returns from the test, so the code after the catch is reached only when the
            // constructor has thrown.
            Recordset rs(c, tableBySelector(5)->selectText);
            QFAIL("a missing table was opened");
        } catch (const DbError &e) {
            // The number is written out so that the value itself is held; a comparison with a
            // named constant would still pass if the constant were changed.
            QCOMPARE(e.number(), qint32(-2147217865));
        }
        try {
            Recordset rs(c, QStringLiteral("SELECT nothere FROM Solvants"));
            QFAIL("a missing column was read");
        } catch (const DbError &e) {
            // A missing column must not be reported as a missing table, since a caller could not
            // tell the two cases apart by number.
            QVERIFY(e.number() != ErrTableNotFound);
        }
    }

    // A view that never ends, in place of a table, is stopped at the connection's time limit on
    // whichever thread reads it; the next statement gets a time limit of its own.
    void endlessViewIsStopped_data()
    {
        QTest::addColumn<bool>("worker");
        QTest::newRow("start-up thread") << false;
        QTest::newRow("worker thread") << true;
    }

    void endlessViewIsStopped()
    {
        QFETCH(bool, worker);
        const TableSchema &solvents = *tableByName(QStringLiteral("Solvants"));
        QList<TableData> tables = emptyReferenceTables();
        // Solvants has selector 1 and so stands first in the list. It is left out because SQLite
        // keeps tables and views in one namespace, and the view needs that name.
        tables.removeFirst();
        const QString file = path(QStringLiteral("endless %1.db").arg(QLatin1String(QTest::currentDataTag())));
        QString error;
        QVERIFY2(writeDatabase(file, Password, tables, &error), qPrintable(error));
        QVERIFY(LabrikTest::addEndlessView(file, Password, solvents));
        Connection c;
        QVERIFY(c.open(file, Password));
        const std::chrono::milliseconds limit{100};
        c.setStatementTimeLimit(limit);
        // The error is caught inside the lambda and handed back as a value, so both threads report
        // it in the same way; an empty optional means that the statement finished. No row is
        // requested after construction, so the constructor itself has to run into the limit.
        const auto read = [&]() -> std::optional<DbError> {
            try {
                Recordset rs(c, solvents.selectText);
            } catch (const DbError &e) {
                return e;
            }
            return std::nullopt;
        };
        QElapsedTimer timer;
        timer.start();
        // The async launch policy forces a separate thread, where the default could run the lambda
        // lazily on this one. get() waits for it, so the two threads never use the connection at
        // the same time.
        const std::optional<DbError> failure = worker ? std::async(std::launch::async, read).get() : read();
        const qint64 elapsed = timer.elapsed();
        QVERIFY2(failure, "the endless view was read to an end");
        QCOMPARE(failure->number(), ErrProviderFailure);
        // With a limit of 100 ms, the elapsed time must be at least 100 and below 5100. The lower
        // bound shows that the statement was stopped by the limit and did not fail at once for
        // another reason; the wide upper one leaves room for a slow machine.
        QVERIFY2(elapsed >= limit.count() && elapsed < limit.count() + 5000, qPrintable(QString::number(elapsed)));
        // The RMN1H table is empty, so a working statement is at its end straight away. If the
        // used-up time were carried over, the constructor would throw here instead.
        QVERIFY(Recordset(c, tableBySelector(2)->selectText).eof());
    }

    // A long cell comes back cut to a bound at a whole character, text or binary alike, so a
    // cell of megabytes cannot stall the lists; a cell within the bound comes back whole.
    void longCellsAreCut_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("binary");
        QTest::addColumn<QString>("text");
        // The bound counts UTF-8 bytes. A plain letter takes one byte, so here the number of
        // characters equals the number of bytes. The ellipsis is added after the cut and does not
        // count towards the bound.
        const QString bound(MaxCellBytes, QLatin1Char('a'));
        const QString megabyte(1 << 20, QLatin1Char('a'));
        const QChar ellipsis(0x2026);
        const QString face = QString::fromUcs4(U"\U0001F600");
        QTest::newRow("a megabyte of text") << megabyte << false << bound + ellipsis;
        QTest::newRow("exactly the bound") << bound << false << bound;
        // The accented letter takes two bytes, the last one within the bound and the first one
        // beyond it. Half a character would be invalid text, so the whole letter goes and the
        // result keeps MaxCellBytes - 1 letters before the ellipsis.
        QTest::newRow("a character across the bound")
            << bound.left(MaxCellBytes - 1) + QStringLiteral("éb") << false << bound.left(MaxCellBytes - 1) + ellipsis;
        // Here the four bytes end exactly at the bound, so the character stays and only the b is
        // dropped. Together with the row above, this catches a cut that backs up one character too
        // far.
        QTest::newRow("a four-byte character ending at the bound")
            << bound.left(MaxCellBytes - 4) + face + QStringLiteral("b") << false << bound.left(MaxCellBytes - 4) + face + ellipsis;
        QTest::newRow("a megabyte blob") << megabyte << true << bound + ellipsis;
    }

    void longCellsAreCut()
    {
        QFETCH(QString, cell);
        QFETCH(bool, binary);
        QFETCH(QString, text);
        const QString file = path(QStringLiteral("cells.db"));
        QString error;
        QVERIFY2(writeDatabase(file, Password, {TableData{QStringLiteral("Reaction"), {QStringLiteral("orga")}, {{cell}}}}, &error),
                 qPrintable(error));
        Connection c;
        QVERIFY(c.open(file, Password));
        // The file stores text in both cases; the cast makes the engine hand the cell over as a
        // blob, so the binary path is tested without a second way of writing.
        Recordset rs(c, binary ? QStringLiteral("SELECT CAST(orga AS BLOB) FROM Reaction WHERE 1")
                               : QStringLiteral("SELECT orga FROM Reaction"));
        QCOMPARE(valueText(rs.field(0)), text);
    }

    void failedOpens_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("password");
        QTest::newRow("missing file") << "nothere.db" << Password;
        QTest::newRow("not a database") << "text.db" << Password;
        // The wrong password has the same length as the right one, so only its content can make
        // the open fail.
        QTest::newRow("wrong password") << "good.db" << "wrongpassword00";
        QTest::newRow("no password") << "good.db" << "";
    }

    void failedOpens()
    {
        QFETCH(QString, file);
        QFETCH(QString, password);
        // Both files are written again for each row, so no row depends on what an earlier one left
        // behind.
        writeFile(QStringLiteral("text.db"), QByteArray("just some text, no database\n").repeated(100));
        QString error;
        QVERIFY(writeDatabase(path(QStringLiteral("good.db")), Password, emptyReferenceTables(), &error));
        Connection c;
        // A failed open must leave the object closed, with an error text, and still usable: the
        // last line of the test opens the good file through the same Connection.
        QVERIFY(!c.open(path(file), password));
        QVERIFY(!c.isOpen());
        QVERIFY(!c.lastError().isEmpty());
        QVERIFY(c.open(path(QStringLiteral("good.db")), Password));
    }

    // The file is keyed with the program's own derivation rounds, not the engine's default: the
    // right password under the default rounds does not open it, and a file written under the
    // default rounds does not open for the program.
    void keyDerivationIsTheProgramsOwn()
    {
        QString error;
        const QString file = path(QStringLiteral("rounds.db"));
        QVERIFY(writeDatabase(file, Password, emptyReferenceTables(), &error));
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
        const QByteArray key = Password.toUtf8();
        sqlite3_key(db, key.constData(), int(key.size()));
        // sqlite3_key does not report a wrong key. The mismatch shows only when a page is first
        // read, so a query on the schema table is what really tests the key.
        QVERIFY(sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK);
        sqlite3_close(db);

        const QString other = path(QStringLiteral("default-rounds.db"));
        QCOMPARE(sqlite3_open(QFile::encodeName(other).constData(), &db), SQLITE_OK);
        sqlite3_key(db, key.constData(), int(key.size()));
        // The engine creates a database file lazily, so a table is made to force a keyed page to
        // disk. Without it there would be no encrypted content for the program to reject.
        QCOMPARE(sqlite3_exec(db, "CREATE TABLE t (x)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        Connection c;
        QVERIFY(!c.open(other, Password));
        QVERIFY(c.open(file, Password));
    }

    // A write that fails says why and leaves no file behind.
    void failedWrites_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<TableData>>("tables");
        QTest::addColumn<QString>("reason");
        const TableData reaction{QStringLiteral("Reaction"), {QStringLiteral("orga")}, {{QStringLiteral("Aldol")}}};
        // The folder does not exist below the temporary one, and the error text has to name it so
        // that a user can see which part of the path was wrong.
        QTest::newRow("no such folder") << "nofolder/x.db" << QList<TableData>{reaction} << "nofolder";
        QTest::newRow("one table twice") << "twice.db" << QList<TableData>{reaction, reaction} << "Reaction";
        QTest::newRow("a table without columns")
            << "nocolumns.db" << QList<TableData>{TableData{QStringLiteral("Reaction"), {}, {}}} << "";
    }

    void failedWrites()
    {
        QFETCH(QString, file);
        QFETCH(QList<TableData>, tables);
        QFETCH(QString, reason);
        QString error;
        QVERIFY(!writeDatabase(path(file), Password, tables, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY2(error.contains(reason), qPrintable(error));
        QVERIFY(!QFile::exists(path(file)));
    }

    // One refused table stops the build before anything is written, naming the file.
    void buildStopsAtARefusedTable()
    {
        // The CSV sources get a folder of their own, because the builder looks tables up by file
        // name and would also read the CSV files other tests leave in the shared folder.
        QTemporaryDir tables;
        QVERIFY(tables.isValid());
        QFile csv(tables.filePath(QStringLiteral("Complexes.csv")));
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write("eq,kf\nAg(NH3)2+\n");
        csv.close();
        const QString file = path(QStringLiteral("built.db"));
        QString error;
        QVERIFY(!buildReferenceDatabase(tables.path(), Password, file, &error));
        QVERIFY2(error.startsWith(QStringLiteral("Complexes.csv: line 2")), qPrintable(error));
        QVERIFY(!QFile::exists(file));

        // With the bad file gone the folder is empty, and a table without a file counts as an
        // empty one. The same target must now build, which also shows that the refused attempt
        // left nothing in the way. Selector 27 is Complexes, the table refused before.
        QVERIFY(QFile::remove(csv.fileName()));
        QVERIFY2(buildReferenceDatabase(tables.path(), Password, file, &error), qPrintable(error));
        Connection c;
        QVERIFY(c.open(file, Password));
        QVERIFY(Recordset(c, tableBySelector(27)->selectText).eof());
    }

    // The text form of stored values in list cells.
    void valueTexts_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("text") << QVariant(QStringLiteral("7732-18-5")) << "7732-18-5";
        QTest::newRow("empty text") << QVariant(QString()) << "";
        QTest::newRow("integer") << QVariant(qlonglong(-114)) << "-114";
        QTest::newRow("decimal") << QVariant(18.015) << "18.015";
        // The sum is 0.30000000000000004 as a double, so the text form must round to fewer than 17
        // digits; the large value below shows that nine digits still survive.
        QTest::newRow("no binary noise") << QVariant(0.1 + 0.2) << "0.3";
        // Exponents are written with a capital E, a sign and at least two digits. The CSV reader
        // is held to the same form in printedDigits.
        QTest::newRow("small") << QVariant(1.8e-10) << "1.8E-10";
        QTest::newRow("large") << QVariant(6.02214076e23) << "6.02214076E+23";
    }

    void valueTexts()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        // Expected texts use a decimal point, so the default locale is fixed here in case the
        // machine uses a decimal comma. The setting is process-wide and stays in force for the
        // tests that follow.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(valueText(value), text);
    }

    void nullHasNoText()
    {
        try {
            // Unlike empty text, which gives an empty string, Null has to throw; otherwise the two
            // would look alike in a list.
            valueText(QVariant());
            QFAIL("a Null was turned into text");
        } catch (const DbError &e) {
            QCOMPARE(e.number(), ErrInvalidUseOfNull);
        }
    }

    // The builder refuses a CSV that breaks the schema, naming file and line.
    void refusedCsv_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("where");
        QTest::newRow("wrong header") << "Reaction" << QByteArray("name\nAldol\n") << "Reaction.csv: line 1";
        // Both names are right but swapped. Rows are stored by position, so accepting this header
        // would put each value in the other column.
        QTest::newRow("columns out of order") << "Resistancescms" << QByteArray("valeur,code\n100,01\n") << "line 1";
        QTest::newRow("missing field") << "Resistancescms" << QByteArray("code,valeur\n01,100\n02\n") << "line 3";
        QTest::newRow("null in a list-bound number") << "Resistancescms" << QByteArray("code,valeur\n01,\n") << "line 2";
        QTest::newRow("text in a computed column") << "IRgraphe" << QByteArray("motif3,groupe\nAlcohols,three\n") << "line 2";
        // The first row past the table's bound is refused: line 1 is the header.
        const int domains = tableByName(QStringLiteral("Sdspagedomain"))->rowLimit();
        QTest::newRow("more rows than the table holds") << "Sdspagedomain"
            << (QByteArray("domaine,conc\n") + QByteArray("a,1\n").repeated(domains + 2))
            << QStringLiteral("line %1").arg(domains + 2);
        QTest::newRow("more rows than the program-wide table") << "Codegenetique"
            << (QByteArray("aa,c1,c2,c3,c4,c5,c6\n") + QByteArray("X,A,,,,,\n").repeated(24)) << "line 25";
        // Numbers the database would change: refused, not stored as something else.
        QTest::newRow("number beyond a double") << "Resistancescms" << QByteArray("code,valeur\n01,1e999\n") << "line 2";
        QTest::newRow("twenty-digit whole number") << "Resistancescms"
            << QByteArray("code,valeur\n01,100\n02,12345678901234567890\n") << "line 3";
        // The open quote swallows the rest of the file, yet the error must name the line where the
        // field began, as that is where the mistake has to be mended.
        QTest::newRow("unclosed quote") << "Reaction" << QByteArray("orga\n\"Aldol\nDiels\n") << "line 2";
        QTest::newRow("quote in a bare field") << "Reaction" << QByteArray("orga\nAl\"dol\n") << "line 2";
        QTest::newRow("text after a closing quote") << "Reaction" << QByteArray("orga\n\"Aldol\"x\n") << "line 2";
        QTest::newRow("line number after a quoted line break") << "IRgraphe"
            << QByteArray("motif3,groupe\n\"two\nlines\",1\nbad,x\n") << "line 4";
    }

    void refusedCsv()
    {
        QFETCH(QString, table);
        QFETCH(QByteArray, csv);
        QFETCH(QString, where);
        writeFile(table + QLatin1String(".csv"), csv);
        TableData data;
        QString error;
        // The schema comes from the table name and the path is passed separately, so the file name
        // in the message has to be that of the file read.
        QVERIFY(!readTableCsv(*tableByName(table), path(table + QLatin1String(".csv")), &data, &error));
        QVERIFY2(error.contains(table + QLatin1String(".csv")), qPrintable(error));
        QVERIFY2(error.contains(where), qPrintable(error));
    }

    // A reference value is shown with the digits its source prints; a column the program
    // computes with still holds a number.
    void printedDigits_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("stored");
        const QByteArray solvent = "solvant,massemol,massevol,tempfus,tempebul,cas,indicerefrac\n";
        const QByteArray elementHeader = "atome,symb,nbato,masseato,elecconf,densite,melt,boilt,electroneg,ionis,rayon,oxi,"
                                         "etat,famille,cristallo,iso1,demie1,rayon1,iso2,demie2,rayon2,iso3,demie3,"
                                         "rayon3,iso4,demie4,rayon4,iso5,demie5,rayon5\n";
        const QByteArray helium = "Helium,He,2,4.0026,1s2,0.1785,,-268.93,,24.5874,0.46 / - / 1.4,-,Gas,Noble gas,Hexagonal,"
                                  ",,,,,,,,,,,,,,\n";
        // The column numbers are zero-based, so 2 is massevol here. As a number, 1.0820 would come
        // back as 1.082; kept as text, it retains the last zero.
        QTest::newRow("trailing zero of a density") << "Solvants" << (solvent + "Acetic anhydride,102.09,1.0820,-74.1,139.5,108-24-7,1.3901\n")
                                                    << 2 << QVariant(QStringLiteral("1.0820"));
        QTest::newRow("NMR shift 2.50") << "RMN1H" << QByteArray("solvant,protons,pic,chloroform,acetone,dmso,benzene,acetonitrile,methanol,water\n"
                                                                 "DMSO,CH3,s,2.62,2.52,2.50,1.68,2.50,2.65,2.71\n")
                                        << 5 << QVariant(QStringLiteral("2.50"));
        QTest::newRow("whole number as printed") << "Solvants" << (solvent + "Water,18.02,0.9982,0.00,99.97,7732-18-5,1.3330\n")
                                                 << 3 << QVariant(QStringLiteral("0.00"));
        // Only the form of the exponent changes: e-11 becomes E-11, while the trailing zero of
        // 6.67430 stays. In the next row e7 becomes E+07.
        QTest::newRow("exponent in the program's form") << "Constantes" << QByteArray("cst,abrev,valeur,unit\nG,G,6.67430e-11,m\n")
                                                        << 2 << QVariant(QStringLiteral("6.67430E-11"));
        QTest::newRow("positive exponent") << "Complexes" << QByteArray("eq,kf\nAg(NH3)2+,1.1e7\n")
                                           << 1 << QVariant(QStringLiteral("1.1E+07"));
        QTest::newRow("element mass keeps its zero") << "Elements"
            << (elementHeader + "Hydrogen,H,1,1.0080,1s1,0.0899,-259.34,-252.87,2.20,13.5984,0.32 / - / 1.2,+1,Gas,"
                                "Non-metal,Hexagonal,,,,,,,,,,,,,,,\n")
            << 3 << QVariant(QStringLiteral("1.0080"));
        // The melt cell of the helium row is empty and must be Null, whereas an empty cell of
        // Solvants becomes empty text, as acceptedCsv checks. The outcome for an empty cell
        // therefore depends on the table.
        QTest::newRow("program-wide and empty: Null") << "Elements"
            << (elementHeader + helium)
            << 6 << QVariant();
        QTest::newRow("computed column stays a number") << "Elements"
            << (elementHeader + helium)
            << 2 << QVariant(qlonglong(2));
        // The cell 1.0 must become a double, although its value is whole; the atomic number 2 in
        // the row above becomes a 64-bit integer.
        QTest::newRow("resistor tolerance stays a number") << "Resistancescouleurs"
            << QByteArray("couleur,coef1,coef2,coef3,mult,tol,temp,col\nbrown,1,1,1,10,1.0,100,19532\n") << 5 << QVariant(1.0);
    }

    void printedDigits()
    {
        QFETCH(QString, table);
        QFETCH(QByteArray, csv);
        QFETCH(int, column);
        QFETCH(QVariant, stored);
        writeFile(table + QLatin1String(".csv"), csv);
        TableData data;
        QString error;
        QVERIFY2(readTableCsv(*tableByName(table), path(table + QLatin1String(".csv")), &data, &error), qPrintable(error));
        QCOMPARE(data.rows.size(), 1);
        const QVariant cell = data.rows[0][column];
        // Validity comes first, because a Null has no type or value worth comparing. The type is
        // then checked by itself, since QVariant treats an integer 2 and a double 2.0 as equal.
        QCOMPARE(cell.isValid(), stored.isValid());
        if (stored.isValid()) {
            QCOMPARE(cell.typeId(), stored.typeId());
            QCOMPARE(cell, stored);
        }
    }

    // What the builder stores for each kind of cell.
    void acceptedCsv()
    {
        // The text combines a byte order mark, CRLF line ends, a comma inside quotes, doubled
        // quotes and a line break inside a cell. If the mark were kept, the first header name
        // would not match solvant and the file would be refused.
        writeFile(QStringLiteral("Solvants.csv"),
                  "\xEF\xBB\xBFsolvant,massemol,massevol,tempfus,tempebul,cas,indicerefrac\r\n"
                  "\"Acetic acid, glacial\",60.05,1.049,16.6,118,64-19-7,1.3716\r\n"
                  "\"The \"\"X\"\" solvent\nsecond line\",,,>300,-5,,\r\n");
        TableData data;
        QString error;
        QVERIFY2(readTableCsv(*tableByName(QStringLiteral("Solvants")), path(QStringLiteral("Solvants.csv")), &data, &error),
                 qPrintable(error));
        QCOMPARE(data.rows.size(), 2);
        QCOMPARE(data.rows[0][0], QVariant(QStringLiteral("Acetic acid, glacial")));
        QCOMPARE(data.rows[0][1], QVariant(QStringLiteral("60.05")));
        QCOMPARE(data.rows[0][4], QVariant(QStringLiteral("118")));
        QCOMPARE(data.rows[1][0], QVariant(QStringLiteral("The \"X\" solvent\nsecond line")));
        QCOMPARE(data.rows[1][1], QVariant(QString())); // shown-only and empty: empty text, never Null
        QCOMPARE(data.rows[1][3], QVariant(QStringLiteral(">300")));
        QCOMPARE(data.rows[1][4], QVariant(QStringLiteral("-5")));

        // Cells of program-wide tables keep Null where the file has nothing.
        writeFile(QStringLiteral("Resistancescouleurs.csv"),
                  "couleur,coef1,coef2,coef3,mult,tol,temp,col\nsilver,,,,0.01,10,,12632256\n");
        // The same data object is passed again while it still holds the two solvents, so the
        // reader must replace the rows and not append to them; rows[0] has to be silver.
        QVERIFY(readTableCsv(*tableByName(QStringLiteral("Resistancescouleurs")), path(QStringLiteral("Resistancescouleurs.csv")),
                             &data, &error));
        QVERIFY(!data.rows[0][1].isValid());
        QCOMPARE(data.rows[0][7], QVariant(qlonglong(12632256)));

        // A table without a file is empty.
        QVERIFY(readTableCsv(*tableByName(QStringLiteral("Masse")), path(QStringLiteral("Masse.csv")), &data, &error));
        QVERIFY(data.rows.isEmpty());
        QCOMPARE(data.columns.size(), 11);
    }
};

// Supplies main() and the application object. The moc include after it is needed because the
// Q_OBJECT class is defined in a source file, so its meta-object code has to be compiled here.
QTEST_MAIN(TestDatabase)
#include "tst_database.moc"
