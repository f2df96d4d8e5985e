/*
 * A text box control is built here from two child boxes, a QLineEdit for one line and a
 * QPlainTextEdit for many, with one of them in use at a time beside an optional legend and inside
 * a border the control paints itself. Property setters store their value in Private and then lay
 * out or repaint, which does nothing until isReady is set at the end of property loading. Events
 * of the boxes come through eventFilter, which raises the control's own signals and lets keyPress
 * decide whether a box sees a key. Callers count positions in the interface's text, while the
 * multi-line box has positions of its own, so members convert with EditText on the way in and out.
 * The overloads at the end take late-bound argument lists and pass them to the typed members.
 */
#include "QorTextBox.h"

#include "QorEditText.h"
#include "QorInput.h"
#include "QorModuleApi.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QValidator>

#include <cmath>
#include <functional>
#include <limits>

namespace QorXp {

// The parent widget, when one is given, owns the new control, as with any Qt child widget.
QObject *createQorTextBox(QWidget *parent)
{
    return new QorTextBox(parent);
}

namespace {

// Handles of the inner boxes, from a range of their own so that they never meet a control's.
qint32 gNextBoxHandle = 0x20000000;

// Colours stay in this form in the fields and are turned into Qt colours by toQColor where they
// are painted. Several of them are property defaults and must be the same in
// UserControl_InitProperties, UserControl_ReadProperties and UserControl_WriteProperties.
constexpr OleColor kHighlight = 0x8000000D;
constexpr OleColor kWindowBackground = 0x80000005;
constexpr OleColor kWindowText = 0x80000008;
constexpr OleColor kInfoBackground = 0x80000018;
constexpr OleColor kInfoText = 0x80000017;
constexpr OleColor kGrayText = 0x80000011;
constexpr qint32 kArrow = 32512;
constexpr qint32 kIcon = 32641;
constexpr qint32 kIBeam = 32513;

// These are thrown by value and caught as const QorError &, in eventFilter for errors raised
// during events and in UserControl_ReadProperties for stored values a let refuses.
const QorError kOverflow{6, "Overflow"};
const QorError kTypeMismatch{13, "Type mismatch"};
const QorError kInvalidValue{380, "Invalid property value"};
const QorError kCannotFocus{5, "Invalid procedure call or argument"};

// The system cursor a pointer number names; false for numbers that name none (0, 103).
bool systemCursor(qint32 id, Qt::CursorShape &shape)
{
    // 32640 and 32646 give the same shape. 32641 is missing because chooseCursor handles kIcon
    // before it asks here. On false the shape is left untouched, so callers must test the result
    // before using it.
    switch (id) {
    case 32512: shape = Qt::ArrowCursor; return true;
    case 32513: shape = Qt::IBeamCursor; return true;
    case 32514: shape = Qt::WaitCursor; return true;
    case 32516: shape = Qt::UpArrowCursor; return true;
    case 32640:
    case 32646: shape = Qt::SizeAllCursor; return true;
    case 32642: shape = Qt::SizeFDiagCursor; return true;
    case 32643: shape = Qt::SizeBDiagCursor; return true;
    case 32644: shape = Qt::SizeHorCursor; return true;
    case 32645: shape = Qt::SizeVerCursor; return true;
    case 32648: shape = Qt::ForbiddenCursor; return true;
    case 32649: shape = Qt::PointingHandCursor; return true;
    case 32650: shape = Qt::BusyCursor; return true;
    case 32651: shape = Qt::WhatsThisCursor; return true;
    default: return false;
    }
}

// The platform's icon cursor, which the toolkit has no shape for: a small framed square
// with its hot spot in the middle.
QCursor iconCursor()
{
    // The one-pixel pen makes drawRect(3, 3, 9, 9) cover pixels 3 to 12 both ways, so the hot spot
    // at 8, 8 falls in the middle of the frame.
    QPixmap square(16, 16);
    square.fill(Qt::transparent);
    QPainter p(&square);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(3, 3, 9, 9);
    // The painter must let go of the pixmap before the cursor is made from it.
    p.end();
    return QCursor(square, 8, 8);
}

// The cursor a pointer number and its picture give; false when they give none.
bool chooseCursor(qint32 pointer, const QPixmap &icon, QCursor &cursor)
{
    // The picture counts only for kIcon; with any other number it is ignored. A cursor made from a
    // picture without a given hot spot has it in the picture's centre, which is Qt's default.
    if (pointer == kIcon) {
        cursor = icon.isNull() ? iconCursor() : QCursor(icon);
        return true;
    }
    // Not initialised, because it is read only after systemCursor has returned true and so has set
    // it.
    Qt::CursorShape shape;
    if (!systemCursor(pointer, shape))
        return false;
    cursor = QCursor(shape);
    return true;
}

// Mouse moves call this again and again, so a cursor of the same shape is not set twice. Picture
// cursors are the exception: two different pictures both report Qt::BitmapCursor, so comparing
// shapes can't tell them apart and the cursor is set each time.
void applyCursor(QWidget *w, const QCursor &c)
{
    if (w->cursor().shape() != c.shape() || c.shape() == Qt::BitmapCursor)
        w->setCursor(c);
}

// Shows a password character of the control's choosing instead of the style's.
class PasswordStyle final : public QProxyStyle
{
public:
    // A null character means that the base style chooses the password character.
    QChar character;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *ret) const override
    {
        // QLineEdit asks for this hint when its style changes, not at each repaint, so setting the
        // character has no effect until letPasswordChar sends the box a style change event.
        if (hint == SH_LineEdit_PasswordCharacter && !character.isNull())
            return character.unicode();
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

// The multi-line box; its margin is the scroll area's, which only a subclass may set.
class MultiLineBox final : public QPlainTextEdit
{
public:
    explicit MultiLineBox(QWidget *parent)
        : QPlainTextEdit(parent)
    {
    }
    // The space is taken from the viewport, so text, caret and clicks shift together. A negative
    // margin counts as none.
    void setLeftMargin(int m) { setViewportMargins(std::max(0, m), 0, 0, 0); }
    // Mouse events and cursorForPosition work in viewport positions, while the control reports
    // positions within the whole box. This offset is added or taken away wherever one becomes the
    // other.
    QPoint viewportOffset() const { return viewport()->geometry().topLeft(); }

    // Room left under the control's length limit, -1 for none; typing is limited by the
    // control's key handling, pasted, dropped and composed text here.
    std::function<int()> roomLeft;

protected:
    void insertFromMimeData(const QMimeData *source) override
    {
        // Without a limit, or for data that has no text, the box gets the original data unchanged.
        // Once the control is being destroyed roomLeft is empty, and that counts as no limit too.
        const int room = roomLeft ? roomLeft() : -1;
        if (room < 0 || !source->hasText()) {
            QPlainTextEdit::insertFromMimeData(source);
            return;
        }
        // Line ends are converted before measuring, so that the length found is a cut in the same
        // text that will be inserted. With room for 3 characters, pasting "hello" inserts "hel".
        const QString text = EditText::toBoxText(source->text());
        QMimeData kept;
        kept.setText(text.left(EditText::fittingLength(text, room, true)));
        QPlainTextEdit::insertFromMimeData(&kept);
    }

    // Composed text arrives here and not as key presses, so the limit in keyPress does not see it.
    // Only the committed text is shortened; the text still being composed, its attributes and the
    // range to replace are carried over so that the input method stays in step with the box.
    void inputMethodEvent(QInputMethodEvent *event) override
    {
        const int room = roomLeft ? roomLeft() : -1;
        const QString text = EditText::toBoxText(event->commitString());
        const int fits = room < 0 ? int(text.size()) : EditText::fittingLength(text, room, true);
        if (fits == text.size()) {
            QPlainTextEdit::inputMethodEvent(event);
            return;
        }
        QInputMethodEvent kept(event->preeditString(), event->attributes());
        kept.setCommitString(text.left(fits), event->replacementStart(), event->replacementLength());
        QPlainTextEdit::inputMethodEvent(&kept);
    }
};

// The length limit of the single-line box. The box's own limit would also cut the text the
// program gives it, so it stays off; this one keeps only as much of what the user adds (typed,
// pasted, dropped or composed) as the limit has room for, and never touches text already
// there.
class LengthLimit final : public QValidator
{
public:
    explicit LengthLimit(QLineEdit *box)
        : QValidator(box)
    {
        // The signal comes after the box has taken the change, whether the user or the program
        // made it, so during validate this still holds the text from before the edit.
        QObject::connect(box, &QLineEdit::textChanged, this, [this](const QString &t) { before = t; });
    }

    // Its own copy of the limit: the box asks it while it is being destroyed, when the
    // control's data may be gone already.
    qint32 limit = 0;
    QString before; // the box's text after its last change
    // Set by setSingleText around its setText call, so that text from the program passes validate
    // uncut.
    bool programSetsText = false;

    State validate(QString &input, int &pos) const override
    {
        // An edit that does not make the text longer is accepted even above the limit. Otherwise
        // text the program made too long could not be shortened by hand: with a limit of 5 and 8
        // characters present, deleting one leaves 7, which is over the limit but still allowed.
        if (programSetsText || limit <= 0 || input.size() <= limit || input.size() <= before.size())
            return Acceptable;
        // The edit put new characters in place of a stretch of the old text, ending at the caret.
        const qsizetype tailMost = std::min(input.size() - std::clamp<qsizetype>(pos, 0, input.size()), before.size());
        // Finds the unchanged end, then the unchanged start; what lies between was added. With
        // limit 6, old text "abcd" and "XYZ" pasted after "ab", the input is "abXYZcd" with the
        // caret at 5. At most 2 characters can belong to the tail, and "cd" matches, so tail is 2;
        // "ab" gives head 2. The added "XYZ" has room for 6 - 4 = 2, which leaves "abXYcd" and the
        // caret at 4.
        qsizetype tail = 0;
        while (tail < tailMost && input.at(input.size() - 1 - tail) == before.at(before.size() - 1 - tail))
            ++tail;
        qsizetype head = 0;
        // The tail is taken off first so that start and end can't claim the same characters when
        // text repeats. Typing "a" in front of "aa" gives tail 2 and head 0, so exactly one "a"
        // counts as added.
        const qsizetype headMost = std::min(input.size(), before.size()) - tail;
        while (head < headMost && input.at(head) == before.at(head))
            ++head;
        const QString added = input.mid(head, input.size() - head - tail);
        const int room = std::max(0, limit - int(head + tail));
        const QString kept = added.left(EditText::fittingLength(added, room, false));
        input = input.left(head) + kept + input.right(tail);
        pos = int(head + kept.size());
        // The input is trimmed in place, never refused. Returning Invalid would make the box drop
        // the whole edit, including the part that fits.
        return Acceptable;
    }
};

// The edges x2 and y2 lie outside the region. A control too narrow or too low for a part gets an
// empty region for it instead of one with a negative size.
QRegion rectRegion(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return QRegion();
    return QRegion(x1, y1, x2 - x1, y2 - y1);
}

// A rectangle with corners rounded by an ellipse e wide and high. Like the platform's
// rounded region it stops one pixel short of x2 and y2, which is why the outline is asked
// for one pixel larger than the window.
QRegion roundRegion(int x1, int y1, int x2, int y2, int e)
{
    --x2;
    --y2;
    if (x2 <= x1 || y2 <= y1)
        return QRegion();
    // A roundness this small is drawn as square corners. The inner outline is asked for with a
    // roundness 2 below the outer one, so zero and negative values arrive here as well.
    if (e <= 1)
        return rectRegion(x1, y1, x2, y2);
    QPainterPath path;
    path.addRoundedRect(QRectF(x1, y1, x2 - x1, y2 - y1), e / 2.0, e / 2.0);
    // Turning the curve into whole-pixel points rounds them, and the intersection keeps the result
    // within the rectangle.
    return QRegion(path.toFillPolygon().toPolygon(), Qt::WindingFill) & QRegion(x1, y1, x2 - x1, y2 - y1);
}

// Translates the legend's alignment bits: 1 centres and 2 aligns right, 4 centres vertically and 8
// aligns to the bottom, and 32 asks for a single line. The vertical bits count only together with
// 32; without it the text starts at the top and wraps. The default 37 is 32 + 4 + 1, one line
// centred both ways. When both bits of a pair are set, the centring one wins.
int drawTextFlags(qint32 dt)
{
    int f = Qt::TextShowMnemonic;
    f |= (dt & 1) ? Qt::AlignHCenter : (dt & 2) ? Qt::AlignRight : Qt::AlignLeft;
    if (dt & 32)
        f |= (dt & 4) ? Qt::AlignVCenter : (dt & 8) ? Qt::AlignBottom : Qt::AlignTop;
    else
        f |= Qt::AlignTop | Qt::TextWordWrap;
    return f;
}

} // namespace

// State and helpers of the control. The boxes are child widgets of the control, so Qt deletes them
// and this struct does not; they live a little longer than it does, which the destructor has to
// allow for.
struct QorTextBox::Private {
    explicit Private(QorTextBox *owner);

