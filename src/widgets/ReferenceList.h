#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QRect>
#include <QString>
#include <QTreeWidget>

#include <initializer_list>

namespace Labrik {

// A column of a reference list: its caption and its width in twips.
struct ListColumn {
    const char *caption;
    int width;
};

// A reference list: a report view (item text and sub-items as columns) with whole-row selection
// and no editing. Its own header row stays hidden under the page's header band. A cell whose
// value does not fit its column shows the whole value in its tool tip.
QTreeWidget *makeReferenceList(QWidget *parent, const QString &name, const QRect &rect,
                               std::initializer_list<ListColumn> columns, bool visible);

// Shows the list's own header row with the captions the user reads, for a list without a
// header band over it.
void showListCaptions(QTreeWidget *list, const QStringList &captions);

// Two option buttons side by side: each as wide as its caption at least, the second moved
// clear of the first.
void fitOptionPair(QAbstractButton *first, QAbstractButton *second);

// The width a cell needs to show `text` whole, margins included.
int cellWidthFor(const QTreeWidget *list, const QString &text);


// A drop-down list placed on a page.
QComboBox *makeComboBox(QWidget *parent, const QString &name, const QRect &rect, bool visible = true);

// Appends an item without selecting it: the box keeps the selection it had, and no signal runs.
void appendComboItem(QComboBox *combo, const QString &text);

// Fills a box and selects an item; the selection's handler is run by the caller, never through
// a signal, so it runs exactly once.
void fillComboBox(QComboBox *combo, std::initializer_list<const char *> items, int selected);

// The rows of a run of the loader, added to a list in one insertion.
void appendListRows(QTreeWidget *list, const QList<QStringList> &rows);

// Widens each column whose cells need more room than it has, so no cell is cut short; never
// narrows a column, and leaves columns of width 0 (kept out of sight) as they are.
void fitColumnsToCells(QTreeWidget *list);

} // namespace Labrik
