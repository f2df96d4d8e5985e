/*
 * Runs the options dialog against real files in a temporary folder and follows a setting from the
 * options file through the controls and back. init() points the program to that folder, replaces
 * the message boxes by a recorder with prepared answers and builds a main window. A typical test
 * then stores values with writeOptions(), loads the dialog with openDialog(), changes controls,
 * confirms or cancels, and compares the file, OptionValues and the main window with what it
 * expects. The tests at the end cover the statistics, the copy and restore of the database and the
 * life of the one loaded dialog. The dialog works on the main window, so cleanup() removes it
 * first.
 */
#include "shell/Formoptions.h"

#include "data/DatabaseBuilder.h"
#include "data/ReferenceData.h"
#include "shell/Settings.h"
#include "pages/CalculationsPage.h"
#include "pages/ElementsPage.h"
#include "pages/PageShared.h"
#include "pages/SpectroscopyPage.h"
#include "shell/CommandBars.h"
#include "shell/CommandDispatch.h"
#include "shell/DatabaseMaintenance.h"
#include "shell/Form1.h"
#include "shell/Options.h"
#include "widgets/Prompt.h"
#include "widgets/TabStrip.h"
#include "widgets/TextBoxM.h"
#include "widgets/Twips.h"

#include "FileFixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

using namespace Labrik;
using Labrik::Fixtures::readAll;
using Labrik::Fixtures::writeAll;

namespace {

// One message box as the handler installed in init() received it. The tests compare the style
// number as well as the text, since both are handed on unchanged.
struct Message {
    QString text;
    int style;
};

// The twenty stored settings: the control that holds each and its option index.
const QList<QPair<const char *, int>> &switchControls()
{
    // These eighteen are on/off settings. The other two of the twenty, OptMenuStyle and
    // OptStartModule, are lists and are covered by listsHoldTheirOption(). The two Option1 entries
    // are radio buttons and each has a partner that stands for 0.
    static const QList<QPair<const char *, int>> controls{
        {"Check1(1)", OptTipOfTheDay},           {"Check1(2)", OptHelpTips},
        {"Check1(6)", OptGridLines},             {"Check10", OptStartModuleEnabled},
        {"Check1(3)", OptStructurePopup},        {"Check1(5)", OptElementPhoto},
        {"Check1(4)", OptZoomElementPicture},    {"Option1(3)", OptIrFrequency},
        {"Check1(7)", OptMinimizeToTray},        {"Check1(8)", OptTrayBalloon},
        {"Option1(1)", OptExportColors},         {"Check2(0)", OptExportStructures},
        {"Check2(2)", OptExportPolarities},      {"Check2(7)", OptExportFluorochromes},
        {"Check2(3)", OptExportElementPictures}, {"Check2(1)", OptExportIsotopes},
        {"Check1(9)", OptExportSdsPage},         {"Check1(0)", OptExportGeneticCode},
    };
    return controls;
}

} // namespace

// init() and cleanup() run around each test function and each data row, so every row starts with a
// new folder, new option values and a new main window.
class TestFormoptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void okWithoutChangesKeepsFileBytes();
    void eachControlHoldsItsOption_data();
    void eachControlHoldsItsOption();
    void listsHoldTheirOption_data();
    void listsHoldTheirOption();
    void valuesAControlCannotTakeFallBack_data();
    void valuesAControlCannotTakeFallBack();
    void cancelWritesNothing();
    void failedWriteKeepsDialogOpen();
    void enableRules();
    void menuStyles_data();
    void menuStyles();
    void menuStylesAgreeWithHelp();
    void namesNoProductOfAnotherSystem();
    void irGraduation_data();
    void irGraduation();
    void elementPhoto_data();
    void elementPhoto();
    void okEmptiesCalculatorInputs_data();
    void okEmptiesCalculatorInputs();
    void tabsShowOneFrame();
    void oneSizeForEveryTab();
    void loadedOncePerMainWindow();
    void moduleCounts_data();
    void moduleCounts();
    void databaseTabAndSpace();
    void saveCopyAsksAndRetries();
    void restoreAsksAndRefreshes();
    void openedByItsCommandStaysAboveTheMainWindow();

private:
    QString optionsFile() const { return QDir(m_dir->path()).filePath(QStringLiteral("options_uk.ini")); }
    // Writes the options file from the shipped values with the given changes and reads it in.
    void writeOptions(const QMap<int, QVariant> &changes = {});
    // Reads the file again at each call, so it shows what was really saved, whatever OptionValues
    // holds in memory.
    QVector<QVariant> fileValues() const { return parseOptions(readAll(optionsFile())); }
    Formoptions *openDialog();
    // Returns null for a name or type that does not match. The warning puts the name into the log
    // before the caller uses the pointer, which most callers do at once.
    template<class T>
    T *control(const char *name) const
    {
        T *c = m_dialog->findChild<T *>(QLatin1String(name));
        if (!c)
            qWarning("no control %s", name);
        return c;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Form1> m_form;
    // Turns null by itself when the dialog is destroyed. The tests wait on this to see that the
    // dialog has closed, and deleting it again in cleanup() does no harm then.
    QPointer<Formoptions> m_dialog;
    QList<Message> m_messages;
    // Answers for the coming message boxes, first one first; a test fills it only where it needs
    // something other than Yes.
    QList<int> m_answers;
};

