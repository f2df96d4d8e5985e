/*
 * Supplies the real clock, cursor and mouse button for auto-repeat, and draws boxes and arrows
 * straight into an image's pixels, the arrow as a stack of one-row boxes.
 */
#include "QorRepeatProbe.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>

#include <algorithm>

namespace QorXp {

QorRepeatProbe QorRepeatProbe::system()
{
    QorRepeatProbe probe;
    // A monotonic clock: a press held across midnight keeps repeating.
    probe.now = [] {
        // One clock serves all copies of the system probe, so their readings can be compared.
        static QElapsedTimer clock;
        if (!clock.isValid())
            clock.start();
        return double(clock.nsecsElapsed()) / 1e9;
    };
    probe.cursor = [](const QWidget *w) { return w ? w->mapFromGlobal(QCursor::pos()) : QPoint(); };
    probe.leftDown = [] { return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton); };
    return probe;
}

void fillBox(QImage &image, int left, int top, int right, int bottom, QRgb colour)
{
    const int l = std::max(std::min(left, right), 0), r = std::min(std::max(left, right), image.width() - 1);
    const int t = std::max(std::min(top, bottom), 0), b = std::min(std::max(top, bottom), image.height() - 1);
    // A reversed range would send std::fill past the row; a reversed vertical range just skips the
    // loop.
    if (l > r)
        return;
    for (int y = t; y <= b; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::fill(line + l, line + r + 1, colour);
    }
}

void drawArrowTriangle(QImage &image, int centreX, int top, bool up, QRgb colour)
{
    for (int row = 0; row < 4; ++row) {
        // Half widths run 0, 1, 2, 3 for up and 3, 2, 1, 0 for down, so rows are 1, 3, 5 and 7
        // pixels wide.
        const int half = up ? row : 3 - row;
        fillBox(image, centreX - half, top + row, centreX + half, top + row, colour);
    }
}

} // namespace QorXp
