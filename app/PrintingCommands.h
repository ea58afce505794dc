#pragma once
// Connects the print commands of the main window ("打印" → "断面图" and "超欠挖数据表", toolbar buttons
// 15 and 16) to the printing of the sheet and the value table.

namespace ostrel {

class form1;

void installPrintingCommands(form1& window);

} // namespace ostrel
