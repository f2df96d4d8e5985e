#pragma once

#include <QDialog>
#include <QPointer>

namespace Labrik {

// A fixed-size window shown over the main window while the main window waits disabled: however
// it closes (its buttons, its close box, hiding to the tray, shut-down) it enables its owner again
// while the owner still exists, and it is deleted.
class OwnedDialog : public QDialog
{
    Q_OBJECT

public:
    explicit OwnedDialog(QWidget *owner);

protected:
    QWidget *owner() const { return m_owner; }
    void enableOwner();
    // The cancel key of a dialog; what it does is the window's own (by default: nothing).
    virtual void escapePressed() {}

    void reject() override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<QWidget> m_owner;
};

} // namespace Labrik
