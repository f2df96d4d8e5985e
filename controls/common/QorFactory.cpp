/*
 * Creates the library's objects, calls their members by number and registers them, all from the
 * rows of the class table. DllGetClassObject finds a row by class id and hands out its factory,
 * whose CreateInstance runs the row's create function. createRegisteredObject comes from the other
 * side: it looks up a library's path in the registration file that DllRegisterServer fills, loads
 * it and asks its DllGetClassObject for a factory. For late binding, dispatchIdOfName gives the
 * number of a member and invokeDispatch maps it to a Qt property or invokable method. Factory
 * locks and live objects together decide whether the library may be unloaded.
 */
#include "QorFactory.h"

#include "QorCom.h"
#include "QorControl.h"
#include "QorModuleApi.h"
#include "QorRegistry.h"
#include "QorTypeLibrary.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QWidget>

#include <memory>
#include <unordered_map>

namespace QorXp {

namespace {

// Sums the locks of all factories, so each LockServer(true) needs its own LockServer(false) before
// the library can be unloaded.
QAtomicInt gLocks;

class ClassFactory final : public QorClassFactory
{
public:
    explicit ClassFactory(const QorClassInfo *info)
        : m_info(info)
    {
    }
    qint32 CreateInstance(QObject *parent, void **object) override
    {
        if (!object)
            return E_POINTER_;
        *object = nullptr;
        // A row may exist in the table before its class can be created; the caller then gets
        // E_NOTIMPL_ and a null object.
        if (!m_info->create)
            return E_NOTIMPL_;
        // A parent that is not a widget is dropped and the object is created without one, so its
        // lifetime is then up to the caller. The pointer handed out is a QObject pointer stored as
        // void, and must be cast back to exactly that type.
        QWidget *parentWidget = parent && parent->isWidgetType() ? static_cast<QWidget *>(parent) : nullptr;
        *object = m_info->create(parentWidget);
        return *object ? S_OK_ : E_FAIL_;
    }
    qint32 LockServer(bool lock) override
    {
        if (lock)
            gLocks.ref();
        else
            gLocks.deref();
        return S_OK_;
    }

private:
    const QorClassInfo *m_info;
};

ClassFactory *factoryFor(const QorClassInfo *info)
{
    // One class object per class for the library's life, owned here so none is left behind
    // at unload.
    static std::unordered_map<const QorClassInfo *, std::unique_ptr<ClassFactory>> factories;
    // The key is the address of the row, so the class table has to return the same rows at each
    // call. A first lookup inserts an empty entry, which is filled below.
    auto &f = factories[info];
    if (!f)
        f = std::make_unique<ClassFactory>(info);
    return f.get();
}

QMetaProperty findProperty(const QObject *object, const char *name)
{
    const QMetaObject *mo = object->metaObject();
    // The match is exact in case, so a name in the class table must be spelt as the Q_PROPERTY is.
    const int index = mo->indexOfProperty(name);
    return index >= 0 ? mo->property(index) : QMetaProperty();
}

// Members with arguments: methods, and properties read or written with an index (a let
// is the invokable let<Name>(index, value)). An argument goes as a Variant or converted to
// the parameter's type; a member that takes one QVariantList receives all the arguments,
// and one that takes it by reference (QVariantList &) receives the caller's own list, so
// that what it writes there reaches the caller's variables.
qint32 invokeWithArguments(QObject *object, const QByteArray &name, QVariantList &args, QVariant *result)
{
    const QMetaObject *mo = object->metaObject();
    const QMetaType listType = QMetaType::fromType<QVariantList>(), variantType = QMetaType::fromType<QVariant>();
    // The first method that fits by name and argument count is taken; types are not compared to
    // choose between overloads, and a failed conversion ends the call instead of trying the next
    // one.
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod method = mo->method(i);
        if (method.name() != name || method.methodType() == QMetaMethod::Signal)
            continue;
        const int n = method.parameterCount();
        // The type is examined by name because a reference such as QVariantList & has to be
        // recognised by its trailing ampersand before the plain type can be compared.
        const QByteArray firstType = n == 1 ? method.parameterTypes().first() : QByteArray();
        const bool listByReference = firstType.endsWith('&') && QMetaType::fromName(firstType.chopped(1)) == listType;
        const bool takesList = listByReference || (n == 1 && method.parameterMetaType(0) == listType);
        // The count must match exactly, but moc also lists the shorter forms of a method with
        // default arguments, so trailing optional ones may be left out. Nine is the size of the
        // argument array below.
        if (!takesList && (n != args.size() || n > 9))
            continue;
        // A method that takes a list gets one argument holding all of them: (3, "a") becomes a
        // single element containing both. Otherwise this is a copy, so the conversions below leave
        // the caller's values alone.
        QVariantList values = takesList ? QVariantList{QVariant(args)} : args;
        QGenericArgument a[9];
        if (listByReference) {
            a[0] = QGenericArgument(firstType.constData(), &args);
        } else {
            for (int j = 0; j < values.size(); ++j) {
                const QMetaType type = method.parameterMetaType(j);
                if (type != variantType && !values[j].convert(type))
                    return DISP_E_TYPEMISMATCH_;
                // A Variant parameter needs the address of the QVariant itself, any other the
                // address of the value inside it.
                a[j] = type == variantType ? QGenericArgument("QVariant", &values[j]) : QGenericArgument(type.name(), values[j].constData());
            }
        }
        // Builds a default value of the return type, into which invoke writes directly; a void
        // method gets no return slot.
        QVariant ret = method.returnMetaType().id() == QMetaType::Void ? QVariant() : QVariant(method.returnMetaType());
        const QGenericReturnArgument r = ret.isValid() ? QGenericReturnArgument(method.typeName(), ret.data()) : QGenericReturnArgument();
        // The direct connection runs the method before invoke returns, which the pointers into
        // local values and the result depend on. Unused entries of the array have no name and
        // count as absent.
        if (!method.invoke(object, Qt::DirectConnection, r, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]))
            return DISP_E_TYPEMISMATCH_;
        if (result)
            *result = ret;
        return S_OK_;
    }
    // Reached when no method fits, so a name the object does not have gives the same code as a
    // wrong number of arguments.
    return DISP_E_BADPARAMCOUNT_;
}

} // namespace

