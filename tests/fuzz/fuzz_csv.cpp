// The reference tables' CSV reader: any bytes are split or refused with a reason, and the records
// it gives name their lines in order.
#include "data/DatabaseBuilder.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QList<Labrik::CsvRecord> records;
    QString error;
    const bool ok = Labrik::parseCsv(bytes, &records, &error);
    if (ok == !error.isEmpty())
        std::abort();
    int line = 0;
    for (const Labrik::CsvRecord &r : records) {
        if (r.line <= line || r.fields.isEmpty())
            std::abort();
        line = r.line;
    }
    return 0;
}
