#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <typeinfo>
#include <vector>

namespace Labrik {

struct PageBuilder;
class CommandBars;
class FindBar;
class Page;
struct PageShared;
struct SelectTexts;

// The main window: twelve page frames (one shown at a time), each with the page object built
// on it, the command bars, the status bar and the find bar.
class Form1 : public QMainWindow
{
    Q_OBJECT

public:
    // How the pages are built: all in the constructor, or one per buildNextPage() call (the start
    // builds the first of them while the splash window waits, and the others only when they are
    // first needed: a frame shown, a command, the export).
    enum class PageBuild { AtOnce, InSlices };
    explicit Form1(QWidget *parent = nullptr, PageBuild build = PageBuild::AtOnce);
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

    std::unique_ptr<CommandBars> commandBars;
    std::unique_ptr<FindBar> findBar;
    // What the pages share: control arrays across pages and the main window's values.
    std::unique_ptr<PageShared> shared;
    // The 35 SELECT texts of the load step.
    std::unique_ptr<SelectTexts> sql;

    // The twelve frames, in the order the start page and the page switch walk them.
    QList<QWidget *> pageFrames() const;

    // Pages are built when first needed, in their order: asking for a page builds the pages
    // before it that are missing, and asking for every page builds them all. Which pages exist
    // yet is not part of what the window shows, hence const.

    // Every page, one per frame.
    const std::vector<std::unique_ptr<Page>> &pages() const;
    // The pages built so far, in their order; a page not built yet is not on show.
    const std::vector<std::unique_ptr<Page>> &builtPages() const { return m_pages; }
    // The first page that matches (nullptr when none does).
    Page *firstPage(const std::function<bool(const Page &)> &matches) const;
    // The page of a given class (nullptr when there is none).
    template<class P>
    P *page() const
    {
        return static_cast<P *>(firstPage([](const Page &p) { return dynamic_cast<const P *>(&p) != nullptr; }));
    }
    // The page built on a frame (nullptr for anything else).
    Page *pageOn(const QWidget *frame) const;

    // What the start asks of pages that may not be built yet: it is done now on the pages built,
    // and on each other page as soon as it is built, in the order it was asked. A call asked of
    // every page reaches the pages that take it (Page::takesCall); one that hands over a table of
    // the start-up load names it, and reaches only the pages that take that table.
    void forEachPage(const std::function<void(Page &)> &call);
    void forEachPageTaking(int table, const std::function<void(Page &)> &call);
    template<class P>
    void withPage(const std::function<void(P &)> &call)
    {
        ask(&typeid(P), 0, [call](Page &p) { call(static_cast<P &>(p)); });
    }

    // While held, what is asked of pages waits on the pages built too, in its order, until the
    // release: the start shows the main window before filling the lists the load read.
    void holdPageCalls();
    void releasePageCalls();

    // Builds the next page not built yet. False once every page is built. Besides these calls, a
    // page is built when its frame is first shown.
    bool buildNextPage() const;

    // The load step (runs the splash progress, options and the table loads). The lists of the
    // pages not built yet are filled when they are built.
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

    // Asks a call of every page that takes it (`only` null) or of the page of one class.
    void ask(const std::type_info *only, int table, std::function<void(Page &)> call);
    // Gives the built page at `index` the calls it has not taken yet.
    void deliver(size_t index) const;
    void deliverToAll();
    void dropTakenCalls() const;

    // One call asked of the pages, with the class it is for (null: every page) and its table.
    struct PageCall;
    mutable std::vector<std::unique_ptr<Page>> m_pages;
    mutable std::vector<bool (*)(int)> m_takesCall; // of each built page, from its builder
    mutable std::vector<PageBuilder> m_pending;     // in the order they are built
    // What was asked of the pages, by the order it was asked in, kept while a page not built yet
    // will take it or the calls are held: a page built takes the calls kept for it, and each
    // built page holds the number of the next call it has not seen.
    mutable std::map<quint64, PageCall> m_calls;
    mutable quint64 m_nextCall = 0;
    mutable std::vector<quint64> m_taken;
    mutable int m_delivering = 0;
    bool m_holding = false;
};

} // namespace Labrik
