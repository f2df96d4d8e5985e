/*
 * Builds an export page as Unicode text in memory and turns it into Windows-1252 bytes at the very
 * end. The calls must come in page order: begin, then for a table an optional sectionHeading,
 * beginTable, the rows (beginRow, cells, endRow) and endTable, and last finish. Tags are appended
 * as the calls arrive and nothing checks their nesting. The row colour is kept in a RowClassState
 * that belongs to the caller, so it outlasts the page, and one converter, opened on first use,
 * serves every page.
 */
#include "export/HtmlPage.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <iconv.h>
#include <iterator>

namespace Labrik {

namespace {

const QLatin1String kRule("<hr width=\"100%\" noshade size=\"1\">");
const QLatin1String kHeadingTable("<table border=\"0\" cellspacing=\"0\" cellpadding=\"2\" width=\"99%\" align=\"Center\">");
const QLatin1String kMainTable(
    "<table class=tmaintable border=\"0\" cellpadding=\"5\" width=\"99%\" align=\"center\" cellspacing=\"0\">");
// An attribute, not a whole tag: it is spliced into the font tags that begin and sectionHeading
// put together.
const QLatin1String kFace("face=\"Verdana, Arial, Helvetica, sans - serif\"");

// The eleven style lines of each scheme, in their order.
const char *const kDarkStyles[] = {
    "body { background: #4F687D; font-family : Verdana, Arial, Helvetica; color: #FFFFFF }",
    "a { color: #99FFFF; TEXT-DECORATION: none }",
    "a:hover { color: #99FFFF; TEXT-DECORATION: underline }",
    "td { font-size: xx-small; height: 12 }",
    "hr { color: black }",
    ".theader { background : #6699FF }",
    ".tmaintable { background : #4F687D }",
    " .teven { background : #4F687D; color : white }",
    ".tnoteven { background : #56748B; color : white }",
    ".digits { color: aqua }",
    ".al { COLOR: white }",
};
// Must have as many entries as the dark list, or the loop in begin no longer compiles.
const char *const kLightStyles[] = {
    "body { background: #FFFFFF; font-family : Verdana, Arial, Helvetica; color: #FFFFFF }",
    "a { color: #990000; TEXT-DECORATION: none }",
    "a:hover { color: #99FFFF; TEXT-DECORATION: underline }",
    "td { font-size: xx-small; height: 12 }",
    "hr { color: black }",
    ".theader { background : #666666; color: #FFFFFF}",
    ".tmaintable { background : #FFFFFF }",
    " .teven { background : #FFFFFF; color : #000000 }",
    ".tnoteven { background : #CCCCCC; color : #000000 }",
    ".digits { color: #990000 }",
    ".al { COLOR: #000000 }",
};

// Opened once. A page is almost all ASCII, which is copied as it stands; iconv sees only the
// other characters, one at a time, so that one it cannot convert costs no more than the rest.
class Cp1252Converter
{
public:
    // UTF-16LE fixes the byte order without a byte order mark, which is why convertOne puts the
    // low byte first.
    Cp1252Converter() : m_cd(iconv_open("WINDOWS-1252", "UTF-16LE")) {}
    ~Cp1252Converter()
    {
        if (m_cd != iconv_t(-1))
            iconv_close(m_cd);
    }
    // A copy would close the same descriptor a second time.
    Cp1252Converter(const Cp1252Converter &) = delete;
    Cp1252Converter &operator=(const Cp1252Converter &) = delete;

