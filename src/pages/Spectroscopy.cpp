#include "pages/Spectroscopy.h"

#include "shell/Form1.h"

namespace Labrik {

namespace {
// The list each mode shows, in the order of the mode list's items.
constexpr const char *ModeLists[] = {"ListView3(15)", "ListView3(16)", "ListView3(5)", "ListView3(27)"};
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
        if (auto *list = form.frmana->findChild<QWidget *>(QLatin1String(ModeLists[m])))
            list->hide();
    }
    if (auto *list = form.frmana->findChild<QWidget *>(QLatin1String(ModeLists[mode])))
        list->show();
}

} // namespace Labrik
