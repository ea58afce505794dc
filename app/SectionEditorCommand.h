#pragma once
// Connects the main window's command "修改断面" (editTu) to the section editor forXiugai.

namespace ostrel {

class form1;

void installSectionEditor(form1& window);

} // namespace ostrel
