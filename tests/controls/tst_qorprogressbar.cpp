/*
 * Checks a progress bar control through its public face: range and event rules, caption text, the
 * exact pixels of its fill, the round form, and saving to and loading from a property bag. A
 * typical test takes a bar, set up by makeBar or by ReadProperties, drives it through setters, and
 * then compares getters, logged events or pixels of image(). Data-driven tests come in pairs, a
 * _data function with the rows and a slot that fetches them by column name. Pixel checks compute
 * the expected bar colour with shade and find caption glyphs by comparing two drawings. The
 * default locale is shared by the whole run, so a test that changes it has to put it back.
 */
#include "QorFactory.h"
#include "QorModuleApi.h"
#include "QorProgressBar.h"

#include <QLocale>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace QorXp;

using Action = std::function<void(QorProgressBar &)>;
// Makes the std::function type known to the meta-type system, through which a data table stores
// and fetches its Action column.
Q_DECLARE_METATYPE(Action)

namespace {

// Logs the bar's events; Change passes its argument by reference, which QSignalSpy cannot
// record. onChange may write through the argument as a handler can.
struct ProgressRecorder {
    // Entries stand in the order the signals arrive, so comparing the list also checks that
    // Complete or Reset comes before its Change.
    QStringList log;
    // Runs after the event is logged, so the log holds the value the bar sent and not what the
    // handler wrote over it. Left empty, it does nothing.
    std::function<void(double &)> onChange;

    // The handlers capture this recorder, while their connections last as long as the bar. The
    // recorder must therefore stay where it is, neither copied nor moved, for as long as the bar
    // can still raise events.
    explicit ProgressRecorder(QorProgressBar &bar)
    {
        QObject::connect(&bar, &QorProgressBar::Change, &bar, [this](double &v) {
            // Whole numbers are written without decimals, so 100.0 is logged as Change(100).
            log << QStringLiteral("Change(%1)").arg(v);
            if (onChange)
                onChange(v);
        });
        QObject::connect(&bar, &QorProgressBar::CompleteEvent, &bar, [this] { log << QStringLiteral("Complete"); });
        QObject::connect(&bar, &QorProgressBar::ResetEvent, &bar, [this] { log << QStringLiteral("Reset"); });
    }
};

// A new bar of the given size: 0 to 100, Value 50.
std::unique_ptr<QorProgressBar> makeBar(QSize size = QSize(200, 20))
{
    // The size is set before InitProperties, so the set-up already runs at the size under test.
    // The caller owns the bar.
    auto bar = std::make_unique<QorProgressBar>();
    bar->resize(size);
    bar->InitProperties();
    return bar;
}

// The setters hold Max above Min at each step, so equal bounds do not stay equal: setRange(bar, 5,
// 5, 5) ends at 5 to 6. Value goes last because it is clamped to the range in force when it is
// set; 1e15 set before its Max would end at 100.
void setRange(QorProgressBar &bar, double min, double max, double value)
{
    bar.setMin(min);
    bar.setMax(max);
    bar.setMin(min); // a Min above the old Max moved Max; the stored Max wins above
    bar.setValue(value);
}

// Runs of x (or y) along one row (or column) where the pixel has the given colour.
QString runs(const QImage &image, bool alongRow, int at, QRgb colour)
{
    // Gives the runs as text with both ends included, parted by spaces, such as "2-11 13-22", or
    // an empty string where the colour does not occur.
    QStringList out;
    const int n = alongRow ? image.width() : image.height();
    int start = -1;
    // Goes one step past the last pixel: that extra pass counts as a miss and closes a run that
    // reaches the edge of the image.
    for (int i = 0; i <= n; ++i) {
        // The bounds test must stay first, as it keeps the extra pass from reading a pixel outside
        // the image.
        const bool hit = i < n && (alongRow ? image.pixel(i, at) : image.pixel(at, i)) == colour;
        if (hit && start < 0)
            start = i;
        if (!hit && start >= 0) {
            // The run ended one pixel before this one: with pixels 2 to 99 matching, it is closed
            // at i = 100 as "2-99".
            out << QStringLiteral("%1-%2").arg(start).arg(i - 1);
            start = -1;
        }
    }
    return out.join(QLatin1Char(' '));
}

// Callers pass the depth into the bar as a negative n, for example -8 for row 10 of a flat bar or
// -y for row y of a round one. The result is a QRgb, so it compares directly with image().pixel().
QRgb shade(OleColor c, int n)
{
    return toQRgb(ShadeColor(c, n, 0));
}

// The bar as drawn without its caption; the caption is shown again afterwards.
QImage withoutCaption(QorProgressBar &bar)
{
    // ShowCaption ends up true whatever it was before, so this suits tests that want the caption
    // visible afterwards.
    bar.letShowCaption(false);
    // Keeps its own copy of the drawing, as the next setter makes the bar draw again.
    const QImage plain = bar.image();
    bar.letShowCaption(true);
    return plain;
}

// Pixels where two drawings differ: the caption's glyphs.
QList<QPoint> differing(const QImage &a, const QImage &b)
{
    // Both images must have the same size, since b is read at the coordinates of a. Points come
    // row by row from the top, so the first one need not be the leftmost; callers search for the
    // smallest x themselves.
    QList<QPoint> out;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                out << QPoint(x, y);
    return out;
}

} // namespace

// QTest finds the private slots by name and runs them in the order declared. A slot whose name
// with _data added also exists is run once per row of that table, so the two names must be changed
// together.
class TestQorProgressBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void createdByProgIdWithItsDefaults();
    void lateBoundMethodsRunTheMethodsNotTheEvents();
    void settersKeepTheRangeAndRaiseEvents_data();
    void settersKeepTheRangeAndRaiseEvents();
    void hugeAndInvalidBoundsKeepARange_data();
    void hugeAndInvalidBoundsKeepARange();
    void caption_data();
    void caption();
    void shareOfTheRange_data();
    void shareOfTheRange();
    void fillPositions_data();
    void fillPositions();
    void blockSizeByDirection_data();
    void blockSizeByDirection();
    void aHandlerWritingTheValueCannotDrawOutsideTheFrame();
    void extremeValuesDrawInsideTheControl_data();
    void extremeValuesDrawInsideTheControl();
    void twoColourCaption();
    void captionColourAndBlocksDrawOneColour();
    void showCaptionHidesOnlyTheBarCaption();
    void roundSector_data();
    void roundSector();
    void startAngleIsKeptAsSetAndDrawnWithinATurn_data();
    void startAngleIsKeptAsSetAndDrawnWithinATurn();
    void roundCaptionColours_data();
    void roundCaptionColours();
    void roundTypeIsSquare();
    void directionFollowsTheType_data();
    void directionFollowsTheType();
    void buffersAreRebuiltOnlyWhenTheirLookChanges();
    void readOrderRepairsTheRange();
    void bagRoundTrip();
    void captionColourFromTheBagLeavesTheStoredFlag();
    void useDefaultPropertiesRestoresEverything();
    void unreadableBagValueStillLeavesADrawnBar();
    void letsNotifyTheContainer();
};

