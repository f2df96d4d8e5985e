/*
 * Draws tabs that wrap into rows and reports clicks and changes of selection. Tab rectangles come
 * from layoutFor, worked out afresh on each call from captions, font, style, width and selected
 * index; painting, hit testing and height share it, so they agree without a cache to keep up to
 * date. A left click goes through tabAt to tabBarClicked and then setCurrentIndex, while the arrow
 * keys go straight to setCurrentIndex. makeTabStrip ties both signals to one handler, and
 * placeTabStrip sets the height that the width calls for.
 */
#include "widgets/TabStrip.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyleOptionTab>
#include <QStylePainter>

#include <algorithm>

namespace Labrik {

TabStrip::TabStrip(QWidget *parent)
    : QWidget(parent)
{
    // Focus comes with the Tab key and not with a click, so choosing a tab by mouse leaves the
    // focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TabStrip::addTab(const QString &text)
{
    m_texts << text;
    // The first tab becomes current without a currentChanged, so a caller that needs its page set
    // up must do that itself.
    if (m_current < 0)
        m_current = 0;
    updateGeometry();
    update();
}

void TabStrip::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == m_current)
        return;
    // Stored before the signal goes out, so a handler that asks for currentIndex or tabRect gets
    // the new state.
    m_current = index;
    update();
    Q_EMIT currentChanged(index);
}

QSize TabStrip::naturalTabSize(int index) const
{
    QStyleOptionTab option;
    option.initFrom(this);
    option.shape = QTabBar::RoundedNorth;
    option.text = m_texts.at(index);
    const int hSpace = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
    const int vSpace = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
    const QSize contents(fontMetrics().horizontalAdvance(option.text) + hSpace, fontMetrics().height() + vSpace);
    return style()->sizeFromContents(QStyle::CT_TabBarTab, &option, contents, this);
}

int TabStrip::rowHeight() const
{
    // Every row is as high as the tallest tab, which keeps the rows evenly spaced. Without tabs
    // the height is 0.
    int height = 0;
    for (int i = 0; i < count(); ++i)
        height = std::max(height, naturalTabSize(i).height());
    return height;
}

TabStrip::Layout TabStrip::layoutFor(int width) const
{
    Layout layout;
    layout.rects.resize(count());
    // Fill rows from the first tab on; a tab that would pass the right edge opens a row.
    QList<QList<int>> rows;
    int used = 0;
    for (int i = 0; i < count(); ++i) {
        const int w = naturalTabSize(i).width();
        // Three tabs of 60 in a width of 130 give rows of two and one, since 120 + 60 passes 130.
        // A tab wider than the strip still gets a row to itself.
        if (rows.isEmpty() || (used + w > width && !rows.last().isEmpty())) {
            rows.append(QList<int>());
            used = 0;
        }
        rows.last() << i;
        used += w;
    }
    // The selected tab's row goes next to the panel; the rows after it come round to the top.
    int selectedRow = 0;
    for (int r = 0; r < rows.size(); ++r)
        if (rows[r].contains(m_current))
            selectedRow = r;
    // Starts at the row after the selected one and ends on it: with three rows and row 1 selected,
    // r = 1, 2, 3 gives rows 2, 0, 1. Without tabs the loop does not run, so the modulo never
    // meets a zero.
    for (int r = 1; r <= rows.size(); ++r)
        layout.rows << rows[(selectedRow + r) % rows.size()];

    const int height = rowHeight();
    const bool wrapped = rows.size() > 1;
    for (int r = 0; r < layout.rows.size(); ++r) {
        const QList<int> &row = layout.rows[r];
        int natural = 0;
        for (int i : row)
            natural += naturalTabSize(i).width();
        // Wrapped rows share the full width, so their edges line up.
        const int spare = wrapped ? std::max(0, width - natural) : 0;
        int x = 0;
        for (int k = 0; k < row.size(); ++k) {
            int w = naturalTabSize(row[k]).width() + spare / int(row.size());
            // The last tab takes what the integer division left over. Three tabs of 50 in a width
            // of 200 have 50 to spare and get 66 each, and the last runs from 132 to the edge, 68
            // wide.
            if (wrapped && k == row.size() - 1)
                w = width - x;
            layout.rects[row[k]] = QRect(x, r * height, w, height);
            x += w;
        }
    }
    return layout;
}

// The rectangle is good only until the width, selection, font or tabs change, since a new
// selection can reorder the rows.
QRect TabStrip::tabRect(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return layoutFor(width()).rects.at(index);
}

