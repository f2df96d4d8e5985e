#pragma once

#include <QDialog>
#include <QPointer>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QUrl;

namespace Labrik {

class Form1;
class TabStrip;

// The options window: the stored switches on the General and Export tabs, database upkeep and
// statistics. It is loaded once, hidden, at start-up (its load applies the display options to
// the main window), shown by the Options command, and unloaded by every way of closing it.
class Formoptions : public QDialog
{
    Q_OBJECT

public:
    explicit Formoptions(Form1 &form);
    ~Formoptions() override;

    TabStrip *TabStrip1 = nullptr;
    QFrame *frmgen = nullptr;
    QFrame *frmexport = nullptr;
    QFrame *frmbdd = nullptr;
    QFrame *frmstat = nullptr;
    QPushButton *XPButton1 = nullptr; // OK
    QPushButton *XpButton2 = nullptr; // Cancel

    // General and Export tabs.
    std::array<QCheckBox *, 11> Check1{};
    std::array<QCheckBox *, 18> Check2{};
    QCheckBox *Check10 = nullptr;
    QComboBox *Combo2 = nullptr; // menu style
    QComboBox *Combo3 = nullptr; // start-up module
    // (0) Grayscale, (1) Colors, (2) Wavelength, (3) Frequency.
    std::array<QRadioButton *, 4> Option1{};

    // Database tab.
    QLineEdit *Text1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    std::array<QLabel *, 2> Label4{};
    QPushButton *Command10 = nullptr; // Open...
    QPushButton *Command1 = nullptr;  // Save...
    QPushButton *Command2 = nullptr;  // Restore

    // Statistics tab: space captions and values, the module list and one row per count.
    std::array<QLabel *, 4> Label7{};
    QLabel *Label26 = nullptr; // database file
    QLabel *Label27 = nullptr; // program folder
    QLabel *Label28 = nullptr; // program file
    QLabel *Label29 = nullptr; // data folder
    QComboBox *Combo1 = nullptr;
    struct StatisticsRow {
        int module;
        QLabel *caption;
        QLabel *value;
    };
    std::vector<StatisticsRow> statisticsRows;

    // Stand-in for the save dialog (the chosen full name, empty when cancelled); tests replace it.
    std::function<QString(const QString &suggestedName)> chooseSaveFile;

    void Formoptions_Load();
    void ShowOptionsPage();
    void UpdateBalloonTipEnabled();
    void UpdateStartModuleEnabled();
    // False (the window staying open) when the options file could not be written.
    bool ApplyAndSaveOptions();
    void CancelOptions();
    void ShowModuleStatistics();

    void OpenDatabaseInAccess();
    void SaveDatabaseCopy();
    void RestoreOriginalDatabase();

    // The menu styles of Combo2, in the order of the menu-style option.
    static QStringList menuStyleNames();
    // The file type the database copy is saved as.
    static QString databaseSaveFilter();
    Form1 *owner() const { return m_form; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override; // Escape: as Cancel
    void showEvent(QShowEvent *event) override;

private:
    void buildGeneral();
    void buildExport();
    void buildDatabase();
    void buildStatistics();
    void fillDatabaseTab();
    void fillStatisticsValues();
    void fillSpace();
    void Formoptions_QueryUnload();

    QPointer<Form1> m_form;
};

// The options window now loaded, or a new one, loaded (not shown).
Formoptions *LoadFormoptions(Form1 &form);
// The window now loaded, if any.
Formoptions *loadedFormoptions();

// The display options applied to the main window: the load variant (IR label positions, help
// tips, grid lines, photo pointer) and the OK variant (also the look, the IR captions and
// scales, the element photo).
void ApplyDisplayOptions(Form1 &form, bool okVariant, int gridLinesBoxValue);

} // namespace Labrik
