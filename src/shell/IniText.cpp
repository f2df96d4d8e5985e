/*
 * Turns UTF-8 bytes into a flat hash of settings and answers lookups in it. The parser builds its
 * result in a local object and moves it to the caller only after the last line has passed, so a
 * refused text leaves the caller's earlier values as they were. Parsing and lookup share one key
 * builder, which is what makes names match regardless of case.
 */
#include "shell/IniText.h"

#include <QStringDecoder>

namespace Labrik {

namespace {
QString iniKey(const QString &section, const QString &key)
{
    return (section + QLatin1Char('/') + key).toLower();
}
} // namespace

// A missing setting gives an empty string, just as "key=" does; contains() tells the two apart.
QString IniText::value(const QString &section, const QString &key) const
{
    return values.value(iniKey(section, key));
}

bool IniText::contains(const QString &section, const QString &key) const
{
    return values.contains(iniKey(section, key));
}

bool parseIniText(const QByteArray &text, IniText *ini, QString *error)
{
    // Stateless makes a multi-byte character cut off at the end an error instead of input held
    // back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(text);
    if (utf8.hasError()) {
        *error = QStringLiteral("the text is not UTF-8");
        return false;
    }
    if (decoded.startsWith(QChar(0xFEFF)))
        decoded.remove(0, 1);
    IniText result;
    QString section;
    int lineNumber = 0;
    for (QStringView line : QStringView(decoded).split(QLatin1Char('\n'))) {
        ++lineNumber;
        // Trimming also drops the '\r' of a CRLF ending, which the control character test below
        // would otherwise refuse.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        const bool control = std::any_of(line.begin(), line.end(), [](QChar c) {
            return c.unicode() < 0x20 && c != QLatin1Char('\t');
        });
        if (control) {
            *error = QStringLiteral("line %1 holds a control character").arg(lineNumber);
            return false;
        }
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']')) || line.size() < 3) {
                *error = QStringLiteral("line %1 is not a section name").arg(lineNumber);
                return false;
            }
            section = line.mid(1, line.size() - 2).trimmed().toString();
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Only the first '=' splits: "a=b=c" gives key "a" and value "b=c", while "=5" is refused.
        if (equals <= 0 || section.isEmpty()) {
            *error = QStringLiteral("line %1 is not a setting").arg(lineNumber);
            return false;
        }
        // The first of two equal keys counts, as in the usual INI readers.
        const QString key = iniKey(section, line.left(equals).trimmed().toString());
        if (!result.values.contains(key))
            result.values.insert(key, line.mid(equals + 1).trimmed().toString());
    }
    *ini = std::move(result);
    return true;
}

} // namespace Labrik
