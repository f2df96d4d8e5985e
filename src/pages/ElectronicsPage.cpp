/*
 * Builds the three-tab page on resistors and works out their values from the colour rings or the
 * EIA-96 code. Many controls live in arrays of the shared state, so the handlers and the data
 * loading reach them by the same fixed numbers. The lists are filled through addItem and addRows,
 * and the colour rows must come in the order of ResistorColourTable, which the handlers read again
 * by row. Choosing a ring count clears the earlier choices; each band choice then stores a value,
 * paints its ring and tries the calculation, which waits until the lists needed for that count are
 * set.
 */
#include "pages/ElectronicsPage.h"

#include "calc/ComponentCodes.h"
#include "calc/NumberText.h"
#include "data/ReferenceData.h"
#include "pages/PageShared.h"
#include "widgets/HeaderBand.h"
#include "widgets/Panels.h"
#include "widgets/ControlName.h"
#include "widgets/DesignColours.h"
#include "widgets/ReferenceList.h"
#include "widgets/Twips.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <utility>

namespace Labrik {

namespace {

const QColor TitleColour = activeTitleColour();
const QColor OffColour(0xE0, 0xE0, 0xE0);   // captions of rings the chosen count does not have
const QColor LeadColour(0xC0, 0xC0, 0xC0);
const QChar Ohm(0x03A9);

// A design colour number: blue in the high byte, red in the low one.
QColor oleColour(const QVariant &cell)
{
    // The number 33023, for example, is 0x0080FF and gives red 255, green 128 and blue 0. A cell
    // that is no number reads as 0 and so gives black.
    const qint64 c = cell.toLongLong();
    return QColor(int(c & 255), int((c >> 8) & 255), int((c >> 16) & 255));
}

void setTextColour(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    // Without a colour group this sets the active, inactive and disabled text alike. The palette's
    // other roles stay as they were, which SetResistorRingCount relies on when it brings a greyed
    // unit back.
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &text, const QRect &rect,
                  const QColor &colour = QColor())
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(rect);
    // Only captions higher than one line wrap: one of 495 twips does, one of 255 twips stays on a
    // single line, where a second one would be cut off.
    label->setWordWrap(rect.height() > twips(300));
    if (colour.isValid())
        setTextColour(label, colour);
    return label;
}

// A white tab content whose thin lines join each picture part to the list that sets it.
class LeadPanel : public QWidget
{
public:
    LeadPanel(QWidget *parent, const QString &name, const QRect &rect)
        : QWidget(parent)
    {
        setObjectName(name);
        setGeometry(rect);
        // A plain QWidget does not fill its own background, so the white set below shows only with
        // this on.
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }
    // A lead from `start` down to the height `level`, across to `endX` and down to `endY`
    // (just above the caption of the list it leads to).
    void addLead(QPoint start, int level, int endX, int endY) { m_leads.append({start, level, endX, endY}); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(LeadColour);
        // Three strokes per lead: down to the level, across, and down to the end. The points are
        // in this panel's own pixels, so the geometry of a child widget can be used for them
        // without mapping.
        for (const Lead &l : std::as_const(m_leads))
            p.drawPolyline(QPolygon({l.start, {l.start.x(), l.level}, {l.endX, l.level}, {l.endX, l.endY}}));
    }

private:
    struct Lead {
        QPoint start;
        int level;
        int endX;
        int endY;
    };
    QList<Lead> m_leads;
};

// The body of a through-hole resistor with its leads; the rings are painted over it.
class ResistorBody : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double mid = height() / 2.0;
        p.setPen(QPen(QColor(0x90, 0x90, 0x90), 3));
        p.drawLine(QPointF(0, mid), QPointF(width(), mid));
        // End bulbs as tall as the outer rings, a narrower middle under the inner ones.
        QPainterPath left, right, middle;
        // The body is drawn in fixed pixels and does not follow the widget's size, while the wire
        // does. The middle runs from x 92 to 152 and overlaps the left bulb (64 to 100) and the
        // right one (144 to 180) by 8 pixels each, which lets united() merge the three into one
        // outline. Moving these numbers means moving the Shape3 rings with them.
        left.addRoundedRect(QRectF(64, 3, 36, 47), 12, 12);
        right.addRoundedRect(QRectF(144, 3, 36, 47), 12, 12);
        middle.addRect(QRectF(92, 8, 60, 37));
        const QPainterPath body = left.united(middle).united(right);
        QLinearGradient shade(0, 3, 0, 50);
        shade.setColorAt(0, QColor(0xF2, 0xE2, 0xBC));
        shade.setColorAt(0.5, QColor(0xE0, 0xC8, 0x94));
        shade.setColorAt(1, QColor(0xB8, 0x9C, 0x68));
        p.setPen(QPen(QColor(0x8C, 0x74, 0x48), 1));
        p.setBrush(shade);
        p.drawPath(body);
    }
};

