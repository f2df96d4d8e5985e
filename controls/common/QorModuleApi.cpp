#include "QorModuleApi.h"

#include "QorCom.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLibrary>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace QorXp {

const char *libraryVersion()
{
    return "1.0.0";
}

namespace {

constexpr quint32 rgb(int r, int g, int b)
{
    return quint32(r) | quint32(g) << 8 | quint32(b) << 16;
}

// The classic light desktop scheme, fixed so that every drawing is reproducible.
constexpr std::array<quint32, 31> kSystemColors = {
    rgb(212, 208, 200), // 0 scroll bar
    rgb(0, 78, 152), // 1 desktop
    rgb(0, 84, 227), // 2 active title bar
    rgb(122, 150, 223), // 3 inactive title bar
    rgb(255, 255, 255), // 4 menu bar
    rgb(255, 255, 255), // 5 window
    rgb(0, 0, 0), // 6 window frame
    rgb(0, 0, 0), // 7 menu text
    rgb(0, 0, 0), // 8 window text
    rgb(255, 255, 255), // 9 title bar text
    rgb(212, 208, 200), // 10 active border
    rgb(212, 208, 200), // 11 inactive border
    rgb(128, 128, 128), // 12 application workspace
    rgb(49, 106, 197), // 13 highlight
    rgb(255, 255, 255), // 14 highlight text
    rgb(236, 233, 216), // 15 button face
    rgb(172, 168, 153), // 16 button shadow
    rgb(172, 168, 153), // 17 grey text
    rgb(0, 0, 0), // 18 button text
    rgb(216, 228, 248), // 19 inactive title bar text
    rgb(255, 255, 255), // 20 3-D highlight
    rgb(113, 111, 100), // 21 3-D dark shadow
    rgb(241, 239, 226), // 22 3-D light
    rgb(0, 0, 0), // 23 tool-tip text
    rgb(255, 255, 225), // 24 tool-tip background
    rgb(181, 181, 181), // 25
    rgb(0, 0, 128), // 26 hot light
    rgb(61, 149, 255), // 27 gradient active title bar
    rgb(157, 185, 235), // 28 gradient inactive title bar
    rgb(49, 106, 197), // 29 menu highlight
    rgb(236, 233, 216), // 30 menu bar face
};

// Nearest integer, halves to even (the rounding every colour formula uses).
double roundEven(double v)
{
    return std::nearbyint(v);
}

std::function<QString()> &versionQuery()
{
    static std::function<QString()> query = [] { return QString(); };
    return query;
}

thread_local QString cachedVersion;

void warn(const QString &text)
{
    qWarning("QorXp: %s", qPrintable(text));
}

std::function<void(const QString &)> &messageSink()
{
    static std::function<void(const QString &)> sink = warn;
    return sink;
}

int gRegisterTimeout = 5000;

} // namespace

quint32 systemColor(int index)
{
    if (index < 0 || index >= int(kSystemColors.size()))
        return 0;
    return kSystemColors[size_t(index)];
}

quint32 TranslateColor(OleColor colour)
{
    if (colour & 0x80000000u)
        return systemColor(int(colour & 0x7FFFFFFFu));
    return colour;
}

void SplitRGB(OleColor colour, qint32 &red, qint32 &green, qint32 &blue)
{
    const quint32 c = TranslateColor(colour);
    red = qint32(c & 255);
    green = qint32((c / 256) & 255);
    blue = qint32((c / 65536) & 255);
}

quint32 ShadeColor(OleColor colour, double amount, int mode)
{
    qint32 rgbIn[3];
    SplitRGB(colour, rgbIn[0], rgbIn[1], rgbIn[2]);
    double out[3];
    for (int i = 0; i < 3; ++i) {
        const double c = rgbIn[i];
        switch (mode) {
        case 0:
            out[i] = roundEven(c + amount);
            break;
        case 1: {
            const qint64 k = qint64(roundEven(255.0 - amount));
            out[i] = roundEven(amount + double((k * qint64(c)) / 255));
            break;
        }
        case 2:
            out[i] = roundEven(c * amount);
            break;
        default:
            out[i] = c;
        }
        if (amount > 0 && out[i] > 255)
            out[i] = 255;
        else if (amount < 0 && out[i] < 0)
            out[i] = 0;
    }
    const qint64 v = qint64(out[0]) + 256 * qint64(out[1]) + 65536 * qint64(out[2]);
    return quint32(v);
}

QRgb toQRgb(OleColor colour)
{
    const quint32 c = TranslateColor(colour);
    return qRgb(int(c & 255), int((c >> 8) & 255), int((c >> 16) & 255));
}