void TestQorProgressBar::initTestCase()
{
    // Captions follow the default locale. Fixing it to C gives a decimal point on any machine,
    // which the expected texts rely on.
    QLocale::setDefault(QLocale::c());
}

void TestQorProgressBar::createdByProgIdWithItsDefaults()
{
    // The caller owns the object that the factory returns, hence the unique_ptr.
    std::unique_ptr<QObject> object(createObject(QStringLiteral("QorXpBasics.QorProgressBar")));
    // The cast gives null for an object of another class, and the check below ends the test before
    // that null is used.
    auto *bar = qobject_cast<QorProgressBar *>(object.get());
    QVERIFY(bar);
    // Read before InitProperties, so the starting size does not depend on the property set-up.
    QCOMPARE(bar->size(), QSize(320, 25));
    bar->InitProperties();
    QCOMPARE(bar->Min(), 0.0);
    QCOMPARE(bar->Max(), 100.0);
    QCOMPARE(bar->Value(), 50.0);
    QCOMPARE(bar->BarColor(), 0xC57A1Fu);
    QCOMPARE(bar->BackColor(), 0xEDF2F2u);
    QCOMPARE(bar->CaptionAlignment(), 37);
    QCOMPARE(bar->CaptionMask(), QStringLiteral("%Val"));
    QVERIFY(bar->ShowCaption());
    QVERIFY(bar->SmoothScrolling());
    QVERIFY(!bar->UseCaptionColor());
    // With the default type, %Val becomes the share of the range in whole percent: 50 in 0 to 100
    // gives "50%".
    QCOMPARE(bar->Caption(), QStringLiteral("50%"));
    // The default member is Value.
    QCOMPARE(QString::fromLatin1(bar->metaObject()->userProperty().name()), QStringLiteral("Value"));
}

// Complete and Reset have matching events, so an id bound to the event would raise a signal and
// leave Value alone. Checking Value after each call shows that the method itself ran: 50 goes to
// 100, then to 0, then to 1.
void TestQorProgressBar::lateBoundMethodsRunTheMethodsNotTheEvents()
{
    auto bar = makeBar();
    ProgressRecorder rec(*bar);
    QVariantList none;
    QCOMPARE(invokeDispatch(bar.get(), 0x6003001B, Method, none), qint32(S_OK_)); // Complete
    QCOMPARE(bar->Value(), 100.0);
    QCOMPARE(invokeDispatch(bar.get(), 0x6003001A, Method, none), qint32(S_OK_)); // Reset
    QCOMPARE(bar->Value(), 0.0);
    QCOMPARE(invokeDispatch(bar.get(), 0x60030018, Method, none), qint32(S_OK_)); // Inc
    QCOMPARE(bar->Value(), 1.0);
    // Reaching an end of the range raises Complete or Reset ahead of Change, while the step from 0
    // to 1 raises Change alone.
    QCOMPARE(rec.log, QStringList({"Complete", "Change(100)", "Reset", "Change(0)", "Change(1)"}));
    QVariant caption;
    QCOMPARE(invokeDispatch(bar.get(), 0x68030000, Get, none, &caption), qint32(S_OK_));
    QCOMPARE(caption.toString(), QStringLiteral("1%"));
    // Needs a named list, as the call writes the stored value back into its first entry.
    QVariantList value{150.0};
    QCOMPARE(invokeDispatch(bar.get(), 0x68030008, Let, value), qint32(S_OK_));
    QCOMPARE(value.first().toDouble(), 100.0); // the clamped value goes back to the caller
}

// The rows pin three rules. Value is clamped into the range; landing on Max raises Complete and
// landing on Min raises Reset, each followed by Change; and a bound that meets or passes the other
// moves Max to one above Min.
void TestQorProgressBar::settersKeepTheRangeAndRaiseEvents_data()
{
    QTest::addColumn<QString>("actions"); // run in turn from 0 / 100 / 50; only the last one's events are kept
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("value");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("Value above Max") << "Value=150" << 0.0 << 100.0 << 100.0 << QStringList{"Complete", "Change(100)"};
    QTest::newRow("Value below Min") << "Value=-5" << 0.0 << 100.0 << 0.0 << QStringList{"Reset", "Change(0)"};
    // Setting the value already held still raises Change; it is not skipped as a repeat.
    QTest::newRow("same Value again") << "Value=50" << 0.0 << 100.0 << 50.0 << QStringList{"Change(50)"};
    // 101 is clamped back to 100, which counts as landing on Max again, so Complete is raised
    // although the value stays the same.
    QTest::newRow("Inc at Max") << "Value=100;Inc" << 0.0 << 100.0 << 100.0 << QStringList{"Complete", "Change(100)"};
    QTest::newRow("Dec at Min") << "Value=0;Dec" << 0.0 << 100.0 << 0.0 << QStringList{"Reset", "Change(0)"};
    QTest::newRow("Inc") << "Inc" << 0.0 << 100.0 << 51.0 << QStringList{"Change(51)"};
    QTest::newRow("Complete from 20") << "Value=20;Complete" << 0.0 << 100.0 << 100.0 << QStringList{"Complete", "Change(100)"};
    QTest::newRow("Reset") << "Reset" << 0.0 << 100.0 << 0.0 << QStringList{"Reset", "Change(0)"};
    // Max may not equal Min, so 0 to 0 opens to 0 to 1. The old Value 50 is then clamped to 1,
    // which is Max, hence Complete.
    QTest::newRow("Max 0 with Min 0") << "Max=0" << 0.0 << 1.0 << 1.0 << QStringList{"Complete", "Change(1)"};
    QTest::newRow("Max below Value") << "Max=30" << 0.0 << 30.0 << 30.0 << QStringList{"Complete", "Change(30)"};
    // A new bound sets Value again within the new range, so Change is raised even though 50 stays
    // 50.
    QTest::newRow("Max above Value") << "Max=200" << 0.0 << 200.0 << 50.0 << QStringList{"Change(50)"};
    // Min wins over the old Max of 100, which moves to 201. Value is pulled up from 50 to 200, the
    // new Min, hence Reset.
    QTest::newRow("Min above Max") << "Min=200" << 200.0 << 201.0 << 200.0 << QStringList{"Reset", "Change(200)"};
    QTest::newRow("Min equal to Max") << "Min=100" << 100.0 << 101.0 << 100.0 << QStringList{"Reset", "Change(100)"};
    QTest::newRow("negative Min") << "Min=-10" << -10.0 << 100.0 << 50.0 << QStringList{"Change(50)"};
    // With Min at -10, the same Max is opened to -9, and Value 50 drops to it. The events of the
    // first step are cleared before the second runs.
    QTest::newRow("Max onto a negative Min") << "Min=-10;Max=-10" << -10.0 << -9.0 << -9.0
                                             << QStringList{"Complete", "Change(-9)"};
    // Setters that alter the caption's text or font raise Change as well, with Value untouched; a
    // colour, as in the last row, does not.
    QTest::newRow("CaptionMask") << "CaptionMask=x" << 0.0 << 100.0 << 50.0 << QStringList{"Change(50)"};
    QTest::newRow("CaptionType") << "CaptionType=1" << 0.0 << 100.0 << 50.0 << QStringList{"Change(50)"};
    QTest::newRow("Font") << "Font" << 0.0 << 100.0 << 50.0 << QStringList{"Change(50)"};
    QTest::newRow("BarColor raises nothing") << "BarColor=255" << 0.0 << 100.0 << 50.0 << QStringList{};
}