int TabStrip::tabAt(const QPoint &pos) const
{
    const Layout layout = layoutFor(width());
    for (int i = 0; i < count(); ++i)
        if (layout.rects.at(i).contains(pos))
            return i;
    return -1;
}

int TabStrip::heightForWidth(int width) const
{
    return int(layoutFor(width).rows.size()) * rowHeight();
}

QSize TabStrip::sizeHint() const
{
    int width = 0;
    for (int i = 0; i < count(); ++i)
        width += naturalTabSize(i).width();
    // Asks for one row holding every tab; a narrower strip gets its height from heightForWidth.
    return {width, rowHeight()};
}

QSize TabStrip::minimumSizeHint() const
{
    return {0, rowHeight()};
}

void TabStrip::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    const Layout layout = layoutFor(width());
    for (const QList<int> &row : layout.rows) {
        // The selected tab last, so that it overlaps its neighbours.
        QList<int> order = row;
        std::stable_partition(order.begin(), order.end(), [this](int i) { return i != m_current; });
        for (int i : order) {
            QStyleOptionTab option;
            option.initFrom(this);
            option.shape = QTabBar::RoundedNorth;
            option.rect = layout.rects.at(i);
            option.text = m_texts.at(i);
            // initFrom copies the whole strip's focus and hover state, which would mark every tab.
            // Both are cleared, and focus is given back to the selected tab alone.
            option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
            if (i == m_current) {
                option.state |= QStyle::State_Selected;
                if (hasFocus())
                    option.state |= QStyle::State_HasFocus;
            }
            // Position and neighbours are read from `row`, because `order` has the selected tab
            // moved to its end.
            const int k = int(row.indexOf(i));
            option.position = row.size() == 1       ? QStyleOptionTab::OnlyOneTab
                              : k == 0              ? QStyleOptionTab::Beginning
                              : k == row.size() - 1 ? QStyleOptionTab::End
                                                    : QStyleOptionTab::Middle;
            if (k > 0 && row[k - 1] == m_current)
                option.selectedPosition = QStyleOptionTab::PreviousIsSelected;
            else if (k + 1 < row.size() && row[k + 1] == m_current)
                option.selectedPosition = QStyleOptionTab::NextIsSelected;
            painter.drawControl(QStyle::CE_TabBarTab, option);
        }
    }
}

void TabStrip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int index = tabAt(event->position().toPoint());
    if (index < 0)
        return;
    // Raised before the selection moves, so a listener still reads the old currentIndex. If it
    // selects the tab itself, as makeTabStrip's does, the call below finds nothing to change and
    // stays silent.
    Q_EMIT tabBarClicked(index);
    setCurrentIndex(index);
}

void TabStrip::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        const int step = event->key() == Qt::Key_Left ? -1 : 1;
        setCurrentIndex(std::clamp(m_current + step, 0, count() - 1));
        return;
    }
    QWidget::keyPressEvent(event);
}

void TabStrip::changeEvent(QEvent *event)
{
    // Both changes alter the natural tab sizes, and with them the number of rows.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

TabStrip *makeTabStrip(QWidget *parent, const QString &name, const QStringList &captions, QFrame *&body,
                       const std::function<void()> &handler)
{
    // The panel is created before the strip, so the strip is stacked above it where placeTabStrip
    // lets the two overlap.
    body = new QFrame(parent);
    body->setObjectName(name + QStringLiteral(".Body"));
    body->setFrameShape(QFrame::StyledPanel);
    auto *bar = new TabStrip(parent);
    bar->setObjectName(name);
    for (const QString &caption : captions)
        bar->addTab(caption);
    QObject::connect(bar, &TabStrip::tabBarClicked, bar, [bar, handler](int index) {
        if (index < 0)
            return;
        // Without the blocker a click on another tab would run the handler twice, here and through
        // currentChanged. It lasts until the handler returns, so a selection the handler itself
        // makes on the strip raises no signal either.
        const QSignalBlocker blocker(bar);
        bar->setCurrentIndex(index);
        handler();
    });
    QObject::connect(bar, &TabStrip::currentChanged, bar, [handler](int) { handler(); });
    return bar;
}

void placeTabStrip(TabStrip *bar, QFrame *body, const QRect &area)
{
    const int height = bar->heightForWidth(area.width());
    bar->setGeometry(area.left(), area.top(), area.width(), height);
    // The panel starts one pixel under the strip and is one pixel taller to keep its bottom in
    // place: an area at 10, 200 high, with a strip of 22 puts it at 31, 179 high, ending at 210.
    body->setGeometry(area.left(), area.top() + height - 1, area.width(), area.height() - height + 1);
}

} // namespace Labrik