// A surface-mount resistor seen from above: a dark body between two metal ends.
class ChipBody : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // A one-pixel outline covers one pixel more than the rectangle's width and height, so the
        // rectangle is made smaller by one to keep the right and bottom edges visible.
        const QRect r = rect().adjusted(0, 0, -1, -1);
        const int cap = width() / 9;
        p.fillRect(r, QColor(0xB0, 0xB0, 0xB4));
        p.fillRect(r.adjusted(cap, 0, -cap, 0), QColor(0x20, 0x20, 0x24));
        p.setPen(QColor(0x60, 0x60, 0x60));
        p.drawRect(r);
    }
};

// The ten digit colours in the order of their digits, each swatch carrying its digit.
class Mnemonic : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Each digit is kept with its row, so that the colour can still be looked up after
        // sorting. Rows whose digit cell holds no number get no swatch.
        QList<std::pair<int, int>> digits; // digit, row
        for (int r = 0; r < ResistorColourTable.rows(); ++r) {
            const QVariant digit = ResistorColourTable.cell(r, 1);
            bool ok = false;
            const int d = digit.toInt(&ok);
            if (digit.isValid() && ok && !digits.contains(std::pair{d, r}))
                digits.append({d, r});
        }
        std::sort(digits.begin(), digits.end());
        if (digits.isEmpty())
            return;
        QPainter p(this);
        // Whole pixels only: ten swatches in 334 pixels get 33 each and leave 4 blank at the
        // right. Starting one pixel in and being two narrower than the step leaves one clear pixel
        // between the outlines.
        const int w = width() / int(digits.size());
        for (int i = 0; i < digits.size(); ++i) {
            const QColor colour = oleColour(ResistorColourTable.cell(digits.at(i).second, 7));
            const QRect swatch(i * w + 1, 0, w - 2, height() - 1);
            p.fillRect(swatch, colour);
            p.setPen(QColor(0x80, 0x80, 0x80));
            p.drawRect(swatch);
            p.setPen(colour.lightness() < 140 ? Qt::white : Qt::black);
            p.drawText(swatch, Qt::AlignCenter, QString::number(digits.at(i).first));
        }
    }
};

QFont boldFont(const char *family, double points)
{
    QFont f{QString::fromLatin1(family)};
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

// The ring of each band list: Combo2(4) paints Shape3(0) ... Combo2(8) Shape3(5), Combo2(9) Shape3(4).
int ringOf(int combo)
{
    // Only the six band lists have an entry here; SetResistorBand turns other indices away before
    // it asks.
    static const int rings[6] = {0, 1, 2, 3, 5, 4};
    return rings[combo - ElectronicsPage::FirstBandList];
}

QString cellText(const QVariant &cell)
{
    // A missing or null cell becomes an empty text rather than a 0. Doubles are written in the C
    // locale, so the digits handed to colourCodeResistance do not vary with the user's number
    // format.
    if (!cell.isValid() || cell.isNull())
        return QString();
    if (cell.typeId() == QMetaType::Double)
        return numberText(cell.toDouble(), QLocale::c());
    return cell.toString();
}

} // namespace

Formhelp4::Formhelp4(QWidget *mainWindow)
    : OwnedWindow(mainWindow, "Formhelp4", QStringLiteral("Mnemonic"), 6255, 2205)
{
    Label3 = makeLabel(this, QStringLiteral("Label3"), QStringLiteral("Mnemonic:"), twipsRect(240, 240, 2000, 255),
                       TitleColour);
    Label3->setFont(boldFont("Tahoma", 8.25));
    QFrame *grdFrame14 = makeWhitePanel(this, QStringLiteral("grdFrame14"), twipsRect(240, 540, 5775, 915));
    Image3 = new Mnemonic(grdFrame14);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setGeometry(twipsRect(360, 240, 5010, 405));
    cmdOK = makeOk(2580, 1680);
}

