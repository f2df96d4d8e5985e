#include "shell/Splash.h"

#include "widgets/Twips.h"
#include "shell/VersionInfo.h"

#include <QCommonStyle>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace Labrik {

namespace {
// The splash window's wait, counted from its showing.
constexpr qint64 WaitMs = 50;

SplashWaitRecord &waitRecord()
{
    static SplashWaitRecord record;
    return record;
}

QPointer<frmload> &splash()
{
    static QPointer<frmload> window;
    return window;
}

} // namespace

QPixmap programPicture(QSize size)
{
    QPixmap picture(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, size.height());
    ground.setColorAt(0, QColor(0x3A, 0x6E, 0xA5));
    ground.setColorAt(1, QColor(0x12, 0x34, 0x5E));
    p.fillRect(picture.rect(), ground);

    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath flask;
    flask.moveTo(w * 0.42, h * 0.14);
    flask.lineTo(w * 0.58, h * 0.14);
    flask.lineTo(w * 0.58, h * 0.38);
    flask.lineTo(w * 0.82, h * 0.84);
    flask.lineTo(w * 0.18, h * 0.84);
    flask.lineTo(w * 0.42, h * 0.38);
    flask.closeSubpath();

    QPainterPath liquid;
    liquid.moveTo(w * 0.3062, h * 0.60);
    liquid.lineTo(w * 0.6938, h * 0.60);
    liquid.lineTo(w * 0.82, h * 0.84);
    liquid.lineTo(w * 0.18, h * 0.84);
    liquid.closeSubpath();

    p.fillPath(flask, QColor(255, 255, 255, 60));
    p.fillPath(liquid, QColor(0x7F, 0xD8, 0x6B));
    p.setPen(QPen(Qt::white, qMax<qreal>(2, w / 40), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(flask);
    p.drawLine(QPointF(w * 0.38, h * 0.14), QPointF(w * 0.62, h * 0.14));
    return picture;
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    return label;
}

frmload::frmload(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmload"));
    setWindowTitle(QStringLiteral("0% Labrik"));
    setFixedSize(twips(5535), twips(2925));

    // Its picture is drawn once the window is on screen (see frmload_Load).
    Image1 = makeLabel(this, "Image1", QString(), twipsRect(120, 120, 1920, 1920));

    lblTitle = makeLabel(this, "lblTitle", QStringLiteral("Labrik"), twipsRect(2220, 240, 1200, 330));
    QFont titleFont = lblTitle->font();
    titleFont.setPointSizeF(9.75);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblVersion = makeLabel(this, "lblVersion", QStringLiteral("Version 1.0.0"), twipsRect(3480, 270, 1935, 300));
    lblDescription = makeLabel(this, "lblDescription", QStringLiteral("Description de l'application"),
                               twipsRect(2220, 720, 3195, 1020));
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label5 = makeLabel(this, "Label5", QStringLiteral("Copyright \u00A9"), twipsRect(2220, 1800, 1080, 255));
    lblcopy = makeLabel(this, "lblcopy", QString(), twipsRect(3300, 1800, 2115, 255));
    Label1 = makeLabel(this, "Label1", QStringLiteral("Loading data..."), twipsRect(240, 2160, 3000, 255));

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(twipsRect(240, 2460, 5055, 255));
    ProgressBar1->setRange(0, 200);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    // Plain blocks, as the system's own progress bar draws them; the application style's striped
    // bar took as long to repaint as the table load it reports on, 37 times over.
    static QCommonStyle blocks;
    ProgressBar1->setStyle(&blocks);

    for (QLabel *label : {lblVersion, lblDescription, Label5, lblcopy, Label1}) {
        QFont f = label->font();
        f.setPointSizeF(8.25);
        label->setFont(f);
    }
}

frmload::~frmload() = default;

void frmload::frmload_Load(const std::function<bool()> &work)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    // The wait counts from the window's showing. Its picture is drawn within it: the first paint,
    // in the wait below, shows it all the same.
    QElapsedTimer shown;
    shown.start();
    SplashWaitRecord &record = waitRecord();
    record = {};
    record.waitMs = WaitMs;
    Image1->setPixmap(programPicture(Image1->size()));
    lblVersion->setText(versionText());
    lblTitle->setText(QStringLiteral("Labrik"));
    lblDescription->setText(programComments());
    lblcopy->setText(legalCopyright());

    // A short wait with events running, so the window paints before the load goes on. Work
    // handed in runs meanwhile in slices, events between them, so the window still paints; the
    // first slice always runs, the others only while the wait has room for one more as long as
    // the last with its events (the work left over is not to lengthen the wait).
    QElapsedTimer slice;
    for (bool more = bool(work); more;) {
        slice.start();
        const qint64 began = shown.elapsed();
        QCoreApplication::processEvents();
        more = work();
        // One clock for the rule and the record: the time left against the slice just run.
        const qint64 ended = shown.elapsed();
        record.slices.append({began, ended});
        more = more && WaitMs - ended > ended - began;
    }
    QCoreApplication::processEvents();
    for (qint64 left = WaitMs - shown.elapsed(); left > 0; left = WaitMs - shown.elapsed()) {
        QEventLoop wait;
        QTimer::singleShot(left, Qt::PreciseTimer, &wait, &QEventLoop::quit);
        wait.exec();
    }
    record.endedMs = shown.elapsed();
}

const SplashWaitRecord &lastSplashWait()
{
    return waitRecord();
}

int loadProgressPercentage(int value, int maximum)
{
    if (maximum <= 0)
        return 0;
    const float v = static_cast<float>(value);
    const float m = static_cast<float>(maximum);
    const float share = (m - v) / m;
    const float percent = (1.0f - share) * 100.0f;
    // nearbyint rounds in the current mode, to nearest with halves to even.
    return static_cast<int>(std::nearbyint(percent));
}

void ShowSplash(const std::function<bool()> &work)
{
    if (splash())
        return;
    splash() = new frmload;
    splash()->setAttribute(Qt::WA_DeleteOnClose);
    splash()->frmload_Load(work);
}

void AdvanceLoadProgress()
{
    if (!splash())
        ShowSplash({});
    QProgressBar *bar = splash()->ProgressBar1;
    const float next = static_cast<float>(bar->value()) + 5.0f;
    // No events run during the load, so each step the bar shows is a repaint of its own. The
    // steps come faster than a screen shows them: the bar is drawn at most once a frame, and
    // always at its last step.
    QElapsedTimer &painted = splash()->barPainted;
    bar->setUpdatesEnabled(false);
    bar->setValue(static_cast<int>(next));
    bar->setUpdatesEnabled(true);
    if (!painted.isValid() || painted.elapsed() >= 16 || bar->value() >= bar->maximum()) {
        bar->repaint();
        painted.start();
    }
    splash()->setWindowTitle(QStringLiteral("%1% Labrik").arg(loadProgressPercentage(bar->value(), bar->maximum())));
}

void SetLoadProgressMaximum(int maximum)
{
    if (splash())
        splash()->ProgressBar1->setMaximum(maximum);
}

frmload *loadedSplash()
{
    return splash();
}

void UnloadSplash()
{
    if (frmload *window = splash()) {
        splash() = nullptr;
        window->hide();
        delete window;
    }
}

} // namespace Labrik
