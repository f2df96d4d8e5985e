// The library's self-description as a host reads it: the type library through its entry
// point, the enumerated properties through Qt's meta-object system, the registration's
// resources, the id resources and the version information in the library file. The expected
// rows are the library's published interface, written out here, not taken from its tables.

#include "QorClassTable.h"
#include "QorCom.h"
#include "QorFactory.h"
#include "QorControl.h"
#include "QorModuleApi.h"
#include "QorTypeLibrary.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibrary>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QSettings>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cstring>
#include <elf.h>
#include <memory>

using namespace QorXp;

namespace {

using FindResourceFn = qint32 (*)(const char *, const char *, const char **, qint64 *);
using LoadTypeLibFn = qint32 (*)(const char **, qint64 *);

// Takes the entry point as a parameter so that the same parsing serves the function linked into
// the test and the one registrationResolves() resolves from the registered file. A failed load, a
// null pointer or malformed JSON gives an empty object, and the callers' comparisons then fail on
// missing values.
QJsonObject parseTypeLibrary(LoadTypeLibFn load)
{
    const char *data = nullptr;
    qint64 size = 0;
    if (load(&data, &size) != S_OK_ || !data)
        return {};
    QJsonParseError error{};
    // The text is taken by its reported length, so it needs no terminating zero. QByteArray copies
    // the bytes here, so the parse does not depend on the library's buffer.
    const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(data, size), &error);
    // A document whose top level is an array also ends as an empty object, because object() yields
    // one for anything that is not an object.
    return error.error == QJsonParseError::NoError ? doc.object() : QJsonObject();
}

// Loads and parses afresh on each call. Nothing is cached, so one data row cannot affect what
// another row sees.
QJsonObject typeLibrary()
{
    return parseTypeLibrary(&QorLoadTypeLib);
}

// Returns the first entry whose "name" matches exactly, case included. With no match the result is
// an empty object. Qt lets value() be chained on that down to empty strings and arrays, so a
// missing class or enumeration shows up as a failed comparison and not as a crash.
QJsonObject findNamed(const QJsonArray &list, const QString &name)
{
    for (const QJsonValue &v : list)
        if (v.toObject().value(QLatin1String("name")).toString() == name)
            return v.toObject();
    return {};
}

// The named sections of an ELF file, read from the file alone.
QMap<QByteArray, QByteArray> elfSections(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // The size test has to come first: it makes the read of the class byte and the header copy
    // below stay inside the buffer. Anything that is not a 64-bit ELF file gives an empty map, the
    // same result as a file that cannot be opened.
    if (bytes.size() < qsizetype(sizeof(Elf64_Ehdr)) || !bytes.startsWith(ELFMAG) || bytes[EI_CLASS] != ELFCLASS64)
        return {};
    Elf64_Ehdr header;
    // Copied out and not cast in place, because the byte array promises no alignment for an
    // Elf64_Ehdr.
    std::memcpy(&header, bytes.constData(), sizeof header);
    // Fetches section header i from the table at e_shoff, stepping by the entry size the file
    // states. An entry that would run past the end of the file comes back zeroed, so the caller
    // gets a section of size 0 and not stray memory.
    const auto section = [&](int i) {
        Elf64_Shdr s{};
        const qint64 at = qint64(header.e_shoff) + qint64(i) * header.e_shentsize;
        if (at + qint64(sizeof s) <= bytes.size())
            std::memcpy(&s, bytes.constData() + at, sizeof s);
        return s;
    };
    // e_shstrndx is the index of the section that holds the names of the others. It has to be read
    // before the loop, since each sh_name is just an offset into it.
    const Elf64_Shdr names = section(header.e_shstrndx);
    QMap<QByteArray, QByteArray> out;
    for (int i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr s = section(i);
        // A SHT_NOBITS section such as .bss takes no room in the file, so its offset and size do
        // not describe file bytes. Sections whose contents or name would start or end beyond the
        // file are left out as well, and the rest are still collected.
        if (s.sh_type == SHT_NOBITS || qint64(s.sh_offset + s.sh_size) > bytes.size() || names.sh_offset + s.sh_name >= quint64(bytes.size()))
            continue;
        // The name runs from its offset to the next zero byte. A QByteArray keeps a zero after its
        // last byte, so even a name at the very end of the file stops there. If two sections share
        // a name, the later one replaces the earlier.
        out.insert(QByteArray(bytes.constData() + names.sh_offset + s.sh_name), bytes.mid(qsizetype(s.sh_offset), qsizetype(s.sh_size)));
    }
    return out;
}

} // namespace

// Qt Test runs initTestCase() first and then the private slots in the order declared here. A slot
// with a partner ending in _data runs once for each row that partner adds, and several tests use
// the row's tag as the name of the class or enumeration to look up. The temporary directory is the
// sole state the slots share within the object.
class TestQorTypeLib : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void libraryIdentity();
    void classes_data();
    void classes();
    void progressBarMembers_data();
    void progressBarMembers();
    void helpOnlyWhereGiven();
    void memberDeclarations_data();
    void memberDeclarations();
    void enumerations_data();
    void enumerations();
    void enumProperties_data();
    void enumProperties();
    void registrationResolves();
    void idResources_data();
    void idResources();
    void findResourceRefuses_data();
    void findResourceRefuses();
    void versionInformation_data();
    void versionInformation();

private:
    // Holds the registration file. As a member it lasts through all the slots, and QTemporaryDir
    // removes the directory with its contents when the test object is destroyed.
    QTemporaryDir m_dir;
};

// Points the registration at a file in the temporary directory. This must happen before
// registrationResolves() calls DllRegisterServer(), which would otherwise not write to the test's
// own file. If the directory could not be made, the failure here stops the run before the other
// slots.
void TestQorTypeLib::initTestCase()
{
    QVERIFY(m_dir.isValid());
    setRegistrationFile(m_dir.filePath(QStringLiteral("registry.ini")));
}

