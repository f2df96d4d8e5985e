#include "pages/ChartViewer.h"
#include "pages/ElementWindows.h"
#include "pages/FindBar.h"
#include "pages/PageCommands.h"
#include "pages/PageShared.h"
#include "calc/Calculators.h"
#include "shell/CommandBars.h"
#include "shell/Database.h"
#include "shell/Form1.h"
#include "shell/Main.h"
#include "shell/Options.h"
#include "shell/SingleInstance.h"
#include "shell/Splash.h"
#include "shell/TableLoad.h"
#include "widgets/Canvas.h"
#include "widgets/Prompt.h"
#include "widgets/TabStrip.h"
#include "widgets/TextBoxM.h"

#include <QRadioButton>
#include <QScrollBar>
#include <QListWidget>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUuid>
#include <QtTest>

#include <memory>

using namespace Labrik;

// The program started the way it ships, from its own folder, pages built only as they are
// first needed, and used through its tool bar, keyboard and mouse as a user does.
class TestShippedStart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void findOnThePropertiesList();
    void doubleClickShowsTheStructure_data();
    void doubleClickShowsTheStructure();
    void reactionOptionShowsTheMechanism();
    void converterRefusalStaysOnItsPage_data();
    void converterRefusalStaysOnItsPage();

private:
    std::unique_ptr<Form1> start();
    bool clickTool(Form1 &form, int command);

    QStringList m_messages;
    std::unique_ptr<SingleInstance> m_instance;
};

void TestShippedStart::init()
{
    m_messages.clear();
    Prompt::setHandler([this](const QString &text, int) {
        m_messages << text;
        return int(vbOK);
    });
    endProgramHook() = [this](int code) { m_messages << QStringLiteral("ended with %1").arg(code); };
}

void TestShippedStart::cleanup()
{
    CloseDatabase();
    UnloadSplash();
    Prompt::resetHandler();
    m_instance.reset();
}

std::unique_ptr<Form1> TestShippedStart::start()
{
    const QString folder = qEnvironmentVariable("LABRIK_APP_DIR");
    // The folder's own options, read where the shipped program reads them.
    setProgramFolderForTesting(folder);
    m_instance = std::make_unique<SingleInstance>(QStringLiteral("labrik-shipped-")
                                                  + QUuid::createUuid().toString(QUuid::Id128).left(12));
    // A machine busy with other work when the splash window comes up: its short wait has no room
    // for a page, so each page is built when it is first needed. (On an idle machine the wait
    // may have room for all of them, and nothing would then be left to build on demand.)
    QTimer::singleShot(0, qApp, [] { QThread::msleep(100); });
    int exitCode = -1;
    std::unique_ptr<Form1> form = StartLabrik(*m_instance, folder, &exitCode);
    if (!form)
        return nullptr;
    // The tip of the day, when the options show it, is closed first, as a user closes it.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != form.get() && w->isVisible() && w->objectName() == QLatin1String("frmTip"))
            w->close();
    return form;
}

// Clicks the command's tool-bar button; false when it has none that can be clicked.
bool TestShippedStart::clickTool(Form1 &form, int command)
{
    for (QToolBar *bar : form.commandBars->toolBars()) {
        for (QAction *action : bar->actions()) {
            if (action->data().toInt() != command)
                continue;
            QWidget *button = bar->widgetForAction(action);
            if (!button || !button->isVisible() || !button->isEnabled())
                return false;
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    }
    return false;
}

void TestShippedStart::findOnThePropertiesList()
{
    std::unique_ptr<Form1> form = start();
    QVERIFY2(form, qPrintable(m_messages.join(QLatin1Char('\n'))));
    QTRY_VERIFY(form->isEnabled());
    QVERIFY(qsizetype(form->builtPages().size()) < form->pageFrames().size());
    QVERIFY(clickTool(*form, CmdSolvents));
    auto *list = form->findChild<QTreeWidget *>(QStringLiteral("ListView1"));
    QVERIFY(list && list->isVisible());
    QVERIFY(list->topLevelItemCount() > 0);
    QVERIFY(clickTool(*form, CmdFind));

    FindBar &bar = *form->findBar;
    QVERIFY(bar.TextBoxM6->isVisible());
    QTest::keyClicks(bar.TextBoxM6, QStringLiteral("Benzon"));
    QVERIFY(bar.Command11[1]->isEnabled());
    QTest::mouseClick(bar.Command11[1], Qt::LeftButton);
    QVERIFY(list->currentItem());
    QCOMPARE(list->currentItem()->text(0), QStringLiteral("Benzonitrile"));
    QVERIFY(list->currentItem()->isSelected());
    QVERIFY(m_messages.isEmpty());
    // Nothing here needed every page: the others are still to be built.
    QVERIFY(qsizetype(form->builtPages().size()) < form->pageFrames().size());
}

void TestShippedStart::doubleClickShowsTheStructure_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("name");
    QTest::newRow("solvent") << int(CmdSolvents) << "ListView1" << "Acetone";
    QTest::newRow("natural amino acid") << int(CmdBiochemistry) << "ListView3(9)" << "Alanine";
}

