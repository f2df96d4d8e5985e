// The reference start: an empty Qt main window of the same size, ending once shown.
#include "StartClock.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setFixedSize(911, 665);
    window.show();
    reportShownAndQuit(app);
    return app.exec();
}
