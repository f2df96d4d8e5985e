/*
 * Qt Test checks for free routines that convert and shade colours, draw arcs, convert to 16 bits,
 * blit, test the Windows version and register libraries. Many are table driven: a _data slot fills
 * rows and the slot of the same name fetches them. The registration tests steer fixture libraries
 * through environment variables, which must be set before RegisterServer is called, and read the
 * outcome from a marker file. The version query, message sink and timeout are shared state, so a
 * test that replaces one puts it back.
 */
#include "QorModuleApi.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace QorXp;

namespace {

// Records the polyline DrawArc sends.
struct PointPen : QorPen {
    // Kept in call order with repeats, because the expected lists count a doubled first or last
    // point.
    QList<QPoint> points;
    void lineTo(QPoint p) override { points << p; }
};

// Takes an OLE colour, red in the low byte, and stores its QRgb form; at() converts back, so the
// tests write and compare pixels in one byte order.
QImage filled(int w, int h, quint32 oleColour)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(toQRgb(oleColour));
    return img;
}

quint32 at(const QImage &img, int x, int y)
{
    return fromQRgb(img.pixel(x, y));
}

} // namespace

// Qt Test runs these slots in declaration order, and a _data slot before its test. A failing
// QCOMPARE or QVERIFY returns from the slot at once, so the lines after it do not run.
class TestQorRoutines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void translateColor_data();
    void translateColor();
    void splitRgbTakesTheTranslatedChannels();
    void shadeColor_data();
    void shadeColor();
    void drawArc_data();
    void drawArc();
    void drawArcEndsForAnyAngle_data();
    void drawArcEndsForAnyAngle();
    void unsignedToInteger_data();
    void unsignedToInteger();
    void vertexChannelClampsBeforeScaling_data();
    void vertexChannelClampsBeforeScaling();
    void maxOfMinOfReturnTheSecondOnEqualArguments();
    void transparentBlitKeepsKeyPixelsOfTheDestination();
    void isOldWindows_data();
    void isOldWindows();
    void isOldWindowsQueriesAgainAfterAFailure();
    void registerServerRefusesWhatItCannotTrust_data();
    void registerServerRefusesWhatItCannotTrust();
    void registerServerRunsTheChosenEntryPoint();
    void registerServerReturnsOnceItsThreadHasEnded();
    void registerServerGivesUpOnAHangingEntryPoint();
};

void TestQorRoutines::translateColor_data()
{
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<quint32>("expected");
    QTest::newRow("plain colour unchanged") << 0xEDF2F2u << 0xEDF2F2u;
    // The high bit marks a system colour and the low byte is its index: 0x8000000F is index 15,
    // 0x80000012 is index 18.
    QTest::newRow("button face") << 0x8000000Fu << systemColor(15);
    QTest::newRow("button text") << 0x80000012u << systemColor(18);
    QTest::newRow("unknown index") << 0x800000FFu << 0u;
    // Red is the low byte of an OLE colour.
    QTest::newRow("pure red stays red") << 0x0000FFu << 0x0000FFu;
}

void TestQorRoutines::translateColor()
{
    QFETCH(quint32, colour);
    QFETCH(quint32, expected);
    QCOMPARE(TranslateColor(colour), expected);
    // One row also checks toQColor: with red and blue swapped it would give Qt::blue here.
    if (colour == 0x0000FFu)
        QCOMPARE(toQColor(colour), QColor(Qt::red));
}

void TestQorRoutines::splitRgbTakesTheTranslatedChannels()
{
    // No channel can be -1, so the start values show that each reference is written. The bytes
    // 0xC5, 0x7A and 0x1F are 197, 122 and 31, so red comes from the low byte and blue from the
    // third.
    qint32 r = -1, g = -1, b = -1;
    SplitRGB(0x00C57A1F, r, g, b);
    QCOMPARE(QList<qint32>({r, g, b}), QList<qint32>({31, 122, 197}));
    SplitRGB(0x8000000F, r, g, b);
    QCOMPARE(quint32(r + 256 * g + 65536 * b), systemColor(15));
}

