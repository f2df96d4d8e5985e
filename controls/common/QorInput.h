#pragma once

#include "QorXpGlobal.h"

#include <QChar>
#include <QString>
#include <Qt>

#include <optional>

class QKeyEvent;
class QMouseEvent;

namespace QorXp {

// How every control reports mouse and keyboard input to its container: the button, shift
// and key numbers containers have always received, whatever toolkit sits underneath.

// One button: 1 left, 2 right, 4 middle, 0 any other.
QORXP_EXPORT qint16 buttonCode(Qt::MouseButton button);
// The buttons held, as a sum of the codes above.
QORXP_EXPORT qint16 buttonsCode(Qt::MouseButtons buttons);
// 1 Shift, 2 Ctrl, 4 Alt, added up.
QORXP_EXPORT qint16 shiftCode(Qt::KeyboardModifiers modifiers);
// The virtual-key number of a key (letters and digits as their upper-case character,
// F1 = 112, arrows 37..40 …); 0 for a key containers have no number for.
QORXP_EXPORT qint16 keyCode(const QKeyEvent *event);
// The character code a KeyPress reports, or -1 when the key gives no character below 256.
QORXP_EXPORT qint16 keyAscii(const QKeyEvent *event);
// The same for every character a key types, past 255 too. Containers count characters in the
// Windows-1252 set: a character it holds is its code there (the euro sign 128, the low double
// quote 132 …); any other is its UTF-16 code unit held in the 16 bits of a KeyAscii (units above
// 32767 read as negative numbers). None when the key types nothing. A character of two units
// reports its first.
QORXP_EXPORT std::optional<qint16> typedKeyAscii(const QKeyEvent *event);
// The KeyAscii of one character, and the character a KeyAscii stands for; the two undo each
// other for every character a key types.
QORXP_EXPORT qint16 characterCode(QChar c);
QORXP_EXPORT QChar characterOfCode(qint16 code);

// The access key a caption gives: the character after its first ampersand that is not part
// of a doubled pair. A caption without an ampersand, or ending in its first one, keeps the
// previous key; one whose ampersands are all doubled from the first on gives none.
QORXP_EXPORT QChar accessKeyOf(const QString &caption, QChar previous);

// The four arguments of MouseDown, MouseUp and MouseMove, read from one event. A press or
// release names the button that changed; a move names every button held.
struct QORXP_EXPORT QorMouseArgs {
    qint16 button = 0;
    qint16 shift = 0;
    float x = 0;
    float y = 0;

    QorMouseArgs() = default;
    QorMouseArgs(qint16 b, qint16 s, float xx, float yy)
        : button(b), shift(s), x(xx), y(yy)
    {
    }
    explicit QorMouseArgs(const QMouseEvent *event);
};

// The two arguments of KeyDown and KeyUp.
struct QORXP_EXPORT QorKeyArgs {
    qint16 keyCode = 0;
    qint16 shift = 0;

    explicit QorKeyArgs(const QKeyEvent *event);
};

} // namespace QorXp
