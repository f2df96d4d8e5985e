#include "QorFrame.h"

#include "QorModuleApi.h"

#include <QRandomGenerator>
#include <QTime>

#include <cmath>

namespace QorXp {

QObject *createQorFrame(QWidget *parent)
{
    return new QorFrame(parent);
}

namespace {
constexpr OleColor kDefaultBorder = 0xEDF2F2;
constexpr OleColor kDefaultBack = 0x8000000F;
constexpr OleColor kDefaultFore = 0x8000000C;
} // namespace

QorFrame::QorFrame(QWidget *parent)
    : QorControl(parent)
{
    setObjectName(QStringLiteral("QorFrame"));
    setWindowBackColor(0xEDF2F2);
    resize(2745 / 15, 1905 / 15);
}

OleColor QorFrame::shade(OleColor colour, double k, double k2) const
{
    qint32 c[3];
    SplitRGB(colour, c[0], c[1], c[2]);
    qint64 out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = std::min<qint64>(255, qint64(std::nearbyint(double(c[i]) * k * k2)));
    return OleColor(out[0] + 256 * out[1] + 65536 * out[2]);
}

void QorFrame::UserControl_Paint()
{
    const int W = width(), H = height();
    Cls();

    // Black is the colour that shows the container, unless the frame itself uses black. An
    // opaque face is one step darker than BackColor while the mask is taken; a face just
    // above black would turn black there and show the container, so that colour is avoided too.
    QRandomGenerator rng(quint32(QTime::currentTime().msecsSinceStartOfDay()));
    quint32 mask = 0;
    const quint32 back = TranslateColor(m_backColor), border = TranslateColor(m_borderColor);
    const quint32 darkFace = m_backStyle == 1 ? ShadeColor(m_backColor, -1, 0) : back;
    while (mask == back || mask == border || mask == darkFace || mask > 0xFFFFFF)
        mask = quint32(std::nearbyint(rng.generateDouble() * 16777216.0));
    m_mask = mask;

    Line(0, 0, W, H, m_backStyle == 1 ? m_backColor : mask, FilledBox);
    if (!m_caption.isEmpty()) {
        Line(3, 19, W, H, shade(m_backColor, 0.9), Box);
        Line(0, 0, W, 18, m_borderColor, FilledBox);
        Line(2, 18, W - 3, H - 3, shade(m_borderColor, 0.6), Box);
        Line(1, 17, W - 2, H - 2, shade(m_borderColor, 0.94), Box);
        Line(0, 16, W, 16, shade(m_borderColor, 0.98));
    } else {
        Line(3, 3, W, H, shade(m_backColor, 1.1, 0.9), Box);
        Line(2, 2, W - 3, H - 3, shade(m_borderColor, 0.6), Box);
        Line(1, 1, W - 2, H - 2, shade(m_borderColor, 0.94), Box);
    }
    Line(0, 0, W - 1, H - 1, m_borderColor, Box);
    const OleColor highlight = shade(m_borderColor, 1.3);
    Line(2, 0, W - 3, 0, highlight);
    Line(W - 1, 2, W - 1, H - 3, highlight);
    const int corners[12][2] = {{0, 0},         {1, 0},         {0, 1},         {0, H - 1},     {1, H - 1},     {0, H - 2},
                                {W - 1, H - 1}, {W - 2, H - 1}, {W - 1, H - 2}, {W - 1, 0},     {W - 2, 0},     {W - 1, 1}};
    for (const auto &p : corners)
        PSet(p[0], p[1], mask);

    if (m_backStyle == 1) {
        const int top = m_caption.isEmpty() ? 4 : 20;
        Line(4, top, W - 4, H - 4, ShadeColor(m_backColor, -1, 0), FilledBox);
        setTransparentMask(mask);
        Line(4, top, W - 4, H - 4, m_backColor, FilledBox);
    } else {
        setTransparentMask(mask);
    }
    if (!m_caption.isEmpty()) {
        CurrentX = 4;
        CurrentY = (18 - TextHeight(m_caption)) / 2.0;
        Print(m_caption);
    }
    update();
}

void QorFrame::letForeColor(OleColor value)
{
    setWindowForeColor(value);
    notifyChanged(QStringLiteral("ForeColor"));
    UserControl_Paint();
}

void QorFrame::letBorderColor(OleColor value)
{
    m_borderColor = value;
    notifyChanged(QStringLiteral("BorderColor"));
    UserControl_Paint();
}

void QorFrame::letBackColor(OleColor value)
{
    m_backColor = value;
    notifyChanged(QStringLiteral("BackColor"));
    UserControl_Paint();
}

void QorFrame::letBackStyle(qint32 value)
{
    m_backStyle = value;
    notifyChanged(QStringLiteral("BackStyle"));
    UserControl_Paint();
}

void QorFrame::letCaption(const QString &value)
{
    m_caption = value;
    UserControl_Paint();
    notifyChanged(QStringLiteral("Caption"));
}

void QorFrame::letEnabled(bool value)
{
    if (userMode() && m_isShown) {
        // A child that refuses the value is skipped.
        QWidget::setEnabled(value);
        for (QObject *child : children()) {
            if (child->isWidgetType())
                setPropertyByName(child, "Enabled", value);
        }
    }
    m_enabled = value;
    notifyChanged(QStringLiteral("Enabled"));
}

void QorFrame::UserControl_InitProperties()
{
    letBorderColor(kDefaultBorder);
    letBackColor(kDefaultBack);
    letForeColor(kDefaultFore);
    letCaption(site().displayName(this));
    letEnabled(true);
    letBackStyle(1);
}

void QorFrame::UserControl_ReadProperties(QorPropertyBag &bag)
{
    letBorderColor(readColor(bag, QStringLiteral("BorderColor"), kDefaultBorder));
    letBackColor(readColor(bag, QStringLiteral("BackColor"), kDefaultBack));
    letForeColor(readColor(bag, QStringLiteral("ForeColor"), kDefaultFore));
    letCaption(readString(bag, QStringLiteral("Caption"), site().displayName(this)));
    letBackStyle(readLong(bag, QStringLiteral("BackStyle"), 1));
    letEnabled(readBool(bag, QStringLiteral("Enabled"), true));
}

void QorFrame::UserControl_WriteProperties(QorPropertyBag &bag)
{
    bag.WriteProperty(QStringLiteral("BorderColor"), colorValue(m_borderColor), colorValue(kDefaultBorder));
    bag.WriteProperty(QStringLiteral("BackColor"), colorValue(m_backColor), colorValue(kDefaultBack));
    bag.WriteProperty(QStringLiteral("ForeColor"), colorValue(ForeColor()), colorValue(kDefaultFore));
    bag.WriteProperty(QStringLiteral("Caption"), m_caption, site().displayName(this));
    bag.WriteProperty(QStringLiteral("Enabled"), m_enabled, true);
    bag.WriteProperty(QStringLiteral("BackStyle"), m_backStyle, 1);
}

void QorFrame::UserControl_Resize()
{
    UserControl_Paint();
}

void QorFrame::UserControl_Show()
{
    m_isShown = true;
    letEnabled(m_enabled);
}

} // namespace QorXp