    // Index 0 is the single-line box and 1 the multi-line box. The same index is used for handles,
    // maxLength and pressedInBox, and it is the value activeBox holds.
    QWidget *box(int index) const { return index == 0 ? static_cast<QWidget *>(single) : static_cast<QWidget *>(multi); }
    QWidget *active() const { return box(activeBox); }
    // Gives -1 for an object that is neither box. The multi-line box and its viewport both give 1,
    // so a caller that must tell them apart compares with the viewport itself.
    int indexOf(const QObject *o) const;

    void Resize();
    void Paint();
    int leftEdge() const;
    int singleLineHeight() const;
    void setBoxColours(OleColor back, OleColor fore);
    void applyTabStops();

    // The multi-line box, in the widget's own positions.
    QString multiText() const { return multi->toPlainText(); }
    struct VisualLine {
        // Stays -1 when the line asked for does not exist; callers test start < 0.
        int start = -1; // in the widget's positions
        int length = 0;
    };
    int visualLineCount() const;
    VisualLine visualLine(int line) const;
    int visualLineOf(int boxPos) const;
    int charFromPoint(QPoint p, int *line) const;

    // Takes positions as the interface counts them and limits them to the text. The caret may lie
    // before the anchor.
    void selectRange(int anchor, int caret);
    void clipboard(char command); // 'V' paste, 'C' copy, 'X' cut
    void blockStep(bool unindent);
    void caretUnindent();

    bool keyPress(int index, QKeyEvent *e);
    // Characters the active box still takes under MaxLength, counted as containers count them;
    // -1 without a limit.
    int roomLeft() const;
    // Text the program gives the single-line box, which no length limit cuts.
    void setSingleText(const QString &text);
    void focusIn();
    void focusOut();
    void textCursorRule(QWidget *target);

    QorTextBox *const q;
    QLineEdit *single = nullptr;
    MultiLineBox *multi = nullptr;
    PasswordStyle *passwordStyle = nullptr;
    LengthLimit *singleLimit = nullptr;
    // Elements of a braced list are evaluated in order, so the single-line box gets the lower of
    // two consecutive numbers.
    qint32 handles[2] = {gNextBoxHandle++, gNextBoxHandle++};
    // One limit for each box. MaxLength reads and writes the one of the active box, so a limit set
    // before Multiline changes does not carry over to the other box.
    qint32 maxLength[2] = {0, 0};

    // While false, Resize and Paint return at once. Loading sets it false, runs the lets and sets
    // it true again, so a long run of setters costs one layout at the end.
    bool isReady = false;
    // Follows multiline: letMultiline sets the two together, and nothing else changes them.
    quint8 activeBox = 0;
    bool multiline = false;
    // The BackColor property itself. boxBackColor below is what the boxes show at the moment,
    // which is the focus colour while ShowFocus has marked the control.
    OleColor backColor = 0;
    // The last value given to letForeColor, kept apart from the shown boxForeColor so that
    // focusOut can put it back after the focus colour.
    OleColor storedForeColor = kWindowText;
    OleColor boxForeColor = kWindowText;
    OleColor boxBackColor = kWindowBackground;
    OleColor borderColor = 0, legendBackColor = 0, focusBackColor = 0, focusForeColor = 0;
    bool showFocus = false, selectOnFocus = false, filter = false, showLegendBorder = false, legendAutoSize = false;
    QString filterAllow, filterForbid, legend;
    qint32 legendType = 0, legendAlignment = 0, round = 0;
    quint8 roundness = 0;
    qint32 scrollBars = 0;
    qint16 tabSize = 0, legendWidth = 0;
    qint32 leftMargin = 0;
    qint32 mousePointer = 0, legendMousePointer = 0;
    QPixmap mouseIcon, legendMouseIcon;
    // Set by a press and cleared by the release, so that a Click needs both in the same box.
    bool pressedInBox[2] = {false, false};
    bool pressedOnWindow = false;
};

QorTextBox::Private::Private(QorTextBox *owner)
    : q(owner)
{
    single = new QLineEdit(q);
    single->setObjectName(QStringLiteral("Text1(0)"));
    single->setFrame(false);
    // QWidget::setStyle does not take ownership, so the style is made a child of the box to be
    // deleted with it.
    passwordStyle = new PasswordStyle;
    passwordStyle->setParent(single);
    single->setStyle(passwordStyle);
    single->setGeometry(10, 10, 100, 13);
    // QLineEdit starts with a limit of 32767 characters that would also cut text set by the
    // program. It is raised out of the way, and the validator below does the limiting.
    single->setMaxLength(std::numeric_limits<int>::max());
    singleLimit = new LengthLimit(single);
    single->setValidator(singleLimit);

    multi = new MultiLineBox(q);
    multi->setObjectName(QStringLiteral("Text1(1)"));
    multi->setFrameShape(QFrame::NoFrame);
    multi->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    multi->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    multi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    multi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The box keeps the Tab key for itself, so no other control's tab stop need change
    // while it has the focus.
    multi->setTabChangesFocus(false);
    multi->document()->setDocumentMargin(1);
    multi->setGeometry(10, 40, 100, 40);
    multi->hide();
    // The lambda holds this, so the destructor has to empty roomLeft before the private data goes.
    multi->roomLeft = [this] { return roomLeft(); };

    for (int i = 0; i < 2; ++i) {
        // Each box keeps a font of its own: the control's font is the legend's.
        QFont own = box(i)->font();
        // Setting the family and size to the values they already have marks them as chosen
        // explicitly. Qt then no longer replaces them when the parent's font changes, so a new
        // legend font leaves the boxes alone.
        own.setFamily(own.family());
        own.setPointSizeF(own.pointSizeF());
        box(i)->setFont(own);
        // The same number that hwnd() returns while this box is active, readable from the widget
        // itself.
        box(i)->setProperty("qorHwnd", handles[i]);
        box(i)->setAutoFillBackground(true);
    }
    // Without tracking, moves arrive only while a button is down, and neither the MouseMove signal
    // nor the cursor rule would work for a plain hover. The mouse events of the multi-line box go
    // to its viewport, so tracking is set there.
    multi->viewport()->setMouseTracking(true);
    single->setMouseTracking(true);

    // Both boxes report, whatever changed the text: typing, letText, or letMultiline carrying the
    // text from one box to the other.
    QObject::connect(single, &QLineEdit::textChanged, q, [this] { Q_EMIT q->Change(); });
    QObject::connect(multi, &QPlainTextEdit::textChanged, q, [this] { Q_EMIT q->Change(); });
}

int QorTextBox::Private::indexOf(const QObject *o) const
{
    if (o == single)
        return 0;
    if (o == multi || o == multi->viewport())
        return 1;
    return -1;
}

QorTextBox::QorTextBox(QWidget *parent)
    : QorControl(parent)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("QorTextBox"));
    // The control window takes no focus of its own. Giving it the focus passes it to the proxy,
    // which letMultiline changes to the box in use.
    setFocusPolicy(Qt::NoFocus);
    setFocusProxy(d->single);
    setMouseTracking(true);
    // Whole-number division gives 116 by 24 pixels. The layout does not react yet, because isReady
    // is still false.
    resize(1740 / 15, 360 / 15);
    // Only now, with the private data in place, may the boxes' events reach the control.
    for (QObject *o : {static_cast<QObject *>(d->single), static_cast<QObject *>(d->multi), static_cast<QObject *>(d->multi->viewport())})
        o->installEventFilter(this);
}

// Members are destroyed before the base class destructor deletes the child widgets, so the boxes
// can still send events or ask for room when d no longer exists. Both ways back into it are cut
// here first.
QorTextBox::~QorTextBox()
{
    // The boxes outlive the private data by a moment; nothing of theirs may reach it.
    d->multi->roomLeft = nullptr;
    for (QObject *o : {static_cast<QObject *>(d->single), static_cast<QObject *>(d->multi), static_cast<QObject *>(d->multi->viewport())})
        o->removeEventFilter(this);
}

