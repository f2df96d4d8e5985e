#include "files/SettingsText.h"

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

// The items of a value: quotes group, a backslash escapes, a comma outside quotes separates items
// and a semicolon outside quotes starts a comment.
QStringList unescapedItems(const QByteArray &text)
{
    QList<QByteArray> items(1);
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '\\' && i + 1 < text.size()) {
            const char e = text[++i];
            static const QByteArray plain("abfnrtv\"'?\\");
            static const QByteArray meant("\a\b\f\n\r\t\v\"'?\\", 11);
            if (const qsizetype k = plain.indexOf(e); k >= 0) {
                items.last() += meant[k];
            } else if (e == 'x') {
                uint code = 0;
                while (i + 1 < text.size() && hexValue(text[i + 1]) >= 0)
                    code = (code << 4 | uint(hexValue(text[++i]))) & 0xFF;
                items.last() += char(code);
            } else if (e >= '0' && e <= '7') {
                uint code = uint(e - '0');
                while (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '7')
                    code = (code << 3 | uint(text[++i] - '0')) & 0xFF;
                items.last() += char(code);
            } else {
                items.last() += e;
            }
        } else if (!quoted && c == ',') {
            items.append(QByteArray());
        } else if (!quoted && c == ';') {
            break;
        } else if (!quoted && (c == ' ' || c == '\t') && items.last().isEmpty()) {
            continue; // blanks before an item
        } else {
            items.last() += c;
        }
    }
    QStringList result;
    for (const QByteArray &item : items)
        result << QString::fromUtf8(item);
    if (result.size() > 1)
        for (QString &item : result)
            item = item.trimmed();
    return result;
}

QByteArray escapedValue(const QString &value)
{
    const QByteArray bytes = (value.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + value : value).toUtf8();
    QByteArray text;
    bool needsQuotes = false;
    bool escapeNextHexDigit = false;
    for (const char c : bytes) {
        const auto u = uchar(c);
        if (c == ';' || c == ',' || c == '=')
            needsQuotes = true;
        if (escapeNextHexDigit && hexValue(c) >= 0) {
            text += "\\x" + QByteArray::number(u, 16);
            continue;
        }
        escapeNextHexDigit = false;
        static const QByteArray meant("\a\b\f\n\r\t\v\"\\", 9);
        static const QByteArray plain("abfnrtv\"\\");
        if (c == '\0') {
            text += "\\0";
            escapeNextHexDigit = true;
        } else if (const qsizetype k = meant.indexOf(c); k >= 0) {
            text += '\\';
            text += plain[k];
        } else if (u <= 0x1F) {
            text += "\\x" + QByteArray::number(u, 16);
            escapeNextHexDigit = true;
        } else {
            text += c;
        }
    }
    if (needsQuotes || text.startsWith(' ') || text.endsWith(' '))
        text = '"' + text + '"';
    return text;
}

} // namespace

SettingsText SettingsText::fromText(const QByteArray &text)
{
    SettingsText settings;
    QString section;
    for (QByteArray line : text.split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            const qsizetype end = line.indexOf(']');
            const QString name = QString::fromUtf8(line.mid(1, end < 0 ? -1 : end - 1)).trimmed();
            // "[General]" holds the keys without a section; "[%General]" is the section "General".
            if (name.compare(GeneralSection, Qt::CaseInsensitive) == 0)
                section.clear();
            else if (name == QLatin1Char('%') + GeneralSection)
                section = GeneralSection;
            else
                section = unescapedKey(name);
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0)
            continue;
        const QString key = normalizedKey(section + QLatin1Char('/') + unescapedKey(QString::fromUtf8(line.left(equals).trimmed())));
        if (!key.isEmpty())
            settings.m_values.insert(key, line.mid(equals + 1).trimmed());
    }
    return settings;
}

QByteArray SettingsText::toText() const
{
    QMap<QString, QByteArray> sections; // the keys without a section under the empty name
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        const QString section = slash < 0 ? QString() : it.key().left(slash);
        const QString name = slash < 0 ? it.key() : it.key().mid(slash + 1);
        sections[section] += escapedKey(name) + '=' + it.value() + '\n';
    }
    QByteArray text;
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
        if (!text.isEmpty())
            text += '\n';
        QByteArray name = it.key().isEmpty() ? QByteArray("General") : escapedKey(it.key());
        // A section spelt "General" in any letters would read back as the keys without a section:
        // the exact spelling goes as QSettings writes it, any other with its first letter as a code,
        // which both readers take back as that letter.
        if (!it.key().isEmpty() && name.compare("General", Qt::CaseInsensitive) == 0)
            name = it.key() == GeneralSection ? QByteArray("%General")
                                              : '%' + QByteArray::number(uchar(name[0]), 16).toUpper() + name.mid(1);
        text += '[' + name + "]\n" + it.value();
    }
    return text;
}

bool SettingsText::contains(const QString &key) const
{
    return m_values.contains(normalizedKey(key));
}

QString SettingsText::value(const QString &key, const QString &fallback) const
{
    const auto it = m_values.constFind(normalizedKey(key));
    if (it == m_values.cend())
        return fallback;
    const QStringList items = unescapedItems(*it);
    if (items.size() != 1)
        return QString();
    const QString &item = items.first();
    if (item.startsWith(QLatin1String("@@")))
        return item.mid(1);
    if (item.startsWith(QLatin1String("@String(")) && item.endsWith(QLatin1Char(')')))
        return item.mid(8, item.size() - 9);
    return item;
}

void SettingsText::setValue(const QString &key, const QString &value)
{
    const QString name = normalizedKey(key);
    if (!name.isEmpty())
        m_values.insert(name, escapedValue(value));
}

void SettingsText::remove(const QString &keyOrGroup)
{
    const QString name = normalizedKey(keyOrGroup);
    const QString under = name + QLatin1Char('/');
    m_values.removeIf([&](const auto &entry) { return entry.key() == name || entry.key().startsWith(under); });
}

} // namespace Labrik
