#include "pages/FindBar.h"

#include "pages/PageShared.h"
#include "widgets/ControlName.h"
#include "widgets/MatchCaseBox.h"
#include "widgets/Twips.h"

#include <QIcon>

namespace Labrik {

namespace {
// The status bar's top edge in window twips; the bar's controls are placed relative to it.
constexpr int StatusBarTop = 9570;
constexpr int StatusBarHeight = 405;

QRect barRect(int left, int top, int width, int height)
{
    return twipsRect(left, top - StatusBarTop, width, height);
}
} // namespace

void FindBar::create(QStatusBar *bar, PageShared &shared)
{
    bar->setFixedHeight(twips(StatusBarHeight));

    statusPanel3 = new QLabel(bar);
    statusPanel3->setObjectName(QStringLiteral("StatusBar1.Panel3"));
    // The label's leading blanks run under the close picture; the words end just
    // before the text box whatever the font's width.
    statusPanel3->setGeometry(barRect(3000, 9640, 1770, 285));
    statusPanel3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Picture2 = new QToolButton(bar);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setGeometry(barRect(3870, 9685, 210, 210));
    Picture2->setIcon(QIcon(QStringLiteral(":/labrik/icons/close.png")));
    Picture2->setIconSize(Picture2->size());
    Picture2->setAutoRaise(true);
    Picture2->setFocusPolicy(Qt::NoFocus);
    Picture2->setCursor(Qt::PointingHandCursor);
    QObject::connect(Picture2, &QToolButton::clicked, bar, [&shared] { closeSearchPanel(shared); });

    TextBoxM6 = new QLineEdit(bar);
    TextBoxM6->setObjectName(QStringLiteral("TextBoxM6"));
    TextBoxM6->setGeometry(barRect(4830, 9640, 2280, 285));

    Command11[1] = new QPushButton(QStringLiteral("Next"), bar);
    Command11[1]->setObjectName(controlName("Command11", 1));
    Command11[1]->setGeometry(barRect(7290, 9625, 975, 315));
    Command11[1]->setDefault(true);

    Command11[0] = new QPushButton(QStringLiteral("Previous"), bar);
    Command11[0]->setObjectName(controlName("Command11", 0));
    Command11[0]->setGeometry(barRect(8355, 9625, 975, 315));

    case1 = createMatchCaseBox(bar);
    case1->setGeometry(barRect(9510, 9660, 1695, 255));

    Text1 = new QLineEdit(QStringLiteral("0"), bar);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QLineEdit(QStringLiteral("0"), bar);
    Text2->setObjectName(QStringLiteral("Text2"));

    ListView2_6 = new QTreeWidget(bar);
    ListView2_6->setObjectName(controlName("ListView2", 6));

    for (QWidget *w : {static_cast<QWidget *>(statusPanel3), static_cast<QWidget *>(Picture2),
                       static_cast<QWidget *>(TextBoxM6), static_cast<QWidget *>(Command11[0]),
                       static_cast<QWidget *>(Command11[1]), case1}) {
        w->hide();
        w->raise();
    }
    statusPanel3->show(); // the panel is always there; it is empty while the bar is closed
    Command11[0]->setEnabled(false);
    Command11[1]->setEnabled(false);
    Text1->hide();
    Text2->hide();
    ListView2_6->hide();
}

void closeSearchPanel(PageShared &shared)
{
    const auto hide = [](QWidget *w) {
        if (w)
            w->hide();
    };
    if (FindBar *bar = shared.findBar) {
        hide(bar->Command11[1]);
        hide(bar->Command11[0]);
        if (bar->TextBoxM6) {
            bar->TextBoxM6->setText(QString());
            bar->TextBoxM6->hide();
        }
        hide(bar->case1);
        if (bar->ListView2_6)
            bar->ListView2_6->clear();
    }
    QComboBox *elementNames = shared.Combo2[3];
    hide(elementNames);
    if (shared.findBar) {
        if (shared.findBar->statusPanel3)
            shared.findBar->statusPanel3->clear();
        hide(shared.findBar->Picture2);
    }
    if (elementNames)
        elementNames->setCurrentIndex(-1);
}

} // namespace Labrik
