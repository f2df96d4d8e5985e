#pragma once

#include <QByteArray>

// The application object that Qt's GUI classes need, made once and kept for the process's life
// (Qt's own pointer to it keeps it reachable, so it is no leak).
template <class Application>
void startFuzzApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    new Application(argc, argv);
}
