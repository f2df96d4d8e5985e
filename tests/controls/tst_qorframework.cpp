/*
 * Tests what the controls have in common, without a real container: the class table, creation by
 * name, late-bound calls, property bags, and the entry points that hand out factories and register
 * the library. TestSite plays the container and supplies the ambient values and the run or design
 * mode. Most persistence tests set a control up, write it to a bag, change or convert the bag, and
 * read it into a second control. The registration tests share one file in a temporary directory,
 * which initTestCase chooses before the first test, and the later ones remove what they put there.
 * The unload test needs every object made before it to be gone.
 */
#include "QorCheckBox.h"
#include "QorControl.h"
#include "QorClassTable.h"
#include "QorCom.h"
#include "QorFactory.h"
#include "QorFrame.h"
#include "QorInput.h"
#include "QorModuleApi.h"
#include "QorPropertyBag.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QScopeGuard>
#include <QThread>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "../shell/FileFixtures.h"

using namespace QorXp;

namespace {

// A container that answers for its controls and counts their notifications.
struct TestSite : QorSite {
    // Run mode is the default; tests about design time set this to false before they set the
    // control up.
    bool running = true;
    // The high bit marks a system colour and the low part is its index, so 0x8000000F is system
    // colour 15 and not an RGB value.
    OleColor back = 0x8000000F;
    OleColor fore = 0x80000012;
    QFont font = QFont(QStringLiteral("DejaVu Sans"), 9);
    QStringList changed;
    bool userMode() const override { return running; }
    OleColor ambientBackColor() const override { return back; }
    OleColor ambientForeColor() const override { return fore; }
    QFont ambientFont(const QWidget *) const override { return font; }
    void propertyChanged(QWidget *, const QString &name) override { changed << name; }
};

// Lowers the keys and keeps the values as they are, giving a bag like that of a container which
// does not keep the spelling of property names.
QorMemoryPropertyBag lowerCased(const QorMemoryPropertyBag &bag)
{
    QorMemoryPropertyBag out;
    for (const QString &key : bag.keys())
        out.insert(key.toLower(), bag.value(key));
    return out;
}

} // namespace

// Qt Test runs the private slots in the order declared here, apart from initTestCase, which comes
// first wherever it stands. A slot ending in _data fills the table for the test of the same name,
// which then runs once for each row.
class TestQorFramework : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void jsonNumbersBeyondALongStayDoubles_data();
    void jsonNumbersBeyondALongStayDoubles();
    void initTestCase();
    void classTableNumbersFollowTheInterfaceRules();
    void classTableIdentifiesEveryClass();
    void factoryCreatesByProgIdInAnyCase_data();
    void factoryCreatesByProgIdInAnyCase();
    void lateBoundValueOfTheCheckBox();
    void lateBoundCallsReportWhatIsWrong_data();
    void lateBoundCallsReportWhatIsWrong();
    void propertyByName_data();
    void propertyByName();
    void keysAsContainersNumberThem_data();
    void keysAsContainersNumberThem();
    void mouseArgumentsOfPressAndMove();
    void bagMatchesKeysWithoutCase();
    void bagWritesOnlyWhatDiffers_data();
    void bagWritesOnlyWhatDiffers();
    void bagRoundTripsThroughJson();
    void picturesSurviveAJsonDesign_data();
    void picturesSurviveAJsonDesign();
    void frameRestoresFromALowerCasedBag();
    void checkBoxRestoresFromALowerCasedBag();
    void ambientDefaultsLeaveNoEntry();
    void unreadableBagValueFallsBackToItsDefault();
    void lifecycleRunsOneSetUpOnly();
    void letsNotifyBeforeOrAfterTheRepaint_data();
    void letsNotifyBeforeOrAfterTheRepaint();
    void classObjectsForEveryClassId();
    void everyMemberAndEventOfABuiltClassExists();
    void canUnloadFollowsLiveObjects();
    void registerThenUnregisterLeavesNothing();
    void registrationReplacesALinkNeverItsTarget();
    void registrationsAtOnceKeepEachOthersEntries();
    void registrationFileThatIsNoFile_data();
    void registrationFileThatIsNoFile();

private:
    // Holds the registration file and goes away with the test object, together with what is left
    // inside.
    QTemporaryDir m_dir;
};

void TestQorFramework::keysAsContainersNumberThem_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("shift");
    QTest::addColumn<int>("ascii");
    // The key code names the key and the character code follows the text, so A without Shift gives
    // 65 and 97, and with Shift 65 and 65.
    QTest::newRow("letter") << int(Qt::Key_A) << 0 << "a" << 65 << 0 << 97;
    QTest::newRow("shifted letter") << int(Qt::Key_A) << int(Qt::ShiftModifier) << "A" << 65 << 1 << 65;
    QTest::newRow("digit") << int(Qt::Key_7) << 0 << "7" << 55 << 0 << 55;
    // -1 means the key gives no character. Function keys count up from 112, so F12 is 112 + 11 =
    // 123.
    QTest::newRow("F1") << int(Qt::Key_F1) << 0 << "" << 112 << 0 << -1;
    QTest::newRow("F12") << int(Qt::Key_F12) << 0 << "" << 123 << 0 << -1;
    QTest::newRow("space") << int(Qt::Key_Space) << 0 << " " << 32 << 0 << 32;
    // The keypad's Enter has the same code as the main one, and the keypad modifier adds nothing
    // to the shift state.
    QTest::newRow("enter on the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "\r" << 13 << 0 << 13;
    QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << "\x1b" << 27 << 0 << 27;
    QTest::newRow("left") << int(Qt::Key_Left) << 0 << "" << 37 << 0 << -1;
    // The shift state is a sum of 1 for Shift, 2 for Ctrl and 4 for Alt, so Ctrl with Alt gives 6.
    QTest::newRow("down with ctrl and alt") << int(Qt::Key_Down) << int(Qt::ControlModifier | Qt::AltModifier) << "" << 40 << 6 << -1;
    // Delete comes with the text 0x7F, yet counts as a key without a character. Trusting the text
    // alone would report 127 here.
    QTest::newRow("delete with its DEL text") << int(Qt::Key_Delete) << 0 << "\x7f" << 46 << 0 << -1;
    // Windows-1252 holds the euro sign and the curly quotes at 128 to 159; alpha it lacks.
    QTest::newRow("euro sign") << int(Qt::Key_unknown) << 0 << "\u20ac" << 0 << 0 << 128;
    QTest::newRow("low double quote") << int(Qt::Key_unknown) << 0 << "\u201e" << 0 << 0 << 132;
    QTest::newRow("left double quote") << int(Qt::Key_unknown) << 0 << "\u201c" << 0 << 0 << 147;
    QTest::newRow("capital Y diaeresis") << int(Qt::Key_unknown) << 0 << "\u0178" << 0 << 0 << 159;
    QTest::newRow("alpha, past the set") << int(Qt::Key_unknown) << 0 << "\u03b1" << 0 << 0 << -1;
}

