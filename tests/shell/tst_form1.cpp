/*
 * Builds the main window in several ways and checks that its twelve page frames, the pages on them
 * and their controls fit together. One window built in full serves the name checks, the
 * frame-to-page check and the comparison with windows built in slices; the tests that change state
 * or count built pages make a window of their own. Those sliced windows start with no page, and
 * buildNextPage(), page<T>(), pageOn(), pages(), a frame shown or a command then drives the
 * building, while builtPages() tells how far it has gone. Calls asked of unbuilt pages are
 * followed through the lists they write to and through the life of what they hold.
 * Application-wide state, the palette and OptionValues, is saved and put back by the tests that
 * change it.
 */
#include "pages/BiochemistryPage.h"
#include "pages/CalculationsPage.h"
#include "pages/DonatePage.h"
#include "pages/ElectronicsPage.h"
#include "pages/ElementsPage.h"
#include "pages/FindBar.h"
#include "pages/Page.h"
#include "pages/PageShared.h"
#include "pages/ReactionsPage.h"
#include "pages/SolutionsPage.h"
#include "pages/ReferencesPage.h"
#include "pages/SolventsPage.h"
#include "pages/SpectroscopyPage.h"
#include "widgets/HeaderBand.h"
#include "shell/CommandBars.h"
#include "shell/CommandDispatch.h"
#include "shell/Form1.h"
#include "shell/LoadSequence.h"
#include "shell/Options.h"
#include "pages/FindBar.h"

#include <QorFrame.h>

#include <QtTest>

#include <memory>

using namespace Labrik;

class TestForm1 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void pageFramesAreNamedAndHidden();
    void everyNamedControlIsItsTypedMember_data();
    void everyNamedControlIsItsTypedMember();
    void everyFrameHasItsPage();
    void pagesBuiltInSlicesMatchPagesBuiltAtOnce();
    void callsWaitForTheirPageInOrder();
    void callsKeptOnlyForPagesThatWillTakeThem_data();
    void callsKeptOnlyForPagesThatWillTakeThem();
    void framesTakeTheButtonFaceColour();
    void showingAnElementAppliesEveryHelpTip();
    void pagesBuiltWhenFirstNeeded_data();
    void pagesBuiltWhenFirstNeeded();

private:
    // The rows of everyNamedControlIsItsTypedMember_data() hold raw pointers into this window, and
    // the test then searches the same window for them. It therefore has to live from the data
    // function to the last row, which is why it is made once for the run and not per test.
    std::unique_ptr<Form1> m_form;
};

void TestForm1::initTestCase()
{
    m_form = std::make_unique<Form1>();
}

void TestForm1::cleanupTestCase()
{
    m_form.reset();
}

void TestForm1::pageFramesAreNamedAndHidden()
{
    // A window of its own that is never shown, so the frames are seen in the state the constructor
    // leaves them in.
    Form1 form;
    const QStringList names{QStringLiteral("frmsolv"), QStringLiteral("frmsolution"), QStringLiteral("Frametable"),
                            QStringLiteral("frmbioch"), QStringLiteral("frmana"), QStringLiteral("Frame2"),
                            QStringLiteral("frmrea"), QStringLiteral("frmpolym"), QStringLiteral("frmelec"),
                            QStringLiteral("frmbiblio"), QStringLiteral("frmdon"), QStringLiteral("frmrech")};
    for (const QString &name : names) {
        auto *frame = form.findChild<QWidget *>(name);
        QVERIFY2(frame, qPrintable(name));
        // isHidden() and not !isVisible(): inside a window that is not shown no child is visible,
        // so only isHidden() tells a frame put away explicitly from one that would appear together
        // with the window.
        QVERIFY(frame->isHidden());
    }
    // The list above also has twelve names. A thirteenth frame would pass the loop unnoticed and
    // is caught by this count.
    QCOMPARE(form.pageFrames().size(), 12);
    QCOMPARE(form.windowTitle(), QStringLiteral("Labrik"));
    QCOMPARE(form.size(), QSize(911, 665));
    // A fixed window offers nothing to drag its size by.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(!form.StatusBar1->isSizeGripEnabled());
}

