#pragma once

#include <QLineEdit>
#include <QListWidget>

#include <array>

namespace Labrik {

class Form1;

// The Calculations page (frame Frame2): formula calculators and the unit converter.
struct CalculationsPage {
    void create(Form1 &form);

    // Unit lists of the converter, List[1] .. List[16] in pairs (from, to); List[0] is unused.
    std::array<QListWidget *, 17> List{};
    // The converter's result box.
    QLineEdit *TextBoxM2 = nullptr;

    // The click handler of unit list k (1..16); the load step runs it after setting a selection.
    void UnitList_Click(int k);
};

} // namespace Labrik
