/*
 * Draws a push or toggle button by hand on an off-screen canvas and turns mouse, key, focus and
 * subclassing messages into Click and hover signals. Handlers and setters change the fields of
 * Private and then call Refresh, which clears the canvas, paints one of two looks, adds the
 * picture and schedules the repaint. Refresh does nothing until the ready flag is set, which
 * happens at the end of InitProperties or ReadProperties, so one of these must run before anything
 * shows. The caption and picture positions are computed afresh from the current size, font and
 * pressed state. A mask shapes the window in one look, so size and look changes go through
 * UserControl_Resize.
 */
#include "QorCommand.h"

#include "QorInput.h"
#include "QorModuleApi.h"
#include "QorSubclasserApi.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

#include <cmath>

namespace QorXp {

QObject *createQorCommand(QWidget *parent)
{
    return new QorCommand(parent);
}

namespace {

// The first three have the high bit set, which in an OLE colour marks a system colour index rather
// than a mix of channels; TranslateColor turns them into real colours.
constexpr OleColor kButtonFace = 0x8000000F;
constexpr OleColor kButtonText = 0x80000012;
constexpr OleColor kHighlight = 0x8000000D;
// A plain colour with blue in the high byte and red in the low one: red 0, green 0x3C, blue 0x73.
constexpr OleColor kOutline = 0x733C00;

quint32 S(quint32 c, double n)
{
    return ShadeColor(c, n, 0);
}

// dst = (src * 100 + dst * 155) / 255 per channel: the constant 100/255 blend.
QRgb blend(QRgb src, QRgb dst)
{
    // Adding 127 rounds to the nearest integer instead of cutting off. With s = 200 and d = 100
    // the sum is 35627, giving 139. The weights add up to 255, so the result stays within 0 to
    // 255.
    const auto ch = [](int s, int d) { return (s * 100 + d * 155 + 127) / 255; };
    return qRgb(ch(qRed(src), qRed(dst)), ch(qGreen(src), qGreen(dst)), ch(qBlue(src), qBlue(dst)));
}

} // namespace

// State and painting of the button. The fields start at zero or false, not at the property
// defaults; those are set by UserControl_InitProperties or UserControl_ReadProperties.
struct QorCommand::Private {
    explicit Private(QorCommand *owner)
        : q(owner)
    {
    }
    // The right and bottom limits are exclusive: on a button 95 wide, x = 94 is inside and x = 95
    // is not. The test is needed because a widget keeps receiving moves outside itself while a
    // mouse button is held.
    bool isMouseOver(QPointF p) const { return p.x() >= 0 && p.y() >= 0 && p.x() < q->width() && p.y() < q->height(); }
    bool displayAsDefault() const { return q->site().displayAsDefault() || isDefault; }
    void drawWindowsLook(int W, int H);
    void drawOfficeLook(int W, int H);
    void drawCaption(const QRect &r, quint32 colour);
    void edges(int W, int H, int look, quint32 light, quint32 dark);
    void PlacePicture();
    void PaintPicture(int x, int y);
    void DrawFocus();
    void applyShape();
    void moveFocus(bool next);
    // Most lets: store, then repaint.
    template<typename T>
    void repaint(T &field, const T &value)
    {
        // The field is set before the repaint because Refresh reads its input from the fields, not
        // from arguments.
        field = value;
        q->Refresh();
    }