// Every control of the window design that the window builds, by the name the design gives it:
// exactly one control carries the name, and it is the member the program reaches it by.
void TestForm1::everyNamedControlIsItsTypedMember_data()
{
    // Only the pointer is a column. The expected name travels as the row's tag, and the test
    // function reads it back with currentDataTag().
    QTest::addColumn<QWidget *>("member");
    Form1 &f = *m_form;
    const auto row = [](const QString &name, QWidget *member) { QTest::newRow(qPrintable(name)) << member; };
    // Builds the name of a control array's member, the index in brackets behind the array's name:
    // element("Label2", 19, w) makes the row "Label2(19)".
    const auto element = [&row](const char *name, int index, QWidget *member) {
        row(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index), member);
    };

    // The tag is taken from the frame itself, so these rows check that the name is found exactly
    // once in the window. That the names are the right ones is checked by
    // pageFramesAreNamedAndHidden().
    for (QWidget *frame : f.pageFrames())
        row(frame->objectName(), frame);
    row(QStringLiteral("StatusBar1"), f.StatusBar1);

    const SolventsPage &solvents = *f.page<SolventsPage>();
    row(QStringLiteral("TabStrip1"), solvents.TabStrip1);
    row(QStringLiteral("ListView1"), solvents.ListView1);
    row(QStringLiteral("ListView4"), solvents.ListView4);
    row(QStringLiteral("ListView5"), solvents.ListView5);
    row(QStringLiteral("ListView6"), solvents.ListView6);
    row(QStringLiteral("ListView8"), solvents.ListView8);
    row(QStringLiteral("ListView9"), solvents.ListView9);
    for (QWidget *w : std::initializer_list<QWidget *>{solvents.frmc, solvents.frmm, solvents.framepola, solvents.frmrmn1,
                                                       solvents.Option1, solvents.Option2, solvents.grdFrame30,
                                                       solvents.frmdess, solvents.frmcool})
        row(w ? w->objectName() : QStringLiteral("a solvents control"), w);
    element("Label2", 19, solvents.Label2_19);
    element("Label2", 20, solvents.Label2_20);
    element("Label2", 30, solvents.Label2_30);

    const SolutionsPage &solutions = *f.page<SolutionsPage>();
    for (QWidget *w : std::initializer_list<QWidget *>{
             solutions.Label3, solutions.Label4, solutions.Label14, solutions.Label12, solutions.TabStrip2,
             solutions.grdFrame4, solutions.grdFrame8, solutions.TabStrip10, solutions.grdFrame29, solutions.grdFrame28,
             solutions.grdFrame5, solutions.TabStrip7, solutions.grdFrame1, solutions.grdFrame14, solutions.grdFrame9})
        row(w ? w->objectName() : QStringLiteral("a solutions control"), w);
    // Indices 0 to 5 of Option4 are on this page; 6 to 9 follow on the biochemistry page.
    for (int i = 0; i < 6; ++i)
        element("Option4", i, solutions.Option4[size_t(i)]);
    element("Label2", 40, solutions.Label2_40);

    // Index 30 of the shared list array is used by no table and never made.
    for (int i = 0; i < 32; ++i)
        if (i != 30)
            element("ListView3", i, f.shared->ListView3[size_t(i)]);
    // Combo2, like ListView3 above and tbm and Label18 further down, is reached through the
    // window's shared set and not through a page.
    for (int i = 0; i < 11; ++i)
        element("Combo2", i, f.shared->Combo2[size_t(i)]);

    row(QStringLiteral("Comb2"), f.page<BiochemistryPage>()->Comb2);
    const BiochemistryPage &bio = *f.page<BiochemistryPage>();
    element("Label19", 0, bio.Label19[0]);
    element("Label17", 0, bio.Label17[0]);
    element("Label17", 1, bio.Label17[1]);
    row(QStringLiteral("TabStrip9"), bio.TabStrip9);
    row(QStringLiteral("TabStrip8"), bio.TabStrip8);
    for (int i = 0; i < 4; ++i)
        element("Option5", i, bio.Option5[size_t(i)]);
    // The page's member is indexed by the number in the control's name, not from zero, so
    // Option4(6) is Option4[6] here although it is the first one on this page.
    for (int i = 6; i < 10; ++i)
        element("Option4", i, bio.Option4[size_t(i)]);
    // The cast in the first pair fixes the element type as a pair of const char * and QWidget *.
    // The plain braces after it can then convert their own pointer types; without the cast the
    // list would take the type of the first frame.
    for (auto [name, member] : {std::pair{"grdFrame3", static_cast<QWidget *>(bio.grdFrame3)},
                                {"grdFrame10", bio.grdFrame10}, {"grdFrame11", bio.grdFrame11},
                                {"grdFrame12", bio.grdFrame12}, {"grdFrame13", bio.grdFrame13},
                                {"grdFrame15", bio.grdFrame15}, {"grdFrame20", bio.grdFrame20},
                                {"grdFrame21", bio.grdFrame21}, {"grdFrame22", bio.grdFrame22},
                                {"grdFrame23", bio.grdFrame23}, {"grdFrame24", bio.grdFrame24},
                                {"grdFrame25", bio.grdFrame25}, {"grdFrame26", bio.grdFrame26},
                                {"grdFrame27", bio.grdFrame27}})
        row(QString::fromLatin1(name), member);
    row(QStringLiteral("grdFrame16"), bio.grdFrame16);
    element("Option3", 0, bio.Option3[0]);
    element("Option3", 1, bio.Option3[1]);
    for (int i = 0; i < 11; ++i)
        element("tbm", i, f.shared->tbm[size_t(i)]);
    for (int i = 0; i < 16; ++i)
        element("Label18", i, f.shared->Label18[size_t(i)]);
    const ElectronicsPage &elec = *f.page<ElectronicsPage>();
    row(QStringLiteral("Combo3"), elec.Combo3);
    row(QStringLiteral("Combo4"), elec.Combo4);
    element("Label5", 1, elec.Label5_1);
    element("Line1", 1, elec.Line1_1);
    for (auto [name, member] : {std::pair{"TabStrip11", static_cast<QWidget *>(elec.TabStrip11)},
                                {"frmgen", elec.frmgen}, {"frmcms", elec.frmcms}, {"grdFrame31", elec.grdFrame31},
                                {"grdFrame32", elec.grdFrame32}, {"Command2", elec.Command2}, {"Image3", elec.Image3},
                                {"Image4", elec.Image4}})
        row(QString::fromLatin1(name), member);
    for (int i = 0; i < 6; ++i)
        element("Shape3", i, elec.Shape3[size_t(i)]);
    element("lbl2", 18, elec.lbl2_18);
    element("lbl2", 19, elec.lbl2_19);
    element("lbl2", 20, elec.lbl2_20);
    element("lbl2", 21, elec.lbl2_21);
    row(QStringLiteral("Combo5"), f.page<ReactionsPage>()->Combo5);
    row(QStringLiteral("Comboana"), f.page<SpectroscopyPage>()->Comboana);
    const SpectroscopyPage &spectro = *f.page<SpectroscopyPage>();
    for (QWidget *w : std::initializer_list<QWidget *>{
             spectro.Command1, spectro.grdFrame18, spectro.Label20, spectro.Label24, spectro.Label25, spectro.Label26,
             spectro.Label27, spectro.grdFrame19, spectro.Picture3, spectro.VScroll10, spectro.frmirb})
        row(w ? w->objectName() : QStringLiteral("a spectroscopy control"), w);
    element("grdFrame17", 0, spectro.grdFrame17_0);
    element("grdFrame17", 1, spectro.grdFrame17_1);
    element("Label2", 104, spectro.Label2_104);
    element("Label19", 25, spectro.Label19_25);
    element("Line12", 3, spectro.Line12_3);
    // The numbers of Shape2 are shared out among three pages: 4 to 7 here, 12 to 15 on the
    // reactions page, 10 and 11 on the elements page. Each page indexes its member by the number
    // in the name.
    for (int i = 4; i <= 7; ++i)
        element("Shape2", i, spectro.Shape2[size_t(i)]);
    // The labels of frmirb count downwards: position 0 is Label2(120), position 1 is Label2(119)
    // and position 2 is Label2(118). value() gives a null pointer past the end of the list, so a
    // label too few fails its own row instead of reading out of range.
    for (int i = 0; i < 3; ++i)
        element("Label2", 120 - i, spectro.frmirb->labels().value(i));
    const ReactionsPage &reactions = *f.page<ReactionsPage>();
    for (QWidget *w : std::initializer_list<QWidget *>{reactions.Command3, reactions.grdFrame36, reactions.Label55,
                                                       reactions.grdFrame35, reactions.Picture4, reactions.VScroll1})
        row(w ? w->objectName() : QStringLiteral("a reactions control"), w);
    element("grdFrame17", 3, reactions.grdFrame17_3);
    element("grdFrame17", 4, reactions.grdFrame17_4);
    // The frame's first label carries the number 136; as with frmirb, position in the list and
    // number in the name are two different things.
    element("Label2", 136, reactions.grdFrame36->labels().value(0));
    element("optorga", 1, reactions.optorga[1]);
    element("optorga", 2, reactions.optorga[2]);
    element("Line12", 2, reactions.Line12_2);
    for (int i = 12; i <= 15; ++i)
        element("Shape2", i, reactions.Shape2[size_t(i)]);
    row(QStringLiteral("QorFrame1"), f.page<ElementsPage>()->QorFrame1);
    row(QStringLiteral("QorFrame2"), f.page<ElementsPage>()->QorFrame2);
    const ElementsPage &elements = *f.page<ElementsPage>();
    for (int i = 0; i < 118; ++i)
        element("Command7", i, elements.Command7[size_t(i)]);
    for (int i = 0; i < 15; ++i) {
        element("lblatome", i, elements.lblatome[size_t(i)]);
        element("Label11", i, elements.Label11[size_t(i)]);
    }
    for (int i = 0; i < 4; ++i)
        element("cmdpre", i, elements.cmdpre[size_t(i)]);
    element("Shape2", 10, elements.Shape2[10]);
    element("Shape2", 11, elements.Shape2[11]);
    row(QStringLiteral("Shape1"), elements.Shape1);
    row(QStringLiteral("cmdhelp"), elements.cmdhelp);
    row(QStringLiteral("Command9"), elements.Command9);
    row(QStringLiteral("Picture1"), elements.Picture1);
    row(QStringLiteral("imgato"), elements.imgato);

    const CalculationsPage &calc = *f.page<CalculationsPage>();
    for (int i = 0; i < 7; ++i)
        element("ListView7", i, calc.ListView7[size_t(i)]);
    for (int i = 0; i < 5; ++i)
        element("ListView2", i, calc.ListView2[size_t(i)]);
    element("Label5", 0, calc.Label5_0);
    row(QStringLiteral("TabStrip5"), calc.TabStrip5);
    row(QStringLiteral("frmunit2"), calc.frmunit2);
    element("Label2", 29, calc.Label2_29);
    element("Label2", 35, calc.Label2_35);
    element("Label2", 36, calc.Label2_36);
    element("Label2", 37, calc.Label2_37);
    element("Label2", 38, calc.Label2_38);
    row(QStringLiteral("Label8"), calc.Label8);
    row(QStringLiteral("TabStrip6"), calc.TabStrip6);
    row(QStringLiteral("frmunit1"), calc.frmunit1);
    for (int i = 0; i < 4; ++i)
        element("Label2", i, calc.Label2[size_t(i)]);
    row(QStringLiteral("Label6"), calc.Label6);
    row(QStringLiteral("TabStrip4"), calc.TabStrip4);
    row(QStringLiteral("grdFrame2"), calc.grdFrame2);
    row(QStringLiteral("grdFrame6"), calc.grdFrame6);
    element("lbln", 0, calc.lbln[0]);
    element("lbln", 3, calc.lbln[3]);
    for (int i = 1; i <= 3; ++i)
        element("Option10", i, calc.Option10[size_t(i)]);
    row(QStringLiteral("TextBoxM3"), calc.TextBoxM3);
    row(QStringLiteral("TextBoxM4"), calc.TextBoxM4);
    row(QStringLiteral("TextBoxM5"), calc.TextBoxM5);
    for (int i = 0; i < 2; ++i)
        element("Command8", i, calc.Command8[size_t(i)]);
    row(QStringLiteral("Label7"), calc.Label7);
    row(QStringLiteral("TabStrip3"), calc.TabStrip3);
    // These are sixteen separate names, List1 to List16, without brackets. The member array is
    // indexed by the same number, so the loop starts at 1 and leaves slot 0 alone.
    for (int k = 1; k <= 16; ++k)
        row(QStringLiteral("List%1").arg(k), calc.List[size_t(k)]);
    row(QStringLiteral("TextBoxM1"), calc.TextBoxM1);
    row(QStringLiteral("TextBoxM2"), calc.TextBoxM2);

    const ReferencesPage &references = *f.page<ReferencesPage>();
    // Slots that hold null are passed over and get no row. For the others the slot is the number
    // in the name, so Label1[5], where it is set, has to be called "Label1(5)".
    for (size_t i = 0; i < references.Label1.size(); ++i)
        if (references.Label1[i])
            element("Label1", int(i), references.Label1[i]);
    const DonatePage &donate = *f.page<DonatePage>();
    row(QStringLiteral("lbldon1"), donate.lbldon1);
    row(QStringLiteral("lbldon2"), donate.lbldon2);
    row(QStringLiteral("lbldon3"), donate.lbldon3);
    row(QStringLiteral("Image1"), donate.Image1);
    row(QStringLiteral("Image2"), donate.Image2);

    // The find bar belongs to the window directly and is not fetched with page<T>() like the
    // controls above.
    const FindBar &bar = *f.findBar;
    row(QStringLiteral("Picture2"), bar.Picture2);
    row(QStringLiteral("TextBoxM6"), bar.TextBoxM6);
    element("Command11", 0, bar.Command11[0]);
    element("Command11", 1, bar.Command11[1]);
    row(QStringLiteral("case1"), bar.case1);
    row(QStringLiteral("Text1"), bar.Text1);
    row(QStringLiteral("Text2"), bar.Text2);
    // ListView2 is split as well: indices 0 to 4 are on the calculations page and 6 is on the find
    // bar.
    element("ListView2", 6, bar.ListView2_6);
}

