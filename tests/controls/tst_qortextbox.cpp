/*
 * Drives the text box control with Qt Test through its public members, through late-bound dispatch
 * calls and with synthesized key, mouse, focus and input-method events. Text exists in two forms:
 * containers see each break as CR LF, the multi-line widget holds a single LF, so many expected
 * positions are traced by counting the breaks before them. Most tests build a control with
 * makeTextBox, which loads stored properties the way a container would, then change it and compare
 * what the members and the two inner widgets report. A recording site, a recording property bag
 * and an event recorder supply what the control sends outwards. Rows come from the function whose
 * name ends in _data, and the test of the same name fetches them by column name.
 */
#include "QorEditText.h"
#include "QorFactory.h"
#include "QorInput.h"
#include "QorModuleApi.h"
#include "QorTextBox.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>
#include <QtTest>

using namespace QorXp;

namespace {

// Stands in for the container and gathers the names of properties the control reports as changed.
// The list is never emptied here, so a test that checks a single step clears it just before. Tests
// declare the site ahead of the box, which is therefore destroyed first and never left holding a
// dead pointer.
struct TestSite : QorSite {
    QStringList changed;
    void propertyChanged(QWidget *, const QString &name) override { changed << name; }
};

// Remembers the order in which the control asks for and hands over its keys.
struct RecordingBag : QorMemoryPropertyBag {
    // Keys in the order of the calls. They are separate from the bag's contents, so they can also
    // name keys that the bag does not hold.
    QStringList reads, writes;
    QVariant ReadProperty(const QString &key, const QVariant &def) override
    {
        // Noted before the lookup, so a key that is missing from the bag is recorded too. That is
        // what lets readOrder work with an empty bag.
        reads << key;
        return QorMemoryPropertyBag::ReadProperty(key, def);
    }
    void WriteProperty(const QString &key, const QVariant &value, const QVariant &def) override
    {
        // Noted whatever the value is. writeOrderAndDefaults relies on this: Text appears in
        // writes although the bag then does not contain it, because its value was the default.
        writes << key;
        QorMemoryPropertyBag::WriteProperty(key, value, def);
    }
};

// The text box's events as "Name(args)"; they pass their arguments by reference, which
// QSignalSpy cannot record. onKeyPress may replace the character.
struct TextBoxEvents {
    // One flat list in the order the events were raised; take picks out a group by prefix.
    QStringList log;
    // Empty unless a test sets it, hence the check before the call.
    std::function<void(qint16 &)> onKeyPress;

    // The lambdas capture this, so the recorder must stay at its address and must not be copied or
    // moved while the box can still raise events. Attach it after the text and selection are
    // prepared, so that only the step under test is logged.
    explicit TextBoxEvents(QorTextBox &box)
    {
        using T = QorTextBox;
        // Builds one slot for each mouse event, differing only in the logged name. The name is
        // kept as a pointer, which is fine for the string literals passed in. The two coordinates
        // are dropped because they depend on layout; a left click without modifiers on the band
        // gives "LegendMouseUp(1,0)".
        const auto mouse = [this](const char *name) {
            return [this, name](qint16 &b, qint16 &s, float &, float &) {
                log << QStringLiteral("%1(%2,%3)").arg(QLatin1String(name)).arg(b).arg(s);
            };
        };
        QObject::connect(&box, &T::KeyDown, &box, [this](qint16 &k, qint16 &s) {
            // QTest sends separate key events for the modifiers of a key click. Without this test
            // Ctrl+A would log an extra entry for Ctrl ahead of "KeyDown(65,2)".
            if (k < 16 || k > 18) // the Shift, Ctrl and Alt keys themselves
                log << QStringLiteral("KeyDown(%1,%2)").arg(k).arg(s);
        });
        QObject::connect(&box, &T::KeyPress, &box, [this](qint16 &a) {
            // Logged before the handler runs, so the entry shows the code the control offered and
            // not its replacement. When 97 is changed to 98, the log reads KeyPress(97) and a
            // later refusal reads ForbidKey(98).
            log << QStringLiteral("KeyPress(%1)").arg(a);
            if (onKeyPress)
                onKeyPress(a);
        });
        // Carries the code the filter judged, which is the one left by the KeyPress handler.
        QObject::connect(&box, &T::ForbidKey, &box, [this](qint16 &a) { log << QStringLiteral("ForbidKey(%1)").arg(a); });
        QObject::connect(&box, &T::MouseUp, &box, mouse("MouseUp"));
        QObject::connect(&box, &T::LegendMouseUp, &box, mouse("LegendMouseUp"));
        QObject::connect(&box, &T::LegendClick, &box, [this] { log << QStringLiteral("LegendClick"); });
        QObject::connect(&box, &T::Paint, &box, [this] { log << QStringLiteral("Paint"); });
    }
    // Returns the matching entries in order and leaves the log as it was, so the same entries can
    // be asked for again. The match is anchored at the start: "Legend" finds LegendMouseUp and
    // LegendClick, while "MouseUp" does not find LegendMouseUp.
    QStringList take(const QString &prefix)
    {
        QStringList out;
        for (const QString &e : std::as_const(log))
            if (e.startsWith(prefix))
                out << e;
        return out;
    }
};

// Builds a control as a container loading a saved form would. The name, site and size are set
// before the properties are read, because the name is the default text and the site supplies the
// ambient font. The caller owns the box, and a box without a stored Text starts out showing
// "Text2".
std::unique_ptr<QorTextBox> makeTextBox(TestSite &site, QSize size = QSize(116, 24), const QVariantMap &stored = {})
{
    auto box = std::make_unique<QorTextBox>();
    box->setObjectName(QStringLiteral("Text2"));
    box->setSite(&site);
    box->resize(size);
    QorMemoryPropertyBag bag;
    for (auto it = stored.begin(); it != stored.end(); ++it)
        bag.insert(it.key(), it.value());
    // Runs even when nothing is stored, so the box always has its loaded defaults before a test
    // touches it.
    box->ReadProperties(bag);
    return box;
}

// A multi-line box narrow enough to wrap paragraph over several lines, with "next" below it.
std::unique_ptr<QorTextBox> makeWrapped(TestSite &site, const QString &paragraph)
{
    // A width of 90 pixels makes the paragraphs used here wrap to at least three visual lines,
    // which the callers check before relying on it.
    auto box = makeTextBox(site, QSize(90, 120), {{QStringLiteral("Multiline"), true}});
    // Qt holds back the resize event of a hidden widget until it is shown, and wrapping depends on
    // the laid-out width.
    box->show();
    // The real break after the paragraph makes "next" the last visual line, at index LineCount() -
    // 1, and puts its first character at the paragraph's size plus two.
    box->letText(paragraph + QStringLiteral("\r\nnext"));
    return box;
}

// One key typed into a box holding "ab", caret at the end, with the filter on: the key and
// filter events it raised and the text it left. replaceWith: what the container's KeyPress
// handler puts in KeyAscii (0: it leaves it alone).
QStringList typeThroughTheFilter(const QString &allow, const QString &forbid, int replaceWith,
                                 const std::function<void(QLineEdit *)> &type, QString *text)
{
    TestSite site;
    // The filter is switched on through stored properties, so the lists are in place before the
    // first key arrives.
    auto box = makeTextBox(site, QSize(116, 24), {{QStringLiteral("Filter"), true}, {QStringLiteral("FilterAllow"), allow}, {QStringLiteral("FilterForbid"), forbid}});
    box->letText(QStringLiteral("ab"));
    // Puts the caret after the b, so an accepted character is appended and Backspace removes the
    // b.
    box->SelectText(2, 0);
    TextBoxEvents log(*box);
    // With 0 the handler stays unset and the character goes on unchanged. The value is captured by
    // copy, as a qint16 like KeyAscii itself.
    if (replaceWith)
        log.onKeyPress = [replaceWith](qint16 &a) { a = qint16(replaceWith); };
    // The caller decides how the key is produced, either with QTest or as a hand-made event. Both
    // reach the inner line edit and not the control around it.
    type(box->singleLineBox());
    *text = box->Text();
    // Groups the events: first KeyDown and KeyPress, then ForbidKey. For one typed key this is
    // also the order the rows expect; with more keys the original order between the groups would
    // be lost.
    return log.take(QStringLiteral("Key")) + log.take(QStringLiteral("Forbid"));
}

// Spells out breaks and tabs so that a failed comparison shows whether a CR LF or a lone LF was
// there. The parameter is a copy, so the caller's text is untouched, and the inserted names hold
// no control characters for the later replacements to catch.
QString visible(QString s)
{
    return s.replace(QLatin1Char('\r'), QLatin1String("<CR>")).replace(QLatin1Char('\n'), QLatin1String("<LF>")).replace(QLatin1Char('\t'), QLatin1String("<TAB>"));
}

// Text the user adds to the box in use at its selection: "paste" through the control's Paste,
// "ctrl+v" as the keys, "compose" as an input method's committed text.
void insertAsTheUserDoes(QorTextBox &box, const QString &how, const QString &inserted)
{
    if (how == QLatin1String("compose")) {
        // Committed text reaches the widget without any key event, so it tests a path that neither
        // the key handling nor the clipboard covers.
        QInputMethodEvent composed;
        composed.setCommitString(inserted);
        QApplication::sendEvent(box.activeBox(), &composed);
        return;
    }
    // Both remaining ways read the clipboard, so it is filled first. This replaces whatever the
    // clipboard held.
    QGuiApplication::clipboard()->setText(inserted);
    if (how == QLatin1String("paste"))
        box.Paste();
    else
        QTest::keyClick(box.activeBox(), Qt::Key_V, Qt::ControlModifier);
}

// Reads one pixel from the image the control draws itself, in the control's coordinates. The value
// is converted to the number form that TranslateColor and ShadeColor return, so the results can be
// compared directly.
quint32 pixel(const QorTextBox &box, int x, int y)
{
    return fromQRgb(box.image().pixel(x, y));
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order of
// declaration. A slot named like another with _data added supplies its rows, so the two must be
// renamed together. State is not shared between the tests except through the application, such as
// its font and clipboard.
class TestQorTextBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once, before the first test.
    void initTestCase();

    void breaksBetweenTheBoxAndContainers_data();
    void breaksBetweenTheBoxAndContainers();
    void indexesBothWays_data();
    void indexesBothWays();
    void textWithLoneBreaksInTheMultiLineBox_data();
    void textWithLoneBreaksInTheMultiLineBox();
    void multilineSwitchKeepsTheText();
    void switchesAndLimitsNeverDropText();
    void maxLengthLimitsEveryInsertion_data();
    void maxLengthLimitsEveryInsertion();

    void lineFunctions_data();
    void lineFunctions();
    void lateBoundLineArgumentsAreChecked_data();
    void lateBoundLineArgumentsAreChecked();
    void lineFunctionsOnAWrappedLine();
    void overWord_data();
    void overWord();
    void overCharFindsTheCharacterUnderThePoint();
    void scrollToBottomUsesTheBoxInUse_data();
    void scrollToBottomUsesTheBoxInUse();
    void undoRestoresTheText();
    void clipboardMembersUseTheBoxItself();

    void selectText_data();
    void selectText();
    void tabSizeIsCheckedBeforeItIsStored_data();
    void tabSizeIsCheckedBeforeItIsStored();
    void leftMarginReachesBothBoxesLater();
    void passwordCharMasksOnlyTheSingleLineBox();
    void alignmentOfBothBoxes_data();
    void alignmentOfBothBoxes();
    void maxLengthBelongsToTheBoxInUse();

    void ctrlCodesComeFromKeyAndModifier_data();
    void ctrlCodesComeFromKeyAndModifier();
    void ctrlASelectsEverythingBeforeKeyDown_data();
    void ctrlASelectsEverythingBeforeKeyDown();
    void filterRule_data();
    void filterRule();
    void typedKeysThroughTheFilter_data();
    void typedKeysThroughTheFilter();
    void charactersPast255GoThroughTheFilter_data();
    void charactersPast255GoThroughTheFilter();
    void blockIndentOnLogicalLines_data();
    void blockIndentOnLogicalLines();
    void aWrappedLineGetsOneTabAndNoNewBreak();
    void shiftTabWithoutSelection_data();
    void shiftTabWithoutSelection();
    void tabInTheSingleLineBoxLeavesTheHiddenTextAlone();
    void tabStaysInTheMultiLineBoxAndOtherTabStopsAreKept();

    void showFocusColours();
    void lockedBoxPassesTheFocusOn();
    void focusFromAnotherWindowKeepsTheSelection_data();
    void focusFromAnotherWindowKeepsTheSelection();
    void lockedBoxTakesNoReplacedCharacter();

    void bandAndBorderPixels_data();
    void bandAndBorderPixels();
    void boxLeftEdge_data();
    void boxLeftEdge();
    void roundedCornersClipBothWindows_data();
    void roundedCornersClipBothWindows();
    void scrollBarsOfTheMultiLineBox_data();
    void scrollBarsOfTheMultiLineBox();
    void singleLineBoxIsOneTextLineHigh();
    void mouseOnTheBand();
    void paintIsRaisedAtTheStartOfEveryPass();

    void cursorOverTheText_data();
    void cursorOverTheText();
    void gotoLineWantsANumber();
    void emptyBagGivesTheNewControlsState();
    void readOrder();
    void writeOrderAndDefaults();
    void storedLegendTypeTwoSurvivesTheLegend();
    void roundTripWithLowerCaseKeys();
    void createdByProgId();
    void renderedToPng();
};

void TestQorTextBox::initTestCase()
{
    // The font decides legend widths, wrapping and the height of the single-line box, so the same
    // one is set before any control exists.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
}

// ---- CR LF and the widget's single break ---------------------------------------------

void TestQorTextBox::breaksBetweenTheBoxAndContainers_data()
{
    // The three columns are the text as given, the form the widget holds, and the form containers
    // get back. The last two differ from the first wherever the input has a lone break.
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("seen");
    QTest::newRow("CR LF") << "ab\r\ncd" << "ab\ncd" << "ab\r\ncd";
    QTest::newRow("lone LF") << "ab\ncd" << "ab\ncd" << "ab\r\ncd";
    QTest::newRow("lone CR") << "ab\rcd" << "ab\ncd" << "ab\r\ncd";
    // A pair counts as one break only in the order CR, LF. In LF CR the LF is one break and the CR
    // starts another, so two come out.
    QTest::newRow("LF CR is two breaks") << "a\n\rb" << "a\n\nb" << "a\r\n\r\nb";
    // The first CR is followed by another CR and stands alone; the second forms a pair with the
    // LF. That gives two breaks, not three.
    QTest::newRow("CR CR LF") << "a\r\r\nb" << "a\n\nb" << "a\r\n\r\nb";
    QTest::newRow("break at both ends") << "\r\nx\r" << "\nx\n" << "\r\nx\r\n";
    QTest::newRow("no break") << "plain" << "plain" << "plain";
}

void TestQorTextBox::breaksBetweenTheBoxAndContainers()
{
    QFETCH(QString, given);
    QFETCH(QString, box);
    QFETCH(QString, seen);
    // The second comparison starts from the expected box form and not from the result of the
    // first, so each conversion passes or fails by itself.
    QCOMPARE(visible(EditText::toBoxText(given)), visible(box));
    QCOMPARE(visible(EditText::toInterfaceText(box)), visible(seen));
}

void TestQorTextBox::indexesBothWays_data()
{
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<int>("boxIndex");
    QTest::addColumn<int>("interfaceIndex");
    QTest::addColumn<int>("backToBox"); // the interface index mapped back
    // "ab\ncd\nef" is "ab<CR><LF>cd<CR><LF>ef" to containers: a0 b1 CR2 LF3 c4 d5 CR6 LF7 e8 f9.
    const QString t = QStringLiteral("ab\ncd\nef");
    // The interface index is the box index plus one for each break before it. The e at box index 6
    // has two breaks ahead of it and becomes 8; mapping back takes the two off again.
    QTest::newRow("start") << t << 0 << 0 << 0;
    QTest::newRow("before the first break") << t << 2 << 2 << 2;
    QTest::newRow("after the first break") << t << 3 << 4 << 3;
    QTest::newRow("d") << t << 4 << 5 << 4;
    QTest::newRow("after the second break") << t << 6 << 8 << 6;
    QTest::newRow("end") << t << 8 << 10 << 8;
    // Adjacent breaks count separately: the b at box index 3 follows two LFs and is at 5 in
    // a<CR><LF><CR><LF>b.
    QTest::newRow("two breaks in a row") << QStringLiteral("a\n\nb") << 3 << 5 << 3;
}

void TestQorTextBox::indexesBothWays()
{
    QFETCH(QString, boxText);
    QFETCH(int, boxIndex);
    QFETCH(int, interfaceIndex);
    QFETCH(int, backToBox);
    // Both directions take the text in box form, since the position of its breaks decides the
    // shift.
    QCOMPARE(EditText::toInterfaceIndex(boxText, boxIndex), interfaceIndex);
    QCOMPARE(EditText::toBoxIndex(boxText, interfaceIndex), backToBox);
}

void TestQorTextBox::textWithLoneBreaksInTheMultiLineBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("interfaceIndex"); // where a selection starts
    QTest::addColumn<QString>("seen");
    QTest::addColumn<int>("line");
    // Between CR and LF is no place of its own: it stands for the break.
    QTest::newRow("inside a CR LF") << "ab\r\ncd" << 3 << "ab\r\ncd" << 0;
    // The index counts in the CR LF form even when the text was given with a lone LF, so c is at 4
    // and not at 3.
    QTest::newRow("after a lone LF") << "ab\ncd" << 4 << "ab\r\ncd" << 1;
    QTest::newRow("after a lone CR") << "ab\rcd\ref" << 8 << "ab\r\ncd\r\nef" << 2;
    QTest::newRow("past the end") << "ab\rc" << 40 << "ab\r\nc" << 1;
}

