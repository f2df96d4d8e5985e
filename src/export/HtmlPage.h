#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QAbstractItemModel;

namespace Labrik {

// What every exported page shares: the colour scheme, the program folder its pictures are
// addressed in, and the version written in the heading.
struct PageSettings {
    bool darkColors = false; // the export colour option equals 1
    QString appFolder;       // the program folder; picture addresses point below it
    QString version = defaultPageVersion();

    static QString defaultPageVersion();
};

// The class of the last data row written. It lives as long as the program and is never
// reset, so the row colours run on from table to table and from one export to the next.
struct RowClassState {
    QString last; // "teven", "tnoteven", or empty before the first row
};

// Text taken from the data made safe for the page: "&", "<", ">" and double quotes become
// entities, everything else (the apostrophe included) stays as it is.
QString htmlEscaped(const QString &text);

// The page's bytes: Windows-1252, one byte per character. A character the code page lacks
// is written as a decimal character reference ("&#945;"), so the browser still shows it.
QByteArray toWindows1252(QStringView text);

// Latin letters stored for the Symbol font shown as the Greek letters that font draws.
QString symbolFontText(const QString &text);

// One exported page, built line by line; every line ends in CR LF.
class HtmlPage
{
public:
    HtmlPage(const PageSettings &settings, RowClassState &rows);

    bool dark() const { return m_settings.darkColors; }

    // Page head, style sheet, heading with the page name (and sub-page name when given),
    // and the rule line below the heading.
    void begin(const QString &title, const QString &pageName, const QString &subPage = {});
    // A section title above the next table.
    void sectionHeading(const QString &title);
    // The main-table line and the header row; the header row is left open.
    void beginTable(const QStringList &headerLines);
    // "</table>" and the rule line.
    void endTable();

    // A data row: "</tr>", the class line (alternating), cells, then endRow().
    void beginRow();
    void endRow();
    // A plain cell holding text from the data, escaped.
    void cell(const QString &text);
    // A fixed line written as it stands.
    void line(QStringView text);
    void line(QLatin1String text);
    void ruleLine();

    // A file address for a picture in a folder below the program folder ("Data/img"),
    // percent-encoded so that it can stand unquoted as an src value. A "/" in the file
    // name is encoded too: it names no sub-folder.
    QString pictureAddress(const QString &folder, const QString &fileName) const;

    // The page end, encoded.
    QByteArray finish();

private:
    const PageSettings &m_settings;
    RowClassState &m_rows;
    QString m_text;
};

// A plain header cell: <td width="W%"><b>H</b></td>.
QString headerCell(const QString &text, int widthPercent);

// Cell k of a list row: 0 is the item's own text, k > 0 its k-th sub-item. An absent list, row
// or column reads as empty.
QString listText(const QAbstractItemModel *list, int row, int column);
int listRows(const QAbstractItemModel *list);

} // namespace Labrik