void TestFormoptions::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Comes before anything is written or loaded, so that the files of the program under test are
    // looked for in the temporary folder and not in a real program folder.
    setProgramFolderForTesting(m_dir->path());
    m_messages.clear();
    m_answers.clear();
    Prompt::setHandler([this](const QString &text, int style) {
        m_messages.append({text, style});
        // An empty queue answers Yes. A confirmation that no test prepared for therefore goes
        // through, and it can still be found in m_messages.
        return m_answers.isEmpty() ? int(vbYes) : m_answers.takeFirst();
    });
    // The options are in place before the main window is made, so the window starts from the
    // shipped values.
    writeOptions();
    resetReferenceData();
    m_form = std::make_unique<Form1>();
}

void TestFormoptions::cleanup()
{
    // The dialog was given a reference to the main window, so it has to go before m_form is reset.
    // After a test that closed the dialog the pointer is null and this does nothing.
    delete m_dialog;
    m_form.reset();
    // The handler captures this object, so it is taken out as soon as the windows that could call
    // it are gone.
    Prompt::resetHandler();
    // The folder can only be removed with write access, so the owner's rights are set first. Where
    // a test has already removed the folder or the file, these calls just fail.
    QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(optionsFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    m_dir.reset();
}

void TestFormoptions::writeOptions(const QMap<int, QVariant> &changes)
{
    QVector<QVariant> values = parseOptions(defaultOptionsFile());
    // Makes each index below OptionCount valid before the changes are written by index; entries
    // the shipped file does not fill are empty.
    values.resize(OptionCount);
    for (auto it = changes.begin(); it != changes.end(); ++it)
        values[it.key()] = it.value();
    QVERIFY(writeAll(optionsFile(), formatOptions(values)));
    // Takes the same way as the program's start. The values it leaves in memory are overwritten
    // below, so a test gets the given value itself and not a repaired one.
    ReadOptions(QStringLiteral("opt"));
    // The reader repairs what it cannot use; the dialog must still cope with whatever the
    // values in memory hold.
    OptionValues = values;
    // Reading unusable values may have produced messages. They are dropped so that a test sees
    // only those that come from the dialog.
    m_messages.clear();
}

// Creates and loads the dialog without showing it; tests that depend on visibility call show() on
// the result. m_dialog is overwritten and not deleted, so an earlier dialog has to be gone before
// the next call.
Formoptions *TestFormoptions::openDialog()
{
    m_dialog = new Formoptions(*m_form);
    m_dialog->Formoptions_Load();
    return m_dialog;
}

void TestFormoptions::okWithoutChangesKeepsFileBytes()
{
    // Shipped values, then every switch flipped and the lists elsewhere.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            QMap<int, QVariant> flipped;
            // An option that is 1 becomes 0, and one with any other value becomes 1, so that in
            // the second pass each switch differs from its shipped state.
            for (const auto &[name, index] : switchControls())
                flipped[index] = optionNumber(index) == 1 ? 0.0 : 1.0;
            flipped[OptMenuStyle] = 4.0;
            flipped[OptStartModule] = 5.0;
            writeOptions(flipped);
        }
        // Read after writeOptions(), so in each pass it holds the file the dialog is loaded from.
        const QByteArray before = readAll(optionsFile());
        const QVector<QVariant> values = OptionValues;
        QVERIFY(openDialog()->ApplyAndSaveOptions());
        // Comparing bytes and not values asks for more: a number written in another form, or a
        // changed order, would count as a difference although it reads the same.
        QCOMPARE(readAll(optionsFile()), before);
        QCOMPARE(OptionValues, values);
        QVERIFY(m_messages.isEmpty());
        // The second pass needs a dialog loaded from the flipped values, and openDialog() does not
        // delete the old one.
        delete m_dialog;
    }
}

void TestFormoptions::eachControlHoldsItsOption_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    for (const auto &[name, index] : switchControls())
        QTest::newRow(name) << QString::fromLatin1(name) << index;
}

void TestFormoptions::eachControlHoldsItsOption()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    // With all eighteen switches at 0, turning on one index must light up one control. A control
    // tied to the wrong index would stay off when its own option is on.
    QMap<int, QVariant> off;
    for (const auto &[n, i] : switchControls())
        off[i] = 0.0;
    writeOptions(off);

    // Load: all off shows the control off; the option on shows it on.
    openDialog();
    // QAbstractButton is the common base of check boxes and radio buttons, so one search serves
    // both kinds in the table.
    auto *button = m_dialog->findChild<QAbstractButton *>(name);
    QVERIFY(button);
    QVERIFY(!button->isChecked());
    delete m_dialog;
    off[index] = 1.0;
    writeOptions(off);
    openDialog();
    button = m_dialog->findChild<QAbstractButton *>(name);
    QVERIFY(button->isChecked());

    // OK: switching the control off stores 0 at its index and nothing else changes.
    if (auto *radio = qobject_cast<QRadioButton *>(button)) {
        // A checked radio button of an exclusive pair cannot be unchecked by itself; its partner
        // has to be checked instead. Option1(3) gives way to Option1(2), and Option1(1) to
        // Option1(0).
        const QString other = name == QLatin1String("Option1(3)") ? QStringLiteral("Option1(2)") : QStringLiteral("Option1(0)");
        m_dialog->findChild<QRadioButton *>(other)->setChecked(true);
        QVERIFY(!radio->isChecked());
    } else {
        button->setChecked(false);
    }
    const QVector<QVariant> before = fileValues();
    QVERIFY(m_dialog->ApplyAndSaveOptions());
    // The expected list is the file before OK with one entry changed, so the comparison also finds
    // a neighbouring option that was altered by mistake.
    QVector<QVariant> expected = before;
    expected[index] = 0.0;
    QCOMPARE(fileValues(), expected);
}

