#pragma once

#include "shell/Form1.h"
#include "shell/Prompt.h"
#include "shell/WebLinks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

namespace Labrik::TestSupport {

// A chart canvas stand-in that counts how often it was cleared.
class Canvas : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    int clears = 0;
public Q_SLOTS:
    void clear() { ++clears; }
};

// The main window with every control the commands touch. Controls that other parts
// of the program create are made here only when they do not exist yet, so the
// tests run the same before and after those parts are in place.
struct CommandFixture {
    Form1 form;
    QStringList prompts;
    QList<QUrl> opened;
    bool openerSucceeds = true;
    QStringList calls; // entry points of other parts that ran

    CommandFixture()
    {
        Prompt::setHandler([this](const QString &text, int) {
            prompts << text;
            return int(vbOK);
        });
        UrlOpener::setHandler([this](const QUrl &url) {
            opened << url;
            return openerSucceeds;
        });
        QTabBar *tabs = form.tables.TabStrip1;
        if (tabs->count() == 0) {
            for (const char *caption : {"Properties", "Miscibility and Polarity", "NMR", "Mass spectrometry", "Drying",
                                        "Cooling mixtures"})
                tabs->addTab(QString::fromLatin1(caption));
        }
        QComboBox *modes = form.tables.Comboana;
        if (modes->count() == 0) {
            modes->addItems({QStringLiteral("Proton NMR (1H NMR)"), QStringLiteral("Carbon NMR (13C NMR)"),
                             QStringLiteral("Infrared (IR) - Charts"), QStringLiteral("Infrared (IR) - Table")});
        }
        list(form.frmsolv, QStringLiteral("ListView1"));
        list(form.frmsolv, QStringLiteral("ListView3(26)"))->hide();
        for (const char *name : {"ListView3(15)", "ListView3(16)", "ListView3(5)", "ListView3(27)"})
            list(form.frmana, QLatin1String(name));
        ensure<QWidget>(&form, QStringLiteral("Shape2(10)"))->hide();
        ensure<QWidget>(&form, QStringLiteral("Shape2(11)"))->hide();
        auto *names = ensure<QComboBox>(form.StatusBar1, QStringLiteral("Combo2(3)"));
        if (names->count() == 0)
            names->addItems({QStringLiteral("Hydrogen"), QStringLiteral("Helium")});
        names->hide();
        ensure<Canvas>(form.frmana, QStringLiteral("Picture3"));
        ensure<Canvas>(form.frmrea, QStringLiteral("Picture4"));
        ensure<QLabel>(form.frmana, QStringLiteral("Label20"));
        ensure<QLabel>(form.frmrea, QStringLiteral("Label55"));
        for (const char *name : {"Label24", "Label25", "Label26", "Label27"})
            ensure<QLabel>(form.frmana, QLatin1String(name))->hide();
        ensure<QScrollBar>(form.frmana, QStringLiteral("VScroll10"));
        ensure<QScrollBar>(form.frmrea, QStringLiteral("VScroll1"));
        for (const char *name : {"cmdhelp", "cmdpre(0)", "cmdpre(1)", "cmdpre(2)", "cmdpre(3)", "Command9"})
            ensure<QPushButton>(form.Frametable, QLatin1String(name));
        ensure<QLabel>(form.Frametable, QStringLiteral("Picture1"));
        ensure<QLabel>(form.Frametable, QStringLiteral("imgato"));
        ensure<QLabel>(form.Frametable, QStringLiteral("lblatome(1)"));
        ensure<QPushButton>(form.frmana, QStringLiteral("Command1"));

        CommandTargets &t = form.commandBars.targets;
        t.closeAllWindows = [this] { calls << QStringLiteral("exit"); };
        t.showOptions = [this] { calls << QStringLiteral("options"); };
        t.showAbout = [this] { calls << QStringLiteral("about"); };
        t.saveAsHtml = [this] { calls << QStringLiteral("save"); };
        t.checkForUpdates = [this] { calls << QStringLiteral("updates"); };
    }

    ~CommandFixture()
    {
        Prompt::resetHandler();
        UrlOpener::resetHandler();
    }

    template<class T>
    T *ensure(QWidget *parent, const QString &name)
    {
        if (auto *existing = form.findChild<T *>(name))
            return existing;
        auto *w = new T(parent);
        w->setObjectName(name);
        return w;
    }

    QWidget *list(QWidget *page, const QString &name) { return ensure<QTreeWidget>(page, name); }

    QWidget *widget(const QString &name) { return form.findChild<QWidget *>(name); }

    // The frames on show, by name.
    QStringList shownPages() const
    {
        QStringList names;
        for (QWidget *page : form.pageFrames()) {
            if (!page->isHidden())
                names << page->objectName();
        }
        return names;
    }

    bool findBarOpen() const { return !form.findBar.Picture2->isHidden(); }
    int tab() const { return form.tables.TabStrip1->currentIndex() + 1; }
    int mode() const { return form.tables.Comboana->currentIndex(); }
};

} // namespace Labrik::TestSupport
