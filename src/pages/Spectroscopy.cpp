#include "pages/Spectroscopy.h"

#include "shell/Form1.h"

namespace Labrik {

namespace {
// The list each mode shows (its ListView3 index), in the order of the mode list's items.
constexpr int ModeLists[] = {15, 16, 5, 27};
} // namespace

void ShowSpectroscopyMode(Form1 &form)
{
    QComboBox *modes = form.tables.Comboana;
    if (!modes || !form.frmana)
        return;
    const int mode = modes->currentIndex();
    if (mode < 0 || mode > 3)
        return;
    // Hide first, then show, so that lists lying at the same place never both show.
    for (int m = 0; m < 4; ++m) {
        if (m == mode)
            continue;
        if (QWidget *list = form.tables.ListView3[ModeLists[m]])
            list->hide();
    }
    if (QWidget *list = form.tables.ListView3[ModeLists[mode]])
        list->show();
}

} // namespace Labrik
