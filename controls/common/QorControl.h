#pragma once

#include "QorPropertyBag.h"
#include "QorSite.h"
#include "QorXpGlobal.h"

#include <QImage>
#include <QWidget>

#include <memory>

namespace QorXp {

class IQorSubclasser;

// Base of the library's windowed controls: the lifecycle a container drives, the ambient
// properties through a site, the property-changed notification, and a persistent image
// that every drawing goes to and that the window shows.
class QORXP_EXPORT QorControl : public QWidget
{
    Q_OBJECT

public:
    enum LineMode { PlainLine, Box, FilledBox };
    enum BackStyleConstants : qint32 { Opaque = 1, Transparent = 0 };
    Q_ENUM(BackStyleConstants)
    // The host runtime's check-box state.
    enum CheckBoxConstants : qint32 { Unchecked = 0, Checked = 1, Grayed = 2 };
    Q_ENUM(CheckBoxConstants)

    explicit QorControl(QWidget *parent = nullptr);
    ~QorControl() override;

    // The container's side. A new instance gets InitProperties, a stored one ReadProperties;
    // never both (the second call returns false and does nothing).
    bool InitProperties();
    bool ReadProperties(QorPropertyBag &bag);
    void WriteProperties(QorPropertyBag &bag);

    void setSite(QorSite *site); // not owned; nullptr: the built-in default site
    QorSite &site() const;
    bool userMode() const { return site().userMode(); }

    // The control window's handle: a number never reused while the library is loaded.
    qint32 hwnd() const;

    // The persistent image as drawn, and as shown (alpha 0 where the container shows through).
    const QImage &image() const;
    QImage shownImage() const;
    bool isTransparentWindow() const;

    // The first error met while reading the bag (number 0: none). The value that failed
    // took its default and the control still finished loading.
    QorError lastReadError() const;

    // The character that, pressed with Alt, reaches UserControl_AccessKeyPress (null: none).
    QChar accessKey() const;

    // The subclassing object watching this window (nullptr: none, as in a designer).
    IQorSubclasser *subClasser() const;
    // What the subclassing component reports for this window: mouse moves, the hover after
    // a rest and the leave. The base ignores it; controls with a hover look override it.
    virtual void SubClasser_Msg1(qint32 hwnd, qint32 message, qint32 wParam, qint32 lParam, qint32 p5, qint32 p6, qint32 p7);

    static int liveObjects();

Q_SIGNALS:
    void propertyChanged(const QString &name);

protected:
    virtual void UserControl_InitProperties() {}
    virtual void UserControl_ReadProperties(QorPropertyBag &) {}
    virtual void UserControl_WriteProperties(QorPropertyBag &) {}
    virtual void UserControl_Resize() {}
    virtual void UserControl_Show() {}
    virtual void UserControl_AccessKeyPress() {}

    // Sets the access key anew from a caption (see accessKeyOf).
    void updateAccessKey(const QString &caption);

    void notifyChanged(const QString &name);

    // Typed bag reads. A value that does not convert yields def and is recorded.
    qint32 readLong(QorPropertyBag &bag, const QString &key, qint32 def);
    double readDouble(QorPropertyBag &bag, const QString &key, double def);
    float readSingle(QorPropertyBag &bag, const QString &key, float def);
    OleColor readColor(QorPropertyBag &bag, const QString &key, OleColor def);
    bool readBool(QorPropertyBag &bag, const QString &key, bool def);
    QString readString(QorPropertyBag &bag, const QString &key, const QString &def);
    QFont readFont(QorPropertyBag &bag, const QString &key, const QFont &def);
    // A picture: an image, the bytes of a picture file, or the text form a JSON design keeps
    // ("data:image/png;base64,..."). A missing key or an empty value is no picture.
    QImage readPicture(QorPropertyBag &bag, const QString &key);
    static QVariant colorValue(OleColor c) { return QVariant(qint32(c)); }

    // Called at the end of reading the bag by controls with a hover look: in a running
    // program, creates the subclassing object once, lists this window with it and routes its
    // messages to SubClasser_Msg1. In a designer it does nothing.
    void attachSubclasser();

    // Drawing services of the control window, all in pixels of the client area.
    OleColor windowBackColor() const;
    void setWindowBackColor(OleColor c);
    OleColor windowForeColor() const;
    void setWindowForeColor(OleColor c);
    void Cls();
    void Line(int x1, int y1, int x2, int y2, OleColor colour, LineMode mode = PlainLine);
    void PSet(int x, int y, OleColor colour);
    int TextWidth(const QString &text) const;
    int TextHeight(const QString &text) const;
    void Print(const QString &text); // at currentX/currentY in the window font and fore colour
    double currentX() const;
    double currentY() const;
    void setCurrentPosition(double x, double y);
    QImage &canvas();
    // Window back style transparent: from now on the pixels of the image as it is now that
    // equal maskColour show the container.
    void setTransparentMask(OleColor maskColour);
    void setOpaqueWindow();

    // A control that draws once per batch of changes (not at each change) brings its image up
    // to date here; the image is drawn, shown and read only after it.
    virtual void settleDrawing() {}

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

// Held by the library's objects that are not controls (the tool tips), so that they count
// among the live objects as the controls do.
struct QORXP_EXPORT QorLiveObject {
    QorLiveObject();
    ~QorLiveObject();
    QorLiveObject(const QorLiveObject &) = delete;
    QorLiveObject &operator=(const QorLiveObject &) = delete;
};

// Sets a property by name as late binding does: the exact spelling first, then any case.
// Returns false when the object has no such property or refused the value.
QORXP_EXPORT bool setPropertyByName(QObject *object, const char *name, const QVariant &value);

} // namespace QorXp
