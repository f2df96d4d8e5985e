// The INI text of the user's settings and of the control registrations (`SettingsText`): any bytes
// are read, and what is written back reads back the same, each value also when set anew.
#include "files/SettingsText.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const Labrik::SettingsText text = Labrik::SettingsText::fromText(bytes);
    const Labrik::SettingsText again = Labrik::SettingsText::fromText(text.toText());
    if (again.allKeys() != text.allKeys())
        std::abort();
    for (const QString &key : text.allKeys()) {
        const QString value = text.value(key);
        if (again.value(key) != value)
            std::abort();
        Labrik::SettingsText rewritten;
        rewritten.setValue(key, value);
        if (Labrik::SettingsText::fromText(rewritten.toText()).value(key) != value)
            std::abort();
    }
    return 0;
}
