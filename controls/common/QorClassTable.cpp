/*
 * Static description of the Qor controls as a COM-style type library would list them: members with
 * dispatch ids, events, enumerations and, for each class, its ids, default size and factory. The
 * per-class arrays feed kClasses and the name lists feed kEnums, and type names given as text tie
 * members to the enumerations. Lookups scan kClasses from the top and hand back pointers into
 * these constant tables, so callers own nothing and a null pointer means no match. classOf goes
 * the other way, from a live QObject to its row by way of its meta-object's class name.
 */
#include "QorClassTable.h"

#include "QorCommand.h"
#include "QorControl.h"
#include "QorDrawEdge.h"
#include "QorLabel.h"
#include "QorListBox.h"
#include "QorProgressBar.h"
#include "QorTextBox.h"
#include "QorToolTip.h"

#include <QObject>

namespace QorXp {

// These factories are declared outside the unnamed namespace on purpose: inside it they would have
// internal linkage and would no longer refer to functions defined in another translation unit.
// They must also come before kClasses, which takes their addresses. All share one signature,
// returning QObject rather than QWidget, so that one table column can hold them whatever kind of
// object they make.
QObject *createQorFrame(QWidget *parent);
QObject *createQorCheckBox(QWidget *parent);
QObject *createQorLabel(QWidget *parent);
QObject *createQorOptionButton(QWidget *parent);
QObject *createQorCommand(QWidget *parent);
QObject *createQorBarElement(QWidget *parent);
QObject *createQorBarTool(QWidget *parent);
QObject *createQorProgressBar(QWidget *parent);
QObject *createQorDrawEdge(QWidget *parent);
// The two tooltip factories take a parent like the others, although their rows in kClasses have no
// default size and no event interface.
QObject *createQorToolTip(QWidget *parent);
QObject *createQorToolTips(QWidget *parent);
QObject *createQorListBox(QWidget *parent);
QObject *createQorScrollBar(QWidget *parent);
QObject *createQorTextBox(QWidget *parent);

namespace {

// Interface order; the property numbers fall towards 0x68030000, methods lie above them.
const QorMemberInfo kQorBarElementMembers[] = {
    {"hwnd", 0x6803000D, Get, "Long"},
    {"TitleForeColor", 0x6803000C, Get | Let, "OLE_COLOR"},
    {"BorderColor", 0x6803000B, Get | Let, "OLE_COLOR"},
    {"ForeColor", 0x6803000A, Get | Let, "OLE_COLOR"},
    {"BackColor", 0x68030009, Get | Let, "OLE_COLOR"},
    {"MaskColor", 0x68030008, Get | Let, "OLE_COLOR"},
    {"Caption", 0x68030007, Get | Let, "String"},
    {"IconBorder", 0x68030006, Get | Let, "Integer"},
    {"HandPointer", 0x68030005, Get | Let, "Boolean"},
    {"Font", 0x68030004, Get | Set, "Font"},
    {"UseMask", 0x68030003, Get | Let, "Boolean"},
    {"Round", 0x68030002, Get | Let, "Boolean"},
    {"Icon", 0x68030001, Get | Set, "Picture"},
    {"Enabled", 0x68030000, Get | Let, "Boolean"},
};
// An id has a meaning only within its class: 0x68030000 is BackColor here, Enabled in
// QorBarElement and hwnd in QorCheckBox. A dispatch id must therefore be resolved through the
// member() of the right class row.
const QorMemberInfo kQorBarToolMembers[] = {
    {"BackColor", 0x68030000, Get | Let, "OLE_COLOR"},
};
// Row order is not numeric order: Refresh stands between Value (0x68030001) and hwnd (0x68030000).
// Code that walks the list gets the interface order, so sorting the rows by id would change what
// it sees.
const QorMemberInfo kQorCheckBoxMembers[] = {
    {"Caption", 0x68030007, Get | Let, "String"},
    {"Font", 0x68030006, Get | Set, "Font"},
    {"BackColor", 0x68030005, Get | Let, "OLE_COLOR"},
    {"ForeColor", 0x68030004, Get | Let, "OLE_COLOR"},
    {"BackStyle", 0x68030003, Get | Let, "BackStyleConstants"},
    {"Enabled", 0x68030002, Get | Let, "Boolean"},
    {"Value", 0x68030001, Get | Let, "CheckBoxConstants"},
    {"Refresh", 0x60030012, Method, "void"},
    {"hwnd", 0x68030000, Get, "Long"},
};
// Methods lie above properties by the low half of the id only. Refresh ends in 0x1D and the
// highest property, Enabled, in 0x11, yet 0x6003001D as a whole number is smaller than 0x68030011.
// Tell the two apart by the Method flag rather than by comparing whole ids.
const QorMemberInfo kQorCommandMembers[] = {
    {"Refresh", 0x6003001D, Method, "void"},
    {"Enabled", 0x68030011, Get | Let, "Boolean"},
    {"HandPointer", 0x68030010, Get | Let, "Boolean"},
    {"Value", 0x6803000F, Get | Let, "Boolean"},
    {"MustDrawFocus", 0x6803000E, Get | Let, "Boolean"},
    {"CheckBox", 0x6803000D, Get | Let, "Boolean"},
    {"Caption", 0x6803000C, Get | Let, "String"},
    {"Font", 0x6803000B, Get | Set, "Font"},
    {"BackColor", 0x6803000A, Get | Let, "OLE_COLOR"},
    {"ButtonType", 0x68030009, Get | Let, "QorButtonTypes"},
    {"ForeColor", 0x68030008, Get | Let, "OLE_COLOR"},
    {"OfficeOverColor", 0x68030007, Get | Let, "OLE_COLOR"},
    {"MaskColor", 0x68030006, Get | Let, "OLE_COLOR"},
    {"BackStyle", 0x68030005, Get | Let, "BackStyleConstants"},
    {"hwnd", 0x68030004, Get, "Long"},
    {"CenterText", 0x68030003, Get | Let, "Boolean"},
    {"CenterPicture", 0x68030002, Get | Let, "Boolean"},
    {"UseMask", 0x68030001, Get | Let, "Boolean"},
    {"Picture", 0x68030000, Get | Set, "Picture"},
};
// Edge and Style carry LetByValue besides Let, which the colour and caption properties of the
// other controls do not. Their type names, Edge_Rect and Edge_Style, have to match the first
// column of kEnums letter for letter if the text is to lead to the enumeration.
const QorMemberInfo kQorDrawEdgeMembers[] = {
    {"hwnd", 0x68030002, Get, "Long"},
    {"Edge", 0x68030001, Get | Let | LetByValue, "Edge_Rect"},
    {"Style", 0x68030000, Get | Let | LetByValue, "Edge_Style"},
    {"Init", 0x60030004, Method, "void"},
};
// A class with properties alone: there is no method row here, and its row in kClasses has an empty
// event list.
const QorMemberInfo kQorFrameMembers[] = {
    {"hwnd", 0x68030006, Get, "Long"},
    {"ForeColor", 0x68030005, Get | Let, "OLE_COLOR"},
    {"BorderColor", 0x68030004, Get | Let, "OLE_COLOR"},
    {"BackColor", 0x68030003, Get | Let, "OLE_COLOR"},
    {"BackStyle", 0x68030002, Get | Let, "BackStyleConstants"},
    {"Caption", 0x68030001, Get | Let, "String"},
    {"Enabled", 0x68030000, Get | Let, "Boolean"},
};
// Caption (0x68030003) and Text (0x68030001) are two members with ids of their own, so a caller
// may arrive by either one. hdc and hwnd are readable only. The fifth column of Refresh holds the
// parameter list as text, including the default that applies when the argument is left out.
const QorMemberInfo kQorLabelMembers[] = {
    {"hdc", 0x6803000A, Get, "Long"},
    {"hwnd", 0x68030009, Get, "Long"},
    {"BackStyle", 0x68030008, Get | Let, "BackStyleConstants"},
    {"AutoSize", 0x68030007, Get | Let, "Boolean"},
    {"Appearance", 0x68030006, Get | Let, "AppearanceConstants"},
    {"BorderStyle", 0x68030005, Get | Let, "BorderStyleConstants"},
    {"ForeColor", 0x68030004, Get | Let, "OLE_COLOR"},
    {"Caption", 0x68030003, Get | Let, "String"},
    {"Font", 0x68030002, Get | Set, "Font"},
    {"Text", 0x68030001, Get | Let, "String"},
    {"BackColor", 0x68030000, Get | Let, "OLE_COLOR"},
    {"Refresh", 0x60030018, Method, "void", "optional Clear As Boolean = True"},
};
// Selected and List are properties with an Index argument, so reading or writing them needs the
// parameter text as well as the value type. AddItem takes a paramarray, that is, any number of
// items in one call. ListCount and Text have no Let flag, while ListIndex can be written.
const QorMemberInfo kQorListBoxMembers[] = {
    {"hwnd", 0x68030018, Get, "Long"},
    {"Selected", 0x68030017, Get | Let, "Boolean", "Index As Variant"},
    {"List", 0x68030016, Get | Let, "String", "Index As Variant"},
    {"AddItem", 0x60030019, Method, "void", "paramarray new_Item As Variant"},
    {"ListCount", 0x68030015, Get, "Integer"},
    {"TitleForeColor", 0x68030014, Get | Let, "OLE_COLOR"},
    {"TitleBackColor", 0x68030013, Get | Let, "OLE_COLOR"},
    {"TitleBackMode", 0x68030012, Get | Let, "TitleBackMode"},
    {"BorderColor", 0x68030011, Get | Let, "OLE_COLOR"},
    {"ForeColor", 0x68030010, Get | Let, "OLE_COLOR"},
    {"BackColor", 0x6803000F, Get | Let, "OLE_COLOR"},
    {"MaskColor", 0x6803000E, Get | Let, "OLE_COLOR"},
    {"Caption", 0x6803000D, Get | Let, "String"},
    {"HandPointer", 0x6803000C, Get | Let, "Boolean"},
    {"Font", 0x6803000B, Get | Set, "Font"},
    {"UseMask", 0x6803000A, Get | Let, "Boolean"},
    {"MultiSelect", 0x68030009, Get | Let, "Boolean"},
    {"AutoSize", 0x68030008, Get | Let, "Boolean"},
    {"Round", 0x68030007, Get | Let, "Boolean"},
    {"Icon", 0x68030006, Get | Set, "Picture"},
    {"Path", 0x68030005, Get | Let, "String"},
    {"Pattern", 0x68030004, Get | Let, "String"},
    {"ListMode", 0x68030003, Get | Let, "ListModeConstants"},
    {"ListIndex", 0x68030002, Get | Let, "Integer"},
    {"Text", 0x68030001, Get, "String"},
    {"Enabled", 0x68030000, Get | Let, "Boolean"},
    {"SelectAll", 0x6003001B, Method, "void"},
    {"SelectInvert", 0x6003001C, Method, "void"},
    {"RemoveItem", 0x60030026, Method, "void", "Index As Variant"},
    {"Clear", 0x60030027, Method, "void"},
};
// Value has the same CheckBoxConstants type as in QorCheckBox, but under 0x68030003 instead of
// 0x68030001. Group is the property that the check box has no counterpart for.
const QorMemberInfo kQorOptionButtonMembers[] = {
    {"Caption", 0x68030008, Get | Let, "String"},
    {"Font", 0x68030007, Get | Set, "Font"},
    {"ForeColor", 0x68030006, Get | Let, "OLE_COLOR"},
    {"BackColor", 0x68030005, Get | Let, "OLE_COLOR"},
    {"Enabled", 0x68030004, Get | Let, "Boolean"},
    {"Value", 0x68030003, Get | Let, "CheckBoxConstants"},
    {"Refresh", 0x60030013, Method, "void"},
    {"BackStyle", 0x68030002, Get | Let, "BackStyleConstants"},
    {"hwnd", 0x68030001, Get, "Long"},
    {"Group", 0x68030000, Get | Let, "Integer"},
};
// The property ids have a gap: Value is 0x68030008 and the next one down, Font, is 0x68030006. The
// low half of an id therefore cannot serve as an array index or be derived from a row's position.
// The sixth column is the description text; where it is given without parameters, an empty string
// must hold the fifth column's place, or the description would be taken for the parameter list.
const QorMemberInfo kQorProgressBarMembers[] = {
    {"UseCaptionColor", 0x68030015, Get | Let, "Boolean", "", "Permet d'activer la couleur personnalisée (CaptionColor). Si à False, le texte est bicolore."},
    {"CaptionOffsetY", 0x68030014, Get | Let, "Long"},
    {"CaptionOffsetX", 0x68030013, Get | Let, "Long"},
    {"CaptionColor", 0x68030012, Get | Let, "OLE_COLOR", "", "Renvoie ou définit la couleur à utiliser pour le texte de la barre de progression. Pour l'appliquer, il faut que UseCaption Color soit à Vrai."},
    {"ProgressType", 0x68030011, Get | Let, "QorProgressType"},
    {"Direction", 0x68030010, Get | Let, "QorDirection", "", "Renvoie ou définit la direction de la barre de progression."},
    {"CaptionAlignment", 0x6803000F, Get | Let, "QorProgressCaptionAlignment", "", "Permet de définir la position du texte de la barre de progression."},
    {"ShowCaption", 0x6803000E, Get | Let, "Boolean"},
    {"SmoothScrolling", 0x6803000D, Get | Let, "Boolean"},
    {"BarColor", 0x6803000C, Get | Let, "OLE_COLOR", "", "Renvoie ou définit la couleur de la barre de progression."},
    {"BackColor", 0x6803000B, Get | Let, "OLE_COLOR", "", "Renvoie ou définit la couleur de fond."},
    {"StartAngle", 0x6803000A, Get | Let, "Long"},
    {"hwnd", 0x68030009, Get, "Long"},
    {"Value", 0x68030008, Get | Let, "Double", "", "Renvoie ou definit la Valeur de la barre de progression."},
    {"Font", 0x68030006, Get | Set, "Font", "", "Renvoie ou définit la police utilisée pour le texte de la barre de progression."},
    {"Max", 0x68030005, Get | Let, "Double", "", "Renvoie ou définit la valeur maximale de la barre de progression."},
    {"CaptionType", 0x68030004, Get | Let, "QorProgressCaption", "", "Permet de définir quelle information le texte renvoie. ( 50% ; 50 / 100 ; 50 ; 50,25 / 100 )."},
    {"Min", 0x68030003, Get | Let, "Double", "", "Renvoie ou définit la valeur minimale de la barre de progression."},
    {"Refresh", 0x60030017, Method, "void", "", "Permet de raffraichir l'affichage de la barre de progression."},
    {"UseDefaultProperties", 0x68030002, Get | Let, "Boolean", "", "Permet de remettre les propriétés à leurs valeurs de départ. (Mettre la valeur à True)."},
    {"Inc", 0x60030018, Method, "void", "optional Step As Double = 1", "Permet d'incrémenter la valeur de la barre de progression."},
    {"Dec", 0x60030019, Method, "void", "optional Step As Double = 1", "Permet de décrementer la valeur de la barre de progression."},
    {"Reset", 0x6003001A, Method, "void", "", "Indique que la barre de progression a atteint le minimum."},
    {"Complete", 0x6003001B, Method, "void", "", "Permet de mettre la propriété Valeur de la barre de progression à son maximum."},
    {"CaptionMask", 0x68030001, Get | Let, "String", "", "Permet de personnaliser le texte. %Val renvoie la valeur; vous pouvez aussi utiliser %Max et %Min."},
    {"Caption", 0x68030000, Get, "String"},
};
// Change is a readable and writable Single property here, whereas in QorLabel, QorTextBox and
// QorProgressBar it is an event. This class lists no events at all, so memberByName("Change")
// finds a row for the scroll bar but not for the text box.
const QorMemberInfo kQorScrollBarMembers[] = {
    {"BackColor", 0x68030006, Get | Let, "OLE_COLOR"},
    {"ForeColor", 0x68030005, Get | Let, "OLE_COLOR"},
    {"hwnd", 0x68030004, Get, "Long"},
    {"Value", 0x68030003, Get | Let, "Single"},
    {"Max", 0x68030002, Get | Let, "Single"},
    {"Size", 0x68030001, Get | Let, "Single"},
    {"Change", 0x68030000, Get | Let, "Single"},
};
// The longest list, with properties running from 0x6803002C down to 0x68030000 and methods from
// 0x60030030 up. FirstChar, LineLength and LineIndex are read-only properties that take optional
// arguments with a default of -1, so a plain read without arguments has to be accepted too.
// LineIndex is both a property and the name of an argument of other members; only the first column
// is searched by name.
const QorMemberInfo kQorTextBoxMembers[] = {
    {"GotoLine", 0x60030030, Method, "Boolean", "byval LineIndex As Variant"},
    {"TabSize", 0x6803002C, Get | Let, "Integer"},
    {"LegendWidth", 0x6803002B, Get | Let, "Integer"},
    {"Font", 0x6803002A, Get | Set, "Font"},
    {"LegendFont", 0x68030029, Get | Set, "Font"},
    {"SelectText", 0x60030039, Method, "void", "optional Start As Long,optional Length As Long"},
    {"ForeColor", 0x68030028, Get | Let, "OLE_COLOR"},
    {"BackColor", 0x68030027, Get | Let, "OLE_COLOR"},
    {"LegendForeColor", 0x68030026, Get | Let, "OLE_COLOR"},
    {"LegendBackColor", 0x68030025, Get | Let, "OLE_COLOR"},
    {"Legend", 0x68030024, Get | Let, "String"},
    {"FocusForeColor", 0x68030023, Get | Let, "OLE_COLOR"},
    {"BorderColor", 0x68030022, Get | Let, "OLE_COLOR"},
    {"MousePointer", 0x68030021, Get | Let, "CursorConstants"},
    {"MouseIcon", 0x68030020, Get | Set, "Picture"},
    {"LegendMouseIcon", 0x6803001F, Get | Set, "Picture"},
    {"LegendMousePointer", 0x6803001E, Get | Let, "CursorConstants"},
    {"Alignment", 0x6803001D, Get | Let, "AlignmentConstants"},
    {"FocusBackColor", 0x6803001C, Get | Let, "OLE_COLOR"},
    {"Undo", 0x6003003E, Method, "Boolean"},
    {"CanUndo", 0x6803001B, Get, "Boolean"},
    {"GetLine", 0x6003003F, Method, "String", "optional LineIndex As Long = -1"},
    {"FirstVisibleLine", 0x6803001A, Get, "Long"},
    {"FirstChar", 0x68030019, Get, "Variant", "optional LineIndex As Long = -1"},
    {"LineLength", 0x68030018, Get, "Variant", "optional LineIndex As Long = -1,optional CharPos As Variant = -1"},
    {"LineCount", 0x68030017, Get, "Long"},
    {"LineIndex", 0x68030016, Get, "Long", "optional CharPos As Variant = -1"},
    {"Paste", 0x60030040, Method, "void"},
    {"Copy", 0x60030041, Method, "void"},
    {"Cut", 0x60030042, Method, "void"},
    {"ScrollToBottom", 0x60030043, Method, "void"},
    {"OverWord", 0x60030044, Method, "String", "byval X As Variant,byval Y As Variant,optional Start As Long,optional Length As Long"},
    {"OverLine", 0x60030045, Method, "Long", "byval X As Variant,byval Y As Variant"},
    {"OverChar", 0x60030046, Method, "Long", "byval X As Variant,byval Y As Variant"},
    {"EnsureCaretVisibility", 0x60030047, Method, "void"},
    {"hwnd", 0x68030015, Get, "Long"},
    {"LeftMargin", 0x68030014, Get | Let | LetByValue, "Long"},
    {"PasswordChar", 0x68030013, Get | Let, "String"},
    {"Multiline", 0x68030012, Get | Let, "Boolean"},
    {"FilterAllow", 0x68030011, Get | Let, "String"},
    {"SelStart", 0x68030010, Get | Let, "Long"},
    {"SelLength", 0x6803000F, Get | Let, "Long"},
    {"MaxLength", 0x6803000E, Get | Let, "Long"},
    {"Text", 0x6803000D, Get | Let, "String"},
    {"FilterForbid", 0x6803000C, Get | Let, "String"},
    {"Filter", 0x6803000B, Get | Let, "Boolean"},
    {"ShowFocus", 0x6803000A, Get | Let, "Boolean"},
    {"ShowLegendBorder", 0x68030009, Get | Let, "Boolean"},
    {"LegendAutoSize", 0x68030008, Get | Let, "Boolean"},
    {"Locked", 0x68030007, Get | Let, "Boolean"},
    {"Enabled", 0x68030006, Get | Let, "Boolean"},
    {"SelectOnFocus", 0x68030005, Get | Let, "Boolean"},
    {"LegendAlignment", 0x68030004, Get | Let, "LegendAlignmentConstants"},
    {"Round", 0x68030003, Get | Let, "RoundConstants"},
    {"Roundness", 0x68030002, Get | Let, "Byte"},
    {"LegendType", 0x68030001, Get | Let, "LegendTypeConstants"},
    {"ScrollBars", 0x68030000, Get | Let, "ScrollBarConstants"},
};
// The five writable properties carry LetFirst, and the three among them that are not colours carry
// LetByValue as well. The quotes in the parameter text of Attach are escaped because the default
// values are themselves empty string literals inside the string.
const QorMemberInfo kQorToolTipMembers[] = {
    {"Remove", 0x60030006, Method, "void"},
    {"hwnd", 0x68030005, Get, "Long"},
    {"ToolTipText", 0x68030004, Get | Let | LetFirst | LetByValue, "String"},
    {"Icon", 0x68030003, Get | Let | LetFirst | LetByValue, "QorToolTip_Icon"},
    {"Title", 0x68030002, Get | Let | LetFirst | LetByValue, "String"},
    {"Attach", 0x60030007, Method, "void", "hwnd As Long,optional ToolTipText As String = \"\",optional Title As Variant = \"\",optional Icon As QorToolTip_Icon = 0,optional Balloon As Boolean = True,optional Centered As Boolean = False"},
    {"Show", 0x60030008, Method, "void"},
    {"ForeColor", 0x68030001, Get | Let | LetFirst, "OLE_COLOR"},
    {"BackColor", 0x68030000, Get | Let | LetFirst, "OLE_COLOR"},
};
// Add and Item give their type as _QorToolTip, the interface name in the third column of kClasses,
// not the class name QorToolTip. classByName would not find it, so a caller resolving this type
// has to compare interface names. Item is a property with a key argument, while Remove takes the
// same key as a method.
const QorMemberInfo kQorToolTipsMembers[] = {
    {"Add", 0x60030003, Method, "_QorToolTip", "optional sKey As String,optional hwnd As Long,optional ToolTipText As String,optional Title As Variant = \"\",optional Icon As QorToolTip_Icon = 0,optional Balloon As Boolean = True,optional Centered As Boolean = False"},
    {"Item", 0x68030002, Get, "_QorToolTip", "sKey As Variant"},
    {"Count", 0x68030001, Get, "Variant"},
    {"NewEnum", 0x68030000, Get, "IUnknown"},
    {"Remove", 0x60030004, Method, "void", "sKey As Variant"},
    {"Clear", 0x60030005, Method, "void"},
};
// Event ids count up from 1 in row order, separately from the member ids. As with members, they
// hold within one class only: KeyPress is 3 here, 8 in QorCheckBox and 17 in QorTextBox. Inserting
// a row in the middle and renumbering would redirect the events of existing hosts.
const QorEventInfo kQorBarElementEvents[] = {
    {1, "KeyDown", "KeyCode As Integer,Shift As Integer"},
    {2, "KeyUp", "KeyCode As Integer,Shift As Integer"},
    {3, "KeyPress", "KeyAscii As Integer"},
    {4, "MouseDown", "Button As Integer,Shift As Integer,X As Single,Y As Single"},
    {5, "MouseUp", "Button As Integer,Shift As Integer,X As Single,Y As Single"},
    {6, "MouseMove", "Button As Integer,Shift As Integer,X As Single,Y As Single"},
    {7, "ClickOnItem", "Button As Integer,Shift As Integer,X As Single,Y As Single,Item As Integer"},
    {8, "Click", ""},
    {9, "DblClick", ""},
};
// Changed passes a Cancel argument after the new value; the event of the same name in
// QorOptionButton has the value alone. Handlers for the two cannot share one parameter list.
const QorEventInfo kQorCheckBoxEvents[] = {
    {1, "Changed", "Value As CheckBoxConstants,Cancel As Boolean"},
    {2, "KeyDown", "KeyCode As Integer,Shift As Integer"},
    {3, "KeyUp", "KeyCode As Integer,Shift As Integer"},
    {4, "MouseDown", "Button As Integer,Shift As Integer,X As Single,Y As Single"},
    {5, "MouseUp", "Button As Integer,Shift As Integer,X As Single,Y As Single"},
    {6, "MouseMove", "Button As Integer,Shift As Integer,X As Single,Y As Single"},
    {7, "Click", ""},
    {8, "KeyPress", "KeyAscii As Integer"},
};
// The command button reports no key or button-press events, only clicks and the pointer entering
// and leaving. An empty parameter string means that the event passes no arguments.
const QorEventInfo kQorCommandEvents[] = {
    {1, "Click", ""},
    {2, "MouseOver", ""},
    {3, "MouseLeave", ""},
    {4, "DblClick", ""},
};
const QorEventInfo kQorLabelEvents[] = {
    {1, "Change", ""},
    {2, "MouseDown", "Button As Integer,Shift As Integer,X As Single,Y As Single"},
    {3, "MouseUp", "Button As Integer,Shift As Integer,X As Single,Y As Single"},
    {4, "MouseMove", "Button As Integer,Shift As Integer,X As Single,Y As Single"},
    {5, "Click", ""},
    {6, "DblClick", ""},
    {7, "LinkClick", "LinkName As String"},
};
// The ids and names match those of QorBarElement from 1 to 9, but ClickOnItem has one more
// argument here, ItemText. The parameter count must be taken from the row, not from the event
// name.
const QorEventInfo kQorListBoxEvents[] = {
    {1, "KeyDown", "KeyCode As Integer,Shift As Integer"},
    {2, "KeyUp", "KeyCode As Integer,Shift As Integer"},
    {3, "KeyPress", "KeyAscii As Integer"},
    {4, "MouseDown", "Button As Integer,Shift As Integer,X As Single,Y As Single"},
    {5, "MouseUp", "Button As Integer,Shift As Integer,X As Single,Y As Single"},
    {6, "MouseMove", "Button As Integer,Shift As Integer,X As Single,Y As Single"},
    {7, "ClickOnItem", "Button As Integer,Shift As Integer,X As Single,Y As Single,Item As Integer,ItemText As String"},
    {8, "Click", ""},
    {9, "DblClick", ""},
};
const QorEventInfo kQorOptionButtonEvents[] = {
    {1, "Changed", "Value As CheckBoxConstants"},
    {2, "KeyDown", "KeyCode As Integer,Shift As Integer"},
    {3, "KeyUp", "KeyCode As Integer,Shift As Integer"},
    {4, "MouseDown", "Button As Integer,Shift As Integer,X As Single,Y As Single"},
    {5, "MouseUp", "Button As Integer,Shift As Integer,X As Single,Y As Single"},
    {6, "MouseMove", "Button As Integer,Shift As Integer,X As Single,Y As Single"},
    {7, "Click", ""},
    {8, "KeyPress", "KeyAscii As Integer"},
};
// Complete and Reset are also method names in kQorProgressBarMembers. The two lists are kept
// apart, so memberByName("Complete") returns the method 0x6003001B and not event 2. Change has a
// description as its fourth column.
const QorEventInfo kQorProgressBarEvents[] = {
    {1, "Change", "Value As Double", "Evenement déclenché quand la valeur de la barre de progression change."},
    {2, "Complete", ""},
    {3, "Reset", ""},
};
// The Legend events repeat the mouse events of the text area under names and ids of their own:
// MouseDown is 5 and LegendMouseDown is 10. A host can thus tell the two areas apart without
// looking at coordinates.
const QorEventInfo kQorTextBoxEvents[] = {
    {1, "Change", ""},
    {2, "ForbidKey", "KeyAscii As Integer"},
    {3, "KeyDown", "KeyCode As Integer,Shift As Integer"},
    {4, "KeyUp", "KeyCode As Integer,Shift As Integer"},
    {5, "MouseDown", "Button As Integer,Shift As Integer,X As Single,Y As Single"},
    {6, "MouseUp", "Button As Integer,Shift As Integer,X As Single,Y As Single"},
    {7, "MouseMove", "Button As Integer,Shift As Integer,X As Single,Y As Single"},
    {8, "Click", ""},
    {9, "DblClick", ""},
    {10, "LegendMouseDown", "Button As Integer,Shift As Integer,X As Single,Y As Single"},
    {11, "LegendMouseUp", "Button As Integer,Shift As Integer,X As Single,Y As Single"},
    {12, "LegendMouseMove", "Button As Integer,Shift As Integer,X As Single,Y As Single"},
    {13, "LegendClick", ""},
    {14, "LegendDblClick", ""},
    {15, "LineChange", ""},
    {16, "Paint", ""},
    {17, "KeyPress", "KeyAscii As Integer"},
};

// The enumerations' members as hosts show them, in the order of their Q_ENUMs.
const char *const kBackStyleNames[] = {"Opaque", "Transparent"};
// Position is what binds a name to its enumerator, so a new one must go in at the same place here
// and in the Q_ENUM. A name put elsewhere would shift the labels of those after it without any
// error from the compiler.
const char *const kEdgeRectNames[] = {"BF_RIGHT", "BF_TOP", "BF_BOTTOM", "BF_LEFT", "BF_RECT", "BF_BOTTOM_TOP"};
const char *const kEdgeStyleNames[] = {"EDGE_BUMP", "EDGE_ETCHED", "EDGE_RAISED", "EDGE_SUNKEN"};
const char *const kButtonTypeNames[] = {"Windows Xp", "Office Xp"};
const char *const kAppearanceNames[] = {"Appareance 3D", "Appareance Flat"};
const char *const kBorderStyleNames[] = {"Fixed Single", "None"};
const char *const kProgressTypeNames[] = {"Type : Bar", "Type : Round"};
// Six directions serve both progress types: the first four are straight, and the last two, at
// positions 4 and 5, are turns.
const char *const kDirectionNames[] = {"Direction : Right", "Direction : left", "Direction : Up", "Direction : Down",
                                       "Direction : ClockWise", "Direction : CounterClockWise"};
const char *const kProgressCaptionNames[] = {"Caption : Pourcentages Int", "Caption : Pourcentages Dec", "Caption : Valeur",
                                             "Caption : Etapes"};
// The nine names run row by row, so position is row times 3 plus column: MiddleRight is 1 * 3 + 2
// = 5. kLegendAlignmentNames follows the same order.
const char *const kCaptionAlignmentNames[] = {
    "CaptionAlignment : TopLeft", "CaptionAlignment : TopCenter", "CaptionAlignment : TopRight",
    "CaptionAlignment : MiddleLeft", "CaptionAlignment : MiddleCenter", "CaptionAlignment : MiddleRight",
    "CaptionAlignment : BottomLeft", "CaptionAlignment : BottomCenter", "CaptionAlignment : BottomRight"};
const char *const kToolTipIconNames[] = {"QTI_None", "QTI_Info", "QTI_Warning", "QTI_Error"};
const char *const kListModeNames[] = {"ListBox", "FileList"};
const char *const kTitleBackModeNames[] = {"Back : Gradient", "Back : Solid", "Back : None"};
// Seventeen names shared by MousePointer and LegendMousePointer of the text box, which both have
// the type CursorConstants.
const char *const kCursorNames[] = {
    "Cursor : Default", "Cursor : AppStarting", "Cursor : Arrow", "Cursor : Hand", "Cursor : Help", "Cursor : IBeam",
    "Cursor : Icon", "Cursor : No", "Cursor : OfflineHand", "Cursor : Size", "Cursor : SizeAll", "Cursor : SizeNESW",
    "Cursor : SizeNS", "Cursor : SizeNWSE", "Cursor : SizeWE", "Cursor : UpArrow", "Cursor : Wait"};
const char *const kLegendTypeNames[] = {"LegendType : None", "LegendType : String", "LegendType : StringV"};
// A side follows its two corners: TopLeft is at 2, BottomLeft at 3 and LeftSide at 4, then the
// right-hand group at 5, 6 and 7. These are list positions and not bits to be combined.
const char *const kRoundNames[] = {"Round : No", "Round : All", "Round : TopLeft", "Round : BottomLeft",
                                   "Round : LeftSide", "Round : TopRight", "Round : BottomRight", "Round : RightSide"};
const char *const kLegendAlignmentNames[] = {
    "LegendAlignment : TopLeft", "LegendAlignment : TopCenter", "LegendAlignment : TopRight",
    "LegendAlignment : MiddleLeft", "LegendAlignment : MiddleCenter", "LegendAlignment : MiddleRight",
    "LegendAlignment : BottomLeft", "LegendAlignment : BottomCenter", "LegendAlignment : BottomRight"};

// The first column is the type name as the member tables write it, and the fourth is the name of
// the Q_ENUM inside the given meta-object. They differ in one row: the members say TitleBackMode
// while QorListBox declares TitleBackModeConstants, so a lookup in the meta-object must use the
// fourth column. Six rows have a null pointer instead of an id, which has to be tested before it
// is parsed. No numeric values are stored here; they have to come from the meta-object.
const QorEnumInfo kEnums[] = {
    {"BackStyleConstants", "{7165c2ee-ec21-4966-87e9-8be04a27f206}", &QorControl::staticMetaObject, "BackStyleConstants", kBackStyleNames, true},
    {"Edge_Rect", "{b51b8c1b-00cf-4cf1-8b37-5b281a4c899a}", &QorDrawEdge::staticMetaObject, "Edge_Rect", kEdgeRectNames, true},
    {"Edge_Style", "{52775677-a5fa-4a45-8700-7f832dba1b21}", &QorDrawEdge::staticMetaObject, "Edge_Style", kEdgeStyleNames, true},
    {"QorButtonTypes", nullptr, &QorCommand::staticMetaObject, "QorButtonTypes", kButtonTypeNames, false},
    {"AppearanceConstants", "{6b280bbe-0a75-4994-b608-616f22f6dd8f}", &QorLabel::staticMetaObject, "AppearanceConstants", kAppearanceNames, true},
    {"BorderStyleConstants", "{8b2eaa05-1e08-4f92-88ea-055733a0161a}", &QorLabel::staticMetaObject, "BorderStyleConstants", kBorderStyleNames, true},
    {"QorProgressType", nullptr, &QorProgressBar::staticMetaObject, "QorProgressType", kProgressTypeNames, false},
    {"QorDirection", nullptr, &QorProgressBar::staticMetaObject, "QorDirection", kDirectionNames, false},
    {"QorProgressCaption", nullptr, &QorProgressBar::staticMetaObject, "QorProgressCaption", kProgressCaptionNames, false},
    {"QorProgressCaptionAlignment", nullptr, &QorProgressBar::staticMetaObject, "QorProgressCaptionAlignment", kCaptionAlignmentNames, false},
    {"QorToolTip_Icon", nullptr, &QorToolTip::staticMetaObject, "QorToolTip_Icon", kToolTipIconNames, true},
    {"ListModeConstants", "{af2693e0-3c1a-4d41-8c8c-6ba278857f4c}", &QorListBox::staticMetaObject, "ListModeConstants", kListModeNames, false},
    {"TitleBackMode", "{1a022668-04dc-4fb2-9dbe-ba9f916ce2f4}", &QorListBox::staticMetaObject, "TitleBackModeConstants", kTitleBackModeNames, false},
    {"CursorConstants", "{56c2a56d-6dbd-48b5-b6f6-cee19ed0aecd}", &QorTextBox::staticMetaObject, "CursorConstants", kCursorNames, true},
    {"LegendTypeConstants", "{ecd4868e-482a-41d8-bdfb-1bb85fec95d9}", &QorTextBox::staticMetaObject, "LegendTypeConstants", kLegendTypeNames, true},
    {"RoundConstants", "{79ec675e-e9fc-4674-b0d1-cebf8b079c5e}", &QorTextBox::staticMetaObject, "RoundConstants", kRoundNames, true},
    {"LegendAlignmentConstants", "{9be53745-7033-40dd-a491-ec44e97dd8db}", &QorTextBox::staticMetaObject, "LegendAlignmentConstants", kLegendAlignmentNames, true},
};

// Enumerations that the members use by name but that have no Q_ENUM or display names in these
// tables, only an id. They type Value of the check box and option button, and Alignment and
// ScrollBars of the text box. A type name not found in kEnums should be tried here before it is
// treated as a plain type such as Long or OLE_COLOR.
const QorImportedEnumInfo kImportedEnums[] = {
    {"CheckBoxConstants", "{ad4ef4e9-fac9-11cf-8425-00a0c9110056}"},
    {"AlignmentConstants", "{ad4ef4de-fac9-11cf-8425-00a0c9110056}"},
    {"ScrollBarConstants", "{ad4ef4c5-fac9-11cf-8425-00a0c9110056}"},
};

// One row per creatable class, in the column order of QorClassInfo: class name and id, interface
// name and id, event interface name and id, two numbers, default size, members, events and
// factory. The first number falls by one per control, from 30011 to 30000. QorBarTool,
// QorDrawEdge, QorFrame and QorScrollBar name an event interface although their event lists are
// empty, so an interface name does not prove that there are events. The two tooltip classes have
// null pointers there, zeros, and a default-constructed QSize, which is (-1, -1) and thus invalid
// rather than zero.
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

// Joins the type library name and the class name with a dot, so the result for QorLabel ends in
// ".QorLabel". It carries no version suffix. The string is built anew on each call.
QString QorClassInfo::progId() const
{
    return QLatin1String(kTypeLibraryName) + QLatin1Char('.') + QLatin1String(className);
}

// A linear search by exact id, which copes with gaps and with rows out of numeric order. For
// QorProgressBar, 0x68030007 runs through the whole list and gives a null pointer, which callers
// must check. The pointer refers to constant data and stays valid for the life of the program.
const QorMemberInfo *QorClassInfo::member(quint32 dispid) const
{
    for (const auto &m : members)
        if (m.dispid == dispid)
            return &m;
    return nullptr;
}

// Letter case is ignored, as in Basic-style hosts, so "hWnd" finds the row "hwnd". Two members of
// one class must therefore differ by more than case, or the later one could not be reached by
// name. Events are not searched.
const QorMemberInfo *QorClassInfo::memberByName(QStringView name) const
{
    for (const auto &m : members)
        if (name.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

// Gives a view of the table without copying it. Its order is that of kClasses, and the row
// addresses are the same ones that the class lookups below return, so two results can be compared
// by pointer.
std::span<const QorClassInfo> classTable()
{
    return kClasses;
}

// Holds only the enumerations declared by the controls themselves; a caller that wants every
// enumeration type used by the members needs importedEnumTable as well.
std::span<const QorEnumInfo> enumTable()
{
    return kEnums;
}

// Kept apart from enumTable because these rows have no meta-object to read enumerators from.
std::span<const QorImportedEnumInfo> importedEnumTable()
{
    return kImportedEnums;
}

// The whole id is compared without regard to case, as COM treats program ids. A bare "QorLabel"
// does not match because the library prefix is part of the text; classByName takes that form. Each
// row passed builds its program id afresh, so a search that ends at QorToolTips, the last row,
// makes fourteen strings. Keep the result instead of asking again in a tight loop.
const QorClassInfo *classByProgId(QStringView progId)
{
    for (const auto &c : kClasses)
        if (progId.compare(c.progId(), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Compares parsed ids, so braces and letter case in the caller's original text play no part. The
// ids of the interfaces and event interfaces stand in other columns and are not matched here.
const QorClassInfo *classById(const QUuid &clsid)
{
    for (const auto &c : kClasses)
        if (c.classId() == clsid)
            return &c;
    return nullptr;
}

// Unlike the program id and member lookups, this one respects case: "qorlabel" gives a null
// pointer. It expects the bare name without library or namespace, which is the form classOf
// prepares.
const QorClassInfo *classByName(QStringView className)
{
    for (const auto &c : kClasses)
        if (className == QLatin1String(c.className))
            return &c;
    return nullptr;
}

// Matches the object's most derived class that has a meta-object of its own and does not climb to
// its base classes. A subclass of QorLabel with Q_OBJECT therefore gives a null pointer under its
// new name, while one without the macro still counts as QorLabel. The call is virtual, so from a
// base class constructor the object would be seen as that base and not as the finished control.
const QorClassInfo *classOf(const QObject *object)
{
    // A null object is answered with a null result, the same as an unknown class, so callers need
    // one check for both.
    if (!object)
        return nullptr;
    // For a class in a namespace, moc records the qualified name, while the table holds the bare
    // one. In "QorXp::QorLabel" the last "::" is at 5, and mid(7) leaves "QorLabel". Without a
    // namespace lastIndexOf gives -1 and the name is used as it is.
    QString name = QLatin1String(object->metaObject()->className());
    const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
    if (colons >= 0)
        name = name.mid(colons + 2);
    // The namespace has been dropped by now, so a class called QorLabel in another namespace would
    // be matched to the same row.
    return classByName(name);
}

} // namespace QorXp
