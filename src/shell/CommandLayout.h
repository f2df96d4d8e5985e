#pragma once

#include <QList>
#include <QString>

// Registers the compiled-in layout and icons (the core library is static, so its
// resources are not registered until something asks for them).
void labrikInitCommandBarResources();

namespace Labrik {

// The command-bar layout: menus, submenus and tool bars with their items, read from
// our plain-text layout file. Each line holds one entry:
//
//   # a comment                     (blank lines are ignored too)
//   theme <n>                       the look used when the options choose none (0, 1, 2, 3, 5 or 6)
//   menu "<caption>"                opens a menu of the menu bar; closed by `end`
//   submenu "<caption>"             opens a submenu inside a menu; closed by `end`
//   toolbar "<name>"                opens a tool bar; closed by `end`
//   item <id> "<caption>" [icon=<name>] [key=<shortcut>]
//   separator
//   end
//
// Captions use & for the access key and "" for a quote inside the quotes.
struct CommandLayoutEntry {
    enum Kind { Item, Separator, Submenu };
    Kind kind = Item;
    int id = 0;
    QString caption;
    QString icon;
    QString shortcut;
    QList<CommandLayoutEntry> children; // submenu entries
};

struct CommandLayoutBar {
    enum Kind { Menu, ToolBar };
    Kind kind = Menu;
    QString caption;
    QList<CommandLayoutEntry> entries;
};

struct CommandLayout {
    int theme = -1; // -1: the file names no look
    QList<CommandLayoutBar> bars;

    // Every command id the layout binds, in file order, each once.
    QList<int> commandIds() const;
};

// Parses layout text; on a fault returns false and names the line in `error`.
bool parseCommandLayout(const QString &text, CommandLayout *layout, QString *error);

// Reads and parses a layout file (UTF-8); false with the reason when it is missing,
// unreadable or damaged.
bool readCommandLayoutFile(const QString &path, CommandLayout *layout, QString *error);

// The layout compiled into the program, used when the file cannot be used.
CommandLayout builtInCommandLayout();

// The theme numbers the looks answer to.
bool isCommandBarTheme(int theme);

} // namespace Labrik
