/*
 * Keeps a check box control behind plain QWidget functions, so callers never handle its class.
 * Creation fills the box from a stored property bag and leaves it hidden. The getter, the setter
 * and both change hooks recover the control by a cast; a null or foreign widget reads as false and
 * is otherwise ignored.
 */
#include "pages/MatchCaseBox.h"

#include <QorCheckBox.h>
#include <QorFactory.h>
#include <QorPropertyBag.h>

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
    auto *box = qobject_cast<QorXp::QorCheckBox *>(QorXp::createObject(QStringLiteral("QorXpBasics.QorCheckBox"), parent));
    if (!box)
        return nullptr;
    box->setObjectName(QStringLiteral("case1"));
    box->hide();
    QorXp::QorMemoryPropertyBag bag = QorXp::QorMemoryPropertyBag::fromJson(QByteArray(kDesign));
    box->ReadProperties(bag);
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

// The direct connection runs the handler inside the emit, before the code that raised it goes on;
// destroying `context` ends the connection.
void onMatchCaseChanged(QWidget *box, QObject *context, std::function<void()> handler)
{
    if (auto *check = box_(box))
        QObject::connect(
            check, &QorXp::QorCheckBox::Changed, context, [handler](qint32 &, bool &) { handler(); }, Qt::DirectConnection);
}

// The handler gets a copy of the value, so it cannot alter the event's own argument.
void onMatchCaseChanged(QWidget *box, QObject *context, std::function<void(int newValue)> handler)
{
    if (auto *check = box_(box))
        QObject::connect(
            check, &QorXp::QorCheckBox::Changed, context, [handler](qint32 &value, bool &) { handler(value); },
            Qt::DirectConnection);
}

} // namespace Labrik