ElectronicsPage::ElectronicsPage(QWidget *frame, PageShared &shared)
    : Page(frame, shared)
{
    // The controls are entered at the fixed indices by which the handlers and addItem find them
    // later, so an index changed here has to change there too.
    auto &combo = shared.Combo2;
    auto &L18 = shared.Label18;
    auto &tbm = shared.tbm;

    Label5_1 = makeLabel(frame, controlName("Label5", 1), QStringLiteral("Resistances"), twipsRect(240, 120, 1455, 255),
                         TitleColour);
    Label5_1->setFont(boldFont("Tahoma", 8.25));
    Line1_1 = new QFrame(frame);
    Line1_1->setObjectName(controlName("Line1", 1));
    Line1_1->setFrameShape(QFrame::HLine);
    Line1_1->setGeometry(twipsRect(1695, 180, 4755, 135));
    setTextColour(Line1_1, LeadColour);

    QFrame *tabBody = nullptr;
    TabStrip11 = makeTabStrip(frame, QStringLiteral("TabStrip11"),
                              {QStringLiteral("Color code"), QStringLiteral("Normalized values"),
                               QStringLiteral("EIA-96 coding")},
                              tabBody, [this] { ShowElectronicsTab(); });
    placeTabStrip(TabStrip11, tabBody, twipsRect(240, 480, 6210, 4065));
    TabStrip11->setCurrentIndex(0);

    // --- Colour code ---
    auto *gen = new LeadPanel(frame, QStringLiteral("frmgen"), twipsRect(390, 960, 5865, 3420));
    frmgen = gen;
    L18[3] = makeLabel(gen, controlName("Label18", 3), QStringLiteral("Number of rings:"), twipsRect(240, 120, 1575, 255),
                       TitleColour);
    Combo3 = makeComboBox(gen, QStringLiteral("Combo3"), twipsRect(240, 420, 735, 315));
    Command2 = new QPushButton(QStringLiteral("?"), gen);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(twipsRect(5520, 120, 255, 255));
    Command2->setFont(boldFont("Arial", 8.25));
    Command2->setCursor(Qt::PointingHandCursor);
    // Sibling widgets made later lie on top, so the body has to be created before the rings.
    Image3 = new ResistorBody(gen);
    Image3->setObjectName(QStringLiteral("Image3"));
    Image3->setGeometry(twipsRect(1800, 180, 3600, 780));
    // Indexed by ring number, not from left to right: Shape3(5) at 3870 stands between Shape3(3)
    // at 3615 and Shape3(4) at 4140. The tolerance ring is therefore number 5, and the temperature
    // ring at the far end number 4.
    const QRect rings[6] = {twipsRect(2940, 240, 120, 675), twipsRect(3165, 300, 120, 570),
                            twipsRect(3390, 300, 120, 570), twipsRect(3615, 300, 120, 570),
                            twipsRect(4140, 240, 150, 675), twipsRect(3870, 300, 150, 570)};
    for (int i = 0; i < 6; ++i) {
        auto *ring = new QWidget(gen);
        ring->setObjectName(controlName("Shape3", i));
        ring->setGeometry(rings[i]);
        // paintRing colours a ring through its palette, which needs the auto-fill. The ring stays
        // hidden until its band is chosen.
        ring->setAutoFillBackground(true);
        ring->hide();
        Shape3[size_t(i)] = ring;
    }
    L18[6] = makeLabel(gen, controlName("Label18", 6), QStringLiteral("Significative numbers:"),
                       twipsRect(600, 1485, 1095, 495), TitleColour);
    const char *ordinals[3] = {"1st", "2nd", "3rd"};
    const int digitTops[3] = {1980, 2400, 2835};
    for (int i = 0; i < 3; ++i) {
        L18[size_t(8 + i)] = makeLabel(gen, controlName("Label18", 8 + i), QString::fromLatin1(ordinals[i]),
                                       twipsRect(240, digitTops[i] + 60, 375, 255), TitleColour);
        combo[size_t(4 + i)] = makeComboBox(gen, controlName("Combo2", 4 + i), twipsRect(600, digitTops[i], 975, 315));
    }
    L18[4] = makeLabel(gen, controlName("Label18", 4), QStringLiteral("Multiplier:"), twipsRect(1920, 1560, 1335, 255),
                       TitleColour);
    combo[7] = makeComboBox(gen, controlName("Combo2", 7), twipsRect(1920, 1860, 975, 315));
    L18[7] = makeLabel(gen, controlName("Label18", 7), QStringLiteral("Tolerance :"), twipsRect(3240, 1560, 1095, 255),
                       TitleColour);
    combo[8] = makeComboBox(gen, controlName("Combo2", 8), twipsRect(3240, 1860, 975, 315));
    // Its two lines end where the other captions end, clear of the list below.
    L18[5] = makeLabel(gen, controlName("Label18", 5), QStringLiteral("Temperature coefficient:"),
                       twipsRect(4560, 1365, 1215, 480), TitleColour);
    L18[5]->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    combo[9] = makeComboBox(gen, controlName("Combo2", 9), twipsRect(4560, 1860, 975, 315));
    tbm[7] = makeResultBox(gen, controlName("tbm", 7), twipsRect(2040, 2640, 1320, 285), true);
    lbl2_18 = makeLabel(gen, controlName("lbl2", 18), QString(Ohm), twipsRect(3360, 2685, 375, 255));
    tbm[8] = makeResultBox(gen, controlName("tbm", 8), twipsRect(3960, 2460, 600, 285), true);
    lbl2_19 = makeLabel(gen, controlName("lbl2", 19), QStringLiteral("%"), twipsRect(4680, 2490, 375, 255));
    tbm[9] = makeResultBox(gen, controlName("tbm", 9), twipsRect(3960, 2820, 600, 285), true);
    lbl2_20 = makeLabel(gen, controlName("lbl2", 20), QStringLiteral("ppm / °C"), twipsRect(4620, 2850, 855, 255));
    lbl2_20->setAlignment(Qt::AlignCenter);
    // Each ring's lead turns at its own height, so that none crosses another: the rings whose
    // lists lie furthest to the left turn first.
    const struct {
        // All but the ring number are in twips. Rings 5 and 4 can share the level 1080, since the
        // first lead runs left from 3945 to 3720 and the second right from 4215 to 5040, so the
        // two do not meet.
        int ring, level, endX, endY;
    } leads[6] = {{0, 990, 825, 1440},   {1, 1065, 1050, 1440}, {2, 1140, 1275, 1440},
                  {3, 1215, 2400, 1515}, {5, 1080, 3720, 1515}, {4, 1080, 5040, 1335}};
    for (const auto &l : leads) {
        const QRect ring = Shape3[size_t(l.ring)]->geometry();
        gen->addLead(QPoint(ring.center().x(), ring.bottom() + 3), twips(l.level), twips(l.endX), twips(l.endY));
    }

    // --- Standard values ---
    grdFrame32 = makeHeaderBand(frame, QStringLiteral("grdFrame32"), twipsRect(450, 1045, 5775, 530),
                                {{"E3", 785}, {"E6", 785}, {"E12", 785}, {"E24", 785}, {"E48", 785}, {"E96", 785},
                                 {"E192", 840}},
                                false);
    // The series names sit in the band's lower half, under the unit of all of them.
    for (QLabel *caption : grdFrame32->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        caption->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        caption->setContentsMargins(0, 0, 0, twips(45));
    }
    // Made after the loop above, so this caption keeps its place in the band's upper half instead
    // of being moved to the foot with the series names.
    makeLabel(grdFrame32, QString(), QStringLiteral("R (%1)").arg(Ohm), twipsRect(2640, 45, 735, 255));
    shared.ListView3[28] = makeReferenceList(frame, controlName("ListView3", 28), twipsRect(450, 1575, 5775, 2740),
                                             {{"E3", 785}, {"E6", 785}, {"E12", 785}, {"E24", 785}, {"E48", 785},
                                              {"E96", 785}, {"E192", 840}},
                                             false);
    grdFrame32->followLists({shared.ListView3[28]});

    // --- EIA-96 code ---
    auto *cms = new LeadPanel(frame, QStringLiteral("frmcms"), twipsRect(390, 960, 5865, 3420));
    frmcms = cms;
    // Created before the two printed labels for the same reason as the resistor body: they have to
    // lie over it.
    Image4 = new ChipBody(cms);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setGeometry(twipsRect(960, 300, 1050, 480));
    const QFont printed = boldFont("Arial", 12);
    // A little taller than the design, so the printed figures are not cut at the foot.
    L18[13] = makeLabel(cms, controlName("Label18", 13), QString(), twipsRect(1170, 380, 450, 315), Qt::white);
    L18[15] = makeLabel(cms, controlName("Label18", 15), QString(), twipsRect(1470, 380, 330, 315), Qt::white);
    for (int i : {13, 15}) {
        L18[size_t(i)]->setFont(printed);
        L18[size_t(i)]->setAlignment(Qt::AlignCenter);
        L18[size_t(i)]->setAttribute(Qt::WA_TranslucentBackground);
    }
    L18[12] = makeLabel(cms, controlName("Label18", 12), QStringLiteral("Code:"), twipsRect(480, 1440, 855, 255),
                        TitleColour);
    Combo4 = makeComboBox(cms, QStringLiteral("Combo4"), twipsRect(480, 1740, 735, 315));
    L18[11] = makeLabel(cms, controlName("Label18", 11), QStringLiteral("Multiplier:"),
                        twipsRect(1680, 1440, 1335, 255), TitleColour);
    combo[10] = makeComboBox(cms, controlName("Combo2", 10), twipsRect(1680, 1740, 735, 315));
    tbm[10] = makeResultBox(cms, controlName("tbm", 10), twipsRect(960, 2400, 960, 285), true);
    lbl2_21 = makeLabel(cms, controlName("lbl2", 21), QString(Ohm), twipsRect(2040, 2430, 375, 255));
    L18[14] = makeLabel(cms, controlName("Label18", 14),
                        QStringLiteral("Y = 0.01; X = 0.1, A = 1; B = 10; C = 100; D = 1000; E = 10000; F = 100000"),
                        twipsRect(140, 3160, 5655, 255), QColor(0xC0, 0xC0, 0xC0));
    // The whole key in one line: smaller type where the line is too long for the tab.
    {
        QFont key = L18[14]->font();
        key.setPointSizeF(8.25);
        // Goes down by a quarter point until the text fits, and ends at 6 points even if it still
        // does not; from 8.25 that is at most nine steps. The label's width is the measure, so its
        // geometry must already be set.
        while (QFontMetrics(key).horizontalAdvance(L18[14]->text()) > L18[14]->width() && key.pointSizeF() > 6)
            key.setPointSizeF(key.pointSizeF() - 0.25);
        L18[14]->setFont(key);
    }
    grdFrame31 = makeHeaderBand(cms, QStringLiteral("grdFrame31"), twipsRect(3240, 170, 2415, 270),
                                {{"Code", 1080}, {"Value (\u03A9)", 1080}}, true);
    shared.ListView3[29] = makeReferenceList(cms, controlName("ListView3", 29), twipsRect(3240, 435, 2415, 2540),
                                             {{"code", 1080}, {"valeur", 1080}}, true);
    grdFrame31->followLists({shared.ListView3[29]});
    // The leads end over the middles of the two lists: 480 + 735 / 2 = 847 and 1680 + 735 / 2 =
    // 2047 twips. Both can turn at 1050, since the first runs left from 1275 and the second right
    // from 1740.
    cms->addLead(QPoint(twips(1275), twips(825)), twips(1050), twips(847), twips(1395));
    cms->addLead(QPoint(twips(1740), twips(825)), twips(1050), twips(2047), twips(1395));
    cms->hide();

    QFont small = frame->font();
    small.setPointSizeF(8.25);
    for (QWidget *w : std::initializer_list<QWidget *>{TabStrip11, frmgen, frmcms, grdFrame32, shared.ListView3[28]})
        w->setFont(small);
    Label5_1->setFont(boldFont("Tahoma", 8.25));
    Command2->setFont(boldFont("Arial", 8.25));
    for (int i : {13, 15})
        L18[size_t(i)]->setFont(printed);

    // No choice means an empty current text, by which ComputeColorCodeValue tells that a band is
    // still open.
    for (int i = 4; i <= 10; ++i)
        combo[size_t(i)]->setCurrentIndex(-1);
    // QComboBox sends activated for the user's choices only, not for setCurrentIndex.
    // SetResistorRingCount can therefore empty the band lists without setting off SetResistorBand
    // for each of them.
    QObject::connect(Combo3, &QComboBox::activated, Combo3, [this] { SetResistorRingCount(); });
    for (int i = FirstBandList; i <= LastBandList; ++i)
        QObject::connect(combo[size_t(i)], &QComboBox::activated, combo[size_t(i)], [this, i] { SetResistorBand(i); });
    QObject::connect(Command2, &QPushButton::clicked, Command2, [this] { ShowColourCodeHelp(); });
    QObject::connect(Combo4, &QComboBox::activated, Combo4, [this] { ComputeSmdResistorValue(); });
    QObject::connect(combo[10], &QComboBox::activated, combo[10], [this] { ComputeSmdResistorValue(); });
}

