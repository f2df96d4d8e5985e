#pragma once

namespace Labrik {

class Form1;

// Menus and tool bars of the main window, built from the layout file.
class CommandBars
{
public:
    void create(Form1 &form);
};

} // namespace Labrik
