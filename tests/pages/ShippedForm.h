#pragma once

#include "pages/Page.h"
#include "shell/Database.h"
#include "shell/Form1.h"
#include "shell/Options.h"
#include "shell/Settings.h"
#include "shell/Splash.h"

#include <QString>

#include <memory>

// The main window after the start-up load from the shipped database of the program folder;
// empty when the settings or the database cannot be opened.
inline std::unique_ptr<Labrik::Form1> loadShippedForm()
{
    using namespace Labrik;
    const QString folder = qEnvironmentVariable("LABRIK_APP_DIR");
    if (!loadProgramSettings(folder))
        return nullptr;
    setProgramFolderForTesting(folder);
    if (OpenDatabase(folder) != OpenDatabaseResult::Opened)
        return nullptr;
    auto form = std::make_unique<Form1>();
    form->Form1_Load();
    CloseDatabase();
    UnloadSplash();
    return form;
}

// Shows the page's frame alone and saves a picture of it as <dir>/<name>.png.
inline bool savePagePicture(Labrik::Form1 &form, const Labrik::Page &page, const QString &dir, const QString &name)
{
    for (QWidget *frame : form.pageFrames())
        frame->setVisible(frame == page.frame());
    return page.frame()->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}
