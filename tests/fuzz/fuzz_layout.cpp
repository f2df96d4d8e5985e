// The command-bar layout reader: any text is read or refused with a reason, and a refused text
// leaves the layout it was given as it was.
#include "shell/CommandLayout.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    Labrik::CommandLayout layout;
    layout.theme = -7;
    QString error;
    const bool ok = Labrik::parseCommandLayout(text, &layout, &error);
    if (ok == !error.isEmpty())
        std::abort();
    if (!ok && (layout.theme != -7 || !layout.bars.isEmpty()))
        std::abort();
    if (ok)
        (void)layout.commandIds();
    return 0;
}
