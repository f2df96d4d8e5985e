/*
 * Each control draws into a persistent image, and paintEvent only copies shownImage() to the
 * window. The drawing methods request no repaint, so a control calls update() when its picture
 * should appear. A container starts a control with one call of InitProperties or ReadProperties,
 * which forwards to the UserControl_ hooks; the typed read functions replace an unusable bag value
 * with a default and keep the first error. Questions about the surroundings go to the site, or to
 * a shared default one. One counter of live objects spans controls and QorLiveObject holders, and
 * the library may be unloaded only at zero.
 */
#include "QorControl.h"

#include "QorInput.h"
#include "QorModuleApi.h"
#include "QorSubclassBinding.h"

#include <QApplication>
#include <QAtomicInt>
#include <QMetaProperty>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>
#include <QShortcut>

#include <cmath>

namespace QorXp {

namespace {

QAtomicInt gLiveObjects;
// Handles only count upwards from here, which keeps one from being reused. A plain integer is
// enough because widgets are created on the GUI thread only.
qint32 gNextHandle = 0x10000;

QorSite &defaultSite()
{
    // Built at first use and shared by all controls without a site, so it must keep no state that
    // belongs to a single control.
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
    // A child follows its container's font; a top-level control, or a null one, gets the
    // application's.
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

struct QorControl::Private {
    QorSite *site = nullptr;
    qint32 hwnd = gNextHandle++;
    QImage image;
    QImage maskPicture;
    quint32 maskColour = 0;
    bool transparent = false;
    bool propertiesSet = false;
    OleColor backColor = 0x8000000F;
    OleColor foreColor = 0x80000012;
    QorError readError{0, ""};
    double currentX = 0;
    double currentY = 0;
    IQorSubclasser *subClasser = nullptr;
    QChar accessKey;
    QShortcut *shortcut = nullptr;

    void ensureImageSize(QSize size);
    void recordReadError(const QString &control, const QString &key);
};

QorControl::QorControl(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    gLiveObjects.ref();
    // Publishes the number as a dynamic property, so code that knows only the QWidget can read it.
    setProperty("qorHwnd", d->hwnd);
    // The image must exist before any resize event arrives, so that a derived constructor can
    // already draw.
    d->ensureImageSize(size());
}

QorControl::~QorControl()
{
    gLiveObjects.deref();
}

qint32 QorControl::hwnd() const
{
    return d->hwnd;
}

const QImage &QorControl::image() const
{
    // Drawing that is due belongs to the image as drawn.
    const_cast<QorControl *>(this)->settleDrawing();
    return d->image;
}

QImage &QorControl::canvas()
{
    // Unlike image(), this does not settle pending drawing: a settleDrawing() override that draws
    // through it would otherwise call itself again.
    return d->image;
}

bool QorControl::isTransparentWindow() const
{
    return d->transparent;
}

QorError QorControl::lastReadError() const
{
    return d->readError;
}

OleColor QorControl::windowBackColor() const
{
    return d->backColor;
}

void QorControl::setWindowBackColor(OleColor c)
{
    d->backColor = c;
}

OleColor QorControl::windowForeColor() const
{
    return d->foreColor;
}

void QorControl::setWindowForeColor(OleColor c)
{
    d->foreColor = c;
}

double QorControl::currentX() const
{
    return d->currentX;
}

double QorControl::currentY() const
{
    return d->currentY;
}

void QorControl::setCurrentPosition(double x, double y)
{
    d->currentX = x;
    d->currentY = y;
}

QChar QorControl::accessKey() const
{
    return d->accessKey;
}

void QorControl::updateAccessKey(const QString &caption)
{
    const QChar key = accessKeyOf(caption, d->accessKey);
    // Nothing to rebuild when the key is unchanged and its shortcut exists, or when there was no
    // key and still is none.
    if (key == d->accessKey && (d->shortcut || key.isNull()))
        return;
    d->accessKey = key;
    // The old shortcut has to go first, or the previous key would keep reaching the control.
    delete d->shortcut;
    d->shortcut = nullptr;
    if (key.isNull())
        return;
    // Qt's key codes for letters are those of the capitals, so an 'o' from the caption must become
    // 'O' to match Alt+O.
    d->shortcut = new QShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key.toUpper().unicode()))), this);
    // Window context lets the key work while another widget of the same window has the focus.
    d->shortcut->setContext(Qt::WindowShortcut);
    connect(d->shortcut, &QShortcut::activated, this, [this] { UserControl_AccessKeyPress(); });
}