void ElectronicsPage::ShowElectronicsTab()
{
    // Without a current tab the index is -1, which gives 0 here and changes nothing. The second
    // tab has no panel of its own, so its header band and its list are switched one by one.
    const int tab = TabStrip11->currentIndex() + 1;
    if (tab < 1 || tab > 3)
        return;
    frmgen->setVisible(tab == 1);
    grdFrame32->setVisible(tab == 2);
    shared().ListView3[28]->setVisible(tab == 2);
    frmcms->setVisible(tab == 3);
}

void ElectronicsPage::SetResistorRingCount()
{
    auto &combo = shared().Combo2;
    auto &L18 = shared().Label18;
    // The position in Combo3 gives the count, from 0 for 3 rings to 3 for 6, whereas
    // ComputeColorCodeValue reads the entry's text. The entries must therefore be "3" to "6" in
    // that order.
    const int rings = Combo3->currentIndex() + 3;
    if (rings >= 3 && rings <= 6) {
        // The third digit counts from five rings on, the tolerance from four, the temperature
        // coefficient at six only. ComputeColorCodeValue asks for the same lists, so the two must
        // change together.
        combo[6]->setEnabled(rings >= 5);
        combo[8]->setEnabled(rings >= 4);
        combo[9]->setEnabled(rings == 6);
        setTextColour(L18[10], rings >= 5 ? TitleColour : OffColour);
        setTextColour(L18[7], rings >= 4 ? TitleColour : OffColour);
        setTextColour(L18[5], rings == 6 ? TitleColour : OffColour);
        // Greying overwrites this label's WindowText, so its normal colour is taken from
        // ButtonText, a role that setTextColour leaves alone.
        setTextColour(lbl2_20, rings == 6 ? lbl2_20->palette().color(QPalette::ButtonText) : OffColour);
    }
    // Choices made for another count are dropped. The stored Band values stay as they are, but
    // ComputeColorCodeValue does not read them until the lists it needs are chosen again.
    for (int i = FirstBandList; i <= LastBandList; ++i)
        combo[size_t(i)]->setCurrentIndex(-1);
    for (QWidget *ring : Shape3)
        ring->hide();
    for (int i = 7; i <= 9; ++i)
        shared().tbm[size_t(i)]->clear();
}

