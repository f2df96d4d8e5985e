#pragma once

#include <QByteArray>
#include <QString>

namespace Labrik {

// Why a file could not be written, sorted the way the save messages tell it.
struct FileWriteResult {
    enum Kind {
        Written,
        InUse,     // another program holds a lock on the file
        ReadOnly,  // the file, or its folder, may not be written
        OtherError // anything else: a full disk, a missing folder, a failed rename ...
    } kind = Written;
    QString reason; // the system's own words, for OtherError

    bool ok() const { return kind == Written; }
};

// True when the file exists and nobody may write it (no write permission bit, or no write
// access for this user): the counterpart here of a read-only attribute.
bool fileIsReadOnly(const QString &path);
// True when another open file holds a lock on it (a record lock or a whole-file lock).
bool fileIsInUse(const QString &path);

// Writes `bytes` to `path` so that an existing file stays whole until the new one is complete:
// a temporary file in the same folder receives every byte, is synced and closed, and then
// takes the name. An existing file keeps its permissions; a read-only or locked one is left
// alone. The temporary file never survives a failure.
FileWriteResult replaceFileContents(const QString &path, const QByteArray &bytes);

} // namespace Labrik