void TestFormoptions::listsHoldTheirOption_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::newRow("menu style") << "Combo2" << int(OptMenuStyle);
    QTest::newRow("start module") << "Combo3" << int(OptStartModule);
}

void TestFormoptions::listsHoldTheirOption()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    // Index 2 differs from the 5 chosen below, so the load and the save are each seen to do their
    // part. Switching the start module off disables Combo3, which must not keep its choice from
    // being saved.
    writeOptions({{index, 2.0}, {OptStartModuleEnabled, 0.0}});
    openDialog();
    auto *combo = m_dialog->findChild<QComboBox *>(name);
    QCOMPARE(combo->count(), 6);
    QCOMPARE(combo->currentIndex(), 2);
    combo->setCurrentIndex(5);
    QVERIFY(m_dialog->ApplyAndSaveOptions());
    QCOMPARE(fileValues().at(index), QVariant(5.0)); // stored even while the start list is disabled
}

void TestFormoptions::valuesAControlCannotTakeFallBack_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("name");
    // Above the range, below it, a fraction, a text and a number far too large for an index: none
    // of them is a state of a check box.
    for (const QVariant &bad : {QVariant(2.0), QVariant(-1.0), QVariant(0.5), QVariant(QStringLiteral("yes")), QVariant(1e12)}) {
        const QByteArray tag = formatOptionValue(bad);
        QTest::newRow(("grid lines " + tag).constData()) << int(OptGridLines) << bad << "Check1(6)";
        // 2 is no state of a check box but a valid menu style, as the styles run from 0 to 5. It
        // therefore gets a grid lines row only.
        if (bad != QVariant(2.0))
            QTest::newRow(("menu style " + tag).constData()) << int(OptMenuStyle) << bad << "Combo2";
    }
    // The first index past the end, since the list has six entries, 0 to 5.
    QTest::newRow("menu style 6") << int(OptMenuStyle) << QVariant(6.0) << "Combo2";
    QTest::newRow("start module 40000") << int(OptStartModule) << QVariant(40000.0) << "Combo3";
    QTest::newRow("balloon 3") << int(OptTrayBalloon) << QVariant(3.0) << "Check1(8)";
}

void TestFormoptions::valuesAControlCannotTakeFallBack()
{
    QFETCH(int, index);
    QFETCH(QVariant, stored);
    QFETCH(QString, name);
    const QVector<QVariant> shipped = parseOptions(defaultOptionsFile());
    // writeOptions() puts the bad value into memory unrepaired, so it is the dialog's own load
    // that has to cope with it.
    writeOptions({{index, stored}});
    openDialog();
    // Combo2 and Combo3 are lists and the others check boxes. The type that is found under the
    // name decides which comparison applies; the shipped value is expected in both.
    if (auto *combo = m_dialog->findChild<QComboBox *>(name))
        QCOMPARE(combo->currentIndex(), int(shipped.at(index).toDouble()));
    else
        QCOMPARE(m_dialog->findChild<QCheckBox *>(name)->isChecked(), shipped.at(index).toDouble() == 1);
    QVERIFY(m_dialog->ApplyAndSaveOptions());
    // OK stores what the control shows, so the fallback also replaces the bad value in the file.
    QCOMPARE(fileValues().at(index).toDouble(), shipped.at(index).toDouble());
}

void TestFormoptions::cancelWritesNothing()
{
    const QByteArray before = readAll(optionsFile());
    const QDateTime stamp = QFileInfo(optionsFile()).lastModified();
    const QVector<QVariant> values = OptionValues;
    openDialog()->show();
    // Does by hand what the Options command does when it opens the dialog. Without it the check
    // that cancelling enables the main window again would prove nothing.
    m_form->setEnabled(false);
    // The opposite of the stored state, so the box really changes; the last line of the test
    // expects the stored state back, which is !tick.
    const bool tick = !control<QCheckBox>("Check1(6)")->isChecked();
    control<QCheckBox>("Check1(6)")->setChecked(tick);
    control<QComboBox>("Combo2")->setCurrentIndex(3);
    control<QPushButton>("XpButton2")->click();
    // The dialog is not gone the moment the click returns, so the check lets events run until the
    // pointer turns null.
    QTRY_VERIFY(!m_dialog);
    QVERIFY(m_form->isEnabled());
    QCOMPARE(readAll(optionsFile()), before);
    // Equal bytes would also result from writing the same content again. The unchanged time shows
    // that the file was not touched.
    QCOMPARE(QFileInfo(optionsFile()).lastModified(), stamp);
    QCOMPARE(OptionValues, values);
    // The next load shows the stored values again.
    openDialog();
    QCOMPARE(control<QCheckBox>("Check1(6)")->isChecked(), !tick);
}

void TestFormoptions::failedWriteKeepsDialogOpen()
{
    // The folder of the options file went away after the start: no write can succeed.
    QVERIFY(QDir(m_dir->path()).removeRecursively());
    const QVector<QVariant> values = OptionValues;
    openDialog()->show();
    m_form->setEnabled(false);
    control<QCheckBox>("Check1(6)")->setChecked(!control<QCheckBox>("Check1(6)")->isChecked());
    // XPButton1 confirms and XpButton2 cancels. The spelling differs between the two, and the
    // search by name is case-sensitive.
    control<QPushButton>("XPButton1")->click();
    // One failure gives one message. The checks after it ask for the state before the click: the
    // dialog open, the main window disabled and the values in memory as they were.
    QCOMPARE(m_messages.size(), 1);
    QVERIFY(m_messages.first().text.startsWith(QStringLiteral("The options could not be saved")));
    QVERIFY(m_dialog && m_dialog->isVisible());
    QVERIFY(!m_form->isEnabled());
    QCOMPARE(OptionValues, values); // nothing applied that the file does not hold
    QVERIFY(!QFileInfo::exists(optionsFile()));
    // Cancel still closes it.
    control<QPushButton>("XpButton2")->click();
    QTRY_VERIFY(!m_dialog);
    QVERIFY(m_form->isEnabled());
}

