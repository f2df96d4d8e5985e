/*
 * Checks the periodic table page, the picture windows it opens and the find bar, on a table of
 * invented contents instead of the shipped database. Most tests build a fresh Fixture, whose
 * constructor refills the global ElementTable and gives a new form its own options, data folder
 * and beep counter. A test that needs special cells therefore writes them after building the
 * Fixture and then shows the element, because the constructor would overwrite them. Windows open
 * without holding up the caller, so a test finds them as the active modal widget and afterwards
 * checks that the main window has its input back.
 */
#include "data/ReferenceData.h"
#include "pages/ElementRules.h"
#include "pages/ElementWindows.h"
#include "pages/ElementsPage.h"
#include "pages/FindBar.h"
#include "pages/PageShared.h"
#include "pages/PictureFile.h"
#include "shell/CommandDispatch.h"
#include "shell/Form1.h"
#include "widgets/MatchCaseBox.h"
#include "widgets/Twips.h"

#include <QorFrame.h>

#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

using namespace Labrik;

namespace {

// A periodic table of 118 rows whose cells name themselves; isotopes only where a test sets them.
void fillElements()
{
    // The table is global and outlives each test, so cells set by an earlier one have to go before
    // the rows are filled.
    resetReferenceData();
    for (int r = 0; r < ElementCount; ++r) {
        ElementTable.set(r, ElName, QStringLiteral("Element%1").arg(r + 1));
        ElementTable.set(r, ElSymbol, elementButtonCaption(r));
        ElementTable.set(r, ElNumber, qlonglong(r + 1));
        // These cells hold their own column number, so a label that shows "c12" proves which
        // column it was filled from.
        for (int k = 3; k <= 13; ++k)
            ElementTable.set(r, k, QStringLiteral("c%1").arg(k));
        ElementTable.set(r, ElCrystal, QStringLiteral("Hexagonal"));
        // Columns 15 to 29 are five isotopes of three cells each. They are left as empty strings
        // so that the isotope box starts without rows.
        for (int k = 15; k <= 29; ++k)
            ElementTable.set(r, k, QString());
    }
}

// Writes each isotope as three neighbouring cells, name, half-life and decay, from column 15 on:
// the third one (i = 2) takes columns 21 to 23. Five fit, as the fifth ends at column 29. The
// decay is stored as "2b-" so that a test can see it turned into Greek.
void setIsotopes(int row, const QStringList &isotopes)
{
    for (int i = 0; i < isotopes.size(); ++i) {
        // "null": a cell that holds nothing at all, as a database Null leaves it.
        ElementTable.set(row, 15 + 3 * i, isotopes[i] == QLatin1String("null") ? QVariant() : QVariant(isotopes[i]));
        ElementTable.set(row, 16 + 3 * i, QStringLiteral("1 d"));
        ElementTable.set(row, 17 + 3 * i, QStringLiteral("2b-"));
    }
}

// The order of the members matters. Members are destroyed in reverse, so the form goes before the
// options and the folder that its callbacks read through this object, and the two references can
// be bound only once the form exists.
struct Fixture {
    QTemporaryDir dir;
    // Tests change single entries: 74 chooses between photo and portrait, 58 allows the large
    // photo and 55 the structure windows. A number that is not listed reads as 0, because that is
    // what QHash returns for a missing key.
    QHash<int, double> options{{57, 1}, {58, 1}, {74, 1}, {55, 1}};
    Form1 form;
    ElementsPage &page = *form.page<ElementsPage>();
    FindBar &bar = *form.findBar;
    int beeps = 0;

    Fixture()
    {
        fillElements();
        // The callbacks capture this object and read it at each call, so a test can change an
        // option after construction and the next action sees it.
        form.shared->option = [this](int i) { return options.value(i); };
        form.shared->appFolder = [this] { return dir.path(); };
        // Counts instead of sounding, which lets a test assert that a failed search beeped exactly
        // once.
        bar.beep = [this] { ++beeps; };
        QDir(dir.path()).mkpath(QStringLiteral("Data/cristal"));
        QDir(dir.path()).mkpath(QStringLiteral("Data/elements"));
        QDir(dir.path()).mkpath(QStringLiteral("Data/chemicals"));
        for (int r = 0; r < ElementCount; ++r)
            page.addItem(3, r, elementText(r, ElName));
    }
    QString dataFile(const QString &relative) const { return QDir(dir.path()).filePath(QStringLiteral("Data/") + relative); }
    // A failing QVERIFY in a helper returns from the helper alone. The test is marked as failed
    // but goes on, without its picture.
    void picture(const QString &relative, const QSize &size) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(dataFile(relative), "BMP"));
    }
    // Replaces the rows of the solvent list and then opens the bar, so that the bar finds that
    // page in front. Row numbers in the tests count from 1, in the order given here.
    void showList(const QStringList &rows)
    {
        ShowPage(form, form.frmsolv);
        QTreeWidget *list = form.shared->ListView1;
        list->clear();
        for (const QString &text : rows)
            list->addTopLevelItem(new QTreeWidgetItem(QStringList(text)));
        OpenFindBar(form);
    }
    // Counted from 1. With no current item the index is -1, so the result is 0, which the tests
    // read as "nothing selected".
    int selectedRow() const
    {
        QTreeWidget *list = form.shared->ListView1;
        return list->indexOfTopLevelItem(list->currentItem()) + 1;
    }
};

