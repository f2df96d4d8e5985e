/*
 * Reads a list of tips, picks one at random and shows it in a small window over the disabled main
 * window. ShowTipOfTheDay builds the window and calls Form_Load, which checks the per-user switch,
 * sets the check box, loads the tips and decides whether the window is shown at all. After that
 * the buttons drive it: the next button draws another position and refreshes the label from it.
 * The check box changes the program-wide OptionValues at once, while WriteOptions waits for OK or
 * Escape. Tip positions count from 1, and 0 means that there is no tip.
 */
#include "shell/TipOfTheDay.h"

#include "files/ReadFile.h"
#include "shell/Form1.h"
#include "shell/Formoptions.h"
#include "shell/Options.h"
#include "shell/Settings.h"
#include "shell/Splash.h"
#include "widgets/Twips.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace Labrik {

namespace {
// Far above any list of tips, one a line.
constexpr qint64 MaxTipsBytes = 1 << 20;
} // namespace

TipDraw::TipDraw(quint32 seed)
    : m_random(seed)
{
}

bool TipDraw::LoadTips(const QString &path)
{
    if (path.isEmpty())
        return false;
    // Like every file the program reads: a pipe named like it would block the start, a device
    // would never end.
    QByteArray bytes;
    QString reason;
    // Past this point the read has succeeded, so an empty file counts as loaded: the list gains
    // nothing and the position stays at 0.
    if (!readSmallFile(path, MaxTipsBytes, &bytes, &reason))
        return false;
    if (!bytes.isEmpty()) {
        QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
        // For "a\nb\n" the split gives "a", "b" and an empty piece; dropping the last leaves two
        // tips. Without a final line break nothing is dropped.
        if (bytes.endsWith('\n'))
            lines.removeLast(); // the end of the last line, not an empty tip after it
        for (QString &line : lines)
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
        // Appends rather than replaces, so a second load adds its tips to those already held.
        TipList.append(lines);
    }
    DoNextTip();
    return true;
}

void TipDraw::DoNextTip()
{
    PreviousTipIndex = CurrentTipIndex;
    const int n = int(TipList.size());
    if (n == 0)
        return;
    if (n == 1) {
        CurrentTipIndex = 1;
        return;
    }
    // No usable earlier position, as on the first draw or after the list was replaced by a shorter
    // one: any of the n tips may come.
    if (PreviousTipIndex < 1 || PreviousTipIndex > n) {
        CurrentTipIndex = int(m_random.bounded(n)) + 1;
        return;
    }
    // One draw among the other n - 1 tips, so the tip shown before never comes twice in a row.
    const int k = int(m_random.bounded(n - 1)) + 1;
    // Steps over the previous position. With 5 tips and tip 3 shown before, k is 1 to 4: 1 and 2
    // stay, 3 becomes 4 and 4 becomes 5, so the other four are equally likely.
    CurrentTipIndex = k >= PreviousTipIndex ? k + 1 : k;
}

std::optional<QString> TipDraw::currentTip() const
{
    if (CurrentTipIndex < 1 || CurrentTipIndex > TipList.size())
        return std::nullopt;
    return TipList.at(CurrentTipIndex - 1);
}

// Spaces around the number are ignored: " 0 " gives 0, while "abc" gives 1. Form_Load keeps the
// window away only for exactly 0.
int showTipsAtStartup()
{
    bool ok = false;
    const int value = userSettings().value(QStringLiteral("Options/Show Tips at Startup"), QStringLiteral("1")).trimmed().toInt(&ok);
    return ok ? value : 1;
}


namespace {
QFont tahoma(const QWidget *w, qreal size, bool bold = false)
{
    QFont f = w->font();
    f.setPointSizeF(size);
    f.setBold(bold);
    return f;
}
} // namespace