void TestFormoptions::enableRules()
{
    // The tray option is off while its balloon is on: the stored pair in which a box has to be
    // ticked and disabled at once.
    writeOptions({{OptMinimizeToTray, 0.0}, {OptTrayBalloon, 1.0}, {OptStartModuleEnabled, 0.0}});
    openDialog();
    auto *tray = control<QCheckBox>("Check1(7)");
    auto *balloon = control<QCheckBox>("Check1(8)");
    QVERIFY(!balloon->isEnabled());
    QVERIFY(balloon->isChecked()); // the tick stays
    QVERIFY(!control<QComboBox>("Combo3")->isEnabled());
    // click() goes the way of a user's click and ticks the box, which must release the balloon
    // box.
    tray->click();
    QVERIFY(balloon->isEnabled());
    // Any box of the array re-applies the rule, the export boxes too.
    tray->setChecked(false);
    control<QCheckBox>("Check1(0)")->click();
    QVERIFY(!balloon->isEnabled());
    control<QCheckBox>("Check10")->click();
    QVERIFY(control<QComboBox>("Combo3")->isEnabled());
    QVERIFY(m_dialog->ApplyAndSaveOptions());
    QCOMPARE(fileValues().at(OptTrayBalloon), QVariant(1.0)); // disabled, still stored
}

void TestFormoptions::menuStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("theme");
    const QStringList items{"Classic", "Flat", "Soft", "Light", "Modern", "Glass"};
    // Theme numbers are not style indices: 4 is skipped, so Modern, style 4, has theme 5 and
    // Glass, style 5, has theme 6.
    const QList<int> themes{0, 1, 2, 3, 5, 6};
    for (int i = 0; i < 6; ++i)
        QTest::newRow(qPrintable(items[i])) << i << items[i] << themes[i];
}

void TestFormoptions::menuStyles()
{
    QFETCH(int, style);
    QFETCH(QString, item);
    QFETCH(int, theme);
    // A starting style that differs from the row's: 1 for Classic and 0 for the rest. If both were
    // the same, the check after OK would pass without anything having been applied.
    const int other = style == 0 ? 1 : 0;
    writeOptions({{OptMenuStyle, double(other)}});
    // writeOptions() does not touch the command bars, so their theme is set here to match the
    // stored style.
    m_form->commandBars->setTheme(CommandBars::themeForMenuStyle(other));
    openDialog();
    auto *combo = control<QComboBox>("Combo2");
    QCOMPARE(combo->itemText(style), item);
    combo->setCurrentIndex(style);
    // The load never applies the look; OK does.
    QCOMPARE(m_form->commandBars->theme(), CommandBars::themeForMenuStyle(other));
    QVERIFY(m_dialog->ApplyAndSaveOptions());
    QCOMPARE(m_form->commandBars->theme(), theme);
    QCOMPARE(optionNumber(OptMenuStyle), double(style));
}

void TestFormoptions::menuStylesAgreeWithHelp()
{
    // The help text is read from the source tree, so the environment variable has to name its
    // root. When it is not set, the path is taken relative to the working directory.
    QFile help(QDir(qEnvironmentVariable("LABRIK_SOURCE_DIR")).filePath(QStringLiteral("assets/help/options.html")));
    QVERIFY2(help.open(QIODevice::ReadOnly), qPrintable(help.fileName()));
    const QString text = QString::fromUtf8(help.readAll());
    const QStringList names = Formoptions::menuStyleNames();
    QCOMPARE(names.size(), 6);
    // Rebuilds the list as a sentence has it. With the names from menuStyles_data() this is
    // "Classic, Flat, Soft, Light, Modern and Glass", which has to stand in the page word for
    // word.
    const QString listed = names.mid(0, 5).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
    QVERIFY2(text.contains(listed), qPrintable(listed));
}

void TestFormoptions::namesNoProductOfAnotherSystem()
{
    openDialog();
    // The filter of the save dialog is not the text of a widget here, so the searches below would
    // miss it and it is put in by hand.
    QStringList texts{Formoptions::databaseSaveFilter()};
    for (const QLabel *label : m_dialog->findChildren<QLabel *>())
        texts << label->text();
    for (const QAbstractButton *button : m_dialog->findChildren<QAbstractButton *>())
        texts << button->text();
    for (const QComboBox *combo : m_dialog->findChildren<QComboBox *>())
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    // Matches inside longer words too and respects upper and lower case, so a label fails when one
    // of these stands anywhere in it.
    static const QRegularExpression product(QStringLiteral("Microsoft|Access|Office|Windows|Vista|SysTray"));
    for (const QString &text : texts)
        QVERIFY2(!product.match(text).hasMatch(), qPrintable(text));
    // Also shows that the texts were gathered at all, since an empty list would pass the loop
    // above. The space at the start is part of the label.
    QVERIFY(texts.contains(QStringLiteral(" Minimize the application in the system tray")));
    QCOMPARE(m_dialog->Label3->text(), QStringLiteral("Open the database with its application:"));
}