void TestForm1::everyNamedControlIsItsTypedMember()
{
    QFETCH(QWidget *, member);
    const QString name = QString::fromUtf8(QTest::currentDataTag());
    // Has to come first, since the next line goes through the pointer. This is where the members
    // that were null in the data function are reported.
    QVERIFY2(member, "the member was never made");
    QCOMPARE(member->objectName(), name);
    QCOMPARE(m_form->findChildren<QWidget *>(name).size(), 1);
    // The name and the count alone would also pass if the member carried the right name outside
    // this window while another control inside it had the same one. Comparing the pointers rules
    // that out.
    QCOMPARE(m_form->findChild<QWidget *>(name), member);
}

// Each frame carries exactly one page, and each page sits on a frame of the window.
void TestForm1::everyFrameHasItsPage()
{
    // The equal counts close the argument of the loop below. The loop shows that each frame has a
    // page that names that frame as its own, so the pages found are all different; with as many
    // pages as frames no page can be left over.
    QCOMPARE(int(m_form->pages().size()), m_form->pageFrames().size());
    for (QWidget *frame : m_form->pageFrames()) {
        const Page *page = m_form->pageOn(frame);
        QVERIFY2(page, qPrintable(frame->objectName()));
        QCOMPARE(page->frame(), frame);
    }
}