void TestQorTypeLib::libraryIdentity()
{
    const QJsonObject lib = typeLibrary();
    QCOMPARE(lib.value(QLatin1String("name")).toString(), QStringLiteral("QorXpBasics"));
    QCOMPARE(lib.value(QLatin1String("doc")).toString(), QStringLiteral("QorXpBasics"));
    QCOMPARE(lib.value(QLatin1String("libid")).toString(), QStringLiteral("{44bd37f6-0311-4f1a-9117-b73eaa194507}"));
    QCOMPARE(lib.value(QLatin1String("version")).toString(), QStringLiteral("2.0"));
    // The default of -1 tells a missing lcid from a real 0, which plain toInt() would not.
    QCOMPARE(lib.value(QLatin1String("lcid")).toInt(-1), 0);
    // Comparing whole arrays demands exactly this one flag. An additional flag fails as much as a
    // missing one.
    QCOMPARE(lib.value(QLatin1String("flags")).toArray(), QJsonArray{QStringLiteral("control")});
    // The host runtime's three enumerations, by type id.
    QMap<QString, QString> runtime;
    // Flattens the imports into one map from enumeration name to type id. The order of imports and
    // enumerations therefore does not matter, but an additional enumeration or a changed id makes
    // the maps differ.
    for (const QJsonValue &import : lib.value(QLatin1String("imports")).toArray())
        for (const QJsonValue &e : import.toObject().value(QLatin1String("enums")).toArray())
            runtime.insert(e.toObject().value(QLatin1String("name")).toString(), e.toObject().value(QLatin1String("typeId")).toString());
    const QMap<QString, QString> expected{
        {QStringLiteral("CheckBoxConstants"), QStringLiteral("{ad4ef4e9-fac9-11cf-8425-00a0c9110056}")},
        {QStringLiteral("AlignmentConstants"), QStringLiteral("{ad4ef4de-fac9-11cf-8425-00a0c9110056}")},
        {QStringLiteral("ScrollBarConstants"), QStringLiteral("{ad4ef4c5-fac9-11cf-8425-00a0c9110056}")},
    };
    QCOMPARE(runtime, expected);
}

// The row's tag is the class name, and classes() derives the program id from it as well, so a tag
// must be spelled exactly as the library publishes the class.
void TestQorTypeLib::classes_data()
{
    QTest::addColumn<QString>("clsid");
    QTest::addColumn<QString>("iface");
    QTest::addColumn<QString>("iid");
    QTest::addColumn<QString>("eventIid"); // empty: none
    QTest::addColumn<bool>("control");
    // Fills in what follows from a rule: braces around the ids and an underscore before the class
    // name for the default interface. The name "QorFrame" gives the interface "_QorFrame". A null
    // event id becomes an empty string, which classes() takes as "no event interface".
    const auto row = [](const char *name, const char *clsid, const char *iid, const char *eventIid, bool control) {
        QTest::newRow(name) << QStringLiteral("{%1}").arg(QLatin1String(clsid)) << QStringLiteral("_") + QLatin1String(name)
                            << QStringLiteral("{%1}").arg(QLatin1String(iid))
                            << (eventIid ? QStringLiteral("{%1}").arg(QLatin1String(eventIid)) : QString()) << control;
    };
    row("QorBarElement", "9e0f47ec-f3a3-4eca-97ff-f36f0151b161", "f72bb7b2-c917-4a02-86fe-f7e7e629120d", "230db615-bbab-44b9-9e70-695158f7b84b", true);
    row("QorBarTool", "9c55f917-ff40-44c3-8fcb-7d856f984c04", "56e7a1d0-fcb1-49cc-ae9e-486d00dec26d", "38c1183d-90a4-40ca-ab33-5cd8ef0e0057", true);
    row("QorCheckBox", "18b3aafc-39fb-4c1e-949c-afc432dbdf78", "88886e32-0b3f-46eb-8f02-512ae4161aea", "ebef8a6e-0182-4295-9ebd-028e0a6f5634", true);
    row("QorCommand", "9caa4ff5-395d-44a7-820e-60e918853d64", "474db876-39b4-4ba3-b6f9-11a79fa51cbf", "bc909912-c8a3-4475-83e6-42a4ea0c2971", true);
    row("QorDrawEdge", "907a3e65-7c3c-4575-a736-66267f8678f9", "14873bef-b5b5-476e-ac59-29d5dccca0b0", "758e0a3c-5ae8-4714-a90c-ca9a7fc421a4", true);
    row("QorFrame", "4a79da1b-cbec-4070-ba32-ec814d8a4b19", "29885e2f-ea17-433a-b0a0-40eee7710cb1", "77f3fa8f-3209-44ae-bbc8-d65cb4df20ad", true);
    row("QorLabel", "c1bc37d0-c403-49a6-be84-714eb70bd73b", "4a144c3c-eb99-4834-ac86-03913968aa72", "e127f61f-ca06-4ef8-8f26-d6054eddfd66", true);
    row("QorListBox", "28229405-32f1-4bca-8e22-20e24181af55", "a0cc565b-c0a1-4c1d-a7b5-ae460188dc18", "fff81206-02b9-42db-8af8-6baec544f948", true);
    row("QorOptionButton", "882ec70c-4fcb-4dec-9768-ba09f4f15fb0", "80383465-cb32-4789-a043-495c0ed4516e", "c3cb04de-1d3c-49a0-bfaf-9d21a3094220", true);
    row("QorProgressBar", "e92b5c5e-7c65-4af7-a033-664a93c1b45d", "c90e42c3-48b8-4fb4-92c0-846f3ce5a506", "86a8674b-af76-41ed-802d-7fc89992bcaf", true);
    row("QorScrollBar", "269471dc-0b5d-47db-b31a-0197cfdb1d90", "3e0b5e27-eb08-4aef-b14c-59a0470e3e5e", "694d330d-7a26-4d7d-9e11-20199b22045d", true);
    row("QorTextBox", "b9c1606d-62ee-41b6-85ed-c5a276ba161c", "fbbe4b84-1cf7-4f2d-a829-d68f612cdcb7", "d7eacb3c-9d7d-438a-bd7c-539de0e12c19", true);
    // The two tool-tip classes differ from the rows above in both respects: they have no event
    // interface and are not controls, so classes() expects other flags for them.
    row("QorToolTip", "d7dd54e0-73a1-460f-84a5-4186e1a585d9", "e66946a5-e676-4bea-b98b-5b21e924ec6e", nullptr, false);
    row("QorToolTips", "bb9badb8-6dc5-4c70-8934-0ef0dbbca13c", "530bf82f-eca3-45c1-8d6d-6f4987bce164", nullptr, false);
}

