/*
 * Opens a structure picture when a list is double-clicked. connectStructureWindow puts an event
 * filter on the list, and the filter hands each left double-click to structureDoubleClick, which
 * looks up the picture by the selected row's first column.
 */
#include "pages/ElementWindows.h"
#include "pages/PageShared.h"

#include <QEvent>
#include <QMouseEvent>
#include <QTreeWidget>

namespace Labrik {

namespace {
constexpr int OptStructurePopup = 55;
}

Form2 *structureDoubleClick(PageShared &shared, QTreeWidget *list)
{
    // Read at each double-click, so a changed option counts without connecting again.
    if (shared.option(OptStructurePopup) != 1 || !list)
        return nullptr;
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    return ShowStructurePicture(shared.window, shared.appFolder(), selected.first()->text(0));
}

namespace {
// A double-click anywhere on the list, on a row or on the empty space below the rows, shows
// the row selected.
class ListDoubleClick : public QObject
{
public:
    ListDoubleClick(PageShared &shared, QTreeWidget *list) : QObject(list), m_shared(shared), m_list(list) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            structureDoubleClick(m_shared, m_list);
        // The event is passed on, so the list still handles the double-click itself.
        return QObject::eventFilter(watched, event);
    }

private:
    PageShared &m_shared;
    QTreeWidget *m_list;
};
} // namespace

void connectStructureWindow(PageShared &shared, QTreeWidget *list)
{
    // Item views get their mouse events on the viewport. The list owns the filter, and `shared`
    // must outlive both.
    list->viewport()->installEventFilter(new ListDoubleClick(shared, list));
}

} // namespace Labrik
