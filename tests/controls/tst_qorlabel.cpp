/*
 * Checks how caption markup becomes text segments, links and rectangles, and how a label draws,
 * sizes, reports the mouse and saves itself from that layout. The layout tests mostly call
 * QorMarkup::layout directly and compare flattened segments. The label tests give a QorLabel a
 * stub site, load or initialise its properties, then call setters or send mouse events and read
 * back its layout, image, signals and properties. The site is set before properties are loaded or
 * initialised. Each test builds its own labels, so the message sink replaced in the last test is
 * the one setting that has to be put back.
 */
#include "QorFactory.h"
#include "QorLabel.h"
#include "QorMarkup.h"
#include "QorModuleApi.h"

#include <QtTest>

using namespace QorXp;

namespace {

// Stands in for the container of the label. Labels are given its address, so tests declare it
// before the label and it is destroyed after it.
struct TestSite : QorSite {
    bool running = true;
    // newLabelDefaults expects this name as the initial Caption and Text.
    QString name = QStringLiteral("Label1");
    bool userMode() const override { return running; }
    QString displayName(const QWidget *) const override { return name; }
};

QFont plainFont()
{
    QFont f(QStringLiteral("DejaVu Sans"), 9);
    // Without antialiasing, glyph pixels have the pure text colour rather than blends with the
    // background, which exact colour comparisons need.
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// A segment as "text|switches|fore colour|fill", switches from B, I, U, S; empty ones left out.
QStringList describe(const QorMarkupLayout &layout)
{
    QStringList out;
    for (const QorMarkupSegment &s : layout.segments) {
        // The layout also holds empty segments, for instance the one before a leading tag.
        // Skipping them keeps the expected lists short, but indexes into the result are not
        // indexes into layout.segments.
        if (s.text.isEmpty())
            continue;
        QString sw;
        if (s.bold)
            sw += QLatin1Char('B');
        if (s.italic)
            sw += QLatin1Char('I');
        if (s.underline)
            sw += QLatin1Char('U');
        if (s.strikeOut)
            sw += QLatin1Char('S');
        // Colours print as hex in OLE order, blue-green-red, so the markup colour ff0000 (red)
        // appears as "ff". A fill of -1 means no fill and prints as "-", because 0 is a real fill,
        // black.
        out << QStringLiteral("%1|%2|%3|%4")
                   .arg(s.text, sw, QString::number(s.foreColor, 16),
                        s.fill == -1 ? QStringLiteral("-") : QString::number(s.fill, 16));
    }
    return out;
}

constexpr OleColor kFore = 0x80000012; // stays a system colour in the layout
constexpr OleColor kBack = 0x8000000F; // its translation fills after a stray closing fill tag

// Builds a 200 by 60 label with black text on white. BackStyle, AutoSize and the border are not in
// the bag, so they keep their defaults: transparent, fixed size, no border. Tests connect their
// signals after this returns, so events raised while loading are not counted.
std::unique_ptr<QorLabel> makeLabel(TestSite &site, const QString &caption)
{
    auto label = std::make_unique<QorLabel>();
    label->setSite(&site);
    label->resize(200, 60);
    QorMemoryPropertyBag bag;
    bag.insert(QStringLiteral("Caption"), caption);
    bag.insert(QStringLiteral("Font"), plainFont().toString());
    bag.insert(QStringLiteral("BackColor"), 0xFFFFFF);
    bag.insert(QStringLiteral("ForeColor"), 0);
    label->ReadProperties(bag);
    return label;
}

// Counts the pixels of exactly this colour, ignoring alpha. The right and bottom edges are
// exclusive, so a rectangle from 0 to 3 covers columns 0, 1 and 2.
int countPixels(const QImage &img, const QorMarkupRect &r, QRgb colour)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += img.valid(x, y) && (img.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data is not a test of
// its own: it fills the table for the slot of the same name, which then runs once per row.
class TestQorLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layoutSegments_data();
    void layoutSegments();
    void breaksMoveTheNextSegmentDownALine();
    void links_data();
    void links();
    void strayClosingLinkTagNamesTheLabelsLastLink();
    void longSourceRendersWhole();

    void newLabelDefaults();
    void textLetReplacesTheCaptionQuietly();
    void captionLetRaisesChangeAfterDrawing();
    void releaseOverLinksRaisesLinkClickForEach_data();
    void releaseOverLinksRaisesLinkClickForEach();
    void handCursorOnlyOverALink();
    void autoSize();
    void borderLiesOutsideTheText_data();
    void borderLiesOutsideTheText();
    void colouredAndFilledPixels();
    void backColorKeepsTheSystemColour();
    void transparentLabelShowsOnlyItsText();
    void seeThroughPartsTakeTheMouseWithoutATimer();
    void bagRoundTrip();
    void unreadableValueStillDrawsTheLabel();
};

void TestQorLabel::layoutSegments_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("segments");
    const QString base = QString::number(kFore, 16);
    // Computed rather than written out, since the expected fill is whatever the system colour
    // translates to where the test runs.
    const QString backFill = QString::number(TranslateColor(kBack), 16);
    QTest::newRow("empty") << "" << "" << QStringList();
    QTest::newRow("bold then a break") << "<B>Hello</B><br>World" << "HelloWorld"
                                       << QStringList{"Hello|B|" + base + "|-", "World||" + base + "|-"};
    // Tag letters match in either case. Red is the low byte of an OLE colour, so ff0000 becomes
    // 0x0000ff.
    QTest::newRow("colour, lower case") << "<c=ff0000>red</c>" << "red" << QStringList{"red||ff|-"};
    // Colours nest: closing the green one brings back the red around it for "r2", and the last
    // closing tag brings back the label's own colour for "b".
    QTest::newRow("nested colours") << "<C=FF0000>r<C=00FF00>g</C>r2</C>b" << "rgr2b"
                                    << QStringList{"r||ff|-", "g||ff00|-", "r2||ff|-", "b||" + base + "|-"};
    // With no colour open, the closing tag leaves the label's colour in force and is still removed
    // from the text.
    QTest::newRow("stray closing colour") << "</C>x<b>y" << "xy" << QStringList{"x||" + base + "|-", "y|B|" + base + "|-"};
    // Only "t", the run between the stray tag and the next tag, gets the translated back colour.
    // The tail "u" has no fill.
    QTest::newRow("stray closing fill") << "</F>t<b>u" << "tu" << QStringList{"t||" + base + "|" + backFill, "u|B|" + base + "|-"};
    QTest::newRow("unclosed fill: the tail is not filled") << "<F=FFFF00>text" << "text" << QStringList{"text||" + base + "|-"};
    // FFFF00 is red FF, green FF, blue 00, which in OLE order is 0x00FFFF and prints as "ffff".
    QTest::newRow("closed fill") << "<F=FFFF00>text</F>" << "text" << QStringList{"text||" + base + "|ffff"};
    // Black is a fill of 0, which must stay distinct from the "-" of an unfilled segment.
    QTest::newRow("bare fill is black") << "<F>x</F>" << "x" << QStringList{"x||" + base + "|0"};
    QTest::newRow("bare colour is black") << "<C>x</C>" << "x" << QStringList{"x||0|-"};
    // Switches are independent and need not close in nesting order: italic was opened first and is
    // closed first, while underline and strikeout carry on to "y".
    QTest::newRow("all switches") << "<i><U><s>x</I>y" << "xy" << QStringList{"x|IUS|" + base + "|-", "y|US|" + base + "|-"};
    // Tags must match exactly. An unknown letter, a three-digit colour, a space before the bracket
    // or a slash in the break leaves the characters in the text.
    QTest::newRow("not tags") << "<P><C=F00><B ><br/>" << "<P><C=F00><B ><br/>"
                              << QStringList{"<P><C=F00><B ><br/>||" + base + "|-"};
    QTest::newRow("unclosed tag") << "a <B b" << "a <B b" << QStringList{"a <B b||" + base + "|-"};
    QTest::newRow("ampersand kept in the text") << "A & B" << "A & B" << QStringList{"A & B||" + base + "|-"};
    // The leading break adds an empty segment, which describe() drops, so only "a" and "b" are
    // listed.
    QTest::newRow("breaks in any case") << "<BR>a<Br>b" << "ab" << QStringList{"a||" + base + "|-", "b||" + base + "|-"};
}

void TestQorLabel::layoutSegments()
{
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(QStringList, segments);
    const QorMarkupLayout l = QorMarkup::layout(caption, plainFont(), kFore, kBack);
    QCOMPARE(l.text, text);
    QCOMPARE(describe(l), segments);
    // Empty source must also give empty bounds, which is what lets an auto-sized label shrink to
    // nothing.
    if (caption.isEmpty())
        QVERIFY(l.bounds.isEmpty());
}

void TestQorLabel::breaksMoveTheNextSegmentDownALine()
{
    const QFont f = plainFont();
    const QorMarkupLayout l = QorMarkup::layout(QStringLiteral("<B>Hello</B><br>World"), f, kFore, kBack);
    // Expected sizes are measured with both fonts, because each segment is measured in its own
    // style and bold text can be wider.
    QFont bold = f;
    bold.setBold(true);
    const QFontMetrics fm(f), bm(bold);
    const auto &segs = l.segments;
    const auto hello = std::find_if(segs.begin(), segs.end(), [](const auto &s) { return s.text == QLatin1String("Hello"); });
    const auto world = std::find_if(segs.begin(), segs.end(), [](const auto &s) { return s.text == QLatin1String("World"); });
    QCOMPARE(hello->rect, (QorMarkupRect{0, 0, bm.horizontalAdvance(QStringLiteral("Hello")), bm.height()}));
    // The segment before the break is empty and still counts one line of the plain font.
    QCOMPARE(world->rect.left, 0);
    // "World" starts one plain line down, whatever the bold height: if the plain font is 15 high,
    // its top is 15.
    QCOMPARE(world->rect.top, fm.height());
    // The bounds enclose all lines, so their right edge comes from the wider of the two words.
    QCOMPARE(l.bounds.right, std::max(hello->rect.right, world->rect.right));
    QCOMPARE(l.bounds.bottom, world->rect.bottom);
}

void TestQorLabel::links_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("rectOf"); // the segment whose rectangle the last link has; "" an empty one
    // A tag inside the link splits its text into "go " and "here". The rectangle covers only the
    // last piece, so "go " is not part of the link area.
    QTest::newRow("split by tags: the last piece is the link") << R"(<A Name="x">go <B>here</B></A>)" << QStringList{"x"} << "here";
    QTest::newRow("tag in any case, blank in the name") << R"(<a name="L 1">click</a>)" << QStringList{"L 1"} << "click";
    QTest::newRow("two links") << R"(<A Name="a">one</A> and <A Name="b">two</A>)" << QStringList{"a", "b"} << "two";
    // Laid out on its own, with no earlier rendering to name a link.
    QTest::newRow("closing tag alone") << "</A>" << QStringList{""} << "";
    // Link b encloses no text and takes the rectangle of "x", so both links cover the same area.
    // The mouse release test relies on this overlap.
    QTest::newRow("empty link keeps the last text") << R"(<A Name="a">x</A><A Name="b"></A>)" << QStringList{"a", "b"} << "x";
    // The opening tag with an empty name is not recognised and stays in the text. That leaves the
    // closing tag stray, and it adds a link with an empty name over the whole text.
    QTest::newRow("a nameless tag is text") << R"(<A Name="">x</A>)" << QStringList{""} << R"(<A Name="">x)";
}