QColor toQColor(OleColor colour)
{
    return QColor(toQRgb(colour));
}

quint32 fromQRgb(QRgb p)
{
    return rgb(qRed(p), qGreen(p), qBlue(p));
}

void TransparentBlit(QImage &dest, int x, int y, int width, int height, const QImage &source, int sourceX,
                     int sourceY, quint32 key)
{
    const QRgb keyRgb = toQRgb(key & 0xFFFFFF) & 0xFFFFFF;
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            const int sx = sourceX + i, sy = sourceY + j, dx = x + i, dy = y + j;
            if (!source.valid(sx, sy) || !dest.valid(dx, dy))
                continue;
            const QRgb p = source.pixel(sx, sy);
            if ((p & 0xFFFFFF) != keyRgb)
                dest.setPixel(dx, dy, p | 0xFF000000u);
        }
    }
}

namespace {
// The image's own text entry that marks an icon; a PNG keeps it, so a saved design does too.
const QString kPictureKind = QStringLiteral("QorPictureKind");
const QString kIcon = QStringLiteral("Icon");
} // namespace

QImage iconPicture(const QImage &image)
{
    if (image.isNull())
        return QImage();
    QImage icon = image.convertToFormat(QImage::Format_ARGB32);
    icon.setText(kPictureKind, kIcon);
    return icon;
}

QImage iconPicture(const QIcon &icon)
{
    if (icon.isNull())
        return QImage();
    const QList<QSize> sizes = icon.availableSizes();
    const QSize size = sizes.isEmpty() ? QSize(32, 32) : sizes.first();
    return iconPicture(icon.pixmap(size).toImage());
}

bool isIconPicture(const QImage &picture)
{
    return !picture.isNull() && picture.text(kPictureKind) == kIcon;
}

void GradientFillH(QImage &image, int x1, int y1, int x2, int y2, const qint16 left[3], const qint16 right[3])
{
    const int span = x2 - x1;
    if (span <= 0)
        return;
    for (int x = std::max(x1, 0); x < std::min(x2, image.width()); ++x) {
        int c[3];
        for (int i = 0; i < 3; ++i) {
            const qint64 l = quint16(left[i]), r = quint16(right[i]);
            c[i] = int((l + (r - l) * (x - x1) / span) >> 8);
        }
        const QRgb p = qRgb(c[0], c[1], c[2]);
        for (int y = std::max(y1, 0); y < std::min(y2, image.height()); ++y)
            image.setPixel(x, y, p);
    }
}

QorPen::~QorPen() = default;

void DrawArc(QorPen &pen, int cx, int cy, int radius, float startAngle, float sweepAngle)
{
    // An angle without a place on the circle draws nothing either.
    if (sweepAngle == 0 || !std::isfinite(startAngle) || !std::isfinite(sweepAngle))
        return;
    // Turns past the second only retrace the circle: they are left out, the end stays.
    if (std::abs(sweepAngle) > 720)
        sweepAngle = std::copysign(float(std::fmod(std::abs(double(sweepAngle)), 360.0) + 360), sweepAngle);
    constexpr double pi = 3.1415926535;
    const auto point = [&](double a) {
        return QPoint(int(roundEven(cx + radius * std::cos(a * pi / 180))), int(roundEven(cy + radius * std::sin(a * pi / 180))));
    };
    pen.lineTo(point(startAngle));
    const float step = sweepAngle > 0 ? 15.0f : -15.0f;
    const float end = startAngle + sweepAngle;
    // From 2^28 on a float angle no longer moves by 15: the steps the sweep holds bound the loop.
    const int steps = int(std::abs(sweepAngle) / 15) + 1;
    int done = 0;
    for (float a = startAngle; (step > 0 ? a <= end : a >= end) && done < steps; a += step, ++done)
        pen.lineTo(point(a));
    pen.lineTo(point(float(startAngle + sweepAngle)));
}

qint16 UnsignedToInteger(qint32 value)
{
    if (value < -32768 || value > 65535)
        throw QorError{6, "Overflow"};
    if (value < 32768)
        return qint16(value);
    return qint16(value - 65536);
}

qint16 VertexChannel(qint64 channel)
{
    return UnsignedToInteger(qint32(std::clamp<qint64>(channel, 0, 255) * 256));
}

bool IsOldWindows()
{
    if (cachedVersion.isEmpty())
        cachedVersion = versionQuery()();
    return cachedVersion == QLatin1String("4.0");
}

