// Every picture that the data make the program name must be in the program folder, open as a
// picture and fit the window or canvas that shows it. The names follow the rules by which the
// pages build them from the tables (element photos by atomic number with one shared picture
// for the heaviest elements, crystal cells by structure name, reaction and chart pictures by
// list position). A set of pictures is demanded once the table it is drawn from is complete
// (data/tables/COMPLETE); until then its row is skipped and says so.
#include "data/DatabaseBuilder.h"

#include <QDirIterator>
#include <QImageReader>
#include <QtTest>

using namespace Labrik;

namespace {

QString sourceDir()
{
    return qEnvironmentVariable("LABRIK_SOURCE_DIR");
}

QString dataDir()
{
    return qEnvironmentVariable("LABRIK_APP_DIR") + QStringLiteral("/Data");
}

QStringList completeTables()
{
    QFile f(sourceDir() + QStringLiteral("/data/tables/COMPLETE"));
    QStringList names;
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : f.readAll().split('\n')) {
            const QString name = QString::fromUtf8(line).trimmed();
            if (!name.isEmpty() && !name.startsWith(QLatin1Char('#')))
                names << name;
        }
    }
    return names;
}

// The rows of data/tables/<table>.csv as column name -> text, header left out.
QList<QHash<QString, QString>> tableRows(const QString &table)
{
    QFile f(sourceDir() + QStringLiteral("/data/tables/") + table + QStringLiteral(".csv"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(f.fileName()));
    QList<CsvRecord> records;
    QString error;
    if (!parseCsv(f.readAll(), &records, &error))
        qFatal("%s: %s", qPrintable(f.fileName()), qPrintable(error));
    QList<QHash<QString, QString>> rows;
    for (qsizetype r = 1; r < records.size(); ++r) {
        QHash<QString, QString> row;
        for (qsizetype c = 0; c < records.at(0).fields.size() && c < records.at(r).fields.size(); ++c)
            row.insert(records.at(0).fields.at(c), records.at(r).fields.at(c));
        rows << row;
    }
    return rows;
}

// Element rows 0 to 105 show <Z>.jpg; the rows above share 106.jpg.
QStringList elementPhotos()
{
    QStringList files;
    const auto rows = tableRows(QStringLiteral("Elements"));
    for (qsizetype r = 0; r < rows.size(); ++r)
        files << (r < 106 ? QStringLiteral("elements/%1.jpg").arg(rows.at(r).value(QStringLiteral("nbato")))
                          : QStringLiteral("elements/106.jpg"));
    files.removeDuplicates();
    return files;
}

// The large photo of row r is the one of row min(r, 105), named by that row's atomic number.
QStringList largeElementPhotos()
{
    QStringList files;
    const auto rows = tableRows(QStringLiteral("Elements"));
    for (qsizetype r = 0; r < rows.size(); ++r)
        files << QStringLiteral("elements/%1b.jpg").arg(rows.at(qMin<qsizetype>(r, 105)).value(QStringLiteral("nbato")));
    files.removeDuplicates();
    return files;
}

// "-" hides the crystal button; every other text, an empty one too, names a picture.
QStringList crystalPictures()
{
    QStringList files;
    for (const auto &row : tableRows(QStringLiteral("Elements"))) {
        const QString name = row.value(QStringLiteral("cristallo"));
        if (name != QLatin1String("-"))
            files << QStringLiteral("cristal/%1.bmp").arg(name);
    }
    files.removeDuplicates();
    return files;
}

QStringList numbered(const QString &table, const QString &pattern)
{
    QStringList files;
    for (qsizetype n = 1; n <= tableRows(table).size(); ++n)
        files << pattern.arg(n);
    return files;
}

// Solvent structures: every solvent but the petroleum-ether mixtures, which have none.
QStringList solventStructures()
{
    QStringList files;
    for (const auto &row : tableRows(QStringLiteral("Solvants"))) {
        const QString name = row.value(QStringLiteral("solvant"));
        if (!name.startsWith(QLatin1String("Petroleum ether (")))
            files << QStringLiteral("chemicals/%1.bmp").arg(name);
    }
    return files;
}

// The first 20 amino-acid rows are the natural ones, whose structures the list shows.
QStringList aminoAcidStructures()
{
    QStringList files;
    const auto rows = tableRows(QStringLiteral("Acidesamines"));
    for (qsizetype r = 0; r < rows.size() && r < 20; ++r)
        files << QStringLiteral("chemicals/%1.bmp").arg(rows.at(r).value(QStringLiteral("aa")));
    return files;
}

QStringList irCharts()
{
    QStringList files;
    for (const auto &row : tableRows(QStringLiteral("IRgraphe")))
        files << QStringLiteral("ir/%1.gif").arg(row.value(QStringLiteral("groupe")));
    files.removeDuplicates();
    return files;
}

// Proton list item i shows 1000.gif to 1003.gif for i = 1 to 4, then (i - 3).gif.
QStringList protonCharts()
{
    QStringList files;
    const qsizetype count = tableRows(QStringLiteral("RMN1Hspectro")).size();
    for (qsizetype i = 1; i <= count; ++i)
        files << QStringLiteral("nmr/1h/%1.gif").arg(i <= 4 ? 999 + i : i - 3);
    return files;
}

// Carbon list item 1 shows 1000.gif, item i >= 2 shows i.gif.
QStringList carbonCharts()
{
    QStringList files;
    const qsizetype count = tableRows(QStringLiteral("RMN13Cspectro")).size();
    for (qsizetype i = 1; i <= count; ++i)
        files << QStringLiteral("nmr/13c/%1.gif").arg(i == 1 ? 1000 : i);
    return files;
}

} // namespace

