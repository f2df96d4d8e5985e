#include "files/SettingsText.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <cctype>
#include <utility>

namespace Labrik {

namespace {

const QString GeneralSection = QStringLiteral("General");

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// As QSettings holds keys: no slash at either end, none doubled.
QString normalizedKey(const QString &key)
{
    QString result;
    for (const QChar c : key) {
        if (c == QLatin1Char('/') && (result.isEmpty() || result.endsWith(QLatin1Char('/'))))
            continue;
        result += c;
    }
    if (result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return result;
}

QString unescapedKey(QStringView text)
{
    QString key;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\')) {
            key += QLatin1Char('/');
        } else if (c == QLatin1Char('%')) {
            const bool wide = i + 1 < text.size() && text[i + 1] == QLatin1Char('U');
            const qsizetype digits = wide ? 4 : 2;
            const qsizetype from = i + (wide ? 2 : 1);
            bool ok = from + digits <= text.size();
            const uint code = ok ? text.mid(from, digits).toUInt(&ok, 16) : 0;
            if (ok) {
                key += QChar(char16_t(code));
                i = from + digits - 1;
            } else {
                key += c;
            }
        } else {
            key += c;
        }
    }
    return key;
}

QByteArray escapedKey(QStringView key)
{
    QByteArray text;
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        if (u == '/')
            text += '\\';
        else if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-' || u == '.')
            text += char(u);
        else if (u <= 0xFF)
            text += '%' + QByteArray::number(u, 16).toUpper().rightJustified(2, '0');
        else
            text += "%U" + QByteArray::number(u, 16).toUpper().rightJustified(4, '0');
    }
    return text;
}

// What QSettings skips before a line: a form feed or vertical tab is part of the line, so that a
// section header behind one is no header.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// True when the ';' at `at` is the first thing on its line of text, not the end of a setting's line.
bool startsItsLine(const QByteArray &data, qsizetype at)
{
    while (--at >= 0) {
        const char c = data[at];
        if (c == '\n' || c == '\r')
            return true;
        if (c != ' ' && c != '\t' && c != '\f' && c != '\v')
            return false;
    }
    return true;
}

// The next line of the text, split as QSettings splits it: any of "\n", "\r" or both ends a line
// outside quotes, a backslash takes the character after it (a line end too) into the line, and a
// ';' outside quotes ends the line. A line starting with ';' is a comment: those that stand on a
// line of their own go to `comments`. False at the end of the text. `equals` is the position of
// the first '=' outside quotes, or -1.
bool nextLine(const QByteArray &data, qsizetype &pos, qsizetype &start, qsizetype &length,
              qsizetype &equals, QList<QByteArray> *comments)
{
    const qsizetype size = data.size();
    bool quoted = false;
    equals = -1;
    start = pos;
    while (start < size && isBlank(data[start]))
        ++start;
    qsizetype i = start;
    while (i < size) {
        const char c = data[i++];
        if (c == '=') {
            if (!quoted && equals < 0)
                equals = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!quoted) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < size) {
                const char escaped = data[i++];
                if (i < size) {
                    const char next = data[i];
                    if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n'))
                        ++i;
                }
            }
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ';') {
            if (i == start + 1) {
                qsizetype end = i;
                while (end < size && data[end] != '\n' && data[end] != '\r')
                    ++end;
                if (startsItsLine(data, start))
                    comments->append(data.mid(start, end - start));
                i = end;
                while (i < size && isBlank(data[i]))
                    ++i;
                start = i;
            } else if (!quoted) {
                --i;
                break;
            }
        }
    }
    pos = i;
    length = i - start;
    return length > 0;
}

// True when the text, put on a line of its own, would run on into the next one: an open quote or a
// backslash with nothing after it. Only the last line of a text can be so.
bool runsOn(const QByteArray &text)
{
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        else if (text[i] == '\\' && ++i == text.size())
            return true;
    }
    return quoted;
}

// The end written after a line: LF, but CR after a backslash and a CR, which would take an LF as
// the rest of the line end it continues and run on into the next line.
char lineEndAfter(const QByteArray &text)
{
    bool escapedCr = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        escapedCr = false;
        if (text[i] == '\\' && ++i < text.size())
            escapedCr = text[i] == '\r';
    }
    return escapedCr ? '\r' : '\n';
}