void setWindowsVersionQuery(std::function<QString()> query)
{
    versionQuery() = query ? std::move(query) : [] { return QString(); };
    cachedVersion.clear();
}

QString WindowsVersion()
{
    return cachedVersion;
}

QString libraryFilePath()
{
    return moduleFileOf(reinterpret_cast<const void *>(&libraryFilePath));
}

QString libraryFolder()
{
    return QFileInfo(libraryFilePath()).absolutePath();
}

void setMessageSink(std::function<void(const QString &)> sink)
{
    messageSink() = sink ? std::move(sink) : std::function<void(const QString &)>(warn);
}

void reportMessage(const QString &text)
{
    if (messageSink())
        messageSink()(text);
}

void setRegisterServerTimeout(int milliseconds)
{
    gRegisterTimeout = milliseconds;
}

int registerServerTimeout()
{
    return gRegisterTimeout;
}

namespace {

// One registration's entry point, run on a thread of its own so that a hanging component cannot
// hang the program. A std::thread, not a QThread: only a join waits until the thread has wholly
// ended, its thread-local data freed, whereas a QThread reports itself finished while its thread
// still winds down, and a program that ends in that moment leaves that data behind.
struct Completion
{
    std::mutex mutex;
    std::condition_variable returned;
    bool done = false;

    bool isDone()
    {
        std::lock_guard lock(mutex);
        return done;
    }
};

struct Registration
{
    std::thread thread;
    QLibrary *library = nullptr;
    std::shared_ptr<Completion> completion;
};

// Registrations that outlived their wait, with the library each still runs in. Those that have
// returned since are joined and their library freed whenever the list is looked at; those still
// running when the program ends are left to it, their library loaded.
class AbandonedRegistrations
{
public:
    ~AbandonedRegistrations()
    {
        std::lock_guard lock(m_mutex);
        for (Registration &r : m_running) {
            if (r.completion->isDone())
                r.thread.join();
            else
                r.thread.detach();
        }
    }
    void add(Registration r)
    {
        std::lock_guard lock(m_mutex);
        m_running.push_back(std::move(r));
    }
    int reap()
    {
        std::lock_guard lock(m_mutex);
        const auto finished = std::stable_partition(m_running.begin(), m_running.end(),
                                                    [](const Registration &r) { return !r.completion->isDone(); });
        for (auto it = finished; it != m_running.end(); ++it) {
            it->thread.join();
            it->library->unload();
            delete it->library;
        }
        m_running.erase(finished, m_running.end());
        return int(m_running.size());
    }

private:
    std::mutex m_mutex;
    std::vector<Registration> m_running;
};

AbandonedRegistrations &abandonedRegistrations()
{
    static AbandonedRegistrations running;
    return running;
}

} // namespace

int pendingRegistrations()
{
    return abandonedRegistrations().reap();
}

bool RegisterServer(const QString &path, qint16 unregister)
{
    abandonedRegistrations().reap();
    // A relative name would let the loader search its own paths and run a stranger's code.
    if (!QDir::isAbsolutePath(path) || !QFileInfo::exists(path))
        return false;
    auto *library = new QLibrary(path);
    if (!library->load()) {
        delete library;
        return false;
    }
    const auto entry = reinterpret_cast<DllEntryFn>(library->resolve(unregister ? "DllUnregisterServer" : "DllRegisterServer"));
    bool finished = false;
    if (entry) {
        auto completion = std::make_shared<Completion>();
        std::thread worker([entry, completion] {
            entry();
            std::lock_guard lock(completion->mutex);
            completion->done = true;
            completion->returned.notify_all();
        });
        QDeadlineTimer deadline(gRegisterTimeout);
        // Keep the window painting while the component registers, but take no user input:
        // a click must not re-enter a control that is half-way through loading.
        for (;;) {
            std::unique_lock lock(completion->mutex);
            if (completion->returned.wait_for(lock, std::chrono::milliseconds(200), [&] { return completion->done; }))
                break;
            lock.unlock();
            if (QCoreApplication::instance())
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (deadline.hasExpired())
                break;
        }
        finished = completion->isDone();
        if (finished) {
            worker.join();
        } else {
            // The entry point still runs: leave it and its library in place rather than
            // pull the code from under it, and free both once it returns.
            abandonedRegistrations().add({std::move(worker), library, completion});
            reportMessage(QStringLiteral("L'enregistrement de %1 ne s'est pas terminé à temps.").arg(path));
            return false;
        }
    }
    library->unload();
    delete library;
    return finished;
}

} // namespace QorXp
