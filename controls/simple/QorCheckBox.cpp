#include "QorCheckBox.h"

#include "QorModuleApi.h"
#include "QorSubclassBinding.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

#include <cmath>

namespace QorXp {

QObject *createQorCheckBox(QWidget *parent)
{
    return new QorCheckBox(parent);
}

namespace {

constexpr OleColor kButtonText = 0x80000012;
constexpr OleColor kGrayText = 0x80000011;

// Colour along the diagonal x + y of a cell: from a at (1, 1) through b at (11, 1) to c at (11, 11).
QRgb diagonal(quint32 a, quint32 b, quint32 c, int x, int y)
{
    const int s = x + y; // 2 .. 22
    const QRgb from = toQRgb(s <= 12 ? a : b), to = toQRgb(s <= 12 ? b : c);
    const double t = s <= 12 ? (s - 2) / 10.0 : (s - 12) / 10.0;
    const auto mix = [t](int p, int q) { return int(std::lround(p + (q - p) * t)); };
    return qRgb(mix(qRed(from), qRed(to)), mix(qGreen(from), qGreen(to)), mix(qBlue(from), qBlue(to)));
}

QImage makeGlyphStrip()
{
    QImage strip(104, 13, QImage::Format_RGB32);
    const int markTop[7] = {5, 6, 7, 6, 5, 4, 3};
    for (int cell = 0; cell < 8; ++cell) {
        const int kind = cell % 4; // 0 normal, 1 hover, 2 pressed, 3 disabled
        const bool checked = cell >= 4;
        for (int y = 0; y < 13; ++y) {
            for (int x = 0; x < 13; ++x) {
                QRgb p;
                if (x == 0 || y == 0 || x == 12 || y == 12)
                    p = toQRgb(kind == 3 ? 0xBBC8CA : 0x80511C);
                else if (kind == 0)
                    p = diagonal(0xDADCDD, 0xECF1F0, 0xFFFFFE, x, y);
                else if (kind == 1)
                    p = (x >= 3 && x <= 9 && y >= 3 && y <= 9) ? toQRgb(checked ? 0xF6F8F8 : 0xE2E7E7)
                                                               : diagonal(0xCFF1FE, 0x65C8FA, 0x30B2F7, x, y);
                else if (kind == 2)
                    p = diagonal(0xA8B0AF, 0xC3D0D0, 0xDDEFF0, x, y);
                else
                    p = toQRgb(0xFFFFFF);
                strip.setPixel(13 * cell + x, y, p);
            }
        }
        if (checked) {
            const QRgb mark = toQRgb(kind == 2 ? 0x1A871C : kind == 3 ? 0xBBC8CA : 0x21A121);
            for (int i = 0; i < 7; ++i)
                for (int j = 0; j < 3; ++j)
                    strip.setPixel(13 * cell + 3 + i, markTop[i] + j, mark);
        }
    }
    return strip;
}

qint16 buttonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

qint16 buttonsCode(Qt::MouseButtons b)
{
    return qint16((b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0));
}

qint16 shiftCode(Qt::KeyboardModifiers m)
{
    return qint16((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0));
}

// Key codes as the containers know them (virtual-key numbers).
qint16 keyCode(const QKeyEvent *e)
{
    const int k = e->key();
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return qint16(k);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return qint16(112 + (k - Qt::Key_F1));
    switch (k) {
    case Qt::Key_Space:
        return 32;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    case Qt::Key_Alt:
        return 18;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Delete:
        return 46;
    default:
        return 0;
    }
}

} // namespace

const QImage &QorCheckBox::glyphStrip()
{
    static const QImage strip = makeGlyphStrip();
    return strip;
}

QorCheckBox::QorCheckBox(QWidget *parent)
    : QorControl(parent)
{
    setObjectName(QStringLiteral("QorCheckBox"));
    setWindowBackColor(0xEDF2F2);
    setFocusPolicy(Qt::StrongFocus);
    // MouseMove is raised for every move, not only while a button is held.
    setMouseTracking(true);
    resize(1680 / 15, 225 / 15);
}

QorCheckBox::~QorCheckBox() = default;

int QorCheckBox::glyphTop() const
{
    return int(std::nearbyint((height() - 13) / 2.0));
}

int QorCheckBox::stateCell() const
{
    if (!m_enabled)
        return m_value == 1 ? 7 : 3;
    if (m_isHovered)
        return m_value == 1 ? 5 : 1;
    return m_value == 1 ? 4 : 0;
}

void QorCheckBox::DrawGlyph(int cell)
{
    m_glyphCell = cell;
    QPainter p(&canvas());
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, glyphTop()), glyphStrip(), QRect(13 * cell, 0, 13, 13));
    p.end();
    update();
}

