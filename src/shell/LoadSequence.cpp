/*
 * Runs the main window's load step and holds the replaceable hooks it calls for work owned by
 * other subsystems. Form1_Load colours the window, reads the options, loads the tables in selector
 * order, then fills the pages' lists and the converter's units. Page work goes through withPage,
 * whose callback can run later, when that page is built, so callbacks must carry what they need. A
 * table load that ends the program stops the sequence there.
 */
#include "shell/LoadSequence.h"

#include "data/ReferenceData.h"
#include "data/TableLoader.h"
#include "pages/BiochemistryPage.h"
#include "pages/CalculationsPage.h"
#include "pages/ElectronicsPage.h"
#include "pages/PageShared.h"
#include "pages/ReactionsPage.h"
#include "pages/SolutionsPage.h"
#include "pages/SolventsPage.h"
#include "pages/SpectroscopyPage.h"
#include "shell/CommandBars.h"
#include "shell/Form1.h"
#include "shell/TableLoad.h"
#include "widgets/ReferenceList.h"
#include "shell/Options.h"
#include "shell/Splash.h"
#include "shell/TrayMode.h"

#include <QApplication>
#include <QPalette>

namespace Labrik {

// The static is created on the first call and returned by reference, so assigning to the result
// replaces the step. Form1_Load looks the hook up at each use, so a replacement must be in place
// before the load reaches it. The other hooks work the same way.
std::function<void()> &loadProgressHook()
{
    static std::function<void()> hook = [] { AdvanceLoadProgress(); };
    return hook;
}

std::function<void(int)> &progressMaximumHook()
{
    static std::function<void(int)> hook = [](int maximum) { SetLoadProgressMaximum(maximum); };
    return hook;
}

std::function<void(Form1 &)> &trayTextHook()
{
    static std::function<void(Form1 &)> hook = [](Form1 &form) { SetUpTray(form); };
    return hook;
}

std::function<void(Form1 &)> &gradientColoursHook()
{
    static std::function<void(Form1 &)> hook = [](Form1 &form) { ApplyFrameColours(form); };
    return hook;
}

void ApplyFrameColours(Form1 &form)
{
    const QColor face = QApplication::palette().color(QPalette::Button);
    // The colour is captured by value because copies of this lambda go into page callbacks that
    // may run after this function has returned.
    const auto colour = [face](QWidget *frame) {
        if (!frame)
            return;
        QPalette pal = frame->palette();
        pal.setColor(QPalette::Window, face);
        frame->setPalette(pal);
        // Without this a plain child widget would not paint its palette's Window colour and the
        // parent would show through.
        frame->setAutoFillBackground(true);
    };
    for (QWidget *frame : form.pageFrames())
        if (frame != form.Frametable)
            colour(frame);
    // Frames of pages built later take the colour when their page is built.
    form.withPage<SolventsPage>([colour](SolventsPage &page) { colour(page.framepola); });
    form.withPage<SolutionsPage>([colour](SolutionsPage &page) { colour(page.grdFrame5); });
    form.withPage<BiochemistryPage>([colour](BiochemistryPage &page) { colour(page.grdFrame20); });
}

std::function<void(Form1 &)> &commandBarsLoadHook()
{
    static std::function<void(Form1 &)> hook = [](Form1 &form) { form.commandBars->loadFromProgramFolder(form); };
    return hook;
}

std::function<void(Form1 &)> &resistorRingCountHook()
{
    static std::function<void(Form1 &)> hook = [](Form1 &form) {
        form.withPage<ElectronicsPage>([](ElectronicsPage &page) { page.SetResistorRingCount(); });
    };
    return hook;
}

namespace {

struct UnitRange {
    int first;
    int last;
    int list; // the first list of the pair; the second is list + 1
};

} // namespace

void Form1::Form1_Load()
{
    loadProgressHook()();

    trayTextHook()(*this);

    // The window takes the system button-face colour in place of its fixed design colour.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    setPalette(pal);
    gradientColoursHook()(*this);

    // Callbacks below capture this reference, so the shared object must still exist when a page
    // built later runs them.
    PageShared &values = *shared;
    withPage<BiochemistryPage>([&values](BiochemistryPage &) {
        for (int i = 0; i < 3; ++i)
            fillComboBox(values.Combo2[size_t(i)], {"A", "C", "G", "U"}, -1);
    });

    ReadOptions(QStringLiteral("opt"));
    values.TableSelector = 1;
    AppFolder = programFolder();

    sql->setAll();
    progressMaximumHook()(185);

    // A full run makes 36 progress steps here: one for each of the 35 selectors and the extra one
    // at 30. TableSelector names the table in hand during each LoadTable call and is left at 35.
    for (int k = 1; k <= 35; ++k) {
        if (k == 30)
            loadProgressHook()(); // the extra step between the journal table and the IR charts
        loadProgressHook()();
        values.TableSelector = k;
        // Leaving here skips the command bars, the remaining page lists, the decimals and the
        // units.
        if (LoadTable(*this, sql->bySelector(k)) == LoadOutcome::ProgramEnded)
            return;
    }

    commandBarsLoadHook()(*this);

    withPage<SpectroscopyPage>([](SpectroscopyPage &spectroscopy) {
        fillComboBox(spectroscopy.Comboana, {"Proton NMR (1H NMR)", "Carbon NMR (13C NMR)", "Infrared (IR) - Charts",
                                             "Infrared (IR) - Table"}, 0);
        spectroscopy.ShowSpectroscopyMode();
    });
    // Index 1 selects "4", so the ring-count hook comes after this fill.
    withPage<ElectronicsPage>([](ElectronicsPage &electronics) { fillComboBox(electronics.Combo3, {"3", "4", "5", "6"}, 1); });
    resistorRingCountHook()(*this);
    withPage<ReactionsPage>([](ReactionsPage &reactions) {
        fillComboBox(reactions.Combo5, {"Reaction name", "Type of transformation", "Protecting groups"}, 0);
    });
    withPage<ElectronicsPage>([&values](ElectronicsPage &) {
        fillComboBox(values.Combo2[10], {"Y", "X", "A", "B", "C", "D", "E", "F"}, -1);
    });

    // The conversion to int drops any fraction.
    values.Decimals = int(optionNumber(OptDecimals));

    // The converter's unit lists, in pairs; the energy pair's fourth unit comes last of all.
    static const UnitRange ranges[] = {{1, 13, 1}, {14, 24, 3}, {25, 27, 5}, {28, 30, 7}, {31, 43, 9},
                                       {44, 52, 11}, {59, 62, 13}, {63, 73, 15}, {87, 87, 5}};
    std::vector<std::pair<int, QString>> units;
    for (const UnitRange &range : ranges) {
        for (int i = range.first; i <= range.last; ++i) {
            // Counts a unit once although it appears in two lists; a full pass adds 68 to whatever
            // the counter held.
            ++CountUnitConversions;
            units.emplace_back(range.list, optionText(i));
        }
    }
    // The names are read now and moved into the callback, so a page built later shows the texts as
    // they stood during the load.
    withPage<CalculationsPage>([units = std::move(units)](CalculationsPage &calc) {
        // Option 14, for example, has list 3, so its text is added to both List[3] and List[4].
        for (const auto &[list, name] : units) {
            calc.List[size_t(list)]->addItem(name);
            calc.List[size_t(list + 1)]->addItem(name);
        }
        calc.SelectStartUnits();
        calc.TextBoxM2->setText(QStringLiteral("0"));
    });
    values.NmrPeakTable = 1;
}

} // namespace Labrik
