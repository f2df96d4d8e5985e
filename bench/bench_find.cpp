// Times find-as-you-type: each key typed into the find bar runs the whole search over the list
// on show. The list is the largest the bar searches (the mass spectra, at most 200 rows), made of
// the shipped solvent names repeated, and ten times that size to show the headroom.
//
//     ./build/bench/bench_find [--runs N]
//
// Prints, per list size, the median and the largest time of one key over every key of every run.

#include "pages/FindBar.h"
#include "pages/PageShared.h"
#include "shell/CommandDispatch.h"
#include "shell/Form1.h"
#include "widgets/MatchCaseBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cstdio>

using namespace Labrik;

namespace {

QStringList solventNames()
{
    QStringList names;
    QFile file(QStringLiteral(LABRIK_SOURCE_DIR "/data/tables/Solvants.csv"));
    if (file.open(QIODevice::ReadOnly)) {
        QTextStream in(&file);
        in.readLine(); // header
        while (!in.atEnd()) {
            const QString line = in.readLine();
            names << (line.startsWith(QLatin1Char('"')) ? line.section(QLatin1Char('"'), 1, 1) : line.section(QLatin1Char(','), 0, 0));
        }
    }
    if (names.isEmpty())
        names << QStringLiteral("Ethyl acetate") << QStringLiteral("Acetone") << QStringLiteral("Water");
    return names;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 50;
    const QStringList args = app.arguments();
    if (const int i = int(args.indexOf(QStringLiteral("--runs"))); i > 0 && i + 1 < args.size())
        runs = args.at(i + 1).toInt();

    const QStringList names = solventNames();
    Form1 form;
    ShowPage(form, form.frmsolv);
    OpenFindBar(form);
    FindBar &bar = *form.findBar;
    QTreeWidget *list = form.shared->ListView1;
    const QString word = QStringLiteral("ethyl acetate");

    for (int rows : {200, 2000}) {
        list->clear();
        QList<QTreeWidgetItem *> items;
        for (int r = 0; r < rows; ++r)
            items << new QTreeWidgetItem(QStringList(names.at(r % names.size())));
        list->addTopLevelItems(items);
        for (bool matchCase : {false, true}) {
            setMatchCaseValue(bar.case1, matchCase);
            QVector<qint64> times;
            for (int run = 0; run < runs; ++run) {
                bar.TextBoxM6->clear();
                // Typed letter by letter, then erased letter by letter.
                for (int n = 1; n <= word.size(); ++n) {
                    QElapsedTimer t;
                    t.start();
                    bar.TextBoxM6->setText(word.left(n));
                    times << t.nsecsElapsed();
                }
                for (int n = int(word.size()) - 1; n >= 0; --n) {
                    QElapsedTimer t;
                    t.start();
                    bar.TextBoxM6->setText(word.left(n));
                    times << t.nsecsElapsed();
                }
            }
            std::sort(times.begin(), times.end());
            std::printf("%5d rows, match case %-3s: median %.3f ms, max %.3f ms per key (%lld keys)\n", rows,
                        matchCase ? "on" : "off", times.at(times.size() / 2) / 1e6, times.last() / 1e6,
                        qlonglong(times.size()));
        }
    }
    return 0;
}
