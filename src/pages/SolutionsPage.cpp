/*
 * Builds the four quadrants of reference tables and then switches, fills and fits them. The
 * constructor places lists on top of one another in the same area and stores each in the shared
 * ListView3 array, where the other methods find it by index. A click on a tab or option button
 * works out visibility afresh from the current tab and the checked button. Rows come in through
 * addRows by selector, and tableComplete takes the same selector to fit the columns. The click
 * handlers use their quadrant's widgets without null checks, so they may run only once the
 * constructor has built them.
 */
#include "pages/SolutionsPage.h"

#include "pages/PageShared.h"
#include "widgets/ControlName.h"
#include "widgets/ReferenceList.h"
#include "widgets/Twips.h"

namespace Labrik {

namespace {

using Labels = std::initializer_list<std::pair<const char *, int>>;

// The offsets in `labels` go to addLabel as written, while `rect` has already been through
// twipsRect. Captions are read as UTF-8 because some hold characters such as "λ" and "°"; object
// names are plain Latin-1.
HeaderBand *makeBand(QWidget *parent, const char *name, const QRect &rect, Labels labels, bool visible)
{
    auto *band = new HeaderBand(parent, QString::fromLatin1(name), rect);
    for (const auto &[text, left] : labels)
        band->addLabel(QString::fromUtf8(text), left);
    band->setVisible(visible);
    return band;
}

QLabel *makeHeading(QWidget *parent, const char *name, const char *text, const QRect &rect)
{
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    // font() gives read-only access, so the font is copied, changed and set back.
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setGeometry(rect);
    return label;
}

} // namespace

SolutionsPage::SolutionsPage(QWidget *frame, PageShared &shared)
    : Page(frame, shared)
{
    auto &L3 = shared.ListView3;
    // The index only names the control here; the caller stores the list, so the number in L3[n]
    // and the one passed to make must agree.
    const auto make = [](QWidget *parent, int index, const QRect &rect, std::initializer_list<ListColumn> columns,
                         bool visible) {
        return makeReferenceList(parent, controlName("ListView3", index), rect, columns, visible);
    };
    // `index` serves as array slot, group id and click argument, and `pair` must equal index / 2,
    // because Option4_Click finds the pair that way. The even button has to be made first: button
    // 3, for example, is fitted against Option4[2].
    const auto option = [this](QWidget *parent, int index, const char *text, const QRect &rect, int pair) {
        auto *button = new QRadioButton(QString::fromUtf8(text), parent);
        button->setObjectName(controlName("Option4", index));
        button->setGeometry(rect);
        // The whole caption shows; the second of a pair stands clear of the first.
        if (index % 2 == 1)
            fitOptionPair(Option4[size_t(index - 1)], button);
        Option4Pairs[size_t(pair)]->addButton(button, index);
        // Connected to clicked, which setChecked does not emit, so the default choices made below
        // do not run Option4_Click before the lists exist. The button as context object ends the
        // connection with it.
        QObject::connect(button, &QRadioButton::clicked, button, [this, index] { Option4_Click(index); });
        Option4[size_t(index)] = button;
    };
    // The groups must exist before the first option() call, which adds its button to one of them.
    for (QButtonGroup *&pair : Option4Pairs)
        pair = new QButtonGroup(frame);

    Label3 = makeHeading(frame, "Label3", "Couples", twipsRect(0, 0, 6900, 285));
    Label4 = makeHeading(frame, "Label4", "Constants", twipsRect(7200, 0, 5775, 285));
    Label14 = makeHeading(frame, "Label14", "Colored indicators", twipsRect(0, 3960, 6900, 285));
    Label12 = makeHeading(frame, "Label12", "Fluorochromes", twipsRect(7200, 3960, 5760, 285));

    // Couples. The redox band and list lie in front of the acid/base ones.
    TabStrip2 = makeTabStrip(frame, QStringLiteral("TabStrip2"), {QStringLiteral("Acid/Base"), QStringLiteral("RedOx")},
                             TabStrip2Body, [this] { TabStrip2_Click(); });
    placeTabStrip(TabStrip2, TabStrip2Body, twipsRect(0, 360, 6900, 3375));
    option(frame, 0, "Inorganic", twipsRect(420, 810, 1080, 255), 0);
    option(frame, 1, "Organic", twipsRect(1500, 810, 1215, 255), 0);
    // This runs no handler, so the visible flags given to the lists below have to match it: list 2
    // shown, list 3 hidden.
    Option4[0]->setChecked(true);
    // Each heading stands 65 units right of its column's left edge. With the widths 2660 and 1075
    // below, "Formula" falls at 65 + 2660 = 2725 and "pKa1" at 2725 + 1075 = 3800. A changed
    // design width therefore needs changed offsets too.
    grdFrame8 = makeBand(frame, "grdFrame8", twipsRect(240, 1155, 6450, 255),
                         {{"Acid/Base", 65}, {"Formula", 2725}, {"pKa1", 3800}, {"pKa2", 4420}, {"pKa3", 5040},
                          {"pKa4", 5660}},
                         true);
    const std::initializer_list<ListColumn> acidBase{{"Acide", 2660}, {"Formule", 1075}, {"pKa1", 620},
                                                     {"pKa2", 620}, {"pKa3", 620}, {"pKa4", 620}};
    L3[2] = make(frame, 2, twipsRect(240, 1410, 6450, 2115), acidBase, true);
    L3[3] = make(frame, 3, twipsRect(240, 1410, 6450, 2115), acidBase, false);
    // The redox tab has no option buttons, so its band starts at 950 instead of 1155, and its list
    // is taller. Both kinds of list still end at 3525: 1200 + 2325 and 1410 + 2115.
    grdFrame4 = makeBand(frame, "grdFrame4", twipsRect(240, 950, 6455, 255), {{"Reaction", 65}, {"E° (V)", 4665}},
                         false);
    L3[4] = make(frame, 4, twipsRect(240, 1200, 6450, 2325), {{"Reaction", 4600}, {"Potentiel", 1590}}, false);

    // Constants.
    TabStrip10 = makeTabStrip(frame, QStringLiteral("TabStrip10"),
                              {QStringLiteral("Solubility of salts"), QStringLiteral("Formation of complexes")},
                              TabStrip10Body, [this] { TabStrip10_Click(); });
    placeTabStrip(TabStrip10, TabStrip10Body, twipsRect(7200, 360, 5775, 3375));
    grdFrame29 = makeBand(frame, "grdFrame29", twipsRect(7440, 950, 5325, 255),
                          {{"Name", 65}, {"Formula", 2785}, {"Ks", 4185}}, true);
    grdFrame28 = makeBand(frame, "grdFrame28", twipsRect(7440, 950, 5325, 255), {{"Equilibrium", 65}}, false);
    // Added apart from the other labels because the subscript needs rich text, which makeBand does
    // not set.
    grdFrame28->addLabel(QStringLiteral("β<sub>n</sub>"), 3465)->setTextFormat(Qt::RichText);
    L3[24] = make(frame, 24, twipsRect(7440, 1200, 5325, 2325), {{"Nom", 2720}, {"formule", 1400}, {"ks", 960}}, true);
    L3[25] = make(frame, 25, twipsRect(7440, 1200, 5325, 2325), {{"Nom", 3400}, {"formule", 1670}}, false);

    // Indicators, in their own frame.
    grdFrame5 = new QWidget(frame);
    grdFrame5->setObjectName(QStringLiteral("grdFrame5"));
    // Children are placed relative to this frame, so the shift of -120 counts: a list at 360 lands
    // at 240 on the page, in line with the couples above.
    grdFrame5->setGeometry(twipsRect(-120, 4320, 7095, 3735));
    TabStrip7 = makeTabStrip(grdFrame5, QStringLiteral("TabStrip7"),
                             {QStringLiteral("Acid/Base"), QStringLiteral("Fluorescence")}, TabStrip7Body,
                             [this] { TabStrip7_Click(); });
    placeTabStrip(TabStrip7, TabStrip7Body, twipsRect(120, 0, 6900, 3615));
    // Wide enough for their captions.
    option(grdFrame5, 2, "Phthaleins", twipsRect(525, 450, 1150, 255), 1);
    option(grdFrame5, 3, "Other dyes", twipsRect(1700, 450, 1455, 255), 1);
    Option4[2]->setChecked(true);
    grdFrame1 = makeBand(grdFrame5, "grdFrame1", twipsRect(360, 825, 6450, 255), {{"Name", 65}, {"pH", 3065}}, true);
    // Kept as a member because TabStrip7_Click changes its caption.
    Label2_40 = grdFrame1->addLabel(QStringLiteral("Colors"), 4055, controlName("Label2", 40));
    const std::initializer_list<ListColumn> indicators{{"Nom", 3000}, {"Zone de virage", 990}, {"Couleurs", 2210}};
    L3[0] = make(grdFrame5, 0, twipsRect(360, 1080, 6450, 2325), indicators, true);
    L3[1] = make(grdFrame5, 1, twipsRect(360, 1080, 6450, 2325), indicators, false);
    // Starts at 870, higher than the dye lists at 1080, yet ends with them at 3405. The band at
    // 825 would cover its top, so TabStrip7_Click moves the band up when this list shows.
    L3[6] = make(grdFrame5, 6, twipsRect(360, 870, 6450, 2535), indicators, false);

    // Fluorochromes, in their own frame.
    grdFrame14 = new QFrame(frame);
    grdFrame14->setObjectName(QStringLiteral("grdFrame14"));
    grdFrame14->setFrameShape(QFrame::StyledPanel);
    grdFrame14->setGeometry(twipsRect(7200, 4620, 5760, 3300));
    option(grdFrame14, 4, "Dyes", twipsRect(360, 170, 1095, 255), 2);
    option(grdFrame14, 5, "Fluorescent proteins", twipsRect(1485, 170, 1800, 255), 2);
    Option4[4]->setChecked(true);
    grdFrame9 = makeBand(grdFrame14, "grdFrame9", twipsRect(240, 530, 5325, 255),
                         {{"Name", 65}, {"λex (nm)", 3565}, {"λem (nm)", 4345}}, true);
    L3[7] = make(grdFrame14, 7, twipsRect(240, 780, 5325, 2325), {{"Nom", 3500}, {"Zone de virage", 780}, {"Couleurs", 790}},
                 true);
    L3[8] = make(grdFrame14, 8, twipsRect(240, 780, 5325, 2325), {{"Nom", 3500}, {"lex", 780}, {"lem", 790}}, false);
    // Has to come last, since tableComplete reads the bands and lists built above. These six
    // selectors reach all ten lists of the page.
    for (int selector : {8, 11, 12, 13, 26, 27})
        tableComplete(selector);
}

// Each quadrant shows exactly the band and list its own tab and option pair choose; the lists
// of the other tab are hidden rather than left behind the one in front.
void SolutionsPage::TabStrip2_Click()
{
    auto &L3 = shared().ListView3;
    // Tabs count from 1 here, so an index of -1 becomes 0 and the handler leaves the page as it
    // is.
    const int tab = TabStrip2->currentIndex() + 1;
    if (tab != 1 && tab != 2)
        return;
    const bool acidBase = tab == 1;
    L3[4]->setVisible(!acidBase);
    Option4[0]->setVisible(acidBase);
    Option4[1]->setVisible(acidBase);
    grdFrame4->setVisible(!acidBase);
    grdFrame8->setVisible(acidBase);
    L3[2]->setVisible(acidBase && Option4[0]->isChecked());
    // Tests the same button as the line above, negated, so exactly one of the two lists shows on
    // the acid/base tab.
    L3[3]->setVisible(acidBase && !Option4[0]->isChecked());
    // The two lists can have different column widths, so the band is matched again, after
    // visibility is settled.
    followShownList({L3[2], L3[3]}, grdFrame8);
}

void SolutionsPage::TabStrip7_Click()
{
    auto &L3 = shared().ListView3;
    const int tab = TabStrip7->currentIndex() + 1;
    if (tab != 1 && tab != 2)
        return;
    const bool acidBase = tab == 1;
    L3[6]->setVisible(!acidBase);
    Label2_40->setText(acidBase ? QStringLiteral("Colors") : QStringLiteral("Fluorescence"));
    // adjustSize fits the width to the new caption but also changes the height, so the next line
    // puts the height back to that of the band.
    Label2_40->adjustSize();
    Label2_40->resize(Label2_40->width(), grdFrame1->height());
    // Above the dye lists on the first tab, above the taller fluorescence list on the second.
    grdFrame1->move(grdFrame1->x(), twips(acidBase ? 825 : 630));
    grdFrame1->show();
    Option4[2]->setVisible(acidBase);
    Option4[3]->setVisible(acidBase);
    L3[0]->setVisible(acidBase && Option4[2]->isChecked());
    L3[1]->setVisible(acidBase && !Option4[2]->isChecked());
    followShownList({L3[0], L3[1], L3[6]}, grdFrame1);
}

// Each tab has a band of its own here, so nothing has to be realigned after the switch.
void SolutionsPage::TabStrip10_Click()
{
    auto &L3 = shared().ListView3;
    const int tab = TabStrip10->currentIndex() + 1;
    if (tab != 1 && tab != 2)
        return;
    const bool salts = tab == 1;
    L3[24]->setVisible(salts);
    L3[25]->setVisible(!salts);
    grdFrame29->setVisible(salts);
    grdFrame28->setVisible(!salts);
}

void SolutionsPage::Option4_Click(int index)
{
    if (index < 0 || index >= int(Option4.size()))
        return;
    auto &L3 = shared().ListView3;
    // The two lists of each pair, and whether the pair's quadrant shows them now.
    struct Pair {
        int first;
        int second;
        bool onShow;
    };
    // Built on each call so that onShow reflects the current tabs. The order follows index / 2:
    // index 3 picks {0, 1} with `first` false, which shows list 1 and hides list 0. The
    // fluorochromes have no tabs, so their pair is always on show.
    const Pair pairs[3] = {{2, 3, TabStrip2->currentIndex() == 0},
                           {0, 1, TabStrip7->currentIndex() == 0},
                           {7, 8, true}};
    const Pair &pair = pairs[index / 2];
    const bool first = index % 2 == 0;
    // Changes nothing after a mouse click, but keeps the button in step when the method is called
    // from code.
    Option4[size_t(index)]->setChecked(true);
    // If the quadrant is on its other tab, both lists stay hidden and only the checked button
    // records the choice; the tab handler reads it later.
    L3[size_t(pair.first)]->setVisible(pair.onShow && first);
    L3[size_t(pair.second)]->setVisible(pair.onShow && !first);
    // Lists 7 and 8 need no such call, because tableComplete fits them together under their band.
    if (pair.first == 2)
        followShownList({L3[2], L3[3]}, grdFrame8);
    else if (pair.first == 0)
        followShownList({L3[0], L3[1], L3[6]}, grdFrame1);
}

std::optional<bool> SolutionsPage::commandState(int command) const
{
    if (command == CmdSaveHtml)
        return true;
    return std::nullopt;
}

// Names the lists this constructor creates; one added there belongs here too. Index 26 is left out
// because the solvents page fills that slot.
QList<QTreeWidget *> SolutionsPage::gridLineLists() const
{
    return shared().listView3({0, 1, 2, 3, 4, 6, 7, 8, 24, 25});
}

// `run` tells apart the tables that arrive under one selector. For selector 8, runs 0, 1 and 2 go
// to lists 0, 1 and 6; for 11 and 13, every run but 0 goes to the second list; the others ignore
// it. An unknown selector returns before the null list is used.
void SolutionsPage::addRows(int selector, int run, const QList<QStringList> &rows)
{
    auto &L3 = shared().ListView3;
    QTreeWidget *list = nullptr;
    switch (selector) {
    case 8: list = run == 0 ? L3[0] : run == 1 ? L3[1] : L3[6]; break; // the two dye lists, then fluorescence
    case 11: list = run == 0 ? L3[2] : L3[3]; break;
    case 12: list = L3[4]; break;
    case 13: list = run == 0 ? L3[7] : L3[8]; break;
    case 26: list = L3[24]; break;
    case 27: list = L3[25]; break;
    default: return;
    }
    appendListRows(list, rows);
}

void SolutionsPage::tableComplete(int selector)
{
    // Headings and values show whole: the columns under a band fit them, and the headings
    // follow. Lists shown one at a time under a band each fit their own values, so that a long
    // colour in one list does not take the room of the long names in another.
    auto &L3 = shared().ListView3;
    switch (selector) {
    // Lists fitted one by one may differ in width under their common band, which is why the click
    // handlers call followShownList for these two groups.
    case 8: fitEachListUnderBand({L3[0], L3[1], L3[6]}, grdFrame1, {0, 2}); break;
    case 11: fitEachListUnderBand({L3[2], L3[3]}, grdFrame8, {0, 1}); break;
    case 12: fitColumnsUnderBand({L3[4]}, grdFrame4); break;
    case 13: fitColumnsUnderBand({L3[7], L3[8]}, grdFrame9); break;
    case 26: fitColumnsUnderBand({L3[24]}, grdFrame29, {0, 1}); break;
    case 27: fitColumnsUnderBand({L3[25]}, grdFrame28); break;
    default: break;
    }
}

} // namespace Labrik
