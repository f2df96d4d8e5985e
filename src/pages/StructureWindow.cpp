#include "pages/ElementWindows.h"
#include "pages/PageShared.h"

namespace Labrik {

namespace {
constexpr int OptStructurePopup = 55;
}

Form2 *structureDoubleClick(PageShared &shared, QTreeWidget *list)
{
    if (shared.option(OptStructurePopup) != 1 || !list)
        return nullptr;
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    if (selected.isEmpty())
        return nullptr;
    return ShowStructurePicture(shared.window, shared.appFolder(), selected.first()->text(0));
}

void connectStructureWindow(PageShared &shared)
{
    for (QTreeWidget *list : {shared.ListView1, shared.ListView3[9]})
        if (list)
            QObject::connect(list, &QTreeWidget::itemDoubleClicked, list,
                             [&shared, list] { structureDoubleClick(shared, list); });
}

} // namespace Labrik
