#pragma once

#include "QorControl.h"

#include <memory>

namespace QorXp {

// A task-pane group header: a title band with a horizontal gradient, an optional picture and
// the caption, above a body that darkens slowly downwards, framed by a border that can have
// rounded corners. A container; it forwards its key and mouse events.
class QORXP_EXPORT QorBarElement : public QorControl
{
    Q_OBJECT
    Q_PROPERTY(qint32 hwnd READ hwnd)
    Q_PROPERTY(quint32 TitleForeColor READ TitleForeColor WRITE letTitleForeColor)
    Q_PROPERTY(quint32 BorderColor READ BorderColor WRITE letBorderColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE letForeColor)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE letBackColor)
    Q_PROPERTY(quint32 MaskColor READ MaskColor WRITE letMaskColor)
    Q_PROPERTY(QString Caption READ Caption WRITE letCaption)
    Q_PROPERTY(qint16 IconBorder READ IconBorder WRITE letIconBorder)
    Q_PROPERTY(bool HandPointer READ HandPointer WRITE letHandPointer)
    Q_PROPERTY(QFont Font READ Font WRITE setFont_)
    Q_PROPERTY(bool UseMask READ UseMask WRITE letUseMask)
    Q_PROPERTY(bool Round READ Round WRITE letRound)
    Q_PROPERTY(QImage Icon READ Icon WRITE setIcon)
    Q_PROPERTY(bool Enabled READ Enabled WRITE letEnabled)

public:
    explicit QorBarElement(QWidget *parent = nullptr);
    ~QorBarElement() override;

    OleColor TitleForeColor() const;
    void letTitleForeColor(OleColor value);
    OleColor BorderColor() const;
    void letBorderColor(OleColor value);
    OleColor ForeColor() const; // kept and saved only
    void letForeColor(OleColor value);
    OleColor BackColor() const;
    void letBackColor(OleColor value);
    OleColor MaskColor() const;
    void letMaskColor(OleColor value);
    QString Caption() const;
    void letCaption(const QString &value);
    qint16 IconBorder() const;
    void letIconBorder(qint16 value);
    bool HandPointer() const; // kept and saved only
    void letHandPointer(bool value);
    QFont Font() const; // kept and saved only; the caption uses the window's font
    void setFont_(const QFont &value);
    bool UseMask() const;
    void letUseMask(bool value);
    bool Round() const;
    void letRound(bool value);
    QImage Icon() const;
    void setIcon(const QImage &value);
    bool Enabled() const { return isEnabled(); }
    void letEnabled(bool value);

    // Height of the title band in pixels, as the last size rule worked it out.
    int titleHeight() const;

Q_SIGNALS:
    void KeyDown(qint16 &KeyCode, qint16 &Shift);
    void KeyUp(qint16 &KeyCode, qint16 &Shift);
    void KeyPress(qint16 &KeyAscii);
    void MouseDown(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseUp(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseMove(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void ClickOnItem(qint16 &Button, qint16 &Shift, float &X, float &Y, qint16 &Item);
    void Click();
    void DblClick();

protected:
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(QorPropertyBag &bag) override;
    void UserControl_WriteProperties(QorPropertyBag &bag) override;
    void UserControl_Resize() override;
    void UserControl_Show() override;

    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

} // namespace QorXp