void TestQorFramework::keysAsContainersNumberThem()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(int, shift);
    QFETCH(int, ascii);
    const QKeyEvent e(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    const QorKeyArgs args(&e);
    // The casts give both sides of QCOMPARE the same type, whatever integer types the arguments
    // are kept in.
    QCOMPARE(int(args.keyCode), code);
    QCOMPARE(int(args.shift), shift);
    QCOMPARE(int(keyAscii(&e)), ascii);
}

void TestQorFramework::mouseArgumentsOfPressAndMove()
{
    // A press names the button that went down; a move, every button held.
    const QMouseEvent press(QEvent::MouseButtonPress, QPointF(3.5, 4), QPointF(3.5, 4), Qt::RightButton,
                            Qt::LeftButton | Qt::RightButton, Qt::ShiftModifier);
    const QorMouseArgs p(&press);
    // Left is 1, right 2 and middle 4. The left button is held as well, but the press still gives
    // 2 and not 3.
    QCOMPARE(int(p.button), 2);
    QCOMPARE(int(p.shift), 1);
    // The position keeps its fraction; rounding it to whole pixels would fail here.
    QCOMPARE(p.x, 3.5f);
    QCOMPARE(p.y, 4.0f);
    const QMouseEvent move(QEvent::MouseMove, QPointF(1, 2), QPointF(1, 2), Qt::NoButton, Qt::LeftButton | Qt::MiddleButton,
                           Qt::ControlModifier);
    const QorMouseArgs m(&move);
    // A move has no button of its own, so the held ones are added up: left 1 + middle 4 = 5.
    QCOMPARE(int(m.button), 5);
    QCOMPARE(int(m.shift), 2);
}

void TestQorFramework::initTestCase()
{
    // Must run before any registration, so that the entries go to the temporary directory and not
    // to the library's usual file.
    setRegistrationFile(m_dir.filePath(QStringLiteral("registry.ini")));
}

void TestQorFramework::classTableNumbersFollowTheInterfaceRules()
{
    // A new class changes this count and also the sum of identifiers in the next test.
    QCOMPARE(classTable().size(), size_t(14));
    for (const QorClassInfo &c : classTable()) {
        const QByteArray name(c.className);
        QVERIFY2(!c.members.empty(), name);
        // lastProperty starts at the largest number and lastMethod at zero, so the first property
        // and the first method pass the order checks below without a special case.
        quint32 lastProperty = 0xFFFFFFFF, highestPropertyLow = 0, lastMethod = 0;
        QSet<quint32> seen;
        for (const QorMemberInfo &m : c.members) {
            QVERIFY2(!seen.contains(m.dispid), name + " duplicate " + m.name);
            seen.insert(m.dispid);
            if (m.kinds & Method) {
                // The high word tells the two kinds apart: 0x6003 for methods and 0x6803 for
                // properties. Methods must be listed with rising numbers and properties with
                // falling ones.
                QCOMPARE(m.dispid & 0xFFFF0000u, 0x60030000u);
                QVERIFY2(m.dispid > lastMethod, name + " " + m.name);
                lastMethod = m.dispid;
            } else {
                QCOMPARE(m.dispid & 0xFFFF0000u, 0x68030000u);
                QVERIFY2(m.dispid < lastProperty, name + " " + m.name);
                lastProperty = m.dispid;
                highestPropertyLow = std::max(highestPropertyLow, m.dispid & 0xFFFFu);
            }
        }
        // The falling numbers have to end at 0x68030000. A class without a property fails here
        // too, since lastProperty would still hold its starting value.
        QVERIFY2(lastProperty == 0x68030000u, name);
        // This takes a second pass, because the highest property number is known only after the
        // whole list is read. Methods are numbered after the properties: a method 0x60030004
        // allows property numbers up to 0x68030003.
        for (const QorMemberInfo &m : c.members)
            if (m.kinds & Method)
                QVERIFY2((m.dispid & 0xFFFFu) > highestPropertyLow, name + " " + m.name);
        // Events are numbered 1, 2, 3 and so on in table order, so moving an event within the
        // table or leaving a gap fails here.
        int number = 0;
        for (const QorEventInfo &e : c.events)
            QCOMPARE(e.dispid, ++number);
    }
    // A number left out of an interface stays free.
    QVERIFY(!classByName(u"QorProgressBar")->member(0x68030007));
}

void TestQorFramework::classTableIdentifiesEveryClass()
{
    // All identifiers go into one set, so one used twice, even in two different roles, makes the
    // set smaller than the expected sum.
    QSet<QUuid> ids;
    for (const QorClassInfo &c : classTable()) {
        QVERIFY(!c.classId().isNull());
        QVERIFY(!QUuid(QLatin1String(c.iid)).isNull());
        ids << c.classId() << QUuid(QLatin1String(c.iid));
        if (c.eventIid)
            ids << QUuid(QLatin1String(c.eventIid));
        QCOMPARE(c.progId(), QStringLiteral("QorXpBasics.") + QLatin1String(c.className));
        // An event interface is what marks a class as a control.
        QCOMPARE(c.isControl(), c.eventIid != nullptr);
    }
    // 14 class identifiers, 14 interfaces and 12 event interfaces make 40; the two classes that
    // are not controls have no event interface.
    QCOMPARE(ids.size(), 14 + 14 + 12);
    QVERIFY(classByName(u"QorFrame")->isContainer());
    QVERIFY(!classByName(u"QorCheckBox")->isContainer());
    QCOMPARE(classByName(u"QorCheckBox")->events.front().name, "Changed");
}

void TestQorFramework::factoryCreatesByProgIdInAnyCase_data()
{
    QTest::addColumn<QString>("progId");
    QTest::addColumn<QByteArray>("className");
    QTest::newRow("frame") << QStringLiteral("QorXpBasics.QorFrame") << QByteArray("QorXp::QorFrame");
    QTest::newRow("check box, lower case") << QStringLiteral("qorxpbasics.qorcheckbox") << QByteArray("QorXp::QorCheckBox");
    QTest::newRow("option button") << QStringLiteral("QorXpBasics.QorOptionButton") << QByteArray("QorXp::QorOptionButton");
    QTest::newRow("push button") << QStringLiteral("QorXpBasics.QorCommand") << QByteArray("QorXp::QorCommand");
    QTest::newRow("label") << QStringLiteral("QORXPBASICS.QORLABEL") << QByteArray("QorXp::QorLabel");
    QTest::newRow("bar element") << QStringLiteral("QorXpBasics.QorBarElement") << QByteArray("QorXp::QorBarElement");
    QTest::newRow("bar tool") << QStringLiteral("QorXpBasics.QorBarTool") << QByteArray("QorXp::QorBarTool");
    QTest::newRow("unknown") << QStringLiteral("QorXpBasics.QorNothing") << QByteArray();
    QTest::newRow("not the library's") << QStringLiteral("Other.QorFrame") << QByteArray();
}

