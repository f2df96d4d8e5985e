#pragma once

#include "pages/Page.h"
#include "widgets/Canvas.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>

namespace Labrik {

// The reactions page (frame frmrea): the reaction search and its list, ListView3(31), and the
// reaction picture.
class ReactionsPage : public Page
{
public:
    ReactionsPage(QWidget *frame, PageShared &shared);

    QComboBox *Combo5 = nullptr; // search by name, transformation or protecting group

    // The reaction picture, which the page's drawing brings; until then they stay empty and
    // everything that reaches them passes them over.
    Canvas *Picture4 = nullptr;
    QLabel *Label55 = nullptr; // the reaction's name
    QScrollBar *VScroll1 = nullptr;

    // Wipes the reaction picture and its name.
    void clearCharts();

    QString statusName() const override { return QStringLiteral("Reactions"); }
    bool showsOn(int command) const override { return command == CmdReactions; }
    bool alreadyShowing(int command) const override;
    void pageSwitched(bool showing) override;
    void addRows(int selector, int run, const QList<QStringList> &rows) override;
};

} // namespace Labrik
