#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace Labrik {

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
    // builds them while the splash window waits).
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

    // Every page, one per frame.
    const std::vector<std::unique_ptr<Page>> &pages() const { return m_pages; }
    // The page of a given class (nullptr when there is none).
    template<class P>
    P *page() const
    {
        for (const auto &p : m_pages)
            if (auto *typed = dynamic_cast<P *>(p.get()))
                return typed;
        return nullptr;
    }
    // The page built on a frame (nullptr for anything else).
    Page *pageOn(const QWidget *frame) const;

    // Builds the next page not built yet, and what joins the pages after the last one. False once
    // every page is built.
    bool buildNextPage();

    // The load step (runs the splash progress, options and the table loads); builds the pages
    // still missing first.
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

    std::vector<std::unique_ptr<Page>> m_pages;
    std::vector<std::function<std::unique_ptr<Page>()>> m_pagesToBuild; // in order, from the back
};

} // namespace Labrik
