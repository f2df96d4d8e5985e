#include "pages/ElementFrames.h"

#include "pages/DesignedControl.h"
#include "shell/Form1.h"
#include "shell/Twips.h"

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

} // namespace

void ElementFrames::create(Form1 &form)
{
    QorFrame1 = createFrame(form.Frametable, "QorFrame1", kFrame1Design, twipsRect(9720, 840, 2760, 3855));
    QorFrame2 = createFrame(form.Frametable, "QorFrame2", kFrame2Design, twipsRect(9720, 4920, 2775, 915));
}

} // namespace Labrik
