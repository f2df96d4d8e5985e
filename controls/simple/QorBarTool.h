#pragma once

#include "QorControl.h"

namespace QorXp {

// The panel that holds bar elements: a container with a back colour and nothing else.
class QORXP_EXPORT QorBarTool : public QorControl
{
    Q_OBJECT
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE letBackColor)

public:
    explicit QorBarTool(QWidget *parent = nullptr);
    ~QorBarTool() override;

    OleColor BackColor() const { return windowBackColor(); }
    void letBackColor(OleColor value);

protected:
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(QorPropertyBag &bag) override;
    void UserControl_WriteProperties(QorPropertyBag &bag) override;
    void UserControl_Resize() override;
};

} // namespace QorXp
