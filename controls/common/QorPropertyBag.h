#pragma once

#include "QorXpGlobal.h"

#include <QFont>
#include <QImage>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QVariant>

namespace QorXp {

// What a container hands a control to save and restore its design-time properties.
class QORXP_EXPORT QorPropertyBag
{
public:
    virtual ~QorPropertyBag();
    // Keys are matched without regard to case; a missing key yields def.
    virtual QVariant ReadProperty(const QString &key, const QVariant &def) = 0;
    // Stores the entry only when value differs from def; an equal value removes it.
    virtual void WriteProperty(const QString &key, const QVariant &value, const QVariant &def) = 0;
};

// The text form of a picture in a JSON design; empty for no picture.
QORXP_EXPORT QString pictureText(const QImage &picture);

// Whether two bag values are the same for the write-when-different rule.
QORXP_EXPORT bool bagValuesEqual(const QVariant &a, const QVariant &b);

// An in-memory bag that reads and writes the JSON form of window designs.
class QORXP_EXPORT QorMemoryPropertyBag : public QorPropertyBag
{
public:
    QVariant ReadProperty(const QString &key, const QVariant &def) override;
    void WriteProperty(const QString &key, const QVariant &value, const QVariant &def) override;

    // Raw access for containers: their own entries ("_extentx") and stored designs.
    void insert(const QString &key, const QVariant &value);
    bool contains(const QString &key) const;
    QVariant value(const QString &key) const;
    QStringList keys() const; // as stored
    int count() const { return int(m_entries.size()); }
    void clear() { m_entries.clear(); }

    // Fonts become their QFont::toString() text; everything else its JSON value.
    QJsonObject toJson() const;
    static QorMemoryPropertyBag fromJson(const QJsonObject &object);
    static QorMemoryPropertyBag fromJson(const QByteArray &json);

private:
    struct Entry {
        QString key;
        QVariant value;
    };
    QMap<QString, Entry> m_entries; // by lower-cased key
};

} // namespace QorXp
