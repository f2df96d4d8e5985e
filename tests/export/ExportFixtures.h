#pragma once

#include "export/HtmlPage.h"

#include <QByteArrayList>
#include <QStandardItemModel>
#include <QStringList>

#include <initializer_list>
#include <memory>

namespace LabrikTest {

// A list as the pages hold it: one row per item, the item's text then its sub-items.
inline std::unique_ptr<QStandardItemModel> listOf(std::initializer_list<QStringList> rows)
{
    auto model = std::make_unique<QStandardItemModel>();
    for (const QStringList &cells : rows) {
        QList<QStandardItem *> items;
        for (const QString &cell : cells)
            items << new QStandardItem(cell);
        model->appendRow(items);
    }
    return model;
}

inline Labrik::PageSettings settings(bool dark = true, const QString &appFolder = QStringLiteral("/opt/Lab Tools"))
{
    Labrik::PageSettings s;
    s.darkColors = dark;
    s.appFolder = appFolder;
    s.version = QStringLiteral("1.1.0");
    return s;
}

// The page's lines without their CR LF; a line end other than CR LF leaves its line whole,
// so such a fault shows in every comparison.
inline QByteArrayList pageLines(const QByteArray &page)
{
    QByteArrayList lines = page.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

// True when `wanted` occur in `lines` in this order, each as a whole line, each directly after
// the one before when `adjacent` is set.
inline bool hasLinesInOrder(const QByteArrayList &lines, const QByteArrayList &wanted, bool adjacent = true)
{
    if (wanted.isEmpty())
        return true;
    for (qsizetype start = 0; start < lines.size(); ++start) {
        if (lines.at(start) != wanted.first())
            continue;
        qsizetype at = start;
        qsizetype found = 1;
        for (; found < wanted.size(); ++found) {
            qsizetype next = at + 1;
            if (!adjacent)
                while (next < lines.size() && lines.at(next) != wanted.at(found))
                    ++next;
            if (next >= lines.size() || lines.at(next) != wanted.at(found))
                break;
            at = next;
        }
        if (found == wanted.size())
            return true;
    }
    return false;
}

} // namespace LabrikTest