void TestQorTypeLib::classes()
{
    QFETCH(QString, clsid);
    QFETCH(QString, iface);
    QFETCH(QString, iid);
    QFETCH(QString, eventIid);
    QFETCH(bool, control);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    // If the class is absent this is an empty object, and the comparison of the class id right
    // below is the first to fail.
    const QJsonObject cls = findNamed(typeLibrary().value(QLatin1String("classes")).toArray(), name);
    QCOMPARE(cls.value(QLatin1String("clsid")).toString(), clsid);
    QCOMPARE(cls.value(QLatin1String("progId")).toString(), QStringLiteral("QorXpBasics.") + name);
    // The tool-tip classes are global: application objects with a predeclared instance.
    const QJsonArray flags = control ? QJsonArray{QStringLiteral("control"), QStringLiteral("canCreate")}
                                     : QJsonArray{QStringLiteral("appObject"), QStringLiteral("canCreate"), QStringLiteral("predeclared")};
    // The order of the flags counts too, since JSON arrays are compared element by element.
    QCOMPARE(cls.value(QLatin1String("flags")).toArray(), flags);
    const QJsonObject def = cls.value(QLatin1String("defaultInterface")).toObject();
    QCOMPARE(def.value(QLatin1String("name")).toString(), iface);
    QCOMPARE(def.value(QLatin1String("iid")).toString(), iid);
    // Here the flags are tested one at a time, so the interface may carry others besides these
    // three. The flag is passed as the message, which names the missing one when the check fails.
    for (const char *flag : {"dual", "hidden", "nonextensible"})
        QVERIFY2(def.value(QLatin1String("flags")).toArray().contains(QLatin1String(flag)), flag);
    const QJsonObject events = cls.value(QLatin1String("eventInterface")).toObject();
    // Also covers the classes without events: a missing event interface reads as an empty id,
    // which equals the empty column.
    QCOMPARE(events.value(QLatin1String("iid")).toString(), eventIid);
    if (!eventIid.isEmpty()) {
        // The event interface is named after the default interface with one more underscore, so
        // "_QorFrame" gives "__QorFrame".
        QCOMPARE(events.value(QLatin1String("name")).toString(), QStringLiteral("_") + iface);
        QVERIFY(events.value(QLatin1String("flags")).toArray().contains(QStringLiteral("hidden")));
        QVERIFY(events.value(QLatin1String("flags")).toArray().contains(QStringLiteral("source")));
    }
}

// Every accessor of the progress bar in interface order (get before let), with its DISPID and
// help string, and its events.
void TestQorTypeLib::progressBarMembers_data()
{
    QTest::addColumn<QStringList>("rows"); // "name kind dispid|help"
    // One entry stands for one member, and its second field lists the accessors. "get,let" becomes
    // two rows with the same DISPID and help, while "get" or "method" becomes one. The order of
    // the entries is part of the expectation, because progressBarMembers() compares the lists in
    // sequence.
    const QList<std::tuple<const char *, const char *, const char *, const char *>> members = {
        {"UseCaptionColor", "get,let", "0x68030015", "Permet d'activer la couleur personnalisée (CaptionColor). Si à False, le texte est bicolore."},
        {"CaptionOffsetY", "get,let", "0x68030014", ""},
        {"CaptionOffsetX", "get,let", "0x68030013", ""},
        {"CaptionColor", "get,let", "0x68030012", "Renvoie ou définit la couleur à utiliser pour le texte de la barre de progression. Pour l'appliquer, il faut que UseCaption Color soit à Vrai."},
        {"ProgressType", "get,let", "0x68030011", ""},
        {"Direction", "get,let", "0x68030010", "Renvoie ou définit la direction de la barre de progression."},
        {"CaptionAlignment", "get,let", "0x6803000F", "Permet de définir la position du texte de la barre de progression."},
        {"ShowCaption", "get,let", "0x6803000E", ""},
        {"SmoothScrolling", "get,let", "0x6803000D", ""},
        {"BarColor", "get,let", "0x6803000C", "Renvoie ou définit la couleur de la barre de progression."},
        {"BackColor", "get,let", "0x6803000B", "Renvoie ou définit la couleur de fond."},
        {"StartAngle", "get,let", "0x6803000A", ""},
        {"hwnd", "get", "0x68030009", ""},
        {"Value", "get,let", "0x68030008", "Renvoie ou definit la Valeur de la barre de progression."},
        {"Font", "get,set", "0x68030006", "Renvoie ou définit la police utilisée pour le texte de la barre de progression."},
        {"Max", "get,let", "0x68030005", "Renvoie ou définit la valeur maximale de la barre de progression."},
        {"CaptionType", "get,let", "0x68030004", "Permet de définir quelle information le texte renvoie. ( 50% ; 50 / 100 ; 50 ; 50,25 / 100 )."},
        {"Min", "get,let", "0x68030003", "Renvoie ou définit la valeur minimale de la barre de progression."},
        {"Refresh", "method", "0x60030017", "Permet de raffraichir l'affichage de la barre de progression."},
        {"UseDefaultProperties", "get,let", "0x68030002", "Permet de remettre les propriétés à leurs valeurs de départ. (Mettre la valeur à True)."},
        {"Inc", "method", "0x60030018", "Permet d'incrémenter la valeur de la barre de progression."},
        {"Dec", "method", "0x60030019", "Permet de décrementer la valeur de la barre de progression."},
        {"Reset", "method", "0x6003001A", "Indique que la barre de progression a atteint le minimum."},
        {"Complete", "method", "0x6003001B", "Permet de mettre la propriété Valeur de la barre de progression à son maximum."},
        {"CaptionMask", "get,let", "0x68030001", "Permet de personnaliser le texte. %Val renvoie la valeur; vous pouvez aussi utiliser %Max et %Min."},
        {"Caption", "get", "0x68030000", ""},
    };
    QStringList rows;
    // The strings are put in with one arg() call holding all four. Qt then replaces the markers in
    // a single pass, so percent signs in the help texts, such as "%Val" or "50%", are not searched
    // for further markers. The help is decoded as UTF-8 because of its accented letters.
    for (const auto &[name, kinds, dispid, help] : members)
        for (const QString &kind : QString::fromLatin1(kinds).split(QLatin1Char(',')))
            rows << QStringLiteral("%1 %2 %3|%4").arg(QLatin1String(name), kind, QLatin1String(dispid), QString::fromUtf8(help));
    QTest::newRow("members") << rows;
    // The event DISPIDs are written as plain decimal numbers, unlike the hexadecimal text of the
    // accessors above. progressBarMembers() formats the two kinds accordingly.
    QTest::newRow("events") << QStringList{
        QStringLiteral("Change event 1|") + QStringLiteral("Evenement déclenché quand la valeur de la barre de progression change."),
        QStringLiteral("Complete event 2|"), QStringLiteral("Reset event 3|")};
}

void TestQorTypeLib::progressBarMembers()
{
    QFETCH(QStringList, rows);
    const QJsonObject cls = findNamed(typeLibrary().value(QLatin1String("classes")).toArray(), QStringLiteral("QorProgressBar"));
    // The row's tag selects which of the two interfaces is read, so the tag "events" must stay in
    // step with the data function. Any other tag reads the default interface.
    const bool events = QByteArray(QTest::currentDataTag()) == "events";
    const QJsonArray members = cls.value(QLatin1String(events ? "eventInterface" : "defaultInterface")).toObject().value(QLatin1String("members")).toArray();
    QStringList actual;
    for (const QJsonValue &v : members) {
        const QJsonObject m = v.toObject();
        const QString kind = events ? QStringLiteral("event") : m.value(QLatin1String("kind")).toString();
        // The JSON holds an event's DISPID as a number and an accessor's as text. The two need
        // different reads: toString() on a number gives an empty string, and toInt() on text gives
        // 0.
        const QString dispid = events ? QString::number(m.value(QLatin1String("dispid")).toInt()) : m.value(QLatin1String("dispid")).toString();
        actual << QStringLiteral("%1 %2 %3|%4").arg(m.value(QLatin1String("name")).toString(), kind, dispid, m.value(QLatin1String("help")).toString());
    }
    // A single comparison of the lists checks names, accessor kinds, DISPIDs, help, order and
    // count together. An accessor too many fails just as a missing one does.
    QCOMPARE(actual, rows);
}

