/*
 * Shows a titled list of text rows with its own scroll bar, highlight and selection, drawn onto
 * the control's image. Changes update the Private state; those that affect the layout go through
 * sizeRule, which recomputes title height, window height and scroll range and asks for a full
 * repaint. paint marks a drawing as due, and settle carries it out before the image or the hit
 * rectangles are used. Mouse events and key presses settle first, raise their signal and then act
 * on the list, while a timer repeats scrolling for a held button.
 */
#include "QorListBox.h"

#include "QorFolderFiles.h"
#include "QorInput.h"
#include "QorModuleApi.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace QorXp {

QObject *createQorListBox(QWidget *parent)
{
    return new QorListBox(parent);
}

namespace {

constexpr OleColor kHighlight = 0x8000000D;
constexpr OleColor kHighlightText = 0x8000000E;
// The largest qint16, the type in which ListCount, ListIndex and the item number of ClickOnItem
// are passed; a longer list would overflow them.
constexpr int kMaxItems = 32767;
const QorError kOutOfRange{9, "Subscript out of range"};

// An index argument as a whole number; false when it has no number form.
bool toIndex(const QVariant &v, qint64 &out)
{
    bool ok = false;
    const double n = v.toDouble(&ok);
    // Infinity and NaN are turned away here because converting them to an integer has no defined
    // result.
    if (!ok || !v.isValid() || v.isNull() || !std::isfinite(n))
        return false;
    // In the default rounding mode halves go to the even neighbour: 2.5 gives index 2 and 3.5
    // gives 4.
    out = qint64(std::nearbyint(n));
    return true;
}

// The text form of an AddItem argument; false when it has none.
bool textForm(const QVariant &v, QString &out)
{
    if (!v.isValid() || v.isNull())
        return false;
    // Types are admitted by name; a list, a map or another type not named here returns false, and
    // AddItem then raises error 13.
    switch (v.typeId()) {
    case QMetaType::Bool:
        // Written out because QVariant would spell the values in lower case.
        out = v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return true;
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QByteArray:
    case QMetaType::QChar:
        out = v.toString();
        return true;
    default:
        return false;
    }
}

} // namespace

struct QorListBox::Private {
    explicit Private(QorListBox *owner)
        : q(owner)
    {
    }

    QorListBox *const q;
    QStringList items;
    // Runs in step with items, one flag per row. Code that adds or removes in one must do the same
    // in the other, since rows are read from both with the same index.
    QList<bool> itemSelected;
    // The current item, from 0, or -1 for none. It is separate from the flags: single selection
    // draws its highlight from this number, multiple selection from itemSelected.
    int listIndex = -1;
    OleColor foreColor = 0, backColor = 0, titleForeColor = 0, titleBackColor = 0, borderColor = 0, maskColor = 0;
    qint32 titleBackMode = 0;
    qint32 listMode = 0;
    QString caption, path, pattern;
    bool multiSelect = false, autoSize = false, round = false, useMask = false, handPointer = false;
    QFont itemFont;
    // While false, row heights follow the ambient font of the site; setting Font, or merely
    // reading it, turns it on.
    bool hasItemFont = false;
    QPixmap icon;
    int titleHeight = 0;
    int scrollMax = 0;
    // The first item drawn under the title. updateScroll keeps it between 0 and scrollMax -
    // rowsShown, or at 0 when no scroll bar is needed.
    int topRow = 0;
    int rowsShown = 0;
    bool scrollBarShown = false;
    // Set while drawing, the arrows in drawStatic and the thumb in drawScrollState, so they are
    // current after settle.
    QRect upArrow, downArrow, thumb; // (left, top, right, bottom) with right and bottom outside
    bool dragging = false;
    // The distance from the top of the thumb to the pointer at the press, so that the thumb does
    // not jump under the pointer when a drag begins.
    float grabOffset = 0;
    bool upArrowPressed = false, downArrowPressed = false;
    // The probe's time at which an arrow was pressed, or -1 for none; repeatTimerTick waits for
    // 0.7 past it before it repeats.
    double upArrowStamp = -1, downArrowStamp = -1;
    bool shown = false;
    // Asks the next drawing to rebuild the title, background and scroll frame instead of restoring
    // them from backBuffer.
    bool needsFullRepaint = false;
    bool drawingDue = false;
    // Set by a double click until the release that ends it.
    bool releaseEndsDoubleClick = false;
    // Holds back the folder reading in letListMode and letPath while stored properties come in.
    // letPattern does not look at it.
    bool loading = false;
    // A copy of the static part without rows, highlight or thumb. Scrolling and selecting restore
    // it and draw the moving parts on top.
    QImage backBuffer;
    int fullRepaints = 0;
    QTimer timer;
    QorRepeatProbe probe = QorRepeatProbe::system();

    int count() const { return int(items.size()); }
    double itemFontSize() const;
    // Rounds before doubling, whereas rowsFit doubles before rounding: a size of 8.4 gives rows of
    // 16 here and a unit of 17 there. sizeRule therefore takes the larger of the two.
    int rowHeight() const { return 2 * roundToInt(itemFontSize()); }
    int rowsFit() const;
    int autoHeightLimit() const;
    void updateScroll();
    void sizeRule();
    void applyRound();
    void paint();
    void draw();
    void settle()
    {
        if (drawingDue)
            draw();
    }
    void fullRepaint()
    {
        needsFullRepaint = true;
        paint();
    }
    void drawStatic(int W, int H, int R);
    void drawHighlight(int W, int H, int R);
    void drawItems(int W, int H, int R);
    void drawScrollState(int W, int H);
    void append(const QString &text);
    void keepListIndexInside();
    void clearFlags();
    void fillFileList();
    void setListIndexDirect(int k);
    int itemAt(float x, float y) const;
    void press(qint16 button, float x, float y);
    void move(qint16 button, float x, float y);
    void release(qint16 button, qint16 shift, float x, float y);
    void key(qint16 keyCode, qint16 shift);
    bool inside(const QRect &r, float x, float y) const;
};

QorListBox::QorListBox(QWidget *parent)
    : QorControl(parent)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("QorListBox"));
    // The window font draws the arrow glyphs and measures the title outside the repaint.
    QFont windowFont(QStringLiteral("Webdings"));
    windowFont.setPointSizeF(9.75);
    windowFont.setBold(true);
    setFont(windowFont);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Twips at 15 to the pixel: 118 by 127 pixels.
    resize(1770 / 15, 1905 / 15);
    d->timer.setInterval(kRepeatTimerInterval);
    connect(&d->timer, &QTimer::timeout, this, [this] { repeatTimerTick(); });
}

QorListBox::~QorListBox() = default;

double QorListBox::Private::itemFontSize() const
{
    const QFont f = hasItemFont ? itemFont : q->site().ambientFont(q);
    if (f.pointSizeF() > 0)
        return f.pointSizeF();
    // A font set in pixels reports no point size; at 96 pixels to the inch, 16 pixels are 12
    // points.
    return f.pixelSize() * 72.0 / 96.0;
}

