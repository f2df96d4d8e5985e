#include "QorClassTable.h"

#include <QObject>

namespace QorXp {

QObject *createQorFrame(QWidget *parent);
QObject *createQorCheckBox(QWidget *parent);
QObject *createQorLabel(QWidget *parent);
QObject *createQorOptionButton(QWidget *parent);
QObject *createQorCommand(QWidget *parent);
QObject *createQorBarElement(QWidget *parent);
QObject *createQorBarTool(QWidget *parent);
QObject *createQorProgressBar(QWidget *parent);
QObject *createQorDrawEdge(QWidget *parent);
QObject *createQorToolTip(QWidget *parent);
QObject *createQorToolTips(QWidget *parent);
QObject *createQorListBox(QWidget *parent);
QObject *createQorScrollBar(QWidget *parent);
QObject *createQorTextBox(QWidget *parent);

namespace {

// Interface order; the property numbers fall towards 0x68030000, methods lie above them.
const QorMemberInfo kQorBarElementMembers[] = {
    {"hwnd", 0x6803000D, Get},
    {"TitleForeColor", 0x6803000C, Get | Let},
    {"BorderColor", 0x6803000B, Get | Let},
    {"ForeColor", 0x6803000A, Get | Let},
    {"BackColor", 0x68030009, Get | Let},
    {"MaskColor", 0x68030008, Get | Let},
    {"Caption", 0x68030007, Get | Let},
    {"IconBorder", 0x68030006, Get | Let},
    {"HandPointer", 0x68030005, Get | Let},
    {"Font", 0x68030004, Get | Set},
    {"UseMask", 0x68030003, Get | Let},
    {"Round", 0x68030002, Get | Let},
    {"Icon", 0x68030001, Get | Set},
    {"Enabled", 0x68030000, Get | Let},
};
const QorMemberInfo kQorBarToolMembers[] = {
    {"BackColor", 0x68030000, Get | Let},
};
const QorMemberInfo kQorCheckBoxMembers[] = {
    {"Caption", 0x68030007, Get | Let},
    {"Font", 0x68030006, Get | Set},
    {"BackColor", 0x68030005, Get | Let},
    {"ForeColor", 0x68030004, Get | Let},
    {"BackStyle", 0x68030003, Get | Let},
    {"Enabled", 0x68030002, Get | Let},
    {"Value", 0x68030001, Get | Let},
    {"Refresh", 0x60030012, Method},
    {"hwnd", 0x68030000, Get},
};
const QorMemberInfo kQorCommandMembers[] = {
    {"Refresh", 0x6003001D, Method},
    {"Enabled", 0x68030011, Get | Let},
    {"HandPointer", 0x68030010, Get | Let},
    {"Value", 0x6803000F, Get | Let},
    {"MustDrawFocus", 0x6803000E, Get | Let},
    {"CheckBox", 0x6803000D, Get | Let},
    {"Caption", 0x6803000C, Get | Let},
    {"Font", 0x6803000B, Get | Set},
    {"BackColor", 0x6803000A, Get | Let},
    {"ButtonType", 0x68030009, Get | Let},
    {"ForeColor", 0x68030008, Get | Let},
    {"OfficeOverColor", 0x68030007, Get | Let},
    {"MaskColor", 0x68030006, Get | Let},
    {"BackStyle", 0x68030005, Get | Let},
    {"hwnd", 0x68030004, Get},
    {"CenterText", 0x68030003, Get | Let},
    {"CenterPicture", 0x68030002, Get | Let},
    {"UseMask", 0x68030001, Get | Let},
    {"Picture", 0x68030000, Get | Set},
};
const QorMemberInfo kQorDrawEdgeMembers[] = {
    {"hwnd", 0x68030002, Get},
    {"Edge", 0x68030001, Get | Let},
    {"Style", 0x68030000, Get | Let},
    {"Init", 0x60030004, Method},
};
const QorMemberInfo kQorFrameMembers[] = {
    {"hwnd", 0x68030006, Get},
    {"ForeColor", 0x68030005, Get | Let},
    {"BorderColor", 0x68030004, Get | Let},
    {"BackColor", 0x68030003, Get | Let},
    {"BackStyle", 0x68030002, Get | Let},
    {"Caption", 0x68030001, Get | Let},
    {"Enabled", 0x68030000, Get | Let},
};
const QorMemberInfo kQorLabelMembers[] = {
    {"hdc", 0x6803000A, Get},
    {"hwnd", 0x68030009, Get},
    {"BackStyle", 0x68030008, Get | Let},
    {"AutoSize", 0x68030007, Get | Let},
    {"Appearance", 0x68030006, Get | Let},
    {"BorderStyle", 0x68030005, Get | Let},
    {"ForeColor", 0x68030004, Get | Let},
    {"Caption", 0x68030003, Get | Let},
    {"Font", 0x68030002, Get | Set},
    {"Text", 0x68030001, Get | Let},
    {"BackColor", 0x68030000, Get | Let},
    {"Refresh", 0x60030018, Method},
};
const QorMemberInfo kQorListBoxMembers[] = {
    {"hwnd", 0x68030018, Get},
    {"Selected", 0x68030017, Get | Let},
    {"List", 0x68030016, Get | Let},
    {"AddItem", 0x60030019, Method},
    {"ListCount", 0x68030015, Get},
    {"TitleForeColor", 0x68030014, Get | Let},
    {"TitleBackColor", 0x68030013, Get | Let},
    {"TitleBackMode", 0x68030012, Get | Let},
    {"BorderColor", 0x68030011, Get | Let},
    {"ForeColor", 0x68030010, Get | Let},
    {"BackColor", 0x6803000F, Get | Let},
    {"MaskColor", 0x6803000E, Get | Let},
    {"Caption", 0x6803000D, Get | Let},
    {"HandPointer", 0x6803000C, Get | Let},
    {"Font", 0x6803000B, Get | Set},
    {"UseMask", 0x6803000A, Get | Let},
    {"MultiSelect", 0x68030009, Get | Let},
    {"AutoSize", 0x68030008, Get | Let},
    {"Round", 0x68030007, Get | Let},
    {"Icon", 0x68030006, Get | Set},
    {"Path", 0x68030005, Get | Let},
    {"Pattern", 0x68030004, Get | Let},
    {"ListMode", 0x68030003, Get | Let},
    {"ListIndex", 0x68030002, Get | Let},
    {"Text", 0x68030001, Get},
    {"Enabled", 0x68030000, Get | Let},
    {"SelectAll", 0x6003001B, Method},
    {"SelectInvert", 0x6003001C, Method},
    {"RemoveItem", 0x60030026, Method},
    {"Clear", 0x60030027, Method},
};
const QorMemberInfo kQorOptionButtonMembers[] = {
    {"Caption", 0x68030008, Get | Let},
    {"Font", 0x68030007, Get | Set},
    {"ForeColor", 0x68030006, Get | Let},
    {"BackColor", 0x68030005, Get | Let},
    {"Enabled", 0x68030004, Get | Let},
    {"Value", 0x68030003, Get | Let},
    {"Refresh", 0x60030013, Method},
    {"BackStyle", 0x68030002, Get | Let},
    {"hwnd", 0x68030001, Get},
    {"Group", 0x68030000, Get | Let},
};
const QorMemberInfo kQorProgressBarMembers[] = {
    {"UseCaptionColor", 0x68030015, Get | Let},
    {"CaptionOffsetY", 0x68030014, Get | Let},
    {"CaptionOffsetX", 0x68030013, Get | Let},
    {"CaptionColor", 0x68030012, Get | Let},
    {"ProgressType", 0x68030011, Get | Let},
    {"Direction", 0x68030010, Get | Let},
    {"CaptionAlignment", 0x6803000F, Get | Let},
    {"ShowCaption", 0x6803000E, Get | Let},
    {"SmoothScrolling", 0x6803000D, Get | Let},
    {"BarColor", 0x6803000C, Get | Let},
    {"BackColor", 0x6803000B, Get | Let},
    {"StartAngle", 0x6803000A, Get | Let},
    {"hwnd", 0x68030009, Get},
    {"Value", 0x68030008, Get | Let},
    {"Font", 0x68030006, Get | Set},
    {"Max", 0x68030005, Get | Let},
    {"CaptionType", 0x68030004, Get | Let},
    {"Min", 0x68030003, Get | Let},
    {"Refresh", 0x60030017, Method},
    {"UseDefaultProperties", 0x68030002, Get | Let},
    {"Inc", 0x60030018, Method},
    {"Dec", 0x60030019, Method},
    {"Reset", 0x6003001A, Method},
    {"Complete", 0x6003001B, Method},
    {"CaptionMask", 0x68030001, Get | Let},
    {"Caption", 0x68030000, Get},
};
const QorMemberInfo kQorScrollBarMembers[] = {
    {"BackColor", 0x68030006, Get | Let},
    {"ForeColor", 0x68030005, Get | Let},
    {"hwnd", 0x68030004, Get},
    {"Value", 0x68030003, Get | Let},
    {"Max", 0x68030002, Get | Let},
    {"Size", 0x68030001, Get | Let},
    {"Change", 0x68030000, Get | Let},
};
const QorMemberInfo kQorTextBoxMembers[] = {
    {"GotoLine", 0x60030030, Method},
    {"TabSize", 0x6803002C, Get | Let},
    {"LegendWidth", 0x6803002B, Get | Let},
    {"Font", 0x6803002A, Get | Set},
    {"LegendFont", 0x68030029, Get | Set},
    {"SelectText", 0x60030039, Method},
    {"ForeColor", 0x68030028, Get | Let},
    {"BackColor", 0x68030027, Get | Let},
    {"LegendForeColor", 0x68030026, Get | Let},
    {"LegendBackColor", 0x68030025, Get | Let},
    {"Legend", 0x68030024, Get | Let},
    {"FocusForeColor", 0x68030023, Get | Let},
    {"BorderColor", 0x68030022, Get | Let},
    {"MousePointer", 0x68030021, Get | Let},
    {"MouseIcon", 0x68030020, Get | Set},
    {"LegendMouseIcon", 0x6803001F, Get | Set},
    {"LegendMousePointer", 0x6803001E, Get | Let},
    {"Alignment", 0x6803001D, Get | Let},
    {"FocusBackColor", 0x6803001C, Get | Let},
    {"Undo", 0x6003003E, Method},
    {"CanUndo", 0x6803001B, Get},
    {"GetLine", 0x6003003F, Method},
    {"FirstVisibleLine", 0x6803001A, Get},
    {"FirstChar", 0x68030019, Get},
    {"LineLength", 0x68030018, Get},
    {"LineCount", 0x68030017, Get},
    {"LineIndex", 0x68030016, Get},
    {"Paste", 0x60030040, Method},
    {"Copy", 0x60030041, Method},
    {"Cut", 0x60030042, Method},
    {"ScrollToBottom", 0x60030043, Method},
    {"OverWord", 0x60030044, Method},
    {"OverLine", 0x60030045, Method},
    {"OverChar", 0x60030046, Method},
    {"EnsureCaretVisibility", 0x60030047, Method},
    {"hwnd", 0x68030015, Get},
    {"LeftMargin", 0x68030014, Get | Let},
    {"PasswordChar", 0x68030013, Get | Let},
    {"Multiline", 0x68030012, Get | Let},
    {"FilterAllow", 0x68030011, Get | Let},
    {"SelStart", 0x68030010, Get | Let},
    {"SelLength", 0x6803000F, Get | Let},
    {"MaxLength", 0x6803000E, Get | Let},
    {"Text", 0x6803000D, Get | Let},
    {"FilterForbid", 0x6803000C, Get | Let},
    {"Filter", 0x6803000B, Get | Let},
    {"ShowFocus", 0x6803000A, Get | Let},
    {"ShowLegendBorder", 0x68030009, Get | Let},
    {"LegendAutoSize", 0x68030008, Get | Let},
    {"Locked", 0x68030007, Get | Let},
    {"Enabled", 0x68030006, Get | Let},
    {"SelectOnFocus", 0x68030005, Get | Let},
    {"LegendAlignment", 0x68030004, Get | Let},
    {"Round", 0x68030003, Get | Let},
    {"Roundness", 0x68030002, Get | Let},
    {"LegendType", 0x68030001, Get | Let},
    {"ScrollBars", 0x68030000, Get | Let},
};
const QorMemberInfo kQorToolTipMembers[] = {
    {"Remove", 0x60030006, Method},
    {"hwnd", 0x68030005, Get},
    {"ToolTipText", 0x68030004, Let | Get},
    {"Icon", 0x68030003, Let | Get},
    {"Title", 0x68030002, Let | Get},
    {"Attach", 0x60030007, Method},
    {"Show", 0x60030008, Method},
    {"ForeColor", 0x68030001, Let | Get},
    {"BackColor", 0x68030000, Let | Get},
};
const QorMemberInfo kQorToolTipsMembers[] = {
    {"Add", 0x60030003, Method},
    {"Item", 0x68030002, Get},
    {"Count", 0x68030001, Get},
    {"NewEnum", 0x68030000, Get},
    {"Remove", 0x60030004, Method},
    {"Clear", 0x60030005, Method},
};
const QorEventInfo kQorBarElementEvents[] = {
    {1, "KeyDown", "KeyCode,Shift"},
    {2, "KeyUp", "KeyCode,Shift"},
    {3, "KeyPress", "KeyAscii"},
    {4, "MouseDown", "Button,Shift,X,Y"},
    {5, "MouseUp", "Button,Shift,X,Y"},
    {6, "MouseMove", "Button,Shift,X,Y"},
    {7, "ClickOnItem", "Button,Shift,X,Y,Item"},
    {8, "Click", ""},
    {9, "DblClick", ""},
};
const QorEventInfo kQorCheckBoxEvents[] = {
    {1, "Changed", "Value,Cancel"},
    {2, "KeyDown", "KeyCode,Shift"},
    {3, "KeyUp", "KeyCode,Shift"},
    {4, "MouseDown", "Button,Shift,X,Y"},
    {5, "MouseUp", "Button,Shift,X,Y"},
    {6, "MouseMove", "Button,Shift,X,Y"},
    {7, "Click", ""},
    {8, "KeyPress", "KeyAscii"},
};
const QorEventInfo kQorCommandEvents[] = {
    {1, "Click", ""},
    {2, "MouseOver", ""},
    {3, "MouseLeave", ""},
    {4, "DblClick", ""},
};
const QorEventInfo kQorLabelEvents[] = {
    {1, "Change", ""},
    {2, "MouseDown", "Button,Shift,X,Y"},
    {3, "MouseUp", "Button,Shift,X,Y"},
    {4, "MouseMove", "Button,Shift,X,Y"},
    {5, "Click", ""},
    {6, "DblClick", ""},
    {7, "LinkClick", "LinkName"},
};
const QorEventInfo kQorListBoxEvents[] = {
    {1, "KeyDown", "KeyCode,Shift"},
    {2, "KeyUp", "KeyCode,Shift"},
    {3, "KeyPress", "KeyAscii"},
    {4, "MouseDown", "Button,Shift,X,Y"},
    {5, "MouseUp", "Button,Shift,X,Y"},
    {6, "MouseMove", "Button,Shift,X,Y"},
    {7, "ClickOnItem", "Button,Shift,X,Y,Item,ItemText"},
    {8, "Click", ""},
    {9, "DblClick", ""},
};
const QorEventInfo kQorOptionButtonEvents[] = {
    {1, "Changed", "Value"},
    {2, "KeyDown", "KeyCode,Shift"},
    {3, "KeyUp", "KeyCode,Shift"},
    {4, "MouseDown", "Button,Shift,X,Y"},
    {5, "MouseUp", "Button,Shift,X,Y"},
    {6, "MouseMove", "Button,Shift,X,Y"},
    {7, "Click", ""},
    {8, "KeyPress", "KeyAscii"},
};
const QorEventInfo kQorProgressBarEvents[] = {
    {1, "Change", "Value"},
    {2, "Complete", ""},
    {3, "Reset", ""},
};
const QorEventInfo kQorTextBoxEvents[] = {
    {1, "Change", ""},
    {2, "ForbidKey", "KeyAscii"},
    {3, "KeyDown", "KeyCode,Shift"},
    {4, "KeyUp", "KeyCode,Shift"},
    {5, "MouseDown", "Button,Shift,X,Y"},
    {6, "MouseUp", "Button,Shift,X,Y"},
    {7, "MouseMove", "Button,Shift,X,Y"},
    {8, "Click", ""},
    {9, "DblClick", ""},
    {10, "LegendMouseDown", "Button,Shift,X,Y"},
    {11, "LegendMouseUp", "Button,Shift,X,Y"},
    {12, "LegendMouseMove", "Button,Shift,X,Y"},
    {13, "LegendClick", ""},
    {14, "LegendDblClick", ""},
    {15, "LineChange", ""},
    {16, "Paint", ""},
    {17, "KeyPress", "KeyAscii"},
};

const QorClassInfo kClasses[] = {
    {"QorBarElement", "{9e0f47ec-f3a3-4eca-97ff-f36f0151b161}", "_QorBarElement", "{f72bb7b2-c917-4a02-86fe-f7e7e629120d}",
     "__QorBarElement", "{230db615-bbab-44b9-9e70-695158f7b84b}", 30011, 0x30191, QSize(3045, 3180),
     kQorBarElementMembers, kQorBarElementEvents, &createQorBarElement},
    {"QorBarTool", "{9c55f917-ff40-44c3-8fcb-7d856f984c04}", "_QorBarTool", "{56e7a1d0-fcb1-49cc-ae9e-486d00dec26d}",
     "__QorBarTool", "{38c1183d-90a4-40ca-ab33-5cd8ef0e0057}", 30010, 0x38191, QSize(4800, 3600),
     kQorBarToolMembers, {}, &createQorBarTool},
    {"QorCheckBox", "{18b3aafc-39fb-4c1e-949c-afc432dbdf78}", "_QorCheckBox", "{88886e32-0b3f-46eb-8f02-512ae4161aea}",
     "__QorCheckBox", "{ebef8a6e-0182-4295-9ebd-028e0a6f5634}", 30009, 0x20191, QSize(1680, 225),
     kQorCheckBoxMembers, kQorCheckBoxEvents, &createQorCheckBox},
    {"QorCommand", "{9caa4ff5-395d-44a7-820e-60e918853d64}", "_QorCommand", "{474db876-39b4-4ba3-b6f9-11a79fa51cbf}",
     "__QorCommand", "{bc909912-c8a3-4475-83e6-42a4ea0c2971}", 30008, 0x21191, QSize(1425, 450),
     kQorCommandMembers, kQorCommandEvents, &createQorCommand},
    {"QorDrawEdge", "{907a3e65-7c3c-4575-a736-66267f8678f9}", "_QorDrawEdge", "{14873bef-b5b5-476e-ac59-29d5dccca0b0}",
     "__QorDrawEdge", "{758e0a3c-5ae8-4714-a90c-ca9a7fc421a4}", 30007, 0x30191, QSize(2550, 1695),
     kQorDrawEdgeMembers, {}, &createQorDrawEdge},
    {"QorFrame", "{4a79da1b-cbec-4070-ba32-ec814d8a4b19}", "_QorFrame", "{29885e2f-ea17-433a-b0a0-40eee7710cb1}",
     "__QorFrame", "{77f3fa8f-3209-44ae-bbc8-d65cb4df20ad}", 30006, 0x30191, QSize(2745, 1905),
     kQorFrameMembers, {}, &createQorFrame},
    {"QorLabel", "{c1bc37d0-c403-49a6-be84-714eb70bd73b}", "_QorLabel", "{4a144c3c-eb99-4834-ac86-03913968aa72}",
     "__QorLabel", "{e127f61f-ca06-4ef8-8f26-d6054eddfd66}", 30005, 0x20191, QSize(1050, 225),
     kQorLabelMembers, kQorLabelEvents, &createQorLabel},
    {"QorListBox", "{28229405-32f1-4bca-8e22-20e24181af55}", "_QorListBox", "{a0cc565b-c0a1-4c1d-a7b5-ae460188dc18}",
     "__QorListBox", "{fff81206-02b9-42db-8af8-6baec544f948}", 30004, 0x30191, QSize(1770, 1905),
     kQorListBoxMembers, kQorListBoxEvents, &createQorListBox},
    {"QorOptionButton", "{882ec70c-4fcb-4dec-9768-ba09f4f15fb0}", "_QorOptionButton", "{80383465-cb32-4789-a043-495c0ed4516e}",
     "__QorOptionButton", "{c3cb04de-1d3c-49a0-bfaf-9d21a3094220}", 30003, 0x20191, QSize(1575, 195),
     kQorOptionButtonMembers, kQorOptionButtonEvents, &createQorOptionButton},
    {"QorProgressBar", "{e92b5c5e-7c65-4af7-a033-664a93c1b45d}", "_QorProgressBar", "{c90e42c3-48b8-4fb4-92c0-846f3ce5a506}",
     "__QorProgressBar", "{86a8674b-af76-41ed-802d-7fc89992bcaf}", 30002, 0x20191, QSize(4800, 375),
     kQorProgressBarMembers, kQorProgressBarEvents, &createQorProgressBar},
    {"QorScrollBar", "{269471dc-0b5d-47db-b31a-0197cfdb1d90}", "_QorScrollBar", "{3e0b5e27-eb08-4aef-b14c-59a0470e3e5e}",
     "__QorScrollBar", "{694d330d-7a26-4d7d-9e11-20199b22045d}", 30001, 0x20191, QSize(270, 1545),
     kQorScrollBarMembers, {}, &createQorScrollBar},
    {"QorTextBox", "{b9c1606d-62ee-41b6-85ed-c5a276ba161c}", "_QorTextBox", "{fbbe4b84-1cf7-4f2d-a829-d68f612cdcb7}",
     "__QorTextBox", "{d7eacb3c-9d7d-438a-bd7c-539de0e12c19}", 30000, 0x20191, QSize(1740, 360),
     kQorTextBoxMembers, kQorTextBoxEvents, &createQorTextBox},
    {"QorToolTip", "{d7dd54e0-73a1-460f-84a5-4186e1a585d9}", "_QorToolTip", "{e66946a5-e676-4bea-b98b-5b21e924ec6e}",
     nullptr, nullptr, 0, 0, QSize(), kQorToolTipMembers, {}, &createQorToolTip},
    {"QorToolTips", "{bb9badb8-6dc5-4c70-8934-0ef0dbbca13c}", "_QorToolTips", "{530bf82f-eca3-45c1-8d6d-6f4987bce164}",
     nullptr, nullptr, 0, 0, QSize(), kQorToolTipsMembers, {}, &createQorToolTips},
};

} // namespace

QString QorClassInfo::progId() const
{
    return QLatin1String(kTypeLibraryName) + QLatin1Char('.') + QLatin1String(className);
}

const QorMemberInfo *QorClassInfo::member(quint32 dispid) const
{
    for (const auto &m : members)
        if (m.dispid == dispid)
            return &m;
    return nullptr;
}

const QorMemberInfo *QorClassInfo::memberByName(QStringView name) const
{
    for (const auto &m : members)
        if (name.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

std::span<const QorClassInfo> classTable()
{
    return kClasses;
}

const QorClassInfo *classByProgId(QStringView progId)
{
    for (const auto &c : kClasses)
        if (progId.compare(c.progId(), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const QorClassInfo *classById(const QUuid &clsid)
{
    for (const auto &c : kClasses)
        if (c.classId() == clsid)
            return &c;
    return nullptr;
}

const QorClassInfo *classByName(QStringView className)
{
    for (const auto &c : kClasses)
        if (className == QLatin1String(c.className))
            return &c;
    return nullptr;
}

const QorClassInfo *classOf(const QObject *object)
{
    if (!object)
        return nullptr;
    QString name = QLatin1String(object->metaObject()->className());
    const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
    if (colons >= 0)
        name = name.mid(colons + 2);
    return classByName(name);
}

} // namespace QorXp
