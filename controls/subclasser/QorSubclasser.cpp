/*
 * Turns the mouse and keyboard events of chosen widgets into numbered window messages and sends
 * them out through the single signal Msg1. AddWindow files a widget under its handle in m_windows,
 * StartSubclassing installs the event filter on the widgets filed so far, and eventFilter
 * translates what arrives. TrackMouse arms a one-shot hover report and a leave report for one
 * window. The exported functions at the end hand out a class factory, keep the registration entry
 * and answer from two counters whether the library may be unloaded.
 */
#include "QorSubclasser.h"

#include "QorCom.h"
#include "QorRegistry.h"
#include "QorXpGlobal.h"

#include <QApplication>
#include <QAtomicInt>
#include <QFile>
#include <QMouseEvent>

namespace QorXp {

namespace {

QAtomicInt gLive;
QAtomicInt gLocks;

// An address inside this library, to find the library's own file.
void anchor()
{
}

// Walks the application's widgets and compares their qorHwnd property; a widget without that
// property yields an invalid variant, which does not equal the number sought.
QWidget *widgetOfHandle(qint32 hwnd)
{
    const QVariant wanted(hwnd);
    for (QWidget *w : QApplication::allWidgets())
        if (w->property("qorHwnd") == wanted)
            return w;
    return nullptr;
}

// Combines button and modifier bits: the left button with Ctrl gives 0x1 + 0x8 = 0x9.
qint32 keyState(Qt::MouseButtons b, Qt::KeyboardModifiers m)
{
    return (b & Qt::LeftButton ? 0x1 : 0) | (b & Qt::RightButton ? 0x2 : 0) | (m & Qt::ShiftModifier ? 0x4 : 0)
        | (m & Qt::ControlModifier ? 0x8 : 0) | (b & Qt::MiddleButton ? 0x10 : 0);
}

qint32 packPoint(QPoint p)
{
    // x goes into the low 16 bits and y into the high ones: (10, 20) gives 20 * 65536 + 10 =
    // 1310730. The masks keep a negative x from spilling into y.
    return qint32((quint32(p.x()) & 0xFFFF) | (quint32(p.y()) & 0xFFFF) << 16);
}

qint32 buttonMessage(Qt::MouseButton b, int leftMessage)
{
    // Windows numbers the messages of the three buttons three apart: 0x201 for left down gives
    // 0x204 for right and 0x207 for middle.
    switch (b) {
    case Qt::LeftButton:
        return leftMessage;
    case Qt::RightButton:
        return leftMessage + 3;
    case Qt::MiddleButton:
        return leftMessage + 6;
    default:
        return 0;
    }
}

class Factory final : public QorClassFactory
{
public:
    qint32 CreateInstance(QObject *parent, void **object) override
    {
        if (!object)
            return E_POINTER_;
        // The pointer is stored as IQorSubclasser before it loses its type, so a caller must cast
        // back to that interface and not to QorSubclasser.
        auto *sub = new QorSubclasser(parent);
        *object = static_cast<IQorSubclasser *>(sub);
        return S_OK_;
    }
    qint32 LockServer(bool lock) override
    {
        if (lock)
            gLocks.ref();
        else
            gLocks.deref();
        return S_OK_;
    }
};

} // namespace

QorSubclasser::QorSubclasser(QObject *parent)
    : QObject(parent)
{
    gLive.ref();
}

QorSubclasser::~QorSubclasser()
{
    gLive.deref();
}

int QorSubclasser::liveObjects()
{
    return gLive.loadRelaxed();
}

void QorSubclasser::AddWindow(qint32 &hwnd, qint32 &)
{
    QWidget *w = widgetOfHandle(hwnd);
    if (!w)
        return;
    // Adding a handle again reuses its entry, so the timer and the armed flags survive.
    Tracked &t = m_windows[hwnd];
    t.widget = w;
    if (!t.hoverTimer) {
        t.hoverTimer = new QTimer(this);
        t.hoverTimer->setSingleShot(true);
        // The lambda keeps the number and looks the entry up when it fires, since hwnd is the
        // caller's reference and the hash may move its entries as it grows.
        const qint32 h = hwnd;
        connect(t.hoverTimer, &QTimer::timeout, this, [this, h] {
            Tracked *tr = find(h);
            if (!tr || !tr->hoverArmed || !tr->widget)
                return;
            // Disarmed before the signal, so a handler may call TrackMouse for another round.
            tr->hoverArmed = false;
            Q_EMIT Msg1(h, WM_MOUSEHOVER_, 0, packPoint(tr->lastPos), 0, 0, 0);
        });
    }
    if (m_started)
        watch(w);
}

void QorSubclasser::onMsg1(QObject *context, QorMsg1Handler handler)
{
    connect(this, &QorSubclasser::Msg1, context, std::move(handler));
}

void QorSubclasser::TrackMouse(qint32 hwnd, bool track)
{
    Tracked *t = find(hwnd);
    if (!t)
        return;
    t->hoverArmed = track;
    t->leaveArmed = track;
    if (track)
        t->hoverTimer->start(m_hoverTime);
    else
        t->hoverTimer->stop();
}

void QorSubclasser::StartSubclassing()
{
    m_started = true;
    for (Tracked &t : m_windows) {
        if (t.widget)
            watch(t.widget);
    }
}

void QorSubclasser::watch(QWidget *widget)
{
    // Moves without a button reach a widget's event filters only while it tracks the mouse.
    widget->setMouseTracking(true);
    // Qt moves a filter that is already installed instead of adding it twice, so repeated starts
    // do not double the messages.
    widget->installEventFilter(this);
}

QorSubclasser::Tracked *QorSubclasser::find(qint32 hwnd)
{
    auto it = m_windows.find(hwnd);
    return it == m_windows.end() ? nullptr : &*it;
}

QorSubclasser::Tracked *QorSubclasser::find(QObject *widget, qint32 *hwnd)
{
    for (auto it = m_windows.begin(); it != m_windows.end(); ++it) {
        if (it->widget == widget) {
            *hwnd = it.key();
            return &*it;
        }
    }
    return nullptr;
}

bool QorSubclasser::eventFilter(QObject *watched, QEvent *event)
{
    qint32 h = 0;
    Tracked *t = find(watched, &h);
    if (!t)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        t->lastPos = e->position().toPoint();
        // Moving within the window starts the rest over.
        if (t->hoverArmed)
            t->hoverTimer->start(m_hoverTime);
        Q_EMIT Msg1(h, WM_MOUSEMOVE_, keyState(e->buttons(), e->modifiers()), packPoint(t->lastPos), 0, 0, 0);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto *e = static_cast<QMouseEvent *>(event);
        const int base = event->type() == QEvent::MouseButtonPress ? WM_LBUTTONDOWN_
            : event->type() == QEvent::MouseButtonRelease          ? WM_LBUTTONUP_
                                                                   : WM_LBUTTONDBLCLK_;
        const qint32 msg = buttonMessage(e->button(), base);
        if (msg)
            Q_EMIT Msg1(h, msg, keyState(e->buttons(), e->modifiers()), packPoint(e->position().toPoint()), 0, 0, 0);
        break;
    }
    case QEvent::Leave:
        // Leaving reports once per arming and cancels a pending hover, which would otherwise fire
        // with the pointer gone.
        if (t->leaveArmed) {
            t->leaveArmed = false;
            t->hoverArmed = false;
            t->hoverTimer->stop();
            Q_EMIT Msg1(h, WM_MOUSELEAVE_, 0, 0, 0, 0, 0);
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto *e = static_cast<QKeyEvent *>(event);
        // The native key code is preferred; Qt's own code stands in when the platform supplies 0.
        Q_EMIT Msg1(h, event->type() == QEvent::KeyPress ? WM_KEYDOWN_ : WM_KEYUP_, e->nativeVirtualKey() ? qint32(e->nativeVirtualKey()) : e->key(),
                    0, 0, 0, 0);
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace QorXp

using namespace QorXp;

qint32 DllCanUnloadNow()
{
    return QorSubclasser::liveObjects() == 0 && gLocks.loadRelaxed() == 0 ? S_OK_ : S_FALSE_;
}

qint32 DllGetClassObject(const QUuid *clsid, const QUuid *, void **out)
{
    if (!clsid || !out)
        return E_POINTER_;
    *out = nullptr;
    if (*clsid != kSubclasserClsid)
        return CLASS_E_CLASSNOTAVAILABLE_;
    static Factory factory;
    *out = static_cast<QorClassFactory *>(&factory);
    return S_OK_;
}

qint32 DllRegisterServer()
{
    const bool written = changeRegistrations([](Labrik::SettingsText &reg) {
        const QString key = clsidKey(kSubclasserClsid);
        reg.setValue(key + QStringLiteral("/Name"), QStringLiteral("QorSubclasser"));
        reg.setValue(key + QStringLiteral("/InprocServer32"), moduleFileOf(reinterpret_cast<const void *>(&anchor)));
        reg.setValue(key + QStringLiteral("/ThreadingModel"), QStringLiteral("Apartment"));
    });
    return written ? S_OK_ : SELFREG_E_CLASS_;
}

qint32 DllUnregisterServer()
{
    // With no registration file there is nothing to remove, which counts as success.
    if (!QFileInfo::exists(registrationFilePath()))
        return S_OK_;
    const bool written = changeRegistrations([](Labrik::SettingsText &reg) { reg.remove(clsidKey(kSubclasserClsid)); });
    return written ? S_OK_ : SELFREG_E_CLASS_;
}