void TestQorProgressBar::settersKeepTheRangeAndRaiseEvents()
{
    QFETCH(QString, actions);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, value);
    QFETCH(QStringList, events);
    auto bar = makeBar();
    ProgressRecorder rec(*bar);
    for (const QString &action : actions.split(QLatin1Char(';'))) {
        // Clearing before each action leaves the events of the last one, which is what the events
        // column lists.
        rec.log.clear();
        const QString name = action.section(QLatin1Char('='), 0, 0);
        const QString arg = action.section(QLatin1Char('='), 1);
        // Method names, the font and the text mask are handled by name; any other name goes to
        // setProperty as a number. That returns false for a name that is not a property, so a
        // misspelt row fails and reports the name.
        if (name == QLatin1String("Inc"))
            bar->Inc();
        else if (name == QLatin1String("Dec"))
            bar->Dec();
        else if (name == QLatin1String("Complete"))
            bar->Complete();
        else if (name == QLatin1String("Reset"))
            bar->Reset();
        else if (name == QLatin1String("Font"))
            bar->setFont_(QFont(QStringLiteral("DejaVu Sans"), 12));
        else if (name == QLatin1String("CaptionMask"))
            bar->letCaptionMask(arg);
        else
            QVERIFY2(bar->setProperty(name.toLatin1(), arg.toDouble()), qPrintable(name));
    }
    QCOMPARE(bar->Min(), min);
    QCOMPARE(bar->Max(), max);
    QCOMPARE(bar->Value(), value);
    QCOMPARE(rec.log, events);
}

void TestQorProgressBar::hugeAndInvalidBoundsKeepARange_data()
{
    // Semicolons part the steps. Those before the last carry their own value, and the last is a
    // bare name that receives the bound column: "Min=1e300;Max" sets Min first and then sets Max
    // to bound.
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("bound");
    QTest::addColumn<double>("min"); // what the bar then holds
    QTest::addColumn<double>("max");
    // One more than these is the same double: the range must still open (it once recursed without end).
    QTest::newRow("Min too large for a step of one") << "Min" << 8.2e112 << 8.2e112 << std::nextafter(8.2e112, 1e300);
    // The second argument of nextafter gives just the direction, here upward; the result is the
    // very next double above 1e300.
    QTest::newRow("Max onto a huge Min") << "Min=1e300;Max" << 1e300 << 1e300 << std::nextafter(1e300, 1e308);
    // The next step above the largest finite double is infinity, so the range opens onto an
    // infinite Max.
    QTest::newRow("largest Min") << "Min" << std::numeric_limits<double>::max() << std::numeric_limits<double>::max()
                                 << std::numeric_limits<double>::infinity();
    // NaN compares false with everything, so it could neither be clamped nor ordered against the
    // other bound. The default range of 0 to 100 stays in place.
    QTest::newRow("NaN Min is refused") << "Min" << std::nan("") << 0.0 << 100.0;
    QTest::newRow("NaN Max is refused") << "Max" << std::nan("") << 0.0 << 100.0;
}

void TestQorProgressBar::hugeAndInvalidBoundsKeepARange()
{
    QFETCH(QString, name);
    QFETCH(double, bound);
    QFETCH(double, min);
    QFETCH(double, max);
    auto bar = makeBar();
    // The count of semicolons equals the number of steps before the last. "Min=1e300;Max" has one,
    // so the loop sets Min; a plain "Min" has none and the loop does not run.
    for (const QString &before : name.split(QLatin1Char(';')).mid(0, name.count(QLatin1Char(';'))))
        QVERIFY(bar->setProperty(before.section(QLatin1Char('='), 0, 0).toLatin1(),
                                 before.section(QLatin1Char('='), 1).toDouble()));
    QVERIFY(bar->setProperty(name.section(QLatin1Char(';'), -1).toLatin1(), bound));
    QCOMPARE(bar->Min(), min);
    QCOMPARE(bar->Max(), max);
    // QCOMPARE on doubles allows a small relative difference, so it cannot tell a bound from its
    // nearest neighbour. This strict comparison is what proves that the range is open.
    QVERIFY(bar->Max() > bar->Min());
    QVERIFY(!bar->Caption().isEmpty());
}

