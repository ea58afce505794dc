#pragma once
// Connects the main window's command "CAD图形" (toolbar button 10) to the sheet's CAD drawing, with the
// main window's own CAD session for the run.

namespace ostrel {

class form1;

void installCadCommands(form1& window);

} // namespace ostrel