int QorListBox::Private::rowsFit() const
{
    // At least 1, so that a tiny font cannot cause a division by zero. A height of 127 with a
    // title of 20 and a size of 9 gives 107 / 18 = 5 whole rows.
    const int unit = std::max(1, roundToInt(2 * itemFontSize()));
    // A window lower than its title shows no rows (and so no scroll bar for an empty list).
    return std::max(0, roundToInt(q->height() - titleHeight) / unit);
}

void QorListBox::Private::updateScroll()
{
    // With 20 items and 5 rows the bar is shown and topRow may reach 15, which puts the last item
    // on the last whole row.
    scrollMax = count();
    rowsShown = rowsFit();
    scrollBarShown = rowsShown < scrollMax;
    // Never above the first item, also when more rows fit than there are items.
    topRow = scrollBarShown ? std::max(0, std::min(scrollMax - rowsShown, topRow)) : 0;
}

// The common path after a change of items, caption, font, icon or window size. Title height comes
// first because the window height depends on it, then the scroll range, which needs both;
// applyRound closes with a full repaint, so callers need no paint of their own.
void QorListBox::Private::sizeRule()
{
    const int h = q->TextHeight(caption);
    // A caption 13 high gives 18 and is raised to 20; an icon 32 high then lifts the title to 38.
    // Without caption and icon there is no title band.
    titleHeight = caption.isEmpty() ? 0 : std::max(20, h + 5);
    if (!icon.isNull())
        titleHeight = std::max(titleHeight, icon.height() + 6);
    if (autoSize) {
        // Room for every row at the height it is drawn, and the bottom border; in 32 bits, and
        // no taller than a screen: past that the scroll bar serves, and the drawing no longer
        // grows with the items.
        const qint64 unit = std::max(rowHeight(), roundToInt(2 * itemFontSize()));
        // Title 20, ten rows of 18 and 2 for the border make 202. The sum is 64 bits wide, so a
        // large font with many items cannot overflow before the limit cuts it.
        const qint64 wanted = std::min<qint64>(titleHeight + qint64(count()) * unit + 2, autoHeightLimit());
        // The resize leads back here through UserControl_Resize; the comparison stops that second
        // run from resizing again.
        if (q->height() != wanted)
            q->resize(q->width(), int(wanted));
    }
    updateScroll();
    applyRound();
}

int QorListBox::Private::autoHeightLimit() const
{
    // The fallback is 32767 / 15 = 2184 pixels. The lower bound of 1 keeps the limit positive for
    // an empty screen geometry.
    const QScreen *screen = q->screen();
    // Without a screen, the height the 16-bit twips of a stored design could hold.
    return screen ? std::max(1, screen->geometry().height()) : 32767 / 15;
}

// Besides letRound, each sizeRule ends here, so the transparency follows a new window size. A
// Round notice goes out on those runs too, even though the property did not change.
void QorListBox::Private::applyRound()
{
    const quint32 c = ShadeColor(TranslateColor(backColor), 48, 0);
    q->setOpaqueWindow();
    if (round) {
        q->Cls();
        const int W = q->width(), H = q->height();
        // Eight pixels of the top left corner. The other corners mirror them: with a width of 118,
        // column 3 becomes 118 - 1 - 3 = 114.
        const int corners[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {0, 2}, {0, 3}};
        for (const auto &p : corners) {
            q->PSet(p[0], p[1], c);
            q->PSet(p[0], H - 1 - p[1], c);
            q->PSet(W - 1 - p[0], p[1], c);
            q->PSet(W - 1 - p[0], H - 1 - p[1], c);
        }
        q->setTransparentMask(c);
    }
    fullRepaint();
    q->notifyChanged(QStringLiteral("Round"));
}

bool QorListBox::Private::inside(const QRect &r, float x, float y) const
{
    const int px = roundToInt(x), py = roundToInt(y);
    // Right and bottom are outside: a rectangle with left 103 and right 117 holds the columns 103
    // to 116. QRect::contains would count one more.
    return r.left() <= px && px < r.right() && r.top() <= py && py < r.bottom();
}

// A repaint is asked for at each change, and drawn once for all the changes made before the
// image is next shown or read (settleDrawing): a host that fills the list item by item pays
// for one drawing, not one per item. Handlers of input settle first, so that hit tests use the
// rectangles of what is on the screen.
void QorListBox::Private::paint()
{
    if (!shown)
        return;
    // Until UserControl_Show has run, requests are dropped above; the full repaint made there
    // covers the changes from before.
    drawingDue = true;
    q->update();
}

// Draws from back to front: static part, highlight, item text, then scroll thumb. The text has to
// follow the highlight, which would otherwise cover it.
void QorListBox::Private::draw()
{
    drawingDue = false;
    const int W = q->width(), H = q->height();
    // A buffer of another size would restore stale pixels: take the static part afresh.
    if (backBuffer.size() != q->size())
        needsFullRepaint = true;
    q->Cls();
    const int R = rowHeight();
    if (needsFullRepaint) {
        drawStatic(W, H, R);
    } else {
        QPainter p(&q->canvas());
        // Source mode replaces the pixels, alpha included, instead of blending the copy with what
        // Cls left.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, backBuffer);
    }
    drawHighlight(W, H, R);
    drawItems(W, H, R);
    if (scrollBarShown)
        drawScrollState(W, H);
    // The square border misses the cut corners, so these pixels carry the border colour round
    // them; they are drawn last to lie over the rows.
    if (round) {
        const int border[][2] = {{2, 1}, {3, 1}, {1, 2}, {1, 3}};
        for (const auto &p : border) {
            q->PSet(p[0], p[1], borderColor);
            q->PSet(p[0], H - 1 - p[1], borderColor);
            q->PSet(W - 1 - p[0], p[1], borderColor);
            q->PSet(W - 1 - p[0], H - 1 - p[1], borderColor);
        }
    }
    needsFullRepaint = false;
    q->update();
}

