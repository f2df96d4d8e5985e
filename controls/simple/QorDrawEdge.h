#pragma once

#include "QorControl.h"

#include <QLine>

#include <memory>

namespace QorXp {

// Marks a rectangle of its container with a three-dimensional edge. Before Init it shows
// its eight design lines (two per side, following the Edge bits); after Init it becomes
// see-through and paints the requested edge at its own place.
class QORXP_EXPORT QorDrawEdge : public QorControl
{
    Q_OBJECT
    Q_PROPERTY(qint32 hwnd READ hwnd)
    Q_PROPERTY(Edge_Rect Edge READ edgeEnum WRITE letEdge)
    Q_PROPERTY(Edge_Style Style READ styleEnum WRITE letStyle)

public:
    // Side flags and edge kinds, as the type library numbers them.
    enum Edge_Rect : qint32 { BF_RIGHT = 4, BF_TOP = 2, BF_BOTTOM = 8, BF_LEFT = 1, BF_RECT = 15, BF_BOTTOM_TOP = 10 };
    Q_ENUM(Edge_Rect)
    enum Edge_Style : qint32 { EDGE_BUMP = 9, EDGE_ETCHED = 6, EDGE_RAISED = 5, EDGE_SUNKEN = 10 };
    Q_ENUM(Edge_Style)

    // The enumerated properties as their enumerations, for the meta-object system.
    Edge_Rect edgeEnum() const { return Edge_Rect(Edge()); }
    Edge_Style styleEnum() const { return Edge_Style(Style()); }

    explicit QorDrawEdge(QWidget *parent = nullptr);
    ~QorDrawEdge() override;

    qint32 Edge() const;
    void letEdge(qint32 value);
    qint32 Style() const;
    void letStyle(qint32 value);
    Q_INVOKABLE void Init();

    // The design lines by name ("L_Haut(0)" … "L_Bas(1)"): where they run and whether they show.
    struct DesignLine {
        QLine line; // start and end point as placed by the last resize
        bool visible = false;
        bool white = false;
    };
    DesignLine designLine(const QString &name) const;
    bool isInitialised() const;

    // Paints the edge of kind style on the given sides of rect (right and bottom exclusive).
    static void drawEdge(QImage &image, const QRect &rect, qint32 style, qint32 sides);

protected:
    void UserControl_InitProperties() override;
    void UserControl_ReadProperties(QorPropertyBag &bag) override;
    void UserControl_WriteProperties(QorPropertyBag &bag) override;
    void UserControl_Resize() override;

private:
    struct Private;
    const std::unique_ptr<Private> d;
};

} // namespace QorXp
