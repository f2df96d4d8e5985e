#pragma once

#include <QString>
#include <functional>

class QObject;
class QWidget;

namespace Labrik {

// The find bar's "Match case" box `case1`. Setting its value from code raises its
// Changed event every time, even when the value stays the same.
QWidget *createMatchCaseBox(QWidget *parent);
bool matchCaseValue(QWidget *box);
void setMatchCaseValue(QWidget *box, bool value);
void onMatchCaseChanged(QWidget *box, QObject *context, std::function<void()> handler);

} // namespace Labrik