void TestFormoptions::irGraduation_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("frequency");
    // Only 1 selects the frequency scale. 0, 2 and an empty value all come out as the other one
    // and are saved as 0.
    QTest::newRow("1") << QVariant(1.0) << true;
    QTest::newRow("0") << QVariant(0.0) << false;
    QTest::newRow("2") << QVariant(2.0) << false;
    QTest::newRow("empty") << QVariant() << false;
}

void TestFormoptions::irGraduation()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, frequency);
    writeOptions({{OptIrFrequency, stored}, {OptExportColors, 2.0}});
    auto *page = m_form->page<SpectroscopyPage>();
    QVERIFY(page);
    // The IR chart's axis labels belong to a chart not built here: stand-ins take their place.
    for (QLabel **label : {&page->Label24, &page->Label25, &page->Label26, &page->Label27})
        if (!*label)
            *label = new QLabel(page->frame());
    // The labels have to exist by now, because the load already moves two of them.
    openDialog();
    QCOMPARE(control<QRadioButton>("Option1(3)")->isChecked(), frequency);
    QCOMPARE(control<QRadioButton>("Option1(2)")->isChecked(), !frequency);
    QCOMPARE(control<QRadioButton>("Option1(1)")->isChecked(), true); // 2 selects "Colors"
    // Checked before OK, so it is the load that places the labels. Both shift together by 300
    // twips: 4605 against 4305 and 4770 against 4470.
    QCOMPARE(page->Label26->x(), twips(frequency ? 4605 : 4305));
    QCOMPARE(page->Label25->x(), twips(frequency ? 4770 : 4470));
    QVERIFY(m_dialog->ApplyAndSaveOptions());
    // Symbol and unit belong together: sigma goes with "/ cm-1" and lambda with "/ micrometer".
    // Both are compared after OK has been applied.
    QCOMPARE(page->Label26->text(), frequency ? QStringLiteral("\u03c3") : QStringLiteral("\u03bb"));
    QCOMPARE(page->Label25->text(), frequency ? QStringLiteral("/ cm-1") : QStringLiteral("/ micrometer"));
    QCOMPARE(fileValues().at(OptIrFrequency), QVariant(frequency ? 1.0 : 0.0));
    QCOMPARE(fileValues().at(OptExportColors), QVariant(1.0));
}

void TestFormoptions::elementPhoto_data()
{
    QTest::addColumn<double>("photo");
    QTest::addColumn<bool>("elementShown");
    QTest::addColumn<bool>("photoVisible"); // imgato; the default picture Picture1 is the other
    QTest::addColumn<bool>("unchanged");    // both stay as they were
    QTest::newRow("photo, element shown") << 1.0 << true << true << false;
    // Without an element there is no photo to put up, so OK leaves both pictures alone. The
    // reverse row below does act, because the default picture can be put back without an element.
    QTest::newRow("photo, no element") << 1.0 << false << false << true;
    QTest::newRow("no photo, element shown") << 0.0 << true << false << false;
    QTest::newRow("no photo, no element") << 0.0 << false << false << false;
}

void TestFormoptions::elementPhoto()
{
    QFETCH(double, photo);
    QFETCH(bool, elementShown);
    QFETCH(bool, photoVisible);
    QFETCH(bool, unchanged);
    auto *page = m_form->page<ElementsPage>();
    QVERIFY(page);
    // The element sheet's pictures are not built here: stand-ins take their place.
    for (QLabel **label : {&page->imgato, &page->Picture1, &page->lblatome[0]})
        if (!*label)
            *label = new QLabel(page->frame());
    // The text of the first label is what tells whether an element is on display; an empty one
    // means none.
    page->lblatome[0]->setText(elementShown ? QStringLiteral("H") : QString());
    // Both shown beforehand, so that "unchanged" can be told apart.
    page->imgato->setHidden(false);
    page->Picture1->setHidden(false);
    // The stored photo option is the opposite of the row's and the zoom is off, so both boxes are
    // really changed below.
    writeOptions({{OptElementPhoto, 1.0 - photo}, {OptZoomElementPicture, 0.0}});
    openDialog();
    // A widget without a cursor of its own reports the one it inherits, here the arrow. The later
    // check of WA_SetCursor shows that the picture was given its own when the zoom was switched
    // on.
    QCOMPARE(page->imgato->cursor().shape(), Qt::ArrowCursor);
    control<QCheckBox>("Check1(5)")->setChecked(photo == 1.0);
    control<QCheckBox>("Check1(4)")->setChecked(true);
    QVERIFY(m_dialog->ApplyAndSaveOptions());
    QVERIFY(page->imgato->testAttribute(Qt::WA_SetCursor));
    if (unchanged) {
        QVERIFY(!page->imgato->isHidden());
        QVERIFY(!page->Picture1->isHidden());
    } else {
        // isHidden() is used because the main window is never shown in this test, which makes
        // isVisible() false for both pictures.
        QCOMPARE(!page->imgato->isHidden(), photoVisible);
        QCOMPARE(!page->Picture1->isHidden(), !photoVisible);
    }
}

void TestFormoptions::okEmptiesCalculatorInputs_data()
{
    QTest::addColumn<bool>("decimalsChanged");
    QTest::newRow("same decimals") << false;
    QTest::newRow("decimals changed") << true;
}

