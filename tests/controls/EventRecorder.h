/*
 * Turns the signals of a check box into lines of text that a test can compare as one list, with
 * the mouse and key handlers built from shared patterns and one hook that can alter a change while
 * it is under way.
 */
#pragma once

#include "QorCheckBox.h"

#include <QStringList>

#include <functional>

// Logs the check box's events as "Name(args)". The events pass their arguments by
// reference, which QSignalSpy cannot record. onChanged may veto or replace the value.
struct EventRecorder {
    QStringList log;
    std::function<void(qint32 &, bool &)> onChanged;

    // The lambdas hold this recorder's address and are disconnected with the box, not with the
    // recorder, so it must stay in place while the box can still emit.
    explicit EventRecorder(QorXp::QorCheckBox &box)
    {
        using B = QorXp::QorCheckBox;
        const auto mouse = [this](const char *name) {
            return [this, name](qint16 &b, qint16 &s, float &x, float &y) {
                log << QStringLiteral("%1(%2,%3,%4,%5)").arg(QLatin1String(name)).arg(b).arg(s).arg(x).arg(y);
            };
        };
        const auto key = [this](const char *name) {
            return [this, name](qint16 &k, qint16 &s) { log << QStringLiteral("%1(%2,%3)").arg(QLatin1String(name)).arg(k).arg(s); };
        };
        QObject::connect(&box, &B::Changed, &box, [this](qint32 &v, bool &c) {
            log << QStringLiteral("Changed(%1)").arg(v);
            // Runs after the line is logged, so the log keeps the value the box sent even when the
            // hook replaces it.
            if (onChanged)
                onChanged(v, c);
        });
        QObject::connect(&box, &B::MouseDown, &box, mouse("MouseDown"));
        QObject::connect(&box, &B::MouseUp, &box, mouse("MouseUp"));
        QObject::connect(&box, &B::MouseMove, &box, mouse("MouseMove"));
        QObject::connect(&box, &B::KeyDown, &box, key("KeyDown"));
        QObject::connect(&box, &B::KeyUp, &box, key("KeyUp"));
        QObject::connect(&box, &B::KeyPress, &box, [this](qint16 &a) { log << QStringLiteral("KeyPress(%1)").arg(a); });
        QObject::connect(&box, &B::Click, &box, [this] { log << QStringLiteral("Click"); });
    }
};