// Members of the other classes carry no help strings.
void TestQorTypeLib::helpOnlyWhereGiven()
{
    QStringList withHelp;
    for (const QJsonValue &c : typeLibrary().value(QLatin1String("classes")).toArray()) {
        const QString name = c.toObject().value(QLatin1String("name")).toString();
        // Both interfaces are searched, since an event can carry help as well. A class without
        // events simply contributes an empty member list.
        for (const char *iface : {"defaultInterface", "eventInterface"})
            for (const QJsonValue &m : c.toObject().value(QLatin1String(iface)).toObject().value(QLatin1String("members")).toArray())
                if (m.toObject().contains(QLatin1String("help")))
                    withHelp << name + QLatin1Char('.') + m.toObject().value(QLatin1String("name")).toString();
    }
    // The get and the let of a property each carry the help, so "QorProgressBar.Value" is
    // collected twice. Without this step the count below would be of accessors and not of members.
    withHelp.removeDuplicates();
    // Of the progress bar's members listed in progressBarMembers_data(), 18 on the default
    // interface have help, and the Change event makes 19. The count also keeps the loop below from
    // passing on an empty list.
    QCOMPARE(withHelp.size(), 19);
    for (const QString &member : withHelp)
        QVERIFY2(member.startsWith(QLatin1String("QorProgressBar.")), qPrintable(member));
}

// Declarations that a host's binding depends on: accessor order, value types, parameters and
// which values go by value.
void TestQorTypeLib::memberDeclarations_data()
{
    // The declaration column is the text memberDeclarations() builds from the JSON: the accessor
    // kinds in the order found, the type, then the parameters, joined by " : ". "byval" appears
    // where the parameter is marked so, and its absence in a row is as much an expectation as its
    // presence.
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("declaration"); // kinds in order : type : params
    QTest::newRow("tool tip text, let first, by value") << "QorToolTip" << "ToolTipText" << "let get : String : byval value As String";
    QTest::newRow("tool tip icon") << "QorToolTip" << "Icon" << "let get : QorToolTip_Icon : byval value As QorToolTip_Icon";
    QTest::newRow("tool tip colour by reference") << "QorToolTip" << "ForeColor" << "let get : OLE_COLOR : value As OLE_COLOR";
    // Covers defaults of several types. They are compared in their written form, so the empty
    // string appears as two quote characters and the flags as True and False.
    QTest::newRow("attach") << "QorToolTip" << "Attach"
                            << "method : void : hwnd As Long, optional ToolTipText As String = \"\", optional Title As Variant = \"\", "
                               "optional Icon As QorToolTip_Icon = 0, optional Balloon As Boolean = True, optional Centered As Boolean = False";
    QTest::newRow("edge by value") << "QorDrawEdge" << "Edge" << "get let : Edge_Rect : byval value As Edge_Rect";
    QTest::newRow("check box value") << "QorCheckBox" << "Value" << "get let : CheckBoxConstants : value As CheckBoxConstants";
    QTest::newRow("frame back style") << "QorFrame" << "BackStyle" << "get let : BackStyleConstants : value As BackStyleConstants";
    QTest::newRow("label refresh") << "QorLabel" << "Refresh" << "method : void : optional Clear As Boolean = True";
    QTest::newRow("indexed list") << "QorListBox" << "List" << "get let : String : Index As Variant, value As String";
    QTest::newRow("text box line length") << "QorTextBox" << "LineLength"
                                          << "get : Variant : optional LineIndex As Long = -1, optional CharPos As Variant = -1";
    // Start and Length are optional without a stated default, so the text must end after their
    // types with no equals sign.
    QTest::newRow("over word") << "QorTextBox" << "OverWord"
                               << "method : String : byval X As Variant, byval Y As Variant, optional Start As Long, optional Length As Long";
    QTest::newRow("scroll bars") << "QorTextBox" << "ScrollBars" << "get let : ScrollBarConstants : value As ScrollBarConstants";
    QTest::newRow("item returns a tip") << "QorToolTips" << "Item" << "get : _QorToolTip : sKey As Variant";
    QTest::newRow("font is set") << "QorProgressBar" << "Font" << "get set : Font : value As Font";
}

void TestQorTypeLib::memberDeclarations()
{
    QFETCH(QString, className);
    QFETCH(QString, member);
    QFETCH(QString, declaration);
    const QJsonObject cls = findNamed(typeLibrary().value(QLatin1String("classes")).toArray(), className);
    // There is no early exit from the loop below, because a property has one entry for each
    // accessor and their sequence is part of what is checked.
    QStringList kinds;
    QString type, params;
    for (const QJsonValue &v : cls.value(QLatin1String("defaultInterface")).toObject().value(QLatin1String("members")).toArray()) {
        const QJsonObject m = v.toObject();
        if (m.value(QLatin1String("name")).toString() != member)
            continue;
        kinds << m.value(QLatin1String("kind")).toString();
        // Each matching entry overwrites the type, so the one compared is that of the last
        // accessor.
        type = m.value(QLatin1String("type")).toString();
        QStringList ps;
        for (const QJsonValue &p : m.value(QLatin1String("params")).toArray()) {
            const QJsonObject o = p.toObject();
            // The prefixes come in a fixed order, "optional" before "byval", and the expected rows
            // have to follow it.
            QString text = (o.value(QLatin1String("optional")).toBool() ? QStringLiteral("optional ") : QString())
                + (o.value(QLatin1String("byValue")).toBool() ? QStringLiteral("byval ") : QString())
                + o.value(QLatin1String("name")).toString() + QStringLiteral(" As ") + o.value(QLatin1String("type")).toString();
            // Tests for the key and not for a non-empty value, so a parameter that has no default
            // stays distinct from one that states it.
            if (o.contains(QLatin1String("default")))
                text += QStringLiteral(" = ") + o.value(QLatin1String("default")).toString();
            ps << text;
        }
        // A let or set carries the value: its parameters are the fuller ones.
        if (params.isEmpty() || kinds.last() != QLatin1String("get"))
            params = ps.join(QStringLiteral(", "));
    }
    // For QorListBox.List the get first gives "Index As Variant", then the let replaces it with
    // "Index As Variant, value As String", and the result is "get let : String : Index As Variant,
    // value As String". For QorToolTip.ToolTipText the let comes first, and the get after it
    // leaves the parameters alone because they are already filled.
    QCOMPARE(QStringLiteral("%1 : %2 : %3").arg(kinds.join(QLatin1Char(' ')), type, params), declaration);
}

