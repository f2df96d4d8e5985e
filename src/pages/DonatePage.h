#pragma once

#include "pages/Page.h"

#include <QLabel>

namespace Labrik {

// The donation page (frame frmdon): why and how to support the project, and two clickable
// pictures that hand the donation address to the shell's opener.
class DonatePage : public Page
{
public:
    DonatePage(QWidget *frame, PageShared &shared);

    QLabel *lbldon1 = nullptr; // title
    QLabel *lbldon2 = nullptr; // why
    QLabel *lbldon3 = nullptr; // how
    QLabel *Image1 = nullptr;
    QLabel *Image2 = nullptr;

    void Image1_Click();
    void Image2_Click();

    QString statusName() const override { return QStringLiteral("Donate"); }
    bool showsOn(int command) const override { return command == CmdDonate; }
};

} // namespace Labrik