void QorListBox::Private::drawStatic(int W, int H, int R)
{
    Q_UNUSED(R);
    ++fullRepaints;
    QImage &img = q->canvas();
    const int T = titleHeight;
    const quint32 c0 = ShadeColor(TranslateColor(backColor), 48, 0);
    // The shading step per pixel row: 100 rows under the title give 0.25. The divisor is at least
    // 1 for a window no higher than its title.
    const double s = 25.0 / std::max(1, H - T);
    int y0 = T;
    // A solid band is filled at once, a gradient band is painted further down, and without a band
    // the list shading begins at row 0.
    if (titleBackMode == BackSolid)
        fillBox(img, 0, 0, W, T, toQRgb(titleBackColor));
    else if (titleBackMode == BackNone)
        y0 = 0;
    // The list darkens by 25 per channel from its first row to its last.
    for (int y = y0; y <= H; ++y)
        fillBox(img, 0, y, W, y, toQRgb(ShadeColor(c0, -s * y, 0)));
    if (titleBackMode == BackGradient && !IsOldWindows()) {
        qint32 r1, g1, b1, r2, g2, b2;
        SplitRGB(borderColor, r1, g1, b1);
        // A channel of 0 is raised to T because the ramp below subtracts up to T: with T = 20 it
        // runs from 0 in the first row to 19 in the last instead of being held at 0.
        if (r1 == 0)
            r1 = T;
        if (g1 == 0)
            g1 = T;
        if (b1 == 0)
            b1 = T;
        SplitRGB(ShadeColor(borderColor, 176, 1), r2, g2, b2);
        // Vertex channels are clamped to a byte first, so tall title bands cannot overflow.
        const auto channel = [](qint32 c) { return int(quint16(VertexChannel(std::max(0, c))) >> 8); };
        for (int y = 0; y < T && y < img.height(); ++y) {
            // Each row is one step brighter than the row above it. The left end comes from the
            // border colour and the right end from its paler shade.
            const int lr = channel(r1 + y - T), lg = channel(g1 + y - T), lb = channel(b1 + y - T);
            const int rr = channel(r2 + y - T), rg = channel(g2 + y - T), rb = channel(b2 + y - T);
            QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
            const int width = std::max(1, W);
            for (int x = 0; x < W && x < img.width(); ++x) {
                // Linear between the two ends in whole numbers: from 0 to 200 over a width of 100,
                // x = 50 gives 100.
                const auto mix = [&](int a, int b) { return a + (b - a) * x / width; };
                line[x] = qRgb(mix(lr, rr), mix(lg, rg), mix(lb, rb));
            }
        }
    }
    // Icon and caption.
    const QFontMetrics fm(itemFont);
    // One kind of break is left, so counting LF gives the number of lines for the centring, and CR
    // LF does not count twice.
    const QString text = QString(caption).replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const int h = fm.height() * int(std::max<qsizetype>(1, text.count(QLatin1Char('\n')) + 1));
    int captionLeft = 5;
    if (!icon.isNull()) {
        const int iw = icon.width(), ih = icon.height();
        const int y = roundToInt((T - ih) / 2.0 + 1);
        const QImage source = icon.toImage().convertToFormat(QImage::Format_ARGB32);
        // With UseMask the mask colour is handed to TransparentBlit; otherwise the icon is copied
        // as it is, its alpha replacing the background's.
        if (useMask)
            TransparentBlit(img, 5, y, iw, ih, source, 0, 0, TranslateColor(maskColor));
        else {
            QPainter p(&img);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(5, y, source);
        }
        // The icon starts at 5 and is followed by a gap of 5: an icon 16 wide puts the caption at
        // 26.
        captionLeft = iw + 10;
    }
    {
        QPainter p(&img);
        p.setFont(itemFont);
        p.setPen(toQColor(titleForeColor));
        // The block of lines is centred in the band. The -1 terms are there because a QRect built
        // from two points includes both corners.
        const QRect r(QPoint(captionLeft, roundToInt((T - h) / 2.0)), QPoint(roundToInt(W - 6.0) - 1, T - 1));
        p.setClipRect(r);
        p.drawText(r, Qt::AlignLeft | Qt::AlignTop, text);
    }
    // Scroll-bar frame.
    if (scrollBarShown) {
        const OleColor pale = ShadeColor(borderColor, 176, 1), s192 = ShadeColor(borderColor, 192, 1),
                       s208 = ShadeColor(borderColor, 208, 1);
        q->Line(W - 15, T, W - 15, H - 1, borderColor);
        // Both arrow rectangles are set here and nowhere else, so they keep old values while no
        // scroll bar is shown. Callers test scrollBarShown before they use them.
        upArrow = QRect(QPoint(W - 15, T), QPoint(W - 1, T + 15)); // stored as left, top, right, bottom
        downArrow = QRect(QPoint(W - 15, H - 17), QPoint(W - 1, H - 1));
        q->Line(W - 14, T + 1, W - 2, T + 15, pale, FilledBox);
        q->Line(W - 14, H - 16, W - 2, H - 2, pale, FilledBox);
        q->Line(W - 15, T + 16, W - 1, H - 17, borderColor, Box);
        const QRect &U = upArrow, &D = downArrow;
        q->Line(W - 2, U.top() + 1, W - 2, U.bottom(), s192);
        q->Line(W - 3, U.top() + 1, W - 3, U.bottom() - 1, s208);
        q->Line(W - 14, U.bottom() - 1, W - 2, U.bottom() - 1, s192);
        q->Line(W - 2, D.top() + 1, W - 2, D.bottom() - 1, s192);
        q->Line(W - 3, D.top() + 1, W - 3, D.bottom() - 2, s208);
        q->Line(W - 14, D.bottom() - 2, W - 2, D.bottom() - 2, s192);
        drawArrowTriangle(img, W - 8, T + 6, true, toQRgb(borderColor));
        drawArrowTriangle(img, W - 8, H - 11, false, toQRgb(borderColor));
    }
    q->Line(0, 0, W - 1, H - 1, borderColor, Box);
    q->Line(0, T, W - 1, T, borderColor);
    // Taken before highlight, text and thumb are drawn. A later copy would bring old rows back at
    // the next partial repaint.
    backBuffer = img.copy();
}

void QorListBox::Private::drawHighlight(int W, int H, int R)
{
    if (R <= 0)
        return;
    QImage &img = q->canvas();
    // The 14 pixels keep the highlight off the scroll bar column.
    const int T = titleHeight, i = scrollBarShown ? 14 : 0;
    const QRgb fill = toQRgb(ShadeColor(borderColor, 176, 1)), edge = toQRgb(borderColor);
    // Only rows of the list area: never over the title band or the bottom border.
    const int clipTop = T + 1, clipBottom = H - 2;
    const auto box = [&](int l, int t, int r, int b) { fillBox(img, l, std::max(t, clipTop), r, std::min(b, clipBottom), fill); };
    const auto hline = [&](int l, int r, int y) {
        // Lines may lie one pixel higher than the fill, on the line under the title, so that the
        // top edge of the first row is drawn.
        if (y >= clipTop - 1 && y <= clipBottom)
            fillBox(img, l, y, r - 1, y, edge); // a plain line leaves out its far end
    };
    // Without a current item no selection is drawn, in either mode.
    if (listIndex == -1)
        return;
    // Goes one past the whole rows, for a row cut off at the bottom: topRow 3 with 5 rows shown
    // covers the items 3 to 8.
    const int last = std::min(count() - 1, topRow + rowsShown);
    if (!multiSelect) {
        if (listIndex < topRow || listIndex > last)
            return;
        // Counted from topRow: title 20, row height 18 and the third visible row give 20 + 36 =
        // 56.
        const int y = T + R * (listIndex - topRow);
        box(1, y, W - 2 - i, y + R);
        hline(1, W - i, y);
        hline(1, W - i, y + R);
        return;
    }
    // An edge is drawn only where the neighbour is not selected, so a run of selected rows gets
    // one common outline instead of a line between each pair.
    for (int k = topRow; k <= last; ++k) {
        if (!itemSelected.at(k))
            continue;
        const int y = T + R * (k - topRow);
        box(1, y, W - i - 2, y + R);
        if (k == 0)
            hline(1, W - 2 - i, y);
        else if (!itemSelected.at(k - 1))
            hline(1, W - i, y);
        // The test for the last item comes first and keeps k + 1 inside the list.
        if (k == count() - 1 || !itemSelected.at(k + 1))
            hline(1, W - 1 - i, y + R);
    }
}

