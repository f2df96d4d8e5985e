#pragma once

#include <QWidget>

namespace Labrik {

// A picture box the pages draw charts on; a page switch wipes it.
class Canvas : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
    // Wipes what was drawn.
    virtual void clear();
};

} // namespace Labrik
