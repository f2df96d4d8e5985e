#pragma once

#include "QorXpGlobal.h"

#include <QString>
#include <QStringList>

namespace QorXp {

// Text rules of the text box that need no window: the two spellings of a line break, the
// character filter, block indenting and word boundaries.
//
// Containers see every line break of the multi-line box as CR LF, two characters, and
// count character positions in that spelling. The edit widget underneath keeps one
// character per break. A CR LF, a lone CR and a lone LF handed to the box all become one
// break.
namespace EditText {

// Any CR LF, lone CR or lone LF as the widget's single break character.
QORXP_EXPORT QString toBoxText(const QString &text);
// The widget's text as containers see it: every break as CR LF.
QORXP_EXPORT QString toInterfaceText(const QString &boxText);
// A position in the widget's text as a position in the CR LF text.
QORXP_EXPORT int toInterfaceIndex(const QString &boxText, int boxIndex);
// A position in the CR LF text as a position in the widget's text. A position between the
// CR and the LF of a break is taken as the break itself; positions past the end give the end.
QORXP_EXPORT int toBoxIndex(const QString &boxText, int interfaceIndex);

// Whether the filter refuses a typed character. Backspace, Enter and the clipboard codes
// (Ctrl+C, Ctrl+V, Ctrl+X) always pass; a character in forbid is refused, and so is one
// missing from a non-empty allow list. Letters match without regard to case.
QORXP_EXPORT bool filterRefuses(qint16 keyAscii, bool filter, const QString &allow, const QString &forbid);

// How many characters from the start of an insertion fit in room characters of a length
// limit. With breaksCountTwo a line break of the widget counts as the CR LF containers see;
// neither a break nor a character of two UTF-16 units is ever cut in half.
QORXP_EXPORT int fittingLength(const QString &insertion, int room, bool breaksCountTwo);

// One tab put in front of each line.
QORXP_EXPORT QStringList indentLines(const QStringList &lines);
// Each line less one leading tab, or else less up to tabSize leading spaces.
QORXP_EXPORT QStringList unindentLines(const QStringList &lines, int tabSize);

// Letters A to Z in either case, digits and the underscore.
QORXP_EXPORT bool isWordCharacter(QChar c);
// The run of word characters around index; start and length are set to where it lies.
// Over a character that is no word character the result is empty with start one past it.
QORXP_EXPORT QString wordAt(const QString &text, int index, qint32 &start, qint32 &length);

} // namespace EditText
} // namespace QorXp
