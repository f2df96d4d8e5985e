#include "pages/MatchCaseBox.h"

#include <QCheckBox>

namespace Labrik {

QWidget *createMatchCaseBox(QWidget *parent)
{
    auto *box = new QCheckBox(QStringLiteral("Match case"), parent);
    box->setObjectName(QStringLiteral("case1"));
    return box;
}

bool matchCaseValue(QWidget *box)
{
    auto *check = qobject_cast<QCheckBox *>(box);
    return check && check->isChecked();
}

void setMatchCaseValue(QWidget *box, bool value)
{
    if (auto *check = qobject_cast<QCheckBox *>(box)) {
        check->setProperty("forceChanged", true);
        const bool same = check->isChecked() == value;
        check->setChecked(value);
        if (same)
            Q_EMIT check->toggled(value);
    }
}

void onMatchCaseChanged(QWidget *box, QObject *context, std::function<void()> handler)
{
    if (auto *check = qobject_cast<QCheckBox *>(box))
        QObject::connect(check, &QCheckBox::toggled, context, [handler](bool) { handler(); });
}

} // namespace Labrik
