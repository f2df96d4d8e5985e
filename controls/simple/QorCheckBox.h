#pragma once

#include "QorControl.h"

#include <memory>

namespace QorXp {

// The check box: a 13 x 13 glyph at the left edge and the caption beside it. Every change
// of Value goes through one let that raises Changed before the value is stored.
class QORXP_EXPORT QorCheckBox : public QorControl
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE letCaption)
    Q_PROPERTY(QFont Font READ Font WRITE setFont_)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE letBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE letForeColor)
    Q_PROPERTY(qint32 BackStyle READ BackStyle WRITE letBackStyle)
    Q_PROPERTY(bool Enabled READ Enabled WRITE letEnabled)
    Q_PROPERTY(qint32 Value READ Value WRITE setValue)
    Q_PROPERTY(qint32 hwnd READ hwnd)

public:
    explicit QorCheckBox(QWidget *parent = nullptr);
    ~QorCheckBox() override;

    QString Caption() const;
    void letCaption(const QString &value);
    QFont Font() const { return font(); }
    void setFont_(const QFont &value);
    OleColor BackColor() const { return windowBackColor(); }
    void letBackColor(OleColor value);
    OleColor ForeColor() const { return windowForeColor(); }
    void letForeColor(OleColor value);
    qint32 BackStyle() const;
    void letBackStyle(qint32 value);
    bool Enabled() const;
    void letEnabled(bool value);
    qint32 Value() const;
    // The let: Changed first; a handler may cancel or replace the value, which is left in
    // the caller's variable.
    Q_INVOKABLE void letValue(qint32 &value);
    void setValue(qint32 value) { letValue(value); }

    Q_INVOKABLE void Refresh();

    // State the drawing follows, for hosts and tests.
    int glyphCell() const;
    bool isHovered() const;
    bool hasFocusMark() const;
    // Glyph top for the current height.
    int glyphTop() const;

    // The eight 13 x 13 cells side by side: unchecked, hover, pressed, disabled, then the same checked.
    static const QImage &glyphStrip();

Q_SIGNALS:
    void Changed(qint32 &Value, bool &Cancel);
    void KeyDown(qint16 &KeyCode, qint16 &Shift);
    void KeyUp(qint16 &KeyCode, qint16 &Shift);
    void MouseDown(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseUp(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseMove(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void Click();
    void KeyPress(qint16 &KeyAscii);

public:
    // The hover look follows the subclassing component's hover and leave messages.
    void SubClasser_Msg1(qint32 hwnd, qint32 message, qint32 wParam, qint32 lParam, qint32 p5, qint32 p6, qint32 p7) override;

protected:
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(QorPropertyBag &bag) override;
    void UserControl_WriteProperties(QorPropertyBag &bag) override;
    void UserControl_Resize() override;
    void UserControl_AccessKeyPress() override;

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
