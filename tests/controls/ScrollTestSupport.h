#pragma once

#include "QorRepeatProbe.h"

#include <QImage>
#include <QString>
#include <QtGlobal>

// A clock, cursor and left button that the test sets by hand, for the repeat timers.
struct FakeProbe {
    double now = 0;
    QPoint cursor;
    bool left = true;
    QorXp::QorRepeatProbe probe()
    {
        return {[this] { return now; }, [this](const QWidget *) { return cursor; }, [this] { return left; }};
    }
};

// Saves a picture of a control for looking at when QORXP_PICTURES names a folder.
inline bool savePicture(const QImage &shot, const QString &name)
{
    const QString out = qEnvironmentVariable("QORXP_PICTURES");
    return !shot.isNull() && (out.isEmpty() || shot.save(out + QLatin1Char('/') + name));
}
