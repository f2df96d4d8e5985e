#pragma once

#include <QPixmap>
#include <QWidget>

namespace Labrik {

// A picture box the pages draw charts on; a page switch wipes it.
class Canvas : public QWidget
{
    Q_OBJECT

public:
    explicit Canvas(QWidget *parent = nullptr);
    // Wipes what was drawn.
    virtual void clear();
    // Paints the picture at natural size with its top-left corner at (x, 0); what lies beyond
    // the canvas is cut off.
    void drawPicture(const QPixmap &picture, int x);
    const QPixmap &picture() const { return m_picture; }
    int pictureX() const { return m_x; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
    int m_x = 0;
};

} // namespace Labrik