// The row's tag is the enumeration's published name. Members are listed in published order, which
// is not always the order of their values: Opaque=1 comes before Transparent=0.
void TestQorTypeLib::enumerations_data()
{
    QTest::addColumn<QString>("typeId"); // empty: none
    QTest::addColumn<QStringList>("members"); // "name=value"
    QTest::addColumn<bool>("helpIsName");
    QTest::newRow("BackStyleConstants") << "{7165c2ee-ec21-4966-87e9-8be04a27f206}" << QStringList{"Opaque=1", "Transparent=0"} << true;
    // The composite members are sums of the single edges: BF_RECT is 1 + 2 + 4 + 8 = 15, and
    // BF_BOTTOM_TOP is 8 + 2 = 10.
    QTest::newRow("Edge_Rect") << "{b51b8c1b-00cf-4cf1-8b37-5b281a4c899a}"
                               << QStringList{"BF_RIGHT=4", "BF_TOP=2", "BF_BOTTOM=8", "BF_LEFT=1", "BF_RECT=15", "BF_BOTTOM_TOP=10"} << true;
    QTest::newRow("Edge_Style") << "{52775677-a5fa-4a45-8700-7f832dba1b21}"
                                << QStringList{"EDGE_BUMP=9", "EDGE_ETCHED=6", "EDGE_RAISED=5", "EDGE_SUNKEN=10"} << true;
    QTest::newRow("QorButtonTypes") << "" << QStringList{"Windows Xp=0", "Office Xp=1"} << false;
    QTest::newRow("AppearanceConstants") << "{6b280bbe-0a75-4994-b608-616f22f6dd8f}" << QStringList{"Appareance 3D=1", "Appareance Flat=0"} << true;
    QTest::newRow("BorderStyleConstants") << "{8b2eaa05-1e08-4f92-88ea-055733a0161a}" << QStringList{"Fixed Single=1", "None=0"} << true;
    QTest::newRow("QorProgressType") << "" << QStringList{"Type : Bar=0", "Type : Round=1"} << false;
    QTest::newRow("QorDirection") << "" << QStringList{"Direction : Right=0", "Direction : left=1", "Direction : Up=2", "Direction : Down=3",
                                                        "Direction : ClockWise=4", "Direction : CounterClockWise=5"} << false;
    QTest::newRow("QorProgressCaption") << "" << QStringList{"Caption : Pourcentages Int=0", "Caption : Pourcentages Dec=1",
                                                              "Caption : Valeur=2", "Caption : Etapes=3"} << false;
    // The nine values form a grid: the rows start at 32, 36 and 40, and left, center and right add
    // 0, 1 and 2. MiddleRight is thus 36 + 2 = 38. LegendAlignmentConstants below has the same
    // values but does carry help.
    QTest::newRow("QorProgressCaptionAlignment") << "" << QStringList{
        "CaptionAlignment : TopLeft=32", "CaptionAlignment : TopCenter=33", "CaptionAlignment : TopRight=34",
        "CaptionAlignment : MiddleLeft=36", "CaptionAlignment : MiddleCenter=37", "CaptionAlignment : MiddleRight=38",
        "CaptionAlignment : BottomLeft=40", "CaptionAlignment : BottomCenter=41", "CaptionAlignment : BottomRight=42"} << false;
    QTest::newRow("QorToolTip_Icon") << "" << QStringList{"QTI_None=0", "QTI_Info=1", "QTI_Warning=2", "QTI_Error=3"} << true;
    QTest::newRow("ListModeConstants") << "{af2693e0-3c1a-4d41-8c8c-6ba278857f4c}" << QStringList{"ListBox=0", "FileList=1"} << false;
    QTest::newRow("TitleBackMode") << "{1a022668-04dc-4fb2-9dbe-ba9f916ce2f4}"
                                   << QStringList{"Back : Gradient=0", "Back : Solid=1", "Back : None=2"} << false;
    QTest::newRow("CursorConstants") << "{56c2a56d-6dbd-48b5-b6f6-cee19ed0aecd}" << QStringList{
        "Cursor : Default=0", "Cursor : AppStarting=32650", "Cursor : Arrow=32512", "Cursor : Hand=32649", "Cursor : Help=32651",
        "Cursor : IBeam=32513", "Cursor : Icon=32641", "Cursor : No=32648", "Cursor : OfflineHand=103", "Cursor : Size=32640",
        "Cursor : SizeAll=32646", "Cursor : SizeNESW=32643", "Cursor : SizeNS=32645", "Cursor : SizeNWSE=32642",
        "Cursor : SizeWE=32644", "Cursor : UpArrow=32516", "Cursor : Wait=32514"} << true;
    QTest::newRow("LegendTypeConstants") << "{ecd4868e-482a-41d8-bdfb-1bb85fec95d9}"
                                         << QStringList{"LegendType : None=0", "LegendType : String=1", "LegendType : StringV=2"} << true;
    // The corners are single bits, and the sides are sums of them: LeftSide is 1 + 2 = 3,
    // RightSide is 4 + 8 = 12 and All is 15.
    QTest::newRow("RoundConstants") << "{79ec675e-e9fc-4674-b0d1-cebf8b079c5e}" << QStringList{
        "Round : No=0", "Round : All=15", "Round : TopLeft=1", "Round : BottomLeft=2", "Round : LeftSide=3",
        "Round : TopRight=4", "Round : BottomRight=8", "Round : RightSide=12"} << true;
    QTest::newRow("LegendAlignmentConstants") << "{9be53745-7033-40dd-a491-ec44e97dd8db}" << QStringList{
        "LegendAlignment : TopLeft=32", "LegendAlignment : TopCenter=33", "LegendAlignment : TopRight=34",
        "LegendAlignment : MiddleLeft=36", "LegendAlignment : MiddleCenter=37", "LegendAlignment : MiddleRight=38",
        "LegendAlignment : BottomLeft=40", "LegendAlignment : BottomCenter=41", "LegendAlignment : BottomRight=42"} << true;
}

