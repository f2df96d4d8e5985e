// The spectroscopy and reactions pages on bare frames: the layout of each mode, which picture a
// list item shows, how a tall picture scrolls, the IR axis legend and the two information windows.
#include "data/ReferenceData.h"
#include "pages/ChartViewer.h"
#include "pages/PageShared.h"
#include "pages/ReactionsPage.h"
#include "pages/SpectroscopyPage.h"
#include "pages/SpectroscopyWindows.h"
#include "widgets/HeaderBand.h"
#include "widgets/Twips.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace Labrik;

namespace {

// Setting numbers as the pages pass them to shared.option. In these tests the first decides
// whether Command1 gets a tool tip, the second which scale the IR charts carry.
constexpr int OptHelpTips = 57;
constexpr int OptIrFrequency = 89;

// A program folder with a few pictures: short and tall ones, and a file that is no picture.
struct PictureFolder {
    // The folder and its pictures are removed when this object is destroyed, so it must live as
    // long as a page may load from it.
    QTemporaryDir dir;

    PictureFolder()
    {
        put(QStringLiteral("nmr/1h/1000.gif"), 100);   // proton item 1
        put(QStringLiteral("nmr/1h/2.gif"), 1200);     // proton item 5, taller than the viewport
        put(QStringLiteral("nmr/13c/1000.gif"), 300);  // carbon item 1
        put(QStringLiteral("ir/1.gif"), 1500);         // IR group 1
        put(QStringLiteral("orga/1.gif"), 90, 350);    // reaction 1
        // Ten pixels wider than the equation in 1.gif, so a test can tell by the width alone which
        // of the two was loaded.
        put(QStringLiteral("orga/1m.gif"), 90, 360);
        put(QStringLiteral("orga/2.gif"), 900, 300);   // a tall scheme
        QDir(dir.path()).mkpath(QStringLiteral("Data/nmr/13c"));
        QFile junk(dir.filePath(QStringLiteral("Data/nmr/13c/2.gif")));
        // A failed check here ends only the constructor; the test marked as failed still goes on
        // with an incomplete folder.
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a picture");
    }

    // The picture's content is PNG: the reader goes by content, and no GIF writer is at hand.
    void put(const QString &name, int height, int width = 510)
    {
        const QString path = dir.filePath(QStringLiteral("Data/") + name);
        QDir().mkpath(QFileInfo(path).path());
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        // The format has to be named, because Qt would otherwise choose it from the .gif suffix
        // and fail to write.
        QVERIFY(image.save(path, "PNG"));
    }
};

// Both pages on bare frames of the page size, with the lists filled and the settings chosen.
struct Pages {
    // The order of these members carries the ownership. The frames are children of the window but
    // also members, so they must be destroyed before it; in the other order the window would try
    // to delete them itself. The pages come last because they are built on the frames and the
    // shared state.
    PictureFolder pictures;
    QWidget window;
    QWidget spectroFrame{&window};
    QWidget reactionsFrame{&window};
    PageShared shared;
    // Both settings start switched on. An index that is not in the table reads as 0, which means
    // off.
    QHash<int, double> options{{OptHelpTips, 1}, {OptIrFrequency, 1}};
    SpectroscopyPage spectro{&spectroFrame, shared};
    ReactionsPage reactions{&reactionsFrame, shared};

    Pages()
    {
        window.resize(911, 665);
        // At 15 twips to the pixel this puts each frame at 8, 84 with a size of 889 by 545. Both
        // frames take the same place, so only one can be in use at a time.
        for (QWidget *frame : {&spectroFrame, &reactionsFrame})
            frame->setGeometry(twipsRect(120, 1260, 13335, 8175));
        shared.window = &window;
        // Reads the table at each call, so a test may change a setting after the pages were built.
        // The lambdas hold this object's address, so it must not be copied or moved.
        shared.option = [this](int index) { return options.value(index); };
        shared.appFolder = [this] { return pictures.dir.path(); };
        // The position of an entry is the mode number used throughout: 0 proton, 1 carbon, 2 IR
        // charts, 3 IR table.
        spectro.Comboana->addItems({QStringLiteral("Proton NMR (1H NMR)"), QStringLiteral("Carbon NMR (13C NMR)"),
                                    QStringLiteral("Infrared (IR) - Charts"), QStringLiteral("Infrared (IR) - Table")});
        QList<QStringList> proton, carbon, ir, reactionRows;
        // Six rows reach past the four overview charts, so item 5 is the first that uses the
        // ordinary numbering.
        for (int i = 1; i <= 6; ++i)
            proton << QStringList{QStringLiteral("Proton %1").arg(i)};
        for (int i = 1; i <= 3; ++i)
            carbon << QStringList{QStringLiteral("Carbon %1").arg(i)};
        // The second column is the group that selects the chart. The first two rows share group 1,
        // group 2 has a title but no file in the test folder, and group 7 has neither.
        ir << QStringList{QStringLiteral("Alkane"), QStringLiteral("1")}
           << QStringList{QStringLiteral("Alkene"), QStringLiteral("1")}
           << QStringList{QStringLiteral("Ester"), QStringLiteral("2")}
           << QStringList{QStringLiteral("Odd"), QStringLiteral("7")};
        reactionRows << QStringList{QStringLiteral("Aldol reaction")} << QStringList{QStringLiteral("Diels-Alder")};
        // Rows are addressed by table number, not by list number: tables 19, 20, 30 and 35 fill
        // ListView3 items 15, 16, 5 and 31.
        spectro.addRows(19, 0, proton);
        spectro.addRows(20, 0, carbon);
        spectro.addRows(30, 0, ir);
        reactions.addRows(35, 0, reactionRows);
        window.show();
        // This frame was created last and would lie over the spectroscopy frame and take its
        // clicks. The reaction tests show it again.
        reactionsFrame.hide();
    }

