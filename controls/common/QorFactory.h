#pragma once

#include "QorClassTable.h"
#include "QorXpGlobal.h"

#include <QString>
#include <QUuid>
#include <QVariant>
#include <QVariantList>

class QObject;
class QWidget;

namespace QorXp {

// Creates a library object by its ProgID ("QorXpBasics.QorFrame", any case). The object
// is not set up yet: the host then calls InitProperties or ReadProperties.
QORXP_EXPORT QObject *createObject(const QString &progId, QWidget *parent = nullptr);

// Creates an object of a class registered in the per-user registration file by an outside
// library; *result receives the pointer the class hands out. Only absolute library paths
// are loaded.
QORXP_EXPORT qint32 createRegisteredObject(const QUuid &clsid, QObject *parent, void **result);

// Late binding through the class table's DISPIDs. Arguments go by reference: a member
// that writes back through its argument leaves the new value in args.
QORXP_EXPORT qint32 invokeDispatch(QObject *object, quint32 dispid, MemberKind kind, QVariantList &args, QVariant *result = nullptr);
QORXP_EXPORT qint32 dispatchIdOfName(const QObject *object, const QString &name, quint32 *dispid);

// Where the self-registration exports write; also sets QORXP_REGISTRY so that the
// subclassing component's own exports agree.
QORXP_EXPORT void setRegistrationFile(const QString &path);
QORXP_EXPORT QString registrationFile();

} // namespace QorXp

// The self-registration exports, named as every container looks for them.
extern "C" {
QORXP_EXPORT qint32 DllCanUnloadNow();
QORXP_EXPORT qint32 DllGetClassObject(const QUuid *clsid, const QUuid *iid, void **out);
QORXP_EXPORT qint32 DllRegisterServer();
QORXP_EXPORT qint32 DllUnregisterServer();
}