void TestQorTextBox::textWithLoneBreaksInTheMultiLineBox()
{
    QFETCH(QString, text);
    QFETCH(int, interfaceIndex);
    QFETCH(QString, seen);
    QFETCH(int, line);
    TestSite site;
    auto box = makeTextBox(site, QSize(300, 120), {{QStringLiteral("Multiline"), true}});
    box->show();
    box->letText(text);
    QCOMPARE(visible(box->Text()), visible(seen));
    box->SelectText(interfaceIndex, 0);
    // A position of -1 asks for the caret's line, and the call writes the caret's position back
    // into the variable.
    qint32 caret = -1;
    QCOMPARE(box->LineIndex(caret), line);
    const int expectedCaret = std::min<int>(interfaceIndex == 3 && line == 0 ? 2 : interfaceIndex, int(seen.size()));
    QCOMPARE(caret, expectedCaret);
}

void TestQorTextBox::multilineSwitchKeepsTheText()
{
    TestSite site;
    auto box = makeTextBox(site, QSize(200, 80));
    box->show();
    // hwnd reports the handle of the box in use, so it changes with the mode and returns to the
    // same value once the mode is switched back.
    const qint32 singleHandle = box->hwnd();
    box->letMultiline(true);
    QVERIFY(box->hwnd() != singleHandle);
    QVERIFY(box->multiLineBox()->isVisible());
    QVERIFY(!box->singleLineBox()->isVisible());
    // Clears the default text, which is the control's name, so that only the typed characters are
    // compared.
    box->letText(QString());
    QTest::keyClicks(box->multiLineBox(), QStringLiteral("ab"));
    // Return makes a single LF in the widget; the Text member reports it as CR LF.
    QTest::keyClick(box->multiLineBox(), Qt::Key_Return);
    QTest::keyClicks(box->multiLineBox(), QStringLiteral("cd"));
    QCOMPARE(visible(box->Text()), visible(QStringLiteral("ab\r\ncd")));
    // Drops the names gathered so far. Both switches below are covered by the check at the end.
    site.changed.clear();
    box->letMultiline(false);
    QCOMPARE(box->hwnd(), singleHandle);
    // The line edit keeps CR and LF as two ordinary characters, which is how the break survives
    // the time in single-line mode.
    QCOMPARE(visible(box->singleLineBox()->text()), visible(QStringLiteral("ab\r\ncd")));
    box->letMultiline(true);
    QCOMPARE(visible(box->Text()), visible(QStringLiteral("ab\r\ncd")));
    // Shows that the two characters became a real break again and not two characters on one line.
    QCOMPARE(box->LineCount(), 2);
    QVERIFY2(!site.changed.contains(QStringLiteral("Multiline")), "the switch is not notified");
}

void TestQorTextBox::switchesAndLimitsNeverDropText()
{
    TestSite site;
    auto box = makeTextBox(site, QSize(200, 80), {{QStringLiteral("Multiline"), true}});
    // Each entry has five characters for "line ", three digits and two for the break, ten in all,
    // so 10000 entries make 100000 characters. Taking i modulo 1000 keeps the number at three
    // digits. The total is well past the 32767 characters a QLineEdit accepts by default, so a
    // switch that kept that limit would cut the text.
    QString longText;
    for (int i = 0; i < 10000; ++i)
        longText += QStringLiteral("line %1\r\n").arg(i % 1000, 3, 10, QLatin1Char('0'));
    QCOMPARE(longText.size(), 100000);
    box->letText(longText);
    box->letMultiline(false);
    QCOMPARE(box->Text().size(), 100000);
    box->letMultiline(true);
    QCOMPARE(box->Text(), longText);

    // A limit bounds what the user adds, never the text the box already holds or is given.
    box->letMultiline(false);
    // Sets a limit far below the current length; neither the text in the box nor the next one
    // assigned may be shortened.
    box->letMaxLength(5);
    QCOMPARE(box->Text().size(), 100000);
    box->letText(QStringLiteral("longer than five"));
    QCOMPARE(box->Text(), QStringLiteral("longer than five"));
    box->letMultiline(true);
    // The long text is assigned in multi-line mode and then handed to the single-line box, whose
    // limit of 5 is still in force. The hand-over must not apply the limit either.
    box->letText(longText);
    box->letMultiline(false);
    QCOMPARE(box->Text(), longText);
    QCOMPARE(box->MaxLength(), 5);
    // End puts the caret behind the last character, so a typed x would be appended if it were
    // accepted.
    QTest::keyClick(box->singleLineBox(), Qt::Key_End);
    QTest::keyClicks(box->singleLineBox(), QStringLiteral("x"));
    QCOMPARE(box->Text(), longText); // over the limit: nothing more is typed
    // The text ends in CR LF and the line edit holds these as two characters, so one Backspace
    // shortens it by exactly one.
    QTest::keyClick(box->singleLineBox(), Qt::Key_Backspace);
    QCOMPARE(box->Text().size(), longText.size() - 1); // while deleting still works
}

void TestQorTextBox::maxLengthLimitsEveryInsertion_data()
{
    QTest::addColumn<bool>("multiline");
    QTest::addColumn<QString>("how");
    // In "a[bc]de" the box holds the five letters abcde with bc selected. With a limit of 5 the
    // selection frees two places, so "0123" is cut to "01" and the result is a01de.
    QTest::addColumn<QString>("before"); // the selection in brackets; without, the caret at the end
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("after");
    // The same cases run against both boxes, since each is a different widget with its own way of
    // inserting text. The row name begins with the box so that a failure shows which one it was.
    for (const bool multi : {false, true}) {
        const char *box = multi ? "multi-line" : "single-line";
        // A selection in the full box gives way to more than the limit has room for: what fits
        // goes in, and the text on both sides of the selection stays.
        for (const char *how : {"paste", "compose", "ctrl+v"})
            QTest::addRow("%s: %s over a selection", box, how) << multi << how << "a[bc]de" << "0123" << "a01de";
        QTest::addRow("%s: paste into an empty box", box) << multi << "paste" << "" << "0123456789" << "01234";
        QTest::addRow("%s: paste after two", box) << multi << "paste" << "ab" << "0123456789" << "ab012";
        // Without a selection a full box has no room, so nothing is inserted and the text stays
        // complete.
        QTest::addRow("%s: paste into a full box", box) << multi << "paste" << "abcde" << "0" << "abcde";
        QTest::addRow("%s: paste that fits", box) << multi << "paste" << "ab" << "012" << "ab012";
        QTest::addRow("%s: composed text", box) << multi << "compose" << "ab" << "0123" << "ab012";
        QTest::addRow("%s: Ctrl+V", box) << multi << "ctrl+v" << "a" << "0123456789" << "a0123";
    }
    // In the multi-line box a break counts two characters and is never cut in half.
    QTest::newRow("multi-line: no room for a whole break") << true << "paste" << "ab" << "cd\r\nef" << "abcd";
    // a, b, CR, LF and c make exactly five characters, so the break goes in whole and only the d
    // is dropped.
    QTest::newRow("multi-line: room for the break") << true << "paste" << "a" << "b\r\ncd" << "ab\r\nc";
}

void TestQorTextBox::maxLengthLimitsEveryInsertion()
{
    QFETCH(bool, multiline);
    QFETCH(QString, how);
    QFETCH(QString, before);
    QFETCH(QString, inserted);
    QFETCH(QString, after);
    TestSite site;
    auto box = makeTextBox(site, QSize(200, 80), {{QStringLiteral("Multiline"), multiline}});
    box->show();
    // The window must be on screen for the focus and the key events to behave as they do for a
    // user.
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    // Both are -1 for a row without brackets, which is how the test knows to put the caret at the
    // end.
    const qsizetype from = before.indexOf(QLatin1Char('['));
    const qsizetype to = before.indexOf(QLatin1Char(']'));
    // Works on a copy, because the bracket positions and the length are still taken from the
    // original string below.
    box->letText(QString(before).remove(QLatin1Char('[')).remove(QLatin1Char(']')));
    // Set after the text, so that the limit bears only on the insertion.
    box->letMaxLength(5);
    // The focus comes before the selection: taking the focus selects the whole text by default and
    // would replace a selection made earlier.
    box->activeBox()->setFocus();
    if (from < 0)
        box->SelectText(int(before.size()), 0);
    else
        box->SelectText(int(from), int(to - from - 1));
    insertAsTheUserDoes(*box, how, inserted);
    QCOMPARE(visible(box->Text()), visible(after));
}

// ---- Line functions ----------------------------------------------------------------

