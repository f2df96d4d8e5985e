/*
 * Holds a single property, the back colour, which the base class stores. letBackColor sets it,
 * notifies and clears the canvas; creating and loading go through it too.
 */
#include "QorBarTool.h"

namespace QorXp {

QObject *createQorBarTool(QWidget *parent)
{
    return new QorBarTool(parent);
}

QorBarTool::QorBarTool(QWidget *parent)
    : QorControl(parent)
{
    setObjectName(QStringLiteral("QorBarTool"));
    setWindowBackColor(0x80000001);
    resize(4800 / 15, 3600 / 15);
}

QorBarTool::~QorBarTool() = default;

void QorBarTool::letBackColor(OleColor value)
{
    setWindowBackColor(value);
    notifyChanged(QStringLiteral("BackColor"));
    UserControl_Resize();
}

void QorBarTool::UserControl_Resize()
{
    // Nothing is drawn: the window shows its back colour.
    Cls();
    update();
}

void QorBarTool::UserControl_InitProperties()
{
    letBackColor(site().ambientBackColor());
}

void QorBarTool::UserControl_ReadProperties(QorPropertyBag &bag)
{
    // The container's back colour is the default here and when writing; keep both the same, or a
    // value omitted as default would load differently.
    letBackColor(readColor(bag, QStringLiteral("BackColor"), site().ambientBackColor()));
}

void QorBarTool::UserControl_WriteProperties(QorPropertyBag &bag)
{
    bag.WriteProperty(QStringLiteral("BackColor"), colorValue(BackColor()), colorValue(site().ambientBackColor()));
}

} // namespace QorXp
