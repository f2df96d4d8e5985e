#pragma once

#include <QString>
#include <functional>

class QObject;
class QWidget;

namespace Labrik {

// The find bar's "Match case" box `case1`, a library check box, made hidden; the caller places
// it. Setting its value from code raises its Changed event every time, even when the value
// stays the same, and before the value is stored: inside a handler matchCaseValue still
// reports the old state.
QWidget *createMatchCaseBox(QWidget *parent);
bool matchCaseValue(QWidget *box);
void setMatchCaseValue(QWidget *box, bool value);
void onMatchCaseChanged(QWidget *box, QObject *context, std::function<void()> handler);
// The same, handing the handler the value being set (the state the box is about to take).
void onMatchCaseChanged(QWidget *box, QObject *context, std::function<void(int newValue)> handler);

} // namespace Labrik