void TestQorTextBox::lineFunctions_data()
{
    // The line functions take their arguments by reference and write back into them, so each row
    // also holds the values expected in the two variables after the call. For functions that use
    // only one of them, the other keeps its value.
    QTest::addColumn<QString>("call");
    QTest::addColumn<int>("lineIndex");
    QTest::addColumn<int>("charPos");
    QTest::addColumn<QVariant>("result");
    QTest::addColumn<int>("lineIndexAfter");
    QTest::addColumn<int>("charPosAfter");
    // "ab\r\ncd\r\nef" with the caret at 5 (between c and d); -1 stands for the caret.
    QTest::newRow("FirstChar 0") << "FirstChar" << 0 << 0 << QVariant(0) << 0 << 0;
    QTest::newRow("FirstChar 1") << "FirstChar" << 1 << 0 << QVariant(4) << 1 << 0;
    QTest::newRow("FirstChar 2") << "FirstChar" << 2 << 0 << QVariant(8) << 2 << 0;
    // A line past the end gives -1 and leaves the variable at 5; only an argument of -1 is
    // replaced by the caret's line.
    QTest::newRow("FirstChar past the end") << "FirstChar" << 5 << 0 << QVariant(-1) << 5 << 0;
    QTest::newRow("FirstChar of the caret") << "FirstChar" << -1 << 0 << QVariant(4) << 1 << 0;
    QTest::newRow("LineIndex 5") << "LineIndex" << 0 << 5 << QVariant(1) << 0 << 5;
    QTest::newRow("LineIndex on a CR") << "LineIndex" << 0 << 2 << QVariant(0) << 0 << 2;
    QTest::newRow("LineIndex 9") << "LineIndex" << 0 << 9 << QVariant(2) << 0 << 9;
    QTest::newRow("LineIndex of the caret") << "LineIndex" << 0 << -1 << QVariant(1) << 0 << 5;
    // Naming a line also hands back where it starts: the position variable goes from 0 to 4.
    QTest::newRow("LineLength of line 1") << "LineLength" << 1 << 0 << QVariant(2) << 1 << 4;
    QTest::newRow("LineLength by position") << "LineLength" << -1 << 0 << QVariant(2) << -1 << 0;
    // For a line that does not exist, the position variable receives 5, where the caret stands.
    QTest::newRow("LineLength past the last line") << "LineLength" << 7 << 0 << QVariant(2) << 7 << 5;
    QTest::newRow("GetLine 2") << "GetLine" << 2 << 0 << QVariant(QStringLiteral("ef")) << 2 << 0;
    // An empty string and not an error; the line variable keeps its 7.
    QTest::newRow("GetLine past the end") << "GetLine" << 7 << 0 << QVariant(QString()) << 7 << 0;
    QTest::newRow("GetLine of the caret") << "GetLine" << -1 << 0 << QVariant(QStringLiteral("cd")) << 1 << 0;
    QTest::newRow("GotoLine 2") << "GotoLine" << 2 << 8 << QVariant(true) << 2 << 8;
    // Lines count from 0, so 3 is the first one that does not exist. The call returns false and
    // the caret stays at 5.
    QTest::newRow("GotoLine 3") << "GotoLine" << 3 << 5 << QVariant(false) << 3 << 5;
    QTest::newRow("GotoLine 5") << "GotoLine" << 5 << 5 << QVariant(false) << 5 << 5;
    // -1 means the caret's own line, so the caret moves from 5 back to that line's start at 4.
    QTest::newRow("GotoLine of the caret") << "GotoLine" << -1 << 4 << QVariant(true) << -1 << 4;
}

// Makes each call twice, first directly and then through invokeDispatch, and expects the same
// result and the same values handed back.
void TestQorTextBox::lineFunctions()
{
    QFETCH(QString, call);
    QFETCH(int, lineIndex);
    QFETCH(int, charPos);
    QFETCH(QVariant, result);
    QFETCH(int, lineIndexAfter);
    QFETCH(int, charPosAfter);
    TestSite site;
    auto box = makeTextBox(site, QSize(300, 120), {{QStringLiteral("Multiline"), true}});
    box->show();
    box->letText(QStringLiteral("ab\r\ncd\r\nef"));
    box->SelectText(5, 0);
    QCOMPARE(box->LineCount(), 3);
    // Copies in variables, because the members write into their arguments.
    qint32 line = lineIndex, pos = charPos;
    QVariant got;
    if (call == QLatin1String("FirstChar"))
        got = box->FirstChar(line);
    else if (call == QLatin1String("LineIndex"))
        got = box->LineIndex(pos);
    else if (call == QLatin1String("LineLength"))
        got = box->LineLength(line, pos);
    else if (call == QLatin1String("GetLine"))
        got = box->GetLine(line);
    else if (call == QLatin1String("GotoLine")) {
        got = box->GotoLine(lineIndex);
        // Read after the jump, since GotoLine itself only returns whether the line exists.
        pos = box->SelStart(); // where the caret is now
    }
    // Compared as text, because the result column holds numbers, strings and truth values
    // together.
    QCOMPARE(got.toString(), result.toString());
    QCOMPARE(line, lineIndexAfter);
    QCOMPARE(pos, charPosAfter);
    if (call == QLatin1String("GotoLine"))
        return; // takes its line by value

    // Late bound, the caller's variables receive the same values.
    const bool byPosition = call == QLatin1String("LineIndex"), both = call == QLatin1String("LineLength");
    // Each function gets only the arguments it takes: the position for LineIndex, the line
    // followed by the position for LineLength, and the line alone for the others.
    QVariantList arguments = byPosition ? QVariantList{charPos} : both ? QVariantList{lineIndex, charPos} : QVariantList{lineIndex};
    const quint32 dispid = call == QLatin1String("FirstChar") ? 0x68030019 : byPosition ? 0x68030016 : both ? 0x68030018 : 0x6003003F;
    QVariant late;
    // GetLine is called as a method and the other three as property reads. The argument list is
    // passed in and also comes back changed.
    QCOMPARE(invokeDispatch(box.get(), dispid, call == QLatin1String("GetLine") ? Method : Get, arguments, &late), qint32(S_OK_));
    QCOMPARE(late.toString(), result.toString());
    const QVariantList expected = byPosition ? QVariantList{charPosAfter} : both ? QVariantList{lineIndexAfter, charPosAfter} : QVariantList{lineIndexAfter};
    // Checked before the loop, so that reading the entries by index stays in range.
    QCOMPARE(arguments.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(arguments.at(i).toInt(), expected.at(i).toInt());
}

void TestQorTextBox::lateBoundLineArgumentsAreChecked_data()
{
    QTest::addColumn<quint32>("dispid");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("result");
    // For a failed call this equals the arguments as passed, types included.
    QTest::addColumn<QVariantList>("after"); // the caller's variables afterwards
    const int get = Get, method = Method;
    // A line or position that is no number, or none a Long holds, fails the call and leaves
    // the caller's variables as they were.
    QTest::newRow("GetLine of a word") << 0x6003003Fu << method << QVariantList{QStringLiteral("x")} << int(DISP_E_EXCEPTION_)
                                       << QString() << QVariantList{QStringLiteral("x")};
    // 3e9 is above 2147483647, the largest value of a 32-bit signed integer, so the conversion
    // must be refused and not wrapped. The next row does the same below the lower end.
    QTest::newRow("FirstChar past a Long") << 0x68030019u << get << QVariantList{3e9} << int(DISP_E_EXCEPTION_) << QString()
                                           << QVariantList{3e9};
    QTest::newRow("LineIndex below a Long") << 0x68030016u << get << QVariantList{-3e9} << int(DISP_E_EXCEPTION_) << QString()
                                            << QVariantList{-3e9};
    // The line argument, 1, is valid here, yet it must not be changed when the position beside it
    // fails the check.
    QTest::newRow("LineLength with a word for the position")
        << 0x68030018u << get << QVariantList{1, QStringLiteral("x")} << int(DISP_E_EXCEPTION_) << QString()
        << QVariantList{1, QStringLiteral("x")};
    // A variable the caller left empty stands for the caret's line, and receives it.
    QTest::newRow("GetLine of an empty variable") << 0x6003003Fu << method << QVariantList{QVariant()} << int(S_OK_)
                                                  << QStringLiteral("cd") << QVariantList{1};
    QTest::newRow("FirstChar of 1.4") << 0x68030019u << get << QVariantList{1.4} << int(S_OK_) << QStringLiteral("4")
                                      << QVariantList{1};
}

void TestQorTextBox::lateBoundLineArgumentsAreChecked()
{
    QFETCH(quint32, dispid);
    QFETCH(int, kind);
    QFETCH(QVariantList, arguments);
    QFETCH(int, error);
    QFETCH(QString, result);
    QFETCH(QVariantList, after);
    TestSite site;
    auto box = makeTextBox(site, QSize(300, 120), {{QStringLiteral("Multiline"), true}});
    box->letText(QStringLiteral("ab\r\ncd\r\nef"));
    box->SelectText(5, 0);
    QVariant got;
    // The kind was stored as a plain int for the row and is turned back into the enumeration here.
    QCOMPARE(invokeDispatch(box.get(), dispid, MemberKind(kind), arguments, &got), qint32(error));
    QCOMPARE(got.toString(), result);
    // This test leaves the arguments in the variants the call wrote to, so an error path that
    // touched one of them would show.
    QCOMPARE(arguments, after);
}

void TestQorTextBox::lineFunctionsOnAWrappedLine()
{
    TestSite site;
    const QString paragraph = QStringLiteral("one two three four five six seven");
    auto box = makeWrapped(site, paragraph);
    const int lines = box->LineCount();
    QVERIFY2(lines >= 3, qPrintable(QString::number(lines)));
    // The visual lines of the paragraph put together give the paragraph again.
    QString joined;
    // Leaves out the last visual line, which is "next". GetLine may write into its argument, so it
    // gets a copy and the loop counter stays under the loop's control.
    for (qint32 i = 0; i < lines - 1; ++i) {
        qint32 l = i;
        joined += box->GetLine(l);
    }
    // Only holds if each visual line keeps its trailing blank and gets no break added at the wrap.
    QCOMPARE(joined, paragraph);
    qint32 second = 1;
    const qint32 start = box->FirstChar(second);
    QVERIFY(start > 0 && start < paragraph.size());
    qint32 pos = start;
    QCOMPARE(box->LineIndex(pos), 1);
    qint32 zero = 0, any = 0;
    QCOMPARE(box->LineLength(zero, any), start);
    qint32 last = lines - 1;
    // The paragraph has 33 characters and its real break two more, so "next" starts at 35.
    QCOMPARE(box->FirstChar(last), paragraph.size() + 2);
    QCOMPARE(box->GetLine(last), QStringLiteral("next"));
}

void TestQorTextBox::overWord_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    // "a b_12cd9e+z": word characters 2..9, a plus sign at 10.
    QTest::newRow("first of the run") << 2 << "b_12cd9e" << 2 << 8;
    QTest::newRow("underscore") << 3 << "b_12cd9e" << 2 << 8;
    QTest::newRow("last of the run") << 9 << "b_12cd9e" << 2 << 8;
    // Off a word the result is empty, the length 0 and the start one past the index: 10 gives 11.
    // The blank at 1 gives 2 in the same way.
    QTest::newRow("plus sign") << 10 << "" << 11 << 0;
    QTest::newRow("blank") << 1 << "" << 2 << 0;
    QTest::newRow("lone letter at the start") << 0 << "a" << 0 << 1;
    // The text has 12 characters, so 12 is just past its end. The answer follows the same rule as
    // for a plus sign, and nothing is read out of range.
    QTest::newRow("past the end") << 12 << "" << 13 << 0;
}

void TestQorTextBox::overWord()
{
    QFETCH(int, index);
    QFETCH(QString, word);
    QFETCH(int, start);
    QFETCH(int, length);
    // Starting values that no row expects, so an output the function failed to write is noticed.
    qint32 s = -7, l = -7;
    QCOMPARE(EditText::wordAt(QStringLiteral("a b_12cd9e+z"), index, s, l), word);
    QCOMPARE(s, start);
    QCOMPARE(l, length);
}

void TestQorTextBox::overCharFindsTheCharacterUnderThePoint()
{
    TestSite site;
    auto box = makeTextBox(site, QSize(300, 120), {{QStringLiteral("Multiline"), true}});
    box->show();
    box->letText(QStringLiteral("first\r\na b_12cd9e+z"));
    QPlainTextEdit *m = box->multiLineBox();
    QTextCursor c(m->document());
    // Widget positions count a break once: "first" and its LF take 0 to 5, so the second line
    // starts at 6 and the '1' is at 10.
    c.setPosition(6 + 4); // the '1' of the second line
    const QRect r = m->cursorRect(c);
    // One pixel to the right of the character's left edge and half way down its line, so the
    // nearest character is clear. cursorRect answers in viewport coordinates, and adding the
    // viewport's position makes them those of the box.
    const QPoint p = r.topLeft() + QPoint(1, r.height() / 2) + m->viewport()->pos();
    // For containers the break takes two characters, so the second line starts at 7 and the same
    // '1' is at 11.
    QCOMPARE(box->OverChar(p.x(), p.y()), 7 + 4);
    QCOMPARE(box->OverLine(p.x(), p.y()), 1);
    qint32 start = 0, length = 0;
    QCOMPARE(box->OverWord(p.x(), p.y(), start, length), QStringLiteral("b_12cd9e"));
    // The word begins two characters into the second line, 7 + 2, and runs over eight characters.
    QCOMPARE(start, 9);
    QCOMPARE(length, 8);

    // Late bound, with Start and Length handed back, and without them.
    QVariantList arguments{p.x(), p.y(), 0, 0};
    QVariant word;
    QCOMPARE(invokeDispatch(box.get(), 0x60030044, Method, arguments, &word), qint32(S_OK_));
    QCOMPARE(word.toString(), QStringLiteral("b_12cd9e"));
    QCOMPARE(arguments.at(2).toInt(), 9);
    QCOMPARE(arguments.at(3).toInt(), 8);
    QVariantList point{p.x(), p.y()};
    QCOMPARE(invokeDispatch(box.get(), 0x60030044, Method, point, &word), qint32(S_OK_));
    QCOMPARE(word.toString(), QStringLiteral("b_12cd9e"));
    // A coordinate that is not a number fails the call in the same way as a bad line argument.
    QVariantList noNumber{QStringLiteral("left"), p.y()};
    QCOMPARE(invokeDispatch(box.get(), 0x60030044, Method, noNumber, &word), qint32(DISP_E_EXCEPTION_));
}

void TestQorTextBox::scrollToBottomUsesTheBoxInUse_data()
{
    QTest::addColumn<bool>("multiline");
    QTest::newRow("single line") << false;
    QTest::newRow("multi line") << true;
}