void ElectronicsPage::paintRing(QWidget *ring, int row)
{
    QPalette p = ring->palette();
    p.setColor(QPalette::Window, oleColour(ResistorColourTable.cell(row, 7)));
    ring->setPalette(p);
}

void ElectronicsPage::SetResistorBand(int index)
{
    if (index < FirstBandList || index > LastBandList)
        return;
    QComboBox *list = shared().Combo2[size_t(index)];
    const int item = list->currentIndex();
    if (item < 0)
        return;
    QWidget *ring = Shape3[size_t(ringOf(index))];
    if (index <= 7) {
        // The multiplier list starts at row 0, so item and row agree, while the digit lists start
        // at row 2: their item 3 is row 5. This mirrors the conditions in addItem and holds only
        // if the rows were added in table order.
        const int row = index == 7 ? item : item + 2;
        paintRing(ring, row);
        // Columns 1, 2 and 3 hold the first, second and third digit, reached as index - 3 from
        // lists 4, 5 and 6; column 4 holds the multiplier.
        const QVariant value = ResistorColourTable.cell(row, index == 7 ? 4 : index - 3);
        (index == 4 ? BandDigit1 : index == 5 ? BandDigit2 : index == 6 ? BandDigit3 : BandMultiplier) = value;
    } else {
        // By name: with a name repeated in the table the last of its rows counts.
        for (int row = 0; row < ResistorColourTable.rows(); ++row) {
            // The tolerance and temperature lists leave out rows, so no fixed shift leads from
            // item to row: in the tolerance list item 2 is row 3, but item 4 is row 7.
            if (ResistorColourTable.cell(row, 0).toString() != list->currentText())
                continue;
            paintRing(ring, row);
            if (index == 8) {
                BandTolerance = ResistorColourTable.cell(row, 5);
            } else {
                const QVariant cell = ResistorColourTable.cell(row, 6);
                bool ok = false;
                const double coefficient = cell.toDouble(&ok);
                // A cell without a number is kept as an empty optional, so that it later shows as
                // an empty box and not as 0.
                BandTempCoefficient = ok && !cell.isNull() ? std::optional<int>(qRound(coefficient)) : std::nullopt;
            }
        }
    }
    ring->show();
    ComputeColorCodeValue();
}

