#pragma once

namespace Labrik {

// The entry procedure: single instance, database, main window, start page. Returns the exit code.
int Main(int argc, char **argv);

} // namespace Labrik