void TestQorTextBox::scrollToBottomUsesTheBoxInUse()
{
    QFETCH(bool, multiline);
    TestSite site;
    // Built as multi-line in both rows, so in the single-line row the hidden box still holds the
    // 40 lines. Acting on the wrong box would then give a different end position.
    auto box = makeTextBox(site, QSize(200, 60), {{QStringLiteral("Multiline"), true}});
    box->show();
    QStringList lines;
    // Forty lines are far more than fit in a height of 60, so reaching the end requires scrolling.
    for (int i = 0; i < 40; ++i)
        lines << QStringLiteral("line %1").arg(i);
    box->letText(lines.join(QStringLiteral("\r\n")));
    box->letMultiline(multiline);
    if (!multiline)
        box->letText(QStringLiteral("short"));
    // Starts from the top, so that the move to the end is really the work of the call.
    box->SelectText(0, 0);
    box->ScrollToBottom();
    QCOMPARE(box->SelStart(), qint32(box->Text().size()));
    QCOMPARE(box->SelLength(), 0);
    if (multiline) {
        // Two checks for scrolling: the first visible line has moved on, and the caret's centre is
        // within the visible area.
        QVERIFY(box->FirstVisibleLine() > 0);
        const QRect caret = box->multiLineBox()->cursorRect();
        QVERIFY(box->multiLineBox()->viewport()->rect().contains(caret.center()));
    }
}

void TestQorTextBox::undoRestoresTheText()
{
    TestSite site;
    auto box = makeTextBox(site);
    box->show();
    box->letText(QStringLiteral("ab"));
    box->SelectText(2, 0);
    // Typed as keys, since only what the user does is meant to be undone.
    QTest::keyClicks(box->singleLineBox(), QStringLiteral("cd"));
    QCOMPARE(box->Text(), QStringLiteral("abcd"));
    QVERIFY(box->CanUndo());
    // One call takes back both typed letters and stops at "ab", the text assigned before them.
    QVERIFY(box->Undo());
    QCOMPARE(box->Text(), QStringLiteral("ab"));
}

void TestQorTextBox::clipboardMembersUseTheBoxItself()
{
    TestSite site;
    QWidget window;
    auto *other = new QLineEdit(&window);
    other->setText(QStringLiteral("keep me"));
    auto box = makeTextBox(site, QSize(200, 80), {{QStringLiteral("Multiline"), true}});
    box->setParent(&window);
    box->move(0, 30);
    window.resize(220, 120);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The other field has the focus and its whole text selected, so a Cut that went to the focused
    // widget would empty it and put "keep me" on the clipboard.
    other->setFocus();
    other->selectAll();
    box->letText(QStringLiteral("one\r\ntwo"));
    // In one<CR><LF>two the second word starts at 5 and has three characters.
    box->SelectText(5, 3);
    box->Cut();
    // The cut went to the box's own text, never to the control that had the focus.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("two"));
    QCOMPARE(other->text(), QStringLiteral("keep me"));
    QCOMPARE(visible(box->Text()), visible(QStringLiteral("one\r\n")));
    box->SelectText(0, 3);
    box->Copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("one"));
    // After the cut the text ends at 5, just behind the break, so the paste lands on the second
    // line.
    box->SelectText(5, 0);
    box->Paste();
    QCOMPARE(visible(box->Text()), visible(QStringLiteral("one\r\none")));
    // The field beside it had the focus at the start; by now it is in the box.
    QVERIFY(box->multiLineBox()->hasFocus());
}

// ---- Selection, tab stops, margin --------------------------------------------------

void TestQorTextBox::selectText_data()
{
    QTest::addColumn<bool>("multiline");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<int>("caret");
    QTest::newRow("2, 3") << false << 2 << 3 << 2 << 3 << 5;
    // A length of -1 selects to the end, here all nine characters, and leaves the caret behind the
    // last.
    QTest::newRow("all") << false << 0 << -1 << 0 << 9 << 9;
    // The test takes 0 and 0 as a sign to call SelectText without arguments, which checks its
    // defaults.
    QTest::newRow("no arguments") << false << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("caret only") << false << 4 << 0 << 4 << 0 << 4;
    // The length is cut to what remains: nine characters less a start of 4 leaves 5.
    QTest::newRow("past the end") << false << 4 << 40 << 4 << 5 << 9;
    // In abc<CR><LF>defg the range from 2 covers c, CR and LF and ends at 5. In the widget that
    // end is position 4, since the break is one character there.
    QTest::newRow("multi-line across the break") << true << 2 << 3 << 2 << 3 << 5;
    QTest::newRow("multi-line all") << true << 0 << -1 << 0 << 9 << 9;
}

void TestQorTextBox::selectText()
{
    QFETCH(bool, multiline);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(int, caret);
    TestSite site;
    auto box = makeTextBox(site, QSize(200, 60), {{QStringLiteral("Multiline"), multiline}});
    box->letText(multiline ? QStringLiteral("abc\r\ndefg") : QStringLiteral("abcdefghi"));
    if (start == 0 && length == 0)
        box->SelectText();
    else
        box->SelectText(start, length);
    QCOMPARE(box->SelStart(), selStart);
    QCOMPARE(box->SelLength(), selLength);
    // The widget's caret is converted to the interface's count before it is compared; the line
    // edit needs no conversion.
    const int caretNow = multiline ? EditText::toInterfaceIndex(box->multiLineBox()->toPlainText(), box->multiLineBox()->textCursor().position())
                                   : box->singleLineBox()->cursorPosition();
    QCOMPARE(caretNow, caret);
}

void TestQorTextBox::tabSizeIsCheckedBeforeItIsStored_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("8") << 8 << true;
    QTest::newRow("33, past the old 16-bit stops") << 33 << true;
    QTest::newRow("255") << 255 << true;
    QTest::newRow("0") << 0 << true;
    // 255 is the last value accepted. 256 and -1 both fit in a 16-bit integer, so it is the
    // setter's own range check that refuses them.
    QTest::newRow("256") << 256 << false;
    QTest::newRow("-1") << -1 << false;
}

void TestQorTextBox::tabSizeIsCheckedBeforeItIsStored()
{
    QFETCH(int, value);
    QFETCH(bool, accepted);
    TestSite site;
    auto box = makeTextBox(site, QSize(200, 60), {{QStringLiteral("Multiline"), true}});
    // Removes anything reported during loading, so the check below sees only this assignment.
    site.changed.clear();
    bool failed = false;
    try {
        box->letTabSize(qint16(value));
    } catch (const QorError &e) {
        failed = true;
        QCOMPARE(e.number, 6);
    }
    QCOMPARE(failed, !accepted);
    // A refused value leaves the default of 4 in place.
    const qint16 expected = accepted ? qint16(value) : qint16(4);
    QCOMPARE(box->TabSize(), expected);
    // A change is reported only when the value was stored.
    QCOMPARE(site.changed.contains(QStringLiteral("TabSize")), accepted);
    // The tab stop is the tab size times the average character width. After a refusal it must
    // still match 4, which shows that the widget was not changed ahead of the check.
    const double average = QFontMetricsF(box->multiLineBox()->font()).averageCharWidth();
    QCOMPARE(box->multiLineBox()->tabStopDistance(), expected * average);
}

void TestQorTextBox::leftMarginReachesBothBoxesLater()
{
    TestSite site;
    auto box = makeTextBox(site);
    // Delivers the margin posted while the properties were read, so the default of 5 is in place
    // before the change.
    QCoreApplication::processEvents();
    QCOMPARE(box->singleLineBox()->textMargins().left(), 5);
    box->letLeftMargin(10);
    QCOMPARE(box->LeftMargin(), 10);
    QCOMPARE(box->singleLineBox()->textMargins().left(), 5); // not yet: it is posted
    // The stored value changes at once, while the widgets follow only when the event loop runs.
    // Code that measures them must let it run first.
    QCoreApplication::processEvents();
    QCOMPARE(box->singleLineBox()->textMargins().left(), 10);
    // The line edit takes the margin as a text margin; in the multi-line box it shows as the
    // offset of the viewport.
    QCOMPARE(box->multiLineBox()->viewport()->x(), 10);
}

void TestQorTextBox::passwordCharMasksOnlyTheSingleLineBox()
{
    TestSite site;
    auto box = makeTextBox(site, QSize(200, 60), {{QStringLiteral("PasswordChar"), QStringLiteral("*")}});
    box->letText(QStringLiteral("secret"));
    QCOMPARE(box->singleLineBox()->echoMode(), QLineEdit::Password);
    // The character to draw comes from the widget's style, so the style is asked and not the
    // control.
    QCOMPARE(box->singleLineBox()->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, box->singleLineBox()), int('*'));
    QCOMPARE(box->singleLineBox()->displayText(), QStringLiteral("******"));
    box->letMultiline(true);
    // The mask is a matter of display in the line edit only. The multi-line box shows the text
    // itself, and Text returns it unmasked in either mode.
    QCOMPARE(box->multiLineBox()->toPlainText(), QStringLiteral("secret"));
    QCOMPARE(box->Text(), QStringLiteral("secret"));
}

void TestQorTextBox::alignmentOfBothBoxes_data()
{
    // The control's numbers are not Qt's flags: 0 is left, 1 right and 2 centred. The last column
    // holds the Qt flag expected in both widgets.
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("horizontal");
    QTest::newRow("left") << 0 << 0 << 0 << int(Qt::AlignLeft);
    QTest::newRow("right") << 1 << 0 << 1 << int(Qt::AlignRight);
    QTest::newRow("centre") << 2 << 0 << 2 << int(Qt::AlignHCenter);
    // Fits the type but names no alignment: it fails with 380 and leaves the stored value and both
    // widgets at 2.
    QTest::newRow("refused by the boxes") << 3 << 380 << 2 << int(Qt::AlignHCenter);
    // 70000 is beyond 32767 and fails with error 6, a different number from the row above.
    QTest::newRow("past 16 bits") << 70000 << 6 << 2 << int(Qt::AlignHCenter);
}

void TestQorTextBox::alignmentOfBothBoxes()
{
    QFETCH(int, value);
    QFETCH(int, error);
    QFETCH(int, stored);
    QFETCH(int, horizontal);
    TestSite site;
    // Starts from 2 and not from the default, so that a refused value which still reset something
    // would be seen.
    auto box = makeTextBox(site, QSize(116, 24), {{QStringLiteral("Alignment"), 2}});
    int failed = 0;
    try {
        box->letAlignment(value);
    } catch (const QorError &e) {
        failed = e.number;
    }
    QCOMPARE(failed, error);
    QCOMPARE(box->Alignment(), stored);
    // The widgets combine horizontal and vertical flags in one value; the mask keeps the
    // horizontal part.
    QCOMPARE(int(box->singleLineBox()->alignment() & Qt::AlignHorizontal_Mask), horizontal);
    QCOMPARE(int(box->multiLineBox()->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask), horizontal);
}

void TestQorTextBox::maxLengthBelongsToTheBoxInUse()
{
    TestSite site;
    auto box = makeTextBox(site, QSize(200, 60));
    box->letText(QString());
    box->letMaxLength(5);
    QTest::keyClicks(box->singleLineBox(), QStringLiteral("abcdefg"));
    QCOMPARE(box->Text(), QStringLiteral("abcde"));
    box->letMultiline(true);
    // The limit of 5 stays with the single-line box. The multi-line box has its own, and 0 lets
    // the typing go on: five characters and three more make eight.
    QCOMPARE(box->MaxLength(), 0);
    QTest::keyClicks(box->multiLineBox(), QStringLiteral("xyz"));
    QCOMPARE(box->Text().size(), 8);
    // With eight characters in place and a limit of 9 only the first of the three typed digits
    // fits.
    box->letMaxLength(9);
    QTest::keyClicks(box->multiLineBox(), QStringLiteral("123"));
    QCOMPARE(box->Text().size(), 9);
}

// ---- Keys and the filter -----------------------------------------------------------

void TestQorTextBox::ctrlCodesComeFromKeyAndModifier_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ascii");
    // The toolkit puts the plain letter in the event's text; the code comes from the key.
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << int(Qt::ControlModifier) << "a" << 1;
    QTest::newRow("Ctrl+Shift+A") << int(Qt::Key_A) << int(Qt::ControlModifier | Qt::ShiftModifier) << "A" << 1;
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << int(Qt::ControlModifier) << "c" << 3;
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier) << "v" << 22;
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier) << "x" << 24;
    // With no text in the event the letter still gives its place in the alphabet, 26 for Z, as A
    // gives 1 and V gives 22.
    QTest::newRow("Ctrl+Z without text") << int(Qt::Key_Z) << int(Qt::ControlModifier) << "" << 26;
    // Ctrl and Alt together are how some layouts reach a third character, so here the text wins
    // and the code is that of @, not 17.
    QTest::newRow("Ctrl+Alt+Q types the layout's character") << int(Qt::Key_Q) << int(Qt::ControlModifier | Qt::AltModifier) << "@" << 64;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << "\t" << 9;
    // Qt reports Shift+Tab as a key of its own and without text. The code must be 9 as for a plain
    // Tab.
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << "" << 9;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << "\b" << 8;
    QTest::newRow("plain x") << int(Qt::Key_X) << 0 << "x" << 120;
}

void TestQorTextBox::ctrlCodesComeFromKeyAndModifier()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, ascii);
    // The event is only inspected, so no widget is needed.
    const QKeyEvent e(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    QCOMPARE(int(keyAscii(&e)), ascii);
}

void TestQorTextBox::ctrlASelectsEverythingBeforeKeyDown_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("keyDown");
    // The second number adds up the modifiers: 1 for Shift and 2 for Ctrl, so both together give
    // 3.
    QTest::newRow("Ctrl+A") << int(Qt::ControlModifier) << "KeyDown(65,2)";
    QTest::newRow("Ctrl+Shift+A") << int(Qt::ControlModifier | Qt::ShiftModifier) << "KeyDown(65,3)";
}

