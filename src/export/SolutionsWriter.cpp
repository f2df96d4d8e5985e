#include "export/ListTable.h"
#include "export/PageWriters.h"

namespace Labrik {

QByteArray solutionsPage(const SolutionsInput &in, const PageSettings &s, RowClassState &rows)
{
    HtmlPage page(s, rows);
    page.begin(QStringLiteral("Solutions"), QStringLiteral("Solutions"));

    const QStringList couples = plainHeaders(
        {{"Acid/Base", 30}, {"Formula", 15}, {"pKa1", 10}, {"pKa2", 10}, {"pKa3", 10}, {"pKa4", 10}});
    writeListTable(page, QStringLiteral("Couples - Acid/Base (inorganic)"), couples, in.inorganicCouples, 6);
    writeListTable(page, QStringLiteral("Couples - Acid/Base (organic)"), couples, in.organicCouples, 6);
    writeListTable(page, QStringLiteral("Couples - RedOx"), plainHeaders({{"Reaction", 30}, {"E° (V)", 20}}),
                   in.redoxCouples, 2);
    const QStringList indicators = plainHeaders({{"Name", 30}, {"pH", 15}, {"Colors", 30}});
    // Our indicator and fluorochrome lists are grouped by kind, not by catalogue: the section
    // titles carry the lists' own captions.
    writeListTable(page, QStringLiteral("Colored indicators - Acid/Base (Phthaleins)"), indicators, in.indicatorsFirst, 3);
    writeListTable(page, QStringLiteral("Colored indicators - Acid/Base (Other dyes)"), indicators, in.indicatorsSecond, 3);
    writeListTable(page, QStringLiteral("Colored indicators - Fluorescence"), indicators, in.fluorescenceIndicators, 3);
    writeListTable(page, QStringLiteral("Constants - Solubility of salts"),
                   plainHeaders({{"Name", 20}, {"Formula", 20}, {"Ks", 15}}), in.solubilityProducts, 3);
    writeListTable(page, QStringLiteral("Constants - Formation of complexes"),
                   plainHeaders({{"Equilibrium", 20}, {"Kd", 20}}), in.complexes, 2);
    if (in.fluorochromes) {
        const QStringList dyes = plainHeaders({{"Name", 40}, {"lambda ex (nm)", 20}, {"lambda em (nm)", 20}});
        writeListTable(page, QStringLiteral("Fluorochromes (Dyes)"), dyes, in.fluorochromesFirst, 3);
        writeListTable(page, QStringLiteral("Fluorochromes (Fluorescent proteins)"), dyes, in.fluorochromesSecond, 3);
    }
    return page.finish();
}

} // namespace Labrik
