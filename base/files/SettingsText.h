#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace Labrik {

// A settings file in the INI text QSettings reads and writes ("[Section]" lines, keys with %-escapes
// and '\' for '/', quoted and escaped values), held in memory. The file itself is then read with
// the bounded reader and written with the safe replacement, never by QSettings: QSettings opens a
// pipe or a device named like the file and waits, and writes through a link onto its target.
// The text is split into lines and read as QSettings reads it: a byte-order mark, line ends of
// any kind, a backslash continuing a line, a quoted value over several lines.
// Keys are "Section/name" as QSettings gives them (a key without a section lies in [General]); a
// key QSettings cannot look up (a slash at either end or doubled) counts for nothing. Only text
// values are understood; every other entry, and every line that is no setting (comments, lines
// QSettings cannot read), is kept as it stands and written back in its section.
class SettingsText
{
public:
    // Never fails: as in QSettings, a line that is no setting counts for nothing.
    static SettingsText fromText(const QByteArray &text);
    QByteArray toText() const;

    // True when there is nothing to write: no setting and no kept line.
    bool isEmpty() const;
    QStringList allKeys() const;
    bool contains(const QString &key) const;
    // The text of a value; a list of several values reads as an empty text, as in QSettings.
    QString value(const QString &key, const QString &fallback = QString()) const;
    void setValue(const QString &key, const QString &value);
    // Removes the key and every key under it; kept lines stay.
    void remove(const QString &keyOrGroup);

private:
    struct Line {
        QString key;     // empty: a line kept as it stands
        QByteArray text; // the value as it stands in the text, or the whole kept line
    };
    struct Section {
        QString prefix; // what QSettings puts before the keys of the section: "" or "name/"
        QList<Line> lines;
    };

    Line *find(const QString &key);
    const Line *find(const QString &key) const;
    Section &sectionFor(const QString &key);
    // The index of the section, added at the end when there is none yet.
    qsizetype sectionNamed(const QString &prefix);

    QList<Section> m_sections{Section{}}; // in the order of the text; [General] comes first
};

} // namespace Labrik