void TestFormoptions::okEmptiesCalculatorInputs()
{
    QFETCH(bool, decimalsChanged);
    auto *calc = m_form->page<CalculationsPage>();
    QVERIFY(calc && calc->TextBoxM3 && calc->TextBoxM2);
    // In the second row the decimals in use are one more than the stored option, so OK meets a
    // changed number of decimals. The boxes have to be emptied in both rows.
    m_form->shared->Decimals = int(optionNumber(OptDecimals)) + (decimalsChanged ? 1 : 0);
    for (TextBoxM *b : {calc->TextBoxM3, calc->TextBoxM4, calc->TextBoxM5, calc->TextBoxM1})
        b->setText(QStringLiteral("12"));
    calc->TextBoxM2->setText(QStringLiteral("7"));
    for (int i = 0; i < 6; ++i) {
        QVERIFY(calc->TextBoxM7[size_t(i)]);
        calc->TextBoxM7[size_t(i)]->setText(QStringLiteral("3"));
    }
    // Filling the boxes may already have caused messages; the last check is only about those from
    // emptying them.
    m_messages.clear();
    openDialog();
    QVERIFY(m_dialog->ApplyAndSaveOptions());
    for (TextBoxM *b : {calc->TextBoxM3, calc->TextBoxM4, calc->TextBoxM5, calc->TextBoxM1})
        QCOMPARE(b->text(), QString());
    // TextBoxM2 goes back to "0", while the other boxes checked here become empty.
    QCOMPARE(calc->TextBoxM2->text(), QStringLiteral("0"));
    for (int i = 0; i < 6; ++i)
        QCOMPARE(calc->TextBoxM7[size_t(i)]->text(), QString());
    // Emptying the converter boxes says nothing.
    QVERIFY(m_messages.isEmpty());
}

void TestFormoptions::tabsShowOneFrame()
{
    openDialog()->show();
    // In the order of the tabs, so that the frame at position i belongs to tab i. The dialog is
    // shown because isVisible() would be false for each of them otherwise.
    const QList<QFrame *> frames{m_dialog->frmgen, m_dialog->frmexport, m_dialog->frmbdd, m_dialog->frmstat};
    // Counts down because the dialog opens on tab 0: starting there would set the index it already
    // has, while from 3 each step is a real change.
    for (int tab = 3; tab >= 0; --tab) {
        m_dialog->TabStrip1->setCurrentIndex(tab);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(frames[i]->isVisible(), i == tab);
    }
    // The fixed export boxes are ticked and cannot change.
    for (const char *name : {"Check2(11)", "Check2(10)", "Check2(13)", "Check2(15)", "Check2(12)", "Check2(9)", "Check2(4)",
                             "Check2(6)", "Check2(5)", "Check2(14)", "Check2(8)", "Check2(17)", "Check2(16)", "Check1(10)"}) {
        QVERIFY2(control<QCheckBox>(name)->isChecked(), name);
        QVERIFY2(!control<QCheckBox>(name)->isEnabled(), name);
    }
}

void TestFormoptions::oneSizeForEveryTab()
{
    openDialog()->show();
    // The size is taken as the reference for the whole test, so the window has to be on screen
    // before it is read.
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.data()));
    const QSize size = m_dialog->size();
    const QList<QFrame *> frames{m_dialog->frmgen, m_dialog->frmexport, m_dialog->frmbdd, m_dialog->frmstat};
    // Statistics first and every module of it, then the other tabs and back.
    for (int tab : {3, 0, 1, 2, 3, 0}) {
        m_dialog->TabStrip1->setCurrentIndex(tab);
        if (tab == 3) {
            for (int module = 5; module >= 0; --module) {
                m_dialog->Combo1->setCurrentIndex(module);
                // Layout changes take effect through events. Without this step the old size would
                // be compared and a later jump would go unnoticed.
                QCoreApplication::processEvents();
                QCOMPARE(m_dialog->size(), size);
            }
        }
        QCoreApplication::processEvents();
        QCOMPARE(m_dialog->size(), size);
        // What the tab holds has the room it asks for.
        QFrame *frame = frames[tab];
        QVERIFY2(frame->width() >= frame->minimumSizeHint().width() && frame->height() >= frame->minimumSizeHint().height(),
                 qPrintable(frame->objectName()));
    }
    // Equal minimum and maximum mean that the user cannot resize the dialog either.
    QCOMPARE(m_dialog->minimumSize(), m_dialog->maximumSize());
}

void TestFormoptions::loadedOncePerMainWindow()
{
    // Start-up loads the window hidden; the Options command shows that same window.
    Formoptions *hidden = LoadFormoptions(*m_form);
    // Loading alone must leave the window out of sight; the command below has to find it and show
    // it, not make a second one.
    QVERIFY(!hidden->isVisible());
    QCOMPARE(loadedFormoptions(), hidden);
    m_form->commandBars->execute(1058);
    QCOMPARE(loadedFormoptions(), hidden);
    QVERIFY(hidden->isVisible());
    QVERIFY(!m_form->isEnabled());
    QCOMPARE(hidden->TabStrip1->currentIndex(), 0);
    // Leaves the first tab on purpose, so that a reused window would give itself away at the next
    // opening.
    hidden->TabStrip1->setCurrentIndex(2);
    hidden->close(); // the close box
    QTRY_VERIFY(!loadedFormoptions());
    QVERIFY(m_form->isEnabled());
    // The next opening loads a new window, on the first tab.
    m_form->commandBars->execute(1058);
    // Held by a guarded pointer, because the load for the other main window further down destroys
    // this dialog and the test has to see that.
    QPointer<Formoptions> shown = loadedFormoptions();
    QVERIFY(shown && shown->isVisible());
    QCOMPARE(shown->TabStrip1->currentIndex(), 0);
    QVERIFY(shown->frmgen->isVisible());
    // Another main window gets its own.
    Form1 other;
    // Only one dialog is loaded at a time: asking for another main window's dialog replaces the
    // one before, and shown turns null.
    QVERIFY(LoadFormoptions(other) != shown.data());
    QVERIFY(!shown);
    // The dialog now refers to other, a local window, and has to go before that window does.
    delete loadedFormoptions();
}

