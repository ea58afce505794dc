#pragma once
// Connects the main window's output commands: the graph data file (save and open, and the opening of
// a file named on the command line or handed over by a second start), the bitmap and the workbook.

namespace ostrel {

class form1;

void installOutputCommands(form1& window);

} // namespace ostrel
