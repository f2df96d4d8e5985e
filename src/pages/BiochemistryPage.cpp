#include "pages/BiochemistryPage.h"

#include "data/ReferenceData.h"
#include "pages/ElementWindows.h"
#include "pages/PageShared.h"
#include "widgets/ControlName.h"
#include "widgets/HeaderBand.h"
#include "widgets/Panels.h"
#include "widgets/ReferenceList.h"
#include "widgets/DesignColours.h"
#include "widgets/TabStrip.h"
#include "widgets/Twips.h"

#include <QPalette>
#include <QSignalBlocker>

#include <functional>

namespace Labrik {

namespace {

// A tab strip over its panel at the top of the design area (the shared strip and its rule).
TabStrip *makePlacedTabStrip(QWidget *parent, const QString &name, const QRect &area,
                             std::initializer_list<const char *> captions, const std::function<void()> &handler)
{
    QStringList texts;
    for (const char *caption : captions)
        texts << QString::fromUtf8(caption);
    QFrame *body = nullptr;
    TabStrip *bar = makeTabStrip(parent, name, texts, body, handler);
    placeTabStrip(bar, body, area);
    return bar;
}

// An option button whose click runs the handler with its index, selected or not.
QRadioButton *makeOption(QWidget *parent, const char *array, int index, const char *caption, const QRect &rect,
                         bool checked, const std::function<void(int)> &handler)
{
    auto *option = new QRadioButton(QString::fromUtf8(caption), parent);
    option->setObjectName(controlName(array, index));
    // As wide as the design or as the caption needs, whichever is more.
    option->setGeometry(QRect(rect.topLeft(), QSize(qMax(rect.width(), option->sizeHint().width()), rect.height())));
    option->setChecked(checked);
    QObject::connect(option, &QRadioButton::clicked, option, [handler, index] { handler(index); });
    return option;
}

QLabel *makeHeading(QWidget *parent, const QString &name, const char *text, int left, int top)
{
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->adjustSize();
    label->move(twips(left), twips(top));
    return label;
}

// The second button of a pair starts after the first one's caption, and the strip holding
// the pair, if any, is as wide as both.
void spacePair(QRadioButton *first, QRadioButton *second, QWidget *strip = nullptr)
{
    const int left = first->geometry().right() + 1 + twips(105);
    if (second->x() < left)
        second->move(left, second->y());
    if (strip && strip->width() < second->geometry().right() + 1)
        strip->resize(second->geometry().right() + 1, strip->height());
}

void setShown(std::initializer_list<QWidget *> widgets, bool shown)
{
    for (QWidget *w : widgets)
        w->setVisible(shown);
}

} // namespace

BiochemistryPage::BiochemistryPage(QWidget *frame, PageShared &shared)
    : Page(frame, shared)
{
    auto &L3 = shared.ListView3;
    const auto list = [](QWidget *parent, int index, const QRect &rect, std::initializer_list<ListColumn> columns,
                         bool visible) {
        return makeReferenceList(parent, controlName("ListView3", index), rect, columns, visible);
    };

    Label19[0] = makeHeading(frame, controlName("Label19", 0), "Biomolecules", 240, 120);
    Label17[0] = makeHeading(frame, controlName("Label17", 0), "SDS-PAGE", 240, 4080);
    Label17[1] = makeHeading(frame, controlName("Label17", 1), "Genetic code", 7200, 4080);

    // Biomolecules, built back to front: the lists and bands of the later tabs cover the
    // amino-acid lists and their bands, which those tabs never hide.
    TabStrip9 = makePlacedTabStrip(frame, QStringLiteral("TabStrip9"), twipsRect(240, 480, 12975, 3375),
                             {"Amino acids", "Nitrogen bases", "Carbohydrates", "Fatty acids"},
                             [this] { TabStrip9_Click(); });
    grdFrame10 = makeHeaderBand(frame, QStringLiteral("grdFrame10"), twipsRect(480, 1300, 12455, 255),
                                {{"Name", 1600}, {"Code", 800}, {"Formula", 1500}, {"Molar mass (g/mol)", 1700},
                                 {"Melting point (°C)", 1500}, {"pKa", 700}, {"pKb", 700}, {"pKc", 700},
                                 {"Isoelectric point", 1450}, {"Solubility (g/kg)", 1530}},
                                true);
    grdFrame11 = makeHeaderBand(frame, QStringLiteral("grdFrame11"), twipsRect(480, 1305, 12450, 255),
                                {{"Name", 2650}, {"Formula", 1300}, {"Molar mass (g/mol)", 1600},
                                 {"Melting point (°C)", 1400}, {"pKa", 620}, {"pKb", 620}, {"pKc", 620},
                                 {"pKd", 620}, {"Isoelectric point", 1500}, {"Solubility (g/kg)", 1280}},
                                false);
    L3[10] = list(frame, 10, twipsRect(480, 1560, 12450, 2115),
                  {{"Nom", 2650}, {"Formule", 1300}, {"M (g/mol)", 1600}, {"Temp. fus. (°C)", 1400}, {"pKa", 620},
                   {"pKb", 620}, {"pKc", 620}, {"pKd", 620}, {"pI", 1500}, {"S", 1280}},
                  false);
    const auto option5 = [this](int index) { Option5_Click(index); };
    Option5[1] = makeOption(frame, "Option5", 1, "Synthetic", twipsRect(1610, 930, 1335, 255), false, option5);
    Option5[0] = makeOption(frame, "Option5", 0, "Natural", twipsRect(600, 930, 975, 255), true, option5);
    spacePair(Option5[0], Option5[1]);
    grdFrame15 = makeOptionStrip(frame, QStringLiteral("grdFrame15"), twipsRect(600, 930, 2295, 255), false);
    Option5[2] = makeOption(grdFrame15, "Option5", 2, "Pyrimidines", twipsRect(0, 0, 1095, 255), true, option5);
    Option5[3] = makeOption(grdFrame15, "Option5", 3, "Purines", twipsRect(1200, 0, 855, 255), false, option5);
    spacePair(Option5[2], Option5[3], grdFrame15);
    L3[9] = list(frame, 9, twipsRect(480, 1560, 12450, 2115),
                 {{"Nom", 1600}, {"Code", 800}, {"Formule", 1500}, {"M (g/mol)", 1700}, {"Temp. fus. (°C)", 1500},
                  {"pKa", 700}, {"pKb", 700}, {"pKc", 700}, {"pI", 1450}, {"S", 1530}},
                 true);
    connectStructureWindow(shared, L3[9]);
    const std::initializer_list<ListColumn> bases{{"Nom", 2600}, {"Formule", 2200}, {"M (g/mol)", 2000},
                                                  {"pka1", 1200}, {"pka2", 1200}, {"pka3", 1200}, {"S", 2050}};
    L3[13] = list(frame, 13, twipsRect(480, 1560, 12450, 2115), bases, false);
    L3[11] = list(frame, 11, twipsRect(480, 1560, 12450, 2115), bases, false);
    L3[12] = list(frame, 12, twipsRect(480, 1350, 12450, 2325),
                  {{"Nom", 2200}, {"Nomsys", 3800}, {"Formule", 1500}, {"masse", 1800}, {"tfus", 1500}, {"Solub", 1400}},
                  false);
    L3[14] = list(frame, 14, twipsRect(480, 1350, 12450, 2325), {{"Nom", 4000}, {"Symbole", 2000}, {"Nom syst", 6200}},
                  false);
    grdFrame13 = makeHeaderBand(frame, QStringLiteral("grdFrame13"), twipsRect(480, 1095, 12455, 255),
                                {{"Name", 4000}, {"Symbol", 2000}, {"Systematic name", 6200}}, false);
    grdFrame3 = makeHeaderBand(frame, QStringLiteral("grdFrame3"), twipsRect(480, 1095, 12450, 255),
                               {{"Name", 2200}, {"Systematic name", 3800}, {"Formula", 1500},
                                {"Molar mass (g/mol)", 1800}, {"Melting point (°C)", 1500}, {"Solubility (%)", 1400}},
                               false);
    grdFrame12 = makeHeaderBand(frame, QStringLiteral("grdFrame12"), twipsRect(480, 1305, 12450, 255),
                                {{"Name", 2600}, {"Formula", 2200}, {"Molar mass (g/mol)", 2000}, {"pKa1", 1200},
                                 {"pKa2", 1200}, {"pKa3", 1200}, {"Solubility (wt%)", 2050}},
                                false);

    // SDS-PAGE, built back to front on its own frame; only the two gel bands rely on it.
    grdFrame20 = new QWidget(frame);
    grdFrame20->setObjectName(QStringLiteral("grdFrame20"));
    grdFrame20->setGeometry(twipsRect(120, 4440, 7095, 3735));
    QWidget *sds = grdFrame20;
    TabStrip8 = makePlacedTabStrip(sds, QStringLiteral("TabStrip8"), twipsRect(120, 0, 6540, 3615),
                             {"Separation", "Protein standards", "Stock solutions", "Gels", "Staining"},
                             [this] { TabStrip8_Click(); });
    // Where the tabs need a second row, everything under them moves down by it and the lists
    // keep their bottom edge.
    const int shift = TabStrip8->height() - TabStrip8->heightForWidth(QWIDGETSIZE_MAX / 2);
    const auto at = [shift](int l, int t, int w, int h) { return twipsRect(l, t, w, h).translated(0, shift); };
    const auto listAt = [shift](int l, int t, int w, int h) { return twipsRect(l, t, w, h).adjusted(0, shift, 0, 0); };
    const QRect upperBand = at(360, 585, 6090, 255);
    const QRect upperList = listAt(360, 840, 6090, 2535);
    const QRect lowerList = listAt(360, 1080, 6090, 2325);
    grdFrame25 = makeHeaderBand(sds, QStringLiteral("grdFrame25"), at(360, 830, 6090, 255),
                                {{"Composition", 2090}, {"5 %", 750}, {"7.5 %", 750}, {"10 %", 750}, {"12.5 %", 750},
                                 {"15 %", 750}},
                                false);
    grdFrame22 = makeHeaderBand(sds, QStringLiteral("grdFrame22"), upperBand,
                                {{"Kit", 2300}, {"Proteins", 2200}, {"MW (Da)", 1340}}, false);
    L3[22] = list(sds, 22, lowerList,
                  {{"Produit", 2090}, {"conc", 750}, {"qte", 750}, {"", 750}, {"", 750}, {"", 750}}, false);
    grdFrame24 = makeHeaderBand(sds, QStringLiteral("grdFrame24"), upperBand,
                                {{"Name", 2750}, {"Final concentration", 1500}, {"Quantity", 1590}}, false);
    grdFrame21 = makeHeaderBand(sds, QStringLiteral("grdFrame21"), upperBand,
                                {{"Separation domain (kDa)", 3020}, {"% Acrylamide (resolving gel)", 3080}}, true);
    L3[17] = list(sds, 17, upperList, {{"domaine", 3020}, {"acrylamide", 3080}}, true);
    L3[18] = list(sds, 18, upperList, {{"kit", 2300}, {"protein", 2200}, {"mw", 1340}}, false);
    const std::initializer_list<ListColumn> staining{{"Produit", 3100}, {"conc", 1000}, {"qte", 1730}};
    L3[19] = list(sds, 19, lowerList, staining, false);
    L3[20] = list(sds, 20, lowerList, staining, false);
    L3[23] = list(sds, 23, lowerList, {{"Produit", 2980}, {"conc", 2850}}, false);
    const auto option4 = [this](int index) { Option4_Click(index); };
    Option4[6] = makeOption(sds, "Option4", 6, "Silver", at(2145, 450, 960, 255), false, option4);
    Option4[7] = makeOption(sds, "Option4", 7, "Coomassie blue", at(480, 450, 1455, 255), true, option4);
    spacePair(Option4[7], Option4[6]);
    Option4[6]->hide();
    Option4[7]->hide();
    grdFrame26 = makeOptionStrip(sds, QStringLiteral("grdFrame26"), at(480, 450, 3495, 255), false);
    Option4[8] = makeOption(grdFrame26, "Option4", 8, "Resolving gel", twipsRect(0, 0, 1455, 255), true, option4);
    Option4[9] = makeOption(grdFrame26, "Option4", 9, "Stacking gel", twipsRect(1560, 0, 1800, 255), false, option4);
    spacePair(Option4[8], Option4[9], grdFrame26);
    grdFrame23 = makeHeaderBand(sds, QStringLiteral("grdFrame23"), at(360, 825, 6090, 255),
                                {{"Composition", 3100}, {"Final conc.", 1000}, {"Quantity", 1730}}, false);
    L3[21] = list(sds, 21, upperList, {{"kit", 2750}, {"protein", 1500}, {"mw", 1590}}, false);
    grdFrame27 = makeHeaderBand(sds, QStringLiteral("grdFrame27"), at(360, 830, 6090, 255),
                                {{"Composition", 2980}, {"4 %", 2850}}, false);

    // Each band's captions stay over the columns of the list in sight below it.
    const struct {
        HeaderBand *band;
        QList<int> lists;
    } follows[] = {{grdFrame10, {9}},  {grdFrame11, {10}}, {grdFrame12, {11, 13}}, {grdFrame13, {14}},
                   {grdFrame3, {12}},  {grdFrame21, {17}}, {grdFrame22, {18}},     {grdFrame24, {21}},
                   {grdFrame25, {22}}, {grdFrame27, {23}}, {grdFrame23, {19, 20}}};
    for (const auto &f : follows)
        for (int i : f.lists)
            f.band->followLists({L3[size_t(i)]});

    // Genetic-code search, in its own white frame.
    grdFrame16 = makeWhitePanel(frame, QStringLiteral("grdFrame16"), twipsRect(7200, 4740, 6000, 3300));
    QWidget *gc = grdFrame16;
    const auto option3 = [this](int index) { Option3_Click(index); };
    Option3[0] = makeOption(gc, "Option3", 0, "Research by codon letters :", twipsRect(480, 480, 3255, 255), true, option3);
    Option3[1] = makeOption(gc, "Option3", 1, "Research by amino acid :", twipsRect(480, 1920, 2535, 255), false, option3);
    const char *letterCaptions[3] = {"Letter 1 :", "Letter 3 :", "Letter 2 :"};
    const int letterLefts[3] = {840, 2520, 1680};
    for (int i = 0; i < 3; ++i) {
        auto *caption = new QLabel(QString::fromLatin1(letterCaptions[i]), gc);
        caption->setObjectName(controlName("Label18", i));
        caption->setGeometry(twipsRect(letterLefts[i], 960, 735, 255));
        shared.Label18[size_t(i)] = caption;
        shared.Combo2[size_t(i)] = makeComboBox(gc, controlName("Combo2", i), twipsRect(840 + 840 * i, 1260, 615, 315));
        shared.Combo2[size_t(i)]->setCurrentIndex(-1);
        QObject::connect(shared.Combo2[size_t(i)], &QComboBox::activated, gc, [this] { LookupCodon(); });
    }
    shared.tbm[0] = makeResultBox(gc, controlName("tbm", 0), twipsRect(3480, 1290, 1920, 285), false);
    Comb2 = makeComboBox(gc, QStringLiteral("Comb2"), twipsRect(840, 2400, 2295, 315));
    Comb2->setEnabled(false);
    QObject::connect(Comb2, &QComboBox::activated, gc, [this] { ListCodonsOfAminoAcid(); });
    for (int j = 1; j <= 6; ++j) {
        TextBoxM *box = makeResultBox(gc, controlName("tbm", j),
                                      twipsRect(3480 + 720 * ((j - 1) / 2), j % 2 ? 2220 : 2640, 480, 285), false);
        box->setAlignment(Qt::AlignCenter);
        box->hide();
        shared.tbm[size_t(j)] = box;
    }
    // The letters first, then the amino acid, each mode's controls in reading order.
    QWidget::setTabOrder(Option3[0], shared.Combo2[0]);
    QWidget::setTabOrder(shared.Combo2[0], shared.Combo2[1]);
    QWidget::setTabOrder(shared.Combo2[1], shared.Combo2[2]);
    QWidget::setTabOrder(shared.Combo2[2], Option3[1]);
    QWidget::setTabOrder(Option3[1], Comb2);
    setLetterCaptionColour(activeTitleColour());
}

void BiochemistryPage::setLetterCaptionColour(const QColor &colour)
{
    for (int i = 0; i < 3; ++i) {
        QLabel *caption = shared().Label18[size_t(i)];
        QPalette palette = caption->palette();
        palette.setColor(QPalette::WindowText, colour);
        caption->setPalette(palette);
    }
}

void BiochemistryPage::Option3_Click(int index)
{
    auto &s = shared();
    if (index == 0) {
        for (int i = 0; i < 3; ++i)
            s.Combo2[size_t(i)]->setEnabled(true);
        Comb2->setCurrentIndex(-1);
        Comb2->setEnabled(false);
        s.tbm[0]->show();
        for (int j = 1; j <= 6; ++j) {
            s.tbm[size_t(j)]->hide();
            s.tbm[size_t(j)]->clear();
        }
        setLetterCaptionColour(activeTitleColour());
    } else if (index == 1) {
        for (int i = 0; i < 3; ++i) {
            s.Combo2[size_t(i)]->setCurrentIndex(-1);
            s.Combo2[size_t(i)]->setEnabled(false);
        }
        s.tbm[0]->hide();
        s.tbm[0]->clear();
        for (int j = 1; j <= 6; ++j)
            s.tbm[size_t(j)]->show();
        Comb2->setEnabled(true);
        setLetterCaptionColour(buttonShadowColour());
    }
}

std::optional<QString> aminoAcidOfCodon(const ValueTable &table, const QString &codon)
{
    std::optional<QString> found;
    for (int row = 0; row < table.rows(); ++row)
        for (int column = 1; column <= 6; ++column) {
            const QVariant cell = table.cell(row, column);
            if (cell.isValid() && cell.toString() == codon)
                found = table.cell(row, 0).toString();
        }
    return found;
}

void BiochemistryPage::LookupCodon()
{
    auto &s = shared();
    CurrentCodon = s.Combo2[0]->currentText() + s.Combo2[1]->currentText() + s.Combo2[2]->currentText();
    if (CurrentCodon.size() < 3)
        return;
    // A codon no row holds shows nothing rather than the amino acid of the codon before it.
    s.tbm[0]->setText(aminoAcidOfCodon(GeneticCodeTable, CurrentCodon).value_or(QString()));
}

void BiochemistryPage::ListCodonsOfAminoAcid()
{
    const int row = Comb2->currentIndex();
    if (row < 0)
        return;
    for (int j = 1; j <= 6; ++j)
        shared().tbm[size_t(j)]->setText(GeneticCodeTable.cell(row, j).toString());
}

void BiochemistryPage::TabStrip9_Click()
{
    auto &L3 = shared().ListView3;
    switch (TabStrip9->currentIndex() + 1) {
    case 1:
        // Whichever amino-acid list the options left shown reappears from behind.
        setShown({L3[11], L3[13], L3[14], L3[12]}, false);
        if (!Option5[0]->isChecked())
            grdFrame11->show();
        setShown({grdFrame13, grdFrame12, grdFrame3, grdFrame15}, false);
        setShown({Option5[0], Option5[1]}, true);
        break;
    case 2:
        grdFrame11->hide();
        grdFrame12->show();
        setShown({L3[12], grdFrame3}, false);
        grdFrame15->show();
        setShown({L3[14], grdFrame13}, false);
        (Option5[3]->isChecked() ? L3[13] : L3[11])->show();
        break;
    case 3:
        TabStrip9->setFocus();
        setShown({L3[11], L3[13], L3[12]}, false);
        L3[14]->show();
        setShown({grdFrame11, grdFrame12, grdFrame15, grdFrame3}, false);
        grdFrame13->show();
        setShown({Option5[0], Option5[1]}, false);
        break;
    case 4:
        TabStrip9->setFocus();
        setShown({L3[11], L3[13]}, false);
        L3[12]->show();
        setShown({L3[14], grdFrame11, grdFrame12, grdFrame15, grdFrame13}, false);
        grdFrame3->show();
        setShown({Option5[0], Option5[1]}, false);
        break;
    default:
        break;
    }
}

void BiochemistryPage::Option5_Click(int index)
{
    auto &L3 = shared().ListView3;
    switch (index) {
    case 0:
        L3[9]->show();
        setShown({L3[10], grdFrame11}, false);
        break;
    case 1:
        L3[9]->hide();
        setShown({L3[10], grdFrame11}, true);
        break;
    case 2:
        L3[11]->show();
        L3[13]->hide();
        break;
    case 3:
        L3[13]->show();
        L3[11]->hide();
        break;
    default:
        break;
    }
}

void BiochemistryPage::TabStrip8_Click()
{
    auto &L3 = shared().ListView3;
    switch (TabStrip8->currentIndex() + 1) {
    case 1:
        L3[17]->show();
        setShown({L3[18], L3[19], L3[20], L3[21], L3[22], L3[23]}, false);
        setShown({grdFrame22, grdFrame26, grdFrame27, grdFrame24, grdFrame25, grdFrame23}, false);
        grdFrame21->show();
        setShown({Option4[7], Option4[6]}, false);
        break;
    case 2:
        L3[17]->hide();
        L3[18]->show();
        setShown({L3[19], L3[20], L3[21], L3[22], L3[23]}, false);
        setShown({grdFrame24, grdFrame27, grdFrame25}, false);
        grdFrame22->show();
        setShown({grdFrame23, grdFrame26, grdFrame21}, false);
        setShown({Option4[7], Option4[6]}, false);
        break;
    case 3:
        setShown({L3[17], L3[18], L3[19], L3[20]}, false);
        L3[21]->show();
        setShown({L3[22], L3[23]}, false);
        grdFrame24->show();
        setShown({grdFrame26, grdFrame27, grdFrame22, grdFrame25, grdFrame23, grdFrame21}, false);
        setShown({Option4[7], Option4[6]}, false);
        break;
    case 4: {
        setShown({L3[17], L3[18], L3[19], L3[20], L3[21]}, false);
        grdFrame26->show();
        grdFrame24->hide();
        grdFrame25->show();
        setShown({grdFrame22, grdFrame23, grdFrame21}, false);
        // The stacking-gel band covers the resolving-gel band, which stays shown.
        const bool resolving = Option4[8]->isChecked();
        L3[22]->setVisible(resolving);
        grdFrame27->setVisible(!resolving);
        L3[23]->setVisible(!resolving);
        setShown({Option4[7], Option4[6]}, false);
        break;
    }
    case 5: {
        setShown({L3[17], L3[18], L3[21], L3[22], L3[23]}, false);
        setShown({grdFrame26, grdFrame27, grdFrame24, grdFrame25, grdFrame22}, false);
        grdFrame23->show();
        grdFrame21->hide();
        const bool coomassie = Option4[7]->isChecked();
        L3[19]->setVisible(coomassie);
        L3[20]->setVisible(!coomassie);
        setShown({Option4[7], Option4[6]}, true);
        break;
    }
    default:
        break;
    }
    TabStrip8->setFocus();
}

void BiochemistryPage::Option4_Click(int index)
{
    auto &L3 = shared().ListView3;
    switch (index) {
    case 6:
        L3[20]->show();
        L3[19]->hide();
        break;
    case 7:
        L3[19]->show();
        L3[20]->hide();
        break;
    case 8:
        L3[22]->show();
        setShown({L3[23], grdFrame27}, false);
        break;
    case 9:
        setShown({L3[23], grdFrame27}, true);
        L3[22]->hide();
        break;
    default:
        break;
    }
}

std::optional<bool> BiochemistryPage::commandState(int command) const
{
    if (command == CmdSaveHtml)
        return true;
    return std::nullopt;
}

QList<QTreeWidget *> BiochemistryPage::gridLineLists() const
{
    return shared().listView3({9, 10, 11, 12, 13, 14, 17, 18, 19, 20, 21, 22, 23});
}

void BiochemistryPage::addRows(int selector, int run, const QList<QStringList> &rows)
{
    auto &L3 = shared().ListView3;
    QTreeWidget *list = nullptr;
    switch (selector) {
    case 14: list = run == 0 ? L3[9] : L3[10]; break; // natural, then synthetic amino acids
    case 15: list = run == 0 ? L3[11] : L3[13]; break;
    case 16: list = L3[14]; break;
    case 17: list = L3[12]; break;
    case 21: list = L3[17]; break;
    case 22: list = L3[18]; break;
    case 23: list = run == 0 ? L3[19] : L3[20]; break;
    case 24: list = L3[21]; break;
    case 25: list = run == 0 ? L3[22] : L3[23]; break;
    default: return;
    }
    appendListRows(list, rows);
    // The SDS-PAGE lists are narrower than their texts: under their bands the names give room,
    // so that masses and amounts stay in sight. The two staining lists stand one at a time under
    // one band and share their columns, so that its captions stand over whichever is shown.
    const struct {
        QList<int> lists;
        HeaderBand *band;
        QList<int> texts;
    } sds[] = {{{17}, grdFrame21, {0}}, {{18}, grdFrame22, {0, 1}}, {{19, 20}, grdFrame23, {0}},
               {{21}, grdFrame24, {0}}, {{22}, grdFrame25, {0}}, {{23}, grdFrame27, {0}}};
    for (const auto &fit : sds) {
        QList<QTreeWidget *> under;
        for (int l : fit.lists)
            under << L3[size_t(l)];
        if (!under.contains(list))
            continue;
        fitColumnsUnderBand(under, fit.band, fit.texts);
        return;
    }
    fitColumnsToCells(list);
}

void BiochemistryPage::addItem(int selector, int, const QString &text)
{
    if (selector == 18)
        appendComboItem(Comb2, text);
}

} // namespace Labrik
