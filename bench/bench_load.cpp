// Times the start-up load of the 35 reference tables into their lists, combo boxes and
// program-wide tables: open the database, then the 35 loads, repeated.
//   bench_load [--synthetic] [--runs N] [program folder]
// --synthetic loads a database of the same shape as the shipped one with every table at
// its full size (fixed counts, 118 elements, a few hundred rows in the free-size tables),
// so the figure does not depend on how much of the real data is in yet.
#include "data/Connection.h"
#include "data/DatabaseBuilder.h"
#include "data/ReferenceData.h"
#include "data/Schema.h"
#include "data/TableLoader.h"
#include "pages/PageShared.h"
#include "shell/Form1.h"
#include "shell/TableLoad.h"
#include "shell/Settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace Labrik;

// Opening the database and running the 35 table loads are timed separately, over and over, against
// either the program folder's database or a generated one. The generated rows follow the schema
// column by column and are written to a temporary database before the timing starts. Each run
// resets the program-wide tables and builds a new form, so that no run finds the lists of the one
// before already filled. The connection is reached through a global pointer, which must be set
// before the loads and cleared before the connection goes.
static QList<TableData> syntheticTables()
{
    QList<TableData> tables = emptyReferenceTables();
    for (TableData &t : tables) {
        const TableSchema &schema = *tableByName(t.name);
        // An exact count wins, then the upper limit capped at 118, then 200 for a table with
        // neither: a limit of 500 gives 118 rows, a limit of 40 gives 40.
        const int rows = schema.exactRows > 0 ? schema.exactRows : schema.maxRows > 0 ? std::min(schema.maxRows, 118) : 200;
        for (int k = 1; k <= rows; ++k) {
            QVariantList row;
            for (const ColumnSchema &c : schema.columns) {
                if (c.kind == ColumnKind::Text)
                    row << QVariant(QStringLiteral("%1 %2").arg(c.name).arg(k));
                else
                    row << QVariant(c.kind == ColumnKind::Computed ? double(k % 6 + 1) : k * 1.25);
            }
            t.rows << row;
        }
    }
    return tables;
}

int main(int argc, char **argv)
{
    // Must come before the application object, which picks its platform when it is constructed; a
    // platform already set in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool synthetic = args.removeAll(QStringLiteral("--synthetic")) > 0;
    int runs = 20;
    const qsizetype r = args.indexOf(QStringLiteral("--runs"));
    if (r >= 0 && r + 1 < args.size()) {
        runs = std::max(1, args.at(r + 1).toInt());
        // Taking the option and its value out leaves the program folder as the first remaining
        // argument.
        args.remove(r, 2);
    }
    const QString folder = args.isEmpty() ? QStringLiteral(LABRIK_APP_DIR) : args.first();
    if (!loadProgramSettings(folder)) {
        std::fprintf(stderr, "%s: labrik.conf cannot be read\n", qPrintable(folder));
        return 1;
    }
    // The same password writes the synthetic database and opens it again, so the settings are
    // needed in both modes.
    const QString password = programSettings().databasePassword;
    QString database = folder + QStringLiteral("/Data/Database_uk.mdb");
    // Deletes its folder when main returns, so it is declared outside the loop that reopens the
    // database in it.
    QTemporaryDir scratch;
    if (synthetic) {
        database = scratch.filePath(QStringLiteral("synthetic.db"));
        QString error;
        if (!writeDatabase(database, password, syntheticTables(), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }

    QList<double> openMs, loadMs;
    int rows = 0;
    for (int run = 0; run < runs; ++run) {
        resetReferenceData();
        Form1 form;
        Connection connection;
        QElapsedTimer timer;
        timer.start();
        if (!connection.open(database, password)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(database), qPrintable(connection.lastError()));
            return 1;
        }
        openMs << timer.nsecsElapsed() / 1e6;
        // Points at a local of this run, hence the reset to null after the loads, before the
        // connection is destroyed at the end of the loop body.
        DbConnection = &connection;
        timer.restart();
        for (int k = 1; k <= 35; ++k) {
            form.shared->TableSelector = k;
            LoadTable(form, form.sql->bySelector(k));
        }
        loadMs << timer.nsecsElapsed() / 1e6;
        DbConnection = nullptr;
        // Starts again at zero in each run, so the printed figure is the row count of the last run
        // and not a sum over the runs. The counting comes after the load time has been taken.
        rows = 0;
        for (QTreeWidget *list : form.findChildren<QTreeWidget *>())
            rows += list->topLevelItemCount();
    }
    std::sort(openMs.begin(), openMs.end());
    std::sort(loadMs.begin(), loadMs.end());
    std::printf("database      %s%s\n", qPrintable(database), synthetic ? " (synthetic, full size)" : "");
    std::printf("list rows     %d\n", rows);
    std::printf("open          median %.2f ms  min %.2f ms\n", openMs.at(openMs.size() / 2), openMs.first());
    std::printf("35 loads      median %.2f ms  min %.2f ms  max %.2f ms  (%d runs)\n", loadMs.at(loadMs.size() / 2),
                loadMs.first(), loadMs.last(), runs);
    return 0;
}
