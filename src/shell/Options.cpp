#include "shell/Options.h"

#include "files/ReadFile.h"
#include "files/ReplaceFile.h"

#include "shell/OptionChecks.h"
#include "widgets/Prompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>

#include <cmath>
#include <limits>

static void initShellResources()
{
    Q_INIT_RESOURCE(shell);
}

namespace Labrik {

QVector<QVariant> OptionValues(OptionCount);
int LastOptionIndex = -1;
QString AppFolder;
QString OptionsFilePath;
qint32 LastFileLength = 0;

namespace {

const QString kOptionsFileName = QStringLiteral("options_uk.ini");

QString &programFolderOverride()
{
    static QString folder;
    return folder;
}

QString optionsPathIn(const QString &folder)
{
    return QDir(folder).filePath(kOptionsFileName);
}

// A value's text as it stands. QString::fromUtf8 would drop a byte-order mark that opens the
// value, so a text saved with one would read back without it; only the file's own mark, before
// the first line, is not part of a value.
QString valueText(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(bytes);
}

QVariant parseLine(QByteArrayView line)
{
    qsizetype i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
        ++i;
    line = line.sliced(i);
    if (line.isEmpty())
        return {};
    if (line.front() == '"') {
        const QByteArrayView rest = line.sliced(1);
        const qsizetype close = rest.indexOf('"');
        return valueText(close < 0 ? rest : rest.first(close));
    }
    const QString bare = valueText(line).trimmed();
    if (bare.isEmpty())
        return {};
    bool ok = false;
    const double number = QLocale::c().toDouble(bare, &ok);
    if (ok && std::isfinite(number))
        return number;
    return bare;
}

} // namespace

QVector<QVariant> parseOptions(const QByteArray &bytes, int *lineCount)
{
    QVector<QVariant> values(OptionCount);
    int count = 0;
    // Editors that save UTF-8 with a byte-order mark would otherwise spoil the first value.
    qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start < bytes.size() && count < OptionCount) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QByteArrayView line(bytes.constData() + start, end - start);
        if (line.endsWith('\r'))
            line.chop(1);
        values[count++] = parseLine(line);
        start = end + 1;
    }
    if (lineCount)
        *lineCount = count;
    return values;
}

QByteArray formatOptionValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::QString) {
        // A double quote would end the text early on the next read; it cannot be stored.
        QString text = value.toString();
        text.remove(QLatin1Char('"'));
        return '"' + text.toUtf8() + '"';
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return {};
    if (number == 0)
        return "0";
    return QLocale::c().toString(number, 'f', QLocale::FloatingPointShortest).toLatin1();
}

QByteArray formatOptions(const QVector<QVariant> &values)
{
    QByteArray out;
    for (int i = 0; i < OptionCount; ++i) {
        if (i < values.size())
            out += formatOptionValue(values.at(i));
        out += "\r\n";
    }
    return out;
}

QByteArray defaultOptionsFile()
{
    initShellResources();
    QFile shipped(QStringLiteral(":/labrik/options_uk.ini"));
    if (!shipped.open(QIODevice::ReadOnly))
        return {};
    return shipped.readAll();
}

double optionNumber(int index)
{
    if (index < 0 || index >= OptionValues.size())
        return 0;
    const QVariant &v = OptionValues.at(index);
    if (v.typeId() == QMetaType::Double)
        return v.toDouble();
    bool ok = false;
    const double d = QLocale::c().toDouble(v.toString().trimmed(), &ok);
    return ok ? d : 0;
}

QString optionText(int index)
{
    if (index < 0 || index >= OptionValues.size())
        return {};
    const QVariant &v = OptionValues.at(index);
    if (v.typeId() == QMetaType::Double)
        return QString::fromLatin1(formatOptionValue(v));
    return v.toString();
}

void ReadOptions(const QString &selector)
{
    AppFolder = programFolder();
    if (selector != QLatin1String("opt"))
        return;
    OptionsFilePath = optionsPathIn(AppFolder);

    // Only a regular file, read to a cap far above its 101 lines: a pipe or a device of that name
    // would hang the start or exhaust memory.
    QByteArray bytes;
    QString reason;
    if (!readSmallFile(OptionsFilePath, 64 * 1024, &bytes, &reason)) {
        int count = 0;
        OptionValues = parseOptions(defaultOptionsFile(), &count);
        LastOptionIndex = count - 1;
        Prompt::show(QStringLiteral("The options file \"%1\" could not be read. Labrik starts with its default options.")
                         .arg(QDir::toNativeSeparators(OptionsFilePath)),
                     vbExclamation);
        return;
    }
    int count = 0;
    OptionValues = parseOptions(bytes, &count);
    LastOptionIndex = count - 1;
    CheckOptionValues();
}

bool WriteOptions()
{
    if (AppFolder.isEmpty())
        AppFolder = programFolder();
    OptionsFilePath = optionsPathIn(AppFolder);

    // Every line is written, whatever the old file held, so a change to a late index is never
    // lost; the old file stays whole until every byte of the new one is on disk.
    const FileWriteResult written = replaceFileContents(OptionsFilePath, formatOptions(OptionValues));
    if (written.ok())
        return true;
    const QString reason = fileWriteReason(written);
    Prompt::show(QStringLiteral("The options could not be saved to \"%1\": %2")
                     .arg(QDir::toNativeSeparators(OptionsFilePath), reason),
                 vbExclamation);
    return false;
}

std::optional<qint64> FileLength(const QString &path)
{
    LastFileLength = 0;
    const QFileInfo info(path);
    // A file the user may not read still exists: callers that ask before replacing a file
    // must see it.
    if (!info.exists() || !info.isFile())
        return std::nullopt;
    const qint64 size = info.size();
    LastFileLength = static_cast<qint32>(qMin<qint64>(size, std::numeric_limits<qint32>::max()));
    return size;
}

QString programFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolderForTesting(const QString &folder)
{
    programFolderOverride() = folder;
}

QString currentAppFolder()
{
    return AppFolder.isEmpty() ? programFolder() : AppFolder;
}

} // namespace Labrik