void TestQorProgressBar::caption_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("caption");
    const QString c = QStringLiteral("C");
    // Type 3 writes Value and Max as whole numbers, so 50.7 gives 50/100. The placeholders match
    // in any letter case.
    QTest::newRow("steps, any case") << "Step %val of %MAX" << 3 << 0.0 << 100.0 << 50.7 << c << "Step 50/100 of 100";
    QTest::newRow("percent in the mask") << "Step %val of %MAX" << 0 << 0.0 << 100.0 << 50.7 << c << "Step 50% of 100";
    QTest::newRow("percent with decimals") << "%Val" << 1 << 0.0 << 100.0 << 33.7 << c << "33.70%";
    QTest::newRow("decimal comma") << "%Val" << 1 << 0.0 << 100.0 << 33.7 << "fr_FR" << "33,70%";
    QTest::newRow("value with a comma") << "%Val" << 2 << 0.0 << 100.0 << 50.25 << "fr_FR" << "50,25";
    // 57 / 100 * 100 comes out just under 57 in doubles and would be cut to 56%. Multiplying first
    // gives 5700 / 100, exactly 57.
    QTest::newRow("product before division") << "%Val" << 0 << 0.0 << 100.0 << 57.0 << c << "57%";
    QTest::newRow("value") << "%Val" << 2 << 0.0 << 100.0 << 50.25 << c << "50.25";
    // An unknown type puts nothing in place of %Val; the rest of the mask is kept, as the next row
    // shows.
    QTest::newRow("unknown type") << "%Val" << 7 << 0.0 << 100.0 << 50.0 << c << "";
    QTest::newRow("unknown type keeps the text") << "[%Val]" << 7 << 0.0 << 100.0 << 50.0 << c << "[]";
    QTest::newRow("all three") << "%Min..%Max: %Val" << 3 << 0.0 << 100.0 << 99.99 << c << "0..100: 99/100";
    QTest::newRow("thirds") << "%Val" << 0 << 0.0 << 3.0 << 1.0 << c << "33%";
    QTest::newRow("thirds with decimals") << "%Val" << 1 << 0.0 << 3.0 << 1.0 << c << "33.33%";
    // The percentage counts from Min and not from zero: -5 in -10 to 0 is 5 of 10, so 50%.
    QTest::newRow("negative range, percent") << "%Val" << 0 << -10.0 << 0.0 << -5.0 << c << "50%";
    QTest::newRow("negative range, decimals") << "%Val" << 1 << -10.0 << 0.0 << -5.0 << c << "50.00%";
    QTest::newRow("negative range, at Min") << "%Val" << 0 << -10.0 << 0.0 << -10.0 << c << "0%";
    QTest::newRow("negative range, at Max") << "%Val" << 0 << -10.0 << 0.0 << 0.0 << c << "100%";
    // Whole steps round down and not towards zero, so -5.5 becomes -6. For positive values the two
    // agree, as with 99.99 giving 99 above.
    QTest::newRow("negative range, steps") << "%Min %Val" << 3 << -10.0 << 0.0 << -5.5 << c << "-10 -6/0";
    QTest::newRow("Min from 20") << "%Val" << 0 << 20.0 << 120.0 << 70.0 << c << "50%";
    // Equal bounds open to 5 to 6 before the caption is made, so %Max shows 6, and Value, still at
    // Min, shows 0%.
    QTest::newRow("Min = Max") << "%Min %Max %Val" << 0 << 5.0 << 5.0 << 5.0 << c << "5 6 0%";
    QTest::newRow("Value above the range") << "%Val" << 0 << 0.0 << 100.0 << 250.0 << c << "100%";
    QTest::newRow("Value below the range") << "%Val" << 1 << 10.0 << 20.0 << -250.0 << c << "0.00%";
    // 1e15 needs sixteen digits when written out, one more than the fifteen allowed, so it takes
    // the exponent form.
    QTest::newRow("fifteen digits") << "%Val" << 2 << 0.0 << 1e16 << 1e15 << c << "1E+15";
    // A locale that groups thousands must not put commas into the number.
    QTest::newRow("no grouping") << "%Val" << 2 << 0.0 << 1e7 << 1234567.0 << "en_US" << "1234567";
}

void TestQorProgressBar::caption()
{
    QFETCH(QString, mask);
    QFETCH(int, type);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, value);
    QFETCH(QString, locale);
    QFETCH(QString, caption);
    QLocale::setDefault(QLocale(locale));
    auto bar = makeBar();
    bar->letCaptionMask(mask);
    bar->letCaptionType(type);
    setRange(*bar, min, max, value);
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(bar->Caption(), caption);
    // Both ways of reading the caption must give the same text.
    QCOMPARE(bar->captionText(), caption);
    // Later tests compare caption text under the C locale.
    QLocale::setDefault(QLocale::c());
}

// The expected share is (value - min) / (max - min), held between 0 and 1. For -25 in -30 to -10
// that is 5 / 20 = 0.25.
void TestQorProgressBar::shareOfTheRange_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("share");
    QTest::newRow("half") << 0.0 << 100.0 << 50.0 << 0.5;
    QTest::newRow("negative Min") << -10.0 << 0.0 << -5.0 << 0.5;
    QTest::newRow("both negative") << -30.0 << -10.0 << -25.0 << 0.25;
    QTest::newRow("Min above 0") << 50.0 << 150.0 << 75.0 << 0.25;
    // The range opens to 7 to 8, so the division is 0 / 1 and never 0 / 0.
    QTest::newRow("Min = Max") << 7.0 << 7.0 << 7.0 << 0.0;
    QTest::newRow("above") << 0.0 << 100.0 << 1000.0 << 1.0;
    QTest::newRow("below") << 0.0 << 100.0 << -1000.0 << 0.0;
}

void TestQorProgressBar::shareOfTheRange()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, value);
    QFETCH(double, share);
    auto bar = makeBar();
    setRange(*bar, min, max, value);
    QCOMPARE(bar->share(), share);
    // Holds for the row with equal bounds too, since setRange goes through the setters that keep
    // the range open.
    QVERIFY(bar->Min() < bar->Max());
    QVERIFY(bar->Min() <= bar->Value() && bar->Value() <= bar->Max());
}

// In a 200 pixel control the fill may use columns 2 to 197, which is 196 pixels, so half of it is
// 98 pixels, 2 to 99. Blocks of 10 with a gap of 1 start at 2, 13, 24 and so on; the eighteenth
// starts at 189 and is cut at 197.
void TestQorProgressBar::fillPositions_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("direction");
    QTest::addColumn<bool>("smooth");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    const QSize wide(200, 20), tall(20, 100);
    QTest::newRow("smooth half") << wide << 0 << true << 0.0 << 50.0 << 1 << "2-99" << "2-99";
    QTest::newRow("smooth full") << wide << 0 << true << 0.0 << 100.0 << 1 << "2-197" << "2-197";
    QTest::newRow("smooth empty") << wide << 0 << true << 0.0 << 0.0 << 0 << "" << "";
    QTest::newRow("smooth half, negative Min") << wide << 0 << true << -100.0 << -50.0 << 1 << "2-99" << "2-99";
    QTest::newRow("smooth left half") << wide << 1 << true << 0.0 << 50.0 << 1 << "100-197" << "100-197";
    QTest::newRow("blocks full") << wide << 0 << false << 0.0 << 100.0 << 18 << "2-11" << "189-197";
    QTest::newRow("blocks half") << wide << 0 << false << 0.0 << 50.0 << 9 << "2-11" << "90-99";
    QTest::newRow("blocks half, negative Min") << wide << 0 << false << -100.0 << -50.0 << 9 << "2-11" << "90-99";
    QTest::newRow("blocks empty") << wide << 0 << false << 0.0 << 0.0 << 0 << "" << "";
    // Filling leftward or upward shows one block even at an empty value, while rightward and
    // downward show none.
    QTest::newRow("blocks left, empty") << wide << 1 << false << 0.0 << 0.0 << 1 << "186-195" << "186-195";
    QTest::newRow("blocks left, half") << wide << 1 << false << 0.0 << 50.0 << 9 << "98-107" << "186-195";
    // Blocks go leftward from 186 in steps of 11, so the eighteenth would start at -1. It is cut
    // at the frame, which leaves 2 to 8.
    QTest::newRow("blocks left, full stays inside") << wide << 1 << false << 0.0 << 100.0 << 18 << "2-8" << "186-195";
    // At a height of 100 the blocks are 4 long with a gap of 1, so nineteen of them start at 2, 7
    // and so on up to 92.
    QTest::newRow("blocks down, full") << tall << 3 << false << 0.0 << 100.0 << 19 << "2-5" << "92-95";
    QTest::newRow("blocks down, empty") << tall << 3 << false << 0.0 << 0.0 << 0 << "" << "";
    QTest::newRow("blocks up, empty") << tall << 2 << false << 0.0 << 0.0 << 1 << "92-95" << "92-95";
    QTest::newRow("blocks up, full stays inside") << tall << 2 << false << 0.0 << 100.0 << 19 << "2-5" << "92-95";
}