void TestQorRoutines::shadeColor_data()
{
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<double>("amount");
    // Mode 0 adds the amount to each channel, 1 moves each channel towards white by amount / 255
    // of the distance left, and 2 multiplies. Mode 3 stands for a value with no rule of its own.
    QTest::addColumn<int>("mode");
    QTest::addColumn<quint32>("expected");
    QTest::newRow("add clamps every channel to 255") << 0xEDF2F2u << 48.0 << 0 << 0xFFFFFFu;
    QTest::newRow("subtract one") << 0xEDF2F2u << -1.0 << 0 << 0xECF1F1u;
    QTest::newRow("subtract clamps at 0") << 0x000102u << -5.0 << 0 << 0x000000u;
    // Halves go to the even neighbour: blue 197 - 12.5 = 184.5 gives 184 (0xB8), green 109.5 gives
    // 110 (0x6E), red 18.5 gives 18 (0x12).
    QTest::newRow("add half rounds to even, down") << 0xC57A1Fu << -12.5 << 0 << 0xB86E12u;
    QTest::newRow("add half rounds to even, up") << 0xC57A1Fu << -13.5 << 0 << 0xB86C12u;
    QTest::newRow("lighten by 255 gives white") << 0xC57A1Fu << 255.0 << 1 << 0xFFFFFFu;
    QTest::newRow("lighten by 0 leaves the colour") << 0xC57A1Fu << 0.0 << 1 << 0xC57A1Fu;
    // Here the fraction is dropped, unlike in mode 0: green is 122 + 133 * 80 / 255 = 163.7 and
    // the result is 163 (0xA3).
    QTest::newRow("lighten by 80") << 0xC57A1Fu << 80.0 << 1 << 0xD7A365u;
    QTest::newRow("lighten by 176") << 0xC57A1Fu << 176.0 << 1 << 0xEDD5B9u;
    // Red is at 255 with no distance left to white, so it stays; green and blue would reach -300
    // and are clamped to 0.
    QTest::newRow("lighten by a negative amount") << 0x0000FFu << -300.0 << 1 << 0x0000FFu;
    QTest::newRow("scale by 0 gives black") << 0x123456u << 0.0 << 2 << 0x000000u;
    QTest::newRow("scale up clamps") << 0xEDF2F2u << 1.2 << 2 << 0xFFFFFFu;
    QTest::newRow("scale down") << 0xEDF2F2u << 0.6 << 2 << 0x8E9191u;
    QTest::newRow("unknown mode leaves the colour") << 0xC57A1Fu << 5.0 << 3 << 0xC57A1Fu;
    QTest::newRow("system colour is translated first") << 0x8000000Fu << 0.0 << 3 << systemColor(15);
}

void TestQorRoutines::shadeColor()
{
    QFETCH(quint32, colour);
    QFETCH(double, amount);
    QFETCH(int, mode);
    QFETCH(quint32, expected);
    // Compared as hexadecimal text so that a failure prints the channels readably.
    QCOMPARE(QString::number(ShadeColor(colour, amount, mode), 16), QString::number(expected, 16));
}

void TestQorRoutines::drawArc_data()
{
    QTest::addColumn<float>("start");
    QTest::addColumn<float>("sweep");
    QTest::addColumn<QList<QPoint>>("points");
    // The arc goes in steps of 15 degrees with the end points added: the start, steps 0 to 90,
    // then the end. The first and last points therefore appear twice here. At 15 degrees x is 50 +
    // 50 * cos 15 = 98 and y is 63.
    QTest::newRow("quarter clockwise") << 0.0f << 90.0f
                                       << QList<QPoint>{{100, 50}, {100, 50}, {98, 63}, {93, 75}, {85, 85},
                                                        {75, 93},  {63, 98},  {50, 100}, {50, 100}};
    // The steps fall at 10, -5 and -20 degrees, and the end point at -30 closes the arc. As y
    // grows downwards, a negative sweep moves up.
    QTest::newRow("counter-clockwise") << 10.0f << -40.0f << QList<QPoint>{{99, 59}, {99, 59}, {100, 46}, {97, 33}, {93, 25}};
    QTest::newRow("sweep not a multiple of the step") << 0.0f << 33.3f
                                                      << QList<QPoint>{{100, 50}, {100, 50}, {98, 63}, {93, 75}, {92, 77}};
    QTest::newRow("no sweep draws nothing") << 45.0f << 0.0f << QList<QPoint>{};
}

