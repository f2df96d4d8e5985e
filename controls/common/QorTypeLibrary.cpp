/*
 * Describes the library's classes, enumerations and events as JSON, and hands out embedded
 * resources and version strings. buildTypeLibrary walks the class tables, with appendMember
 * turning a member into one entry per accessor and parameters splitting the declaration text.
 * QorLoadTypeLib does not run that builder: it fetches the stored TYPELIB resource through
 * QorFindResource. QorVersionInfo searches the packed pairs of kVersionSection. The pointers
 * handed out refer to static or resource data, so a caller must not free them.
 */
#include "QorTypeLibrary.h"

#include "QorClassTable.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QResource>
#include <QtEndian>

#include <cstring>

#ifndef QORXP_FILE_NAME
#error "the build names the library file (QORXP_FILE_NAME)"
#endif

// The version information, in a section of its own so that a host reads it from the file
// without loading it (readelf -p .qorxp_version): key and value, each ending with a NUL,
// pair after pair. The fixed file and product version is the library's version 1.0.0(.0);
// "OLESelfRegister", empty, marks a file whose entry points register it.
__attribute__((used, section(".qorxp_version"))) static const char kVersionSection[] =
    "FixedFileVersion\0" "1.0.0.0\0"
    "FixedProductVersion\0" "1.0.0.0\0"
    "Translation\0" "040C04B0\0"
    "ProductName\0" "Qor_XpBasics\0"
    "FileVersion\0" "1.00\0"
    "ProductVersion\0" "1.00\0"
    "InternalName\0" "QorXp\0"
    "OriginalFilename\0" QORXP_FILE_NAME "\0"
    "OLESelfRegister\0" "\0";