QLineEdit *QorTextBox::singleLineBox() const
{
    return d->single;
}

QPlainTextEdit *QorTextBox::multiLineBox() const
{
    return d->multi;
}

QWidget *QorTextBox::activeBox() const
{
    return d->active();
}

int QorTextBox::boxLeft() const
{
    return d->leftEdge();
}

// Gives the handle of the active box, so the value changes when Multiline does.
qint32 QorTextBox::hwnd() const
{
    return d->handles[d->activeBox];
}

// ---- Layout and drawing ------------------------------------------------------------

int QorTextBox::Private::leftEdge() const
{
    // Result is the x position where the active box begins. An automatic width is that of the
    // legend plus "Az" as padding; a fixed width of 30 gives 43. Paint draws the dividing line one
    // pixel to the left of it, at 42, so the two formulas must change together. Legend type 2
    // makes room only in a multi-line control; a single-line one keeps just the border's pixel.
    if (legendType == 1) {
        if (legendAutoSize)
            return q->TextWidth(QStringLiteral("Az") + legend) + 1;
        return int(legendWidth) + 13;
    }
    if (!multiline)
        return 1;
    if (legendType == 0)
        return 1;
    if (legendType == 2)
        return q->TextHeight(legend) + 5;
    return 0;
}

int QorTextBox::Private::singleLineHeight() const
{
    // One text line of the box's font: the box never clips its own text.
    return single->sizeHint().height();
}

void QorTextBox::Private::Resize()
{
    if (!isReady)
        return;
    // The multi-line box fills the area under the top border. The single-line box is one text line
    // high and centred: with h 24 and bh 18 it starts at y 3. In a control lower than one line the
    // position turns negative, and the text is cut evenly at top and bottom.
    const int a = leftEdge();
    const int w = q->width(), h = q->height();
    if (multiline) {
        multi->setGeometry(a, 1, std::max(1, w - a), std::max(0, h - 1));
    } else {
        const int bh = singleLineHeight();
        single->setGeometry(a, roundToInt((h - bh) / 2.0), std::max(0, w - 2 - a), bh);
    }
    // Has to come after the move, since the box's mask and the rotated legend are worked out from
    // the box's position.
    Paint();
}

void QorTextBox::UserControl_Resize()
{
    d->Resize();
}

void QorTextBox::Private::Paint()
{
    if (!isReady)
        return;
    Q_EMIT q->Paint();
    const quint32 bandColor = ShadeColor(legendBackColor, 176, 1);
    const int W = q->width(), H = q->height();
    // Sizes for the corners: c is the width of the column at each side that holds two corners, and
    // w the roundness of the inner outline. Roundness 5 gives c 10 and w 3.
    const int r = roundness, c = 2 * r, w = r - 2;

    // outer becomes the shape of the window and inner the area that is filled. What lies between
    // them is the border, one pixel wide along the straight edges.
    QRegion outer, inner;
    // The bits of Round choose the rounded corners: 1 top left, 2 bottom left, 4 top right and 8
    // bottom right. None and all four have short forms here; mixtures are put together from a
    // middle strip and two side columns.
    if (round == 0) {
        outer = rectRegion(0, 0, W, H);
        inner = rectRegion(1, 1, W - 1, H - 1);
    } else if (round == 15) {
        outer = roundRegion(0, 0, W + 1, H + 1, r);
        inner = roundRegion(1, 1, W, H, w);
    } else {
        // The middle strip comes first. A rounded corner then adds a rounded column over the full
        // height, and a square one adds a rectangle over its own half. With Round 1 the left
        // column is rounded at both ends, and the rectangle from H / 2 to H makes the bottom left
        // corner square again.
        outer = rectRegion(r, 0, W - r, H);
        inner = rectRegion(r, 1, W - r, H - 1);
        outer += (round & 1) ? roundRegion(0, 0, c, H, r) : rectRegion(0, 0, c, H / 2);
        inner += (round & 1) ? roundRegion(1, 1, c + 1, H, w) : rectRegion(1, 1, c, H / 2);
        outer += (round & 2) ? roundRegion(0, 0, c, H + 1, r) : rectRegion(0, H / 2, c, H);
        inner += (round & 2) ? roundRegion(1, 1, c + 1, H, w) : rectRegion(1, H / 2, c, H - 1);
        outer += (round & 4) ? roundRegion(W - c, 0, W + 1, H + 1, r) : rectRegion(W - c, 0, W, H / 2);
        inner += (round & 4) ? roundRegion(W - c, 1, W, H, w) : rectRegion(W - c, 1, W - 1, H / 2);
        outer += (round & 8) ? roundRegion(W - c, 0, W + 1, H + 1, r) : rectRegion(W - c, H / 2, W, H);
        inner += (round & 8) ? roundRegion(W - c, 1, W, H, w) : rectRegion(W - c, H / 2, W - 1, H - 1);
    }

    QImage &img = q->canvas();
    // The whole picture starts in the border colour and the back colour is then painted through
    // the inner region, so the border is simply what remains. The clip stays set for the legend,
    // which therefore can't paint over the border either.
    img.fill(toQRgb(borderColor));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setClipRegion(inner);
    p.fillRect(QRect(0, 0, W, H), toQColor(backColor));

    QWidget *b = active();
    // A child widget would paint over the rounded corners, so it is cut to the inner region. A
    // mask counts from the widget's own corner, hence the shift by the box's position.
    b->setMask(inner.translated(-b->x(), -b->y()) & QRegion(0, 0, b->width(), b->height()));
    q->setMask(outer);

    // Fills the legend's background from column 1 up to and including x, then draws the dividing
    // line over column x. A QRect made from two points includes both of them.
    const auto band = [&](int x) {
        p.fillRect(QRect(QPoint(1, 1), QPoint(x, H - 2)), toQColor(bandColor));
        if (showLegendBorder)
            p.fillRect(QRect(x, 0, 1, std::max(0, H - 1)), toQColor(borderColor));
    };
    if (multiline && legendType == 2) {
        // The column directly left of the box. leftEdge gave the box TextHeight + 5, so x is
        // TextHeight + 4 and the legend below is moved 2 pixels in from the left.
        const int x = roundToInt(multi->x() - 1);
        band(x);
        QFont rotated;
        rotated.setPixelSize(12);
        p.save();
        p.setFont(rotated);
        p.setPen(toQColor(q->windowForeColor()));
        // The origin goes near the lower left corner and the axes turn by -90 degrees, so the text
        // runs upwards from the bottom. The ascent in drawText then moves the baseline to the
        // right, because y points right after the turn.
        p.translate((x - q->TextHeight(legend)) / 2.0, H - 5);
        p.rotate(-90);
        p.drawText(QPointF(0, QFontMetrics(rotated).ascent()), legend);
        p.restore();
    } else if (legendType == 1) {
        // One less than leftEdge gives for the same settings, so the box begins right after the
        // dividing line.
        const int x = legendAutoSize ? q->TextWidth(QStringLiteral("Az") + legend) : int(legendWidth) + 12;
        band(x);
        p.setFont(q->font());
        p.setPen(toQColor(q->windowForeColor()));
        p.drawText(QRect(QPoint(2, 2), QPoint(x - 3, H - 3)), drawTextFlags(legendAlignment), legend);
    }
    p.end();
    q->update();
}

// ---- Colours and fonts -------------------------------------------------------------

void QorTextBox::Private::setBoxColours(OleColor back, OleColor fore)
{
    boxBackColor = back;
    boxForeColor = fore;
    // Both boxes are coloured, also the hidden one, so that a change of Multiline needs no further
    // colouring. The viewport is what shows the multi-line text, and it gets the palette directly.
    for (int i = 0; i < 2; ++i) {
        QWidget *w = box(i);
        QPalette pal = w->palette();
        pal.setColor(QPalette::Base, toQColor(back));
        pal.setColor(QPalette::Window, toQColor(back));
        pal.setColor(QPalette::Text, toQColor(fore));
        pal.setColor(QPalette::Disabled, QPalette::Text, toQColor(kGrayText));
        w->setPalette(pal);
        if (i == 1)
            multi->viewport()->setPalette(pal);
    }
}

OleColor QorTextBox::ForeColor() const
{
    return d->boxForeColor;
}

void QorTextBox::letForeColor(OleColor value)
{
    // Stored first, so that focusOut can return to it if the box is now showing other colours.
    d->storedForeColor = value;
    d->setBoxColours(d->boxBackColor, value);
}

OleColor QorTextBox::BackColor() const
{
    return d->backColor;
}

void QorTextBox::letBackColor(OleColor value)
{
    d->backColor = value;
    setWindowBackColor(value);
    // The text colour passed is the one on show, so a new back colour leaves it as it is.
    d->setBoxColours(value, d->boxForeColor);
    d->Paint();
}

void QorTextBox::letLegendForeColor(OleColor value)
{
    setWindowForeColor(value);
    d->Paint();
}

OleColor QorTextBox::LegendBackColor() const
{
    return d->legendBackColor;
}

void QorTextBox::letLegendBackColor(OleColor value)
{
    d->legendBackColor = value;
    d->Paint();
}

OleColor QorTextBox::BorderColor() const
{
    return d->borderColor;
}

void QorTextBox::letBorderColor(OleColor value)
{
    d->borderColor = value;
    d->Paint();
}

OleColor QorTextBox::FocusForeColor() const
{
    return d->focusForeColor;
}

void QorTextBox::letFocusForeColor(OleColor value)
{
    d->focusForeColor = value;
}

OleColor QorTextBox::FocusBackColor() const
{
    return d->focusBackColor;
}

void QorTextBox::letFocusBackColor(OleColor value)
{
    d->focusBackColor = value;
}

// setFont_ gives both boxes the same font, so one of them can answer for both.
QFont QorTextBox::Font() const
{
    return d->multi->font();
}

// Changes the font of the boxes. The inherited setFont changes the control's own font, which draws
// the legend, and is reached through setLegendFont.
void QorTextBox::setFont_(const QFont &value)
{
    d->single->setFont(value);
    d->multi->setFont(value);
    d->multi->setProperty("FONTSIZE", QFontMetrics(value).height());
    // Tab stops count average characters of the box's font.
    d->applyTabStops();
    // The height of the single-line box comes from its font, so it has to be placed again.
    d->Resize();
}

