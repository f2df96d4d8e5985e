#pragma once

#include <functional>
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

// One builder per page, each building its page on its frame: the one list of the program's
// pages. The builders run in their order, and connectPages after the last of them; the start
// runs them one at a time between the splash window's events.
using PageBuilder = std::function<std::unique_ptr<Page>()>;
std::vector<PageBuilder> pageBuilders(const PageFrames &frames, PageShared &shared);
// What joins pages once all are built.
void connectPages(const std::vector<std::unique_ptr<Page>> &pages, PageShared &shared);

// Builds every page on its frame at once.
std::vector<std::unique_ptr<Page>> createPages(const PageFrames &frames, PageShared &shared);

} // namespace Labrik
