#include "shell/OwnedDialog.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace Labrik {

OwnedDialog::OwnedDialog(QWidget *owner)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                           | Qt::CustomizeWindowHint)
    , m_owner(owner)
{
    // Not a child of the owner: disabling the owner would disable this window with it.
    setAttribute(Qt::WA_DeleteOnClose);
}

void OwnedDialog::enableOwner()
{
    if (m_owner)
        m_owner->setEnabled(true);
}

void OwnedDialog::reject()
{
    close();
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

} // namespace Labrik