void ElectronicsPage::ComputeColorCodeValue()
{
    auto &combo = shared().Combo2;
    auto &tbm = shared().tbm;
    const auto chosen = [&combo](std::initializer_list<int> lists) {
        return std::all_of(lists.begin(), lists.end(), [&combo](int i) { return !combo[size_t(i)]->currentText().isEmpty(); });
    };
    const QString rings = Combo3->currentText();
    int digits = 0;
    if (rings == QLatin1String("3") && chosen({4, 5, 7}))
        digits = 2;
    else if (rings == QLatin1String("4") && chosen({4, 5, 7, 8}))
        digits = 2;
    else if (rings == QLatin1String("5") && chosen({4, 5, 6, 7, 8}))
        digits = 3;
    else if (rings == QLatin1String("6") && chosen({4, 5, 6, 7, 8, 9}))
        digits = 3;
    // With no count chosen or a band still open, the result boxes keep what they show. After a new
    // ring count that is nothing, as SetResistorRingCount has cleared them.
    if (digits == 0)
        return;

    QStringList texts{cellText(BandDigit1), cellText(BandDigit2)};
    if (digits == 3)
        texts << cellText(BandDigit3);
    bool ok = false;
    const double multiplier = BandMultiplier.toDouble(&ok);
    // If the multiplier cell is no number, or the digits give no resistance, the box is emptied,
    // so that the result of the previous choice does not stay beside the new rings.
    const std::optional<double> value = ok ? colourCodeResistance(texts, multiplier) : std::nullopt;
    tbm[7]->setText(value ? numberText(*value) : QString());
    // Three rings include none for the tolerance, and such resistors count as 20 %. BandTolerance
    // may still hold a choice from an earlier ring count, so it is not read here.
    if (rings == QLatin1String("3")) {
        tbm[8]->setText(QStringLiteral("20"));
        return;
    }
    const double tolerance = BandTolerance.toDouble(&ok);
    // A null cell can still convert to 0, so it is tested separately and leaves the box empty.
    tbm[8]->setText(ok && !BandTolerance.isNull() ? numberText(tolerance) : QString());
    // With four or five rings tbm(9) is not written and stays as SetResistorRingCount cleared it.
    if (rings == QLatin1String("6"))
        tbm[9]->setText(BandTempCoefficient ? QString::number(*BandTempCoefficient) : QString());
}

