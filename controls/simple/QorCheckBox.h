#pragma once

#include "QorGlyphButton.h"

namespace QorXp {

// The check box: a square glyph and the caption beside it. Every change of Value goes
// through one let that raises Changed before the value is stored.
class QORXP_EXPORT QorCheckBox : public QorGlyphButton
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE letCaption)
    Q_PROPERTY(QFont Font READ Font WRITE setFont_)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE letBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE letForeColor)
    Q_PROPERTY(QorXp::QorControl::BackStyleConstants BackStyle READ backStyleEnum WRITE letBackStyle)
    Q_PROPERTY(bool Enabled READ Enabled WRITE letEnabled)
    Q_PROPERTY(QorXp::QorControl::CheckBoxConstants Value READ valueEnum WRITE setValue)
    Q_PROPERTY(qint32 hwnd READ hwnd)

public:
    // The enumerated properties as their enumerations, for the meta-object system.
    BackStyleConstants backStyleEnum() const { return BackStyleConstants(BackStyle()); }
    CheckBoxConstants valueEnum() const { return CheckBoxConstants(Value()); }

    explicit QorCheckBox(QWidget *parent = nullptr);
    ~QorCheckBox() override;

    void setFont_(const QFont &value);
    void letBackStyle(qint32 value);
    // The let: Changed first; a handler may cancel or replace the value, which is left in
    // the caller's variable.
    Q_INVOKABLE void letValue(qint32 &value);
    void setValue(qint32 value) { letValue(value); }

    // The eight 13 x 13 cells side by side: unchecked, hover, pressed, disabled, then the same checked.
    static const QImage &glyphStrip();

Q_SIGNALS:
    void Changed(qint32 &Value, bool &Cancel);

protected:
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(QorPropertyBag &bag) override;
    void UserControl_WriteProperties(QorPropertyBag &bag) override;

    void drawCell(int cell) override;
    void press(QorMouseArgs a) override;
    void release(QorMouseArgs a) override;
};

} // namespace QorXp
