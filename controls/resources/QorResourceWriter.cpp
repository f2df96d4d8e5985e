// Build step of the control library: writes the resources the library embeds (the type
// library, the interface id resources and the toolbox pictures) from the same tables and
// drawing code the library runs, and the resource list that compiles them into it.
//   qorxp_resource_writer <output folder>

#include "QorClassTable.h"
#include "QorTypeLibrary.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

using namespace QorXp;

namespace {

bool writeFile(const QDir &root, const QString &relative, const QByteArray &bytes)
{
    const QString path = root.filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Unchanged files keep their times, so that the resource compiler does not run again.
    if (file.open(QIODevice::ReadOnly) && file.readAll() == bytes)
        return true;
    file.close();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return false;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: qorxp_resource_writer <output folder>\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    QMap<QString, QByteArray> resources;
    resources.insert(QStringLiteral("TYPELIB/1"), buildTypeLibrary());
    for (const QorClassInfo &c : classTable()) {
        const QString upper = QString::fromLatin1(c.className).toUpper();
        resources.insert(QStringLiteral("_IID_%1/1").arg(upper), idResource(QUuid(QLatin1String(c.iid))));
        if (c.eventIid)
            resources.insert(QStringLiteral("_SRCIID_%1/1").arg(upper), idResource(QUuid(QLatin1String(c.eventIid))));
        if (c.toolboxBitmap) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            if (!toolboxPicture(c.toolboxBitmap).save(&buffer, "PNG")) {
                std::fprintf(stderr, "qorxp_resource_writer: picture %d not written\n", c.toolboxBitmap);
                return 1;
            }
            resources.insert(QStringLiteral("BITMAP/%1").arg(c.toolboxBitmap), png);
        }
    }
    QByteArray qrc = "<RCC>\n  <qresource prefix=\"/qorxp\">\n";
    for (auto it = resources.cbegin(); it != resources.cend(); ++it) {
        if (!writeFile(root, it.key(), it.value())) {
            std::fprintf(stderr, "qorxp_resource_writer: cannot write %s\n", qPrintable(root.filePath(it.key())));
            return 1;
        }
        qrc += "    <file>" + it.key().toUtf8() + "</file>\n";
    }
    qrc += "  </qresource>\n</RCC>\n";
    if (!writeFile(root, QStringLiteral("qorxp_resources.qrc"), qrc)) {
        std::fprintf(stderr, "qorxp_resource_writer: cannot write the resource list\n");
        return 1;
    }
    return 0;
}
