/*
 * Keeps the name and command from which statusName and showsOn later answer.
 */
#include "pages/FramePage.h"

namespace Labrik {

FramePage::FramePage(QWidget *frame, PageShared &shared, QString statusName, int command)
    : Page(frame, shared)
    , m_statusName(std::move(statusName))
    , m_command(command)
{
}

} // namespace Labrik