void TestQorFramework::factoryCreatesByProgIdInAnyCase()
{
    QFETCH(QString, progId);
    QFETCH(QByteArray, className);
    // The caller owns the created object, so the pointer deletes it at the end of each row, also
    // when a check returns early.
    std::unique_ptr<QObject> object(createObject(progId));
    if (className.isEmpty()) {
        QVERIFY(!object);
        return;
    }
    QVERIFY(object);
    QCOMPARE(QByteArray(object->metaObject()->className()), className);
    // Leads back from the object to its table entry. Both sides are lowered because the rows spell
    // the name in different cases.
    QCOMPARE(classOf(object.get())->progId().toLower(), progId.toLower());
}

void TestQorFramework::lateBoundValueOfTheCheckBox()
{
    QorCheckBox box;
    TestSite site;
    box.setSite(&site);
    box.InitProperties();
    QList<qint32> seen;
    // Connected after InitProperties, so the list holds only what the lets below raise. Each call
    // adds two numbers, the value offered and the value still stored.
    connect(&box, &QorCheckBox::Changed, this, [&](qint32 &value, bool &) { seen << value << box.Value(); });

    QVariantList args{1};
    QCOMPARE(invokeDispatch(&box, 0x68030001, Let, args), qint32(S_OK_));
    QVariant result;
    // An empty list still needs a variable, since invokeDispatch may write changed arguments back
    // into the list it is given.
    QVariantList none;
    QCOMPARE(invokeDispatch(&box, 0x68030001, Get, none, &result), qint32(S_OK_));
    QCOMPARE(result.toInt(), 1);
    args = {0};
    QCOMPARE(invokeDispatch(&box, 0x68030001, Let, args), qint32(S_OK_));
    QCOMPARE(box.Value(), 0);
    // Each let raised Changed with the new value while the old one was still stored.
    QCOMPARE(seen, QList<qint32>({1, 0, 0, 1}));

    // The let takes its argument by reference: a handler's replacement reaches the caller.
    connect(&box, &QorCheckBox::Changed, this, [](qint32 &value, bool &) {
        if (value == 2)
            value = 1;
    });
    // The handler turns the offered 2 into 1, and the 1 is both stored and written back into args.
    // The list checked above is not compared again, so it does not matter that the first handler
    // is still connected.
    args = {2};
    QCOMPARE(invokeDispatch(&box, 0x68030001, Let, args), qint32(S_OK_));
    QCOMPARE(args.first().toInt(), 1);
    QCOMPARE(box.Value(), 1);

    quint32 id = 0;
    // Names are looked up without regard to case: the property is called Value and is found here
    // as value.
    QCOMPARE(dispatchIdOfName(&box, QStringLiteral("value"), &id), qint32(S_OK_));
    QCOMPARE(id, 0x68030001u);
}

void TestQorFramework::lateBoundCallsReportWhatIsWrong_data()
{
    QTest::addColumn<quint32>("dispid");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<qint32>("expected");
    QTest::newRow("unknown number") << 0x68030042u << int(Get) << QVariantList{} << qint32(DISP_E_MEMBERNOTFOUND_);
    // A let of a property that can only be read gets the same answer as a number that does not
    // exist. The member is there, but not for this kind of call.
    QTest::newRow("let of a read-only handle") << 0x68030000u << int(Let) << QVariantList{5} << qint32(DISP_E_MEMBERNOTFOUND_);
    QTest::newRow("let without a value") << 0x68030001u << int(Let) << QVariantList{} << qint32(DISP_E_BADPARAMCOUNT_);
    QTest::newRow("method") << 0x60030012u << int(Method) << QVariantList{} << qint32(S_OK_);
    // Text that holds no number is refused with a type mismatch and is not taken as 0.
    QTest::newRow("text for a number") << 0x68030001u << int(Let) << QVariantList{QStringLiteral("abc")} << qint32(DISP_E_TYPEMISMATCH_);
}

void TestQorFramework::lateBoundCallsReportWhatIsWrong()
{
    QFETCH(quint32, dispid);
    QFETCH(int, kind);
    QFETCH(QVariantList, args);
    QFETCH(qint32, expected);
    QorCheckBox box;
    box.InitProperties();
    QCOMPARE(invokeDispatch(&box, dispid, MemberKind(kind), args), expected);
    // No row may change the control, so Value is still the 0 that InitProperties set.
    QCOMPARE(box.Value(), 0);
}

void TestQorFramework::propertyByName_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("caption");
    QTest::newRow("exact spelling") << QByteArray("Caption") << QVariant(QStringLiteral("Set")) << true << "Set";
    QTest::newRow("any case") << QByteArray("cAPTION") << QVariant(QStringLiteral("Set")) << true << "Set";
    QTest::newRow("no such property") << QByteArray("Title") << QVariant(QStringLiteral("Set")) << false << "Box";
    QTest::newRow("read-only") << QByteArray("hwnd") << QVariant(7) << false << "Box";
    QTest::newRow("read-only in another case") << QByteArray("HWND") << QVariant(7) << false << "Box";
}

void TestQorFramework::propertyByName()
{
    QFETCH(QByteArray, name);
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);
    QFETCH(QString, caption);
    QorCheckBox box;
    TestSite site;
    box.setSite(&site);
    box.InitProperties();
    // Gives the refused rows a known caption, which they must leave as it is.
    box.letCaption(QStringLiteral("Box"));
    const qint32 hwnd = box.hwnd();
    // The return value tells whether the property was found and can be written. A refused call
    // must leave both the caption and the handle alone, which the next two checks confirm.
    QCOMPARE(setPropertyByName(&box, name.constData(), value), accepted);
    QCOMPARE(box.Caption(), caption);
    QCOMPARE(box.hwnd(), hwnd);
}

