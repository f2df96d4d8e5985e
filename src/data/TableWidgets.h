#pragma once

#include <QComboBox>
#include <QTabBar>

namespace Labrik {

class Form1;

// The reference lists and combo boxes that the table loader fills, placed on their page frames.
struct TableWidgets {
    void create(Form1 &form);

    // Solvents page tab strip (tabs 1..6: properties, miscibility, NMR, mass spec, drying, cooling).
    QTabBar *TabStrip1 = nullptr;
    // Spectroscopy page mode list (items 0..3).
    QComboBox *Comboana = nullptr;
};

// The solvents tab strip's click handler: shows the lists of the selected tab (1-based).
void TabStrip1_Click(Form1 &form);

} // namespace Labrik
