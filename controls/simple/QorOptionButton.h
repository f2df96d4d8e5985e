#pragma once

#include "QorGlyphButton.h"

namespace QorXp {

// The option button: a round glyph and the caption beside it. A release selects it and
// clears every other option button of the same Group in the whole hosting window.
class QORXP_EXPORT QorOptionButton : public QorGlyphButton
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE letCaption)
    Q_PROPERTY(QFont Font READ Font WRITE setFont_)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE letForeColor)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE letBackColor)
    Q_PROPERTY(bool Enabled READ Enabled WRITE letEnabled)
    Q_PROPERTY(QorXp::QorControl::CheckBoxConstants Value READ valueEnum WRITE setValue)
    Q_PROPERTY(QorXp::QorControl::BackStyleConstants BackStyle READ backStyleEnum WRITE letBackStyle)
    Q_PROPERTY(qint32 hwnd READ hwnd)
    Q_PROPERTY(qint16 Group READ Group WRITE letGroup)

public:
    // The enumerated properties as their enumerations, for the meta-object system.
    CheckBoxConstants valueEnum() const { return CheckBoxConstants(Value()); }
    BackStyleConstants backStyleEnum() const { return BackStyleConstants(BackStyle()); }

    explicit QorOptionButton(QWidget *parent = nullptr);
    ~QorOptionButton() override;

    // Grows the control to the caption's height when it is lower.
    void setFont_(const QFont &value);
    // Changed first (a handler may replace the value), then stored; other buttons are
    // cleared only by a release.
    Q_INVOKABLE void letValue(qint32 &value);
    void setValue(qint32 value) { letValue(value); }
    void letBackStyle(qint32 value);
    qint16 Group() const;
    void letGroup(qint16 value);

    // The eight round 13 x 13 cells: off, hovered, pressed, disabled, then the same on.
    // Pixels outside the disc hold the key colour, pure blue.
    static const QImage &glyphStrip();

Q_SIGNALS:
    void Changed(qint32 &Value);

protected:
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(QorPropertyBag &bag) override;
    void UserControl_WriteProperties(QorPropertyBag &bag) override;

    void drawCell(int cell) override;
    void press(QorMouseArgs a) override;
    void release(QorMouseArgs a) override;
    void pointerMoved(QorMouseArgs a) override;

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

} // namespace QorXp
