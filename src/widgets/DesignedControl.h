#pragma once

#include <QorFactory.h>
#include <QorPropertyBag.h>

#include <QByteArray>
#include <QString>
#include <QWidget>

namespace Labrik {

// A library control made by its program id and given the properties the window design stores
// for it (a JSON object); nullptr when the library offers no such control.
template<class Control>
Control *createDesignedControl(const char *progId, QWidget *parent, const char *name, const char *design)
{
    auto *control = qobject_cast<Control *>(QorXp::createObject(QLatin1String(progId), parent));
    if (!control)
        return nullptr;
    control->setObjectName(QLatin1String(name));
    QorXp::QorMemoryPropertyBag bag = QorXp::QorMemoryPropertyBag::fromJson(QByteArray(design));
    control->ReadProperties(bag);
    return control;
}

} // namespace Labrik
