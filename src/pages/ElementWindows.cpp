/*
 * Builds the secondary windows of the element pages and the label sets that an element sheet is
 * made of. An opener creates a window on the heap, fills it, shows it and returns at once, while
 * application modality keeps input from the main window. Closing the window deletes it, so a
 * returned pointer is valid only until then. Designs are given in twips and converted to pixels
 * where a widget is placed. The legend builds its sample sheet from the same label makers that the
 * header offers to other pages, so the position table here governs both.
 */
#include "pages/ElementWindows.h"

#include "data/ReferenceData.h"
#include "pages/ElementRules.h"
#include "pages/PictureFile.h"
#include "widgets/ControlName.h"
#include "widgets/DesignedControl.h"
#include "widgets/Twips.h"

#include <QMouseEvent>
#include <QPainter>

#include <QorFrame.h>

namespace Labrik {

namespace {

const QColor TitleBlue(0x0A, 0x24, 0x6A); // the active title bar of the classic scheme
const QColor DarkRed(0x80, 0x00, 0x00);
const QColor Green(0x00, 0x80, 0x00);
const QColor MenuText(Qt::black);

// One label's place in twips, its type size and its colour. `right` sets the alignment and also
// the side on which makePropertyLabels widens the label; a null `tip` means no tooltip.
struct SheetLabel {
    int left, top, width, height;
    double points;
    QColor colour;
    bool right;
    const char *tip;
};

// By label index; positions inside the property box.
const SheetLabel kSheet[15] = {
    {1320, 1200, 1215, 735, 30, TitleBlue, true, "Symbole"},
    {240, 3390, 2295, 330, 12, TitleBlue, false, "Nom"},
    {1935, 480, 615, 375, 18, TitleBlue, true, "Numéro atomique"},
    {240, 480, 1215, 375, 9.75, DarkRed, false, nullptr},
    {240, 2280, 1935, 255, 8.25, Green, false, "Configuration électronique"},
    {240, 1320, 615, 255, 8.25, MenuText, false, "Densité"},
    {240, 840, 1215, 255, 8.25, MenuText, false, "Température de fusion (°C)"},
    {240, 1080, 975, 255, 8.25, MenuText, false, "Température d'ébullition (°C)"},
    {240, 1560, 615, 255, 8.25, Green, false, "Electronégativité"},
    {240, 1800, 615, 255, 8.25, MenuText, false, "1er potentiel d'ionisation (eV)"},
    {1080, 960, 1455, 255, 8.25, MenuText, true, "Nombre(s) d'oxydation"},
    {1320, 2790, 1215, 255, 8.25, DarkRed, true, "Etat"},
    {480, 2535, 2055, 255, 8.25, MenuText, true, "Famille"},
    {240, 3060, 2055, 255, 8.25, MenuText, true, "Structure cristalline"},
    {240, 2040, 1335, 255, 8.25, MenuText, false, "Rayon covalent / métallique / de Van der Waals (A)"},
};

// The main window's windows close with it, so no secondary window outlives its owner.
constexpr int FormBorderTwips = 120; // the frame of a fixed dialog, both sides together
constexpr int FormTitleTwips = 120;  // the design heights leave the title bar out

} // namespace

// Takes only the horizontal part of `align`, since vertical centring is added here. The colour
// goes into a copy of the label's palette, so its other roles stay as they were.
QLabel *makeLabel(QWidget *parent, const QString &name, const QRect &geometry, const QFont &font, const QColor &colour,
                  Qt::Alignment align)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    label->setAlignment(align | Qt::AlignVCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

QFont designFont(const char *family, double points, bool bold)
{
    QFont f{QString::fromLatin1(family)};
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

namespace {
QFont arial(double points, bool bold = true)
{
    return designFont("Arial", points, bold);
}
} // namespace

namespace {
// Turns a widget without a click signal, such as a QLabel, into a clickable one. It observes the
// event and passes it on, so the widget still handles the release itself. The handler runs while
// this filter is still in use, so it must not delete the watched widget on the spot; close() on a
// delete-on-close window is fine because Qt defers that deletion.
class ClickFilter : public QObject
{
public:
    ClickFilter(QObject *parent, std::function<void()> onClick)
        : QObject(parent)
        , m_onClick(std::move(onClick))
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_onClick();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onClick;
};
} // namespace

void onClick(QWidget *widget, std::function<void()> handler)
{
    // The widget is the filter's parent, so the filter and whatever its handler captured go away
    // with it. A second call adds another handler and does not replace the first.
    widget->installEventFilter(new ClickFilter(widget, std::move(handler)));
}

// The index in the result is the index in kSheet and in the object name, and callers fill the
// labels by it. The labels are children of `box`, which therefore owns them.
std::array<QLabel *, 15> makePropertyLabels(QWidget *box)
{
    std::array<QLabel *, 15> labels{};
    for (int i = 0; i < 15; ++i) {
        const SheetLabel &s = kSheet[i];
        // The right-aligned texts end where the design ends them and get room to the left ("118"
        // in the large face); the others get room to the right, because the fonts here run wider
        // than those the design was drawn with.
        const int left = s.right ? s.left - 240 : s.left;
        // The atomic number, label 2, goes from left 1935 and width 615 to left 1695 and width
        // 855: its right edge stays at 2550. The density, label 5, keeps its left edge and grows
        // from 615 to 915.
        const int width = s.width + (s.right ? 240 : 300);
        labels[size_t(i)] = makeLabel(box, controlName("lblatome", i), twipsRect(left, s.top, width, s.height),
                                      arial(s.points), s.colour, s.right ? Qt::AlignRight : Qt::AlignLeft);
        if (s.tip)
            labels[size_t(i)]->setToolTip(QString::fromUtf8(s.tip));
    }
    return labels;
}

// Lays the labels out row by row, so column c of isotope k is at index 3 * k + c: the decay mode
// of the third isotope is label 8. The step of 360 twips per row is the one isotopeBoxHeight adds
// for each further isotope, so the two must change together.
std::array<QLabel *, 15> makeIsotopeLabels(QWidget *box)
{
    std::array<QLabel *, 15> labels{};
    for (int k = 0; k < 5; ++k) {
        const int top = 480 + 360 * k;
        const struct {
            int left, width;
            bool bold;
            QColor colour;
            const char *tip;
        } cols[3] = {{240, 495, true, TitleBlue, "Nombre de masse"}, // the isotope's mass number
                     {840, 855, false, MenuText, "Temp de demi-vie"},
                     {1800, 735, false, MenuText, "Mode(s) de décomposition"}};
        for (int c = 0; c < 3; ++c) {
            const int i = 3 * k + c;
            // The extra 60 twips still leave a gap between columns: the first ends at 240 + 555 =
            // 795, before the second starts at 840, and the second ends at 1755, before 1800.
            labels[size_t(i)] = makeLabel(box, controlName("Label11", i),
                                          twipsRect(cols[c].left, top, cols[c].width + 60, 255), arial(8.25, cols[c].bold),
                                          cols[c].colour, Qt::AlignLeft);
            labels[size_t(i)]->setToolTip(QString::fromUtf8(cols[c].tip));
        }
    }
    return labels;
}

// The caption is pasted into the JSON text without escaping, so it must not contain a quotation
// mark or a backslash. The result can be null when the control cannot be created, and callers have
// to allow for that.
QorXp::QorFrame *makeSheetFrame(QWidget *parent, const char *name, const char *caption, const QRect &geometry)
{
    // Border in the active title-bar colour, caption in the title-bar text colour.
    const QByteArray design = QByteArray(R"({"caption": ")") + caption
                              + R"(", "bordercolor": -2147483646, "forecolor": -2147483639})";
    auto *frame = createDesignedControl<QorXp::QorFrame>("QorXpBasics.QorFrame", parent, name, design.constData());
    if (frame)
        frame->setGeometry(geometry);
    return frame;
}

// Must be created with new, because closing deletes the object. Qt::CustomizeWindowHint drops the
// default title-bar buttons, so the title and the close box are requested one by one.
OwnedWindow::OwnedWindow(QWidget *mainWindow, const char *name, const QString &caption, int widthTwips, int heightTwips)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                              | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
    // Modality blocks the main window without disabling it, so the window itself stays usable
    // and any close lifts the block.
    setWindowModality(Qt::ApplicationModal);
    // The frame allowance comes off both sizes, since setFixedSize sets the inner area: a design
    // of 8940 by 7260 gives 8820 by 7140 twips.
    setFixedSize(twips(widthTwips - FormBorderTwips), twips(heightTwips - FormTitleTwips));
}