Formhelp4 *ElectronicsPage::ShowColourCodeHelp()
{
    // Each call makes a new window. The frame's top-level window becomes the owner when the shared
    // state names none.
    auto *window = new Formhelp4(shared().window ? shared().window : frame()->window());
    window->show();
    return window;
}

void ElectronicsPage::ComputeSmdResistorValue()
{
    QComboBox *letters = shared().Combo2[10];
    const bool code = Combo4->currentIndex() >= 0;
    const bool letter = letters->currentIndex() >= 0;
    if (code && letter) {
        // Combo4 and ListView3(29) are both filled under selector 34, one by addItem and the other
        // by addRows, so the same index must mean the same code in both; sorting one of them alone
        // would give wrong values. The value comes from the list's second column.
        const QTreeWidgetItem *row = shared().ListView3[29]->topLevelItem(Combo4->currentIndex());
        const std::optional<double> value =
            row ? eia96Resistance(row->text(1), letters->currentText()) : std::nullopt;
        shared().tbm[10]->setText(value ? numberText(*value) : QString());
    }
    // Either part is printed on the chip as soon as it is chosen, even while the result still
    // waits for the other. Spaces are removed for the print only; eia96Resistance gets the
    // letter's entry as listed.
    shared().Label18[13]->setText(code ? Combo4->currentText() : QString());
    shared().Label18[15]->setText(letter ? letters->currentText().remove(QLatin1Char(' ')) : QString());
}