void TestQorProgressBar::fillPositions()
{
    QFETCH(QSize, size);
    QFETCH(int, direction);
    QFETCH(bool, smooth);
    QFETCH(double, min);
    QFETCH(double, value);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    auto bar = makeBar(size);
    bar->letShowCaption(false);
    bar->letSmoothScrolling(smooth);
    bar->letDirection(direction);
    // Max is always 100 above min, so a row's value less its min is the percentage filled.
    setRange(*bar, min, min + 100, value);
    const bool horizontal = direction <= 1;
    // Across the middle of the fill: the bar template's colour there.
    const int at = 10;
    // The shade changes across the bar's thickness and not along its length, so one colour
    // identifies the fill over the whole scan. At 10 that is -8 for a horizontal bar and -9 for a
    // vertical one.
    const QRgb fill = horizontal ? shade(bar->BarColor(), -(at - 2)) : shade(bar->BarColor(), -(at - 2 + 1));
    // Splitting an empty string would otherwise give one empty part, and an undrawn fill would
    // count as one run.
    const QStringList found = runs(bar->image(), horizontal, at, fill).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QCOMPARE(found.size(), count);
    if (count == 0)
        return;
    // Left and Up fill from the far end: their first block in drawing order is the last on screen.
    QCOMPARE(found.first(), first);
    QCOMPARE(found.last(), last);
    // The frame is never painted over.
    QCOMPARE(fromQRgb(bar->image().pixel(0, 10)), ShadeColor(bar->BackColor(), 0.6, 2));
}

// The block size depends on the length along the fill and on the axis: the same 20 by 20 control
// gives 4 to the right but 3 upward. The sizes 10 and 4 found here for 200 wide and 100 tall are
// the ones behind the runs in fillPositions.
void TestQorProgressBar::blockSizeByDirection_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("block");
    QTest::newRow("wide") << QSize(200, 20) << 0 << 10;
    QTest::newRow("middle") << QSize(60, 20) << 1 << 6;
    QTest::newRow("narrow right") << QSize(20, 20) << 0 << 4;
    QTest::newRow("low up") << QSize(20, 20) << 2 << 3;
    QTest::newRow("tall down") << QSize(20, 100) << 3 << 4;
    QTest::newRow("middle down") << QSize(20, 64) << 3 << 6;
}

void TestQorProgressBar::blockSizeByDirection()
{
    QFETCH(QSize, size);
    QFETCH(int, direction);
    QFETCH(int, block);
    auto bar = makeBar(size);
    bar->letDirection(direction);
    QCOMPARE(bar->blockSize(), block);
}

void TestQorProgressBar::aHandlerWritingTheValueCannotDrawOutsideTheFrame()
{
    auto bar = makeBar();
    bar->letShowCaption(false);
    ProgressRecorder rec(*bar);
    // The handler writes after the setter has clamped, so its value escapes the range check.
    rec.onChange = [](double &v) { v = 500; };
    bar->setValue(60);
    QCOMPARE(bar->Value(), 500.0); // the handler's value is stored as it is
    // The share is limited again when it is worked out, which is what keeps the fill and the
    // percentage in bounds for a stored 500.
    QCOMPARE(bar->share(), 1.0);
    // Asks for a drawing from the 500 the handler left behind, not from the 60 that was set.
    bar->Refresh();
    QCOMPARE(runs(bar->image(), true, 10, shade(bar->BarColor(), -8)), QStringLiteral("2-197"));
    QCOMPARE(bar->Caption(), QStringLiteral("100%"));
}

void TestQorProgressBar::extremeValuesDrawInsideTheControl_data()
{
    QTest::addColumn<QVariantMap>("design");
    QTest::addColumn<Action>("then");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("fill"); // runs of the bar colour along row 10
    // For rows where loading the design is already the whole case.
    const Action nothing = [](QorProgressBar &) {};
    // Max less Min is beyond a double: the share once came out NaN and the line routine ran
    // from INT_MIN without end.
    const QVariantMap wide{{"Min", -1e308}, {"Max", 1e308}};
    const auto at = [&](double value) {
        QVariantMap m = wide;
        m.insert(QStringLiteral("Value"), value);
        return m;
    };
    // 1e308 less -1e308 is infinite as a double, and dividing by that loses the share. These rows
    // need the right answer at both ends and in the middle.
    QTest::newRow("range wider than a double, at Max") << at(1e308) << nothing << "100%" << "2-197";
    QTest::newRow("range wider than a double, halfway") << at(0) << nothing << "50%" << "2-99";
    QTest::newRow("range wider than a double, at Min") << at(-1e308) << nothing << "0%" << "";
    QVariantMap decimals = at(0);
    decimals.insert(QStringLiteral("CaptionType"), 1);
    QTest::newRow("range wider than a double, decimals") << decimals << nothing << "50.00%" << "2-99";
    // Value treats NaN differently from the bounds: they refuse it and keep what they had, while
    // Value falls back to Min.
    QTest::newRow("late-bound NaN takes Min") << QVariantMap() << Action([](QorProgressBar &b) {
        QVERIFY(b.setProperty("Value", std::nan("")));
        QCOMPARE(b.Value(), 0.0);
    }) << "0%" << "";
    QTest::newRow("NaN written by a Change handler") << QVariantMap() << Action([](QorProgressBar &b) {
        // The connection ends after its first call, so one Change stores NaN and later ones are
        // left alone.
        QObject::connect(&b, &QorProgressBar::Change, &b, [](double &v) { v = std::nan(""); }, Qt::SingleShotConnection);
        b.setValue(70);
        // NaN is not equal even to itself, so a plain comparison could not check for it.
        QVERIFY(std::isnan(b.Value()));
        b.Refresh();
    }) << "0%" << "";
    // An infinite Max is accepted, and a Value equal to it must count as full, although infinity
    // divided by infinity has no value.
    QTest::newRow("late-bound infinite Max") << QVariantMap() << Action([](QorProgressBar &b) {
        QVERIFY(b.setProperty("Max", std::numeric_limits<double>::infinity()));
        b.setValue(std::numeric_limits<double>::infinity());
    }) << "100%" << "2-197";
    QTest::newRow("caption moved past every edge") << QVariantMap() << Action([](QorProgressBar &b) {
        b.letCaptionOffsetX(std::numeric_limits<qint32>::max());
        b.letCaptionOffsetY(std::numeric_limits<qint32>::min());
        // With the caption pushed wholly outside, drawings with and without it must be identical;
        // a wrapped offset would bring glyphs back into view.
        QCOMPARE(differing(b.image(), withoutCaption(b)), QList<QPoint>());
    }) << "50%" << "2-99";
}

