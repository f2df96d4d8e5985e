/*
 * Shows the program's about box and starts the system information tool from it. ShowAbout is the
 * way in: it brings an open box forward, or constructs one, has Form_Load fill in the texts and
 * centre it, and then shows it. The web address is a plain label whose clicks arrive through an
 * event filter. The tool's location comes from the user settings, looked up afresh at each click
 * of its button.
 */
#include "shell/AboutBox.h"

#include "shell/Settings.h"
#include "shell/Splash.h"
#include "shell/VersionInfo.h"
#include "shell/WebLinks.h"
#include "widgets/Prompt.h"
#include "widgets/Twips.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QPointer>
#include <QScreen>

namespace Labrik {

QString systemInfoPathKey()
{
    return QStringLiteral("SystemInfo/Path");
}

QString systemInfoFolderKey()
{
    return QStringLiteral("SystemInfo/Folder");
}

QString systemInfoToolName()
{
    return QStringLiteral("MSINFO32.EXE");
}

// Returns an empty string when there is no tool to start, which StartSysInfo turns into its
// message. The presence of the path key decides, not its value: a stored but empty path is
// returned as it is, and the folder is not tried.
QString findSystemInfoTool()
{
    const SettingsText settings = userSettings();
    const QString path = settings.value(systemInfoPathKey());
    if (settings.contains(systemInfoPathKey()))
        return path; // the first location counts when present; the start reports an empty or wrong path
    const QString folder = settings.value(systemInfoFolderKey());
    if (folder.isEmpty())
        return QString();
    const QString tool = QDir(folder).filePath(systemInfoToolName());
    // Unlike the stored path, a tool found through the folder is returned only if the file exists.
    return QFileInfo(tool).isFile() ? tool : QString();
}

QString dataLicencesFileName()
{
    return QStringLiteral("DATA-LICENCES.txt");
}

QString legalTrademarks()
{
    return QStringLiteral("Some data keep their own licences, listed in %1 in the program folder. No warranty.")
        .arg(dataLicencesFileName());
}


frmAbout::frmAbout(QWidget *owner)
    : OwnedDialog(owner)
{
    setObjectName(QStringLiteral("frmAbout"));
    setFixedSize(twips(5175), twips(2850));
    QFont base = font();
    base.setPointSizeF(8.25);
    setFont(base);

    Image1 = makeLabel(this, "Image1", QString(), twipsRect(360, 360, 960, 960));
    // The label must have its size by now, as the picture is requested to match it.
    Image1->setPixmap(programPicture(Image1->size()));
    lblTitle = makeLabel(this, "lblTitle", QString(), twipsRect(1800, 195, 1500, 330));
    QFont bold = base;
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    lblTitle->setFont(bold);
    lblVersion = makeLabel(this, "lblVersion", QString(), twipsRect(3360, 225, 1695, 285));
    Label5 = makeLabel(this, "Label5", QStringLiteral("Copyright \u00A9 2026"), twipsRect(1800, 630, 1830, 285));
    lblcopy = makeLabel(this, "lblcopy", QString(), twipsRect(3630, 630, 1500, 285));
    lblcopy->setWordWrap(true);
    lblcopy->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Taller than the design's 285 twips, to leave room for the text to wrap.
    lblcopy->resize(lblcopy->width(), twips(420));
    Label4 = makeLabel(this, "Label4", QStringLiteral("E-mail:"), twipsRect(1800, 1035, 630, 285));
    Label2 = makeLabel(this, "Label2", programSettings().email, twipsRect(2428, 1035, 2700, 285));
    Label2->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Label3 = makeLabel(this, "Label3", QStringLiteral("Website: "), twipsRect(1800, 1320, 855, 285));
    Label1 = makeLabel(this, "Label1", programSettings().webSite, twipsRect(2655, 1320, 2475, 285));
    QFont link = base;
    link.setUnderline(true);
    Label1->setFont(link);
    QPalette blue = Label1->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label1->setPalette(blue);
    Label1->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so eventFilter below watches for the mouse.
    Label1->installEventFilter(this);

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    // The line is 2 pixels thick and starts one pixel higher, which centres it on 1775 twips. It
    // runs from 120 to 5040.
    Line1->setGeometry(twips(120), twips(1775) - 1, twips(5040) - twips(120), 2);

    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(twipsRect(3653, 1950, 1260, 345));
    cmdOk->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("System infos..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setGeometry(twipsRect(3653, 2385, 1260, 345));
    // Keeps OK the default button even while this one has the focus, so Enter still closes the
    // box.
    cmdSysInfo->setAutoDefault(false);

    lblDisclaimer = makeLabel(this, "lblDisclaimer", QString(), twipsRect(165, 2014, 3375, 705));
    lblDisclaimer->setWordWrap(true);
    lblDisclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    connect(cmdOk, &QPushButton::clicked, this, &frmAbout::cmdOk_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
}

void frmAbout::Form_Load()
{
    // The available area leaves out taskbars. On one of 1920 by 1040 at the origin, a box of 345
    // by 190 has its centre at (172, 94) and moves to (959 - 172, 519 - 94) = (787, 425). Without
    // a screen the box stays where it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    setWindowTitle(QStringLiteral("About Labrik"));
    lblVersion->setText(versionText());
    lblTitle->setText(QStringLiteral("Labrik"));
    lblDisclaimer->setText(legalTrademarks());
    lblcopy->setText(legalCopyright());
}

QString frmAbout::sysInfoMissingMessage()
{
    return QStringLiteral("System information is not available at the moment");
}

void frmAbout::cmdOk_Click()
{
    // Comes before the close, since a window that is still disabled could not take the focus when
    // the box goes.
    enableOwner();
    close();
}

void frmAbout::cmdSysInfo_Click()
{
    StartSysInfo();
}

void frmAbout::StartSysInfo()
{
    const QString tool = findSystemInfoTool();
    // The tool runs detached, so it outlives this program. An unknown location and a failed start
    // give the same message.
    if (tool.isEmpty() || !QProcess::startDetached(tool, {}))
        Prompt::show(sysInfoMissingMessage(), vbOKOnly);
}

void frmAbout::Label1_Click()
{
    OpenWebAddress(programSettings().webSite);
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested before the cast, which is valid only for mouse events. A handled release
    // is consumed; everything else goes on to the base class.
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Label1_Click();
        return true;
    }
    return OwnedDialog::eventFilter(watched, event);
}

frmAbout *ShowAbout(QWidget *owner)
{
    // One about box at a time: asking again (the tray menu can) brings the open one forward.
    static QPointer<frmAbout> open;
    // The QPointer turns null once the box is deleted, and the visibility test rules out one that
    // is closed but still exists. While a box is open, the `owner` of a new request is ignored.
    if (open && open->isVisible()) {
        open->raise();
        open->activateWindow();
        return open;
    }
    auto *box = new frmAbout(owner);
    box->Form_Load();
    box->show();
    open = box;
    return box;
}

} // namespace Labrik
