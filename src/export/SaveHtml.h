#pragma once

#include "export/PageWriters.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace Labrik {

// The data page on show when "Save as HTML" runs, as the page objects tell it.
struct ExportView {
    enum Page { None, Solvents, Elements, ConstantsUnits, Biochemistry, Solutions, Spectroscopy } page = None;
    QString pageName;        // the page name shown in the status bar (panel 1)
    int solventTab = 0;      // solvents page: the selected tab, 1 "Properties" to 6 "Cooling mixtures"
    QString tabCaption;      // solvents page: the caption of the selected tab
    bool irTableShown = false; // spectroscopy page: its IR bond table is the list on show
};


HtmlWriter writerFor(const ExportView &view);
// The name the save dialog offers; nothing when the page has none (the dialog keeps its last).
std::optional<QString> suggestedName(const ExportView &view);
// A name that does not end in ".htm" or ".html" (in any letter case) gets ".htm".
QString withHtmlExtension(const QString &name);

// The filter of the save dialog: its description and its patterns.
struct SaveFilter {
    QString description = QStringLiteral("Page Web (*.htm; *.html)");
    QString patterns = QStringLiteral("*.htm;*.html");
};

// "Save as HTML": asks for the file, settles the extension, asks before replacing a file,
// refuses files that cannot be replaced and lets the user choose again, then writes the page.
class SaveHtmlCommand
{
public:
    // Shows the save dialog at `startPath` (the start folder with the suggested name) and
    // returns the chosen full name, or nothing when the user cancels.
    using Chooser = std::function<std::optional<QString>(const QString &startPath, const SaveFilter &filter)>;
    // A modal message box titled "Labrik"; returns 6 for Yes.
    using Prompter = std::function<int(const QString &text, int style)>;
    // Builds the page of the given writer.
    using Renderer = std::function<QByteArray(HtmlWriter writer)>;

    enum Outcome { Saved, Cancelled, Failed, NothingToSave };
    struct Result {
        Outcome outcome = Cancelled;
        int errorNumber = 0; // 0 after a save, 70 file in use, 75 access refused, 57 any other failure
        QString path;        // the settled full name, when the user chose one
    };

    SaveHtmlCommand(Chooser chooser, Prompter prompter);

    Result run(const ExportView &view, const Renderer &render);

    // The dialog opens in the last folder a file was chosen in, or the user's documents folder.
    QString startFolder() const;
    void setLastFolder(const QString &folder) { m_lastFolder = folder; }

private:
    Chooser m_chooser;
    Prompter m_prompt;
    QString m_lastFolder;
};

} // namespace Labrik
