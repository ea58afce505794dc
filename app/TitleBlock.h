#pragma once
// The sign-off line and the title block of the sheet (Text10 to Text15), made from the first six
// lines of the project settings file temp/shezhi.txt. A missing or short file gives empty values
// after the captions.

#include "analysis/SheetTexts.h"

#include <QString>
#include <QStringList>

namespace ostrel {

// The title block is the set of texts the sheet and the value table show.
using TitleBlock = SheetTexts;

// The fixed sign-off line: one blank before 测量, thirteen before each of 复核, 监理 and 日期.
QString signOffLine();

// The title block from the settings lines (lines 1 to 6, used as read).
TitleBlock titleBlockFromSettings(const QStringList& settingsLines);

// temp/shezhi.txt below the program folder.
QString projectSettingsPath(const QString& programFolder);

} // namespace ostrel