    // The layout is called directly because choosing the entry that is already current sends no
    // change signal; tests rely on laying out the same mode a second time.
    void mode(int m)
    {
        spectro.Comboana->setCurrentIndex(m);
        spectro.ShowSpectroscopyMode();
    }

    // Clicks item `item` (from 1) of ListView3(list) as the user does.
    void click(int list, int item)
    {
        QTreeWidget *view = shared.ListView3[size_t(list)];
        QTreeWidgetItem *it = view->topLevelItem(item - 1);
        // An item outside the visible part has no clickable place in the viewport, so it is
        // scrolled into view before its rectangle is read.
        view->scrollToItem(it);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(it).center());
    }
};

// Asks for the widget's own flag, so the answer stays the same when the frame around it is hidden.
bool shown(const QWidget *w)
{
    return !w->isHidden();
}

} // namespace

// Most tests build a fresh Pages object, choose a mode, click a list item and read the widgets
// back. The rules behind the pages (file names, titles, scroll range, axis values) are plain
// functions and are tested without any window.
class TestSpectroscopyPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test and each data row. The reference table is global, so the rows
    // journalWindow() puts in would otherwise reach later tests.
    void cleanup() { NmrReferenceTable.clear(); }

    void modeLayout_data();
    void modeLayout();
    void helpTipFollowsTheSetting_data();
    void helpTipFollowsTheSetting();
    void modeSwitchRunsNoOtherEvent();

    void chartFiles_data();
    void chartFiles();
    void irGroupTitles_data();
    void irGroupTitles();
    void scrollRange_data();
    void scrollRange();
    void reactionCanvasPlace();

    void chartClick_data();
    void chartClick();
    void irLegendFollowsTheSetting_data();
    void irLegendFollowsTheSetting();
    void wavelengthTicksAreTrueValues();
    void legendTicksLieOverTheChartAxis();
    void tallChartScrollsToItsBottom_data();
    void tallChartScrollsToItsBottom();
    void shortChartAfterTallOneDisablesScrolling();
    void pageSwitchWipesTheChart();
    void reactionPicture();
    void reactionScrollBarMovesThePicture();
    void otherListsShowNothing();

    void journalWindow();
    void colourWindow();
};

// The page after a mode switch, property by property, as the layout table gives it; a property
// a mode leaves alone keeps the value it had from the mode laid out before.
static QVariantMap layoutState(const SpectroscopyPage &p, const PageShared &s)
{
    // The QVariant is built explicitly so that rectangles can be stored in the same map as flags
    // and texts and be compared there.
    const auto rect = [](const QWidget *w) { return QVariant(QRect(w->geometry())); };
    QVariantMap m;
    m["VScroll10 enabled"] = p.VScroll10->isEnabled();
    m["VScroll10 visible"] = shown(p.VScroll10);
    for (int list : {15, 16, 5, 27})
        m[QStringLiteral("ListView3(%1) visible").arg(list)] = shown(s.ListView3[size_t(list)]);
    m["frmirb visible"] = shown(p.frmirb);
    m["Line12(3) visible"] = shown(p.Line12_3);
    m["grdFrame17(0) visible"] = shown(p.grdFrame17_0);
    m["grdFrame17(1) visible"] = shown(p.grdFrame17_1);
    for (int k = 4; k <= 7; ++k)
        m[QStringLiteral("Shape2(%1) visible").arg(k)] = shown(p.Shape2[size_t(k)]);
    m["Label2(104) caption"] = p.Label2_104->text();
    m["Label19(25) visible"] = shown(p.Label19_25);
    for (const QLabel *l : {p.Label24, p.Label25, p.Label26, p.Label27})
        m[l->objectName() + QStringLiteral(" visible")] = shown(l);
    m["Label20 visible"] = shown(p.Label20);
    m["Label20 caption"] = p.Label20->text();
    m["Picture3 place"] = QVariant(p.Picture3->pos());
    m["grdFrame19 rect"] = rect(p.grdFrame19);
    m["VScroll10 rect"] = rect(p.VScroll10);
    m["Command1 enabled"] = p.Command1->isEnabled();
    m["Command1 tip"] = p.Command1->toolTip();
    return m;
}