void QorTextBox::setLegendFont(const QFont &value)
{
    setFont(value);
    // An automatic legend width is measured with this font, so the boxes may have to move and not
    // just be redrawn.
    d->Resize();
}

// ---- Legend and shape --------------------------------------------------------------

QString QorTextBox::Legend() const
{
    return d->legend;
}

void QorTextBox::letLegend(const QString &value)
{
    d->legend = value;
    // Setting a legend also chooses its type: 0 for an empty text, 1 for any other. A caller that
    // wants type 2 must therefore set LegendType after Legend, as UserControl_ReadProperties does.
    letLegendType(value.isEmpty() ? 0 : 1);
}

qint32 QorTextBox::LegendType() const
{
    return d->legendType;
}

void QorTextBox::letLegendType(qint32 value)
{
    d->legendType = value;
    d->Resize();
}

qint16 QorTextBox::LegendWidth() const
{
    // While the width is automatic the answer is measured from the layout and the stored width is
    // left alone, so it is there again when LegendAutoSize is switched off. Without a legend the
    // edge is 1 and the answer 0.
    if (d->legendAutoSize)
        return qint16(d->leftEdge() - 1);
    return d->legendWidth;
}

void QorTextBox::letLegendWidth(qint16 value)
{
    d->legendWidth = value;
    d->Resize();
    notifyChanged(QStringLiteral("LegendWidth"));
}

bool QorTextBox::LegendAutoSize() const
{
    return d->legendAutoSize;
}

void QorTextBox::letLegendAutoSize(bool value)
{
    d->legendAutoSize = value;
    d->Resize();
    notifyChanged(QStringLiteral("LegendAutoSize"));
}

bool QorTextBox::ShowLegendBorder() const
{
    return d->showLegendBorder;
}

void QorTextBox::letShowLegendBorder(bool value)
{
    d->showLegendBorder = value;
    d->Paint();
    notifyChanged(QStringLiteral("ShowLegendBorder"));
}

qint32 QorTextBox::LegendAlignment() const
{
    return d->legendAlignment;
}

void QorTextBox::letLegendAlignment(qint32 value)
{
    d->legendAlignment = value;
    d->Paint();
}

qint32 QorTextBox::Round() const
{
    return d->round;
}

void QorTextBox::letRound(qint32 value)
{
    d->round = value;
    d->Paint();
}

quint8 QorTextBox::Roundness() const
{
    return d->roundness;
}

void QorTextBox::letRoundness(quint8 value)
{
    d->roundness = value;
    d->Paint();
}

qint32 QorTextBox::ScrollBars() const
{
    return d->scrollBars;
}

void QorTextBox::letScrollBars(qint32 value)
{
    d->scrollBars = value;
    // In a single-line control the value is only stored; letMultiline calls this again with the
    // stored value once the multi-line box is active. 1 shows the horizontal bar, 2 the vertical,
    // 3 both. Other numbers are kept too, but leave the bars as they were.
    if (d->activeBox == 1) {
        const auto policy = [](bool on) { return on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff; };
        if (value >= 0 && value <= 3) {
            d->multi->setHorizontalScrollBarPolicy(policy(value == 1 || value == 3));
            d->multi->setVerticalScrollBarPolicy(policy(value == 2 || value == 3));
        }
        d->multi->setProperty("SCROLLBARS", value != 0 ? -1 : 0);
    }
    d->Resize();
}

// ---- Cursors -----------------------------------------------------------------------

qint32 QorTextBox::MousePointer() const
{
    return d->mousePointer;
}

void QorTextBox::letMousePointer(qint32 value)
{
    // Nothing is applied here. The next mouse move picks up the new value, in textCursorRule over
    // a box and in mouseMoveEvent over the control's own surface.
    d->mousePointer = value;
}

qint32 QorTextBox::LegendMousePointer() const
{
    return d->legendMousePointer;
}

void QorTextBox::letLegendMousePointer(qint32 value)
{
    d->legendMousePointer = value;
}

QPixmap QorTextBox::MouseIcon() const
{
    return d->mouseIcon;
}

void QorTextBox::setMouseIcon(const QPixmap &value)
{
    d->mouseIcon = value;
}

QPixmap QorTextBox::LegendMouseIcon() const
{
    return d->legendMouseIcon;
}

void QorTextBox::setLegendMouseIcon(const QPixmap &value)
{
    d->legendMouseIcon = value;
}

void QorTextBox::Private::textCursorRule(QWidget *target)
{
    QCursor c;
    // 0, the default, names no cursor and so ends in the I-beam, as does any other number
    // chooseCursor does not know.
    if (chooseCursor(mousePointer, mouseIcon, c))
        applyCursor(target, c);
    else
        applyCursor(target, QCursor(Qt::IBeamCursor)); // the box's own
}

// ---- Properties of the boxes -------------------------------------------------------

qint32 QorTextBox::Alignment() const
{
    // letAlignment sets both boxes alike, so the single-line one can answer for both. The numbers
    // are 0 left, 1 right and 2 centre.
    const Qt::Alignment a = d->single->alignment();
    return (a & Qt::AlignRight) ? 1 : (a & Qt::AlignHCenter) ? 2 : 0;
}

void QorTextBox::letAlignment(qint32 value)
{
    // Two different errors: 40000 does not fit a 16-bit number and is an overflow, while 3 fits
    // but is not an alignment and is an invalid value. Both are thrown before anything changes.
    if (value < -32768 || value > 32767)
        throw kOverflow;
    if (value < 0 || value > 2)
        throw kInvalidValue;
    const Qt::Alignment h = value == 1 ? Qt::AlignRight : value == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    d->single->setAlignment(h | Qt::AlignVCenter);
    // The document's option is read, changed and set again so that its other settings, such as
    // wrapping, are kept.
    QTextOption option = d->multi->document()->defaultTextOption();
    option.setAlignment(h);
    d->multi->document()->setDefaultTextOption(option);
}

bool QorTextBox::Locked() const
{
    return d->single->isReadOnly();
}

void QorTextBox::letLocked(bool value)
{
    d->single->setReadOnly(value);
    d->multi->setReadOnly(value);
    notifyChanged(QStringLiteral("Locked"));
}

bool QorTextBox::Enabled() const
{
    // Asks only up to this control, so a disabled container does not make the property read false.
    return d->single->isEnabledTo(this);
}

void QorTextBox::letEnabled(bool value)
{
    // The boxes are disabled but not the control itself, so its own surface keeps receiving the
    // mouse and raising the legend's signals.
    d->single->setEnabled(value);
    d->multi->setEnabled(value);
    notifyChanged(QStringLiteral("Enabled"));
}

QString QorTextBox::PasswordChar() const
{
    return d->passwordStyle->character.isNull() ? QString() : QString(d->passwordStyle->character);
}

