#pragma once
// The design-section editor among the main window's commands.

namespace ostrel {

class form1;

// bianDM ("编辑断面参数" in the design-section frame) opens the editor on the selected section. A save
// of the selected section's file loads it again, so the sheet and an analysis right after the save
// use the outline just saved.
void installDesignSectionCommands(form1& window);

} // namespace ostrel
