/*
 * Writes the element data as an HTML page: one wide table with a row per element and, on request,
 * a second table of isotopes. Both read the same input rows up to the same limit. The first puts
 * the stored columns into display order and can add a picture, while the second unfolds the
 * isotope triples of an element into rows of their own.
 */
#include "export/PageWriters.h"

namespace Labrik {

namespace {

constexpr int kWrittenRows = 118;     // elements 1 to 118; the table's last rows are never written
constexpr int kOwnPictureRows = 106;  // elements 107 onwards share the picture of element 106
constexpr int kAtomicNumber = 2;
constexpr int kFirstIsotope = 15;     // five triples: isotope, half-life, decay modes
constexpr int kIsotopeColumnsEnd = 30; // the table's last column is always empty

} // namespace

QByteArray elementsPage(const ElementsInput &in, const PageSettings &s, RowClassState &rows)
{
    HtmlPage page(s, rows);
    page.begin(QStringLiteral("Labrik - Elements"), QStringLiteral("Elements"));

    QStringList headers = {
        headerCell(QStringLiteral("Elements "), 7),
        headerCell(QStringLiteral("Symbol "), 4),
        headerCell(QStringLiteral("Atomic number "), 7),
        headerCell(QStringLiteral("Atomic mass (u) "), 7),
        headerCell(QStringLiteral("Electronic configuration "), 7),
        headerCell(QStringLiteral("Density (g/cm³; gases g/L) "), 5),
        headerCell(QStringLiteral("Electronegativity "), 7),
        headerCell(QStringLiteral("Covalent / metallic / Van der Waals (A) radius"), 7),
        headerCell(QStringLiteral("Oxidation number "), 7),
        headerCell(QStringLiteral("1st Ionization potential (eV) "), 7),
        headerCell(QStringLiteral("Melting point (°C) "), 7),
        headerCell(QStringLiteral("Boiling point (°C) "), 7),
        headerCell(QStringLiteral("Family "), 7),
        headerCell(QStringLiteral("State "), 5),
        headerCell(QStringLiteral("Crystal structure "), 7),
    };
    // The same flag adds the picture cell to each row below, so header and rows grow together from
    // 15 to 16 columns.
    if (in.pictures)
        headers << QStringLiteral("<td width=\"7%\"><div align=\"center\"><b>Picture</b></div></td>");
    page.beginTable(headers);

    // Gives the stored column for each header in turn: the seventh header, electronegativity,
    // takes cells[8], and the eleventh, melting point, takes cells[6]. A new header needs its
    // entry at the same position.
    static constexpr int columnOrder[] = {0, 1, 2, 3, 4, 5, 8, 10, 11, 9, 6, 7, 13, 12, 14};
    const QString pictures = QStringLiteral("Data/elements");
    // A shorter input shortens both tables instead of being read past its end.
    const int count = qMin(kWrittenRows, int(in.rows.size()));
    for (int row = 0; row < count; ++row) {
        const ElementRow &element = in.rows.at(row);
        page.beginRow();
        for (int column : columnOrder)
            page.cell(element.cells[size_t(column)]);
        if (in.pictures) {
            // row counts from 0, so row 105 is the last to name its file after the atomic number.
            // The cut-off fits only while the rows are stored in atomic-number order.
            const QString file = row < kOwnPictureRows ? element.cells[kAtomicNumber] + QLatin1String(".jpg")
                                                       : QStringLiteral("106.jpg");
            page.line(QString(QLatin1String("<td><div align=\"center\"><img src=") + page.pictureAddress(pictures, file)
                              + QLatin1String("></div></td>")));
        }
        page.endRow();
    }
    page.endTable();

    if (in.isotopes) {
        page.line(u"<table border=0 cellspacing=0 cellpadding=5 width=99% align=Center>");
        page.line(u"<tr class=theader>");
        page.line(headerCell(QStringLiteral("Elements "), 7));
        page.line(headerCell(QStringLiteral("Atomic number of the isotope "), 7));
        page.line(headerCell(QStringLiteral("Half-life time "), 7));
        page.line(headerCell(QStringLiteral("Decomposition mode(s) "), 7));
        for (int row = 0; row < count; ++row) {
            // slot runs through 15, 18, 21, 24 and 27, so the last triple ends at 29. An element
            // with an empty cells[15] gets no row here.
            const ElementRow &element = in.rows.at(row);
            // The triples end at the first one without an isotope.
            for (int slot = kFirstIsotope; slot < kIsotopeColumnsEnd && !element.cells[size_t(slot)].isEmpty();
                 slot += 3) {
                page.beginRow();
                // The name stands only beside the element's first isotope; its later rows get a
                // blank cell.
                page.cell(slot == kFirstIsotope ? element.cells[0] : QString());
                page.cell(element.cells[size_t(slot)]);
                page.cell(element.cells[size_t(slot) + 1]);
                // The Symbol conversion comes before the escaping, so it works on the plain text
                // and not on HTML entities.
                page.line(QString(QLatin1String("<td><span style='font-family:Symbol'>")
                                  + htmlEscaped(symbolFontText(element.cells[size_t(slot) + 2]))
                                  + QLatin1String("</span></td>")));
                page.endRow();
            }
        }
        page.endTable();
    }
    return page.finish();
}

} // namespace Labrik
