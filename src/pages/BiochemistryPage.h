#pragma once

#include "pages/Page.h"

#include <QComboBox>

namespace Labrik {

// The biochemistry page (frame frmbioch): biomolecule lists, SDS-PAGE tables and the
// genetic-code search. Its lists are elements of the shared ListView3 array, its codon
// letters Combo2(0..2) of the shared Combo2 array.
class BiochemistryPage : public Page
{
public:
    BiochemistryPage(QWidget *frame, PageShared &shared);

    QComboBox *Comb2 = nullptr; // amino acids of the genetic-code search

    QString statusName() const override { return QStringLiteral("Biochemistry"); }
    int startModule() const override { return 3; }
    bool showsOn(int command) const override { return command == CmdBiochemistry; }
    std::optional<bool> commandState(int command) const override;
    QList<QTreeWidget *> gridLineLists() const override;
    void addRows(int selector, int run, const QList<QStringList> &rows) override;
    void addItem(int selector, int row, const QString &text) override;
};

} // namespace Labrik
