#pragma once

#include "QorControl.h"

#include <QPixmap>

#include <memory>

class QLineEdit;
class QPlainTextEdit;

namespace QorXp {

// The text box: a single-line and a multi-line edit box, of which the one Multiline names
// is shown, beside an optional legend band and inside a one-pixel border that may have
// rounded corners. Character positions count every line break as CR LF.
class QORXP_EXPORT QorTextBox : public QorControl
{
    Q_OBJECT
    Q_PROPERTY(qint16 TabSize READ TabSize WRITE letTabSize)
    Q_PROPERTY(qint16 LegendWidth READ LegendWidth WRITE letLegendWidth)
    Q_PROPERTY(QFont Font READ Font WRITE setFont_)
    Q_PROPERTY(QFont LegendFont READ LegendFont WRITE setLegendFont)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE letForeColor)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE letBackColor)
    Q_PROPERTY(quint32 LegendForeColor READ LegendForeColor WRITE letLegendForeColor)
    Q_PROPERTY(quint32 LegendBackColor READ LegendBackColor WRITE letLegendBackColor)
    Q_PROPERTY(QString Legend READ Legend WRITE letLegend)
    Q_PROPERTY(quint32 FocusForeColor READ FocusForeColor WRITE letFocusForeColor)
    Q_PROPERTY(quint32 BorderColor READ BorderColor WRITE letBorderColor)
    Q_PROPERTY(CursorConstants MousePointer READ mousePointerEnum WRITE letMousePointer)
    Q_PROPERTY(QPixmap MouseIcon READ MouseIcon WRITE setMouseIcon)
    Q_PROPERTY(QPixmap LegendMouseIcon READ LegendMouseIcon WRITE setLegendMouseIcon)
    Q_PROPERTY(CursorConstants LegendMousePointer READ legendMousePointerEnum WRITE letLegendMousePointer)
    Q_PROPERTY(AlignmentConstants Alignment READ alignmentEnum WRITE letAlignment)
    Q_PROPERTY(quint32 FocusBackColor READ FocusBackColor WRITE letFocusBackColor)
    Q_PROPERTY(bool CanUndo READ CanUndo)
    Q_PROPERTY(qint32 FirstVisibleLine READ FirstVisibleLine)
    Q_PROPERTY(qint32 LineCount READ LineCount)
    Q_PROPERTY(qint32 hwnd READ hwnd)
    Q_PROPERTY(qint32 LeftMargin READ LeftMargin WRITE letLeftMargin)
    Q_PROPERTY(QString PasswordChar READ PasswordChar WRITE letPasswordChar)
    Q_PROPERTY(bool Multiline READ Multiline WRITE letMultiline)
    Q_PROPERTY(QString FilterAllow READ FilterAllow WRITE letFilterAllow)
    Q_PROPERTY(qint32 SelStart READ SelStart WRITE letSelStart)
    Q_PROPERTY(qint32 SelLength READ SelLength WRITE letSelLength)
    Q_PROPERTY(qint32 MaxLength READ MaxLength WRITE letMaxLength)
    Q_PROPERTY(QString Text READ Text WRITE letText)
    Q_PROPERTY(QString FilterForbid READ FilterForbid WRITE letFilterForbid)
    Q_PROPERTY(bool Filter READ Filter WRITE letFilter)
    Q_PROPERTY(bool ShowFocus READ ShowFocus WRITE letShowFocus)
    Q_PROPERTY(bool ShowLegendBorder READ ShowLegendBorder WRITE letShowLegendBorder)
    Q_PROPERTY(bool LegendAutoSize READ LegendAutoSize WRITE letLegendAutoSize)
    Q_PROPERTY(bool Locked READ Locked WRITE letLocked)
    Q_PROPERTY(bool Enabled READ Enabled WRITE letEnabled)
    Q_PROPERTY(bool SelectOnFocus READ SelectOnFocus WRITE letSelectOnFocus)
    Q_PROPERTY(LegendAlignmentConstants LegendAlignment READ legendAlignmentEnum WRITE letLegendAlignment)
    Q_PROPERTY(RoundConstants Round READ roundEnum WRITE letRound)
    Q_PROPERTY(quint8 Roundness READ Roundness WRITE letRoundness)
    Q_PROPERTY(LegendTypeConstants LegendType READ legendTypeEnum WRITE letLegendType)
    Q_PROPERTY(ScrollBarConstants ScrollBars READ scrollBarsEnum WRITE letScrollBars)

