/*
 * Drives the list box control as a host program and a user would and checks the state it reports,
 * the events it raises and the pixels it draws. A helper builds a shown box on a small host stub
 * with a fixed font, so that row positions can be computed by hand: rows are 16 pixels high, and
 * 116 pixels without a title show seven. Many tests come in pairs, where a data function fills a
 * table whose rows may carry a callable that changes the box, and the test proper builds a fresh
 * box, runs the row and compares. Input goes in as synthetic key and mouse events, while time,
 * cursor, folder access and system version can be replaced through hooks, of which the last two
 * must be reset after use.
 */
#include "ListBoxRecorder.h"
#include "QorFactory.h"
#include "QorFolderFiles.h"
#include "QorListBox.h"
#include "QorModuleApi.h"
#include "ScrollTestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace QorXp;

using Action = std::function<void(QorListBox &)>;
// Lets a callable be a column of a test table: QFETCH takes values out of a QVariant, which needs
// the type declared to Qt.
Q_DECLARE_METATYPE(Action)

namespace {

struct TestSite : QorSite {
    QStringList changes;
    QFont font;
    TestSite()
    {
        font = QFont(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(8); // rows of 16 pixels
        // Without antialiasing, text adds no blended shades to the image, which helps the tests
        // that compare single pixels with exact colours.
        font.setStyleStrategy(QFont::NoAntialias);
    }
    QFont ambientFont(const QWidget *) const override { return font; }
    // The log only grows. Tests that count entries clear it just before the step they measure, or
    // use a site of their own.
    void propertyChanged(QWidget *, const QString &name) override { changes << name; }
};

// The high bit marks an OLE system colour index instead of an RGB value, so expected pixels are
// compared with its TranslateColor or ShadeColor result, not with this number. It is also the
// border colour a new control starts with.
constexpr OleColor kBorder = 0x8000000D;

// A shown list box of the given size with the given items; without a caption the list starts
// at the top border.
std::unique_ptr<QorListBox> makeList(TestSite &site, int items, bool multi = false, QSize size = QSize(118, 116),
                                     const QString &caption = QString())
{
    auto box = std::make_unique<QorListBox>();
    // The site comes first because the steps below already need the ambient font for the row
    // height and report changes to the site.
    box->setSite(&site);
    box->resize(size);
    // The box is initialised by loading a bag, as a stored design would be. The bag names just the
    // two properties the tests vary, and the rest fall back to their stored defaults.
    QorMemoryPropertyBag bag;
    bag.insert(QStringLiteral("Caption"), caption);
    bag.insert(QStringLiteral("MultiSelect"), multi);
    box->ReadProperties(bag);
    QVariantList texts;
    for (int i = 0; i < items; ++i)
        texts << QStringLiteral("Item %1").arg(i);
    // All texts go in by one call, so the box starts from a single batch. With no items the call
    // is left out entirely. Adding items selects nothing: ListIndex is still -1 when the box is
    // returned.
    if (items)
        box->AddItem(texts);
    box->show();
    return box;
}

// Copies the items through the public interface. The counter is an int although ListCount is 16
// bits wide: at a full list of 32767 items a 16-bit counter could not step past the last one.
QStringList itemsOf(const QorListBox &box)
{
    QStringList out;
    for (int i = 0; i < box.ListCount(); ++i)
        out << box.List(i);
    return out;
}

// Gives the flagged indexes in rising order, for example "4,5,6", and an empty string when nothing
// is flagged. The flags are read apart from ListIndex because the two can differ.
QString flagsOf(const QorListBox &box)
{
    QStringList out;
    for (int i = 0; i < box.ListCount(); ++i)
        if (box.Selected(i))
            out << QString::number(i);
    return out.join(QLatin1Char(','));
}

// Turns a raised QorError into its number so that it can be compared in one line; 0 stands for no
// error. Exceptions of other types pass through and fail the test.
int errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const QorError &e) {
        return e.number;
    }
    return 0;
}

// Reads one pixel in OLE byte order, with red in the low byte: pure red comes back as 0x0000FF and
// pure blue as 0xFF0000. Reading the image also brings any postponed drawing up to date.
quint32 pixel(const QorControl &c, int x, int y)
{
    return fromQRgb(c.image().pixel(x, y));
}

// Colours are compared as text so that a failed comparison prints them readably. Padding to six
// digits keeps leading zeros, so red shows as 0x0000ff.
QString hex(quint32 v)
{
    return QStringLiteral("0x%1").arg(v, 6, 16, QLatin1Char('0'));
}

// Scrolls with the down arrow until the first row shows item top.
void scrollTo(QorListBox &box, int top)
{
    // This scrolls down only, and the wanted top row must be reachable, or the loop never ends.
    // The last reachable one is ListCount minus rowsShown, which is 20 - 7 = 13 for the usual box.
    while (box.topRow() < top) {
        // The arrow is looked up again on each pass, and three pixels in from its corner is inside
        // it. A press scrolls one row at once; the release must follow so that the repeat timer
        // does not go on scrolling. Neither changes ListIndex.
        const QPoint p = box.downArrowRect().topLeft() + QPoint(3, 3);
        QTest::mousePress(&box, Qt::LeftButton, {}, p);
        QTest::mouseRelease(&box, Qt::LeftButton, {}, p);
    }
}

// Takes a row on screen, not an item index: after scrolling to item 5, row 0 is item 5. Without a
// title, row 2 gives y = 0 + 2 * 16 + 5 = 37, inside its band of 32 to 47, and x = 20 is well left
// of the scroll bar.
QPoint rowPoint(const QorListBox &box, int row)
{
    return QPoint(20, box.titleHeight() + row * box.rowHeight() + 5);
}