void QorTextBox::letPasswordChar(const QString &value)
{
    // Only the first character counts. An empty string stores a null character, which gives the
    // choice back to the base style, and below it also turns the password display off.
    d->passwordStyle->character = value.isEmpty() ? QChar() : value.at(0);
    // The box reads its password character from its style when the style changes.
    QEvent styleChange(QEvent::StyleChange);
    QCoreApplication::sendEvent(d->single, &styleChange);
    d->single->setEchoMode(value.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
    d->single->update();
    notifyChanged(QStringLiteral("PasswordChar"));
}

qint16 QorTextBox::TabSize() const
{
    return d->tabSize;
}

void QorTextBox::Private::applyTabStops()
{
    // With TabSize 4 and an average width of 7 pixels the stops are 28 pixels apart. The result
    // depends on the font as well as on the count, which is why setFont_ and letTabSize both call
    // this.
    multi->setTabStopDistance(tabSize * QFontMetricsF(multi->font()).averageCharWidth());
}

void QorTextBox::letTabSize(qint16 value)
{
    // Block unindenting counts up to TabSize spaces, so only a byte's worth is kept.
    if (value < 0 || value > 255)
        throw kOverflow;
    d->tabSize = value;
    d->applyTabStops();
    d->multi->viewport()->update();
    notifyChanged(QStringLiteral("TabSize"));
}

qint32 QorTextBox::LeftMargin() const
{
    return d->leftMargin;
}

void QorTextBox::letLeftMargin(qint32 value)
{
    // The property keeps the number as given, negative ones included; only the boxes treat those
    // as 0.
    d->leftMargin = value;
    // Queued to the boxes, which apply it when they next process their events.
    QPointer<QLineEdit> single = d->single;
    QPointer<QPlainTextEdit> multi = d->multi;
    QMetaObject::invokeMethod(d->single, [single, value] {
        if (single)
            single->setTextMargins(std::max(0, value), 0, 0, 0);
    }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(d->multi, [multi, value] {
        if (multi)
            static_cast<MultiLineBox *>(multi.data())->setLeftMargin(value);
    }, Qt::QueuedConnection);
    notifyChanged(QStringLiteral("LeftMargin"));
}

bool QorTextBox::Multiline() const
{
    return d->multiline;
}

void QorTextBox::letMultiline(bool value)
{
    // Remembers the box used until now, which still holds the text and perhaps the focus.
    // activeBox must change before letScrollBars runs, because the bars are set only for an active
    // multi-line box.
    const int p = d->activeBox;
    d->multiline = value;
    d->activeBox = value ? 1 : 0;
    letScrollBars(d->scrollBars);
    // Read before hide(), since hiding a widget takes the focus away from it.
    const bool hadFocus = d->box(p)->hasFocus();
    d->box(p)->hide();
    d->active()->show();
    // Text moves over in the interface's form, with line ends converted for the box that receives
    // it. When the box does not change, its own text is set again. Setting the text this way
    // clears the undo history of the receiving box.
    if (d->activeBox == 1)
        d->multi->setPlainText(EditText::toBoxText(p == 0 ? d->single->text() : EditText::toInterfaceText(d->multiText())));
    else
        d->setSingleText(p == 1 ? EditText::toInterfaceText(d->multiText()) : d->single->text());
    // Whoever focuses the control reaches the box in use.
    setFocusProxy(d->active());
    // Focus follows the user to the other box, but only if the old one had it and the box really
    // changed.
    if (hadFocus && p != d->activeBox)
        d->active()->setFocus();
    // The type stays the same; the call is for the layout, because the left edge depends on
    // Multiline.
    letLegendType(d->legendType);
}

QString QorTextBox::FilterAllow() const
{
    return d->filterAllow;
}

void QorTextBox::letFilterAllow(const QString &value)
{
    d->filterAllow = value;
    notifyChanged(QStringLiteral("FilterAllow"));
}

QString QorTextBox::FilterForbid() const
{
    return d->filterForbid;
}

void QorTextBox::letFilterForbid(const QString &value)
{
    d->filterForbid = value;
    notifyChanged(QStringLiteral("FilterForbid"));
}

bool QorTextBox::Filter() const
{
    return d->filter;
}

void QorTextBox::letFilter(bool value)
{
    d->filter = value;
    notifyChanged(QStringLiteral("Filter"));
}

bool QorTextBox::ShowFocus() const
{
    return d->showFocus;
}

void QorTextBox::letShowFocus(bool value)
{
    d->showFocus = value;
    notifyChanged(QStringLiteral("ShowFocus"));
}

bool QorTextBox::SelectOnFocus() const
{
    return d->selectOnFocus;
}

void QorTextBox::letSelectOnFocus(bool value)
{
    d->selectOnFocus = value;
    notifyChanged(QStringLiteral("SelectOnFocus"));
}

QString QorTextBox::Text() const
{
    return d->activeBox == 0 ? d->single->text() : EditText::toInterfaceText(d->multiText());
}

void QorTextBox::letText(const QString &value)
{
    // MaxLength does not cut text set here: setSingleText switches the validator off for the
    // moment, and setPlainText does not pass through the limits of MultiLineBox.
    if (d->activeBox == 0)
        d->setSingleText(value);
    else
        d->multi->setPlainText(EditText::toBoxText(value));
    notifyChanged(QStringLiteral("Text"));
}

qint32 QorTextBox::MaxLength() const
{
    return d->maxLength[d->activeBox];
}

void QorTextBox::letMaxLength(qint32 value)
{
    // Like the platform's limit it bounds what the user adds, not the text already there.
    d->maxLength[d->activeBox] = value;
    // The validator has its own copy for the single-line box. The multi-line box needs none, as it
    // asks roomLeft, which reads maxLength directly.
    if (d->activeBox == 0)
        d->singleLimit->limit = value;
    notifyChanged(QStringLiteral("MaxLength"));
}

qint32 QorTextBox::SelStart() const
{
    // Without a selection QLineEdit gives -1 as the selection's start, so the caret's position is
    // used instead.
    if (d->activeBox == 0)
        return d->single->hasSelectedText() ? d->single->selectionStart() : d->single->cursorPosition();
    return EditText::toInterfaceIndex(d->multiText(), d->multi->textCursor().selectionStart());
}

qint32 QorTextBox::SelLength() const
{
    if (d->activeBox == 0)
        return qint32(d->single->selectedText().size());
    const QTextCursor c = d->multi->textCursor();
    const QString t = d->multiText();
    // The two ends are converted one by one, because a distance in the box's positions need not be
    // the same number of characters in the interface's text.
    return EditText::toInterfaceIndex(t, c.selectionEnd()) - EditText::toInterfaceIndex(t, c.selectionStart());
}

void QorTextBox::letSelStart(qint32 value)
{
    // This also ends any selection, so a caller that wants to select a range sets SelStart first
    // and SelLength after it.
    SelectText(std::max(0, value), 0);
    notifyChanged(QStringLiteral("SelStart"));
}

void QorTextBox::letSelLength(qint32 value)
{
    SelectText(SelStart(), std::max(0, value));
    notifyChanged(QStringLiteral("SelLength"));
}

void QorTextBox::Private::selectRange(int anchor, int caret)
{
    // The caret becomes the moving end in both boxes. QLineEdit takes a negative length for a
    // caret before the anchor: anchor 5 and caret 3 give a length of -2.
    if (activeBox == 0) {
        const int len = int(single->text().size());
        anchor = std::clamp(anchor, 0, len);
        caret = std::clamp(caret, 0, len);
        single->setSelection(anchor, caret - anchor);
        return;
    }
    const QString t = multiText();
    const int len = int(t.size());
    QTextCursor c = multi->textCursor();
    // The first call moves the caret and anchor together, the second moves the caret alone and so
    // stretches the selection. Limits are applied after the conversion, in the box's own
    // positions.
    c.setPosition(std::clamp(EditText::toBoxIndex(t, anchor), 0, len));
    c.setPosition(std::clamp(EditText::toBoxIndex(t, caret), 0, len), QTextCursor::KeepAnchor);
    multi->setTextCursor(c);
}

void QorTextBox::SelectText(qint32 Start, qint32 Length)
{
    const qint32 textEnd = qint32(Text().size());
    // A length of -1 means up to the end of the text. Other negative lengths select backwards:
    // Start 5 with Length -2 puts the anchor at 5 and the caret at 3. If that would pass the
    // beginning, as with Start 1 and Length -4, the selection runs to the end of the text instead.
    const qint32 end = Length == -1 ? textEnd : Start + Length;
    if (Start < 0) {
        // A negative start leaves the text unselected, the caret where it is.
        const qint32 caret = SelStart() + SelLength();
        d->selectRange(caret, caret);
        return;
    }
    d->selectRange(Start, end < 0 ? textEnd : end);
}

// ---- Line functions ----------------------------------------------------------------

int QorTextBox::Private::visualLineCount() const
{
    // The layout of a plain text document is made block by block when needed, and a block not laid
    // out yet has no lines. ensureBlockLayout makes the count right for text that was never shown.
    auto *layout = qobject_cast<QPlainTextDocumentLayout *>(multi->document()->documentLayout());
    int n = 0;
    for (QTextBlock b = multi->document()->begin(); b.isValid(); b = b.next()) {
        if (layout)
            layout->ensureBlockLayout(b);
        // Counts lines as wrapped on the screen: a paragraph wrapped into 3 lines followed by an
        // unwrapped one makes 4. A block without lines still counts as one, and visualLine and
        // visualLineOf must do the same or the numbers drift apart.
        n += std::max(1, b.layout()->lineCount());
    }
    return n;
}

QorTextBox::Private::VisualLine QorTextBox::Private::visualLine(int line) const
{
    if (line < 0)
        return {};
    auto *layout = qobject_cast<QPlainTextDocumentLayout *>(multi->document()->documentLayout());
    int n = 0;
    for (QTextBlock b = multi->document()->begin(); b.isValid(); b = b.next()) {
        if (layout)
            layout->ensureBlockLayout(b);
        const int lines = b.layout()->lineCount();
        if (lines == 0) {
            if (n == line)
                return {b.position(), int(b.length()) - 1};
            ++n;
            continue;
        }
        if (line < n + lines) {
            const QTextLine l = b.layout()->lineAt(line - n);
            int length = l.textLength();
            // A block's length includes its paragraph separator, which is not part of the line's
            // text and is left out here.
            if (l.textStart() + length > b.length() - 1)
                length = b.length() - 1 - l.textStart();
            return {b.position() + l.textStart(), length};
        }
        n += lines;
    }
    // The line lies past the last one; the empty result has start -1.
    return {};
}

int QorTextBox::Private::visualLineOf(int boxPos) const
{
    QTextDocument *doc = multi->document();
    // A position past the end finds no block and is taken to be in the last one, so the caller
    // gets a line number in any case.
    QTextBlock target = doc->findBlock(std::max(0, boxPos));
    if (!target.isValid())
        target = doc->lastBlock();
    auto *layout = qobject_cast<QPlainTextDocumentLayout *>(doc->documentLayout());
    int n = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (layout)
            layout->ensureBlockLayout(b);
        if (b == target) {
            // Made relative to the block and kept within its text, so a position on the separator
            // counts as the end of the last line.
            const int inBlock = std::min(std::max(0, boxPos - b.position()), int(b.length()) - 1);
            const QTextLine l = b.layout()->lineForTextPosition(inBlock);
            return n + (l.isValid() ? l.lineNumber() : 0);
        }
        n += std::max(1, b.layout()->lineCount());
    }
    return n;
}

qint32 QorTextBox::LineCount() const
{
    return d->activeBox == 0 ? 1 : d->visualLineCount();
}

qint32 QorTextBox::FirstVisibleLine() const
{
    // The vertical scroll bar of a QPlainTextEdit counts lines, not pixels, so its value is the
    // number of the first line in view.
    if (d->activeBox == 1)
        return d->multi->verticalScrollBar()->value();
    // The single-line box answers with its first visible character.
    return d->single->cursorPositionAt(QPoint(d->single->textMargins().left() + 1, d->single->height() / 2));
}

qint32 QorTextBox::LineIndex(qint32 &CharPos)
{
    // -1 stands for the start of the selection, or the caret if nothing is selected. The position
    // used is left in the caller's variable.
    if (CharPos == -1)
        CharPos = SelStart();
    if (d->activeBox == 0)
        return 0;
    return d->visualLineOf(EditText::toBoxIndex(d->multiText(), CharPos));
}

qint32 QorTextBox::FirstChar(qint32 &LineIndex)
{
    // -1 means the current line; its number replaces -1 in the caller's variable. The parameter
    // hides the member function of the same name, hence this->.
    if (LineIndex == -1) {
        qint32 caret = -1;
        LineIndex = this->LineIndex(caret);
    }
    if (d->activeBox == 0)
        return LineIndex == 0 ? 0 : -1;
    const Private::VisualLine l = d->visualLine(LineIndex);
    return l.start < 0 ? -1 : EditText::toInterfaceIndex(d->multiText(), l.start);
}

qint32 QorTextBox::LineLength(qint32 &LineIndex, qint32 &CharPos)
{
    // A given line wins over CharPos, which is overwritten with the line's first character. If
    // there is no such line that is -1, and the next step takes the start of the selection. With
    // -1 for the line, CharPos itself decides.
    if (LineIndex != -1)
        CharPos = FirstChar(LineIndex);
    if (CharPos == -1)
        CharPos = SelStart();
    // The single-line box has one line, so any position gives the length of the whole text.
    if (d->activeBox == 0)
        return qint32(d->single->text().size());
    const QString t = d->multiText();
    return d->visualLine(d->visualLineOf(EditText::toBoxIndex(t, CharPos))).length;
}

QString QorTextBox::GetLine(qint32 &LineIndex)
{
    if (LineIndex == -1) {
        qint32 caret = -1;
        LineIndex = this->LineIndex(caret);
    }
    if (d->activeBox == 0)
        return LineIndex == 0 ? d->single->text() : QString();
    const Private::VisualLine l = d->visualLine(LineIndex);
    if (l.start < 0)
        return QString();
    // The line was found in the box's own positions and is cut from the box's own text, so nothing
    // is converted here.
    return d->multiText().mid(l.start, l.length);
}

QString QorTextBox::GetLine()
{
    qint32 line = -1;
    return GetLine(line);
}

bool QorTextBox::GotoLine(const QVariant &LineIndex)
{
    bool ok = false;
    const double n = LineIndex.toDouble(&ok);
    if (!ok || (LineIndex.typeId() == QMetaType::QString && LineIndex.toString().trimmed().isEmpty()))
        throw kTypeMismatch;
    // Tested before the range check, so a huge number is just a line that does not exist and gives
    // false. The overflow below is left for numbers too far below zero.
    if (n >= LineCount())
        return false;
    if (n < -2147483648.0 || n > 2147483647.0)
        throw kOverflow;
    // Halves go to the even neighbour under the default rounding mode, so 2.5 becomes 2 and 3.5
    // becomes 4. Rounding can also reach a line that is not there: with 3 lines, 2.6 passes the
    // test above, becomes 3, and FirstChar answers -1. The number -1 stands for the current line.
    qint32 line = qint32(std::nearbyint(n));
    const qint32 p = FirstChar(line);
    if (p == -1)
        return false;
    if (!d->active()->isEnabled())
        throw kCannotFocus;
    // Focus comes first, because with SelectOnFocus taking it selects the whole text. The caret is
    // set after that and so stays.
    d->active()->setFocus();
    SelectText(p, 0);
    EnsureCaretVisibility();
    return true;
}

int QorTextBox::Private::charFromPoint(QPoint p, int *line) const
{
    if (activeBox == 0) {
        *line = 0;
        return single->cursorPositionAt(p);
    }
    // p counts from the corner of the box, while cursorForPosition counts from the viewport. This
    // undoes the offset that eventFilter adds to the positions it reports, so a point from
    // MouseMove can be given straight to OverChar.
    const QTextCursor c = multi->cursorForPosition(p - multi->viewportOffset());
    const QString t = multiText();
    *line = visualLineOf(c.position());
    return EditText::toInterfaceIndex(t, c.position());
}

qint32 QorTextBox::OverChar(float X, float Y)
{
    int line = 0;
    return d->charFromPoint(QPoint(roundToInt(X), roundToInt(Y)), &line);
}

qint32 QorTextBox::OverLine(float X, float Y)
{
    int line = 0;
    d->charFromPoint(QPoint(roundToInt(X), roundToInt(Y)), &line);
    return line;
}

QString QorTextBox::OverWord(float X, float Y, qint32 &Start, qint32 &Length)
{
    return EditText::wordAt(Text(), OverChar(X, Y), Start, Length);
}

void QorTextBox::EnsureCaretVisibility()
{
    if (d->activeBox == 1)
        d->multi->ensureCursorVisible();
    else
        d->single->setCursorPosition(d->single->cursorPosition());
}

void QorTextBox::ScrollToBottom()
{
    SelectText(qint32(Text().size()), 0);
    EnsureCaretVisibility();
}

bool QorTextBox::Undo()
{
    if (!CanUndo())
        return false;
    if (d->activeBox == 0)
        d->single->undo();
    else
        d->multi->undo();
    return true;
}

bool QorTextBox::CanUndo() const
{
    return d->activeBox == 0 ? d->single->isUndoAvailable() : d->multi->document()->isUndoAvailable();
}

// The box's own clipboard command, on the selection the caller made: taking the focus
// selects the whole text when SelectOnFocus is on, so the selection is put back first.
void QorTextBox::Private::clipboard(char command)
{
    // A disabled box can't take the focus, so the command ends in an error before anything has
    // changed.
    if (!active()->isEnabled())
        throw kCannotFocus;
    if (!active()->hasFocus()) {
        const qint32 start = q->SelStart(), length = q->SelLength();
        active()->setFocus();
        selectRange(start, start + length);
    }
    switch (command) {
    case 'V':
        activeBox == 0 ? single->paste() : multi->paste();
        break;
    case 'C':
        activeBox == 0 ? single->copy() : multi->copy();
        break;
    // Stands for 'X', the one remaining command of the three callers.
    default:
        activeBox == 0 ? single->cut() : multi->cut();
        break;
    }
}

void QorTextBox::Paste()
{
    d->clipboard('V');
}

void QorTextBox::Copy()
{
    d->clipboard('C');
}

void QorTextBox::Cut()
{
    d->clipboard('X');
}

// ---- Keys --------------------------------------------------------------------------

void QorTextBox::Private::blockStep(bool unindent)
{
    // Whole paragraphs: a line the box only wraps stays one line with one tab.
    QTextDocument *doc = multi->document();
    // Replaces all paragraphs the selection touches by their changed text, then selects the result
    // so that a further Tab works on the same lines. For "ab" and "cd" at the start of the text,
    // start is 0 and the last block begins at 3 with length 3, so 0 to 5 is replaced. With a tab
    // before each line the new text has 7 characters, and 0 to 7 is selected.
    QTextCursor c = multi->textCursor();
    const QTextBlock first = doc->findBlock(c.selectionStart());
    QTextBlock last = doc->findBlock(c.selectionEnd());
    if (!last.isValid())
        last = doc->lastBlock();
    QStringList lines;
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        lines << b.text();
        if (b == last)
            break;
    }
    const QStringList changed = unindent ? EditText::unindentLines(lines, tabSize) : EditText::indentLines(lines);
    const QString joined = changed.join(QLatin1Char('\n'));
    // Kept as a number, because the blocks themselves are replaced by the insertion below.
    const int start = first.position();
    QTextCursor edit(doc);
    // The edit block makes the removal and the insertion one step for Undo.
    edit.beginEditBlock();
    edit.setPosition(start);
    // The end leaves out the last block's separator, so the break to the following paragraph
    // survives.
    edit.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    edit.insertText(joined);
    edit.endEditBlock();
    QTextCursor sel(doc);
    sel.setPosition(start);
    sel.setPosition(start + int(joined.size()), QTextCursor::KeepAnchor);
    multi->setTextCursor(sel);
}

