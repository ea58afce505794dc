#pragma once
// The download command (数据下载, xiazai): opens the instrument link window tongxun, modeless, made
// anew after it was closed. Its import runs with the main window's import dialogs, point list and
// project tree.

namespace ostrel {

class form1;

void installInstrumentLink(form1& window);

} // namespace ostrel