void TestQorFramework::bagMatchesKeysWithoutCase()
{
    QorMemoryPropertyBag bag;
    bag.insert(QStringLiteral("bordercolor"), 255);
    // A second key shows that the later write replaces its own entry and leaves the others: the
    // count stays at 2, where a lookup that minds case would make it 3.
    bag.insert(QStringLiteral("_extentx"), 4842);
    QCOMPARE(bag.ReadProperty(QStringLiteral("BorderColor"), 0).toInt(), 255);
    QCOMPARE(bag.ReadProperty(QStringLiteral("BORDERCOLOR"), 0).toInt(), 255);
    QCOMPARE(bag.ReadProperty(QStringLiteral("Caption"), QStringLiteral("dflt")).toString(), QStringLiteral("dflt"));
    bag.WriteProperty(QStringLiteral("BorderColor"), 7, 0);
    QCOMPARE(bag.count(), 2); // replaced, not added
}

void TestQorFramework::bagWritesOnlyWhatDiffers_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("def");
    QTest::addColumn<bool>("stored");
    QTest::newRow("same number") << QVariant(5) << QVariant(5) << false;
    QTest::newRow("other number") << QVariant(5) << QVariant(6) << true;
    // As a signed Long this colour is -2147483633, as an unsigned number 2147483663. The 32 bits
    // are the same, so the two must count as equal; otherwise a default colour would be saved as a
    // change.
    QTest::newRow("system colour as Long and as unsigned") << QVariant(qint32(0x8000000F)) << QVariant(0x8000000Fu) << false;
    QTest::newRow("flag at its default") << QVariant(true) << QVariant(true) << false;
    QTest::newRow("flag changed") << QVariant(false) << QVariant(true) << true;
    QTest::newRow("same text") << QVariant(QStringLiteral("a")) << QVariant(QStringLiteral("a")) << false;
    QTest::newRow("text differs in case") << QVariant(QStringLiteral("A")) << QVariant(QStringLiteral("a")) << true;
    QTest::newRow("same font") << QVariant(QFont(QStringLiteral("Tahoma"), 8)) << QVariant(QFont(QStringLiteral("Tahoma"), 8)) << false;
    QTest::newRow("bold font") << QVariant([] {
        QFont f(QStringLiteral("Tahoma"), 8);
        f.setBold(true);
        return f;
    }()) << QVariant(QFont(QStringLiteral("Tahoma"), 8))
                               << true;
}

void TestQorFramework::bagWritesOnlyWhatDiffers()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, def);
    QFETCH(bool, stored);
    QorMemoryPropertyBag bag;
    // The old entry under a differently cased key makes this more than a test of not writing. A
    // value at its default has to remove the entry, or the stale text would be read back later.
    bag.insert(QStringLiteral("key"), QStringLiteral("stale"));
    bag.WriteProperty(QStringLiteral("Key"), value, def);
    QCOMPARE(bag.contains(QStringLiteral("key")), stored);
}

void TestQorFramework::bagRoundTripsThroughJson()
{
    QorMemoryPropertyBag bag;
    bag.WriteProperty(QStringLiteral("Caption"), QStringLiteral("Match case"), QString());
    bag.WriteProperty(QStringLiteral("BackColor"), qint32(0x8000000F), 0);
    // An invalid QVariant as the default equals no font, so the font is stored whatever it is.
    bag.WriteProperty(QStringLiteral("Font"), QVariant::fromValue(QFont(QStringLiteral("Tahoma"), 8)), QVariant());
    bag.WriteProperty(QStringLiteral("Enabled"), false, true);
    QorMemoryPropertyBag back = QorMemoryPropertyBag::fromJson(bag.toJson());
    QCOMPARE(back.keys(), bag.keys());
    QCOMPARE(back.value(QStringLiteral("Caption")).toString(), QStringLiteral("Match case"));
    // JSON has a single kind of number, so the colour may come back in a wider type or with
    // another sign than the literal. bagValuesEqual compares across such types, where a plain
    // comparison might not.
    QVERIFY(bagValuesEqual(back.value(QStringLiteral("BackColor")), QVariant(0x8000000Fu)));
    QCOMPARE(back.value(QStringLiteral("Enabled")).toBool(), false);

    QorCheckBox box;
    // The control must accept the values in the types JSON leaves them in, which is the real use
    // of the round trip.
    box.ReadProperties(back);
    QCOMPARE(box.Font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(box.BackColor(), 0x8000000Fu);
    QVERIFY(!box.Enabled());
}

void TestQorFramework::picturesSurviveAJsonDesign_data()
{
    QTest::addColumn<QString>("progId");
    QTest::addColumn<QString>("property");
    QTest::newRow("list box icon") << "QorXpBasics.QorListBox" << "Icon";
    QTest::newRow("text box cursor") << "QorXpBasics.QorTextBox" << "MouseIcon";
    QTest::newRow("text box legend cursor") << "QorXpBasics.QorTextBox" << "LegendMouseIcon";
    QTest::newRow("push button picture") << "QorXpBasics.QorCommand" << "Picture";
}

void TestQorFramework::picturesSurviveAJsonDesign()
{
    QFETCH(QString, progId);
    QFETCH(QString, property);
    TestSite site;
    QImage picture(12, 10, QImage::Format_RGB32);
    picture.fill(qRgb(0, 128, 255));
    // One odd pixel away from the middle shows a picture that comes back mirrored, shifted or
    // filled with a single colour.
    picture.setPixel(3, 4, qRgb(200, 10, 10));
    const QByteArray name = property.toLatin1();
    const auto pictureOf = [&name](QObject *o) {
        const QVariant v = o->property(name.constData());
        // Some controls keep a QPixmap and others a QImage. Both become RGB32 images, because
        // images of different formats compare as unequal even when they look the same.
        return (v.typeId() == QMetaType::QPixmap ? v.value<QPixmap>().toImage() : v.value<QImage>()).convertToFormat(QImage::Format_RGB32);
    };

    std::unique_ptr<QObject> made(createObject(progId));
    auto *original = qobject_cast<QorControl *>(made.get());
    original->setSite(&site);
    original->InitProperties();
    // Asks the property for its own type, so that the value set below is of the kind the control
    // declares.
    const bool isPixmap = original->metaObject()->property(original->metaObject()->indexOfProperty(name)).metaType()
                          == QMetaType::fromType<QPixmap>();
    QVERIFY(original->setProperty(name.constData(), isPixmap ? QVariant::fromValue(QPixmap::fromImage(picture)) : QVariant(picture)));
    QorMemoryPropertyBag saved;
    original->WriteProperties(saved);
    const QJsonObject json = saved.toJson();
    // A picture is stored as text, a PNG in a data address. PNG loses nothing, so the copy can be
    // compared pixel for pixel.
    QVERIFY2(json.value(property).toString().startsWith(QLatin1String("data:image/png;base64,")),
             qPrintable(QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact))));

    // Goes through the written JSON text and not only the object, as a saved design would.
    QorMemoryPropertyBag back = QorMemoryPropertyBag::fromJson(QJsonDocument(json).toJson());
    std::unique_ptr<QObject> again(createObject(progId));
    auto *copy = qobject_cast<QorControl *>(again.get());
    copy->setSite(&site);
    QVERIFY(copy->ReadProperties(back));
    QCOMPARE(pictureOf(copy), picture);

    // No picture writes nothing.
    copy->setProperty(name.constData(), isPixmap ? QVariant::fromValue(QPixmap()) : QVariant(QImage()));
    QorMemoryPropertyBag none;
    copy->WriteProperties(none);
    QVERIFY(!none.contains(property));
}

