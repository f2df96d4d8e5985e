#include "pages/ElementsPage.h"

#include "data/ReferenceData.h"
#include "pages/ElementRules.h"
#include "pages/ElementWindows.h"
#include "pages/FindBar.h"
#include "pages/PageShared.h"
#include "pages/PictureFile.h"
#include "widgets/ControlName.h"
#include "widgets/ReferenceList.h"
#include "widgets/Twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <functional>

#include <QorFrame.h>

namespace Labrik {

namespace {

// An element's button: white with a thin blue-grey border, a wider blue border while it has the
// focus, a pale blue ground while pressed. Painted here: a style sheet per button was parsed and
// applied 118 times over and cost more than the rest of the page.
class ElementButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), isDown() ? QColor(0xe3, 0xe8, 0xf4) : QColor(Qt::white));
        if (hasFocus()) {
            p.setPen(QPen(QColor(0x31, 0x6a, 0xc5), 2));
            p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        } else {
            p.setPen(QColor(0x7f, 0x9d, 0xb9));
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};


void setTip(QWidget *w, const QString &tip)
{
    if (w)
        w->setToolTip(tip);
}


QLabel *darkRedLabel(QWidget *parent, const QString &text, const QRect &geometry, Qt::Alignment align)
{
    auto *label = new QLabel(text, parent);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    label->setPalette(p);
    label->setGeometry(geometry);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

// A rectangle outline that lets everything under it show and take the mouse.
class Outline : public QWidget
{
public:
    Outline(QWidget *parent, const QColor &colour)
        : QWidget(parent)
        , m_colour(colour)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(m_colour);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    QColor m_colour;
};

QWidget *outline(QWidget *parent, const QRect &geometry, const QColor &colour)
{
    auto *shape = new Outline(parent, colour);
    shape->setGeometry(geometry);
    shape->hide();
    return shape;
}

// The longest lists of oxidation numbers run wider than their place on the sheet: they take two
// lines in a smaller face, in the room left of the symbol, rather than being cut.
void fitOxidationNumbers(QLabel *label)
{
    static const QRect oneLine = twipsRect(1080, 960, 1455, 255);
    static const QRect twoLines = twipsRect(1080, 885, 1455, 330);
    QFont font = label->font();
    font.setPointSizeF(8.25);
    font.setBold(true);
    const bool fits = QFontMetrics(font).horizontalAdvance(label->text()) <= oneLine.width();
    if (!fits) {
        font.setPointSizeF(7);
        font.setBold(false);
    }
    label->setFont(font);
    label->setWordWrap(!fits);
    label->setGeometry(fits ? oneLine : twoLines);
}

} // namespace

QString portraitToolTip()
{
    return QStringLiteral("Dmitri Mendeleev (1834-1907)");
}