void QorListBox::Private::drawItems(int W, int H, int R)
{
    if (count() == 0)
        return;
    QPainter p(&q->canvas());
    p.setFont(itemFont);
    p.setPen(toQColor(foreColor));
    // Inside the border and left of the scroll bar; rows below the window are not drawn.
    p.setClipRect(QRect(QPoint(1, titleHeight + 1), QPoint(W - (scrollBarShown ? 16 : 2), H - 2)));
    // drawText with a point takes the baseline, so the ascent is added to the top of the row.
    const int ascent = QFontMetrics(itemFont).ascent();
    for (int k = topRow; k < count(); ++k) {
        const int top = titleHeight + R * (k - topRow) + 2;
        // Rows that start below the window end the loop, so its length depends on the height and
        // not on the item count. A row height of 0 stops after one row, which would otherwise
        // repeat at the same place.
        if (top >= H || (R <= 0 && k > topRow))
            break;
        p.drawText(QPoint(5, top + ascent), items.at(k));
    }
}

void QorListBox::Private::drawScrollState(int W, int H)
{
    QImage &img = q->canvas();
    const int T = titleHeight;
    if (upArrowPressed)
        drawArrowTriangle(img, W - 8, T + 6, true, toQRgb(backColor));
    else if (downArrowPressed)
        drawArrowTriangle(img, W - 8, H - 11, false, toQRgb(backColor));
    // The track between the arrow boxes. With H = 154 and T = 20 it is 100 long; 20 items, 5 shown
    // and topRow 10 give a thumb length of 25 at position 50.
    const int span = H - 34 - T;
    const int n = std::max(1, count());
    // The upper bounds are held at 0 or more because std::clamp requires them not to lie below the
    // lower bound, which a very low window would cause.
    const int len = std::clamp(roundToInt(double(span) * rowsShown / n), 0, std::max(0, span));
    const int pos = std::clamp(roundToInt(double(span) * topRow / n), 0, std::max(0, span - len));
    // The 16 skips the upper arrow box, and the extra 1 puts the bottom just outside. In the
    // example above the thumb spans 86 to 112.
    thumb = QRect(QPoint(W - 15, T + pos + 16), QPoint(W - 1, T + pos + len + 17));
    const int top = thumb.top(), bottom = thumb.bottom();
    q->Line(W - 15, top, W - 1, bottom, ShadeColor(borderColor, 176, 1), FilledBox);
    q->Line(W - 15, top, W - 1, bottom, borderColor, Box);
    q->Line(W - 2, top + 1, W - 2, bottom - 1, ShadeColor(borderColor, 192, 1));
    q->Line(W - 3, top + 1, W - 3, bottom - 2, ShadeColor(borderColor, 208, 1));
    q->Line(W - 14, bottom - 2, W - 2, bottom - 2, ShadeColor(borderColor, 192, 1));
}

// ---- Items and selection --------------------------------------------------------------

void QorListBox::Private::append(const QString &text)
{
    items.append(text);
    itemSelected.append(false);
    updateScroll();
}

void QorListBox::Private::clearFlags()
{
    std::fill(itemSelected.begin(), itemSelected.end(), false);
}

void QorListBox::Private::keepListIndexInside()
{
    // When the last of five items goes, index 4 becomes 3; an empty list leaves -1 as the one
    // possible value.
    listIndex = std::clamp(listIndex, -1, count() - 1);
}

QString QorListBox::List(const QVariant &Index) const
{
    qint64 i = 0;
    // Reading outside the list gives an empty string without an error, unlike RemoveItem, which
    // throws error 9.
    if (!toIndex(Index, i) || i < 0 || i >= d->count())
        return QString();
    return d->items.at(int(i));
}

void QorListBox::letList(const QVariant &Index, const QString &value)
{
    qint64 i = 0;
    if (!toIndex(Index, i) || i < 0 || i >= d->count())
        return;
    d->items[int(i)] = value;
    // A new text changes no heights or counts, so a partial repaint is enough.
    d->paint();
    notifyChanged(QStringLiteral("List"));
}

bool QorListBox::Selected(const QVariant &Index) const
{
    qint64 i = 0;
    if (!toIndex(Index, i) || i < 0 || i >= d->count())
        return false;
    return d->itemSelected.at(int(i));
}

void QorListBox::letSelected(const QVariant &Index, bool value)
{
    qint64 i = 0;
    if (!toIndex(Index, i) || i < 0 || i >= d->count())
        return;
    // In single selection the old flag goes first. The current item is left as it is, and the
    // highlight there follows the current item rather than this flag.
    if (!d->multiSelect)
        d->clearFlags();
    d->itemSelected[int(i)] = value;
    d->paint();
}

void QorListBox::AddItem(const QVariantList &items)
{
    const int before = d->count();
    // Layout and notice come once per call, not per item, so a long argument list is measured a
    // single time.
    const auto done = [&] {
        d->sizeRule();
        notifyChanged(QStringLiteral("List"));
    };
    for (const QVariant &v : items) {
        QString text;
        // The type is tested before the room: a value without a text form raises error 13 even
        // when the list is full.
        const bool ok = textForm(v, text);
        if (!ok || d->count() >= kMaxItems) {
            // The list stays as it was; the items this call added before are shown.
            if (d->count() != before)
                done();
            throw ok ? QorError{6, "Overflow"} : QorError{13, "Type mismatch"};
        }
        d->append(text);
    }
    done();
}

void QorListBox::RemoveItem(const QVariant &Index)
{
    qint64 i = 0;
    if (!toIndex(Index, i) || i < 0 || i >= d->count())
        throw kOutOfRange;
    // Both lists lose the entry before the index is clamped, because the clamp uses the new count.
    d->items.removeAt(int(i));
    d->itemSelected.removeAt(int(i));
    d->keepListIndexInside();
    d->sizeRule();
}

void QorListBox::Clear()
{
    d->items.clear();
    d->itemSelected.clear();
    d->keepListIndexInside();
    d->sizeRule();
}

void QorListBox::SelectAll()
{
    if (!d->multiSelect)
        return;
    d->listIndex = 0;
    std::fill(d->itemSelected.begin(), d->itemSelected.end(), true);
    d->paint();
}

