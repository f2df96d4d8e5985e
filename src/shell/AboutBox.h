#pragma once

#include "shell/OwnedDialog.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QString>

namespace Labrik {

// Where the system-information tool is found: first a full path, then a folder that holds the
// tool under its file name (per-user settings; nothing is read from anywhere else).
QString systemInfoPathKey();   // "SystemInfo/Path"
QString systemInfoFolderKey(); // "SystemInfo/Folder"
QString systemInfoToolName();
// The path of the tool to start, or empty when neither setting leads to a program.
QString findSystemInfoTool();

// The legal notice of the version information (terms of distribution).
// The notice in the program folder that lists the data under licences of their own.
QString dataLicencesFileName();
QString legalTrademarks();

// The about box: title, version, legal texts, contact and web-site links.
class frmAbout : public OwnedDialog
{
    Q_OBJECT

public:
    // `owner` is enabled again when the box closes (while it still exists).
    explicit frmAbout(QWidget *owner);

    void Form_Load();
    void cmdOk_Click();
    void cmdSysInfo_Click();
    void Label1_Click();
    void StartSysInfo();

    static QString sysInfoMissingMessage();

    QLabel *Image1 = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *lblcopy = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label1 = nullptr;
    QFrame *Line1 = nullptr;
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdSysInfo = nullptr;
    QLabel *lblDisclaimer = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Command 1122 and the tray menu: shows the about box (not modal); the caller disables the owner.
frmAbout *ShowAbout(QWidget *owner);

} // namespace Labrik
