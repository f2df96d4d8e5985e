// Times the page writers on their largest pages, with every list at full size and synthetic
// rows of the real shape: the element table with pictures and all five isotope triples filled,
// the solutions page with both fluorochrome catalogues, the biochemistry page with its SDS-PAGE
// sections, and the solvent properties with structure pictures.
//   bench_export [--runs N] [--file FOLDER]
// Each figure is one whole page built and encoded; with --file the page is also written to a
// file in FOLDER the way the save command writes it (temporary file, sync, rename).
#include "export/PageWriters.h"
#include "export/ReplaceFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardItemModel>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace Labrik;

namespace {

// Synthetic inputs are built once, then page builders wrapped as callables are run repeatedly and
// their times sorted into a median, a minimum and a maximum. The list models live in this vector
// for the whole program, because the inputs keep what list() hands out and do not own it. Options
// are read first, then the inputs are made, and the timing starts after that, so the cost of
// making rows stays out of the figures. A failed write to the chosen folder ends the run with exit
// code 1.
std::vector<std::unique_ptr<QStandardItemModel>> models;

ListModel list(const char *name, int rows, int cells)
{
    auto model = std::make_unique<QStandardItemModel>(rows, cells);
    // Column 0 carries the name and the row, the others a number that differs from row to row: row
    // 2, column 3 gives 2 * 7 + 3 = 17, so the text is "17.3 °".
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cells; ++c)
            model->setItem(r, c,
                           new QStandardItem(c == 0 ? QStringLiteral("%1 %2 (%3)").arg(QLatin1String(name)).arg(r).arg(c)
                                                    : QStringLiteral("%1.%2 °").arg(r * 7 + c).arg(c)));
    models.push_back(std::move(model));
    // The pointer stays good when later calls make the vector grow: growth moves the unique_ptrs,
    // not the models they own.
    return models.back().get();
}

ElementsInput elementTable()
{
    ElementsInput in;
    in.pictures = true;
    in.isotopes = true;
    for (int z = 1; z <= 121; ++z) {
        ElementRow row;
        row.cells[0] = QStringLiteral("Element %1").arg(z);
        row.cells[1] = QStringLiteral("Ex");
        row.cells[2] = QString::number(z);
        row.cells[3] = QString::number(z * 2.0137, 'g', 10);
        row.cells[4] = QStringLiteral("[Xe] 4f14 5d10 6s2 6p%1").arg(z % 6);
        for (int c = 5; c <= 14; ++c)
            row.cells[size_t(c)] = QString::number(z * 1.5 + c, 'g', 6);
        // Five triples fill cells 15 to 29, starting at 15, 18, 21, 24 and 27. For z = 10 and slot
        // = 18, cell 18 is "28", cell 19 is "37 y" and cell 20 is "b-, e".
        for (int slot = 15; slot < 30; slot += 3) {
            row.cells[size_t(slot)] = QString::number(z + slot);
            row.cells[size_t(slot) + 1] = QStringLiteral("%1 y").arg(z * 3.7);
            row.cells[size_t(slot) + 2] = QStringLiteral("b-, e");
        }
        in.rows << row;
    }
    return in;
}

struct Case {
    const char *name;
    // The state is passed in by reference, so whatever a page builder changes in it is still there
    // at the next call.
    std::function<QByteArray(RowClassState &)> render;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int runs = 50;
    QString folder;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        // An option that comes last without its value is ignored. A count that is no number reads
        // as 0 and is raised to 1, which keeps the list of times from being empty when the median
        // is taken.
        if (args.at(i) == QLatin1String("--runs") && i + 1 < args.size())
            runs = std::max(1, args.at(++i).toInt());
        else if (args.at(i) == QLatin1String("--file") && i + 1 < args.size())
            folder = args.at(++i);
    }

    PageSettings settings;
    settings.darkColors = true;
    settings.appFolder = QStringLiteral("/opt/Lab Tools");

    const ElementsInput elements = elementTable();
    SolutionsInput solutions{list("Inorganic couple", 51, 6), list("Organic couple", 92, 6), list("Redox", 120, 2),
                             list("Indicator", 60, 3),        list("Indicator", 63, 3),      list("Fluorescence", 56, 3),
                             list("Salt", 159, 3),            list("Complex", 89, 2),        list("Dye", 242, 3),
                             list("Dye", 318, 3),             true};
    BiochemistryInput biochemistry{list("Amino acid", 20, 10), list("Amino acid", 53, 10), list("Pyrimidine", 6, 7),
                                   list("Purine", 7, 7),       list("Sugar", 73, 3),       list("Fatty acid", 33, 6),
                                   list("Domain", 10, 2),      list("Standard", 60, 3),    list("Stock", 30, 3),
                                   list("Resolving", 12, 6),   list("Stacking", 8, 2),     list("Coomassie", 10, 3),
                                   list("Silver", 20, 3),      true,                        true};
    const SolventPropertiesInput properties{list("Solvent", 200, 7), true};

    // The lambdas hold references to the inputs and settings above, so those must outlive this
    // array.
    const Case cases[] = {
        {"elements, pictures and isotopes", [&](RowClassState &r) { return elementsPage(elements, settings, r); }},
        {"solutions, with fluorochromes", [&](RowClassState &r) { return solutionsPage(solutions, settings, r); }},
        {"biochemistry, with SDS-PAGE", [&](RowClassState &r) { return biochemistryPage(biochemistry, settings, r); }},
        {"solvent properties, 200 rows", [&](RowClassState &r) { return solventPropertiesPage(properties, settings, r); }},
    };

    std::printf("%-34s %8s %10s %10s %10s\n", "page", "bytes", "median ms", "min ms", "max ms");
    for (const Case &c : cases) {
        std::vector<double> times;
        qsizetype bytes = 0;
        // One state per page, shared by its runs: the first run starts with a fresh one, later
        // runs with what the run before left.
        RowClassState rows;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer timer;
            timer.start();
            const QByteArray page = c.render(rows);
            // The write falls inside the timed span, so with a folder the figure covers building
            // and writing together. The pages share one file name, and each write replaces the one
            // before.
            if (!folder.isEmpty() && !replaceFileContents(QDir(folder).filePath(QStringLiteral("bench.htm")), page).ok()) {
                std::fprintf(stderr, "cannot write into %s\n", qPrintable(folder));
                return 1;
            }
            times.push_back(timer.nsecsElapsed() / 1e6);
            bytes = page.size();
        }
        std::sort(times.begin(), times.end());
        // After the sort the front is the fastest run and the back the slowest. With an even count
        // the median is the upper of the two middle values: for 50 runs, index 25, the 26th
        // fastest.
        std::printf("%-34s %8lld %10.2f %10.2f %10.2f\n", c.name, static_cast<long long>(bytes), times[times.size() / 2],
                    times.front(), times.back());
    }
    return 0;
}
