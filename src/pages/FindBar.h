#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>

#include <array>

namespace Labrik {

struct PageShared;

// The find bar of the solvent lists: its controls lie in the bottom row of the main
// window, over the status bar, and are all hidden until the Find command opens it.
// The search itself runs in the page handlers; this part only places the controls.
class FindBar
{
public:
    // Places the bar's controls on the status bar; its close picture closes it.
    void create(QStatusBar *bar, PageShared &shared);

    QToolButton *Picture2 = nullptr;   // close picture; its click closes the bar
    QLineEdit *TextBoxM6 = nullptr;    // the text sought
    std::array<QPushButton *, 2> Command11{}; // 0 "Previous", 1 "Next"
    QWidget *case1 = nullptr;          // "Match case", made through MatchCaseBox.h only
    QLineEdit *Text1 = nullptr;        // number of the current match, never shown
    QLineEdit *Text2 = nullptr;        // row of the current match, never shown
    QTreeWidget *ListView2_6 = nullptr; // matches of the last search, never shown
    QLabel *statusPanel3 = nullptr;    // third status-bar panel: the bar's label
};

// Closes the find bar and empties it, the element chooser too; the match-case choice stays as it was.
void closeSearchPanel(PageShared &shared);

} // namespace Labrik
