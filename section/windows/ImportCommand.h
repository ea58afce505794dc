#pragma once
// The import as the windows start it: the import command of the main window (daoru_Click) and the
// hand-over of the instrument link and the computation windows, which write their points into the
// import hand-off file (importHandOffPath) and import it with importPointFile.
//
// Both run daoruF with the import dialogs: the point list shows the file, Dialogxiancha asks for the
// options, Dialogname for another name while a section's name is taken, and `addSectionNode` adds
// the tree node of every section file created (key "duanmian" + name, text name, under the node
// "TV1duanmian", image 1). The wait cursor shows while the import works, not over its dialogs.

#include "platform/Prompter.h"
#include "section/OriginOverride.h"
#include "section/PointImport.h"
#include "state/Session.h"

#include <functional>

class QListWidget;
class QWidget;

namespace ostrel {

using SectionNodeAdder = std::function<void(const QString& key, const QString& text)>;

// The handlers of daoruF that show the import dialogs over `parent` (their messages through
// `prompter`) and the lines in `List1` (may be null).
ImportHandlers importDialogHandlers(QWidget* parent, Prompter& prompter, QListWidget* List1,
                                    SectionNodeAdder addSectionNode);

// Imports the point file at `path` with the dialogs.
PointImportResult importPointFile(QWidget* parent, Session& session, Prompter& prompter,
                                  const OriginOverride& dingwei, const QString& path, QListWidget* List1,
                                  SectionNodeAdder addSectionNode);

// The import command: "请选择线路" without a route, else the open dialog ("打开文件", text, CSV or all
// files) and the import of the chosen file. Nothing happens when the dialog is cancelled.
void daoru_Click(QWidget* parent, Session& session, Prompter& prompter, const OriginOverride& dingwei,
                 QListWidget* List1, SectionNodeAdder addSectionNode);

} // namespace ostrel