namespace {
// Every control under the window, by class and name, in a stable order.
QStringList controlsOf(const QWidget &window)
{
    QStringList out;
    for (const QWidget *w : window.findChildren<QWidget *>())
        out << QStringLiteral("%1 %2").arg(QLatin1String(w->metaObject()->className()), w->objectName());
    // Sorting removes the order in which the controls were made, which differs between the ways of
    // building. Duplicates stay in the list, so two unnamed controls of one class count as two and
    // a control built twice would show.
    out.sort();
    return out;
}
} // namespace

// The start builds the pages one at a time, the first of them between the splash window's
// events and the others once the main window is up: the window it ends with is the one the
// constructor builds at once. Asking for a page builds the ones before it, in their order.
void TestForm1::pagesBuiltInSlicesMatchPagesBuiltAtOnce()
{
    Form1 sliced(nullptr, Form1::PageBuild::InSlices);
    QVERIFY(sliced.builtPages().empty());
    // The result tells whether pages are still left after this call, not whether a page was built:
    // here one page is done and eleven remain.
    QVERIFY(sliced.buildNextPage());
    QVERIFY(sliced.page<ElementsPage>());
    // One page came from the call above. Asking for the elements page, the third in the order,
    // added the solutions page and then itself, which makes three.
    QCOMPARE(sliced.builtPages().size(), size_t(3));
    QCOMPARE(sliced.pageOn(sliced.frmsolution), sliced.builtPages().at(1).get());
    QCOMPARE(sliced.builtPages().size(), size_t(3)); // a page built is not built again
    // Counts calls as if each page so far had taken one, so the next call is the fourth. The calls
    // for pages 4 to 11 return true and raise the counter to 12; the twelfth builds the last page,
    // returns false and ends the loop with calls still at 12.
    int calls = 4;
    while (sliced.buildNextPage())
        ++calls;
    QCOMPARE(calls, 12);
    QVERIFY(!sliced.buildNextPage()); // nothing is built twice
    QCOMPARE(sliced.builtPages().size(), size_t(12));
    QCOMPARE(controlsOf(sliced), controlsOf(*m_form));
    // The shared set has to point at the page's own list also when the page was built after the
    // constructor had finished.
    QCOMPARE(sliced.shared->ListView1, sliced.page<SolventsPage>()->ListView1);

    Form1 onDemand(nullptr, Form1::PageBuild::InSlices);
    // pages() builds whatever is missing before it returns, so one call takes this window from no
    // page to twelve.
    QCOMPARE(onDemand.pages().size(), size_t(12));
    QCOMPARE(controlsOf(onDemand), controlsOf(*m_form));
}