void TestSpectroscopyPage::modeLayout_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QVariantMap>("changed");

    // The complete expected layout of a chart mode. It names each property that layoutState()
    // reads, so a chart mode leaves nothing over from the mode before.
    const auto chart = [](int mode) {
        const bool ir = mode == 2;
        QVariantMap m;
        m["VScroll10 enabled"] = false;
        m["VScroll10 visible"] = true;
        m["ListView3(15) visible"] = mode == 0;
        m["ListView3(16) visible"] = mode == 1;
        m["ListView3(5) visible"] = mode == 2;
        m["ListView3(27) visible"] = false;
        m["frmirb visible"] = false;
        m["Line12(3) visible"] = true;
        m["grdFrame17(0) visible"] = true;
        m["grdFrame17(1) visible"] = true;
        for (int k = 4; k <= 7; ++k)
            m[QStringLiteral("Shape2(%1) visible").arg(k)] = true;
        m["Label2(104) caption"] = QStringLiteral("Functional group");
        m["Label19(25) visible"] = !ir;
        for (const char *l : {"Label24", "Label25", "Label26", "Label27"})
            m[QLatin1String(l) + QStringLiteral(" visible")] = false;
        m["Label20 visible"] = true;
        m["Label20 caption"] = QString();
        m["Picture3 place"] = QPoint(twips(ir ? -60 : 60), twips(ir ? 100 : 0));
        // In pixels the viewport is 456 high for the NMR charts (6840 / 15) and 448 for the IR
        // charts (6720 / 15), which leaves room above for the axis legend.
        m["grdFrame19 rect"] = twipsRect(4800, ir ? 1080 : 840, 8055, ir ? 6720 : 6840);
        m["VScroll10 rect"] = twipsRect(12720, ir ? 1170 : 840, 255, ir ? 6630 : 6825);
        m["Command1 enabled"] = true;
        m["Command1 tip"] = ir ? QStringLiteral("Display color code") : QStringLiteral("Display explanation of references");
        return m;
    };
    // Holds only what the table mode sets. The missing keys, such as the places of Picture3 and
    // grdFrame19, the title text and the tip of Command1, must keep their earlier values.
    QVariantMap table;
    table["VScroll10 visible"] = false;
    for (int list : {15, 16, 5})
        table[QStringLiteral("ListView3(%1) visible").arg(list)] = false;
    table["ListView3(27) visible"] = true;
    table["frmirb visible"] = true;
    table["Line12(3) visible"] = true;
    table["grdFrame17(0) visible"] = false;
    table["grdFrame17(1) visible"] = true;
    table["Shape2(4) visible"] = false;
    table["Shape2(5) visible"] = false;
    table["Shape2(6) visible"] = true;
    table["Shape2(7) visible"] = true;
    table["Label19(25) visible"] = false;
    for (const char *l : {"Label24", "Label25", "Label26", "Label27"})
        table[QLatin1String(l) + QStringLiteral(" visible")] = false;
    table["Label20 visible"] = false;
    table["Command1 enabled"] = false;

    const char *names[] = {"proton", "carbon", "IR charts", "IR table"};
    // Gives twelve rows: each of the four modes after proton, IR charts and IR table, including a
    // mode laid out again after itself.
    for (int before : {0, 2, 3})
        for (int mode = 0; mode < 4; ++mode)
            QTest::addRow("%s after %s", names[mode], names[before]) << before << mode << (mode < 3 ? chart(mode) : table);
}

void TestSpectroscopyPage::modeLayout()
{
    QFETCH(int, before);
    QFETCH(int, mode);
    QFETCH(QVariantMap, changed);
    Pages p;
    p.mode(before);
    // What a mode that leaves a property alone must keep: a chart's title, a moved bar, a tip.
    p.spectro.Label20->setText(QStringLiteral("Alkanes"));
    // This and the next lines put in values that no mode sets, so a property left alone can be
    // told from one that was set again to the same value.
    p.spectro.VScroll10->setEnabled(true);
    p.spectro.Command1->setToolTip(QStringLiteral("earlier tip"));
    p.spectro.Label2_104->setText(QStringLiteral("earlier caption"));
    p.spectro.Label24->show();
    // Taken after the marks above, so it describes the page just before the switch. The loop
    // further down replaces only the values the new mode sets, and all others must stay as
    // recorded.
    QVariantMap expected = layoutState(p.spectro, p.shared);

    p.mode(mode);

    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        expected[it.key()] = it.value();
    const QVariantMap actual = layoutState(p.spectro, p.shared);
    // Goes through the complete state, not just the changed keys, so a mode that touches a
    // property it should leave alone fails too.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(actual.value(it.key()) == it.value(),
                 qPrintable(QStringLiteral("%1: %2, expected %3")
                                .arg(it.key(), QDebug::toString(actual.value(it.key())), QDebug::toString(it.value()))));
}

void TestSpectroscopyPage::helpTipFollowsTheSetting_data()
{
    QTest::addColumn<double>("setting");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("tip");
    QTest::newRow("off, proton") << 0.0 << 0 << QString();
    QTest::newRow("off, IR charts") << 0.0 << 2 << QString();
    QTest::newRow("on, carbon") << 1.0 << 1 << QStringLiteral("Display explanation of references");
    QTest::newRow("any other value counts as on") << 2.0 << 2 << QStringLiteral("Display color code");
}