void QorTextBox::Private::caretUnindent()
{
    // Removes what stands after the caret, not before it: one tab, or up to TabSize spaces. With
    // TabSize 4 and two spaces before the next letter, just those two go.
    QTextCursor c = multi->textCursor();
    const int caret = c.position();
    const auto charAt = [this](int pos) { return multi->document()->characterAt(pos); };
    QTextCursor edit(multi->document());
    edit.beginEditBlock();
    edit.setPosition(caret);
    if (charAt(caret) == QLatin1Char('\t')) {
        edit.deleteChar();
    } else {
        // The document is read anew in each round: after a deletion the next character has moved
        // up to the caret, so the position stays the same.
        for (int n = 0; n < tabSize && charAt(caret) == QLatin1Char(' '); ++n)
            edit.deleteChar();
    }
    edit.endEditBlock();
    c.setPosition(caret);
    multi->setTextCursor(c);
}

// One key press in either box: the key-down part, then the character part. Returns true
// when the box must not see the key.
bool QorTextBox::Private::keyPress(int index, QKeyEvent *e)
{
    const bool tabKey = e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
    // In the single-line box Tab moves the focus on; it is not a key of the text.
    if (tabKey && index == 0)
        return false;

    QorKeyArgs k(e);
    // Ctrl+A selects the whole text before the container hears of the key, so a KeyDown handler
    // already sees the new selection.
    if (k.keyCode == 65 && (k.shift & 2))
        q->SelectText(0, -1);
    Q_EMIT q->KeyDown(k.keyCode, k.shift);

    const std::optional<qint16> typedCode = typedKeyAscii(e);
    // Keys that type nothing, such as the arrows, go to the box after KeyDown.
    if (!typedCode)
        return false;
    const qint16 typed = *typedCode;
    // typed keeps the original code while ascii may be changed by the steps below; comparing the
    // two at the end shows whether the box can handle the key itself. 0 means the key is used up.
    qint16 ascii = typed;
    // With a selection, Tab and Shift+Tab move whole paragraphs; Shift+Tab without one takes
    // indentation away at the caret. A plain Tab without a selection falls through and is typed as
    // a character.
    if (ascii == 9 && index == 1 && activeBox == 1) {
        const bool shift = (e->modifiers() & Qt::ShiftModifier) || e->key() == Qt::Key_Backtab;
        if (multi->textCursor().hasSelection()) {
            blockStep(shift);
            ascii = 0;
        } else if (shift) {
            caretUnindent();
            ascii = 0;
        }
    }
    Q_EMIT q->KeyPress(ascii);
    // The filter comes after the KeyPress signal, so it judges the character a handler may have
    // put in place of the typed one.
    if (EditText::filterRefuses(ascii, filter, filterAllow, filterForbid)) {
        Q_EMIT q->ForbidKey(ascii);
        ascii = 0;
    }
    if (ascii == 0)
        return true;
    // A character past the length limit is not typed.
    const bool printable = quint16(ascii) >= 32 || ascii == 9 || (ascii == 13 && index == 1);
    // Already counts the selection as free, because typing replaces it.
    const int room = roomLeft();
    if (printable && room >= 0) {
        // Enter counts as two characters, as a line break does in the interface's text: with
        // MaxLength 10 and 9 characters present it is refused, while a letter still fits. An
        // unchanged key counts its whole text, which can be longer than one unit.
        const int adding = ascii == 13 ? 2 : ascii == typed ? int(e->text().size()) : 1;
        if (adding > room)
            return true;
    }
    // Unchanged, so the box handles the event itself and keeps its usual behaviour for it.
    if (ascii == typed)
        return false;
    // A handler replaced the character: the box receives the new one instead, unless it is
    // read-only and takes no typing at all.
    if (single->isReadOnly())
        return true;
    const QString ch = ascii == 13 ? QStringLiteral("\n") : QString(characterOfCode(ascii));
    if (index == 0)
        single->insert(ascii == 13 ? QString() : ch);
    else
        multi->insertPlainText(ch);
    return true;
}