// Empty files of the given names (relative paths) below folder.
bool makeFiles(const QString &folder, const QStringList &names)
{
    // Opening for writing creates the file but no folders, so sub-folders named in a path must
    // exist already. The first failure ends the loop and leaves the files made before it.
    for (const QString &name : names) {
        QFile f(folder + QLatin1Char('/') + name);
        if (!f.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

// The numbers run from 0 and are not padded, so "f%1.txt" with 2000 gives f0.txt to f1999.txt. The
// count expected for a wildcard further down depends on this.
QStringList numbered(const QString &pattern, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << pattern.arg(i);
    return names;
}

} // namespace

// The test runner calls the private slots in the order they are declared and pairs each "_data"
// slot with the slot of the same name. The class holds no members, so tests share no box; what
// could leak from one to the next are the process-wide hooks, which the tests using them set back
// to null.
class TestQorListBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createdByProgIdWithItsMembers();
    void newControlDefaults();
    void items_data();
    void items();
    void fullListRefusesMore();
    void selection_data();
    void selection();
    void keys_data();
    void keys();
    void shiftRunsGrowAndShrink();
    void hostCanSwallowAKey();
    void clicks_data();
    void clicks();
    void clickEventOrderAndItemText();
    void clickOnItemHandlerMayChangeTheList_data();
    void clickOnItemHandlerMayChangeTheList();
    void doubleClickRaisesOneClick();
    void clickFindsTheScrollBarItemsJustBrought();
    void arrowRepeatsAfterItsDelay();
    void arrowPressReleasedOverItemsSelects();
    void thumbDragMapsBothEnds();
    void dragWithoutTrackRoomChangesNothing();
    void hiddenScrollBarTakesNoPresses();
    void fileList_data();
    void fileList();
    void unreadableFolderKeepsTheItems();
    void manyFilesFillOnce();
    void titleHeight_data();
    void titleHeight();
    void moreFilesThanAListHolds();
    void pixels_data();
    void pixels();
    void highlightStaysInTheListArea();
    void tallTitleBandDrawsWithoutOverflow();
    void iconMaskColourIsTranslated();
    void backBufferFollowsTheSize();
    void partialRepaintsKeepTheStaticPart();
    void roundCutsCorners();
    void autoSizeUsesRowHeightUpToAScreen();
    void itemsAddedOneByOneRepaintOncePerBatch();
    void persistence();
    void storedFontBeyondAnyDesignIsRefused_data();
    void storedFontBeyondAnyDesignIsRefused();
    void storedListIndexWaitsForFiles();
    void iconFromTheBytesOfAPictureFile_data();
    void iconFromTheBytesOfAPictureFile();
    void picture();
};

// Reaches the control as a late-bound client does: created by name, then called by numeric member
// id through invokeDispatch. The steps build on one another, since the same three items are read,
// changed, selected and finally cleared.
void TestQorListBox::createdByProgIdWithItsMembers()
{
    // The factory returns a plain QObject. The smart pointer keeps ownership while the cast below
    // only looks at the same object.
    std::unique_ptr<QObject> o(createObject(QStringLiteral("QorXpBasics.QorListBox")));
    auto *box = qobject_cast<QorListBox *>(o.get());
    QVERIFY(box);
    QCOMPARE(box->objectName(), QStringLiteral("QorListBox"));
    QCOMPARE(box->size(), QSize(118, 127));
    box->InitProperties();
    QVariant result;
    QVariantList none;
    // Argument lists are named variables because invokeDispatch may write into them, as the
    // ListIndex step further down shows.
    QVariantList items{QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("c")};
    QCOMPARE(invokeDispatch(box, 0x60030019, Method, items), S_OK_); // AddItem, any number of arguments
    QVariantList at1{1};
    QCOMPARE(invokeDispatch(box, 0x68030016, Get, at1, &result), S_OK_); // List(1)
    QCOMPARE(result.toString(), QStringLiteral("x"));
    // One id serves reading and writing, and the kind of call tells them apart. For a write the
    // index comes first and the new value last.
    QVariantList letAt1{1, QStringLiteral("b")};
    QCOMPARE(invokeDispatch(box, 0x68030016, Let, letAt1), S_OK_);
    QCOMPARE(box->List(1), QStringLiteral("b"));
    QVariantList select{2, true};
    QCOMPARE(invokeDispatch(box, 0x68030017, Let, select), S_OK_); // Selected(2) = True
    QVariantList at2{2};
    QCOMPARE(invokeDispatch(box, 0x68030017, Get, at2, &result), S_OK_);
    QCOMPARE(result.toBool(), true);
    // Called directly, this raises error 9. Through dispatch the same failure arrives as a result
    // code instead of a C++ exception, and the list still has its three items.
    QVariantList past{7};
    QCOMPARE(invokeDispatch(box, 0x60030026, Method, past), DISP_E_EXCEPTION_); // RemoveItem past the end
    QCOMPARE(box->ListCount(), qint16(3));
    QCOMPARE(invokeDispatch(box, 0x68030015, Get, none, &result), S_OK_); // ListCount
    QCOMPARE(result.toInt(), 3);
    // 99 is limited to the last index, 2, and the limited value is put back into the caller's
    // argument, so the list is read again after the call.
    QVariantList args{99};
    QCOMPARE(invokeDispatch(box, 0x68030002, Let, args), S_OK_); // ListIndex, limited and written back
    QCOMPARE(args.first().toInt(), 2);
    QCOMPARE(invokeDispatch(box, 0x68030001, Get, none, &result), S_OK_); // Text
    QCOMPARE(result.toString(), QStringLiteral("c"));
    QCOMPARE(invokeDispatch(box, 0x60030027, Method, none), S_OK_); // Clear
    QCOMPARE(box->ListCount(), qint16(0));
    // Clearing leaves no current item, and Text has nothing to return then. It raises an error
    // rather than giving an empty string.
    QCOMPARE(invokeDispatch(box, 0x68030001, Get, none, &result), DISP_E_EXCEPTION_);
}

// Checks the values InitProperties gives a new control, which need not match the defaults used for
// storage: MaskColor starts at 0 here, while persistence() shows that it is stored against 255.
void TestQorListBox::newControlDefaults()
{
    TestSite site;
    QorListBox box;
    box.setSite(&site);
    box.InitProperties();
    QCOMPARE(box.ListIndex(), qint16(-1));
    QCOMPARE(box.ListCount(), qint16(0));
    QCOMPARE(box.Path(), QStringLiteral("/"));
    QCOMPARE(box.Pattern(), QStringLiteral("*.*"));
    QCOMPARE(box.MaskColor(), 0u);
    QCOMPARE(box.BorderColor(), kBorder);
    QCOMPARE(box.TitleForeColor(), 0x8000000Eu);
    QCOMPARE(box.BackColor(), 0xFFFFFFu);
    QCOMPARE(box.Caption(), QStringLiteral("QorListBox"));
    // The two ways of reading a text differ on purpose in this interface: Text without a current
    // item raises error 9, while List with an index outside the list quietly returns an empty
    // string.
    QCOMPARE(errorOf([&] { box.Text(); }), 9);
    QCOMPARE(box.List(0), QString());
}

// Each row gives the number of items to start with, the call to make, the error number expected (0
// for none), and the texts and ListIndex left afterwards. The state is checked after errors too,
// so a row also fixes how much of a failed call took effect.
void TestQorListBox::items_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("error");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("listIndex");

    // The helpers capture their values by copy, because the callables run later, after this data
    // function has returned.
    const auto add = [](QVariantList v) { return Action([v](QorListBox &b) { b.AddItem(v); }); };
    const auto remove = [](int i) { return Action([i](QorListBox &b) { b.RemoveItem(i); }); };
    const QString a = QStringLiteral("Item 0"), b = QStringLiteral("Item 1"), c = QStringLiteral("Item 2");
    QTest::newRow("a string and a number") << 0 << add({QStringLiteral("a"), 2}) << 0 << QStringList{"a", "2"} << -1;
    // Values are stored as text. A Boolean becomes "True" with a capital, as Visual Basic writes
    // it.
    QTest::newRow("a fraction and a flag") << 0 << add({2.5, true}) << 0 << QStringList{"2.5", "True"} << -1;
    // Arguments are added one by one. "z" goes in, the empty value raises error 13, and "y" is
    // never reached, so the list keeps its two items plus "z".
    QTest::newRow("failed argument keeps the list") << 2 << add({QStringLiteral("z"), QVariant(), QStringLiteral("y")}) << 13
                                                    << QStringList{a, b, "z"} << -1;
    QTest::newRow("remove the middle") << 3 << remove(1) << 0 << QStringList{a, c} << -1;
    QTest::newRow("remove past the end removes nothing") << 3 << remove(7) << 9 << QStringList{a, b, c} << -1;
    QTest::newRow("remove at the count removes nothing") << 3 << remove(3) << 9 << QStringList{a, b, c} << -1;
    QTest::newRow("remove a negative index") << 3 << remove(-1) << 9 << QStringList{a, b, c} << -1;
    // 70000 does not fit 16 bits. It still has to give the out-of-range error 9, not an overflow
    // error or the removal of some wrapped index.
    QTest::newRow("remove beyond 16 bits") << 3 << remove(70000) << 9 << QStringList{a, b, c} << -1;
    // Text that is no number counts as an index outside the list, so it gives 9 rather than the
    // type mismatch 13.
    QTest::newRow("remove without a number") << 3 << Action([](QorListBox &b) { b.RemoveItem(QStringLiteral("x")); }) << 9
                                             << QStringList{a, b, c} << -1;
    // With items 0 to 2 and item 2 current, removal leaves 1 as the last valid index, and
    // ListIndex moves there instead of pointing past the end.
    QTest::newRow("removing the current last item keeps the index inside")
        << 3 << Action([](QorListBox &b) {
               // letListIndex takes its argument by reference and writes the limited value back,
               // so it needs a variable and not a literal.
               qint16 i = 2;
               b.letListIndex(i);
               b.RemoveItem(2);
           })
        << 0 << QStringList{a, b} << 1;
    QTest::newRow("clear after selecting item 2") << 3 << Action([](QorListBox &b) {
        qint16 i = 2;
        b.letListIndex(i);
        b.Clear();
    }) << 0 << QStringList{} << -1;
    // Writing to index 5 of a two-item list raises nothing and adds nothing, unlike RemoveItem,
    // which refuses an index outside the list.
    QTest::newRow("list let") << 2 << Action([](QorListBox &b) {
        b.letList(1, QStringLiteral("new"));
        b.letList(5, QStringLiteral("ignored"));
    }) << 0 << QStringList{a, "new"} << -1;
}

void TestQorListBox::items()
{
    QFETCH(int, start);
    QFETCH(Action, action);
    QFETCH(int, error);
    QFETCH(QStringList, expected);
    QFETCH(int, listIndex);
    TestSite site;
    auto box = makeList(site, start);
    QCOMPARE(errorOf([&] { action(*box); }), error);
    QCOMPARE(itemsOf(*box), expected);
    QCOMPARE(box->ListCount(), qint16(expected.size()));
    QCOMPARE(int(box->ListIndex()), listIndex);
}

// ListCount is a 16-bit signed number, so 32767 items are the most a list can hold. After 32766 of
// them "last" still fits, and the next argument of the same call raises error 6, leaving "last" in
// place.
void TestQorListBox::fullListRefusesMore()
{
    TestSite site;
    auto box = makeList(site, 0);
    QVariantList many;
    for (int i = 0; i < 32766; ++i)
        many << i;
    box->AddItem(many);
    QCOMPARE(errorOf([&] { box->AddItem(QVariantList{QStringLiteral("last"), QStringLiteral("one too many")}); }), 6);
    QCOMPARE(box->ListCount(), qint16(32767));
    QCOMPARE(box->List(0), QStringLiteral("0"));
    QCOMPARE(box->List(32766), QStringLiteral("last"));
    // The row count follows from the height alone: 116 / 16 = 7, however long the list is.
    QCOMPARE(box->rowsShown(), 7);
    QVERIFY(box->scrollBarShown());
}

// Separates the two kinds of state a selection has: the flag of each item and the one current
// index. The rows show which calls move both, which move one, and how single and multiple
// selection differ.
void TestQorListBox::selection_data()
{
    QTest::addColumn<bool>("multi");
    QTest::addColumn<int>("count");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<int>("listIndex");

    // Returns the index as the box wrote it back, so a row can check the limiting in the same
    // step. Inside these callables a failed QCOMPARE leaves only the callable; the failure is
    // recorded and the test goes on.
    const auto index = [](QorListBox &b, int i) {
        qint16 v = qint16(i);
        b.letListIndex(v);
        return int(v);
    };
    QTest::newRow("99 on five items") << false << 5 << Action([=](QorListBox &b) { QCOMPARE(index(b, 99), 4); }) << "4" << 4;
    // Flags 2 and 4 are set and item 2 is current. Any negative value becomes -1, and the flags
    // are cleared only up to the old index 2, so the flag of item 4 survives without a current
    // item.
    QTest::newRow("-5 clears up to the previous index") << true << 5 << Action([=](QorListBox &b) {
        b.letSelected(4, true);
        index(b, 2);
        QCOMPARE(index(b, -5), -1);
    }) << "4" << -1;
    // Moving from 2 to 4 drops the flag of item 2 and sets that of item 4. Item 6 lies beyond both
    // and keeps its flag.
    QTest::newRow("multi keeps later flags") << true << 8 << Action([=](QorListBox &b) {
        index(b, 2);
        b.letSelected(6, true);
        index(b, 4);
    }) << "4,6" << 4;
    // In single mode setting one flag clears the others but leaves ListIndex at 1, so the flagged
    // item and the current item are not the same here.
    QTest::newRow("single Selected leaves one flag, index unmoved") << false << 5 << Action([=](QorListBox &b) {
        index(b, 1);
        b.letSelected(3, true);
    }) << "3" << 1;
    QTest::newRow("single index let keeps one flag") << false << 5 << Action([=](QorListBox &b) {
        b.letSelected(3, true);
        index(b, 1);
    }) << "1" << 1;
    QTest::newRow("select all on an empty multi list") << true << 0 << Action([](QorListBox &b) { b.SelectAll(); }) << "" << 0;
    // Neither call does anything in single mode: no flags appear and ListIndex stays -1.
    QTest::newRow("select all in single mode") << false << 3 << Action([](QorListBox &b) {
        b.SelectAll();
        b.SelectInvert();
    }) << "" << -1;
    QTest::newRow("select all") << true << 3 << Action([](QorListBox &b) { b.SelectAll(); }) << "0,1,2" << 0;
    QTest::newRow("invert once") << true << 3 << Action([](QorListBox &b) { b.SelectInvert(); }) << "0,1,2" << 0;
    // The first call flags all three items and makes item 0 current. The second removes the flags,
    // and with none left ListIndex goes back to -1.
    QTest::newRow("invert twice") << true << 3 << Action([](QorListBox &b) {
        b.SelectInvert();
        b.SelectInvert();
    }) << "" << -1;
    // Inverting 0 of four items leaves 1, 2 and 3 flagged, and the first of them becomes current.
    QTest::newRow("invert ends on the first selected") << true << 4 << Action([](QorListBox &b) {
        b.letSelected(0, true);
        b.SelectInvert();
    }) << "1,2,3" << 1;
    // An index outside the list, or one that is no number, is dropped without an error, and
    // reading such a flag gives False.
    QTest::newRow("out-of-range flags are ignored") << true << 2 << Action([](QorListBox &b) {
        b.letSelected(5, true);
        b.letSelected(QStringLiteral("x"), true);
        QVERIFY(!b.Selected(5));
    }) << "" << -1;
}

