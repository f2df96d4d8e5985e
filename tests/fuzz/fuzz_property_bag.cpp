// A control's stored design: the first byte picks the control, the rest is the JSON property
// bag. Any bag is read (unreadable values fall back to their defaults, never undefined
// behaviour), and what the control then writes reads back to the same design.
#include "FuzzApplication.h"
#include "QorClassTable.h"
#include "QorControl.h"
#include "QorFactory.h"
#include "QorModuleApi.h"
#include "QorPropertyBag.h"

#include <QApplication>
#include <QJsonObject>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

using namespace QorXp;

// The design a control of this class writes after reading the bag; nothing for a class that
// is not a control.
// Controls sit on a form as they do in the program: a window of their own would give each a
// window-sized drawing surface, and the time would go into filling it rather than reading.
QWidget *form()
{
    static QWidget host;
    return &host;
}

std::optional<QJsonObject> readAndWrite(const QString &progId, QorMemoryPropertyBag &bag)
{
    std::unique_ptr<QObject> object(createObject(progId, form()));
    auto *control = qobject_cast<QorControl *>(object.get());
    if (!control)
        return std::nullopt;
    control->ReadProperties(bag);
    QorMemoryPropertyBag written;
    control->WriteProperties(written);
    return written.toJson();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzApplication<QApplication>();
    // Unreadable values are told to the user; here they are expected.
    setMessageSink([](const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const auto classes = classTable();
    const QString progId = classes[data[0] % classes.size()].progId();
    const QByteArray json(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QorMemoryPropertyBag bag = QorMemoryPropertyBag::fromJson(json);
    const std::optional<QJsonObject> first = readAndWrite(progId, bag);
    if (!first)
        return 0;
    QorMemoryPropertyBag again = QorMemoryPropertyBag::fromJson(*first);
    if (readAndWrite(progId, again) != first)
        std::abort();
    return 0;
}
