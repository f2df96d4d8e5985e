/*
 * Builds the two windows behind the spectroscopy page's "?" button: a list of journal
 * abbreviations and a legend of bond colours. Both lay out their controls in their constructors at
 * fixed places given in twips. The legend is complete once constructed, but the journal window
 * starts with an empty list, and the page calls fill with a reference table before showing it.
 * Text that may not fit its place is measured with the font in use, and either the label or the
 * type size is adjusted.
 */
#include "pages/SpectroscopyWindows.h"

#include "data/ReferenceData.h"
#include "pages/ChartViewer.h"
#include "widgets/ControlName.h"
#include "widgets/HeaderBand.h"
#include "widgets/ReferenceList.h"
#include "widgets/Twips.h"

namespace Labrik {

namespace {

QLabel *makeWindowLabel(QWidget *parent, const QString &name, const QString &text, const QRect &rect, bool bold,
                        const QColor &colour = Qt::black)
{
    QLabel *label = makeLabel(parent, name, rect, designFont("Tahoma", 8.25, bold), colour);
    label->setText(text);
    return label;
}

// Keeps the label's text whole: the label reaches `right`, and where the text is still wider
// (the fonts here run wider than the design's), the type is set a little smaller.
void fitWithin(QLabel *label, int right)
{
    // `right` is in the parent's coordinates and must lie beyond the label's x, as their
    // difference becomes the width.
    label->resize(right - label->x(), label->height());
    QFont font = label->font();
    // The loop measures a copy of the font and sets it on the label once, at the end. From 8.25
    // points it can take seven steps of 0.25 and stops at 6.5, even if the text is still too wide.
    // A font sized in pixels reports -1 points and stays as it is.
    while (QFontMetrics(font).horizontalAdvance(label->text()) > label->width() && font.pointSizeF() > 6.5)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    label->setFont(font);
}

} // namespace

Formhelp2::Formhelp2(QWidget *mainWindow)
    : OwnedWindow(mainWindow, "Formhelp2", QStringLiteral("Abbreviations"), 9855, 6150)
{
    move(twips(4620), twips(1860));
    QLabel *heading = makeWindowLabel(this, controlName("Label3", 0), QStringLiteral("Abbreviations"),
                                      twipsRect(255, 250, 1095, 255), true, ChartTitleBlue);
    // Only the width of adjustSize is wanted; the next line puts back the design's height.
    heading->adjustSize();
    heading->resize(heading->width(), twips(255));
    QLabel *example = makeWindowLabel(this, controlName("Label2", 0),
                                      QStringLiteral("J. Org. Chem 1989, 54, 4436 = JOC-89-4436 or JOC-(54)-4436"),
                                      twipsRect(4660, 255, 4920, 255), false);
    example->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The example ends where the design ends it; "Code : " stands just before its text.
    const int exampleRight = example->geometry().right();
    const int exampleWidth = example->fontMetrics().horizontalAdvance(example->text()) + 4;
    // QRect::right() is x + width - 1, hence the + 1. With a right edge of 599 and a width of 300
    // the label starts at 300 and still ends at 599.
    example->setGeometry(exampleRight - exampleWidth + 1, example->y(), exampleWidth, example->height());
    QLabel *code = makeWindowLabel(this, controlName("Label3", 1), QStringLiteral("Code : "), twipsRect(4300, 250, 615, 255),
                                   true, ChartTitleBlue);
    code->adjustSize();
    // Must follow the resizing of the example, whose new x is the right end of this label.
    code->setGeometry(example->x() - code->width(), code->y(), code->width(), twips(255));
    // Later siblings lie on top in Qt, so the outlines come before the white panel, and the band
    // and list after it.
    makeOutline(this, controlName("Shape2", 2), twipsRect(240, 535, 9390, 4895), OutlineLight, true);
    makeOutline(this, controlName("Shape2", 3), twipsRect(240, 535, 9375, 4880), OutlineDark, true);
    makeWhitePanel(this, QStringLiteral("grdFrame14"), twipsRect(240, 535, 9375, 4880), PanelBorder);
    auto *band = new HeaderBand(this, QStringLiteral("grdFrame4"), twipsRect(360, 710, 9090, 255));
    band->addLabel(QStringLiteral("Abbrev."), 60, controlName("Label2", 52));
    band->addLabel(QStringLiteral("Journal"), 880, controlName("Label2", 51));
    m_band = band;
    ListView100 = makeReferenceList(this, QStringLiteral("ListView100"), twipsRect(360, 960, 9090, 4215),
                                    {{"ref", 800}, {"Journal", 8040}}, true);
    cmdOK = makeOk(4360, 5640);
}

void Formhelp2::fill(const ValueTable &references)
{
    QList<QStringList> rows;
    for (int r = 1; r < references.rows(); ++r) {
        const QString code = references.cell(r, 0).toString();
        // An empty code ends the reading instead of being skipped: with codes in rows 1, 2 and 4,
        // just the first two are listed.
        if (code.isEmpty())
            break;
        rows << QStringList{code, references.cell(r, 1).toString()};
    }
    appendListRows(ListView100, rows);
    // The codes are longer than the design's column: it grows, and the journals give way.
    fitColumnsUnderBand({ListView100}, m_band, {1});
}

Formhelp3::Formhelp3(QWidget *mainWindow)
    : OwnedWindow(mainWindow, "Formhelp3", QStringLiteral("Code couleur"), 5175, 4800)
{
    move(twips(4980), twips(2220));
    makeWindowLabel(this, controlName("Label3", 0), QStringLiteral("Color code"), twipsRect(240, 240, 1500, 255), true,
                    ChartTitleBlue);
    QFrame *panel = makeWhitePanel(this, QStringLiteral("grdFrame14"), twipsRect(240, 540, 4695, 3555), PanelBorder);
    // The entries stand in the order of Label2 and there must be at least as many as it has
    // elements, since its size bounds the loop below. Each line lies 360 twips under the one
    // before.
    const struct {
        int top, left, width;
        const char *text;
        QColor colour;
    } lines[] = {
        {240, 240, 4200, "Bond between Carbon (C) or Hydrogen (H) and:", Qt::black},
        {600, 480, 2160, "Oxygen (O)", QColor(0xFF, 0x00, 0x00)},
        {960, 480, 3240, "Nitrogen (N)", QColor(0x00, 0x00, 0xFF)},
        {1320, 480, 3240, "Hydrogen (H),  Carbon (C)", QColor(0x00, 0x80, 0x00)},
        {1680, 480, 3240, "Phosphorus (P), Iodine (I)", QColor(0xC0, 0x00, 0xC0)},
        {2040, 480, 2160, "Bromine (Br)", QColor(0x00, 0x00, 0xC0)},
        {2400, 480, 3240, "Chlorine (Cl)", QColor(0x00, 0xC0, 0xC0)},
        {2760, 480, 3240, "Sulfur (S), Fluorine (F)", QColor(0xC0, 0xC0, 0x00)},
        {3120, 480, 3240, "Others", QColor(0x80, 0x80, 0x80)},
    };
    for (size_t k = 0; k < Label2.size(); ++k) {
        const auto &l = lines[k];
        Label2[k] = makeWindowLabel(panel, controlName("Label2", int(k)), QString::fromLatin1(l.text),
                                    twipsRect(l.left, l.top, l.width, 255), true, l.colour);
        // The width in the table is only a starting value: each label is stretched to 120 twips
        // short of the panel's right edge. "Oxygen (O)" starts at 480 in a panel of 4695, so it
        // gets about 4095 twips instead of 2160.
        fitWithin(Label2[k], panel->width() - twips(120));
    }
    cmdOK = makeOk(2040, 4280);
}

} // namespace Labrik
