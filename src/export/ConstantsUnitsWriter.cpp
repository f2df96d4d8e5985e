/*
 * Exports constants and units as one HTML page, with a table for each list in the input: first the
 * constants, then the units, each under a fixed title.
 */
#include "export/ListTable.h"
#include "export/PageWriters.h"

namespace Labrik {

QByteArray constantsUnitsPage(const ConstantsUnitsInput &in, const PageSettings &s, RowClassState &rows)
{
    HtmlPage page(s, rows);
    page.begin(QStringLiteral("Labrik - Constants and Units"), QStringLiteral("Constants and Units"));

    static const char *const constantsTitles[] = {"Universal constants", "Electromagnetic constants",
                                                  "Atomic / nuclear constants", "Physico-chemical constants",
                                                  "Mathematical constants"};
    static const char *const unitsTitles[] = {"SI units",         "Space / Time",      "Mechanical", "Temperature / Heat",
                                              "Electromagnetism", "Molecular physics", "Radiations"};
    const QStringList constants = plainHeaders({{"Name", 15}, {"Symbol ", 15}, {"Value ", 7}, {"Units ", 13}});
    const QStringList units = plainHeaders(
        {{"Name", 15}, {"Unit ", 15}, {"Symbol ", 7}, {"Dimension ", 13}, {"Dimension SI units ", 13}});
    // Titles and lists are matched by position, and the loops run to the size of the input. It may
    // therefore hold at most five constants lists and seven units lists, in the order of the
    // titles.
    for (size_t i = 0; i < in.constants.size(); ++i)
        writeListTable(page, QLatin1String(constantsTitles[i]), constants, in.constants[i], 4);
    for (size_t i = 0; i < in.units.size(); ++i)
        writeListTable(page, QLatin1String(unitsTitles[i]), units, in.units[i], 5);
    return page.finish();
}

} // namespace Labrik