    QorCommand *const q;
    // Follows the hover and leave messages of the subclassing component, not the mouse events of
    // Qt.
    bool isHovered = false;
    bool enabled = false;
    QString caption;
    // Serves two purposes: the momentary pressed look of a push button, and the lasting on or off
    // state when checkBox is set.
    bool value = false;
    bool hasFocus = false;
    qint32 backStyle = 0;
    OleColor officeOverColor = 0;
    OleColor backColor = 0;
    OleColor foreColor = 0;
    bool checkBox = false;
    bool centerPicture = false;
    bool centerText = false;
    QImage picture;
    OleColor maskColor = 0;
    bool useMask = false;
    qint32 buttonType = 0;
    bool mustDrawFocus = false;
    bool handPointer = false;
    // The hand is the cursor of one move only: set by the button, it goes again at the next
    // move that does not ask for it (a cursor the host gave the button is left alone).
    bool handShown = false;
    // While false, Refresh returns at once, so a run of setters costs no drawing and never paints
    // half-loaded state.
    bool isReady = false;
    bool isDefault = false;
    bool isCancel = false;
    // The three shortcuts exist only while the button holds the matching role and are null
    // otherwise; the button is their parent.
    QShortcut *enterKey = nullptr;
    QShortcut *enterPad = nullptr;
    QShortcut *escapeKey = nullptr;
};

QorCommand::QorCommand(QWidget *parent)
    : QorControl(parent)
    , d(std::make_unique<Private>(this))
{
    setObjectName(QStringLiteral("QorCommand"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is held, and the hand cursor would not
    // appear on a plain hover.
    setMouseTracking(true);
    // Gives 95 by 30 pixels.
    resize(1425 / 15, 450 / 15);
}

// Defined here because the header only declares Private, and unique_ptr needs the complete type to
// delete it.
QorCommand::~QorCommand() = default;

bool QorCommand::Enabled() const { return d->enabled; }
bool QorCommand::HandPointer() const { return d->handPointer; }
bool QorCommand::Value() const { return d->value; }
bool QorCommand::MustDrawFocus() const { return d->mustDrawFocus; }
bool QorCommand::CheckBox() const { return d->checkBox; }
QString QorCommand::Caption() const { return d->caption; }
OleColor QorCommand::BackColor() const { return d->backColor; }
qint32 QorCommand::ButtonType() const { return d->buttonType; }
OleColor QorCommand::ForeColor() const { return d->foreColor; }
OleColor QorCommand::OfficeOverColor() const { return d->officeOverColor; }
OleColor QorCommand::MaskColor() const { return d->maskColor; }
qint32 QorCommand::BackStyle() const { return d->backStyle; }
bool QorCommand::CenterText() const { return d->centerText; }
bool QorCommand::CenterPicture() const { return d->centerPicture; }
bool QorCommand::UseMask() const { return d->useMask; }
QImage QorCommand::Picture() const { return d->picture; }
bool QorCommand::isHovered() const { return d->isHovered; }
bool QorCommand::hasFocusLook() const { return d->hasFocus; }
bool QorCommand::isReady() const { return d->isReady; }
bool QorCommand::isDefaultButton() const { return d->isDefault; }
bool QorCommand::isCancelButton() const { return d->isCancel; }

// Centring works inside a border of 2 pixels on each side, hence W - 4 and + 2. For a button of 95
// x 30 and a centred caption of 41 x 14 without a picture, left is (95 - 4 - 41) / 2 + 2 = 27 and
// top is (30 - 4 - 14) / 2 + 2 = 8.
QRect QorCommand::captionRect() const
{
    const double W = width(), H = height(), tw = TextWidth(d->caption), th = TextHeight(d->caption);
    const double pw = d->picture.isNull() ? 0 : d->picture.width();
    double left;
    if (!d->picture.isNull()) {
        // With both centred, picture and caption form one group with a gap of 10, and
        // picturePosition must use the same sums. For W = 95, a caption of 41 and a picture of 16,
        // the picture starts at 14 and ends at 30, and the caption starts at 24 / 2 + 28 = 40. If
        // only the text is centred, MaxOf keeps it at least 20 pixels beyond the picture's width.
        if (d->centerText && d->centerPicture)
            left = (W - 4 - tw - pw - 10) / 2 + pw + 12;
        else if (d->centerText)
            left = MaxOf((W - 4 - tw) / 2 + 2, pw + 20);
        else
            left = pw + 20;
    } else {
        left = d->centerText ? (W - 4 - tw) / 2 + 2 : 10;
    }
    int l = roundToInt(left), t = roundToInt((H - 4 - th) / 2 + 2);
    // The caption moves one pixel right and down to look pressed; a disabled button keeps it in
    // place even when its value is set.
    if (d->value && d->enabled) {
        ++l;
        ++t;
    }
    // Right and bottom outside, as the platform's rectangles.
    return QRect(QPoint(l, t), QPoint(l + int(tw) - 1, t + int(th) - 1));
}

QPoint QorCommand::picturePosition() const
{
    const double W = width(), H = height(), pw = d->picture.width(), ph = d->picture.height();
    // Width of the caption plus the gap of 10. It is 0 for an empty caption, so that a lone
    // picture is centred by itself.
    const double e = d->caption.isEmpty() ? 0 : TextWidth(d->caption) + 10;
    int x = d->centerPicture ? roundToInt((W - 4 - pw - e) / 2 + 2) : 10;
    int y = roundToInt((H - 4 - ph) / 2 + 2);
    if (d->value)
        return QPoint(x + 1, y + 1);
    return QPoint(x, y);
}

void QorCommand::Private::drawCaption(const QRect &r, quint32 colour)
{
    q->setWindowForeColor(colour);
    QPainter p(&q->canvas());
    p.setFont(q->font());
    p.setPen(toQColor(colour));
    p.setClipRect(r);
    // The rectangle is already centred by captionRect, so the text is aligned to its top. An
    // ampersand in the caption underlines the next character instead of being printed.
    p.drawText(r, Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, caption);
}

// The edges of the "Windows Xp" look: 0 hover, 1 focus, 2 plain, 3 pressed.
void QorCommand::Private::edges(int W, int H, int look, quint32 light, quint32 dark)
{
    const auto line = [this](int x1, int y1, int x2, int y2, quint32 c) { q->Line(x1, y1, x2, y2, c); };
    // Hover and focus share the same lines and differ only in their fixed colours; light and dark
    // are not used for them. The other two looks derive their shades from these arguments and so
    // follow BackColor.
    if (look <= 1) {
        const bool hover = look == 0;
        q->Line(1, 2, W - 2, H - 3, hover ? 0x31B2FF : 0xE7AE8C, QorControl::Box);
        line(2, H - 2, W - 2, H - 2, hover ? 0x0096E7 : 0xEF826B);
        line(2, 1, W - 2, 1, hover ? 0xCEF3FF : 0xFFE7CE);
        line(1, 2, W - 1, 2, hover ? 0x8CDBFF : 0xF7D7BD);
        line(2, 3, 2, H - 3, hover ? 0x6BCBFF : 0xF0D1B5);
        line(W - 3, 3, W - 3, H - 3, hover ? 0x6BCBFF : 0xF0D1B5);
        return;
    }
    // Lines meet and overlap near the corners, where the later one wins, so their order is part of
    // the look.
    if (look == 2) {
        line(2, H - 2, W - 2, H - 2, S(light, -48));
        line(1, H - 3, W - 2, H - 3, S(light, -32));
        line(W - 2, 2, W - 2, H - 2, S(light, -36));
        line(W - 3, 3, W - 3, H - 3, S(light, -24));
        line(1, 1, W - 2, 1, S(light, 16));
        line(1, 2, W - 2, 2, S(light, 10));
        line(1, 2, 1, H - 2, S(light, -5));
        line(2, 3, 2, H - 3, S(light, -10));
        return;
    }
    line(2, H - 2, W - 2, H - 2, S(dark, 16));
    line(1, H - 3, W - 2, H - 3, S(dark, 10));
    line(W - 2, 2, W - 2, H - 2, S(dark, 5));
    line(W - 3, 3, W - 3, H - 3, light);
    line(2, 1, W - 2, 1, S(dark, -32));
    line(1, 2, W - 2, 2, S(dark, -24));
    line(1, 2, 1, H - 2, S(dark, -32));
    line(2, 2, 2, H - 2, S(dark, -22));
}

void QorCommand::Private::drawWindowsLook(int W, int H)
{
    // Both shades start from BackColor: light is the face of the raised button, and dark, derived
    // from light, that of the pressed one.
    const quint32 light = S(TranslateColor(backColor), 48), dark = S(light, -32);
    // A button of no height has no rows to shade.
    const double rowStep = 25.0 / std::max(H, 1);
    quint32 captionColour;
    if (enabled && !value) {
        // The shade falls evenly to -25 at y = H whatever the height. With H = 50 the step is 0.5,
        // so row 10 is shaded by -5.
        for (int y = 1; y <= H; ++y)
            q->Line(0, y, W, y, S(light, -rowStep * y), QorControl::FilledBox);
        // Hover wins over focus. A default button takes the focus look without having the focus,
        // but only if MustDrawFocus is on.
        if (isHovered)
            edges(W, H, 0, light, dark);
        else if ((hasFocus || displayAsDefault()) && mustDrawFocus)
            edges(W, H, 1, light, dark);
        else
            edges(W, H, 2, light, dark);
        captionColour = TranslateColor(foreColor);
    } else if (enabled) {
        // Runs from the bottom row up, c = 1 being row H - 1 and c = H being row 0, so the
        // gradient is the reverse of the raised one.
        for (int c = 1; c <= H; ++c)
            q->Line(0, H - c, W, H - c, S(dark, -rowStep * c));
        edges(W, H, 3, light, dark);
        captionColour = TranslateColor(foreColor);
    } else {
        q->Line(0, 0, W - 1, H - 1, S(light, -24), QorControl::FilledBox);
        q->Line(0, 0, W - 1, H - 1, S(light, -84), QorControl::Box);
        for (const QPoint p : {QPoint(1, 1), QPoint(1, H - 2), QPoint(W - 2, 1), QPoint(W - 2, H - 2)})
            q->PSet(p.x(), p.y(), S(light, -72));
        captionColour = S(light, -104);
    }
    drawCaption(q->captionRect(), captionColour);
    // Drawn after the face and edges so that they cannot cover the outline.
    q->Line(0, 0, W - 1, H - 1, kOutline, QorControl::Box);
    // These pixels carry the outline round the cut corners. They match the region in applyShape,
    // where row 0 starts at x = 4, row 1 at x = 2 and rows 2 and 3 at x = 1; change both together.
    const int corners[16][2] = {{2, 1},     {2, H - 2},     {3, 1},     {3, H - 2},     {1, 2},     {1, H - 3},
                                {1, 3},     {1, H - 4},     {W - 4, 1}, {W - 4, H - 2}, {W - 3, 1}, {W - 3, H - 2},
                                {W - 2, 2}, {W - 2, H - 3}, {W - 2, 3}, {W - 2, H - 4}};
    for (const auto &p : corners)
        q->PSet(p[0], p[1], kOutline);
}

void QorCommand::Private::drawOfficeLook(int W, int H)
{
    const quint32 over = TranslateColor(officeOverColor), tint = ShadeColor(over, 176, 1);
    const QRect r = q->captionRect();
    // Returns before the focus rectangle at the end, so a disabled button does not show one.
    if (!enabled) {
        q->Line(0, 0, W - 1, H - 1, backColor, QorControl::FilledBox);
        drawCaption(r, S(backColor, -104));
        return;
    }
    // The set value is tested before hover, so a pressed or toggled-on button looks the same with
    // the mouse over it.
    if (value) {
        q->setOpaqueWindow();
        q->Line(0, 0, W - 1, H - 1, ShadeColor(over, 128, 1), QorControl::FilledBox);
        drawCaption(r, TranslateColor(foreColor));
        q->Line(0, 0, W - 1, H - 1, over, QorControl::Box);
    } else if (isHovered) {
        q->Line(0, 0, W - 1, H - 1, tint, QorControl::FilledBox);
        q->Line(0, 0, W - 1, H - 1, over, QorControl::Box);
        drawCaption(r, TranslateColor(foreColor));
        q->setOpaqueWindow();
    } else {
        q->Line(0, 0, W - 1, H - 1, backColor, QorControl::FilledBox);
        drawCaption(r, TranslateColor(foreColor));
        if (backStyle != 0) {
            q->setOpaqueWindow();
        } else {
            // Only the caption and the picture stay over the container.
            PlacePicture();
            // Called only once caption and picture are both on the canvas, since these are what
            // must stay visible. Refresh places the picture again afterwards.
            q->setTransparentMask(backColor);
        }
    }
    if (hasFocus)
        DrawFocus();
}

void QorCommand::Refresh()
{
    // Setters may call this at any time during loading; the loader makes one full call at the end.
    if (!d->isReady)
        return;
    const int W = width(), H = height();
    Cls();
    // Any other ButtonType paints neither look, leaving just the picture on the cleared canvas.
    if (d->buttonType == WindowsXp)
        d->drawWindowsLook(W, H);
    else if (d->buttonType == OfficeXp)
        d->drawOfficeLook(W, H);
    // Painted last, so the picture lies over the face, the caption and the focus dots where they
    // overlap.
    d->PlacePicture();
    update();
}

void QorCommand::Private::DrawFocus()
{
    if (!mustDrawFocus)
        return;
    // The dotted rectangle 4 pixels inside the edge, drawn by inverting every other pixel.
    QImage &img = q->canvas();
    // Here r and b are exclusive, so the last column is r - 1 and the last row b - 1.
    const int l = 4, t = 4, r = q->width() - 4, b = q->height() - 4;
    const auto invert = [&img](int x, int y) {
        // The bounds test covers buttons too small for the inset. Choosing pixels by the sum of x
        // and y keeps the dots alternating round the corners, and the XOR leaves the alpha byte
        // alone.
        if (img.valid(x, y) && (x + y) % 2 == 0)
            img.setPixel(x, y, img.pixel(x, y) ^ 0x00FFFFFF);
    };
    for (int x = l; x < r; ++x) {
        invert(x, t);
        invert(x, b - 1);
    }
    // Starts below the top row and stops above the bottom one: a corner inverted twice would
    // return to its old colour.
    for (int y = t + 1; y < b - 1; ++y) {
        invert(l, y);
        invert(r - 1, y);
    }
}

void QorCommand::Private::PlacePicture()
{
    if (picture.isNull())
        return;
    const QPoint at = q->picturePosition();
    PaintPicture(at.x(), at.y());
}

// Three kinds of result: an icon as it is, an enabled bitmap copied with or without its mask
// colour, and a disabled bitmap faded into what lies behind it.
void QorCommand::Private::PaintPicture(int x, int y)
{
    QImage &img = q->canvas();
    if (isIconPicture(picture)) {
        // An icon is drawn as it is, with its own transparency, enabled or not.
        QPainter p(&img);
        p.drawImage(x, y, picture);
        return;
    }
    const QImage pic = picture.convertToFormat(QImage::Format_RGB32);
    const int pw = pic.width(), ph = pic.height();
    // The mask colour is resolved before it is compared with the picture's pixels.
    const quint32 key = TranslateColor(maskColor);
    if (enabled) {
        if (useMask) {
            TransparentBlit(img, x, y, pw, ph, pic, 0, 0, key);
        } else {
            QPainter p(&img);
            // Source mode replaces the canvas pixels outright, so nothing below shows through.
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(x, y, pic);
        }
        return;
    }
    // Without a mask each pixel is blended with the canvas itself, so the shading of the face
    // shows through. The bounds test skips parts of a picture larger than the button.
    if (!useMask) {
        for (int j = 0; j < ph; ++j)
            for (int i = 0; i < pw; ++i)
                if (img.valid(x + i, y + j))
                    img.setPixel(x + i, y + j, blend(pic.pixel(i, j), img.pixel(x + i, y + j)));
        return;
    }
    // Finds one pixel of the mask colour, column by column. The inner break ends one column, and
    // the test of first.x() then ends the outer loop.
    QPoint first(-1, -1);
    for (int i = 0; i < pw && first.x() < 0; ++i)
        for (int j = 0; j < ph; ++j)
            if (fromQRgb(pic.pixel(i, j)) == key) {
                first = QPoint(i, j);
                break;
            }
    // Here the whole picture is blended with the flat back colour first, which changes the mask
    // colour as well.
    QImage blended(pw, ph, QImage::Format_RGB32);
    const QRgb back = toQRgb(backColor);
    for (int j = 0; j < ph; ++j)
        for (int i = 0; i < pw; ++i)
            blended.setPixel(i, j, blend(pic.pixel(i, j), back));
    if (first.x() < 0) {
        // No pixel has the mask colour: the whole blended picture is drawn.
        QPainter p(&img);
        p.drawImage(x, y, blended);
        return;
    }
    // The key is read back from the blended picture because the original mask colour no longer
    // occurs as such. A channel of 192 over a back channel of 236 becomes 219, for example. All
    // mask pixels were equal and met the same back colour, so one sample stands for them all.
    TransparentBlit(img, x, y, pw, ph, blended, 0, 0, fromQRgb(blended.pixel(first)));
}

// The region is a union of four rectangles, each wider one being shorter, which steps the corners:
// column 0 covers rows 4 to h - 5, column 1 rows 2 to h - 3. It depends on the size and the look,
// so it must be set again when either changes.
void QorCommand::Private::applyShape()
{
    const int w = q->width(), h = q->height();
    if (buttonType == WindowsXp) {
        QRegion shape(QRect(0, 4, w, h - 8));
        shape += QRect(1, 2, w - 2, h - 4);
        shape += QRect(2, 1, w - 4, h - 2);
        shape += QRect(4, 0, w - 8, h);
        q->setMask(shape);
    } else {
        q->clearMask();
    }
}

// The button is the context object of the queued call, so Qt drops the call if the button is
// destroyed first.
void QorCommand::Private::moveFocus(bool next)
{
    // As a keystroke sent without waiting: after this key has been handled.
    QMetaObject::invokeMethod(
        q, [this, next] { q->focusNextPrevChild(next); }, Qt::QueuedConnection);
}

void QorCommand::UserControl_Resize()
{
    d->applyShape();
    Refresh();
}

void QorCommand::letEnabled(bool value)
{
    d->repaint(d->enabled, value);
}

// No repaint is needed, as the cursor is chosen at the next mouse move.
void QorCommand::letHandPointer(bool value)
{
    d->handPointer = value;
}

// Changes the state without raising Click, so a handler of Click can set Value without calling
// itself.
void QorCommand::letValue(bool value)
{
    d->repaint(d->value, value);
}

void QorCommand::letMustDrawFocus(bool value)
{
    d->repaint(d->mustDrawFocus, value);
}

void QorCommand::letCheckBox(bool value)
{
    d->repaint(d->checkBox, value);
}

void QorCommand::letCaption(const QString &value)
{
    d->caption = value;
    Refresh();
    updateAccessKey(value);
}

void QorCommand::setFont_(const QFont &value)
{
    setFont(value);
    Refresh();
}

void QorCommand::letBackColor(OleColor value)
{
    d->repaint(d->backColor, value);
}

// Goes through the resize handler because the window mask depends on the look; a plain repaint
// would keep the old shape.
void QorCommand::letButtonType(qint32 value)
{
    d->buttonType = value;
    UserControl_Resize();
}

void QorCommand::letForeColor(OleColor value)
{
    d->repaint(d->foreColor, value);
}

void QorCommand::letOfficeOverColor(OleColor value)
{
    d->repaint(d->officeOverColor, value);
}

void QorCommand::letMaskColor(OleColor value)
{
    d->repaint(d->maskColor, value);
}

void QorCommand::letBackStyle(qint32 value)
{
    d->repaint(d->backStyle, value);
}

void QorCommand::letCenterText(bool value)
{
    d->repaint(d->centerText, value);
}

void QorCommand::letCenterPicture(bool value)
{
    d->repaint(d->centerPicture, value);
    notifyChanged(QStringLiteral("CenterPicture"));
}

void QorCommand::letUseMask(bool value)
{
    d->repaint(d->useMask, value);
    notifyChanged(QStringLiteral("UseMask"));
}

void QorCommand::setPicture(const QImage &value)
{
    d->picture = value;
    Refresh();
    notifyChanged(QStringLiteral("Picture"));
}

// Ends in the image overload, which does the storing, repainting and notifying.
void QorCommand::setPicture(const QIcon &value)
{
    setPicture(iconPicture(value));
}

// The old shortcuts go first, so calling this twice with true does not leave duplicates, which Qt
// would treat as ambiguous and not activate. Return and the keypad's Enter are different keys in
// Qt and need one shortcut each.
void QorCommand::setDefaultButton(bool on)
{
    d->isDefault = on;
    delete d->enterKey;
    delete d->enterPad;
    d->enterKey = d->enterPad = nullptr;
    if (on) {
        d->enterKey = new QShortcut(QKeySequence(Qt::Key_Return), this, this, [this] { UserControl_AccessKeyPress(); }, Qt::WindowShortcut);
        d->enterPad = new QShortcut(QKeySequence(Qt::Key_Enter), this, this, [this] { UserControl_AccessKeyPress(); }, Qt::WindowShortcut);
    }
    Refresh();
}

// The cancel role has no look of its own, so unlike the default role it needs no repaint.
void QorCommand::setCancelButton(bool on)
{
    d->isCancel = on;
    delete d->escapeKey;
    d->escapeKey = nullptr;
    if (on)
        d->escapeKey = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, [this] { UserControl_AccessKeyPress(); }, Qt::WindowShortcut);
}

// Reached from the default and cancel shortcuts too. It raises Click without touching the value,
// so a toggle button is not toggled this way.
void QorCommand::UserControl_AccessKeyPress()
{
    if (d->enabled)
        Q_EMIT Click();
}

bool QorCommand::event(QEvent *e)
{
    // With the focus, the button takes Enter and Space itself rather than through the
    // default-button shortcut, so that one key gives one Click.
    if (e->type() == QEvent::ShortcutOverride) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) {
            // Accepting the override makes Qt deliver the key as an ordinary key press, and Click
            // then comes from keyReleaseEvent.
            e->accept();
            return true;
        }
    }
    return QorControl::event(e);
}

