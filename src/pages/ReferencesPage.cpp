/*
 * Lays out a page of labels from one static table and connects its links to the shell. The
 * constructor turns each row into a QLabel, styles it by kind and files it in Label1 under the
 * row's index. A click carries that index to Label1_Click, which checks it against linkIndices
 * before calling the shared opener. The table and linkIndices must agree: a link row missing from
 * the latter would look clickable yet do nothing.
 */
#include "pages/ReferencesPage.h"

#include "pages/LinkLabel.h"
#include "pages/PageShared.h"
#include "widgets/ControlName.h"
#include "widgets/Twips.h"

#include <algorithm>

namespace Labrik {

namespace {
// Titles are bold and taller, links coloured and clickable; bullets and citations are treated
// alike.
enum class Kind { Title, Bullet, Citation, Link };

// `index` is the label's place in Label1, not its place in the table, and must be unique: a
// repeated one would replace the earlier pointer.
struct Line {
    int index;
    Kind kind;
    const char *caption;
    int left; // twips
    int top;
    int width;
};

constexpr int Col1 = 240;
constexpr int Col2 = 6840;
// A bullet starts at 240 + 60 = 300 and is 150 wide, ending at 450, just short of the text at 480.
constexpr int Text1 = Col1 + 240;
constexpr int Text2 = Col2 + 240;
// Text from 480 ends at 6480, which leaves a gap before the second column at 6840.
constexpr int Wide = 6000;

// The page's design: section titles, then a bullet and a link or a citation per line.
const Line Lines[] = {
    {0, Kind::Title, "Solvents", Col1, 240, Wide},
    {7, Kind::Bullet, "-", Col1 + 60, 600, 150},
    {9, Kind::Link, "Sigma-Aldrich", Text1, 600, Wide},
    {10, Kind::Bullet, "-", Col1 + 60, 900, 150},
    {12, Kind::Link, "Organic Chemistry Portal", Text1, 900, Wide},
    {11, Kind::Bullet, "-", Col1 + 60, 1200, 150},
    {13, Kind::Citation, "CRC Handbook of Chemistry and Physics, CRC Press", Text1, 1200, Wide},

    {3, Kind::Title, "Solutions", Col1, 1740, Wide},
    {14, Kind::Bullet, "-", Col1 + 60, 2100, 150},
    {15, Kind::Citation, "Compendium of Chemical Terminology (IUPAC)", Text1, 2100, Wide},

    {2, Kind::Title, "Calculations", Col1, 2640, Wide},
    {16, Kind::Bullet, "-", Col1 + 60, 3000, 150},
    {23, Kind::Link, "Analytical Chemistry - LibreTexts", Text1, 3000, Wide},
    {17, Kind::Bullet, "-", Col1 + 60, 3300, 150},
    {18, Kind::Citation, "Quantities, Units and Symbols in Physical Chemistry (IUPAC)", Text1, 3300, Wide},
    {20, Kind::Bullet, "-", Col1 + 60, 3600, 150},
    {21, Kind::Citation, "CODATA values of the fundamental constants", Text1, 3600, Wide},

    {6, Kind::Title, "Elements", Col1, 4140, Wide},
    {22, Kind::Bullet, "-", Col1 + 60, 4500, 150},
    {19, Kind::Link, "IUPAC - Periodic Table of Elements", Text1, 4500, Wide},
    {24, Kind::Bullet, "-", Col1 + 60, 4800, 150},
    {25, Kind::Citation, "Nomenclature of Inorganic Chemistry (IUPAC)", Text1, 4800, Wide},

    {1, Kind::Title, "Spectroscopy", Col2, 240, Wide},
    {28, Kind::Bullet, "-", Col2 + 60, 600, 150},
    {44, Kind::Link, "SDBS - Web Spectral Database for Organic Compounds", Text2, 600, Wide},
    {29, Kind::Bullet, "-", Col2 + 60, 900, 150},
    {31, Kind::Link, "NIST Chemistry WebBook - Infrared Spectra", Text2, 900, Wide},
    {32, Kind::Bullet, "-", Col2 + 60, 1200, 150},
    {36, Kind::Link, "IR Absorptions for Representative Functional Groups", Text2, 1200, Wide},
    {33, Kind::Bullet, "-", Col2 + 60, 1500, 150},
    {26, Kind::Link, "FPbase - Fluorescence Spectra Viewer", Text2, 1500, Wide},
    {34, Kind::Bullet, "-", Col2 + 60, 1800, 150},
    {27, Kind::Link, "PhotochemCAD - Absorption and Fluorescence Spectra", Text2, 1800, Wide},

    {8, Kind::Title, "Biochemistry", Col2, 2640, Wide},
    {35, Kind::Bullet, "-", Col2 + 60, 3000, 150},
    {30, Kind::Link, "Genetic code - Wikipedia", Text2, 3000, Wide},
    {37, Kind::Bullet, "-", Col2 + 60, 3300, 150},
    {38, Kind::Citation, "IUBMB Enzyme Nomenclature", Text2, 3300, Wide},

    // Sections of pages the program does not show.
    {4, Kind::Title, "Réactions", Col2, 4140, Wide},
    {5, Kind::Title, "Polymères", Col2, 4800, Wide},
};
} // namespace

// Holds the index of every link row. The array is built on the first call and lives as long as the
// program, so the reference stays valid; the lookup is linear and does not depend on the order.
const std::array<int, 10> &ReferencesPage::linkIndices()
{
    static const std::array<int, 10> links{9, 12, 19, 23, 26, 27, 30, 31, 36, 44};
    return links;
}

ReferencesPage::ReferencesPage(QWidget *frame, PageShared &shared)
    : Page(frame, shared)
{
    for (const Line &line : Lines) {
        // The frame owns the label and Label1 just points to it. The captions are UTF-8, which the
        // accented titles need.
        auto *label = new QLabel(QString::fromUtf8(line.caption), frame);
        label->setObjectName(controlName("Label1", line.index));
        label->setGeometry(twipsRect(line.left, line.top, line.width, 255));
        // Without this, QLabel would decide for itself whether a caption is rich text.
        label->setTextFormat(Qt::PlainText);
        switch (line.kind) {
        case Kind::Title: {
            QFont bold = label->font();
            bold.setBold(true);
            label->setFont(bold);
            // Replaces the height of 255 set above with 285, two pixels more at 15 twips each, for
            // the bold face.
            label->setGeometry(twipsRect(line.left, line.top, line.width, 285));
            break;
        }
        case Kind::Link: {
            QPalette palette = label->palette();
            palette.setColor(QPalette::WindowText, linkColour());
            label->setPalette(palette);
            // The closure outlives the loop, so it keeps its own copy of the number.
            const int index = line.index;
            makeClickable(label, [this, index] { Label1_Click(index); });
            break;
        }
        case Kind::Bullet:
        case Kind::Citation:
            break;
        }
        // Label1 must have room for 44, the highest index in the table.
        Label1[size_t(line.index)] = label;
    }
    // Has to follow the loop, which creates these two labels like the others; hiding them keeps
    // their slots filled.
    Label1[4]->hide();
    Label1[5]->hide();
}

void ReferencesPage::Label1_Click(int index)
{
    const auto &links = linkIndices();
    // Link 9 goes on to the opener, while bullet 7 or an unknown number ends here.
    if (std::find(links.begin(), links.end(), index) == links.end())
        return;
    // Calling an empty std::function throws, so a click does nothing until the shell has set the
    // opener.
    if (shared().openReferenceLink)
        shared().openReferenceLink(index);
}

} // namespace Labrik