void TestQorFramework::frameRestoresFromALowerCasedBag()
{
    TestSite site;
    QorFrame original;
    original.setSite(&site);
    original.InitProperties();
    original.letBorderColor(0x80000002);
    original.letBackColor(0xC0C0C0);
    original.letForeColor(0xFFFFFF);
    original.letCaption(QStringLiteral("Properties"));
    original.letBackStyle(0);
    original.letEnabled(false);
    QorMemoryPropertyBag saved;
    original.WriteProperties(saved);
    // Six lets and six entries: each new value differs from its default. A value equal to its
    // default would be left out and lower this count.
    QCOMPARE(saved.count(), 6);

    QorMemoryPropertyBag lower = lowerCased(saved);
    QorFrame copy;
    copy.setSite(&site);
    // The keys are now all lower case while the control asks for BorderColor, Caption and so on,
    // so each one has to be matched without case.
    QVERIFY(copy.ReadProperties(lower));
    QCOMPARE(copy.BorderColor(), 0x80000002u);
    QCOMPARE(copy.BackColor(), 0xC0C0C0u);
    QCOMPARE(copy.ForeColor(), 0xFFFFFFu);
    QCOMPARE(copy.Caption(), QStringLiteral("Properties"));
    QCOMPARE(copy.BackStyle(), 0);
    QVERIFY(!copy.Enabled());
}

void TestQorFramework::checkBoxRestoresFromALowerCasedBag()
{
    TestSite site;
    site.running = false;
    QorCheckBox original;
    original.setSite(&site);
    original.InitProperties();
    original.letCaption(QStringLiteral("&Match case"));
    original.setValue(1);
    original.letBackStyle(0);
    original.letBackColor(0xEDE9EB);
    QFont f(QStringLiteral("Tahoma"));
    // A size with a fraction, so that storing the font with whole points would show as a
    // difference from 8.25.
    f.setPointSizeF(8.25);
    original.setFont_(f);
    // Must come before the let of ForeColor. Disabling the check box also sets a grey fore colour,
    // which would overwrite the red if the two calls were swapped.
    original.letEnabled(false);
    original.letForeColor(0x0000FF);
    QorMemoryPropertyBag saved;
    original.WriteProperties(saved);

    QorMemoryPropertyBag lower = lowerCased(saved);
    QorCheckBox copy;
    copy.setSite(&site);
    copy.ReadProperties(lower);
    QCOMPARE(copy.Caption(), QStringLiteral("&Match case"));
    QCOMPARE(copy.Value(), 1);
    QCOMPARE(copy.BackStyle(), 0);
    QCOMPARE(copy.BackColor(), 0xEDE9EBu);
    QCOMPARE(copy.Font().pointSizeF(), 8.25);
    QVERIFY(!copy.Enabled());
    // The saved fore colour is read after Enabled and wins over the grey it sets.
    QCOMPARE(copy.ForeColor(), 0x0000FFu);
}

void TestQorFramework::ambientDefaultsLeaveNoEntry()
{
    TestSite site;
    site.running = false;
    QorCheckBox box;
    // The object name serves as the default caption, so it has to be set before InitProperties.
    // The caption is then case1 and still leaves no entry in the bag.
    box.setObjectName(QStringLiteral("case1"));
    box.setSite(&site);
    box.InitProperties();
    QorMemoryPropertyBag bag;
    box.WriteProperties(bag);
    QCOMPARE(bag.count(), 0);
    QCOMPARE(box.Caption(), QStringLiteral("case1"));

    // A changed ambient turns the old value into an entry, read back as it was.
    site.font.setBold(true);
    site.back = 0xFFFFFF;
    // WriteProperties compares with the ambient values at the time of writing, not with those at
    // set-up. The site is now bold and white, so the unchanged font and back colour of the box
    // have become differences.
    box.WriteProperties(bag);
    QCOMPARE(bag.keys(), QStringList({QStringLiteral("BackColor"), QStringLiteral("Font")}));
    QorCheckBox copy;
    copy.setSite(&site);
    copy.ReadProperties(bag);
    // The copy sits on the bold, white site but takes the plain font and the system colour from
    // the bag, so saved entries win over the ambient ones.
    QVERIFY(!copy.Font().bold());
    QCOMPARE(copy.BackColor(), 0x8000000Fu);

    QorFrame frame;
    frame.setSite(&site);
    QorMemoryPropertyBag empty;
    frame.ReadProperties(empty);
    // The site's back colour is white by now, yet the frame falls back to the system colour: its
    // default is fixed and does not come from the ambient, unlike the check box's.
    QCOMPARE(frame.BackColor(), 0x8000000Fu);
    QorMemoryPropertyBag written;
    frame.setObjectName(QStringLiteral("QorFrame1"));
    frame.WriteProperties(written);
    QVERIFY(!written.contains(QStringLiteral("BackColor")));
}

void TestQorFramework::unreadableBagValueFallsBackToItsDefault()
{
    TestSite site;
    QorFrame frame;
    frame.setSite(&site);
    frame.resize(100, 60);
    QorMemoryPropertyBag bag;
    bag.insert(QStringLiteral("BorderColor"), 0xFF);
    bag.insert(QStringLiteral("BackColor"), QStringLiteral("abc"));
    bag.insert(QStringLiteral("Caption"), QStringLiteral("Properties"));
    QStringList messages;
    setMessageSink([&](const QString &text) { messages << text; });
    frame.ReadProperties(bag);
    // The sink refers to the local list, so it has to be taken out before that list goes away.
    setMessageSink(nullptr);
    QCOMPARE(messages.size(), 1); // reported, not shown in a box
    // 13 is the Visual Basic number for a type mismatch, caused here by the text abc in place of a
    // colour.
    QCOMPARE(frame.lastReadError().number, 13);
    QCOMPARE(frame.BorderColor(), 0xFFu);
    QCOMPARE(frame.BackColor(), 0x8000000Fu);
    // The properties after the bad one are still read, and the frame draws.
    QCOMPARE(frame.Caption(), QStringLiteral("Properties"));
    // (50,40) lies on the face of the 100 by 60 frame. The default 0x8000000F is system colour 15,
    // so the drawn pixel shows that the fallback reached the picture as well.
    QCOMPARE(fromQRgb(frame.image().pixel(50, 40)), systemColor(15));
}