void TestSpectroscopyPage::helpTipFollowsTheSetting()
{
    QFETCH(double, setting);
    QFETCH(int, mode);
    QFETCH(QString, tip);
    Pages p;
    p.options[OptHelpTips] = setting;
    // An old tip is put in first, so the rows with the setting off prove that the mode switch
    // clears it.
    p.spectro.Command1->setToolTip(QStringLiteral("earlier"));
    p.mode(mode);
    QCOMPARE(p.spectro.Command1->toolTip(), tip);
}

// An event waiting when the mode changes is handled after the layout, never in the middle of it.
void TestSpectroscopyPage::modeSwitchRunsNoOtherEvent()
{
    Pages p;
    p.mode(2);
    int ran = 0;
    // A queued call runs only when events are processed. The count staying 0 after the switch
    // shows that the layout does not process events on the way.
    QMetaObject::invokeMethod(&p.window, [&ran] { ++ran; }, Qt::QueuedConnection);
    p.mode(0);
    QCOMPARE(ran, 0);
    QCoreApplication::processEvents();
    QCOMPARE(ran, 1);
}

void TestSpectroscopyPage::chartFiles_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("mechanism");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("stem");
    // The overview charts lead each NMR list and carry the numbers from 1000 on.
    QTest::newRow("proton 1") << 15 << 1 << "" << false << "nmr/1h" << "1000";
    QTest::newRow("proton 4") << 15 << 4 << "" << false << "nmr/1h" << "1003";
    // From item 5 on the number is the item minus 3: 5 gives 2, 6 gives 3 and 250 gives 247. The
    // first four items count from 1000, so item 4 is 1003.
    QTest::newRow("proton 5") << 15 << 5 << "" << false << "nmr/1h" << "2";
    QTest::newRow("proton 6") << 15 << 6 << "" << false << "nmr/1h" << "3";
    QTest::newRow("proton 250") << 15 << 250 << "" << false << "nmr/1h" << "247";
    QTest::newRow("carbon 1") << 16 << 1 << "" << false << "nmr/13c" << "1000";
    // The carbon list has a single overview chart, so from item 2 on the item number is the file
    // number without any shift.
    QTest::newRow("carbon 2") << 16 << 2 << "" << false << "nmr/13c" << "2";
    QTest::newRow("carbon 418") << 16 << 418 << "" << false << "nmr/13c" << "418";
    // Item 9 is ignored here; the group "3" alone names the file.
    QTest::newRow("IR, by the group, not the item") << 5 << 9 << "3" << false << "ir" << "3";
    QTest::newRow("reaction equation") << 31 << 7 << "" << false << "orga" << "7";
    QTest::newRow("reaction mechanism") << 31 << 7 << "" << true << "orga" << "7m";
    QTest::newRow("a list without pictures") << 9 << 1 << "" << false << "" << "";
    // An empty folder and stem are the answer for no picture, here because items count from 1.
    QTest::newRow("no item") << 15 << 0 << "" << false << "" << "";
}

void TestSpectroscopyPage::chartFiles()
{
    QFETCH(int, list);
    QFETCH(int, item);
    QFETCH(QString, group);
    QFETCH(bool, mechanism);
    QFETCH(QString, folder);
    QFETCH(QString, stem);
    // Only names are worked out here, so none of these files has to exist.
    const ChartFile file = chartFile(list, item, group, mechanism);
    QCOMPARE(file.folder, folder);
    QCOMPARE(file.stem, stem);
}

void TestSpectroscopyPage::irGroupTitles_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("title");
    QTest::newRow("1") << "1" << "Aliphatics, aliphatic halides";
    QTest::newRow("2") << "2" << "Oxygen-containing compounds";
    QTest::newRow("3") << "3" << "Nitrogen-containing compounds";
    QTest::newRow("4") << "4" << "Sulfur, Phosphorus, Silicon";
    QTest::newRow("5") << "5" << "Aromatics";
    // The text "6.0" has to match group 6, so comparing the strings would not be enough.
    QTest::newRow("6, compared as a number") << "6.0" << "Functionalized aromatics";
    QTest::newRow("7") << "7" << "";
    QTest::newRow("0") << "0" << "";
    QTest::newRow("no number") << "x" << "";
    QTest::newRow("empty") << "" << "";
}

void TestSpectroscopyPage::irGroupTitles()
{
    QFETCH(QString, group);
    QFETCH(QString, title);
    QCOMPARE(irGroupTitle(group), title);
}

void TestSpectroscopyPage::scrollRange_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("viewport");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("maximum");
    // The maximum is top + height - viewport, but never below 0, and the bar is on only when it is
    // above 0. One pixel over gives 0 + 457 - 456 = 1.
    QTest::newRow("fits exactly") << 456 << 0 << 456 << false << 0;
    QTest::newRow("one pixel over") << 457 << 0 << 456 << true << 1;
    // The old rule kept the bar off up to 472 pixels and cut these charts off.
    QTest::newRow("just under the old threshold") << 465 << 0 << 456 << true << 9;
    // The top counts too: a picture of 442 would fit into 448, but starting at 7 it ends at 449
    // and needs 1 pixel of scrolling.
    QTest::newRow("shifted down by its top") << 442 << 7 << 448 << true << 1;
    QTest::newRow("short") << 350 << 7 << 448 << false << 0;
    QTest::newRow("very tall") << 2852 << 0 << 456 << true << 2396;
    QTest::newRow("no picture") << 0 << 7 << 448 << false << 0;
}