QObject *createObject(const QString &progId, QWidget *parent)
{
    // Uses this library's own table and needs no registration file.
    const QorClassInfo *info = classByProgId(progId);
    if (!info || !info->create)
        return nullptr;
    return info->create(parent);
}

qint32 createRegisteredObject(const QUuid &clsid, QObject *parent, void **result)
{
    if (!result)
        return E_POINTER_;
    *result = nullptr;
    Labrik::SettingsText reg;
    if (!readRegistrations(&reg))
        return CLASS_E_CLASSNOTAVAILABLE_;
    const QString path = reg.value(clsidKey(clsid) + QStringLiteral("/InprocServer32"));
    // A relative path is refused, as the loader would resolve it by its search path or the current
    // folder and might pick another library.
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return CLASS_E_CLASSNOTAVAILABLE_;
    // Loaded for good: objects it creates may outlive any handle we keep.
    QLibrary library(path);
    if (!library.load())
        return CLASS_E_CLASSNOTAVAILABLE_;
    const auto getClass = reinterpret_cast<DllGetClassObjectFn>(library.resolve("DllGetClassObject"));
    if (!getClass)
        return CLASS_E_CLASSNOTAVAILABLE_;
    void *factory = nullptr;
    const qint32 hr = getClass(&clsid, nullptr, &factory);
    // Success without a factory is turned into E_FAIL_, so the call below never goes through a
    // null pointer.
    if (hr != S_OK_ || !factory)
        return hr != S_OK_ ? hr : E_FAIL_;
    // The cast holds because DllGetClassObject converts to QorClassFactory before storing the
    // pointer as void; a library loaded here has to do the same.
    return static_cast<QorClassFactory *>(factory)->CreateInstance(parent, result);
}

qint32 dispatchIdOfName(const QObject *object, const QString &name, quint32 *dispid)
{
    const QorClassInfo *info = classOf(object);
    const QorMemberInfo *m = info ? info->memberByName(name) : nullptr;
    // On failure *dispid keeps its old value. A caller may pass null to ask only whether the name
    // exists.
    if (!m)
        return DISP_E_MEMBERNOTFOUND_;
    if (dispid)
        *dispid = m->dispid;
    return S_OK_;
}