void QorCommand::mousePressEvent(QMouseEvent *event)
{
    const QorMouseArgs a(event);
    if (a.button == 1 && d->enabled) {
        // A push button goes down at once, while a toggle button waits for the release, so the
        // press can still be called off by dragging away.
        if (!d->checkBox)
            d->value = true;
        Refresh();
    }
}

void QorCommand::mouseMoveEvent(QMouseEvent *event)
{
    const QorMouseArgs a(event);
    if (d->handPointer && d->enabled) {
        setCursor(Qt::PointingHandCursor);
        d->handShown = true;
    } else if (d->handShown) {
        unsetCursor();
        d->handShown = false;
    }
    if (d->checkBox)
        return;
    // A held push button comes up when the pointer leaves it and goes down again when it returns,
    // showing whether a release would count.
    const bool over = d->isMouseOver(event->position());
    if (a.button == 1 && !over && d->value) {
        d->value = false;
        Refresh();
    } else if (a.button == 1 && over && !d->value) {
        d->value = true;
        Refresh();
    }
}

void QorCommand::mouseReleaseEvent(QMouseEvent *event)
{
    const QorMouseArgs a(event);
    if (a.button != 1 || !d->enabled)
        return;
    // A release outside raises no Click and leaves a toggle button as it was. Inside, the value is
    // settled and painted before Click, so a handler reads the new Value.
    const bool over = d->isMouseOver(event->position());
    if (!d->checkBox)
        d->value = false;
    else if (over)
        d->value = !d->value;
    Refresh();
    if (over)
        Q_EMIT Click();
}

