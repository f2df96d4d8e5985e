#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace Labrik {

// The "[Section]" / "key=value" text of the program settings and of the update reply, read in
// memory. Keys are "Section/key"; names compare without regard to case, as the INI files of the
// other platform did. Lines starting with ';' or '#' are comments.
struct IniText {
    QHash<QString, QString> values; // key in lower case

    QString value(const QString &section, const QString &key) const;
    bool contains(const QString &section, const QString &key) const;
};

// False with the reason ("line 3 is not a setting", "the text is not UTF-8") when the text is not
// an INI text; a reader must never take a damaged file for an empty one.
bool parseIniText(const QByteArray &text, IniText *ini, QString *error);

} // namespace Labrik
