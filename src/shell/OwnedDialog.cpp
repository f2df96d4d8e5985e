#include "shell/OwnedDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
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
} // namespace

void stayAboveOwner(QWidget *window, QWidget *owner)
{
    if (!owner)
        return;
    QWindow *ownerHandle = owner->window()->windowHandle();
    if (ownerHandle && window->windowHandle())
        window->windowHandle()->setTransientParent(ownerHandle);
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
