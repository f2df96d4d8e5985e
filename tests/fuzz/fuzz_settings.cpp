// The settings reader: any bytes are read or refused with a reason, never taken half-way, and
// settings it accepts always hold the database password.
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
    return 0;
}
