/*
 * Turns Qt mouse and key events into 16-bit codes. The QorMouseArgs and QorKeyArgs constructors
 * build on the button, shift and key functions, while typed text goes through typedKeyAscii to
 * characterCode, and keyAscii narrows that result. characterOfCode reads the same table in the
 * other direction. Nothing is remembered between calls, so accessKeyOf gets the previous key from
 * its caller.
 */
#include "QorInput.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace QorXp {

qint16 buttonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

qint16 buttonsCode(Qt::MouseButtons b)
{
    return qint16((b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0));
}

qint16 shiftCode(Qt::KeyboardModifiers m)
{
    return qint16((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0));
}

qint16 keyCode(const QKeyEvent *e)
{
    const int k = e->key();
    // Qt numbers these keys by their ASCII codes, so the value passes through unchanged.
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return qint16(k);
    // Relies on Qt numbering the function keys consecutively: F5 gives 112 + 4 = 116.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return qint16(112 + (k - Qt::Key_F1));
    switch (k) {
    case Qt::Key_Space:
        return 32;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        return 0;
    }
}

qint16 keyAscii(const QKeyEvent *e)
{
    const std::optional<qint16> code = typedKeyAscii(e);
    // The unsigned cast matters: a unit above 32767 is negative as qint16 and would otherwise pass
    // the test for being below 256.
    return code && quint16(*code) < 256 ? *code : qint16(-1);
}

std::optional<qint16> typedKeyAscii(const QKeyEvent *e)
{
    // Delete is not a character key, though some keyboards give it the DEL code as text.
    if (e->key() == Qt::Key_Delete)
        return std::nullopt;
    // Ctrl with a letter types the control code (Ctrl+A 1 … Ctrl+Z 26), whatever text the
    // toolkit puts in the event; with Alt too it is a character of the layout instead.
    const Qt::KeyboardModifiers m = e->modifiers();
    if ((m & Qt::ControlModifier) && !(m & Qt::AltModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
        return qint16(e->key() - Qt::Key_A + 1);
    // Qt reports Shift+Tab as Backtab, so both keys must give 9.
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
        return 9;
    const QString text = e->text();
    if (text.isEmpty())
        return std::nullopt;
    return characterCode(text.at(0));
}

namespace {
// Codes 128 to 159 of Windows-1252; 0 where the set leaves the code unused.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
} // namespace

qint16 characterCode(QChar c)
{
    const char16_t u = c.unicode();
    // Besides saving the search, this keeps U+0000 from matching an unused 0 entry, which would
    // return 129.
    if (u >= 0x100) {
        for (int i = 0; i < 32; ++i) {
            // U+0160 sits at index 10 and so becomes 138.
            if (kCp1252High[i] == u)
                return qint16(128 + i);
        }
    }
    return qint16(u);
}

QChar characterOfCode(qint16 code)
{
    // Undoes the sign of large units: -255 becomes 65281, U+FF01, again.
    const quint16 unit = quint16(code);
    if (unit >= 128 && unit < 160 && kCp1252High[unit - 128] != 0)
        return QChar(kCp1252High[unit - 128]);
    return QChar(unit);
}

QChar accessKeyOf(const QString &c, QChar previous)
{
    qsizetype pos = c.indexOf(QLatin1Char('&'));
    if (pos < 0 || pos == c.size() - 1)
        return previous;
    // On each pass pos is an ampersand with a character after it, so reading pos + 1 stays in
    // range.
    for (;;) {
        const QChar next = c.at(pos + 1);
        if (next != QLatin1Char('&'))
            return next;
        // Skips both halves of the pair: "A&&B&C" resumes at index 3, finds the ampersand at 4 and
        // returns C.
        pos = c.indexOf(QLatin1Char('&'), pos + 2);
        if (pos < 0 || pos == c.size() - 1)
            return QChar();
    }
}

// Qt gives no single button for a move, hence buttons() there.
QorMouseArgs::QorMouseArgs(const QMouseEvent *e)
    : button(e->type() == QEvent::MouseMove ? buttonsCode(e->buttons()) : buttonCode(e->button()))
    , shift(shiftCode(e->modifiers()))
    , x(float(e->position().x()))
    , y(float(e->position().y()))
{
}

// The member keyCode hides the function of that name, so the call needs its namespace.
QorKeyArgs::QorKeyArgs(const QKeyEvent *e)
    : keyCode(QorXp::keyCode(e))
    , shift(shiftCode(e->modifiers()))
{
}

} // namespace QorXp