IQorSubclasser *QorControl::subClasser() const
{
    return d->subClasser;
}

void QorControl::SubClasser_Msg1(qint32, qint32, qint32, qint32, qint32, qint32, qint32)
{
}

void QorControl::attachSubclasser()
{
    if (!userMode() || d->subClasser)
        return;
    // Without a subclassing object the control keeps running and simply gets no hover messages; a
    // later call tries again, since the pointer is still null.
    d->subClasser = SetupSubclasser(this);
    if (!d->subClasser)
        return;
    d->subClasser->onMsg1(this, [this](qint32 hwnd, qint32 message, qint32 wParam, qint32 lParam, qint32 p5, qint32 p6, qint32 p7) {
        SubClasser_Msg1(hwnd, message, wParam, lParam, p5, p6, p7);
    });
}

int QorControl::liveObjects()
{
    return gLiveObjects.loadRelaxed();
}

QorLiveObject::QorLiveObject()
{
    gLiveObjects.ref();
}

QorLiveObject::~QorLiveObject()
{
    gLiveObjects.deref();
}

void QorControl::setSite(QorSite *site)
{
    d->site = site;
}

QorSite &QorControl::site() const
{
    return d->site ? *d->site : defaultSite();
}

bool QorControl::InitProperties()
{
    if (d->propertiesSet)
        return false;
    // Set before the hook runs, so that a call made from inside it is refused too. ReadProperties
    // shares the flag, which makes the two exclusive.
    d->propertiesSet = true;
    UserControl_InitProperties();
    return true;
}

