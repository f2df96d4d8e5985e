#pragma once

namespace Labrik {

class Form1;

// The reference lists and combo boxes that the table loader fills, placed on their page frames.
struct TableWidgets {
    void create(Form1 &form);
};

} // namespace Labrik
