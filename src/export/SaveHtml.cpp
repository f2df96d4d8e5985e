/*
 * Runs the save command for an export page: it finds the writer for the page on show, asks for a
 * file name, settles conflicts with an existing file, then renders and writes. The file dialog,
 * the messages and the rendering are passed in as callables, so the flow here depends on no
 * particular window. Refusals found before writing lead back to the file dialog, while a failed
 * write ends the command. The folder last chosen is remembered between runs.
 */
#include "export/SaveHtml.h"

#include "files/ReplaceFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Labrik {

namespace {

// Style values handed to the prompter, and the answer that run takes as consent.
constexpr int kWarning = 48;
constexpr int kWarningYesNo = 52;
constexpr int kYes = 6;

// Stored in the result's errorNumber when the write itself fails, one for each kind of failure.
constexpr int kErrInUse = 70;
constexpr int kErrAccess = 75;
constexpr int kErrOther = 57;

} // namespace

// Decides whether there is anything to save. Solvent tabs count from 1 to 6, and any other number
// gives None, as does Spectroscopy while its IR table is hidden.
HtmlWriter writerFor(const ExportView &view)
{
    switch (view.page) {
    case ExportView::Solvents:
        switch (view.solventTab) {
        case 1:
            return HtmlWriter::SolventProperties;
        case 2:
            return HtmlWriter::SolventMiscibility;
        case 3:
            return HtmlWriter::SolventNmr;
        case 4:
            return HtmlWriter::SolventMassSpec;
        case 5:
            return HtmlWriter::SolventDrying;
        case 6:
            return HtmlWriter::CoolingMixtures;
        default:
            return HtmlWriter::None;
        }
    case ExportView::Elements:
        return HtmlWriter::Elements;
    case ExportView::ConstantsUnits:
        return HtmlWriter::ConstantsUnits;
    case ExportView::Biochemistry:
        return HtmlWriter::Biochemistry;
    case ExportView::Solutions:
        return HtmlWriter::Solutions;
    case ExportView::Spectroscopy:
        return view.irTableShown ? HtmlWriter::IrTable : HtmlWriter::None;
    case ExportView::None:
        break;
    }
    return HtmlWriter::None;
}

// Must offer a name for each view that writerFor accepts. For Solvents it does not check the tab
// number, as run has already turned away tabs without a writer.
std::optional<QString> suggestedName(const ExportView &view)
{
    switch (view.page) {
    case ExportView::Solvents:
        return view.pageName + QLatin1String(" - ") + view.tabCaption;
    case ExportView::Elements:
        return view.pageName;
    case ExportView::ConstantsUnits:
        return QStringLiteral("Constants and Units");
    case ExportView::Biochemistry:
        return QStringLiteral("Biochemistry");
    case ExportView::Solutions:
        return QStringLiteral("Solutions");
    case ExportView::Spectroscopy:
        if (view.irTableShown)
            return QStringLiteral("IR - Table");
        break;
    case ExportView::None:
        break;
    }
    return std::nullopt;
}

// "page" becomes "page.htm" and "page.txt" becomes "page.txt.htm", while "page.HTML" stays as
// typed.
QString withHtmlExtension(const QString &name)
{
    if (name.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive)
        || name.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
        return name;
    return name + QLatin1String(".htm");
}

SaveHtmlCommand::SaveHtmlCommand(Chooser chooser, Prompter prompter)
    : m_chooser(std::move(chooser)), m_prompt(std::move(prompter))
{
}

QString SaveHtmlCommand::startFolder() const
{
    // The remembered folder may have been removed since, so it is checked at each use before
    // falling back to the documents folder and then the home folder.
    if (!m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir())
        return m_lastFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

SaveHtmlCommand::Result SaveHtmlCommand::run(const ExportView &view, const Renderer &render)
{
    Result result;
    const HtmlWriter writer = writerFor(view);
    if (writer == HtmlWriter::None) {
        // The command is disabled on such pages; nothing to offer.
        result.outcome = NothingToSave;
        return result;
    }
    const QString suggested = suggestedName(view).value_or(QString());

    for (;;) {
        // Every showing offers the page's own name again, not the one typed before.
        const std::optional<QString> chosen = m_chooser(QDir(startFolder()).filePath(suggested), SaveFilter());
        // After an earlier round, result.path still holds the name chosen then, so the outcome is
        // what tells whether a file was saved.
        if (!chosen || chosen->isEmpty()) {
            result.outcome = Cancelled;
            return result;
        }
        // A bare name lands in the folder the dialog started in, and a full path is kept. The
        // extension is added before the existence check, so the question below concerns the file
        // that will really be written.
        const QString path = withHtmlExtension(QDir(startFolder()).absoluteFilePath(*chosen));
        const QFileInfo file(path);
        const QString title = file.fileName();
        // Set before anything is written, so a declined or failed save also moves the next dialog
        // to this folder.
        m_lastFolder = file.absolutePath();
        result.path = path;

        // An empty file is a file too: it is not replaced without asking.
        if (file.exists()) {
            // Any answer but yes goes back to the file dialog and does not cancel the command.
            if (m_prompt(QStringLiteral("The file '%1' already exists. Replace existing file?").arg(title), kWarningYesNo)
                != kYes)
                continue;
            // Checked before rendering, so the user can pick another name at once.
            // replaceFileContents checks again, since the file may change in the meantime.
            if (fileIsReadOnly(path)) {
                m_prompt(QStringLiteral("Impossible to save '%1'. The file already exists and has a read-only "
                                        "attribute. Save it with a different name or in different folder.")
                             .arg(title),
                         kWarning);
                continue;
            }
            if (fileIsInUse(path)) {
                m_prompt(QStringLiteral("Impossible to save '%1'. The file is in use. Save it with a different name or "
                                        "in a different folder.")
                             .arg(title),
                         kWarning);
                continue;
            }
        }

        // The whole page is rendered in memory before the file system is touched. From here on
        // each path returns, so a page is rendered at most once per run.
        const FileWriteResult written = replaceFileContents(path, render(writer));
        switch (written.kind) {
        case FileWriteResult::Written:
            result.outcome = Saved;
            result.errorNumber = 0;
            return result;
        case FileWriteResult::InUse:
            // Reached when the lock appeared after the check above, or when the system itself
            // reported the file as busy.
            result.errorNumber = kErrInUse;
            m_prompt(QStringLiteral("Impossible to save, the file '%1' is in use.").arg(title), kWarning);
            break;
        case FileWriteResult::ReadOnly:
            result.errorNumber = kErrAccess;
            // The new page goes into the folder before it takes the old file's name: a folder that
            // may not be written refuses it whether or not a file of that name exists.
            if (fileIsReadOnly(file.absolutePath()) || !file.exists())
                m_prompt(QStringLiteral("Impossible to save '%1': the folder '%2' may not be written. "
                                        "Save it in a different folder.")
                             .arg(title, QDir::toNativeSeparators(file.absolutePath())),
                         kWarning);
            else
                m_prompt(QStringLiteral("Impossible to save '%1'. The file already exists and has a read-only "
                                        "attribute. Save it with a different name or in a different folder.")
                             .arg(title),
                         kWarning);
            break;
        case FileWriteResult::OtherError:
            result.errorNumber = kErrOther;
            // Both values are filled in by one call, so a "%2" within the file name is not
            // replaced by the reason.
            m_prompt(QStringLiteral("Impossible to save '%1'. %2.").arg(title, written.reason), kWarning);
            break;
        }
        result.outcome = Failed;
        return result;
    }
}

} // namespace Labrik
