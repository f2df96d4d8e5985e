/*
 * Builds the biochemistry page of the HTML export and returns it as one byte array.
 * biochemistryPage opens an HtmlPage, appends the tables one after another and returns what finish
 * delivers, so the order of the calls is the order on the page. The biomolecule tables are written
 * on every call, while the SDS-PAGE tables and the genetic-code picture depend on flags in the
 * input. Plain grids go through writeListTable, recipes with group rows through the local
 * writeRecipe.
 */
#include "export/ListTable.h"
#include "export/PageWriters.h"

namespace Labrik {

namespace {

// An SDS-PAGE recipe: items without a text are left out; a group row (no quantities) keeps
// its text plain, the components under it are indented.
void writeRecipe(HtmlPage &page, const QString &section, const QStringList &headers, ListModel list, int cells)
{
    // cells counts the text column too, so it must equal the number of headers. An empty list
    // still gives the heading and a table without rows.
    page.sectionHeading(section);
    page.beginTable(headers);
    const int count = listRows(list);
    for (int row = 0; row < count; ++row) {
        const QString text = listText(list, row, 0);
        if (text.isEmpty())
            continue;
        // The stacking gel has one quantity, the other recipes two.
        bool group = listText(list, row, 1).isEmpty() && (cells == 2 || listText(list, row, 2).isEmpty());
        // Only columns 1 and 2 decide whether a row is a group. With cells at 2 the test stops at
        // column 1, and with 6 the columns 3 to 5 play no part. The indented cell below is handed
        // to line as finished markup, so its text is escaped by hand.
        page.beginRow();
        if (group)
            page.cell(text);
        else
            page.line(QString(QLatin1String("<td><span style=margin-left:30px;>") + htmlEscaped(text)
                              + QLatin1String("</span></td>")));
        // Column 0 is already written, so this starts at 1. Group rows run through it too and get
        // their empty cells, which keeps all rows equally wide.
        for (int c = 1; c < cells; ++c)
            page.cell(listText(list, row, c));
        page.endRow();
    }
    page.endTable();
}

} // namespace

QByteArray biochemistryPage(const BiochemistryInput &in, const PageSettings &s, RowClassState &rows)
{
    HtmlPage page(s, rows);
    page.begin(QStringLiteral("Biochemistry"), QStringLiteral("Biochemistry"));

    // The number after the list matches the header entries, ten here; a column added to one has to
    // be added to the other.
    writeListTable(page, QStringLiteral("Biomolecules - Natural amino acids"),
                   plainHeaders({{"Name", 10},
                                 {"Code ", 7},
                                 {"Formula ", 10},
                                 {"Molar mass (g/mol) ", 13},
                                 {"Melting point (°C)", 10},
                                 {"pKa", 7},
                                 {"pKb", 7},
                                 {"pKc", 7},
                                 {"Isoelectric point", 13},
                                 {"Solubility (g/kg)", 13}}),
                   in.naturalAminoAcids, 10);
    // Also ten columns, but with a fourth pK in place of the code, so the indexes differ from the
    // table above: the formula is column 1 here and column 2 there.
    writeListTable(page, QStringLiteral("Biomolecules - Synthetic amino acids"),
                   plainHeaders({{"Name", 15},
                                 {"Formula ", 10},
                                 {"Molar mass (g/mol) ", 13},
                                 {"Melting point (°C)", 10},
                                 {"pKa", 6},
                                 {"pKb", 6},
                                 {"pKc", 6},
                                 {"pKd", 6},
                                 {"Isoelectric point", 13},
                                 {"Solubility (g/kg)", 13}}),
                   in.syntheticAminoAcids, 10);
    // Pyrimidines and purines have the same seven columns, so one header list serves both.
    const QStringList bases = plainHeaders({{"Name", 15},
                                            {"Formula ", 10},
                                            {"Molar mass (g/mol) ", 13},
                                            {"pK1", 6},
                                            {"pK2", 6},
                                            {"pK3", 6},
                                            {"Solubility (g/kg)", 13}});
    writeListTable(page, QStringLiteral("Biomolecules - Nitrogen bases (Pyrimidines)"), bases, in.pyrimidines, 7);
    writeListTable(page, QStringLiteral("Biomolecules - Nitrogen bases (Purines)"), bases, in.purines, 7);
    writeListTable(page, QStringLiteral("Biomolecules - Carbohydrates"),
                   plainHeaders({{"Name", 13}, {"Symbol ", 8}, {"Systematic name", 20}}), in.carbohydrates, 3);
    writeListTable(page, QStringLiteral("Biomolecules - Fatty acids"),
                   plainHeaders({{"Name", 13},
                                 {"Systematic name", 20},
                                 {"Formula", 8},
                                 {"Molar mass (g/mol)", 12},
                                 {"Melting point (°C)", 7},
                                 {"Solubility (%)", 10}}),
                   in.fattyAcids, 6);

    // One flag covers seven tables, two plain lists and five recipes. When it is false, their
    // input lists are not read.
    if (in.sdsPage) {
        writeListTable(page, QStringLiteral("SDS-PAGE - Separation domain"),
                       plainHeaders({{"Separation domain (kDa)", 40}, {"% Acrylamide (resolving gel)", 40}}),
                       in.separationDomains, 2);
        writeListTable(page, QStringLiteral("SDS-PAGE - Protein standards"),
                       plainHeaders({{"Kit", 40}, {"Proteins", 40}, {"MW (Da)", 20}}), in.proteinStandards, 3,
                       KeepRule::whenFilled(2));
        writeRecipe(page, QStringLiteral("SDS-PAGE - Stock solutions"),
                    plainHeaders({{"Name", 50}, {"Final concentration", 30}, {"Quantity", 30}}), in.stockSolutions, 3);
        writeRecipe(page, QStringLiteral("SDS-PAGE - Resolving gel"),
                    plainHeaders({{"Composition", 25},
                                  {"5 %", 15},
                                  {"7.5 %", 15},
                                  {"10 %", 15},
                                  {"12.5 %", 15},
                                  {"15 %", 15}}),
                    in.resolvingGel, 6);
        writeRecipe(page, QStringLiteral("SDS-PAGE - Stacking gel"), plainHeaders({{"Composition", 40}, {"4 %", 40}}),
                    in.stackingGel, 2);
        const QStringList staining = plainHeaders({{"Composition", 40}, {"Final concentration", 30}, {"Quantity", 30}});
        writeRecipe(page, QStringLiteral("SDS-PAGE - Staining (Coomassie blue)"), staining, in.coomassieStaining, 3);
        writeRecipe(page, QStringLiteral("SDS-PAGE - Staining (Silver)"), staining, in.silverStaining, 3);
    }

    if (in.geneticCode) {
        // Dark pages get a picture of their own; both files are looked up under Data/img.
        const QString picture = page.dark() ? QStringLiteral("gene_c.jpg") : QStringLiteral("gene_ng.jpg");
        page.line(QString(QLatin1String("<br><div align=\"center\"><img src=")
                          + page.pictureAddress(QStringLiteral("Data/img"), picture) + QLatin1String("><br><br>")));
        // Closes the div opened together with the picture, so the two lines have to stay paired.
        page.line(u"<hr width=\"100%\" noshade size=\"1\"></div>");
    }
    return page.finish();
}

} // namespace Labrik
