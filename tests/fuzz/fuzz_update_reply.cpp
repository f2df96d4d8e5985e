// The update-check reply, as the server sends it: read or refused with a reason, and the version
// comparison it feeds never says both versions are newer than each other.
#include "shell/UpdateCheck.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const std::optional<Labrik::UpdateReply> reply = Labrik::parseUpdateReply(bytes, QStringLiteral("LABRIK"), &error);
    if (!reply) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    if (reply->version.isEmpty())
        std::abort();
    const QString local = QStringLiteral("1.1.0");
    const std::optional<bool> newer = Labrik::isNewerVersion(local, reply->version);
    const std::optional<bool> older = Labrik::isNewerVersion(reply->version, local);
    if (newer.has_value() != older.has_value() || (newer && *newer && *older))
        std::abort();
    return 0;
}
