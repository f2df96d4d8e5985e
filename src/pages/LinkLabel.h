#pragma once

#include <QColor>

#include <functional>

class QLabel;

namespace Labrik {

// The colour of links on the pages: the system colour of the active title bar.
QColor linkColour();

// Makes a label act on a left click (press and release on it) and show the pointing hand.
void makeClickable(QLabel *label, std::function<void()> onClick);

} // namespace Labrik
