/*
 * Runs the options window: one dialog with four tabs that edits the stored options, maintains the
 * database file and shows sizes and row counts. LoadFormoptions creates the dialog and
 * Formoptions_Load fills its controls from OptionValues. Edits live only in the controls until OK,
 * when ApplyAndSaveOptions copies them into OptionValues, writes the file and then passes them to
 * the main window through ApplyDisplayOptions. A successful OK, Cancel and Escape all end in
 * close(), which releases the main window and deletes the dialog. Box and button indexes tie
 * building, loading and storing together, so the three must change as one.
 */
#include "shell/Formoptions.h"

#include "data/DatabaseFiles.h"
#include "data/ReferenceData.h"
#include "pages/CalculationsPage.h"
#include "pages/ElementsPage.h"
#include "pages/PageShared.h"
#include "pages/SolventsPage.h"
#include "pages/SpectroscopyPage.h"
#include "shell/CommandBars.h"
#include "shell/DatabaseMaintenance.h"
#include "shell/Form1.h"
#include "shell/MainWindowProcedures.h"
#include "shell/Options.h"
#include "shell/OwnedDialog.h"
#include "shell/TrayMode.h"
#include "shell/WebLinks.h"
#include "widgets/Prompt.h"
#include "widgets/TabStrip.h"
#include "widgets/TextBoxM.h"
#include "widgets/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedLayout>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace Labrik {

