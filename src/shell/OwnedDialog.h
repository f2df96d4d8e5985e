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
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<QWidget> m_owner;
};

// Makes the window manager keep `window` above `owner` (transient for it), not above the
// application's hidden leader window: a click on the disabled owner would otherwise raise the
// owner over the only window that can enable it again. Call it before the window is first shown.
void stayAboveOwner(QWidget *window, QWidget *owner);
// Marks `window` as one that holds `owner` disabled while it is shown.
void holdOwner(QWidget *window, QWidget *owner);
// Enables `owner` again unless a shown window other than `closing` still holds it.
void releaseOwner(QWidget *owner, const QWidget *closing);

} // namespace Labrik