public:
    enum LegendTypeConstants : qint32 { LegendNone = 0, LegendString = 1, LegendStringV = 2 };
    Q_ENUM(LegendTypeConstants)
    enum RoundConstants : qint32 { RoundNo = 0, RoundAll = 15, RoundTopLeft = 1, RoundBottomLeft = 2, RoundLeftSide = 3,
                          RoundTopRight = 4, RoundBottomRight = 8, RoundRightSide = 12 };
    Q_ENUM(RoundConstants)
    enum CursorConstants : qint32 {
        CursorDefault = 0, CursorAppStarting = 32650, CursorArrow = 32512, CursorHand = 32649, CursorHelp = 32651,
        CursorIBeam = 32513, CursorIcon = 32641, CursorNo = 32648, CursorOfflineHand = 103, CursorSize = 32640,
        CursorSizeAll = 32646, CursorSizeNESW = 32643, CursorSizeNS = 32645, CursorSizeNWSE = 32642,
        CursorSizeWE = 32644, CursorUpArrow = 32516, CursorWait = 32514
    };
    Q_ENUM(CursorConstants)
    enum LegendAlignmentConstants : qint32 { LegendTopLeft = 32, LegendTopCenter = 33, LegendTopRight = 34, LegendMiddleLeft = 36,
                                             LegendMiddleCenter = 37, LegendMiddleRight = 38, LegendBottomLeft = 40,
                                             LegendBottomCenter = 41, LegendBottomRight = 42 };
    Q_ENUM(LegendAlignmentConstants)
    // The host runtime's text alignment and scroll-bar choice.
    enum AlignmentConstants : qint32 { LeftJustify = 0, RightJustify = 1, Center = 2 };
    Q_ENUM(AlignmentConstants)
    enum ScrollBarConstants : qint32 { ScrollNone = 0, ScrollHorizontal = 1, ScrollVertical = 2, ScrollBoth = 3 };
    Q_ENUM(ScrollBarConstants)

    // The enumerated properties as their enumerations, for the meta-object system.
    CursorConstants mousePointerEnum() const { return CursorConstants(MousePointer()); }
    CursorConstants legendMousePointerEnum() const { return CursorConstants(LegendMousePointer()); }
    AlignmentConstants alignmentEnum() const { return AlignmentConstants(Alignment()); }
    LegendAlignmentConstants legendAlignmentEnum() const { return LegendAlignmentConstants(LegendAlignment()); }
    RoundConstants roundEnum() const { return RoundConstants(Round()); }
    LegendTypeConstants legendTypeEnum() const { return LegendTypeConstants(LegendType()); }
    ScrollBarConstants scrollBarsEnum() const { return ScrollBarConstants(ScrollBars()); }

    explicit QorTextBox(QWidget *parent = nullptr);
    ~QorTextBox() override;

    // Line functions. A LineIndex or CharPos of -1 stands for the caret's line or position
    // and is replaced in the caller's variable by what it stood for.
    Q_INVOKABLE bool GotoLine(const QVariant &LineIndex);
    Q_INVOKABLE void SelectText(qint32 Start = 0, qint32 Length = 0);
    Q_INVOKABLE bool Undo();
    bool CanUndo() const;
    QString GetLine(qint32 &LineIndex);
    Q_INVOKABLE QString GetLine();
    qint32 FirstVisibleLine() const;
    qint32 FirstChar(qint32 &LineIndex);
    qint32 LineLength(qint32 &LineIndex, qint32 &CharPos);
    qint32 LineCount() const;
    qint32 LineIndex(qint32 &CharPos);
    Q_INVOKABLE void Paste();
    Q_INVOKABLE void Copy();
    Q_INVOKABLE void Cut();
    Q_INVOKABLE void ScrollToBottom();
    QString OverWord(float X, float Y, qint32 &Start, qint32 &Length);
    Q_INVOKABLE qint32 OverLine(float X, float Y);
    Q_INVOKABLE qint32 OverChar(float X, float Y);
    Q_INVOKABLE void EnsureCaretVisibility();
    // The same line functions for late binding, with the caller's arguments in order (omitted
    // ones at their defaults): what a -1 stood for, and OverWord's Start and Length, are
    // written back into them.
    Q_INVOKABLE QString GetLine(QVariantList &arguments);
    Q_INVOKABLE qint32 FirstChar(QVariantList &arguments);
    Q_INVOKABLE qint32 LineLength(QVariantList &arguments);
    Q_INVOKABLE qint32 LineIndex(QVariantList &arguments);
    Q_INVOKABLE QString OverWord(QVariantList &arguments);

    // The window of the box in use, not the control's own.
    qint32 hwnd() const;

    qint16 TabSize() const;
    void letTabSize(qint16 value);
    qint16 LegendWidth() const;
    void letLegendWidth(qint16 value);
    QFont Font() const;
    void setFont_(const QFont &value);
    QFont LegendFont() const { return font(); }
    void setLegendFont(const QFont &value);
    OleColor ForeColor() const;
    void letForeColor(OleColor value);
    OleColor BackColor() const;
    void letBackColor(OleColor value);
    OleColor LegendForeColor() const { return windowForeColor(); }
    void letLegendForeColor(OleColor value);
    OleColor LegendBackColor() const;
    void letLegendBackColor(OleColor value);
    QString Legend() const;
    void letLegend(const QString &value);
    OleColor FocusForeColor() const;
    void letFocusForeColor(OleColor value);
    OleColor BorderColor() const;
    void letBorderColor(OleColor value);
    qint32 MousePointer() const;
    void letMousePointer(qint32 value);
    QPixmap MouseIcon() const;
    void setMouseIcon(const QPixmap &value);
    QPixmap LegendMouseIcon() const;
    void setLegendMouseIcon(const QPixmap &value);
    qint32 LegendMousePointer() const;
    void letLegendMousePointer(qint32 value);
    qint32 Alignment() const;
    void letAlignment(qint32 value);
    OleColor FocusBackColor() const;
    void letFocusBackColor(OleColor value);
    qint32 LeftMargin() const;
    void letLeftMargin(qint32 value);
    QString PasswordChar() const;
    void letPasswordChar(const QString &value);
    bool Multiline() const;
    void letMultiline(bool value);
    QString FilterAllow() const;
    void letFilterAllow(const QString &value);
    qint32 SelStart() const;
    void letSelStart(qint32 value);
    qint32 SelLength() const;
    void letSelLength(qint32 value);
    qint32 MaxLength() const;
    void letMaxLength(qint32 value);
    QString Text() const;
    void letText(const QString &value);
    QString FilterForbid() const;
    void letFilterForbid(const QString &value);
    bool Filter() const;
    void letFilter(bool value);
    bool ShowFocus() const;
    void letShowFocus(bool value);
    bool ShowLegendBorder() const;
    void letShowLegendBorder(bool value);
    bool LegendAutoSize() const;
    void letLegendAutoSize(bool value);
    bool Locked() const;
    void letLocked(bool value);
    bool Enabled() const;
    void letEnabled(bool value);
    bool SelectOnFocus() const;
    void letSelectOnFocus(bool value);
    qint32 LegendAlignment() const;
    void letLegendAlignment(qint32 value);
    qint32 Round() const;
    void letRound(qint32 value);
    quint8 Roundness() const;
    void letRoundness(quint8 value);
    qint32 LegendType() const;
    void letLegendType(qint32 value);
    qint32 ScrollBars() const;
    void letScrollBars(qint32 value);

    // The inner boxes, for hosts that place tool tips on them and for tests.
    QLineEdit *singleLineBox() const;
    QPlainTextEdit *multiLineBox() const;
    QWidget *activeBox() const;
    // Left edge of the box in use, in pixels; the legend band ends one pixel before it.
    int boxLeft() const;

Q_SIGNALS:
    void Change();
    void ForbidKey(qint16 &KeyAscii);
    void KeyDown(qint16 &KeyCode, qint16 &Shift);
    void KeyUp(qint16 &KeyCode, qint16 &Shift);
    void MouseDown(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseUp(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseMove(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void Click();
    void DblClick();
    void LegendMouseDown(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void LegendMouseUp(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void LegendMouseMove(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void LegendClick();
    void LegendDblClick();
    void LineChange();
    void Paint();
    void KeyPress(qint16 &KeyAscii);

protected:
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(QorPropertyBag &bag) override;
    void UserControl_WriteProperties(QorPropertyBag &bag) override;
    void UserControl_Resize() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

} // namespace QorXp
