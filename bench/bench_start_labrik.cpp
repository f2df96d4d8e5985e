// One program start as the program makes it (settings, database, main window, load step),
// ending as soon as the main window has been shown. Timed from outside by bench_startup.
#include "data/Connection.h"
#include "data/LoadSequence.h"
#include "shell/Form1.h"

#include <QApplication>
#include <QSettings>
#include <QTimer>

using namespace Labrik;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(LABRIK_APP_DIR);
    const QString password = QSettings(folder + QStringLiteral("/labrik.conf"), QSettings::IniFormat)
                                 .value(QStringLiteral("Database/Password")).toString();
    Connection connection;
    if (!connection.open(folder + QStringLiteral("/Data/Database_uk.mdb"), password))
        return 1;
    DbConnection = &connection;
    loadProgressHook() = [] {}; // the splash window is not part of this measurement
    Form1 form;
    form.Form1_Load();
    form.show();
    DbConnection = nullptr;
    connection.close();
    QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
