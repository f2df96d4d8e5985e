#pragma once

#include "QorSubclasserApi.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#if defined(QOR_SUBCLASSER_BUILD)
#define QOR_SUBCLASSER_EXPORT Q_DECL_EXPORT
#else
#define QOR_SUBCLASSER_EXPORT Q_DECL_IMPORT
#endif

namespace QorXp {

// Watches the messages of listed windows and reports them through Msg1 with the window
// message numbers the controls expect. Every event still reaches the window itself.
class QOR_SUBCLASSER_EXPORT QorSubclasser : public QObject, public IQorSubclasser, public IQorWindowList
{
    Q_OBJECT

public:
    explicit QorSubclasser(QObject *parent = nullptr);
    ~QorSubclasser() override;

    IQorWindowList *WindowList() override { return this; }
    void AddWindow(qint32 &hwnd, qint32 &value) override;
    void TrackMouse(qint32 hwnd, bool track) override;
    void StartSubclassing() override;
    void onMsg1(QObject *context, QorMsg1Handler handler) override;
    QObject *eventSource() override { return this; }

    // How long the pointer must rest before the hover message (400 ms by default).
    void setHoverTime(int milliseconds) { m_hoverTime = milliseconds; }

    static int liveObjects();

Q_SIGNALS:
    void Msg1(qint32 hwnd, qint32 message, qint32 wParam, qint32 lParam, qint32 p5, qint32 p6, qint32 p7);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Tracked {
        QPointer<QWidget> widget;
        bool hoverArmed = false;
        bool leaveArmed = false;
        QTimer *hoverTimer = nullptr;
        QPoint lastPos;
    };
    void watch(QWidget *widget);
    Tracked *find(qint32 hwnd);
    Tracked *find(QObject *widget, qint32 *hwnd);

    QHash<qint32, Tracked> m_windows;
    bool m_started = false;
    int m_hoverTime = 400;
};

} // namespace QorXp

extern "C" {
QOR_SUBCLASSER_EXPORT qint32 DllCanUnloadNow();
QOR_SUBCLASSER_EXPORT qint32 DllGetClassObject(const QUuid *clsid, const QUuid *iid, void **out);
QOR_SUBCLASSER_EXPORT qint32 DllRegisterServer();
QOR_SUBCLASSER_EXPORT qint32 DllUnregisterServer();
}