int QorTextBox::Private::roomLeft() const
{
    const qint32 limit = maxLength[activeBox];
    // A limit of zero or less means no limit, which callers see as -1; 0 means that the text is
    // full.
    if (limit <= 0)
        return -1;
    // The selection is subtracted because new text replaces it: limit 10, 8 characters and 3 of
    // them selected leave room for 5. Text the program made longer than the limit gives 0, not a
    // negative number.
    return std::max(0, limit - (int(q->Text().size()) - q->SelLength()));
}

void QorTextBox::Private::setSingleText(const QString &text)
{
    // Must be set back right after the call, or the validator would let the user's typing through
    // without a limit.
    singleLimit->programSetsText = true;
    single->setText(text);
    singleLimit->programSetsText = false;
}

void QorTextBox::Private::focusIn()
{
    if (q->Locked()) {
        // Passed on once the focus change has settled, as a queued keystroke would be.
        QPointer<QorTextBox> self = q;
        QMetaObject::invokeMethod(q, [self] {
            // By the time this runs the control may be gone or the focus may have moved on by
            // itself; in both cases nothing is done.
            if (self && self->activeBox()->hasFocus())
                self->focusNextPrevChild(true);
        }, Qt::QueuedConnection);
        return;
    }
    // The whole text is selected before the colours change. Callers that set a selection of their
    // own, such as clipboard and GotoLine, do so after taking the focus for this reason.
    if (selectOnFocus)
        q->SelectText(0, -1);
    if (showFocus) {
        setBoxColours(focusBackColor, focusForeColor);
        Paint();
    }
}

void QorTextBox::Private::focusOut()
{
    if (showFocus) {
        // Goes back to the colours of the properties, not to those shown before the focus came, so
        // a colour set in the meantime takes effect.
        setBoxColours(backColor, storedForeColor);
        Paint();
    }
}

bool QorTextBox::eventFilter(QObject *watched, QEvent *event)
{
    const int index = d->indexOf(watched);
    if (index < 0)
        return QorControl::eventFilter(watched, event);
    // The multi-line box is watched through two objects: keys and focus are taken from the box,
    // mouse events from its viewport. Handling an event for both would raise its signal twice.
    const bool viewport = index == 1 && watched == d->multi->viewport();
    // Reports positions from the corner of the box, whichever widget got the event. With a left
    // margin of 5 the viewport starts 5 pixels in, so its x of 0 is reported as 5.
    const auto boxPoint = [&](QMouseEvent *m) {
        QorMouseArgs a(m);
        if (viewport) {
            const QPoint off = d->multi->viewportOffset();
            a.x += float(off.x());
            a.y += float(off.y());
        }
        return a;
    };
    try {
        switch (event->type()) {
        case QEvent::KeyPress:
            // True keeps the key from the box, because the control has used or refused it.
            if (!viewport)
                return d->keyPress(index, static_cast<QKeyEvent *>(event));
            break;
        case QEvent::KeyRelease:
            // A held key sends repeated releases; leaving those out gives one KeyUp when the key
            // really comes up.
            if (!viewport && !static_cast<QKeyEvent *>(event)->isAutoRepeat()) {
                QorKeyArgs k(static_cast<QKeyEvent *>(event));
                Q_EMIT KeyUp(k.keyCode, k.shift);
            }
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            // Switching to another window and back, or a menu opening, is no change of
            // control: the selection and the focus colours stay as they are.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (viewport || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                break;
            if (event->type() == QEvent::FocusIn)
                d->focusIn();
            else
                d->focusOut();
            break;
        }
        case QEvent::MouseButtonPress:
            if (index == 0 || viewport) {
                QorMouseArgs a = boxPoint(static_cast<QMouseEvent *>(event));
                d->pressedInBox[index] = true;
                Q_EMIT MouseDown(a.button, a.shift, a.x, a.y);
            }
            break;
        case QEvent::MouseButtonRelease:
            if (index == 0 || viewport) {
                auto *m = static_cast<QMouseEvent *>(event);
                QorMouseArgs a = boxPoint(m);
                Q_EMIT MouseUp(a.button, a.shift, a.x, a.y);
                // Measured in the watched widget's own positions, without the offset, because
                // rect() starts at 0 there.
                const bool inside = static_cast<QWidget *>(watched)->rect().contains(m->position().toPoint());
                // Click follows MouseUp and needs a press and release of the left button in the
                // same box. A double click arrives as an event of its own that does not set
                // pressedInBox, so its second release raises no further Click.
                if (d->pressedInBox[index] && inside && m->button() == Qt::LeftButton)
                    Q_EMIT Click();
                d->pressedInBox[index] = false;
            }
            break;
        case QEvent::MouseButtonDblClick:
            if (index == 0 || viewport)
                Q_EMIT DblClick();
            break;
        case QEvent::MouseMove:
            if (index == 0 || viewport) {
                QorMouseArgs a = boxPoint(static_cast<QMouseEvent *>(event));
                Q_EMIT MouseMove(a.button, a.shift, a.x, a.y);
                d->textCursorRule(static_cast<QWidget *>(watched));
            }
            break;
        default:
            break;
        }
    } catch (const QorError &error) {
        // An error in a handler of the container never ends the container.
        reportMessage(QStringLiteral("QorTextBox: %1").arg(QLatin1String(error.text)));
        // The event counts as handled, so the box does not act on a key or click whose handler
        // failed.
        return true;
    }
    return QorControl::eventFilter(watched, event);
}

// ---- The control window's own surface ----------------------------------------------

void QorTextBox::mousePressEvent(QMouseEvent *event)
{
    // Only the surface the active box leaves free sends events here: the legend, the border and
    // the strips around a single-line box.
    QorMouseArgs a(event);
    d->pressedOnWindow = true;
    Q_EMIT LegendMouseDown(a.button, a.shift, a.x, a.y);
}

void QorTextBox::mouseReleaseEvent(QMouseEvent *event)
{
    QorMouseArgs a(event);
    Q_EMIT LegendMouseUp(a.button, a.shift, a.x, a.y);
    const bool click = d->pressedOnWindow && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    d->pressedOnWindow = false;
    if (!click)
        return;
    Q_EMIT LegendClick();
    // A click on the legend puts the caret in the text, but only for a single-line control that is
    // neither disabled nor locked.
    if (d->single->isEnabledTo(this) && !d->single->isReadOnly() && !d->multiline)
        d->single->setFocus(Qt::MouseFocusReason);
}

void QorTextBox::mouseDoubleClickEvent(QMouseEvent *)
{
    Q_EMIT LegendDblClick();
}

void QorTextBox::mouseMoveEvent(QMouseEvent *event)
{
    QorMouseArgs a(event);
    Q_EMIT LegendMouseMove(a.button, a.shift, a.x, a.y);
    if (!Enabled())
        return;
    QCursor c;
    bool chosen;
    // Left of the box lies the legend with a cursor of its own. From the box's edge on, the strips
    // above and below a single-line box show the text cursor, so the pointer does not change shape
    // on its way to the text. If nothing is chosen the present cursor stays.
    if (a.x >= float(d->active()->x())) {
        chosen = d->mousePointer == 0 ? (c = QCursor(Qt::IBeamCursor), true) : chooseCursor(d->mousePointer, d->mouseIcon, c);
    } else {
        chosen = chooseCursor(d->legendMousePointer, d->legendMouseIcon, c);
    }
    if (chosen)
        applyCursor(this, c);
}

// ---- Persistence -------------------------------------------------------------------

void QorTextBox::UserControl_InitProperties()
{
    // Keeps the setters below from drawing half-set states; the layout runs once at the end.
    d->isReady = false;
    letLeftMargin(5);
    letMultiline(false);
    letLegendType(0);
    letLocked(false);
    letScrollBars(0);
    letFilterAllow(QString());
    letFilterForbid(QString());
    letFilter(false);
    // A new control shows its own name as text, and the same name is the default when Text is read
    // or written.
    letText(site().displayName(this));
    {
        // Only the ambient font's name: the size and styles stay the box's own.
        QFont f = d->multi->font();
        f.setFamily(site().ambientFont(this).family());
        d->multi->setFont(f);
    }
    letEnabled(true);
    letLegendBackColor(kHighlight);
    letLegendForeColor(kHighlight);
    letShowFocus(false);
    letFocusBackColor(kInfoBackground);
    letFocusForeColor(kInfoText);
    letShowLegendBorder(true);
    letTabSize(4);
    letLegend(QString());
    {
        QFont f = font();
        f.setFamily(site().ambientFont(this).family());
        setFont(f);
    }
    letBorderColor(kHighlight);
    letBackColor(kWindowBackground);
    letLegendAutoSize(true);
    letLegendWidth(30);
    letSelectOnFocus(true);
    letRound(0);
    letRoundness(5);
    letAlignment(0);
    letMousePointer(0);
    letLegendMousePointer(kArrow);
    letMaxLength(0);
    letLegendAlignment(37);
    setMouseIcon(QPixmap());
    setLegendMouseIcon(QPixmap());
    d->isReady = true;
    d->Resize();
}