void TestSpectroscopyPage::scrollRange()
{
    QFETCH(int, height);
    QFETCH(int, top);
    QFETCH(int, viewport);
    QFETCH(bool, enabled);
    QFETCH(int, maximum);
    const ChartScroll s = chartScroll(height, top, viewport);
    QCOMPARE(s.enabled, enabled);
    QCOMPARE(s.maximum, maximum);
    // An arrow click moves a few lines; a click in the track a screenful.
    QVERIFY(s.singleStep > 0 && s.singleStep <= viewport / 10);
    QCOMPARE(s.pageStep, viewport);
}

void TestSpectroscopyPage::reactionCanvasPlace()
{
    // Both values fit half the frame width less 0.3 twips for each himetric of picture width:
    // 4027.5 - 3000 = 1027.5, and 4027.5 - 6000 = -1972.5. A wide picture may therefore start left
    // of the frame.
    QCOMPARE(reactionCanvasLeft(8055, 10000), 1027.5);
    QCOMPARE(reactionCanvasLeft(8055, 20000), -1972.5);
    // 96 pixels make one inch, which is 25.4 mm or 2540 hundredths of a millimetre.
    QCOMPARE(himetricOf(96), 2540.0);
}

void TestSpectroscopyPage::chartClick_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("drawn");
    // Where drawn is false the last column is only a filler, since the test does not read it then.
    QTest::addColumn<int>("pictureX");
    QTest::newRow("proton overview") << 0 << 15 << 1 << "Proton 1" << true << twips(100);
    QTest::newRow("proton without its file") << 0 << 15 << 4 << "Proton 4" << false << 0;
    QTest::newRow("carbon from the left edge") << 1 << 16 << 1 << "Carbon 1" << true << 0;
    // Item 2 leads to 2.gif, which exists but holds plain text, so this row covers a failed load
    // and not a missing file.
    QTest::newRow("carbon file that is no picture") << 1 << 16 << 2 << "Carbon 2" << false << 0;
    // The second item belongs to group 1, so it shows ir/1.gif and takes its title from the group
    // instead of the item's text.
    QTest::newRow("IR") << 2 << 5 << 2 << "Aliphatics, aliphatic halides" << true << twips(100);
    QTest::newRow("IR without a file") << 2 << 5 << 3 << "Oxygen-containing compounds" << false << 0;
}

// A click paints the item's picture and names it; a picture that cannot be shown leaves the
// viewer empty, without a message, and the scroll bar off.
void TestSpectroscopyPage::chartClick()
{
    QFETCH(int, mode);
    QFETCH(int, list);
    QFETCH(int, item);
    QFETCH(QString, title);
    QFETCH(bool, drawn);
    QFETCH(int, pictureX);
    Pages p;
    p.mode(mode);
    p.click(list, item);
    // Checked for all rows: the title appears even when the picture could not be loaded.
    QCOMPARE(p.spectro.Label20->text(), title);
    QCOMPARE(!p.spectro.Picture3->picture().isNull(), drawn);
    if (drawn)
        QCOMPARE(p.spectro.Picture3->pictureX(), pictureX);
    else
        QVERIFY(!p.spectro.VScroll10->isEnabled());
    // The clicked list must keep the focus. The window is asked for its own record, so the check
    // holds even when the window is not the active one.
    QCOMPARE(p.window.focusWidget(), p.shared.ListView3[size_t(list)]);
}

void TestSpectroscopyPage::irLegendFollowsTheSetting_data()
{
    QTest::addColumn<double>("setting");
    QTest::addColumn<bool>("wavenumbers");
    // Only the value 1 selects wavenumbers. This differs from the help tip setting, where a value
    // such as 2 counts as on.
    QTest::newRow("wavenumbers") << 1.0 << true;
    QTest::newRow("wavelengths") << 0.0 << false;
    QTest::newRow("any other value: wavelengths") << 2.0 << false;
}

void TestSpectroscopyPage::irLegendFollowsTheSetting()
{
    QFETCH(double, setting);
    QFETCH(bool, wavenumbers);
    Pages p;
    p.options[OptIrFrequency] = setting;
    p.mode(2);
    p.click(5, 1);
    // Label24 carries the wavenumber scale and Label27 the wavelength scale, so exactly one of the
    // two shows. Label25 and Label26 serve both and change their text.
    QCOMPARE(shown(p.spectro.Label24), wavenumbers);
    QCOMPARE(shown(p.spectro.Label27), !wavenumbers);
    QVERIFY(shown(p.spectro.Label25) && shown(p.spectro.Label26));
    QCOMPARE(p.spectro.Label26->text(), wavenumbers ? QStringLiteral("σ") : QStringLiteral("λ"));
    QCOMPARE(p.spectro.Label25->text(), wavenumbers ? QStringLiteral("/ cm-1") : QStringLiteral("/ micrometer"));
    // Two items of one group show the same chart under the same title; a group without a
    // title of its own does not keep the last one.
    p.click(5, 2);
    QCOMPARE(p.spectro.Label20->text(), QStringLiteral("Aliphatics, aliphatic halides"));
    p.click(5, 4);
    // Item 4 has group 7, which has no title, so the title of the previous chart must be cleared.
    QCOMPARE(p.spectro.Label20->text(), QString());
}

