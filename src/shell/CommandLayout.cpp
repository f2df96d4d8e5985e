/*
 * Turns the text of a command-bar layout into a CommandLayout tree. A file is checked for size,
 * read, decoded as UTF-8 and handed to parseCommandLayout, which splits one line at a time into
 * words and feeds them to a Parser. The Parser keeps the open blocks on a stack and stops at the
 * first fault. The caller's layout is assigned after the whole text has passed, so a rejected file
 * leaves it unchanged. The compiled-in layout goes through the same parser, once its resource is
 * registered.
 */
#include "shell/CommandLayout.h"

#include "files/ReadFile.h"

#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

namespace Labrik {

namespace {
constexpr qint64 MaxLayoutBytes = 256 * 1024;
// Far above any real layout; a file beyond them is damaged or hostile, and every bar and menu
// built from it costs memory, time and stack.
constexpr int MaxLayoutBars = 64;
// Counts submenus below a menu, not the menu itself: eight may be open inside one another and the
// ninth is refused.
constexpr int MaxLayoutDepth = 8;
constexpr int MaxLayoutEntries = 4096;

// Splits a line into words; a quoted word keeps its blanks and "" stands for one quote.
bool tokenize(const QString &line, QStringList *words, QString *error)
{
    words->clear();
    int i = 0;
    const int n = line.size();
    while (i < n) {
        while (i < n && line.at(i).isSpace())
            ++i;
        if (i >= n)
            break;
        QString word;
        // Quotes count only at the start of a word. "Say ""Hi""" gives the single word Say "Hi",
        // while icon="x" stays one bare word with its quotes in it. An option holding blanks
        // therefore needs the quotes around the whole option.
        if (line.at(i) == QLatin1Char('"')) {
            ++i;
            bool closed = false;
            while (i < n) {
                if (line.at(i) == QLatin1Char('"')) {
                    if (i + 1 < n && line.at(i + 1) == QLatin1Char('"')) {
                        word += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                word += line.at(i++);
            }
            if (!closed) {
                *error = QStringLiteral("unclosed quote");
                return false;
            }
            // "File"x is refused here rather than read as two words, so a forgotten blank or an
            // undoubled quote inside a caption is reported.
            if (i < n && !line.at(i).isSpace()) {
                *error = QStringLiteral("text runs on after a closing quote");
                return false;
            }
        } else {
            while (i < n && !line.at(i).isSpace())
                word += line.at(i++);
        }
        words->append(word);
    }
    return true;
}

struct Parser {
    CommandLayout layout;
    // Open blocks: the bar being filled, then the submenus inside it.
    CommandLayoutBar *bar = nullptr;
    // These point into lists owned by layout, and an append to a list can move its elements. They
    // stay valid because only the innermost open list grows: a parent gets nothing new while its
    // last submenu is open, and no bar is added while another is open. Keep that rule when adding
    // entry kinds.
    QList<QList<CommandLayoutEntry> *> stack;
    // Shortcuts of the whole layout, so a key used in a menu cannot be given again in a tool bar.
    QSet<QString> shortcuts;
    int entries = 0; // items, submenus and separators so far
    QString error;

    // The list that receives the next entry, or nullptr between blocks.
    QList<CommandLayoutEntry> *target() { return stack.isEmpty() ? nullptr : stack.last(); }

    bool fail(const QString &why)
    {
        error = why;
        return false;
    }

    bool openBar(CommandLayoutBar::Kind kind, const QStringList &w)
    {
        if (bar)
            return fail(QStringLiteral("\"%1\" inside another block").arg(w.at(0)));
        if (layout.bars.size() >= MaxLayoutBars)
            return fail(QStringLiteral("more than %1 bars").arg(MaxLayoutBars));
        if (w.size() != 2 || w.at(1).trimmed().isEmpty())
            return fail(QStringLiteral("\"%1\" needs one caption").arg(w.at(0)));
        CommandLayoutBar b;
        b.kind = kind;
        b.caption = w.at(1);
        layout.bars.append(b);
        bar = &layout.bars.last();
        stack = {&bar->entries};
        return true;
    }

    bool item(const QStringList &w)
    {
        if (!target())
            return fail(QStringLiteral("item outside a menu or tool bar"));
        if (w.size() < 3)
            return fail(QStringLiteral("item needs an id and a caption"));
        bool ok = false;
        // Text that is no number and a number too large for int both clear ok. Zero is refused
        // too; it is the id that separators and submenus carry.
        const int id = w.at(1).toInt(&ok);
        if (!ok || id <= 0)
            return fail(QStringLiteral("bad command id \"%1\"").arg(w.at(1)));
        CommandLayoutEntry e;
        e.kind = CommandLayoutEntry::Item;
        e.id = id;
        e.caption = w.at(2);
        if (e.caption.trimmed().isEmpty())
            return fail(QStringLiteral("empty caption"));
        static const QRegularExpression iconName(QStringLiteral("^[a-z0-9_-]+$"));
        for (int k = 3; k < w.size(); ++k) {
            const QString &opt = w.at(k);
            if (opt.startsWith(QLatin1String("icon="))) {
                e.icon = opt.mid(5);
                if (!iconName.match(e.icon).hasMatch())
                    return fail(QStringLiteral("bad icon name \"%1\"").arg(e.icon));
            } else if (opt.startsWith(QLatin1String("key="))) {
                // The shortcut is stored as Qt writes it back, not as typed, so ctrl+s and Ctrl+S
                // become the same text and the second one is caught as a duplicate.
                const QKeySequence key = QKeySequence::fromString(opt.mid(4), QKeySequence::PortableText);
                // An unknown key name can still give a sequence that is not empty, hence the test
                // for Key_unknown beside the two for emptiness.
                if (key.isEmpty() || key.toString(QKeySequence::PortableText).isEmpty()
                    || key[0].key() == Qt::Key_unknown)
                    return fail(QStringLiteral("bad shortcut \"%1\"").arg(opt.mid(4)));
                e.shortcut = key.toString(QKeySequence::PortableText);
                if (shortcuts.contains(e.shortcut))
                    return fail(QStringLiteral("shortcut %1 given twice").arg(e.shortcut));
                shortcuts.insert(e.shortcut);
            } else {
                return fail(QStringLiteral("unknown item option \"%1\"").arg(opt));
            }
        }
        target()->append(e);
        return true;
    }

    bool line(const QStringList &w)
    {
        const QString &key = w.at(0);
        // Counted before the entry is checked, over all bars together: entry 4096 passes and entry
        // 4097 ends the parse.
        if ((key == QLatin1String("item") || key == QLatin1String("submenu") || key == QLatin1String("separator"))
            && ++entries > MaxLayoutEntries)
            return fail(QStringLiteral("more than %1 entries").arg(MaxLayoutEntries));
        if (key == QLatin1String("theme")) {
            bool ok = false;
            const int theme = w.size() == 2 ? w.at(1).toInt(&ok) : -1;
            if (!ok || !isCommandBarTheme(theme))
                return fail(QStringLiteral("bad theme"));
            // Accepted anywhere in the file; a later theme line replaces an earlier one.
            layout.theme = theme;
            return true;
        }
        if (key == QLatin1String("menu"))
            return openBar(CommandLayoutBar::Menu, w);
        if (key == QLatin1String("toolbar"))
            return openBar(CommandLayoutBar::ToolBar, w);
        if (key == QLatin1String("submenu")) {
            if (!bar || bar->kind != CommandLayoutBar::Menu)
                return fail(QStringLiteral("submenu outside a menu"));
            if (w.size() != 2 || w.at(1).trimmed().isEmpty())
                return fail(QStringLiteral("submenu needs one caption"));
            // The stack also holds the bar's own list, so its size is one more than the number of
            // open submenus. With eight open it is 9, and 9 > 8 refuses another.
            if (stack.size() > MaxLayoutDepth)
                return fail(QStringLiteral("submenus nested deeper than %1").arg(MaxLayoutDepth));
            CommandLayoutEntry e;
            e.kind = CommandLayoutEntry::Submenu;
            e.caption = w.at(1);
            target()->append(e);
            // Taken from the copy inside the list, after the append; the children of the local e
            // would be gone when this call returns.
            stack.append(&target()->last().children);
            return true;
        }
        if (key == QLatin1String("item"))
            return item(w);
        if (key == QLatin1String("separator")) {
            if (!target())
                return fail(QStringLiteral("separator outside a menu or tool bar"));
            if (w.size() != 1)
                return fail(QStringLiteral("separator takes nothing"));
            CommandLayoutEntry e;
            e.kind = CommandLayoutEntry::Separator;
            target()->append(e);
            return true;
        }
        if (key == QLatin1String("end")) {
            if (!target())
                return fail(QStringLiteral("\"end\" without a block"));
            // Closes the innermost block. When the bar's own list goes, bar must be cleared as
            // well, or the next menu or toolbar would be refused as nested.
            stack.removeLast();
            if (stack.isEmpty())
                bar = nullptr;
            return true;
        }
        return fail(QStringLiteral("unknown entry \"%1\"").arg(key));
    }
};

// Depth first, so the items of a submenu come where the submenu stands. The caller shares one seen
// set between bars, which keeps an id used in a menu and again in a tool bar at its first place.
void collectIds(const QList<CommandLayoutEntry> &entries, QList<int> *ids, QSet<int> *seen)
{
    for (const CommandLayoutEntry &e : entries) {
        if (e.kind == CommandLayoutEntry::Item && !seen->contains(e.id)) {
            seen->insert(e.id);
            ids->append(e.id);
        }
        collectIds(e.children, ids, seen);
    }
}
} // namespace

QList<int> CommandLayout::commandIds() const
{
    QList<int> ids;
    QSet<int> seen;
    for (const CommandLayoutBar &bar : bars)
        collectIds(bar.entries, &ids, &seen);
    return ids;
}

bool isCommandBarTheme(int theme)
{
    // The numbers have a gap: 4 is not a theme.
    return theme == 0 || theme == 1 || theme == 2 || theme == 3 || theme == 5 || theme == 6;
}

bool parseCommandLayout(const QString &text, CommandLayout *layout, QString *error)
{
    Parser p;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        // Trimming also removes the carriage return of Windows line ends. A # starts a comment
        // only at the beginning of a line; after an item it would be read as an unknown option.
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList words;
        QString why;
        // The line is never empty here, so tokenize yields at least one word and Parser::line may
        // read the first. An empty why means that the splitting worked and the reason is in
        // p.error.
        if (!tokenize(line, &words, &why) || !p.line(words)) {
            if (error)
                *error = QStringLiteral("line %1: %2").arg(i + 1).arg(why.isEmpty() ? p.error : why);
            return false;
        }
    }
    if (p.target()) {
        if (error)
            *error = QStringLiteral("a block is not closed by \"end\"");
        return false;
    }
    // A text with nothing but comments, a theme or empty menus is well formed, yet it is refused,
    // as it would give bars without a command.
    if (p.layout.commandIds().isEmpty()) {
        if (error)
            *error = QStringLiteral("the layout holds no command");
        return false;
    }
    if (layout)
        *layout = p.layout;
    return true;
}

bool readCommandLayoutFile(const QString &path, CommandLayout *layout, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QFileInfo info(path);
    if (!info.exists())
        return fail(QStringLiteral("the file is missing"));
    if (info.isFile() && info.size() > MaxLayoutBytes)
        return fail(QStringLiteral("the file is too large"));
    // Only a regular file, read to the cap: a pipe or a device of that name would hang the start.
    QByteArray bytes;
    QString reason;
    if (!readSmallFile(path, MaxLayoutBytes, &bytes, &reason))
        return fail(QStringLiteral("the file cannot be read (%1)").arg(reason));
    QStringDecoder decode(QStringDecoder::Utf8);
    // The type must stay QString: the decoding happens in this conversion, and hasError() below
    // has to be asked after it. A zero character is valid UTF-8, so it needs its own test.
    const QString text = decode(bytes);
    if (decode.hasError() || text.contains(QChar(0)))
        return fail(QStringLiteral("the file is not text"));
    return parseCommandLayout(text, layout, error);
}

CommandLayout builtInCommandLayout()
{
    // Has to come before the file is opened, because the resource path does not exist until the
    // registration has run.
    labrikInitCommandBarResources();
    CommandLayout layout;
    QFile file(QStringLiteral(":/labrik/menuc_uk.xcb"));
    QString error;
    if (file.open(QIODevice::ReadOnly))
        parseCommandLayout(QString::fromUtf8(file.readAll()), &layout, &error);
    Q_ASSERT_X(!layout.bars.isEmpty(), "builtInCommandLayout", qPrintable(error));
    return layout;
}

} // namespace Labrik

// Stands outside the namespace because Q_INIT_RESOURCE cannot be used inside one. The static
// initializer makes later calls do nothing.
void labrikInitCommandBarResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(commandbars);
        return true;
    }();
    Q_UNUSED(done);
}