void TestQorTextBox::ctrlASelectsEverythingBeforeKeyDown()
{
    QFETCH(int, modifiers);
    QFETCH(QString, keyDown);
    TestSite site;
    auto box = makeTextBox(site);
    box->letText(QStringLiteral("hello"));
    // A caret without a selection, so that the five characters seen later can only come from the
    // key.
    box->SelectText(1, 0);
    TextBoxEvents events(*box);
    qint32 selectedAtKeyDown = -1;
    // Reads the selection while KeyDown is being raised. Each call overwrites the last, so what
    // remains belongs to the letter, which QTest sends after its modifiers.
    connect(box.get(), &QorTextBox::KeyDown, box.get(), [&](qint16 &, qint16 &) { selectedAtKeyDown = box->SelLength(); });
    QTest::keyClick(box->singleLineBox(), Qt::Key_A, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(events.take(QStringLiteral("KeyDown")), QStringList{keyDown});
    QCOMPARE(selectedAtKeyDown, 5);
    QCOMPARE(box->Text(), QStringLiteral("hello"));
}

void TestQorTextBox::filterRule_data()
{
    QTest::addColumn<int>("ascii");
    QTest::addColumn<bool>("filter");
    QTest::addColumn<QString>("allow");
    QTest::addColumn<QString>("forbid");
    QTest::addColumn<bool>("refused");
    const QString digits = QStringLiteral("0123456789");
    // The codes in this table are character codes: 53 is the digit 5, 120 is x, 88 is X, and 97,
    // 98 and 100 are a, b and d.
    QTest::newRow("digit allowed") << 53 << true << digits << QString() << false;
    QTest::newRow("letter not allowed") << 120 << true << digits << QString() << true;
    // These codes get through although none is in the allowed digits and the forbidden list names
    // two of them, 8 and 13, outright.
    for (int code : {8, 13, 3, 22, 24})
        QTest::addRow("%d always passes", code) << code << true << digits << QStringLiteral("\b\r") << false;
    QTest::newRow("Ctrl+A is refused") << 1 << true << digits << QString() << true;
    // A block indent leaves 0 as the code, and the filter refuses it even though no character
    // stands behind it.
    QTest::newRow("zero left by a block step") << 0 << true << digits << QString() << true;
    // Case is ignored in both lists: X is caught by x here, and x is let in by X in the next row.
    QTest::newRow("capital against small forbid") << 88 << true << QString() << QStringLiteral("x") << true;
    QTest::newRow("small against capital allow") << 120 << true << QStringLiteral("X") << QString() << false;
    // Code 98, b, is in both lists, and the forbidden list decides.
    QTest::newRow("forbid wins over allow") << 98 << true << QStringLiteral("abc") << QStringLiteral("b") << true;
    // Code 100, d, is in neither list. Once an allowed list is given, a character must be in it.
    QTest::newRow("neither forbidden nor allowed") << 100 << true << QStringLiteral("abc") << QStringLiteral("b") << true;
    QTest::newRow("allowed and not forbidden") << 97 << true << QStringLiteral("abc") << QStringLiteral("b") << false;
    QTest::newRow("filter off") << 120 << false << digits << QStringLiteral("x") << false;
    QTest::newRow("both lists empty") << 120 << true << QString() << QString() << false;
    // The hyphen is an ordinary member of the list: a, - and c are allowed, and b is refused.
    QTest::newRow("list holding a range spelling") << 98 << true << QStringLiteral("a-c") << QString() << true;
}

void TestQorTextBox::filterRule()
{
    QFETCH(int, ascii);
    QFETCH(bool, filter);
    QFETCH(QString, allow);
    QFETCH(QString, forbid);
    QFETCH(bool, refused);
    QCOMPARE(EditText::filterRefuses(qint16(ascii), filter, allow, forbid), refused);
}

void TestQorTextBox::typedKeysThroughTheFilter_data()
{
    QTest::addColumn<QString>("allow");
    QTest::addColumn<QString>("forbid");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("replaceWith"); // 0: the container leaves KeyAscii alone
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("text");
    const QString digits = QStringLiteral("0123456789");
    // Named as plain ints because the column stores modifiers as int.
    const int none = int(Qt::NoModifier), ctrl = int(Qt::ControlModifier), shift = int(Qt::ShiftModifier);
    QTest::newRow("digit") << digits << QString() << int(Qt::Key_5) << none << 0
                           << QStringList{"KeyDown(53,0)", "KeyPress(53)"} << "ab5";
    QTest::newRow("small x") << digits << QString() << int(Qt::Key_X) << none << 0
                             << QStringList{"KeyDown(88,0)", "KeyPress(120)", "ForbidKey(120)"} << "ab";
    QTest::newRow("backspace") << digits << QString() << int(Qt::Key_Backspace) << none << 0
                               << QStringList{"KeyDown(8,0)", "KeyPress(8)"} << "a";
    // The selection is made before the filter sees code 1, so the refusal stops only the character
    // and the text stays "ab".
    QTest::newRow("Ctrl+A refused after selecting") << digits << QString() << int(Qt::Key_A) << ctrl << 0
                                                    << QStringList{"KeyDown(65,2)", "KeyPress(1)", "ForbidKey(1)"} << "ab";
    QTest::newRow("capital X against small forbid") << QString() << QStringLiteral("x") << int(Qt::Key_X) << shift << 0
                                                    << QStringList{"KeyDown(88,1)", "KeyPress(88)", "ForbidKey(88)"} << "ab";
    // The filter judges what the container left: a arrives as 97, becomes 98, and the refusal
    // names 98.
    QTest::newRow("container turns a into b, b forbidden") << QString() << QStringLiteral("b") << int(Qt::Key_A) << none << 98
                                                           << QStringList{"KeyDown(65,0)", "KeyPress(97)", "ForbidKey(98)"} << "ab";
    // With both lists empty the replacement is typed, so the a key yields a second b.
    QTest::newRow("container turns a into b") << QString() << QString() << int(Qt::Key_A) << none << 98
                                              << QStringList{"KeyDown(65,0)", "KeyPress(97)"} << "abb";
}

void TestQorTextBox::typedKeysThroughTheFilter()
{
    QFETCH(QString, allow);
    QFETCH(QString, forbid);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, replaceWith);
    QFETCH(QStringList, events);
    QFETCH(QString, text);
    QString left;
    const QStringList seen = typeThroughTheFilter(allow, forbid, replaceWith, [&](QLineEdit *box) {
        // The values of the letter keys equal the codes of the capitals, so 88 serves both as the
        // key and as the character X.
        if (modifiers == Qt::ShiftModifier)
            QTest::keyClick(box, char(key), Qt::ShiftModifier); // the capital's own text
        else
            QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    }, &left);
    QCOMPARE(seen, events);
    QCOMPARE(left, text);
}

void TestQorTextBox::charactersPast255GoThroughTheFilter_data()
{
    QTest::addColumn<QString>("allow");
    QTest::addColumn<QString>("forbid");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("replaceWith"); // 0: the container leaves KeyAscii alone
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("text");
    // Characters that Windows-1252 places between 128 and 159 are reported by that code, such as
    // the euro sign as 128 and the low quote as 132. Others keep their Unicode number: alpha is
    // 945 and e acute 233.
    const QString digits = QStringLiteral("0123456789");
    QTest::newRow("alpha against digits") << digits << QString() << QStringLiteral("\u03b1") << 0
                                          << QStringList{"KeyPress(945)", "ForbidKey(945)"} << "ab";
    QTest::newRow("euro forbidden") << QString() << QStringLiteral("\u20ac") << QStringLiteral("\u20ac") << 0
                                    << QStringList{"KeyPress(128)", "ForbidKey(128)"} << "ab";
    QTest::newRow("low quote allowed") << QStringLiteral("\u201e\u201c") << QString() << QStringLiteral("\u201e") << 0
                                       << QStringList{"KeyPress(132)"} << "ab\u201e";
    QTest::newRow("e acute against digits") << digits << QString() << QStringLiteral("\u00e9") << 0
                                            << QStringList{"KeyPress(233)", "ForbidKey(233)"} << "ab";
    // Case is ignored beyond the Latin letters too: capital beta, 914, is let in by the small one
    // in the list.
    QTest::newRow("capital beta in a small list") << QStringLiteral("\u03b1\u03b2") << QString() << QStringLiteral("\u0392") << 0
                                                  << QStringList{"KeyPress(914)"} << "ab\u0392";
    QTest::newRow("no lists: typed as it is") << QString() << QString() << QStringLiteral("\u20ac") << 0
                                              << QStringList{"KeyPress(128)"} << "ab\u20ac";
    // The way back follows the same table: a container that writes 128 gets the euro sign, and one
    // that writes 945 gets alpha.
    QTest::newRow("container turns a into the euro's code") << QString() << QString() << QStringLiteral("a") << 128
                                                            << QStringList{"KeyPress(97)"} << "ab\u20ac";
    QTest::newRow("container turns a into alpha") << QString() << QString() << QStringLiteral("a") << 945
                                                  << QStringList{"KeyPress(97)"} << "ab\u03b1";
}

void TestQorTextBox::charactersPast255GoThroughTheFilter()
{
    QFETCH(QString, allow);
    QFETCH(QString, forbid);
    QFETCH(QString, typed);
    QFETCH(int, replaceWith);
    QFETCH(QStringList, events);
    QFETCH(QString, text);
    QString left;
    const QStringList seen = typeThroughTheFilter(allow, forbid, replaceWith, [&](QLineEdit *box) {
        // Built by hand because these characters have no key code to click; the text of the event
        // carries them.
        QKeyEvent press(QEvent::KeyPress, typed == QLatin1String("a") ? Qt::Key_A : Qt::Key_unknown, Qt::NoModifier, typed);
        QApplication::sendEvent(box, &press);
    }, &left);
    // Leaves out KeyDown, which depends on the key and says nothing about the character.
    QCOMPARE(seen.filter(QRegularExpression(QStringLiteral("^(KeyPress|ForbidKey)"))), events);
    QCOMPARE(left, text);
}

void TestQorTextBox::blockIndentOnLogicalLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("resultStart");
    QTest::addColumn<int>("resultLength");
    // Seven characters are selected and each of the three lines gains a tab, so the new selection
    // has ten. The following row undoes exactly this.
    QTest::newRow("three lines") << "a\r\nb\r\nc" << 0 << 7 << false << "\ta\r\n\tb\r\n\tc" << 0 << 10;
    QTest::newRow("three lines back") << "\ta\r\n\tb\r\n\tc" << 0 << 10 << true << "a\r\nb\r\nc" << 0 << 7;
    // Positions 1 to 6 touch the first two lines, and both are indented from their start. The
    // selection grows to whole lines without the last break: four characters, two for the break
    // and four more.
    QTest::newRow("middle to middle") << "abc\r\ndef\r\nghi" << 1 << 5 << false << "\tabc\r\n\tdef\r\nghi" << 0 << 10;
    // A selection that ends at the very start of a line includes that line: position 4 is before
    // the c, and cd is indented as well.
    QTest::newRow("ending just after a break") << "ab\r\ncd\r\nef" << 0 << 4 << false << "\tab\r\n\tcd\r\nef" << 0 << 8;
    // One step back removes four spaces at most, so two of the six remain.
    QTest::newRow("six spaces lose four") << "      x" << 0 << 7 << true << "  x" << 0 << 3;
    // A leading tab is a whole step by itself; the two spaces behind it stay for the next one.
    QTest::newRow("a tab before spaces goes alone") << "\t  x" << 0 << 4 << true << "  x" << 0 << 3;
    // Fewer than four spaces are removed as far as they go, and a line without indent is left
    // alone. The selection shrinks from six to four because the range now covers x, the break and
    // y.
    QTest::newRow("lines without indent stay") << "x\r\n y" << 0 << 6 << true << "x\r\ny" << 0 << 4;
    // Position 7 is the b of the second line. The result begins at 6, the start of that line, and
    // covers the new tab and both letters.
    QTest::newRow("selection on a later line") << "keep\r\nab" << 7 << 1 << false << "keep\r\n\tab" << 6 << 3;
}

void TestQorTextBox::blockIndentOnLogicalLines()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(bool, shift);
    QFETCH(QString, result);
    QFETCH(int, resultStart);
    QFETCH(int, resultLength);
    TestSite site;
    auto box = makeTextBox(site, QSize(300, 120), {{QStringLiteral("Multiline"), true}});
    box->show();
    box->letText(text);
    box->SelectText(selStart, selLength);
    TextBoxEvents log(*box);
    // Qt delivers Shift+Tab as its own key, so the backward step has to be sent in that form.
    if (shift)
        QTest::keyClick(box->multiLineBox(), Qt::Key_Backtab, Qt::ShiftModifier);
    else
        QTest::keyClick(box->multiLineBox(), Qt::Key_Tab);
    QCOMPARE(visible(box->Text()), visible(result));
    QCOMPARE(box->SelStart(), resultStart);
    QCOMPARE(box->SelLength(), resultLength);
    // The block step has already used the key, and the container is told so with a code of 0. No
    // Tab may be typed over the selection afterwards.
    QCOMPARE(log.take(QStringLiteral("KeyPress")), QStringList{QStringLiteral("KeyPress(0)")});
}

