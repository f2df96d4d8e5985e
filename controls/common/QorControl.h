#pragma once

#include "QorPropertyBag.h"
#include "QorSite.h"
#include "QorXpGlobal.h"

#include <QImage>
#include <QWidget>

namespace QorXp {

// Base of the library's windowed controls: the lifecycle a container drives, the ambient
// properties through a site, the property-changed notification, and a persistent image
// that every drawing goes to and that the window shows.
class QORXP_EXPORT QorControl : public QWidget
{
    Q_OBJECT

public:
    enum LineMode { PlainLine, Box, FilledBox };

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
    qint32 hwnd() const { return m_hwnd; }

    // The persistent image as drawn, and as shown (alpha 0 where the container shows through).
    const QImage &image() const { return m_image; }
    QImage shownImage() const;
    bool isTransparentWindow() const { return m_transparent; }

    // The first error met while reading the bag (number 0: none). The value that failed
    // took its default and the control still finished loading.
    QorError lastReadError() const { return m_readError; }

    static int liveObjects();

Q_SIGNALS:
    void propertyChanged(const QString &name);

protected:
    virtual void UserControl_InitProperties() {}
    virtual void UserControl_ReadProperties(QorPropertyBag &) {}
    virtual void UserControl_WriteProperties(QorPropertyBag &) {}
    virtual void UserControl_Resize() {}
    virtual void UserControl_Show() {}

    void notifyChanged(const QString &name);

    // Typed bag reads. A value that does not convert yields def and is recorded.
    qint32 readLong(QorPropertyBag &bag, const QString &key, qint32 def);
    OleColor readColor(QorPropertyBag &bag, const QString &key, OleColor def);
    bool readBool(QorPropertyBag &bag, const QString &key, bool def);
    QString readString(QorPropertyBag &bag, const QString &key, const QString &def);
    QFont readFont(QorPropertyBag &bag, const QString &key, const QFont &def);
    static QVariant colorValue(OleColor c) { return QVariant(qint32(c)); }

    // Drawing services of the control window, all in pixels of the client area.
    OleColor windowBackColor() const { return m_backColor; }
    void setWindowBackColor(OleColor c) { m_backColor = c; }
    OleColor windowForeColor() const { return m_foreColor; }
    void setWindowForeColor(OleColor c) { m_foreColor = c; }
    void Cls();
    void Line(int x1, int y1, int x2, int y2, OleColor colour, LineMode mode = PlainLine);
    void PSet(int x, int y, OleColor colour);
    int TextWidth(const QString &text) const;
    int TextHeight(const QString &text) const;
    void Print(const QString &text); // at CurrentX/CurrentY in the window font and fore colour
    double CurrentX = 0;
    double CurrentY = 0;
    QImage &canvas() { return m_image; }
    // Window back style transparent: from now on the pixels of the image as it is now that
    // equal maskColour show the container.
    void setTransparentMask(OleColor maskColour);
    void setOpaqueWindow();

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void recordReadError(const QString &key);
    void ensureImageSize();

    QorSite *m_site = nullptr;
    qint32 m_hwnd = 0;
    QImage m_image;
    QImage m_maskPicture;
    quint32 m_maskColour = 0;
    bool m_transparent = false;
    bool m_propertiesSet = false;
    OleColor m_backColor = 0x8000000F;
    OleColor m_foreColor = 0x80000012;
    QorError m_readError{0, ""};
};

// Sets a property by name as late binding does: the exact spelling first, then any case.
// Returns false when the object has no such property or refused the value.
QORXP_EXPORT bool setPropertyByName(QObject *object, const char *name, const QVariant &value);

} // namespace QorXp