// The items of a value as QSettings reads them: quotes group, a backslash escapes (an unknown
// escape counts for nothing, \x and octal escapes give a UTF-16 unit), a comma outside quotes
// separates the items of a list, blanks around an unquoted item go.
QStringList unescapedItems(const QByteArray &text, bool *isList)
{
    static const QByteArray plain("abfnrtv\"?'\\");
    static const QByteArray meant("\a\b\f\n\r\t\v\"?'\\");
    QStringList items;
    QString item;
    QStringDecoder decoder(QStringDecoder::Utf8);
    const qsizetype size = text.size();
    qsizetype i = 0;
    qsizetype chopLimit = 0;
    bool quoted = false;
    bool itemQuoted = false;
    bool cutShort = false; // the text ends inside an escape: what stands is taken as it is
    *isList = false;
    const auto skipBlanks = [&] {
        while (i < size && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        chopLimit = item.size();
    };
    const auto chopBlanks = [&] {
        while (item.size() > chopLimit && (item.back() == QLatin1Char(' ') || item.back() == QLatin1Char('\t')))
            item.chop(1);
    };
    skipBlanks();
    while (i < size && !cutShort) {
        const char c = text[i];
        if (c == '\\') {
            if (++i == size) {
                cutShort = true;
                break;
            }
            const char e = text[i++];
            const int base = e == 'x' ? 16 : (e >= '0' && e <= '7') ? 8 : 0;
            if (const qsizetype k = plain.indexOf(e); k >= 0) {
                item += QLatin1Char(meant[k]);
            } else if (base == 16 && i == size) {
                cutShort = true;
            } else if (base == 16 && hexValue(text[i]) < 0) {
                // "\x" without a digit counts for nothing
            } else if (base != 0) {
                char16_t code = base == 8 ? char16_t(e - '0') : 0;
                for (; i < size; ++i) {
                    const int digit = base == 16 ? hexValue(text[i]) : (text[i] >= '0' && text[i] <= '7') ? text[i] - '0' : -1;
                    if (digit < 0)
                        break;
                    code = char16_t(code * base + digit);
                }
                item += QChar(code);
                cutShort = i == size;
            } else if ((e == '\n' || e == '\r') && i < size && (text[i] == '\n' || text[i] == '\r') && text[i] != e) {
                ++i; // a line continued after "\r\n" or "\n\r"
            }
            chopLimit = item.size();
        } else if (c == '"') {
            ++i;
            itemQuoted = true;
            quoted = !quoted;
            if (!quoted)
                skipBlanks();
        } else if (c == ',' && !quoted) {
            if (!itemQuoted)
                chopBlanks();
            *isList = true;
            items << item;
            item.clear();
            itemQuoted = false;
            ++i;
            skipBlanks();
        } else {
            qsizetype end = i + 1;
            while (end < size && text[end] != '\\' && text[end] != '"' && text[end] != ',')
                ++end;
            item += decoder(QByteArrayView(text).sliced(i, end - i));
            i = end;
        }
    }
    if (!cutShort && !itemQuoted)
        chopBlanks();
    items << item;
    return items;
}

// A text as QSettings writes it in a value, so that it reads back unchanged here and there.
QByteArray escapedString(const QString &value)
{
    QByteArray text;
    bool needsQuotes = false;
    bool escapeNextHexDigit = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t u = value[i].unicode();
        const bool pair = QChar::isHighSurrogate(u) && i + 1 < value.size() && value[i + 1].isLowSurrogate();
        if (u == ';' || u == ',' || u == '=')
            needsQuotes = true;
        if (escapeNextHexDigit && u < 0x80 && hexValue(char(u)) >= 0) {
            text += "\\x" + QByteArray::number(u, 16);
            continue;
        }
        escapeNextHexDigit = false;
        static const QByteArray meant("\a\b\f\n\r\t\v\"\\", 9);
        static const QByteArray plain("abfnrtv\"\\");
        if (u == 0) {
            text += "\\0";
            escapeNextHexDigit = true;
        } else if (const qsizetype k = u < 0x80 ? meant.indexOf(char(u)) : -1; k >= 0) {
            text += '\\';
            text += plain[k];
        } else if (u <= 0x1F || u == 0xFEFF || (QChar::isSurrogate(u) && !pair)) {
            // A mark at the start of a value would be taken for a byte-order mark, and a lone half of
            // a pair has no UTF-8.
            text += "\\x" + QByteArray::number(u, 16);
            escapeNextHexDigit = true;
        } else if (pair) {
            text += value.mid(i++, 2).toUtf8();
        } else {
            text += QString(QChar(u)).toUtf8();
        }
    }
    if (needsQuotes || text.startsWith(' ') || text.endsWith(' '))
        text = '"' + text + '"';
    return text;
}

