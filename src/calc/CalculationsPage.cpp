#include "calc/CalculationsPage.h"

#include "shell/Form1.h"

namespace Labrik {

void CalculationsPage::create(Form1 &form)
{
    for (int k = 1; k <= 16; ++k) {
        List[k] = new QListWidget(form.Frame2);
        List[k]->setObjectName(QStringLiteral("List%1").arg(k));
    }
    TextBoxM2 = new QLineEdit(form.Frame2);
    TextBoxM2->setObjectName(QStringLiteral("TextBoxM2"));
}

void CalculationsPage::UnitList_Click(int)
{
}

} // namespace Labrik