void TestForm1::framesTakeTheButtonFaceColour()
{
    // The palette belongs to the whole application and would colour the windows of the later
    // tests, so it is kept here and put back at the end.
    const QPalette saved = QApplication::palette();
    QPalette system = saved;
    system.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
    // Set before the window exists and before ApplyFrameColours() runs, so that the colour is
    // there to be taken up.
    QApplication::setPalette(system);
    Form1 form;
    ApplyFrameColours(form);
    form.pages(); // every page built
    // Eleven of the twelve page frames, without Frametable, and three frames that lie inside
    // pages: framepola, grdFrame5 and grdFrame20.
    const QStringList frames{"frmdon",   "frmsolution", "frmbiblio", "frmelec", "frmrea",    "frmpolym",  "frmrech",
                             "framepola", "Frame2",     "frmana",    "frmbioch", "frmsolv", "grdFrame5", "grdFrame20"};
    for (const QString &name : frames) {
        auto *frame = form.findChild<QWidget *>(name);
        QVERIFY2(frame, qPrintable(name));
        // A child widget paints its palette's Window colour only when it fills its own background,
        // so the right palette alone would not change what is seen.
        QVERIFY2(frame->autoFillBackground(), qPrintable(name));
        QCOMPARE(frame->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    }
    // The periodic table keeps its own colours.
    QVERIFY(!form.findChild<QWidget *>(QStringLiteral("Frametable"))->autoFillBackground());
    QApplication::setPalette(saved);
}

void TestForm1::showingAnElementAppliesEveryHelpTip()
{
    // OptionValues is global. The test replaces the whole list with empty values and switches on
    // the help tips only, so no other setting can play a part.
    const QVector<QVariant> saved = OptionValues;
    OptionValues = QVector<QVariant>(OptionCount);
    OptionValues[OptHelpTips] = 1.0;
    Form1 form;
    auto *spectro = form.page<SpectroscopyPage>();
    auto *elements = form.page<ElementsPage>();
    QVERIFY(spectro && elements);
    // The IR charts mode gives Command1 its own tip; the find bar's tip is gone.
    spectro->Comboana->addItems({QStringLiteral("1H"), QStringLiteral("13C"), QStringLiteral("IR"), QStringLiteral("IR table")});
    // Index 2 is the "IR" entry added just above. Moving there and applying the mode gives
    // Command1 a tip that differs from the one expected after the element is shown.
    spectro->Comboana->setCurrentIndex(2);
    spectro->ShowSpectroscopyMode();
    QCOMPARE(spectro->Command1->toolTip(), QStringLiteral("Display color code"));
    form.findBar->Picture2->setToolTip(QString());

    // Both tips checked below were changed on purpose beforehand, one to another text and one to
    // nothing. They sit outside the elements page, so finding them restored shows that
    // ShowElement() renews the tips across the window.
    elements->ShowElement(0);
    QCOMPARE(spectro->Command1->toolTip(), QStringLiteral("Display explanation of references"));
    QCOMPARE(form.findBar->Picture2->toolTip(), QStringLiteral("Close search engine"));
    OptionValues = saved;
}

// A call asked of pages not built yet runs on each as it is built, once, in the order asked; a
// call may itself build a page further on and ask a call of its own.
void TestForm1::callsWaitForTheirPageInOrder()
{
    Form1 form(nullptr, Form1::PageBuild::InSlices);
    QStringList seen;
    // Asked while no page exists, so nothing runs yet; the call has to be remembered and used on
    // each page with controls as it appears.
    form.forEachPage([&seen](Page &p) { seen << QStringLiteral("all ") + p.frame()->objectName(); });
    form.withPage<ElementsPage>([&](ElementsPage &) {
        seen << QStringLiteral("elements");
        form.page<BiochemistryPage>();
        // Asked in the middle of building, with four pages done. It runs at once on those four,
        // and only the solvents page passes the condition, hence a single entry. For the pages
        // built later it adds nothing.
        form.forEachPage([&](Page &p) {
            if (p.frame() == form.frmsolv)
                seen << QStringLiteral("again solvents");
        });
    });
    QVERIFY(seen.isEmpty());
    QVERIFY(form.buildNextPage());
    QCOMPARE(seen, QStringList{QStringLiteral("all frmsolv")});
    QVERIFY(form.page<ElementsPage>());
    // "elements" stands before "all frmbioch" because the biochemistry page is built from inside
    // the elements page's call. "again solvents" comes last because that call is asked only once
    // the biochemistry page is complete.
    QCOMPARE(seen, (QStringList{QStringLiteral("all frmsolv"), QStringLiteral("all frmsolution"),
                                QStringLiteral("all Frametable"), QStringLiteral("elements"),
                                QStringLiteral("all frmbioch"), QStringLiteral("again solvents")}));
    QCOMPARE(form.builtPages().size(), size_t(4));
    // Nothing matches a frame that holds no page: every page gets built looking for it. The two
    // bare frames (polymers, and the one never shown) have no control a call could change.
    QVERIFY(!form.pageOn(form.pageArea));
    QCOMPARE(form.builtPages().size(), size_t(12));
    QCOMPARE(seen.filter(QStringLiteral("all ")).size(), 10);
    // Ten entries come from the pages with controls; the other two are "elements" and "again
    // solvents", each of which ran once.
    QCOMPARE(seen.size(), 12);
}

// A call is kept only while a page not built yet will take it: a table of the start-up load for
// the page that shows that table, a call for one class for that class's page, a call with no
// table for every page with controls. The frame that is never shown takes nothing, so it holds
// nothing back.
void TestForm1::callsKeptOnlyForPagesThatWillTakeThem_data()
{
    QTest::addColumn<int>("table"); // -1: a call for the elements page alone; 0: one with no table
    QTest::addColumn<int>("built"); // pages built after the call was asked, in their order
    QTest::addColumn<QStringList>("ranOn");
    QTest::addColumn<bool>("kept");
    // In build order. frmpolym, the eighth page, has no controls and is left out between frmrea
    // and frmelec, so ten pages built give nine names, as in the row for the donation page.
    const QStringList withControls{"frmsolv", "frmsolution", "Frametable", "frmbioch", "frmana",
                                   "Frame2",  "frmrea",      "frmelec",    "frmbiblio", "frmdon"};
    QTest::newRow("solvents table, no page built") << 1 << 0 << QStringList{} << true;
    QTest::newRow("solvents table, its page built") << 1 << 1 << QStringList{"frmsolv"} << false;
    QTest::newRow("mass spectra, the pages after theirs unbuilt") << 28 << 3 << QStringList{"frmsolv"} << false;
    // The electronics page is the ninth. With eight built its call is still waiting; the next row
    // builds the ninth, where the call runs and is dropped.
    QTest::newRow("electronics table, the pages before it built") << 32 << 8 << QStringList{} << true;
    QTest::newRow("electronics table, its page built") << 32 << 9 << QStringList{"frmelec"} << false;
    // Kept would be wrong from the start: since no page takes table 29, no page built later could
    // ever release the call.
    QTest::newRow("a table no page takes") << 29 << 0 << QStringList{} << false;
    QTest::newRow("elements page's call, before it") << -1 << 2 << QStringList{} << true;
    QTest::newRow("elements page's call, built") << -1 << 3 << QStringList{"Frametable"} << false;
    QTest::newRow("no table, the donation page unbuilt") << 0 << 10 << withControls.mid(0, 9) << true;
    // Nothing is kept although the twelfth page is still unbuilt, because that page takes no call.
    QTest::newRow("no table, all but the frame never shown") << 0 << 11 << withControls << false;
}

void TestForm1::callsKeptOnlyForPagesThatWillTakeThem()
{
    QFETCH(int, table);
    QFETCH(int, built);
    QFETCH(QStringList, ranOn);
    QFETCH(bool, kept);
    Form1 form(nullptr, Form1::PageBuild::InSlices);
    QStringList ran;
    // What the call holds lives as long as the call is kept.
    auto held = std::make_shared<int>(0);
    // Watches the value without keeping it alive, so it expires exactly when the last copy of the
    // call is gone.
    const std::weak_ptr<int> watch = held;
    std::function<void(Page &)> call = [&ran, held](Page &p) { ran << p.frame()->objectName(); };
    if (table < 0)
        form.withPage<ElementsPage>(call);
    else if (table == 0)
        form.forEachPage(call);
    else
        form.forEachPageTaking(table, call);
    // The local function and the local pointer are both owners of the value. Both have to let go
    // here, or the value would live on and every row would look as if the call were still kept.
    call = nullptr;
    held.reset();
    for (int i = 0; i < built; ++i)
        form.buildNextPage();
    QCOMPARE(ran, ranOn);
    QCOMPARE(!watch.expired(), kept);
}

// The start builds no page beyond those its wait had room for: a page is built when it is first
// needed, and only the pages up to it. Its frame shown by any path builds it before it shows, so
// that its controls show with it; the window's own commands build none; walking every page (the
// export does) builds them all.
void TestForm1::pagesBuiltWhenFirstNeeded_data()
{
    QTest::addColumn<QString>("need");
    QTest::addColumn<int>("built");
    QTest::newRow("nothing asked") << "" << 0;
    // The number is the place of the needed page in the build order: Frametable is third, frmana
    // with the IR table fifth and Frame2 with the calculations sixth. One more would mean a page
    // built without need.
    QTest::newRow("a frame shown") << "Frametable" << 3;
    QTest::newRow("a page's command") << "Calculations" << 6;
    QTest::newRow("a tab's command") << "IR table" << 5;
    QTest::newRow("the window's own commands") << "window" << 0;
    QTest::newRow("every page walked") << "all" << 12;
}

void TestForm1::pagesBuiltWhenFirstNeeded()
{
    QFETCH(QString, need);
    QFETCH(int, built);
    Form1 form(nullptr, Form1::PageBuild::InSlices);
    form.commandBars->targets = CommandTargets{}; // no secondary window comes up
    // The frames can only become visible inside a visible window. Showing the window must not
    // build a page by itself, which the "nothing asked" row checks with its 0.
    form.show();
    QWidget *shown = nullptr;
    if (need == QLatin1String("Frametable")) {
        form.Frametable->show();
        shown = form.Frametable;
    } else if (need == QLatin1String("Calculations")) {
        ExecuteCommand(form, CmdCalculations);
        shown = form.Frame2;
    } else if (need == QLatin1String("IR table")) {
        ExecuteCommand(form, CmdIrTable);
        shown = form.frmana;
    } else if (need == QLatin1String("window")) {
        for (int id : {int(CmdAbout), int(CmdOptions), int(CmdFind), int(CmdReserved), int(CmdCheckUpdates)})
            ExecuteCommand(form, id);
    } else if (need == QLatin1String("all")) {
        form.pages();
    }
    QCOMPARE(int(form.builtPages().size()), built);
    // The rows that bring up no frame end here; for them the count of built pages is the whole
    // test.
    if (!shown)
        return;
    QVERIFY(shown->isVisible());
    // The page on the shown frame is the last one built, so the building stopped right there.
    QCOMPARE(form.builtPages().back()->frame(), shown);
    // Its controls show with the frame, as they do on a page built before it was shown.
    const QList<QWidget *> controls = shown->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // Qt leaves a child added to a parent that is already visible hidden until it is shown itself.
    // A page built after its frame came up would therefore have no visible control, so one visible
    // child proves the order.
    QVERIFY(std::any_of(controls.begin(), controls.end(), [](const QWidget *w) { return w->isVisible(); }));
}

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
