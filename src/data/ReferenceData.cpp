/*
 * Holds the program-wide reference tables and row counts in memory as globals. Values are stored
 * through ValueTable::set and setCount, and read back through cell, elementText, elementIsotopes
 * and countValue. Reads are lenient, since an absent cell or count comes back as an invalid value,
 * empty text or 0, while a write outside a table throws. resetReferenceData puts everything back
 * to the unloaded state, keeping the table sizes.
 */
#include "data/ReferenceData.h"

#include "data/Recordset.h"

namespace Labrik {

ValueTable::ValueTable(int rows, int columns)
    : m_rows(rows)
    , m_columns(columns)
    , m_cells(rows * columns)
{
}

QVariant ValueTable::cell(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        return {};
    // Cells lie row after row in one flat list: in a table 31 columns wide, row 2, column 5 is at
    // 2 * 31 + 5 = 67.
    return m_cells.at(row * m_columns + column);
}

void ValueTable::set(int row, int column, const QVariant &value)
{
    // Both indices are checked separately, because a column past the end would otherwise land in
    // the next row's cells.
    if (row < 0 || row >= m_rows || column < 0 || column >= m_columns)
        throw DbError(ErrSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    m_cells[row * m_columns + column] = value;
}

void ValueTable::clear()
{
    m_cells.fill(QVariant());
}

ValueTable ElementTable(121, 31);
ValueTable GeneticCodeTable(23, 8);
ValueTable NmrReferenceTable(51, 2);
ValueTable ResistorColourTable(13, 8);

QString elementText(int row, int column)
{
    const QVariant v = ElementTable.cell(row, column);
    // valueText throws on a Null, so an unset or out-of-range cell is turned into empty text
    // first.
    return v.isValid() ? valueText(v) : QString();
}

QList<ElementIsotope> elementIsotopes(int row)
{
    QList<ElementIsotope> isotopes;
    // Isotopes sit in groups of three columns, and the first group with an empty leading cell ends
    // the list. A full row ends too: past column 30 cell() gives an invalid value, which reads as
    // empty.
    for (int k = ElFirstIsotope; !elementText(row, k).isEmpty(); k += 3)
        isotopes.append({elementText(row, k), elementText(row, k + 1), elementText(row, k + 2)});
    return isotopes;
}

// An invalid QVariant means the count was not set, which differs from a stored 0 until countValue
// turns both into 0.
QVariant CountElements;
QVariant CountRadioactiveIsotopes;
QVariant CountSolventsNmr;
QVariant CountSolventsMassSpec;
QVariant CountCoolingMixtures;
QVariant CountConstants;
qint16 CountUnitDimensions = 0;
QVariant CountAcidBaseIndicators;
QVariant CountFluorescenceIndicators;
QVariant CountAcidBaseCouples;
QVariant CountRedoxCouples;
QVariant CountFluorochromes;
QVariant CountSolubilityProducts;
QVariant CountComplexes;
QVariant CountAminoAcids;
QVariant CountCarbohydrates;
QVariant CountFattyAcids;
QVariant CountProtonNmr;
QVariant CountCarbonNmr;
QVariant CountIrCharts;
QVariant CountIrTable;
int CountUnitConversions = 0;

namespace {
// Null for UnitDimensions, which is a qint16 and not a QVariant, and for None; callers must handle
// both.
QVariant *countVariable(Count count)
{
    switch (count) {
    case Count::Elements: return &CountElements;
    case Count::RadioactiveIsotopes: return &CountRadioactiveIsotopes;
    case Count::SolventsNmr: return &CountSolventsNmr;
    case Count::SolventsMassSpec: return &CountSolventsMassSpec;
    case Count::CoolingMixtures: return &CountCoolingMixtures;
    case Count::Constants: return &CountConstants;
    case Count::AcidBaseIndicators: return &CountAcidBaseIndicators;
    case Count::FluorescenceIndicators: return &CountFluorescenceIndicators;
    case Count::AcidBaseCouples: return &CountAcidBaseCouples;
    case Count::RedoxCouples: return &CountRedoxCouples;
    case Count::Fluorochromes: return &CountFluorochromes;
    case Count::SolubilityProducts: return &CountSolubilityProducts;
    case Count::Complexes: return &CountComplexes;
    case Count::AminoAcids: return &CountAminoAcids;
    case Count::Carbohydrates: return &CountCarbohydrates;
    case Count::FattyAcids: return &CountFattyAcids;
    case Count::ProtonNmr: return &CountProtonNmr;
    case Count::CarbonNmr: return &CountCarbonNmr;
    case Count::IrCharts: return &CountIrCharts;
    case Count::IrTable: return &CountIrTable;
    case Count::UnitDimensions:
    case Count::None: break;
    }
    return nullptr;
}
} // namespace

// Count::None is ignored. UnitDimensions is narrowed to 16 bits, so it holds at most 32767.
void setCount(Count count, int value)
{
    if (count == Count::UnitDimensions)
        CountUnitDimensions = qint16(value);
    else if (QVariant *v = countVariable(count))
        *v = value;
}

int countValue(Count count)
{
    if (count == Count::UnitDimensions)
        return CountUnitDimensions;
    const QVariant *v = countVariable(count);
    return v ? v->toInt() : 0;
}

void resetReferenceData()
{
    ElementTable.clear();
    GeneticCodeTable.clear();
    NmrReferenceTable.clear();
    ResistorColourTable.clear();
    // A count added to countVariable must be added here too, or its old value survives a reset.
    for (QVariant *count : {&CountElements, &CountRadioactiveIsotopes, &CountSolventsNmr, &CountSolventsMassSpec,
                            &CountCoolingMixtures, &CountConstants, &CountAcidBaseIndicators,
                            &CountFluorescenceIndicators, &CountAcidBaseCouples, &CountRedoxCouples,
                            &CountFluorochromes, &CountSolubilityProducts, &CountComplexes, &CountAminoAcids,
                            &CountCarbohydrates, &CountFattyAcids, &CountProtonNmr, &CountCarbonNmr,
                            &CountIrCharts, &CountIrTable})
        *count = QVariant();
    CountUnitDimensions = 0;
    // Has no Count entry, so setCount cannot reach it.
    CountUnitConversions = 0;
}

} // namespace Labrik
