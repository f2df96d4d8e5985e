#include "shell/MainWindowProcedures.h"

#include "shell/Form1.h"
#include "shell/GridLines.h"
#include "shell/Options.h"

#include <QComboBox>
#include <QLabel>
#include <QMetaObject>
#include <QTreeWidget>

namespace Labrik {

namespace {
QWidget *named(QWidget *root, const QString &name)
{
    return root ? root->findChild<QWidget *>(name) : nullptr;
}

QWidget *named(Form1 &form, const QString &name)
{
    return named(static_cast<QWidget *>(&form), name);
}

void hide(QWidget *w)
{
    if (w)
        w->hide();
}

void setCaption(QWidget *w, const QString &text)
{
    if (!w)
        return;
    if (auto *label = qobject_cast<QLabel *>(w))
        label->setText(text);
    else if (w->metaObject()->indexOfProperty("text") >= 0)
        w->setProperty("text", text);
}

QString caption(QWidget *w)
{
    if (!w)
        return {};
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    return w->property("text").toString();
}

// Chart canvases are painted widgets of the page subsystems; each offers a clear() slot.
void clearCanvas(QWidget *w)
{
    if (w && w->metaObject()->indexOfMethod("clear()") >= 0)
        QMetaObject::invokeMethod(w, "clear", Qt::DirectConnection);
}

void setTip(Form1 &form, const QString &name, const QString &tip)
{
    if (QWidget *w = named(form, name))
        w->setToolTip(tip);
}

// The spectroscopy page's own help button; looked up on its page first because
// the plain name could also be used by a control elsewhere.
QWidget *spectroscopyHelpButton(Form1 &form)
{
    if (QWidget *w = named(form.frmana, QStringLiteral("Command1")))
        return w;
    return named(form, QStringLiteral("Command1"));
}

QStringList gridLineLists()
{
    QStringList names{QStringLiteral("ListView1"), QStringLiteral("ListView4"), QStringLiteral("ListView5"),
                      QStringLiteral("ListView6"), QStringLiteral("ListView8"), QStringLiteral("ListView9")};
    for (int i = 0; i <= 4; ++i)
        names << QStringLiteral("ListView2(%1)").arg(i);
    for (int i = 0; i <= 6; ++i)
        names << QStringLiteral("ListView7(%1)").arg(i);
    for (int i = 0; i <= 27; ++i)
        names << QStringLiteral("ListView3(%1)").arg(i);
    return names;
}
} // namespace

QString portraitToolTip()
{
    return QStringLiteral("Dmitri Mendeleev (1834-1907)");
}

void CloseSearchPanel(Form1 &form)
{
    FindBar &bar = form.findBar;
    hide(bar.Command11[1]);
    hide(bar.Command11[0]);
    if (bar.TextBoxM6) {
        bar.TextBoxM6->setText(QString());
        bar.TextBoxM6->hide();
    }
    hide(bar.case1);
    if (bar.ListView2_6)
        bar.ListView2_6->clear();
    QComboBox *elementNames = form.tables.Combo2[3];
    hide(elementNames);
    if (bar.statusPanel3)
        bar.statusPanel3->clear();
    hide(bar.Picture2);
    if (elementNames)
        elementNames->setCurrentIndex(-1);
}

void ClearSpectroscopyCharts(Form1 &form)
{
    clearCanvas(named(form, QStringLiteral("Picture3")));
    clearCanvas(named(form, QStringLiteral("Picture4")));
    setCaption(named(form, QStringLiteral("Label20")), QString());
    setCaption(named(form, QStringLiteral("Label55")), QString());
    for (const char *name : {"Label25", "Label24", "Label26", "Label27"})
        hide(named(form, QLatin1String(name)));
    if (QWidget *scroll = named(form, QStringLiteral("VScroll10")))
        scroll->setEnabled(false);
}

void ApplyHelpTips(Form1 &form)
{
    const double value = optionNumber(OptHelpTips);
    if (value == 0) {
        const QStringList cleared{QStringLiteral("cmdhelp"), QStringLiteral("cmdpre(0)"), QStringLiteral("cmdpre(1)"),
                                  QStringLiteral("cmdpre(2)"), QStringLiteral("cmdpre(3)"), QStringLiteral("Picture1"),
                                  QStringLiteral("Command9"), QStringLiteral("imgato"), QStringLiteral("Picture2")};
        for (const QString &name : cleared)
            setTip(form, name, QString());
        if (QWidget *help = spectroscopyHelpButton(form))
            help->setToolTip(QString());
        return;
    }
    if (value != 1)
        return;
    setTip(form, QStringLiteral("cmdhelp"), QStringLiteral("Display captions"));
    setTip(form, QStringLiteral("cmdpre(0)"), QStringLiteral("Moving left"));
    setTip(form, QStringLiteral("cmdpre(1)"), QStringLiteral("Moving right"));
    setTip(form, QStringLiteral("cmdpre(2)"), QStringLiteral("Moving up"));
    setTip(form, QStringLiteral("cmdpre(3)"), QStringLiteral("Moving down"));
    setTip(form, QStringLiteral("Command9"), QStringLiteral("Display crystal structure"));
    setTip(form, QStringLiteral("Picture1"), portraitToolTip());
    setTip(form, QStringLiteral("Picture2"), QStringLiteral("Close search engine"));
    setTip(form, QStringLiteral("imgato"),
           QStringLiteral("Picture of element ") + caption(named(form, QStringLiteral("lblatome(1)"))));
    if (QWidget *help = spectroscopyHelpButton(form))
        help->setToolTip(QStringLiteral("Display explanation of references"));
}

void ApplyTableGridLines(Form1 &form, int gridLinesBoxValue)
{
    const bool on = gridLinesBoxValue != 0;
    for (const QString &name : gridLineLists())
        setListGridLines(named(form, name), on);
}

} // namespace Labrik
