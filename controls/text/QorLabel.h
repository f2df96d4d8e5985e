#pragma once

#include "QorControl.h"
#include "QorMarkup.h"

#include <memory>

namespace QorXp {

// The mark-up label: renders its Caption (see QorMarkup) on its image, can size itself to the
// text, lets the container show through where it has not drawn, and reports clicks on links.
class QORXP_EXPORT QorLabel : public QorControl
{
    Q_OBJECT
    Q_PROPERTY(qint32 hdc READ hdc)
    Q_PROPERTY(qint32 hwnd READ hwnd)
    Q_PROPERTY(QorXp::QorControl::BackStyleConstants BackStyle READ backStyleEnum WRITE letBackStyle)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE letAutoSize)
    Q_PROPERTY(AppearanceConstants Appearance READ appearanceEnum WRITE letAppearance)
    Q_PROPERTY(BorderStyleConstants BorderStyle READ borderStyleEnum WRITE letBorderStyle)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE letForeColor)
    Q_PROPERTY(QString Caption READ Caption WRITE letCaption)
    Q_PROPERTY(QFont Font READ Font WRITE setFont_)
    Q_PROPERTY(QString Text READ Text WRITE letText)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE letBackColor)

public:
    enum AppearanceConstants : qint32 { Appearance3D = 1, AppearanceFlat = 0 };
    Q_ENUM(AppearanceConstants)
    enum BorderStyleConstants : qint32 { FixedSingle = 1, BorderNone = 0 };
    Q_ENUM(BorderStyleConstants)
    // The enumerated properties as their enumerations, for the meta-object system.
    BackStyleConstants backStyleEnum() const { return BackStyleConstants(BackStyle()); }
    AppearanceConstants appearanceEnum() const { return AppearanceConstants(Appearance()); }
    BorderStyleConstants borderStyleEnum() const { return BorderStyleConstants(BorderStyle()); }

    explicit QorLabel(QWidget *parent = nullptr);
    ~QorLabel() override;

    // A number naming the label's image, distinct from its window handle.
    qint32 hdc() const;
    qint32 BackStyle() const;
    void letBackStyle(qint32 value);
    bool AutoSize() const;
    void letAutoSize(bool value);
    qint32 Appearance() const; // 1 three-dimensional, 0 flat
    void letAppearance(qint32 value);
    qint32 BorderStyle() const; // 1 single line, 0 none
    void letBorderStyle(qint32 value);
    OleColor ForeColor() const { return windowForeColor(); }
    void letForeColor(OleColor value);
    QString Caption() const;
    void letCaption(const QString &value);
    QFont Font() const { return font(); }
    void setFont_(const QFont &value);
    // The plain text of the last rendering; the let replaces Caption without raising Change.
    QString Text() const;
    void letText(const QString &value);
    OleColor BackColor() const; // as given; the window draws its translation
    void letBackColor(OleColor value);

    Q_INVOKABLE void Refresh(bool Clear = true);

    // The last rendering, for hosts and tests.
    const QorMarkupLayout &markupLayout() const;
    bool isReady() const;

Q_SIGNALS:
    void Change();
    void MouseDown(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseUp(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void MouseMove(qint16 &Button, qint16 &Shift, float &X, float &Y);
    void Click();
    void DblClick();
    void LinkClick(QString &LinkName);

protected:
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(QorPropertyBag &bag) override;
    void UserControl_WriteProperties(QorPropertyBag &bag) override;
    void UserControl_Resize() override;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

} // namespace QorXp