void TestQorTypeLib::enumerations()
{
    QFETCH(QString, typeId);
    QFETCH(QStringList, members);
    QFETCH(bool, helpIsName);
    const QJsonArray all = typeLibrary().value(QLatin1String("enums")).toArray();
    // Equals the number of rows in the data function. Each row checks an enumeration by name, and
    // the total ensures that the library publishes no further one without a row. Adding an
    // enumeration means changing both.
    QCOMPARE(all.size(), 17);
    const QJsonObject e = findNamed(all, QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(e.value(QLatin1String("typeId")).toString(), typeId);
    QStringList actual;
    for (const QJsonValue &v : e.value(QLatin1String("members")).toArray()) {
        const QJsonObject m = v.toObject();
        actual << m.value(QLatin1String("name")).toString() + QLatin1Char('=') + QString::number(m.value(QLatin1String("value")).toInt());
        // Where help is not the name, it has to be absent or empty, since a missing key also reads
        // as an empty string. A wrong help text ends the row here, before the member list is
        // compared.
        QCOMPARE(m.value(QLatin1String("help")).toString(), helpIsName ? m.value(QLatin1String("name")).toString() : QString());
    }
    QCOMPARE(actual, members);
}

// Each enumerated property shows its members by name in Qt's meta-object system, and a value
// outside the enumeration set late-bound is kept and read back.
void TestQorTypeLib::enumProperties_data()
{
    // The value in the outside column must not belong to the enumeration, which enumProperties()
    // verifies before using it. Where an enumeration starts above 0 that may be a small number: 1
    // for CaptionAlignment and 0 for LegendAlignment, whose members start at 32.
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("firstKey"); // Qt's name of the first member
    QTest::addColumn<int>("keyCount");
    QTest::addColumn<int>("outside");
    QTest::addColumn<bool>("kept"); // false: the let refuses it with an error, as the edit box does
    QTest::newRow("check box BackStyle") << "QorCheckBox" << "BackStyle" << "Opaque" << 2 << 7 << true;
    QTest::newRow("check box Value") << "QorCheckBox" << "Value" << "Unchecked" << 3 << 5 << true;
    // A negative value, to show that the sign survives being stored and read back.
    QTest::newRow("option Value") << "QorOptionButton" << "Value" << "Unchecked" << 3 << -2 << true;
    QTest::newRow("option BackStyle") << "QorOptionButton" << "BackStyle" << "Opaque" << 2 << 3 << true;
    QTest::newRow("frame BackStyle") << "QorFrame" << "BackStyle" << "Opaque" << 2 << 9 << true;
    QTest::newRow("command BackStyle") << "QorCommand" << "BackStyle" << "Opaque" << 2 << 4 << true;
    // Qt's key must be a C++ identifier, so it differs here from the published member name, which
    // is "Windows Xp" with a space.
    QTest::newRow("command ButtonType") << "QorCommand" << "ButtonType" << "WindowsXp" << 2 << 7 << true;
    QTest::newRow("label BackStyle") << "QorLabel" << "BackStyle" << "Opaque" << 2 << 6 << true;
    QTest::newRow("label Appearance") << "QorLabel" << "Appearance" << "Appearance3D" << 2 << 5 << true;
    QTest::newRow("label BorderStyle") << "QorLabel" << "BorderStyle" << "FixedSingle" << 2 << 4 << true;
    QTest::newRow("edge Edge") << "QorDrawEdge" << "Edge" << "BF_RIGHT" << 6 << 0x7F << true;
    QTest::newRow("edge Style") << "QorDrawEdge" << "Style" << "EDGE_BUMP" << 4 << 77 << true;
    QTest::newRow("progress ProgressType") << "QorProgressBar" << "ProgressType" << "TypeBar" << 2 << 3 << true;
    QTest::newRow("progress Direction") << "QorProgressBar" << "Direction" << "DirectionRight" << 6 << 9 << true;
    QTest::newRow("progress CaptionType") << "QorProgressBar" << "CaptionType" << "PercentInt" << 4 << 12 << true;
    QTest::newRow("progress CaptionAlignment") << "QorProgressBar" << "CaptionAlignment" << "TopLeft" << 9 << 1 << true;
    QTest::newRow("tool tip Icon") << "QorToolTip" << "Icon" << "QTI_None" << 4 << 8 << true;
    QTest::newRow("list ListMode") << "QorListBox" << "ListMode" << "ListBox" << 2 << 5 << true;
    QTest::newRow("list TitleBackMode") << "QorListBox" << "TitleBackMode" << "BackGradient" << 3 << 6 << true;
    QTest::newRow("text MousePointer") << "QorTextBox" << "MousePointer" << "CursorDefault" << 17 << 12345 << true;
    QTest::newRow("text LegendMousePointer") << "QorTextBox" << "LegendMousePointer" << "CursorDefault" << 17 << 99 << true;
    QTest::newRow("text LegendAlignment") << "QorTextBox" << "LegendAlignment" << "LegendTopLeft" << 9 << 0 << true;
    QTest::newRow("text Round") << "QorTextBox" << "Round" << "RoundNo" << 8 << 0x30 << true;
    QTest::newRow("text LegendType") << "QorTextBox" << "LegendType" << "LegendNone" << 3 << 7 << true;
    // The one row that expects a refusal: the let has to report an exception and leave the
    // property at its earlier value.
    QTest::newRow("text Alignment") << "QorTextBox" << "Alignment" << "LeftJustify" << 3 << 5 << false;
    QTest::newRow("text ScrollBars") << "QorTextBox" << "ScrollBars" << "ScrollNone" << 4 << 6 << true;
}

void TestQorTypeLib::enumProperties()
{
    QFETCH(QString, className);
    QFETCH(QString, property);
    QFETCH(QString, firstKey);
    QFETCH(int, keyCount);
    QFETCH(int, outside);
    QFETCH(bool, kept);
    const QorClassInfo *info = classByName(className);
    // Stops on an unknown class name or a class without a create function, either of which would
    // make the call below go through a null pointer.
    QVERIFY(info && info->create);
    // Created without a parent, so the unique_ptr is the sole owner and the object goes away at
    // the end of the row, also when a check returns early.
    std::unique_ptr<QObject> object(info->create(nullptr));
    // A control gets its initial property values first, so that the value read into "before" is
    // that of an initialized control. The cast gives null for an object that is not a QorControl,
    // and the test goes on without this step.
    if (auto *control = qobject_cast<QorControl *>(object.get()))
        control->InitProperties();
    // An unknown property name gives the index -1, for which Qt returns an invalid QMetaProperty.
    // The check that follows catches it.
    const QMetaProperty prop = object->metaObject()->property(object->metaObject()->indexOfProperty(property.toLatin1()));
    QVERIFY(prop.isValid());
    QVERIFY(prop.isEnumType());
    const QMetaEnum e = prop.enumerator();
    QCOMPARE(e.keyCount(), keyCount);
    QCOMPARE(QString::fromLatin1(e.key(0)), firstKey);
    // valueToKey() returns null for a value without a key. This tests the row itself: with a value
    // that is a member, the rest would prove nothing about values outside the enumeration.
    QVERIFY(!e.valueToKey(outside));
    const QorMemberInfo *m = info->memberByName(property);
    QVERIFY(m);
    // Read before the let, as the reference for the row in which the let is refused.
    const int before = prop.read(object.get()).toInt();
    QVariantList args{outside};
    // Goes through the dispatch call with the DISPID, as a late-bound host would, and not through
    // QMetaProperty::write(). The get below uses the same DISPID, and the Let or Get argument
    // tells the two apart.
    QCOMPARE(invokeDispatch(object.get(), m->dispid, Let, args), kept ? qint32(S_OK_) : qint32(DISP_E_EXCEPTION_));
    QVariant result;
    QVariantList none;
    QCOMPARE(invokeDispatch(object.get(), m->dispid, Get, none, &result), qint32(S_OK_));
    // The get has to hand out a plain 32-bit integer and not a variant holding the C++ enumeration
    // type.
    QCOMPARE(result.metaType(), QMetaType::fromType<qint32>());
    QCOMPARE(result.toInt(), kept ? outside : before);
    // Reads the value once more through the meta-object system, so both routes must agree on the
    // stored number, even though it has no key there.
    QCOMPARE(prop.read(object.get()).toInt(), kept ? outside : before);
}

// After registration every toolbox bitmap and the type library resolve to resources of the
// registered library file, loaded the way a host loads them: by the registered path.
void TestQorTypeLib::registrationResolves()
{
    QCOMPARE(DllRegisterServer(), qint32(S_OK_));
    // Opened after the registration, so that it reads the entries just written.
    QSettings reg(registrationFile(), QSettings::IniFormat);
    QSet<int> bitmaps;
    for (const QorClassInfo &c : classTable()) {
        const QString key = clsidKey(c.classId()) + QStringLiteral("/ToolboxBitmap32");
        // Checks both directions: a control must have the bitmap entry, and a class that is not a
        // control must not.
        QCOMPARE(reg.contains(key), c.isControl());
        if (!c.isControl())
            continue;
        const QString value = reg.value(key).toString();
        // The value has the form "path,number". Splitting at the last comma keeps a path that
        // itself contains commas whole.
        const qsizetype comma = value.lastIndexOf(QLatin1Char(','));
        // Rejects a value without a comma, where the index is -1, and one with an empty path,
        // where it is 0.
        QVERIFY2(comma > 0, qPrintable(value));
        // QLibrary does not unload when it is destroyed, so the library stays loaded after each
        // pass of the loop.
        QLibrary library(value.left(comma));
        QVERIFY2(library.load(), qPrintable(library.errorString()));
        const auto find = reinterpret_cast<FindResourceFn>(library.resolve("QorFindResource"));
        QVERIFY(find);
        const char *data = nullptr;
        qint64 size = 0;
        QCOMPARE(find("BITMAP", value.mid(comma + 1).toLatin1().constData(), &data, &size), qint32(S_OK_));
        // Data that cannot be decoded gives a null image of size 0 by 0, so the size check below
        // also catches an unreadable picture.
        const QImage picture = QImage::fromData(QByteArray(data, size));
        QCOMPARE(picture.size(), QSize(16, 15));
        // Being a set, it drops repeated numbers. Two controls registered with the same bitmap
        // would leave the count below at less than 12.
        bitmaps.insert(value.mid(comma + 1).toInt());
    }
    // Twelve different numbers with a minimum of 30000 and a maximum of 30011 can only be the full
    // run between them, so these three checks together rule out gaps and repeats.
    QCOMPARE(bitmaps.size(), 12);
    QCOMPARE(*std::min_element(bitmaps.cbegin(), bitmaps.cend()), 30000);
    QCOMPARE(*std::max_element(bitmaps.cbegin(), bitmaps.cend()), 30011);
    // The checks above do not say which control has which number. This pins the first one to the
    // text box by taking the last comma-separated field.
    QCOMPARE(reg.value(clsidKey(classByName(u"QorTextBox")->classId()) + QStringLiteral("/ToolboxBitmap32")).toString().section(QLatin1Char(','), -1),
             QStringLiteral("30000"));

    // The key repeats the type library id and version that libraryIdentity() expects, so a change
    // to either has to be made in both places.
    const QString typeLibPath = reg.value(QStringLiteral("TypeLib/{44bd37f6-0311-4f1a-9117-b73eaa194507}/2.0/Path")).toString();
    QLibrary library(typeLibPath);
    QVERIFY2(library.load(), qPrintable(library.errorString()));
    const auto load = reinterpret_cast<LoadTypeLibFn>(library.resolve("QorLoadTypeLib"));
    QVERIFY(load);
    // Parses through the function resolved from the registered path and not through the one linked
    // into the test, which shows that the path leads to a library that can describe itself.
    QCOMPARE(parseTypeLibrary(load).value(QLatin1String("name")).toString(), QStringLiteral("QorXpBasics"));
    // Pictures of their own for seven controls, one shared picture for the other five.
    const auto png = [](int id) {
        // The picture is fetched by its number written in decimal, the form in which the toolbox
        // entries give it. The loop above has already loaded each of these numbers through the
        // registered path.
        const char *data = nullptr;
        qint64 size = 0;
        return QorFindResource("BITMAP", QByteArray::number(id).constData(), &data, &size) == S_OK_ ? QImage::fromData(QByteArray(data, size)) : QImage();
    };
    // These four are compared with 30001, which makes the five controls that share a picture.
    // QImage compares contents, so equal pictures stored under separate numbers pass.
    for (const int generic : {30004, 30007, 30010, 30011})
        QCOMPARE(png(generic), png(30001));
    // Together with the five shared numbers these seven make up the twelve from 30000 to 30011.
    const QList<int> own{30000, 30002, 30003, 30005, 30006, 30008, 30009};
    // Each must differ from the shared picture and from the other six. The inner loop lets a
    // picture pass against itself by the a == b test.
    for (const int a : own) {
        QVERIFY(png(a) != png(30001));
        for (const int b : own)
            QVERIFY(a == b || png(a) != png(b));
    }
    QCOMPARE(DllUnregisterServer(), qint32(S_OK_));
}

// The type is "_IID_" or "_SRCIID_" followed by the class name in capitals, for the default and
// the event interface. The ids are those of classes_data() without braces, so the two tables have
// to change together.
void TestQorTypeLib::idResources_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("id"); // empty: no such resource
    QTest::newRow("frame") << "_IID_QORFRAME" << "29885e2f-ea17-433a-b0a0-40eee7710cb1";
    QTest::newRow("frame events") << "_SRCIID_QORFRAME" << "77f3fa8f-3209-44ae-bbc8-d65cb4df20ad";
    QTest::newRow("check box") << "_IID_QORCHECKBOX" << "88886e32-0b3f-46eb-8f02-512ae4161aea";
    QTest::newRow("check box events") << "_SRCIID_QORCHECKBOX" << "ebef8a6e-0182-4295-9ebd-028e0a6f5634";
    QTest::newRow("option events") << "_SRCIID_QOROPTIONBUTTON" << "c3cb04de-1d3c-49a0-bfaf-9d21a3094220";
    QTest::newRow("text box") << "_IID_QORTEXTBOX" << "fbbe4b84-1cf7-4f2d-a829-d68f612cdcb7";
    QTest::newRow("bar tool events") << "_SRCIID_QORBARTOOL" << "38c1183d-90a4-40ca-ab33-5cd8ef0e0057";
    QTest::newRow("tool tip") << "_IID_QORTOOLTIP" << "e66946a5-e676-4bea-b98b-5b21e924ec6e";
    QTest::newRow("tool tips") << "_IID_QORTOOLTIPS" << "530bf82f-eca3-45c1-8d6d-6f4987bce164";
    // QorToolTip has no event interface, so asking for its event id must report that the resource
    // was not found.
    QTest::newRow("tool tip, no events") << "_SRCIID_QORTOOLTIP" << "";
}