void QorListBox::SelectInvert()
{
    if (!d->multiSelect)
        return;
    // The first item selected after the inversion becomes the current one, or none at all: the
    // flags on, off, on turn into off, on, off with index 1.
    d->listIndex = -1;
    for (int k = 0; k < d->count(); ++k) {
        d->itemSelected[k] = !d->itemSelected.at(k);
        if (d->itemSelected.at(k) && d->listIndex == -1)
            d->listIndex = k;
    }
    d->paint();
}

qint16 QorListBox::ListCount() const
{
    return qint16(d->count());
}

qint16 QorListBox::ListIndex() const
{
    return qint16(d->listIndex);
}

void QorListBox::letListIndex(qint16 &value)
{
    // Brought between -1 and the last item, and handed back through the reference so that the
    // caller sees the index in force. An empty list gives -1.
    int v = std::max(std::min<int>(value, d->count() - 1), -1);
    value = qint16(v);
    if (d->multiSelect) {
        for (int k = 0; k <= d->listIndex && k < d->count(); ++k)
            d->itemSelected[k] = false;
    } else {
        // Single selection keeps one flag at most: the current item's.
        d->clearFlags();
    }
    d->listIndex = v;
    // In both modes the current item is also flagged, except at -1, where there is nothing to
    // flag.
    if (v >= 0)
        d->itemSelected[v] = true;
    d->paint();
    notifyChanged(QStringLiteral("ListIndex"));
}

QString QorListBox::Text() const
{
    // With no current item this throws error 9, so callers should test ListIndex first.
    if (d->listIndex < 0 || d->listIndex >= d->count())
        throw kOutOfRange;
    return d->items.at(d->listIndex);
}

// ---- Properties ----------------------------------------------------------------------