// The button goes through close(), the same way out as the close box, so it also triggers the
// deletion. Being the default button, it answers Enter as well. The caller keeps the pointer in
// its own cmdOK.
QPushButton *OwnedWindow::makeOk(int left, int top)
{
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(twipsRect(left, top, 1095, 350));
    ok->setDefault(true);
    ok->setFont(designFont("Tahoma", 8.25, false));
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    return ok;
}

namespace {

// An explanation longer than its room beside the sample takes a smaller face rather than being cut.
void fitNote(QLabel *label)
{
    QFont font = label->font();
    // Shrinks in quarter points and stops at 6, so a text still too wide at that size stays cut.
    // From 8 points that is at most eight steps. Text, font and geometry must be set before the
    // call, as the loop measures all three.
    while (font.pointSizeF() > 6 && QFontMetrics(font).horizontalAdvance(label->text()) > label->contentsRect().width())
        font.setPointSizeF(font.pointSizeF() - 0.25);
    label->setFont(font);
}

} // namespace

Formhelp::Formhelp(QWidget *mainWindow)
    : OwnedWindow(mainWindow, "Formhelp", QStringLiteral("Captions"), 8940, 7260)
{
    cmdOK = makeOk(3915, 6720);
    QorFrame4 = makeSheetFrame(this, "QorFrame4", "Properties", twipsRect(3240, 240, 2760, 3855));
    QorFrame3 = makeSheetFrame(this, "QorFrame3", "Radioactive isotope(s)", twipsRect(3240, 4320, 2775, 915));
    // Without a frame the labels are put straight on the window, so the sample texts below still
    // have labels to go to, though at box-relative positions.
    QWidget *sheetBox = QorFrame4 ? static_cast<QWidget *>(QorFrame4) : this;
    QWidget *isoBox = QorFrame3 ? static_cast<QWidget *>(QorFrame3) : this;
    const auto sheet = makePropertyLabels(sheetBox);
    const auto iso = makeIsotopeLabels(isoBox);
    // In the order of kSheet: entry i is the sample for label i.
    const char *samples[15] = {"H",      "Hydrogen", "1",     "1.00794",   "1s1",          "0.0899",    "-259.34", "-252.87",
                               "2.20",   "13.598",   "+1",    "Gas",       "Non-metallic", "Hexagonal", "0.32 / - / 1.2"};
    for (int i = 0; i < 15; ++i)
        sheet[size_t(i)]->setText(QString::fromUtf8(samples[i]));
    iso[0]->setText(QStringLiteral("3*"));
    iso[1]->setText(QStringLiteral("12.32 y"));
    iso[2]->setText(decayModeText(QStringLiteral("b-")));

    // Explanations: left of the sample sheet, right-aligned and joined to its left edge; right of
    // it, joined to its right edge. Positions are of the sample labels, in window twips.
    struct Note {
        // Index into kSheet and `sheet`. The explanation takes its height from that label, so the
        // order of the entries does not matter.
        int label;
        const char *text;
        bool left;
    };
    const Note notes[] = {
        {3, "Atomic mass (u)", true},
        {6, "Melting point (°C)", true},
        {7, "Boiling point (°C)", true},
        {5, "Density", true},
        {8, "Electronegativity", true},
        {9, "1st ionization potential (eV)", true},
        {14, "Covalent / metallic / Van der Waals (Å) radius", true},
        {4, "Electronic configuration", true},
        {1, "Name", true},
        {2, "Atomic number", false},
        {10, "Oxidation number", false},
        {0, "Symbol", false},
        {12, "Family", false},
        {11, "State", false},
        {13, "Crystal structure", false},
    };
    // Must equal the top-left corner given to QorFrame4 above. The labels are placed relative to
    // that frame, while the notes and lines are placed relative to the window.
    const QPoint sheetOrigin(3240, 240);
    // A narrow face: the explanations are longer than the room beside the sample sheet.
    QFont noteFont(QStringLiteral("Liberation Sans"));
    noteFont.setPointSizeF(8);
    for (const Note &n : notes) {
        const SheetLabel &s = kSheet[n.label];
        // The middle of the sample label in window twips. For the atomic mass, label 3, it is 240
        // + 480 + 187 = 907; the note, 255 high, starts 127 above it and so is centred on the
        // line.
        const int mid = sheetOrigin.y() + s.top + s.height / 2;
        auto *label = new QLabel(QString::fromUtf8(n.text), this);
        label->setFont(noteFont);
        label->setWordWrap(false);
        QLabel *sample = sheet[size_t(n.label)];
        // The sample's text, not its box, is what the line points at.
        const int textTwips = sample->fontMetrics().horizontalAdvance(sample->text()) * 15;
        if (n.left) {
            label->setGeometry(twipsRect(0, mid - 127, 3060, 255));
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            const int textLeft = sheetOrigin.x() + s.left;
            // Runs from just right of the note, which ends at 3060, to 30 twips short of the
            // sample text. For the atomic mass that is from 3070 to 3240 + 240 - 30 = 3450.
            m_lines.append(QLine(twips(3070), twips(mid), twips(textLeft - 30), twips(mid)));
        } else {
            label->setGeometry(twipsRect(6180, mid - 127, 2640, 255));
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            const int textRight = sheetOrigin.x() + s.left + s.width;
            // A right-aligned sample ends at the label's right edge, so the line starts 30 twips
            // beyond it: 3240 + 1935 + 615 + 30 = 5820 for the atomic number. For a left-aligned
            // one the unused width is taken off first, so the line starts after the text itself.
            m_lines.append(QLine(twips(textRight - (s.right ? 0 : s.width - textTwips) + 30), twips(mid), twips(6170), twips(mid)));
        }
        // Comes after setGeometry, because the fit is measured against the label's width.
        fitNote(label);
    }

    // The isotope row and the symbols of its units and decay modes.
    const struct {
        int left, top, width;
        const char *text;
    } isoNotes[] = {
        {120, 4740, 3000, "Mass number   * = natural existence"},
        {120, 5280, 3000, "Half-life time"},
        {120, 5520, 3000, "s = second   min = minute   h = hour"},
        {120, 5760, 3000, "d = day   y = year"},
        {120, 6120, 3000, "tp = triple point   sp = sublimation point"},
        {120, 6360, 3000, "Density in g/cm³; the gases in g/L"},
        {120, 6600, 3000, "at 0 °C and 1 atm"},
        {6180, 4740, 2640, "Decomposition mode(s)"},
        {6180, 5040, 2640, "α = alpha particle"},
        {6180, 5280, 2640, "β− = negative electron"},
        {6180, 5520, 2640, "β+ = positron"},
        {6180, 5760, 2640, "ε = electron capture"},
        {6180, 6000, 2640, "2β− = double beta decay"},
        {6180, 6240, 2640, "Τ = isomeric transition"},
        {6180, 6480, 2640, "Φ = spontaneous fission"},
    };
    for (const auto &n : isoNotes) {
        auto *label = new QLabel(QString::fromUtf8(n.text), this);
        label->setFont(noteFont);
        label->setGeometry(twipsRect(n.left, n.top, n.width, 255));
        // The notes left of the sample start at 120 and those right of it at 6180, so any limit
        // between them tells the columns apart.
        label->setAlignment((n.left < 3000 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        fitNote(label);
    }
    // The middle of the first isotope row: the top of QorFrame3, the row's offset in the box and
    // half a label height, 4927 in all. It follows the numbers in makeIsotopeLabels.
    const int isoMid = 4320 + 480 + 127;
    m_lines.append(QLine(twips(3070), twips(4867), twips(3240 + 230), twips(isoMid)));  // mass number
    // The half-life note stands lower than the isotope row, so this line slants. It runs from the
    // note's middle, 5280 + 127, up to 30 twips below the half-life label, whose bottom is at 480
    // + 255 = 735 in the box.
    m_lines.append(QLine(twips(3070), twips(5407), twips(3240 + 840 + 300), twips(4320 + 735 + 30))); // half-life
    m_lines.append(QLine(twips(3240 + 1800 + 400), twips(isoMid), twips(6170), twips(4867))); // decay modes
}

// The lines are already in window pixels and were worked out once in the constructor; that
// suffices because the window has a fixed size.
void Formhelp::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    p.drawLines(m_lines);
}


Form5::Form5(QWidget *mainWindow)
    : OwnedWindow(mainWindow, "Form5", QStringLiteral("Titre"), 4470, 4485)
{
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twipsRect(0, 0, 4455, 4215));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setCursor(Qt::PointingHandCursor);
    onClick(Image1, [this] { close(); });
}

