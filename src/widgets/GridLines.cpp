#include "widgets/GridLines.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeView>
#include <QVariant>

namespace Labrik {

namespace {
const char *const GridProperty = "gridLines";

// Draws the cell borders of a report-style list. A delegate rather than a style sheet: a sheet
// per list re-polishes the list and all its parts on every switch, which made the start-up's
// switch of some forty lists cost more than the whole page they sit on.
class GridLineDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool on = false;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (!on)
            return;
        painter->save();
        painter->setPen(QColor(0xc8, 0xc4, 0xbc));
        const QRect r = option.rect;
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->restore();
    }
};
} // namespace

void setListGridLines(QWidget *list, bool on)
{
    if (!list)
        return;
    list->setProperty(GridProperty, on);
    if (auto *table = qobject_cast<QTableView *>(list)) {
        table->setShowGrid(on);
        return;
    }
    if (auto *tree = qobject_cast<QTreeView *>(list)) {
        auto *grid = dynamic_cast<GridLineDelegate *>(tree->itemDelegate());
        if (!grid) {
            if (!on)
                return; // nothing drawn yet, nothing to take away
            grid = new GridLineDelegate(tree);
            tree->setItemDelegate(grid);
        }
        if (grid->on != on) {
            grid->on = on;
            tree->viewport()->update();
        }
    }
}

bool listGridLines(const QWidget *list)
{
    if (!list)
        return false;
    if (auto *table = qobject_cast<const QTableView *>(list))
        return table->showGrid();
    return list->property(GridProperty).toBool();
}

} // namespace Labrik
