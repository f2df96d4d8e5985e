#pragma once

#include "pages/ElementWindows.h"
#include "pages/Page.h"
#include "widgets/HeaderBand.h"
#include "widgets/TabStrip.h"
#include "widgets/TextBoxM.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QVariant>

#include <array>
#include <optional>

namespace Labrik {

// The mnemonic of the colour code: the ten digit colours in digit order, each with its digit.
class Formhelp4 : public OwnedWindow
{
public:
    explicit Formhelp4(QWidget *mainWindow);
    QLabel *Label3 = nullptr;   // "Mnemonic:"
    QWidget *Image3 = nullptr;  // the swatches
    QPushButton *cmdOK = nullptr;
};

// The electronics page (frame frmelec) and its three tabs under TabStrip11: the resistor
// colour code (frmgen: Combo3, the band lists Combo2(4..9), the painted rings Shape3(0..5),
// the results tbm(7..9)), the standard values (grdFrame32 over ListView3(28)) and the
// EIA-96 code (frmcms: Combo4, Combo2(10), the painted chip, the result tbm(10), ListView3(29)).
class ElectronicsPage : public Page
{
public:
    ElectronicsPage(QWidget *frame, PageShared &shared);

    QLabel *Label5_1 = nullptr; // "Resistances"
    QFrame *Line1_1 = nullptr;  // the rule after it
    TabStrip *TabStrip11 = nullptr;
    QWidget *frmgen = nullptr;
    QWidget *frmcms = nullptr;
    HeaderBand *grdFrame32 = nullptr;
    HeaderBand *grdFrame31 = nullptr;

    QComboBox *Combo3 = nullptr; // ring count
    QPushButton *Command2 = nullptr; // "?", the mnemonic
    QWidget *Image3 = nullptr;   // the resistor body
    // The painted rings: 0..2 digits, 3 multiplier, 5 tolerance, 4 temperature coefficient.
    std::array<QWidget *, 6> Shape3{};
    QLabel *lbl2_18 = nullptr; // ohm sign after the value
    QLabel *lbl2_19 = nullptr; // "%"
    QLabel *lbl2_20 = nullptr; // "ppm / °C"
    QLabel *lbl2_21 = nullptr; // ohm sign after the surface-mount value

    QComboBox *Combo4 = nullptr; // EIA-96 codes
    QWidget *Image4 = nullptr;   // the surface-mount chip, Label18(13) and (15) print on it

    // The band lists Combo2(4..9): digits 1 to 3, multiplier, tolerance, temperature coefficient.
    static constexpr int FirstBandList = 4;
    static constexpr int LastBandList = 9;
    // The row of ResistorColourTable behind item `item` of band list Combo2(`combo`), -1 for
    // none: the calculator reads a chosen colour's values from that row.
    int bandRow(int combo, int item) const;
    int bandItemCount(int combo) const;

    // The tab of TabStrip11 (1-based) shows its content; other indexes change nothing.
    void ShowElectronicsTab();
    // A new ring count: enables the lists the count has, clears every choice and result.
    void SetResistorRingCount();
    // A colour chosen in Combo2(index), 4 to 9: paints its ring and recomputes.
    void SetResistorBand(int index);
    void ComputeColorCodeValue();
    // Opens the mnemonic window; it blocks the main window until it closes.
    Formhelp4 *ShowColourCodeHelp();
    // Combo4 or Combo2(10) changed: the value of the marking and the code printed on the chip.
    void ComputeSmdResistorValue();

    // The values of the rings last chosen; a change of the ring count keeps them.
    QVariant BandDigit1, BandDigit2, BandDigit3, BandMultiplier, BandTolerance;
    std::optional<int> BandTempCoefficient;

    QString statusName() const override { return QStringLiteral("Electronics"); }
    bool showsOn(int command) const override { return command == CmdElectronics; }
    static bool takesCall(int table) { return takesCallOf(table, {32, 33, 34}); }
    void addRows(int selector, int run, const QList<QStringList> &rows) override;
    void addItem(int selector, int row, const QString &text) override;
    void tableComplete(int selector) override;

private:
    void paintRing(QWidget *ring, int row);
    // By band list (Combo2(4) first), the table row of each item, in item order.
    std::array<QList<int>, LastBandList - FirstBandList + 1> m_bandRows;
};

} // namespace Labrik
