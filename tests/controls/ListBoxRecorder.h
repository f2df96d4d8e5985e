/*
 * Writes a list box's mouse, key and click signals as text in the order they arrive, and lets a
 * test step into two of them to change the arguments by reference.
 */
#pragma once

#include "QorListBox.h"

#include <QStringList>

#include <functional>

// Logs the list box's events as "Name(args)"; they pass their arguments by reference, which
// QSignalSpy cannot record. The hooks may change what the control reads back.
struct ListBoxRecorder {
    QStringList log;
    std::function<void(qint16 &, qint16 &)> onKeyDown;
    std::function<void(qint16 &, QString &)> onClickOnItem;

    // Each connection has the box as its context and captures this object, so the recorder may not
    // be moved or destroyed while the box still emits.
    explicit ListBoxRecorder(QorXp::QorListBox &box)
    {
        using L = QorXp::QorListBox;
        const auto mouse = [this](const char *name) {
            return [this, name](qint16 &b, qint16 &s, float &x, float &y) {
                log << QStringLiteral("%1(%2,%3,%4,%5)").arg(QLatin1String(name)).arg(b).arg(s).arg(x).arg(y);
            };
        };
        QObject::connect(&box, &L::MouseDown, &box, mouse("MouseDown"));
        QObject::connect(&box, &L::MouseUp, &box, mouse("MouseUp"));
        QObject::connect(&box, &L::KeyDown, &box, [this](qint16 &k, qint16 &s) {
            log << QStringLiteral("KeyDown(%1,%2)").arg(k).arg(s);
            if (onKeyDown)
                onKeyDown(k, s);
        });
        QObject::connect(&box, &L::ClickOnItem, &box, [this](qint16 &b, qint16 &s, float &x, float &y, qint16 &item, QString &text) {
            log << QStringLiteral("ClickOnItem(%1,%2,%3,%4,%5,%6)").arg(b).arg(s).arg(x).arg(y).arg(item).arg(text);
            // Called last, with references to the signal's own arguments: a hook that sets item 2
            // to 5 leaves 2 in the log and 5 for the emitter.
            if (onClickOnItem)
                onClickOnItem(item, text);
        });
        QObject::connect(&box, &L::Click, &box, [this] { log << QStringLiteral("Click"); });
        QObject::connect(&box, &L::DblClick, &box, [this] { log << QStringLiteral("DblClick"); });
    }
};