namespace {

// The one options window, or null. The dialog deletes itself when closed, and a QPointer turns
// null as its object is destroyed, so the next LoadFormoptions builds a fresh window instead of
// using a dangling pointer.
QPointer<Formoptions> g_loaded;

// The order is part of the stored data: a place in this list is what OptStartModule keeps, and it
// is also the module number of the statistics rows. Moving a name would change the meaning of
// options files already written.
const QStringList &moduleNames()
{
    static const QStringList names{QStringLiteral("Solvents"),     QStringLiteral("Solutions"),
                                   QStringLiteral("Elements"),     QStringLiteral("Biochemistry"),
                                   QStringLiteral("Spectroscopy"), QStringLiteral("Calculations")};
    return names;
}

// The shipped value of an option, for stored values a control cannot take.
double defaultOption(int index)
{
    // Parsed once, at the first call. An index past the end gives an invalid QVariant, whose
    // conversion fails, so the result is then 0.
    static const QVector<QVariant> defaults = parseOptions(defaultOptionsFile());
    const QVariant v = defaults.value(index);
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0.0;
}

// A stored switch: 0 or 1, anything else the shipped value (and 0 when that is no switch either).
bool storedSwitch(int index)
{
    // value() rather than [] so that an option list too short for the index gives an invalid
    // value, handled like text that is no number. A stored 2, for example, is replaced by the
    // shipped value.
    const QVariant v = OptionValues.value(index);
    bool ok = false;
    double d = v.toDouble(&ok);
    if (!ok || (d != 0 && d != 1))
        d = defaultOption(index);
    // A shipped value other than 1 reads as off, so the result needs no further check.
    return d == 1;
}

// A stored list index 0..5, anything else the shipped value (0 when that is out of range too).
int storedListIndex(int index)
{
    const QVariant v = OptionValues.value(index);
    bool ok = false;
    double d = v.toDouble(&ok);
    // The upper bound is the last place of the six module names. A stored 2.5 or 6 is refused and
    // the shipped value taken, which then has to pass the same test before it is cut to an int.
    if (!ok || d < 0 || d > 5 || d != std::floor(d))
        d = defaultOption(index);
    return (d >= 0 && d <= 5 && d == std::floor(d)) ? int(d) : 0;
}

// Makes layouts go on counting the widget's size while it is hidden. sizePolicy() returns a copy,
// so the changed policy has to be set back on the widget.
void keepRoomWhenHidden(QWidget *widget)
{
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

QLabel *sectionLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

QLabel *namedLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

QCheckBox *namedBox(const QString &name, const QString &text, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

// Builds the object name of a control array's element: "Check1" and 3 give "Check1(3)".
QString arrayName(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Two option buttons of the Option1 array side by side, the first one selected as in the design.
QHBoxLayout *optionPair(std::array<QRadioButton *, 4> &options, int first, const char *firstText, int second,
                        const char *secondText, QWidget *parent, const QString &caption = QString())
{
    auto *row = new QHBoxLayout;
    if (!caption.isEmpty())
        row->addWidget(new QLabel(caption, parent));
    // The number is both the place in Option1 and the number in the object name; the order of the
    // two pairs decides only which button stands on the left.
    for (const auto &[i, text] : {std::pair{first, firstText}, std::pair{second, secondText}}) {
        options[size_t(i)] = new QRadioButton(QLatin1String(text), parent);
        options[size_t(i)]->setObjectName(arrayName("Option1", i));
        row->addWidget(options[size_t(i)]);
    }
    row->addStretch(1);
    // Radio buttons with the same parent exclude each other, so checking one clears its partner.
    // The two pairs stay independent because one is built on frmgen and the other on frmexport; on
    // a common parent only one of the four could be checked.
    options[size_t(first)]->setChecked(true);
    return row;
}

// One row of the statistics: its module, labels and count (with the correction of its table).
struct CountRow {
    // Place in moduleNames(), 0 to 5. It also indexes the row counters in buildStatistics, so a
    // seventh module needs that array enlarged.
    int module;
    const char *captionName;
    const char *caption;
    const char *valueName;
    // Called each time the values are filled, so a row shows the count of that moment and not the
    // one from when the table was built.
    std::function<QVariant(const Form1 &)> count;
    // Taken off the count by countText: with a correction of 4, a count of 50 is shown as 46.
    int correction = 0;
};

// Counts the items of the solvents list itself. Asking for the page builds it, and the pages
// before it, when they are not built yet. Without the page or its list the invalid QVariant is
// shown as a dash.
QVariant solventItems(const Form1 &form)
{
    const auto *page = form.page<SolventsPage>();
    if (!page || !page->ListView1)
        return QVariant();
    return page->ListView1->topLevelItemCount();
}

const std::vector<CountRow> &countRows()
{
    // Keeps a reference, since the rows are built once while the counts may be set later. It must
    // be given a QVariant that lives as long as the program: any other type would be converted to
    // a temporary that is gone when the row is read. The two unit counts do their own conversion
    // in separate lambdas for that reason.
    const auto v = [](const QVariant &value) { return [&value](const Form1 &) { return value; }; };
    static const std::vector<CountRow> rows{
        {0, "Label11", "Solvents (properties):", "Label12", solventItems},
        {0, "Label46", "Solvents (NMR):", "Label45", v(CountSolventsNmr)},
        {0, "Label36", "Solvents (mass spec.):", "Label44", v(CountSolventsMassSpec)},
        {0, "Label40", "Cooling mixtures:", "Label39", v(CountCoolingMixtures)},
        {1, "Label17", "Acid/Base couples:", "Label18", v(CountAcidBaseCouples)},
        {1, "Label19", "RedOx couples:", "Label16", v(CountRedoxCouples)},
        {1, "Label21", "Acid/Base indicators:", "Label20", v(CountAcidBaseIndicators)},
        {1, "Label22", "Fluorescence indicators:", "Label23", v(CountFluorescenceIndicators)},
        {1, "Label38", "Solubility products:", "Label37", v(CountSolubilityProducts)},
        {1, "Label42", "Formation of complexes:", "Label43", v(CountComplexes)},
        {1, "Label34", "Fluorochromes:", "Label35", v(CountFluorochromes)},
        {2, "Label8", "Elements:", "Label13", v(CountElements)},
        {2, "Label52", "Radioactive isotopes:", "Label51", v(CountRadioactiveIsotopes)},
        {3, "Label25", "Amino acids:", "Label24", v(CountAminoAcids)},
        {3, "Label32", "Carbohydrates:", "Label33", v(CountCarbohydrates)},
        {3, "Label31", "Fatty acids:", "Label30", v(CountFattyAcids)},
        {4, "Label48", "Proton NMR (groups):", "Label47", v(CountProtonNmr), 4},
        {4, "Label49", "Carbon NMR (groups):", "Label50", v(CountCarbonNmr), 1},
        {4, "Label55", "IR - Charts (functions):", "Label56", v(CountIrCharts)},
        {4, "Label58", "IR - Table (bonds):", "Label57", v(CountIrTable)},
        {5, "Label9", "Constants:", "Label14", v(CountConstants)},
        {5, "Label10", "Units (dimensions):", "Label15", [](const Form1 &) { return QVariant(int(CountUnitDimensions)); }},
        {5, "Label54", "Units (conversions):", "Label53", [](const Form1 &) { return QVariant(CountUnitConversions); }},
    };
    // buildStatistics and fillStatisticsValues both walk this table and match their rows by
    // position, so its order has to stay the same between the two.
    return rows;
}

} // namespace

// Builds the controls and their connections but reads no stored option; Formoptions_Load does that
// and has to follow before the window is shown. The dialog has no Qt parent, so its lifetime rests
// on closing or on an explicit delete.
Formoptions::Formoptions(Form1 &form)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_form(&form)
{
    setObjectName(QStringLiteral("Formoptions"));
    setWindowTitle(QStringLiteral("Options"));
    // An accepted close deletes the dialog, so a pointer to it must not be kept past close().
    setAttribute(Qt::WA_DeleteOnClose);
    // The counterpart is releaseOwner in Formoptions_QueryUnload, reached through the close event.
    holdOwner(this, &form);

    auto *layout = new QVBoxLayout(this);
    TabStrip1 = new TabStrip(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    for (const char *tab : {"General", "Export", "Database", "Statistics"})
        TabStrip1->addTab(QLatin1String(tab));
    layout->addWidget(TabStrip1);

    auto *pages = new QWidget(this);
    auto *stack = new QGridLayout(pages);
    stack->setContentsMargins(0, 0, 0, 0);
    // The four frames share one place; each keeps its room while hidden, so the place is as
    // large as the largest and the window one size whichever tab is on top.
    const auto frame = [&](QFrame *&f, const char *name) {
        f = new QFrame(pages);
        f->setObjectName(QLatin1String(name));
        f->setFrameShape(QFrame::StyledPanel);
        keepRoomWhenHidden(f);
        stack->addWidget(f, 0, 0);
    };
    frame(frmgen, "frmgen");
    frame(frmexport, "frmexport");
    frame(frmbdd, "frmbdd");
    frame(frmstat, "frmstat");
    layout->addWidget(pages, 1);

    // The frames must exist by now, as each builder uses its own as the parent of its controls.
    // The connections further down need the controls these four calls create.
    buildGeneral();
    buildExport();
    buildDatabase();
    buildStatistics();
    // The General frame stays visible, which matches the first tab being the current one.
    frmexport->hide();
    frmbdd->hide();
    frmstat->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    XPButton1 = new QPushButton(QStringLiteral("OK"), this);
    XPButton1->setObjectName(QStringLiteral("XPButton1"));
    XPButton1->setDefault(true);
    XpButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    XpButton2->setObjectName(QStringLiteral("XpButton2"));
    buttons->addWidget(XPButton1);
    buttons->addWidget(XpButton2);
    layout->addLayout(buttons);

    // ShowOptionsPage reads the strip's current index and not the signal's argument, so it may run
    // for both a click and a change, and a second run gives the same result.
    connect(TabStrip1, &TabStrip::tabBarClicked, this, [this] { ShowOptionsPage(); });
    connect(TabStrip1, &TabStrip::currentChanged, this, [this] { ShowOptionsPage(); });
    // Every element of Check1 must be set here: buildGeneral supplies 1 to 8 and buildExport 0, 9
    // and 10. The clicked signal comes from the user and not from setChecked, so Formoptions_Load
    // has to call the update methods itself after setting the boxes.
    for (QCheckBox *box : Check1)
        connect(box, &QCheckBox::clicked, this, [this] { UpdateBalloonTipEnabled(); });
    connect(Check10, &QCheckBox::clicked, this, [this] { UpdateStartModuleEnabled(); });
    connect(XPButton1, &QPushButton::clicked, this, [this] { ApplyAndSaveOptions(); });
    connect(XpButton2, &QPushButton::clicked, this, [this] { CancelOptions(); });
    // This also fires while Formoptions_Load clears and refills the list; ShowModuleStatistics
    // ignores the index -1 of the empty list.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { ShowModuleStatistics(); });
    connect(Command10, &QPushButton::clicked, this, [this] { OpenDatabaseInAccess(); });
    connect(Command1, &QPushButton::clicked, this, [this] { SaveDatabaseCopy(); });
    connect(Command2, &QPushButton::clicked, this, [this] { RestoreOriginalDatabase(); });

    // Returns an empty string when the user cancels. The file dialog does not ask about
    // overwriting because the name may still gain its ".mdb": SaveDatabaseCopy puts that question
    // about the final name.
    chooseSaveFile = [this](const QString &suggested) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QFileDialog::getSaveFileName(this, QString(), QDir(folder).filePath(suggested),
                                            databaseSaveFilter(), nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    };
}

Formoptions::~Formoptions() = default;

QStringList Formoptions::menuStyleNames()
{
    // The looks are named by what they look like, as the help lists them.
    return CommandBars::menuStyleNames();
}

QString Formoptions::databaseSaveFilter()
{
    return QStringLiteral("Database (*.mdb)");
}

// The index given to box() is what Formoptions_Load and ApplyAndSaveOptions use, and it does not
// follow the order on screen. A row is advanced only with its last cell, so a box or label and its
// list stand side by side.
void Formoptions::buildGeneral()
{
    auto *grid = new QGridLayout(frmgen);
    auto box = [&](int i, const char *text) {
        Check1[size_t(i)] = namedBox(arrayName("Check1", i), QLatin1String(text), frmgen);
        return Check1[size_t(i)];
    };
    int row = 0;
    grid->addWidget(sectionLabel(QStringLiteral("Display"), frmgen), row++, 0, 1, 2);
    grid->addWidget(box(1, " Tip of the day"), row++, 0, 1, 2);
    grid->addWidget(box(2, " Help balloon tips"), row++, 0, 1, 2);
    grid->addWidget(box(6, " Tables gridelines"), row++, 0, 1, 2);
    Check10 = namedBox(QStringLiteral("Check10"), QStringLiteral(" Selected module on startup:"), frmgen);
    Combo3 = new QComboBox(frmgen);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Combo3->setEnabled(false);
    grid->addWidget(Check10, row, 0);
    grid->addWidget(Combo3, row++, 1);
    grid->addWidget(box(3, " Structure of solvents and amino acids"), row++, 0, 1, 2);
    grid->addWidget(box(5, " Picture of elements"), row++, 0, 1, 2);
    grid->addWidget(box(4, " Zoom-in on the picture of elements"), row++, 0, 1, 2);

    grid->addWidget(sectionLabel(QStringLiteral("Parameters"), frmgen), row++, 0, 1, 2);
    // Option1[3] is the frequency and Option1[2] the wavelength; ApplyAndSaveOptions stores only
    // whether the frequency button is checked.
    grid->addLayout(optionPair(Option1, 3, "Frequency", 2, "Wavelength", frmgen, QStringLiteral("IR graduation:")),
                    row++, 0, 1, 2);
    grid->addWidget(box(7, " Minimize the application in the system tray"), row++, 0, 1, 2);
    grid->addWidget(box(8, " Activate the system tray balloon tip"), row++, 0, 1, 2);
    Combo2 = new QComboBox(frmgen);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    grid->addWidget(new QLabel(QStringLiteral("Style of menus:"), frmgen), row, 0);
    grid->addWidget(Combo2, row++, 1);
    grid->setRowStretch(row, 1);
    // Starting state of the boxes on this tab, replaced by the stored switches in
    // Formoptions_Load.
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8})
        Check1[size_t(i)]->setChecked(true);
}

void Formoptions::buildExport()
{
    auto *grid = new QGridLayout(frmexport);
    // Every export box is ticked in the design; the fixed ones cannot change.
    const auto exportBox = [&](auto &array, const char *name, int i, const char *text, bool setting) {
        auto *b = namedBox(arrayName(name, i), QLatin1String(text), frmexport);
        array[size_t(i)] = b;
        b->setChecked(true);
        // A box built with `setting` false stays ticked and disabled, and no option is stored for
        // it. The seven built with true (Check2 0, 1, 2, 3 and 7, Check1 0 and 9) are the ones
        // Formoptions_Load and ApplyAndSaveOptions handle.
        b->setEnabled(setting);
        return b;
    };
    const auto box2 = [&](int i, const char *text, bool setting) { return exportBox(Check2, "Check2", i, text, setting); };
    // Check1 is shared with the General tab, which holds 1 to 8; only 0, 9 and 10 are free for
    // this one.
    const auto box1 = [&](int i, const char *text, bool setting) { return exportBox(Check1, "Check1", i, text, setting); };
    // Left column: mode, solvents, solutions; right column: the other sections.
    int row = 0;
    grid->addWidget(sectionLabel(QStringLiteral("Mode"), frmexport), row++, 0);
    grid->addLayout(optionPair(Option1, 1, "Colors", 0, "Grayscale", frmexport), row++, 0);
    grid->addWidget(sectionLabel(QStringLiteral("Solvents"), frmexport), row++, 0);
    grid->addWidget(box2(11, " Properties", false), row++, 0);
    grid->addWidget(box2(10, " Miscibility - Polarity", false), row++, 0);
    grid->addWidget(box2(13, " NMR", false), row++, 0);
    grid->addWidget(box2(15, " Mass spec.", false), row++, 0);
    grid->addWidget(box2(12, " Cooling mixtures", false), row++, 0);
    grid->addWidget(box2(9, " Drying", false), row++, 0);
    grid->addWidget(box2(0, " Structures", true), row++, 0);
    grid->addWidget(box2(2, " Relative polarities", true), row++, 0);
    grid->addWidget(sectionLabel(QStringLiteral("Solutions"), frmexport), row++, 0);
    grid->addWidget(box2(4, " Couples", false), row++, 0);
    grid->addWidget(box2(6, " Constants", false), row++, 0);
    grid->addWidget(box2(5, " Colored indicators", false), row++, 0);
    grid->addWidget(box2(7, " Fluorochromes", true), row++, 0);
    // The left column fills rows 0 to 15, so this is 16; the right column then starts again at row
    // 0 and ends with `row` at 13.
    const int leftRows = row;

    row = 0;
    grid->addWidget(sectionLabel(QStringLiteral("Elements"), frmexport), row++, 1);
    grid->addWidget(box2(14, " Elements", false), row++, 1);
    grid->addWidget(box2(3, " Pictures", true), row++, 1);
    grid->addWidget(box2(1, " Radioactive isotopes", true), row++, 1);
    grid->addWidget(sectionLabel(QStringLiteral("Biochemistry"), frmexport), row++, 1);
    grid->addWidget(box2(8, " Biomolecules", false), row++, 1);
    grid->addWidget(box1(9, " SDS-PAGE", true), row++, 1);
    grid->addWidget(box1(0, " Genetic code", true), row++, 1);
    grid->addWidget(sectionLabel(QStringLiteral("Spectroscopy"), frmexport), row++, 1);
    grid->addWidget(box2(17, " IR (Table)", false), row++, 1);
    grid->addWidget(sectionLabel(QStringLiteral("Calculations"), frmexport), row++, 1);
    grid->addWidget(box2(16, " SI units and der.", false), row++, 1);
    grid->addWidget(box1(10, " Constants", false), row++, 1);
    // The stretch goes to the first row below the longer column, here max(13, 16) = 16, so spare
    // height gathers at the bottom and does not spread the boxes apart.
    grid->setRowStretch(std::max(row, leftRows), 1);
}

void Formoptions::buildDatabase()
{
    auto *grid = new QGridLayout(frmbdd);
    int row = 0;
    grid->addWidget(sectionLabel(QStringLiteral("Properties"), frmbdd), row++, 0, 1, 2);
    Label2 = namedLabel(QStringLiteral("Label2"), QStringLiteral("Database path:"), frmbdd);
    grid->addWidget(Label2, row++, 0, 1, 2);
    Text1 = new QLineEdit(frmbdd);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    grid->addWidget(Text1, row++, 0, 1, 2);
    // Holds the caption alone until fillDatabaseTab replaces the whole text with caption and
    // value; the caption is therefore written in both places. The same goes for Label6.
    Label5 = namedLabel(QStringLiteral("Label5"), QStringLiteral("File size:"), frmbdd);
    grid->addWidget(Label5, row++, 0, 1, 2);
    Label6 = namedLabel(QStringLiteral("Label6"), QStringLiteral("Modification date:"), frmbdd);
    grid->addWidget(Label6, row++, 0, 1, 2);
    Label3 = namedLabel(QStringLiteral("Label3"), QStringLiteral("Open the database with its application:"), frmbdd);
    Command10 = new QPushButton(QStringLiteral("Open..."), frmbdd);
    Command10->setObjectName(QStringLiteral("Command10"));
    grid->addWidget(Label3, row, 0);
    grid->addWidget(Command10, row++, 1);
    grid->addWidget(sectionLabel(QStringLiteral("Security"), frmbdd), row++, 0, 1, 2);
    Label4[0] = namedLabel(arrayName("Label4", 0), QStringLiteral("Make a back-up copy of the database:"), frmbdd);
    Command1 = new QPushButton(QStringLiteral("Save..."), frmbdd);
    Command1->setObjectName(QStringLiteral("Command1"));
    grid->addWidget(Label4[0], row, 0);
    grid->addWidget(Command1, row++, 1);
    Label4[1] = namedLabel(arrayName("Label4", 1), QStringLiteral("Back-up the original database:"), frmbdd);
    Command2 = new QPushButton(QStringLiteral("Restore"), frmbdd);
    Command2->setObjectName(QStringLiteral("Command2"));
    grid->addWidget(Label4[1], row, 0);
    grid->addWidget(Command2, row++, 1);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(0, 1);
}

void Formoptions::buildStatistics()
{
    auto *grid = new QGridLayout(frmstat);
    int row = 0;
    grid->addWidget(sectionLabel(QStringLiteral("Space occupation"), frmstat), row++, 0, 1, 4);
    // Adds one caption and value pair on its own row. The value label is handed back through the
    // reference to the member, for fillSpace to fill; the Label7 number is independent of the
    // order on screen.
    const auto space = [&](int i, const char *caption, QLabel *&value, const char *valueName) {
        Label7[size_t(i)] = namedLabel(arrayName("Label7", i), QLatin1String(caption), frmstat);
        value = namedLabel(QLatin1String(valueName), QString(), frmstat);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(Label7[size_t(i)], row, 0);
        grid->addWidget(value, row++, 1);
    };
    space(0, "Labrik folder:", Label27, "Label27");
    space(2, "Data folder:", Label29, "Label29");
    space(1, "Application file:", Label28, "Label28");
    space(3, "Database file:", Label26, "Label26");

    grid->addWidget(sectionLabel(QStringLiteral("Database contents"), frmstat), row++, 0, 1, 4);
    Combo1 = new QComboBox(frmstat);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    grid->addWidget(Combo1, row++, 0, 1, 2);
    // First row of the counts: a heading, four sizes, a second heading and the module list take
    // rows 0 to 6, so this is 7.
    const int top = row;
    // Rows of one module stack from the top; the Solutions module's last two rows stand in a
    // second column. Rows of different modules share places, so one module shows at a time.
    std::array<int, 6> placed{};
    for (const CountRow &r : countRows()) {
        auto *caption = namedLabel(QLatin1String(r.captionName), QLatin1String(r.caption), frmstat);
        auto *value = namedLabel(QLatin1String(r.valueName), QString(), frmstat);
        // Every module's rows count for the tab's size, not only those on show.
        keepRoomWhenHidden(caption);
        keepRoomWhenHidden(value);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Each module has its own counter, so its rows need not stand together in the table to be
        // stacked without gaps.
        int &n = placed[size_t(r.module)];
        // Solutions has seven rows. The first five go down the left; the sixth has n = 5 and lands
        // at top + 0 in columns 3 and 4, the seventh at top + 1.
        const bool second = r.module == 1 && n >= 5;
        const int rowAt = top + (second ? n - 5 : n);
        grid->addWidget(caption, rowAt, second ? 3 : 0);
        grid->addWidget(value, rowAt, second ? 4 : 1);
        ++n;
        // Pushed in the order of countRows(), which fillStatisticsValues relies on to find the
        // labels of a count.
        statisticsRows.push_back({r.module, caption, value});
    }
    // Below every stack, the longest of which ends at top + 4, so the extra height does not fall
    // between rows.
    grid->setRowStretch(top + 8, 1);
    grid->setColumnMinimumWidth(1, twips(1200));
    // Column 2 holds no control: it is the gap between the two stacks.
    grid->setColumnMinimumWidth(2, twips(300));
    grid->setColumnMinimumWidth(4, twips(600));
}

// Fills every control from the stored options and the files. Lists are filled before their index
// is set, because an empty combo box cannot take one, and the window's size is fixed last, once
// the texts that determine it are in place.
void Formoptions::Formoptions_Load()
{
    if (!m_form)
        return;
    fillStatisticsValues();
    Combo1->clear();
    Combo1->addItems(moduleNames());
    Combo1->setCurrentIndex(0);
    // Called directly so that the rows on show match the list even when setting index 0 again
    // changes nothing and sends no signal.
    ShowModuleStatistics();
    Combo2->clear();
    Combo2->addItems(menuStyleNames());
    Combo3->clear();
    Combo3->addItems(moduleNames());
    Combo3->setCurrentIndex(0);

    Check1[6]->setChecked(storedSwitch(OptGridLines));
    Combo2->setCurrentIndex(storedListIndex(OptMenuStyle));
    Check1[3]->setChecked(storedSwitch(OptStructurePopup));
    Check1[1]->setChecked(storedSwitch(OptTipOfTheDay));
    Check1[2]->setChecked(storedSwitch(OptHelpTips));
    Check1[4]->setChecked(storedSwitch(OptZoomElementPicture));
    Check1[5]->setChecked(storedSwitch(OptElementPhoto));
    Check2[0]->setChecked(storedSwitch(OptExportStructures));
    Check2[3]->setChecked(storedSwitch(OptExportElementPictures));
    Check2[2]->setChecked(storedSwitch(OptExportPolarities));
    Check2[1]->setChecked(storedSwitch(OptExportIsotopes));
    Check1[8]->setChecked(storedSwitch(OptTrayBalloon));
    Check1[7]->setChecked(storedSwitch(OptMinimizeToTray));
    Check1[0]->setChecked(storedSwitch(OptExportGeneticCode));
    Check1[9]->setChecked(storedSwitch(OptExportSdsPage));
    Check2[7]->setChecked(storedSwitch(OptExportFluorochromes));
    Check10->setChecked(storedSwitch(OptStartModuleEnabled));
    Combo3->setCurrentIndex(storedListIndex(OptStartModule));
    // Setting the boxes in code sends no clicked signal, so the controls that depend on them are
    // brought into line here, after both boxes have their stored state.
    UpdateBalloonTipEnabled();
    UpdateStartModuleEnabled();

    (optionNumber(OptIrFrequency) == 1 ? Option1[3] : Option1[2])->setChecked(true);
    (optionNumber(OptExportColors) != 0 ? Option1[1] : Option1[0])->setChecked(true);
    // Opening the window applies the IR label places, help tips, grid lines and element cursor
    // again, but not the menu style. The grid lines follow the box, which already turned an
    // unusable stored value into the shipped one.
    ApplyDisplayOptions(*m_form, false, Check1[6]->isChecked() ? 1 : 0);

    fillDatabaseTab();
    fillSpace();
    // A fixed border: the size the filled tabs need, kept whatever is shown or refreshed later.
    setFixedSize(sizeHint());
}

void Formoptions::ShowOptionsPage()
{
    // In the order the tabs were added; the tab's index picks the frame.
    const std::array<QFrame *, 4> frames{frmgen, frmexport, frmbdd, frmstat};
    const int index = TabStrip1->currentIndex();
    // A tab strip without a current tab reports -1; the frames then stay as they are.
    if (index < 0 || index > 3)
        return;
    for (int i = 0; i < 4; ++i)
        frames[size_t(i)]->setVisible(i == index);
}

void Formoptions::UpdateBalloonTipEnabled()
{
    // Only greys the box: it keeps its tick, and ApplyAndSaveOptions stores that tick even while
    // the box is disabled.
    Check1[8]->setEnabled(Check1[7]->isChecked());
}

void Formoptions::UpdateStartModuleEnabled()
{
    // The chosen module stays selected, and is stored, while the list is disabled.
    Combo3->setEnabled(Check10->isChecked());
}

// Copies the controls into OptionValues, writes the file, applies the result and closes. Returns
// false, with the window still open and the earlier values back, when the file could not be
// written.
bool Formoptions::ApplyAndSaveOptions()
{
    // Stores doubles 0 or 1, the form storedSwitch accepts. Unlike value(), [] does not tolerate a
    // missing place, so OptionValues must already be long enough for every index used below.
    const auto store = [](int index, bool on) { OptionValues[index] = on ? 1.0 : 0.0; };
    // Taken before the first store, as it is what a failed write puts back. Qt shares the data
    // until OptionValues is changed, and this copy then keeps the old contents.
    const QVector<QVariant> before = OptionValues;
    store(OptZoomElementPicture, Check1[4]->isChecked());
    store(OptHelpTips, Check1[2]->isChecked());
    store(OptTipOfTheDay, Check1[1]->isChecked());
    store(OptStructurePopup, Check1[3]->isChecked());
    store(OptGridLines, Check1[6]->isChecked());
    OptionValues[OptMenuStyle] = double(Combo2->currentIndex());
    store(OptElementPhoto, Check1[5]->isChecked());
    store(OptExportStructures, Check2[0]->isChecked());
    store(OptExportElementPictures, Check2[3]->isChecked());
    store(OptExportPolarities, Check2[2]->isChecked());
    store(OptExportIsotopes, Check2[1]->isChecked());
    store(OptTrayBalloon, Check1[8]->isChecked());
    store(OptMinimizeToTray, Check1[7]->isChecked());
    store(OptExportGeneticCode, Check1[0]->isChecked());
    store(OptExportSdsPage, Check1[9]->isChecked());
    store(OptExportFluorochromes, Check2[7]->isChecked());
    store(OptStartModuleEnabled, Check10->isChecked());
    OptionValues[OptStartModule] = double(Combo3->currentIndex());
    // Only one button of each pair is read, since the other is its opposite: wavelength and
    // grayscale are stored as 0.
    store(OptIrFrequency, Option1[3]->isChecked());
    store(OptExportColors, Option1[1]->isChecked());

    // The file first: when it cannot be written (WriteOptions says why) nothing is applied,
    // the values go back and the window stays open for another try or Cancel.
    if (!WriteOptions()) {
        OptionValues = before;
        return false;
    }
    if (m_form) {
        // Has to come after the values are stored, because ApplyDisplayOptions reads the options
        // themselves, except for the grid lines, which it is given.
        ApplyDisplayOptions(*m_form, true, Check1[6]->isChecked() ? 1 : 0);
        // The converter and calculator inputs start afresh after OK, whatever was changed; a
        // calculations page not built yet takes it when it is.
        m_form->withPage<CalculationsPage>([](CalculationsPage &calc) {
            for (TextBoxM *b : {calc.TextBoxM3, calc.TextBoxM4, calc.TextBoxM5, calc.TextBoxM1})
                if (b)
                    b->setText(QString());
            // This input restarts at "0", while the others are emptied.
            if (calc.TextBoxM2)
                calc.TextBoxM2->setText(QStringLiteral("0"));
            for (int i : {0, 1, 2, 3, 5, 4})
                if (TextBoxM *b = calc.TextBoxM7[size_t(i)])
                    b->setText(QString());
        });
    }
    close();
    return true;
}

void Formoptions::CancelOptions()
{
    // Nothing needs undoing: the edits were only in the controls, and OptionValues is changed
    // nowhere but in ApplyAndSaveOptions.
    close();
}

// QDialog turns the Escape key into reject(). Sending it through close() makes the close event
// run, and with it the release of the main window, as for the Cancel button.
void Formoptions::reject()
{
    CancelOptions();
}

void Formoptions::Formoptions_QueryUnload()
{
    releaseOwner(m_form, this);
}

void Formoptions::closeEvent(QCloseEvent *event)
{
    // Each close passes here and is accepted, so the owner is released exactly when the window
    // goes. The base handler is not called: QDialog's own calls reject(), which would lead back to
    // close().
    Formoptions_QueryUnload();
    event->accept();
}

void Formoptions::showEvent(QShowEvent *event)
{
    // The main window owns the dialog (it stays above it) without being its parent, so that
    // disabling the main window leaves the dialog usable.
    stayAboveOwner(this, m_form);
    QDialog::showEvent(event);
}

void Formoptions::ShowModuleStatistics()
{
    // -1 while the list is empty; the rows then keep their visibility.
    const int module = Combo1->currentIndex();
    if (module < 0 || module > 5)
        return;
    for (const StatisticsRow &r : statisticsRows) {
        // Rows of several modules share grid cells, so the others must be hidden; they still keep
        // their room, and the tab does not change size.
        r.caption->setVisible(r.module == module);
        r.value->setVisible(r.module == module);
    }
}

void Formoptions::fillStatisticsValues()
{
    const auto &rows = countRows();
    // Relies on statisticsRows having been built from the same table in the same order. Row 16,
    // for example, is the proton NMR count with its correction of 4. A count that was never set is
    // shown as a dash.
    for (size_t i = 0; i < rows.size(); ++i)
        statisticsRows[i].value->setText(countText(rows[i].count(*m_form), rows[i].correction));
}

// Also run after a restore, so that the size and date are those of the file now in place. With no
// file at the path, both show a dash.
void Formoptions::fillDatabaseTab()
{
    const QString path = databaseFilePath(currentAppFolder());
    Text1->setText(QDir::toNativeSeparators(path));
    const QFileInfo info(path);
    Label5->setText(QStringLiteral("File size:   ") + kilobyteText(fileSizeOf(path)));
    Label6->setText(QStringLiteral("Modification date:   ")
                    + (info.isFile() ? QLocale().toString(info.lastModified(), QLocale::ShortFormat)
                                     : unknownValueText));
}

void Formoptions::fillSpace()
{
    const QString folder = currentAppFolder();
    Label26->setText(kilobyteText(fileSizeOf(databaseFilePath(folder))));
    Label28->setText(kilobyteText(fileSizeOf(QCoreApplication::applicationFilePath())));
    // The walk started at start-up serves one call only; a later opening of the window walks the
    // folders again, here, before the window appears.
    const FolderSpace space = programFolderSpace(folder);
    Label27->setText(megabyteText(space.program));
    Label29->setText(megabyteText(space.data));
}

void Formoptions::OpenDatabaseInAccess()
{
    const QString path = databaseFilePath(currentAppFolder());
    openOrTell(QUrl::fromLocalFile(path),
               QStringLiteral("No application could open the database file '%1'.").arg(QDir::toNativeSeparators(path)));
}

// Loops until a copy is made, the user cancels, or an error occurs that another name would not
// cure. Declining to replace a file returns to the file dialog.
void Formoptions::SaveDatabaseCopy()
{
    const QString database = databaseFilePath(currentAppFolder());
    for (;;) {
        const QString chosen = chooseSaveFile(QStringLiteral("Database_uk_copy"));
        if (chosen.isEmpty())
            return;
        // Done before the test for an existing file, so the question concerns the file that will
        // really be written: "copy" is checked as "copy.mdb".
        const QString target = databaseCopyName(chosen);
        const QString title = QFileInfo(target).fileName();
        if (QFileInfo::exists(target)) {
            if (Prompt::show(QStringLiteral("The file '%1' already exists. Replace existing file?").arg(title),
                             vbExclamation + vbYesNo)
                != vbYes)
                continue;
        }
        const DatabaseCopyResult copied = copyDatabaseFile(database, target);
        if (copied.ok()) {
            Prompt::show(QStringLiteral("The database was successfully saved!"), vbInformation);
            return;
        }
        // The message is shown for every failure; only one that marks the target as the cause
        // (read-only or in use) offers the file dialog again.
        Prompt::show(copied.message, vbExclamation);
        if (!copied.chooseAgain)
            return;
    }
}

void Formoptions::RestoreOriginalDatabase()
{
    if (Prompt::show(QStringLiteral("Do you really want to restore the original database?"), vbInformation + vbYesNo)
        != vbYes)
        return;
    const QString folder = currentAppFolder();
    // The source comes first and the file to be replaced second; exchanged, the call would
    // overwrite the pristine copy with the user's database.
    const QString error = restorePristineDatabase(pristineDatabasePath(folder), databaseFilePath(folder));
    if (!error.isEmpty()) {
        Prompt::show(error, vbExclamation);
        return;
    }
    Prompt::show(QStringLiteral("The original database was successfully reinstalled! Changes will be effective "
                                "after restarting the program."),
                 vbInformation);
    fillDatabaseTab();
}

Formoptions *loadedFormoptions()
{
    // Null when no options window is loaded; unlike LoadFormoptions, it does not create one.
    return g_loaded.data();
}

// Returns the window already loaded for this main window as it stands, with any edits not yet
// saved, or creates and fills a new one. Showing it is left to the caller.
Formoptions *LoadFormoptions(Form1 &form)
{
    // A window loaded for another main window (tests build several) does not serve this one.
    if (g_loaded && g_loaded->owner() != &form)
        delete g_loaded.data();
    if (!g_loaded) {
        // Deleting the other window's dialog above has already reset g_loaded to null, so one path
        // serves both cases. It is set before the load, so loadedFormoptions() finds the window
        // while it is being filled.
        g_loaded = new Formoptions(form);
        g_loaded->Formoptions_Load();
    }
    return g_loaded.data();
}

// Brings the main window into line with the options. `okVariant` is false when the options window
// opens and true after OK, when the menu style, the IR label texts and the element picture change
// as well. Work on a page goes through withPage, which keeps it until that page is built.
void ApplyDisplayOptions(Form1 &form, bool okVariant, int gridLinesBoxValue)
{
    const bool frequency = optionNumber(OptIrFrequency) == 1;
    // Without minimising to the tray the window has no tray state to switch to: the menu item
    // that switches it is offered only when the option is on.
    if (TrayMode *tray = trayOf(form); tray && tray->trayminimax)
        tray->trayminimax->setEnabled(optionNumber(OptMinimizeToTray) != 0);
    // The spectroscopy and element pages take these when they are built, if they are not yet.
    const auto placeIrLabels = [frequency](SpectroscopyPage &spectro) {
        if (!spectro.Label25 || !spectro.Label26)
            return;
        // Both labels move by the same 300 twips between the two settings (4605 to 4305, 4770 to
        // 4470), so the 165 twips between their left edges remain.
        spectro.Label26->move(twips(frequency ? 4605 : 4305), spectro.Label26->y());
        spectro.Label25->move(twips(frequency ? 4770 : 4470), spectro.Label25->y());
    };
    if (!okVariant) {
        form.withPage<SpectroscopyPage>(placeIrLabels);
        ApplyHelpTips(form);
        ApplyTableGridLines(form, gridLinesBoxValue);
    } else {
        if (form.commandBars)
            form.commandBars->applyTheme(optionNumber(OptMenuStyle));
        ApplyTableGridLines(form, gridLinesBoxValue);
        ApplyHelpTips(form);
        PageShared *shared = form.shared.get();
        // Captures by value, because the call may run long after this function has returned, when
        // the page is first built. What the chart shows is read inside, at that later moment.
        form.withPage<SpectroscopyPage>([=](SpectroscopyPage &spectro) {
            if (!spectro.Label25 || !spectro.Label26)
                return;
            QTreeWidget *chart = shared ? shared->ListView3[5] : nullptr;
            // isVisible() is true only when the parents are visible too, so a chart on a page that
            // is not on show counts as not shown, and the visibility of the labels is then left
            // alone.
            const bool chartShown = chart && chart->isVisible();
            // The two labels are hidden while their place and text change and shown again at the
            // end, so no half-changed state is seen.
            if (chartShown) {
                spectro.Label25->hide();
                spectro.Label26->hide();
            }
            placeIrLabels(spectro);
            if (chartShown && spectro.Label24 && spectro.Label27) {
                // Label24 belongs to the frequency setting and Label27 to the wavelength; only one
                // of them is visible at a time over a chart on show.
                spectro.Label24->setVisible(frequency);
                spectro.Label27->setVisible(!frequency);
            }
            // The Greek letters themselves: no symbol font is needed to show them.
            spectro.Label26->setText(frequency ? QStringLiteral("\u03c3") : QStringLiteral("\u03bb"));
            spectro.Label25->setText(frequency ? QStringLiteral("/ cm-1") : QStringLiteral("/ micrometer"));
            if (chartShown) {
                spectro.Label25->show();
                spectro.Label26->show();
            }
        });
    }
    const bool zoom = optionNumber(OptZoomElementPicture) == 1;
    const bool photo = optionNumber(OptElementPhoto) == 1;
    form.withPage<ElementsPage>([=](ElementsPage &elements) {
        if (!elements.imgato)
            return;
        // The pointing hand marks the picture as clickable; it is set on opening the options
        // window as well as after OK.
        if (zoom)
            elements.imgato->setCursor(Qt::PointingHandCursor);
        else
            elements.imgato->unsetCursor();
        if (okVariant && elements.Picture1) {
            // A non-empty first label is the sign that an element is selected. With photos off,
            // Picture1 replaces imgato; with photos on and an element selected, imgato replaces
            // Picture1; with photos on and none selected, both stay as they are, as there is no
            // element to show.
            const bool elementShown = elements.lblatome[0] && !elements.lblatome[0]->text().isEmpty();
            if (!photo) {
                elements.Picture1->show();
                elements.imgato->hide();
            } else if (elementShown) {
                elements.imgato->show();
                elements.Picture1->hide();
            }
        }
    });
}

} // namespace Labrik