bool QorControl::ReadProperties(QorPropertyBag &bag)
{
    if (d->propertiesSet)
        return false;
    d->propertiesSet = true;
    d->readError = QorError{0, ""};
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

void QorControl::Private::recordReadError(const QString &control, const QString &key)
{
    // Only the first failure is kept for lastReadError(); later ones are still reported as
    // messages.
    if (readError.number == 0)
        readError = QorError{13, "Type mismatch"};
    reportMessage(QStringLiteral("%1 : valeur illisible pour « %2 », valeur par défaut utilisée.").arg(control, key));
}

qint32 QorControl::readLong(QorPropertyBag &bag, const QString &key, qint32 def)
{
    const QVariant v = bag.ReadProperty(key, def);
    bool ok = false;
    const double n = v.toDouble(&ok);
    // The range joins signed and unsigned 32-bit numbers, because a stored colour may be written
    // either way: -1 and 4294967295 are both accepted.
    if (!ok || v.typeId() == QMetaType::QFont || !std::isfinite(n) || n < -2147483648.0 || n > 4294967295.0) {
        d->recordReadError(objectName(), key);
        return def;
    }
    // Ties round to the even number under the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
    // The step through 64 bits is needed for values above 2147483647, which a direct conversion
    // from double to qint32 leaves undefined; 4294967295 wraps to -1.
    return qint32(qint64(std::nearbyint(n)));
}

double QorControl::readDouble(QorPropertyBag &bag, const QString &key, double def)
{
    const QVariant v = bag.ReadProperty(key, def);
    bool ok = false;
    const double n = v.toDouble(&ok);
    if (!ok || v.typeId() == QMetaType::QFont || !std::isfinite(n)) {
        d->recordReadError(objectName(), key);
        return def;
    }
    return n;
}

float QorControl::readSingle(QorPropertyBag &bag, const QString &key, float def)
{
    // After a failed read this is def, already recorded. Widening a float and narrowing it again
    // changes nothing, so a finite def passes the check below without a second record.
    const double n = readDouble(bag, key, def);
    // A double past the range of a Single is as unreadable as text.
    if (!std::isfinite(float(n))) {
        d->recordReadError(objectName(), key);
        return def;
    }
    return float(n);
}

OleColor QorControl::readColor(QorPropertyBag &bag, const QString &key, OleColor def)
{
    // The bits survive the signed detour: 0x80000012 stored as 2147483666 is read as -2147483630
    // and cast back to 0x80000012.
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
    // Whatever is neither a Bool nor the words true or false counts as a number, and anything but
    // zero is true: -1 and "2" are true, "0" is false. Text such as "yes" or an empty string does
    // not convert and yields def.
    const double n = v.toDouble(&ok);
    if (!ok) {
        d->recordReadError(objectName(), key);
        return def;
    }
    return n != 0;
}

QString QorControl::readString(QorPropertyBag &bag, const QString &key, const QString &def)
{
    const QVariant v = bag.ReadProperty(key, def);
    // A QFont has to be refused by type, since QVariant can turn one into text and canConvert
    // alone would let it through.
    if (!v.canConvert<QString>() || v.typeId() == QMetaType::QFont) {
        d->recordReadError(objectName(), key);
        return def;
    }
    return v.toString();
}

namespace {
// Twice the size must still fit the 16 bits the controls keep text heights in (a list's row is
// twice its font's size); a stored font beyond that is damaged, not a design.
constexpr double kMaxFontPoints = 16383;

bool isDrawableFont(const QFont &f)
{
    // pointSizeF() is -1 for a font sized in pixels; its size is then converted at 96 pixels per
    // inch, so 16 pixels count as 12 points.
    const double points = f.pointSizeF() > 0 ? f.pointSizeF() : f.pixelSize() * 72.0 / 96.0;
    return std::isfinite(points) && points <= kMaxFontPoints;
}
} // namespace

QFont QorControl::readFont(QorPropertyBag &bag, const QString &key, const QFont &def)
{
    const QVariant v = bag.ReadProperty(key, def);
    QFont f;
    bool read = false;
    if (v.typeId() == QMetaType::QFont) {
        f = v.value<QFont>();
        read = true;
    } else if (v.typeId() == QMetaType::QString) {
        // Takes the text form that QFont::toString writes. Text that does not parse leaves read
        // false, and the default is used.
        read = f.fromString(v.toString());
    }
    if (read && isDrawableFont(f))
        return f;
    d->recordReadError(objectName(), key);
    return def;
}

QImage QorControl::readPicture(QorPropertyBag &bag, const QString &key)
{
    const QVariant v = bag.ReadProperty(key, QVariant::fromValue(QImage()));
    if (v.typeId() == QMetaType::QImage)
        return v.value<QImage>();
    if (v.typeId() == QMetaType::QPixmap)
        return v.value<QPixmap>().toImage();
    if (v.typeId() == QMetaType::QByteArray) {
        // The bytes of a picture file, as a host may keep them.
        const QByteArray bytes = v.toByteArray();
        const QImage img = QImage::fromData(bytes);
        // No bytes at all means no picture and is no error; bytes that do not decode fall through
        // and are recorded.
        if (bytes.isEmpty() || !img.isNull())
            return img;
    }
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString();
        if (text.isEmpty())
            return QImage();
        const QLatin1String prefix("data:image/png;base64,");
        QImage img;
        // Text must carry exactly this prefix and decode as PNG. Another image type in the same
        // notation ends as a recorded error and an empty picture.
        if (text.startsWith(prefix) && img.loadFromData(QByteArray::fromBase64(text.mid(prefix.size()).toLatin1()), "PNG"))
            return img;
    }
    d->recordReadError(objectName(), key);
    return QImage();
}

