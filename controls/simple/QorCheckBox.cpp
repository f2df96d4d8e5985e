/*
 * Draws a check box from a strip of eight 13 x 13 pictures painted in code, and manages its value.
 * The strip is built once and shared; drawCell copies one cell of it to the canvas. Mouse input
 * arrives in press and release, and release flips the value through letValue, where a Changed
 * handler can alter or refuse it. Creating and loading use letValue as well, so they also raise
 * Changed.
 */
#include "QorCheckBox.h"

#include "QorModuleApi.h"

#include <QPainter>

#include <cmath>

namespace QorXp {

QObject *createQorCheckBox(QWidget *parent)
{
    return new QorCheckBox(parent);
}

namespace {


// Colour along the diagonal x + y of a cell: from a at (1, 1) through b at (11, 1) to c at (11, 11).
QRgb diagonal(quint32 a, quint32 b, quint32 c, int x, int y)
{
    // Both halves meet at b when s is 12. Halfway along the first, at s = 7, t is 0.5, and reds of
    // 221 and 240 give 230.5, rounded to 231. Coordinates must stay within 1 to 11, or t leaves 0
    // to 1.
    const int s = x + y; // 2 .. 22
    const QRgb from = toQRgb(s <= 12 ? a : b), to = toQRgb(s <= 12 ? b : c);
    const double t = s <= 12 ? (s - 2) / 10.0 : (s - 12) / 10.0;
    const auto mix = [t](int p, int q) { return int(std::lround(p + (q - p) * t)); };
    return qRgb(mix(qRed(from), qRed(to)), mix(qGreen(from), qGreen(to)), mix(qBlue(from), qBlue(to)));
}

QImage makeGlyphStrip()
{
    QImage strip(104, 13, QImage::Format_RGB32);
    // Top row of the tick in each of its seven columns. With three pixels per column it covers
    // rows 3 to 9, so it stays inside the plain inner square of the hover cells.
    const int markTop[7] = {5, 6, 7, 6, 5, 4, 3};
    // The cell number is the state plus 4 when checked: checked and hovered is cell 5, which
    // starts at x = 65.
    for (int cell = 0; cell < 8; ++cell) {
        const int kind = cell % 4; // 0 normal, 1 hover, 2 pressed, 3 disabled
        const bool checked = cell >= 4;
        for (int y = 0; y < 13; ++y) {
            for (int x = 0; x < 13; ++x) {
                QRgb p;
                // The frame takes rows and columns 0 and 12, which keeps diagonal within its valid
                // range.
                if (x == 0 || y == 0 || x == 12 || y == 12)
                    p = toQRgb(kind == 3 ? 0xBBC8CA : 0x80511C);
                else if (kind == 0)
                    p = diagonal(0xDADCDD, 0xECF1F0, 0xFFFFFE, x, y);
                else if (kind == 1)
                    p = (x >= 3 && x <= 9 && y >= 3 && y <= 9) ? toQRgb(checked ? 0xF6F8F8 : 0xE2E7E7)
                                                               : diagonal(0xCFF1FE, 0x65C8FA, 0x30B2F7, x, y);
                else if (kind == 2)
                    p = diagonal(0xA8B0AF, 0xC3D0D0, 0xDDEFF0, x, y);
                else
                    p = toQRgb(0xFFFFFF);
                strip.setPixel(13 * cell + x, y, p);
            }
        }
        // Drawn after the cell's background, which would otherwise overwrite it.
        if (checked) {
            const QRgb mark = toQRgb(kind == 2 ? 0x1A871C : kind == 3 ? 0xBBC8CA : 0x21A121);
            for (int i = 0; i < 7; ++i)
                for (int j = 0; j < 3; ++j)
                    strip.setPixel(13 * cell + 3 + i, markTop[i] + j, mark);
        }
    }
    return strip;
}

} // namespace

const QImage &QorCheckBox::glyphStrip()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QImage strip = makeGlyphStrip();
    return strip;
}

QorCheckBox::QorCheckBox(QWidget *parent)
    : QorGlyphButton(parent)
{
    setObjectName(QStringLiteral("QorCheckBox"));
    setWindowBackColor(0xEDF2F2);
    resize(1680 / 15, 225 / 15);
}