// Each wavelength is 10000 / v for the wavenumber at its place, to the two decimals shown.
void TestSpectroscopyPage::wavelengthTicksAreTrueValues()
{
    const QList<AxisTick> numbers = irAxisTicks(true);
    QStringList texts;
    for (const AxisTick &t : numbers)
        texts << t.text;
    QCOMPARE(texts, QString("4000 3500 3000 2500 2000 1500 1000 500 0").split(' '));
    // One tick fewer than the wavenumbers: at 0 the quotient 10000 / v has no value, so that place
    // stays empty.
    const QList<AxisTick> lengths = irAxisTicks(false);
    texts.clear();
    for (const AxisTick &t : lengths) {
        texts << t.text;
        // The position runs from 0 at the left end to 1 at the right. At 0.125 the wavenumber is
        // 3500, and 10000 / 3500 = 2.857 is shown as 2.86, within the 0.005 that rounding allows.
        const double nu = 4000 * (1 - t.position);
        QVERIFY2(qAbs(t.text.toDouble() - 10000 / nu) <= 0.005, qPrintable(t.text));
    }
    QCOMPARE(texts, QString("2.50 2.86 3.33 4.00 5.00 6.67 10.00 20.00").split(' '));
    // Both scales share their places one by one, so switching the setting changes the values but
    // not where they stand.
    for (qsizetype k = 0; k < lengths.size(); ++k)
        QCOMPARE(lengths.at(k).position, numbers.at(k).position);
}

// The values stand over the chart's lines: 4000 cm-1 at x 95 of the picture, 0 at x 512.
void TestSpectroscopyPage::legendTicksLieOverTheChartAxis()
{
    Pages p;
    p.mode(2);
    p.click(5, 1);
    // Only one of these legends is visible, but both have their geometry, so the hidden scale is
    // checked as well.
    for (const QLabel *label : {p.spectro.Label24, p.spectro.Label27}) {
        const auto *legend = dynamic_cast<const AxisLegend *>(label);
        QVERIFY(legend);
        for (const AxisTick &t : legend->ticks()) {
            // The axis spans 417 pixels of the picture. For 2000 at position 0.5 that gives 95 +
            // 209 = 304, counted from where the picture starts on the canvas.
            const int onChart = p.spectro.Picture3->pictureX() + 95 + int(std::lround(t.position * (512 - 95)));
            // Canvas and legend are both converted to coordinates of the page frame, since their
            // own x values need not start at the same place.
            const int chartX = p.spectro.Picture3->mapTo(&p.spectroFrame, QPoint(onChart, 0)).x();
            const int legendX = legend->mapTo(&p.spectroFrame, QPoint(legend->tickX(t), 0)).x();
            QVERIFY2(qAbs(chartX - legendX) <= 1, qPrintable(t.text));
            // Each value shows whole inside the label.
            const int half = legend->fontMetrics().horizontalAdvance(t.text) / 2 + 1;
            // The value is centred on its tick, so half its width has to fit on either side, also
            // for the first and the last tick.
            QVERIFY2(legend->tickX(t) - half >= 0 && legend->tickX(t) + half <= legend->width(), qPrintable(t.text));
        }
    }
}

void TestSpectroscopyPage::tallChartScrollsToItsBottom_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("height");
    QTest::newRow("proton") << 0 << 15 << 5 << 1200;
    // In this mode the canvas starts below the viewport's top edge, so its offset has to be part
    // of the scroll range; otherwise the last pixels would stay out of reach.
    QTest::newRow("IR, lowered canvas") << 2 << 5 << 1 << 1500;
}

void TestSpectroscopyPage::tallChartScrollsToItsBottom()
{
    QFETCH(int, mode);
    QFETCH(int, list);
    QFETCH(int, item);
    QFETCH(int, height);
    Pages p;
    p.mode(mode);
    // Read after the mode was laid out and before the click, because the mode decides where the
    // canvas rests when the bar is at its start.
    const int top = p.spectro.Picture3->y();
    p.click(list, item);
    QScrollBar *bar = p.spectro.VScroll10;
    QVERIFY(bar->isEnabled());
    QCOMPARE(bar->value(), bar->minimum());
    QCOMPARE(p.spectro.Picture3->y(), top);

    // One arrow click moves the chart by one step, far less than a screenful.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The canvas moves against the bar: its y is the resting place minus the bar's value.
    QCOMPARE(p.spectro.Picture3->y(), top - bar->singleStep());
    QVERIFY(bar->singleStep() * 10 <= p.spectro.grdFrame19->height());

    // At the end the chart's bottom edge is the viewport's bottom edge, and no further.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    // For the proton chart the range is 1200 - 456 = 744, so the canvas ends at y -744 and its
    // lower edge at 456, the height of the viewport.
    QCOMPARE(p.spectro.Picture3->y() + height, p.spectro.grdFrame19->height());
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(p.spectro.Picture3->y() + height, p.spectro.grdFrame19->height());
}