void TestFormoptions::moduleCounts_data()
{
    QTest::addColumn<int>("module");
    QTest::addColumn<QStringList>("values"); // value label = text, in the order of the rows
    QTest::newRow("Solvents") << 0 << QStringList{"Label12=0", "Label45=12", "Label44=\u2014", "Label39=7"};
    QTest::newRow("Solutions") << 1 << QStringList{"Label18=143", "Label16=44", "Label20=60", "Label23=9",
                                                   "Label37=33", "Label43=21", "Label35=560"};
    QTest::newRow("Elements") << 2 << QStringList{"Label13=118", "Label51=\u2014"};
    QTest::newRow("Biochemistry") << 3 << QStringList{"Label24=20", "Label33=15", "Label30=\u2014"};
    // CountProtonNmr is set to 250 in the test, and 246 is expected on display.
    QTest::newRow("Spectroscopy") << 4 << QStringList{"Label47=246", "Label50=\u2014", "Label56=31", "Label57=80"};
    // A count of 0 is shown as the number 0 and not as a dash.
    QTest::newRow("Calculations") << 5 << QStringList{"Label14=45", "Label15=7", "Label53=0"};
}

void TestFormoptions::moduleCounts()
{
    QFETCH(int, module);
    QFETCH(QStringList, values);
    // Within one module the counts differ from each other, so a number shown beside the wrong
    // label is found.
    CountSolventsNmr = 12;
    CountCoolingMixtures = 7;
    CountAcidBaseCouples = 143;
    CountRedoxCouples = 44;
    CountAcidBaseIndicators = 60;
    CountFluorescenceIndicators = 9;
    CountSolubilityProducts = 33;
    CountComplexes = 21;
    CountFluorochromes = 560;
    CountElements = 118;
    CountAminoAcids = 20;
    // This counter is set as a floating-point number, but the label has to read "15" without
    // decimals.
    CountCarbohydrates = 15.0;
    CountProtonNmr = 250;
    CountIrCharts = 31;
    CountIrTable = 80;
    CountConstants = 45;
    CountUnitDimensions = 7;
    CountUnitConversions = 0;
    openDialog()->show();
    m_dialog->TabStrip1->setCurrentIndex(3);
    // The list starts on module 0. In the Solvents row the next line changes nothing, so that row
    // tests what the tab shows when it first comes up.
    QCOMPARE(m_dialog->Combo1->currentIndex(), 0);
    m_dialog->Combo1->setCurrentIndex(module);
    QStringList shown;
    for (const auto &row : m_dialog->statisticsRows) {
        // Caption and value have to appear and vanish together. Only the visible values are
        // gathered, in the order of statisticsRows, so a row left over from another module makes
        // the list too long.
        QCOMPARE(row.caption->isVisible(), row.value->isVisible());
        if (row.value->isVisible())
            shown << row.value->objectName() + QLatin1Char('=') + row.value->text();
    }
    QCOMPARE(shown, values);
}

void TestFormoptions::databaseTabAndSpace()
{
    const QString db = QDir(m_dir->path()).filePath(QStringLiteral("Data/Database_uk.mdb"));
    // 1536 bytes are one and a half times 1024, which gives a size with a decimal. The expected
    // text is built with QLocale, so the decimal sign follows the system's setting.
    QVERIFY(writeAll(db, QByteArray(1536, 'd')));
    openDialog();
    QCOMPARE(m_dialog->Text1->text(), QDir::toNativeSeparators(db));
    QCOMPARE(m_dialog->Label5->text(), QStringLiteral("File size:   ") + QLocale().toString(1.5) + QStringLiteral(" KB"));
    QVERIFY(m_dialog->Label6->text().startsWith(QStringLiteral("Modification date:   ")));
    QVERIFY(!m_dialog->Label6->text().contains(unknownValueText));
    QCOMPARE(m_dialog->Label26->text(), QLocale().toString(1.5) + QStringLiteral(" KB"));
    QVERIFY(m_dialog->Label28->text().endsWith(QStringLiteral(" KB"))); // the running test program
    QVERIFY(m_dialog->Label27->text().endsWith(QStringLiteral(" MB")));
    // Zero and unknown are kept apart: this reads 0 MB while the data folder exists and
    // unknownValueText once it has been removed.
    QCOMPARE(m_dialog->Label29->text(), QStringLiteral("0 MB"));
    delete m_dialog;

    // Without a database or data folder the window still loads and shows dashes.
    QVERIFY(QDir(QFileInfo(db).absolutePath()).removeRecursively());
    openDialog();
    QCOMPARE(m_dialog->Label5->text(), QStringLiteral("File size:   ") + unknownValueText);
    QCOMPARE(m_dialog->Label6->text(), QStringLiteral("Modification date:   ") + unknownValueText);
    QCOMPARE(m_dialog->Label26->text(), unknownValueText);
    QCOMPARE(m_dialog->Label29->text(), unknownValueText);
}

