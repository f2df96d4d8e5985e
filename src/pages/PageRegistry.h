#pragma once

#include <functional>
#include <memory>
#include <typeinfo>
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
// pages. The builders run in their order; the start runs the first of them between the splash
// window's events and the others once the main window is on screen. Each page joins itself to
// what it shares as it is built. The page's class is known before it is built, so that what is
// asked of a page not built yet can wait for it.
struct PageBuilder {
    const std::type_info *type;
    bool (*takesCall)(int table); // the class's Page::takesCall
    std::function<std::unique_ptr<Page>()> build;
};
std::vector<PageBuilder> pageBuilders(const PageFrames &frames, PageShared &shared);

} // namespace Labrik
