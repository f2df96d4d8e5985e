#pragma once

#include "widgets/ReferenceList.h"

#include <QFrame>
#include <QRect>
#include <QString>
#include <QWidget>

#include <initializer_list>

namespace Labrik {

// The band above a reference list that carries the captions the user reads: one caption over
// each column of the list below (the widths are the list's design column widths, in twips),
// on a light gradient.
QFrame *makeHeaderBand(QWidget *parent, const QString &name, const QRect &rect,
                       std::initializer_list<ListColumn> captions, bool visible);

// The band's captions follow the columns of the list in sight among `lists` (those it lies
// over): their widths and the list's sideways scrolling.
void bandFollowsLists(QFrame *band, std::initializer_list<QTreeWidget *> lists);

// A white panel with a thin border of the design's gradient frames (#879BB3), holding
// controls of its own.
QFrame *makeWhitePanel(QWidget *parent, const QString &name, const QRect &rect);

// A plain white strip that holds a pair of option buttons of its own.
QWidget *makeOptionStrip(QWidget *parent, const QString &name, const QRect &rect, bool visible);

} // namespace Labrik
