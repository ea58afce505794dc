#pragma once
// Connects the inverse computation window fansuan ("反算桩号"), the setting-out window fangyang
// ("开挖放样") and the blast-hole window paokong ("炮位计算") to the main window.

namespace ostrel {

class form1;

void installFieldToolCommands(form1& window);

} // namespace ostrel