void QorTextBox::UserControl_ReadProperties(QorPropertyBag &bag)
{
    d->isReady = false;
    // A stored number that does not fit 16 bits falls back to the default instead of being cut:
    // 70000 for TabSize gives 4.
    const auto readInteger = [&](const QString &key, qint16 def) {
        const qint32 v = readLong(bag, key, def);
        return v < -32768 || v > 32767 ? def : qint16(v);
    };
    const auto guarded = [](auto let) {
        // A stored value a let refuses keeps the default; the rest of the bag still loads.
        try {
            let();
        } catch (const QorError &) {
        }
    };
    letRound(readLong(bag, QStringLiteral("Round"), 0));
    // Limited before it is narrowed to a byte; without that, 256 would turn into 0.
    letRoundness(quint8(std::clamp(readLong(bag, QStringLiteral("Roundness"), 5), 0, 255)));
    letLeftMargin(readLong(bag, QStringLiteral("LeftMargin"), 5));
    setMouseIcon(QPixmap::fromImage(readPicture(bag, QStringLiteral("MouseIcon"))));
    setLegendMouseIcon(QPixmap::fromImage(readPicture(bag, QStringLiteral("LegendMouseIcon"))));
    letScrollBars(readLong(bag, QStringLiteral("ScrollBars"), 0));
    // Has to come before Text and MaxLength, which both go to the box that is active at that
    // moment. ScrollBars is read earlier, and its value is applied by letMultiline.
    letMultiline(readBool(bag, QStringLiteral("Multiline"), false));
    letShowLegendBorder(readBool(bag, QStringLiteral("ShowLegendBorder"), true));
    letLegendAutoSize(readBool(bag, QStringLiteral("LegendAutoSize"), true));
    letLocked(readBool(bag, QStringLiteral("Locked"), false));
    letEnabled(readBool(bag, QStringLiteral("Enabled"), true));
    letFilter(readBool(bag, QStringLiteral("Filter"), false));
    letPasswordChar(readString(bag, QStringLiteral("PasswordChar"), QString()));
    letFilterAllow(readString(bag, QStringLiteral("FilterAllow"), QString()));
    letFilterForbid(readString(bag, QStringLiteral("FilterForbid"), QString()));
    letText(readString(bag, QStringLiteral("Text"), site().displayName(this)));
    letLegendBackColor(readColor(bag, QStringLiteral("LegendBackColor"), kHighlight));
    letBorderColor(readColor(bag, QStringLiteral("BorderColor"), kHighlight));
    letLegendForeColor(readColor(bag, QStringLiteral("LegendForeColor"), kHighlight));
    letFocusBackColor(readColor(bag, QStringLiteral("FocusBackColor"), kInfoBackground));
    letFocusForeColor(readColor(bag, QStringLiteral("FocusForeColor"), kInfoText));
    letShowFocus(readBool(bag, QStringLiteral("ShowFocus"), false));
    letBackColor(readColor(bag, QStringLiteral("BackColor"), kWindowBackground));
    letForeColor(readColor(bag, QStringLiteral("ForeColor"), kWindowText));
    const qint16 tab = readInteger(QStringLiteral("TabSize"), 4);
    guarded([&] { letTabSize(tab); });
    const qint16 legendWidth = readInteger(QStringLiteral("LegendWidth"), 30);
    guarded([&] { letLegendWidth(legendWidth); });
    letLegend(readString(bag, QStringLiteral("Legend"), QString()));
    // Must follow Legend, which sets the type to 0 or 1 by itself and would overwrite a stored 2.
    letLegendType(readLong(bag, QStringLiteral("LegendType"), 0));
    letSelectOnFocus(readBool(bag, QStringLiteral("SelectOnFocus"), true));
    const qint32 alignment = readLong(bag, QStringLiteral("Alignment"), 0);
    guarded([&] { letAlignment(alignment); });
    letMousePointer(readLong(bag, QStringLiteral("MousePointer"), 0));
    letLegendMousePointer(readLong(bag, QStringLiteral("LegendMousePointer"), kArrow));
    letLegendAlignment(readLong(bag, QStringLiteral("LegendAlignment"), 37));
    letMaxLength(readLong(bag, QStringLiteral("MaxLength"), 0));
    setFont_(readFont(bag, QStringLiteral("Font"), site().ambientFont(this)));
    setLegendFont(readFont(bag, QStringLiteral("LegendFont"), site().ambientFont(this)));
    d->isReady = true;
    d->Resize();
}

void QorTextBox::UserControl_WriteProperties(QorPropertyBag &bag)
{
    // Pictures are stored as images, the form in which readPicture hands them back when the bag is
    // read.
    const auto picture = [](const QPixmap &p) { return QVariant::fromValue(p.toImage()); };
    const QVariant noPicture = QVariant::fromValue(QImage());
    const QVariant ambientFont = QVariant::fromValue(site().ambientFont(this));
    // The last argument of each call is the property's default and has to agree with the one
    // UserControl_ReadProperties uses under the same key.
    bag.WriteProperty(QStringLiteral("Alignment"), Alignment(), 0);
    bag.WriteProperty(QStringLiteral("MouseIcon"), picture(d->mouseIcon), noPicture);
    bag.WriteProperty(QStringLiteral("LegendMouseIcon"), picture(d->legendMouseIcon), noPicture);
    bag.WriteProperty(QStringLiteral("MousePointer"), d->mousePointer, 0);
    bag.WriteProperty(QStringLiteral("LegendMousePointer"), d->legendMousePointer, kArrow);
    bag.WriteProperty(QStringLiteral("LeftMargin"), d->leftMargin, 5);
    bag.WriteProperty(QStringLiteral("ScrollBars"), d->scrollBars, 0);
    bag.WriteProperty(QStringLiteral("Multiline"), d->multiline, false);
    bag.WriteProperty(QStringLiteral("ShowLegendBorder"), d->showLegendBorder, true);
    bag.WriteProperty(QStringLiteral("LegendAutoSize"), d->legendAutoSize, true);
    bag.WriteProperty(QStringLiteral("LegendType"), d->legendType, 0);
    bag.WriteProperty(QStringLiteral("Locked"), Locked(), false);
    bag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
    bag.WriteProperty(QStringLiteral("SelectOnFocus"), d->selectOnFocus, true);
    bag.WriteProperty(QStringLiteral("Filter"), d->filter, false);
    bag.WriteProperty(QStringLiteral("Round"), d->round, 0);
    bag.WriteProperty(QStringLiteral("ShowFocus"), d->showFocus, false);
    bag.WriteProperty(QStringLiteral("PasswordChar"), PasswordChar(), QString());
    bag.WriteProperty(QStringLiteral("FilterAllow"), d->filterAllow, QString());
    bag.WriteProperty(QStringLiteral("FilterForbid"), d->filterForbid, QString());
    // Taken from the active box in the interface's form, since the control keeps no copy of the
    // text.
    bag.WriteProperty(QStringLiteral("Text"), Text(), site().displayName(this));
    bag.WriteProperty(QStringLiteral("Font"), QVariant::fromValue(Font()), ambientFont);
    bag.WriteProperty(QStringLiteral("LegendFont"), QVariant::fromValue(LegendFont()), ambientFont);
    bag.WriteProperty(QStringLiteral("LegendBackColor"), colorValue(d->legendBackColor), colorValue(kHighlight));
    bag.WriteProperty(QStringLiteral("LegendForeColor"), colorValue(LegendForeColor()), colorValue(kHighlight));
    bag.WriteProperty(QStringLiteral("FocusBackColor"), colorValue(d->focusBackColor), colorValue(kInfoBackground));
    bag.WriteProperty(QStringLiteral("FocusForeColor"), colorValue(d->focusForeColor), colorValue(kInfoText));
    bag.WriteProperty(QStringLiteral("BackColor"), colorValue(d->backColor), colorValue(kWindowBackground));
    bag.WriteProperty(QStringLiteral("ForeColor"), colorValue(ForeColor()), colorValue(kWindowText));
    bag.WriteProperty(QStringLiteral("TabSize"), d->tabSize, 4);
    bag.WriteProperty(QStringLiteral("Legend"), d->legend, QString());
    bag.WriteProperty(QStringLiteral("LegendWidth"), LegendWidth(), 30);
    bag.WriteProperty(QStringLiteral("BorderColor"), colorValue(d->borderColor), colorValue(kHighlight));
    bag.WriteProperty(QStringLiteral("MaxLength"), MaxLength(), 0);
    bag.WriteProperty(QStringLiteral("Roundness"), d->roundness, 5);
    bag.WriteProperty(QStringLiteral("LegendAlignment"), d->legendAlignment, 37);
}

// ---- Late binding -----------------------------------------------------------------

namespace {

// Argument i of a late-bound call as a whole number; one the caller left out is def.
qint32 wholeArgument(const QVariantList &arguments, int i, qint32 def)
{
    if (i >= arguments.size() || !arguments.at(i).isValid())
        return def;
    bool ok = false;
    const double v = arguments.at(i).toDouble(&ok);
    if (!ok)
        throw kTypeMismatch;
    // Written as a negated test so that a value that is not a number fails it as well, as any
    // comparison with one is false.
    if (!(v >= -2147483648.0 && v <= 2147483647.0))
        throw kOverflow;
    return qint32(std::nearbyint(v));
}

float pointArgument(const QVariantList &arguments, int i)
{
    // ok stays false when the list is too short, so a missing coordinate is a type mismatch just
    // like one that is no number. There is no default for a point.
    bool ok = false;
    const double v = i < arguments.size() ? arguments.at(i).toDouble(&ok) : 0.0;
    if (!ok)
        throw kTypeMismatch;
    return float(v);
}

// What the member left in its variable goes back to the caller's, where the caller gave one.
void writeBack(QVariantList &arguments, int i, qint32 value)
{
    // A list that is too short is left at its length: an argument the caller did not give is not
    // added.
    if (i < arguments.size())
        arguments[i] = value;
}

// A member that takes one line or position in its variable, called late bound: the first
// argument (-1 when left out) goes in, and what the member left there goes back.
template<typename Member>
auto withFirstArgument(QVariantList &arguments, Member member)
{
    // Works on a copy, so if the argument is refused or the member throws, the caller's list keeps
    // its old value.
    qint32 value = wholeArgument(arguments, 0, -1);
    const auto result = member(value);
    writeBack(arguments, 0, value);
    return result;
}

} // namespace

QString QorTextBox::GetLine(QVariantList &arguments)
{
    // The lambda's qint32 & argument selects the typed overload of GetLine, so this does not call
    // itself.
    return withFirstArgument(arguments, [this](qint32 &line) { return GetLine(line); });
}

qint32 QorTextBox::FirstChar(QVariantList &arguments)
{
    return withFirstArgument(arguments, [this](qint32 &line) { return FirstChar(line); });
}

qint32 QorTextBox::LineLength(QVariantList &arguments)
{
    qint32 line = wholeArgument(arguments, 0, -1), position = wholeArgument(arguments, 1, -1);
    // Both variables can change: a given line sets the position, so both are written back after
    // the call.
    const qint32 length = LineLength(line, position);
    writeBack(arguments, 0, line);
    writeBack(arguments, 1, position);
    return length;
}

qint32 QorTextBox::LineIndex(QVariantList &arguments)
{
    return withFirstArgument(arguments, [this](qint32 &position) { return LineIndex(position); });
}

QString QorTextBox::OverWord(QVariantList &arguments)
{
    const float x = pointArgument(arguments, 0), y = pointArgument(arguments, 1);
    // Start and length are results, and the values passed in are optional, with 0 for those left
    // out. The coordinates above are required.
    qint32 start = wholeArgument(arguments, 2, 0), length = wholeArgument(arguments, 3, 0);
    const QString word = OverWord(x, y, start, length);
    writeBack(arguments, 2, start);
    writeBack(arguments, 3, length);
    return word;
}

} // namespace QorXp