void ElectronicsPage::addRows(int selector, int, const QList<QStringList> &rows)
{
    if (selector == 33)
        appendListRows(shared().ListView3[28], rows);
    else if (selector == 34)
        appendListRows(shared().ListView3[29], rows);
}

void ElectronicsPage::addItem(int selector, int r, const QString &text)
{
    if (selector == 34) {
        appendComboItem(Combo4, text);
        return;
    }
    if (selector != 32)
        return;
    // Which band lists show a colour depends on its row only; each list keeps the row of every
    // item it takes, so a choice leads back to its row whatever the list holds.
    auto &combo = shared().Combo2;
    // Adds to the list and to its row record together, as bandRow and bandItemCount need both to
    // stay equally long. Row 5, for example, goes to lists 7, 9, 4, 5 and 6, but not to 8.
    const auto take = [&](int index) {
        QComboBox *list = combo[size_t(index)];
        appendComboItem(list, text);
        m_bandRows[size_t(index - FirstBandList)] << r;
        // A colour name shows whole ("Orange", not "Orang"): the list grows to its longest name,
        // within the step to the next band list.
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // The current width is the lower bound, so a list can grow but not shrink, here from 975
        // twips to at most 1275. The lists at 1920 and 3240 are 1320 apart, which leaves 45
        // between them.
        list->resize(qBound(list->width(), list->sizeHint().width(), twips(1275)), list->height());
    };
    if (r < 10)
        take(7);
    if (r == 0 || r == 1 || r == 3 || r == 4 || r == 7 || r == 8 || r == 9)
        take(8);
    if (r == 2 || r == 3 || r == 4 || r == 5 || r == 6 || r == 8 || r == 9 || r == 11)
        take(9);
    // Leaving out rows 0 and 1 makes the shift of 2 that SetResistorBand adds back, so another
    // limit here needs another shift there. Row 11 becomes item 9 of these lists.
    if (r > 1) {
        take(4);
        take(5);
        take(6);
    }
}

int ElectronicsPage::bandRow(int combo, int item) const
{
    if (combo < FirstBandList || combo > LastBandList)
        return -1;
    // An item below 0 or past the end gives -1. With the rows added in table order, bandRow(8, 2)
    // gives 3, because the tolerance list leaves out row 2.
    return m_bandRows[size_t(combo - FirstBandList)].value(item, -1);
}

int ElectronicsPage::bandItemCount(int combo) const
{
    if (combo < FirstBandList || combo > LastBandList)
        return 0;
    // Counted from the row record, not from the list itself; the two agree as long as items come
    // in through addItem alone.
    return int(m_bandRows[size_t(combo - FirstBandList)].size());
}

void ElectronicsPage::tableComplete(int selector)
{
    // Once its rows are in, Combo4 is left without a choice, so ComputeSmdResistorValue shows no
    // code and no value until the user picks one.
    if (selector == 34)
        Combo4->setCurrentIndex(-1);
}

} // namespace Labrik