void TestShippedStart::doubleClickShowsTheStructure()
{
    QFETCH(int, command);
    QFETCH(QString, list);
    QFETCH(QString, name);
    std::unique_ptr<Form1> form = start();
    QVERIFY2(form, qPrintable(m_messages.join(QLatin1Char('\n'))));
    QTRY_VERIFY(form->isEnabled());
    QVERIFY(qsizetype(form->builtPages().size()) < form->pageFrames().size());
    QCOMPARE(optionNumber(OptStructurePopup), 1.0);
    QVERIFY(clickTool(*form, command));
    auto *view = form->findChild<QTreeWidget *>(list);
    QVERIFY(view && view->isVisible());
    const QList<QTreeWidgetItem *> found = view->findItems(name, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    view->scrollToItem(found.first());
    // Through the window, as the system delivers it: a press that selects the row, a release,
    // and the second press that makes the double-click.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QPoint at = view->viewport()->mapTo(form.get(), view->visualItemRect(found.first()).center());
    QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);

    auto *structure = dynamic_cast<Form2 *>(QApplication::activeModalWidget());
    QVERIFY(structure);
    QCOMPARE(structure->Label1->text(), name);
    QVERIFY(!structure->Picture1->isHidden()); // the shipped picture, not "Image unavailable"
    QTest::mouseClick(structure->cmdOK, Qt::LeftButton);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(qsizetype(form->builtPages().size()) < form->pageFrames().size());
}

namespace {
// Whether the canvas holds the file's picture, pixel for pixel.
bool showsFile(const Canvas *canvas, const QString &file)
{
    const QImage shown = canvas->picture().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage expected = QImage(file).convertToFormat(QImage::Format_ARGB32);
    return !expected.isNull() && shown == expected;
}
} // namespace