// The picture is fitted into the label's size from the constructor with its proportions kept, so
// small pictures are enlarged too. Any status other than Loaded leads to the text, so the window
// has something to show in each case.
void Form5::showPhoto(const QString &elementName, const QString &path)
{
    setWindowTitle(elementName);
    const LoadedPicture picture = loadPicture(path);
    if (picture.status == PictureStatus::Loaded) {
        Image1->setPixmap(picture.pixmap.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        Image1->setFont(designFont("MS Sans Serif", 8.25, true));
        Image1->setText(QStringLiteral("Image unavailable"));
    }
}

// Creates the shared labels but neither places them nor makes a button: the derived constructors
// do both. The design sizes are kept in twips because showPicture needs them for centring.
PictureWindow::PictureWindow(QWidget *mainWindow, const char *name, const QString &caption, int widthTwips,
                             int heightTwips, int bottomMargin)
    : OwnedWindow(mainWindow, name, caption, widthTwips, heightTwips)
    , m_width(widthTwips)
    , m_height(heightTwips)
    , m_bottomMargin(bottomMargin)
{
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->hide();
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
}

bool PictureWindow::showPicture(const QString &name, const QString &path)
{
    const LoadedPicture picture = loadPicture(path);
    // Tested before any widget is touched. The window is not shown yet, and openPictureWindow
    // discards it on false; a missing file, by contrast, counts as success and shows the message.
    if (picture.status == PictureStatus::Unreadable)
        return false;
    Label1->setText(name);
    if (picture.status == PictureStatus::Missing) {
        Label2->setText(QStringLiteral("Image unavailable"));
        Label2->show();
        Picture1->hide();
        return true;
    }
    Picture1->setPixmap(picture.pixmap);
    const QSize size = picture.pixmap.size();
    Picture1->resize(size);
    const int w = size.width() * 15, h = size.height() * 15;
    // Centres in twips, at 15 to the pixel, within the area above the bottom margin, which leaves
    // room for the button. In Form4 a picture of 100 by 80 pixels is 1500 by 1200 twips, so it
    // goes to (4695 - 119 - 1500) / 2 = 1538 and (4005 - 1000 - 1200) / 2 = 902.
    Picture1->move(twips((m_width - 119 - w) / 2), twips((m_height - m_bottomMargin - h) / 2));
    return true;
}

Form4::Form4(QWidget *mainWindow)
    : PictureWindow(mainWindow, "Form4", QStringLiteral("Crystal structure"), 4695, 4005, 1000)
{
    cmdOK = makeOk(1800, 3360);
    // Holds only until a picture is loaded, when showPicture resizes and moves the label.
    Picture1->setGeometry(twipsRect(2040, 1320, 615, 615));
    Label2->setGeometry(twipsRect(240, 1560, 4215, 255));
    Label1->setGeometry(twipsRect(120, 120, 3015, 255));
    Label1->setFont(designFont("MS Sans Serif", 8.25, true));
}

Form2::Form2(QWidget *mainWindow)
    : PictureWindow(mainWindow, "Form2", QStringLiteral("Chemical structure"), 4230, 3195, 750)
{
    cmdOK = makeOk(1560, 2640);
    Picture1->setGeometry(twipsRect(1680, 840, 815, 815));
    Label2->setGeometry(twipsRect(240, 1080, 3735, 255));
    Label2->setFont(designFont("MS Sans Serif", 8.25, true));
    Label1->setGeometry(twipsRect(240, 240, 3735, 255));
    Label1->setFont(arial(8.25));
}

Formhelp *ShowElementLegend(QWidget *mainWindow)
{
    auto *w = new Formhelp(mainWindow);
    w->show();
    return w;
}

// The title comes from the row itself but the file from elementLargePhotoStem, so the last rows
// show their own names over a shared photo.
Form5 *ShowElementPhoto(QWidget *mainWindow, const QString &appFolder, int row)
{
    auto *w = new Form5(mainWindow);
    w->showPhoto(elementText(row, ElName), pictureFilePath(appFolder, QStringLiteral("elements"), elementLargePhotoStem(row), QStringLiteral(".jpg")));
    w->show();
    return w;
}

namespace {
// Window needs a constructor taking the main window and a showPicture like that of PictureWindow.
template<class Window>
Window *openPictureWindow(QWidget *mainWindow, const QString &name, const QString &path)
{
    auto *w = new Window(mainWindow);
    if (!w->showPicture(name, path)) {
        // Deleted by hand because the window was never shown or closed, so delete-on-close does
        // not act and it would stay a child of the main window.
        delete w;
        return nullptr;
    }
    w->show();
    return w;
}
} // namespace

// The structure's name serves both as the heading and as the file name, so a picture is found only
// if its file is named like the text.
Form4 *ShowCrystalStructure(QWidget *mainWindow, const QString &appFolder, const QString &structure)
{
    return openPictureWindow<Form4>(mainWindow, structure,
                                    pictureFilePath(appFolder, QStringLiteral("cristal"), structure, QStringLiteral(".bmp")));
}

Form2 *ShowStructurePicture(QWidget *mainWindow, const QString &appFolder, const QString &itemText)
{
    return openPictureWindow<Form2>(mainWindow, itemText,
                                    pictureFilePath(appFolder, QStringLiteral("chemicals"), itemText, QStringLiteral(".bmp")));
}

} // namespace Labrik
