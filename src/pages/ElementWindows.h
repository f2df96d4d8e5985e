#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <array>
#include <functional>

namespace QorXp {
class QorFrame;
}

namespace Labrik {

// The design's type: a family, a size in points, bold or not.
QFont designFont(const char *family, double points, bool bold);
// A transparent label of the design, its text in `colour`, vertically centred.
QLabel *makeLabel(QWidget *parent, const QString &name, const QRect &geometry, const QFont &font, const QColor &colour,
                  Qt::Alignment align = Qt::AlignLeft);

// Runs `handler` when the left mouse button is released over `widget` (a picture's Click).
void onClick(QWidget *widget, std::function<void()> handler);

// The value labels of an element sheet inside a property box: (0) symbol, (1) name,
// (2) atomic number ... (14) radii, placed and styled as on the periodic-table page.
std::array<QLabel *, 15> makePropertyLabels(QWidget *box);
// The isotope labels inside an isotope box: five rows of isotope, half-life, decay mode(s).
std::array<QLabel *, 15> makeIsotopeLabels(QWidget *box);
QorXp::QorFrame *makeSheetFrame(QWidget *parent, const char *name, const char *caption, const QRect &geometry);

// A small window of the main window: while it is open the main window takes no input, and
// every way of closing it (its button, the close box, the main window unloading its windows)
// gives the input back. It is deleted when it closes, so each opening starts from its design.
class OwnedWindow : public QDialog
{
public:
    OwnedWindow(QWidget *mainWindow, const char *name, const QString &caption, int widthTwips, int heightTwips);

protected:
    QPushButton *makeOk(int left, int top);
};

// The legend of the element sheet: a sample sheet and isotope row with their explanations.
class Formhelp : public OwnedWindow
{
public:
    explicit Formhelp(QWidget *mainWindow);
    QorXp::QorFrame *QorFrame3 = nullptr; // "Radioactive isotope(s)"
    QorXp::QorFrame *QorFrame4 = nullptr; // "Properties"
    QPushButton *cmdOK = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QLine> m_lines;
};

// The large photograph of the element shown; a click on it closes the window.
class Form5 : public OwnedWindow
{
public:
    explicit Form5(QWidget *mainWindow);
    QLabel *Image1 = nullptr;
    // Caption and picture; a missing or unreadable file shows "Image unavailable" in its place.
    void showPhoto(const QString &elementName, const QString &path);
};

// The picture windows of a crystal structure and of a chemical structure, which differ only in
// their design: a name, the picture centred below it, or "Image unavailable".
class PictureWindow : public OwnedWindow
{
public:
    QLabel *Label1 = nullptr; // the name
    QLabel *Label2 = nullptr; // "Image unavailable", hidden in the design
    QLabel *Picture1 = nullptr;
    QPushButton *cmdOK = nullptr;
    // Fills the window from the file; false (nothing shown) when the file is there but is no picture.
    bool showPicture(const QString &name, const QString &path);

protected:
    PictureWindow(QWidget *mainWindow, const char *name, const QString &caption, int widthTwips, int heightTwips,
                  int bottomMargin);

private:
    int m_width;
    int m_height;
    int m_bottomMargin;
};

class Form4 : public PictureWindow
{
public:
    explicit Form4(QWidget *mainWindow);
};

class Form2 : public PictureWindow
{
public:
    explicit Form2(QWidget *mainWindow);
};

// The openers: each returns the open window, or nullptr when nothing was shown.
Formhelp *ShowElementLegend(QWidget *mainWindow);
Form5 *ShowElementPhoto(QWidget *mainWindow, const QString &appFolder, int row);
Form4 *ShowCrystalStructure(QWidget *mainWindow, const QString &appFolder, const QString &structure);
Form2 *ShowStructurePicture(QWidget *mainWindow, const QString &appFolder, const QString &itemText);

} // namespace Labrik

namespace Labrik {
struct PageShared;
// A double-click on the list (the solvents of ListView1, the natural amino acids of
// ListView3(9)) opens the structure window for the selected row, when the structure pop-up
// option is on. Each page wires its own list as it is built.
void connectStructureWindow(PageShared &shared, QTreeWidget *list);
// The double-click itself: the window opened, or nullptr.
Form2 *structureDoubleClick(PageShared &shared, QTreeWidget *list);
} // namespace Labrik