// The Reactions page's options, clicked and keyed as a user does: the mechanism and the overall
// equation of the reaction chosen in the list, the choice kept from one reaction to the next.
void TestShippedStart::reactionOptionShowsTheMechanism()
{
    std::unique_ptr<Form1> form = start();
    QVERIFY2(form, qPrintable(m_messages.join(QLatin1Char('\n'))));
    QTRY_VERIFY(form->isEnabled());
    QVERIFY(clickTool(*form, CmdReactions));
    auto *list = form->findChild<QTreeWidget *>(QStringLiteral("ListView3(31)"));
    auto *equation = form->findChild<QRadioButton *>(QStringLiteral("optorga(1)"));
    auto *mechanism = form->findChild<QRadioButton *>(QStringLiteral("optorga(2)"));
    auto *canvas = form->findChild<Canvas *>(QStringLiteral("Picture4"));
    auto *title = form->findChild<QLabel *>(QStringLiteral("Label55"));
    auto *bar = form->findChild<QScrollBar *>(QStringLiteral("VScroll1"));
    QVERIFY(list && equation && mechanism && canvas && title && bar);
    QVERIFY(list->isVisible() && equation->isVisible() && mechanism->isVisible());
    QVERIFY(equation->isEnabled() && mechanism->isEnabled());
    QVERIFY(equation->isChecked());
    QCOMPARE(equation->text(), QStringLiteral("Bilan général"));
    QCOMPARE(mechanism->text(), QStringLiteral("Mécanisme"));
    // Both captions whole, side by side.
    for (const QRadioButton *b : {equation, mechanism})
        QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->objectName()));
    QVERIFY(equation->geometry().right() < mechanism->geometry().left());
    // Nothing of the page lies over them.
    for (QRadioButton *b : {equation, mechanism})
        QCOMPARE(form->childAt(b->mapTo(form.get(), b->rect().center())), b);

    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Through the window, so that whatever lies over the point takes the click.
    const auto click = [&form](QWidget *w, const QPoint &at) {
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(form.get(), at));
    };
    const QString orga = qEnvironmentVariable("LABRIK_APP_DIR") + QStringLiteral("/Data/orga/");
    const auto choose = [&](const QString &name) {
        const QList<QTreeWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
        if (found.size() != 1)
            return 0;
        list->scrollToItem(found.first());
        click(list->viewport(), list->visualItemRect(found.first()).center());
        return int(list->indexOfTopLevelItem(found.first())) + 1;
    };
    // A tall mechanism needs the scroll bar; its overall equation does not.
    const auto scrolls = [canvas] { return himetricOf(canvas->picture().height()) >= 12500; };

    const int heck = choose(QStringLiteral("Heck reaction"));
    QVERIFY(heck > 0);
    QCOMPARE(title->text(), QStringLiteral("Heck reaction"));
    QVERIFY(showsFile(canvas, orga + QString::number(heck) + QStringLiteral(".gif")));
    QVERIFY(!bar->isEnabled());

    click(mechanism, mechanism->rect().center());
    QVERIFY(mechanism->isChecked());
    QVERIFY(showsFile(canvas, orga + QString::number(heck) + QStringLiteral("m.gif")));
    QCOMPARE(title->text(), QStringLiteral("Heck reaction"));
    QVERIFY(scrolls());
    QVERIFY(bar->isEnabled());
    QCOMPARE(bar->value(), bar->minimum());
    // The wheel over the picture scrolls it, down and back, as over the bar.
    auto *viewport = form->findChild<QWidget *>(QStringLiteral("grdFrame35"));
    QVERIFY(viewport);
    const QPoint centre = viewport->mapTo(form.get(), viewport->rect().center());
    QWidget *under = form->childAt(centre);
    QCOMPARE(under, canvas);
    const int top = canvas->y();
    const auto turn = [&](int notches) {
        QWheelEvent wheel(under->mapFrom(form.get(), QPointF(centre)), form->mapToGlobal(QPointF(centre)), QPoint(),
                          QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(under, &wheel);
    };
    turn(-1); // towards the user: down the picture
    QVERIFY(bar->value() > bar->minimum());
    QVERIFY(canvas->y() < top);
    turn(1);
    QCOMPARE(bar->value(), bar->minimum());
    QCOMPARE(canvas->y(), top);

    // The choice holds for the next reaction of the list.
    const int claisen = choose(QStringLiteral("Claisen rearrangement"));
    QVERIFY(mechanism->isChecked());
    QCOMPARE(title->text(), QStringLiteral("Claisen rearrangement"));
    QVERIFY(showsFile(canvas, orga + QString::number(claisen) + QStringLiteral("m.gif")));
    QVERIFY(!bar->isEnabled());

    click(equation, equation->rect().center());
    QVERIFY(equation->isChecked());
    QVERIFY(showsFile(canvas, orga + QString::number(claisen) + QStringLiteral(".gif")));

    // By keys: Tab from the list reaches the chosen option, an arrow key chooses the other.
    const int heck2 = choose(QStringLiteral("Heck reaction"));
    QCOMPARE(heck2, heck);
    form->activateWindow();
    QTRY_VERIFY(form->isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), list);
    QTest::keyClick(form->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), equation);
    QTest::keyClick(form->windowHandle(), Qt::Key_Right);
    QVERIFY(mechanism->isChecked());
    QVERIFY(showsFile(canvas, orga + QString::number(heck) + QStringLiteral("m.gif")));
    QVERIFY(bar->isEnabled());
    mechanism->setFocus();
    QTest::keyClick(form->windowHandle(), Qt::Key_Left);
    QVERIFY(equation->isChecked());
    QVERIFY(showsFile(canvas, orga + QString::number(heck) + QStringLiteral(".gif")));
    mechanism->setFocus();
    QTest::keyClick(form->windowHandle(), Qt::Key_Space);
    QVERIFY(mechanism->isChecked());
    QVERIFY(showsFile(canvas, orga + QString::number(heck) + QStringLiteral("m.gif")));

    const QString dir = qEnvironmentVariable("LABRIK_PICTURES_DIR");
    if (!dir.isEmpty()) {
        click(mechanism, mechanism->rect().center());
        QVERIFY(mechanism->parentWidget()->parentWidget()->grab().save(dir + QStringLiteral("/reactions-mechanism.png")));
    }
    QVERIFY(m_messages.isEmpty());
}

namespace {
// A page switch as the user makes it: its shortcut (Ctrl and a digit) or its tool-bar button.
struct Switch {
    int key = 0; // the digit key with Ctrl; 0: the tool-bar button
    int command = 0;
};
} // namespace
Q_DECLARE_METATYPE(Switch)

