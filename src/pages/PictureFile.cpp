/*
 * Finds and reads a picture named by data, reporting failure through an empty path and then a
 * status.
 */
#include "pages/PictureFile.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace Labrik {

QString pictureFilePath(const QString &appFolder, const QString &folder, const QString &stem, const QString &suffix)
{
    // The test covers the stem alone; folder and suffix are used as passed. It also refuses
    // harmless names such as "a..b".
    if (stem.isEmpty() || stem.contains(QLatin1Char('/')) || stem.contains(QLatin1Char('\\')) || stem.contains(QChar(0))
        || stem.contains(QLatin1String("..")))
        return {};
    const QDir dir(QDir(appFolder).filePath(QStringLiteral("Data/") + folder));
    const QString path = dir.filePath(stem + suffix);
    // A link inside the folder that points elsewhere is refused as well.
    const QString real = QFileInfo(path).canonicalFilePath();
    const QString realDir = dir.canonicalPath();
    // A file that does not exist has an empty canonical path, so it passes here and loadPicture
    // reports it missing. The added slash keeps a sibling such as `Data/abc` from counting as
    // inside `Data/ab`.
    if (!real.isEmpty() && (realDir.isEmpty() || !real.startsWith(realDir + QLatin1Char('/'))))
        return {};
    return path;
}

LoadedPicture loadPicture(const QString &path)
{
    LoadedPicture result;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return result;
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull()) {
        result.status = PictureStatus::Unreadable;
        return result;
    }
    result.pixmap = QPixmap::fromImage(image);
    result.status = PictureStatus::Loaded;
    return result;
}

LoadedPicture loadDataPicture(const QString &appFolder, const QString &folder, const QString &stem, const QString &suffix)
{
    return loadPicture(pictureFilePath(appFolder, folder, stem, suffix));
}

} // namespace Labrik