bool mainWindowBlocked()
{
    // The main window is blocked by modality and not by being disabled, so a modal widget that is
    // still active is the sign to look for.
    return QApplication::activeModalWidget() != nullptr;
}

} // namespace

class TestElementsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Arrow targets, by direction and row, with "none" for no move.
    void arrowTargets_data()
    {
        QTest::addColumn<int>("arrow");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<int>("target"); // -1 no move
        // Fields are direction, row, whether the sheet is still empty, and target. The distance up
        // or down depends on the length of the periods between: row 10 to 2 is 8, row 56 to 38 is
        // 18 and row 71 to 39 is 32. With an empty sheet each direction leads to row 0. Left on
        // row 0 stays there, while right on row 117 is no move.
        const struct { int a, r; bool e; int t; } cases[] = {
            {0, 0, false, 0}, {0, 5, false, 4}, {0, 0, true, 0},
            {1, 0, true, 0}, {1, 0, false, 1}, {1, 116, false, 117}, {1, 117, false, -1},
            {2, 0, true, 0}, {2, 0, false, -1}, {2, 1, false, -1}, {2, 3, false, -1}, {2, 8, false, -1},
            {2, 20, false, -1}, {2, 29, false, -1}, {2, 57, false, -1}, {2, 70, false, -1}, {2, 2, false, 0},
            {2, 9, false, 1}, {2, 10, false, 2}, {2, 19, false, 11}, {2, 30, false, 12}, {2, 56, false, 38},
            {2, 71, false, 39}, {2, 86, false, 54}, {2, 88, false, 56}, {2, 102, false, 70}, {2, 117, false, 85},
            {3, 0, true, 0}, {3, 0, false, 2}, {3, 1, false, 9}, {3, 2, false, 10}, {3, 11, false, 19},
            {3, 12, false, 30}, {3, 38, false, 56}, {3, 39, false, 71}, {3, 56, false, 88}, {3, 57, false, 89},
            {3, 70, false, 102}, {3, 85, false, 117}, {3, 86, false, -1}, {3, 117, false, -1},
        };
        // Indexed by the direction number, so the order has to stay the same as in the Arrow
        // enumeration that the test casts to.
        static const char *names[] = {"left", "right", "up", "down"};
        for (const auto &c : cases)
            QTest::addRow("%s %d%s", names[c.a], c.r, c.e ? " empty" : "") << c.a << c.r << c.e << c.t;
    }
    void arrowTargets()
    {
        QFETCH(int, arrow);
        QFETCH(int, row);
        QFETCH(bool, empty);
        QFETCH(int, target);
        QCOMPARE(arrowTarget(Arrow(arrow), row, empty).value_or(-1), target);
    }

    // Over every row: targets stay on the table, up and down undo each other, and they reach
    // the button with the same left edge one line away; a row without a move has no button there.
    void arrowsOverEveryRow()
    {
        QMap<std::pair<int, int>, int> rowAt;
        // QPoint has no ordering, which a QMap key needs, so a place is turned into a pair of
        // numbers.
        const auto place = [](const QPoint &p) { return std::pair(p.x(), p.y()); };
        for (int r = 0; r < ElementCount; ++r)
            rowAt.insert(place(elementButtonTwips(r)), r);
        // A second button on an occupied place would replace the first entry and leave the map
        // short.
        QCOMPARE(rowAt.size(), ElementCount); // no two buttons on one place
        for (int r = 0; r < ElementCount; ++r) {
            for (int a = 0; a < 4; ++a)
                if (const auto t = arrowTarget(Arrow(a), r, false))
                    QVERIFY(*t >= 0 && *t < ElementCount);
            const QPoint at = elementButtonTwips(r);
            const auto up = arrowTarget(Arrow::Up, r, false);
            const auto down = arrowTarget(Arrow::Down, r, false);
            // Lines lie 480 twips apart. A place without a button yields -1, the same value as "no
            // move", so one comparison covers both a right target and a rightly missing one.
            QCOMPARE(up.value_or(-1), rowAt.value(place(at - QPoint(0, 480)), -1));
            QCOMPARE(down.value_or(-1), rowAt.value(place(at + QPoint(0, 480)), -1));
            // Going back must lead to the starting row, which would fail if two rows shared a
            // target or if a jump used the wrong period length.
            if (down)
                QCOMPARE(arrowTarget(Arrow::Up, *down, false).value_or(-1), r);
            if (up)
                QCOMPARE(arrowTarget(Arrow::Down, *up, false).value_or(-1), r);
        }
    }

    void buttonLayout()
    {
        Fixture f;
        QCOMPARE(f.page.Command7[0]->geometry(), QRect(40, 168, 33, 33));     // H: group 1, period 1
        QCOMPARE(f.page.Command7[56]->pos(), QPoint(twips(1560), twips(4920))); // La: group 3, period 6
        // Columns and lines both step by 480 twips. Ce stands one column right of La, 1560 + 480 =
        // 2040, and Lr thirteen columns right of Ce and one line lower: 2040 + 13 x 480 = 8280 and
        // 6360 + 480 = 6840.
        QCOMPARE(f.page.Command7[57]->pos(), QPoint(twips(2040), twips(6360))); // Ce starts the lanthanides
        QCOMPARE(f.page.Command7[102]->pos(), QPoint(twips(8280), twips(6840))); // Lr ends the actinides
        QCOMPARE(f.page.Command7[117]->text(), QStringLiteral("Og"));
        QCOMPARE(f.page.Command7[108]->text(), QStringLiteral("Mt"));
    }

    // The table's outlines frame it beneath everything else: the portrait card hides them where
    // they cross it, and they stay where the table is.
    void outlinesUnderTheCard()
    {
        Fixture f;
        ShowPage(f.form, f.form.Frametable, CmdElements);
        f.form.show();
        // The picture is taken after the window is really on screen, because the layout and the
        // stacking of the widgets have to be settled first.
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        QVERIFY(f.page.Picture1->isVisible());
        const QImage shot = f.page.frame()->grab().toImage();
        const QColor outer(0xe2, 0xe4, 0xe7), inner(0xc6, 0xc5, 0xc9);
        for (QWidget *shape : {f.page.Shape2[10], f.page.Shape2[11]}) {
            QVERIFY(shape->isVisible());
            // Their place is the table's, whatever moves the frame in the window.
            QCOMPARE(shape->parentWidget(), f.page.frame());
            // The point where the outline's top edge passes behind the middle of the card. Both
            // rectangles are in the frame's coordinates, which is also why the outline's parent is
            // checked before this.
            const QPoint cross(f.page.Picture1->geometry().center().x(), shape->geometry().top());
            QVERIFY(f.page.Picture1->geometry().contains(cross));
            const QColor seen = shot.pixelColor(cross);
            // Either outline colour at this point would mean that a line is drawn over the card.
            // What the card itself shows there does not matter.
            QVERIFY2(seen != outer && seen != inner, qPrintable(seen.name()));
        }
        // Away from the card the outline shows.
        const QPoint edge(f.page.Shape2[10]->geometry().left(), f.page.Shape2[10]->geometry().center().y());
        QCOMPARE(shot.pixelColor(edge), outer);
    }

    // The legend explains the sheet in the sheet's own words, and every explanation shows whole.
    void legendTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("sample name") << "Hydrogen";
        QTest::newRow("sample state") << "Gas";
        QTest::newRow("sample half-life, in years as the units say") << "12.32 y";
        QTest::newRow("atomic mass unit") << "Atomic mass (u)";
        QTest::newRow("oxidation") << "Oxidation number";
        QTest::newRow("radii") << "Covalent / metallic / Van der Waals (\u00C5) radius";
        QTest::newRow("isomeric transition") << "\u03A4 = isomeric transition";
        QTest::newRow("spontaneous fission") << "\u03A6 = spontaneous fission";
        QTest::newRow("natural") << "Mass number   * = natural existence";
    }
    void legendTexts()
    {
        QFETCH(QString, text);
        // Declared before the legend so that it is destroyed after it. The other way round, the
        // parent would delete a child that lives on the stack.
        QWidget main;
        Formhelp legend(&main);
        legend.show();
        const QList<QLabel *> labels = legend.findChildren<QLabel *>();
        QLabel *found = nullptr;
        for (QLabel *l : labels)
            if (l->text() == text)
                found = l;
        QVERIFY2(found, qPrintable(text));
        // Where the label draws its text, across: wholly inside the label and the window.
        const QRect box = found->contentsRect();
        // The width the text needs, whatever the label has. Text that is too wide makes the
        // aligned rectangle stick out of the box, on the side that the alignment decides, and the
        // next check catches that.
        const QSize textSize(found->fontMetrics().horizontalAdvance(text), box.height());
        const QRect drawn = QStyle::alignedRect(found->layoutDirection(), found->alignment(), textSize, box);
        QVERIFY2(drawn.left() >= box.left() && drawn.right() <= box.right(), qPrintable(text));
        // Moves the rectangle from the label's coordinates to those of its parent, which is
        // compared with the window's width.
        const QRect inWindow = drawn.translated(found->pos());
        QVERIFY2(inWindow.left() >= 0 && inWindow.right() < legend.width(), qPrintable(text));
    }

    // The buttons name the elements as the loaded table does, so the sheet and the find bar agree
    // with them; a row without a symbol keeps the caption it was built with.
    void buttonCaptionsFromTable_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("caption");
        QTest::newRow("darmstadtium") << 109 << "Ds" << "Ds";
        QTest::newRow("oganesson") << 117 << "Og" << "Og";
        QTest::newRow("a table still on the provisional name") << 117 << "Uuo" << "Uuo";
        // An empty symbol leaves the button with its built-in "Nh", while the sheet shows the
        // empty cell as it is. That is why the test compares the button with "caption" but the
        // sheet with "stored".
        QTest::newRow("no symbol stored") << 112 << "" << "Nh";
        QTest::newRow("hydrogen") << 0 << "H" << "H";
    }
    void buttonCaptionsFromTable()
    {
        QFETCH(int, row);
        QFETCH(QString, stored);
        QFETCH(QString, caption);
        Fixture f;
        // The symbol is changed after the Fixture has filled the table, and the row is then added
        // a second time, since adding it is what makes the button read its symbol.
        ElementTable.set(row, ElSymbol, stored);
        f.page.addItem(3, row, elementText(row, ElName));
        QCOMPARE(f.page.Command7[size_t(row)]->text(), caption);
        f.page.Command7_Click(row);
        QCOMPARE(f.page.lblatome[0]->text(), stored);
    }

    // The isotope box by isotope pattern: rows shown, height, visibility; decay modes in Greek.
    void isotopeBox_data()
    {
        QTest::addColumn<QStringList>("isotopes");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("height");
        // The height is 555 twips plus 360 for each row shown: two rows give 555 + 720 = 1275 and
        // five give 555 + 1800 = 2355. The rows end at the first empty or null isotope, so the 7
        // or 9 stored after a gap is not shown.
        QTest::newRow("none") << QStringList() << 0 << 555;
        QTest::newRow("two") << QStringList{"3*", "5"} << 2 << 1275;
        QTest::newRow("five") << QStringList{"1", "2", "3", "4", "5"} << 5 << 2355;
        QTest::newRow("gap first") << QStringList{"", "7"} << 0 << 555;
        QTest::newRow("gap after one") << QStringList{"3", "", "9"} << 1 << 915;
        QTest::newRow("nothing stored") << QStringList{"3", "null", "9"} << 1 << 915;
    }
    void isotopeBox()
    {
        QFETCH(QStringList, isotopes);
        QFETCH(int, rows);
        QFETCH(int, height);
        Fixture f;
        setIsotopes(4, isotopes);
        QCOMPARE(elementIsotopes(4).size(), rows);
        ShowPage(f.form, f.form.Frametable);
        f.page.ShowElement(4);
        QCOMPARE(f.page.QorFrame2->height(), twips(height));
        QCOMPARE(f.page.QorFrame2->isHidden(), rows == 0);
        // The fifteen labels are five rows of three, so those from 3 x rows on must be empty. With
        // two rows, labels 0 to 5 have text and 6 to 14 have none.
        for (int i = 0; i < 15; ++i)
            QCOMPARE(f.page.Label11[size_t(i)]->text().isEmpty(), i >= 3 * rows);
        if (rows > 0) {
            QCOMPARE(f.page.Label11[0]->text(), isotopes[0]);
            QCOMPARE(f.page.Label11[2]->text(), QStringLiteral("2β−"));
        }
        // The next element clears the rows of this one.
        f.page.ShowElement(5);
        // Row 5 has no isotopes. The box is hidden for it, but the labels must be emptied too, or
        // the old texts would come back with the next element that shows fewer rows.
        QVERIFY(f.page.Label11[0]->text().isEmpty());
    }

    void sheetColumns()
    {
        Fixture f;
        // Column 10 and the ones after it do not keep their number on the sheet: 10 goes to label
        // 14, and 11 to 14 each move down one, to labels 10 to 13. The cells that are not set here
        // keep their "c" text, which shows the shift for 12 and 13.
        ElementTable.set(7, 10, QStringLiteral("radii"));
        ElementTable.set(7, 11, QStringLiteral("oxidation"));
        ElementTable.set(7, 14, QStringLiteral("Cubic"));
        ElementTable.set(7, 5, QVariant()); // a cell that holds nothing shows as nothing
        f.page.ShowElement(7);
        const auto &l = f.page.lblatome;
        QCOMPARE(l[0]->text(), QStringLiteral("O"));
        QCOMPARE(l[1]->text(), QStringLiteral("Element8"));
        QCOMPARE(l[2]->text(), QStringLiteral("8"));
        QCOMPARE(l[5]->text(), QString());
        QCOMPARE(l[10]->text(), QStringLiteral("oxidation"));
        QCOMPARE(l[11]->text(), QStringLiteral("c12"));
        QCOMPARE(l[12]->text(), QStringLiteral("c13"));
        QCOMPARE(l[13]->text(), QStringLiteral("Cubic"));
        QCOMPARE(l[14]->text(), QStringLiteral("radii"));
        QCOMPARE(f.form.shared->CurrentElement, 7);
        QCOMPARE(f.form.shared->CurrentCrystalStructure, QStringLiteral("Cubic"));
        QCOMPARE(f.page.imgato->toolTip(), QStringLiteral("Picture of element Element8"));
    }

    // The crystal-structure button shows only for a structure that has a name.
    void crystalButton_data()
    {
        QTest::addColumn<QVariant>("structure");
        QTest::addColumn<bool>("shown");
        // A dash is how the table says that there is no structure. It has to count as empty, or
        // the button would open a window for a structure called "-".
        QTest::newRow("none") << QVariant(QStringLiteral("-")) << false;
        QTest::newRow("empty") << QVariant(QString()) << false;
        QTest::newRow("null") << QVariant() << false;
        QTest::newRow("named") << QVariant(QStringLiteral("Hexagonal")) << true;
    }
    void crystalButton()
    {
        QFETCH(QVariant, structure);
        QFETCH(bool, shown);
        Fixture f;
        // The default "Hexagonal" is replaced after the Fixture is built. The unshown form makes
        // isVisible useless here, so the button's own hidden flag is checked.
        ElementTable.set(3, ElCrystal, structure);
        f.page.ShowElement(3);
        QCOMPARE(!f.page.Command9->isHidden(), shown);
    }

    // Photo options: the photo or the portrait shows, and the photo file is read either way.
    void photoOption_data()
    {
        QTest::addColumn<double>("option");
        QTest::addColumn<bool>("photo");
        QTest::newRow("photo") << 1.0 << true;
        QTest::newRow("portrait") << 0.0 << false;
        // The photo needs exactly 1; other values, not just 0, give the portrait.
        QTest::newRow("other value") << 2.0 << false;
    }
    void photoOption()
    {
        QFETCH(double, option);
        QFETCH(bool, photo);
        Fixture f;
        f.options[74] = option;
        // Photo files are named by row number plus one, so "3.jpg" belongs to row 2. Its pixels
        // are never set, as the test asks only whether a picture was loaded.
        QImage(10, 12, QImage::Format_RGB32).save(f.dataFile(QStringLiteral("elements/3.jpg")), "JPG");
        f.page.ShowElement(2);
        QCOMPARE(f.page.imgato->isHidden(), !photo);
        QCOMPARE(f.page.Picture1->isHidden(), photo);
        QVERIFY(!f.page.imgato->pixmap().isNull());
        // A missing photo leaves the sheet filled and says so.
        f.page.ShowElement(3);
        QCOMPARE(f.page.imgato->text(), QStringLiteral("Image unavailable"));
        QCOMPARE(f.page.lblatome[1]->text(), QStringLiteral("Element4"));
    }

    void photoFiles_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("photo");
        QTest::addColumn<QString>("large");
        // The stem is the row plus one, up to 106: row 104 gives 105 and row 105 gives 106, and
        // the rows above share that last photo. The large photo has the same stem with a "b"
        // added.
        QTest::newRow("hydrogen") << 0 << "1" << "1b";
        QTest::newRow("row 104") << 104 << "105" << "105b";
        QTest::newRow("row 105") << 105 << "106" << "106b";
        QTest::newRow("row 106") << 106 << "106" << "106b";
        QTest::newRow("row 116") << 116 << "106" << "106b";
        QTest::newRow("row 117") << 117 << "106" << "106b";
    }
    void photoFiles()
    {
        QFETCH(int, row);
        QFETCH(QString, photo);
        QFETCH(QString, large);
        // No form is needed, because the stems are worked out from the table and the row alone.
        fillElements();
        QCOMPARE(elementPhotoStem(row), photo);
        QCOMPARE(elementLargePhotoStem(row), large);
    }

    // Names from the database never reach a file outside their picture folder.
    void pathEscape_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << "../secret";
        QTest::newRow("dots only") << "..";
        QTest::newRow("slash") << "sub/x";
        QTest::newRow("absolute") << "/etc/passwd";
        QTest::newRow("backslash") << "..\\x";
        // The part before the zero character names a picture that does exist, so the name must be
        // refused as a whole and not shortened to it.
        QTest::newRow("nul") << QStringLiteral("Hexagonal") + QChar(0) + QStringLiteral("x");
        QTest::newRow("empty") << "";
    }
    void pathEscape()
    {
        QFETCH(QString, name);
        Fixture f;
        // A picture that the escaping name would reach, were it followed.
        f.picture(QStringLiteral("secret.bmp"), QSize(4, 4));
        f.picture(QStringLiteral("cristal/Hexagonal.bmp"), QSize(4, 4));
        // An empty path is the refusal. The window below opens all the same, with the notice in
        // place of the picture, just as it does for a structure that has no file.
        QVERIFY(pictureFilePath(f.dir.path(), QStringLiteral("cristal"), name, QStringLiteral(".bmp")).isEmpty());
        QPointer<Form4> w = ShowCrystalStructure(&f.form, f.dir.path(), name);
        QVERIFY(w);
        QVERIFY(!w->Label2->isHidden());
        QCOMPARE(w->Label2->text(), QStringLiteral("Image unavailable"));
        QVERIFY(w->Picture1->isHidden());
        w->close();
        QVERIFY(!mainWindowBlocked());
    }

    void linkOutOfFolder()
    {
        Fixture f;
        f.picture(QStringLiteral("secret.bmp"), QSize(4, 4));
        // The name "Link" is harmless in itself and lies in the right folder, but the file behind
        // it is one level up. The path must therefore be judged by where the link leads.
        QVERIFY(QFile::link(f.dataFile(QStringLiteral("secret.bmp")), f.dataFile(QStringLiteral("cristal/Link.bmp"))));
        QVERIFY(pictureFilePath(f.dir.path(), QStringLiteral("cristal"), QStringLiteral("Link"), QStringLiteral(".bmp")).isEmpty());
    }

    // Every window opens blocking the main window, and every way of closing it gives the input back.
    void windowsRelease_data()
    {
        QTest::addColumn<int>("window"); // 0 legend, 1 photo, 2 crystal, 3 structure
        QTest::addColumn<int>("close");  // 0 its button or picture, 1 close box
        for (int w = 0; w < 4; ++w)
            for (int c = 0; c < 2; ++c)
                QTest::addRow("%s %s", std::array{"legend", "photo", "crystal", "structure"}[size_t(w)],
                              c ? "close box" : "button")
                    << w << c;
    }
    void windowsRelease()
    {
        QFETCH(int, window);
        QFETCH(int, close);
        Fixture f;
        f.form.show();
        ShowPage(f.form, f.form.Frametable);
        f.page.ShowElement(0);
        // A guarded pointer, so that the test can see the window being deleted and does not hold a
        // stale address after it closes.
        QPointer<QDialog> w;
        switch (window) {
        case 0: f.page.cmdhelp->click(); break;
        // Opens only because the Fixture sets option 58; the double-click in case 3 depends on
        // option 55 in the same way.
        case 1: QTest::mouseClick(f.page.imgato, Qt::LeftButton); break;
        case 2: f.page.Command9->click(); break;
        case 3: {
            ShowPage(f.form, f.form.frmsolv);
            // The list is empty in a new form. The row is added after its page is shown, so that
            // its rectangle on screen can be asked for.
            f.form.shared->ListView1->addTopLevelItem(new QTreeWidgetItem(QStringList(QStringLiteral("Water"))));
            QTreeWidgetItem *item = f.form.shared->ListView1->topLevelItem(0);
            item->setSelected(true);
            QTest::mouseDClick(f.form.shared->ListView1->viewport(), Qt::LeftButton, Qt::NoModifier,
                               f.form.shared->ListView1->visualItemRect(item).center());
            break;
        }
        }
        w = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(w);
        QVERIFY(w->isVisible());
        if (close == 1) {
            w->close();
        } else if (auto *photo = dynamic_cast<Form5 *>(w.data())) {
            QTest::mouseClick(photo->Image1, Qt::LeftButton);
        } else {
            w->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        }
        // Waits for the deletion, not just for the window to be hidden: a window that was merely
        // hidden would pile up under the form with each opening.
        QTRY_VERIFY(!w);
        QVERIFY(!mainWindowBlocked());
        QVERIFY(f.form.isEnabled());
    }

    void crystalPicture()
    {
        Fixture f;
        f.picture(QStringLiteral("cristal/Hexagonal.bmp"), QSize(40, 30));
        // A structure without a picture first: the next window starts from the design again.
        ShowCrystalStructure(&f.form, f.dir.path(), QStringLiteral("Monoclinic"))->close();
        QPointer<Form4> w = ShowCrystalStructure(&f.form, f.dir.path(), QStringLiteral("Hexagonal"));
        QVERIFY(w);
        QCOMPARE(w->Label1->text(), QStringLiteral("Hexagonal"));
        QVERIFY(w->Label2->isHidden());
        QCOMPARE(w->Picture1->size(), QSize(40, 30));
        // The picture is centred in the room that is left. Its 40 by 30 pixels are 600 by 450
        // twips, at 15 to a pixel, so the left edge is (4695 - 119 - 600) / 2 = 1988 twips and the
        // top is 2555 / 2 = 1277, cut to a whole number.
        QCOMPARE(w->Picture1->pos(), QPoint(twips((4695 - 119 - 600) / 2), twips((4005 - 1000 - 450) / 2)));
        w->close();
        // A file that is there but no picture opens nothing and blocks nothing.
        QFile bad(f.dataFile(QStringLiteral("cristal/Broken.bmp")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a picture");
        bad.close();
        // A missing file and an unreadable one differ: the first opens the window with a notice,
        // the second returns null. A caller therefore has to test the pointer before using it.
        QVERIFY(!ShowCrystalStructure(&f.form, f.dir.path(), QStringLiteral("Broken")));
        QVERIFY(!mainWindowBlocked());
    }

    // The large photo: its own element's name, the last photo for the rows above it, and a
    // missing photo neither blocks the main window for good nor ends anything.
    void largePhoto_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("opens");
        QTest::newRow("zoom off") << 0.0 << 3 << false;
        QTest::newRow("zoom on") << 1.0 << 3 << true;
        // Any value but 0 opens the large photo, unlike options 74 and 55, which need exactly 1.
        QTest::newRow("zoom other value") << 2.0 << 116 << true;
    }
    void largePhoto()
    {
        QFETCH(double, zoom);
        QFETCH(int, row);
        QFETCH(bool, opens);
        Fixture f;
        f.options[58] = zoom;
        f.page.ShowElement(row);
        f.page.ShowElementPhoto();
        // The opening call has returned by now, so the window is looked up as the active modal
        // widget. A null pointer is the expected answer when the zoom is off.
        auto *w = dynamic_cast<Form5 *>(QApplication::activeModalWidget());
        QCOMPARE(w != nullptr, opens);
        if (!w)
            return;
        // No photo file exists in this test. The title must still be the name of the element
        // itself, "Element117" for row 116, though that row shares its photo with others.
        QCOMPARE(w->windowTitle(), QStringLiteral("Element%1").arg(row + 1));
        QCOMPARE(w->Image1->text(), QStringLiteral("Image unavailable"));
        w->close();
        QTRY_VERIFY(!mainWindowBlocked());
    }

    void structureWindow_data()
    {
        QTest::addColumn<double>("option");
        QTest::addColumn<int>("list"); // -1 ListView1, else ListView3(list)
        QTest::addColumn<bool>("select");
        QTest::addColumn<bool>("onRow"); // double-click on the row, else on the empty space below it
        QTest::addColumn<bool>("opens");
        QTest::newRow("solvent") << 1.0 << -1 << true << true << true;
        QTest::newRow("natural amino acid") << 1.0 << 9 << true << true << true;
        // Opening depends on the selected row and not on the spot that was hit, so a double-click
        // on empty space still shows the selected substance.
        QTest::newRow("solvent, below the rows") << 1.0 << -1 << true << false << true;
        QTest::newRow("natural amino acid, below the rows") << 1.0 << 9 << true << false << true;
        QTest::newRow("option off") << 0.0 << -1 << true << true << false;
        QTest::newRow("option other") << 2.0 << 9 << true << true << false;
        // (a press on a row selects it, so only the empty space is left without a selection)
        QTest::newRow("no selection") << 1.0 << -1 << false << false << false;
        QTest::newRow("no selection, amino acids") << 1.0 << 9 << false << false << false;
        QTest::newRow("synthetic amino acids") << 1.0 << 10 << true << true << false;
    }
    void structureWindow()
    {
        QFETCH(double, option);
        QFETCH(int, list);
        QFETCH(bool, select);
        QFETCH(bool, onRow);
        QFETCH(bool, opens);
        Fixture f;
        f.options[55] = option;
        f.picture(QStringLiteral("chemicals/Water.bmp"), QSize(20, 10));
        QTreeWidget *view = list < 0 ? f.form.shared->ListView1 : f.form.shared->ListView3[size_t(list)];
        view->addTopLevelItem(new QTreeWidgetItem(QStringList(QStringLiteral("Water"))));
        QTreeWidgetItem *item = view->topLevelItem(0);
        item->setSelected(select);
        for (QWidget *w = view; w; w = w->parentWidget())
            w->show();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        const QPoint at = onRow ? view->visualItemRect(item).center() : QPoint(20, view->viewport()->height() - 10);
        // Makes sure that the point really misses the rows. If the list were too low, the click
        // would land on the row and select it, and the rows without a selection would test
        // something else.
        QVERIFY(onRow || !view->itemAt(at));
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        auto *w = dynamic_cast<Form2 *>(QApplication::activeModalWidget());
        QCOMPARE(w != nullptr, opens);
        if (!w)
            return;
        QCOMPARE(w->Label1->text(), QStringLiteral("Water"));
        QVERIFY(!w->Picture1->isHidden());
        // Centred like the crystal picture, with this window's own measures: 20 by 10 pixels are
        // 300 by 150 twips, so the left edge is 3811 / 2 = 1905 and the top 2295 / 2 = 1147.
        QCOMPARE(w->Picture1->pos(), QPoint(twips((4230 - 119 - 300) / 2), twips((3195 - 750 - 150) / 2)));
        w->close();
        QTRY_VERIFY(!mainWindowBlocked());
    }

    // The search, by text and case: matches in row order, "Next" enabled for any text.
    void find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QList<int>>("rows");
        // Rows count from 1, and the text may stand anywhere in the name: "acet" is also found
        // inside "Ethyl acetate", row 5. With case matched, the two names that begin with "Acet"
        // drop out.
        QTest::newRow("case folded") << "acet" << false << QList<int>{1, 2, 4, 5};
        QTest::newRow("match case") << "acet" << true << QList<int>{4, 5};
        QTest::newRow("swapped case") << "BENZ" << false << QList<int>{3};
        QTest::newRow("swapped case matched") << "BENZ" << true << QList<int>{};
        QTest::newRow("no match") << "xyz" << false << QList<int>{};
        QTest::newRow("empty") << "" << false << QList<int>{};
    }
    void find()
    {
        QFETCH(QString, text);
        QFETCH(bool, matchCase);
        QFETCH(QList<int>, rows);
        Fixture f;
        f.showList({"Acetone", "Acetonitrile", "Benzene", "acetic acid", "Ethyl acetate"});
        // Set before the text, so that the search which the text starts already uses it.
        setMatchCaseValue(f.bar.case1, matchCase);
        f.bar.TextBoxM6->setText(text);
        QList<int> found;
        for (int i = 0; i < f.bar.ListView2_6->topLevelItemCount(); ++i)
            found << f.bar.ListView2_6->topLevelItem(i)->data(0, Qt::UserRole).toInt();
        QCOMPARE(found, rows);
        QCOMPARE(f.bar.Command11[1]->isEnabled(), !text.isEmpty());
        QVERIFY(!f.bar.Command11[0]->isEnabled());
        QCOMPARE(f.selectedRow(), 0); // the search selects nothing
        f.bar.Command11[1]->click();
        // A click on a disabled button does nothing, so the empty text gives no beep, while a text
        // without matches leaves "Next" enabled and beeps.
        QCOMPARE(f.beeps, rows.isEmpty() && !text.isEmpty() ? 1 : 0); // an empty text leaves "Next" disabled
        QCOMPARE(f.selectedRow(), rows.isEmpty() ? 0 : rows.first());
    }

    // Steps through the matches: both ends, and two rows with the same text.
    void steps()
    {
        Fixture f;
        f.showList({"B", "Xa", "Xa", "C", "xb"});
        f.bar.TextBoxM6->setText(QStringLiteral("x"));
        QPushButton *next = f.bar.Command11[1];
        QPushButton *previous = f.bar.Command11[0];
        // The matches are rows 2, 3 and 5. A fourth "Next" stays on 5 and a third "Previous" stays
        // on 2: the steps stop at the ends and do not wrap round. Rows 2 and 3 have the same text,
        // so a step that looked rows up by text would stick on row 2.
        const QList<std::pair<QPushButton *, int>> clicks{{next, 2}, {next, 3}, {next, 5}, {next, 5},
                                                          {previous, 3}, {previous, 2}, {previous, 2}};
        const QStringList numbers{"1", "2", "3", "3", "2", "1", "1"};
        for (int i = 0; i < clicks.size(); ++i) {
            clicks[i].first->click();
            QCOMPARE(f.selectedRow(), clicks[i].second);
            // The first box holds the number of the match and the second the row it stands on: the
            // third match is row 5.
            QCOMPARE(f.bar.Text1->text(), numbers[i]);
            QCOMPARE(f.bar.Text2->text(), QString::number(clicks[i].second));
            QVERIFY(previous->isEnabled());
        }
        // Ticking "Match case" searches again with the new state, back before the first match.
        setMatchCaseValue(f.bar.case1, true);
        QCOMPARE(f.bar.ListView2_6->topLevelItemCount(), 1); // "xb" only
        // A new search forgets the position, so the count is back at 0 and "Previous" has nowhere
        // to go until "Next" is used.
        QCOMPARE(f.bar.Text1->text(), QStringLiteral("0"));
        QVERIFY(!previous->isEnabled());
        setMatchCaseValue(f.bar.case1, false);
        QCOMPARE(f.bar.ListView2_6->topLevelItemCount(), 3);
        // Emptying the text ends the search.
        f.bar.TextBoxM6->clear();
        QVERIFY(!next->isEnabled());
        QCOMPARE(f.bar.ListView2_6->topLevelItemCount(), 0);
    }

    void massSpectraSearched()
    {
        Fixture f;
        f.showList({"Acetone"});
        // The solvent list keeps its "Acetone" but is hidden. The bar must search the list that is
        // showing, which has two matches for "ace" where the hidden one has one.
        f.form.shared->ListView1->hide();
        QTreeWidget *spectra = f.form.shared->ListView3[26];
        spectra->show();
        for (const char *t : {"Benzene", "Acetone", "Toluene", "Acetic acid"})
            spectra->addTopLevelItem(new QTreeWidgetItem(QStringList(QLatin1String(t))));
        f.bar.TextBoxM6->setText(QStringLiteral("ace"));
        QCOMPARE(f.bar.searchedList(), spectra);
        QCOMPARE(f.bar.ListView2_6->topLevelItemCount(), 2);
    }

    // The element chooser: a pick shows the element and keeps the bar open; an arrow then starts
    // from it and closes the bar; the close picture gives the focus to the element's button.
    void elementPick()
    {
        Fixture f;
        f.form.show();
        // Keyboard focus is given only to an active window, and the focus checks below would fail
        // without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        ShowPage(f.form, f.form.Frametable);
        OpenFindBar(f.form);
        QComboBox *chooser = f.form.shared->Combo2[3];
        QVERIFY(!chooser->isHidden());
        QCOMPARE(chooser->count(), ElementCount);
        chooser->setCurrentIndex(25);
        // Sent by hand, as setting the index from code does not count as a user's pick.
        emit chooser->activated(25);
        QCOMPARE(f.form.shared->FindComboElement, 25);
        QCOMPARE(f.form.shared->CurrentElement, 25);
        QCOMPARE(f.page.lblatome[1]->text(), QStringLiteral("Element26"));
        QVERIFY(!chooser->isHidden());
        // The pick is where an arrow starts; iron has nothing above it, so up only moves the focus.
        f.form.shared->CurrentElement = 3;
        f.page.cmdpre[2]->click();
        QVERIFY(!chooser->isHidden());
        QCOMPARE(QApplication::focusWidget(), f.page.Command7[25]);
        f.page.cmdpre[3]->click();
        QCOMPARE(f.form.shared->CurrentElement, 43);
        QVERIFY(chooser->isHidden());
        QCOMPARE(chooser->currentIndex(), -1);
        QCOMPARE(QApplication::focusWidget(), f.page.Command7[43]);

        OpenFindBar(f.form);
        f.page.Command7[5]->click(); // an element button closes the bar
        QVERIFY(chooser->isHidden());
        OpenFindBar(f.form);
        // The focus is moved elsewhere first; otherwise it could still be on the button from the
        // click above, and the last check would prove nothing.
        f.page.cmdpre[1]->setFocus();
        f.bar.Picture2->click();
        QVERIFY(f.bar.Picture2->isHidden());
        QCOMPARE(QApplication::focusWidget(), f.page.Command7[5]);
    }
};

// The tests create real windows and need an application object, which the generated main provides.
// The moc output is included after it because the test class is declared in this source file.
QTEST_MAIN(TestElementsPage)
#include "tst_elements_page.moc"