void TestShippedStart::converterRefusalStaysOnItsPage_data()
{
    QTest::addColumn<Switch>("away");
    QTest::addColumn<QString>("pageName");
    QTest::addColumn<Switch>("back");
    const Switch toCalculations{Qt::Key_6, CmdCalculations};
    QTest::newRow("Ctrl+2 away, Ctrl+6 back") << Switch{Qt::Key_2, CmdElements} << "Elements" << toCalculations;
    QTest::newRow("Ctrl+4 away, Ctrl+6 back") << Switch{Qt::Key_4, CmdBiochemistry} << "Biochemistry" << toCalculations;
    QTest::newRow("Ctrl+1 away, tool bar back") << Switch{Qt::Key_1, CmdSolvents} << "Solvents" << Switch{0, CmdCalculations};
    QTest::newRow("tool bar away, Ctrl+6 back") << Switch{0, CmdSolutions} << "Solutions" << toCalculations;
}

// The converter's refusal of a temperature below absolute zero stands exactly while the
// calculations page shows that value: the page name takes the status bar on any other page, and
// the refusal comes back with the page, the value still typed.
void TestShippedStart::converterRefusalStaysOnItsPage()
{
    QFETCH(Switch, away);
    QFETCH(QString, pageName);
    QFETCH(Switch, back);
    std::unique_ptr<Form1> form = start();
    QVERIFY2(form, qPrintable(m_messages.join(QLatin1Char('\n'))));
    QTRY_VERIFY(form->isEnabled());
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QWindow *window = form->windowHandle();
    const auto clickOn = [&](QWidget *w, const QPoint &at) {
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, w->mapTo(form.get(), at));
    };
    const auto switchPage = [&](const Switch &how) {
        if (how.key)
            QTest::keyClick(window, Qt::Key(how.key), Qt::ControlModifier);
        else
            QVERIFY(clickTool(*form, how.command));
    };

    QVERIFY(clickTool(*form, CmdCalculations));
    auto *categories = form->findChild<TabStrip *>(QStringLiteral("TabStrip3"));
    auto *fromUnits = form->findChild<QListWidget *>(QStringLiteral("List7"));
    auto *value = form->findChild<TextBoxM *>(QStringLiteral("TextBoxM1"));
    auto *result = form->findChild<TextBoxM *>(QStringLiteral("TextBoxM2"));
    QVERIFY(categories && fromUnits && value && result);
    clickOn(categories, categories->tabRect(4).center()); // Temperature
    QVERIFY(fromUnits->isVisible());
    QCOMPARE(fromUnits->count(), 3);
    clickOn(fromUnits->viewport(), fromUnits->visualItemRect(fromUnits->item(2)).center()); // kelvin
    QCOMPARE(fromUnits->currentRow(), 2);
    clickOn(value, value->rect().center());
    QVERIFY(value->hasFocus());
    QTest::keyClick(window, '-');
    QTest::keyClick(window, '5');
    QCOMPARE(value->text(), QStringLiteral("-5"));
    QCOMPARE(result->text(), QString());
    QStatusBar *status = form->statusBar();
    QCOMPARE(status->currentMessage(), CalcMessage::BelowAbsoluteZero);

    switchPage(away);
    QCOMPARE(form->statusPanel1->text(), pageName);
    QCOMPARE(status->currentMessage(), QString());
    QVERIFY(form->statusPanel1->isVisible());
    // Keys typed on the other page do not reach the converter's value unseen.
    QTest::keyClick(window, '7');
    QTest::keyClick(window, Qt::Key_Backspace);
    QCOMPARE(value->text(), QStringLiteral("-5"));
    QCOMPARE(status->currentMessage(), QString());

    switchPage(back);
    QCOMPARE(form->statusPanel1->text(), QStringLiteral("Calculations"));
    QCOMPARE(value->text(), QStringLiteral("-5"));
    QCOMPARE(result->text(), QString());
    QCOMPARE(status->currentMessage(), CalcMessage::BelowAbsoluteZero);
    // Mended, the value is answered and the refusal goes.
    clickOn(value, value->rect().center());
    QTest::keyClick(window, Qt::Key_Home);
    QTest::keyClick(window, Qt::Key_Delete);
    QCOMPARE(value->text(), QStringLiteral("5"));
    QVERIFY(!result->text().isEmpty());
    QCOMPARE(status->currentMessage(), QString());
    QVERIFY(m_messages.isEmpty());
}

QTEST_MAIN(TestShippedStart)
#include "tst_shipped_start.moc"
