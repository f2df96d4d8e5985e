#include "shell/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace Labrik {

namespace {
ProgramSettings &current()
{
    static ProgramSettings s;
    return s;
}
} // namespace

const ProgramSettings &programSettings()
{
    return current();
}

bool loadProgramSettings(const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("labrik.conf"));
    if (!QFileInfo(path).isReadable())
        return false;
    QSettings conf(path, QSettings::IniFormat);
    ProgramSettings s;
    s.databasePassword = conf.value(QStringLiteral("Database/Password")).toString();
    s.webSite = conf.value(QStringLiteral("Links/WebSite")).toString();
    s.email = conf.value(QStringLiteral("Links/Email")).toString();
    s.donationAddress = conf.value(QStringLiteral("Links/Donation")).toString();
    s.updateFileAddress = conf.value(QStringLiteral("Links/UpdateFile")).toString();
    conf.beginGroup(QStringLiteral("References"));
    for (const QString &key : conf.childKeys()) {
        bool ok = false;
        const int index = key.startsWith(QLatin1String("Link")) ? key.mid(4).toInt(&ok) : -1;
        if (ok)
            s.referenceAddresses.insert(index, conf.value(key).toString());
    }
    conf.endGroup();
    current() = s;
    return conf.status() == QSettings::NoError;
}

void setProgramSettings(const ProgramSettings &settings)
{
    current() = settings;
}

std::unique_ptr<QSettings> userSettings()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Labrik"),
                                       QStringLiteral("Labrik"));
}

} // namespace Labrik