void TestQorLabel::links()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, names);
    QFETCH(QString, rectOf);
    // The result is dropped on purpose. This call shows that a direct layout remembers nothing for
    // the next one: the lone closing tag in the table must still give an empty name, not "old".
    QorMarkup::layout(QStringLiteral(R"(<A Name="old">z</A>)"), plainFont(), kFore, kBack);
    const QorMarkupLayout l = QorMarkup::layout(caption, plainFont(), kFore, kBack);
    QStringList got;
    for (const QorMarkupLink &link : l.links)
        got << link.name;
    QCOMPARE(got, names);
    QorMarkupRect expected;
    for (const QorMarkupSegment &s : l.segments)
        if (s.text == rectOf)
            expected = s.rect;
    // An empty rectOf is handled apart, because the loop would match it against empty segments and
    // pick up the rectangle of one of them.
    QCOMPARE(l.links.last().rect, rectOf.isEmpty() ? QorMarkupRect{} : expected);
}

// A label, unlike a direct layout call, remembers the name of its last link from one rendering to
// the next and gives it to a stray closing tag.
void TestQorLabel::strayClosingLinkTagNamesTheLabelsLastLink()
{
    TestSite site;
    const auto lastName = [](const QorLabel &l) { return l.markupLayout().links.last().name; };
    auto fresh = makeLabel(site, QStringLiteral("x</A>"));
    QCOMPARE(lastName(*fresh), QString()); // no rendering before named a link

    auto label = makeLabel(site, QStringLiteral(R"(<A Name="old">z</A> and <A Name="last">y</A>)"));
    // A rendering with no links comes in between, so the name has to survive a layout whose link
    // list is empty.
    label->letCaption(QStringLiteral("plain, no link"));
    label->letCaption(QStringLiteral("x</A>"));
    QCOMPARE(lastName(*label), QStringLiteral("last"));
    // The name comes from the earlier rendering, but the rectangle belongs to the new text "x".
    QCOMPARE(label->markupLayout().links.last().rect, label->markupLayout().segments.first().rect);
    QCOMPARE(lastName(*fresh), QString()); // each label keeps its own
}

