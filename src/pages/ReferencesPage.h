#pragma once

#include "pages/Page.h"

#include <QLabel>

#include <array>

namespace Labrik {

// The references page (frame frmbiblio): section titles, bullets, literature citations and the
// links of the label array Label1. A click on a link label hands its index to the shell's
// opener; every other label does nothing.
class ReferencesPage : public Page
{
public:
    ReferencesPage(QWidget *frame, PageShared &shared);

    // The label indices that carry a link, in the order they appear.
    static const std::array<int, 10> &linkIndices();

    // Label1(i); indices the design leaves out stay empty.
    std::array<QLabel *, 47> Label1{};

    // A click on Label1(index).
    void Label1_Click(int index);

    QString statusName() const override { return QStringLiteral("References"); }
    bool showsOn(int command) const override { return command == CmdReferences; }
};

} // namespace Labrik