namespace QorXp {

namespace {

// "[optional ][byval ][paramarray ]Name As Type[ = default]", comma separated; a comma inside
// a quoted default belongs to it.
QJsonArray parameters(const char *text)
{
    // For example, byval X As Long,optional Y As String = "a,b" gives two items. The second has
    // the name Y, the type String and the default "a,b" with its quotes kept. Nothing is trimmed:
    // a space after a separating comma would stay in front of the next item and keep its prefix
    // from being recognised.
    QJsonArray out;
    QStringList items;
    QString current;
    bool quoted = false;
    for (const QChar c : QString::fromUtf8(text)) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char(',') && !quoted) {
            items << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // Empty text therefore gives no parameters instead of one without a name.
    if (!current.isEmpty())
        items << current;
    for (QString item : items) {
        QJsonObject p;
        bool optional = false, byValue = false, paramArray = false;
        // Prefixes are stripped until none matches, so they may be combined in any order.
        for (;;) {
            if (item.startsWith(QLatin1String("optional "))) {
                optional = true;
                item.remove(0, 9);
            } else if (item.startsWith(QLatin1String("byval "))) {
                byValue = true;
                item.remove(0, 6);
            } else if (item.startsWith(QLatin1String("paramarray "))) {
                paramArray = true;
                item.remove(0, 11);
            } else {
                break;
            }
        }
        // The default has to come off first, because the type below takes everything after " As ".
        const qsizetype eq = item.indexOf(QLatin1String(" = "));
        if (eq >= 0) {
            p[QLatin1String("default")] = item.mid(eq + 3);
            item.truncate(eq);
        }
        // Each item needs its " As ": without it the index is -1, and name and type would be cut
        // in the wrong places.
        const qsizetype as = item.indexOf(QLatin1String(" As "));
        p[QLatin1String("name")] = item.left(as);
        p[QLatin1String("type")] = item.mid(as + 4);
        p[QLatin1String("byValue")] = byValue;
        p[QLatin1String("optional")] = optional;
        if (paramArray)
            p[QLatin1String("paramArray")] = true;
        out.append(p);
    }
    return out;
}

QString braced(const char *id)
{
    return QUuid(QLatin1String(id)).toString(QUuid::WithBraces);
}

// One entry per accessor, in the order the interface declares them.
void appendMember(QJsonArray &out, const QorMemberInfo &m)
{
    // Get with Let gives get, let; adding LetFirst gives let, get. LetFirst without Let adds no
    // accessor.
    QList<MemberKind> kinds;
    if (m.kinds & Method)
        kinds << Method;
    if ((m.kinds & LetFirst) && (m.kinds & Let))
        kinds << Let;
    if (m.kinds & Get)
        kinds << Get;
    if ((m.kinds & Let) && !(m.kinds & LetFirst))
        kinds << Let;
    if (m.kinds & Set)
        kinds << Set;
    for (const MemberKind kind : kinds) {
        QJsonObject f;
        f[QLatin1String("name")] = QLatin1String(m.name);
        f[QLatin1String("kind")] = QLatin1String(kind == Method ? "method" : kind == Get ? "get" : kind == Let ? "let" : "set");
        // Eight upper-case hex digits behind a lower-case 0x: 26 becomes 0x0000001A.
        f[QLatin1String("dispid")] = QLatin1String("0x") + QString::number(m.dispid, 16).toUpper().rightJustified(8, QLatin1Char('0'));
        f[QLatin1String("type")] = QLatin1String(m.type);
        QJsonArray params = parameters(m.params);
        // A let or set takes the value as its last parameter.
        if (kind == Let || kind == Set) {
            QJsonObject value;
            value[QLatin1String("name")] = QLatin1String("value");
            value[QLatin1String("type")] = QLatin1String(m.type);
            // Only a let can take its value by value; for a set this is false whatever the flags
            // say.
            value[QLatin1String("byValue")] = kind == Let && (m.kinds & LetByValue) != 0;
            value[QLatin1String("optional")] = false;
            params.append(value);
        }
        f[QLatin1String("params")] = params;
        if (m.help)
            f[QLatin1String("help")] = QString::fromUtf8(m.help);
        out.append(f);
    }
}

QJsonObject enumeration(const QorEnumInfo &e)
{
    QJsonObject o;
    o[QLatin1String("name")] = QLatin1String(e.name);
    if (e.typeId)
        o[QLatin1String("typeId")] = braced(e.typeId);
    // Values come from Qt's meta-enum and names from the table, paired by position. memberNames
    // must therefore follow the declaration order of the C++ enum; a name out of place would
    // silently get another member's value. The loop stops at the shorter of the two lists.
    const QMetaEnum meta = e.owner->enumerator(e.owner->indexOfEnumerator(e.qtName));
    QJsonArray members;
    for (int i = 0; i < meta.keyCount() && i < qsizetype(e.memberNames.size()); ++i) {
        QJsonObject m;
        m[QLatin1String("name")] = QString::fromUtf8(e.memberNames[i]);
        m[QLatin1String("value")] = meta.value(i);
        if (e.helpIsName)
            m[QLatin1String("help")] = QString::fromUtf8(e.memberNames[i]);
        members.append(m);
    }
    o[QLatin1String("members")] = members;
    return o;
}

} // namespace

QByteArray buildTypeLibrary()
{
    // QJsonObject sorts its keys, so the order of these assignments does not show in the output.
    // Arrays keep the order of the tables.
    QJsonObject lib;
    lib[QLatin1String("name")] = QLatin1String(kTypeLibraryName);
    lib[QLatin1String("doc")] = QLatin1String(kTypeLibraryDoc);
    lib[QLatin1String("libid")] = braced(kTypeLibraryId);
    lib[QLatin1String("version")] = QLatin1String(kTypeLibraryVersion);
    lib[QLatin1String("lcid")] = kTypeLibraryLcid;
    lib[QLatin1String("flags")] = QJsonArray{QLatin1String("control")};

    QJsonObject stdole;
    stdole[QLatin1String("library")] = QLatin1String("stdole");
    stdole[QLatin1String("version")] = QLatin1String("2.0");
    stdole[QLatin1String("types")] = QJsonArray{QLatin1String("IDispatch"), QLatin1String("OLE_COLOR"), QLatin1String("Font"), QLatin1String("Picture")};
    QJsonArray runtimeEnums;
    // Imported enumerations are listed by name and id only; their members are not described here.
    for (const QorImportedEnumInfo &e : importedEnumTable()) {
        QJsonObject o;
        o[QLatin1String("name")] = QLatin1String(e.name);
        o[QLatin1String("typeId")] = braced(e.typeId);
        runtimeEnums.append(o);
    }
    QJsonObject runtime;
    runtime[QLatin1String("library")] = QLatin1String("host runtime");
    runtime[QLatin1String("enums")] = runtimeEnums;
    lib[QLatin1String("imports")] = QJsonArray{stdole, runtime};

    QJsonArray enums;
    for (const QorEnumInfo &e : enumTable())
        enums.append(enumeration(e));
    lib[QLatin1String("enums")] = enums;

    QJsonArray classes;
    for (const QorClassInfo &c : classTable()) {
        QJsonObject o;
        o[QLatin1String("name")] = QLatin1String(c.className);
        o[QLatin1String("clsid")] = braced(c.clsid);
        o[QLatin1String("progId")] = c.progId();
        o[QLatin1String("flags")] = c.isControl()
            ? QJsonArray{QLatin1String("control"), QLatin1String("canCreate")}
            : QJsonArray{QLatin1String("appObject"), QLatin1String("canCreate"), QLatin1String("predeclared")};
        QJsonObject iface;
        iface[QLatin1String("name")] = QLatin1String(c.defaultInterface);
        iface[QLatin1String("iid")] = braced(c.iid);
        iface[QLatin1String("flags")] = QJsonArray{QLatin1String("dual"), QLatin1String("hidden"), QLatin1String("nonextensible"), QLatin1String("oleautomation")};
        QJsonArray members;
        for (const QorMemberInfo &m : c.members)
            appendMember(members, m);
        iface[QLatin1String("members")] = members;
        o[QLatin1String("defaultInterface")] = iface;
        // A class without an event id gets no eventInterface key at all, rather than an empty one.
        if (c.eventIid) {
            QJsonObject events;
            events[QLatin1String("name")] = QLatin1String(c.eventInterface);
            events[QLatin1String("iid")] = braced(c.eventIid);
            events[QLatin1String("flags")] = QJsonArray{QLatin1String("hidden"), QLatin1String("dispatch"), QLatin1String("source")};
            QJsonArray list;
            for (const QorEventInfo &e : c.events) {
                QJsonObject ev;
                ev[QLatin1String("name")] = QLatin1String(e.name);
                // Written as a JSON number, unlike the hex string appendMember writes for a
                // member's dispid.
                ev[QLatin1String("dispid")] = e.dispid;
                ev[QLatin1String("params")] = parameters(e.params);
                if (e.help)
                    ev[QLatin1String("help")] = QString::fromUtf8(e.help);
                list.append(ev);
            }
            events[QLatin1String("members")] = list;
            o[QLatin1String("eventInterface")] = events;
        }
        classes.append(o);
    }
    lib[QLatin1String("classes")] = classes;
    return QJsonDocument(lib).toJson(QJsonDocument::Indented);
}

// Lays the id out in 20 bytes: a 32-bit 16, which equals the number of bytes after it, then the
// id's fields at offsets 4, 8, 10 and 12. The integers are little-endian on any host, so a data1
// of 0x33050B74 is stored as 74 0B 05 33. data4 is an array of bytes and is copied without
// swapping.
QByteArray idResource(const QUuid &id)
{
    QByteArray out(20, '\0');
    qToLittleEndian<quint32>(16, out.data());
    qToLittleEndian<quint32>(id.data1, out.data() + 4);
    qToLittleEndian<quint16>(id.data2, out.data() + 8);
    qToLittleEndian<quint16>(id.data3, out.data() + 10);
    std::memcpy(out.data() + 12, id.data4, 8);
    return out;
}

QString resourcePath(const QString &type, const QString &name)
{
    // Type TYPELIB and name 1 give :/qorxp/TYPELIB/1. Both are filled in by one arg call, so a %2
    // inside the type is not replaced in turn.
    return QStringLiteral(":/qorxp/%1/%2").arg(type, name);
}

} // namespace QorXp