// Resizes the image while keeping what is drawn at the top left. Growing from 10 to 20 pixels wide
// fills columns 10 to 19 with the back colour; shrinking discards what falls outside, and growing
// again does not bring it back. The minimum of 1 by 1 avoids a null QImage, on which nothing can
// be painted.
void QorControl::Private::ensureImageSize(QSize size)
{
    const QSize s = size.expandedTo(QSize(1, 1));
    if (image.size() == s)
        return;
    QImage next(s, QImage::Format_ARGB32);
    next.fill(toQRgb(backColor));
    if (!image.isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, image);
    }
    image = next;
}

void QorControl::Cls()
{
    d->ensureImageSize(size());
    d->image.fill(toQRgb(d->backColor));
    d->currentX = 0;
    d->currentY = 0;
}

void QorControl::Line(int x1, int y1, int x2, int y2, OleColor colour, LineMode mode)
{
    const QRgb c = toQRgb(colour);
    // Lines and boxes may run past the image; setPixel must not be called with a position outside
    // it.
    const auto set = [&](int x, int y) {
        if (d->image.valid(x, y))
            d->image.setPixel(x, y, c);
    };
    const int l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
    if (mode == FilledBox) {
        // Clipping before the loops keeps a huge rectangle from costing more than the image's own
        // pixels. Both corners are included: (0,0) to (3,2) fills 4 by 3 pixels.
        for (int y = std::max(t, 0); y <= std::min(b, d->image.height() - 1); ++y)
            for (int x = std::max(l, 0); x <= std::min(r, d->image.width() - 1); ++x)
                d->image.setPixel(x, y, c);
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
    // Bresenham's algorithm, with err holding the scaled distance from the ideal line. From (0,0)
    // to (3,1), dx is 3, dy is -1 and err starts at 2; the pixels set are (0,0), (1,0) and (2,1),
    // and the loop stops on reaching (3,1). Equal ends set nothing.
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
    if (d->image.valid(x, y))
        d->image.setPixel(x, y, toQRgb(colour));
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
    QPainter p(&d->image);
    p.setFont(font());
    p.setPen(toQColor(d->foreColor));
    const QFontMetrics fm(font());
    // The current position is the top of the text while drawText wants the baseline, hence the
    // ascent. With currentY 10, ascent 12 and height 15, the baseline is at 22 and the next Print
    // starts at 25. Each call draws a single line: this form of drawText does not break at line
    // feeds.
    p.drawText(QPointF(std::nearbyint(d->currentX), std::nearbyint(d->currentY) + fm.ascent()), text);
    d->currentX = 0;
    d->currentY += fm.height();
}

void QorControl::setTransparentMask(OleColor maskColour)
{
    d->transparent = true;
    d->maskColour = toQRgb(maskColour) & 0xFFFFFF;
    // A frozen copy decides which pixels are see-through. Something drawn later over a masked
    // pixel stays invisible, and the mask colour drawn elsewhere stays visible, until the mask is
    // set again.
    d->maskPicture = d->image.copy();
    update();
}

void QorControl::setOpaqueWindow()
{
    d->transparent = false;
    d->maskPicture = QImage();
    update();
}

QImage QorControl::shownImage() const
{
    const_cast<QorControl *>(this)->settleDrawing();
    // After a resize the mask no longer fits the image, so the whole image is shown opaque until
    // setTransparentMask is called anew.
    if (!d->transparent || d->maskPicture.size() != d->image.size())
        return d->image;
    QImage out = d->image.copy();
    for (int y = 0; y < out.height(); ++y) {
        // Reading rows as QRgb relies on both images having 32-bit pixels, as ensureImageSize
        // creates them; code that replaces the image through canvas() must keep that format.
        const QRgb *mask = reinterpret_cast<const QRgb *>(d->maskPicture.constScanLine(y));
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((mask[x] & 0xFFFFFF) == d->maskColour)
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
    // The image takes the new size before the hook, so that UserControl_Resize can redraw over the
    // full area.
    d->ensureImageSize(size());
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
        // Inherited properties have the lower indexes, so when two names differ only in case, a
        // spelling that matches neither exactly reaches the base class's one.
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