void TestQorProgressBar::extremeValuesDrawInsideTheControl()
{
    QFETCH(QVariantMap, design);
    QFETCH(Action, then);
    QFETCH(QString, caption);
    QFETCH(QString, fill);
    QorProgressBar bar;
    bar.resize(200, 20);
    QorMemoryPropertyBag bag;
    // Properties missing from the bag take their defaults, so a row with an empty design starts at
    // 0 to 100 with Value 50.
    for (auto it = design.cbegin(); it != design.cend(); ++it)
        bag.insert(it.key(), it.value());
    bar.ReadProperties(bag);
    then(bar);
    QCOMPARE(bar.Caption(), caption);
    // Comparisons with NaN are false, so this also fails if the share is not a number.
    QVERIFY(bar.share() >= 0 && bar.share() <= 1);
    // The caption crosses row 10 and would break the fill into several runs, so the row is read
    // from a drawing without it.
    const QImage plain = withoutCaption(bar);
    QCOMPARE(runs(plain, true, 10, shade(bar.BarColor(), -8)), fill);
    // The frame stands whatever the values.
    QCOMPARE(fromQRgb(plain.pixel(0, 10)), ShadeColor(bar.BackColor(), 0.6, 2));
    QCOMPARE(fromQRgb(plain.pixel(199, 10)), ShadeColor(bar.BackColor(), 0.6, 2));
}

void TestQorProgressBar::twoColourCaption()
{
    auto bar = makeBar();
    // A wide text, so that the centred caption lies on both sides of the fill's edge.
    bar->letCaptionMask(QStringLiteral("MMMMMMMM"));
    const QImage plain = withoutCaption(*bar);
    const QList<QPoint> glyphs = differing(plain, bar->image());
    QVERIFY(!glyphs.isEmpty());
    int leftmost = 1000, over = 0, beside = 0;
    for (const QPoint &g : glyphs) {
        leftmost = std::min(leftmost, g.x());
        const quint32 colour = fromQRgb(bar->image().pixel(g));
        // The caption changes colour at x = 98, while the fill at Value 50 runs to 99, so this
        // limit is not the one in fillPositions. Glyphs over the fill take the background colour
        // and those beside it the bar colour.
        if (g.x() < 98) {
            QCOMPARE(colour, bar->BackColor());
            ++over;
        } else {
            QCOMPARE(colour, bar->BarColor());
            ++beside;
        }
    }
    QVERIFY(over > 0 && beside > 0); // the centred caption is cut by the fill's edge

    bar->letCaptionOffsetX(10);
    int shifted = 1000;
    for (const QPoint &g : differing(plain, bar->image()))
        shifted = std::min(shifted, g.x());
    // The two-colour caption moves by exactly the offset given.
    QCOMPARE(shifted, leftmost + 10);

    // Setting the colour also turns UseCaptionColor on, which switches the caption to a single
    // colour.
    bar->letCaptionColor(0x0000FF);
    QVERIFY(bar->UseCaptionColor());
    int single = 1000;
    for (const QPoint &g : differing(plain, bar->image())) {
        single = std::min(single, g.x());
        QCOMPARE(fromQRgb(bar->image().pixel(g)), 0x0000FFu);
    }
    QCOMPARE(single, leftmost); // one colour ignores the offsets
}

void TestQorProgressBar::captionColourAndBlocksDrawOneColour()
{
    auto bar = makeBar();
    // Drawing in blocks is enough to give a single-colour caption; UseCaptionColor is never set
    // here.
    bar->letSmoothScrolling(false);
    bar->letCaptionMask(QStringLiteral("MMMMMMMM"));
    const QImage plain = withoutCaption(*bar);
    const QList<QPoint> glyphs = differing(plain, bar->image());
    QVERIFY(!glyphs.isEmpty());
    for (const QPoint &g : glyphs)
        QCOMPARE(fromQRgb(bar->image().pixel(g)), 0u); // CaptionColor, black by default
}

void TestQorProgressBar::showCaptionHidesOnlyTheBarCaption()
{
    for (int type : {0, 1}) {
        auto bar = makeBar(QSize(100, 100));
        bar->letProgressType(type);
        bar->letCaptionMask(QStringLiteral("MMMM"));
        bar->letShowCaption(false);
        const QImage hidden = bar->image();
        bar->letCaptionMask(QString());
        // The first drawing has text with ShowCaption off, the second has no text at all. They
        // match on the flat type, where the flag hides the caption, and differ on the round type,
        // which draws it regardless.
        QCOMPARE(differing(hidden, bar->image()).isEmpty(), type == 0);
    }
}

// Angles start at 3 o'clock and grow clockwise, so a quarter from 0 covers the lower right and a
// start of 90 moves it to the lower left. The fifth point also lies in the lower right and so goes
// with the first.
void TestQorProgressBar::roundSector_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("startAngle");
    QTest::addColumn<double>("min");
    QTest::addColumn<QString>("shaded"); // which of the four quarter points show the bar
    // Quarter points: lower right, upper right, upper left, lower left; then a point near the
    // rim right of W - 4, which the bar shading covers too.
    QTest::newRow("quarter clockwise") << 25.0 << 4 << 0 << 0.0 << "10001";
    QTest::newRow("quarter counter-clockwise") << 25.0 << 5 << 0 << 0.0 << "01000";
    QTest::newRow("half clockwise") << 50.0 << 4 << 0 << 0.0 << "10011";
    QTest::newRow("full") << 100.0 << 4 << 0 << 0.0 << "11111";
    QTest::newRow("empty") << 0.0 << 4 << 0 << 0.0 << "00000";
    QTest::newRow("from 6 o'clock") << 25.0 << 4 << 90 << 0.0 << "00010";
    // The share is counted from Min: -50 in -100 to 0 is half, which shades the same points as 50
    // in 0 to 100.
    QTest::newRow("negative Min stays within one turn") << -50.0 << 4 << 0 << -100.0 << "10011";
}

void TestQorProgressBar::roundSector()
{
    QFETCH(double, value);
    QFETCH(int, direction);
    QFETCH(int, startAngle);
    QFETCH(double, min);
    QFETCH(QString, shaded);
    auto bar = makeBar(QSize(100, 100));
    bar->letProgressType(1);
    // Must come after the type: changing the type resets the direction, and 4 and 5 are taken by
    // the round type alone.
    bar->letDirection(direction);
    bar->letStartAngle(startAngle);
    // ShowCaption has no effect on the round type, so an empty mask is what keeps glyphs off the
    // sampled points.
    bar->letCaptionMask(QString());
    setRange(*bar, min, min + 100, value);
    const QPoint points[5] = {{70, 70}, {70, 30}, {30, 30}, {30, 70}, {97, 55}};
    QString found;
    for (const QPoint &p : points)
        found += bar->image().pixel(p) == shade(bar->BarColor(), -p.y()) ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(found, shaded);
}