void TestQorLabel::longSourceRendersWhole()
{
    // Positions past 32,767 characters, and more than 255 links.
    QString caption;
    // The 300 links take 5,890 characters of source, so with the 40,000 that follow, the bold tag
    // starts at position 45,890.
    for (int i = 0; i < 300; ++i)
        caption += QStringLiteral(R"(<A Name="n%1">k</A>)").arg(i);
    caption += QString(40000, QLatin1Char('x'));
    caption += QStringLiteral("<B>end</B>");
    const QorMarkupLayout l = QorMarkup::layout(caption, plainFont(), kFore, kBack);
    // Each link adds one visible "k", and "end" adds the last three characters.
    QCOMPARE(l.text.size(), 300 + 40000 + 3);
    QCOMPARE(l.links.size(), 300);
    QCOMPARE(l.links.last().name, QStringLiteral("n299"));
    // Only the text and switch fields are compared. Bold on "end" shows that tags are still
    // recognised that far into the source.
    QCOMPARE(describe(l).last().section(QLatin1Char('|'), 0, 1), QStringLiteral("end|B"));
}

// The handler is connected before InitProperties, which must raise Change exactly once while it
// takes the caption from the site's display name.
void TestQorLabel::newLabelDefaults()
{
    TestSite site;
    QorLabel label;
    label.setSite(&site);
    int changes = 0;
    connect(&label, &QorLabel::Change, this, [&] { ++changes; });
    label.InitProperties();
    QCOMPARE(changes, 1);
    QCOMPARE(label.Caption(), QStringLiteral("Label1"));
    QCOMPARE(label.Text(), QStringLiteral("Label1"));
    QCOMPARE(label.BackStyle(), 0);
    QCOMPARE(label.BorderStyle(), 0);
    QCOMPARE(label.Appearance(), 0);
    QVERIFY(!label.AutoSize());
    QVERIFY(label.isTransparentWindow());
    QVERIFY(label.isReady());
}