void QorCommand::keyPressEvent(QKeyEvent *event)
{
    if (!d->enabled)
        return;
    // 32 is Space, 37 and 38 are Left and Up, 39 and 40 are Right and Down. Enter changes nothing
    // here and acts on its release.
    switch (QorKeyArgs(event).keyCode) {
    case 32:
        // A toggle button changes on the key press, unlike with the mouse, where it changes on the
        // release.
        d->value = d->checkBox ? !d->value : true;
        break;
    case 37:
    case 38:
        d->moveFocus(false);
        break;
    case 39:
    case 40:
        d->moveFocus(true);
        break;
    default:
        break;
    }
    Refresh();
}

void QorCommand::keyReleaseEvent(QKeyEvent *event)
{
    // A held key repeats its key-down only.
    if (event->isAutoRepeat())
        return;
    const qint16 code = QorKeyArgs(event).keyCode;
    // Space and Enter (13) both click on release. A toggle button keeps the value that the press
    // of Space gave it; a push button comes up first.
    if ((code != 32 && code != 13) || !d->enabled)
        return;
    if (!d->checkBox)
        d->value = false;
    Refresh();
    Q_EMIT Click();
}

void QorCommand::focusInEvent(QFocusEvent *)
{
    d->hasFocus = true;
    Refresh();
}