void TestQorTextBox::aWrappedLineGetsOneTabAndNoNewBreak()
{
    TestSite site;
    const QString paragraph = QStringLiteral("one two three four five six");
    auto box = makeWrapped(site, paragraph);
    QVERIFY(box->LineCount() >= 3);
    // The selection covers part of the first visual line only, but the paragraph is one logical
    // line. Exactly one tab goes in front of it, and the wraps get neither tabs nor breaks.
    box->SelectText(0, 5);
    QTest::keyClick(box->multiLineBox(), Qt::Key_Tab);
    QCOMPARE(visible(box->Text()), visible(QLatin1Char('\t') + paragraph + QStringLiteral("\r\nnext")));
    // The step back works on the selection the first step left behind and restores the original
    // text.
    QTest::keyClick(box->multiLineBox(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(visible(box->Text()), visible(paragraph + QStringLiteral("\r\nnext")));
}

void TestQorTextBox::shiftTabWithoutSelection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("result");
    // Position 4 is the start of the second line, in front of the two spaces that go.
    QTest::newRow("two spaces") << "ab\r\n  x" << 4 << "ab\r\nx";
    QTest::newRow("six spaces") << "      x" << 0 << "  x";
    QTest::newRow("tab") << "\t\tx" << 0 << "\tx";
    QTest::newRow("letter") << "x" << 0 << "x";
    // Only blanks behind the caret are removed. The caret at 3 stands after the x, so the two
    // trailing spaces go and the two at the start remain.
    QTest::newRow("text before the caret stays") << "  x  " << 3 << "  x";
}

void TestQorTextBox::shiftTabWithoutSelection()
{
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, result);
    TestSite site;
    auto box = makeTextBox(site, QSize(300, 120), {{QStringLiteral("Multiline"), true}});
    box->letText(text);
    box->SelectText(caret, 0);
    QTest::keyClick(box->multiLineBox(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(visible(box->Text()), visible(result));
    // Nothing in front of the caret was touched, so its position is the same.
    QCOMPARE(box->SelStart(), caret);
    // Without Shift and without a selection the Tab is typed.
    QTest::keyClick(box->multiLineBox(), Qt::Key_Tab);
    // The expected text is built from the result by inserting a tab at the caret. The index fits
    // because the result is written with CR LF, as the caret is counted.
    QCOMPARE(visible(box->Text()), visible(QString(result).insert(caret, QLatin1Char('\t'))));
}

void TestQorTextBox::tabInTheSingleLineBoxLeavesTheHiddenTextAlone()
{
    TestSite site;
    auto box = makeTextBox(site, QSize(200, 60), {{QStringLiteral("Multiline"), true}});
    box->letText(QStringLiteral("hidden\r\ntext"));
    // Selects the first line and its break in the box that is about to be hidden. An indent that
    // went to this box would alter both of its lines.
    box->SelectText(0, 8);
    box->letMultiline(false);
    box->letText(QStringLiteral("visible"));
    TextBoxEvents log(*box);
    QTest::keyClick(box->singleLineBox(), Qt::Key_Tab);
    // Asks the hidden widget itself, since Text now answers for the single-line box.
    QCOMPARE(visible(EditText::toInterfaceText(box->multiLineBox()->toPlainText())), visible(QStringLiteral("hidden\r\ntext")));
    QCOMPARE(box->Text(), QStringLiteral("visible"));
    // In single-line mode the Tab raises no KeyPress at all.
    QVERIFY(log.take(QStringLiteral("KeyPress")).isEmpty());
}

void TestQorTextBox::tabStaysInTheMultiLineBoxAndOtherTabStopsAreKept()
{
    TestSite site;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *first = new QLineEdit(&window);
    auto *noStop = new QLineEdit(&window);
    // A neighbour that the Tab key does not stop at. It shows whether the control alters the focus
    // policies around it while it has the focus.
    noStop->setFocusPolicy(Qt::ClickFocus);
    auto box = makeTextBox(site, QSize(200, 80), {{QStringLiteral("Multiline"), true}});
    layout->addWidget(first);
    layout->addWidget(box.get());
    layout->addWidget(noStop);
    window.show();
    // Only widgets in the active window can have the focus, so the checks below need this first.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->multiLineBox()->setFocus();
    QTRY_VERIFY(box->multiLineBox()->hasFocus());
    QCOMPARE(first->focusPolicy(), Qt::StrongFocus);
    QCOMPARE(noStop->focusPolicy(), Qt::ClickFocus);
    box->letText(QString());
    QTest::keyClick(box->multiLineBox(), Qt::Key_Tab);
    QCOMPARE(box->Text(), QStringLiteral("\t"));
    // The Tab went into the text and did not move the focus to the next field.
    QVERIFY(box->multiLineBox()->hasFocus());
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());
    // Checked again after the focus has left, since a restoring step could also change the
    // policies.
    QCOMPARE(noStop->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(first->focusPolicy(), Qt::StrongFocus);
    // Adding the box to the layout made the window its parent, while the unique_ptr still owns it.
    // It is taken out of both before the locals are destroyed.
    layout->removeWidget(box.get());
    box->setParent(nullptr);
}

// ---- Focus -------------------------------------------------------------------------

void TestQorTextBox::showFocusColours()
{
    TestSite site;
    QWidget window;
    auto *other = new QLineEdit(&window);
    auto box = makeTextBox(site, QSize(116, 24), {{QStringLiteral("ShowFocus"), true}});
    box->setParent(&window);
    box->move(0, 40);
    window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QColor focusBack = toQColor(0x80000018), focusFore = toQColor(0x80000017);
    box->singleLineBox()->setFocus();
    QTRY_VERIFY(box->singleLineBox()->hasFocus());
    // Both boxes take the focus colours although only one has the focus, so a change of mode would
    // not show the old ones.
    for (QWidget *w : {static_cast<QWidget *>(box->singleLineBox()), static_cast<QWidget *>(box->multiLineBox())}) {
        QCOMPARE(w->palette().color(QPalette::Base), focusBack);
        QCOMPARE(w->palette().color(QPalette::Text), focusFore);
    }
    // While the box has the focus, the property itself reports the focus colour.
    QCOMPARE(box->ForeColor(), quint32(0x80000017));
    // The margin round the box keeps BackColor.
    QCOMPARE(pixel(*box, 1, 1), TranslateColor(0x80000005));
    // Taking the focus selected the whole text.
    QCOMPARE(box->SelLength(), qint32(box->Text().size()));
    // Assigned during the focus; the new colour is checked once the focus has gone and the normal
    // colours are back.
    box->letForeColor(0x0000FF);
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(box->singleLineBox()->palette().color(QPalette::Base), toQColor(0x80000005));
    QCOMPARE(box->singleLineBox()->palette().color(QPalette::Text), toQColor(0x0000FF));
    QCOMPARE(box->ForeColor(), quint32(0x0000FF));

    // Without ShowFocus the colours stay.
    box->letShowFocus(false);
    box->singleLineBox()->setFocus();
    QTRY_VERIFY(box->singleLineBox()->hasFocus());
    QCOMPARE(box->singleLineBox()->palette().color(QPalette::Base), toQColor(0x80000005));
    box->setParent(nullptr);
}

void TestQorTextBox::lockedBoxPassesTheFocusOn()
{
    TestSite site;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto box = makeTextBox(site, QSize(116, 24), {{QStringLiteral("Locked"), true}, {QStringLiteral("ShowFocus"), true}});
    auto *next = new QLineEdit(&window);
    layout->addWidget(box.get());
    layout->addWidget(next);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->letText(QStringLiteral("fixed"));
    // Clears the selection, so that a box which selected its text before giving the focus away
    // would be caught.
    box->SelectText(0, 0);
    box->singleLineBox()->setFocus();
    // Waits, since the focus may move on only after the event loop has run.
    QTRY_VERIFY(next->hasFocus());
    QCOMPARE(box->SelLength(), 0);
    QCOMPARE(box->singleLineBox()->palette().color(QPalette::Base), toQColor(0x80000005));
    layout->removeWidget(box.get());
    box->setParent(nullptr);
}

void TestQorTextBox::focusFromAnotherWindowKeepsTheSelection_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<int>("selLength");
    // 5 is the whole of "hello", selected anew; 2 is the earlier selection left as it was. The
    // selection is kept when the focus merely returns with its window or after a popup.
    QTest::newRow("tab") << int(Qt::TabFocusReason) << 5;
    QTest::newRow("mouse") << int(Qt::MouseFocusReason) << 5;
    QTest::newRow("window activated again") << int(Qt::ActiveWindowFocusReason) << 2;
    QTest::newRow("popup closed") << int(Qt::PopupFocusReason) << 2;
}

void TestQorTextBox::focusFromAnotherWindowKeepsTheSelection()
{
    QFETCH(int, reason);
    QFETCH(int, selLength);
    TestSite site;
    auto box = makeTextBox(site);
    box->letText(QStringLiteral("hello"));
    box->SelectText(1, 2);
    // Sent straight to the widget, because this fixes the reason without having to switch windows
    // or open a popup.
    QFocusEvent in(QEvent::FocusIn, Qt::FocusReason(reason));
    QApplication::sendEvent(box->singleLineBox(), &in);
    QCOMPARE(box->SelLength(), selLength);
}

void TestQorTextBox::lockedBoxTakesNoReplacedCharacter()
{
    TestSite site;
    auto box = makeTextBox(site, QSize(116, 24), {{QStringLiteral("Locked"), true}});
    box->letText(QStringLiteral("ab"));
    TextBoxEvents log(*box);
    // Replacing the character is a second way for text to get in, beside typing, and a locked box
    // must refuse it as well. KeyPress is still raised.
    log.onKeyPress = [](qint16 &a) { a = 'z'; };
    QTest::keyClick(box->singleLineBox(), Qt::Key_A);
    QCOMPARE(log.take(QStringLiteral("KeyPress")), QStringList{QStringLiteral("KeyPress(97)")});
    QCOMPARE(box->Text(), QStringLiteral("ab"));
}

// ---- Drawing -----------------------------------------------------------------------

void TestQorTextBox::bandAndBorderPixels_data()
{
    QTest::addColumn<QVariantMap>("stored");
    // Describes the spot for the reader of the table; the test does not fetch it.
    QTest::addColumn<QString>("place");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("colour"); // border, back, band
    const QVariantMap plain;
    const QVariantMap legend{{QStringLiteral("Legend"), QStringLiteral("x")}, {QStringLiteral("LegendType"), 1}};
    const QVariantMap fixedWidth{{QStringLiteral("Legend"), QStringLiteral("Name")}, {QStringLiteral("LegendType"), 1}, {QStringLiteral("LegendAutoSize"), false}};
    const QVariantMap noBorderLine{{QStringLiteral("Legend"), QStringLiteral("Name")}, {QStringLiteral("LegendType"), 1}, {QStringLiteral("LegendAutoSize"), false},
                                   {QStringLiteral("ShowLegendBorder"), false}};
    QTest::newRow("new: left border") << plain << "left border" << 0 << 12 << "border";
    // The box is 116 by 24, so the last column is 115 and the last row 23.
    QTest::newRow("new: right border") << plain << "right border" << 115 << 12 << "border";
    QTest::newRow("new: top border") << plain << "top border" << 50 << 0 << "border";
    QTest::newRow("new: bottom border") << plain << "bottom border" << 50 << 23 << "border";
    QTest::newRow("new: inside the border") << plain << "margin" << 1 << 1 << "back";
    QTest::newRow("legend: band corner") << legend << "band" << 1 << 1 << "band";
    QTest::newRow("legend: band bottom") << legend << "band" << 1 << 22 << "band";
    // With a fixed width the text starts at 43. The band ends at 41, and the dividing line takes
    // column 42 between them.
    QTest::newRow("fixed width: last band column") << fixedWidth << "band" << 41 << 2 << "band";
    QTest::newRow("fixed width: dividing line") << fixedWidth << "line" << 42 << 12 << "border";
    QTest::newRow("fixed width: after the line") << fixedWidth << "margin" << 43 << 1 << "back";
    // Without the line the band also fills column 42, but row 0 of that column still belongs to
    // the outer border.
    QTest::newRow("no dividing line") << noBorderLine << "band" << 42 << 12 << "band";
    QTest::newRow("no dividing line, top border stays") << noBorderLine << "border" << 42 << 0 << "border";
    // x below 0 counts from the box's left edge.
    const QVariantMap upward{{QStringLiteral("Multiline"), true}, {QStringLiteral("Legend"), QStringLiteral("N")},
                             {QStringLiteral("LegendType"), 2}};
    QTest::newRow("upward legend: band top") << upward << "band" << 1 << 1 << "band";
    // The width of an upward legend depends on the font, so these columns count back from the box:
    // -1 is the line directly beside it and -2 the last column of the band.
    QTest::newRow("upward legend: dividing line") << upward << "line" << -1 << 12 << "border";
    QTest::newRow("upward legend: last band column") << upward << "band" << -2 << 1 << "band";
    const QVariantMap upwardSingle{{QStringLiteral("Legend"), QStringLiteral("N")}, {QStringLiteral("LegendType"), 2}};
    // Legend type 2 has an effect in multi-line mode only; here the pixel shows the background as
    // if there were no legend.
    QTest::newRow("upward legend, single line: no band") << upwardSingle << "margin" << 1 << 1 << "back";
}

void TestQorTextBox::bandAndBorderPixels()
{
    QFETCH(QVariantMap, stored);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, colour);
    TestSite site;
    auto box = makeTextBox(site, QSize(116, 24), stored);
    if (x < 0)
        x += box->boxLeft();
    // Border and band come from the same colour, the band as a shaded form of it; the background
    // has its own.
    const quint32 expected = colour == QLatin1String("border") ? TranslateColor(0x8000000D)
        : colour == QLatin1String("back")                      ? TranslateColor(0x80000005)
                                                               : ShadeColor(0x8000000D, 176, 1);
    // Compared as hexadecimal text, which makes the colours readable when a row fails.
    QCOMPARE(QString::number(pixel(*box, x, y), 16), QString::number(expected, 16));
}

