#pragma once

#include "QorXpGlobal.h"

#include <QPoint>
#include <QRgb>

#include <functional>

class QImage;
class QWidget;

namespace QorXp {

// What the auto-repeat of a held arrow or track reads at each timer tick. Controls use the
// system's by default; tests put their own clock, cursor and button in its place.
struct QORXP_EXPORT QorRepeatProbe {
    std::function<double()> now; // seconds, never running backwards
    std::function<QPoint(const QWidget *)> cursor; // in the control's client coordinates
    std::function<bool()> leftDown; // the left mouse button is held

    static QorRepeatProbe system();
};

// Interval of the repeat timers: about the rate at which the platform's shortest window
// timer really ticks, so that held buttons repeat at the speed users know.
inline constexpr int kRepeatTimerInterval = 15;

// A filled triangle standing for the up or down arrow glyph: four rows, seven pixels wide
// at its base, centred on centreX, its first row at top.
void drawArrowTriangle(QImage &image, int centreX, int top, bool up, QRgb colour);

// Fills the box from (left, top) to (right, bottom), both corners included, clipped to the image.
void fillBox(QImage &image, int left, int top, int right, int bottom, QRgb colour);

} // namespace QorXp
