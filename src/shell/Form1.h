#pragma once

#include "calc/CalculationsPage.h"
#include "data/TableWidgets.h"
#include "pages/ElementFrames.h"
#include "pages/FindBar.h"
#include "shell/CommandBars.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QWidget>

namespace Labrik {

// The main window: twelve page frames (one shown at a time), the command bars,
// the status bar and the find bar. Each subsystem places its own controls on the
// frames through the part object it owns (tables, findBar, calc, ...).
class Form1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    // Page frames, named as in the window design.
    QWidget *frmsolv = nullptr;
    QWidget *frmsolution = nullptr;
    QWidget *Frametable = nullptr;
    QWidget *frmbioch = nullptr;
    QWidget *frmana = nullptr;
    QWidget *Frame2 = nullptr;
    QWidget *frmrea = nullptr;
    QWidget *frmpolym = nullptr;
    QWidget *frmelec = nullptr;
    QWidget *frmbiblio = nullptr;
    QWidget *frmdon = nullptr;
    QWidget *frmrech = nullptr;

    QWidget *pageArea = nullptr; // client area below the command bars; frames are its children
    QStatusBar *StatusBar1 = nullptr;
    QLabel *statusPanel1 = nullptr; // first panel: the page name

    // Parts owned by the subsystems.
    CommandBars commandBars;
    TableWidgets tables;
    FindBar findBar;
    ElementFrames elementFrames;
    CalculationsPage calc;

    // Main-window values shared by the subsystems.
    int TableSelector = 0;
    int RowCounter = 0;
    int CurrentElement = 0;
    int FindItemCount = 0;
    int Decimals = 0;
    int NmrPeakTable = 1;

    // The twelve frames, in the order the start page and the page switch walk them.
    QList<QWidget *> pageFrames() const;

    // The load step (runs the splash progress, options and the table loads).
    void Form1_Load();

    // The close request, whatever its origin: unloads every other window first and never
    // cancels, so the main window is always the last window unloaded.
    void Form1_QueryUnload(int &Cancel, int UnloadMode);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createPageFrames();
    void layoutPageFrames();
};

} // namespace Labrik
