#pragma once

#include "QorXpGlobal.h"

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <memory>

class QWidget;

namespace QorXp {

// A tip window for one widget of any host, plain or as a balloon, with a title, an icon
// and colours. The object knows the tip window its last Attach made, which Remove destroys.
// A tip window goes on working over its widget after a new Attach and after the object's end;
// it ends with the widget it serves.
class QORXP_EXPORT QorToolTip : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint32 hwnd READ hwnd)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE letToolTipText)
    Q_PROPERTY(QorToolTip_Icon Icon READ iconEnum WRITE letIcon)
    Q_PROPERTY(QString Title READ Title WRITE letTitle)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE letForeColor)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE letBackColor)

public:
    enum QorToolTip_Icon : qint32 { QTI_None = 0, QTI_Info = 1, QTI_Warning = 2, QTI_Error = 3 };
    Q_ENUM(QorToolTip_Icon)
    // Window styles and tool flags of the tip, as the platform numbers them.
    enum : qint32 { TTS_ALWAYSTIP = 1, TTS_NOPREFIX = 2, TTS_BALLOON = 0x40, TTF_CENTERTIP = 2, TTF_SUBCLASS = 16 };

    // The enumerated properties as their enumerations, for the meta-object system.
    QorToolTip_Icon iconEnum() const { return QorToolTip_Icon(Icon()); }

    explicit QorToolTip(QObject *parent = nullptr);
    ~QorToolTip() override;

    // The library's predeclared instance: hosts call its members without creating one.
    static QorToolTip &global();

    Q_INVOKABLE void Remove();
    qint32 hwnd() const;
    QString ToolTipText() const;
    void letToolTipText(const QString &value);
    qint32 Icon() const;
    void letIcon(qint32 value);
    QString Title() const;
    void letTitle(const QString &value);
    // Title is any value with a text form; one without fails with error 13.
    Q_INVOKABLE void Attach(qint32 hwnd, const QString &toolTipText = QString(), const QVariant &title = QString(), qint32 icon = QTI_None,
                bool balloon = true, bool centered = false);
    // Asks the attached edit box for its own balloon at the caret; other widgets ignore it.
    Q_INVOKABLE void Show();
    OleColor ForeColor() const;
    void letForeColor(OleColor value);
    OleColor BackColor() const;
    void letBackColor(OleColor value);

    // What the tip looks like, for hosts and tests.
    QWidget *tipWindow() const; // nullptr: none alive
    QWidget *editBalloon() const; // the balloon Show put up, while it shows
    qint32 attachedWindow() const;
    struct Look {
        QString title, text;
        qint32 icon = 0;
        quint32 back = 0, fore = 0; // plain colours
        bool balloon = false;
    };
    Look tipLook() const; // what the tip window shows; all empty without one
    qint32 tipStyle() const; // 3, or 0x43 for a balloon
    qint32 toolFlags() const; // 16, or 18 when centred below the widget

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

// A keyed collection of tips: insertion order, 1-based positions, optional keys that are
// unique without regard to case.
class QORXP_EXPORT QorToolTips : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant Count READ Count)
    Q_PROPERTY(QVariantList NewEnum READ NewEnum)

public:
    explicit QorToolTips(QObject *parent = nullptr);
    ~QorToolTips() override;

    static QorToolTips &global();

    // Creates, stores and attaches a tip. A key already present fails with error 457
    // before any window exists.
    Q_INVOKABLE QorToolTip *Add(const QString &key = QString(), qint32 hwnd = 0, const QString &toolTipText = QString(),
                    const QVariant &title = QString(), qint32 icon = QorToolTip::QTI_None, bool balloon = true,
                    bool centered = false);
    // By key (a string) or 1-based position (a number); an absent key fails with error 5,
    // a position outside the entries with error 9.
    Q_INVOKABLE QorToolTip *Item(const QVariant &keyOrPosition) const;
    QVariant Count() const;
    QVariantList NewEnum() const;
    // Takes the entry out; its tip keeps working over its widget and ends with it.
    Q_INVOKABLE void Remove(const QVariant &keyOrPosition);
    // Destroys the tip window of every entry; the entries stay.
    Q_INVOKABLE void Clear();

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

} // namespace QorXp