void TestSpectroscopyPage::shortChartAfterTallOneDisablesScrolling()
{
    Pages p;
    p.mode(0);
    p.click(15, 5);
    // Scrolls away from the start first, so the check of y below proves that a new chart is shown
    // from its top again.
    p.spectro.VScroll10->setValue(300);
    p.click(15, 1);
    QVERIFY(!p.spectro.VScroll10->isEnabled());
    QCOMPARE(p.spectro.Picture3->y(), 0);
    // A mode switch clears the chart and turns the bar off again.
    p.click(15, 5);
    // The mode was already 0, so this also shows that laying out the same mode again clears the
    // chart.
    p.mode(0);
    QVERIFY(!p.spectro.VScroll10->isEnabled());
    QVERIFY(p.spectro.Picture3->picture().isNull());
    QCOMPARE(p.spectro.Label20->text(), QString());
}

// What the shell runs on every page switch: the chart, its title and legend go, the bar is off.
void TestSpectroscopyPage::pageSwitchWipesTheChart()
{
    Pages p;
    p.mode(2);
    p.click(5, 1);
    // Makes sure there is something to switch off; without it the last check could pass with a bar
    // that had never been on.
    QVERIFY(p.spectro.VScroll10->isEnabled());
    p.spectro.clearCharts();
    QVERIFY(p.spectro.Picture3->picture().isNull());
    QCOMPARE(p.spectro.Label20->text(), QString());
    for (const QLabel *label : {p.spectro.Label24, p.spectro.Label25, p.spectro.Label26, p.spectro.Label27})
        QVERIFY2(label->isHidden(), qPrintable(label->objectName()));
    QVERIFY(!p.spectro.VScroll10->isEnabled());
}

void TestSpectroscopyPage::reactionPicture()
{
    Pages p;
    // The fixture leaves this frame hidden, and the click in the list needs it on screen.
    p.reactionsFrame.show();
    ReactionsPage &r = p.reactions;
    p.click(31, 1);
    QCOMPARE(r.Label55->text(), QStringLiteral("Aldol reaction"));
    QCOMPARE(r.Picture4->picture().width(), 350);
    QCOMPARE(r.Picture4->pictureX(), twips(100));
    // A width of 350 pixels is about 9260 himetric, so the left edge is about 1249 twips, which is
    // 83 pixels after rounding.
    QCOMPARE(r.Picture4->pos(), QPoint(int(std::lround(reactionCanvasLeft(8055, himetricOf(350)) / 15)), twips(500)));
    QVERIFY(!r.VScroll1->isEnabled());
    // The mechanism, by the second option; it stays chosen for the next click in the list.
    r.optorga[2]->setChecked(true);
    // Setting the button from code sends no clicked signal, so the test calls the handler itself.
    r.ShowReactionPicture();
    QCOMPARE(r.Picture4->picture().width(), 360);
    p.click(31, 1);
    QVERIFY(r.optorga[2]->isChecked());
    // Again the 360 pixels of 1m.gif: the click in the list must not fall back to the equation.
    QCOMPARE(r.Picture4->picture().width(), 360);
    r.optorga[1]->setChecked(true);
    r.ShowReactionPicture();
    QCOMPARE(r.Picture4->picture().width(), 350);
    // Without a selection nothing happens.
    r.Label55->clear();
    // Clearing the selection leaves the current item in place, so the page has to go by what is
    // selected and not by what is current.
    p.shared.ListView3[31]->clearSelection();
    r.ShowReactionPicture();
    QCOMPARE(r.Label55->text(), QString());
}

void TestSpectroscopyPage::reactionScrollBarMovesThePicture()
{
    Pages p;
    p.reactionsFrame.show();
    ReactionsPage &r = p.reactions;
    p.click(31, 2);
    QVERIFY(r.VScroll1->isEnabled());
    const int top = r.Picture4->y();
    // The resting place of the reaction canvas, which the scrolling below is measured from.
    QCOMPARE(top, twips(500));
    r.VScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(r.Picture4->y(), top - r.VScroll1->singleStep());
    r.VScroll1->triggerAction(QAbstractSlider::SliderToMaximum);
    // The picture is 900 pixels high, so at the end of the bar its lower edge meets the lower edge
    // of the frame.
    QCOMPARE(r.Picture4->y() + 900, r.grdFrame35->height());
    // The page switch wipes the picture and its name and leaves this bar as it is.
    r.clearCharts();
    QVERIFY(r.Picture4->picture().isNull());
    QCOMPARE(r.Label55->text(), QString());
    // Differs from the spectroscopy page, whose clearCharts() turns its scroll bar off.
    QVERIFY(r.VScroll1->isEnabled());
}

