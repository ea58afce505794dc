#pragma once
// Connects the forward computation window zhengsuan to the main window: 正算坐标 (menu 线路计算,
// toolbar button 19 "计算线路坐标和高程") shows it, empties pointStore and its result list.

namespace ostrel {

class form1;

void installForwardComputation(form1& window);

} // namespace ostrel