frmTip::frmTip(QWidget *owner, quint32 seed)
    : OwnedDialog(owner)
    , tips(seed)
{
    setObjectName(QStringLiteral("frmTip"));
    setWindowTitle(QStringLiteral("Tip of the day"));
    setFixedSize(twips(5880), twips(3345));
    setFont(tahoma(this, 8.25));

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twipsRect(120, 120, 4215, 2715));
    // A plain child widget does not paint its own palette background unless told to; without this
    // the white set below would not show.
    Picture1->setAutoFillBackground(true);
    QPalette white = Picture1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Picture1->setPalette(white);

    Image1 = new QLabel(Picture1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twipsRect(120, 120, 480, 480));
    Image1->setPixmap(programPicture(Image1->size()));

    Label1 = new QLabel(QStringLiteral("Do you know that..."), Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twipsRect(840, 240, 3255, 375));
    Label1->setFont(tahoma(this, 9.75, true));

    lblTipText = new QLabel(Picture1);
    lblTipText->setObjectName(QStringLiteral("lblTipText"));
    lblTipText->setGeometry(twipsRect(180, 840, 3855, 1635));
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twipsRect(4440, 120, 1335, 375));
    cmdOK->setDefault(true);

    cmdNextTip = new QPushButton(QStringLiteral("Next tip"), this);
    cmdNextTip->setObjectName(QStringLiteral("cmdNextTip"));
    cmdNextTip->setGeometry(twipsRect(4440, 530, 1335, 375));
    // Taking the focus must not take the default role away from cmdOK.
    cmdNextTip->setAutoDefault(false);

    chkLoadTipsAtStartup = new QCheckBox(QStringLiteral("Display tips when starting"), this);
    chkLoadTipsAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    chkLoadTipsAtStartup->setGeometry(twipsRect(120, 2940, 3495, 315));

    connect(cmdOK, &QPushButton::clicked, this, &frmTip::cmdOK_Click);
    connect(cmdNextTip, &QPushButton::clicked, this, &frmTip::cmdNextTip_Click);
    connect(chkLoadTipsAtStartup, &QCheckBox::clicked, this, &frmTip::chkLoadTipsAtStartup_Click);
}

QString frmTip::missingFileText()
{
    const QString name = QStringLiteral("TIPOFDAY_UK.TXT");
    return QStringLiteral("That the ") + name + QStringLiteral(" file was not found? ") + QStringLiteral("\r\n\r\n")
        + QStringLiteral("Create a text file named ") + name + QStringLiteral(" using NotePad with 1 tip per line. ")
        + QStringLiteral("Then place it in the same directory as the application. ");
}

bool frmTip::Form_Load(const QString &tipsPath)
{
    if (owner())
        move(owner()->geometry().center() - rect().center());
    // Tested before the tips are read, so a switched-off window costs no file access. The caller
    // must not show the window after false.
    if (showTipsAtStartup() == 0) {
        close();
        return false;
    }
    chkLoadTipsAtStartup->setChecked(true);
    // setChecked does not emit clicked, so the handler is called by hand to bring OptionValues and
    // the options window in line with the box.
    chkLoadTipsAtStartup_Click();
    if (tips.LoadTips(tipsPath))
        DisplayCurrentTip();
    else
        lblTipText->setText(missingFileText());
    return true;
}

void frmTip::DisplayCurrentTip()
{
    // With no tip to show, the label keeps the text it had.
    if (const std::optional<QString> tip = tips.currentTip())
        lblTipText->setText(*tip);
}

void frmTip::cmdNextTip_Click()
{
    tips.DoNextTip();
    DisplayCurrentTip();
}

void frmTip::chkLoadTipsAtStartup_Click()
{
    const int value = chkLoadTipsAtStartup->isChecked() ? 1 : 0;
    OptionValues[OptTipOfTheDay] = double(value);
    // The options window shows the same option; it is loaded for this when it is not yet.
    if (auto *form = qobject_cast<Form1 *>(owner()))
        LoadFormoptions(*form)->Check1[1]->setChecked(value == 1);
}

void frmTip::cmdOK_Click()
{
    WriteOptions(); // tells the user itself when the file cannot be written
    enableOwner();
    close();
}

void ShowTipOfTheDay(QWidget *mainWindow, const QString &tipsPath)
{
    // Disabled before the tip window exists; closing that window enables it again, also when
    // Form_Load closes it without showing it.
    if (mainWindow)
        mainWindow->setEnabled(false);
    auto *tip = new frmTip(mainWindow);
    if (tip->Form_Load(tipsPath))
        tip->show();
}

} // namespace Labrik
