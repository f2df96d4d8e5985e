#pragma once

#include "shell/OwnedDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStringList>

#include <functional>

namespace Labrik {

// The tips and the draw of the tip window, apart from any widget.
class TipDraw
{
public:
    explicit TipDraw(quint32 seed);

    // Reads one tip per line (every line, empty ones included). False when the path is empty
    // or there is no file to read.
    bool LoadTips(const QString &path);
    void setTips(const QStringList &tips) { TipList = tips; }

    // Draws a position from 1 to the number of tips, other than the one shown before when there
    // are two tips or more. Always ends: one tip gives that tip, no tip leaves the position at 0.
    void DoNextTip();
    // The tip at the current position, or nothing when there is no tip to show.
    std::optional<QString> currentTip() const;

    QStringList TipList;
    int CurrentTipIndex = 0;
    int PreviousTipIndex = 0;

private:
    QRandomGenerator m_random;
};

// The per-user switch that can keep the tip window from ever showing (1 unless set otherwise;
// a value that is not a number counts as 1).
int showTipsAtStartup();

// The tip of the day, shown at start-up while the main window waits disabled.
class frmTip : public OwnedDialog
{
    Q_OBJECT

public:
    // `owner` is enabled again when the window closes (while it still exists).
    explicit frmTip(QWidget *owner, quint32 seed = QRandomGenerator::global()->generate());

    // The load step; returns false when the per-user switch closed the window at once.
    bool Form_Load(const QString &tipsPath);

    void cmdNextTip_Click();
    void cmdOK_Click();
    void chkLoadTipsAtStartup_Click();

    static QString missingFileText();

    QWidget *Picture1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblTipText = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdNextTip = nullptr;
    QCheckBox *chkLoadTipsAtStartup = nullptr;

    TipDraw tips;

protected:
    // Escape is the window's cancel key and acts as OK.
    void escapePressed() override { cmdOK_Click(); }

private:
    void DisplayCurrentTip();
};

// Start-up: disables the main window and shows the tip window over it (not modal).
void ShowTipOfTheDay(QWidget *mainWindow, const QString &tipsPath);

} // namespace Labrik
