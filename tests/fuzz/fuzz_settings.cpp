// The settings readers. The program settings: any bytes are read or refused with a reason, never
// taken half-way, and settings it accepts always hold the database password. The user's settings
// and the control library's registrations (QSettings' INI text): any bytes read, and what is
// written back reads back the same.
#include "files/SettingsText.h"
#include "shell/Settings.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    Labrik::ProgramSettings settings;
    settings.webSite = QStringLiteral("untouched");
    QString error;
    const bool ok = Labrik::parseProgramSettings(bytes, &settings, &error);
    if (ok == !error.isEmpty() || (ok && settings.databasePassword.isEmpty()))
        std::abort();
    if (!ok && settings.webSite != QLatin1String("untouched"))
        std::abort();

    const Labrik::SettingsText text = Labrik::SettingsText::fromText(bytes);
    const Labrik::SettingsText again = Labrik::SettingsText::fromText(text.toText());
    if (again.allKeys() != text.allKeys())
        std::abort();
    for (const QString &key : text.allKeys()) {
        if (again.value(key) != text.value(key))
            std::abort();
        Labrik::SettingsText rewritten;
        rewritten.setValue(key, text.value(key));
        if (Labrik::SettingsText::fromText(rewritten.toText()).value(key) != text.value(key))
            std::abort();
    }
    return 0;
}
