/*
 * Builds the references page and the donation page on plain 889 by 545 frames, without the main
 * window, and clicks their labels with simulated mouse events. A PageShared object carries the
 * callbacks that the pages call instead of opening a link themselves, so a test plugs in a lambda
 * that records the index or counts the calls. Data functions list the cases, and the matching
 * tests rebuild frame, shared state and page for each row, so no click leaks into the next. The
 * last test measures text and geometry of both pages to find cut or overlapping labels.
 */
#include "pages/DonatePage.h"
#include "pages/PageShared.h"
#include "pages/ReferencesPage.h"

#include <QtTest>

using namespace Labrik;

namespace {
// The references page on a bare frame of the page size, recording what it hands to the opener.
struct ReferencesFixture {
    // The declaration order matters: the page is built from the frame and the shared state, so
    // both must exist before it and outlive it.
    QWidget frame;
    PageShared shared;
    QList<int> opened;
    ReferencesPage page{&frame, shared};

    ReferencesFixture()
    {
        frame.resize(889, 545);
        // Set after the page was built, so recording works only if the page looks the callback up
        // at click time. The lambda holds this fixture's address, so the fixture must not be
        // copied or moved.
        shared.openReferenceLink = [this](int i) { opened << i; };
        frame.show();
    }
};
} // namespace

// The references and donation pages on bare frames: which labels act on a click, what they
// hand to the shell's openers, and how links and titles stand out from the rest.
class TestReferencePages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyLabelOfTheReferencesPage_data();
    void everyLabelOfTheReferencesPage();
    void donationPicturesOpenTheDonationAddress_data();
    void donationPicturesOpenTheDonationAddress();
    void linkCaptions_data();
    void linkCaptions();
    void aPressThatLeavesTheLinkIsNoClick();
    void nothingBreaksWithoutOpeners();
    void pagesShowWhole();

private:
    static void click(QLabel *label) { QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center()); }
};

void TestReferencePages::everyLabelOfTheReferencesPage_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("link");
    QTest::addColumn<bool>("title");
    // The two lists share no index; an index in neither, such as 7, must be plain text that
    // ignores clicks.
    const QList<int> links{9, 12, 19, 23, 26, 27, 30, 31, 36, 44};
    const QList<int> titles{0, 1, 2, 3, 4, 5, 6, 8};
    // Covers 0 to 46 without gaps, so an index that has no label gets a row too.
    for (int i = 0; i <= 46; ++i)
        QTest::addRow("Label1(%d)", i) << i << links.contains(i) << titles.contains(i);
}

void TestReferencePages::everyLabelOfTheReferencesPage()
{
    QFETCH(int, index);
    QFETCH(bool, link);
    QFETCH(bool, title);

    ReferencesFixture f;
    ReferencesPage &page = f.page;
    const QList<int> &opened = f.opened;

    QLabel *label = page.Label1[size_t(index)];
    if (link || title)
        QVERIFY2(label, "the design's label is missing");
    if (!label) {
        page.Label1_Click(index); // no label there: the handler still does nothing
        QVERIFY(opened.isEmpty());
        return;
    }
    QVERIFY2(!label->text().isEmpty(), "a label without text");
    click(label);
    // A link must report its own index exactly once, so a click on 9 gives {9}; other labels must
    // leave the list empty.
    QCOMPARE(opened, link ? QList<int>{index} : QList<int>{});
    QCOMPARE(label->font().bold(), title);
    // Links alone show the hand and the link colour.
    QCOMPARE(label->cursor().shape() == Qt::PointingHandCursor, link);
    QCOMPARE(label->palette().color(QPalette::WindowText) != f.frame.palette().color(QPalette::WindowText), link);
    // The sections of pages the program does not show stay hidden.
    QCOMPARE(label->isVisible(), index != 4 && index != 5);
}

void TestReferencePages::donationPicturesOpenTheDonationAddress_data()
{
    QTest::addColumn<bool>("second");
    QTest::newRow("Image1") << false;
    QTest::newRow("Image2") << true;
}

