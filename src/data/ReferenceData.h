#pragma once

#include "data/Schema.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

namespace Labrik {

// A fixed-size program-wide table of values; cells hold what the database stored
// (an invalid QVariant where nothing was written or the value was Null).
class ValueTable
{
public:
    ValueTable(int rows, int columns);
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    // An empty value outside the table, so readers can walk past the end safely.
    QVariant cell(int row, int column) const;
    // Throws DbError (subscript out of range) outside the table.
    void set(int row, int column, const QVariant &value);
    void clear();

private:
    int m_rows;
    int m_columns;
    QVector<QVariant> m_cells;
};

// Program-wide tables filled by the start-up load.
extern ValueTable ElementTable;        // 121 x 31: row = atomic number - 1, column 30 always empty
extern ValueTable GeneticCodeTable;    // 23 x 8: amino acid, six codons, column 7 always empty
extern ValueTable NmrReferenceTable;   // 51 x 2: rows 1..31 journal abbreviation and name
extern ValueTable ResistorColourTable; // 13 x 8: colour name and its values

// Columns of ElementTable that readers address by meaning.
enum ElementColumn {
    ElName = 0, ElSymbol = 1, ElNumber = 2, ElMass = 3, ElConfiguration = 4, ElDensity = 5, ElMelt = 6,
    ElBoil = 7, ElElectronegativity = 8, ElIonisation = 9, ElRadii = 10, ElOxidation = 11, ElState = 12,
    ElFamily = 13, ElCrystal = 14, ElFirstIsotope = 15,
};

// One radioactive isotope of an element: mass number ("3*" when it occurs in nature),
// half-life with its unit, decay mode(s) as stored (Latin letters for the Greek ones).
struct ElementIsotope {
    QString isotope;
    QString halfLife;
    QString decay;
};

// A cell of ElementTable as text; nothing stored (or a row outside the table) gives "".
QString elementText(int row, int column);
// The isotope triples of a row from column 15 in steps of 3, ending at the first triple whose
// isotope cell is empty or holds nothing: a gap hides every later triple, and the always-empty
// column 30 ends the walk after the fifth.
QList<ElementIsotope> elementIsotopes(int row);

// Row counts shown by the statistics; an invalid QVariant means never written.
extern QVariant CountElements;
extern QVariant CountRadioactiveIsotopes;
extern QVariant CountSolventsNmr;
extern QVariant CountSolventsMassSpec;
extern QVariant CountCoolingMixtures;
extern QVariant CountConstants;
extern qint16 CountUnitDimensions;
extern QVariant CountAcidBaseIndicators;
extern QVariant CountFluorescenceIndicators;
extern QVariant CountAcidBaseCouples;
extern QVariant CountRedoxCouples;
extern QVariant CountFluorochromes;
extern QVariant CountSolubilityProducts;
extern QVariant CountComplexes;
extern QVariant CountAminoAcids;
extern QVariant CountCarbohydrates;
extern QVariant CountFattyAcids;
extern QVariant CountProtonNmr;
extern QVariant CountCarbonNmr;
extern QVariant CountIrCharts;
extern QVariant CountIrTable;
extern int CountUnitConversions;

// The count a load writes, by its name in the schema; UnitDimensions is kept as a plain number.
void setCount(Count count, int value);
// The count's value as a number (0 when never written).
int countValue(Count count);

// Back to the state before any load (the program loads once; tests load many times).
void resetReferenceData();

} // namespace Labrik
