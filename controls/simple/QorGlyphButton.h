#pragma once

#include "QorControl.h"
#include "QorInput.h"

#include <memory>

namespace QorXp {

// What the check box and the option button share: a 13 x 13 glyph at the left edge, picked
// from a strip of eight cells by state, the caption beside it with its focus mark, the
// access key, the keyboard (Space presses, arrows move the focus) and the hover look.
// Each class declares its own properties and Changed event and says what a press and a
// release do and how a cell is drawn.
class QORXP_EXPORT QorGlyphButton : public QorControl
{
    Q_OBJECT

public:
    ~QorGlyphButton() override;

    QString Caption() const;
    void letCaption(const QString &value);
    QFont Font() const { return font(); }
    OleColor BackColor() const { return windowBackColor(); }
    void letBackColor(OleColor value);
    OleColor ForeColor() const { return windowForeColor(); }
    void letForeColor(OleColor value);
    qint32 BackStyle() const;
    bool Enabled() const;
    // Disabled, the caption turns grey and the button stays out of the focus chain.
    void letEnabled(bool value);
    qint32 Value() const;

    Q_INVOKABLE void Refresh();

    // State the drawing follows, for hosts and tests.
    int glyphCell() const;
    bool isHovered() const;
    bool hasFocusMark() const;
    // Glyph top for the current height.
    int glyphTop() const;

    // The hover look follows the subclassing component's hover and leave messages.
    void SubClasser_Msg1(qint32 hwnd, qint32 message, qint32 wParam, qint32 lParam, qint32 p5, qint32 p6, qint32 p7) override;

Q_SIGNALS:
    void KeyDown(qint16 &KeyCode, qint16 &Shift);
    void KeyUp(qint16 &KeyCode, qint16 &Shift);
    void MouseDown(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseUp(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseMove(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void Click();
    void KeyPress(qint16 &KeyAscii);

protected:
    explicit QorGlyphButton(QWidget *parent);

    // Draws one cell of the strip at (0, glyphTop()) on the image.
    virtual void drawCell(int cell) = 0;
    // A button press (also Space going down: 1, 0, 0, 0) and release (Space up: 0, 0, 0, 0).
    virtual void press(QorMouseArgs a) = 0;
    virtual void release(QorMouseArgs a) = 0;
    // A pointer move; the base raises MouseMove.
    virtual void pointerMoved(QorMouseArgs a);

    // Stores the new state and draws it; each class raises its Changed first.
    void storeValue(qint32 value);
    void storeBackStyle(qint32 value);
    void DrawGlyph(int cell);
    void Paint();
    int stateCell() const;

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