QByteArray escapedValue(const QString &value)
{
    return escapedString(value.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + value : value);
}

// A value that runs to the end of the text, written again so that it no longer runs on into
// what is written after it; it reads the same.
QByteArray closedValue(const QByteArray &value)
{
    bool isList = false;
    const QStringList items = unescapedItems(value, &isList);
    QByteArray text;
    for (qsizetype i = 0; i < items.size(); ++i)
        text += (i > 0 ? ", " : "") + escapedString(items[i]);
    return text;
}

} // namespace

SettingsText SettingsText::fromText(const QByteArray &bytes)
{
    SettingsText settings;
    const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QHash<QString, std::pair<qsizetype, qsizetype>> found; // the section and line of each key
    qsizetype section = 0;
    QList<QByteArray> comments;
    qsizetype pos = 0;
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype equals = -1;
    const auto add = [&](const QString &key, const QByteArray &text) {
        settings.m_sections[section].lines.append({key, text});
    };
    const bool marked = text.size() != bytes.size();
    bool firstLine = true;
    while (nextLine(text, pos, start, length, equals, &comments)) {
        for (const QByteArray &comment : std::as_const(comments))
            add(QString(), comment);
        comments.clear();
        const QByteArray line = text.mid(start, length);
        // QSettings reads the key of the first line with the byte-order mark still before it: blanks
        // between the mark and the key, on the same line, stay in the key, and a second mark too.
        const bool afterMark = marked && std::exchange(firstLine, false)
            && std::all_of(text.cbegin(), text.cbegin() + start, [](char c) { return c == ' ' || c == '\t'; });
        if (line.startsWith('[')) {
            const qsizetype end = line.indexOf(']');
            const QByteArray name = line.mid(1, end < 0 ? -1 : end - 1).trimmed();
            // "[General]" holds the keys without a section; "[%General]" is the section "General".
            QString prefix;
            if (name.compare("%general", Qt::CaseInsensitive) == 0)
                prefix = QString::fromLatin1(name.mid(1)) + QLatin1Char('/');
            else if (name.compare("general", Qt::CaseInsensitive) != 0)
                prefix = unescapedKey(QString::fromUtf8(name)) + QLatin1Char('/');
            section = settings.sectionNamed(prefix);
            continue;
        }
        QByteArray keyText;
        if (afterMark && equals >= 0) {
            // With the mark itself, which the decoding drops (and only the first mark).
            keyText = bytes.left(3 + equals);
            while (!keyText.isEmpty() && std::isspace(uchar(keyText.back())))
                keyText.chop(1);
        } else if (equals >= 0) {
            keyText = line.left(equals - start).trimmed();
        }
        const QString key = equals < 0 ? QString()
                                       : settings.m_sections[section].prefix + unescapedKey(QString::fromUtf8(keyText));
        if (key.isEmpty() || key != normalizedKey(key)) {
            add(QString(), line); // no setting, or one QSettings cannot look up
            continue;
        }
        // As in QSettings a key written twice counts once: QSettings reads the sections in the order
        // of their names, each one's lines in the order of the text, and the last one read counts.
        // The line that does not count goes.
        if (const auto earlier = found.constFind(key); earlier != found.cend()) {
            if (settings.m_sections[earlier->first].prefix > settings.m_sections[section].prefix)
                continue;
            settings.m_sections[earlier->first].lines[earlier->second] = Line();
        }
        QByteArray value = line.mid(equals - start + 1);
        if (runsOn(value))
            value = closedValue(value);
        found.insert(key, {section, settings.m_sections[section].lines.size()});
        add(key, value);
    }
    for (const QByteArray &comment : std::as_const(comments))
        add(QString(), comment);
    for (Section &s : settings.m_sections)
        s.lines.removeIf([](const Line &line) { return line.key.isEmpty() && line.text.isEmpty(); });
    return settings;
}