// Text is not symmetrical: the setter stores its argument as markup in Caption, while the getter
// returns the rendered text without tags. Unlike letCaption, this setter raises no Change.
void TestQorLabel::textLetReplacesTheCaptionQuietly()
{
    TestSite site;
    auto label = makeLabel(site, QStringLiteral("a"));
    int changes = 0;
    QStringList notified;
    connect(label.get(), &QorLabel::Change, this, [&] { ++changes; });
    connect(label.get(), &QorControl::propertyChanged, this, [&](const QString &n) { notified << n; });
    label->letText(QStringLiteral("<B>x</B>"));
    QCOMPARE(label->Caption(), QStringLiteral("<B>x</B>"));
    QCOMPARE(label->Text(), QStringLiteral("x"));
    QCOMPARE(changes, 0);
    // Only BackStyle (re-applied by every rendering) notifies.
    QCOMPARE(notified, QStringList{"BackStyle"});
}

void TestQorLabel::captionLetRaisesChangeAfterDrawing()
{
    TestSite site;
    auto label = makeLabel(site, QStringLiteral("a"));
    QStringList seen;
    // The handler reads Text() while the signal is being raised, so the list shows what a listener
    // sees. One entry with the new text proves that Change comes once, after the layout has been
    // replaced.
    connect(label.get(), &QorLabel::Change, this, [&] { seen << label->Text(); });
    label->letCaption(QStringLiteral("<I>new</I> text"));
    QCOMPARE(seen, QStringList{"new text"});
}