ElementsPage::ElementsPage(QWidget *frame, PageShared &shared)
    : Page(frame, shared)
{
    // The element chooser of the find bar, on the window itself, hidden until the bar opens.
    shared.Combo2[3] = makeComboBox(shared.window, controlName("Combo2", 3), twipsRect(4815, 9630, 2295, 315), false);
    shared.Combo2[3]->setCurrentIndex(-1);
    QObject::connect(shared.Combo2[3], &QComboBox::activated, frame, [this] { FindElementByName(); });

    // The two outlines around the table, its labels included, show with the page only. They lie
    // in the frame under every other control: placed on the window beside it, they did not move
    // with the frame when the command bars came, and they drew across the portrait card.
    Shape2[10] = outline(frame, twipsRect(45, 2205, 9285, 5205), QColor(0xe2, 0xe4, 0xe7));
    Shape2[11] = outline(frame, twipsRect(60, 2220, 9285, 5205), QColor(0xc6, 0xc5, 0xc9));
    for (int i : {11, 10}) {
        Shape2[size_t(i)]->setObjectName(controlName("Shape2", i));
        Shape2[size_t(i)]->lower();
    }

    QFont buttonFont(QStringLiteral("Tahoma"));
    buttonFont.setPointSizeF(8.25);
    buttonFont.setBold(true);
    for (int r = 0; r < ElementCount; ++r) {
        auto *b = new ElementButton(elementButtonCaption(r), frame);
        b->setObjectName(controlName("Command7", r));
        const QPoint at = elementButtonTwips(r);
        b->setGeometry(twipsRect(at.x(), at.y(), 495, 495));
        b->setFont(buttonFont);
        QObject::connect(b, &QPushButton::clicked, frame, [this, r] { Command7_Click(r); });
        Command7[size_t(r)] = b;
    }
    // Periods beside the rows and the two separate lines, groups above their first button.
    for (int p = 1; p <= 7; ++p) {
        static const char *roman[] = {"I", "II", "III", "IV", "V", "VI", "VII"};
        darkRedLabel(frame, QLatin1String(roman[p - 1]), twipsRect(120, 2655 + 480 * (p - 1), 375, 255), Qt::AlignRight);
    }
    darkRedLabel(frame, QStringLiteral("VI"), twipsRect(1560, 6495, 375, 255), Qt::AlignRight);
    darkRedLabel(frame, QStringLiteral("VII"), twipsRect(1560, 6975, 375, 255), Qt::AlignRight);
    for (int g = 1; g <= 18; ++g) {
        const int top = (g == 1 || g == 18) ? 2280 : (g == 2 || g >= 13) ? 2760 : 3720;
        darkRedLabel(frame, QString::number(g), twipsRect(600 + 480 * (g - 1), top, 495, 255), Qt::AlignHCenter);
    }

    QorFrame1 = makeSheetFrame(frame, "QorFrame1", "Properties", twipsRect(9720, 840, 2760, 3855));
    QorFrame2 = makeSheetFrame(frame, "QorFrame2", "Radioactive isotope(s)", twipsRect(9720, 4920, 2775, 915));
    lblatome = makePropertyLabels(QorFrame1 ? static_cast<QWidget *>(QorFrame1) : frame);
    Label11 = makeIsotopeLabels(QorFrame2 ? static_cast<QWidget *>(QorFrame2) : frame);

    Command9 = new QPushButton(QStringLiteral("..."), QorFrame1 ? static_cast<QWidget *>(QorFrame1) : frame);
    Command9->setObjectName(QStringLiteral("Command9"));
    Command9->setGeometry(twipsRect(2355, 3060, 210, 210));
    Command9->setToolTip(QStringLiteral("Afficher la structure cristalline"));
    Command9->hide();
    QObject::connect(Command9, &QPushButton::clicked, frame, [this] { ShowCrystalStructure(); });

    cmdhelp = new QPushButton(QStringLiteral("?"), frame);
    cmdhelp->setObjectName(QStringLiteral("cmdhelp"));
    cmdhelp->setGeometry(twipsRect(9720, 480, 255, 255));
    QFont helpFont(QStringLiteral("Arial"));
    helpFont.setPointSizeF(8.25);
    helpFont.setBold(true);
    cmdhelp->setFont(helpFont);
    cmdhelp->setStyleSheet(QStringLiteral("QPushButton { background: white; border: 1px solid #7f9db9; }"));
    QObject::connect(cmdhelp, &QPushButton::clicked, frame, [this] { ShowElementLegend(); });

    Shape1 = new QFrame(frame);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(twipsRect(6960, 840, 1335, 1335));
    Shape1->setStyleSheet(QStringLiteral("QFrame { border: 1px solid #7f9db9; border-radius: %1px; background: #eef2fb; }")
                              .arg(twips(1335) / 2));
    const struct {
        int left, top;
        Qt::ArrowType arrow;
    } arrows[4] = {{7080, 1320, Qt::LeftArrow}, {7800, 1320, Qt::RightArrow}, {7440, 960, Qt::UpArrow}, {7440, 1680, Qt::DownArrow}};
    for (int i = 0; i < 4; ++i) {
        auto *b = new QToolButton(frame);
        b->setObjectName(controlName("cmdpre", i));
        b->setGeometry(twipsRect(arrows[i].left, arrows[i].top, 375, 375));
        b->setArrowType(arrows[i].arrow);
        QObject::connect(b, &QToolButton::clicked, frame, [this, i] { MoveElementSelection(i); });
        cmdpre[size_t(i)] = b;
    }

    Picture1 = new QLabel(portraitToolTip().replace(QStringLiteral(" ("), QStringLiteral("\n(")), frame);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twipsRect(3060, 480, 1815, 2565));
    Picture1->setAlignment(Qt::AlignCenter);
    Picture1->setFrameShape(QFrame::Box);
    // A card: it hides the table's outline where the two cross.
    Picture1->setStyleSheet(QStringLiteral("QLabel { color: #555; border: 1px solid #c9c5c6; background: palette(window); }"));

    imgato = new QLabel(frame);
    imgato->setObjectName(QStringLiteral("imgato"));
    imgato->setGeometry(twipsRect(2760, 600, 2415, 2415));
    imgato->setAlignment(Qt::AlignCenter);
    imgato->setCursor(Qt::PointingHandCursor);
    imgato->hide();
    onClick(imgato, [this] { ShowElementPhoto(); });

    if (shared.findBar)
        shared.findBar->closedByPicture = [this] {
            if (!this->frame()->isHidden())
                focusCurrentElement();
        };
}

