/*
 * Answers the periodic-table page's questions about a row: where its button stands, where an arrow
 * leads, how tall the isotope box is and which photo it shows. Rows count from 0, so a row is the
 * atomic number minus one. Button positions and arrow moves describe the same grid separately, so
 * a layout change has to be made in both. The functions keep no state; the photo stems read the
 * atomic number through elementText.
 */
#include "pages/ElementRules.h"

#include "data/ReferenceData.h"
#include "export/HtmlPage.h"

#include <array>

namespace Labrik {

namespace {

constexpr std::array<const char *, ElementCount> kCaptions{
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",   "F",   "Ne",  "Na",  "Mg",  "Al",  "Si",  "P",  "S",
    "Cl", "Ar", "K",  "Ca", "Sc", "Ti", "V",  "Cr",  "Mn",  "Fe",  "Co",  "Ni",  "Cu",  "Zn",  "Ga", "Ge",
    "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr",  "Nb",  "Mo",  "Tc",  "Ru",  "Rh",  "Pd",  "Ag", "Cd",
    "In", "Sn", "Sb", "Te", "I",  "Xe", "Cs", "Ba",  "La",  "Ce",  "Pr",  "Nd",  "Pm",  "Sm",  "Eu", "Gd",
    "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf",  "Ta",  "W",   "Re",  "Os",  "Ir",  "Pt",  "Au", "Hg",
    "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra",  "Ac",  "Th",  "Pa",  "U",   "Np",  "Pu",  "Am", "Cm",
    "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr", "Rf",  "Db",  "Sg",  "Bh",  "Hs",  "Mt",  "Ds",  "Rg",  "Cn",
    "Nh", "Fl", "Mc", "Lv", "Ts", "Og"};

// Group (1..18) and period (1..7) of a row of the main grid; the two separate lines have none.
bool inMainGrid(int row, int *group, int *period)
{
    const int z = row + 1;
    if ((z >= 58 && z <= 71) || (z >= 90 && z <= 103))
        return false;
    struct Period { int first, last; };
    static constexpr Period periods[] = {{1, 2}, {3, 10}, {11, 18}, {19, 36}, {37, 54}, {55, 86}, {87, 118}};
    for (int p = 0; p < 7; ++p) {
        if (z < periods[p].first || z > periods[p].last)
            continue;
        *period = p + 1;
        // Past the first two groups, the group is counted back from the noble gas, which skips the
        // gap in the short periods. Boron, z 5, is 5 before neon and lands in group 13; hafnium, z
        // 72, is 14 before radon and lands in group 4.
        const int fromEnd = periods[p].last - z; // noble gas is 0
        const int fromStart = z - periods[p].first;
        if (p == 0)
            *group = z == 1 ? 1 : 18;
        else if (z == 57 || z == 89) // lanthanum and actinium stand in group 3
            *group = 3;
        else if (fromStart < 2)
            *group = fromStart + 1;
        else
            *group = 18 - fromEnd;
        return true;
    }
    return false;
}

} // namespace

QString elementButtonCaption(int row)
{
    return row >= 0 && row < ElementCount ? QString::fromLatin1(kCaptions[size_t(row)]) : QString();
}

QPoint elementButtonTwips(int row)
{
    int group = 0, period = 0;
    if (inMainGrid(row, &group, &period))
        return {600 + 480 * (group - 1), 2520 + 480 * (period - 1)};
    // x 2040 is the group 4 column (600 + 480 * 3), so cerium, row 57, lines up with titanium.
    if (row >= 57 && row <= 70)
        return {2040 + 480 * (row - 57), 6360};
    return {2040 + 480 * (row - 89), 6840};
}

std::optional<int> arrowTarget(Arrow arrow, int r, bool sheetEmpty)
{
    const bool startOnHydrogen = sheetEmpty && r == 0;
    switch (arrow) {
    case Arrow::Left:
        // Row 0 answers itself, which also covers the empty sheet, so Left needs no
        // startOnHydrogen test.
        return r != 0 ? r - 1 : 0;
    case Arrow::Right:
        if (startOnHydrogen)
            return 0;
        if (r < ElementCount - 1)
            return r + 1;
        return std::nullopt;
    case Arrow::Up:
        if (startOnHydrogen)
            return 0;
        // These rows have no button directly above them: the tops of the columns and the first
        // separate line.
        if (r == 0 || r == 1 || (r >= 3 && r <= 8) || (r >= 20 && r <= 29) || (r >= 57 && r <= 70))
            return std::nullopt;
        if (r == 2)
            return 0;
        if (r == 9)
            return 1;
        if (r >= 10 && r <= 19)
            return r - 8;
        if (r >= 30 && r <= 56)
            return r - 18;
        // Rows 71 and up: hafnium, 71, goes to zirconium, 39, and thorium, 89, to cerium, 57, in
        // the line above.
        return r - 32;
    case Arrow::Down:
        if (startOnHydrogen)
            return 0;
        if (r >= 86)
            return std::nullopt;
        if (r == 0)
            return 2;
        if (r == 1)
            return 9;
        if (r >= 2 && r <= 11)
            return r + 8;
        if (r >= 12 && r <= 38)
            return r + 18;
        return r + 32;
    }
    return std::nullopt;
}

int isotopeBoxHeight(int rows)
{
    return 915 + 360 * (rows - 1);
}

QString elementPhotoStem(int row)
{
    if (row >= 106)
        return QStringLiteral("106");
    return elementText(row, ElNumber);
}

QString elementLargePhotoStem(int row)
{
    return elementText(row > 105 ? 105 : row, ElNumber) + QLatin1Char('b');
}

QString decayModeText(const QString &stored)
{
    // The letters are converted first, so symbolFontText receives the stored text with its plain
    // hyphen.
    QString shown = symbolFontText(stored);
    shown.replace(QLatin1Char('-'), QChar(0x2212));
    return shown;
}

} // namespace Labrik
