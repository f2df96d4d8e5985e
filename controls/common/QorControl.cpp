#include "QorControl.h"

#include "QorModuleApi.h"

#include <QApplication>
#include <QAtomicInt>
#include <QMetaProperty>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>

namespace QorXp {

namespace {

QAtomicInt gLiveObjects;
qint32 gNextHandle = 0x10000;

QorSite &defaultSite()
{
    static QorSite site;
    return site;
}

} // namespace

QorSite::~QorSite() = default;

bool QorSite::userMode() const
{
    return true;
}

QString QorSite::displayName(const QWidget *control) const
{
    return control ? control->objectName() : QString();
}

OleColor QorSite::ambientBackColor() const
{
    return 0x8000000F;
}

OleColor QorSite::ambientForeColor() const
{
    return 0x80000012;
}

QFont QorSite::ambientFont(const QWidget *control) const
{
    if (control && control->parentWidget())
        return control->parentWidget()->font();
    return QApplication::font();
}

bool QorSite::displayAsDefault() const
{
    return false;
}

void QorSite::propertyChanged(QWidget *, const QString &)
{
}

QorControl::QorControl(QWidget *parent)
    : QWidget(parent)
    , m_hwnd(gNextHandle++)
{
    gLiveObjects.ref();
    setProperty("qorHwnd", m_hwnd);
    ensureImageSize();
}

QorControl::~QorControl()
{
    gLiveObjects.deref();
}

int QorControl::liveObjects()
{
    return gLiveObjects.loadRelaxed();
}

void QorControl::setSite(QorSite *site)
{
    m_site = site;
}

QorSite &QorControl::site() const
{
    return m_site ? *m_site : defaultSite();
}

bool QorControl::InitProperties()
{
    if (m_propertiesSet)
        return false;
    m_propertiesSet = true;
    UserControl_InitProperties();
    return true;
}

bool QorControl::ReadProperties(QorPropertyBag &bag)
{
    if (m_propertiesSet)
        return false;
    m_propertiesSet = true;
    m_readError = QorError{0, ""};
    UserControl_ReadProperties(bag);
    return true;
}

void QorControl::WriteProperties(QorPropertyBag &bag)
{
    UserControl_WriteProperties(bag);
}

void QorControl::notifyChanged(const QString &name)
{
    site().propertyChanged(this, name);
    Q_EMIT propertyChanged(name);
}

void QorControl::recordReadError(const QString &key)
{
    if (m_readError.number == 0)
        m_readError = QorError{13, "Type mismatch"};
    reportMessage(QStringLiteral("%1 : valeur illisible pour « %2 », valeur par défaut utilisée.").arg(objectName(), key));
}

qint32 QorControl::readLong(QorPropertyBag &bag, const QString &key, qint32 def)
{
    const QVariant v = bag.ReadProperty(key, def);
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || v.typeId() == QMetaType::QFont || d < -2147483648.0 || d > 4294967295.0) {
        recordReadError(key);
        return def;
    }
    return qint32(qint64(std::nearbyint(d)));
}

OleColor QorControl::readColor(QorPropertyBag &bag, const QString &key, OleColor def)
{
    return OleColor(readLong(bag, key, qint32(def)));
}

bool QorControl::readBool(QorPropertyBag &bag, const QString &key, bool def)
{
    const QVariant v = bag.ReadProperty(key, def);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) {
        recordReadError(key);
        return def;
    }
    return d != 0;
}

QString QorControl::readString(QorPropertyBag &bag, const QString &key, const QString &def)
{
    const QVariant v = bag.ReadProperty(key, def);
    if (!v.canConvert<QString>() || v.typeId() == QMetaType::QFont) {
        recordReadError(key);
        return def;
    }
    return v.toString();
}

QFont QorControl::readFont(QorPropertyBag &bag, const QString &key, const QFont &def)
{
    const QVariant v = bag.ReadProperty(key, def);
    if (v.typeId() == QMetaType::QFont)
        return v.value<QFont>();
    QFont f;
    if (v.typeId() == QMetaType::QString && f.fromString(v.toString()))
        return f;
    recordReadError(key);
    return def;
}

