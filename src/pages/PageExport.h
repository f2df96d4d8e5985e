#pragma once

#include "export/SaveHtml.h"

#include <memory>
#include <vector>

namespace Labrik {

class Page;
class ValueTable;
struct PageShared;

// "Save as HTML" asks the pages two things: which data page is on show (and in which tab or
// mode), and the lists the writers read. Options and the status-bar name are the shell's.

// The page on show among the given pages; the page name is left empty for the caller.
ExportView exportView(const std::vector<std::unique_ptr<Page>> &pages, const PageShared &shared);

// The lists the writer reads, as the pages hold them; the option flags are left off. The
// element table is put in its text form only for the elements writer.
ExportInputs exportInputs(HtmlWriter writer, const std::vector<std::unique_ptr<Page>> &pages,
                          const PageShared &shared, const ValueTable &elements);

// The element table in its text form: a value as a list cell shows it, no value as "".
QVector<ElementRow> elementRows(const ValueTable &elements);

} // namespace Labrik
