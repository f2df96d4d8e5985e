#pragma once

#include <QColor>
#include <QFrame>
#include <QRect>
#include <QString>
#include <QWidget>

namespace Labrik {

// Colours of the design's panels and outlines.
inline const QColor PanelBorder(0x87, 0x9B, 0xB3);
inline const QColor OutlineLight(0xE2, 0xE4, 0xE7);
inline const QColor OutlineDark(0xC6, 0xC5, 0xC9);

// A white panel in a thin border, holding controls of its own.
QFrame *makeWhitePanel(QWidget *parent, const QString &name, const QRect &rect, const QColor &border = PanelBorder);
// A rectangle of the design drawn as its border only.
QFrame *makeOutline(QWidget *parent, const QString &name, const QRect &rect, const QColor &colour, bool visible);
// A one-pixel vertical line from `top` to `bottom` twips at `x` twips.
QFrame *makeSeparator(QWidget *parent, const QString &name, int x, int top, int bottom);
// A plain white strip that holds a pair of option buttons of its own.
QWidget *makeOptionStrip(QWidget *parent, const QString &name, const QRect &rect, bool visible);

} // namespace Labrik
