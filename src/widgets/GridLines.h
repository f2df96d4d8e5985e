#pragma once

class QWidget;

namespace Labrik {

// The grid-line switch of a reference list. Table views draw their own grid;
// tree views (report-style lists) get cell borders. The state is kept in the
// widget's "gridLines" property so it can be read back whatever the view type.
void setListGridLines(QWidget *list, bool on);
bool listGridLines(const QWidget *list);

} // namespace Labrik
