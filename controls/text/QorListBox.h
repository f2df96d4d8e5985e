#pragma once

#include "QorControl.h"
#include "QorRepeatProbe.h"

#include <QPixmap>
#include <QVariantList>

#include <memory>

namespace QorXp {

// The owner-drawn list: a title band above a column of text items, its own vertical scroll
// bar, single or multiple selection, and a file-list mode that fills the items from a folder.
// Everything drawn goes to the persistent image; the static part (backgrounds, title,
// scroll-bar frame, border) is kept in a back buffer so that selecting and scrolling only
// redraw the items, the highlight and the thumb.
class QORXP_EXPORT QorListBox : public QorControl
{
    Q_OBJECT
    Q_PROPERTY(qint32 hwnd READ hwnd)
    Q_PROPERTY(qint16 ListCount READ ListCount)
    Q_PROPERTY(quint32 TitleForeColor READ TitleForeColor WRITE letTitleForeColor)
    Q_PROPERTY(quint32 TitleBackColor READ TitleBackColor WRITE letTitleBackColor)
    Q_PROPERTY(TitleBackModeConstants TitleBackMode READ titleBackModeEnum WRITE setTitleBackMode)
    Q_PROPERTY(quint32 BorderColor READ BorderColor WRITE letBorderColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE letForeColor)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE letBackColor)
    Q_PROPERTY(quint32 MaskColor READ MaskColor WRITE letMaskColor)
    Q_PROPERTY(QString Caption READ Caption WRITE letCaption)
    Q_PROPERTY(bool HandPointer READ HandPointer WRITE letHandPointer)
    Q_PROPERTY(QFont Font READ Font WRITE setFont_)
    Q_PROPERTY(bool UseMask READ UseMask WRITE letUseMask)
    Q_PROPERTY(bool MultiSelect READ MultiSelect WRITE letMultiSelect)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE letAutoSize)
    Q_PROPERTY(bool Round READ Round WRITE letRound)
    Q_PROPERTY(QPixmap Icon READ Icon WRITE setIcon)
    Q_PROPERTY(QString Path READ Path WRITE letPath)
    Q_PROPERTY(QString Pattern READ Pattern WRITE letPattern)
    Q_PROPERTY(ListModeConstants ListMode READ listModeEnum WRITE letListMode)
    Q_PROPERTY(qint16 ListIndex READ ListIndex WRITE setListIndex)
    Q_PROPERTY(QString Text READ Text)
    Q_PROPERTY(bool Enabled READ Enabled WRITE letEnabled)

public:
    enum ListModeConstants : qint32 { ListBox = 0, FileList = 1 };
    Q_ENUM(ListModeConstants)
    enum TitleBackModeConstants : qint32 { BackGradient = 0, BackSolid = 1, BackNone = 2 };
    Q_ENUM(TitleBackModeConstants)

    // The enumerated properties as their enumerations, for the meta-object system.
    TitleBackModeConstants titleBackModeEnum() const { return TitleBackModeConstants(TitleBackMode()); }
    ListModeConstants listModeEnum() const { return ListModeConstants(ListMode()); }

    explicit QorListBox(QWidget *parent = nullptr);
    ~QorListBox() override;

    // Items. Index arguments are numbers (a fraction rounds half to even); the gets and lets
    // of List and Selected ignore an index outside the items.
    Q_INVOKABLE QString List(const QVariant &Index) const;
    Q_INVOKABLE void letList(const QVariant &Index, const QString &value);
    Q_INVOKABLE bool Selected(const QVariant &Index) const;
    Q_INVOKABLE void letSelected(const QVariant &Index, bool value);
    // Appends each argument as an item. An argument without a text form, or a full list,
    // throws QorError; the items added before it stay.
    Q_INVOKABLE void AddItem(const QVariantList &items);
    void AddItem(const QVariant &new_Item) { AddItem(QVariantList{new_Item}); }
    // Throws QorError 9 for an index outside the items.
    Q_INVOKABLE void RemoveItem(const QVariant &Index);
    Q_INVOKABLE void Clear();
    Q_INVOKABLE void SelectAll();
    Q_INVOKABLE void SelectInvert();
    qint16 ListCount() const;
    qint16 ListIndex() const;
    // Limits the value to the items (-1: none) and leaves the limited value in the argument.
    Q_INVOKABLE void letListIndex(qint16 &value);
    void setListIndex(qint16 value) { letListIndex(value); }
    // The current item's text; throws QorError 9 when there is none.
    QString Text() const;

    OleColor TitleForeColor() const;
    void letTitleForeColor(OleColor value);
    OleColor TitleBackColor() const;
    void letTitleBackColor(OleColor value);
    qint32 TitleBackMode() const;
    Q_INVOKABLE void letTitleBackMode(qint32 &value);
    void setTitleBackMode(qint32 value) { letTitleBackMode(value); }
    OleColor BorderColor() const;
    void letBorderColor(OleColor value);
    OleColor ForeColor() const;
    void letForeColor(OleColor value);
    OleColor BackColor() const;
    void letBackColor(OleColor value);
    OleColor MaskColor() const;
    void letMaskColor(OleColor value);
    QString Caption() const;
    void letCaption(const QString &value);
    bool HandPointer() const;
    void letHandPointer(bool value);
    QFont Font() const;
    void setFont_(const QFont &value);
    bool UseMask() const;
    void letUseMask(bool value);
    bool MultiSelect() const;
    void letMultiSelect(bool value);
    bool AutoSize() const;
    void letAutoSize(bool value);
    bool Round() const;
    void letRound(bool value);
    QPixmap Icon() const;
    void setIcon(const QPixmap &value);
    // The folder always ends with a separator. In file-list mode the lets refill the items;
    // a folder that cannot be read throws QorError after the value is stored.
    QString Path() const;
    void letPath(const QString &value);
    QString Pattern() const;
    void letPattern(const QString &value);
    qint32 ListMode() const;
    void letListMode(qint32 value);
    bool Enabled() const;
    void letEnabled(bool value);

    // Layout and scroll state as last computed and drawn, for hosts and tests.
    int titleHeight() const;
    int rowHeight() const;
    int topRow() const;
    int rowsShown() const;
    bool scrollBarShown() const;
    QRect upArrowRect() const; // left, top, right, bottom as stored (right and bottom outside)
    QRect downArrowRect() const;
    QRect thumbRect() const;
    bool isDragging() const;
    bool upArrowPressed() const;
    bool downArrowPressed() const;
    int staticPartDrawings() const; // full repaints so far

    // The repeat timer of the built-in scroll bar: whether it runs, and one tick of it.
    bool isRepeatTimerActive() const;
    void repeatTimerTick();
    void setRepeatProbe(const QorRepeatProbe &probe);

Q_SIGNALS:
    void KeyDown(qint16 &KeyCode, qint16 &Shift);
    void KeyUp(qint16 &KeyCode, qint16 &Shift);
    void KeyPress(qint16 &KeyAscii);
    void MouseDown(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseUp(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseMove(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void ClickOnItem(qint16 &Button, qint16 &Shift, float &X, float &Y, qint16 &Item, QString &ItemText);
    void Click();
    void DblClick();

protected:
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(QorPropertyBag &bag) override;
    void UserControl_WriteProperties(QorPropertyBag &bag) override;
    void UserControl_Resize() override;
    void UserControl_Show() override;
    void settleDrawing() override;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

} // namespace QorXp
