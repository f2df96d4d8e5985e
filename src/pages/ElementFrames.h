#pragma once

namespace Labrik {

class Form1;

// The element page's two group frames, library controls created from the window design.
struct ElementFrames {
    void create(Form1 &form);
};

} // namespace Labrik
