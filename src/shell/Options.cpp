#include "shell/Options.h"

#include <QCoreApplication>

namespace Labrik {

QVector<QVariant> OptionValues(OptionCount);
int LastOptionIndex = -1;
QString AppFolder;
QString OptionsFilePath;
qint32 LastFileLength = 0;

double optionNumber(int index)
{
    if (index < 0 || index >= OptionValues.size())
        return 0;
    const QVariant &v = OptionValues.at(index);
    if (v.typeId() == QMetaType::Double)
        return v.toDouble();
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? d : 0;
}

QString optionText(int index)
{
    if (index < 0 || index >= OptionValues.size())
        return {};
    const QVariant &v = OptionValues.at(index);
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

void ReadOptions(const QString &)
{
    AppFolder = programFolder();
}

bool WriteOptions()
{
    return false;
}

QString programFolder()
{
    return QCoreApplication::applicationDirPath();
}

} // namespace Labrik
