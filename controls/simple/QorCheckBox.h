#pragma once

#include "QorControl.h"
#include "QorSubclasserApi.h"

class QShortcut;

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

    QString Caption() const { return m_caption; }
    void letCaption(const QString &value);
    QFont Font() const { return font(); }
    void setFont_(const QFont &value);
    OleColor BackColor() const { return windowBackColor(); }
    void letBackColor(OleColor value);
    OleColor ForeColor() const { return windowForeColor(); }
    void letForeColor(OleColor value);
    qint32 BackStyle() const { return m_backStyle; }
    void letBackStyle(qint32 value);
    bool Enabled() const { return m_enabled; }
    void letEnabled(bool value);
    qint32 Value() const { return m_value; }
    // The let: Changed first; a handler may cancel or replace the value, which is left in
    // the caller's variable.
    Q_INVOKABLE void letValue(qint32 &value);
    void setValue(qint32 value) { letValue(value); }

    Q_INVOKABLE void Refresh();

    // State the drawing follows, for hosts and tests.
    int glyphCell() const { return m_glyphCell; }
    bool isHovered() const { return m_isHovered; }
    bool hasFocusMark() const { return m_hasFocus; }
    QChar accessKey() const { return m_accessKey; }
    IQorSubclasser *subClasser() const { return m_subClasser; }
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

public Q_SLOTS:
    void SubClasser_Msg1(qint32 hwnd, qint32 message, qint32 wParam, qint32 lParam, qint32 p5, qint32 p6, qint32 p7);

protected:
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(QorPropertyBag &bag) override;
    void UserControl_WriteProperties(QorPropertyBag &bag) override;
    void UserControl_Resize() override;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The caption's extent, vertically centred: the text and the focus mark around it.
    struct CaptionBox {
        float top, width, height;
    };
    CaptionBox captionBox() const;
    void Paint();
    void DrawGlyph(int cell);
    void focusRoutine();
    int stateCell() const;
    void press(qint16 button, qint16 shift, float x, float y);
    void release(qint16 button, qint16 shift, float x, float y);
    void updateAccessKey();
    void setAccessKey(QChar key);

    qint32 m_value = 0;
    bool m_enabled = false;
    QString m_caption;
    qint32 m_backStyle = 0;
    int m_glyphCell = 0;
    bool m_hasFocus = false;
    bool m_isHovered = false;
    IQorSubclasser *m_subClasser = nullptr;
    QChar m_accessKey;
    QShortcut *m_shortcut = nullptr;
};

} // namespace QorXp