void QorCommand::focusOutEvent(QFocusEvent *)
{
    d->hasFocus = false;
    // A push button that loses the focus while held down would otherwise stay down, since the key
    // release goes to another widget.
    if (!d->checkBox)
        d->value = false;
    Refresh();
}

void QorCommand::SubClasser_Msg1(qint32 hwnd, qint32 message, qint32, qint32, qint32, qint32, qint32)
{
    switch (message) {
    case WM_MOUSEMOVE_:
        // Tracking is requested again on each move; the hover and leave messages handled below set
        // and clear the hover look.
        if (subClasser())
            subClasser()->TrackMouse(hwnd, true);
        break;
    case WM_LBUTTONDBLCLK_:
        Q_EMIT DblClick();
        break;
    case WM_MOUSEHOVER_:
        // State and canvas are updated before the signal, so a handler sees the button as hovered.
        d->isHovered = true;
        Refresh();
        Q_EMIT MouseOver();
        break;
    case WM_MOUSELEAVE_:
        d->isHovered = false;
        Refresh();
        Q_EMIT MouseLeave();
        break;
    default:
        break;
    }
}

void QorCommand::UserControl_Show()
{
    // Starts hover tracking when the button appears, but only in user mode and with a subclasser
    // present.
    if (userMode() && subClasser())
        subClasser()->TrackMouse(hwnd(), true);
}

