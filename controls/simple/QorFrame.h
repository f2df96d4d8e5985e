#pragma once

#include "QorControl.h"

#include <memory>

namespace QorXp {

// The group frame: a container with a rounded, shaded border and an optional caption band.
class QORXP_EXPORT QorFrame : public QorControl
{
    Q_OBJECT
    Q_PROPERTY(qint32 hwnd READ hwnd)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE letForeColor)
    Q_PROPERTY(quint32 BorderColor READ BorderColor WRITE letBorderColor)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE letBackColor)
    Q_PROPERTY(QorXp::QorControl::BackStyleConstants BackStyle READ backStyleEnum WRITE letBackStyle)
    Q_PROPERTY(QString Caption READ Caption WRITE letCaption)
    Q_PROPERTY(bool Enabled READ Enabled WRITE letEnabled)

public:
    // The enumerated properties as their enumerations, for the meta-object system.
    BackStyleConstants backStyleEnum() const { return BackStyleConstants(BackStyle()); }

    explicit QorFrame(QWidget *parent = nullptr);
    ~QorFrame() override;

    OleColor ForeColor() const { return windowForeColor(); }
    void letForeColor(OleColor value);
    OleColor BorderColor() const;
    void letBorderColor(OleColor value);
    OleColor BackColor() const;
    void letBackColor(OleColor value);
    qint32 BackStyle() const;
    void letBackStyle(qint32 value);
    QString Caption() const;
    void letCaption(const QString &value);
    bool Enabled() const;
    void letEnabled(bool value);

    // The colour that showed the container at the last drawing.
    OleColor maskColour() const;

protected:
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(QorPropertyBag &bag) override;
    void UserControl_WriteProperties(QorPropertyBag &bag) override;
    void UserControl_Resize() override;
    void UserControl_Show() override;

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

} // namespace QorXp
