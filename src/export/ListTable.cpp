/*
 * Writes a complete table from a list model by driving HtmlPage from the section title to the
 * closing rule, and builds the header lines such a table takes.
 */
#include "export/ListTable.h"

namespace Labrik {

void writeListTable(HtmlPage &page, const QString &section, const QStringList &headers,
                    const QAbstractItemModel *list, int cells, KeepRule keep)
{
    if (!section.isEmpty())
        page.sectionHeading(section);
    page.beginTable(headers);
    const int count = listRows(list);
    for (int row = 0; row < count; ++row) {
        // Skipped before beginRow, so a dropped item does not disturb the alternating row colours.
        if (!keep.keeps(list, row))
            continue;
        page.beginRow();
        for (int c = 0; c < cells; ++c)
            page.cell(listText(list, row, c));
        page.endRow();
    }
    page.endTable();
}

QStringList plainHeaders(std::initializer_list<std::pair<const char *, int>> cells)
{
    QStringList lines;
    lines.reserve(qsizetype(cells.size()));
    // The texts are read as UTF-8 and reach the page unescaped.
    for (const auto &[text, width] : cells)
        lines << headerCell(QString::fromUtf8(text), width);
    return lines;
}

} // namespace Labrik