void QorCommand::UserControl_InitProperties()
{
    // Holds back drawing while the defaults go through the ordinary setters, which still do their
    // other work, such as setting the window mask and the access key.
    d->isReady = false;
    letEnabled(true);
    letCaption(site().displayName(this));
    setFont_(site().ambientFont(this));
    letBackColor(kButtonFace);
    letForeColor(kButtonText);
    letCheckBox(false);
    letButtonType(WindowsXp);
    letHandPointer(false);
    setPicture(QImage());
    letUseMask(true);
    letMaskColor(kButtonFace);
    letMustDrawFocus(true);
    letCenterPicture(true);
    letCenterText(true);
    letBackStyle(1);
    letOfficeOverColor(kHighlight);
    letValue(false);
    d->isReady = true;
    Refresh();
}

void QorCommand::UserControl_ReadProperties(QorPropertyBag &bag)
{
    d->isReady = false;
    letEnabled(readBool(bag, QStringLiteral("Enabled"), true));
    letCenterPicture(readBool(bag, QStringLiteral("CenterPicture"), true));
    letCenterText(readBool(bag, QStringLiteral("CenterText"), true));
    letMustDrawFocus(readBool(bag, QStringLiteral("MustDrawFocus"), true));
    letUseMask(readBool(bag, QStringLiteral("UseMask"), true));
    // The bag key is spelled with a small b, unlike the property CheckBox.
    // UserControl_WriteProperties uses the same spelling, and the two must stay alike for saved
    // values to be found.
    letCheckBox(readBool(bag, QStringLiteral("Checkbox"), false));
    letHandPointer(readBool(bag, QStringLiteral("HandPointer"), false));
    letCaption(readString(bag, QStringLiteral("Caption"), site().displayName(this)));
    letBackColor(readColor(bag, QStringLiteral("BackColor"), kButtonFace));
    letMaskColor(readColor(bag, QStringLiteral("MaskColor"), kButtonFace));
    letForeColor(readColor(bag, QStringLiteral("ForeColor"), kButtonText));
    letButtonType(readLong(bag, QStringLiteral("ButtonType"), WindowsXp));
    setFont_(readFont(bag, QStringLiteral("Font"), site().ambientFont(this)));
    setPicture(readPicture(bag, QStringLiteral("Picture")));
    letOfficeOverColor(readColor(bag, QStringLiteral("OfficeOverColor"), kHighlight));
    letBackStyle(readLong(bag, QStringLiteral("BackStyle"), 1));
    letValue(readBool(bag, QStringLiteral("Value"), false));
    // Hover messages depend on this step, which is taken when stored properties are read and not
    // in UserControl_InitProperties.
    attachSubclasser();
    // A value that did not convert took its default; the button is drawn whatever happened.
    d->isReady = true;
    Refresh();
}