qint32 invokeDispatch(QObject *object, quint32 dispid, MemberKind kind, QVariantList &args, QVariant *result)
{
    const QorClassInfo *info = classOf(object);
    const QorMemberInfo *m = info ? info->member(dispid) : nullptr;
    // The kinds in the table decide what is allowed, not the Qt property: a member listed only
    // with Get cannot be written even if its property has a setter.
    if (!m || !(m->kinds & kind))
        return DISP_E_MEMBERNOTFOUND_;
    // A QorError thrown by a member must not reach a late-bound caller as a C++ exception. It
    // becomes a plain code, without its number and text; other exception types pass through.
    try {
        if (kind == Method && !args.isEmpty())
            return invokeWithArguments(object, m->name, args, result);
        if (kind == Get && !args.isEmpty())
            return invokeWithArguments(object, m->name, args, result);
        // An indexed let has the value last: arguments (2, "x") for a member Text call letText(2,
        // "x"). With a single argument the code goes on to the ordinary property write.
        if (kind == Let && args.size() > 1)
            return invokeWithArguments(object, "let" + QByteArray(m->name), args, result);
        if (kind == Method) {
            const QMetaObject *mo = object->metaObject();
            const int index = mo->indexOfMethod(QByteArray(m->name) + "()");
            if (index < 0)
                return DISP_E_MEMBERNOTFOUND_;
            if (!args.isEmpty())
                return DISP_E_BADPARAMCOUNT_;
            mo->method(index).invoke(object, Qt::DirectConnection);
            return S_OK_;
        }
        QMetaProperty prop = findProperty(object, m->name);
        if (!prop.isValid())
            return DISP_E_MEMBERNOTFOUND_;
        if (kind == Get) {
            if (!args.isEmpty())
                return DISP_E_BADPARAMCOUNT_;
            if (result) {
                *result = prop.read(object);
                // Enumerations go out as the 32-bit values they are to a late-bound caller.
                if (prop.isEnumType())
                    result->convert(QMetaType::fromType<qint32>());
            }
            return S_OK_;
        }
        // Let and Set share the path from here on and take exactly one value.
        if (args.size() != 1)
            return DISP_E_BADPARAMCOUNT_;
        QVariant value = args.first();
        // An enumerated property takes any 32-bit value, inside its enumeration or not.
        const QMetaType valueType = prop.isEnumType() ? QMetaType::fromType<qint32>() : prop.metaType();
        // Converts a copy, so a value that does not fit leaves the caller's argument as it was.
        if (!value.convert(valueType))
            return DISP_E_TYPEMISMATCH_;
        // A let that can change its argument (an event handler replacing the value) takes
        // it by reference; the caller's variable then holds what the let left there.
        const QMetaObject *mo = object->metaObject();
        const QByteArray letName = "let" + QByteArray(m->name);
        for (int i = 0; i < mo->methodCount(); ++i) {
            const QMetaMethod let = mo->method(i);
            if (let.name() != letName || let.parameterCount() != 1)
                continue;
            const QByteArray refType = let.parameterTypes().first();
            // The types must be identical because the let writes through a raw pointer into the
            // variant's storage. For an enumerated property that means a let taking a 32-bit
            // integer by reference.
            if (!refType.endsWith('&') || QMetaType::fromName(refType.chopped(1)) != valueType)
                continue;
            let.invoke(object, Qt::DirectConnection, QGenericArgument(refType.constData(), value.data()));
            // The caller gets the value back in the property's type, even if the let did not
            // change it.
            args.first() = value;
            return S_OK_;
        }
        if (!prop.write(object, value))
            return DISP_E_TYPEMISMATCH_;
        return S_OK_;
    } catch (const QorError &) {
        return DISP_E_EXCEPTION_;
    }
}

void setRegistrationFile(const QString &path)
{
    // An environment variable reaches the whole process, including other libraries that use
    // registrationFilePath(). An empty path brings back the per-user default.
    qputenv("QORXP_REGISTRY", path.toLocal8Bit());
}

QString registrationFile()
{
    return registrationFilePath();
}

} // namespace QorXp

using namespace QorXp;

qint32 DllCanUnloadNow()
{
    // Both counts must be zero: a lock protects a factory in use while no object exists yet, and a
    // live object still needs the library's code after the last lock is gone.
    return QorControl::liveObjects() == 0 && gLocks.loadRelaxed() == 0 ? S_OK_ : S_FALSE_;
}

qint32 DllGetClassObject(const QUuid *clsid, const QUuid *, void **out)
{
    // The interface id is ignored and may be null, as createRegisteredObject passes it; the result
    // is a QorClassFactory in any case.
    if (!clsid || !out)
        return E_POINTER_;
    *out = nullptr;
    const QorClassInfo *info = classById(*clsid);
    if (!info)
        return CLASS_E_CLASSNOTAVAILABLE_;
    *out = static_cast<QorClassFactory *>(factoryFor(info));
    return S_OK_;
}

