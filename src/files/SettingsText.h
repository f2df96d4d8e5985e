#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace Labrik {

// A settings file in the INI text QSettings reads and writes ("[Section]" lines, keys with %-escapes
// and '\' for '/', quoted and escaped values), held in memory. The file itself is then read with
// the bounded reader and written with the safe replacement, never by QSettings: QSettings opens a
// pipe or a device named like the file and waits, and writes through a link onto its target.
// Keys are "Section/name" as QSettings gives them (a key without a section lies in [General]; a
// slash at either end or doubled counts for nothing);
// only text values are understood, every other entry is kept as it stands.
class SettingsText
{
public:
    // Never fails: as in QSettings, a line that is no setting counts for nothing.
    static SettingsText fromText(const QByteArray &text);
    QByteArray toText() const;

    bool isEmpty() const { return m_values.isEmpty(); }
    QStringList allKeys() const { return m_values.keys(); }
    bool contains(const QString &key) const;
    // The text of a value; a list of several values reads as an empty text, as in QSettings.
    QString value(const QString &key, const QString &fallback = QString()) const;
    void setValue(const QString &key, const QString &value);
    // Removes the key and every key under it.
    void remove(const QString &keyOrGroup);

private:
    QMap<QString, QByteArray> m_values; // the value as it stands in the text
};

} // namespace Labrik