void TestQorProgressBar::startAngleIsKeptAsSetAndDrawnWithinATurn_data()
{
    QTest::addColumn<bool>("stored"); // from a stored design, or let through late binding
    QTest::addColumn<qint32>("angle");
    QTest::addColumn<qint32>("drawnAt");
    // From 2^28 on, a float angle stepped by 15 no longer moved: the arc never ended.
    const qint32 sixOClock = 745654 * 360 + 90; // 268,435,530, past 2^28
    QTest::newRow("stored past 2^28") << true << sixOClock << 90;
    QTest::newRow("let past 2^28") << false << sixOClock << 90;
    // The remainder after whole turns is what gets drawn: 2147483647 is 5965232 turns and 127
    // degrees.
    QTest::newRow("largest Long") << false << std::numeric_limits<qint32>::max() << 127;
    QTest::newRow("smallest Long") << true << std::numeric_limits<qint32>::min() << -128;
    QTest::newRow("a turn and a quarter") << false << 450 << 90;
    // The remainder keeps its sign, so -270 stays -270, which points the same way as 90.
    QTest::newRow("a quarter back") << false << -270 << -270;
}

void TestQorProgressBar::startAngleIsKeptAsSetAndDrawnWithinATurn()
{
    QFETCH(bool, stored);
    QFETCH(qint32, angle);
    QFETCH(qint32, drawnAt);
    QorProgressBar bar;
    bar.resize(100, 100);
    QorMemoryPropertyBag bag;
    bag.insert(QStringLiteral("ProgressType"), 1);
    bag.insert(QStringLiteral("Value"), 25.0);
    bag.insert(QStringLiteral("CaptionMask"), QString());
    if (stored)
        bag.insert(QStringLiteral("StartAngle"), angle);
    bar.ReadProperties(bag);
    if (!stored)
        QVERIFY(bar.setProperty("StartAngle", angle));
    // The host reads back, and a saved design keeps, the angle it set.
    QCOMPARE(bar.StartAngle(), angle);
    QorMemoryPropertyBag saved;
    bar.WriteProperties(saved);
    QCOMPARE(saved.value(QStringLiteral("StartAngle")).toInt(), angle);
    // The quarter sector starts a whole number of turns away: the point at 45 degrees past it.
    const double a = (drawnAt + 45) * M_PI / 180;
    // Half the radius out from the centre at 50, 50. With y growing downward, angles run
    // clockwise: for a start of 90 the angle is 135 degrees and the point is 32, 68.
    const QPoint inside(50 + int(std::lround(25 * std::cos(a))), 50 + int(std::lround(25 * std::sin(a))));
    QCOMPARE(bar.image().pixel(inside), shade(bar.BarColor(), -inside.y()));
    // The mirror point across the centre. A quarter sector cannot hold both, so the last check
    // fails if the whole disc were shaded.
    const QPoint opposite(100 - inside.x(), 100 - inside.y());
    QVERIFY(bar.image().pixel(opposite) != shade(bar.BarColor(), -opposite.y()));
}

// Without a colour of its own the caption contrasts with what lies under it: bar colour where
// there is no sector, background colour on a full disc. A set caption colour replaces both.
void TestQorProgressBar::roundCaptionColours_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("useCaptionColor");
    QTest::addColumn<QString>("colour"); // of every glyph pixel
    QTest::newRow("no sector") << 0.0 << false << "bar";
    QTest::newRow("full disc") << 100.0 << false << "back";
    QTest::newRow("no sector, caption colour") << 0.0 << true << "caption";
    QTest::newRow("full disc, caption colour") << 100.0 << true << "caption";
}

void TestQorProgressBar::roundCaptionColours()
{
    QFETCH(double, value);
    QFETCH(bool, useCaptionColor);
    QFETCH(QString, colour);
    auto bar = makeBar(QSize(100, 100));
    bar->letProgressType(1);
    if (useCaptionColor)
        bar->letCaptionColor(0x0000FF);
    bar->setValue(value);
    // The plain drawing is made with an empty mask, since withoutCaption relies on ShowCaption,
    // which the round type ignores.
    bar->letCaptionMask(QString());
    const QImage plain = bar->image();
    bar->letCaptionMask(QStringLiteral("MMMM"));
    const QList<QPoint> glyphs = differing(plain, bar->image());
    QVERIFY(!glyphs.isEmpty());
    // Words other than "bar" and "back" stand for the caption colour set above.
    const quint32 expected = colour == QLatin1String("bar") ? bar->BarColor() : colour == QLatin1String("back") ? bar->BackColor() : 0x0000FFu;
    for (const QPoint &g : glyphs)
        QCOMPARE(fromQRgb(bar->image().pixel(g)), expected);
}

void TestQorProgressBar::roundTypeIsSquare()
{
    auto bar = makeBar(QSize(200, 100));
    bar->letProgressType(1);
    // The shorter side grows to the longer one, so 200 by 100 becomes 200 by 200.
    QCOMPARE(bar->size(), QSize(200, 200));
    QCOMPARE(bar->Direction(), 4);
    // The widget's mask cuts off the corners and keeps the centre.
    QVERIFY(!bar->mask().contains(QPoint(0, 0)));
    QVERIFY(bar->mask().contains(QPoint(100, 100)));

    // Repeats the check on visible controls, whose image must follow the new size. The host owns
    // both bars and deletes them.
    QWidget host;
    host.resize(400, 400);
    auto *shown = new QorProgressBar(&host);
    shown->resize(200, 100);
    shown->InitProperties();
    auto *flat = new QorProgressBar(&host);
    flat->InitProperties();
    host.show();
    shown->letProgressType(1);
    QCOMPARE(shown->size(), QSize(200, 200));
    QCOMPARE(shown->image().size(), QSize(200, 200));
    // A flat bar next to a round one keeps the size it is given and is not made square.
    flat->resize(150, 40);
    QCOMPARE(flat->size(), QSize(150, 40));
    QCOMPARE(flat->image().size(), QSize(150, 40));
}

// Changing the type sets the direction to that type's default, 4 for round and 0 for flat, so an
// earlier 2 is not brought back. A direction the current type does not have falls back to the same
// default.
void TestQorProgressBar::directionFollowsTheType_data()
{
    QTest::addColumn<QString>("steps"); // T<type> or D<direction>, in turn
    QTest::addColumn<int>("direction");
    QTest::newRow("up on a bar") << "D2" << 2;
    QTest::newRow("up, then round") << "D2 T1" << 4;
    QTest::newRow("round, then bar") << "D2 T1 T0" << 0;
    QTest::newRow("down on a round") << "T1 D3" << 4;
    QTest::newRow("counter-clockwise on a round") << "T1 D5" << 5;
    QTest::newRow("counter-clockwise on a bar") << "D5" << 0;
}

void TestQorProgressBar::directionFollowsTheType()
{
    QFETCH(QString, steps);
    QFETCH(int, direction);
    auto bar = makeBar(QSize(100, 100));
    for (const QString &s : steps.split(QLatin1Char(' '))) {
        if (s.startsWith(QLatin1Char('T')))
            bar->letProgressType(s.mid(1).toInt());
        else
            bar->letDirection(s.mid(1).toInt());
    }
    QCOMPARE(bar->Direction(), direction);
}

