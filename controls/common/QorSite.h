#pragma once

#include "QorXpGlobal.h"

#include <QFont>
#include <QString>

class QWidget;

namespace QorXp {

// What a control asks of the container that hosts it (its ambient properties).
class QORXP_EXPORT QorSite
{
public:
    virtual ~QorSite();
    virtual bool userMode() const; // true: a running program
    virtual QString displayName(const QWidget *control) const; // default: the objectName
    virtual OleColor ambientBackColor() const; // default: button face
    virtual OleColor ambientForeColor() const; // default: button text
    virtual QFont ambientFont(const QWidget *control) const; // default: the parent's font
    virtual bool displayAsDefault() const;
    // Called for every property-changed notification, with the name as the bag spells it.
    virtual void propertyChanged(QWidget *control, const QString &name);
};

} // namespace QorXp
