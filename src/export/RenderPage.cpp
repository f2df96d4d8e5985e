/*
 * Picks the page function for a writer and hands it that writer's part of the inputs, together
 * with the shared settings and row colour state. The encoded page comes back unchanged.
 */
#include "export/PageWriters.h"

namespace Labrik {

QByteArray renderPage(HtmlWriter writer, const ExportInputs &in, const PageSettings &s, RowClassState &rows)
{
    // Without a default label, a compiler that checks enum switches can point out a writer added
    // to the enum but not here.
    switch (writer) {
    case HtmlWriter::SolventProperties:
        return solventPropertiesPage(in.solventProperties, s, rows);
    case HtmlWriter::SolventMiscibility:
        return solventMiscibilityPage(in.solventMiscibility, s, rows);
    case HtmlWriter::SolventNmr:
        return solventNmrPage(in.solventNmr, s, rows);
    case HtmlWriter::SolventMassSpec:
        return solventMassSpecPage(in.massSpec, s, rows);
    case HtmlWriter::SolventDrying:
        return solventDryingPage(in.drying, s, rows);
    case HtmlWriter::CoolingMixtures:
        return coolingMixturesPage(in.coolingMixtures, s, rows);
    case HtmlWriter::Elements:
        return elementsPage(in.elements, s, rows);
    case HtmlWriter::ConstantsUnits:
        return constantsUnitsPage(in.constantsUnits, s, rows);
    case HtmlWriter::Biochemistry:
        return biochemistryPage(in.biochemistry, s, rows);
    case HtmlWriter::Solutions:
        return solutionsPage(in.solutions, s, rows);
    case HtmlWriter::IrTable:
        return irTablePage(in.irTable, s, rows);
    // Leaves the switch for the empty result below, so no page is started and the row colour state
    // stays untouched.
    case HtmlWriter::None:
        break;
    }
    return {};
}

} // namespace Labrik
