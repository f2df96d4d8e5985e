#pragma once

#include "QorXpGlobal.h"

#include <QFont>
#include <QList>
#include <QPoint>
#include <QString>

class QImage;

namespace QorXp {

// A rectangle as the label's link table keeps it: left and top inside, right and bottom
// outside. An empty one (no width or no height) holds no point and adds nothing to a union.
struct QORXP_EXPORT QorMarkupRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool isEmpty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    QorMarkupRect united(const QorMarkupRect &other) const;
    bool operator==(const QorMarkupRect &) const = default;
};

// One piece of text between two tags, with the style in force where it stands.
struct QORXP_EXPORT QorMarkupSegment {
    QString text;
    QorMarkupRect rect;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    OleColor foreColor = 0; // as the tags or the control gave it (a system colour stays one)
    qint64 fill = -1; // a plain colour under the text, or -1 for none
};

struct QORXP_EXPORT QorMarkupLink {
    QorMarkupRect rect;
    QString name;
};

// The outcome of laying out a caption: what to draw, where the links are, how far it reaches.
struct QORXP_EXPORT QorMarkupLayout {
    QString text; // the segments without tags or line breaks
    QList<QorMarkupSegment> segments; // in drawing order, empty ones included
    QList<QorMarkupLink> links; // in table order; hit-tested until the next layout
    QorMarkupRect bounds; // union of the segment rectangles
};

// The label's mark-up: <B> <I> <U> <S> switches, <C=RRGGBB> text and <F=RRGGBB> fill colours
// (nested, closed with </C> and </F>), <A Name="..."> links and <br> breaks, tags in any case.
// Anything that does not match a tag exactly is drawn as it stands; "&" underlines the next
// character as in every caption of the library. Laid out without a window, so that a host or a
// test can read the result before anything is painted.
class QORXP_EXPORT QorMarkup
{
public:
    // foreColor is the base text colour; backColor the control's back colour, which a closing
    // fill tag without an opening one falls back to. linkName, when given, is the name of the
    // most recent opening link tag of the control's earlier layouts: a closing link tag with no
    // opening one before it in this caption names that link, and the name the last opening tag
    // gives is left in it for the next layout.
    static QorMarkupLayout layout(const QString &caption, const QFont &font, OleColor foreColor, OleColor backColor,
                                  QString *linkName = nullptr);
    // Draws the layout on image with its (0, 0) at origin: the fill under each filled segment,
    // then its text, clipped to its rectangle, over a transparent background.
    static void paint(QImage &image, const QorMarkupLayout &layout, const QFont &font, QPoint origin = QPoint());

    // The measures the layout uses: the widest line, and the line height times the number of
    // lines, an empty text counting as one. CR LF, lone CR and lone LF all break a line.
    static int textWidth(const QFont &font, const QString &text);
    static int textHeight(const QFont &font, const QString &text);
    // The font of a segment: the base font with the segment's switches.
    static QFont segmentFont(const QFont &base, const QorMarkupSegment &segment);
};

} // namespace QorXp
