/*
 * Supplies the on-screen side of saving as HTML: a chooser that turns a start path and a filter
 * into a file dialog, and a command wired to it and to the message prompt.
 */
#include "shell/SaveHtmlDialogs.h"

#include "widgets/Prompt.h"

#include <QFileDialog>
#include <QPointer>

namespace Labrik {

SaveHtmlCommand::Chooser saveHtmlFileDialog(QWidget *parent)
{
    // Turns null if the widget is destroyed first; the dialog then opens without a parent.
    QPointer<QWidget> owner(parent);
    return [owner](const QString &startPath, const SaveFilter &filter) -> std::optional<QString> {
        // The dialog reads its patterns from the parentheses, separated by blanks.
        QString patterns = filter.patterns;
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // "Web page (*.htm)" is cut to "Web page"; with no parenthesis, indexOf gives -1 and left
        // keeps the whole text.
        const QString description = filter.description.left(filter.description.indexOf(QLatin1Char('('))).trimmed();
        const QString name = QFileDialog::getSaveFileName(owner, {}, startPath,
                                                          description + QLatin1String(" (") + patterns + QLatin1Char(')'),
                                                          nullptr, QFileDialog::DontConfirmOverwrite);
        if (name.isEmpty())
            return std::nullopt;
        return name;
    };
}

SaveHtmlCommand makeSaveHtmlCommand(QWidget *parent)
{
    return SaveHtmlCommand(saveHtmlFileDialog(parent), [](const QString &text, int style) { return Prompt::show(text, style); });
}

} // namespace Labrik
