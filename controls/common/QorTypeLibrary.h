#pragma once

#include "QorXpGlobal.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QUuid>

namespace QorXp {

// The library's self-description, as the build embeds it and hosts read it back: JSON text
// made from the class and enumeration tables, so that it always says what the library does.
QORXP_EXPORT QByteArray buildTypeLibrary();

// An interface id resource: a 32-bit length 16, then the id as it lies in memory.
QORXP_EXPORT QByteArray idResource(const QUuid &id);

// The toolbox picture of a toolbox bitmap id (30000 to 30011), 16 x 15; a null image for
// any other id.
QORXP_EXPORT QImage toolboxPicture(int id);

// Where the build puts a resource of the library: ":/qorxp/<type>/<name>".
QORXP_EXPORT QString resourcePath(const QString &type, const QString &name);

} // namespace QorXp

// The entry points a host resolves in the library file, the counterparts of finding a
// module's resource and loading its registered type library. Both hand out the resource
// bytes, which live as long as the library stays loaded; they return S_OK, or
// TYPE_E_CANTLOADLIBRARY / a not-found result.
extern "C" {
// type: "TYPELIB", "BITMAP", "_IID_QOR<CLASS>", "_SRCIID_QOR<CLASS>"; name: "1", "30000"...
QORXP_EXPORT qint32 QorFindResource(const char *type, const char *name, const char **data, qint64 *size);
QORXP_EXPORT qint32 QorLoadTypeLib(const char **data, qint64 *size);
// One string of the version information, or nullptr.
QORXP_EXPORT const char *QorVersionInfo(const char *key);
}