// Keys and defaults must match those in UserControl_ReadProperties; a default changed on one side
// alone could make a stored button load differently. The 0 for ButtonType is WindowsXp.
void QorCommand::UserControl_WriteProperties(QorPropertyBag &bag)
{
    bag.WriteProperty(QStringLiteral("Enabled"), d->enabled, true);
    bag.WriteProperty(QStringLiteral("OfficeOverColor"), colorValue(d->officeOverColor), colorValue(kHighlight));
    bag.WriteProperty(QStringLiteral("CenterPicture"), d->centerPicture, true);
    bag.WriteProperty(QStringLiteral("CenterText"), d->centerText, true);
    bag.WriteProperty(QStringLiteral("MustDrawFocus"), d->mustDrawFocus, true);
    bag.WriteProperty(QStringLiteral("UseMask"), d->useMask, true);
    bag.WriteProperty(QStringLiteral("Checkbox"), d->checkBox, false);
    bag.WriteProperty(QStringLiteral("HandPointer"), d->handPointer, false);
    bag.WriteProperty(QStringLiteral("BackStyle"), d->backStyle, 1);
    bag.WriteProperty(QStringLiteral("Caption"), d->caption, site().displayName(this));
    bag.WriteProperty(QStringLiteral("Font"), QVariant::fromValue(font()), QVariant::fromValue(site().ambientFont(this)));
    bag.WriteProperty(QStringLiteral("Picture"), QVariant::fromValue(d->picture), QVariant::fromValue(QImage()));
    bag.WriteProperty(QStringLiteral("BackColor"), colorValue(d->backColor), colorValue(kButtonFace));
    bag.WriteProperty(QStringLiteral("MaskColor"), colorValue(d->maskColor), colorValue(kButtonFace));
    bag.WriteProperty(QStringLiteral("ForeColor"), colorValue(d->foreColor), colorValue(kButtonText));
    bag.WriteProperty(QStringLiteral("ButtonType"), d->buttonType, 0);
    bag.WriteProperty(QStringLiteral("Value"), d->value, false);
}

} // namespace QorXp