void QorControl::ensureImageSize()
{
    const QSize s = size().expandedTo(QSize(1, 1));
    if (m_image.size() == s)
        return;
    QImage next(s, QImage::Format_ARGB32);
    next.fill(toQRgb(m_backColor));
    if (!m_image.isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, m_image);
    }
    m_image = next;
}

void QorControl::Cls()
{
    ensureImageSize();
    m_image.fill(toQRgb(m_backColor));
    CurrentX = 0;
    CurrentY = 0;
}

void QorControl::Line(int x1, int y1, int x2, int y2, OleColor colour, LineMode mode)
{
    const QRgb c = toQRgb(colour);
    const auto set = [&](int x, int y) {
        if (m_image.valid(x, y))
            m_image.setPixel(x, y, c);
    };
    const int l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
    if (mode == FilledBox) {
        for (int y = std::max(t, 0); y <= std::min(b, m_image.height() - 1); ++y)
            for (int x = std::max(l, 0); x <= std::min(r, m_image.width() - 1); ++x)
                m_image.setPixel(x, y, c);
        return;
    }
    if (mode == Box) {
        for (int x = l; x <= r; ++x) {
            set(x, t);
            set(x, b);
        }
        for (int y = t; y <= b; ++y) {
            set(l, y);
            set(r, y);
        }
        return;
    }
    // A plain line leaves out its far end, as the platform's line drawing does.
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy, x = x1, y = y1;
    while (!(x == x2 && y == y2)) {
        set(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void QorControl::PSet(int x, int y, OleColor colour)
{
    if (m_image.valid(x, y))
        m_image.setPixel(x, y, toQRgb(colour));
}

int QorControl::TextWidth(const QString &text) const
{
    int widest = 0;
    const QFontMetrics fm(font());
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

int QorControl::TextHeight(const QString &text) const
{
    // An empty string still measures one line.
    return QFontMetrics(font()).height() * int(std::max<qsizetype>(1, text.count(QLatin1Char('\n')) + 1));
}

void QorControl::Print(const QString &text)
{
    QPainter p(&m_image);
    p.setFont(font());
    p.setPen(toQColor(m_foreColor));
    const QFontMetrics fm(font());
    p.drawText(QPointF(std::nearbyint(CurrentX), std::nearbyint(CurrentY) + fm.ascent()), text);
    CurrentX = 0;
    CurrentY += fm.height();
}

void QorControl::setTransparentMask(OleColor maskColour)
{
    m_transparent = true;
    m_maskColour = toQRgb(maskColour) & 0xFFFFFF;
    m_maskPicture = m_image.copy();
    update();
}

void QorControl::setOpaqueWindow()
{
    m_transparent = false;
    m_maskPicture = QImage();
    update();
}

QImage QorControl::shownImage() const
{
    if (!m_transparent || m_maskPicture.size() != m_image.size())
        return m_image;
    QImage out = m_image.copy();
    for (int y = 0; y < out.height(); ++y) {
        const QRgb *mask = reinterpret_cast<const QRgb *>(m_maskPicture.constScanLine(y));
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((mask[x] & 0xFFFFFF) == m_maskColour)
                line[x] = 0;
    }
    return out;
}

void QorControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, shownImage());
}

void QorControl::resizeEvent(QResizeEvent *)
{
    ensureImageSize();
    UserControl_Resize();
}

void QorControl::showEvent(QShowEvent *)
{
    UserControl_Show();
}

bool setPropertyByName(QObject *object, const char *name, const QVariant &value)
{
    if (!object)
        return false;
    const QMetaObject *mo = object->metaObject();
    int index = mo->indexOfProperty(name);
    if (index < 0) {
        for (int i = 0; i < mo->propertyCount(); ++i) {
            if (qstricmp(mo->property(i).name(), name) == 0) {
                index = i;
                break;
            }
        }
    }
    if (index < 0)
        return false;
    QMetaProperty prop = mo->property(index);
    return prop.isWritable() && prop.write(object, value);
}

} // namespace QorXp
