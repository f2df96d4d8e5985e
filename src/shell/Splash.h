#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QList>
#include <QProgressBar>
#include <QWidget>

#include <functional>

namespace Labrik {

// The splash window shown while the main window loads its data.
class frmload : public QWidget
{
    Q_OBJECT

public:
    explicit frmload(QWidget *parent = nullptr);
    ~frmload() override;

    // Shows the window with the program's title, version and description, and lets it paint.
    // The wait runs `work` slice by slice (each call one slice, false when nothing is left)
    // between the window's events: the first slice always, the others while the wait has room
    // for one as long as the last.
    void frmload_Load(const std::function<bool()> &work = {});

    QLabel *Image1 = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblDescription = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *lblcopy = nullptr;
    QLabel *Label1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    // When the load progress last drew the bar (invalid before its first step).
    QElapsedTimer barPainted;
};

// What the last splash wait did, on the wait's own clock (milliseconds since the window showed):
// when each slice of work began (before the events ahead of it) and ended, and when the wait
// ended. The wait's rules are held by it, not by another clock, so a busy machine cannot blur them.
struct SplashWaitRecord {
    qint64 waitMs = 0;
    struct Slice {
        qint64 beganMs;
        qint64 endedMs;
    };
    QList<Slice> slices;
    qint64 endedMs = 0;
};
const SplashWaitRecord &lastSplashWait();

// The program's picture (a conical flask, half filled, on a blue ground), drawn at any size;
// the splash window, the about box and the tip window show it.
QPixmap programPicture(QSize size);

// A label of a fixed window, named as in its design.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry);

// The caption percentage of a progress value against its maximum: computed in single precision
// and brought to the nearest whole number, a half going to the even neighbour.
int loadProgressPercentage(int value, int maximum);

// Loads and shows the splash window ahead of the load step, which then finds it loaded; its wait
// runs `work` as frmload_Load does.
void ShowSplash(const std::function<bool()> &work);
// One step of the splash window's load progress; the first step creates and shows the window
// when ShowSplash has not.
void AdvanceLoadProgress();
// Sets the progress bar's maximum (the load sequence sets it once its steps are known).
void SetLoadProgressMaximum(int maximum);
// The splash window while it is loaded, else nullptr.
frmload *loadedSplash();
// Unloads the splash window at the end of start-up; nothing happens when it was never loaded.
void UnloadSplash();

} // namespace Labrik
