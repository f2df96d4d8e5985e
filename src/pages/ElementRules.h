#pragma once

#include <QPoint>
#include <QString>

#include <optional>

namespace Labrik {

// The rules of the periodic-table page that need no widget.

constexpr int ElementCount = 118;

// The button caption of row r (0..117) before the table is loaded: the IUPAC symbol. Once
// loaded, the table's own symbol is the caption, so the table, the sheet and the find bar agree.
QString elementButtonCaption(int row);
// Top-left corner of the button of row r, in twips of the page frame.
QPoint elementButtonTwips(int row);

enum class Arrow { Left = 0, Right = 1, Up = 2, Down = 3 };
// The row an arrow button moves to from row r, nothing when it does not move. Up and down reach
// the button with the same left edge one line higher or lower; left and right follow the
// atomic number. With nothing shown yet (sheetEmpty, r 0) every arrow shows row 0.
std::optional<int> arrowTarget(Arrow arrow, int r, bool sheetEmpty);

// Height in twips of the isotope box for n rows (555 for none, when the box is hidden).
int isotopeBoxHeight(int rows);

// Photo file stems in Data/elements (the files are JPEG, ".jpg"): rows 106 and above share the
// last photo "106"; the large photos stop one row earlier, so rows 105 and above show "106b".
QString elementPhotoStem(int row);
QString elementLargePhotoStem(int row);

// Decay modes as the sheet shows them: the stored Latin letters as the Greek letters of the
// Symbol font, and "-" as a minus sign ("2b-" reads 2β−).
QString decayModeText(const QString &stored);

} // namespace Labrik
