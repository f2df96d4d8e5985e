#pragma once

#include "data/LoadTarget.h"
#include "pages/PageCommands.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <initializer_list>
#include <optional>

class QTreeWidget;
class QWidget;

namespace Labrik {

struct PageShared;

// One page of the main window, built on the frame the shell hands it. The shell knows pages
// only through this interface: it switches them, names them in the status bar, asks them for
// command states, and lets them take the rows of their tables at start-up.
class Page : public LoadTarget
{
public:
    Page(QWidget *frame, PageShared &shared);
    ~Page() override;
    Page(const Page &) = delete;
    Page &operator=(const Page &) = delete;

    QWidget *frame() const { return m_frame; }
    bool isShown() const;

    // The page's name in the status bar; empty for a frame without one.
    virtual QString statusName() const = 0;
    // The start-module number (0..5) that opens this page at start-up; -1 for none.
    virtual int startModule() const { return -1; }

    // Whether the menu or tool-bar command brings this page up.
    virtual bool showsOn(int command) const;
    // True when the command would change nothing: the page is on show in the state it asks for.
    virtual bool alreadyShowing(int command) const;
    // After the command has shown the page and its name: selects what the command names
    // (a tab, a mode).
    virtual void commandShown(int command);
    // The enabled state the page asks of a command while it is on show; nothing when it has no say.
    virtual std::optional<bool> commandState(int command) const;

    // Every page switch, on every page, before the name of the new page is written;
    // `showing` is true on the page coming up.
    virtual void pageSwitched(bool showing);

    // The explanatory tooltips of the page's controls on (true) or off.
    virtual void applyHelpTips(bool on);
    // The lists whose grid lines the options switch.
    virtual QList<QTreeWidget *> gridLineLists() const;

    // By default a page takes no table of the start-up load.
    void addRows(int selector, int run, const QList<QStringList> &rows) override;
    void addItem(int selector, int row, const QString &text) override;
    void tableComplete(int selector) override;

    // Whether the page takes a call asked of every page, known of its class before it is built:
    // `table` is the start-up load's table the call hands over, 0 for a call with none. What is
    // asked of every page reaches only the pages that take it, and is kept for a page not built
    // yet only while that page will take it. A page takes every call with no table and none of
    // the load's tables; a page that takes tables names them (its load handlers see no other).
    static bool takesCall(int table) { return table == 0; }

protected:
    PageShared &shared() const { return m_shared; }
    static bool takesCallOf(int table, std::initializer_list<int> tables)
    {
        return table == 0 || std::find(tables.begin(), tables.end(), table) != tables.end();
    }

private:
    QWidget *m_frame;
    PageShared &m_shared;
};

} // namespace Labrik
