#include "shell/OwnedDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWindow>

namespace Labrik {

OwnedDialog::OwnedDialog(QWidget *owner)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::CustomizeWindowHint)
    , m_owner(owner)
{
    // Not a child of the owner: disabling the owner would disable this window with it.
    setAttribute(Qt::WA_DeleteOnClose);
    holdOwner(this, owner);
}

void OwnedDialog::enableOwner()
{
    releaseOwner(m_owner, this);
}

void OwnedDialog::reject()
{
    close();
}

void OwnedDialog::showEvent(QShowEvent *event)
{
    stayAboveOwner(this, m_owner);
    QDialog::showEvent(event);
}

void OwnedDialog::closeEvent(QCloseEvent *event)
{
    enableOwner();
    event->accept();
}

void OwnedDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        escapePressed();
        return;
    }
    QDialog::keyPressEvent(event);
}

namespace {
const char *const HeldOwner = "labrikHeldOwner";
const char *const ShownOrder = "labrikShownOrder";

// The window shown last of those on show that hold `owner` disabled.
QWidget *holderOf(const QWidget *owner)
{
    QWidget *holder = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->property(HeldOwner).value<QObject *>() != owner)
            continue;
        if (!holder || window->property(ShownOrder).toULongLong() > holder->property(ShownOrder).toULongLong())
            holder = window;
    }
    return holder;
}

// Watches the owner's window while it waits disabled: the window manager gives the focus to a
// window that is clicked, and a disabled window takes no key, so Enter and Escape would go
// nowhere. The focus goes back to the window that holds the owner (or to a message box above it).
class FocusBackToHolder : public QObject
{
public:
    FocusBackToHolder(QWindow *handle, QWidget *owner)
        : QObject(handle)
        , m_owner(owner)
    {
        setObjectName(QStringLiteral("labrikFocusBackToHolder"));
        handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn) && m_owner
            && !m_owner->isEnabled() && holderOf(m_owner)) {
            // After the window manager has done with the click, or it takes the focus back.
            QMetaObject::invokeMethod(
                this,
                [owner = m_owner] {
                    if (!owner || owner->isEnabled())
                        return;
                    QWidget *target = QApplication::activeModalWidget();
                    if (!target)
                        target = holderOf(owner);
                    if (!target)
                        return;
                    target->raise();
                    target->activateWindow();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_owner;
};
} // namespace

void stayAboveOwner(QWidget *window, QWidget *owner)
{
    if (!owner)
        return;
    static quint64 shown = 0;
    window->setProperty(ShownOrder, ++shown);
    QWindow *ownerHandle = owner->window()->windowHandle();
    if (ownerHandle && window->windowHandle())
        window->windowHandle()->setTransientParent(ownerHandle);
    if (ownerHandle
        && !ownerHandle->findChild<QObject *>(QStringLiteral("labrikFocusBackToHolder"), Qt::FindDirectChildrenOnly))
        new FocusBackToHolder(ownerHandle, owner);
}

void holdOwner(QWidget *window, QWidget *owner)
{
    window->setProperty(HeldOwner, QVariant::fromValue(static_cast<QObject *>(owner)));
}

void releaseOwner(QWidget *owner, const QWidget *closing)
{
    if (!owner)
        return;
    // Two windows over one owner (the tray menu opens some while another is open): the owner
    // waits for the last of them.
    for (const QWidget *window : QApplication::topLevelWidgets())
        if (window != closing && window->isVisible() && window->property(HeldOwner).value<QObject *>() == owner)
            return;
    owner->setEnabled(true);
}

} // namespace Labrik
