#pragma once

#include "pages/Page.h"

#include <QComboBox>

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

    QString statusName() const override { return QStringLiteral("Electronics"); }
    bool showsOn(int command) const override { return command == CmdElectronics; }
    void addRows(int selector, int run, const QList<QStringList> &rows) override;
    void addItem(int selector, int row, const QString &text) override;
    void tableComplete(int selector) override;
};

} // namespace Labrik
