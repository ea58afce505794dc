#pragma once
// Connects the main window's command "CAD图形" (toolbar button 10) to the sheet's CAD drawing, with the
// main window's own CAD session for the run, and the forward window's 展点到CAD to the point plot.

#include <functional>

namespace ostrel {

class form1;
class zhengsuan;

void installCadCommands(form1& window);

// Opens the point-plot dialog over a forward window; every plot of the run goes into one drawing of
// its own, apart from the main window's.
std::function<void(zhengsuan&)> pointPlotOpener(form1& window);

} // namespace ostrel
