#pragma once
// Connects the main window's commands to the routines of the other layers: the route editor, the
// import, the chainage sorting, the annotation choice and the analysis.

namespace ostrel {

class form1;

void installSubsystemCommands(form1& window);

} // namespace ostrel
