#pragma once

#include "pages/Page.h"

#include <QComboBox>
#include <QList>

#include <array>

namespace Labrik {

// The electronics page (frame frmelec): the resistor colour code (Combo3 and the band lists
// Combo2(4..9)), the standard values, ListView3(28), and the EIA-96 code (Combo4, Combo2(10),
// ListView3(29)).
class ElectronicsPage : public Page
{
public:
    ElectronicsPage(QWidget *frame, PageShared &shared);

    QComboBox *Combo3 = nullptr; // ring count
    QComboBox *Combo4 = nullptr; // EIA-96 codes

    // The band lists Combo2(4..9): digits 1 to 3, multiplier, tolerance, temperature coefficient.
    static constexpr int FirstBandList = 4;
    static constexpr int LastBandList = 9;
    // The row of ResistorColourTable behind item `item` of band list Combo2(`combo`), -1 for
    // none: the calculator reads a chosen colour's values from that row.
    int bandRow(int combo, int item) const;
    int bandItemCount(int combo) const;

    QString statusName() const override { return QStringLiteral("Electronics"); }
    bool showsOn(int command) const override { return command == CmdElectronics; }
    void addRows(int selector, int run, const QList<QStringList> &rows) override;
    void addItem(int selector, int row, const QString &text) override;
    void tableComplete(int selector) override;

private:
    // By band list (Combo2(4) first), the table row of each item, in item order.
    std::array<QList<int>, LastBandList - FirstBandList + 1> m_bandRows;
};

} // namespace Labrik
