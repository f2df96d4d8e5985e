#pragma once

#include "export/HtmlPage.h"

#include <QStringList>

class QAbstractItemModel;

namespace Labrik {

// Which items of a list become data rows.
struct KeepRule {
    enum Kind { Every, WhenFilled } kind = Every;
    int column = 0; // for WhenFilled: the cell that must not be empty

    static KeepRule every() { return {}; }
    static KeepRule whenFilled(int column) { return {WhenFilled, column}; }
    bool keeps(const QAbstractItemModel *list, int row) const
    {
        return kind == Every || !listText(list, row, column).isEmpty();
    }
};

// A table block of plain cells: an optional section title, the header row, and for every
// kept item its first `cells` cells, each escaped.
void writeListTable(HtmlPage &page, const QString &section, const QStringList &headers,
                    const QAbstractItemModel *list, int cells, KeepRule keep = KeepRule::every());

// Headers of the plain form, from (text, width) pairs.
QStringList plainHeaders(std::initializer_list<std::pair<const char *, int>> cells);

} // namespace Labrik
