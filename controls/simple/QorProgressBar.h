#pragma once

#include "QorControl.h"

#include <memory>

namespace QorXp {

// The progress indicator: a bar filling in one of four directions, smooth or in blocks, or
// a round dial whose sector grows from a start angle, with a caption built from a template.
// Min, Max and Value repair each other in their lets so that Min < Max and
// Min <= Value <= Max always hold afterwards.
class QORXP_EXPORT QorProgressBar : public QorControl
{
    Q_OBJECT
    Q_PROPERTY(bool UseCaptionColor READ UseCaptionColor WRITE letUseCaptionColor)
    Q_PROPERTY(qint32 CaptionOffsetY READ CaptionOffsetY WRITE letCaptionOffsetY)
    Q_PROPERTY(qint32 CaptionOffsetX READ CaptionOffsetX WRITE letCaptionOffsetX)
    Q_PROPERTY(quint32 CaptionColor READ CaptionColor WRITE letCaptionColor)
    Q_PROPERTY(QorProgressType ProgressType READ progressTypeEnum WRITE letProgressType)
    Q_PROPERTY(QorDirection Direction READ directionEnum WRITE letDirection)
    Q_PROPERTY(QorProgressCaptionAlignment CaptionAlignment READ captionAlignmentEnum WRITE letCaptionAlignment)
    Q_PROPERTY(bool ShowCaption READ ShowCaption WRITE letShowCaption)
    Q_PROPERTY(bool SmoothScrolling READ SmoothScrolling WRITE letSmoothScrolling)
    Q_PROPERTY(quint32 BarColor READ BarColor WRITE letBarColor)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE letBackColor)
    Q_PROPERTY(qint32 StartAngle READ StartAngle WRITE letStartAngle)
    Q_PROPERTY(qint32 hwnd READ hwnd)
    Q_PROPERTY(double Value READ Value WRITE setValue USER true)
    Q_PROPERTY(QFont Font READ Font WRITE setFont_)
    Q_PROPERTY(double Max READ Max WRITE setMax)
    Q_PROPERTY(QorProgressCaption CaptionType READ captionTypeEnum WRITE letCaptionType)
    Q_PROPERTY(double Min READ Min WRITE setMin)
    Q_PROPERTY(bool UseDefaultProperties READ UseDefaultProperties WRITE letUseDefaultProperties)
    Q_PROPERTY(QString CaptionMask READ CaptionMask WRITE letCaptionMask)
    Q_PROPERTY(QString Caption READ Caption)

public:
    enum QorProgressType : qint32 { TypeBar = 0, TypeRound = 1 };
    Q_ENUM(QorProgressType)
    enum QorDirection : qint32 { DirectionRight = 0, DirectionLeft = 1, DirectionUp = 2, DirectionDown = 3, ClockWise = 4, CounterClockWise = 5 };
    Q_ENUM(QorDirection)
    enum QorProgressCaption : qint32 { PercentInt = 0, PercentDec = 1, ValueOnly = 2, Steps = 3 };
    Q_ENUM(QorProgressCaption)
    // Single-line text flags: horizontal 0 left, 1 centre, 2 right; vertical 0 top, 4 middle, 8 bottom.
    enum QorProgressCaptionAlignment : qint32 { TopLeft = 32, TopCenter = 33, TopRight = 34, MiddleLeft = 36, MiddleCenter = 37,
                                                MiddleRight = 38, BottomLeft = 40, BottomCenter = 41, BottomRight = 42 };
    Q_ENUM(QorProgressCaptionAlignment)

    // The enumerated properties as their enumerations, for the meta-object system.
    QorProgressType progressTypeEnum() const { return QorProgressType(ProgressType()); }
    QorDirection directionEnum() const { return QorDirection(Direction()); }
    QorProgressCaptionAlignment captionAlignmentEnum() const { return QorProgressCaptionAlignment(CaptionAlignment()); }
    QorProgressCaption captionTypeEnum() const { return QorProgressCaption(CaptionType()); }

    explicit QorProgressBar(QWidget *parent = nullptr);
    ~QorProgressBar() override;

    bool UseCaptionColor() const;
    void letUseCaptionColor(bool value);
    qint32 CaptionOffsetY() const;
    void letCaptionOffsetY(qint32 value);
    qint32 CaptionOffsetX() const;
    void letCaptionOffsetX(qint32 value);
    OleColor CaptionColor() const;
    void letCaptionColor(OleColor value); // also turns UseCaptionColor on
    qint32 ProgressType() const;
    void letProgressType(qint32 value);
    qint32 Direction() const;
    void letDirection(qint32 value);
    qint32 CaptionAlignment() const;
    void letCaptionAlignment(qint32 value);
    bool ShowCaption() const;
    void letShowCaption(bool value);
    bool SmoothScrolling() const;
    void letSmoothScrolling(bool value);
    OleColor BarColor() const;
    void letBarColor(OleColor value);
    OleColor BackColor() const;
    void letBackColor(OleColor value);
    qint32 StartAngle() const;
    // Kept within a turn (the remainder of a division by 360, with the sign of the value).
    void letStartAngle(qint32 value);
    QFont Font() const { return font(); }
    void setFont_(const QFont &value);
    QString CaptionMask() const;
    void letCaptionMask(const QString &value);
    qint32 CaptionType() const;
    void letCaptionType(qint32 value);
    bool UseDefaultProperties() const { return false; }
    void letUseDefaultProperties(bool value);

    double Value() const;
    double Max() const;
    double Min() const;
    // The lets leave the value they applied in the caller's variable; a NaN Value takes Min.
    Q_INVOKABLE void letValue(double &value);
    Q_INVOKABLE void letMax(double &value);
    Q_INVOKABLE void letMin(double &value);
    void setValue(double value) { letValue(value); }
    void setMax(double value) { letMax(value); }
    void setMin(double value) { letMin(value); }

    // The caption as the template and CaptionType make it now.
    QString Caption();

    Q_INVOKABLE void Refresh();
    Q_INVOKABLE void Inc();
    Q_INVOKABLE void Inc(double &step);
    Q_INVOKABLE void Dec();
    Q_INVOKABLE void Dec(double &step);
    Q_INVOKABLE void Reset();
    Q_INVOKABLE void Complete();

    // What the drawing follows, for hosts and tests.
    // The filled share of the range, always within 0..1.
    double share() const;
    // The caption the last drawing used.
    QString captionText() const;
    // How often the background and bar templates were built.
    int bufferBuilds() const;
    // Length of one block of the block fill for the current size and Direction.
    int blockSize() const;

Q_SIGNALS:
    void Change(double &Value);
    // The events named Complete and Reset; the names are taken by the methods.
    void CompleteEvent();
    void ResetEvent();

protected:
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(QorPropertyBag &bag) override;
    void UserControl_WriteProperties(QorPropertyBag &bag) override;
    void UserControl_Resize() override;
    void UserControl_Show() override;

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

} // namespace QorXp
