// Draws the library's controls in a small window and saves the picture, to look at them as a
// user would: qor_gallery <file.png>. Not a test; nothing is asserted.
#include "QorBarElement.h"
#include "QorBarTool.h"
#include "QorCheckBox.h"
#include "QorCommand.h"
#include "QorFrame.h"
#include "QorLabel.h"
#include "QorListBox.h"
#include "QorOptionButton.h"
#include "QorProgressBar.h"
#include "QorScrollBar.h"
#include "QorSubclasserApi.h"
#include "QorTextBox.h"
#include "QorToolTip.h"
#include "QorWindowHandles.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>

using namespace QorXp;

namespace {

// Tells the controls that they are not in user mode. One instance serves them all.
struct DesignSite : QorSite {
    bool userMode() const override { return false; }
};

// Creates a control, gives it its site and its size, and only then loads its properties, so that
// ReadProperties already finds both in place. The parent owns the result; callers keep the pointer
// only when they change the control further.
template<typename T>
T *place(QWidget *parent, DesignSite &site, QRect geometry, const QorMemoryPropertyBag &bag)
{
    auto *c = new T(parent);
    c->setSite(&site);
    c->setGeometry(geometry);
    // Reading goes through a non-const method of the bag, so the const argument is copied first.
    QorMemoryPropertyBag copy = bag;
    c->ReadProperties(copy);
    return c;
}

// Builds a bag from name and value pairs. A property that is not listed is absent from the bag, so
// the control reads the default that it passes along with the key.
QorMemoryPropertyBag bagOf(std::initializer_list<std::pair<const char *, QVariant>> entries)
{
    QorMemoryPropertyBag bag;
    for (const auto &[key, value] : entries)
        bag.insert(QLatin1String(key), value);
    return bag;
}

// A checked background, so that see-through parts show.
struct Backdrop : QWidget {
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Squares of 10 pixels whose colour follows the parity of (x + y) / 10: the square at (0,
        // 0) gives 0 and the darker colour, its neighbour at (10, 0) gives 1 and the lighter one.
        for (int y = 0; y < height(); y += 10)
            for (int x = 0; x < width(); x += 10)
                p.fillRect(x, y, 10, 10, ((x + y) / 10) % 2 ? QColor(236, 233, 216) : QColor(222, 219, 206));
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Declared before the window, so it is destroyed after the window and the controls in it that
    // were given its address.
    DesignSite site;
    Backdrop window;
    window.resize(520, 570);

    auto *o1 = place<QorOptionButton>(&window, site, QRect(10, 10, 110, 17), bagOf({{"Caption", "&Metric"}, {"Value", 1}}));
    auto *o2 = place<QorOptionButton>(&window, site, QRect(10, 30, 110, 17), bagOf({{"Caption", "Imperial"}}));
    // No pointer is over the control here, so the hover message is handed to it directly.
    o2->SubClasser_Msg1(o2->hwnd(), WM_MOUSEHOVER_, 0, 0, 0, 0, 0);
    place<QorOptionButton>(&window, site, QRect(10, 50, 110, 17), bagOf({{"Caption", "Disabled"}, {"Enabled", false}, {"BackStyle", 0}}));
    place<QorCheckBox>(&window, site, QRect(10, 70, 110, 17), bagOf({{"Caption", "Check &box"}, {"Value", 1}}));
    Q_UNUSED(o1);

    place<QorCommand>(&window, site, QRect(140, 10, 95, 30), bagOf({{"Caption", "&Plain"}}));
    auto *hover = place<QorCommand>(&window, site, QRect(140, 45, 95, 30), bagOf({{"Caption", "Hover"}}));
    hover->SubClasser_Msg1(hover->hwnd(), WM_MOUSEHOVER_, 0, 0, 0, 0, 0);
    auto *def = place<QorCommand>(&window, site, QRect(140, 80, 95, 30), bagOf({{"Caption", "Default"}}));
    def->setDefaultButton(true);
    place<QorCommand>(&window, site, QRect(140, 115, 95, 30), bagOf({{"Caption", "Pressed"}, {"Value", true}}));
    place<QorCommand>(&window, site, QRect(140, 150, 95, 30), bagOf({{"Caption", "Disabled"}, {"Enabled", false}}));
    QImage pic(16, 16, QImage::Format_RGB32);
    pic.fill(QColor(236, 233, 216));
    // The temporary painter ends with this statement, so the image is finished before a control
    // receives it.
    QPainter(&pic).fillRect(3, 3, 10, 10, QColor(40, 140, 60));
    auto *withPic = place<QorCommand>(&window, site, QRect(245, 10, 95, 30), bagOf({{"Caption", "Picture"}}));
    withPic->setPicture(pic);
    place<QorCommand>(&window, site, QRect(245, 45, 95, 30), bagOf({{"Caption", "Office"}, {"ButtonType", 1}}));
    auto *officeHover = place<QorCommand>(&window, site, QRect(245, 80, 95, 30), bagOf({{"Caption", "Office hover"}, {"ButtonType", 1}}));
    officeHover->SubClasser_Msg1(officeHover->hwnd(), WM_MOUSEHOVER_, 0, 0, 0, 0, 0);
    place<QorCommand>(&window, site, QRect(245, 115, 95, 30), bagOf({{"Caption", "See-through"}, {"ButtonType", 1}, {"BackStyle", 0}}));
    // An icon keeps its own transparency and colours, disabled too.
    QImage art(16, 16, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels; without this fill the area around the circle would
    // be undefined.
    art.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is converted to a pixmap below.
        QPainter p(&art);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(200, 40, 40));
        p.setPen(QColor(120, 20, 20));
        p.drawEllipse(QRectF(1.5, 1.5, 12, 12));
    }
    auto *withIcon = place<QorCommand>(&window, site, QRect(245, 150, 95, 30), bagOf({{"Caption", "Icon"}, {"Enabled", false}}));
    withIcon->setPicture(QIcon(QPixmap::fromImage(art)));

