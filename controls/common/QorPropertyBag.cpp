/*
 * Keeps control properties in memory under lower-cased keys and converts them to and from JSON.
 * Writes are filtered by bagValuesEqual, so a value equal to its default leaves no entry and a
 * later read falls back on whatever default its caller passes; reader and writer must therefore
 * agree on the default. The trip through JSON is not symmetric: fonts and pictures leave as text
 * and come back as plain strings, which the reader has to interpret itself.
 */
#include "QorPropertyBag.h"

#include <cmath>

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonValue>

namespace QorXp {

QorPropertyBag::~QorPropertyBag() = default;

namespace {

// Bool counts as a number so that bagValuesEqual can compare True with the Long -1.
bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

} // namespace

QString pictureText(const QImage &picture)
{
    if (picture.isNull())
        return QString();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QLatin1String("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

bool bagValuesEqual(const QVariant &a, const QVariant &b)
{
    // Pictures: only "none" against "some" counts.
    if (a.typeId() == QMetaType::QImage || b.typeId() == QMetaType::QImage)
        return a.value<QImage>().isNull() == b.value<QImage>().isNull();
    // Only these six properties decide. Two fonts that differ in anything else, such as letter
    // spacing, count as equal, and the write is dropped.
    if (a.typeId() == QMetaType::QFont || b.typeId() == QMetaType::QFont) {
        if (a.typeId() != b.typeId())
            return false;
        const QFont fa = a.value<QFont>(), fb = b.value<QFont>();
        return fa.family() == fb.family() && qFuzzyCompare(fa.pointSizeF(), fb.pointSizeF()) && fa.bold() == fb.bold()
            && fa.italic() == fb.italic() && fa.underline() == fb.underline() && fa.strikeOut() == fb.strikeOut();
    }
    if (isNumber(a) && isNumber(b)) {
        // Colours travel as Long: 0x8000000F and its negative Long form are the same value.
        const auto norm = [](const QVariant &v) {
            if (v.typeId() == QMetaType::Bool)
                return v.toBool() ? -1.0 : 0.0;
            // 0x8000000F is 2147483663 unsigned and becomes -2147483633 here, the same number as
            // its Long form.
            if (v.typeId() == QMetaType::UInt)
                return double(qint32(v.toUInt()));
            return v.toDouble();
        };
        return norm(a) == norm(b);
    }
    // A string against another type is compared as text, so "12" equals the number 12. Fonts and
    // pictures have been settled above.
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString() == b.toString();
    return a == b;
}

QVariant QorMemoryPropertyBag::ReadProperty(const QString &key, const QVariant &def)
{
    const auto it = m_entries.constFind(key.toLower());
    return it == m_entries.constEnd() ? def : it->value;
}

void QorMemoryPropertyBag::WriteProperty(const QString &key, const QVariant &value, const QVariant &def)
{
    if (bagValuesEqual(value, def))
        m_entries.remove(key.toLower());
    else
        insert(key, value);
}

// Inserting under another casing replaces both value and spelling: "Caption" and then "CAPTION"
// leave one entry, listed as "CAPTION".
void QorMemoryPropertyBag::insert(const QString &key, const QVariant &value)
{
    m_entries.insert(key.toLower(), Entry{key, value});
}

bool QorMemoryPropertyBag::contains(const QString &key) const
{
    return m_entries.contains(key.toLower());
}

QVariant QorMemoryPropertyBag::value(const QString &key) const
{
    return m_entries.value(key.toLower()).value;
}

// The order is that of the lower-cased map keys, not of insertion.
QStringList QorMemoryPropertyBag::keys() const
{
    QStringList out;
    for (const auto &e : m_entries)
        out << e.key;
    return out;
}

// Unsigned values are written in their signed 32-bit form, so that a system colour reads back as
// the negative Long that bagValuesEqual takes for the same colour.
QJsonObject QorMemoryPropertyBag::toJson() const
{
    QJsonObject o;
    for (const auto &e : m_entries) {
        if (e.value.typeId() == QMetaType::QFont)
            o.insert(e.key, e.value.value<QFont>().toString());
        else if (e.value.typeId() == QMetaType::QImage)
            o.insert(e.key, pictureText(e.value.value<QImage>()));
        else if (e.value.typeId() == QMetaType::UInt)
            o.insert(e.key, qint64(qint32(e.value.toUInt())));
        else
            o.insert(e.key, QJsonValue::fromVariant(e.value));
    }
    return o;
}

QorMemoryPropertyBag QorMemoryPropertyBag::fromJson(const QJsonObject &object)
{
    QorMemoryPropertyBag bag;
    for (auto it = object.begin(); it != object.end(); ++it) {
        QVariant v = it.value().toVariant();
        // JSON numbers come back as doubles; whole numbers are the Longs they were.
        // Only a finite double inside the Long64 range converts: anything else would be
        // undefined, and stays the double it is for the reader to refuse.
        const double d = v.toDouble();
        // The bound 9.2e18 lies just below 2^63, which keeps the cast defined; it must stay the
        // last test. 12.0 becomes the integer 12, while 8.25 stays a double.
        if (v.typeId() == QMetaType::Double && std::isfinite(d) && std::fabs(d) < 9.2e18 && d == double(qint64(d)))
            v = QVariant(qint64(d));
        bag.insert(it.key(), v);
    }
    return bag;
}

QorMemoryPropertyBag QorMemoryPropertyBag::fromJson(const QByteArray &json)
{
    // Text that does not parse, or whose top level is no object, gives an empty bag and no error.
    return fromJson(QJsonDocument::fromJson(json).object());
}

} // namespace QorXp