void TestFormoptions::saveCopyAsksAndRetries()
{
    const QByteArray dbBytes(5000, 'd');
    QVERIFY(writeAll(QDir(m_dir->path()).filePath(QStringLiteral("Data/Database_uk.mdb")), dbBytes));
    const QString out = QDir(m_dir->path()).filePath(QStringLiteral("out"));
    // An existing file, even an empty one, has to bring up the question before it is replaced.
    QVERIFY(writeAll(QDir(out).filePath(QStringLiteral("empty.mdb")), QByteArray()));
    openDialog();
    QStringList suggested;
    // The first name has no extension, yet the question below speaks of "empty.mdb", so the
    // extension is added before the file is looked up. The second already has one in capitals and
    // must keep it as it is.
    QStringList names{QDir(out).filePath(QStringLiteral("empty")), QDir(out).filePath(QStringLiteral("Copy.MDB"))};
    // Takes the place of the file dialog. Each call records the suggested name and hands out the
    // next of the two paths; when they are used up it returns an empty name, which stands for a
    // cancelled dialog.
    m_dialog->chooseSaveFile = [&](const QString &s) {
        suggested << s;
        return names.isEmpty() ? QString() : names.takeFirst();
    };
    m_answers = {vbNo}; // not over the existing empty file: choose again
    m_dialog->Command1->click();
    // Two entries, because the No to the first name leads back to the choice of a file with the
    // same suggestion.
    QCOMPARE(suggested, (QStringList{"Database_uk_copy", "Database_uk_copy"}));
    QCOMPARE(m_messages.size(), 2);
    QCOMPARE(m_messages[0].text, QStringLiteral("The file 'empty.mdb' already exists. Replace existing file?"));
    QCOMPARE(m_messages[0].style, 52);
    QCOMPARE(m_messages[1].text, QStringLiteral("The database was successfully saved!"));
    QCOMPARE(m_messages[1].style, 64);
    QCOMPARE(readAll(QDir(out).filePath(QStringLiteral("Copy.MDB"))), dbBytes);
    // The file that was not to be replaced still has its old, empty content.
    QCOMPARE(readAll(QDir(out).filePath(QStringLiteral("empty.mdb"))), QByteArray());

    // A cancelled dialog ends silently.
    m_messages.clear();
    m_dialog->Command1->click();
    QVERIFY(m_messages.isEmpty());
}

void TestFormoptions::restoreAsksAndRefreshes()
{
    const QString db = QDir(m_dir->path()).filePath(QStringLiteral("Data/Database_uk.mdb"));
    const QString pristine = QDir(m_dir->path()).filePath(QStringLiteral("Backup/Database_uk_origin.lbx"));
    // Filler bytes are enough here: the file only has to be recognisable afterwards, and its 1024
    // bytes make exactly 1 KB.
    QVERIFY(writeAll(db, QByteArray(1024, 'u')));
    openDialog();
    QCOMPARE(m_dialog->Label5->text(), QStringLiteral("File size:   1 KB"));

    // No pristine copy: the message names it and the database stays.
    m_dialog->Command2->click();
    // No answer was prepared, so the question gets a Yes and the restore goes ahead; the second
    // message reports that it could not be done.
    QCOMPARE(m_messages.size(), 2);
    QCOMPARE(m_messages[0].text, QStringLiteral("Do you really want to restore the original database?"));
    QCOMPARE(m_messages[0].style, 68);
    QVERIFY(m_messages[1].text.contains(QDir::toNativeSeparators(pristine)));
    QCOMPARE(m_messages[1].style, 48);
    QCOMPARE(readAll(db), QByteArray(1024, 'u'));

    // No: nothing happens.
    ProgramSettings settings;
    settings.databasePassword = QStringLiteral("options0pass");
    setProgramSettings(settings);
    QString error;
    // The backup folder is made only now, which is why the first attempt found no copy.
    QVERIFY(QDir().mkpath(QFileInfo(pristine).absolutePath()));
    // Unlike the filler above, this is a real database, written with the same password that was
    // just put into the program settings.
    QVERIFY2(writeDatabase(pristine, settings.databasePassword, emptyReferenceTables(), &error), qPrintable(error));
    const QByteArray sound = readAll(pristine);
    m_messages.clear();
    m_answers = {vbNo};
    m_dialog->Command2->click();
    // Only the question itself: after a No there is neither a success nor a failure message.
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(readAll(db), QByteArray(1024, 'u'));

    m_messages.clear();
    // The prepared No has been used up, so this click is answered with Yes.
    m_dialog->Command2->click();
    QCOMPARE(m_messages.size(), 2);
    QCOMPARE(m_messages[1].text, QStringLiteral("The original database was successfully reinstalled! Changes will be "
                                                 "effective after restarting the program."));
    QCOMPARE(readAll(db), sound);
    // The database tab is refreshed by the restore and shows the size of the new file.
    QCOMPARE(m_dialog->Label5->text(), QStringLiteral("File size:   %1 KB").arg(sound.size() / 1024));
    QCOMPARE(m_dialog->Label26->text(), QStringLiteral("1 KB")); // the statistics keep their value
}

void TestFormoptions::openedByItsCommandStaysAboveTheMainWindow()
{
    // Shown first, because the comparison of window handles below needs the main window to have
    // one.
    m_form->show();
    ExecuteCommand(*m_form, CmdOptions);
    // Returns the dialog that the command has just opened, not a new one. Keeping it in m_dialog
    // lets cleanup() delete it before the main window.
    m_dialog = LoadFormoptions(*m_form);
    QVERIFY(m_dialog->isVisible());
    QVERIFY(!m_form->isEnabled());
    // The transient parent is what tells the window system to keep the dialog above the main
    // window.
    QCOMPARE(m_dialog->windowHandle()->transientParent(), m_form->windowHandle());
}

QTEST_MAIN(TestFormoptions)
#include "tst_formoptions.moc"