void TestQorTextBox::boxLeftEdge_data()
{
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QString>("expected"); // 1, "auto", "vertical" or a number
    QTest::addColumn<int>("legendWidthGet");
    // Without a legend the box starts at 1, right behind the left border.
    QTest::newRow("new control") << QVariantMap{} << "1" << 0;
    QTest::newRow("legend, auto size") << QVariantMap{{QStringLiteral("Legend"), QStringLiteral("Name")}, {QStringLiteral("LegendType"), 1}} << "auto" << -1;
    QTest::newRow("legend, width 30") << QVariantMap{{QStringLiteral("Legend"), QStringLiteral("Name")}, {QStringLiteral("LegendType"), 1}, {QStringLiteral("LegendAutoSize"), false}}
                                      << "43" << 30;
    QTest::newRow("upward legend, multi-line")
        << QVariantMap{{QStringLiteral("Multiline"), true}, {QStringLiteral("Legend"), QStringLiteral("Name")}, {QStringLiteral("LegendType"), 2}}
        << "vertical" << -1;
    QTest::newRow("upward legend, single line")
        << QVariantMap{{QStringLiteral("Legend"), QStringLiteral("Name")}, {QStringLiteral("LegendType"), 2}} << "1" << 0;
    // An unknown type puts the box at 0 in multi-line mode, and the reported width is then -1, one
    // less than the left edge.
    QTest::newRow("unknown legend type, multi-line")
        << QVariantMap{{QStringLiteral("Multiline"), true}, {QStringLiteral("LegendType"), 7}} << "0" << -1;
}

void TestQorTextBox::boxLeftEdge()
{
    QFETCH(QVariantMap, stored);
    QFETCH(QString, expected);
    QFETCH(int, legendWidthGet);
    TestSite site;
    auto box = makeTextBox(site, QSize(200, 60), stored);
    const QFontMetrics fm(box->LegendFont());
    // Gives 0 for the two words, which the branches below replace with a width measured in the
    // legend's font.
    int a = expected.toInt();
    if (expected == QLatin1String("auto"))
        a = fm.horizontalAdvance(QStringLiteral("AzName")) + 1;
    else if (expected == QLatin1String("vertical"))
        a = fm.height() + 5;
    QCOMPARE(box->boxLeft(), a);
    QCOMPARE(box->activeBox()->x(), a);
    // A -1 in the row stands for the computed width, the left edge less one. Only the row with a
    // fixed width expects a number of its own, 30.
    QCOMPARE(int(box->LegendWidth()), legendWidthGet == -1 ? a - 1 : legendWidthGet);
    if (box->Multiline()) {
        // The multi-line box runs to the right and bottom edges of the control; its mask, and not
        // its size, keeps the border free.
        QCOMPARE(box->activeBox()->geometry(), QRect(a, 1, 200 - a, 59));
    } else {
        // With a left edge of 1 this gives 197. The height comes from the font, so the box is
        // centred, with a half pixel rounded to the nearest even number.
        QCOMPARE(box->activeBox()->width(), 200 - 2 - a);
        QCOMPARE(box->activeBox()->y(), int(std::nearbyint((60 - box->activeBox()->height()) / 2.0)));
    }
}

void TestQorTextBox::roundedCornersClipBothWindows_data()
{
    QTest::addColumn<int>("round");
    QTest::addColumn<bool>("topLeftShown");
    QTest::addColumn<bool>("topRightShown");
    QTest::addColumn<bool>("bottomLeftShown");
    QTest::addColumn<bool>("bottomRightShown");
    // The number is a set of bits: 4 is the top right corner, 8 the bottom right, and 1 and 2
    // together the left side. 15 has all four.
    QTest::newRow("square") << 0 << true << true << true << true;
    QTest::newRow("all") << 15 << false << false << false << false;
    QTest::newRow("left side") << 3 << false << true << false << true;
    QTest::newRow("top right") << 4 << true << false << true << true;
    QTest::newRow("bottom right") << 8 << true << true << true << false;
}

void TestQorTextBox::roundedCornersClipBothWindows()
{
    QFETCH(int, round);
    QFETCH(bool, topLeftShown);
    QFETCH(bool, topRightShown);
    QFETCH(bool, bottomLeftShown);
    QFETCH(bool, bottomRightShown);
    TestSite site;
    auto box = makeTextBox(site, QSize(120, 60), {{QStringLiteral("Multiline"), true}, {QStringLiteral("Round"), round}, {QStringLiteral("Roundness"), 8}});
    // An unmasked widget returns an empty region that contains no point. The square row therefore
    // also requires that the control sets a mask.
    const QRegion mask = box->mask();
    QCOMPARE(mask.contains(QPoint(0, 0)), topLeftShown);
    QCOMPARE(mask.contains(QPoint(119, 0)), topRightShown);
    QCOMPARE(mask.contains(QPoint(0, 59)), bottomLeftShown);
    QCOMPARE(mask.contains(QPoint(119, 59)), bottomRightShown);
    // The middle of the top edge is never cut away, whatever the corners do.
    QVERIFY(mask.contains(QPoint(60, 0)));
    // The box's own window never covers the border.
    QWidget *inner = box->activeBox();
    // The inner mask is in the inner widget's coordinates and is moved by its position, so that
    // both masks can be asked about the same points.
    const QRegion innerMask = inner->mask().translated(inner->pos());
    QVERIFY(!innerMask.contains(QPoint(119, 30)));
    QVERIFY(!innerMask.contains(QPoint(60, 59)));
    QVERIFY(innerMask.contains(QPoint(60, 30)));
    // One pixel in from the corner, just inside the border. The inner window must give way there
    // when the corner is rounded.
    QCOMPARE(innerMask.contains(QPoint(118, 1)), topRightShown);
}

void TestQorTextBox::scrollBarsOfTheMultiLineBox_data()
{
    QTest::addColumn<bool>("multiline");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<QVariant>("property");
    const int on = Qt::ScrollBarAlwaysOn, off = Qt::ScrollBarAlwaysOff;
    // 1 turns on the horizontal bar, 2 the vertical one and 3 both. The property is 0 for no bars
    // and -1 for any other value.
    QTest::newRow("none") << true << 0 << off << off << QVariant(0);
    QTest::newRow("horizontal") << true << 1 << on << off << QVariant(-1);
    QTest::newRow("vertical") << true << 2 << off << on << QVariant(-1);
    QTest::newRow("both") << true << 3 << on << on << QVariant(-1);
    // 7 is kept and read back, but it switches no bar on.
    QTest::newRow("other value: stored only") << true << 7 << off << off << QVariant(-1);
    // In single-line mode the value is only remembered. An invalid variant in the last column
    // means that the property was not written.
    QTest::newRow("single line: stored only") << false << 2 << off << off << QVariant();
}

