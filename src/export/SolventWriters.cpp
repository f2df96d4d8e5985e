#include "export/ListTable.h"
#include "export/PageWriters.h"

namespace Labrik {

namespace {

const QString kSolvents = QStringLiteral("Solvents - ");

// The four mixtures that have no structure picture; matched exactly, letter case included.
bool hasNoStructurePicture(const QString &name)
{
    static const QStringList names = {
        QStringLiteral("Petroleum ether (60-80 °C)"),
        QStringLiteral("Petroleum ether (30-40 °C)"),
        QStringLiteral("Petroleum ether (50-70 °C)"),
        QStringLiteral("Petroleum ether (40-60 °C)"),
    };
    return names.contains(name);
}

QStringList nmrSolventHeaders()
{
    return plainHeaders({{"Chloroform ", 10},
                         {"Acetone ", 10},
                         {"DMSO ", 10},
                         {"Benzene ", 10},
                         {"Acetonitrile ", 10},
                         {"Methanol ", 10},
                         {"Water ", 10}});
}

QByteArray oneListPage(const QString &title, const QString &pageName, const QString &subPage, const QStringList &headers,
                       ListModel list, int cells, const PageSettings &s, RowClassState &rows)
{
    HtmlPage page(s, rows);
    page.begin(title, pageName, subPage);
    writeListTable(page, {}, headers, list, cells, KeepRule::whenFilled(1));
    return page.finish();
}

} // namespace

QByteArray solventPropertiesPage(const SolventPropertiesInput &in, const PageSettings &s, RowClassState &rows)
{
    HtmlPage page(s, rows);
    page.begin(QStringLiteral("Labrik - Solvents - Properties"), kSolvents, QStringLiteral("Properties"));
    QStringList headers = {
        headerCell(QStringLiteral("Name"), 15),
        headerCell(QStringLiteral("Molar mass (g/mol) "), 12),
        QStringLiteral("<td width=\"12%\" nowrap><b>Volumic mass (kg/L) </b></td>"),
        headerCell(QStringLiteral("Melting point (°C) "), 14),
        headerCell(QStringLiteral("Boiling point (°C) "), 14),
        headerCell(QStringLiteral("Refractive index "), 11),
        headerCell(QStringLiteral("CAS number"), 12),
    };
    if (in.structures)
        headers << QStringLiteral("<td width=\"11%\"><div align=\"center\"><b>Chemical structure</b></div></td>");
    page.beginTable(headers);
    const QString chemicals = QStringLiteral("Data/chemicals");
    const int count = listRows(in.properties);
    for (int row = 0; row < count; ++row) {
        page.beginRow();
        const QString name = listText(in.properties, row, 0);
        page.cell(name);
        page.cell(listText(in.properties, row, 1));
        page.line(QString(QLatin1String("<td nowrap>") + htmlEscaped(listText(in.properties, row, 2))
                          + QLatin1String("</td>")));
        for (int c = 3; c <= 6; ++c)
            page.cell(listText(in.properties, row, c));
        if (in.structures) {
            if (hasNoStructurePicture(name))
                page.line(u"<td bgcolor=\"#FFFFFF\" align=center><font color=black><b>Image unavailable</b></font></td>");
            else
                page.line(QString(QLatin1String("<td bgcolor=\"#FFFFFF\"><div align=\"center\"><img src=")
                                  + page.pictureAddress(chemicals, name + QLatin1String(".bmp"))
                                  + QLatin1String("></div></td>")));
        }
        page.endRow();
    }
    page.endTable();
    return page.finish();
}

QByteArray solventMiscibilityPage(const SolventMiscibilityInput &in, const PageSettings &s, RowClassState &rows)
{
    HtmlPage page(s, rows);
    page.begin(QStringLiteral("Labrik - Solvents - Miscibility and Polarity"), kSolvents,
               QStringLiteral("Miscibility and Polarity"));
    writeListTable(page, {},
                   {headerCell(QStringLiteral("Name"), 12), headerCell(QStringLiteral("Polarity index "), 12),
                    QStringLiteral("<td width=\"12%\" nowrap><b>Miscibility in water (wt%/%) </b></td>"),
                    headerCell(QStringLiteral("Non-miscible "), 12)},
                   in.miscibility, 4, KeepRule::every());
    if (in.polarityPicture) {
        const QString picture = page.dark() ? QStringLiteral("polarite_c.jpg") : QStringLiteral("polarite_ng.jpg");
        page.line(QString(QLatin1String("<div align=\"center\"><img src=")
                          + page.pictureAddress(QStringLiteral("Data/img"), picture)
                          + QLatin1String(" width=\"313\" height=\"441\"><br>")));
        page.line(u"<hr width=\"100%\" noshade size=\"1\"></div>");
    }
    return page.finish();
}

QByteArray solventNmrPage(const SolventNmrInput &in, const PageSettings &s, RowClassState &rows)
{
    HtmlPage page(s, rows);
    page.begin(QStringLiteral("Labrik - Solvents - NMR"), kSolvents, QStringLiteral("1H and 13C NMR"));
    const QStringList solvents = nmrSolventHeaders();
    writeListTable(page, QStringLiteral("1H NMR"),
                   plainHeaders({{"Name", 15}, {"Proton ", 8}, {"Peak ", 8}}) + solvents, in.proton, 10,
                   KeepRule::whenFilled(1));
    writeListTable(page, QStringLiteral("13C NMR"), plainHeaders({{"Name", 15}, {"Carbon ", 8}}) + solvents, in.carbon,
                   9, KeepRule::whenFilled(1));
    return page.finish();
}

QByteArray solventMassSpecPage(ListModel massSpec, const PageSettings &s, RowClassState &rows)
{
    return oneListPage(QStringLiteral("Labrik - Solvents - Mass spectrometry"), kSolvents,
                       QStringLiteral("Mass spectrometry"),
                       {headerCell(QStringLiteral("Name"), 20),
                        QStringLiteral("<td colspan=\"10\" align=center><b>e/m (intensity)</b></td>")},
                       massSpec, 11, s, rows);
}

QByteArray solventDryingPage(ListModel drying, const PageSettings &s, RowClassState &rows)
{
    return oneListPage(QStringLiteral("Labrik - Solvents - Drying"), kSolvents, QStringLiteral("Drying"),
                       plainHeaders({{"Name", 50}, {"Drying agent ", 50}}), drying, 2, s, rows);
}

QByteArray coolingMixturesPage(ListModel mixtures, const PageSettings &s, RowClassState &rows)
{
    return oneListPage(QStringLiteral("Labrik - Solvents - Cooling mixtures"), kSolvents,
                       QStringLiteral("Cooling mixtures"), plainHeaders({{"Mixture", 50}, {"Temperature (°C) ", 50}}),
                       mixtures, 2, s, rows);
}

QByteArray irTablePage(ListModel irTable, const PageSettings &s, RowClassState &rows)
{
    return oneListPage(QStringLiteral("Labrik - IR - Table"), QStringLiteral("IR - "), QStringLiteral("Table"),
                       plainHeaders({{"Functional group", 30}, {"Bond  ", 35}, {"Frequency (cm-1)", 35}}), irTable, 3,
                       s, rows);
}

} // namespace Labrik
