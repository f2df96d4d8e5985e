#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVector>

#include <array>
#include <functional>

namespace Labrik {

struct PageShared;

// Rows (from 1) of the list whose own text (the first column) contains `text`: case folded
// unless `matchCase`. An empty text matches nothing.
QVector<int> findRows(const QTreeWidget *list, const QString &text, bool matchCase);

// The find bar of the solvent lists: its controls lie in the bottom row of the main
// window, over the status bar, and are all hidden until the Find command opens it.
class FindBar
{
public:
    // Places the bar's controls on the status bar and connects them.
    void create(QStatusBar *bar, PageShared &shared);

    QToolButton *Picture2 = nullptr;   // close picture; its click closes the bar
    QLineEdit *TextBoxM6 = nullptr;    // the text sought
    std::array<QPushButton *, 2> Command11{}; // 0 "Previous", 1 "Next"
    QWidget *case1 = nullptr;          // "Match case", made through MatchCaseBox.h only
    QLineEdit *Text1 = nullptr;        // number of the current match, never shown
    QLineEdit *Text2 = nullptr;        // row of the current match, never shown
    QTreeWidget *ListView2_6 = nullptr; // matches of the last search, never shown
    QLabel *statusPanel3 = nullptr;    // third status-bar panel: the bar's label

    int FindMatchNumber = 1;
    int FindScanRow = 1;

    // Who asked for the search: the text box resets the position, the match-case box too
    // (but before it knows whether a list is there to search).
    enum class Caller { Text, MatchCase };
    void RunFind(bool matchCase, Caller caller);
    // Index 1 "Next", 0 "Previous".
    void StepFindMatch(int index);
    void Picture2_Click();

    // The list searched: the solvent properties, else the mass spectra, when on show.
    QTreeWidget *searchedList() const;

    // Sounds the system beep; tests count it instead.
    std::function<void()> beep;
    // Run after the close picture closed the bar (the element page gives the focus back).
    std::function<void()> closedByPicture;

private:
    PageShared *m_shared = nullptr;
};

// Closes the find bar and empties it, the element chooser too; the match-case choice stays as it was.
void closeSearchPanel(PageShared &shared);

} // namespace Labrik
