/*
 * Builds the tree lists and drop-down boxes of a page, fills them and fits widths to their text. A
 * list starts with the column widths it is given; rows are appended later, and fitColumnsToCells
 * can then widen the columns for them. The tool-tip filter and the fitting use the same measure,
 * the text's advance plus CellMargin, so a fitted cell gets a tip only when the view itself cuts
 * it.
 */
#include "widgets/ReferenceList.h"

#include "widgets/Twips.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolTip>

namespace Labrik {

namespace {

// Room a cell takes around its text.
constexpr int CellMargin = 12;

// Tool tips of the cells whose values the column cuts.
class CutCellTips : public QObject
{
public:
    explicit CutCellTips(QTreeWidget *list) : QObject(list), m_list(list) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Tool-tip events reach the viewport rather than the list, and their position is in the
        // viewport coordinates that indexAt and visualRect work with.
        if (event->type() != QEvent::ToolTip || watched != m_list->viewport())
            return false;
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = m_list->indexAt(help->pos());
        const QString text = index.data().toString();
        const QRect cell = m_list->visualRect(index);
        // A cell partly scrolled out of view counts as cut too: with 60 of its 100 pixels in
        // sight, text and margin needing 80 bring up the tip.
        const QRect shown = cell.intersected(m_list->viewport()->rect());
        if (!index.isValid() || text.isEmpty()
            || m_list->fontMetrics().horizontalAdvance(text) + CellMargin <= shown.width()) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        // Passing the cell's rectangle makes the tip vanish as soon as the mouse leaves that cell.
        QToolTip::showText(help->globalPos(), text, m_list->viewport(), cell);
        return true;
    }

private:
    QTreeWidget *m_list;
};

} // namespace

QTreeWidget *makeReferenceList(QWidget *parent, const QString &name, const QRect &rect,
                               std::initializer_list<ListColumn> columns, bool visible)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setGeometry(rect);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setItemsExpandable(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The columns must exist before the loop below can set their widths.
    list->setColumnCount(int(columns.size()));
    QStringList captions;
    int i = 0;
    for (const ListColumn &c : columns) {
        captions << QString::fromUtf8(c.caption);
        list->setColumnWidth(i++, twips(c.width));
    }
    list->setHeaderLabels(captions);
    // The pages' header bands carry the captions the user reads.
    list->setHeaderHidden(true);
    // The filter is a child of the list, so it is deleted with it and needs no other owner.
    list->viewport()->installEventFilter(new CutCellTips(list));
    list->setVisible(visible);
    return list;
}

void showListCaptions(QTreeWidget *list, const QStringList &captions)
{
    list->setHeaderLabels(captions);
    list->setHeaderHidden(false);
}

QComboBox *makeComboBox(QWidget *parent, const QString &name, const QRect &rect, bool visible)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setGeometry(rect);
    combo->setVisible(visible);
    return combo;
}

void appendComboItem(QComboBox *combo, const QString &text)
{
    const QSignalBlocker block(combo);
    // Adding to an empty box makes Qt select the new item. Putting back the index saved here, -1
    // for an empty box, undoes that.
    const int selected = combo->currentIndex();
    combo->addItem(text);
    combo->setCurrentIndex(selected);
}

// Items go after those already in the box, so on a box that is not empty `selected` counts from
// the first old item.
void fillComboBox(QComboBox *combo, std::initializer_list<const char *> items, int selected)
{
    const QSignalBlocker block(combo);
    for (const char *item : items)
        combo->addItem(QString::fromUtf8(item));
    combo->setCurrentIndex(selected);
}

void appendListRows(QTreeWidget *list, const QList<QStringList> &rows)
{
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const QStringList &texts : rows)
        items << new QTreeWidgetItem(texts);
    list->addTopLevelItems(items);
}

// Measures top-level rows only, and cell texts only: a caption wider than its cells does not widen
// the column. A text 80 pixels wide needs 92, so a column of 70 grows to 92 and one of 100 stays.
void fitColumnsToCells(QTreeWidget *list)
{
    for (int c = 0; c < list->columnCount(); ++c) {
        if (list->columnWidth(c) == 0)
            continue;
        int need = 0;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            need = qMax(need, cellWidthFor(list, list->topLevelItem(i)->text(c)));
        if (need > list->columnWidth(c))
            list->setColumnWidth(c, need);
    }
}

int cellWidthFor(const QTreeWidget *list, const QString &text)
{
    return list->fontMetrics().horizontalAdvance(text) + CellMargin;
}

void fitOptionPair(QAbstractButton *first, QAbstractButton *second)
{
    for (QAbstractButton *b : {first, second})
        b->resize(qMax(b->width(), b->sizeHint().width()), b->height());
    // Both widths must be final before this move. QRect::right() is the last pixel inside, so 9
    // leaves a gap of eight: a first button at 10 and 60 wide ends at 69, and the second starts at
    // 78 or further right.
    second->move(qMax(second->x(), first->geometry().right() + 9), second->y());
}

} // namespace Labrik
