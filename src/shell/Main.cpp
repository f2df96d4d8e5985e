#include "shell/Main.h"

#include "shell/Form1.h"

#include <QApplication>

namespace Labrik {

int Main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Labrik"));
    Form1 form;
    form.Form1_Load();
    form.show();
    return QApplication::exec();
}

} // namespace Labrik