QorCheckBox::CaptionBox QorCheckBox::captionBox() const
{
    const float th = float(TextHeight(m_caption)), tw = float(TextWidth(m_caption));
    return {(float(height()) - th) / 2.0f, tw, th};
}

void QorCheckBox::Paint()
{
    Cls();
    const CaptionBox c = captionBox();
    const int top = int(std::nearbyint(c.top));
    const QRect rect(QPoint(20, top), QPoint(int(std::nearbyint(20 + c.width)) - 1, int(std::nearbyint(c.top + c.height)) - 1));
    {
        QPainter p(&canvas());
        p.setFont(font());
        p.setPen(toQColor(windowForeColor()));
        p.drawText(rect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, m_caption);
    }
    DrawGlyph(m_glyphCell);
    if (m_hasFocus)
        focusRoutine();
    if (m_backStyle == 0)
        setTransparentMask(windowBackColor());
    else
        setOpaqueWindow();
    update();
}

void QorCheckBox::Refresh()
{
    Paint();
    DrawGlyph(stateCell());
}

void QorCheckBox::focusRoutine()
{
    if (!m_enabled) {
        // A disabled box does not keep the focus; it takes no part in the focus chain, so
        // passing it on cannot come back here.
        m_hasFocus = false;
        if (hasFocus())
            focusNextPrevChild(true);
        return;
    }
    m_hasFocus = true;
    const CaptionBox c = captionBox();
    const int l = 17, t = int(std::nearbyint(c.top)), r = int(std::nearbyint(c.width + 23)),
              b = int(std::nearbyint(c.height + c.top));
    // A dotted outline drawn by inverting every other pixel, so drawing it twice removes it.
    QImage &img = canvas();
    const auto invert = [&img](int x, int yy) {
        if (img.valid(x, yy) && (x + yy) % 2 == 0)
            img.setPixel(x, yy, img.pixel(x, yy) ^ 0x00FFFFFF);
    };
    for (int x = l; x < r; ++x) {
        invert(x, t);
        if (b - 1 != t)
            invert(x, b - 1);
    }
    for (int yy = t + 1; yy < b - 1; ++yy) {
        invert(l, yy);
        if (r - 1 != l)
            invert(r - 1, yy);
    }
    update();
}

void QorCheckBox::focusInEvent(QFocusEvent *)
{
    focusRoutine();
}

void QorCheckBox::focusOutEvent(QFocusEvent *)
{
    m_hasFocus = false;
    Paint();
}

void QorCheckBox::UserControl_Resize()
{
    if (height() < 13 || width() < 13)
        resize(std::max(width(), 13), std::max(height(), 13));
    Paint();
}

void QorCheckBox::setAccessKey(QChar key)
{
    m_accessKey = key;
    delete m_shortcut;
    m_shortcut = nullptr;
    if (key.isNull())
        return;
    m_shortcut = new QShortcut(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key.toUpper().unicode()))), this);
    m_shortcut->setContext(Qt::WindowShortcut);
    connect(m_shortcut, &QShortcut::activated, this, [this] {
        if (m_enabled)
            setFocus(Qt::ShortcutFocusReason);
    });
}

