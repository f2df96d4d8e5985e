#pragma once

// Header-only plumbing shared by the control library and the subclassing component, which
// is a separate library loaded at run time: class factories, the registration file and
// the folder a library was loaded from.

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QStandardPaths>
#include <QString>
#include <QUuid>

#include <dlfcn.h>

namespace QorXp {

// What DllGetClassObject hands out.
class QorClassFactory
{
public:
    // Creates one object; *object receives a pointer whose type the class id implies.
    virtual qint32 CreateInstance(QObject *parent, void **object) = 0;
    virtual qint32 LockServer(bool lock) = 0;

protected:
    ~QorClassFactory() = default;
};

using DllGetClassObjectFn = qint32 (*)(const QUuid *clsid, const QUuid *iid, void **out);
using DllEntryFn = qint32 (*)();

// The per-user registration file. QORXP_REGISTRY names another file, so tests and
// side-by-side installs never touch the user's real registrations.
inline QString registrationFilePath()
{
    const QByteArray over = qgetenv("QORXP_REGISTRY");
    if (!over.isEmpty())
        return QString::fromLocal8Bit(over);
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("QorXp/registry.ini"));
}

inline QString clsidKey(const QUuid &id)
{
    return QStringLiteral("CLSID/") + id.toString(QUuid::WithBraces);
}

// Absolute path of the shared library that contains the given address.
inline QString moduleFileOf(const void *address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

} // namespace QorXp
