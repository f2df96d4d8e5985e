#pragma once

namespace Labrik {

class Form1;

// The find bar of the solvent lists.
struct FindBar {
    void create(Form1 &form);
};

} // namespace Labrik