    QByteArray convert(QStringView text) const
    {
        // A failed open shows only here, at the first conversion, and qFatal then ends the
        // program.
        if (m_cd == iconv_t(-1))
            qFatal("iconv has no WINDOWS-1252 converter");
        QByteArray out;
        out.reserve(text.size());
        const QChar *p = text.data();
        const QChar *const end = p + text.size();
        while (p < end) {
            const QChar *run = p;
            // Characters below 0x80 have the same single byte in Windows-1252, so a whole run is
            // copied by narrowing each unit.
            while (p < end && p->unicode() < 0x80)
                ++p;
            if (p > run) {
                const qsizetype at = out.size();
                out.resize(at + (p - run));
                char *dst = out.data() + at;
                for (const QChar *c = run; c < p; ++c)
                    *dst++ = char(c->unicode());
            }
            if (p == end)
                break;
            // A proper surrogate pair is taken as one character of two units. A lone surrogate
            // counts as one unit, so the loop still moves on.
            const qsizetype units = p->isHighSurrogate() && p + 1 < end && (p + 1)->isLowSurrogate() ? 2 : 1;
            char byte = 0;
            // Pairs skip the converter, because Windows-1252 has nothing beyond U+FFFF. The euro
            // sign U+20AC converts to the byte 0x80, while capital omega U+03A9 fails and is
            // written as a reference with the number 937.
            if (units == 1 && convertOne(*p, &byte)) {
                out.append(byte);
            } else {
                // The reference needs the full code point: the pair D83D DE00 becomes 128512, not
                // two numbers.
                const char32_t code = units == 2 ? QChar::surrogateToUcs4(p[0], p[1]) : p->unicode();
                out.append("&#").append(QByteArray::number(quint32(code))).append(';');
            }
            p += units;
        }
        return out;
    }

private:
    bool convertOne(QChar c, char *byte) const
    {
        // Puts the descriptor back in its initial state, so a character that failed before cannot
        // affect this one.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        const char16_t unit = c.unicode();
        char in[2] = {char(unit & 0xFF), char(unit >> 8)};
        char *inPtr = in;
        size_t inLeft = 2;
        char *outPtr = byte;
        size_t outLeft = 1;
        // Success means that both input bytes were used and exactly one output byte was filled.
        // For U+20AC the input bytes are AC 20.
        return iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1) && inLeft == 0 && outLeft == 0;
    }

    iconv_t m_cd;
};

} // namespace

QString PageSettings::defaultPageVersion()
{
    return QStringLiteral("%1.%2.%3").arg(LABRIK_VERSION_MAJOR).arg(LABRIK_VERSION_MINOR).arg(LABRIK_VERSION_PATCH);
}

QString htmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QByteArray toWindows1252(QStringView text)
{
    // Opened at the first call and kept until the program ends. The calls share one descriptor and
    // its state, so they must not overlap in different threads.
    static const Cp1252Converter converter;
    return converter.convert(text);
}

QString symbolFontText(const QString &text)
{
    // The Symbol font's letters, A to Z then a to z.
    static const char16_t upper[] = u"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
    static const char16_t lower[] = u"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";
    // 26 letters plus the terminating zero. A letter missing from either table, or one needing two
    // units, would shift the lookup and is caught here.
    static_assert(std::size(upper) == 27 && std::size(lower) == 27);
    QString out = text;
    // The letter's distance from A or a is the table index: J is 9 and gives the theta symbol, m
    // is 12 and gives mu. Digits, signs and letters that are already Greek stay as they are.
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            c = QChar(upper[u - u'A']);
        else if (u >= u'a' && u <= u'z')
            c = QChar(lower[u - u'a']);
    }
    return out;
}

QString headerCell(const QString &text, int widthPercent)
{
    // The width is filled in first and the text last, so a text such as "%1 w/w" is not taken for
    // a placeholder. The text is not escaped here.
    return QStringLiteral("<td width=\"%1%\"><b>%2</b></td>").arg(widthPercent).arg(text);
}

int listRows(const QAbstractItemModel *list)
{
    return list ? list->rowCount() : 0;
}

QString listText(const QAbstractItemModel *list, int row, int column)
{
    if (!list)
        return {};
    // Reads the display role, and a cell without a value turns into an empty string.
    return list->data(list->index(row, column)).toString();
}

// Both arguments are kept as references and must outlive the page.
HtmlPage::HtmlPage(const PageSettings &settings, RowClassState &rows) : m_settings(settings), m_rows(rows)
{
    m_text.reserve(64 * 1024);
}

void HtmlPage::line(QStringView text)
{
    m_text += text;
    m_text += QLatin1String("\r\n");
}

void HtmlPage::line(QLatin1String text)
{
    m_text += text;
    m_text += QLatin1String("\r\n");
}

void HtmlPage::ruleLine()
{
    line(kRule);
}

