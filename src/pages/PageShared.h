#pragma once

#include <QComboBox>
#include <QTreeWidget>

#include <array>
#include <functional>
#include <initializer_list>

class QLabel;
class QWidget;

namespace Labrik {

class FindBar;
class TextBoxM;

// What the pages share: the main window (for controls placed on it rather than on a page),
// the find bar, the control arrays whose elements lie on several pages, and the main window's
// values. Each array element is created and owned by the page it lies on.
struct PageShared {
    QWidget *window = nullptr;
    FindBar *findBar = nullptr;

    // The reference lists of several pages; index 30 is not used by any table.
    std::array<QTreeWidget *, 32> ListView3{};
    // Combo2(0..2) codon letters (biochemistry), (3) element names (elements, on the window),
    // (4..9) resistor bands and (10) surface-mount multiplier (electronics).
    std::array<QComboBox *, 11> Combo2{};
    // Divided the same way: tbm(0..6) and Label18(0..2) genetic code, tbm(7..9) and
    // Label18(3..10) colour code, tbm(10) and Label18(11..15) surface-mount code.
    std::array<TextBoxM *, 11> tbm{};
    std::array<QLabel *, 16> Label18{};

    // The given elements of ListView3, in that order.
    QList<QTreeWidget *> listView3(std::initializer_list<int> indices) const
    {
        QList<QTreeWidget *> lists;
        for (int i : indices)
            lists << ListView3[size_t(i)];
        return lists;
    }

    // The solvent properties list, searched by the find bar.
    QTreeWidget *ListView1 = nullptr;
    // The settings as numbers (OptionValues) and the program folder, as the shell knows them.
    std::function<double(int index)> option = [](int) { return 0.0; };
    // The places in the options file of the options the pages read themselves (the file's
    // order, which the shell's option list follows too).
    static constexpr int OptHelpTips = 57;
    static constexpr int OptZoomElementPicture = 58;
    static constexpr int OptElementPhoto = 74;
    static constexpr int OptIrFrequency = 89;
    std::function<QString()> appFolder = [] { return QString(); };
    // The shell's openers of the references page's links (by Label1 index) and of the
    // donation address; empty in tests that do not set them.
    std::function<void(int labelIndex)> openReferenceLink;
    std::function<void()> openDonationPage;
    // The window-wide help-tips step (every page's tips and the find bar's), which showing an
    // element runs; empty in tests that do not set it, the element page then tipping its own.
    std::function<void(bool on)> applyHelpTips;

    int TableSelector = 0;
    int RowCounter = 0;
    int CurrentElement = 0;
    QString CurrentCrystalStructure;
    int FindComboElement = 0;
    int FindItemCount = 0;
    int Decimals = 0;
    int NmrPeakTable = 1;
};

} // namespace Labrik
