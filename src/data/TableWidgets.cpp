#include "data/TableWidgets.h"

#include "shell/Form1.h"

namespace Labrik {

void TableWidgets::create(Form1 &form)
{
    TabStrip1 = new QTabBar(form.frmsolv);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    Comboana = new QComboBox(form.frmana);
    Comboana->setObjectName(QStringLiteral("Comboana"));
}

void TabStrip1_Click(Form1 &)
{
}

} // namespace Labrik