void TestQorFramework::lifecycleRunsOneSetUpOnly()
{
    QorCheckBox box;
    int changes = 0;
    connect(&box, &QorCheckBox::Changed, this, [&](qint32 &, bool &) { ++changes; });
    QVERIFY(box.InitProperties());
    QorMemoryPropertyBag bag;
    bag.insert(QStringLiteral("Value"), 1);
    // Whichever of the two set-up calls comes first wins, and the later ones return false without
    // effect. The 1 in the bag is therefore not read.
    QVERIFY(!box.ReadProperties(bag));
    QVERIFY(!box.InitProperties());
    // The one Changed comes from the first InitProperties, since the handler was connected before
    // it.
    QCOMPARE(changes, 1);
    QCOMPARE(box.Value(), 0);
}

void TestQorFramework::letsNotifyBeforeOrAfterTheRepaint_data()
{
    // Each notification as "name:old" when the image was not yet redrawn, "name:new" after.
    QTest::addColumn<QByteArray>("progId");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("notifications");
    QTest::addColumn<bool>("repaints");
    // A row that repaints needs a value which visibly changes the picture. With one that draws the
    // same pixels, even a notification sent after the repaint would be recorded as old.
    QTest::newRow("frame ForeColor") << QByteArray("QorFrame") << QByteArray("ForeColor") << QVariant(0x0000FFu)
                                     << QStringList{"ForeColor:old"} << true;
    QTest::newRow("frame BorderColor") << QByteArray("QorFrame") << QByteArray("BorderColor") << QVariant(0x0000FFu)
                                       << QStringList{"BorderColor:old"} << true;
    QTest::newRow("frame BackColor") << QByteArray("QorFrame") << QByteArray("BackColor") << QVariant(0x0000FFu)
                                     << QStringList{"BackColor:old"} << true;
    QTest::newRow("frame BackStyle") << QByteArray("QorFrame") << QByteArray("BackStyle") << QVariant(0)
                                     << QStringList{"BackStyle:old"} << true;
    QTest::newRow("frame Caption repaints first") << QByteArray("QorFrame") << QByteArray("Caption") << QVariant(QStringLiteral("XXXX"))
                                                  << QStringList{"Caption:new"} << true;
    // Only the notification is expected here: a disabled frame looks the same as an enabled one.
    QTest::newRow("frame Enabled does not repaint") << QByteArray("QorFrame") << QByteArray("Enabled") << QVariant(false)
                                                    << QStringList{"Enabled:old"} << false;
    QTest::newRow("check box Caption") << QByteArray("QorCheckBox") << QByteArray("Caption") << QVariant(QStringLiteral("XXXX"))
                                       << QStringList{"Caption:old"} << true;
    QTest::newRow("check box BackColor") << QByteArray("QorCheckBox") << QByteArray("BackColor") << QVariant(0x0000FFu)
                                         << QStringList{"BackColor:old"} << true;
    QTest::newRow("check box ForeColor") << QByteArray("QorCheckBox") << QByteArray("ForeColor") << QVariant(0x0000FFu)
                                         << QStringList{"ForeColor:old"} << true;
    QTest::newRow("check box Value repaints first") << QByteArray("QorCheckBox") << QByteArray("Value") << QVariant(1)
                                                    << QStringList{"Value:new"} << true;
    // Disabling the check box first lets a grey ForeColor, which notifies and then repaints. By
    // the time Enabled notifies, the picture has already changed, hence old for the first and new
    // for the second.
    QTest::newRow("check box Enabled goes through ForeColor")
        << QByteArray("QorCheckBox") << QByteArray("Enabled") << QVariant(false) << QStringList{"ForeColor:old", "Enabled:new"} << true;
}

void TestQorFramework::letsNotifyBeforeOrAfterTheRepaint()
{
    QFETCH(QByteArray, progId);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(QStringList, notifications);
    QFETCH(bool, repaints);
    TestSite site;
    site.running = false;
    std::unique_ptr<QObject> object(createObject(QStringLiteral("QorXpBasics.") + QLatin1String(progId)));
    auto *control = qobject_cast<QorControl *>(object.get());
    QVERIFY(control);
    control->setSite(&site);
    control->resize(120, 60);
    control->InitProperties();
    // Taken after the resize and the set-up, so that a difference found later can only come from
    // the let under test.
    const QImage before = control->image();
    QStringList seen;
    // The picture is compared inside the handler, while the let is still running. That is how the
    // order of notification and repaint becomes visible.
    connect(control, &QorControl::propertyChanged, this, [&](const QString &name) {
        seen << name + (control->image() == before ? QStringLiteral(":old") : QStringLiteral(":new"));
    });
    QVERIFY(setPropertyByName(control, property.constData(), value));
    QCOMPARE(seen, notifications);
    QCOMPARE(control->image() != before, repaints);
}

void TestQorFramework::classObjectsForEveryClassId()
{
    for (const QorClassInfo &c : classTable()) {
        const QUuid id = c.classId();
        void *factory = nullptr;
        // A class without a create function still gets a factory; only the creation of an object
        // is left out for it below.
        QCOMPARE(DllGetClassObject(&id, nullptr, &factory), qint32(S_OK_));
        QVERIFY(factory);
        if (!c.create)
            continue;
        void *object = nullptr;
        QCOMPARE(static_cast<QorClassFactory *>(factory)->CreateInstance(nullptr, &object), qint32(S_OK_));
        // The object comes back as void pointer to a QObject and has to be cast to exactly that
        // type. The caller owns it and deletes it here.
        std::unique_ptr<QObject> created(static_cast<QObject *>(object));
        // Compares addresses, so the object must lead to this very table entry and not to an equal
        // one.
        QCOMPARE(classOf(created.get()), &c);
    }
    const QUuid unknown = QUuid::createUuid();
    // Starts as something other than null, to show that a refused request clears the pointer and
    // does not leave the old value in it.
    void *none = reinterpret_cast<void *>(1);
    QCOMPARE(DllGetClassObject(&unknown, nullptr, &none), qint32(CLASS_E_CLASSNOTAVAILABLE_));
    QVERIFY(!none);
}

