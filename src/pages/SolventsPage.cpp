/*
 * Builds the solvents page with the lists and bands of all six tabs at once, and shows one tab's
 * set at a time. A command reaches TabStrip1_Click through commandShown and selectTab, and a mouse
 * click reaches it straight from the tab bar; that handler decides what is visible and resets the
 * find bar. Rows come in by selector through addRows, and tableComplete fits the columns of the
 * list concerned. The shared state holds ListView1 and ListView3(26) for use outside the page, and
 * NmrPeakTable, which remembers the chosen NMR list between visits to that tab.
 */
#include "pages/SolventsPage.h"

#include "pages/ElementWindows.h"
#include "pages/FindBar.h"
#include "pages/PageShared.h"
#include "widgets/ControlName.h"
#include "widgets/MatchCaseBox.h"
#include "widgets/ReferenceList.h"
#include "widgets/Twips.h"

#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>

namespace Labrik {

namespace {
// The tab each solvents command selects (0: the page as it was).
int tabOf(int command)
{
    // The numbers are tab positions counted from 1 and must follow the order in which the
    // constructor adds the captions. The general CmdSolvents falls to the default.
    switch (command) {
    case CmdSolventsProperties: return 1;
    case CmdSolventsMiscibility: return 2;
    case CmdSolventsNmr: return 3;
    case CmdSolventsMassSpec: return 4;
    case CmdSolventsDrying: return 5;
    case CmdSolventsCooling: return 6;
    default: return 0;
    }
}
// The relative polarities of solvent families, least polar first: a fixed chart.
class PolarityChart : public QWidget
{
public:
    explicit PolarityChart(QWidget *parent) : QWidget(parent) {}

protected:
    // Works out the whole layout from the current size, font and palette on each paint, so a
    // resize or a new palette needs no stored state. From top to bottom come the title, the
    // heading row and equal rows for the families, with the arrow column on the left.
    void paintEvent(QPaintEvent *) override
    {
        static const char *const rows[][2] = {
            {"Alkanes", "Petroleum ether, Hexane"},
            {"Aromatics", "Toluene, benzene"},
            {"Ethers", "Diethyl ether"},
            {"Alkyl halides", "Tetrachloromethane, chloroform"},
            {"Esters", "Ethyl acetate"},
            {"Aldehydes and ketones", "Acetone, methylethyl ketone"},
            {"Amines", "Pyridine, triethylamine"},
            {"Alcohols", "Methanol, ethanol, 2-propanol, butanol"},
            {"Amides", "Dimethylformamide"},
            {"Carboxylic acids", "Ethanoic acid"},
            {"Water", "Water"},
        };
        // Taken from the table, so a family added above makes every row a little lower without
        // further changes.
        constexpr int rowCount = int(std::size(rows));
        QPainter p(this);
        p.fillRect(rect(), palette().base());
        p.setPen(palette().mid().color());
        // A one-pixel outline reaches one pixel past the rectangle's width and height; without the
        // -1 the right and bottom edges would fall outside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(palette().text().color());

        QFont bold = font();
        bold.setBold(true);
        const QFontMetrics fm(font());
        // The line height comes from the normal font and also serves the bold headings; the few
        // pixels added to it below are padding.
        const int line = fm.height();
        const QRect all = rect().adjusted(6, 4, -6, -6);
        p.setFont(bold);
        p.drawText(QRect(all.left(), all.top(), all.width(), line + 6), Qt::AlignCenter,
                   QStringLiteral("Relative polarities"));

        // The arrow runs down the left side, from "Non polar" to "Polar".
        const int arrowWidth = fm.horizontalAdvance(QStringLiteral("Non polar")) + 6;
        // The group column takes two fifths of what the arrow leaves. With 400 pixels in all and
        // an arrow column of 60, that is 340 * 2 / 5 = 136.
        const int groupWidth = (all.width() - arrowWidth) * 2 / 5;
        const int tableLeft = all.left() + arrowWidth;
        const int headTop = all.top() + line + 10;
        const QRect groupHead(tableLeft, headTop, groupWidth, line + 4);
        const QRect exampleHead(tableLeft + groupWidth, headTop, all.right() - tableLeft - groupWidth, line + 4);
        p.drawText(groupHead.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Group"));
        p.drawText(exampleHead.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Example"));
        p.setFont(font());
        const int bodyTop = groupHead.bottom() + 1;
        // Whole-number division can leave a few pixels over: a body of 300 gives 11 rows of 27, or
        // 297. For that reason the lines and labels below end at rowHeight * rowCount and not at
        // all.bottom().
        const int rowHeight = (all.bottom() - bodyTop) / rowCount;
        p.setPen(palette().mid().color());
        p.drawLine(tableLeft, bodyTop, all.right(), bodyTop);
        p.drawLine(tableLeft + groupWidth, headTop, tableLeft + groupWidth, bodyTop + rowHeight * rowCount);
        for (int r = 0; r < rowCount; ++r) {
            const int top = bodyTop + r * rowHeight;
            // Text and rules use different colours, so the pen is set twice in each row. The word
            // wrap lets a long example run over several lines of its cell, which keeps 4 pixels
            // free on either side.
            p.setPen(palette().text().color());
            const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
            p.drawText(QRect(tableLeft + 4, top, groupWidth - 8, rowHeight), flags, QString::fromUtf8(rows[r][0]));
            p.drawText(QRect(tableLeft + groupWidth + 4, top, exampleHead.width() - 8, rowHeight), flags,
                       QString::fromUtf8(rows[r][1]));
            p.setPen(palette().mid().color());
            p.drawLine(tableLeft, top + rowHeight, all.right(), top + rowHeight);
        }

        p.setPen(palette().text().color());
        p.drawText(QRect(all.left(), bodyTop, arrowWidth, line), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Non polar"));
        const int bottom = bodyTop + rowHeight * rowCount;
        p.drawText(QRect(all.left(), bottom - line, arrowWidth, line), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Polar"));
        // The arrow is centred in its column and keeps 6 pixels clear of the words "Non polar"
        // above and "Polar" below.
        const int x = all.left() + arrowWidth / 2;
        const int from = bodyTop + line + 6;
        const int to = bottom - line - 6;
        // Switched on only now, so the thin rules drawn before it are not smoothed.
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(palette().text().color(), 2));
        // The shaft stops at to - 8, two pixels inside the head, whose base lies at to - 10. That
        // leaves no gap between them, and the thick line does not blunt the tip.
        p.drawLine(x, from, x, to - 8);
        QPainterPath head;
        head.moveTo(x - 6, to - 10);
        head.lineTo(x + 6, to - 10);
        head.lineTo(x, to);
        head.closeSubpath();
        p.fillPath(head, palette().text());
    }
};

} // namespace

// Children made later lie in front of earlier ones, so the order of creation matters. No click
// handler runs in here: the visible flags set up the first tab by hand and must agree with what
// TabStrip1_Click would show for it.
SolventsPage::SolventsPage(QWidget *frame, PageShared &shared)
    : Page(frame, shared)
{
    // The tab strip lies behind every other control of the page.
    TabStrip1 = new QTabBar(frame);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    // The bar covers the area of the whole page and not just the row of tabs, so it would hide any
    // control lying behind it.
    TabStrip1->setGeometry(twipsRect(0, 40, 12975, 7815));
    for (const char *caption : {"Properties", "Miscibility and Polarity", "NMR", "Mass spectrometry", "Drying",
                                "Cooling mixtures"})
        TabStrip1->addTab(QString::fromUtf8(caption));
    TabStrip1->setExpanding(false);
    TabStrip1->setDrawBase(true);
    TabStrip1->lower();
    // A click on the already selected tab runs the handler too.
    QObject::connect(TabStrip1, &QTabBar::tabBarClicked, TabStrip1, [this](int index) {
        // The signal carries -1 when the click misses the tabs.
        if (index < 0)
            return;
        // The handler reads currentIndex() and takes no argument, so the clicked tab has to be
        // current before the call.
        TabStrip1->setCurrentIndex(index);
        TabStrip1_Click();
    });

    // The option buttons lie behind the lists: on every tab but the NMR one, the list covers them.
    Option1 = new QRadioButton(QStringLiteral("Proton"), frame);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(twipsRect(480, 1000, 855, 255));
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("Carbon"), frame);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(twipsRect(1440, 1000, 975, 255));
    fitOptionPair(Option1, Option2);
    nmrChoice = new QButtonGroup(frame);
    // The ids 1 and 2 are the same values that the two click handlers store in NmrPeakTable.
    nmrChoice->addButton(Option1, 1);
    nmrChoice->addButton(Option2, 2);
    QObject::connect(Option1, &QRadioButton::clicked, Option1, [this] { Option1_Click(); });
    QObject::connect(Option2, &QRadioButton::clicked, Option2, [this] { Option2_Click(); });

    // Offsets are passed on unconverted, as in the design; only `rect` has been through twipsRect.
    // The colour is the default unless a band names its own.
    const auto band = [frame](const char *name, const QRect &rect, std::initializer_list<std::pair<const char *, int>> labels,
                              bool visible, QRgb colour = HeaderBand::DefaultColour) {
        auto *b = new HeaderBand(frame, QString::fromLatin1(name), rect, colour);
        for (const auto &[text, left] : labels)
            b->addLabel(QString::fromUtf8(text), left);
        b->setVisible(visible);
        return b;
    };

    frmc = band("frmc", twipsRect(240, 625, 12450, 265),
                {{"Name", 65}, {"Molar mass (g/mol)", 2505}, {"Volumic mass (kg/L)", 4140},
                 {"Melting point (°C)", 5775}, {"Boiling point (°C)", 7395}, {"Refractive index", 9040},
                 {"CAS number", 10680}},
                true);
    ListView1 = makeReferenceList(frame, QStringLiteral("ListView1"), twipsRect(240, 885, 12450, 6735),
                                  {{"Nom", 2400}, {"Masse mol. (g/mol)", 1630}, {"Masse vol. (kg/l)", 1630},
                                   {"Temp. fusion (°C)", 1630}, {"Temp. ébullition (°C)", 1630},
                                   {"Indice de réfraction", 1630}, {"CAS", 1620}},
                                  true);
    // The find bar searches the list and a double-click opens a solvent's structure from the
    // moment the page exists, whichever pages exist beside it.
    shared.ListView1 = ListView1;
    connectStructureWindow(shared, ListView1);
    frmm = band("frmm", twipsRect(240, 630, 7450, 255),
                {{"Name", 65}, {"Polarity index", 1860}, {"Solub. in water (wt%/%)", 3270}, {"Non-miscible", 5435}},
                false);
    ListView6 = makeReferenceList(frame, QStringLiteral("ListView6"), twipsRect(240, 885, 7450, 6735),
                                  {{"Nom", 1800}, {"Indice de polarité", 1400}, {"Solubilité dans l'eau (wt%/%)", 2110},
                                   {"Non miscibilité", 1890}},
                                  false);
    framepola = new PolarityChart(frame);
    framepola->setObjectName(QStringLiteral("framepola"));
    framepola->setGeometry(twipsRect(7900, 840, 4815, 6690));
    // A child widget appears with its parent unless it is hidden, and this chart belongs to the
    // second tab only.
    framepola->hide();
    frmrmn1 = band("frmrmn1", twipsRect(240, 840, 12460, 255),
                   {{"Name", 65}, {"Chloroform", 4275}, {"Acetone", 5400}, {"DMSO", 6525}, {"Benzene", 7650},
                    {"Acetonitrile", 8895}, {"Methanol", 10000}, {"Water", 11145}},
                   false);
    // These three are members because they change with the proton or carbon choice, while the
    // solvent headings serve both lists. That works because the solvent columns start at nearly
    // the same place: 2200 + 1150 + 840 = 4190 for protons and 2750 + 1450 = 4200 for carbons.
    Label2_19 = frmrmn1->addLabel(QStringLiteral("Proton"), 2240, controlName("Label2", 19));
    Label2_20 = frmrmn1->addLabel(QStringLiteral("Peak"), 3450, controlName("Label2", 20));
    Label2_30 = frmrmn1->addLabel(QStringLiteral("Carbon"), 2805, controlName("Label2", 30));
    Label2_30->hide();
    ListView4 = makeReferenceList(frame, QStringLiteral("ListView4"), twipsRect(240, 1095, 12445, 6525),
                                  {{"Nom", 2200}, {"Protons", 1150}, {"Pic", 840}, {"Chloroform", 1140},
                                   {"Acetone", 1140}, {"DMSO", 1140}, {"Benzene", 1140}, {"Acetonitrile", 1140},
                                   {"Methanol", 1140}, {"Water", 1155}},
                                  false);
    ListView5 = makeReferenceList(frame, QStringLiteral("ListView5"), twipsRect(240, 1095, 12445, 6525),
                                  {{"Nom", 2750}, {"Carbones", 1450}, {"Chloroform", 1140}, {"Acetone", 1140},
                                   {"DMSO", 1140}, {"Benzene", 1140}, {"Acetonitrile", 1140}, {"Methanol", 1140},
                                   {"Water", 1155}},
                                  false);
    grdFrame30 = band("grdFrame30", twipsRect(240, 630, 12445, 255), {{"Name", 60}, {"e/m (intensity)", 7240}}, false);
    // Stored in the array that the solutions page also uses; slot 26 is not among those that page
    // fills.
    shared.ListView3[26] = makeReferenceList(frame, controlName("ListView3", 26), twipsRect(240, 880, 12445, 6735),
                                             {{"nom", 3340}, {"a", 880}, {"b", 880}, {"c", 880}, {"d", 880},
                                              {"e", 880}, {"f", 880}, {"g", 880}, {"h", 880}, {"i", 880},
                                              {"j", 880}},
                                             false);
    // Wide enough for the longest agents ("Calcium hydride; phosphorus pentoxide; 3 Å molecular
    // sieves") beside the longest solvent name.
    frmdess = band("frmdess", twipsRect(240, 630, 8550, 270), {{"Name", 65}, {"Drying agent", 2655}}, false);
    ListView8 = makeReferenceList(frame, QStringLiteral("ListView8"), twipsRect(240, 880, 8550, 6735),
                                  {{"Nom", 2550}, {"Agent de dessication", 3280}}, false);
    frmcool = band("frmcool", twipsRect(240, 630, 6090, 255), {{"Mixture", 60}, {"Temperature (°C)", 2775}}, false,
                   0xE0DFE3);
    ListView9 = makeReferenceList(frame, QStringLiteral("ListView9"), twipsRect(240, 885, 6090, 6735),
                                  {{"Nom", 2700}, {"Agent de dessication", 3140}}, false);
    // The carbon list lies behind the option buttons; every other list in front of them.
    ListView5->stackUnder(Option1);
    // Needs the lists and bands above. The mass-spectrometry list, selector 28, is not fitted here
    // but when tableComplete is called for it.
    for (int selector : {1, 4, 9, 10})
        tableComplete(selector);
}

// Brings the page in line with the current tab and the stored NMR choice. It can be run again on
// the same tab, which then also restarts an open search.
void SolventsPage::TabStrip1_Click()
{
    PageShared &s = shared();
    FindBar *bar = s.findBar;
    // Emptied on every call, even when the search box is hidden or the tab index turns out to be
    // out of range.
    if (bar && bar->ListView2_6)
        bar->ListView2_6->clear();
    const int tab = TabStrip1->currentIndex() + 1;
    if (tab < 1 || tab > 6)
        return;
    // An open find bar starts over on the new list; tabs without a searchable list close it,
    // so no search text or "Match case" is left standing under a list it does not serve.
    if (bar && bar->TextBoxM6 && !bar->TextBoxM6->isHidden()) {
        // isHidden() looks at the box's own state and not at its parents, so a bar that is open on
        // a page not yet on screen is reset too.
        bar->TextBoxM6->setText(QString());
        if (bar->Text1)
            bar->Text1->setText(QStringLiteral("0"));
        if (bar->Text2)
            bar->Text2->setText(QStringLiteral("0"));
        if (bar->case1)
            setMatchCaseValue(bar->case1, false);
    }
    // Tabs 1 and 4 hold the two lists for which commandState allows CmdFind; the two places have
    // to agree.
    if (tab != 1 && tab != 4)
        closeSearchPanel(s);
    // Read from the shared state, so the choice outlives a visit to another tab. Any value other
    // than 1 gives the carbon list.
    QTreeWidget *nmr = s.NmrPeakTable == 1 ? ListView4 : ListView5;
    // Indexed by tab - 1, so the rows must keep the order of the tabs.
    const std::array<QList<QWidget *>, 6> shown{{{frmc, ListView1},
                                                {frmm, ListView6, framepola},
                                                {frmrmn1, nmr},
                                                {grdFrame30, s.ListView3[26]},
                                                {frmdess, ListView8},
                                                {frmcool, ListView9}}};
    // Has to name every widget used in `shown`, including both NMR lists, or one would stay
    // visible on a foreign tab. With the carbon list chosen, tab 3 shows frmrmn1 and ListView5 and
    // hides the other twelve.
    const QList<QWidget *> all{frmc,       ListView1,        frmm,    ListView6, framepola, frmrmn1,  ListView4,
                               ListView5,  grdFrame30,       s.ListView3[26], frmdess, ListView8, frmcool, ListView9};
    const QList<QWidget *> &target = shown[size_t(tab - 1)];
    for (QWidget *w : target)
        w->show();
    for (QWidget *w : all)
        if (!target.contains(w))
            w->hide();
    // On the NMR tab the option buttons stand above the band; elsewhere the list covers them.
    const int top = twips(tab == 3 ? 480 : 1000);
    // The buttons are moved and never hidden. At 480 they end at 480 + 255 = 735, above the NMR
    // band at 840; at 1000 they fall inside the lists that begin at 880 or 885.
    Option1->move(Option1->x(), top);
    Option2->move(Option2->x(), top);
}

// Stores the choice for later tab changes and swaps the lists at once. It shows the NMR list and
// band without looking at the tab, so it is meant to be called only while the NMR tab is in front.
void SolventsPage::Option1_Click()
{
    shared().NmrPeakTable = 1;
    ListView4->show();
    ListView5->hide();
    frmrmn1->show();
    Label2_19->show();
    Label2_20->show();
    Label2_30->hide();
}

void SolventsPage::Option2_Click()
{
    shared().NmrPeakTable = 2;
    ListView4->hide();
    ListView5->show();
    // "Carbon" at 2805 stands between "Proton" at 2240 and "Peak" at 3450 in the same band, so the
    // two sets of headings take turns.
    Label2_19->hide();
    Label2_20->hide();
    Label2_30->show();
    frmrmn1->show();
}

bool SolventsPage::showsOn(int command) const
{
    return command == CmdSolvents || tabOf(command) > 0;
}

void SolventsPage::commandShown(int command)
{
    // For CmdSolvents the tab is 0, which selectTab turns away, so the page reopens on the tab it
    // had.
    selectTab(tabOf(command));
}

void SolventsPage::selectTab(int tab)
{
    // Returning early for the current tab keeps a running search when its command is given again;
    // a mouse click on that tab does run the handler.
    if (tab < 1 || tab > TabStrip1->count() || TabStrip1->currentIndex() == tab - 1)
        return;
    {
        // Keeps the bar silent while the index changes. The inner braces end the block before the
        // handler runs, so its own changes are signalled as usual.
        const QSignalBlocker block(TabStrip1);
        TabStrip1->setCurrentIndex(tab - 1);
    }
    TabStrip1_Click();
}

std::optional<bool> SolventsPage::commandState(int command) const
{
    switch (command) {
    // isVisibleTo(frame()) asks whether the list would show if the frame did, so the answer
    // depends on the tab even while the whole page is hidden.
    case CmdFind:
        // Only the properties and the mass-spectrometry lists can be searched.
        return ListView1->isVisibleTo(frame()) || shared().ListView3[26]->isVisibleTo(frame());
    case CmdSaveHtml:
        return true;
    default:
        return std::nullopt;
    }
}

QList<QTreeWidget *> SolventsPage::gridLineLists() const
{
    return {ListView1, ListView4, ListView5, ListView6, ListView8, ListView9, shared().ListView3[26]};
}

// The run number is ignored because each selector has a single list here. Selector and list
// numbers differ: 4 fills ListView6, 9 fills ListView8 and 28 fills ListView3(26). Rows with an
// unknown selector are dropped.
void SolventsPage::addRows(int selector, int, const QList<QStringList> &rows)
{
    switch (selector) {
    // The item count is set from this batch and not added up, so the whole properties table has to
    // come in one call.
    case 1:
        appendListRows(ListView1, rows);
        // Every row taken in is one item of the list.
        shared().FindItemCount = int(rows.size());
        break;
    case 2: appendListRows(ListView4, rows); break;
    case 4: appendListRows(ListView6, rows); break;
    case 5: appendListRows(ListView5, rows); break;
    case 9: appendListRows(ListView8, rows); break;
    case 10: appendListRows(ListView9, rows); break;
    case 28: appendListRows(shared().ListView3[26], rows); break;
    default: break;
    }
}

void SolventsPage::tableComplete(int selector)
{
    // Headings and values show whole: the columns under a band fit them.
    switch (selector) {
    // The NMR selectors 2 and 5 have no case, so those lists keep the design widths that their
    // common headings are placed for.
    case 1: fitColumnsUnderBand({ListView1}, frmc, {0, 6}); break;
    case 4: fitColumnsUnderBand({ListView6}, frmm, {3, 0}); break;
    case 9: fitColumnsUnderBand({ListView8}, frmdess, {1, 0}); break;
    case 10: fitColumnsUnderBand({ListView9}, frmcool); break;
    // One heading stands over the ten peaks; a peak such as "129 (100)" needs more than the
    // design width of its column, and the names give up the room.
    case 28: fitColumnsUnderBand({shared().ListView3[26]}, grdFrame30, {0}, 1); break;
    default: break;
    }
}

} // namespace Labrik