void ElementsPage::ShowElement(int row)
{
    PageShared &s = shared();
    for (QLabel *l : Label11)
        l->clear();
    s.CurrentElement = row;
    // Label k shows column k, except that the oxidation numbers, state and family sit one label
    // lower and the radii come last.
    static constexpr int columnOf[15] = {ElSymbol, ElName, ElNumber, ElMass, ElConfiguration, ElDensity, ElMelt, ElBoil,
                                         ElElectronegativity, ElIonisation, ElOxidation, ElState, ElFamily, ElCrystal, ElRadii};
    for (int i : {1, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14})
        lblatome[size_t(i)]->setText(elementText(row, columnOf[i]));
    fitOxidationNumbers(lblatome[10]);
    s.CurrentCrystalStructure = elementText(row, ElCrystal);
    lblatome[13]->setText(s.CurrentCrystalStructure);
    // No structure, whether "-" or nothing at all, has no picture to open.
    Command9->setVisible(!s.CurrentCrystalStructure.isEmpty() && s.CurrentCrystalStructure != QLatin1String("-"));

    const LoadedPicture photo = loadDataPicture(s.appFolder(), QStringLiteral("elements"), elementPhotoStem(row), QStringLiteral(".jpg"));
    if (photo.status == PictureStatus::Loaded) {
        imgato->setPixmap(photo.pixmap.scaled(imgato->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } else {
        imgato->setPixmap(QPixmap());
        imgato->setText(QStringLiteral("Image unavailable"));
    }

    const QList<ElementIsotope> isotopes = elementIsotopes(row);
    for (int k = 0; k < isotopes.size() && k < 5; ++k) {
        Label11[size_t(3 * k)]->setText(isotopes[k].isotope);
        Label11[size_t(3 * k + 1)]->setText(isotopes[k].halfLife);
        Label11[size_t(3 * k + 2)]->setText(decayModeText(isotopes[k].decay));
    }
    if (QorFrame2)
        QorFrame2->resize(QorFrame2->width(), twips(isotopeBoxHeight(int(isotopes.size()))));

    const bool photoShown = s.option(PageShared::OptElementPhoto) == 1;
    Picture1->setVisible(!photoShown);
    imgato->setVisible(photoShown);
    if (QorFrame2)
        QorFrame2->setVisible(!Label11[0]->text().isEmpty());
    // The photo's tooltip names the element, so the tips follow every element shown: the
    // window-wide step, which also puts back tips other pages changed since.
    const double tips = s.option(PageShared::OptHelpTips);
    if (tips == 0 || tips == 1) {
        if (s.applyHelpTips)
            s.applyHelpTips(tips == 1);
        else
            applyHelpTips(tips == 1);
    }
}

void ElementsPage::Command7_Click(int index)
{
    ShowElement(index);
    closeSearchPanel(shared());
}

void ElementsPage::MoveElementSelection(int index)
{
    PageShared &s = shared();
    QComboBox *chooser = s.Combo2[3];
    const bool pickedInBar = chooser && !chooser->isHidden() && chooser->currentIndex() != -1;
    if (pickedInBar)
        s.CurrentElement = s.FindComboElement;
    const int r = s.CurrentElement;
    const std::optional<int> target = arrowTarget(Arrow(index), r, lblatome[0]->text().isEmpty());
    if (!target) {
        Command7[size_t(r)]->setFocus(Qt::OtherFocusReason);
        return;
    }
    s.CurrentElement = *target;
    Command7[size_t(*target)]->setFocus(Qt::OtherFocusReason);
    ShowElement(*target);
    if (pickedInBar)
        closeSearchPanel(s);
}

void ElementsPage::FindElementByName()
{
    PageShared &s = shared();
    QComboBox *chooser = s.Combo2[3];
    if (!chooser || chooser->currentIndex() == -1)
        return;
    const QString name = chooser->currentText();
    for (int r = 0; r < ElementCount; ++r) {
        if (elementText(r, ElName) == name) {
            s.FindComboElement = r;
            Command7[size_t(r)]->setFocus(Qt::OtherFocusReason);
            ShowElement(r);
            return;
        }
    }
}

void ElementsPage::focusCurrentElement()
{
    const int r = shared().CurrentElement;
    if (r >= 0 && r < ElementCount)
        Command7[size_t(r)]->setFocus(Qt::OtherFocusReason);
}

void ElementsPage::ShowElementPhoto()
{
    PageShared &s = shared();
    if (s.option(PageShared::OptZoomElementPicture) == 0)
        return;
    Labrik::ShowElementPhoto(s.window, s.appFolder(), s.CurrentElement);
}

void ElementsPage::ShowCrystalStructure()
{
    PageShared &s = shared();
    Labrik::ShowCrystalStructure(s.window, s.appFolder(), s.CurrentCrystalStructure);
}

void ElementsPage::ShowElementLegend()
{
    Labrik::ShowElementLegend(shared().window);
}

std::optional<bool> ElementsPage::commandState(int command) const
{
    if (command == CmdFind || command == CmdSaveHtml)
        return true;
    return std::nullopt;
}

void ElementsPage::pageSwitched(bool showing)
{
    for (QWidget *shape : {Shape2[10], Shape2[11]})
        if (shape)
            shape->setVisible(showing);
}

void ElementsPage::applyHelpTips(bool on)
{
    const auto tip = [on](const char *text) { return on ? QString::fromUtf8(text) : QString(); };
    setTip(cmdhelp, tip("Display captions"));
    setTip(cmdpre[0], tip("Moving left"));
    setTip(cmdpre[1], tip("Moving right"));
    setTip(cmdpre[2], tip("Moving up"));
    setTip(cmdpre[3], tip("Moving down"));
    setTip(Command9, tip("Display crystal structure"));
    setTip(Picture1, on ? portraitToolTip() : QString());
    const QString element = lblatome[1] ? lblatome[1]->text() : QString();
    setTip(imgato, on ? QStringLiteral("Picture of element ") + element : QString());
}

void ElementsPage::addItem(int selector, int row, const QString &text)
{
    if (selector != 3)
        return;
    appendComboItem(shared().Combo2[3], text);
    // The row is stored by now. Symbols change with IUPAC's naming: the button takes the table's,
    // so the table, the sheet and the find bar agree; it keeps its own where the table has none.
    const QString symbol = elementText(row, ElSymbol);
    if (row >= 0 && row < ElementCount && !symbol.isEmpty())
        Command7[size_t(row)]->setText(symbol);
}

} // namespace Labrik