void TestQorProgressBar::buffersAreRebuiltOnlyWhenTheirLookChanges()
{
    auto bar = makeBar();
    // The number of builds during set-up does not matter; the checks below count from here.
    const int built = bar->bufferBuilds();
    bar->setValue(70);
    bar->letCaptionMask(QStringLiteral("%Val done"));
    bar->letSmoothScrolling(false);
    QCOMPARE(bar->bufferBuilds(), built);
    bar->letBarColor(0x00FF00);
    QCOMPARE(bar->bufferBuilds(), built + 1);
    // A new Max costs one rebuild like a new colour, while Value, the mask and the scrolling style
    // above cost none.
    bar->setMax(200);
    QCOMPARE(bar->bufferBuilds(), built + 2);
}

void TestQorProgressBar::readOrderRepairsTheRange()
{
    QorProgressBar bar;
    ProgressRecorder rec(bar);
    QorMemoryPropertyBag bag;
    // The keys are in lower case on purpose: the bag must find them whatever the case.
    bag.insert(QStringLiteral("min"), 10.0);
    bag.insert(QStringLiteral("max"), 50.0);
    bag.insert(QStringLiteral("value"), 20.0);
    bar.ReadProperties(bag);
    QCOMPARE(bar.Min(), 10.0);
    QCOMPARE(bar.Max(), 50.0);
    QCOMPARE(bar.Value(), 20.0);
    // Min is read first and pulls Value to 10, then Max sets Value again, still at Min, so Reset
    // is raised twice before Value arrives as 20. Reading the remaining properties may raise more
    // events, so just the first five are compared.
    QCOMPARE(rec.log.mid(0, 5), QStringList({"Reset", "Change(10)", "Reset", "Change(10)", "Change(20)"}));
}

void TestQorProgressBar::bagRoundTrip()
{
    auto bar = makeBar();
    QorMemoryPropertyBag empty;
    bar->WriteProperties(empty);
    QCOMPARE(empty.keys(), QStringList()); // every property at its default leaves no entry

    setRange(*bar, -20, 80, 30);
    bar->letBarColor(0x00AA00);
    bar->letBackColor(0xFFFFFF);
    bar->letCaptionMask(QStringLiteral("%Val of %Max"));
    bar->letCaptionType(3);
    bar->letCaptionAlignment(36);
    bar->letSmoothScrolling(false);
    bar->letShowCaption(false);
    bar->letCaptionOffsetX(3);
    bar->letCaptionOffsetY(-2);
    bar->letStartAngle(90);
    // The type goes before the direction, as the type change resets it and 5 is valid on a round
    // control only. Reading back must respect the same order for Direction to survive the trip.
    bar->letProgressType(1);
    bar->letDirection(5);
    QorMemoryPropertyBag bag;
    bar->WriteProperties(bag);
    QorProgressBar copy;
    copy.ReadProperties(bag);
    for (const char *name : {"Min", "Max", "Value", "BarColor", "BackColor", "CaptionMask", "CaptionType", "CaptionAlignment",
                             "SmoothScrolling", "ShowCaption", "CaptionOffsetX", "CaptionOffsetY", "StartAngle",
                             "ProgressType", "Direction", "UseCaptionColor", "CaptionColor"})
        QVERIFY2(copy.property(name) == bar->property(name), name);
    // Caption gives its text even though ShowCaption was saved as false.
    QCOMPARE(copy.Caption(), QStringLiteral("30/80 of 80"));
}

void TestQorProgressBar::captionColourFromTheBagLeavesTheStoredFlag()
{
    QorProgressBar bar;
    QorMemoryPropertyBag bag;
    // Calling the setter would turn UseCaptionColor on. Loading must not: the flag has no entry of
    // its own here and so stays at its default, false.
    bag.insert(QStringLiteral("CaptionColor"), 255);
    bar.ReadProperties(bag);
    QCOMPARE(bar.CaptionColor(), 255u);
    QVERIFY(!bar.UseCaptionColor());
    QVERIFY(!bar.UseDefaultProperties());
}

void TestQorProgressBar::useDefaultPropertiesRestoresEverything()
{
    auto bar = makeBar();
    setRange(*bar, 5, 10, 7);
    bar->letBarColor(0x123456);
    bar->letCaptionMask(QStringLiteral("x"));
    // Turning this flag on puts the defaults back at once.
    bar->letUseDefaultProperties(true);
    QCOMPARE(bar->Min(), 0.0);
    QCOMPARE(bar->Max(), 100.0);
    // 50 lies outside the old range of 5 to 10, so a Value clamped before the range was restored
    // would have ended at 10.
    QCOMPARE(bar->Value(), 50.0);
    QCOMPARE(bar->BarColor(), 0xC57A1Fu);
    QCOMPARE(bar->CaptionMask(), QStringLiteral("%Val"));
}

void TestQorProgressBar::unreadableBagValueStillLeavesADrawnBar()
{
    QorProgressBar bar;
    bar.resize(200, 20);
    QorMemoryPropertyBag bag;
    // Text that cannot become a number. The error is kept in lastReadError, Max takes its default,
    // and reading goes on, so the Value entry still arrives.
    bag.insert(QStringLiteral("Max"), QStringLiteral("lots"));
    bag.insert(QStringLiteral("Value"), 30.0);
    bar.ReadProperties(bag);
    QCOMPARE(bar.lastReadError().number, 13);
    QCOMPARE(bar.Max(), 100.0);
    QCOMPARE(bar.Value(), 30.0);
    // Set-up finished: the bar is drawn and follows later changes.
    QCOMPARE(fromQRgb(bar.image().pixel(0, 10)), ShadeColor(bar.BackColor(), 0.6, 2));
    bar.letShowCaption(false);
    bar.setValue(50);
    // A later change still reaches the drawing: Value 50 fills half the width, columns 2 to 99.
    QCOMPARE(runs(bar.image(), true, 10, shade(bar.BarColor(), -8)), QStringLiteral("2-99"));
}

void TestQorProgressBar::letsNotifyTheContainer()
{
    auto bar = makeBar();
    QStringList notified;
    connect(bar.get(), &QorControl::propertyChanged, this, [&](const QString &n) { notified << n; });
    bar->letBarColor(1);
    bar->letCaptionColor(2);
    bar->letStartAngle(30);
    bar->setMin(-5);
    // The new Min reports Value too, because Value is set again within the new range even though
    // it stays 50. The caption colour reports its own name and not UseCaptionColor, although it
    // turns that on.
    QCOMPARE(notified, QStringList({"BarColor", "CaptionColor", "StartAngle", "Min", "Value"}));
}

// Supplies main with the application object that widgets need and runs the slots. The moc output
// is included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestQorProgressBar)
#include "tst_qorprogressbar.moc"
