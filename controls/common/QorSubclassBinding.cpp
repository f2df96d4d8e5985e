/*
 * Obtains the subclassing object for a control and lists the control's window with it.
 * SetupSubclasser first asks for the class as registered; failing that, it registers the component
 * file beside this library and asks once more. A missing file or a second failure is reported and
 * yields null.
 */
#include "QorSubclassBinding.h"

#include "QorControl.h"
#include "QorFactory.h"
#include "QorModuleApi.h"

#include <QDir>
#include <QFileInfo>

namespace QorXp {

QString subclasserFileName()
{
    return QStringLiteral("libQor_SubClasser.so");
}

namespace {

IQorSubclasser *create(QorControl *control)
{
    void *object = nullptr;
    if (createRegisteredObject(kSubclasserClsid, control, &object) != S_OK_)
        return nullptr;
    // The cast from void* is only valid if the factory stored exactly an IQorSubclasser pointer.
    return static_cast<IQorSubclasser *>(object);
}

} // namespace

IQorSubclasser *SetupSubclasser(QorControl *control)
{
    IQorSubclasser *sub = create(control);
    if (!sub) {
        // Only the component beside this very library file is trusted, never one found
        // through the working folder or a search path.
        const QString path = QDir(libraryFolder()).filePath(subclasserFileName());
        if (!QDir::isAbsolutePath(path) || !QFileInfo::exists(path)) {
            reportMessage(QStringLiteral("Bibliothèque %1 introuvable. Merci de l'enregistrer.").arg(subclasserFileName()));
            return nullptr;
        }
        // The result is not consulted: whether the second create succeeds decides.
        RegisterServer(path, 0);
        sub = create(control);
        if (!sub) {
            reportMessage(QStringLiteral("Impossible d'instancier l'objet QorSubclasser. Verifiez la version de la bibliothèque %1.")
                              .arg(subclasserFileName()));
            return nullptr;
        }
    }
    qint32 hwnd = control->hwnd();
    // AddWindow takes non-const references, so both arguments must be variables.
    qint32 one = 1;
    sub->WindowList()->AddWindow(hwnd, one);
    sub->StartSubclassing();
    return sub;
}

} // namespace QorXp
