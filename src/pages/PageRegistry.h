#pragma once

#include <memory>
#include <vector>

class QWidget;

namespace Labrik {

class Page;
struct PageShared;

// The page frames of the main window, by their names in the window design.
struct PageFrames {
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
};

// Builds every page on its frame: the one list of the program's pages.
std::vector<std::unique_ptr<Page>> createPages(const PageFrames &frames, PageShared &shared);

} // namespace Labrik
