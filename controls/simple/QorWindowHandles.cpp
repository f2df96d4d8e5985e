#include "QorWindowHandles.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

namespace QorXp {

namespace {

// The controls number their own windows from 0x10000 on; other widgets get handles from a
// range of their own so that the two never meet.
qint32 gNextForeignHandle = 0x40000000;
constexpr char kHandleProperty[] = "qorHwnd";

} // namespace

qint32 windowHandle(QWidget *widget)
{
    if (!widget)
        return 0;
    const QVariant known = widget->property(kHandleProperty);
    if (known.isValid())
        return known.toInt();
    const qint32 handle = gNextForeignHandle++;
    widget->setProperty(kHandleProperty, handle);
    return handle;
}

QWidget *widgetOfHandle(qint32 handle)
{
    if (handle == 0)
        return nullptr;
    const auto widgets = QApplication::allWidgets();
    for (QWidget *w : widgets) {
        const QVariant known = w->property(kHandleProperty);
        if (known.isValid() && known.toInt() == handle)
            return w;
    }
    return nullptr;
}

} // namespace QorXp
