#pragma once

#include "pages/Page.h"

namespace Labrik {

// The solutions page (frame frmsolution): acid/base, redox, solubility and indicator lists in
// four quadrants, all elements of the shared ListView3 array.
class SolutionsPage : public Page
{
public:
    SolutionsPage(QWidget *frame, PageShared &shared);

    QString statusName() const override { return QStringLiteral("Solutions"); }
    int startModule() const override { return 1; }
    bool showsOn(int command) const override { return command == CmdSolutions; }
    std::optional<bool> commandState(int command) const override;
    QList<QTreeWidget *> gridLineLists() const override;
    void addRows(int selector, int run, const QList<QStringList> &rows) override;
};

} // namespace Labrik