    place<QorLabel>(&window, site, QRect(10, 195, 330, 60),
                    bagOf({{"Caption", "<B>Bold</B> <I>italic</I> <U>under</U> <S>strike</S><br><C=FF0000>red</C> <C=008000>green "
                                       "<F=FFFF00>on yellow</F></C> <A Name=\"x\">a link</A> &amp; A && B<br>third line"},
                           {"AutoSize", true}}));

    place<QorLabel>(&window, site, QRect(10, 270, 150, 24),
                    bagOf({{"Caption", "Single border"}, {"BorderStyle", 1}, {"BackStyle", 1}, {"BackColor", 0xFFFFFF}}));
    place<QorLabel>(&window, site, QRect(170, 270, 150, 24),
                    bagOf({{"Caption", "<B>3-D</B> border"}, {"BorderStyle", 1}, {"Appearance", 1}, {"BackStyle", 1}}));

    // The cast makes the colour a negative 32-bit number, -2147483647, which is the signed form
    // the bar tool itself writes to a bag.
    auto *tool = place<QorBarTool>(&window, site, QRect(350, 10, 160, 300), bagOf({{"BackColor", qint32(0x80000001)}}));
    // A child of the bar tool, so its rectangle counts from the tool's corner: (10, 10) here is
    // (360, 20) in the window.
    place<QorBarElement>(tool, site, QRect(10, 10, 140, 110), bagOf({{"Caption", "File tasks"}, {"Round", true}}));
    auto *second = place<QorBarElement>(tool, site, QRect(10, 130, 140, 110), bagOf({{"Caption", "Details"}, {"BorderColor", 0x2E8B57}}));
    second->setIcon(pic);

