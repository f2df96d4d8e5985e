#pragma once

#include <QByteArray>
#include <QtGlobal>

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
    // Qt's warnings about malformed input are what fuzzing provokes; writing them out would
    // take most of the time. Fatal messages still end the run.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &) {
        if (type == QtFatalMsg)
            abort();
    });
}