void TestReferencePages::donationPicturesOpenTheDonationAddress()
{
    QFETCH(bool, second);
    QWidget frame;
    frame.resize(889, 545);
    PageShared shared;
    int opened = 0;
    shared.openDonationPage = [&opened] { ++opened; };
    DonatePage page(&frame, shared);
    frame.show();

    QLabel *picture = second ? page.Image2 : page.Image1;
    QVERIFY(!picture->pixmap().isNull());
    QCOMPARE(picture->cursor().shape(), Qt::PointingHandCursor);
    click(picture);
    QCOMPARE(opened, 1);
    // The explanatory texts do nothing when clicked.
    for (QLabel *text : {page.lbldon1, page.lbldon2, page.lbldon3})
        click(text);
    // Still 1 from the picture click; a text that reacted would have raised the count.
    QCOMPARE(opened, 1);
}

// The links that name a fixed site carry its name as the design gives it.
void TestReferencePages::linkCaptions_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::newRow("supplier") << 9 << "Sigma-Aldrich";
    QTest::newRow("genetic code") << 30 << "Genetic code - Wikipedia";
    QTest::newRow("IR table") << 36 << "IR Absorptions for Representative Functional Groups";
    QTest::newRow("spectral database") << 44 << "SDBS - Web Spectral Database for Organic Compounds";
}

void TestReferencePages::linkCaptions()
{
    QFETCH(int, index);
    QFETCH(QString, caption);
    ReferencesFixture f;
    QCOMPARE(f.page.Label1[size_t(index)]->text(), caption);
}

void TestReferencePages::aPressThatLeavesTheLinkIsNoClick()
{
    ReferencesFixture f;
    ReferencesPage &page = f.page;
    const QList<int> &opened = f.opened;
    QLabel *link = page.Label1[9];
    QTest::mousePress(link, Qt::LeftButton, {}, link->rect().center());
    // The release point lies 20 pixels beyond the corner, but the event still goes to the link, so
    // the label has to compare the position with its own area.
    QTest::mouseRelease(link, Qt::LeftButton, {}, link->rect().bottomRight() + QPoint(20, 20));
    QVERIFY(opened.isEmpty());
}

void TestReferencePages::nothingBreaksWithoutOpeners()
{
    QWidget frame;
    PageShared shared;
    ReferencesPage references(&frame, shared);
    DonatePage donate(&frame, shared);
    // No callback is set in shared here. Nothing is compared: the test passes when both handlers
    // return normally.
    references.Label1_Click(9);
    donate.Image1_Click();
}

// Every label holds its whole text inside the frame, and no two labels overlap.
void TestReferencePages::pagesShowWhole()
{
    for (int which = 0; which < 2; ++which) {
        QWidget frame;
        frame.resize(889, 545);
        PageShared shared;
        // Declared after the frame and the shared state, so the page is destroyed before what it
        // was built on.
        std::unique_ptr<Page> page;
        if (which == 0)
            page = std::make_unique<ReferencesPage>(&frame, shared);
        else
            page = std::make_unique<DonatePage>(&frame, shared);
        frame.show();
        QList<QLabel *> labels;
        for (QLabel *label : frame.findChildren<QLabel *>())
            if (label->isVisible())
                labels << label;
        QVERIFY(!labels.isEmpty());
        for (QLabel *label : labels) {
            const QString name = label->objectName();
            QVERIFY2(frame.rect().contains(label->geometry()), qPrintable(name));
            // Single-line text is measured by its width and wrapped text by the height it needs at
            // the label's width; a picture without wrapping has no text to measure.
            if (!label->wordWrap() && label->pixmap().isNull())
                QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(), qPrintable(name));
            else if (label->wordWrap())
                QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(name));
            for (QLabel *other : labels)
                if (other != label)
                    QVERIFY2(!label->geometry().intersects(other->geometry()),
                             qPrintable(name + QStringLiteral(" / ") + other->objectName()));
        }
        const QString png = QDir(QDir::tempPath()).filePath(QStringLiteral("labrik-page-%1.png").arg(which));
        // The picture is written only on request through the environment, so a normal run leaves
        // no file behind.
        if (qEnvironmentVariableIsSet("LABRIK_SHOTS"))
            frame.grab().save(png);
    }
}

QTEST_MAIN(TestReferencePages)
#include "tst_reference_pages.moc"
