#include "shell/Form1.h"

#include <QtTest>

using namespace Labrik;

class TestForm1 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageFramesAreNamedAndHidden();
};

void TestForm1::pageFramesAreNamedAndHidden()
{
    Form1 form;
    const QStringList names{QStringLiteral("frmsolv"), QStringLiteral("frmsolution"), QStringLiteral("Frametable"),
                            QStringLiteral("frmbioch"), QStringLiteral("frmana"), QStringLiteral("Frame2"),
                            QStringLiteral("frmrea"), QStringLiteral("frmpolym"), QStringLiteral("frmelec"),
                            QStringLiteral("frmbiblio"), QStringLiteral("frmdon"), QStringLiteral("frmrech")};
    for (const QString &name : names) {
        auto *frame = form.findChild<QWidget *>(name);
        QVERIFY2(frame, qPrintable(name));
        QVERIFY(frame->isHidden());
    }
    QCOMPARE(form.pageFrames().size(), 12);
    QCOMPARE(form.windowTitle(), QStringLiteral("Labrik"));
    QCOMPARE(form.size(), QSize(911, 665));
    // A fixed window offers nothing to drag its size by.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(!form.StatusBar1->isSizeGripEnabled());
}

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
