#include "widgets/Canvas.h"

#include <QPainter>

namespace Labrik {

Canvas::Canvas(QWidget *parent)
    : QWidget(parent)
{
    // The background is the system's window colour, as behind a list's text.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void Canvas::clear()
{
    m_picture = QPixmap();
    update();
}

void Canvas::drawPicture(const QPixmap &picture, int x)
{
    m_picture = picture;
    m_x = x;
    update();
}

void Canvas::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(m_x, 0, m_picture);
}

} // namespace Labrik