void TestQorTypeLib::idResources()
{
    QFETCH(QString, type);
    QFETCH(QString, id);
    const char *data = nullptr;
    qint64 size = 0;
    const qint32 hr = QorFindResource(type.toLatin1().constData(), "1", &data, &size);
    // For a row without an id the result code is all there is to check, and the reads below must
    // not run on the null pointer.
    if (id.isEmpty()) {
        QCOMPARE(hr, qint32(RESOURCE_NOT_FOUND_));
        return;
    }
    QCOMPARE(hr, qint32(S_OK_));
    // Four bytes of length followed by the sixteen of the id.
    QCOMPARE(size, 20);
    // The length counts the id alone and not its own four bytes, hence 16 and not 20.
    QCOMPARE(qFromLittleEndian<quint32>(data), 16u);
    // The id as a GUID lies in memory: three little-endian fields, then eight bytes.
    const QUuid expected(id);
    // For the frame's id, 29885e2f-ea17-433a-b0a0-40eee7710cb1, the bytes from offset 4 are 2f 5e
    // 88 29, then 17 ea, then 3a 43, then b0 a0 40 ee e7 71 0c b1 unchanged. Reading with
    // qFromLittleEndian keeps the comparison independent of the machine's byte order and of
    // alignment.
    QCOMPARE(qFromLittleEndian<quint32>(data + 4), expected.data1);
    QCOMPARE(qFromLittleEndian<quint16>(data + 8), expected.data2);
    QCOMPARE(qFromLittleEndian<quint16>(data + 10), expected.data3);
    QCOMPARE(QByteArray(data + 12, 8), QByteArray(reinterpret_cast<const char *>(expected.data4), 8));
}