void TestQorFramework::everyMemberAndEventOfABuiltClassExists()
{
    // Every gap is listed at once, so a class that lacks several members shows them all.
    QStringList missing;
    for (const QorClassInfo &c : classTable()) {
        if (!c.create)
            continue;
        std::unique_ptr<QObject> object(c.create(nullptr));
        const QMetaObject *mo = object->metaObject();
        // Late binding reaches a member with arguments through the invokable of its name (and
        // an indexed let through let<Name>), so either form counts.
        const auto hasInvokable = [mo](const QByteArray &name) {
            // methodCount includes inherited methods, so members of the base classes count as
            // well. Signals are left out because an event may have the same name as a method and
            // must not pass for it.
            for (int i = 0; i < mo->methodCount(); ++i)
                if (mo->method(i).name() == name && mo->method(i).methodType() != QMetaMethod::Signal)
                    return true;
            return false;
        };
        for (const QorMemberInfo &m : c.members) {
            const QString where = QLatin1String(c.className) + QLatin1Char('.') + QLatin1String(m.name);
            if (m.kinds & Method) {
                if (!hasInvokable(m.name))
                    missing << where + QStringLiteral(" (method)");
                continue;
            }
            // A member that is no property but can be invoked is one that takes an index. Its let
            // has to exist exactly when the table says it can be let or set, so both a missing let
            // and a surplus one are reported.
            if (mo->indexOfProperty(m.name) < 0 && hasInvokable(m.name)) {
                if (hasInvokable("let" + QByteArray(m.name)) != bool(m.kinds & (Let | Set)))
                    missing << where + QStringLiteral(" (indexed let)");
                continue;
            }
            // An unknown name gives index -1, for which Qt returns an invalid property, so no
            // check is needed before the call.
            const QMetaProperty prop = mo->property(mo->indexOfProperty(m.name));
            if (!prop.isValid() || !prop.isReadable())
                missing << where + QStringLiteral(" (property)");
            else if (prop.isWritable() != bool(m.kinds & (Let | Set)))
                missing << where + QStringLiteral(" (writable)");
        }
        for (const QorEventInfo &e : c.events) {
            // The table keeps an event's parameters as one text: empty means none, otherwise their
            // number is the commas plus one, so an event with two parameters has one comma.
            const int params = e.params[0] ? int(QByteArray(e.params).count(',')) + 1 : 0;
            // An event that shares its name with a method is the signal <Name>Event.
            const QByteArray signalName = hasInvokable(e.name) ? QByteArray(e.name) + "Event" : QByteArray(e.name);
            bool found = false;
            for (int i = 0; i < mo->methodCount() && !found; ++i) {
                const QMetaMethod sig = mo->method(i);
                found = sig.methodType() == QMetaMethod::Signal && sig.name() == signalName && sig.parameterCount() == params;
            }
            if (!found)
                missing << QLatin1String(c.className) + QLatin1Char('.') + QLatin1String(e.name) + QStringLiteral(" (event)");
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

void TestQorFramework::jsonNumbersBeyondALongStayDoubles_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("type");
    // Whole numbers that fit in 64 bits become integers. The largest of these is about 9.22e18, so
    // 1e19 stays a double although it has no fraction.
    QTest::newRow("whole number") << QByteArray(R"({"v": 12})") << int(QMetaType::LongLong);
    QTest::newRow("fraction") << QByteArray(R"({"v": 0.5})") << int(QMetaType::Double);
    QTest::newRow("huge") << QByteArray(R"({"v": 1e300})") << int(QMetaType::Double);
    QTest::newRow("huge negative") << QByteArray(R"({"v": -1e300})") << int(QMetaType::Double);
    QTest::newRow("just past a Long64") << QByteArray(R"({"v": 1e19})") << int(QMetaType::Double);
}

// A design value no integer can hold is never converted (that would be undefined); the
// control's reader then refuses it and keeps its default.
void TestQorFramework::jsonNumbersBeyondALongStayDoubles()
{
    QFETCH(QByteArray, json);
    QFETCH(int, type);
    QorMemoryPropertyBag bag = QorMemoryPropertyBag::fromJson(json);
    QCOMPARE(bag.value(QStringLiteral("v")).typeId(), type);
    std::unique_ptr<QObject> box(createObject(QStringLiteral("QorXpBasics.QorCheckBox"), nullptr));
    QVERIFY(box);
    // Put under a name the check box reads, so that its own conversion to a colour meets the
    // number too.
    bag.insert(QStringLiteral("ForeColor"), bag.value(QStringLiteral("v")));
    auto *control = qobject_cast<QorControl *>(box.get());
    QVERIFY(control);
    control->ReadProperties(bag);
}

void TestQorFramework::canUnloadFollowsLiveObjects()
{
    // Counts live objects of the whole process, so a control left behind by an earlier test makes
    // this first check fail.
    QCOMPARE(DllCanUnloadNow(), qint32(S_OK_));
    auto *frame = new QorFrame;
    QCOMPARE(DllCanUnloadNow(), qint32(S_FALSE_));
    delete frame;
    QCOMPARE(DllCanUnloadNow(), qint32(S_OK_));

    const QUuid id = classByName(u"QorFrame")->classId();
    void *factory = nullptr;
    DllGetClassObject(&id, nullptr, &factory);
    static_cast<QorClassFactory *>(factory)->LockServer(true);
    QCOMPARE(DllCanUnloadNow(), qint32(S_FALSE_));
    static_cast<QorClassFactory *>(factory)->LockServer(false);
    // The factory is still at hand here and the answer is yes, so only the lock held the library.
    // Each lock needs its own unlock.
    QCOMPARE(DllCanUnloadNow(), qint32(S_OK_));
}

void TestQorFramework::registerThenUnregisterLeavesNothing()
{
    const QString file = registrationFile();
    // Someone else's entry in the same file must survive.
    {
        // QSettings writes its changes at the latest when it is destroyed. The inner block makes
        // sure the entry is on disk before the library reads the file.
        QSettings other(file, QSettings::IniFormat);
        other.setValue(QStringLiteral("CLSID/{00000000-0000-0000-0000-000000000001}/Name"), QStringLiteral("Other"));
    }
    // The snapshot is taken with the foreign entry in place, so the final comparison asks for
    // exactly these keys: nothing of the library left and nothing of others lost.
    const QStringList before = QSettings(file, QSettings::IniFormat).allKeys();
    QCOMPARE(DllRegisterServer(), qint32(S_OK_));
    QCOMPARE(DllRegisterServer(), qint32(S_OK_)); // again: same entries
    {
        QSettings reg(file, QSettings::IniFormat);
        const QorClassInfo *frame = classByName(u"QorFrame");
        const QString key = clsidKey(frame->classId());
        QCOMPARE(reg.value(key + QStringLiteral("/ProgID")).toString(), QStringLiteral("QorXpBasics.QorFrame"));
        QCOMPARE(reg.value(key + QStringLiteral("/MiscStatus")).toUInt(), 0x30191u);
        QVERIFY(reg.value(key + QStringLiteral("/ToolboxBitmap32")).toString().endsWith(QStringLiteral(",30006")));
        // The path has to be absolute, as a relative one would depend on the directory of the
        // program that reads it.
        QVERIFY(QDir::isAbsolutePath(reg.value(key + QStringLiteral("/InprocServer32")).toString()));
        QCOMPARE(reg.value(QStringLiteral("ProgID/QorXpBasics.QorCheckBox/CLSID")).toString(),
                 classByName(u"QorCheckBox")->classId().toString(QUuid::WithBraces));
        // QorToolTip is not registered as a control, so it must not get this key.
        QVERIFY(!reg.contains(clsidKey(classByName(u"QorToolTip")->classId()) + QStringLiteral("/Control")));
    }
    QCOMPARE(DllUnregisterServer(), qint32(S_OK_));
    QSettings reg(file, QSettings::IniFormat);
    QCOMPARE(reg.allKeys(), before);
    QVERIFY(before.contains(QStringLiteral("CLSID/{00000000-0000-0000-0000-000000000001}/Name")));
}

// A link in the registration file's place: the registrations replace the link, and the file it
// pointed to keeps its contents.
void TestQorFramework::registrationReplacesALinkNeverItsTarget()
{
    const QString file = registrationFile();
    const QString target = m_dir.filePath(QStringLiteral("someone's notes.txt"));
    {
        QFile notes(target);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("[Notes]\nkept=yes\n");
    }
    // QFile::link does not replace an existing file, and the test before this one leaves the
    // registration file in place.
    QFile::remove(file);
    QVERIFY(QFile::link(target, file));
    // Removes whatever stands at the registration path, link or file, even when a check fails half
    // way, so the next test starts without it. Removing a link leaves its target alone.
    const auto restore = qScopeGuard([&] { QFile::remove(file); });
    QCOMPARE(DllRegisterServer(), qint32(S_OK_));
    QVERIFY(!QFileInfo(file).isSymLink());
    QFile notes(target);
    QVERIFY(notes.open(QIODevice::ReadOnly));
    QCOMPARE(notes.readAll(), QByteArray("[Notes]\nkept=yes\n"));
    // What the link led to is read, and kept with the registrations.
    const QSettings reg(file, QSettings::IniFormat);
    QCOMPARE(reg.value(QStringLiteral("Notes/kept")).toString(), QStringLiteral("yes"));
    QCOMPARE(reg.value(QStringLiteral("ProgID/QorXpBasics.QorFrame/CLSID")).toString(),
             classByName(u"QorFrame")->classId().toString(QUuid::WithBraces));
    QCOMPARE(DllUnregisterServer(), qint32(S_OK_));
    // Unregistering takes out only the library's own keys; the entry taken over from the link's
    // target stays in the new file.
    QCOMPARE(QSettings(file, QSettings::IniFormat).allKeys(), QStringList{QStringLiteral("Notes/kept")});
}

// Another program registers at the same time: it holds the file's lock while it reads, changes and
// writes. The library waits for it and then adds its entries to the other's, losing none.
void TestQorFramework::registrationsAtOnceKeepEachOthersEntries()
{
    const QString file = registrationFile();
    QFile::remove(file);
    const auto restore = qScopeGuard([&] { QFile::remove(file); });
    // The lock is a file next to the registration file, with .lock added to its name. The test
    // must use the same name as the library, or neither would wait for the other.
    QLockFile other(file + QStringLiteral(".lock"));
    QVERIFY(other.tryLock(1000));
    const QString otherKey = QStringLiteral("CLSID/{00000000-0000-0000-0000-000000000002}/Name");
    qint32 result = -1;
    // DllRegisterServer blocks while the lock is held, so it runs in a thread of its own; on this
    // thread it would wait for an unlock that comes only further down.
    QThread *registering = QThread::create([&result] { result = DllRegisterServer(); });
    registering->start();
    // Gives the thread time to reach the lock, so that the write below happens while the library
    // is waiting.
    QTest::qWait(300);
    {
        // What the other program read before, with its own entry, written while it holds the lock.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // QSettings writes braces in keys as %7B and %7D and separates the levels below a section
        // with a backslash, so this line is read back as otherKey.
        f.write("[CLSID]\n%7B00000000-0000-0000-0000-000000000002%7D\\Name=Other\n");
    }
    // The block above has closed the file, so its contents are written before the library may read
    // them.
    other.unlock();
    // result is set by the other thread and may be read only once that thread has ended; the same
    // goes for deleting the thread object.
    QVERIFY(registering->wait(20000));
    delete registering;
    QCOMPARE(result, qint32(S_OK_));
    const QSettings reg(file, QSettings::IniFormat);
    // Had the library read the file before it got the lock, its write would have dropped this
    // entry.
    QCOMPARE(reg.value(otherKey).toString(), QStringLiteral("Other"));
    QCOMPARE(reg.value(QStringLiteral("ProgID/QorXpBasics.QorFrame/CLSID")).toString(),
             classByName(u"QorFrame")->classId().toString(QUuid::WithBraces));
}

// A pipe, a device or a huge file named like the registration file is neither waited on, read
// without end, written over nor removed.
void TestQorFramework::registrationFileThatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("link to an endless device") << "device";
    QTest::newRow("over the cap") << "large";
}

void TestQorFramework::registrationFileThatIsNoFile()
{
    QFETCH(QString, kind);
    const QString file = registrationFile();
    const auto restore = qScopeGuard([&] { QFile::remove(file); });
    // The size is 64 shifted left by 20 bits, 64 * 1048576 = 67108864 bytes.
    QVERIFY(Labrik::Fixtures::makeNoSmallFile(file, kind, qint64(64) << 20));
    const QFileInfo before(file);
    QCOMPARE(DllRegisterServer(), qint32(SELFREG_E_CLASS_));
    const QUuid frame = classByName(u"QorFrame")->classId();
    void *object = nullptr;
    // Creating a registered object needs the same file. It must answer that the class is not
    // available and neither wait on the pipe nor read the device to its end.
    QCOMPARE(createRegisteredObject(frame, nullptr, &object), qint32(CLASS_E_CLASSNOTAVAILABLE_));
    QVERIFY(!object);
    // Undoing the registration can read nothing either: it refuses, and the file stays.
    QCOMPARE(DllUnregisterServer(), qint32(SELFREG_E_CLASS_));
    QVERIFY(QFileInfo(file).exists());
    QCOMPARE(QFileInfo(file).isSymLink(), before.isSymLink());
    // Together with the two checks above this shows that the refused calls left the thing itself
    // in place: still there, still a link if it was one, and of the same size.
    QCOMPARE(QFileInfo(file).size(), before.size());
}

QTEST_MAIN(TestQorFramework)
#include "tst_qorframework.moc"
