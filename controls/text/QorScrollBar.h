#pragma once

#include "QorControl.h"
#include "QorRepeatProbe.h"

#include <memory>

namespace QorXp {

// The stand-alone vertical scroll bar: arrow buttons at both ends, a track between them and
// a thumb whose length shows Size against Max. Value runs from 0 to Max. It raises no
// events; every change of Value is reported through the property-changed notification.
class QORXP_EXPORT QorScrollBar : public QorControl
{
    Q_OBJECT
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE letBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE letForeColor)
    Q_PROPERTY(qint32 hwnd READ hwnd)
    Q_PROPERTY(float Value READ Value WRITE setValue)
    Q_PROPERTY(float Max READ Max WRITE setMax)
    Q_PROPERTY(float Size READ Size WRITE setSize)
    Q_PROPERTY(float Change READ Change WRITE setChange)

public:
    explicit QorScrollBar(QWidget *parent = nullptr);
    ~QorScrollBar() override;

    OleColor BackColor() const;
    void letBackColor(OleColor value);
    OleColor ForeColor() const;
    void letForeColor(OleColor value);
    // The lets keep the value in range and leave the stored value in the caller's variable.
    float Value() const;
    Q_INVOKABLE void letValue(float &value);
    void setValue(float value) { letValue(value); }
    float Max() const;
    Q_INVOKABLE void letMax(float &value);
    void setMax(float value) { letMax(value); }
    float Size() const;
    Q_INVOKABLE void letSize(float &value);
    void setSize(float value) { letSize(value); }
    float Change() const;
    Q_INVOKABLE void letChange(float &value);
    void setChange(float value) { letChange(value); }

    // The parts as last drawn (left, top, right, bottom as stored: right and bottom outside).
    QRect upArrowRect() const;
    QRect downArrowRect() const;
    QRect thumbRect() const;
    bool isDragging() const;

    // The repeat timer runs from a left press on the control to its release.
    bool isRepeatTimerActive() const;
    void repeatTimerTick();
    void setRepeatProbe(const QorRepeatProbe &probe);

protected:
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(QorPropertyBag &bag) override;
    void UserControl_WriteProperties(QorPropertyBag &bag) override;
    void UserControl_Resize() override;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

} // namespace QorXp