// A host's type and name reach no resource but the one they name: no climbing out of the
// folder into another resource, no unknown names, no missing pointers.
void TestQorTypeLib::findResourceRefuses_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("pointers");
    QTest::addColumn<qint32>("expected");
    // Joined with a slash, this and the next row both spell "BITMAP/../TYPELIB/1". The climbing
    // part sits in the name here and in the type there, so each argument is checked on its own.
    QTest::newRow("name climbs out") << QByteArray("BITMAP") << QByteArray("../TYPELIB/1") << true << qint32(RESOURCE_NOT_FOUND_);
    QTest::newRow("type climbs out") << QByteArray("BITMAP/..") << QByteArray("TYPELIB/1") << true << qint32(RESOURCE_NOT_FOUND_);
    QTest::newRow("unknown name") << QByteArray("BITMAP") << QByteArray("29999") << true << qint32(RESOURCE_NOT_FOUND_);
    // Uses the type library's own type and name, so that the missing pointers are what the
    // expected error is about.
    QTest::newRow("no pointers") << QByteArray("TYPELIB") << QByteArray("1") << false << qint32(E_POINTER_);
}

void TestQorTypeLib::findResourceRefuses()
{
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, name);
    QFETCH(bool, pointers);
    QFETCH(qint32, expected);
    // Starts with values that a refusal must replace: a pointer that is not null, here the
    // variable's own address, and a size of -1. Had they started as null and 0, the checks below
    // would pass even if the function never wrote to them.
    const char *data = reinterpret_cast<const char *>(&data);
    qint64 size = -1;
    QCOMPARE(QorFindResource(type.constData(), name.constData(), pointers ? &data : nullptr, pointers ? &size : nullptr), expected);
    // On refusal both outputs have to be cleared, so a caller that overlooks the result code does
    // not go on with an old pointer.
    if (pointers) {
        QCOMPARE(data, nullptr);
        QCOMPARE(size, 0);
    }
}

void TestQorTypeLib::versionInformation_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // "<file>": the library's file name
    QTest::newRow("ProductName") << "ProductName" << "Qor_XpBasics";
    QTest::newRow("FileVersion") << "FileVersion" << "1.00";
    QTest::newRow("ProductVersion") << "ProductVersion" << "1.00";
    QTest::newRow("InternalName") << "InternalName" << "QorXp";
    QTest::newRow("OriginalFilename") << "OriginalFilename" << "<file>";
    // The value is empty but the key must exist, so versionInformation() checks for the key
    // separately.
    QTest::newRow("OLESelfRegister") << "OLESelfRegister" << "";
    QTest::newRow("fixed file version") << "FixedFileVersion" << "1.0.0.0";
    QTest::newRow("fixed product version") << "FixedProductVersion" << "1.0.0.0";
}

// Read from the built file without loading it, as a host or installer does; the exported
// function says the same.
void TestQorTypeLib::versionInformation()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QString file = libraryFilePath();
    // The placeholder is replaced before any comparison, so OriginalFilename is checked against
    // the actual name of the library file.
    if (value == QLatin1String("<file>"))
        value = QFileInfo(file).fileName();
    QCOMPARE(QFileInfo(file).fileName(), QStringLiteral("libQorXp.so.1.0.0"));
    // A file that cannot be read or parsed and a file without this section both give an empty
    // array here, which the next check reports.
    const QByteArray section = elfSections(file).value(".qorxp_version");
    QVERIFY(!section.isEmpty());
    // The section is a run of zero-terminated strings, key and value in turn. "A\0B\0" splits into
    // "A", "B" and a last empty field. An empty value keeps its place as an empty field, so the
    // pairs after it stay aligned.
    const QList<QByteArray> fields = section.split('\0');
    QMap<QString, QString> strings;
    // Asking for i + 1 to be in range drops the empty field after the final terminator: with three
    // fields, the pair at 0 is taken and the one at 2 is not.
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2)
        strings.insert(QString::fromUtf8(fields[i]), QString::fromUtf8(fields[i + 1]));
    // Needed before the comparison, because value() returns an empty string for a missing key, and
    // that would equal the empty value expected for OLESelfRegister.
    QVERIFY2(strings.contains(key), qPrintable(key));
    QCOMPARE(strings.value(key), value);
    const char *exported = QorVersionInfo(key.toLatin1().constData());
    // For a known key the function must return a string even when the value is empty, so null and
    // "" are different answers here.
    QVERIFY(exported);
    QCOMPARE(QString::fromUtf8(exported), value);
}

// Supplies main(), which creates the application object and runs the slots. The moc file is
// included after it because the Q_OBJECT class is declared in this source file and not in a
// header, so its generated code has to be compiled here.
QTEST_MAIN(TestQorTypeLib)
#include "tst_qortypelib.moc"
