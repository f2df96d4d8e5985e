/*
 * Builds the tree lists, combo boxes and tab strip of the reference pages and loads the SELECT
 * texts by selector number. create needs the page frames to exist: it makes each widget a child of
 * its frame or of the window, stores the pointers and finishes with the SELECT texts. Qt deletes
 * the widgets with their parents, so the stored pointers own nothing. Many lists share one
 * rectangle, where visibility and creation order decide which one is seen. On the solvents page
 * TabStrip1_Click makes that choice later, so it must not run before create.
 */
#include "data/TableWidgets.h"

#include "data/Schema.h"
#include "pages/FindBar.h"
#include "pages/MatchCaseBox.h"
#include "shell/Form1.h"
#include "shell/MainWindowProcedures.h"
#include "shell/Twips.h"

#include <QHeaderView>

namespace Labrik {

namespace {

using SqlMember = QString SelectTexts::*;
// The position is the selector minus one: selector 3 reads index 2, SqlElements. bySelector and
// setAll both go through this array, so swapping two entries would store one table's text under
// another's name. With fewer than 35 entries the rest would be null member pointers.
constexpr std::array<SqlMember, 35> sqlMembers{
    &SelectTexts::SqlSolvants, &SelectTexts::SqlRMN1H, &SelectTexts::SqlElements, &SelectTexts::SqlMiscibilite,
    &SelectTexts::SqlRMN13C, &SelectTexts::SqlConstantes, &SelectTexts::SqlUnites,
    &SelectTexts::SqlIndicateurscolores, &SelectTexts::SqlDessiccation, &SelectTexts::SqlRefrigeration,
    &SelectTexts::SqlCouplesacidebase, &SelectTexts::SqlCouplesredox, &SelectTexts::SqlFluorochromes,
    &SelectTexts::SqlAcidesamines, &SelectTexts::SqlBasesazotees, &SelectTexts::SqlCarbohydrates,
    &SelectTexts::SqlAcidesgras, &SelectTexts::SqlCodegenetique, &SelectTexts::SqlRMN1Hspectro,
    &SelectTexts::SqlRMN13Cspectro, &SelectTexts::SqlSdspagedomain, &SelectTexts::SqlSdspagekits,
    &SelectTexts::SqlSdspagestain, &SelectTexts::SqlSdspagestock, &SelectTexts::SqlSdspagegels,
    &SelectTexts::SqlSolubilite, &SelectTexts::SqlComplexes, &SelectTexts::SqlMasse, &SelectTexts::SqlRMNref,
    &SelectTexts::SqlIRgraphe, &SelectTexts::SqlIRvalues, &SelectTexts::SqlResistancescouleurs,
    &SelectTexts::SqlResistancesnormalisees, &SelectTexts::SqlResistancescms, &SelectTexts::SqlReaction};

// The caption is UTF-8 and is read only while makeList runs; the width is in twips and is
// converted there. As a plain aggregate it lets the calls below write columns as brace pairs.
struct Column {
    const char *caption;
    int width;
};

// The brace list fixes both the number and the order of the columns, and code that fills the rows
// has to match them by index. rect arrives already converted, whereas the column widths are still
// twips.
QTreeWidget *makeList(QWidget *parent, const QString &name, const QRect &rect, std::initializer_list<Column> columns,
                      bool visible)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setGeometry(rect);
    list->setRootIsDecorated(false);
    // Every row takes the height of the first one, which spares Qt measuring each row of a long
    // table.
    list->setUniformRowHeights(true);
    list->setItemsExpandable(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The columns must exist before the loop, because setColumnWidth acts on a header section that
    // is already there.
    list->setColumnCount(int(columns.size()));
    QStringList captions;
    int i = 0;
    for (const Column &c : columns) {
        captions << QString::fromUtf8(c.caption);
        list->setColumnWidth(i++, twips(c.width));
    }
    list->setHeaderLabels(captions);
    // The pages' header bands carry the captions the user reads.
    list->setHeaderHidden(true);
    // Setting false explicitly matters: Qt then keeps the list hidden when its page is shown,
    // whereas a child that was never hidden would appear with its parent.
    list->setVisible(visible);
    return list;
}

QComboBox *makeCombo(QWidget *parent, const QString &name, const QRect &rect, bool visible = true)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setGeometry(rect);
    combo->setVisible(visible);
    return combo;
}

QString indexed(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

} // namespace

// The fallback string is static because a reference is returned; a local one would be gone before
// the caller read it. Until setAll has run, valid selectors give empty texts too.
const QString &SelectTexts::bySelector(int selector) const
{
    static const QString none;
    if (selector < 1 || selector > 35)
        return none;
    // After the range check the index runs from 0 to 34. Without the check, selector 0 would wrap
    // to a huge size_t.
    return this->*sqlMembers[size_t(selector - 1)];
}

// The result of tableBySelector is dereferenced directly, so the schema must hold an entry for
// each selector from 1 to 35. A repeated call overwrites the texts.
void SelectTexts::setAll()
{
    for (int s = 1; s <= 35; ++s)
        this->*sqlMembers[size_t(s - 1)] = tableBySelector(s)->selectText;
}

// Call this once, after the page frames have been made: a null parent would turn a list into a
// separate window, and a second call would add a second set of widgets on top of the first.
// ListView3 is filled in page order, not index order, and its entry 30 stays null, so a loop over
// the whole array has to test for it.
void TableWidgets::create(Form1 &form)
{
    // Solvents page. The tab strip lies behind every other control of the page.
    TabStrip1 = new QTabBar(form.frmsolv);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setGeometry(twipsRect(0, 40, 12975, 7815));
    for (const char *caption : {"Properties", "Miscibility and Polarity", "NMR", "Mass spectrometry", "Drying",
                                "Cooling mixtures"})
        TabStrip1->addTab(QString::fromUtf8(caption));
    TabStrip1->setExpanding(false);
    TabStrip1->setDrawBase(true);
    TabStrip1->lower();
    // A click on the already selected tab runs the handler too.
    QObject::connect(TabStrip1, &QTabBar::tabBarClicked, &form, [&form](int index) {
        // Qt reports -1 for a click beside the tabs, which must leave the current list alone.
        if (index < 0)
            return;
        // tabBarClicked arrives before Qt changes the current tab, so the index is set here first;
        // otherwise TabStrip1_Click would read the tab being left.
        form.tables.TabStrip1->setCurrentIndex(index);
        TabStrip1_Click(form);
    });

    // The only solvents list shown at the start, matching the first tab; the others wait for
    // TabStrip1_Click.
    ListView1 = makeList(form.frmsolv, QStringLiteral("ListView1"), twipsRect(240, 885, 12450, 6735),
                         {{"Nom", 2400}, {"Masse mol. (g/mol)", 1630}, {"Masse vol. (kg/l)", 1630},
                          {"Temp. fusion (°C)", 1630}, {"Temp. ébullition (°C)", 1630},
                          {"Indice de réfraction", 1630}, {"CAS", 1620}},
                         true);
    ListView6 = makeList(form.frmsolv, QStringLiteral("ListView6"), twipsRect(240, 885, 7450, 6735),
                         {{"Nom", 1800}, {"Indice de polarité", 1400}, {"Solubilité dans l'eau (wt%/%)", 2110},
                          {"Non miscibilité", 1890}},
                         false);
    ListView4 = makeList(form.frmsolv, QStringLiteral("ListView4"), twipsRect(240, 1095, 12445, 6525),
                         {{"Nom", 2200}, {"Protons", 1150}, {"Pic", 840}, {"Chloroform", 1140}, {"Acetone", 1140},
                          {"DMSO", 1140}, {"Benzene", 1140}, {"Acetonitrile", 1140}, {"Methanol", 1140},
                          {"Water", 1155}},
                         false);
    ListView5 = makeList(form.frmsolv, QStringLiteral("ListView5"), twipsRect(240, 1095, 12445, 6525),
                         {{"Nom", 2750}, {"Carbones", 1450}, {"Chloroform", 1140}, {"Acetone", 1140},
                          {"DMSO", 1140}, {"Benzene", 1140}, {"Acetonitrile", 1140}, {"Methanol", 1140},
                          {"Water", 1155}},
                         false);
    ListView3[26] = makeList(form.frmsolv, indexed("ListView3", 26), twipsRect(240, 880, 12445, 6735),
                             {{"nom", 3340}, {"a", 880}, {"b", 880}, {"c", 880}, {"d", 880}, {"e", 880},
                              {"f", 880}, {"g", 880}, {"h", 880}, {"i", 880}, {"j", 880}},
                             false);
    ListView8 = makeList(form.frmsolv, QStringLiteral("ListView8"), twipsRect(240, 880, 6090, 6735),
                         {{"Nom", 2550}, {"Agent de dessication", 3280}}, false);
    ListView9 = makeList(form.frmsolv, QStringLiteral("ListView9"), twipsRect(240, 885, 6090, 6735),
                         {{"Nom", 2700}, {"Agent de dessication", 3140}}, false);

    // Solutions page: four quadrants. The lower two sit in frames at (-120, 4320) and
    // (7200, 4620); until those frames exist the lists carry the frames' offsets.
    const std::initializer_list<Column> acidBase{{"Acide", 2660}, {"Formule", 1075}, {"pKa1", 620},
                                                 {"pKa2", 620}, {"pKa3", 620}, {"pKa4", 620}};
    // Lists 2 and 3 share rectangle and columns, so changing between them is a matter of show and
    // hide. Naming the column list keeps its backing array alive for both calls.
    ListView3[2] = makeList(form.frmsolution, indexed("ListView3", 2), twipsRect(240, 1410, 6450, 2115), acidBase, true);
    ListView3[3] = makeList(form.frmsolution, indexed("ListView3", 3), twipsRect(240, 1410, 6450, 2115), acidBase, false);
    // Starts 210 twips above the acid/base lists and is 210 taller, so the bottoms agree: 1200 +
    // 2325 = 1410 + 2115 = 3525. When shown it covers them completely.
    ListView3[4] = makeList(form.frmsolution, indexed("ListView3", 4), twipsRect(240, 1200, 6450, 2325),
                            {{"Reaction", 4600}, {"Potentiel", 1590}}, false);
    ListView3[24] = makeList(form.frmsolution, indexed("ListView3", 24), twipsRect(7440, 1200, 5325, 2325),
                             {{"Nom", 2720}, {"formule", 1400}, {"ks", 960}}, true);
    ListView3[25] = makeList(form.frmsolution, indexed("ListView3", 25), twipsRect(7440, 1200, 5325, 2325),
                             {{"Nom", 3400}, {"formule", 1670}}, false);
    const std::initializer_list<Column> indicators{{"Nom", 3000}, {"Zone de virage", 990}, {"Couleurs", 2210}};
    // The first term of each sum is the frame's offset: -120 + 360 gives x 240 and 4320 + 1080
    // gives y 5400 on the page. Lists moved into a frame of their own must drop that term.
    ListView3[0] = makeList(form.frmsolution, indexed("ListView3", 0), twipsRect(-120 + 360, 4320 + 1080, 6450, 2325), indicators, true);
    ListView3[1] = makeList(form.frmsolution, indexed("ListView3", 1), twipsRect(-120 + 360, 4320 + 1080, 6450, 2325), indicators, false);
    ListView3[6] = makeList(form.frmsolution, indexed("ListView3", 6), twipsRect(-120 + 360, 4320 + 870, 6450, 2535), indicators, false);
    ListView3[7] = makeList(form.frmsolution, indexed("ListView3", 7), twipsRect(7200 + 240, 4620 + 780, 5325, 2325),
                            {{"Nom", 3500}, {"Zone de virage", 780}, {"Couleurs", 790}}, true);
    ListView3[8] = makeList(form.frmsolution, indexed("ListView3", 8), twipsRect(7200 + 240, 4620 + 780, 5325, 2325),
                            {{"Nom", 3500}, {"lex", 780}, {"lem", 790}}, false);
    ListView3[4]->raise(); // the redox list covers the acid/base lists
    ListView3[6]->raise(); // the fluorescence list covers the acid/base indicators

    // Calculations page: units and constants.
    for (int i = 0; i < 7; ++i) {
        // With 1700 the column widths add up to 1770 + 1140 + 700 + 975 + 1700 = 6285, the full
        // list width; lists 1, 2 and 4 ask for 260 less.
        const int last = (i == 1 || i == 2 || i == 4) ? 1440 : 1700;
        ListView7[size_t(i)] = makeList(form.Frame2, indexed("ListView7", i), twipsRect(360, 1470, 6285, 2330),
                                        {{"Nom", 1770}, {"Unité", 1140}, {"Symbole", 700}, {"Unité dérivé 1", 975},
                                         {"Unité dérivée 2", last}},
                                        i == 0);
    }
    for (int i = 0; i < 5; ++i)
        ListView2[size_t(i)] = makeList(form.Frame2, indexed("ListView2", i), twipsRect(360, 5405, 6285, 2325),
                                        {{"Nom", 2750}, {"Symbole", 840}, {"Valeur", 1300}, {"Unité", i == 2 ? 1140 : 1390}},
                                        i == 0);

    // Biochemistry page: biomolecules (stacked, front to back: 14, 12, 11, 13, 9, 10).
    ListView3[10] = makeList(form.frmbioch, indexed("ListView3", 10), twipsRect(480, 1560, 12450, 2115),
                             {{"Nom", 2650}, {"Formule", 1300}, {"M (g/mol)", 1600}, {"Temp. fus. (°C)", 1400},
                              {"pKa", 620}, {"pKb", 620}, {"pKc", 620}, {"pKd", 620}, {"pI", 1500}, {"S", 1280}},
                             false);
    ListView3[9] = makeList(form.frmbioch, indexed("ListView3", 9), twipsRect(480, 1560, 12450, 2115),
                            {{"Nom", 1600}, {"Code", 800}, {"Formule", 1500}, {"M (g/mol)", 1700},
                             {"Temp. fus. (°C)", 1500}, {"pKa", 700}, {"pKb", 700}, {"pKc", 700}, {"pI", 1450},
                             {"S", 1530}},
                            true);
    const std::initializer_list<Column> bases{{"Nom", 2600}, {"Formule", 2200}, {"M (g/mol)", 2000}, {"pka1", 1200},
                                              {"pka2", 1200}, {"pka3", 1200}, {"S", 2050}};
    ListView3[13] = makeList(form.frmbioch, indexed("ListView3", 13), twipsRect(480, 1560, 12450, 2115), bases, false);
    ListView3[11] = makeList(form.frmbioch, indexed("ListView3", 11), twipsRect(480, 1560, 12450, 2115), bases, false);
    ListView3[12] = makeList(form.frmbioch, indexed("ListView3", 12), twipsRect(480, 1350, 12450, 2325),
                             {{"Nom", 2200}, {"Nomsys", 3800}, {"Formule", 1500}, {"masse", 1800}, {"tfus", 1500},
                              {"Solub", 1400}},
                             false);
    ListView3[14] = makeList(form.frmbioch, indexed("ListView3", 14), twipsRect(480, 1350, 12450, 2325),
                             {{"Nom", 4000}, {"Symbole", 2000}, {"Nom syst", 6200}}, false);

    // SDS-PAGE area, in the frame at (120, 4440) of the biochemistry page.
    const int sx = 120, sy = 4440;
    // sx and sy turn frame coordinates into page coordinates: 120 + 360 gives x 480 and 4440 + 840
    // gives y 5280. Of the lists in this area only 17 starts visible.
    ListView3[17] = makeList(form.frmbioch, indexed("ListView3", 17), twipsRect(sx + 360, sy + 840, 6090, 2535),
                             {{"domaine", 3020}, {"acrylamide", 3080}}, true);
    ListView3[18] = makeList(form.frmbioch, indexed("ListView3", 18), twipsRect(sx + 360, sy + 840, 6090, 2535),
                             {{"kit", 2300}, {"protein", 2200}, {"mw", 1340}}, false);
    ListView3[21] = makeList(form.frmbioch, indexed("ListView3", 21), twipsRect(sx + 360, sy + 840, 6090, 2535),
                             {{"kit", 2750}, {"protein", 1500}, {"mw", 1590}}, false);
    ListView3[22] = makeList(form.frmbioch, indexed("ListView3", 22), twipsRect(sx + 360, sy + 1080, 6090, 2325),
                             {{"Produit", 2090}, {"conc", 750}, {"qte", 750}, {"", 750}, {"", 750}, {"", 750}}, false);
    ListView3[23] = makeList(form.frmbioch, indexed("ListView3", 23), twipsRect(sx + 360, sy + 1080, 6090, 2325),
                             {{"Produit", 2980}, {"conc", 2850}}, false);
    const std::initializer_list<Column> staining{{"Produit", 3100}, {"conc", 1000}, {"qte", 1730}};
    ListView3[19] = makeList(form.frmbioch, indexed("ListView3", 19), twipsRect(sx + 360, sy + 1080, 6090, 2325), staining, false);
    ListView3[20] = makeList(form.frmbioch, indexed("ListView3", 20), twipsRect(sx + 360, sy + 1080, 6090, 2325), staining, false);

    // Genetic-code search, in the frame at (7200, 4740) of the biochemistry page.
    const int gx = 7200, gy = 4740;
    for (int i = 0; i < 3; ++i)
        Combo2[size_t(i)] = makeCombo(form.frmbioch, indexed("Combo2", i), twipsRect(gx + 840 + 840 * i, gy + 1260, 615, 315));
    Comb2 = makeCombo(form.frmbioch, QStringLiteral("Comb2"), twipsRect(gx + 840, gy + 2400, 2295, 315));
    Comb2->setEnabled(false);

    // Spectroscopy page: chart lists in the list panel at (240, 780), the IR bond table.
    Comboana = makeCombo(form.frmana, QStringLiteral("Comboana"), twipsRect(240, 240, 3420, 315));
    // Lists 15 and 16 are both created visible in the same place; 16 comes later and so covers 15
    // until one of them is hidden or raised.
    ListView3[15] = makeList(form.frmana, indexed("ListView3", 15), twipsRect(240 + 240, 780 + 480, 3410, 6525),
                             {{"Fonction", 3150}}, true);
    ListView3[16] = makeList(form.frmana, indexed("ListView3", 16), twipsRect(240 + 240, 780 + 480, 3410, 6525),
                             {{"Fonction", 3150}}, true);
    ListView3[5] = makeList(form.frmana, indexed("ListView3", 5), twipsRect(240 + 240, 780 + 480, 3410, 6525),
                            {{"Fonction", 3150}, {"groupeir", 0}}, false);
    ListView3[27] = makeList(form.frmana, indexed("ListView3", 27), twipsRect(4800, 840, 8175, 6945),
                             {{"Fonction", 2050}, {"molec", 3050}, {"wave", 2820}}, false);

    // Reactions page.
    Combo5 = makeCombo(form.frmrea, QStringLiteral("Combo5"), twipsRect(240, 240, 3420, 315));
    ListView3[31] = makeList(form.frmrea, indexed("ListView3", 31), twipsRect(240 + 240, 780 + 480, 3405, 6525),
                             {{"Fonction", 3150}, {"groupeir", 0}}, true);

    // Electronics page: the colour-code tab frame at (390, 960), the EIA-96 tab frame at
    // the same place (hidden at start), the standard-value list.
    const int ex = 390, ey = 960;
    Combo3 = makeCombo(form.frmelec, QStringLiteral("Combo3"), twipsRect(ex + 240, ey + 420, 735, 315));
    // The vertical offsets lie 420 and then 435 apart, so they are picked per index and not
    // computed from a fixed step.
    for (int i = 4; i <= 6; ++i)
        Combo2[size_t(i)] = makeCombo(form.frmelec, indexed("Combo2", i),
                                      twipsRect(ex + 600, ey + (i == 4 ? 1980 : i == 5 ? 2400 : 2835), 975, 315));
    Combo2[7] = makeCombo(form.frmelec, indexed("Combo2", 7), twipsRect(ex + 1920, ey + 1860, 975, 315));
    Combo2[8] = makeCombo(form.frmelec, indexed("Combo2", 8), twipsRect(ex + 3240, ey + 1860, 975, 315));
    Combo2[9] = makeCombo(form.frmelec, indexed("Combo2", 9), twipsRect(ex + 4560, ey + 1860, 975, 315));
    ListView3[28] = makeList(form.frmelec, indexed("ListView3", 28), twipsRect(450, 1575, 5775, 2740),
                             {{"E3", 785}, {"E6", 785}, {"E12", 785}, {"E24", 785}, {"E48", 785}, {"E96", 785},
                              {"E192", 840}},
                             false);
    // Combo4 spans y 2700 to 3015 while Combo2[4] starts at 2940, so this group overlaps the
    // colour-code boxes. It starts hidden, and the two groups should not be shown together.
    Combo4 = makeCombo(form.frmelec, QStringLiteral("Combo4"), twipsRect(ex + 480, ey + 1740, 735, 315), false);
    Combo2[10] = makeCombo(form.frmelec, indexed("Combo2", 10), twipsRect(ex + 1680, ey + 1740, 735, 315), false);
    ListView3[29] = makeList(form.frmelec, indexed("ListView3", 29), twipsRect(ex + 3240, ey + 435, 2415, 2540),
                             {{"code", 1080}, {"valeur", 1080}}, false);

    // The element chooser of the find bar, on the window itself, hidden until the bar opens.
    Combo2[3] = makeCombo(&form, indexed("Combo2", 3), twipsRect(4815, 9630, 2295, 315), false);

    // The loop dereferences all eleven entries, so it has to follow the last one made, index 3. An
    // index of -1 means no selection.
    for (QComboBox *combo : Combo2)
        combo->setCurrentIndex(-1);

    sql.setAll();
}

void TabStrip1_Click(Form1 &form)
{
    TableWidgets &t = form.tables;
    if (auto *found = form.findChild<QTreeWidget *>(QStringLiteral("ListView2(6)")))
        found->clear();
    // The strip counts from 0 and the code below from 1, so the NMR tab, index 2, becomes 3. With
    // no current tab, -1 becomes 0 and the range check returns.
    const int tab = t.TabStrip1->currentIndex() + 1;
    if (tab < 1 || tab > 6)
        return;
    // An open find bar starts over on the new list; tabs without a searchable list close it,
    // so no search text or "Match case" is left standing under a list it does not serve.
    FindBar &bar = form.findBar;
    // isHidden asks whether the box itself was hidden, not whether it is on screen, so the answer
    // holds even while its surroundings are not showing. The null test lets the handler run before
    // the find bar has been built.
    if (bar.TextBoxM6 && !bar.TextBoxM6->isHidden()) {
        bar.TextBoxM6->setText(QString());
        if (bar.Text1)
            bar.Text1->setText(QStringLiteral("0"));
        if (bar.Text2)
            bar.Text2->setText(QStringLiteral("0"));
        if (bar.case1)
            setMatchCaseValue(bar.case1, false);
    }
    // Runs for tabs 2, 3, 5 and 6 whether or not the bar is open, and after the reset above, so
    // the bar is closed with its fields already cleared.
    if (tab != 1 && tab != 4)
        CloseSearchPanel(form);
    QTreeWidget *nmr = form.NmrPeakTable == 1 ? t.ListView4 : t.ListView5;
    const std::array<QTreeWidget *, 6> shown{t.ListView1, t.ListView6, nmr, t.ListView3[26], t.ListView8, t.ListView9};
    const std::array<QTreeWidget *, 7> all{t.ListView1, t.ListView6, t.ListView4, t.ListView5,
                                           t.ListView3[26], t.ListView8, t.ListView9};
    // shown has one entry per tab, while all also holds the NMR list that was not chosen. With tab
    // 3 and NmrPeakTable 2 the target is ListView5, and the loop hides ListView4 along with the
    // rest.
    QTreeWidget *target = shown[size_t(tab - 1)];
    target->show();
    for (QTreeWidget *list : all)
        if (list != target)
            list->hide();
}

} // namespace Labrik
