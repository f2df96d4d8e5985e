#pragma once

#include <QStringList>
#include <QVariant>
#include <QVector>

namespace Labrik {

// Replaces every value of `values` the program cannot use by the value of `defaults` at the same
// index: a unit name that is not text, holds unreadable characters or names another unit than
// its place stands for; a number of decimals that is missing, fractional or out of range; a
// switch or a choice that is text, fractional or outside its range (an empty switch reads as
// off and is kept). Indices without a meaning are carried through. Returns the names of the
// settings that took their defaults, each once, in index order.
QStringList repairOptionValues(QVector<QVariant> &values, const QVector<QVariant> &defaults);

// Repairs OptionValues against the shipped options and, when anything was replaced, tells the
// user once which settings took their defaults.
void CheckOptionValues();

} // namespace Labrik