QByteArray SettingsText::toText() const
{
    const auto header = [](const QString &prefix) {
        if (prefix.isEmpty())
            return QByteArray("[General]\n");
        const QString name = prefix.chopped(1);
        QByteArray written = escapedKey(name);
        // A section spelt "General" in any letters would read back as the keys without a section:
        // the exact spelling goes as QSettings writes it, any other with its first letter as a code,
        // which both readers take back as that letter.
        if (written.compare("General", Qt::CaseInsensitive) == 0)
            written = name == GeneralSection ? QByteArray("%General")
                                             : '%' + QByteArray::number(uchar(written[0]), 16).toUpper() + written.mid(1);
        return '[' + written + "]\n";
    };
    QByteArray text;
    // A kept line that runs on into whatever follows it goes at the very end, in its section.
    const Line *last = nullptr;
    QString lastPrefix;
    for (const Section &section : m_sections) {
        QByteArray body;
        // The lines of [General] before its first key need no header: they stand at the top.
        bool headed = !section.prefix.isEmpty();
        for (const Line &line : section.lines) {
            if (line.key.isEmpty() && runsOn(line.text)) {
                last = &line;
                lastPrefix = section.prefix;
                continue;
            }
            if (!headed && !line.key.isEmpty()) {
                body += header(QString());
                headed = true;
            }
            if (!line.key.isEmpty())
                body += escapedKey(QStringView(line.key).mid(section.prefix.size())) + '=';
            body += line.text + lineEndAfter(line.text);
        }
        if (body.isEmpty())
            continue;
        if (!text.isEmpty())
            text += '\n';
        if (!section.prefix.isEmpty())
            body.prepend(header(section.prefix));
        text += body;
    }
    if (!last)
        return text;
    if (!text.isEmpty())
        text += '\n' + header(lastPrefix);
    else if (!lastPrefix.isEmpty())
        text += header(lastPrefix);
    // Without a line end, which would become part of it.
    return text + last->text;
}

bool SettingsText::isEmpty() const
{
    return std::all_of(m_sections.cbegin(), m_sections.cend(), [](const Section &s) { return s.lines.isEmpty(); });
}

QStringList SettingsText::allKeys() const
{
    QStringList keys;
    for (const Section &section : m_sections)
        for (const Line &line : section.lines)
            if (!line.key.isEmpty())
                keys << line.key;
    keys.sort();
    return keys;
}

SettingsText::Line *SettingsText::find(const QString &key)
{
    for (Section &section : m_sections)
        for (Line &line : section.lines)
            if (!line.key.isEmpty() && line.key == key)
                return &line;
    return nullptr;
}

const SettingsText::Line *SettingsText::find(const QString &key) const
{
    return const_cast<SettingsText *>(this)->find(key);
}

qsizetype SettingsText::sectionNamed(const QString &prefix)
{
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        if (m_sections[i].prefix == prefix)
            return i;
    m_sections.append({prefix, {}});
    return m_sections.size() - 1;
}

// A new key goes to the deepest section it lies under, else to one named after its first part.
SettingsText::Section &SettingsText::sectionFor(const QString &key)
{
    Section *best = &m_sections.first();
    for (Section &section : m_sections)
        if (section.prefix.size() > best->prefix.size() && key.startsWith(section.prefix))
            best = &section;
    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    if (best->prefix.isEmpty() && slash >= 0)
        return m_sections[sectionNamed(key.left(slash + 1))];
    return *best;
}

bool SettingsText::contains(const QString &key) const
{
    return find(normalizedKey(key)) != nullptr;
}

QString SettingsText::value(const QString &key, const QString &fallback) const
{
    const Line *line = find(normalizedKey(key));
    if (!line)
        return fallback;
    bool isList = false;
    const QString item = unescapedItems(line->text, &isList).first();
    if (isList)
        return QString();
    if (item.startsWith(QLatin1String("@@")))
        return item.mid(1);
    if (item.startsWith(QLatin1String("@String(")) && item.endsWith(QLatin1Char(')')))
        return item.mid(8, item.size() - 9);
    return item;
}

void SettingsText::setValue(const QString &key, const QString &value)
{
    const QString name = normalizedKey(key);
    if (name.isEmpty())
        return;
    if (Line *line = find(name))
        line->text = escapedValue(value);
    else
        sectionFor(name).lines.append({name, escapedValue(value)});
}

void SettingsText::remove(const QString &keyOrGroup)
{
    const QString name = normalizedKey(keyOrGroup);
    const QString under = name + QLatin1Char('/');
    for (Section &section : m_sections)
        section.lines.removeIf([&](const Line &line) {
            return !line.key.isEmpty() && (line.key == name || line.key.startsWith(under));
        });
}

} // namespace Labrik
