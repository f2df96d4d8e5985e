#pragma once

#include "QorXpGlobal.h"

#include <QSize>
#include <QString>
#include <QUuid>

#include <span>

class QObject;
struct QMetaObject;
class QWidget;

namespace QorXp {

// Library identity.
inline constexpr char kTypeLibraryName[] = "QorXpBasics";
inline constexpr char kTypeLibraryId[] = "{44bd37f6-0311-4f1a-9117-b73eaa194507}";
inline constexpr char kTypeLibraryVersion[] = "2.0";
inline constexpr char kProductName[] = "Qor_XpBasics";
inline constexpr char kFileVersion[] = "1.00";
inline constexpr char kTypeLibraryDoc[] = "QorXpBasics";
inline constexpr int kTypeLibraryLcid = 0;

enum MemberKind : quint8 {
    Get = 1,
    Let = 2,
    Set = 4,
    Method = 8,
    // How the accessors are declared: the let's value passed by value, and the let declared
    // before the get.
    LetByValue = 16,
    LetFirst = 32,
};

// Parameters are written "[optional ][byval ][paramarray ]Name As Type[ = default]", comma
// separated; a parameter without byval is passed by reference.
struct QorMemberInfo {
    const char *name;
    quint32 dispid;
    quint8 kinds;
    const char *type = nullptr; // of the property, or what the method returns ("void": nothing)
    const char *params = "";
    const char *help = nullptr; // the help string a host shows; none where the class has none
};

struct QorEventInfo {
    int dispid;
    const char *name;
    const char *params; // as a member's, every one passed by reference
    const char *help = nullptr;
};

// An enumeration of the interfaces. Its values and their order are those of the Q_ENUM that
// the owning class declares; the members' names here are spelt as a host shows them (spaces
// and colons included), one for each value of the Q_ENUM.
struct QorEnumInfo {
    const char *name;
    const char *typeId; // nullptr: the enumeration has none
    const QMetaObject *owner;
    const char *qtName; // the Q_ENUM in owner
    std::span<const char *const> memberNames;
    bool helpIsName; // each member's help string is its own name; else members have none
};

// An enumeration of the host runtime that members use by name.
struct QorImportedEnumInfo {
    const char *name;
    const char *typeId;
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
QORXP_EXPORT std::span<const QorEnumInfo> enumTable();
QORXP_EXPORT std::span<const QorImportedEnumInfo> importedEnumTable();
// Without regard to case, as the system resolves ProgIDs.
QORXP_EXPORT const QorClassInfo *classByProgId(QStringView progId);
QORXP_EXPORT const QorClassInfo *classById(const QUuid &clsid);
QORXP_EXPORT const QorClassInfo *classByName(QStringView className);
// The row of a live object (by its meta-object class name).
QORXP_EXPORT const QorClassInfo *classOf(const QObject *object);

} // namespace QorXp
