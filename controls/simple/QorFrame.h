#pragma once

#include "QorControl.h"

namespace QorXp {

// The group frame: a container with a rounded, shaded border and an optional caption band.
class QORXP_EXPORT QorFrame : public QorControl
{
    Q_OBJECT
    Q_PROPERTY(qint32 hwnd READ hwnd)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE letForeColor)
    Q_PROPERTY(quint32 BorderColor READ BorderColor WRITE letBorderColor)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE letBackColor)
    Q_PROPERTY(qint32 BackStyle READ BackStyle WRITE letBackStyle)
    Q_PROPERTY(QString Caption READ Caption WRITE letCaption)
    Q_PROPERTY(bool Enabled READ Enabled WRITE letEnabled)

public:
    explicit QorFrame(QWidget *parent = nullptr);

    OleColor ForeColor() const { return windowForeColor(); }
    void letForeColor(OleColor value);
    OleColor BorderColor() const { return m_borderColor; }
    void letBorderColor(OleColor value);
    OleColor BackColor() const { return m_backColor; }
    void letBackColor(OleColor value);
    qint32 BackStyle() const { return m_backStyle; }
    void letBackStyle(qint32 value);
    QString Caption() const { return m_caption; }
    void letCaption(const QString &value);
    bool Enabled() const { return m_enabled; }
    void letEnabled(bool value);

    // The colour that showed the container at the last drawing.
    OleColor maskColour() const { return m_mask; }

protected:
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(QorPropertyBag &bag) override;
    void UserControl_WriteProperties(QorPropertyBag &bag) override;
    void UserControl_Resize() override;
    void UserControl_Show() override;

private:
    void UserControl_Paint();
    // Each channel times k (then k2), rounded once, above 255 counted as 255.
    OleColor shade(OleColor colour, double k, double k2 = 1.0) const;

    bool m_enabled = false;
    OleColor m_borderColor = 0;
    OleColor m_backColor = 0;
    qint32 m_backStyle = 0;
    QString m_caption;
    bool m_isShown = false;
    OleColor m_mask = 0;
};

} // namespace QorXp
