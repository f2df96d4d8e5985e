#pragma once

#include "pages/Page.h"

#include <QLabel>
#include <QPushButton>

#include <array>

namespace QorXp {
class QorFrame;
}

namespace Labrik {

// The periodic-table page (frame Frametable). The element chooser of the find bar, Combo2(3),
// lies on the window and is an element of the shared Combo2 array.
class ElementsPage : public Page
{
public:
    ElementsPage(QWidget *frame, PageShared &shared);

    QorXp::QorFrame *QorFrame1 = nullptr; // "Properties"
    QorXp::QorFrame *QorFrame2 = nullptr; // "Radioactive isotope(s)"

    // Controls of the element sheet that the sheet itself brings; until then they stay empty
    // and everything that reaches them passes them over.
    std::array<QWidget *, 12> Shape2{};       // (10) and (11) show with the page only
    QPushButton *cmdhelp = nullptr;
    std::array<QPushButton *, 4> cmdpre{};    // left, right, up, down
    QPushButton *Command9 = nullptr;
    QLabel *Picture1 = nullptr;               // the portrait
    QLabel *imgato = nullptr;                 // the picture of the element
    std::array<QLabel *, 10> lblatome{};      // (1) the element's name

    QString statusName() const override { return QStringLiteral("Elements"); }
    int startModule() const override { return 2; }
    bool showsOn(int command) const override { return command == CmdElements; }
    std::optional<bool> commandState(int command) const override;
    void pageSwitched(bool showing) override;
    void applyHelpTips(bool on) override;
    void addItem(int selector, int row, const QString &text) override;
};

// The portrait's tooltip on the periodic-table page.
QString portraitToolTip();

} // namespace Labrik
