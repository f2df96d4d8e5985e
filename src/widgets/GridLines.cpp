#include "widgets/GridLines.h"

#include <QTableView>
#include <QTreeView>
#include <QVariant>

namespace Labrik {

namespace {
const char *const GridProperty = "gridLines";
const char *const BaseSheetProperty = "gridLinesBaseStyleSheet";

const QString &gridSheet()
{
    static const QString sheet = QStringLiteral(
        "QTreeView::item { border-right: 1px solid #c8c4bc; border-bottom: 1px solid #c8c4bc; }");
    return sheet;
}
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
    if (qobject_cast<QTreeView *>(list)) {
        // Keep whatever sheet the list had of its own and add or drop the border rule.
        QVariant base = list->property(BaseSheetProperty);
        if (!base.isValid()) {
            base = list->styleSheet();
            list->setProperty(BaseSheetProperty, base);
        }
        const QString own = base.toString();
        list->setStyleSheet(on ? (own.isEmpty() ? gridSheet() : own + QLatin1Char('\n') + gridSheet()) : own);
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
