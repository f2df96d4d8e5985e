#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace Labrik {

// What kind of value a column holds. Text is shown unchanged; Number is a quantity that is
// only shown (it may be stored as text where the source gives a range or a remark);
// Computed is a number some page calculates with, so it must be stored as a number.
enum class ColumnKind { Text, Number, Computed };

struct ColumnSchema {
    QString name;
    ColumnKind kind = ColumnKind::Text;
    // The cell goes into a list view or combo box as text, so it may never be Null.
    bool listBound = true;
};

struct TableSchema {
    int selector = 0;          // load order, 1..35
    QString name;              // table name in the database and of its CSV file
    QString selectText;        // the statement the program issues, character for character
    std::vector<ColumnSchema> columns;
    int exactRows = 0;         // > 0: the table must hold exactly this many rows
    int maxRows = 0;           // > 0: a program-wide table holds at most this many rows
    std::vector<int> groups;   // sizes of the consecutive row groups split between lists

    QStringList columnNames() const;
    // The number of rows the builder accepts at most (0 = no bound).
    int rowLimit() const { return exactRows > 0 ? exactRows : maxRows; }
};

// The 35 reference tables in selector order (index 0 = selector 1).
const std::vector<TableSchema> &referenceTables();
const TableSchema *tableBySelector(int selector);
const TableSchema *tableByName(const QString &name);

} // namespace Labrik
