#include "widgets/HeaderBand.h"

#include "widgets/Twips.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace Labrik {

namespace {

class HeaderBand : public QFrame
{
public:
    using QFrame::QFrame;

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
};

} // namespace

QFrame *makeHeaderBand(QWidget *parent, const QString &name, const QRect &rect,
                       std::initializer_list<ListColumn> captions, bool visible)
{
    auto *band = new HeaderBand(parent);
    band->setObjectName(name);
    band->setGeometry(rect);
    int left = 0;
    for (const ListColumn &c : captions) {
        auto *label = new QLabel(QString::fromUtf8(c.caption), band);
        // A small inset, as the list's own cells have.
        const int room = qMax(0, twips(c.width) - 4);
        label->setGeometry(left + 3, 0, room, rect.height());
        // A caption wider than its column is set smaller rather than cut off.
        QFont font = label->font();
        while (QFontMetrics(font).horizontalAdvance(label->text()) > room && font.pointSizeF() > 6.5)
            font.setPointSizeF(font.pointSizeF() - 0.5);
        label->setFont(font);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        left += twips(c.width);
    }
    band->setVisible(visible);
    return band;
}

QWidget *makeOptionStrip(QWidget *parent, const QString &name, const QRect &rect, bool visible)
{
    auto *strip = new QWidget(parent);
    strip->setObjectName(name);
    strip->setGeometry(rect);
    strip->setAutoFillBackground(true);
    QPalette palette = strip->palette();
    palette.setColor(QPalette::Window, Qt::white);
    strip->setPalette(palette);
    strip->setVisible(visible);
    return strip;
}

} // namespace Labrik
