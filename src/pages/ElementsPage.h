#pragma once

#include "pages/Page.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <array>

namespace QorXp {
class QorFrame;
}

namespace Labrik {

// The periodic-table page (frame Frametable) and its element sheet. The element chooser of
// the find bar, Combo2(3), lies on the window and is an element of the shared Combo2 array.
class ElementsPage : public Page
{
public:
    ElementsPage(QWidget *frame, PageShared &shared);

    std::array<QPushButton *, 118> Command7{}; // one button per element row
    QorXp::QorFrame *QorFrame1 = nullptr;      // "Properties"
    QorXp::QorFrame *QorFrame2 = nullptr;      // "Radioactive isotope(s)"
    std::array<QLabel *, 15> lblatome{};       // (0) symbol, (1) name, (2) atomic number ...
    std::array<QLabel *, 15> Label11{};        // isotope rows: isotope, half-life, decay mode(s)
    std::array<QWidget *, 12> Shape2{};        // (10) and (11) frame the table, on the window
    QFrame *Shape1 = nullptr;                  // the disc behind the arrows
    QPushButton *cmdhelp = nullptr;
    std::array<QToolButton *, 4> cmdpre{};     // left, right, up, down
    QPushButton *Command9 = nullptr;           // crystal structure
    QLabel *Picture1 = nullptr;                // the portrait
    QLabel *imgato = nullptr;                  // the picture of the element

    // Fills the sheet for a row of ElementTable (0..117) and makes it the current element.
    void ShowElement(int row);
    void Command7_Click(int index);
    void MoveElementSelection(int index);
    // The element picked by name in the find bar's chooser; the bar stays open.
    void FindElementByName();
    // The find bar closed with its picture: the shown element's button takes the focus.
    void focusCurrentElement();
    void ShowElementPhoto();
    void ShowCrystalStructure();
    void ShowElementLegend();

    QString statusName() const override { return QStringLiteral("Elements"); }
    int startModule() const override { return 2; }
    bool showsOn(int command) const override { return command == CmdElements; }
    std::optional<bool> commandState(int command) const override;
    void pageSwitched(bool showing) override;
    void applyHelpTips(bool on) override;
    static bool takesCall(int table) { return takesCallOf(table, {3}); }
    void addItem(int selector, int row, const QString &text) override;
};

// The portrait's tooltip on the periodic-table page.
QString portraitToolTip();

} // namespace Labrik
