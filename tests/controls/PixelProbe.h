#pragma once

#include "QorControl.h"
#include "QorModuleApi.h"

#include <QString>

// What a control shows at a pixel: its plain colour, or kTransparent where the container
// shows through.
constexpr qint64 kTransparent = -1;

inline qint64 shown(const QorXp::QorControl &c, int x, int y)
{
    const QRgb p = c.shownImage().pixel(x, y);
    return qAlpha(p) == 0 ? kTransparent : qint64(QorXp::fromQRgb(p));
}

inline QString hex(qint64 v)
{
    return v == kTransparent ? QStringLiteral("transparent") : QStringLiteral("0x%1").arg(v, 6, 16, QLatin1Char('0'));
}
