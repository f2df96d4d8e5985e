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

// What a replacement does with an existing file nobody may write.
enum class ReadOnlyFile {
    Refuse,     // leaves it alone and answers ReadOnly
    Replace     // gives its name to the new file, which has its mode and may be written by its owner
};

// Writes `bytes` to `path` so that an existing file stays whole until the new one is complete:
// a temporary file in the same folder receives every byte, is synced and closed, and then
// takes the name. An existing file keeps its permissions; a locked one is left alone, and a
// read-only one too unless `readOnly` lets it give way. The temporary file never survives a
// failure, and has no name while it is written where the file system allows; what interrupted
// writes of the file left in the folder goes first. A link in the file's place is replaced,
// never written through. The old file itself is never changed, so another name linked to it
// keeps its contents and its mode.
FileWriteResult replaceFileContents(const QString &path, const QByteArray &bytes,
                                    ReadOnlyFile readOnly = ReadOnlyFile::Refuse);

// The words a failure is reported with: the system's reason, or what the refusal means.
QString fileWriteReason(const FileWriteResult &result);

// Tests: every write(2) of the replacement goes through this function instead (null restores
// the system call), so a short write or a full disk can be simulated.
using FileWriteFunction = qint64 (*)(int fd, const void *data, size_t size);
void setFileWriteFunctionForTesting(FileWriteFunction write);
// Tests: false makes the replacement use a named temporary file, as on a file system without
// unnamed files.
void setUnnamedTemporaryFilesForTesting(bool allowed);

} // namespace Labrik