void TestQorListBox::selection()
{
    QFETCH(bool, multi);
    QFETCH(int, count);
    QFETCH(Action, action);
    QFETCH(QString, flags);
    QFETCH(int, listIndex);
    TestSite site;
    auto box = makeList(site, count, multi);
    action(*box);
    QCOMPARE(flagsOf(*box), flags);
    QCOMPARE(int(box->ListIndex()), listIndex);
}

// The rows assume seven visible rows. For 20 items the top row can run from 0 to 20 - 7 = 13, and
// both the index and the top row are held in their ranges separately.
void TestQorListBox::keys_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("startTop");
    QTest::addColumn<int>("startIndex");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("listIndex");
    QTest::addColumn<int>("top");

    // A page is the number of rows shown, and index and top row move by it together: 3 + 7 = 10
    // and 0 + 7 = 7.
    QTest::newRow("page down from 3") << 20 << 0 << 3 << int(Qt::Key_PageDown) << 10 << 7;
    // Both values meet their limits: 15 + 7 = 22 becomes 19, and 10 + 7 = 17 becomes 13.
    QTest::newRow("page down from 15") << 20 << 10 << 15 << int(Qt::Key_PageDown) << 19 << 13;
    QTest::newRow("page up from 3") << 20 << 0 << 3 << int(Qt::Key_PageUp) << 0 << 0;
    // 12 - 7 = 5 and 10 - 7 = 3, so the current item stays on the same row of the screen, the
    // third.
    QTest::newRow("page up from 12") << 20 << 10 << 12 << int(Qt::Key_PageUp) << 5 << 3;
    QTest::newRow("home") << 20 << 5 << 10 << int(Qt::Key_Home) << 0 << 0;
    QTest::newRow("end") << 20 << 5 << 10 << int(Qt::Key_End) << 19 << 13;
    // With top row 0, items 0 to 6 are visible. Item 7 is one below them, so the list scrolls by a
    // single row to show it.
    QTest::newRow("down scrolls past the last row") << 20 << 0 << 6 << int(Qt::Key_Down) << 7 << 1;
    QTest::newRow("down on the last item") << 20 << 13 << 19 << int(Qt::Key_Down) << 19 << 13;
    QTest::newRow("up on the first item") << 20 << 0 << 0 << int(Qt::Key_Up) << 0 << 0;
    // Item 5 is the first visible one, so moving up to 4 pulls the top row along.
    QTest::newRow("up scrolls above the first row") << 20 << 5 << 5 << int(Qt::Key_Up) << 4 << 4;
    // With no items there is nothing to make current: the index stays -1 rather than becoming 0.
    QTest::newRow("home on an empty list") << 0 << 0 << -1 << int(Qt::Key_Home) << -1 << 0;
    QTest::newRow("end on an empty list") << 0 << 0 << -1 << int(Qt::Key_End) << -1 << 0;
    QTest::newRow("down without scroll bar") << 5 << 0 << 4 << int(Qt::Key_Down) << 4 << 0;
}

void TestQorListBox::keys()
{
    QFETCH(int, count);
    QFETCH(int, startTop);
    QFETCH(int, startIndex);
    QFETCH(int, key);
    QFETCH(int, listIndex);
    QFETCH(int, top);
    TestSite site;
    auto box = makeList(site, count);
    // Confirms the geometry the table is computed from, so that a change of row height fails here
    // and not as a puzzling index further on.
    if (count == 20) {
        QCOMPARE(box->rowsShown(), 7);
        QVERIFY(box->scrollBarShown());
    }
    // Scrolling and setting the index are independent: letListIndex does not bring its item into
    // view, so the top row chosen here is still in force when the key arrives.
    scrollTo(*box, startTop);
    qint16 i = qint16(startIndex);
    box->letListIndex(i);
    QTest::keyClick(box.get(), Qt::Key(key));
    QCOMPARE(int(box->ListIndex()), listIndex);
    QCOMPARE(box->topRow(), top);
    // In single mode exactly the current item is flagged after a key, and nothing is flagged when
    // the index is -1.
    QVERIFY(flagsOf(*box) == (listIndex >= 0 ? QString::number(listIndex) : QString()));
}

