#include "widgets/HeaderBand.h"

#include "widgets/ReferenceList.h"
#include "widgets/Twips.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

namespace Labrik {

HeaderBand::HeaderBand(QWidget *parent, const QString &name, const QRect &rect, QRgb colour)
    : QFrame(parent)
    , m_colour(colour)
{
    setObjectName(name);
    setGeometry(rect);
    // The design's small type, so each heading fits over its column.
    QFont small = font();
    small.setPointSizeF(8.25);
    setFont(small);
}

QLabel *HeaderBand::addLabel(const QString &text, int left, const QString &name)
{
    auto *label = new QLabel(text, this);
    if (!name.isEmpty())
        label->setObjectName(name);
    fitLabel(label, twips(left));
    m_labels << label;
    return label;
}

// The whole heading shows: the label is as wide as its text, never cut at a fixed width.
void HeaderBand::fitLabel(QLabel *label, int left)
{
    const int width = label->fontMetrics().horizontalAdvance(label->text()) + 4;
    label->setGeometry(left, 0, width, height());
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void HeaderBand::followColumns(const QTreeWidget *list, const QList<int> &columns)
{
    const int origin = list->mapTo(parentWidget(), QPoint(0, 0)).x() - x() + list->frameWidth();
    const int count = int(qMin(columns.size(), m_labels.size()));
    for (int k = 0; k < count; ++k) {
        const int column = columns.at(k);
        const int at = origin + list->header()->sectionViewportPosition(column) + 4;
        fitLabel(m_labels.at(k), at);
    }
}

void HeaderBand::setDesignWidths(const QList<int> &widths)
{
    m_designWidths = widths;
    placeOverListInSight();
}

void HeaderBand::followLists(const QList<QTreeWidget *> &lists)
{
    for (QTreeWidget *list : lists) {
        m_lists << list;
        list->installEventFilter(this);
        connect(list->header(), &QHeaderView::sectionResized, this, [this] { placeOverListInSight(); });
        connect(list->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeOverListInSight(); });
    }
    placeOverListInSight();
}

void HeaderBand::placeOverListInSight()
{
    QTreeWidget *list = nullptr;
    for (QTreeWidget *l : std::as_const(m_lists))
        if (l && (!list || (list->isHidden() && !l->isHidden())))
            list = l;
    int designLeft = 0;
    for (qsizetype i = 0; i < m_labels.size(); ++i) {
        if (!list && i >= m_designWidths.size())
            break;
        int left = designLeft;
        int width = i < m_designWidths.size() ? m_designWidths.at(i) : 0;
        designLeft += width;
        if (list && i < list->columnCount()) {
            left = list->mapTo(parentWidget(), QPoint(0, 0)).x() - x() + list->viewport()->x()
                   + list->header()->sectionViewportPosition(int(i));
            width = list->columnWidth(int(i));
        }
        QLabel *label = m_labels.at(i);
        const int room = qMax(0, width - 4);
        label->setGeometry(left + 3, 0, room, height());
        QFont small = font();
        while (QFontMetrics(small).horizontalAdvance(label->text()) > room && small.pointSizeF() > 6.5)
            small.setPointSizeF(small.pointSizeF() - 0.5);
        label->setFont(small);
    }
}

bool HeaderBand::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent
        || event->type() == QEvent::Resize)
        placeOverListInSight();
    return QFrame::eventFilter(watched, event);
}

HeaderBand *makeHeaderBand(QWidget *parent, const QString &name, const QRect &rect,
                           std::initializer_list<ListColumn> captions, bool visible)
{
    auto *band = new HeaderBand(parent, name, rect);
    QList<int> widths;
    for (const ListColumn &c : captions) {
        band->addLabel(QString::fromUtf8(c.caption), 0);
        widths << twips(c.width);
    }
    band->setDesignWidths(widths);
    band->setVisible(visible);
    return band;
}

void HeaderBand::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient shade(0, 0, 0, height());
    shade.setColorAt(0, m_colour.lighter(106));
    shade.setColorAt(1, m_colour.darker(104));
    p.fillRect(rect(), shade);
    p.setPen(m_colour.darker(125));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