void TestQorLabel::releaseOverLinksRaisesLinkClickForEach_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("onLink");
    QTest::addColumn<QStringList>("events");
    // The order matters: MouseUp first, then one LinkClick for each link under the pointer in
    // source order, then Click.
    QTest::newRow("left over two links") << int(Qt::LeftButton) << true << QStringList{"MouseUp(1)", "LinkClick(a)", "LinkClick(b)", "Click"};
    // Links react to the right button too, but Click is left out.
    QTest::newRow("right over two links") << int(Qt::RightButton) << true << QStringList{"MouseUp(2)", "LinkClick(a)", "LinkClick(b)"};
    QTest::newRow("left beside them") << int(Qt::LeftButton) << false << QStringList{"MouseUp(1)", "Click"};
}

void TestQorLabel::releaseOverLinksRaisesLinkClickForEach()
{
    QFETCH(int, button);
    QFETCH(bool, onLink);
    QFETCH(QStringList, events);
    TestSite site;
    // Link b has no text of its own and takes the rectangle of "x": the two overlap.
    auto label = makeLabel(site, QStringLiteral(R"(<A Name="a">x</A><A Name="b"></A> plain text)"));
    QStringList log;
    connect(label.get(), &QorLabel::MouseUp, this, [&](qint16 &b, qint16 &, float &, float &) { log << QStringLiteral("MouseUp(%1)").arg(b); });
    connect(label.get(), &QorLabel::LinkClick, this, [&](QString &name) { log << QStringLiteral("LinkClick(%1)").arg(name); });
    connect(label.get(), &QorLabel::Click, this, [&] { log << QStringLiteral("Click"); });
    const QorMarkupRect r = label->markupLayout().links.first().rect;
    // The first link's rectangle serves for both, as they coincide. Twenty pixels past its right
    // edge lies in the plain text, clear of both links.
    const QPoint at = onLink ? QPoint(r.left + 1, r.top + 2) : QPoint(r.right + 20, r.top + 2);
    QTest::mouseClick(label.get(), Qt::MouseButton(button), {}, at);
    QCOMPARE(log, events);
}

void TestQorLabel::handCursorOnlyOverALink()
{
    TestSite site;
    auto label = makeLabel(site, QStringLiteral(R"(<A Name="a">link</A> plain)"));
    const QorMarkupRect r = label->markupLayout().links.first().rect;
    QTest::mouseMove(label.get(), QPoint(r.left + 2, r.top + 2));
    // Move events are sent straight to the label, so the check does not depend on the window
    // system delivering a pointer move. No button is held, so hovering alone must change the
    // cursor.
    QMouseEvent over(QEvent::MouseMove, QPointF(r.left + 2, r.top + 2), QPointF(), Qt::NoButton, {}, {});
    QApplication::sendEvent(label.get(), &over);
    QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
    // Leaving the link must bring the arrow back, so the label has to update the cursor on moves
    // outside links as well.
    QMouseEvent away(QEvent::MouseMove, QPointF(r.right + 15, r.top + 2), QPointF(), Qt::NoButton, {}, {});
    QApplication::sendEvent(label.get(), &away);
    QCOMPARE(label->cursor().shape(), Qt::ArrowCursor);
}

void TestQorLabel::autoSize()
{
    TestSite site;
    auto label = makeLabel(site, QStringLiteral("<B>Hello</B><br>World"));
    // The layout starts at 0,0 and this label has no border, so the right and bottom of the bounds
    // are the expected width and height.
    const QorMarkupRect u = label->markupLayout().bounds;
    QCOMPARE(label->size(), QSize(200, 60));
    label->letAutoSize(true);
    QCOMPARE(label->size(), QSize(u.right, u.bottom));
    // Turning it off renders nothing and keeps the size.
    label->resize(150, 40);
    // Taken after the manual resize, so the comparison below covers only what turning AutoSize off
    // does.
    const QImage before = label->image();
    label->letAutoSize(false);
    QCOMPARE(label->image(), before);
    QCOMPARE(label->size(), QSize(150, 40));
    // An empty caption shrinks an auto-sized label to nothing.
    label->letAutoSize(true);
    // AutoSize is on again at this point. With it off, the label would keep its size whatever the
    // caption.
    label->letCaption(QString());
    QCOMPARE(label->size(), QSize(0, 0));
}

