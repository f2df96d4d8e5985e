/*
 * Wraps a library check box behind free functions that take a plain QWidget pointer, so callers
 * handle it without the library's type. Each accessor casts the pointer back through box_; a null
 * pointer or a widget of another class makes matchCaseValue return false and turns the setter and
 * the connections into no-ops.
 */
#include "widgets/MatchCaseBox.h"

#include "widgets/DesignedControl.h"

#include <QorCheckBox.h>

namespace Labrik {

namespace {

// The box as the window design stores it.
constexpr char kDesign[] = R"json({"Caption": "Match case", "Font": "Tahoma,8.25,-1,5,400,0,0,0,0,0,0,0,0,0,0,1", "BackStyle": 0, "BackColor": 15591915})json";

QorXp::QorCheckBox *box_(QWidget *box)
{
    return qobject_cast<QorXp::QorCheckBox *>(box);
}

} // namespace

QWidget *createMatchCaseBox(QWidget *parent)
{
    auto *box = createDesignedControl<QorXp::QorCheckBox>("QorXpBasics.QorCheckBox", parent, "case1", kDesign);
    if (box)
        box->hide();
    return box;
}

bool matchCaseValue(QWidget *box)
{
    auto *check = box_(box);
    return check && check->Value() != 0;
}

void setMatchCaseValue(QWidget *box, bool value)
{
    if (auto *check = box_(box)) {
        qint32 v = value ? 1 : 0;
        check->letValue(v);
    }
}

void onMatchCaseChanged(QWidget *box, QObject *context, std::function<void()> handler)
{
    // The direct connection runs the handler inside the box's own emit, before the code that
    // raised the signal goes on. Destroying the context or the box ends the connection.
    if (auto *check = box_(box))
        QObject::connect(
            check, &QorXp::QorCheckBox::Changed, context, [handler](qint32 &, bool &) { handler(); }, Qt::DirectConnection);
}

void onMatchCaseChanged(QWidget *box, QObject *context, std::function<void(int newValue)> handler)
{
    if (auto *check = box_(box))
        QObject::connect(
            check, &QorXp::QorCheckBox::Changed, context, [handler](qint32 &value, bool &) { handler(value); },
            Qt::DirectConnection);
}

} // namespace Labrik