void TestSpectroscopyPage::otherListsShowNothing()
{
    Pages p;
    p.mode(0);
    p.click(15, 1);
    const QString title = p.spectro.Label20->text();
    // List 31 does have pictures, but they belong to the reactions page, so this page must ignore
    // it just like the lists without any.
    for (int list : {0, 9, 27, 31}) {
        p.spectro.ShowChartPicture(list);
        QCOMPARE(p.spectro.Label20->text(), title);
    }
    // The same in the other direction: item 1 of list 15 is still selected, yet the reactions page
    // must not take it up.
    p.reactions.ShowChartPicture(15);
    QCOMPARE(p.reactions.Label55->text(), QString());
}

void TestSpectroscopyPage::journalWindow()
{
    // Row 0 is skipped and row 3 is left empty, which ends the list. Rows 1 and 2 are shown and
    // row 4 is not, hence the count of 2 below.
    NmrReferenceTable.set(0, 0, QStringLiteral("never shown"));
    NmrReferenceTable.set(1, 0, QStringLiteral("JOC"));
    NmrReferenceTable.set(1, 1, QStringLiteral("Journal of Organic Chemistry"));
    NmrReferenceTable.set(2, 0, QStringLiteral("J. Am. Chem. Soc."));
    NmrReferenceTable.set(2, 1, QStringLiteral("Journal of the American Chemical Society"));
    NmrReferenceTable.set(4, 0, QStringLiteral("after the gap"));
    Pages p;
    // The mode decides which window opens: an NMR mode gives the journal list, the IR charts give
    // the colour code.
    p.mode(1);
    // Opened twice, so rows added again to a list that was kept would show up as a count of 4.
    for (int opening = 0; opening < 2; ++opening) {
        // QPointer turns null when the window is destroyed, which makes it possible to see below
        // that closing also deletes it.
        QPointer<OwnedWindow> window = p.spectro.ShowSpectroscopyHelp();
        auto *journals = dynamic_cast<Formhelp2 *>(window.data());
        QVERIFY(journals);
        QCOMPARE(journals->windowTitle(), QStringLiteral("Abbreviations"));
        // Rows from 1 up to the first without a code, once each time the window opens.
        QCOMPARE(journals->ListView100->topLevelItemCount(), 2);
        QCOMPARE(journals->ListView100->topLevelItem(1)->text(0), QStringLiteral("J. Am. Chem. Soc."));
        QCOMPARE(journals->ListView100->topLevelItem(1)->text(1), QStringLiteral("Journal of the American Chemical Society"));
        // A code wider than the design's column still shows whole.
        QVERIFY(journals->ListView100->columnWidth(0)
                >= journals->ListView100->fontMetrics().horizontalAdvance(QStringLiteral("J. Am. Chem. Soc.")));
        // The main window waits until the window closes, whichever way.
        QCOMPARE(journals->windowModality(), Qt::ApplicationModal);
        // The call has returned while the window is still open, so it blocks input to the other
        // windows without holding up the caller.
        QVERIFY(journals->isVisible());
        journals->cmdOK->click();
        // Runs the event loop until the window is gone, because the deletion need not have
        // happened by the time click() returns.
        QTRY_VERIFY(window.isNull());
    }
}

void TestSpectroscopyPage::colourWindow()
{
    Pages p;
    p.mode(2);
    QPointer<OwnedWindow> window = p.spectro.ShowSpectroscopyHelp();
    auto *colours = dynamic_cast<Formhelp3 *>(window.data());
    QVERIFY(colours);
    QCOMPARE(colours->windowTitle(), QStringLiteral("Code couleur"));
    // The design's colours, blue-green-red with red lowest, as the charts paint the bonds.
    const struct {
        const char *text;
        QRgb colour;
    } lines[] = {{"Oxygen (O)", 0xFF0000}, {"Nitrogen (N)", 0x0000FF},     {"Hydrogen (H),  Carbon (C)", 0x008000},
                 {"Phosphorus (P), Iodine (I)", 0xC000C0}, {"Bromine (Br)", 0x0000C0},
                 {"Chlorine (Cl)", 0x00C0C0}, {"Sulfur (S), Fluorine (F)", 0xC0C000}, {"Others", 0x808080}};
    for (size_t k = 0; k < std::size(lines); ++k) {
        // The table starts at Label2[1]. Label2[0] is not part of it and is checked only for its
        // width further down.
        const QLabel *label = colours->Label2[k + 1];
        QCOMPARE(label->text(), QString::fromLatin1(lines[k].text));
        // rgb() carries the opacity in its top byte, so opaque red reads 0xFFFF0000; the mask
        // leaves the 0xFF0000 of the table.
        QCOMPARE(label->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, lines[k].colour);
    }
    // Every line shows whole, the long heading line too.
    for (const QLabel *label : colours->Label2)
        QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
    QCOMPARE(colours->windowModality(), Qt::ApplicationModal);
    // Closes the window directly instead of through a button, and it must be deleted in this case
    // as well.
    colours->close();
    QTRY_VERIFY(window.isNull());
}

QTEST_MAIN(TestSpectroscopyPage)
#include "tst_spectroscopy_page.moc"
