#include "data/Schema.h"

namespace Labrik {

namespace {

// A table with a cell kept as stored (an upper-case kind) is a program-wide table.
bool hasProgramWideCell(const char *kinds)
{
    for (const char *k = kinds; *k; ++k)
        if (*k >= 'A' && *k <= 'Z')
            return true;
    return false;
}

// Columns come from the statement itself, so names and order can never drift apart.
// Kinds, one letter per column: t text, n number, c computed; upper case when the
// cell goes into a program-wide table (kept as stored, Null allowed) rather than a list.
TableSchema table(int selector, const char *name, const char *select, const char *kinds,
                  int exactRows = 0, int maxRows = 0, std::vector<int> groups = {})
{
    TableSchema t;
    t.selector = selector;
    t.name = QString::fromLatin1(name);
    t.selectText = QString::fromLatin1(select);
    t.exactRows = exactRows;
    t.maxRows = maxRows;
    t.groups = std::move(groups);
    const int from = t.selectText.indexOf(QLatin1String(" FROM "));
    const QStringList names = t.selectText.mid(7, from - 7).split(QLatin1Char(','));
    const QByteArray k(kinds);
    for (int i = 0; i < names.size(); ++i) {
        ColumnSchema c;
        c.name = names.at(i).trimmed();
        const char letter = i < k.size() ? k.at(i) : 't';
        switch (letter) {
        case 'n': case 'N': c.kind = ColumnKind::Number; break;
        case 'c': case 'C': c.kind = ColumnKind::Computed; break;
        case 'p': case 'P': c.kind = ColumnKind::Printed; break;
        default: c.kind = ColumnKind::Text; break;
        }
        c.listBound = letter >= 'a' && letter <= 'z';
        t.columns.push_back(c);
    }
    t.programWide = hasProgramWideCell(kinds);
    if (!t.programWide) {
        if (t.groups.empty()) {
            const bool upTo = t.exactRows == 0 && t.maxRows > 0;
            t.runs.push_back(LoadRun{t.exactRows > 0 ? t.exactRows : upTo ? t.maxRows : -1, upTo, {}, Count::None, 0});
        }
        for (int size : t.groups)
            t.runs.push_back(LoadRun{size, false, {}, Count::None, 0});
    }
    return t;
}

// The load's own rules, beside the table they belong to.
void setLoadRules(std::vector<TableSchema> &v)
{
    const auto run = [&v](int selector, size_t index) -> LoadRun & { return v[size_t(selector - 1)].runs.at(index); };
    const auto t = [&v](int selector) -> TableSchema & { return v[size_t(selector - 1)]; };
    // The list shows the refractive index before the CAS number.
    run(1, 0).fields = {0, 1, 2, 3, 4, 6, 5};
    // Continuation rows of a solvent have an empty name and do not count, nor does the first
    // row, which holds the solvents' own signals ("Solvent signals") and names no solvent.
    t(5).zeroFirst = Count::SolventsNmr;
    t(5).filledCount = Count::SolventsNmr;
    t(5).filledField = 0;
    t(5).filledFrom = 1;
    t(6).completeCount = Count::Constants;
    t(7).completeCount = Count::UnitDimensions;
    run(8, 1).count = Count::AcidBaseIndicators;
    run(8, 2).count = Count::FluorescenceIndicators;
    // The fluorescence indicators are counted from the first row after the two dye lists.
    run(8, 2).countOffset = t(8).groups.at(0) + t(8).groups.at(1);
    t(10).zeroFirst = Count::CoolingMixtures;
    run(10, 0).count = Count::CoolingMixtures;
    t(11).completeCount = Count::AcidBaseCouples;
    t(12).zeroFirst = Count::RedoxCouples;
    run(12, 0).count = Count::RedoxCouples;
    run(13, 1).count = Count::Fluorochromes;
    // Natural amino acids show the code but not pKd, synthetic ones the reverse.
    t(14).zeroFirst = Count::AminoAcids;
    run(14, 0).fields = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10};
    run(14, 1).fields = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    run(14, 1).count = Count::AminoAcids;
    run(16, 0).count = Count::Carbohydrates;
    run(17, 0).count = Count::FattyAcids;
    run(19, 0).count = Count::ProtonNmr;
    run(20, 0).count = Count::CarbonNmr;
    run(25, 1).fields = {0, 1};
    run(26, 0).count = Count::SolubilityProducts;
    run(27, 0).count = Count::Complexes;
    run(28, 0).count = Count::SolventsMassSpec;
    run(30, 0).count = Count::IrCharts;
    // A row without a bond is a heading: listed, not counted.
    t(31).filledCount = Count::IrTable;
    t(31).filledField = 1;
}

std::vector<TableSchema> buildTables()
{
    std::vector<TableSchema> v;
    v.push_back(table(1, "Solvants", "SELECT solvant,massemol,massevol,tempfus,tempebul,cas,indicerefrac FROM Solvants", "tpppptp"));
    v.push_back(table(2, "RMN1H", "SELECT solvant,protons,pic,chloroform,acetone,dmso,benzene,acetonitrile,methanol,water FROM RMN1H", "tttppppppp"));
    v.push_back(table(3, "Elements", "SELECT atome,symb,nbato,masseato,elecconf,densite,melt,boilt,electroneg,ionis,rayon,oxi,etat,famille,cristallo,iso1,demie1,rayon1,iso2,demie2,rayon2,iso3,demie3,rayon3,iso4,demie4,rayon4,iso5,demie5,rayon5 FROM Elements",
                      "tTCPTPPPPPPTTTTTTTTTTTTTTTTTTT", 0, 121));
    v.push_back(table(4, "Miscibilite", "SELECT solvant,polarite,solubeau,nonmiscible FROM Miscibilite", "tppt"));
    v.push_back(table(5, "RMN13C", "SELECT solvant,carbone,chloroform,acetone,dmso,benzene,acetonitrile,methanol,water FROM RMN13C", "ttppppppp"));
    v.push_back(table(6, "Constantes", "SELECT cst,abrev,valeur,unit FROM Constantes", "ttpt", 45, 0, {10, 6, 14, 11, 4}));
    v.push_back(table(7, "Unites", "SELECT nom,unites,ab,abd1,abd2 FROM Unites", "ttttt", 75, 0, {7, 13, 13, 8, 24, 4, 6}));
    v.push_back(table(8, "Indicateurscolores", "SELECT indic,zone,color FROM Indicateurscolores", "ttt", 80, 0, {20, 50, 10}));
    v.push_back(table(9, "Dessiccation", "SELECT solvant,agent FROM Dessiccation", "tt"));
    v.push_back(table(10, "Refrigeration", "SELECT mixture,temp FROM Refrigeration", "tp"));
    v.push_back(table(11, "Couplesacidebase", "SELECT acid,formula,pKa1,pKa2,pKa3,pKa4 FROM Couplesacidebase", "ttpppp", 143, 0, {51, 92}));
    v.push_back(table(12, "Couplesredox", "SELECT reaction,pot FROM Couplesredox", "tp"));
    v.push_back(table(13, "Fluorochromes", "SELECT dye, l1, l2 FROM Fluorochromes", "tpp", 514, 0, {196, 318}));
    v.push_back(table(14, "Acidesamines", "SELECT aa, cod, for, mw, mt, pka, pkb, pkc, pkd, pi, sol FROM Acidesamines", "tttpppppppp", 73, 0, {20, 53}));
    v.push_back(table(15, "Basesazotees", "SELECT base, form, mw, pka1, pka2, pka3, S FROM Basesazotees", "ttppppp", 13, 0, {6, 7}));
    v.push_back(table(16, "Carbohydrates", "SELECT sucre, symb, nom FROM Carbohydrates", "ttt", 73));
    v.push_back(table(17, "Acidesgras", "SELECT lipid, name, form, mw, mt, s FROM Acidesgras", "tttppp", 33));
    v.push_back(table(18, "Codegenetique", "SELECT aa, c1,c2,c3,c4,c5,c6 FROM Codegenetique", "tTTTTTT", 0, 23));
    // One chart per entry: 250 proton and 418 carbon entries, each list read to its fixed count.
    v.push_back(table(19, "RMN1Hspectro", "SELECT motif FROM RMN1Hspectro", "t", 250));
    v.push_back(table(20, "RMN13Cspectro", "SELECT motif2 FROM RMN13Cspectro", "t", 418));
    v.push_back(table(21, "Sdspagedomain", "SELECT domaine,conc FROM Sdspagedomain", "tt", 4));
    v.push_back(table(22, "Sdspagekits", "SELECT kit,protein,mw FROM Sdspagekits", "ttp", 24));
    v.push_back(table(23, "Sdspagestain", "SELECT produit,conc,qte FROM Sdspagestain", "ttt", 41, 0, {20, 21}));
    v.push_back(table(24, "Sdspagestock", "SELECT produit,conc,qte FROM Sdspagestock", "ttt", 44));
    v.push_back(table(25, "Sdspagegels", "SELECT nom, a, b, c, d, e FROM Sdspagegels", "tttttt", 70, 0, {42, 28}));
    v.push_back(table(26, "Solubilite", "SELECT nom, formule, ks FROM Solubilite", "ttp", 159));
    v.push_back(table(27, "Complexes", "SELECT eq, kf FROM Complexes", "tp", 89));
    v.push_back(table(28, "Masse", "SELECT nom, a,b,c,d,e,f,g,h,i,j FROM Masse", "ttttttttttt", 200));
    v.push_back(table(29, "RMNref", "SELECT ref, journal FROM RMNref", "TT", 31));
    v.push_back(table(30, "IRgraphe", "SELECT motif3, groupe FROM IRgraphe", "tc"));
    v.push_back(table(31, "IRvalues", "SELECT group, molec, wave FROM IRvalues", "ttt"));
    // The colour code has twelve colours; the program-wide table has room for a thirteenth.
    v.push_back(table(32, "Resistancescouleurs", "SELECT couleur, coef1, coef2, coef3, mult, tol, temp, col FROM Resistancescouleurs", "tCCCCNCC", 12));
    v.push_back(table(33, "Resistancesnormalisees", "SELECT E3, E6, E12, E24, E48, E96, E192 FROM Resistancesnormalisees", "ppppppp"));
    v.push_back(table(34, "Resistancescms", "SELECT code, valeur FROM Resistancescms", "tc"));
    v.push_back(table(35, "Reaction", "SELECT orga FROM Reaction", "t"));
    setLoadRules(v);
    return v;
}

} // namespace

QStringList TableSchema::columnNames() const
{
    QStringList names;
    for (const ColumnSchema &c : columns)
        names << c.name;
    return names;
}

const std::vector<TableSchema> &referenceTables()
{
    static const std::vector<TableSchema> tables = buildTables();
    return tables;
}

const TableSchema *tableBySelector(int selector)
{
    const auto &t = referenceTables();
    if (selector < 1 || selector > int(t.size()))
        return nullptr;
    return &t[size_t(selector - 1)];
}

const TableSchema *tableByName(const QString &name)
{
    for (const TableSchema &t : referenceTables())
        if (t.name == name)
            return &t;
    return nullptr;
}

} // namespace Labrik
