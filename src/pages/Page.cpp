/*
 * Supplies the neutral answers a page inherits: no command is its own, and rows or tips are
 * ignored.
 */
#include "pages/Page.h"

#include <QWidget>

namespace Labrik {

Page::Page(QWidget *frame, PageShared &shared)
    : m_frame(frame)
    , m_shared(shared)
{
}

Page::~Page() = default;

bool Page::isShown() const
{
    // Reads the frame's own hidden state, so a window that is itself out of sight does not change
    // the answer.
    return m_frame && !m_frame->isHidden();
}

bool Page::showsOn(int) const
{
    return false;
}

bool Page::alreadyShowing(int) const
{
    return false;
}

void Page::commandShown(int)
{
}

std::optional<bool> Page::commandState(int) const
{
    return std::nullopt;
}

void Page::pageSwitched(bool)
{
}

void Page::applyHelpTips(bool)
{
}

QList<QTreeWidget *> Page::gridLineLists() const
{
    return {};
}

void Page::addRows(int, int, const QList<QStringList> &)
{
}

void Page::addItem(int, int, const QString &)
{
}

void Page::tableComplete(int)
{
}

} // namespace Labrik
