#pragma once
// Connects the inverse computation window fansuan ("反算桩号") and the setting-out window fangyang
// ("开挖放样") to the main window.

namespace ostrel {

class form1;

void installFieldToolCommands(form1& window);

} // namespace ostrel