void QorCheckBox::updateAccessKey()
{
    const QString &c = m_caption;
    qsizetype pos = c.indexOf(QLatin1Char('&'));
    if (pos < 0 || pos == c.size() - 1)
        return;
    for (;;) {
        const QChar next = c.at(pos + 1);
        if (next != QLatin1Char('&')) {
            setAccessKey(next);
            return;
        }
        pos = c.indexOf(QLatin1Char('&'), pos + 2);
        if (pos < 0 || pos == c.size() - 1) {
            setAccessKey(QChar());
            return;
        }
    }
}

void QorCheckBox::letCaption(const QString &value)
{
    m_caption = value;
    updateAccessKey();
    notifyChanged(QStringLiteral("Caption"));
    Refresh();
}

void QorCheckBox::setFont_(const QFont &value)
{
    setFont(value);
    UserControl_Resize();
    notifyChanged(QStringLiteral("Font"));
}

void QorCheckBox::letBackColor(OleColor value)
{
    setWindowBackColor(value);
    notifyChanged(QStringLiteral("BackColor"));
    Refresh();
}

void QorCheckBox::letForeColor(OleColor value)
{
    setWindowForeColor(value);
    notifyChanged(QStringLiteral("ForeColor"));
    Refresh();
}

void QorCheckBox::letBackStyle(qint32 value)
{
    m_backStyle = value;
    notifyChanged(QStringLiteral("BackStyle"));
    Refresh();
}

void QorCheckBox::letEnabled(bool value)
{
    m_enabled = value;
    // Disabled, the box stays out of the focus chain instead of handing the focus back.
    setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus);
    letForeColor(value ? kButtonText : kGrayText);
    notifyChanged(QStringLiteral("Enabled"));
}

void QorCheckBox::letValue(qint32 &value)
{
    bool cancel = false;
    Q_EMIT Changed(value, cancel);
    if (cancel)
        return;
    m_value = value;
    Refresh();
    notifyChanged(QStringLiteral("Value"));
}

void QorCheckBox::press(qint16 button, qint16 shift, float x, float y)
{
    Q_EMIT MouseDown(button, shift, x, y);
    if (button != 2 && m_enabled)
        Refresh();
}

void QorCheckBox::release(qint16 button, qint16 shift, float x, float y)
{
    Q_EMIT MouseUp(button, shift, x, y);
    if (button == 2 || !m_enabled)
        return;
    qint32 next = m_value == 1 ? 0 : 1;
    letValue(next);
    Q_EMIT MouseMove(button, shift, x, y);
}

void QorCheckBox::mousePressEvent(QMouseEvent *event)
{
    press(buttonCode(event->button()), shiftCode(event->modifiers()), float(event->position().x()), float(event->position().y()));
}