// The title, page name, sub-page name and version go into the markup as given, so they must
// already be fit for HTML.
void HtmlPage::begin(const QString &title, const QString &pageName, const QString &subPage)
{
    const bool d = dark();
    line(u"<html>");
    line(u"<head>");
    line(u"<meta name=generator content=\"Labrik\">");
    // The bytes are Windows-1252; without this a browser guesses, and a modern one guesses UTF-8.
    line(u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">");
    line(QString(QLatin1String("<title>") + title + QLatin1String("</title>")));
    line(u"<style type=\"text/css\">");
    // The choice between the two arrays keeps its array type only while both have the same length.
    // With different lengths it would decay to a pointer, which a range loop cannot walk.
    for (const char *style : d ? kDarkStyles : kLightStyles)
        line(QLatin1String(style));
    line(u".al:hover { COLOR: white;TEXT-DECORATION: underline  }");
    line(u"</style>");
    line(u"</head>");
    line(u"<body topmargin=0 leftmargin=0>");
    ruleLine();
    line(kHeadingTable);
    line(u"<tr>");
    // Only the light scheme names a heading colour; the dark one leaves it to the style sheet.
    const QLatin1String black(d ? "" : "color=#000000 ");
    line(QString(QLatin1String("<td><p align=\"Left\"><font size=2> <strong><font ") + black
                 + QLatin1String("size=\"4\" ") + kFace + QLatin1String(">Labrik ") + m_settings.version
                 + QLatin1String("<br><br><font size=\"2\"><font ") + black + QLatin1String("size=\"3\">") + pageName
                 + QLatin1String("</font></font></font><font size=\"3\" ") + kFace + QLatin1Char('>')));
    if (!subPage.isEmpty())
        line(QString(QLatin1String("<font ") + black + QLatin1String("size=\"2\" ") + kFace + QLatin1String("><em>")
                     + subPage + QLatin1String("</em></font><br>")));
    line(u"</td></tr></table>");
    ruleLine();
}

void HtmlPage::sectionHeading(const QString &title)
{
    line(kHeadingTable);
    line(u"<tr>");
    line(QString(QLatin1String("<td><p align=\"Left\"><strong><font ") + QLatin1String(dark() ? "" : "color=#000000 ")
                 + QLatin1String("size=\"1\" ") + kFace + QLatin1Char('>') + title + QLatin1String("<br></font><font size=\"3\" ")
                 + kFace + QLatin1Char('>')));
    line(u"</td></tr></table>");
}

void HtmlPage::beginTable(const QStringList &headerLines)
{
    line(kMainTable);
    line(u"<tr class=theader>");
    for (const QString &header : headerLines)
        line(header);
}

void HtmlPage::endTable()
{
    line(u"</table>");
    ruleLine();
}

void HtmlPage::beginRow()
{
    // Closes the header row that beginTable left open.
    line(u"</tr>");
    // An empty state counts as "not teven", so the very first row is teven, the next tnoteven,
    // then teven again. The change is made in the caller's object, which carries it to the next
    // table or page.
    m_rows.last = m_rows.last == QLatin1String("teven") ? QStringLiteral("tnoteven") : QStringLiteral("teven");
    line(m_rows.last == QLatin1String("teven") ? u"<tr class=teven>" : u"<tr class=tnoteven>");
}

void HtmlPage::endRow()
{
    line(u"</tr>");
}

void HtmlPage::cell(const QString &text)
{
    // Appended piece by piece instead of through line, so the line end has to be written here as
    // well.
    m_text += QLatin1String("<td>");
    m_text += htmlEscaped(text);
    m_text += QLatin1String("</td>\r\n");
}

QString HtmlPage::pictureAddress(const QString &folder, const QString &fileName) const
{
    // A relative folder is resolved below the program folder, while an absolute one replaces it.
    // Cleaning drops a trailing slash, so the separator added below stands once: "Data/img/" and
    // "Data/img" give the same address. A file name "a #1.gif" ends up as "a%20%231.gif".
    const QString path = QDir::cleanPath(QFileInfo(QDir(m_settings.appFolder).filePath(folder)).absoluteFilePath());
    // Everything but the unreserved characters and the separators is encoded, so the address
    // holds no blank, quote, ">" or "#" and can stand unquoted.
    return QLatin1String("file://") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/")) + QLatin1Char('/')
        + QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

QByteArray HtmlPage::finish()
{
    // Adds the end tags to the text itself, so finish is to be called once, after the last table.
    line(u"</body></html>");
    return toWindows1252(m_text);
}

} // namespace Labrik
