#include "widgets/ReferenceList.h"

#include "widgets/Twips.h"

#include <QFontMetrics>
#include <QSignalBlocker>
#include <QStyle>

namespace Labrik {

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
    const int selected = combo->currentIndex();
    combo->addItem(text);
    combo->setCurrentIndex(selected);
}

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

void fitColumnsToCells(QTreeWidget *list)
{
    const QFontMetrics metrics(list->font());
    // The item's text margins and the focus frame, as the view draws them.
    const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) + 6;
    for (int c = 0; c < list->columnCount(); ++c) {
        if (list->columnWidth(c) == 0)
            continue;
        int need = 0;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            need = qMax(need, metrics.horizontalAdvance(list->topLevelItem(i)->text(c)) + margin);
        if (need > list->columnWidth(c))
            list->setColumnWidth(c, need);
    }
}

} // namespace Labrik