qint32 DllRegisterServer()
{
    const QString self = libraryFilePath();
    // Registers only what a host can then load from this file: the type library and every
    // control's toolbox picture.
    const char *data = nullptr;
    qint64 size = 0;
    // The checks come before the first write, so a failure here leaves the registration file
    // untouched. The data and size they return are not used.
    if (QorLoadTypeLib(&data, &size) != S_OK_)
        return SELFREG_E_TYPELIB_;
    for (const QorClassInfo &c : classTable())
        if (c.isControl() && QorFindResource("BITMAP", QByteArray::number(c.toolboxBitmap).constData(), &data, &size) != S_OK_)
            return SELFREG_E_CLASS_;
    const bool written = changeRegistrations([&self](Labrik::SettingsText &reg) {
        const QString typeLib = QLatin1String(kTypeLibraryId);
        for (const QorClassInfo &c : classTable()) {
            const QString key = clsidKey(c.classId());
            reg.setValue(key + QStringLiteral("/Name"), QLatin1String(c.className));
            // This is the entry createRegisteredObject reads, and it has to be an absolute path to
            // be accepted there.
            reg.setValue(key + QStringLiteral("/InprocServer32"), self);
            reg.setValue(key + QStringLiteral("/ThreadingModel"), QStringLiteral("Apartment"));
            reg.setValue(key + QStringLiteral("/ProgID"), c.progId());
            reg.setValue(key + QStringLiteral("/TypeLib"), typeLib);
            reg.setValue(key + QStringLiteral("/Version"), QLatin1String(kTypeLibraryVersion));
            if (c.isControl()) {
                reg.setValue(key + QStringLiteral("/Control"), QStringLiteral("true"));
                // Written in decimal: a row with only OLEMISC_SIMPLEFRAME, 0x10000, is stored as
                // 65536.
                reg.setValue(key + QStringLiteral("/MiscStatus"), QString::number(c.miscStatus));
                reg.setValue(key + QStringLiteral("/ToolboxBitmap32"), QStringLiteral("%1,%2").arg(self).arg(c.toolboxBitmap));
            }
            // The way back from a ProgID to the class id, which the entries under CLSID do not
            // offer.
            reg.setValue(QStringLiteral("ProgID/%1/CLSID").arg(c.progId()), c.classId().toString(QUuid::WithBraces));
            reg.setValue(QStringLiteral("Interface/%1/Name").arg(QLatin1String(c.iid)), QLatin1String(c.defaultInterface));
            reg.setValue(QStringLiteral("Interface/%1/TypeLib").arg(QLatin1String(c.iid)), typeLib);
            if (c.eventIid) {
                reg.setValue(QStringLiteral("Interface/%1/Name").arg(QLatin1String(c.eventIid)), QLatin1String(c.eventInterface));
                reg.setValue(QStringLiteral("Interface/%1/TypeLib").arg(QLatin1String(c.eventIid)), typeLib);
            }
        }
        reg.setValue(QStringLiteral("TypeLib/%1/%2/Name").arg(typeLib, QLatin1String(kTypeLibraryVersion)), QLatin1String(kTypeLibraryName));
        reg.setValue(QStringLiteral("TypeLib/%1/%2/Path").arg(typeLib, QLatin1String(kTypeLibraryVersion)), self);
    });
    return written ? S_OK_ : SELFREG_E_CLASS_;
}

qint32 DllUnregisterServer()
{
    // Without a registration file there is nothing to remove, and that counts as success.
    if (!QFileInfo::exists(registrationFilePath()))
        return S_OK_;
    const bool written = changeRegistrations([](Labrik::SettingsText &reg) {
        for (const QorClassInfo &c : classTable()) {
            // Entries are found by the ids in the table and not by path, so a registration made by
            // a copy of the library in another folder is removed as well.
            reg.remove(clsidKey(c.classId()));
            reg.remove(QStringLiteral("ProgID/%1").arg(c.progId()));
            reg.remove(QStringLiteral("Interface/%1").arg(QLatin1String(c.iid)));
            if (c.eventIid)
                reg.remove(QStringLiteral("Interface/%1").arg(QLatin1String(c.eventIid)));
        }
        reg.remove(QStringLiteral("TypeLib/%1").arg(QLatin1String(kTypeLibraryId)));
    });
    return written ? S_OK_ : SELFREG_E_CLASS_;
}
