/*
 * Builds the painted strips that sit around reference lists. A caption band starts out with its
 * labels at design widths; once lists are attached, their show, hide, resize, column and scroll
 * changes all lead back to one placement routine, which recomputes every label from the list in
 * sight. The white panel and option strip only paint a background and keep no link to a list.
 */
#include "widgets/CaptionBand.h"

#include "widgets/Twips.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>

namespace Labrik {

namespace {

class CaptionBandFrame : public QFrame
{
public:
    using QFrame::QFrame;

    QList<QLabel *> labels;
    QList<int> designWidths; // pixels
    // A list destroyed before the band turns null here and is skipped when captions are placed.
    QList<QPointer<QTreeWidget>> lists;

    // Each caption over its column of the list in sight (the first list while none is), set
    // smaller rather than cut off where the column is narrower than the caption.
    void placeCaptions()
    {
        // The first live list is taken and gives way only while it is hidden and a later one is
        // not. isHidden() looks at the list's own flag, so the choice also holds before the page
        // is shown.
        QTreeWidget *list = nullptr;
        for (QTreeWidget *l : lists)
            if (l && (!list || (list->isHidden() && !l->isHidden())))
                list = l;
        int designLeft = 0;
        for (qsizetype i = 0; i < labels.size(); ++i) {
            int left = designLeft;
            int width = designWidths.at(i);
            designLeft += width;
            if (list && i < list->columnCount()) {
                // Converts the column's place to band coordinates, which needs band and list to
                // share a parent. With the list at x 10, its viewport at 1, the band at 8 and the
                // column scrolled to 70, left is 73.
                left = list->x() + list->viewport()->x() - x() + list->header()->sectionViewportPosition(int(i));
                width = list->columnWidth(int(i));
            }
            QLabel *label = labels.at(i);
            const int room = qMax(0, width - 4);
            label->setGeometry(left + 3, 0, room, height());
            QFont font = this->font();
            // Starts again from the band's own font on each pass, so a caption regains its size
            // when its column widens.
            while (QFontMetrics(font).horizontalAdvance(label->text()) > room && font.pointSizeF() > 6.5)
                font.setPointSizeF(font.pointSizeF() - 0.5);
            label->setFont(font);
        }
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, QColor(0xFF, 0xFF, 0xFF));
        gradient.setColorAt(1, QColor(0xC9, 0xD6, 0xEE));
        painter.fillRect(rect(), gradient);
        painter.setPen(QColor(0x9D, 0xAE, 0xCF));
        painter.drawLine(0, height() - 1, width() - 1, height() - 1);
        QFrame::paintEvent(event);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The ToParent events arrive even while the page itself is hidden, so a list switched
        // there still moves the captions.
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent
            || event->type() == QEvent::Resize)
            placeCaptions();
        return QFrame::eventFilter(watched, event);
    }
};

// White, with the thin border of the design's gradient frames; the controls inside keep the
// page's text colours.
class WhitePanel : public QFrame
{
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(QColor(0x87, 0x9B, 0xB3));
        // The outline reaches one pixel past its rectangle at the right and bottom, hence the
        // shrinking.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

QFrame *makeHeaderBand(QWidget *parent, const QString &name, const QRect &rect,
                       std::initializer_list<ListColumn> captions, bool visible)
{
    auto *band = new CaptionBandFrame(parent);
    band->setObjectName(name);
    band->setGeometry(rect);
    for (const ListColumn &c : captions) {
        auto *label = new QLabel(QString::fromUtf8(c.caption), band);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        band->labels << label;
        band->designWidths << twips(c.width);
    }
    band->placeCaptions();
    band->setVisible(visible);
    return band;
}

void bandFollowsLists(QFrame *band, std::initializer_list<QTreeWidget *> lists)
{
    // Frames of another kind are left alone.
    auto *b = dynamic_cast<CaptionBandFrame *>(band);
    if (!b)
        return;
    for (QTreeWidget *list : lists) {
        b->lists << list;
        list->installEventFilter(b);
        // With the band as context object, the connection ends when the band is destroyed.
        QObject::connect(list->header(), &QHeaderView::sectionResized, b, [b] { b->placeCaptions(); });
        QObject::connect(list->horizontalScrollBar(), &QScrollBar::valueChanged, b, [b] { b->placeCaptions(); });
    }
    b->placeCaptions();
}

QFrame *makeWhitePanel(QWidget *parent, const QString &name, const QRect &rect)
{
    auto *panel = new WhitePanel(parent);
    panel->setObjectName(name);
    panel->setGeometry(rect);
    return panel;
}

QWidget *makeOptionStrip(QWidget *parent, const QString &name, const QRect &rect, bool visible)
{
    auto *strip = new QWidget(parent);
    strip->setObjectName(name);
    strip->setGeometry(rect);
    // A plain QWidget fills its background only with this set; the Window colour below is what it
    // fills with.
    strip->setAutoFillBackground(true);
    QPalette palette = strip->palette();
    palette.setColor(QPalette::Window, Qt::white);
    strip->setPalette(palette);
    strip->setVisible(visible);
    return strip;
}

} // namespace Labrik
