#pragma once

#include "QorXpGlobal.h"

#include <QSize>
#include <QString>
#include <QUuid>

#include <span>

class QObject;
class QWidget;

namespace QorXp {

// Library identity.
inline constexpr char kTypeLibraryName[] = "QorXpBasics";
inline constexpr char kTypeLibraryId[] = "{44bd37f6-0311-4f1a-9117-b73eaa194507}";
inline constexpr char kTypeLibraryVersion[] = "2.0";
inline constexpr char kProductName[] = "Qor_XpBasics";
inline constexpr char kFileVersion[] = "1.00";

enum MemberKind : quint8 { Get = 1, Let = 2, Set = 4, Method = 8 };

struct QorMemberInfo {
    const char *name;
    quint32 dispid;
    quint8 kinds;
};

struct QorEventInfo {
    int dispid;
    const char *name;
    const char *params; // comma separated, every one passed by reference
};

// MiscStatus bits the class table uses.
enum MiscStatus : quint32 {
    OLEMISC_ACTSLIKEBUTTON = 0x1000,
    OLEMISC_ALIGNABLE = 0x8000,
    OLEMISC_SIMPLEFRAME = 0x10000,
};

// One row of the class table: the single source for the factory, late binding and registration.
struct QorClassInfo {
    const char *className;
    const char *clsid;
    const char *defaultInterface;
    const char *iid;
    const char *eventInterface;
    const char *eventIid; // nullptr: no event interface
    int toolboxBitmap; // 0: not a control
    quint32 miscStatus;
    QSize designTwips;
    std::span<const QorMemberInfo> members;
    std::span<const QorEventInfo> events;
    QObject *(*create)(QWidget *parent); // nullptr until the class is built

    QString progId() const;
    QUuid classId() const { return QUuid(QLatin1String(clsid)); }
    bool isControl() const { return toolboxBitmap != 0; }
    bool isContainer() const { return miscStatus & OLEMISC_SIMPLEFRAME; }
    const QorMemberInfo *member(quint32 dispid) const;
    const QorMemberInfo *memberByName(QStringView name) const; // without regard to case
};

QORXP_EXPORT std::span<const QorClassInfo> classTable();
// Without regard to case, as the system resolves ProgIDs.
QORXP_EXPORT const QorClassInfo *classByProgId(QStringView progId);
QORXP_EXPORT const QorClassInfo *classById(const QUuid &clsid);
QORXP_EXPORT const QorClassInfo *classByName(QStringView className);
// The row of a live object (by its meta-object class name).
QORXP_EXPORT const QorClassInfo *classOf(const QObject *object);

} // namespace QorXp