void TestQorRoutines::drawArc()
{
    QFETCH(float, start);
    QFETCH(float, sweep);
    QFETCH(QList<QPoint>, points);
    PointPen pen;
    DrawArc(pen, 50, 50, 50, start, sweep);
    QCOMPARE(pen.points, points);
}

void TestQorRoutines::drawArcEndsForAnyAngle_data()
{
    QTest::addColumn<float>("start");
    QTest::addColumn<float>("sweep");
    // Start and end count as two points, the steps make up the rest. 3600090 degrees is 10000
    // turns and 90 degrees; cut to one turn and 90 degrees it is 450, which gives 450 / 15 + 1 =
    // 31 steps.
    QTest::addColumn<int>("points");
    // (-1, -1) means that the end point is not checked. The rows without points need it, since
    // last() must not be called on an empty list.
    QTest::addColumn<QPoint>("last");
    const float inf = std::numeric_limits<float>::infinity();
    // From 2^28 on, adding 15 to a float leaves it as it was: the loop once ran for ever. It
    // now stops after the steps the sweep holds (start, 7 steps, end).
    QTest::newRow("start at 2^28") << 268435456.0f << 90.0f << 9 << QPoint(-1, -1);
    QTest::newRow("largest float start") << std::numeric_limits<float>::max() << -30.0f << 5 << QPoint(-1, -1);
    // Turns past the second retrace the circle: left out, and the end is where it was.
    QTest::newRow("sweep of many turns") << 0.0f << 3600090.0f << 2 + 31 << QPoint(50, 100);
    QTest::newRow("NaN start") << std::numeric_limits<float>::quiet_NaN() << 90.0f << 0 << QPoint(-1, -1);
    QTest::newRow("infinite sweep") << 0.0f << inf << 0 << QPoint(-1, -1);
}

void TestQorRoutines::drawArcEndsForAnyAngle()
{
    QFETCH(float, start);
    QFETCH(float, sweep);
    QFETCH(int, points);
    QFETCH(QPoint, last);
    PointPen pen;
    DrawArc(pen, 50, 50, 50, start, sweep);
    QCOMPARE(pen.points.size(), points);
    for (const QPoint &p : pen.points)
        QVERIFY(std::abs(p.x() - 50) <= 50 && std::abs(p.y() - 50) <= 50);
    if (last != QPoint(-1, -1))
        QCOMPARE(pen.points.last(), last);
}

void TestQorRoutines::unsignedToInteger_data()
{
    QTest::addColumn<qint32>("value");
    QTest::addColumn<int>("expected"); // 100000: overflow
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("32767") << 32767 << 32767;
    // From 32768 on, 65536 is taken off: 65280 becomes -256 and 65535 becomes -1. Negative input
    // down to -32768 passes unchanged.
    QTest::newRow("32768") << 32768 << -32768;
    QTest::newRow("65280") << 65280 << -256;
    QTest::newRow("65535") << 65535 << -1;
    QTest::newRow("-32768") << -32768 << -32768;
    QTest::newRow("65536 overflows") << 65536 << 100000;
    QTest::newRow("-32769 overflows") << -32769 << 100000;
}

void TestQorRoutines::unsignedToInteger()
{
    QFETCH(qint32, value);
    QFETCH(int, expected);
    try {
        const qint16 got = UnsignedToInteger(value);
        QCOMPARE(int(got), expected);
    } catch (const QorError &e) {
        // Reached when the conversion raised an error, so a row that expects a number fails here.
        // An overflow row that raises nothing fails above, because no qint16 equals 100000.
        QCOMPARE(expected, 100000);
        QCOMPARE(e.number, 6);
    }
}

void TestQorRoutines::vertexChannelClampsBeforeScaling_data()
{
    QTest::addColumn<qint64>("channel");
    QTest::addColumn<int>("expected");
    // The channel is multiplied by 256 and kept as a signed 16-bit value: 255 * 256 = 65280 reads
    // as -256, while 127 * 256 = 32512 still fits.
    QTest::newRow("in range") << qint64(255) << -256;
    QTest::newRow("127") << qint64(127) << 32512;
    // A channel computed past 255 (a tall title band) stays a colour instead of overflowing.
    QTest::newRow("above 255") << qint64(300) << -256;
    QTest::newRow("below 0") << qint64(-4) << 0;
}

