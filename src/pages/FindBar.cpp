/*
 * Builds the find bar on the status bar, searches the first column of whichever list is on show,
 * and steps through the hits. Typing or toggling match case calls RunFind, which refills the
 * hidden ListView2_6 with the matches and their source rows; StepFindMatch then reads that list
 * and moves the selection in the searched one. The two share the current position as text in
 * Text1, where 0 means before the first match. create has to run first, because both use its
 * widgets without testing them.
 */
#include "pages/FindBar.h"

#include "pages/PageShared.h"
#include "widgets/ControlName.h"
#include "widgets/MatchCaseBox.h"
#include "widgets/Twips.h"

#include <QApplication>
#include <QIcon>

namespace Labrik {

namespace {
// The status bar's top edge in window twips; the bar's controls are placed relative to it.
constexpr int StatusBarTop = 9570;
constexpr int StatusBarHeight = 405;

QRect barRect(int left, int top, int width, int height)
{
    // Takes the bar's top edge off a window position, so a top of 9640 lands 70 twips down inside
    // the bar.
    return twipsRect(left, top - StatusBarTop, width, height);
}
} // namespace

QVector<int> findRows(const QTreeWidget *list, const QString &text, bool matchCase)
{
    QVector<int> rows;
    if (!list || text.isEmpty())
        return rows;
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const int count = list->topLevelItemCount();
    // The index is shifted by one on storing: a hit in the first item is returned as 1, so callers
    // subtract 1 before calling topLevelItem.
    for (int i = 0; i < count; ++i)
        if (list->topLevelItem(i)->text(0).contains(text, cs))
            rows.append(i + 1);
    return rows;
}

namespace {
// On show within the window, whether or not the window itself is on screen yet.
bool shownInWindow(const QWidget *w)
{
    // isVisible would be false for every widget until the window is shown. isHidden tells only of
    // the widget itself, so each ancestor below the window is asked in turn.
    for (; w; w = w->parentWidget()) {
        if (w->isWindow())
            return true;
        if (w->isHidden())
            return false;
    }
    return true;
}
} // namespace

QTreeWidget *FindBar::searchedList() const
{
    if (!m_shared)
        return nullptr;
    for (QTreeWidget *list : {m_shared->ListView1, m_shared->ListView3[26]})
        if (list && shownInWindow(list))
            return list;
    return nullptr;
}

void FindBar::RunFind(bool matchCase, Caller caller)
{
    // A new search stands before its first match, so there is nothing to go back to; StepFindMatch
    // enables the button again.
    Command11[0]->setEnabled(false);
    if (caller == Caller::MatchCase) {
        FindMatchNumber = 1;
        FindScanRow = 1;
        Text1->setText(QStringLiteral("0"));
    }
    QTreeWidget *list = searchedList();
    if (!list)
        return;
    // Reached only with a list on show: text typed without one leaves the counters and the old
    // matches as they were.
    if (caller == Caller::Text) {
        FindMatchNumber = 1;
        FindScanRow = 1;
        Text1->setText(QStringLiteral("0"));
        Text2->setText(QStringLiteral("0"));
    }
    ListView2_6->clear();
    const QString text = TextBoxM6->text();
    if (text.isEmpty()) {
        Command11[1]->setEnabled(false);
        return;
    }
    Command11[1]->setEnabled(true);
    // Each match keeps its row, so steps reach the right one of two rows with the same text.
    QList<QTreeWidgetItem *> matches;
    for (int row : findRows(list, text, matchCase)) {
        auto *item = new QTreeWidgetItem(QStringList(list->topLevelItem(row - 1)->text(0)));
        item->setData(0, Qt::UserRole, row);
        matches.append(item);
    }
    // The tree owns the items from here on, and its clear() deletes them at the next search.
    ListView2_6->addTopLevelItems(matches);
}

void FindBar::StepFindMatch(int index)
{
    if (index != 0 && index != 1)
        return;
    const int m = ListView2_6->topLevelItemCount();
    if (m == 0) {
        if (beep)
            beep();
        return;
    }
    Command11[0]->setEnabled(true);
    QTreeWidget *list = searchedList();
    if (!list)
        return;
    const int n = Text1->text().toInt();
    // Steps stop at the ends and don't wrap. With three matches, Next goes from 0 to 1 and stays
    // put at 3, while Previous stays put at 1.
    const bool moves = index == 1 ? n < m : n > 1;
    if (moves) {
        FindMatchNumber = index == 1 ? n + 1 : n - 1;
        FindScanRow = ListView2_6->topLevelItem(FindMatchNumber - 1)->data(0, Qt::UserRole).toInt();
        // The stored row dates from the search; if the list has become shorter since, topLevelItem
        // gives null and the selection stays where it was.
        if (QTreeWidgetItem *item = list->topLevelItem(FindScanRow - 1)) {
            list->setCurrentItem(item);
            list->scrollToItem(item);
        }
        Text2->setText(QString::number(FindScanRow));
    }
    list->setFocus(Qt::OtherFocusReason);
    if (moves)
        Text1->setText(QString::number(FindMatchNumber));
}

void FindBar::Picture2_Click()
{
    // Closing comes before the callback: hiding a focused text box makes Qt move the focus, which
    // would undo a focus the callback had set.
    if (m_shared)
        closeSearchPanel(*m_shared);
    if (closedByPicture)
        closedByPicture();
}

void FindBar::create(QStatusBar *bar, PageShared &shared)
{
    // Only the address is kept, so the shared state must outlive the bar's use.
    m_shared = &shared;
    // A beep assigned before create is kept.
    if (!beep)
        beep = [] { QApplication::beep(); };
    bar->setFixedHeight(twips(StatusBarHeight));

    statusPanel3 = new QLabel(bar);
    statusPanel3->setObjectName(QStringLiteral("StatusBar1.Panel3"));
    // The label's leading blanks run under the close picture; the words end just
    // before the text box whatever the font's width.
    statusPanel3->setGeometry(barRect(3000, 9640, 1770, 285));
    statusPanel3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Picture2 = new QToolButton(bar);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setGeometry(barRect(3870, 9685, 210, 210));
    Picture2->setIcon(QIcon(QStringLiteral(":/labrik/icons/close.png")));
    Picture2->setIconSize(Picture2->size());
    Picture2->setAutoRaise(true);
    Picture2->setFocusPolicy(Qt::NoFocus);
    Picture2->setCursor(Qt::PointingHandCursor);
    QObject::connect(Picture2, &QToolButton::clicked, bar, [this] { Picture2_Click(); });

    TextBoxM6 = new QLineEdit(bar);
    TextBoxM6->setObjectName(QStringLiteral("TextBoxM6"));
    TextBoxM6->setGeometry(barRect(4830, 9640, 2280, 285));

    Command11[1] = new QPushButton(QStringLiteral("Next"), bar);
    Command11[1]->setObjectName(controlName("Command11", 1));
    Command11[1]->setGeometry(barRect(7290, 9625, 975, 315));
    Command11[1]->setDefault(true);

    Command11[0] = new QPushButton(QStringLiteral("Previous"), bar);
    Command11[0]->setObjectName(controlName("Command11", 0));
    Command11[0]->setGeometry(barRect(8355, 9625, 975, 315));

    case1 = createMatchCaseBox(bar);
    case1->setGeometry(barRect(9510, 9660, 1695, 255));

    Text1 = new QLineEdit(QStringLiteral("0"), bar);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QLineEdit(QStringLiteral("0"), bar);
    Text2->setObjectName(QStringLiteral("Text2"));

    ListView2_6 = new QTreeWidget(bar);
    ListView2_6->setObjectName(controlName("ListView2", 6));

    // Each raise puts its widget on top of the earlier ones. The label comes first because
    // Picture2 lies within its area and has to stay above it to be seen and clicked.
    for (QWidget *w : {static_cast<QWidget *>(statusPanel3), static_cast<QWidget *>(Picture2),
                       static_cast<QWidget *>(TextBoxM6), static_cast<QWidget *>(Command11[0]),
                       static_cast<QWidget *>(Command11[1]), case1}) {
        w->hide();
        w->raise();
    }
    QObject::connect(TextBoxM6, &QLineEdit::textChanged, bar,
                     [this] { RunFind(matchCaseValue(case1), Caller::Text); });
    // "Next" is the window's default button: Enter in the text box steps forward.
    QObject::connect(TextBoxM6, &QLineEdit::returnPressed, bar, [this] { StepFindMatch(1); });
    // The box raises Changed before it stores the new value: search with the value it carries.
    onMatchCaseChanged(case1, bar, std::function<void(int)>([this](int value) { RunFind(value != 0, Caller::MatchCase); }));
    for (int i : {0, 1})
        QObject::connect(Command11[size_t(i)], &QPushButton::clicked, bar, [this, i] { StepFindMatch(i); });

    statusPanel3->show(); // the panel is always there; it is empty while the bar is closed
    Command11[0]->setEnabled(false);
    Command11[1]->setEnabled(false);
    Text1->hide();
    Text2->hide();
    ListView2_6->hide();
}

void closeSearchPanel(PageShared &shared)
{
    const auto hide = [](QWidget *w) {
        if (w)
            w->hide();
    };
    // The bar and its controls are tested before use, so this can be called before they have been
    // created.
    if (FindBar *bar = shared.findBar) {
        hide(bar->Command11[1]);
        hide(bar->Command11[0]);
        if (bar->TextBoxM6) {
            // Clearing a text that wasn't empty emits textChanged, so RunFind runs from here and
            // disables Previous; with a list on show it also resets the counters and disables
            // Next.
            bar->TextBoxM6->setText(QString());
            bar->TextBoxM6->hide();
        }
        hide(bar->case1);
        // Needed besides the search set off above, which doesn't run if the text was already empty
        // and returns early if no list is on show.
        if (bar->ListView2_6)
            bar->ListView2_6->clear();
    }
    QComboBox *elementNames = shared.Combo2[3];
    hide(elementNames);
    if (shared.findBar) {
        if (shared.findBar->statusPanel3)
            shared.findBar->statusPanel3->clear();
        hide(shared.findBar->Picture2);
    }
    // MoveElementSelection takes an index other than -1 in a chooser on show as a pick. Setting it
    // in code doesn't emit activated, so no element lookup starts.
    if (elementNames)
        elementNames->setCurrentIndex(-1);
}

} // namespace Labrik
