/*
 * Builds a complete main window for the command tests and replaces what would reach outside it
 * with recorders. The constructor installs the prompt and URL handlers, fills the lists and the
 * page controls that are still null, then points the command targets at lambdas. A test can
 * therefore run a command at once and read the outcome from prompts, opened and calls. The small
 * query functions turn widget state into plain values to compare. The handlers are set through
 * static functions and hold the fixture's address, so two fixtures should not be alive together.
 */
#pragma once

#include "shell/Form1.h"
#include "widgets/Prompt.h"
#include "shell/WebLinks.h"
#include "pages/ElementsPage.h"
#include "pages/FindBar.h"
#include "pages/PageShared.h"
#include "pages/ReactionsPage.h"
#include "pages/SolventsPage.h"
#include "pages/SpectroscopyPage.h"
#include "shell/CommandBars.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

namespace Labrik::TestSupport {

// A chart canvas stand-in that counts how often it was cleared.
class CountingCanvas : public Canvas
{
    Q_OBJECT
public:
    using Canvas::Canvas;
    // Tests compare this with an earlier reading instead of with zero, because commands run during
    // their setup may already have cleared the canvas.
    int clears = 0;
    void clear() override
    {
        ++clears;
        Canvas::clear();
    }
};

// The main window with every control the commands touch. Controls that the pages do not build
// yet get stand-ins, handed to the page members that will hold them, so the tests run the same
// before and after those controls are in place.
struct CommandFixture {
    Form1 form;
    QStringList prompts;
    QList<QUrl> opened;
    // What the URL handler answers. With false, a test plays a failed opening; the URL is recorded
    // either way.
    bool openerSucceeds = true;
    QStringList calls; // entry points of other parts that ran

    CommandFixture()
    {
        // Answers OK at once, so no message can hold up a test. Only the text is kept.
        Prompt::setHandler([this](const QString &text, int) {
            prompts << text;
            return int(vbOK);
        });
        UrlOpener::setHandler([this](const QUrl &url) {
            opened << url;
            return openerSucceeds;
        });
        // The modes the load step puts in the spectroscopy list.
        QComboBox *modes = form.page<SpectroscopyPage>()->Comboana;
        // A filled list is left alone, so entries are not doubled. The order counts: the index is
        // the mode number, so the IR charts are mode 2 and the IR table is mode 3.
        if (modes->count() == 0) {
            modes->addItems({QStringLiteral("Proton NMR (1H NMR)"), QStringLiteral("Carbon NMR (13C NMR)"),
                             QStringLiteral("Infrared (IR) - Charts"), QStringLiteral("Infrared (IR) - Table")});
        }
        // Two names are enough for a test to select index 1 and see the choice taken back to -1.
        auto *names = form.shared->Combo2[3];
        if (names->count() == 0)
            names->addItems({QStringLiteral("Hydrogen"), QStringLiteral("Helium")});

        ElementsPage &elements = *form.page<ElementsPage>();
        // Hidden whether new or the page's own, so a test that finds them shown knows a command
        // did it.
        stand(elements.Shape2[10], &form, "Shape2(10)")->hide();
        stand(elements.Shape2[11], &form, "Shape2(11)")->hide();
        stand(elements.cmdhelp, form.Frametable, "cmdhelp");
        stand(elements.cmdpre[0], form.Frametable, "cmdpre(0)");
        stand(elements.cmdpre[1], form.Frametable, "cmdpre(1)");
        stand(elements.cmdpre[2], form.Frametable, "cmdpre(2)");
        stand(elements.cmdpre[3], form.Frametable, "cmdpre(3)");
        stand(elements.Command9, form.Frametable, "Command9");
        stand(elements.Picture1, form.Frametable, "Picture1");
        stand(elements.imgato, form.Frametable, "imgato");
        stand(elements.lblatome[1], form.Frametable, "lblatome(1)");

        SpectroscopyPage &spectroscopy = *form.page<SpectroscopyPage>();
        standCanvas(spectroscopy.Picture3, form.frmana, "Picture3");
        stand(spectroscopy.Label20, form.frmana, "Label20");
        stand(spectroscopy.Label24, form.frmana, "Label24")->hide();
        stand(spectroscopy.Label25, form.frmana, "Label25")->hide();
        stand(spectroscopy.Label26, form.frmana, "Label26")->hide();
        stand(spectroscopy.Label27, form.frmana, "Label27")->hide();
        stand(spectroscopy.VScroll10, form.frmana, "VScroll10");
        stand(spectroscopy.Command1, form.frmana, "Command1");

        ReactionsPage &reactions = *form.page<ReactionsPage>();
        standCanvas(reactions.Picture4, form.frmrea, "Picture4");
        stand(reactions.Label55, form.frmrea, "Label55");
        stand(reactions.VScroll1, form.frmrea, "VScroll1");

        // A reference, so the assignments below change the window's own targets.
        CommandTargets &t = form.commandBars->targets;
        t.closeAllWindows = [this] { calls << QStringLiteral("exit"); };
        t.showOptions = [this] { calls << QStringLiteral("options"); };
        t.showAbout = [this] { calls << QStringLiteral("about"); };
        t.saveAsHtml = [this] { calls << QStringLiteral("save"); };
        t.checkForUpdates = [this] { calls << QStringLiteral("updates"); };
    }

    ~CommandFixture()
    {
        // Both handlers captured this, so they are taken out before the members they write to are
        // destroyed.
        Prompt::resetHandler();
        UrlOpener::resetHandler();
    }

    // A stand-in for a control the page does not build yet; the page's own control when it does.
    template<class T>
    T *stand(T *&member, QWidget *parent, const char *name)
    {
        // The parent owns the new widget, so nothing here deletes it. The object name is what
        // widget() searches for, such as "cmdpre(0)".
        if (!member) {
            member = new T(parent);
            member->setObjectName(QLatin1String(name));
        }
        return member;
    }

    Canvas *standCanvas(Canvas *&member, QWidget *parent, const char *name)
    {
        // Apart from stand() because the class created differs from the member's type. A canvas
        // the page made itself stays in place, so callers find out with dynamic_cast whether
        // clears can be counted.
        if (!member) {
            member = new CountingCanvas(parent);
            member->setObjectName(QLatin1String(name));
        }
        return member;
    }

    QWidget *list(const QString &name) { return form.findChild<QTreeWidget *>(name); }

    QWidget *widget(const QString &name) { return form.findChild<QWidget *>(name); }

    // The frames on show, by name.
    QStringList shownPages() const
    {
        QStringList names;
        for (QWidget *page : form.pageFrames()) {
            // isHidden() reports the frame's own state. isVisible() would be false for every frame
            // as long as the form itself is not shown.
            if (!page->isHidden())
                names << page->objectName();
        }
        return names;
    }

    bool findBarOpen() const { return !form.findBar->Picture2->isHidden(); }
    // Counts from 1, as the test tables do: index 4, the drying tab, gives 5.
    int tab() const { return form.page<SolventsPage>()->TabStrip1->currentIndex() + 1; }
    int mode() const { return form.page<SpectroscopyPage>()->Comboana->currentIndex(); }
};

} // namespace Labrik::TestSupport
