/*
 * Writes the page on show as HTML each time the returned target is called. A run takes a view of
 * the form and hands the command a builder, which fills the export inputs and renders the page.
 * The outcome then decides whether the new row colours and the error number are kept. Options are
 * read anew during each run, so a change shows in the next save.
 */
#include "shell/SavePageAsHtml.h"

#include "data/ReferenceData.h"
#include "pages/PageExport.h"
#include "pages/PageShared.h"
#include "shell/Form1.h"
#include "shell/Options.h"

#include <memory>

namespace Labrik {

namespace {

bool optionOn(int index)
{
    return optionNumber(index) == 1;
}

struct SavePageAsHtml {
    Form1 &form;
    SaveHtmlCommand command;
    RowClassState rows;

    void run()
    {
        ExportView view = exportView(form.pages(), *form.shared);
        view.pageName = form.statusPanel1->text();
        const PageSettings settings = exportPageSettings();
        // The page is built before it is written; its rows take their colours from a copy that
        // counts only once the page is on disk, so a failed save leaves the next one unchanged.
        RowClassState written = rows;
        // The builder resets its colours from rows on entry, so a repeated call within one run
        // would start from the same state.
        const SaveHtmlCommand::Result result = command.run(view, [&](HtmlWriter writer) {
            written = rows;
            ExportInputs in = exportInputs(writer, form.pages(), *form.shared, ElementTable);
            in.solventProperties.structures = optionOn(OptExportStructures);
            in.solventMiscibility.polarityPicture = optionOn(OptExportPolarities);
            in.elements.pictures = optionOn(OptExportElementPictures);
            in.elements.isotopes = optionOn(OptExportIsotopes);
            in.biochemistry.geneticCode = optionOn(OptExportGeneticCode);
            in.biochemistry.sdsPage = optionOn(OptExportSdsPage);
            in.solutions.fluorochromes = optionOn(OptExportFluorochromes);
            return renderPage(writer, in, settings, written);
        });
        if (result.outcome == SaveHtmlCommand::Saved)
            rows = written;
        // Cancelling leaves the previous number in place.
        if (result.outcome != SaveHtmlCommand::Cancelled)
            LastFileLength = result.errorNumber;
    }
};

} // namespace

PageSettings exportPageSettings()
{
    PageSettings settings;
    settings.darkColors = optionOn(OptExportColors);
    settings.appFolder = currentAppFolder();
    return settings;
}

std::function<void()> savePageAsHtmlTarget(Form1 &form, SaveHtmlCommand command)
{
    // Copies of the std::function share this one object, and with it the command and row colours.
    // The form is held by reference and must outlive them.
    auto save = std::make_shared<SavePageAsHtml>(SavePageAsHtml{form, std::move(command), {}});
    return [save] { save->run(); };
}

} // namespace Labrik