QorCheckBox::~QorCheckBox() = default;

void QorCheckBox::drawCell(int cell)
{
    QPainter p(&canvas());
    p.setCompositionMode(QPainter::CompositionMode_Source);
    // Cell must be 0 to 7; the source rectangle for 5 is x 65 to 77. Source mode replaces what was
    // on the canvas, so the previous state does not show through.
    p.drawImage(QPoint(0, glyphTop()), glyphStrip(), QRect(13 * cell, 0, 13, 13));
}

void QorCheckBox::setFont_(const QFont &value)
{
    setFont(value);
    UserControl_Resize();
    notifyChanged(QStringLiteral("Font"));
}

void QorCheckBox::letBackStyle(qint32 value)
{
    storeBackStyle(value);
    notifyChanged(QStringLiteral("BackStyle"));
    Refresh();
}

// The value is a reference so that a Changed handler can replace it before it is stored; callers
// therefore need a variable, not a constant. A cancel leaves the old value and sends no
// notification. Setting the present value again still raises Changed.
void QorCheckBox::letValue(qint32 &value)
{
    bool cancel = false;
    Q_EMIT Changed(value, cancel);
    if (cancel)
        return;
    storeValue(value);
    notifyChanged(QStringLiteral("Value"));
}

void QorCheckBox::press(QorMouseArgs a)
{
    Q_EMIT MouseDown(a.button, a.shift, a.x, a.y);
    // Tested after the signal, so a handler that changes the button or disables the control in
    // MouseDown decides whether this refresh happens.
    if (a.button != 2 && Enabled())
        Refresh();
}

void QorCheckBox::release(QorMouseArgs a)
{
    Q_EMIT MouseUp(a.button, a.shift, a.x, a.y);
    if (a.button == 2 || !Enabled())
        return;
    // Only 1 turns into 0; 0 and any other stored value, such as 2, turn into 1.
    qint32 next = Value() == 1 ? 0 : 1;
    letValue(next);
    // Sent even when the handler refused the change, with the coordinates as the MouseUp handler
    // left them.
    Q_EMIT MouseMove(a.button, a.shift, a.x, a.y);
}

void QorCheckBox::UserControl_InitProperties()
{
    letEnabled(true);
    qint32 zero = 0;
    letValue(zero);
    letCaption(site().displayName(this));
    setFont_(site().ambientFont(this));
    letBackColor(site().ambientBackColor());
    letForeColor(site().ambientForeColor());
    letBackStyle(1);
}

void QorCheckBox::UserControl_ReadProperties(QorPropertyBag &bag)
{
    letBackStyle(readLong(bag, QStringLiteral("BackStyle"), 1));
    letEnabled(readBool(bag, QStringLiteral("Enabled"), true));
    qint32 value = readLong(bag, QStringLiteral("Value"), 0);
    // A handler that cancels during loading keeps the value the control had before.
    letValue(value);
    letCaption(readString(bag, QStringLiteral("Caption"), site().displayName(this)));
    setFont_(readFont(bag, QStringLiteral("Font"), site().ambientFont(this)));
    letBackColor(readColor(bag, QStringLiteral("BackColor"), site().ambientBackColor()));
    letForeColor(readColor(bag, QStringLiteral("ForeColor"), site().ambientForeColor()));
    attachSubclasser();
}

// Each default repeats the one used for reading. Where it comes from the container, it is the
// container's setting at the moment of saving.
void QorCheckBox::UserControl_WriteProperties(QorPropertyBag &bag)
{
    bag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
    bag.WriteProperty(QStringLiteral("Value"), Value(), 0);
    bag.WriteProperty(QStringLiteral("Caption"), Caption(), site().displayName(this));
    bag.WriteProperty(QStringLiteral("Font"), QVariant::fromValue(font()), QVariant::fromValue(site().ambientFont(this)));
    bag.WriteProperty(QStringLiteral("BackColor"), colorValue(BackColor()), colorValue(site().ambientBackColor()));
    bag.WriteProperty(QStringLiteral("BackStyle"), BackStyle(), 1);
    bag.WriteProperty(QStringLiteral("ForeColor"), colorValue(ForeColor()), colorValue(site().ambientForeColor()));
}

} // namespace QorXp