void QorCheckBox::mouseReleaseEvent(QMouseEvent *event)
{
    const Qt::MouseButton b = event->button();
    release(buttonCode(b), shiftCode(event->modifiers()), float(event->position().x()), float(event->position().y()));
    if (b == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT Click();
}

void QorCheckBox::mouseMoveEvent(QMouseEvent *event)
{
    qint16 button = buttonsCode(event->buttons()), shift = shiftCode(event->modifiers());
    float x = float(event->position().x()), y = float(event->position().y());
    Q_EMIT MouseMove(button, shift, x, y);
}

void QorCheckBox::keyPressEvent(QKeyEvent *event)
{
    qint16 code = keyCode(event), shift = shiftCode(event->modifiers());
    Q_EMIT KeyDown(code, shift);
    switch (code) {
    case 32:
        press(1, 0, 0, 0);
        break;
    case 37:
    case 38:
        focusNextPrevChild(false);
        break;
    case 39:
    case 40:
        focusNextPrevChild(true);
        break;
    default:
        break;
    }
    // Delete is not a character key, though some keyboards give it the DEL code as text.
    const QString text = event->key() == Qt::Key_Delete ? QString() : event->text();
    if (!text.isEmpty() && text.at(0).unicode() < 256) {
        qint16 ascii = qint16(text.at(0).unicode());
        Q_EMIT KeyPress(ascii);
    }
    event->accept();
}

void QorCheckBox::keyReleaseEvent(QKeyEvent *event)
{
    // A held key repeats its key-down only, as the platform reports it.
    if (event->isAutoRepeat())
        return;
    qint16 code = keyCode(event), shift = shiftCode(event->modifiers());
    Q_EMIT KeyUp(code, shift);
    if (code == 32)
        release(0, 0, 0, 0);
    event->accept();
}

void QorCheckBox::SubClasser_Msg1(qint32 hwnd, qint32 message, qint32, qint32, qint32, qint32, qint32)
{
    switch (message) {
    case WM_MOUSEMOVE_:
        if (m_subClasser)
            m_subClasser->TrackMouse(hwnd, true);
        break;
    case WM_MOUSEHOVER_:
        if (m_enabled) {
            DrawGlyph(m_value == 1 ? 5 : 1);
            Paint();
        }
        m_isHovered = true;
        break;
    case WM_MOUSELEAVE_:
        if (m_enabled) {
            Paint();
            DrawGlyph(m_value == 1 ? 4 : 0);
        }
        m_isHovered = false;
        break;
    default:
        break;
    }
}

void QorCheckBox::UserControl_InitProperties()
{
    letEnabled(true);
    qint32 zero = 0;
    letValue(zero);
    letCaption(site().displayName(this));
    setFont_(site().ambientFont(this));
    letBackColor(site().ambientBackColor());
    letForeColor(site().ambientForeColor());
    letBackStyle(1);
}

void QorCheckBox::UserControl_ReadProperties(QorPropertyBag &bag)
{
    letBackStyle(readLong(bag, QStringLiteral("BackStyle"), 1));
    letEnabled(readBool(bag, QStringLiteral("Enabled"), true));
    qint32 value = readLong(bag, QStringLiteral("Value"), 0);
    letValue(value);
    letCaption(readString(bag, QStringLiteral("Caption"), site().displayName(this)));
    setFont_(readFont(bag, QStringLiteral("Font"), site().ambientFont(this)));
    letBackColor(readColor(bag, QStringLiteral("BackColor"), site().ambientBackColor()));
    letForeColor(readColor(bag, QStringLiteral("ForeColor"), site().ambientForeColor()));
    if (userMode() && !m_subClasser) {
        m_subClasser = SetupSubclasser(this);
        if (m_subClasser)
            connect(m_subClasser->eventSource(), SIGNAL(Msg1(qint32, qint32, qint32, qint32, qint32, qint32, qint32)), this,
                    SLOT(SubClasser_Msg1(qint32, qint32, qint32, qint32, qint32, qint32, qint32)));
    }
}

void QorCheckBox::UserControl_WriteProperties(QorPropertyBag &bag)
{
    bag.WriteProperty(QStringLiteral("Enabled"), m_enabled, true);
    bag.WriteProperty(QStringLiteral("Value"), m_value, 0);
    bag.WriteProperty(QStringLiteral("Caption"), m_caption, site().displayName(this));
    bag.WriteProperty(QStringLiteral("Font"), QVariant::fromValue(font()), QVariant::fromValue(site().ambientFont(this)));
    bag.WriteProperty(QStringLiteral("BackColor"), colorValue(BackColor()), colorValue(site().ambientBackColor()));
    bag.WriteProperty(QStringLiteral("BackStyle"), m_backStyle, 1);
    bag.WriteProperty(QStringLiteral("ForeColor"), colorValue(ForeColor()), colorValue(site().ambientForeColor()));
}

} // namespace QorXp