using namespace QorXp;

qint32 QorFindResource(const char *type, const char *name, const char **data, qint64 *size)
{
    // With a null argument nothing is written. Past this check both outputs are cleared, so a
    // failed lookup leaves null and 0.
    if (!type || !name || !data || !size)
        return E_POINTER_;
    *data = nullptr;
    *size = 0;
    // Plain names only: what a host asks for stays inside the library's own resources.
    if (std::strchr(type, '/') || std::strchr(name, '/'))
        return RESOURCE_NOT_FOUND_;
    const QResource resource(resourcePath(QString::fromUtf8(type), QString::fromUtf8(name)));
    // A compressed resource would hand out its packed bytes and packed size, so it is treated as
    // not found; resources meant for hosts must be embedded uncompressed.
    if (!resource.isValid() || resource.data() == nullptr || resource.compressionAlgorithm() != QResource::NoCompression)
        return RESOURCE_NOT_FOUND_;
    *data = reinterpret_cast<const char *>(resource.data());
    *size = resource.size();
    return S_OK_;
}

qint32 QorLoadTypeLib(const char **data, qint64 *size)
{
    const qint32 hr = QorFindResource("TYPELIB", "1", data, size);
    // A null output pointer keeps its own code; other failures become the type library error.
    return hr == S_OK_ || hr == E_POINTER_ ? hr : TYPE_E_CANTLOADLIBRARY_;
}

const char *QorVersionInfo(const char *key)
{
    if (!key)
        return nullptr;
    const char *p = kVersionSection;
    // sizeof also counts the NUL the language adds to the literal; leaving it out puts end right
    // behind the last pair, so it is not read as another key.
    const char *end = kVersionSection + sizeof kVersionSection - 1;
    while (p < end) {
        // Stepping pair by pair compares keys only, never values. "FileVersion" passes four pairs
        // and returns "1.00". The comparison is exact, case included, and an unknown key ends in
        // null.
        const char *value = p + std::strlen(p) + 1;
        if (std::strcmp(p, key) == 0)
            return value;
        p = value + std::strlen(value) + 1;
    }
    return nullptr;
}
