/*
 * Builds the fixed frames, outlines, separator lines and strips of a page as child widgets owned
 * by the parent passed in. Three of the four builders go through makeBox to a DesignBox, which
 * paints itself from two colours and leaves out a part whose colour is invalid. The option strip
 * is a bare widget filled through its palette instead.
 */
#include "widgets/Panels.h"

#include "widgets/Twips.h"

#include <QPainter>
#include <QPalette>

namespace Labrik {

namespace {

// A panel or an outline of the design: an optional fill inside a one-pixel border.
class DesignBox : public QFrame
{
public:
    DesignBox(QWidget *parent, const QColor &fill, const QColor &border)
        : QFrame(parent)
        , m_fill(fill)
        , m_border(border)
    {
    }

protected:
    // QFrame's own painting is not called, so a frame shape set on such a box would not show.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (m_fill.isValid())
            painter.fillRect(rect(), m_fill);
        if (m_border.isValid()) {
            painter.setPen(m_border);
            // A one-pixel pen draws one pixel past the rectangle's width and height. Shrinking a
            // 100 by 50 box to 99 by 49 keeps the right and bottom lines inside the widget.
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

private:
    QColor m_fill;
    QColor m_border;
};

QFrame *makeBox(QWidget *parent, const QString &name, const QRect &rect, const QColor &fill, const QColor &border)
{
    auto *box = new DesignBox(parent, fill, border);
    box->setObjectName(name);
    box->setGeometry(rect);
    return box;
}

} // namespace

QFrame *makeWhitePanel(QWidget *parent, const QString &name, const QRect &rect, const QColor &border)
{
    return makeBox(parent, name, rect, Qt::white, border);
}

QFrame *makeOutline(QWidget *parent, const QString &name, const QRect &rect, const QColor &colour, bool visible)
{
    QFrame *box = makeBox(parent, name, rect, QColor(), colour);
    box->setVisible(visible);
    return box;
}

QFrame *makeSeparator(QWidget *parent, const QString &name, int x, int top, int bottom)
{
    // The classic scheme's active border colour.
    const QColor colour(0xD4, 0xD0, 0xC8);
    // Subtracting two converted ends, rather than converting the difference, makes the line end
    // exactly at twips(bottom) however the conversion rounds.
    return makeBox(parent, name, QRect(twips(x), twips(top), 1, twips(bottom) - twips(top)), colour, colour);
}

QWidget *makeOptionStrip(QWidget *parent, const QString &name, const QRect &rect, bool visible)
{
    auto *strip = new QWidget(parent);
    strip->setObjectName(name);
    strip->setGeometry(rect);
    // A plain child widget fills no background by itself; with this flag Qt paints the Window
    // colour set below.
    strip->setAutoFillBackground(true);
    QPalette palette = strip->palette();
    palette.setColor(QPalette::Window, Qt::white);
    strip->setPalette(palette);
    strip->setVisible(visible);
    return strip;
}

} // namespace Labrik