void TestQorRoutines::vertexChannelClampsBeforeScaling()
{
    QFETCH(qint64, channel);
    QFETCH(int, expected);
    QCOMPARE(int(VertexChannel(channel)), expected);
}

void TestQorRoutines::maxOfMinOfReturnTheSecondOnEqualArguments()
{
    QCOMPARE(MaxOf(3, 5), 5);
    QCOMPARE(MaxOf(5, 3), 5);
    QCOMPARE(MinOf(3, 5), 3);
    QCOMPARE(MinOf(5, 3), 3);
    // Equal values: b is returned, which shows in a signed zero.
    QVERIFY(std::signbit(MaxOf(0.0, -0.0)));
    QVERIFY(std::signbit(MinOf(0.0, -0.0)));
    QVERIFY(!std::signbit(MaxOf(-0.0, 0.0)));
    // A comparison with NaN is false, so the second argument comes back from both functions.
    QCOMPARE(MaxOf(qQNaN(), 1.0), 1.0);
    QCOMPARE(MinOf(qQNaN(), 1.0), 1.0);
}

void TestQorRoutines::transparentBlitKeepsKeyPixelsOfTheDestination()
{
    constexpr quint32 key = 0xFF0000; // pure blue
    QImage source = filled(4, 4, 0x00FF00);
    source.setPixel(1, 1, toQRgb(key));
    source.setPixel(2, 1, toQRgb(0xFF0001)); // near miss: copied
    QImage dest = filled(6, 6, 0x0000FF);
    // The source lands one pixel right and down: its key pixel (1, 1) belongs to (2, 2) of the
    // destination, and its near miss (2, 1) to (3, 2).
    TransparentBlit(dest, 1, 1, 4, 4, source, 0, 0, key);
    QCOMPARE(at(dest, 0, 0), 0x0000FFu); // outside the rectangle
    QCOMPARE(at(dest, 1, 1), 0x00FF00u);
    QCOMPARE(at(dest, 2, 2), 0x0000FFu); // key pixel: destination kept
    QCOMPARE(at(dest, 3, 2), 0xFF0001u);
    QCOMPARE(at(dest, 4, 4), 0x00FF00u);

    // A source made of nothing but the key colour must leave the whole destination as it was.
    const QImage before = filled(4, 4, 0x0000FF);
    QImage untouched = before;
    TransparentBlit(untouched, 0, 0, 4, 4, filled(4, 4, key), 0, 0, key);
    QCOMPARE(untouched, before);
}

void TestQorRoutines::isOldWindows_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("old");
    QTest::newRow("4.0") << QStringLiteral("4.0") << true;
    QTest::newRow("4.10") << QStringLiteral("4.10") << false;
    QTest::newRow("5.0") << QStringLiteral("5.0") << false;
    QTest::newRow("5.1") << QStringLiteral("5.1") << false;
    QTest::newRow("this platform") << QString() << false;
}

void TestQorRoutines::isOldWindows()
{
    QFETCH(QString, version);
    QFETCH(bool, old);
    // The lambda holds its own copy of the version, and the hook stays in place until it is set to
    // nullptr below.
    setWindowsVersionQuery([version] { return version; });
    QCOMPARE(IsOldWindows(), old);
    setWindowsVersionQuery(nullptr);
}

void TestQorRoutines::isOldWindowsQueriesAgainAfterAFailure()
{
    int calls = 0;
    QString answer;
    // calls and answer are captured by reference, so the hook must be removed before this function
    // returns.
    setWindowsVersionQuery([&] {
        ++calls;
        return answer;
    });
    // This first query yields no version and is not kept. The next one gets 4.0, and the third
    // call is answered without a query, which makes two in total.
    QVERIFY(!IsOldWindows());
    answer = QStringLiteral("4.0");
    QVERIFY(IsOldWindows());
    QVERIFY(IsOldWindows());
    QCOMPARE(calls, 2); // cached once it succeeded
    QCOMPARE(WindowsVersion(), QStringLiteral("4.0"));
    setWindowsVersionQuery(nullptr);
}