void TestQorLabel::borderLiesOutsideTheText_data()
{
    QTest::addColumn<int>("appearance");
    QTest::addColumn<int>("border");
    QTest::newRow("flat single line") << 0 << 1;
    QTest::newRow("three-dimensional") << 1 << 2;
}

void TestQorLabel::borderLiesOutsideTheText()
{
    QFETCH(int, appearance);
    QFETCH(int, border);
    TestSite site;
    auto label = makeLabel(site, QStringLiteral(R"(<A Name="a">link</A>)"));
    label->letBorderStyle(1);
    label->letAppearance(appearance);
    label->letAutoSize(true);
    const QorMarkupRect u = label->markupLayout().bounds;
    // The border is added on both sides: the three-dimensional one is 2 wide, so the label is 4
    // larger each way than its text.
    QCOMPARE(label->size(), QSize(u.right + 2 * border, u.bottom + 2 * border));
    // Mouse positions are in the client area, inside the border.
    QStringList log;
    connect(label.get(), &QorLabel::LinkClick, this, [&](QString &name) { log << name; });
    // This widget position is client position 0,0, the first pixel of the link. One pixel further
    // left is on the border and must not add a second LinkClick.
    QTest::mouseClick(label.get(), Qt::LeftButton, {}, QPoint(border, border));
    QCOMPARE(log, QStringList{"a"});
    QTest::mouseClick(label.get(), Qt::LeftButton, {}, QPoint(border - 1, border));
    QCOMPARE(log.size(), 1);
}

void TestQorLabel::colouredAndFilledPixels()
{
    TestSite site;
    auto label = makeLabel(site, QStringLiteral("<c=ff0000>red</c> <F=FFFF00>fill</F>"));
    const QImage img = label->image();
    const auto &segs = label->markupLayout().segments;
    const auto red = std::find_if(segs.begin(), segs.end(), [](const auto &s) { return s.text == QLatin1String("red"); });
    const auto fill = std::find_if(segs.begin(), segs.end(), [](const auto &s) { return s.text == QLatin1String("fill"); });
    // A low threshold instead of an exact count, since the number of pixels in a glyph depends on
    // the font in use. No black may appear here, as the tag replaces the text colour.
    QVERIFY(countPixels(img, red->rect, qRgb(255, 0, 0)) > 5);
    QCOMPARE(countPixels(img, red->rect, qRgb(0, 0, 0)), 0);
    const int area = (fill->rect.right - fill->rect.left) * (fill->rect.bottom - fill->rect.top);
    // The fill must cover most of the rectangle, with the black glyphs drawn on top of it rather
    // than hidden beneath.
    QVERIFY(countPixels(img, fill->rect, qRgb(255, 255, 0)) > area / 2);
    QVERIFY(countPixels(img, fill->rect, qRgb(0, 0, 0)) > 5);
}

void TestQorLabel::backColorKeepsTheSystemColour()
{
    TestSite site;
    auto label = makeLabel(site, QStringLiteral("x"));
    // The label starts transparent, so it is made opaque for the back colour to show.
    label->letBackStyle(1);
    label->letBackColor(0x8000000F);
    QCOMPARE(label->BackColor(), 0x8000000Fu);
    // The property returns the system colour unresolved, while the image holds its translation.
    // The pixel at 150,50 is well clear of the single "x".
    QCOMPARE(fromQRgb(label->image().pixel(150, 50)), TranslateColor(0x8000000F));
}

void TestQorLabel::transparentLabelShowsOnlyItsText()
{
    TestSite site;
    auto label = makeLabel(site, QStringLiteral("<B>Text</B>"));
    QVERIFY(label->isTransparentWindow());
    QCOMPARE(qAlpha(label->shownImage().pixel(150, 50)), 0);
    bool textShown = false;
    // Index 1, because segment 0 is the empty run before the bold tag.
    const QorMarkupRect r = label->markupLayout().segments.at(1).rect;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            textShown = textShown || qAlpha(label->shownImage().pixel(x, y)) == 255;
    QVERIFY(textShown);
    // The pixel that was see-through above must become solid once the label is opaque.
    label->letBackStyle(1);
    QCOMPARE(qAlpha(label->shownImage().pixel(150, 50)), 255);
}

