#pragma once

#include "QorControl.h"

#include <QIcon>

#include <memory>

namespace QorXp {

// The push button, in the "Windows Xp" (ButtonType 0) or "Office Xp" (1) look, with an
// optional picture, a toggle mode (CheckBox) and a hover look through the subclassing
// component. A container can make it its default (Enter) or cancel (Escape) button.
class QORXP_EXPORT QorCommand : public QorControl
{
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ Enabled WRITE letEnabled)
    Q_PROPERTY(bool HandPointer READ HandPointer WRITE letHandPointer)
    Q_PROPERTY(bool Value READ Value WRITE letValue)
    Q_PROPERTY(bool MustDrawFocus READ MustDrawFocus WRITE letMustDrawFocus)
    Q_PROPERTY(bool CheckBox READ CheckBox WRITE letCheckBox)
    Q_PROPERTY(QString Caption READ Caption WRITE letCaption)
    Q_PROPERTY(QFont Font READ Font WRITE setFont_)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE letBackColor)
    Q_PROPERTY(QorButtonTypes ButtonType READ buttonTypeEnum WRITE letButtonType)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE letForeColor)
    Q_PROPERTY(quint32 OfficeOverColor READ OfficeOverColor WRITE letOfficeOverColor)
    Q_PROPERTY(quint32 MaskColor READ MaskColor WRITE letMaskColor)
    Q_PROPERTY(QorXp::QorControl::BackStyleConstants BackStyle READ backStyleEnum WRITE letBackStyle)
    Q_PROPERTY(qint32 hwnd READ hwnd)
    Q_PROPERTY(bool CenterText READ CenterText WRITE letCenterText)
    Q_PROPERTY(bool CenterPicture READ CenterPicture WRITE letCenterPicture)
    Q_PROPERTY(bool UseMask READ UseMask WRITE letUseMask)
    Q_PROPERTY(QImage Picture READ Picture WRITE setPicture)

public:
    enum QorButtonTypes : qint32 { WindowsXp = 0, OfficeXp = 1 };
    Q_ENUM(QorButtonTypes)

    // The enumerated properties as their enumerations, for the meta-object system.
    QorButtonTypes buttonTypeEnum() const { return QorButtonTypes(ButtonType()); }
    BackStyleConstants backStyleEnum() const { return BackStyleConstants(BackStyle()); }

    explicit QorCommand(QWidget *parent = nullptr);
    ~QorCommand() override;

    Q_INVOKABLE void Refresh();

    bool Enabled() const;
    void letEnabled(bool value);
    bool HandPointer() const;
    void letHandPointer(bool value);
    bool Value() const;
    void letValue(bool value);
    bool MustDrawFocus() const;
    void letMustDrawFocus(bool value);
    bool CheckBox() const;
    void letCheckBox(bool value);
    QString Caption() const;
    void letCaption(const QString &value);
    QFont Font() const { return font(); }
    void setFont_(const QFont &value);
    OleColor BackColor() const;
    void letBackColor(OleColor value);
    qint32 ButtonType() const;
    void letButtonType(qint32 value);
    OleColor ForeColor() const;
    void letForeColor(OleColor value);
    OleColor OfficeOverColor() const;
    void letOfficeOverColor(OleColor value);
    OleColor MaskColor() const;
    void letMaskColor(OleColor value);
    qint32 BackStyle() const;
    void letBackStyle(qint32 value);
    bool CenterText() const;
    void letCenterText(bool value);
    bool CenterPicture() const;
    void letCenterPicture(bool value);
    bool UseMask() const;
    void letUseMask(bool value);
    QImage Picture() const;
    // A bitmap picture, or an icon (see iconPicture), which is drawn unchanged when disabled.
    void setPicture(const QImage &value);
    void setPicture(const QIcon &value);

    // The container's roles for the button: Enter anywhere in its window presses the default
    // button, Escape the cancel button (raising Click as the access key does). The default
    // button is also drawn as such.
    void setDefaultButton(bool on);
    bool isDefaultButton() const;
    void setCancelButton(bool on);
    bool isCancelButton() const;

    // Where the caption goes, (left, top, right, bottom), and where the picture goes.
    QRect captionRect() const;
    QPoint picturePosition() const;
    bool isHovered() const;
    bool hasFocusLook() const;
    bool isReady() const;

    void SubClasser_Msg1(qint32 hwnd, qint32 message, qint32 wParam, qint32 lParam, qint32 p5, qint32 p6, qint32 p7) override;

Q_SIGNALS:
    void Click();
    void MouseOver();
    void MouseLeave();
    void DblClick();

protected:
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(QorPropertyBag &bag) override;
    void UserControl_WriteProperties(QorPropertyBag &bag) override;
    void UserControl_Resize() override;
    void UserControl_Show() override;
    void UserControl_AccessKeyPress() override;

    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

} // namespace QorXp
