#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Labrik {

// Where the start-up load puts the rows of the reference tables that go into lists and combo
// boxes. The pages implement it: each takes the tables of its own controls and passes over
// the others. Program-wide tables and counts are written by the loader itself.
class LoadTarget
{
public:
    virtual ~LoadTarget() = default;
    // The rows a run of a table took in (0-based run of the table's schema), given at once when
    // the run ends, however it ends, so an error keeps the complete rows before it. Never empty.
    virtual void addRows(int selector, int run, const QList<QStringList> &rows) = 0;
    // Field 0 of a table's row (0-based, counted over the whole table) for its combo boxes,
    // given as soon as the row is read.
    virtual void addItem(int selector, int row, const QString &text) = 0;
    // The reading of the table ended, however it ended: its lists hold every row they will get.
    virtual void tableComplete(int selector) = 0;
};

} // namespace Labrik
