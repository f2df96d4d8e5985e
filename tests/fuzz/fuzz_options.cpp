// The options file reader: any bytes give the program's 101 values, and a file the program wrote
// from what it read reads back to the same file (what is saved is what the next start sees).
#include "shell/Options.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    int lines = -1;
    const QVector<QVariant> values = Labrik::parseOptions(bytes, &lines);
    if (values.size() != Labrik::OptionCount || lines < 0 || lines > Labrik::OptionCount)
        std::abort();
    const QByteArray written = Labrik::formatOptions(values);
    if (Labrik::formatOptions(Labrik::parseOptions(written)) != written)
        std::abort();
    return 0;
}
