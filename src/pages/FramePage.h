#pragma once

#include "pages/Page.h"

namespace Labrik {

// A page frame with nothing of its own on it yet: its name and the command that shows it.
class FramePage : public Page
{
public:
    FramePage(QWidget *frame, PageShared &shared, QString statusName, int command);

    QString statusName() const override { return m_statusName; }
    bool showsOn(int command) const override { return m_command != 0 && command == m_command; }
    // With no control of its own, nothing asked of every page changes it.
    static bool takesCall(int) { return false; }

private:
    QString m_statusName;
    int m_command;
};

} // namespace Labrik