class tst_Pictures : public QObject
{
    Q_OBJECT

private slots:
    void namedPicturesOpenWithinBounds_data();
    void namedPicturesOpenWithinBounds();
    void pictureTreeStaysSmall();
};

void tst_Pictures::namedPicturesOpenWithinBounds_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QSize>("bound");

    // Bounds in pixels at 96 dpi: the element sheet's photo box (161 x 161), the large photo
    // window (297 x 281), the crystal window's space between its caption and its OK button,
    // the structure window's space above its OK button, the canvases' visible width (the
    // height of a chart stays below what its scroll range can reach), and the page width the
    // exports lay their pictures in.
    const QString elements = QStringLiteral("Elements");
    QTest::newRow("element photos") << elements << elementPhotos() << QSize(161, 161);
    QTest::newRow("large element photos") << elements << largeElementPhotos() << QSize(297, 281);
    QTest::newRow("crystal cells") << elements << crystalPictures() << QSize(305, 150);
    QTest::newRow("reaction equations") << QStringLiteral("Reaction")
                                        << numbered(QStringLiteral("Reaction"), QStringLiteral("orga/%1.gif"))
                                        << QSize(513, 2852);
    QTest::newRow("reaction mechanisms") << QStringLiteral("Reaction")
                                         << numbered(QStringLiteral("Reaction"), QStringLiteral("orga/%1m.gif"))
                                         << QSize(513, 2852);
    QTest::newRow("genetic code") << QStringLiteral("Codegenetique")
                                  << QStringList{QStringLiteral("img/gene_c.jpg"), QStringLiteral("img/gene_ng.jpg")}
                                  << QSize(900, 700);
    QTest::newRow("polarity chart") << QStringLiteral("Miscibilite")
                                    << QStringList{QStringLiteral("img/polarite_c.jpg"), QStringLiteral("img/polarite_ng.jpg")}
                                    << QSize(900, 1300);
    QTest::newRow("solvent structures") << QStringLiteral("Solvants") << solventStructures() << QSize(274, 97);
    QTest::newRow("amino-acid structures") << QStringLiteral("Acidesamines") << aminoAcidStructures() << QSize(274, 97);
    QTest::newRow("IR charts") << QStringLiteral("IRgraphe") << irCharts() << QSize(513, 2852);
    QTest::newRow("proton NMR charts") << QStringLiteral("RMN1Hspectro") << protonCharts() << QSize(513, 2852);
    QTest::newRow("carbon NMR charts") << QStringLiteral("RMN13Cspectro") << carbonCharts() << QSize(520, 2852);
}

void tst_Pictures::namedPicturesOpenWithinBounds()
{
    QFETCH(QString, table);
    QFETCH(QStringList, files);
    QFETCH(QSize, bound);
    if (!completeTables().contains(table))
        QSKIP(qPrintable(table + QStringLiteral(" is not complete yet; its pictures are not demanded")));
    QVERIFY2(!files.isEmpty(), qPrintable(table + QStringLiteral(" names no picture")));

    QStringList missing, unreadable, oversized;
    for (const QString &file : files) {
        const QString path = dataDir() + QLatin1Char('/') + file;
        if (!QFileInfo::exists(path)) {
            missing << file;
            continue;
        }
        QImageReader reader(path);
        const QImage image = reader.read();
        if (image.isNull()) {
            unreadable << QStringLiteral("%1 (%2)").arg(file, reader.errorString());
            continue;
        }
        if (image.width() > bound.width() || image.height() > bound.height())
            oversized << QStringLiteral("%1 (%2 x %3)").arg(file).arg(image.width()).arg(image.height());
    }
    QStringList problems;
    if (!missing.isEmpty())
        problems << QStringLiteral("missing: ") + missing.join(QStringLiteral(", "));
    if (!unreadable.isEmpty())
        problems << QStringLiteral("unreadable: ") + unreadable.join(QStringLiteral(", "));
    if (!oversized.isEmpty())
        problems << QStringLiteral("larger than %1 x %2: ").arg(bound.width()).arg(bound.height())
                        + oversized.join(QStringLiteral(", "));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("; "))));
}

// The whole picture tree is shipped with the program and kept in the repository.
void tst_Pictures::pictureTreeStaysSmall()
{
    qint64 bytes = 0;
    QDirIterator it(sourceDir() + QStringLiteral("/assets/program/Data"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        bytes += QFileInfo(it.next()).size();
    QVERIFY2(bytes < 40LL * 1024 * 1024, qPrintable(QStringLiteral("%1 bytes").arg(bytes)));
}

QTEST_GUILESS_MAIN(tst_Pictures)
#include "tst_pictures.moc"