void TestQorLabel::seeThroughPartsTakeTheMouseWithoutATimer()
{
    TestSite site;
    QWidget window;
    window.resize(300, 100);
    // The window owns this label as its parent and deletes it, so no smart pointer is used here.
    auto *label = new QorLabel(&window);
    label->setSite(&site);
    label->setGeometry(10, 10, 200, 60);
    QorMemoryPropertyBag bag;
    bag.insert(QStringLiteral("Caption"), QStringLiteral("x"));
    label->ReadProperties(bag);
    // The window must be shown before the childAt check below, because childAt finds only visible
    // children.
    window.show();
    QVERIFY(label->isTransparentWindow());
    QVERIFY(label->findChildren<QTimer *>().isEmpty());
    QCOMPARE(qAlpha(label->shownImage().pixel(150, 40)), 0);
    QStringList log;
    connect(label, &QorLabel::MouseDown, this, [&](qint16 &b, qint16 &, float &x, float &y) { log << QStringLiteral("MouseDown(%1,%2,%3)").arg(b).arg(x).arg(y); });
    // The window finds the label under a see-through pixel: it is not masked out.
    QCOMPARE(window.childAt(160, 50), label);
    // The label sits at 10,10 in the window, so its own point 150,40 is the window's 160,50.
    // MouseDown reports the label's coordinates.
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(150, 40));
    QCOMPARE(log, QStringList{"MouseDown(1,150,40)"});
}

void TestQorLabel::bagRoundTrip()
{
    TestSite site;
    QorLabel label;
    label.setSite(&site);
    label.InitProperties();
    QorMemoryPropertyBag empty;
    label.WriteProperties(empty);
    // Values still at their defaults are not written, so a freshly initialised label leaves the
    // bag empty.
    QCOMPARE(empty.keys(), QStringList());

    label.letBackColor(0xC0FFEE);
    label.letForeColor(0x123456);
    label.letCaption(QStringLiteral("<U>u</U>"));
    label.letAutoSize(true);
    label.letBackStyle(1);
    label.letAppearance(1);
    label.letBorderStyle(1);
    QorMemoryPropertyBag bag;
    label.WriteProperties(bag);
    // Just the seven changed properties are stored. Font was not touched and is therefore absent.
    QCOMPARE(bag.keys(), (QStringList{"Appearance", "AutoSize", "BackColor", "BackStyle", "BorderStyle", "Caption", "ForeColor"}));
    // The copy gets no InitProperties call: reading the bag alone has to set it up and render it,
    // as the final Text check shows.
    QorLabel copy;
    copy.setSite(&site);
    copy.ReadProperties(bag);
    QCOMPARE(copy.BackColor(), 0xC0FFEEu);
    QCOMPARE(copy.ForeColor(), 0x123456u);
    QCOMPARE(copy.Caption(), QStringLiteral("<U>u</U>"));
    QVERIFY(copy.AutoSize());
    QCOMPARE(copy.BackStyle(), 1);
    QCOMPARE(copy.Appearance(), 1);
    QCOMPARE(copy.BorderStyle(), 1);
    QCOMPARE(copy.Text(), QStringLiteral("u"));
}

// A stored value that cannot be converted must not stop the load: the error is recorded, the
// property stays at its default, and the caption is still read and drawn.
void TestQorLabel::unreadableValueStillDrawsTheLabel()
{
    TestSite site;
    QorLabel label;
    label.setSite(&site);
    // Swallows the messages raised while the bad value is read.
    setMessageSink([](const QString &) {});
    QorMemoryPropertyBag bag;
    bag.insert(QStringLiteral("Caption"), QStringLiteral("<B>shown</B>"));
    bag.insert(QStringLiteral("AutoSize"), QStringLiteral("sometimes"));
    label.ReadProperties(bag);
    // Put back before the checks, because a failing QCOMPARE returns from the function at once and
    // would leave the sink in place.
    setMessageSink(nullptr);
    QCOMPARE(label.lastReadError().number, 13);
    QVERIFY(label.isReady());
    QCOMPARE(label.Text(), QStringLiteral("shown"));
    QVERIFY(!label.AutoSize());
}

// Supplies main() with an application object and runs the slots. The moc file is included after it
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestQorLabel)
#include "tst_qorlabel.moc"