namespace {

// The room a heading needs over its column, in the band's own type: a label placed over a list
// is as wide as the column under it, and its type may have been made smaller to fit there.
int headingWidth(const HeaderBand *band, const QLabel *label)
{
    return QFontMetrics(band->font()).horizontalAdvance(label->text()) + 12;
}

struct TextColumn {
    int column;
    int least;      // it never gets less: its heading, and half the room it was given
    int whole;      // what its widest text needs
    QList<int> cells; // what each of its texts needs
};

// Shares `budget` among text columns that cannot all show whole: as many texts whole as the room
// allows, so that a long name is not cut to leave a column room for one long text of its own.
// The room goes, step by step, where it makes the most texts whole per pixel (the leftmost column
// on a tie, where the names are); what is left widens the columns still cut, leftmost first.
QList<std::pair<int, int>> shareTextRoom(QList<TextColumn> columns, int budget)
{
    int least = 0;
    for (TextColumn &t : columns) {
        std::sort(t.cells.begin(), t.cells.end());
        least += t.least;
    }
    // Where even the least they take leaves the others no room, they give up part of it (their
    // headings take a smaller type), so that the numbers beside them stay in sight.
    if (least > budget && least > 0)
        for (TextColumn &t : columns)
            t.least = int(qint64(t.least) * qMax(0, budget) / least);
    int left = budget;
    for (const TextColumn &t : std::as_const(columns))
        left -= t.least;
    QList<int> widths;
    for (const TextColumn &t : std::as_const(columns))
        widths << t.least;
    while (left > 0) {
        int best = -1, bestWidth = 0, bestGain = 0, bestCost = 1;
        for (int k = 0; k < columns.size(); ++k) {
            const QList<int> &cells = columns[k].cells;
            // Every wider width that makes one more text whole, with all the texts it makes whole.
            auto from = std::upper_bound(cells.begin(), cells.end(), widths[k]);
            for (auto it = from; it != cells.end() && *it - widths[k] <= left; ++it) {
                if (std::next(it) != cells.end() && *std::next(it) == *it)
                    continue;
                const int gain = int(std::next(it) - from);
                const int cost = *it - widths[k];
                if (qint64(gain) * bestCost > qint64(bestGain) * cost) {
                    best = k;
                    bestWidth = *it;
                    bestGain = gain;
                    bestCost = cost;
                }
            }
        }
        if (best < 0)
            break;
        left -= bestWidth - widths[best];
        widths[best] = bestWidth;
    }
    for (int k = 0; k < columns.size() && left > 0; ++k) {
        const int give = qMin(left, columns[k].whole - widths[k]);
        if (give > 0) {
            widths[k] += give;
            left -= give;
        }
    }
    QList<std::pair<int, int>> result;
    for (int k = 0; k < columns.size(); ++k)
        result.append({columns[k].column, widths[k]});
    return result;
}

} // namespace

void fitColumnsUnderBand(const QList<QTreeWidget *> &lists, HeaderBand *band, const QList<int> &texts, int headings)
{
    if (lists.isEmpty())
        return;
    const QList<QLabel *> labels =
        headings < 0 ? band->labels() : band->labels().mid(0, qMin(qsizetype(headings), band->labels().size()));
    QList<int> columns;
    for (int c = 0; c < labels.size(); ++c)
        columns << c;
    // The lists under one band share their columns, so the headings stand over each of them.
    QTreeWidget *first = lists.first();
    const int count = first->columnCount();
    QList<int> needed(count), widths(count);
    QList<QList<int>> cells(count);
    for (int c = 0; c < count; ++c) {
        if (first->isColumnHidden(c))
            continue; // takes no room
        needed[c] = c < labels.size() ? headingWidth(band, labels[c]) : 0;
        for (QTreeWidget *list : lists)
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                cells[c] << cellWidthFor(list, list->topLevelItem(i)->text(c));
        for (int w : std::as_const(cells[c]))
            needed[c] = qMax(needed[c], w);
        widths[c] = qMax(first->columnWidth(c), needed[c]);
    }
    // Room inside the frame, beside a vertical scroll bar.
    const int room = first->width() - 2 * first->frameWidth()
                     - first->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, first);
    int over = -room;
    for (int w : widths)
        over += w;
    // Too wide: first the room columns have beyond their widest value, then the text columns
    // share what the numbers leave (a cut text shows whole in its tool tip). Numbers keep their
    // room; what still does not fit scrolls sideways.
    for (int c = count - 1; c >= 0 && over > 0; --c) {
        const int give = qMax(0, qMin(over, widths[c] - needed[c]));
        widths[c] -= give;
        over -= give;
    }
    if (over > 0) {
        QList<TextColumn> shared;
        int budget = room;
        for (int c = 0; c < count; ++c) {
            if (texts.contains(c)) {
                const int least = qMax(c < labels.size() ? headingWidth(band, labels[c]) : 0, first->columnWidth(c) / 2);
                shared.append({c, qMin(least, needed[c]), needed[c], cells[c]});
            } else {
                budget -= widths[c];
            }
        }
        for (const auto &[column, width] : shareTextRoom(shared, budget))
            widths[column] = width;
    }
    for (QTreeWidget *list : lists) {
        for (int c = 0; c < count && c < list->columnCount(); ++c)
            if (!first->isColumnHidden(c))
                list->setColumnWidth(c, widths[c]);
        if (!list->property("labrikBandFollows").toBool()) {
            list->setProperty("labrikBandFollows", true);
            QObject::connect(list->horizontalScrollBar(), &QScrollBar::valueChanged, band,
                             [band, list, columns] { band->followColumns(list, columns); });
        }
    }
    band->followColumns(first, columns);
}

void fitEachListUnderBand(const QList<QTreeWidget *> &lists, HeaderBand *band, const QList<int> &texts)
{
    for (QTreeWidget *list : lists)
        fitColumnsUnderBand({list}, band, texts);
    followShownList(lists, band);
}

void followShownList(const QList<QTreeWidget *> &lists, HeaderBand *band)
{
    QList<int> columns;
    for (int c = 0; c < band->labels().size(); ++c)
        columns << c;
    for (QTreeWidget *list : lists)
        if (!list->isHidden())
            band->followColumns(list, columns);
}

} // namespace Labrik
