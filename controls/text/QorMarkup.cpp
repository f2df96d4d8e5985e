/*
 * Turns a marked-up caption into positioned, styled pieces of text and draws them. layout() walks
 * the tag and break matches once from left to right: the text before a match becomes a segment in
 * the style in force, then the match changes the style, the pen or the link table for what
 * follows. paint() works from the stored rectangles and switches without measuring again, so it
 * needs the same base font that layout() was given.
 */
#include "QorMarkup.h"

#include "QorModuleApi.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace QorXp {

namespace {

// Tags and the CR LF that a break became; see QorMarkup. Groups: 1 the closing slash, 2 the
// tag body, 3 a fill's digits, 4 a colour's digits, 5 a link name, 6 a CR LF.
const QRegularExpression &markupPattern()
{
    static const QRegularExpression re(
        QStringLiteral("(?:<(/)?(B|I|U|S|A|F|(?:F=([A-F0-9]{6}))|C|(?:C=([A-F0-9]{6}))|(?:A Name=\"([^\"]+)\"))>)|(\\r\\n)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
    return re;
}

const QRegularExpression &breakPattern()
{
    static const QRegularExpression re(QStringLiteral("<br>"), QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression &lineBreaks()
{
    // CR LF comes first so that the pair counts as one break; with CR first it would split twice
    // and add an empty line.
    static const QRegularExpression re(QStringLiteral("\\r\\n|\\r|\\n"));
    return re;
}

// Six hex digits RRGGBB as the colour 0xBBGGRR; no digits give black.
OleColor colourOfDigits(const QString &rrggbb)
{
    // FF8000 is cut into 00, 80 and FF and read as 0x0080FF.
    const QString bgr = rrggbb.mid(4, 2) + rrggbb.mid(2, 2) + rrggbb.mid(0, 2);
    return bgr.isEmpty() ? 0 : OleColor(bgr.toUInt(nullptr, 16));
}

// A colour stack whose pop returns the new top and never gives up its base element.
template<typename T>
struct ColourStack {
    QList<T> items;
    explicit ColourStack(T base) { items.append(base); }
    void push(T c) { items.append(c); }
    T pop()
    {
        if (items.size() > 1)
            items.removeLast();
        return items.last();
    }
};

} // namespace

QorMarkupRect QorMarkupRect::united(const QorMarkupRect &o) const
{
    // An empty rectangle is skipped, not merged, as its zeros would pull the union to the origin:
    // {0, 0, 0, 0} with {10, 20, 30, 40} must give the second one unchanged.
    if (o.isEmpty())
        return *this;
    if (isEmpty())
        return o;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
}

int QorMarkup::textWidth(const QFont &font, const QString &text)
{
    const QFontMetrics fm(font);
    int widest = 0;
    for (const QString &line : text.split(lineBreaks()))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

int QorMarkup::textHeight(const QFont &font, const QString &text)
{
    return QFontMetrics(font).height() * int(text.split(lineBreaks()).size());
}

QFont QorMarkup::segmentFont(const QFont &base, const QorMarkupSegment &s)
{
    // All four switches are set, to false as well, so that a closing bold tag can turn off bold
    // that came from the base font.
    QFont f = base;
    f.setBold(s.bold);
    f.setItalic(s.italic);
    f.setUnderline(s.underline);
    f.setStrikeOut(s.strikeOut);
    return f;
}

QorMarkupLayout QorMarkup::layout(const QString &caption, const QFont &font, OleColor foreColor, OleColor backColor,
                                  QString *carriedLinkName)
{
    QorMarkupLayout out;
    QFont current = font;
    OleColor fore = foreColor;
    ColourStack<OleColor> foreStack(foreColor);
    ColourStack<qint64> fillStack(qint64(TranslateColor(backColor)));
    qint64 fill = -1;
    QString linkName = carriedLinkName ? *carriedLinkName : QString();
    QorMarkupRect lastRect;
    float x = 0, y = 0;

    QString source = caption;
    source.replace(breakPattern(), QStringLiteral("\r\n"));

    // Measures in the current font at the pen but does not move the pen, and leaves the fill at
    // -1; both are up to the caller. An empty piece gets an empty rectangle and so adds nothing to
    // the bounds.
    const auto place = [&](const QString &seg) {
        const int w = textWidth(current, seg), h = textHeight(current, seg);
        QorMarkupSegment s;
        s.text = seg;
        s.rect = {roundToInt(x), roundToInt(y), roundToInt(x + float(w)), roundToInt(y + float(h))};
        s.bold = current.bold();
        s.italic = current.italic();
        s.underline = current.underline();
        s.strikeOut = current.strikeOut();
        s.foreColor = fore;
        out.text += seg;
        out.bounds = out.bounds.united(s.rect);
        return s;
    };

    qsizetype start = 0;
    QRegularExpressionMatchIterator it = markupPattern().globalMatch(source);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype p = m.capturedStart();
        const QString seg = source.mid(start, p - start);
        QorMarkupSegment s = place(seg);
        const int w = textWidth(current, seg), h = textHeight(current, seg);
        // A link closed right after another tag, such as a bold word ending the link, has an empty
        // piece before its closing tag; skipping it keeps the word's rectangle for the link.
        if (!seg.isEmpty())
            lastRect = s.rect;
        // A segment measured as several lines moves the pen down by its extra lines.
        y += float(h - textHeight(current, QStringLiteral("A")));
        s.fill = fill;
        out.segments.append(s);
        if (!m.captured(6).isEmpty()) {
            x = 0;
            // An empty piece still measures one line high, so two breaks in a row move the pen
            // down two lines.
            y += float(h);
        } else {
            x += float(w);
        }

        const QString body = m.captured(2);
        const bool opening = m.captured(1).isEmpty();
        // The first letter is enough to tell the tags apart; for a CR LF it is a null character
        // and no branch below applies.
        const QChar tag = body.isEmpty() ? QChar() : body.at(0).toUpper();
        if (tag == QLatin1Char('B')) {
            current.setBold(opening);
        } else if (tag == QLatin1Char('U')) {
            current.setUnderline(opening);
        } else if (tag == QLatin1Char('I')) {
            current.setItalic(opening);
        } else if (tag == QLatin1Char('S')) {
            current.setStrikeOut(opening);
        } else if (tag == QLatin1Char('C')) {
            if (opening) {
                fore = colourOfDigits(m.captured(4));
                foreStack.push(fore);
            } else {
                fore = foreStack.pop();
            }
        } else if (tag == QLatin1Char('F')) {
            if (opening) {
                fill = qint64(colourOfDigits(m.captured(3)));
                fillStack.push(fill);
            } else {
                // After the outermost closing tag this is the back colour and not -1, so the
                // pieces before the tail still get a filled box.
                fill = fillStack.pop();
            }
        } else if (tag == QLatin1Char('A')) {
            if (opening)
                linkName = m.captured(5);
            else
                out.links.append({lastRect, linkName});
        }
        start = p + m.capturedLength();
    }
    // The tail is never filled, even inside an open fill tag.
    out.segments.append(place(source.mid(start)));
    if (carriedLinkName)
        *carriedLinkName = linkName;
    return out;
}

void QorMarkup::paint(QImage &image, const QorMarkupLayout &layout, const QFont &font, QPoint origin)
{
    QPainter p(&image);
    p.translate(origin);
    for (const QorMarkupSegment &s : layout.segments) {
        if (s.rect.isEmpty())
            continue;
        // Both corners of a QRect lie inside it, while the stored right and bottom lie outside,
        // hence the minus one.
        const QRect r(QPoint(s.rect.left, s.rect.top), QPoint(s.rect.right - 1, s.rect.bottom - 1));
        if (s.fill != -1)
            p.fillRect(r, QColor(toQRgb(OleColor(s.fill))));
        p.setClipRect(r);
        p.setFont(segmentFont(font, s));
        p.setPen(toQColor(s.foreColor));
        p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, s.text);
        // The next segment's fill is drawn before its own clip is set and would otherwise be cut
        // to this rectangle.
        p.setClipping(false);
    }
}

} // namespace QorXp
