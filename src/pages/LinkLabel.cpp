/*
 * Makes a QLabel act as a link: an event filter runs a callback when the left button is released
 * inside the label, and a system colour is converted for link text.
 */
#include "pages/LinkLabel.h"

#include <QorModuleApi.h>

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

namespace Labrik {

namespace {
class ClickFilter : public QObject
{
public:
    // The label is the filter's parent, so the filter is deleted with it.
    ClickFilter(QLabel *label, std::function<void()> onClick)
        : QObject(label)
        , m_label(label)
        , m_onClick(std::move(onClick))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_label && event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // A press that slides off the label before release is no click.
            if (mouse->button() == Qt::LeftButton && m_label->rect().contains(mouse->position().toPoint())) {
                m_onClick();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel *m_label;
    std::function<void()> m_onClick;
};
} // namespace

QColor linkColour()
{
    const quint32 c = QorXp::systemColor(2); // active title bar, 0x00BBGGRR
    // Red is the lowest byte: 0x00C56A31 gives red 0x31, green 0x6A, blue 0xC5.
    return QColor(int(c & 255), int((c >> 8) & 255), int((c >> 16) & 255));
}

void makeClickable(QLabel *label, std::function<void()> onClick)
{
    label->setCursor(Qt::PointingHandCursor);
    // After a second call, the newer filter runs first and consumes the click.
    label->installEventFilter(new ClickFilter(label, std::move(onClick)));
}

} // namespace Labrik
