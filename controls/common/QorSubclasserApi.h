#pragma once

// The subclassing component lives in its own library, loaded at run time; the controls
// see it only through these interfaces. Its Msg1 event reaches a control through onMsg1,
// a typed connection made inside the component, so no signal is looked up by its name:
//   Msg1(qint32 hwnd, qint32 msg, qint32 wParam, qint32 lParam, qint32, qint32, qint32)

#include <QObject>
#include <QUuid>

#include <functional>

namespace QorXp {

inline const QUuid kSubclasserClsid{QStringLiteral("{33050b74-6d20-4dbd-af51-c2c3dae02a6f}")};

// Window message numbers the controls read from Msg1.
enum WindowMessage : qint32 {
    WM_KEYDOWN_ = 0x100,
    WM_KEYUP_ = 0x101,
    WM_MOUSEMOVE_ = 0x200,
    WM_LBUTTONDOWN_ = 0x201,
    WM_LBUTTONUP_ = 0x202,
    WM_LBUTTONDBLCLK_ = 0x203,
    WM_RBUTTONDOWN_ = 0x204,
    WM_RBUTTONUP_ = 0x205,
    WM_RBUTTONDBLCLK_ = 0x206,
    WM_MBUTTONDOWN_ = 0x207,
    WM_MBUTTONUP_ = 0x208,
    WM_MBUTTONDBLCLK_ = 0x209,
    WM_MOUSEHOVER_ = 0x2A1,
    WM_MOUSELEAVE_ = 0x2A3,
};

class IQorWindowList
{
public:
    virtual void AddWindow(qint32 &hwnd, qint32 &value) = 0;

protected:
    ~IQorWindowList() = default;
};

using QorMsg1Handler = std::function<void(qint32 hwnd, qint32 message, qint32 wParam, qint32 lParam, qint32 p5, qint32 p6, qint32 p7)>;

class IQorSubclasser
{
public:
    virtual IQorWindowList *WindowList() = 0;
    // Arms one hover and one leave notification for a listed window.
    virtual void TrackMouse(qint32 hwnd, bool track) = 0;
    virtual void StartSubclassing() = 0;
    // Every Msg1 from now on calls handler, for as long as context lives.
    virtual void onMsg1(QObject *context, QorMsg1Handler handler) = 0;
    // The QObject that raises Msg1; also the object to delete.
    virtual QObject *eventSource() = 0;

protected:
    ~IQorSubclasser() = default;
};

} // namespace QorXp
