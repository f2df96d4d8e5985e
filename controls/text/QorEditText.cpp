/*
 * Converts text and character positions between the one-character line break of the edit widget
 * and the CR LF of the interface, and holds the box's rules for key filtering, length limits,
 * indenting and word search. The functions keep no state; both index conversions take the widget's
 * text, because they count the breaks in it.
 */
#include "QorEditText.h"
#include "QorInput.h"

namespace QorXp::EditText {

namespace {
constexpr QChar kBreak = QLatin1Char('\n');
constexpr QChar kCr = QLatin1Char('\r');
} // namespace

QString toBoxText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == kCr) {
            // The LF of a CR LF pair is skipped, so the pair yields one break and "a\r\nb" becomes
            // "a\nb".
            if (i + 1 < text.size() && text.at(i + 1) == kBreak)
                ++i;
            out += kBreak;
        } else {
            out += c;
        }
    }
    return out;
}

QString toInterfaceText(const QString &boxText)
{
    QString out = boxText;
    out.replace(kBreak, QLatin1String("\r\n"));
    return out;
}

int toInterfaceIndex(const QString &boxText, int boxIndex)
{
    if (boxIndex <= 0)
        return boxIndex;
    // In "a\nb" index 2 has one break before it and becomes 3; an index past the end is first cut
    // to the length.
    const int end = int(std::min<qsizetype>(boxIndex, boxText.size()));
    int breaks = 0;
    for (int i = 0; i < end; ++i)
        if (boxText.at(i) == kBreak)
            ++breaks;
    return end + breaks;
}

int toBoxIndex(const QString &boxText, int interfaceIndex)
{
    if (interfaceIndex <= 0)
        return interfaceIndex;
    int w = 0;
    for (int i = 0; i < boxText.size(); ++i) {
        const int step = boxText.at(i) == kBreak ? 2 : 1;
        // For "a\nb" the break covers interface positions 1 and 2, so both return 1, and 3 returns
        // 2.
        if (interfaceIndex < w + step)
            return i;
        w += step;
    }
    return int(boxText.size());
}

bool filterRefuses(qint16 keyAscii, bool filter, const QString &allow, const QString &forbid)
{
    switch (keyAscii) {
    case 8:
    case 13:
    case 3:
    case 24:
    case 22:
        return false;
    default:
        break;
    }
    if (!filter)
        return false;
    // The whole 16-bit code: a character past the first 256 is tested like any other.
    const QChar c = characterOfCode(keyAscii);
    // forbid is tested first, so a character in both lists is refused.
    if (!forbid.isEmpty() && forbid.contains(c, Qt::CaseInsensitive))
        return true;
    return !allow.isEmpty() && !allow.contains(c, Qt::CaseInsensitive);
}

int fittingLength(const QString &insertion, int room, bool breaksCountTwo)
{
    int used = 0;
    qsizetype n = 0;
    while (n < insertion.size()) {
        const QChar c = insertion.at(n);
        const int units = c.isHighSurrogate() && n + 1 < insertion.size() ? 2 : 1;
        const int weight = breaksCountTwo && c == kBreak ? 2 : units;
        // With room 2 and breaks counted double, "a\nb" stops after the a: 1 + 2 exceeds 2.
        if (used + weight > room)
            break;
        used += weight;
        n += units;
    }
    return int(n);
}

QStringList indentLines(const QStringList &lines)
{
    QStringList out;
    out.reserve(lines.size());
    for (const QString &line : lines)
        out << QLatin1Char('\t') + line;
    return out;
}

QStringList unindentLines(const QStringList &lines, int tabSize)
{
    QStringList out;
    out.reserve(lines.size());
    for (QString line : lines) {
        if (line.startsWith(QLatin1Char('\t'))) {
            line.remove(0, 1);
        } else {
            for (int n = 0; n < tabSize && line.startsWith(QLatin1Char(' ')); ++n)
                line.remove(0, 1);
        }
        out << line;
    }
    return out;
}

bool isWordCharacter(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_';
}

QString wordAt(const QString &text, int index, qint32 &start, qint32 &length)
{
    const auto wordAtIndex = [&text](int i) { return i >= 0 && i < text.size() && isWordCharacter(text.at(i)); };
    int i = index;
    start = index;
    while (start >= 0 && wordAtIndex(start))
        --start;
    ++start;
    while (i <= text.size() && wordAtIndex(i))
        ++i;
    // On a character outside a word i stays at index while start is one past it, so the difference
    // is -1 and is raised to 0.
    length = std::max(0, i - start);
    return text.mid(start, length);
}

} // namespace QorXp::EditText
