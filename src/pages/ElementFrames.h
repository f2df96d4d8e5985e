#pragma once

namespace QorXp {
class QorFrame;
}

namespace Labrik {

class Form1;

// The element page's two group frames, library controls created from the window design.
struct ElementFrames {
    QorXp::QorFrame *QorFrame1 = nullptr; // "Properties"
    QorXp::QorFrame *QorFrame2 = nullptr; // "Radioactive isotope(s)"

    void create(Form1 &form);
};

} // namespace Labrik
