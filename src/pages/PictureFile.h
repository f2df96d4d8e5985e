#pragma once

#include <QPixmap>
#include <QString>

namespace Labrik {

// Pictures whose file names come from database text. A name is only ever a name inside its
// picture folder: one holding "/", "\", "..", a NUL or nothing opens no file and counts as missing.

enum class PictureStatus { Loaded, Missing, Unreadable };

struct LoadedPicture {
    QPixmap pixmap;
    PictureStatus status = PictureStatus::Missing;
};

// The full path of the file `stem` + `suffix` in `AppFolder/Data/<folder>`, or empty when the
// stem is empty or could lead outside that folder.
QString pictureFilePath(const QString &appFolder, const QString &folder, const QString &stem, const QString &suffix);

// Reads the picture at `path` (empty: missing), telling a missing file from one that is no picture.
LoadedPicture loadPicture(const QString &path);

// The two steps together.
LoadedPicture loadDataPicture(const QString &appFolder, const QString &folder, const QString &stem, const QString &suffix);

} // namespace Labrik