// Follows one Shift run from its starting item 4. Moving away adds items to it, and moving back
// takes the item just left out again, so the run always spans from 4 to the current item.
void TestQorListBox::shiftRunsGrowAndShrink()
{
    TestSite site;
    auto box = makeList(site, 20, true);
    qint16 i = 4;
    box->letListIndex(i);
    QTest::keyClick(box.get(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(box.get(), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(box->ListIndex(), qint16(6));
    QCOMPARE(flagsOf(*box), QStringLiteral("4,5,6"));
    // Going from 6 back to 5 must clear the flag of 6. Merely flagging the item arrived at would
    // leave "4,5,6".
    QTest::keyClick(box.get(), Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(box->ListIndex(), qint16(5));
    QCOMPARE(flagsOf(*box), QStringLiteral("4,5"));
    QTest::keyClick(box.get(), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(flagsOf(*box), QStringLiteral("4,5,6"));
    // Ctrl+A selects everything only in multiple selection.
    QTest::keyClick(box.get(), Qt::Key_A, Qt::ControlModifier);
    // Twenty flagged indexes are joined by 19 commas.
    QCOMPARE(flagsOf(*box).count(QLatin1Char(',')), 19);
    QCOMPARE(box->ListIndex(), qint16(0));
    // With everything flagged, inverting leaves nothing flagged.
    QTest::keyClick(box.get(), Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(flagsOf(*box), QString());
    // Shift+Up above the first row scrolls one row up.
    scrollTo(*box, 5);
    i = 5;
    box->letListIndex(i);
    QTest::keyClick(box.get(), Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(box->ListIndex(), qint16(4));
    QCOMPARE(box->topRow(), 4);

    // In single mode the same shortcut is ignored, so neither the flags nor the index change.
    auto single = makeList(site, 5, false);
    QTest::keyClick(single.get(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(flagsOf(*single), QString());
    QCOMPARE(single->ListIndex(), qint16(-1));
}

// KeyDown is raised before the box acts on the key and passes it by reference. A handler that sets
// it to 0 cancels the action, so End does not move the index.
void TestQorListBox::hostCanSwallowAKey()
{
    TestSite site;
    auto box = makeList(site, 5);
    ListBoxRecorder rec(*box);
    rec.onKeyDown = [](qint16 &key, qint16 &) { key = 0; };
    QTest::keyClick(box.get(), Qt::Key_End);
    QCOMPARE(box->ListIndex(), qint16(-1));
    // Events carry Windows virtual-key codes, not Qt's: 35 is End. The second argument is 0
    // because no modifier was held.
    QCOMPARE(rec.log, QStringList{QStringLiteral("KeyDown(35,0)")});
}

// Gives the flags and the current item before the click, the click itself, and both states after
// it. The item hit follows from y / 16: y = 20 is item 1 and y = 50 is item 3.
void TestQorListBox::clicks_data()
{
    QTest::addColumn<bool>("multi");
    QTest::addColumn<int>("startIndex");
    QTest::addColumn<QString>("startFlags");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("listIndex");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<bool>("clickOnItem");

    // 20 items of 16 pixels, no title, 7 rows shown, scroll bar at x >= 103.
    const int none = int(Qt::NoModifier), ctrl = int(Qt::ControlModifier), shift = int(Qt::ShiftModifier);
    const int left = int(Qt::LeftButton), right = int(Qt::RightButton);
    QTest::newRow("first row") << false << -1 << "" << QPoint(20, 1) << none << left << 0 << "0" << true;
    QTest::newRow("last pixel of a row") << false << -1 << "" << QPoint(20, 15) << none << left << 0 << "0" << true;
    QTest::newRow("first pixel of the next") << false << -1 << "" << QPoint(20, 16) << none << left << 1 << "1" << true;
    // The topmost pixel belongs to the border line, not to the first row, so a click on it selects
    // nothing.
    QTest::newRow("on the title line") << false << -1 << "" << QPoint(20, 0) << none << left << -1 << "" << false;
    QTest::newRow("over the scroll bar") << false << -1 << "" << QPoint(103, 50) << none << left << -1 << "" << false;
    QTest::newRow("right button") << false << -1 << "" << QPoint(20, 20) << none << right << -1 << "" << false;
    QTest::newRow("single click replaces") << false << 2 << "2" << QPoint(20, 50) << none << left << 3 << "3" << true;
    // A plain click in multiple selection starts afresh: both old flags go, even that of item 5,
    // which lies beyond the item clicked.
    QTest::newRow("multi plain click") << true << 2 << "2,5" << QPoint(20, 50) << none << left << 3 << "3" << true;
    QTest::newRow("ctrl adds") << true << 2 << "2" << QPoint(20, 50) << ctrl << left << 3 << "2,3" << true;
    // Ctrl toggles, so item 3 loses its flag, yet it becomes the current item. An item can thus be
    // current without being flagged.
    QTest::newRow("ctrl removes and stays current") << true << 2 << "2,3" << QPoint(20, 50) << ctrl << left << 3 << "2" << true;
    // The current item 5 is the anchor. Everything from the clicked item 1 to 5 is flagged, and
    // ListIndex stays on the anchor so that another Shift click can span a new range from it.
    QTest::newRow("shift from 5 up to 1") << true << 5 << "5" << QPoint(20, 20) << shift << left << 5 << "1,2,3,4,5" << true;
    // Without a current item there is no anchor, and Shift acts like a plain click. The next row
    // shows the same for single selection, even with a current item.
    QTest::newRow("shift without anchor") << true << -1 << "" << QPoint(20, 20) << shift << left << 1 << "1" << true;
    QTest::newRow("shift in single mode") << false << 5 << "5" << QPoint(20, 20) << shift << left << 1 << "1" << true;
}

void TestQorListBox::clicks()
{
    QFETCH(bool, multi);
    QFETCH(int, startIndex);
    QFETCH(QString, startFlags);
    QFETCH(QPoint, at);
    QFETCH(int, modifiers);
    QFETCH(int, button);
    QFETCH(int, listIndex);
    QFETCH(QString, flags);
    QFETCH(bool, clickOnItem);
    TestSite site;
    auto box = makeList(site, 20, multi);
    qint16 i = qint16(startIndex);
    box->letListIndex(i);
    // Flags are set after the index, because setting the index clears flags. Empty parts must be
    // skipped: splitting an empty string would otherwise give one empty part, which reads as 0 and
    // would flag item 0.
    for (const QString &f : startFlags.split(QLatin1Char(','), Qt::SkipEmptyParts))
        box->letSelected(f.toInt(), true);
    // The recorder is connected after the preparation, so its log holds only what the click
    // raises.
    ListBoxRecorder rec(*box);
    QTest::mouseClick(box.get(), Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), at);
    QCOMPARE(int(box->ListIndex()), listIndex);
    QCOMPARE(flagsOf(*box), flags);
    QCOMPARE(rec.log.filter(QStringLiteral("ClickOnItem")).size(), clickOnItem ? 1 : 0);
}

// Fixes the order in which a host sees one click, with the item's own event before the general
// Click, and what becomes of the values a handler writes into the event's arguments.
void TestQorListBox::clickEventOrderAndItemText()
{
    TestSite site;
    auto box = makeList(site, 5, false, QSize(118, 127));
    ListBoxRecorder rec(*box);
    // The handler changes both arguments, but only the text counts: it goes to item 1, which was
    // clicked, and writing 4 as the item neither redirects it nor moves ListIndex.
    rec.onClickOnItem = [](qint16 &item, QString &text) {
        item = 4;
        text = QStringLiteral("renamed");
    };
    QTest::mouseClick(box.get(), Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(rec.log, (QStringList{"MouseDown(1,0,20,20)", "MouseUp(1,0,20,20)", "ClickOnItem(1,0,20,20,1,Item 1)", "Click"}));
    QCOMPARE(box->List(1), QStringLiteral("renamed"));
    QCOMPARE(box->ListIndex(), qint16(1));

    // Below the last item nothing is selected and no item is reported.
    rec.log.clear();
    // The five items end at y = 80, so y = 110 is inside the list area but on no item. The
    // window's own events still come, and the earlier selection stays.
    QTest::mouseClick(box.get(), Qt::LeftButton, {}, QPoint(20, 110));
    QCOMPARE(box->ListIndex(), qint16(1));
    QCOMPARE(box->Text(), QStringLiteral("renamed"));
    QCOMPARE(rec.log, (QStringList{"MouseDown(1,0,20,110)", "MouseUp(1,0,20,110)", "Click"}));
}

// The box has to assign ItemText after the handler has changed the list, by index and to the list
// as it then is. The rows cover a list that grew, vanished, was refilled, or had the same item
// renamed by another route.
void TestQorListBox::clickOnItemHandlerMayChangeTheList_data()
{
    QTest::addColumn<Action>("handler"); // runs inside ClickOnItem, before ItemText is assigned
    QTest::addColumn<QString>("itemText"); // what the handler then assigns; empty: nothing
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("item1");
    // ItemText was a reference into the item array: a handler that grew or emptied the list
    // then wrote freed memory (the sanitizer build reports it).
    QTest::newRow("adds 1000 items, renames") << Action([](QorListBox &b) {
        for (int i = 0; i < 1000; ++i)
            b.AddItem(i);
    }) << "renamed" << 1020 << "renamed";
    // After Clear there is no item 1 to receive the text. It is dropped, the list stays empty, and
    // List(1) gives an empty string.
    QTest::newRow("clears, renames") << Action([](QorListBox &b) { b.Clear(); }) << "renamed" << 0 << "";
    // The new text lands on whatever is at index 1 now: "b" becomes "renamed", although it is not
    // the item that was clicked.
    QTest::newRow("clears, adds, renames") << Action([](QorListBox &b) {
        b.Clear();
        b.AddItem(QVariantList{QStringLiteral("a"), QStringLiteral("b")});
    }) << "renamed" << 2 << "renamed";
    // When the handler leaves ItemText alone, the box must not write the old "Item 1" back over
    // the text set through List.
    QTest::newRow("renames through List, leaves ItemText") << Action([](QorListBox &b) {
        b.letList(1, QStringLiteral("by List"));
    }) << "" << 20 << "by List";
}

void TestQorListBox::clickOnItemHandlerMayChangeTheList()
{
    QFETCH(Action, handler);
    QFETCH(QString, itemText);
    QFETCH(int, count);
    QFETCH(QString, item1);
    TestSite site;
    auto box = makeList(site, 20);
    QString seen;
    connect(box.get(), &QorListBox::ClickOnItem, box.get(),
            [&](qint16 &, qint16 &, float &, float &, qint16 &, QString &text) {
                // The change comes first and the read second, so the text argument must remain
                // valid while the item storage behind it is replaced.
                handler(*box);
                seen = text; // read after the change, as a handler may
                if (!itemText.isEmpty())
                    text = itemText;
            });
    QTest::mouseClick(box.get(), Qt::LeftButton, {}, rowPoint(*box, 1));
    QCOMPARE(seen, QStringLiteral("Item 1"));
    QCOMPARE(int(box->ListCount()), count);
    QCOMPARE(box->List(1), item1);
}

// A double click reports ClickOnItem for both releases but Click just once. The state that
// suppresses the second Click must not outlast the gesture, which is why a further single click
// follows.
void TestQorListBox::doubleClickRaisesOneClick()
{
    TestSite site;
    auto box = makeList(site, 20);
    ListBoxRecorder rec(*box);
    const QPoint at = rowPoint(*box, 2);
    // What the window system delivers for a double click: press, release, the second press
    // as a double click, release.
    QTest::mouseClick(box.get(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(box.get(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(box.get(), Qt::LeftButton, {}, at);
    // Each release reports its item; the window's Click comes once, the double click in its place.
    const QString up = QStringLiteral("MouseUp(1,0,%1,%2)").arg(at.x()).arg(at.y());
    const QString onItem = QStringLiteral("ClickOnItem(1,0,%1,%2,2,Item 2)").arg(at.x()).arg(at.y());
    QCOMPARE(rec.log, (QStringList{QStringLiteral("MouseDown(1,0,%1,%2)").arg(at.x()).arg(at.y()), up, onItem,
                                   "Click", "DblClick", up, onItem}));
    QCOMPARE(box->ListIndex(), qint16(2));
    // The next click is a click again.
    rec.log.clear();
    QTest::mouseClick(box.get(), Qt::LeftButton, {}, rowPoint(*box, 3));
    QCOMPARE(rec.log.filter(QStringLiteral("ClickOnItem")).size(), 1);
    // filter() matches parts of entries and count() whole ones, so "ClickOnItem" entries are not
    // counted as Click here.
    QCOMPARE(rec.log.count(QStringLiteral("Click")), 1);
    QCOMPARE(box->ListIndex(), qint16(3));

    // A double click on the down arrow scrolls one row, as one press does, and lets it go.
    const int top = box->topRow();
    const QPoint arrow = box->downArrowRect().topLeft() + QPoint(3, 3);
    // The single click scrolls one row, and the double click that follows adds none. Its release
    // must also free the arrow and stop the timer.
    QTest::mouseClick(box.get(), Qt::LeftButton, {}, arrow);
    QTest::mouseDClick(box.get(), Qt::LeftButton, {}, arrow);
    QTest::mouseRelease(box.get(), Qt::LeftButton, {}, arrow);
    QCOMPARE(box->topRow(), top + 1);
    QVERIFY(!box->downArrowPressed());
    QVERIFY(!box->isRepeatTimerActive());
}

void TestQorListBox::clickFindsTheScrollBarItemsJustBrought()
{
    TestSite site;
    auto box = makeList(site, 2);
    QVERIFY(!box->scrollBarShown());
    (void)box->image(); // drawn without a scroll bar
    ListBoxRecorder rec(*box);
    QVariantList more;
    for (int i = 0; i < 18; ++i)
        more << i;
    box->AddItem(more);
    // Nothing has read or shown the image since: the click itself must find the down arrow the
    // new items brought, not hit the item row drawn there before.
    QTest::mouseClick(box.get(), Qt::LeftButton, {}, QPoint(box->width() - 8, box->height() - 8));
    QCOMPARE(box->topRow(), 1);
    QCOMPARE(box->ListIndex(), qint16(-1));
    QVERIFY(rec.log.filter(QStringLiteral("ClickOnItem")).isEmpty());
}

// Replaces clock and cursor with a fake and calls the timer's tick by hand, so the repeat is
// tested without waiting. A tick scrolls only after the first delay has passed and while the
// cursor is on the arrow.
void TestQorListBox::arrowRepeatsAfterItsDelay()
{
    TestSite site;
    auto box = makeList(site, 20);
    FakeProbe fake;
    // The probe is set before the press, because the delay is measured from the time of the press.
    box->setRepeatProbe(fake.probe());
    fake.cursor = box->downArrowRect().topLeft() + QPoint(3, 3);
    QTest::mousePress(box.get(), Qt::LeftButton, {}, fake.cursor);
    // The press itself scrolls one row straight away; the delay applies to the repeats only.
    QCOMPARE(box->topRow(), 1);
    QVERIFY(box->isRepeatTimerActive());
    QVERIFY(box->downArrowPressed());
    const int thumbTop = box->thumbRect().top();
    const struct {
        double at;
        int top;
    } ticks[] = {{0.3, 1}, {0.69, 1}, {0.71, 2}, {0.72, 3}, {0.8, 4}};
    for (const auto &t : ticks) {
        fake.now = t.at;
        box->repeatTimerTick();
        QCOMPARE(box->topRow(), t.top);
    }
    QVERIFY(box->thumbRect().top() > thumbTop); // the thumb follows
    // Off the arrow with the button still held: the timer stops and the repeat does not come back.
    fake.cursor = QPoint(20, 20);
    fake.now = 1.0;
    box->repeatTimerTick();
    QVERIFY(!box->isRepeatTimerActive());
    QCOMPARE(box->topRow(), 4);
    // This release is over the arrow again, after the repeat had been stopped. It must not start
    // the timer once more.
    QTest::mouseRelease(box.get(), Qt::LeftButton, {}, box->downArrowRect().topLeft() + QPoint(3, 3));
    QVERIFY(!box->isRepeatTimerActive());

    // The up arrow the same way, ending at the first row.
    fake.now = 10;
    fake.cursor = box->upArrowRect().topLeft() + QPoint(3, 3);
    QTest::mousePress(box.get(), Qt::LeftButton, {}, fake.cursor);
    QCOMPARE(box->topRow(), 3);
    // The first tick is 0.8 after the press and so past the delay. At least four ticks follow for
    // three remaining rows, so the extra ones also show that scrolling stops at row 0.
    for (double t = 10.8; t < 11; t += 0.05)
        (fake.now = t, box->repeatTimerTick());
    QCOMPARE(box->topRow(), 0);
    QTest::mouseRelease(box.get(), Qt::LeftButton, {}, fake.cursor);
    QVERIFY(!box->isRepeatTimerActive());
}

// The release decides the selection, not the press: it selects the item under the cursor by the
// top row as it then is, and ends the arrow's repeat although it happens elsewhere.
void TestQorListBox::arrowPressReleasedOverItemsSelects()
{
    TestSite site;
    auto box = makeList(site, 20);
    const QPoint arrow = box->downArrowRect().topLeft() + QPoint(3, 3);
    QTest::mousePress(box.get(), Qt::LeftButton, {}, arrow);
    QTest::mouseRelease(box.get(), Qt::LeftButton, {}, rowPoint(*box, 2));
    QCOMPARE(box->ListIndex(), qint16(3)); // row 2 shows item 3 after the one-row scroll
    QVERIFY(!box->isRepeatTimerActive());
}

// Drags the thumb to both ends, once far beyond the control and once exactly to the limits of its
// track.
void TestQorListBox::thumbDragMapsBothEnds()
{
    TestSite site;
    auto box = makeList(site, 20);
    const int last = 20 - box->rowsShown();
    const struct {
        int y;
        int top;
    } moves[] = {{-40, 0}, {box->height() + 40, last}, {16, 0}, {box->height() - 18 - box->thumbRect().height() + 2, last}};
    for (const auto &m : moves) {
        // The thumb has moved since the last turn, so the point to take hold of is read afresh.
        const QPoint grab = box->thumbRect().topLeft() + QPoint(3, 0);
        QTest::mousePress(box.get(), Qt::LeftButton, {}, grab);
        QVERIFY(box->isDragging());
        // Built by hand so that it can lie outside the control and name the left button as held,
        // while no button changes: that is what tells a drag from a plain move.
        QMouseEvent move(QEvent::MouseMove, QPointF(grab.x(), m.y), box->mapToGlobal(QPointF(grab.x(), m.y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box.get(), &move);
        QCOMPARE(box->topRow(), m.top);
        // The release is kept inside the control, so it may land on an item row, and even there it
        // must only end the drag.
        QTest::mouseRelease(box.get(), Qt::LeftButton, {}, QPoint(grab.x(), qBound(0, m.y, box->height() - 1)));
        QVERIFY(!box->isDragging());
        QCOMPARE(box->ListIndex(), qint16(-1)); // ending a drag selects nothing
    }
}

// At height 34 two rows fit, so five items show a bar, but the thumb has no room to move. Turning
// a position into a row by dividing by that room would divide by zero; the drag must leave the top
// row at 0.
void TestQorListBox::dragWithoutTrackRoomChangesNothing()
{
    TestSite site;
    auto box = makeList(site, 5, false, QSize(118, 34)); // H - 34 - T = 0
    QVERIFY(box->scrollBarShown());
    const QPoint grab = box->thumbRect().topLeft() + QPoint(3, 0);
    QTest::mousePress(box.get(), Qt::LeftButton, {}, grab);
    QMouseEvent move(QEvent::MouseMove, QPointF(grab.x(), 30), box->mapToGlobal(QPointF(grab.x(), 30)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box.get(), &move);
    QCOMPARE(box->topRow(), 0);

    // Lower than its title: no rows, and an empty list shows no scroll bar.
    auto low = makeList(site, 0, false, QSize(118, 10), QStringLiteral("Title"));
    QCOMPARE(low->rowsShown(), 0);
    QVERIFY(!low->scrollBarShown());
    QTest::keyClick(low.get(), Qt::Key_Down);
    QCOMPARE(low->topRow(), 0);
}

// Notes where arrow and thumb are while the bar is visible, then presses the same points after it
// has gone. Rectangles left from the earlier layout must not take the presses.
void TestQorListBox::hiddenScrollBarTakesNoPresses()
{
    TestSite site;
    auto box = makeList(site, 20);
    const QPoint down = box->downArrowRect().topLeft() + QPoint(3, 3);
    const QPoint thumb = box->thumbRect().topLeft() + QPoint(3, 1);
    box->Clear();
    QVERIFY(!box->scrollBarShown());
    box->AddItem(QStringLiteral("only"));
    QTest::mouseClick(box.get(), Qt::LeftButton, {}, down);
    QTest::mousePress(box.get(), Qt::LeftButton, {}, thumb);
    QVERIFY(!box->isDragging());
    QCOMPARE(box->topRow(), 0);
    QVERIFY(!box->isRepeatTimerActive());
}

// Expected names are sorted and leave out the hidden file and the sub-folder that the test also
// creates.
void TestQorListBox::fileList_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("expected");

    // As in DOS, "*.*" stands for every name, so "c" is listed although it has no dot.
    QTest::newRow("all") << "*.*" << QStringList{"a.txt", "b.dat", "c"};
    QTest::newRow("by extension, any case") << "*.TXT" << QStringList{"a.txt"};
    QTest::newRow("single character") << "?.dat" << QStringList{"b.dat"};
    // A pattern may only filter names within the folder. One with a separator or ".." finds
    // nothing, although outside.txt exists one level up and inner.txt one level down.
    QTest::newRow("parent folder") << "../*" << QStringList{};
    QTest::newRow("absolute") << "/etc/*" << QStringList{};
    QTest::newRow("sub-folder") << "sub/*" << QStringList{};
    QTest::newRow("backslash") << "..\\*" << QStringList{};
    QTest::newRow("dot-dot") << ".." << QStringList{};
}

void TestQorListBox::fileList()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, expected);
    QTemporaryDir outer;
    QVERIFY(QDir(outer.path()).mkpath(QStringLiteral("list/sub")));
    const QString folder = outer.path() + QStringLiteral("/list");
    QVERIFY(makeFiles(outer.path(), {"list/a.txt", "list/b.dat", "list/c", "list/.hidden.txt", "list/sub/inner.txt", "outside.txt"}));
    TestSite site;
    auto box = makeList(site, 2);
    box->letPattern(pattern);
    // Path and Pattern are stored at once, but nothing is listed until the mode changes, so the
    // two items stay. Path gains a closing separator.
    box->letPath(folder);
    QCOMPARE(box->Path(), folder + QLatin1Char('/'));
    QCOMPARE(box->ListCount(), qint16(2)); // list mode keeps its items
    box->letListMode(QorListBox::FileList);
    QStringList names = itemsOf(*box);
    // The order in which the box lists files is not part of this test, so both sides are compared
    // sorted.
    names.sort();
    QCOMPARE(names, expected);
    // Back to a plain list: the names stay.
    box->letListMode(QorListBox::ListBox);
    QCOMPARE(box->ListCount(), qint16(expected.size()));
}

// Separates three cases: a folder that may not be read raises error 75 and keeps the items, while
// an empty or a missing folder empties the list without an error.
void TestQorListBox::unreadableFolderKeepsTheItems()
{
    QTemporaryDir dir;
    TestSite site;
    auto box = makeList(site, 3);
    // Replaces the access check for the whole process, so refusal can be tested without changing
    // file permissions. Passing null brings the normal check back.
    setFolderReadableCheck([](const QString &) { return false; });
    QCOMPARE(errorOf([&] { box->letListMode(QorListBox::FileList); }), 75); // "/" cannot be read either
    // The new mode was taken although listing failed. The same holds for Path below, so a host
    // sees its values set even when the call raises an error.
    QCOMPARE(box->ListMode(), qint32(QorListBox::FileList));
    // The error is kept in a variable so that the hook is removed before the comparison, which
    // would leave the function if it failed.
    const int error = errorOf([&] { box->letPath(dir.path()); });
    setFolderReadableCheck(nullptr);
    QCOMPARE(error, 75);
    QCOMPARE(box->Path(), dir.path() + QLatin1Char('/'));
    QCOMPARE(itemsOf(*box), (QStringList{"Item 0", "Item 1", "Item 2"}));
    // An empty folder empties the list; a missing one too.
    box->letPath(dir.path());
    QCOMPARE(box->ListCount(), qint16(0));
    box->AddItem(QStringLiteral("x"));
    box->letPath(dir.path() + QStringLiteral("/missing"));
    QCOMPARE(box->ListCount(), qint16(0));
}

// Filling from a folder must count as one change, not one per file: a single List notification and
// one drawing of the static part for 2000 names.
void TestQorListBox::manyFilesFillOnce()
{
    QTemporaryDir dir;
    QVERIFY(makeFiles(dir.path(), numbered(QStringLiteral("f%1.txt"), 2000)));
    TestSite site;
    auto box = makeList(site, 0);
    const int before = box->staticPartDrawings();
    site.changes.clear();
    box->letPath(dir.path());
    box->letListMode(QorListBox::FileList);
    QCOMPARE(box->ListCount(), qint16(2000));
    QCOMPARE(site.changes.count(QStringLiteral("List")), 1);
    QCOMPARE(box->staticPartDrawings() - before, 1);
    QVERIFY(box->scrollBarShown());

    // Loaded from a bag, the folder is listed once, after folder and pattern are known.
    QorMemoryPropertyBag bag;
    bag.insert(QStringLiteral("ListMode"), 1);
    bag.insert(QStringLiteral("Path"), dir.path());
    bag.insert(QStringLiteral("Pattern"), QStringLiteral("f1*.txt"));
    QorListBox loaded;
    TestSite loadSite;
    loaded.setSite(&loadSite);
    loaded.ReadProperties(bag);
    // The pattern fits f1, f10 to f19, f100 to f199 and f1000 to f1999: 1 + 10 + 100 + 1000 =
    // 1111. Listing before the pattern was read would give another count or a second List
    // notification.
    QCOMPARE(loaded.ListCount(), qint16(1111));
    QCOMPARE(loadSite.changes.count(QStringLiteral("List")), 1);
}

void TestQorListBox::moreFilesThanAListHolds()
{
    QTemporaryDir dir;
    // One file more than a list can hold. The error is 6, as for AddItem, and the names that
    // fitted stay.
    QVERIFY(makeFiles(dir.path(), numbered(QStringLiteral("%1"), 32768)));
    TestSite site;
    auto box = makeList(site, 0);
    box->letPath(dir.path());
    QCOMPARE(errorOf([&] { box->letListMode(QorListBox::FileList); }), 6);
    QCOMPARE(box->ListCount(), qint16(32767));
}

// An icon needs its height plus 6 pixels: 32 + 6 = 38. A caption alone takes at least 20, and the
// range allows for differences in font metrics.
void TestQorListBox::titleHeight_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("iconHeight");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");

    QTest::newRow("no caption, no icon") << "" << 0 << 0 << 0;
    QTest::newRow("caption: at least 20") << "Files" << 0 << 20 << 24;
    QTest::newRow("icon of 32 raises it to 38") << "Files" << 32 << 38 << 38;
    QTest::newRow("icon alone") << "" << 32 << 38 << 38;
}

void TestQorListBox::titleHeight()
{
    QFETCH(QString, caption);
    QFETCH(int, iconHeight);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    TestSite site;
    auto box = makeList(site, 6, false, QSize(118, 100), caption);
    if (iconHeight) {
        QPixmap icon(16, iconHeight);
        icon.fill(Qt::red);
        box->setIcon(icon);
    }
    QVERIFY(box->titleHeight() >= minimum && box->titleHeight() <= maximum);
    // The title takes its share first: 100 / 16 gives 6 rows without one, (100 - 20) / 16 gives 5
    // and (100 - 38) / 16 gives 3. With six items the bar is therefore hidden only in the first
    // case.
    QCOMPARE(box->rowsShown(), (100 - box->titleHeight()) / 16);
    QCOMPARE(box->scrollBarShown(), box->rowsShown() < 6);
    // The line under the title lies on the top border when there is no title.
    QCOMPARE(hex(pixel(*box, 50, box->titleHeight())), hex(TranslateColor(kBorder)));
}

// Each row prepares a box of 118 by 100 pixels with five items and names one pixel whose colour
// can be worked out by hand. Item n covers y from 16 * n, so an edge lies on a multiple of 16.
void TestQorListBox::pixels_data()
{
    QTest::addColumn<Action>("setup");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<quint32>("expected");

    // A highlight is edged in the border colour and filled with this lighter shade of it.
    const quint32 border = TranslateColor(kBorder), pale = ShadeColor(kBorder, 176, 1);
    const Action nothing = [](QorListBox &) {};
    const auto index = [](int i) {
        return Action([i](QorListBox &b) {
            qint16 v = qint16(i);
            b.letListIndex(v);
        });
    };
    // An empty list 100 pixels high without a title: row y darkens by 25 * y / 100.
    QTest::newRow("background row 50") << Action([](QorListBox &b) { b.Clear(); }) << QPoint(50, 50) << 0xF2F2F2u;
    QTest::newRow("background row 98") << Action([](QorListBox &b) { b.Clear(); }) << QPoint(50, 98) << 0xE6E6E6u;
    QTest::newRow("border") << nothing << QPoint(0, 40) << border;
    QTest::newRow("single highlight fill") << index(1) << QPoint(50, 20) << pale;
    QTest::newRow("single highlight top edge") << index(1) << QPoint(50, 16) << border;
    // The frame of item 1 runs from 16 to 32 inclusive, so its lower edge lies on the first line
    // of item 2.
    QTest::newRow("single highlight bottom edge") << index(1) << QPoint(50, 32) << border;
    QTest::newRow("highlight without bar reaches W-2") << index(1) << QPoint(116, 20) << pale;
    const Action run = [](QorListBox &b) {
        b.letMultiSelect(true);
        for (int k : {1, 2, 4})
            b.letSelected(k, true);
        // Setting the index from -1 clears no flags, so items 1 and 2 stay flagged next to item 4.
        qint16 current = 4; // a selection is drawn only while an item is current
        b.letListIndex(current);
    };
    // y = 32 is where items 1 and 2 meet. Neighbouring flagged items share one frame, so this line
    // is fill and not edge.
    QTest::newRow("multi run has no inner edge") << run << QPoint(50, 32) << pale;
    QTest::newRow("multi run bottom edge") << run << QPoint(50, 48) << border;
    QTest::newRow("multi lone item top edge") << run << QPoint(50, 64) << border;
    QTest::newRow("multi lone item bottom edge") << run << QPoint(50, 80) << border;
    // Without a current item no selection is drawn, in either mode.
    QTest::newRow("multi flags without a current item not drawn") << Action([](QorListBox &b) {
        b.letMultiSelect(true);
        b.letSelected(4, true);
        QCOMPARE(b.ListIndex(), qint16(-1));
    }) << QPoint(50, 70) << 0xEEEEEEu; // the background of row 70
    // Item 2 becomes current and the flag of item 4 is drawn as well: what matters is that some
    // item is current, not which one.
    QTest::newRow("multi flags drawn once an item is current") << Action([](QorListBox &b) {
        b.letMultiSelect(true);
        b.letSelected(4, true);
        qint16 two = 2;
        b.letListIndex(two);
    }) << QPoint(50, 70) << pale;
    QTest::newRow("multi flags left by SelectInvert twice") << Action([](QorListBox &b) {
        b.letMultiSelect(true);
        b.SelectInvert();
        b.letSelected(0, false);
        b.letSelected(0, true); // flags 0..4 set, ListIndex 0
        b.SelectInvert();
        b.letSelected(4, true); // ListIndex -1 again, item 4 flagged
        QCOMPARE(b.ListIndex(), qint16(-1));
    }) << QPoint(50, 70) << 0xEEEEEEu;
    QTest::newRow("solid title") << Action([](QorListBox &b) {
        b.letCaption(QStringLiteral("Files"));
        qint32 solid = QorListBox::BackSolid;
        b.letTitleBackMode(solid);
        b.letTitleBackColor(0x00FF00);
    }) << QPoint(100, 1) << 0x00FF00u;
    QTest::newRow("no title fill: the list background covers the band") << Action([](QorListBox &b) {
        b.letCaption(QStringLiteral("Files"));
        qint32 none = QorListBox::BackNone;
        b.letTitleBackMode(none);
    }) << QPoint(100, 2) << 0xFEFEFEu; // 255 - 25 * 2 / 80, rounded
    QTest::newRow("gradient title last row, blue border") << Action([](QorListBox &b) {
        b.letCaption(QStringLiteral("Files"));
        b.letBorderColor(0xFF0000);
    }) << QPoint(1, 19) << 0xFE1414u; // red and green run from 0 to T - 1 = 19 at the left edge, + 1 a column in
    QTest::newRow("gradient title first row, blue border") << Action([](QorListBox &b) {
        b.letCaption(QStringLiteral("Files"));
        b.letBorderColor(0xFF0000);
    }) << QPoint(1, 1) << 0xEC0202u; // the darkest row under the border: blue 255 - 20 + 1
    // Six rows of 16 fit into 100 pixels, so it takes the seventh item to bring the bar. The
    // highlight then ends at x = 102 instead of 116.
    QTest::newRow("sixth item shows the bar, highlight stops 14 left")
        << Action([](QorListBox &b) {
               b.AddItem(QStringLiteral("sixth"));
               b.AddItem(QStringLiteral("seventh"));
               qint16 v = 1;
               b.letListIndex(v);
           })
        << QPoint(116 - 14, 20) << pale;
    // Three more items make eight, which is past the six rows that fit and so shows the bar with
    // its arrows.
    QTest::newRow("up arrow apex") << Action([](QorListBox &b) { b.AddItem(QVariantList{1, 2, 3}); }) << QPoint(110, 6) << border;
    QTest::newRow("up arrow face") << Action([](QorListBox &b) { b.AddItem(QVariantList{1, 2, 3}); }) << QPoint(110, 2) << pale;
    QTest::newRow("down arrow point") << Action([](QorListBox &b) { b.AddItem(QVariantList{1, 2, 3}); }) << QPoint(110, 92)
                                      << border;
}

void TestQorListBox::pixels()
{
    QFETCH(Action, setup);
    QFETCH(QPoint, at);
    QFETCH(quint32, expected);
    TestSite site;
    auto box = makeList(site, 5, false, QSize(118, 100));
    setup(*box);
    QCOMPARE(hex(pixel(*box, at.x(), at.y())), hex(expected));
}

// A current item may be scrolled out of view above or below. Its highlight must then not be drawn
// over the title or the bottom border.
void TestQorListBox::highlightStaysInTheListArea()
{
    TestSite site;
    auto box = makeList(site, 20, false, QSize(118, 116), QStringLiteral("Title"));
    const quint32 pale = ShadeColor(kBorder, 176, 1);
    // Counts the highlight's fill down one column. Zero means that no part of it is visible.
    const auto paleRows = [&] {
        int n = 0;
        for (int y = 0; y < box->height(); ++y)
            n += pixel(*box, 50, y) == pale;
        return n;
    };
    const QRect band(0, 0, box->width(), box->titleHeight());
    // The title is copied before anything is selected and later compared pixel by pixel.
    const QImage title = box->image().copy(band);
    qint16 i = 0;
    box->letListIndex(i);
    QVERIFY(paleRows() > 0);
    scrollTo(*box, 3); // the current item is above the first row now
    QCOMPARE(paleRows(), 0);
    QVERIFY(box->image().copy(band) == title);
    i = 19;
    // The list does not scroll to the new current item, so item 19 stays below the visible rows.
    box->letListIndex(i); // far below the rows shown
    QCOMPARE(paleRows(), 0);
    QCOMPARE(hex(pixel(*box, 50, box->height() - 1)), hex(TranslateColor(kBorder)));
}

void TestQorListBox::tallTitleBandDrawsWithoutOverflow()
{
    TestSite site;
    auto box = makeList(site, 3, false, QSize(118, 400), QStringLiteral("Tall"));
    box->letBorderColor(0xFF0000); // pure blue: red and green start from the title height
    QPixmap icon(20, 300);
    icon.fill(Qt::black);
    QCOMPARE(errorOf([&] { box->setIcon(icon); }), 0);
    QCOMPARE(box->titleHeight(), 306);
    // Red grows by one a row, plus one for the column: row 300 would reach 301, and must stop at
    // 255 instead of wrapping into a wrong colour.
    QCOMPARE(qRed(box->image().pixel(1, 300)), 255);
}

void TestQorListBox::iconMaskColourIsTranslated()
{
    TestSite site;
    auto box = makeList(site, 0, false, QSize(118, 100), QStringLiteral("Icon"));
    qint32 solid = QorListBox::BackSolid;
    box->letTitleBackMode(solid);
    box->letTitleBackColor(0x00FF00);
    QImage picture(16, 16, QImage::Format_RGB32);
    // The background is painted in the actual colour behind a system colour index, while the mask
    // is given as the index itself. Comparing the two without translating the index would mask
    // nothing.
    picture.fill(toQRgb(0x8000000F));
    picture.setPixel(8, 8, qRgb(255, 0, 0));
    box->setIcon(QPixmap::fromImage(picture));
    box->letMaskColor(0x8000000F);
    box->letUseMask(true);
    // The icon is centred in the title and then set one pixel lower: a title of 22 gives (22 - 16)
    // / 2 + 1 = 4. Its left edge is at x = 5.
    const int top = int(std::nearbyint((box->titleHeight() - 16) / 2.0 + 1));
    // A masked pixel shows the green title behind the icon, while the one red pixel inside it
    // stays.
    QCOMPARE(hex(pixel(*box, 5 + 2, top + 2)), hex(0x00FF00));
    QCOMPARE(hex(pixel(*box, 5 + 8, top + 8)), hex(0x0000FF));
}

// Resizing must replace the image and draw the static part anew even when the next change only
// asks for the rows. The right and bottom borders at the new size show that it did.
void TestQorListBox::backBufferFollowsTheSize()
{
    TestSite site;
    auto box = makeList(site, 3);
    box->resize(160, 140);
    qint16 i = 1;
    box->letListIndex(i); // a partial repaint
    QCOMPARE(box->image().size(), QSize(160, 140));
    QCOMPARE(hex(pixel(*box, 159, 100)), hex(TranslateColor(kBorder)));
    QCOMPARE(hex(pixel(*box, 100, 139)), hex(TranslateColor(kBorder)));
}

// Moving the index, flags and scrolling redraw only the rows. A text colour change needs the
// static part as well and must raise the count by exactly one.
void TestQorListBox::partialRepaintsKeepTheStaticPart()
{
    TestSite site;
    auto box = makeList(site, 20, true);
    const int full = box->staticPartDrawings();
    QTest::keyClick(box.get(), Qt::Key_PageDown);
    box->letSelected(3, true);
    box->SelectAll();
    QCOMPARE(box->staticPartDrawings(), full);
    box->letForeColor(0x0000FF);
    QCOMPARE(box->staticPartDrawings(), full + 1);
}

void TestQorListBox::roundCutsCorners()
{
    TestSite site;
    QorListBox box;
    box.setSite(&site);
    box.resize(118, 100);
    box.InitProperties();
    box.letRound(true); // before Show: the corners are cut at once
    QVERIFY(box.isTransparentWindow());
    // Transparency is looked up in the shown image, while the border colour along the curve is
    // read from the drawn one.
    QCOMPARE(qAlpha(box.shownImage().pixel(0, 0)), 0);
    QCOMPARE(qAlpha(box.shownImage().pixel(117, 99)), 0);
    box.show();
    QCOMPARE(hex(pixel(box, 2, 1)), hex(TranslateColor(kBorder)));
    QCOMPARE(hex(pixel(box, 115, 98)), hex(TranslateColor(kBorder)));
    QVERIFY(qAlpha(box.shownImage().pixel(5, 5)) != 0);
    box.letRound(false);
    QVERIFY(!box.isTransparentWindow());
    QCOMPARE(qAlpha(box.shownImage().pixel(0, 0)), 255);
    // Every size rule marks Round changed.
    site.changes.clear();
    box.AddItem(QStringLiteral("x"));
    // AddItem applies the size rule before it reports the list, which is why Round comes first
    // even though it is switched off.
    QCOMPARE(site.changes, (QStringList{"Round", "List"}));
}

void TestQorListBox::autoSizeUsesRowHeightUpToAScreen()
{
    TestSite site;
    auto box = makeList(site, 30);
    box->letAutoSize(true);
    // Thirty rows of 16 pixels plus one border pixel at the top and one at the bottom: 482.
    QCOMPARE(box->height(), 30 * 16 + 2);
    QVERIFY(!box->scrollBarShown());
    // Past a screen's height the list stops growing and its scroll bar serves: 3,030 rows of
    // 16 pixels once made a control 48,482 pixels high.
    const int screen = box->screen()->geometry().height();
    // Makes sure that the list below really is taller than the screen, or the limit would not be
    // tested.
    QVERIFY(screen < 3030 * 16);
    QVariantList more;
    for (int i = 0; i < 3000; ++i)
        more << i;
    QCOMPARE(errorOf([&] { box->AddItem(more); }), 0);
    QCOMPARE(box->height(), screen);
    QCOMPARE(box->image().height(), screen);
    QCOMPARE(box->rowsShown(), screen / 16);
    QVERIFY(box->scrollBarShown());
    QTest::keyClick(box.get(), Qt::Key_End);
    // The last page starts at the item count minus the rows shown. On a screen 600 pixels high
    // that is 3030 - 37 = 2993.
    QCOMPARE(box->topRow(), 3030 - screen / 16);
    // Fewer items shrink it again.
    box->Clear();
    box->AddItem(QVariantList{1, 2});
    QCOMPARE(box->height(), 2 * 16 + 2);
    QVERIFY(!box->scrollBarShown());
}

void TestQorListBox::itemsAddedOneByOneRepaintOncePerBatch()
{
    TestSite site;
    auto box = makeList(site, 0, false, QSize(118, 127), QStringLiteral("Items"));
    box->letAutoSize(true);
    const int full = box->staticPartDrawings();
    // Each call runs the size rule; the drawing waits until the image is next shown or read,
    // so a host filling the list item by item pays for one drawing, not one per item.
    for (int i = 0; i < 400; ++i)
        box->AddItem(QStringLiteral("Item %1").arg(i));
    QCOMPARE(box->staticPartDrawings() - full, 1);
    QCOMPARE(box->height(), box->screen()->geometry().height());
    QCOMPARE(box->ListCount(), qint16(400));
    // What is drawn is the list as it stands: the title, then items 0, 1, 2 ...
    QCOMPARE(hex(pixel(*box, 0, box->titleHeight())), hex(TranslateColor(kBorder)));
    QVERIFY(box->scrollBarShown());
    // With the list at its start the thumb sits right under the 16-pixel up arrow, which begins
    // below the title.
    QCOMPARE(box->thumbRect().top(), box->titleHeight() + 16);
    // A partial change later is one partial drawing; the window shows the image as drawn.
    box->letSelected(3, true);
    qint16 five = 5;
    box->letListIndex(five);
    QCOMPARE(box->staticPartDrawings() - full, 1);
    // Samples the middle of row 5, which is item 5 because the list has not scrolled. The next
    // line compares the same pixel as the window shows it with the image.
    QCOMPARE(pixel(*box, 50, box->titleHeight() + 5 * 16 + 8), ShadeColor(kBorder, 176, 1));
    QCOMPARE(box->grab().toImage().pixel(50, box->titleHeight() + 5 * 16 + 8), box->image().pixel(50, box->titleHeight() + 5 * 16 + 8));
}

// Writes a control to a bag and reads it into a second one. Only values that differ from their
// stored defaults are written, so an untouched control leaves very little in the bag.
void TestQorListBox::persistence()
{
    TestSite site;
    QorListBox box;
    box.setSite(&site);
    box.setObjectName(QStringLiteral("List1"));
    box.InitProperties();
    QorMemoryPropertyBag defaults;
    box.WriteProperties(defaults);
    // Path always ends with a separator, MaskColor stays 0 against its default 255.
    QCOMPARE(defaults.keys(), (QStringList{"MaskColor", "Path"}));

    box.letBorderColor(0x123456);
    box.letCaption(QStringLiteral("Files"));
    box.letMultiSelect(true);
    box.letAutoSize(true);
    box.letHandPointer(true);
    qint32 none = QorListBox::BackNone;
    box.letTitleBackMode(none);
    QorMemoryPropertyBag bag;
    box.WriteProperties(bag);
    QVERIFY(bag.keys().contains(QStringLiteral("AutoSize")));
    // The keys are copied in lower case to show that reading finds a property whatever the case of
    // its name.
    QorMemoryPropertyBag lower;
    for (const QString &key : bag.keys())
        lower.insert(key.toLower(), bag.value(key));
    QorListBox back;
    back.setSite(&site);
    back.setObjectName(QStringLiteral("List1"));
    back.ReadProperties(lower);
    // A failed value does not stop ReadProperties with an exception. The error is kept for the
    // caller to ask for, and 0 means that everything was read.
    QCOMPARE(back.lastReadError().number, 0);
    QCOMPARE(back.BorderColor(), 0x123456u);
    QCOMPARE(back.Caption(), QStringLiteral("Files"));
    QVERIFY(back.MultiSelect());
    QVERIFY(back.AutoSize());
    QVERIFY(back.HandPointer());
    QCOMPARE(back.TitleBackMode(), qint32(QorListBox::BackNone));

    // Old Windows has no gradient title.
    setWindowsVersionQuery([] { return QStringLiteral("4.0"); });
    qint32 gradient = QorListBox::BackGradient;
    back.letTitleBackMode(gradient);
    setWindowsVersionQuery(nullptr);
    // The box falls back to a solid title and writes that into the caller's variable too, so the
    // host learns what was really set.
    QCOMPARE(gradient, qint32(QorListBox::BackSolid));
    QCOMPARE(back.TitleBackMode(), qint32(QorListBox::BackSolid));
}

void TestQorListBox::storedFontBeyondAnyDesignIsRefused_data()
{
    QTest::addColumn<QString>("font"); // as a stored design holds it
    QTest::addColumn<double>("points"); // read; 8 is the ambient font, taken when refused
    QTest::addColumn<int>("error");

    QTest::newRow("a design's font") << "DejaVu Sans,12" << 12.0 << 0;
    // The row height is twice the size and has to fit 16 signed bits: 2 * 16383 = 32766 fits,
    // while 2 * 16384 = 32768 is one above the limit of 32767.
    QTest::newRow("the largest that fits") << "DejaVu Sans,16383" << 16383.0 << 0;
    QTest::newRow("one point more") << "DejaVu Sans,16384" << 8.0 << 13;
    // A number this long fits a double but no integer type, so the range must be checked before it
    // is narrowed.
    QTest::newRow("a hundred-digit size") << "T,8" + QString(95, QLatin1Char('8')) + "4" << 8.0 << 13;
    QFont pixels(QStringLiteral("DejaVu Sans"));
    // A font sized in pixels has no point size of its own, so a check of points alone would let
    // this one through.
    pixels.setPixelSize(4000000);
    QTest::newRow("a size in pixels past it") << pixels.toString() << 8.0 << 13;
    QTest::newRow("not a font") << "," << 8.0 << 13;
}

// A list's row is twice its font's size: a stored size beyond 16 bits for that is damage, and
// reading it must neither overflow the row height nor keep the size.
void TestQorListBox::storedFontBeyondAnyDesignIsRefused()
{
    QFETCH(QString, font);
    QFETCH(double, points);
    QFETCH(int, error);

    TestSite site;
    QorListBox box;
    box.setSite(&site);
    box.resize(118, 116);
    // An item is present before loading, so the row height is applied to a real list while the
    // stored font is read.
    box.AddItem(QStringLiteral("Acetone"));
    QorMemoryPropertyBag bag;
    bag.insert(QStringLiteral("Font"), font);
    box.ReadProperties(bag);
    // A refused font is reported as error 13, and loading carries on with the ambient font and the
    // item kept.
    QCOMPARE(box.lastReadError().number, error);
    QCOMPARE(box.Font().pointSizeF(), points);
    QCOMPARE(box.ListCount(), 1);
}

// A stored index is limited by the items present when it is applied. A plain list loads empty, so
// 3 becomes -1. A file list must be filled from its folder first, and then 3 is valid among five
// names.
void TestQorListBox::storedListIndexWaitsForFiles()
{
    QTemporaryDir dir;
    QVERIFY(makeFiles(dir.path(), {"a", "b", "c", "d", "e"}));
    TestSite site;
    QorMemoryPropertyBag bag;
    bag.insert(QStringLiteral("ListIndex"), 3);
    QorListBox plain;
    plain.setSite(&site);
    plain.ReadProperties(bag);
    QCOMPARE(plain.ListIndex(), qint16(-1));
    bag.insert(QStringLiteral("ListMode"), 1);
    bag.insert(QStringLiteral("Path"), dir.path());
    QorListBox files;
    files.setSite(&site);
    files.ReadProperties(bag);
    QCOMPARE(files.ListCount(), qint16(5));
    QCOMPARE(files.ListIndex(), qint16(3));
}

void TestQorListBox::iconFromTheBytesOfAPictureFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QImage>("icon"); // null: none
    QTest::addColumn<int>("error");
    QImage art(6, 5, QImage::Format_RGB32);
    // PNG keeps colours exactly, so the icon read back can be compared pixel by pixel. The one odd
    // pixel would show a flipped or shifted picture.
    art.fill(qRgb(0, 128, 255));
    art.setPixel(2, 3, qRgb(200, 10, 10));
    QByteArray png;
    QBuffer buffer(&png);
    QVERIFY(buffer.open(QIODevice::WriteOnly) && art.save(&buffer, "PNG"));
    QTest::newRow("a PNG file") << png << art << 0;
    // Empty bytes are a valid way to store no icon, so there is no error. Bytes that are no
    // picture also leave the icon empty, but with error 13.
    QTest::newRow("no bytes: no icon") << QByteArray() << QImage() << 0;
    QTest::newRow("bytes of no picture: refused") << QByteArray("not a picture") << QImage() << 13;
}

void TestQorListBox::iconFromTheBytesOfAPictureFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QImage, icon);
    QFETCH(int, error);
    TestSite site;
    QorListBox box;
    box.setSite(&site);
    QorMemoryPropertyBag bag;
    bag.insert(QStringLiteral("Icon"), bytes);
    box.ReadProperties(bag);
    // Both sides are brought to one pixel format first. Where no icon is expected, converting the
    // null image gives a null image again, which equals the null one in the table.
    QCOMPARE(box.Icon().toImage().convertToFormat(QImage::Format_RGB32), icon);
    QCOMPARE(box.lastReadError().number, error);
}

// Draws two boxes side by side and saves them as a picture to be looked at. Apart from the saving
// succeeding, nothing about the image is checked.
void TestQorListBox::picture()
{
    TestSite site;
    // Declared before its child boxes, which are on the stack too. They are destroyed first and
    // leave their parent, so it does not try to delete them.
    QWidget container;
    container.resize(300, 150);
    container.setStyleSheet(QStringLiteral("background: #ECE9D8"));
    QorListBox box(&container);
    box.setSite(&site);
    box.move(10, 10);
    QorMemoryPropertyBag bag;
    bag.insert(QStringLiteral("Caption"), QStringLiteral("Solvents"));
    bag.insert(QStringLiteral("MultiSelect"), true);
    bag.insert(QStringLiteral("Round"), true);
    box.ReadProperties(bag);
    box.AddItem(QVariantList{"Acetone", "Benzene", "Chloroform", "Ethanol", "Hexane", "Methanol", "Toluene", "Water"});
    box.letSelected(1, true);
    box.letSelected(2, true);
    box.letSelected(4, true);
    qint16 current = 4; // a selection is drawn only while an item is current
    box.letListIndex(current);
    QorListBox plain(&container);
    plain.setSite(&site);
    plain.move(150, 10);
    plain.InitProperties();
    plain.letCaption(QStringLiteral("Elements"));
    plain.AddItem(QVariantList{"Hydrogen", "Helium", "Lithium"});
    qint16 i = 1;
    plain.letListIndex(i);
    // Showing the container shows both boxes, as they were created before it.
    container.show();
    QVERIFY(savePicture(container.grab().toImage(), QStringLiteral("listbox.png")));
}

// Supplies main() with the QApplication that widgets need and runs the slots above.
QTEST_MAIN(TestQorListBox)
#include "tst_qorlistbox.moc"