    // The list, text and progress controls, below: a list of many items scrolled to its
    // middle with a run selected, a scroll bar, a long text with its legend band.
    auto *list = place<QorListBox>(&window, site, QRect(10, 320, 130, 170),
                                   bagOf({{"Caption", "Solvents"}, {"MultiSelect", true}, {"Round", true}}));
    QVariantList names;
    for (int i = 1; i <= 250; ++i)
        names << QStringLiteral("Solvent no. %1").arg(i);
    // One call adds the whole list of 250 names.
    list->AddItem(names);
    place<QorListBox>(&window, site, QRect(150, 320, 110, 80),
                      bagOf({{"Caption", "Few"}, {"TitleBackMode", 1}, {"AutoSize", true}}))
        ->AddItem(QVariantList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    place<QorScrollBar>(&window, site, QRect(270, 320, 17, 170), bagOf({{"Max", 100}, {"Size", 20}, {"Value", 30}}));
    QString text;
    for (int i = 1; i <= 60; ++i)
        text += QStringLiteral("Line %1 of a long text that wraps in the box and runs on past its bottom edge. ").arg(i);
    place<QorTextBox>(&window, site, QRect(295, 320, 215, 100),
                      bagOf({{"Multiline", true}, {"ScrollBars", 2}, {"Legend", "Notes"}, {"LegendType", 1}, {"Text", text}}));
    place<QorTextBox>(&window, site, QRect(295, 430, 215, 24), bagOf({{"Legend", "Name"}, {"LegendType", 1}, {"Text", "Acetone"}}));
    place<QorProgressBar>(&window, site, QRect(150, 410, 135, 20), bagOf({{"Value", 64}}));
    place<QorProgressBar>(&window, site, QRect(150, 435, 135, 20), bagOf({{"Value", 40}, {"SmoothScrolling", false}}));
    auto *round = place<QorProgressBar>(&window, site, QRect(295, 462, 60, 60),
                                        bagOf({{"Value", 70}, {"ProgressType", 1}, {"StartAngle", -90}}));

    window.show();
    // Handles the events that showing the window has queued, before the keys below act on the
    // list.
    app.processEvents();
    // Scrolled and selected once shown, as a user leaves it: six pages down, then a run of four.
    const auto key = [list](int k, Qt::KeyboardModifiers modifiers) {
        // Sent straight to the list, so it works without the list having the keyboard focus. Only
        // the press is sent, no release.
        QKeyEvent press(QEvent::KeyPress, k, modifiers);
        QApplication::sendEvent(list, &press);
    };
    for (int i = 0; i < 6; ++i)
        key(Qt::Key_PageDown, Qt::NoModifier);
    // Three steps with Shift extend the selection from the current item, which makes four items
    // with the one it started on.
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Down, Qt::ShiftModifier);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("qor_gallery.png");
    // A balloon tip as the pointer rests on the round bar, drawn where it shows over the window
    // and cut to its own outline.
    QorToolTip tip;
    tip.Attach(windowHandle(round), QStringLiteral("Share of the run done"), QStringLiteral("Progress"), QorToolTip::QTI_Info);
    // Stands in for a resting pointer. The event carries the same spot twice, in the bar's own
    // coordinates and in screen coordinates.
    QHelpEvent rest(QEvent::ToolTip, QPoint(45, 20), round->mapToGlobal(QPoint(45, 20)));
    QApplication::sendEvent(round, &rest);
    QImage shot = window.grab().toImage();
    // The tip is a window of its own, so the grab above does not contain it and it is painted in
    // separately. Without a visible tip the picture is saved as it is.
    if (QWidget *w = tip.tipWindow(); w && w->isVisible()) {
        // Both positions are on the screen, so their difference is the place in the picture: a tip
        // at (420, 600) over a window whose inside starts at (100, 100) lands at (320, 500).
        const QPoint at = w->pos() - window.mapToGlobal(QPoint(0, 0));
        QPainter p(&shot);
        // An empty mask means that the tip has no special shape; clipping to it would draw
        // nothing. A mask that is set counts from the tip's corner and is moved along with it.
        if (!w->mask().isEmpty())
            p.setClipRegion(w->mask().translated(at));
        p.drawImage(at, w->grab().toImage());
    }
    // Doubled by repeating pixels, without smoothing, so single pixels stay sharp: a shot of 520 x
    // 570 becomes 1040 x 1140.
    shot.scaled(shot.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(out);
    return 0;
}