void TestQorTextBox::scrollBarsOfTheMultiLineBox()
{
    QFETCH(bool, multiline);
    QFETCH(int, value);
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QFETCH(QVariant, property);
    TestSite site;
    auto box = makeTextBox(site, QSize(120, 60), {{QStringLiteral("Multiline"), multiline}});
    // Removes what loading left behind, so that the property shows whether this assignment wrote
    // it.
    box->multiLineBox()->setProperty("SCROLLBARS", QVariant());
    box->letScrollBars(value);
    QCOMPARE(box->ScrollBars(), value);
    QCOMPARE(int(box->multiLineBox()->horizontalScrollBarPolicy()), horizontal);
    QCOMPARE(int(box->multiLineBox()->verticalScrollBarPolicy()), vertical);
    QCOMPARE(box->multiLineBox()->property("SCROLLBARS"), property);
    if (!multiline) {
        // The remembered 2 takes effect with the switch to multi-line mode.
        box->letMultiline(true);
        QCOMPARE(box->multiLineBox()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
}

void TestQorTextBox::singleLineBoxIsOneTextLineHigh()
{
    TestSite site;
    QFont big(QStringLiteral("DejaVu Sans"));
    // A fractional size, so the height of the box has to follow the real font and not a whole
    // number of points.
    big.setPointSizeF(8.25);
    auto box = makeTextBox(site, QSize(116, 24), {{QStringLiteral("Font"), big.toString()}});
    const QLineEdit *single = box->singleLineBox();
    QVERIFY2(single->height() >= QFontMetrics(big).height(), qPrintable(QString::number(single->height())));
    QCOMPARE(single->x(), 1);
    // The same rule as in boxLeftEdge: the width less two and less the left edge of 1.
    QCOMPARE(single->width(), 116 - 3);
    QCOMPARE(single->y(), int(std::nearbyint((24 - single->height()) / 2.0)));
}

void TestQorTextBox::mouseOnTheBand()
{
    TestSite site;
    QWidget window;
    auto box = makeTextBox(site, QSize(160, 40), {{QStringLiteral("Legend"), QStringLiteral("Name")}, {QStringLiteral("LegendType"), 1}});
    box->setParent(&window);
    window.resize(200, 80);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    TextBoxEvents log(*box);
    // Sent to the control itself, since the band is its own drawing and not part of an inner
    // widget.
    QTest::mouseClick(box.get(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 20));
    // The order matters: the release is reported before the click. On the band the plain MouseUp
    // is not raised.
    QCOMPARE(log.take(QStringLiteral("Legend")), (QStringList{"LegendMouseUp(1,0)", "LegendClick"}));
    QVERIFY(log.take(QStringLiteral("MouseUp")).isEmpty());
    // In single-line mode a click on the band moves the focus to the text.
    QTRY_VERIFY(box->singleLineBox()->hasFocus());

    // Over the band, the legend's pointer; with a picture for 32641, the picture.
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    box->setLegendMouseIcon(icon);
    box->letLegendMousePointer(32641);
    QTest::mouseMove(box.get(), QPoint(5, 20));
    QCOMPARE(box->cursor().shape(), Qt::BitmapCursor);
    box->letLegendMousePointer(32649);
    box->letEnabled(false);
    // Each move goes to a new point, so that it is a real movement and not the same position
    // again.
    QTest::mouseMove(box.get(), QPoint(6, 21));
    QCOMPARE(box->cursor().shape(), Qt::BitmapCursor); // disabled: left alone
    box->letEnabled(true);
    QTest::mouseMove(box.get(), QPoint(7, 20));
    QCOMPARE(box->cursor().shape(), Qt::PointingHandCursor);

    // In multi-line mode a click on the band only raises the events.
    box->letMultiline(true);
    // Takes the focus away from the box, so that the click would have to bring it back to be
    // noticed.
    window.setFocus();
    // take does not remove entries, and the first click's LegendClick would be counted as well.
    log.log.clear();
    QTest::mouseClick(box.get(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 20));
    QCOMPARE(log.take(QStringLiteral("LegendClick")).size(), 1);
    QVERIFY(!box->singleLineBox()->hasFocus());
    box->setParent(nullptr);
}

void TestQorTextBox::paintIsRaisedAtTheStartOfEveryPass()
{
    TestSite site;
    auto box = makeTextBox(site);
    box->show();
    // Attached after the box is shown, so the passes caused by showing it are not counted.
    TextBoxEvents log(*box);
    box->letBorderColor(0x00FF00);
    box->resize(130, 30);
    box->letLegend(QStringLiteral("A"));
    // Border colour, size and legend each cause exactly one pass, and the count is right without
    // running the event loop, so the drawing is done at once.
    QCOMPARE(log.take(QStringLiteral("Paint")).size(), 3);
    QCOMPARE(pixel(*box, 0, 0), quint32(0x00FF00));
}

void TestQorTextBox::cursorOverTheText_data()
{
    QTest::addColumn<int>("pointer");
    QTest::addColumn<bool>("withIcon");
    QTest::addColumn<int>("shape");
    // 0 leaves the I-beam of the text widget in place.
    QTest::newRow("default: the box's I-beam") << 0 << false << int(Qt::IBeamCursor);
    QTest::newRow("hand") << 32649 << false << int(Qt::PointingHandCursor);
    QTest::newRow("size NS") << 32645 << false << int(Qt::SizeVerCursor);
    QTest::newRow("icon with a picture") << 32641 << true << int(Qt::BitmapCursor);
    QTest::newRow("icon without a picture: the icon cursor") << 32641 << false << int(Qt::BitmapCursor);
    // This value names no cursor, so the I-beam stays even though a picture has been set.
    QTest::newRow("offline hand names no cursor") << 103 << true << int(Qt::IBeamCursor);
}

void TestQorTextBox::cursorOverTheText()
{
    QFETCH(int, pointer);
    QFETCH(bool, withIcon);
    QFETCH(int, shape);
    TestSite site;
    auto box = makeTextBox(site, QSize(160, 30));
    box->show();
    if (withIcon) {
        QPixmap icon(16, 16);
        icon.fill(Qt::blue);
        box->setMouseIcon(icon);
    }
    box->letMousePointer(pointer);
    // Proves that the event reached the control; otherwise an unchanged cursor could pass for a
    // correct one.
    int moves = 0;
    connect(box.get(), &QorTextBox::MouseMove, box.get(), [&moves](qint16 &, qint16 &, float &, float &) { ++moves; });
    // Sent directly to the inner widget, so the result does not depend on where the real pointer
    // is.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 5), box->singleLineBox()->mapToGlobal(QPointF(20, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box->singleLineBox(), &move);
    QCOMPARE(moves, 1);
    const QCursor shown = box->singleLineBox()->cursor();
    QCOMPARE(int(shown.shape()), shape);
    if (shape == Qt::BitmapCursor) {
        // The picture when there is one, else a cursor of the library's own.
        const QImage drawn = shown.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        // The middle of the 16 by 16 picture is blue, so this pixel tells the given picture from
        // the control's own cursor, which has the same shape value.
        QCOMPARE(drawn.pixel(8, 8) == QColor(Qt::blue).rgba(), withIcon);
        QVERIFY(!drawn.isNull());
    }
}

void TestQorTextBox::gotoLineWantsANumber()
{
    TestSite site;
    auto box = makeTextBox(site, QSize(200, 80), {{QStringLiteral("Multiline"), true}});
    box->show();
    box->letText(QStringLiteral("a\r\nb"));
    int error = 0;
    try {
        // The argument is a variant, so a string is accepted by the type and has to be checked
        // when the call runs.
        box->GotoLine(QStringLiteral("two"));
    } catch (const QorError &e) {
        error = e.number;
    }
    QCOMPARE(error, 13);
    QVERIFY(box->GotoLine(QStringLiteral("1")));
    QCOMPARE(box->SelStart(), 3);
}

void TestQorTextBox::emptyBagGivesTheNewControlsState()
{
    TestSite site;
    QorTextBox created, read;
    // The same name for both, because it becomes the default text and is among the values
    // compared.
    for (QorTextBox *b : {&created, &read}) {
        b->setObjectName(QStringLiteral("Text3"));
        b->setSite(&site);
    }
    created.InitProperties();
    QorMemoryPropertyBag empty;
    read.ReadProperties(empty);
    const QMetaObject &mo = QorTextBox::staticMetaObject;
    // Starts behind the properties inherited from QorControl and covers the remaining ones by the
    // meta-object, so a property added later is checked without a change here.
    for (int i = QorControl::staticMetaObject.propertyCount(); i < mo.propertyCount(); ++i) {
        const QMetaProperty p = mo.property(i);
        const QByteArray name = p.name();
        // The fonts differ on purpose and are compared below; the handle belongs to each control
        // alone.
        if (name == "Font" || name == "LegendFont" || name == "hwnd")
            continue;
        // Two pixmaps are not compared by their contents here, only by whether each is empty.
        if (p.metaType().id() == QMetaType::QPixmap)
            QCOMPARE(read.property(name).value<QPixmap>().isNull(), created.property(name).value<QPixmap>().isNull());
        else
            QCOMPARE(read.property(name), created.property(name));
    }
    // Reading applies the whole ambient font; a new control takes only its name.
    QCOMPARE(read.Font(), site.ambientFont(&read));
    QCOMPARE(created.Font().family(), site.ambientFont(&created).family());
    // The legend font is the control's own; the boxes do not follow it.
    const QFont single = created.singleLineBox()->font(), multi = created.Font();
    QFont legend(QStringLiteral("DejaVu Serif"));
    legend.setPointSize(20);
    created.setLegendFont(legend);
    QCOMPARE(created.singleLineBox()->font(), single);
    QCOMPARE(created.Font(), multi);
    QCOMPARE(created.LegendFont(), legend);
}

// ---- Persistence -------------------------------------------------------------------

void TestQorTextBox::readOrder()
{
    TestSite site;
    QorTextBox box;
    box.setSite(&site);
    RecordingBag bag;
    box.ReadProperties(bag);
    // Legend comes before LegendType for a reason: assigning a legend sets the type to 1, so a
    // stored type of 2 lasts only if it is read afterwards.
    const QStringList expected = QStringLiteral(
        "Round Roundness LeftMargin MouseIcon LegendMouseIcon ScrollBars Multiline ShowLegendBorder LegendAutoSize Locked "
        "Enabled Filter PasswordChar FilterAllow FilterForbid Text LegendBackColor BorderColor LegendForeColor FocusBackColor "
        "FocusForeColor ShowFocus BackColor ForeColor TabSize LegendWidth Legend LegendType SelectOnFocus Alignment "
        "MousePointer LegendMousePointer LegendAlignment MaxLength Font LegendFont").split(QLatin1Char(' '));
    QCOMPARE(bag.reads, expected);
}

void TestQorTextBox::writeOrderAndDefaults()
{
    TestSite site;
    QorTextBox box;
    box.setObjectName(QStringLiteral("Text7"));
    box.setSite(&site);
    box.InitProperties();
    RecordingBag bag;
    box.WriteProperties(bag);
    const QStringList expected = QStringLiteral(
        "Alignment MouseIcon LegendMouseIcon MousePointer LegendMousePointer LeftMargin ScrollBars Multiline ShowLegendBorder "
        "LegendAutoSize LegendType Locked Enabled SelectOnFocus Filter Round ShowFocus PasswordChar FilterAllow FilterForbid "
        "Text Font LegendFont LegendBackColor LegendForeColor FocusBackColor FocusForeColor BackColor ForeColor TabSize "
        "Legend LegendWidth BorderColor MaxLength Roundness LegendAlignment").split(QLatin1Char(' '));
    // Each key is offered to the bag, including those whose value is the default and is not kept.
    QCOMPARE(bag.writes, expected);
    // A new control is all defaults except for the legend width the get computes and the
    // fonts, which took only the ambient font's name.
    QCOMPARE(box.Text(), QStringLiteral("Text7"));
    QVERIFY(!bag.contains(QStringLiteral("Text")));
    QVERIFY(!bag.contains(QStringLiteral("TabSize")));
    QVERIFY(!bag.contains(QStringLiteral("BorderColor")));
    // Stored although the control has no legend: the get computes 0 from a left edge of 1, and
    // that is not the default.
    QCOMPARE(bag.value(QStringLiteral("LegendWidth")).toInt(), 0);
}

void TestQorTextBox::storedLegendTypeTwoSurvivesTheLegend()
{
    TestSite site;
    auto box = makeTextBox(site, QSize(120, 80),
                           {{QStringLiteral("Multiline"), true}, {QStringLiteral("Legend"), QStringLiteral("Notes")}, {QStringLiteral("LegendType"), 2}});
    QCOMPARE(box->LegendType(), 2);
    // Assigning the legend at run time resets the type to 1. During loading the type is read after
    // the legend and so keeps its 2.
    box->letLegend(QStringLiteral("Other"));
    QCOMPARE(box->LegendType(), 1);
}

void TestQorTextBox::roundTripWithLowerCaseKeys()
{
    TestSite site;
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPointSize(11);
    const QVariantMap stored{{QStringLiteral("Multiline"), true},
                             {QStringLiteral("ScrollBars"), 2},
                             {QStringLiteral("Text"), QStringLiteral("one\r\ntwo")},
                             {QStringLiteral("Legend"), QStringLiteral("Note")},
                             {QStringLiteral("LegendType"), 1},
                             {QStringLiteral("LegendAutoSize"), false},
                             {QStringLiteral("LegendWidth"), 40},
                             {QStringLiteral("TabSize"), 8},
                             {QStringLiteral("Round"), 15},
                             {QStringLiteral("Roundness"), 7},
                             {QStringLiteral("BackColor"), 0xEEFFEE},
                             {QStringLiteral("ForeColor"), 0x112233},
                             {QStringLiteral("Filter"), true},
                             {QStringLiteral("FilterAllow"), QStringLiteral("abc")},
                             {QStringLiteral("Alignment"), 2},
                             {QStringLiteral("MaxLength"), 50},
                             {QStringLiteral("LegendAlignment"), 36},
                             {QStringLiteral("LegendMousePointer"), 32649},
                             {QStringLiteral("Font"), f.toString()}};
    auto first = makeTextBox(site, QSize(200, 80), stored);
    QorMemoryPropertyBag saved;
    first->WriteProperties(saved);
    QorMemoryPropertyBag lower;
    // Saves under the original spelling and hands the values back in lower case, so the second
    // control loads only if the lookup ignores case.
    for (const QString &key : saved.keys())
        lower.insert(key.toLower(), saved.value(key));
    // Name and size match those makeTextBox gave the first box, so a difference can only come from
    // the stored values.
    QorTextBox second;
    second.setObjectName(QStringLiteral("Text2"));
    second.setSite(&site);
    second.resize(200, 80);
    second.ReadProperties(lower);
    // Compared by name through the meta-object, since the properties have different types.
    for (const char *name : {"Multiline", "ScrollBars", "Text", "Legend", "LegendAutoSize", "LegendWidth", "TabSize", "Round",
                             "Roundness", "BackColor", "ForeColor", "Filter", "FilterAllow", "Alignment", "MaxLength",
                             "LegendAlignment", "LegendMousePointer", "Font", "LegendType"})
        QCOMPARE(second.property(name), first->property(name));
    // Compared with the literal values as well: two controls that both ignored a value would
    // otherwise agree with each other.
    QCOMPARE(second.Font().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(second.LegendWidth(), qint16(40));
}

void TestQorTextBox::createdByProgId()
{
    // The caller owns the object; the pointer cast from it is only borrowed.
    std::unique_ptr<QObject> object(createObject(QStringLiteral("QorXpBasics.QorTextBox")));
    auto *box = qobject_cast<QorTextBox *>(object.get());
    QVERIFY(box);
    QCOMPARE(box->objectName(), QStringLiteral("QorTextBox"));
    QCOMPARE(box->size(), QSize(116, 24));
    // The name given by createObject becomes the text, which the late-bound read below returns.
    box->InitProperties();
    QVariant value;
    QVariantList none;
    QCOMPARE(invokeDispatch(box, 0x6803000D, Get, none, &value), qint32(S_OK_));
    QCOMPARE(value.toString(), QStringLiteral("QorTextBox"));
    QVariantList args{true};
    QCOMPARE(invokeDispatch(box, 0x68030012, Let, args), qint32(S_OK_));
    QVERIFY(box->Multiline());
    // 300 is over the limit of 255. The setter's error comes back as a result code here and not as
    // an exception, and the size stays at 4.
    QVariantList tooLarge{300};
    QCOMPARE(invokeDispatch(box, 0x6803002C, Let, tooLarge), qint32(DISP_E_EXCEPTION_));
    QCOMPARE(box->TabSize(), qint16(4));
}

void TestQorTextBox::renderedToPng()
{
    // Pictures to look at: a plain box, one with a legend, a rounded multi-line box with
    // an upward legend and scroll bars, and a focused one.
    TestSite site;
    QWidget window;
    // The window paints the palette's colour behind the boxes, so that the cut corners show up in
    // the picture.
    window.setAutoFillBackground(true);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, toQColor(0x8000000F));
    window.setPalette(pal);
    auto plain = makeTextBox(site, QSize(116, 24));
    auto legend = makeTextBox(site, QSize(200, 24), {{QStringLiteral("Legend"), QStringLiteral("Name")}, {QStringLiteral("LegendType"), 1},
                                                     {QStringLiteral("Text"), QStringLiteral("Sodium chloride")}});
    auto rounded = makeTextBox(site, QSize(220, 100),
                               {{QStringLiteral("Multiline"), true}, {QStringLiteral("Legend"), QStringLiteral("Notes")},
                                {QStringLiteral("LegendType"), 2}, {QStringLiteral("Round"), 15}, {QStringLiteral("ScrollBars"), 2},
                                {QStringLiteral("Text"), QStringLiteral("First line\r\n\tindented\r\na long line that the box wraps at its width")}});
    auto focused = makeTextBox(site, QSize(200, 24), {{QStringLiteral("ShowFocus"), true}, {QStringLiteral("Round"), 3},
                                                      {QStringLiteral("Text"), QStringLiteral("focused")}});
    QFont large(QStringLiteral("DejaVu Sans"));
    large.setPointSize(12);
    auto password = makeTextBox(site, QSize(150, 28), {{QStringLiteral("PasswordChar"), QStringLiteral("*")},
                                                       {QStringLiteral("Text"), QStringLiteral("secret")},
                                                       {QStringLiteral("Font"), large.toString()}});
    auto disabled = makeTextBox(site, QSize(150, 24), {{QStringLiteral("Enabled"), false}, {QStringLiteral("Alignment"), 1},
                                                       {QStringLiteral("Text"), QStringLiteral("disabled")}});
    // Round is 12, the sum of 4 and 8, so only the two right corners are rounded.
    auto topLeft = makeTextBox(site, QSize(150, 60), {{QStringLiteral("Multiline"), true}, {QStringLiteral("Legend"), QStringLiteral("Top")},
                                                      {QStringLiteral("LegendType"), 1}, {QStringLiteral("LegendAlignment"), 32},
                                                      {QStringLiteral("LegendAutoSize"), false}, {QStringLiteral("LegendWidth"), 20},
                                                      {QStringLiteral("Round"), 12}, {QStringLiteral("Roundness"), 10},
                                                      {QStringLiteral("Text"), QStringLiteral("right side rounded")}});
    window.resize(390, 230);
    password->setParent(&window);
    password->move(230, 10);
    disabled->setParent(&window);
    disabled->move(230, 45);
    topLeft->setParent(&window);
    topLeft->move(235, 80);
    plain->setParent(&window);
    plain->move(10, 10);
    legend->setParent(&window);
    legend->move(10, 45);
    rounded->setParent(&window);
    rounded->move(10, 80);
    focused->setParent(&window);
    focused->move(10, 195);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Waits for the focus before taking the picture, because the focus colours belong to what it
    // shows.
    focused->singleLineBox()->setFocus();
    QTRY_VERIFY(focused->singleLineBox()->hasFocus());
    const QImage shot = window.grab().toImage();
    // Written beside the test program, where each run replaces the picture of the one before.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("qortextbox.png"));
    QVERIFY(shot.save(path));
    // The band of the legend box shows in the picture at the colour the image holds.
    QCOMPARE(fromQRgb(shot.pixel(10 + 1, 45 + 12)), ShadeColor(0x8000000D, 176, 1));
    // The unique_ptrs own the boxes, so each is released from the window before it is destroyed.
    for (auto *w : {plain.get(), legend.get(), rounded.get(), focused.get(), password.get(), disabled.get(), topLeft.get()})
        w->setParent(nullptr);
}

// Supplies main with an application object, which the widgets need, and runs the slots. The moc
// output is included below because the class with Q_OBJECT is declared in a source file and not in
// a header.
QTEST_MAIN(TestQorTextBox)
#include "tst_qortextbox.moc"
