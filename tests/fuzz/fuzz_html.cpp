// The HTML page writers with list text from the data: the first byte picks the writer and its
// export options, the rest is the lists' text (rows by line, cells by tab). Text from the data
// is always escaped: putting "_" for every "<" in the text leaves the page's "<" count as it was.
#include "export/PageWriters.h"

#include "FuzzApplication.h"

#include <QGuiApplication>
#include <QStandardItemModel>

#include <cstdint>
#include <cstdlib>

namespace {

using namespace Labrik;

// Empty parts are kept, so empty text gives one row with one empty cell. Since "<" is no
// separator, replacing it leaves the number of rows and cells as it was.
QList<QStringList> rowsOf(const QString &text)
{
    QList<QStringList> rows;
    for (const QString &line : text.split(QLatin1Char('\n')))
        rows << line.split(QLatin1Char('\t'));
    return rows;
}

// Builds the model and the row state afresh on each call, so two calls with the same selector
// differ only by their text.
QByteArray page(uint8_t selector, const QList<QStringList> &rows)
{
    QStandardItemModel model;
    for (const QStringList &cells : rows) {
        QList<QStandardItem *> items;
        for (const QString &cell : cells)
            items << new QStandardItem(cell);
        // The model takes ownership of the items and deletes them when it goes out of scope, after
        // the page has been written.
        model.appendRow(items);
    }
    const ListModel list = &model;
    const bool a = selector & 0x10, b = selector & 0x20, c = selector & 0x40;
    PageSettings settings;
    settings.darkColors = selector & 0x80;
    settings.appFolder = QStringLiteral("/opt/Labrik");
    RowClassState state;
    // The low four bits give 0 to 15, and 11 to 15 wrap round to 0 to 4. Selector 0x9C has low
    // bits 12, so it picks case 1, with a and the dark colours on.
    switch ((selector & 0x0f) % 11) {
    case 0: return solventPropertiesPage({list, a}, settings, state);
    case 1: return solventMiscibilityPage({list, a}, settings, state);
    case 2: return solventNmrPage({list, list}, settings, state);
    case 3: return solventMassSpecPage(list, settings, state);
    case 4: return solventDryingPage(list, settings, state);
    case 5: return coolingMixturesPage(list, settings, state);
    case 6: return irTablePage(list, settings, state);
    case 7: {
        ElementsInput in;
        for (const QStringList &cells : rows) {
            ElementRow row;
            // Cells past the last column are dropped, and a short row leaves its remaining cells
            // as they were constructed.
            for (int i = 0; i < ElementRow::Columns && i < cells.size(); ++i)
                row.cells[size_t(i)] = cells.at(i);
            in.rows << row;
        }
        in.pictures = a;
        in.isotopes = b;
        return elementsPage(in, settings, state);
    }
    case 8: {
        BiochemistryInput in{list, list, list, list, list, list, list, list, list, list, list, list, list, a, b};
        return biochemistryPage(in, settings, state);
    }
    case 9: {
        SolutionsInput in{list, list, list, list, list, list, list, list, list, list, c};
        return solutionsPage(in, settings, state);
    }
    // Reached only by remainder 10.
    default: {
        ConstantsUnitsInput in;
        in.constants.fill(list);
        in.units.fill(list);
        return constantsUnitsPage(in, settings, state);
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzApplication<QGuiApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Without a first byte there is no selector to read.
    if (size == 0)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const QByteArray written = page(data[0], rowsOf(text));
    QString plain = text;
    plain.replace(QLatin1Char('<'), QLatin1Char('_'));
    // A cell "a<b" becomes "a_b" in the second page. If a writer put it out unescaped, the first
    // page would have one "<" more.
    if (written.count('<') != page(data[0], rowsOf(plain)).count('<'))
        std::abort();
    return 0;
}