void TestQorRoutines::registerServerRefusesWhatItCannotTrust_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << QStringLiteral("/nonexistent/libnothing.so");
    QTest::newRow("relative name") << QStringLiteral("libqor_fixture_registration.so");
    QTest::newRow("no entry point") << QStringLiteral(QOR_FIXTURE_PLAIN);
}

void TestQorRoutines::registerServerRefusesWhatItCannotTrust()
{
    QFETCH(QString, path);
    QTemporaryDir dir;
    // The marker path lies in a new directory, so a file found there can only come from this row;
    // its absence shows that no entry point left its mark.
    qputenv("QOR_FIXTURE_MARKER", dir.filePath(QStringLiteral("marker")).toLocal8Bit());
    QVERIFY(!RegisterServer(path, 0));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("marker"))));
}

void TestQorRoutines::registerServerRunsTheChosenEntryPoint()
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("marker"));
    qputenv("QOR_FIXTURE_MARKER", marker.toLocal8Bit());
    // The second argument chooses the entry point: 0 registers, -1 unregisters. Both append to one
    // marker, which therefore also proves the order.
    QVERIFY(RegisterServer(QStringLiteral(QOR_FIXTURE_REGISTRATION), 0));
    QVERIFY(RegisterServer(QStringLiteral(QOR_FIXTURE_REGISTRATION), -1));
    QFile f(marker);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("register\nunregister\n"));
}

void TestQorRoutines::registerServerReturnsOnceItsThreadHasEnded()
{
    // A program that ends right after a registration must not leave the registration's thread
    // winding down, with its per-thread data still held.
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("marker"));
    qputenv("QOR_FIXTURE_MARKER", marker.toLocal8Bit());
    qputenv("QOR_FIXTURE_SLOW_THREAD_END", "1");
    // The result is kept and tested only after the variable is cleared; a failing QVERIFY first
    // would leave the slow thread end switched on for later tests.
    const bool registered = RegisterServer(QStringLiteral(QOR_FIXTURE_REGISTRATION), 0);
    qunsetenv("QOR_FIXTURE_SLOW_THREAD_END");
    QVERIFY(registered);
    QFile f(marker);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("register\nthread ended\n"));
}

void TestQorRoutines::registerServerGivesUpOnAHangingEntryPoint()
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("marker"));
    qputenv("QOR_FIXTURE_MARKER", marker.toLocal8Bit());
    qputenv("QOR_FIXTURE_HOLD", "1");
    QStringList messages;
    setMessageSink([&](const QString &text) { messages << text; });
    const int previous = registerServerTimeout();
    // In milliseconds. The fixture holds its entry point until it is released, so only this limit
    // lets RegisterServer return.
    setRegisterServerTimeout(300);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!RegisterServer(QStringLiteral(QOR_FIXTURE_REGISTRATION), 0));
    // Ten times the limit leaves room for a busy machine and still catches a call that waits for
    // the entry point.
    QVERIFY(clock.elapsed() < 3000);
    QCOMPARE(messages.size(), 1);
    setRegisterServerTimeout(previous);
    qunsetenv("QOR_FIXTURE_HOLD");
    setMessageSink(nullptr);

    // The library stayed loaded under its running entry point; let it finish.
    QLibrary library(QStringLiteral(QOR_FIXTURE_REGISTRATION));
    // Loading a library that is already in the process gives the same instance, so fixtureRelease
    // acts on the entry point that is still waiting.
    QVERIFY(library.load());
    const auto release = reinterpret_cast<void (*)()>(library.resolve("fixtureRelease"));
    QVERIFY(release);
    // Must be read before the release, after which the count may drop at once.
    QCOMPARE(pendingRegistrations(), 1);
    release();
    // The entry point finishes on another thread, so the marker and the count are polled rather
    // than read once.
    QTRY_VERIFY(QFile::exists(marker));
    // Once it returns, the library it ran in is freed.
    QTRY_COMPARE(pendingRegistrations(), 0);
}

// No widget is created here, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestQorRoutines)
#include "tst_qorroutines.moc"