#define QOR_COLOUR_LET(Name, field)                                                                                    \
    OleColor QorListBox::Name() const { return d->field; }                                                              \
    void QorListBox::let##Name(OleColor value)                                                                          \
    {                                                                                                                  \
        d->field = value;                                                                                              \
        notifyChanged(QStringLiteral(#Name));                                                                          \
        d->fullRepaint();                                                                                              \
    }
// The setters ask for a full repaint, since a partial one would restore title and background from
// backBuffer in the old colours.
QOR_COLOUR_LET(TitleForeColor, titleForeColor)
QOR_COLOUR_LET(TitleBackColor, titleBackColor)
QOR_COLOUR_LET(BorderColor, borderColor)
QOR_COLOUR_LET(ForeColor, foreColor)
QOR_COLOUR_LET(BackColor, backColor)
QOR_COLOUR_LET(MaskColor, maskColor)
#undef QOR_COLOUR_LET

qint32 QorListBox::TitleBackMode() const
{
    return d->titleBackMode;
}

void QorListBox::letTitleBackMode(qint32 &value)
{
    // Where the gradient cannot be drawn the solid band takes its place, and the reference tells
    // the caller so.
    if (value == BackGradient && IsOldWindows())
        value = BackSolid;
    d->titleBackMode = value;
    notifyChanged(QStringLiteral("TitleBackMode"));
    d->fullRepaint();
}

QString QorListBox::Caption() const
{
    return d->caption;
}

void QorListBox::letCaption(const QString &value)
{
    d->caption = value;
    d->sizeRule();
    notifyChanged(QStringLiteral("Caption"));
}

bool QorListBox::HandPointer() const
{
    return d->handPointer;
}

void QorListBox::letHandPointer(bool value)
{
    d->handPointer = value;
    notifyChanged(QStringLiteral("HandPointer"));
}

QFont QorListBox::Font() const
{
    // Reading has a lasting effect: from here on itemFontSize takes its size from this font and no
    // longer from the ambient one.
    if (!d->hasItemFont) {
        // Read while empty: a font with default settings is made and kept.
        d->itemFont = QFont();
        d->hasItemFont = true;
    }
    return d->itemFont;
}

void QorListBox::setFont_(const QFont &value)
{
    d->itemFont = value;
    d->hasItemFont = true;
    // Row height and rows shown depend on the font, so the layout is worked out again.
    d->sizeRule();
    notifyChanged(QStringLiteral("Font"));
}

bool QorListBox::UseMask() const
{
    return d->useMask;
}

void QorListBox::letUseMask(bool value)
{
    d->useMask = value;
    // The icon belongs to the static part: only a full repaint shows the new mask.
    d->fullRepaint();
    notifyChanged(QStringLiteral("UseMask"));
}

bool QorListBox::MultiSelect() const
{
    return d->multiSelect;
}

void QorListBox::letMultiSelect(bool value)
{
    d->multiSelect = value;
    d->paint();
    notifyChanged(QStringLiteral("MultiSelect"));
}

bool QorListBox::AutoSize() const
{
    return d->autoSize;
}

void QorListBox::letAutoSize(bool value)
{
    d->autoSize = value;
    d->sizeRule();
    notifyChanged(QStringLiteral("AutoSize"));
}

bool QorListBox::Round() const
{
    return d->round;
}

void QorListBox::letRound(bool value)
{
    d->round = value;
    d->applyRound();
}

QPixmap QorListBox::Icon() const
{
    return d->icon;
}

void QorListBox::setIcon(const QPixmap &value)
{
    d->icon = value;
    d->sizeRule();
    notifyChanged(QStringLiteral("Icon"));
}

QString QorListBox::Path() const
{
    return d->path;
}

void QorListBox::letPath(const QString &value)
{
    d->path = value;
    // fillFileList gets a path that ends in a slash; an empty path becomes "/".
    if (!d->path.endsWith(QLatin1Char('/')))
        d->path += QLatin1Char('/');
    if (d->listMode == FileList && !d->loading)
        d->fillFileList();
    notifyChanged(QStringLiteral("Path"));
}

QString QorListBox::Pattern() const
{
    return d->pattern;
}

void QorListBox::letPattern(const QString &value)
{
    d->pattern = value;
    // Unlike letPath this fills without looking at loading, which is why the pattern is read last
    // when stored properties come in.
    if (d->listMode == FileList)
        d->fillFileList();
    notifyChanged(QStringLiteral("Pattern"));
}

qint32 QorListBox::ListMode() const
{
    return d->listMode;
}

// Entering file mode replaces the items with the files of Path. Leaving it keeps the items that
// are there.
void QorListBox::letListMode(qint32 value)
{
    d->listMode = value;
    if (value == FileList && !d->loading)
        d->fillFileList();
    notifyChanged(QStringLiteral("ListMode"));
}

bool QorListBox::Enabled() const
{
    return isEnabled();
}

void QorListBox::letEnabled(bool value)
{
    setEnabled(value);
    notifyChanged(QStringLiteral("Enabled"));
}

// Replaces the items with the file names in the order folderFiles returns them, not sorted. An
// error can come before a change, from an unreadable folder, or after it, when the folder holds
// more than 32767 files.
void QorListBox::Private::fillFileList()
{
    // Read before clearing: a folder that cannot be read leaves the items as they were.
    const QStringList names = folderFiles(path, pattern);
    items.clear();
    itemSelected.clear();
    // With the list empty this resets the current item to -1; the new names start without a
    // selection.
    keepListIndexInside();
    const int n = std::min<int>(int(names.size()), kMaxItems);
    items.reserve(n);
    itemSelected.reserve(n);
    for (int i = 0; i < n; ++i) {
        items.append(names.at(i));
        itemSelected.append(false);
    }
    sizeRule();
    q->notifyChanged(QStringLiteral("List"));
    // A folder with more files than a list holds is shown in part, and says so.
    if (names.size() > n)
        throw QorError{6, "Overflow"};
}

// ---- State for hosts and tests -----------------------------------------------------------

int QorListBox::titleHeight() const { return d->titleHeight; }
int QorListBox::rowHeight() const { return d->rowHeight(); }
int QorListBox::topRow() const { return d->topRow; }
int QorListBox::rowsShown() const { return d->rowsShown; }
bool QorListBox::scrollBarShown() const { return d->scrollBarShown; }
QRect QorListBox::upArrowRect() const
{
    // The rectangles come from the drawing, so one that is due is done first; the getters below do
    // the same.
    d->settle();
    return d->upArrow;
}
QRect QorListBox::downArrowRect() const
{
    d->settle();
    return d->downArrow;
}
QRect QorListBox::thumbRect() const
{
    d->settle();
    return d->thumb;
}
bool QorListBox::isDragging() const { return d->dragging; }
bool QorListBox::upArrowPressed() const { return d->upArrowPressed; }
bool QorListBox::downArrowPressed() const { return d->downArrowPressed; }
int QorListBox::staticPartDrawings() const
{
    // The counter rises while drawing, so a due repaint is included in the number.
    d->settle();
    return d->fullRepaints;
}
bool QorListBox::isRepeatTimerActive() const { return d->timer.isActive(); }

void QorListBox::setRepeatProbe(const QorRepeatProbe &probe)
{
    d->probe = probe;
}

// ---- Keyboard and mouse ------------------------------------------------------------------

void QorListBox::Private::setListIndexDirect(int k)
{
    listIndex = k;
}

void QorListBox::Private::key(qint16 keyCode, qint16 shift)
{
    // Bit 1 stands for Shift and bit 2 for Ctrl in the tests below.
    shift &= 7;
    // The rows of one page, at least 1, so that Page Up and Page Down move even in a window with
    // no whole row.
    const int n = std::max(1, roundToInt(q->height() - titleHeight) / std::max(1, roundToInt(2 * itemFontSize())));
    const auto let = [this](int v) {
        // The sum is cut to 16 bits by clamping: near the end of a full list, 32766 plus a page
        // would wrap to a negative index.
        qint16 value = qint16(std::clamp(v, -32768, 32767));
        q->letListIndex(value);
    };
    const bool withShift = shift & 1, withCtrl = shift & 2;
    switch (keyCode) {
    case 36: // Home
        // On an empty list letListIndex turns this 0 into -1.
        let(0);
        if (scrollBarShown) {
            topRow = 0;
            paint();
        }
        break;
    case 35: // End
        let(count() - 1);
        if (scrollBarShown) {
            topRow = scrollMax - rowsShown;
            paint();
        }
        break;
    case 33: // Page Up
        let(std::max(0, listIndex - n));
        if (scrollBarShown) {
            // The view moves by the rows shown while the current item moves by n, each with its
            // own limit.
            topRow = std::max(0, topRow - rowsShown);
            paint();
        }
        break;
    case 34: // Page Down
        let(listIndex + n);
        if (scrollBarShown) {
            topRow = std::min(scrollMax - rowsShown, topRow + rowsShown);
            paint();
        }
        break;
    case 65: // A
        if (withCtrl && multiSelect)
            q->SelectAll();
        break;
    case 73: // I
        if (withCtrl && multiSelect)
            q->SelectInvert();
        break;
    case 40: // Down
        if (!withShift || !multiSelect) {
            let(std::min(count() - 1, listIndex + 1));
        } else if (count() > 0) {
            const int next = std::min(count() - 1, listIndex + 1);
            // Shift with an arrow grows the selection onto an item that is not selected and
            // shrinks it when the next one already is: with 2 and 3 selected and 2 current, Down
            // clears 2 and makes 3 current.
            if (!itemSelected.at(next)) {
                listIndex = next;
                itemSelected[next] = true;
            } else {
                // On the last item next equals listIndex; without the test the key would deselect
                // the item it stays on.
                if (listIndex >= 0 && listIndex != count() - 1)
                    itemSelected[listIndex] = false;
                listIndex = next;
            }
            paint();
        }
        // The view follows by one row once the current item passes the last whole row: topRow 3
        // with 5 rows shows 3 to 7 whole, so 8 moves it.
        if (listIndex > topRow + rowsShown - 1 && scrollBarShown) {
            ++topRow;
            paint();
        }
        break;
    case 38: // Up
        if (!withShift || !multiSelect) {
            let(std::max(0, listIndex - 1));
        } else if (count() > 0) {
            const int previous = std::max(0, listIndex - 1);
            if (!itemSelected.at(previous)) {
                listIndex = previous;
                itemSelected[previous] = true;
            } else {
                // The same guard at the other end: the first item keeps its flag when Up is
                // pressed on it.
                if (listIndex > 0)
                    itemSelected[listIndex] = false;
                listIndex = previous;
            }
            paint();
        }
        if (listIndex < topRow && scrollBarShown) {
            --topRow;
            paint();
        }
        break;
    default:
        break;
    }
}

void QorListBox::Private::press(qint16 button, float x, float y)
{
    // Hits on a scroll bar that is not shown are ignored: its rectangles are stale.
    if (button != 1 || !scrollBarShown)
        return;
    // The thumb is tested before the arrows, and a press on the free track does nothing.
    if (inside(thumb, x, y)) {
        dragging = true;
        grabOffset = y - float(thumb.top());
        paint();
        timer.start();
    } else if (inside(downArrow, x, y)) {
        // The first step comes at the press itself. The stamp starts the waiting time, after which
        // the timer adds further steps.
        topRow = std::max(0, std::min(scrollMax - rowsShown, topRow + 1));
        downArrowStamp = probe.now();
        downArrowPressed = true;
        paint();
        timer.start();
    } else if (inside(upArrow, x, y)) {
        topRow = std::max(0, topRow - 1);
        upArrowStamp = probe.now();
        upArrowPressed = true;
        paint();
        timer.start();
    }
}

void QorListBox::Private::move(qint16 button, float x, float y)
{
    const int W = q->width(), H = q->height(), T = titleHeight;
    bool hand = false;
    if (y > T && (x < W - 15 || !scrollBarShown) && handPointer)
        hand = true;
    if (dragging) {
        // repeatTimerTick stops the timer when it finds the button up, so a drag that goes on
        // starts it again. That tick also asks for the repaint; this method only moves topRow.
        if (!timer.isActive())
            timer.start();
        hand = true;
        const int span = H - 34 - T;
        // A control with no room for a track has nothing to drag.
        if (button == 1 && span > 0) {
            // Reverses the thumb position of drawScrollState: with T = 20, a track of 100, 20
            // items and no grab offset, y = 86 gives (86 - 20 - 16) / 100 * 20 = 10.
            const int row = roundToInt((y - T - 16 - grabOffset) / span * count());
            topRow = std::max(0, std::min(row, scrollMax - rowsShown));
        }
    } else if (scrollBarShown && (inside(downArrow, x, y) || inside(upArrow, x, y))) {
        hand = true;
    }
    if (hand)
        q->setCursor(Qt::PointingHandCursor);
    else
        q->unsetCursor();
}

// The result count() means no item, as for a point below the last row or a row height of 0, and
// callers must test for it. With title 20 and rows of 18, y = 60 gives topRow + 2.
int QorListBox::Private::itemAt(float, float y) const
{
    const int R = rowHeight();
    if (R <= 0)
        return count();
    const int row = (roundToInt(y) - titleHeight) / R;
    return std::min(topRow + row, count());
}

void QorListBox::Private::release(qint16 button, qint16 shift, float x, float y)
{
    shift &= 7;
    const int W = q->width();
    // Items are chosen at the release, not at the press. The end of a thumb drag never selects,
    // even when the pointer is over a row by then.
    const bool selects = (x < W - 15 || !scrollBarShown) && !dragging && count() != 0 && y > titleHeight;
    if (button == 1)
        timer.stop();
    if (!selects) {
        if (button != 1)
            return;
        if (dragging) {
            dragging = false;
            paint();
        } else if (scrollBarShown && inside(downArrow, x, y)) {
            downArrowStamp = -1;
            downArrowPressed = false;
            paint();
        } else if (scrollBarShown && inside(upArrow, x, y)) {
            upArrowStamp = -1;
            upArrowPressed = false;
            paint();
        }
        return;
    }
    const int k = itemAt(x, y);
    // Below the last item there is nothing to select.
    if (button != 1 || k >= count())
        return;
    // Ctrl flips the one item and leaves the other flags, and the item becomes current even when
    // it was just deselected.
    if (multiSelect && (shift & 2)) {
        itemSelected[k] = !itemSelected.at(k);
        listIndex = k;
    } else if (multiSelect && (shift & 1) && listIndex != -1 && listIndex != k) {
        // listIndex stays where it was and serves as the anchor, so a second Shift click spans
        // from the same item again: anchor 2 with a click on 5 selects 2 to 5, then a click on 0
        // selects 0 to 2.
        clearFlags();
        for (int i = std::min(listIndex, k); i <= std::max(listIndex, k); ++i)
            itemSelected[i] = true;
    } else {
        // Both modes: the clicked item alone is selected and current.
        clearFlags();
        itemSelected[k] = true;
        listIndex = k;
    }
    // Requested before the signal, so a handler that reads the image already finds the new
    // selection.
    paint();
    qint16 item = qint16(k);
    qint16 b = button;
    // The handler gets a copy of the text: it may add, remove or clear items, which moves or
    // frees the array. What it assigns goes to item k, if the list still has one.
    const QString before = items.at(k);
    QString text = before;
    Q_EMIT q->ClickOnItem(b, shift, x, y, item, text);
    // The count is tested again because the handler may have shortened the list. A text left as it
    // was is not written back.
    if (text != before && k < count()) {
        items[k] = text;
        paint();
    }
}

void QorListBox::repeatTimerTick()
{
    d->settle();
    // Position and button are asked from the probe and not taken from events, so a button let go
    // outside the control is noticed too.
    const QPoint p = d->probe.cursor(this);
    const bool left = d->probe.leftDown();
    d->upArrowPressed = false;
    d->downArrowPressed = false;
    // The timer is started again only in the branches where the button is still down, so it ends
    // by itself once the button is up.
    d->timer.stop();
    const auto in = [p](const QRect &r) { return r.left() <= p.x() && p.x() < r.right() && r.top() <= p.y() && p.y() < r.bottom(); };
    if (d->dragging && left) {
        d->timer.start();
        // The drag has already moved topRow in move; the tick merely gets it drawn.
        d->paint();
    } else if (d->scrollBarShown && in(d->downArrow) && left) {
        d->downArrowPressed = true;
        d->timer.start();
        // The stamp is not renewed, so after the wait each tick scrolls: pressed at 10.0, the
        // ticks later than 10.7 move one row each.
        if (d->downArrowStamp != -1 && float(d->downArrowStamp + 0.7) < float(d->probe.now()))
            d->topRow = std::max(0, std::min(d->scrollMax - d->rowsShown, d->topRow + 1));
        d->paint();
    } else if (d->scrollBarShown && in(d->upArrow) && left) {
        d->upArrowPressed = true;
        d->timer.start();
        if (d->upArrowStamp != -1 && float(d->upArrowStamp + 0.7) < float(d->probe.now()))
            d->topRow = std::max(0, d->topRow - 1);
        d->paint();
    }
}

void QorListBox::mousePressEvent(QMouseEvent *event)
{
    d->settle();
    QorMouseArgs a(event);
    Q_EMIT MouseDown(a.button, a.shift, a.x, a.y);
    // The press acts after the MouseDown signal, so a handler still sees the scroll position from
    // before.
    d->press(a.button, a.x, a.y);
}

void QorListBox::mouseMoveEvent(QMouseEvent *event)
{
    d->settle();
    QorMouseArgs a(event);
    Q_EMIT MouseMove(a.button, a.shift, a.x, a.y);
    d->move(a.button, a.x, a.y);
}

void QorListBox::mouseReleaseEvent(QMouseEvent *event)
{
    d->settle();
    QorMouseArgs a(event);
    // The release that ends a double click selects and reports its item like any release, but
    // raises no second Click: the window reported the double click in its place.
    const bool endsDoubleClick = d->releaseEndsDoubleClick && event->button() == Qt::LeftButton;
    // Cleared at the first left release after the double click, so the click that follows raises
    // Click again.
    if (endsDoubleClick)
        d->releaseEndsDoubleClick = false;
    Q_EMIT MouseUp(a.button, a.shift, a.x, a.y);
    // The order is MouseUp with the old selection, then the selection with ClickOnItem, and Click
    // last.
    d->release(a.button, a.shift, a.x, a.y);
    if (!endsDoubleClick && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Click();
}

void QorListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    d->settle();
    if (event->button() == Qt::LeftButton) {
        d->releaseEndsDoubleClick = true;
        Q_EMIT DblClick();
    }
}

void QorListBox::keyPressEvent(QKeyEvent *event)
{
    d->settle();
    QorKeyArgs k(event);
    Q_EMIT KeyDown(k.keyCode, k.shift);
    // The list moves between KeyDown and KeyPress, so a KeyPress handler finds the new current
    // item.
    d->key(k.keyCode, k.shift);
    qint16 ascii = keyAscii(event);
    // A negative code marks a key without a character and raises no KeyPress.
    if (ascii >= 0)
        Q_EMIT KeyPress(ascii);
    event->accept();
}

void QorListBox::keyReleaseEvent(QKeyEvent *event)
{
    // Qt sends a release for each repeat of a held key; dropping those leaves one KeyUp when the
    // key is really let go.
    if (event->isAutoRepeat())
        return;
    QorKeyArgs k(event);
    Q_EMIT KeyUp(k.keyCode, k.shift);
    event->accept();
}

// ---- Lifecycle ---------------------------------------------------------------------------

void QorListBox::UserControl_Resize()
{
    d->sizeRule();
}

void QorListBox::UserControl_Show()
{
    // Set before the repaint, which paint would drop otherwise.
    d->shown = true;
    d->fullRepaint();
}

void QorListBox::settleDrawing()
{
    d->settle();
}

void QorListBox::UserControl_InitProperties()
{
    letBorderColor(kHighlight);
    letTitleBackColor(kHighlight);
    // A variable is needed because letTitleBackMode takes a reference and may change the value.
    qint32 mode = BackGradient;
    letTitleBackMode(mode);
    letTitleForeColor(kHighlightText);
    letBackColor(0xFFFFFF);
    letForeColor(0);
    letCaption(site().displayName(this));
    letEnabled(true);
    // Set ahead of path and pattern, so that neither of them reads a folder for a new control.
    letListMode(ListBox);
    letPath(QString());
    letPattern(QStringLiteral("*.*"));
    setFont_(site().ambientFont(this));
    letMultiSelect(false);
    qint16 none = -1;
    letListIndex(none);
    letHandPointer(false);
    letRound(false);
    letAutoSize(false);
    setIcon(QPixmap());
}

void QorListBox::UserControl_ReadProperties(QorPropertyBag &bag)
{
    letBorderColor(readColor(bag, QStringLiteral("BorderColor"), kHighlight));
    letTitleForeColor(readColor(bag, QStringLiteral("TitleForeColor"), kHighlightText));
    letTitleBackColor(readColor(bag, QStringLiteral("TitleBackColor"), kHighlight));
    qint32 mode = readLong(bag, QStringLiteral("TitleBackMode"), BackGradient);
    letTitleBackMode(mode);
    letBackColor(readColor(bag, QStringLiteral("BackColor"), 0xFFFFFF));
    letForeColor(readColor(bag, QStringLiteral("ForeColor"), 0));
    letMaskColor(readColor(bag, QStringLiteral("MaskColor"), 255));
    letCaption(readString(bag, QStringLiteral("Caption"), site().displayName(this)));
    letEnabled(readBool(bag, QStringLiteral("Enabled"), true));
    letRound(readBool(bag, QStringLiteral("Round"), false));
    // A stored file list is filled once, when its folder and pattern are both known.
    d->loading = true;
    letListMode(readLong(bag, QStringLiteral("ListMode"), ListBox));
    letPath(readString(bag, QStringLiteral("Path"), QString()));
    d->loading = false;
    try {
        // With loading off again this call does the one fill of a stored file list. An unreadable
        // or overfull folder is reported as a message, and the remaining properties are still
        // read.
        letPattern(readString(bag, QStringLiteral("Pattern"), QStringLiteral("*.*")));
    } catch (const QorError &e) {
        reportMessage(QStringLiteral("%1 : %2").arg(objectName(), QLatin1String(e.text)));
    }
    letUseMask(readBool(bag, QStringLiteral("UseMask"), false));
    // Read after the fill, because letListIndex limits the index to the items present. The clamp
    // before the cast keeps a stored number beyond 16 bits from wrapping.
    qint16 index = qint16(std::clamp(readLong(bag, QStringLiteral("ListIndex"), -1), -32768, 32767));
    letListIndex(index);
    setFont_(readFont(bag, QStringLiteral("Font"), site().ambientFont(this)));
    letMultiSelect(readBool(bag, QStringLiteral("MultiSelect"), false));
    letAutoSize(readBool(bag, QStringLiteral("autosize"), false));
    letHandPointer(readBool(bag, QStringLiteral("HandPointer"), false));
    setIcon(QPixmap::fromImage(readPicture(bag, QStringLiteral("Icon"))));
}

void QorListBox::UserControl_WriteProperties(QorPropertyBag &bag)
{
    // Colours go through colorValue on both sides, so value and default are compared in the same
    // form.
    bag.WriteProperty(QStringLiteral("BorderColor"), colorValue(d->borderColor), colorValue(kHighlight));
    bag.WriteProperty(QStringLiteral("TitleForeColor"), colorValue(d->titleForeColor), colorValue(kHighlightText));
    bag.WriteProperty(QStringLiteral("TitleBackColor"), colorValue(d->titleBackColor), colorValue(kHighlight));
    bag.WriteProperty(QStringLiteral("TitleBackMode"), d->titleBackMode, 0);
    bag.WriteProperty(QStringLiteral("BackColor"), colorValue(d->backColor), colorValue(0xFFFFFF));
    bag.WriteProperty(QStringLiteral("ForeColor"), colorValue(d->foreColor), colorValue(0));
    bag.WriteProperty(QStringLiteral("MaskColor"), colorValue(d->maskColor), colorValue(255));
    bag.WriteProperty(QStringLiteral("Caption"), d->caption, site().displayName(this));
    bag.WriteProperty(QStringLiteral("Enabled"), isEnabled(), true);
    // Goes through Font(), which makes a default font when none has been set.
    bag.WriteProperty(QStringLiteral("Font"), QVariant::fromValue(Font()), QVariant::fromValue(site().ambientFont(this)));
    bag.WriteProperty(QStringLiteral("ListMode"), d->listMode, 0);
    // The item texts are not stored; a file list is filled anew from Path and Pattern when it is
    // loaded.
    bag.WriteProperty(QStringLiteral("Path"), d->path, QString());
    bag.WriteProperty(QStringLiteral("Pattern"), d->pattern, QStringLiteral("*.*"));
    bag.WriteProperty(QStringLiteral("MultiSelect"), d->multiSelect, false);
    bag.WriteProperty(QStringLiteral("AutoSize"), d->autoSize, false);
    bag.WriteProperty(QStringLiteral("UseMask"), d->useMask, false);
    bag.WriteProperty(QStringLiteral("Round"), d->round, false);
    bag.WriteProperty(QStringLiteral("ListIndex"), d->listIndex, -1);
    bag.WriteProperty(QStringLiteral("HandPointer"), d->handPointer, false);
    bag.WriteProperty(QStringLiteral("Icon"), QVariant::fromValue(d->icon.toImage()), QVariant::fromValue(QImage()));
}

} // namespace QorXp
