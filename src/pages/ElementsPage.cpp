#include "pages/ElementsPage.h"

#include "pages/PageShared.h"
#include "widgets/ControlName.h"
#include "widgets/DesignedControl.h"
#include "widgets/ReferenceList.h"
#include "widgets/Twips.h"

#include <QorFrame.h>

namespace Labrik {

namespace {

// The frames' stored design properties, as the window design keeps them (lower-case keys).
// Border in the active title-bar colour, caption in the title-bar text colour.
constexpr char kFrame1Design[] = R"json({"caption": "Properties", "bordercolor": -2147483646, "forecolor": -2147483639})json";
constexpr char kFrame2Design[] = R"json({"caption": "Radioactive isotope(s)", "bordercolor": -2147483646, "forecolor": -2147483639})json";

QorXp::QorFrame *createFrame(QWidget *parent, const char *name, const char *design, const QRect &geometry)
{
    auto *frame = createDesignedControl<QorXp::QorFrame>("QorXpBasics.QorFrame", parent, name, design);
    if (frame)
        frame->setGeometry(geometry);
    return frame;
}

void setTip(QWidget *w, const QString &tip)
{
    if (w)
        w->setToolTip(tip);
}

} // namespace

QString portraitToolTip()
{
    return QStringLiteral("Dmitri Mendeleev (1834-1907)");
}

ElementsPage::ElementsPage(QWidget *frame, PageShared &shared)
    : Page(frame, shared)
{
    // The element chooser of the find bar, on the window itself, hidden until the bar opens.
    shared.Combo2[3] = makeComboBox(shared.window, controlName("Combo2", 3), twipsRect(4815, 9630, 2295, 315), false);
    shared.Combo2[3]->setCurrentIndex(-1);
    QorFrame1 = createFrame(frame, "QorFrame1", kFrame1Design, twipsRect(9720, 840, 2760, 3855));
    QorFrame2 = createFrame(frame, "QorFrame2", kFrame2Design, twipsRect(9720, 4920, 2775, 915));
}

std::optional<bool> ElementsPage::commandState(int command) const
{
    if (command == CmdFind || command == CmdSaveHtml)
        return true;
    return std::nullopt;
}

void ElementsPage::pageSwitched(bool showing)
{
    for (QWidget *shape : {Shape2[10], Shape2[11]})
        if (shape)
            shape->setVisible(showing);
}

void ElementsPage::applyHelpTips(bool on)
{
    const auto tip = [on](const char *text) { return on ? QString::fromUtf8(text) : QString(); };
    setTip(cmdhelp, tip("Display captions"));
    setTip(cmdpre[0], tip("Moving left"));
    setTip(cmdpre[1], tip("Moving right"));
    setTip(cmdpre[2], tip("Moving up"));
    setTip(cmdpre[3], tip("Moving down"));
    setTip(Command9, tip("Display crystal structure"));
    setTip(Picture1, on ? portraitToolTip() : QString());
    const QString element = lblatome[1] ? lblatome[1]->text() : QString();
    setTip(imgato, on ? QStringLiteral("Picture of element ") + element : QString());
}

void ElementsPage::addItem(int selector, int, const QString &text)
{
    if (selector == 3)
        appendComboItem(shared().Combo2[3], text);
}

} // namespace Labrik
