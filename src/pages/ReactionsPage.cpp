#include "pages/ReactionsPage.h"

#include "pages/PageShared.h"
#include "widgets/ControlName.h"
#include "widgets/ReferenceList.h"
#include "widgets/Twips.h"

namespace Labrik {

ReactionsPage::ReactionsPage(QWidget *frame, PageShared &shared)
    : Page(frame, shared)
{
    Combo5 = makeComboBox(frame, QStringLiteral("Combo5"), twipsRect(240, 240, 3420, 315));
    shared.ListView3[31] = makeReferenceList(frame, controlName("ListView3", 31), twipsRect(240 + 240, 780 + 480, 3405, 6525),
                                             {{"Fonction", 3150}, {"groupeir", 0}}, true);
    showListCaptions(shared.ListView3[31], {QStringLiteral("Nom de réaction"), QString()});
}

void ReactionsPage::clearCharts()
{
    if (Picture4)
        Picture4->clear();
    if (Label55)
        Label55->clear();
}

bool ReactionsPage::alreadyShowing(int) const
{
    return isShown();
}

void ReactionsPage::pageSwitched(bool)
{
    clearCharts();
}

void ReactionsPage::addRows(int selector, int, const QList<QStringList> &rows)
{
    if (selector == 35)
        appendListRows(shared().ListView3[31], rows);
}

} // namespace Labrik
