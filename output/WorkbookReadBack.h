#pragma once
// A written workbook read back before it is moved into place: whether every part of the .xlsx file (a
// zip archive of XML files) is whole.
//
// Why: the spreadsheet library writes each part into a temporary file of the system's temporary
// folder first and does not check those writes. When that folder is full (or a part grows past the
// file size limit) it zips the cut parts and reports success: the workbook would then open as broken
// in any spreadsheet program. Reading the archive back finds a cut part as XML that does not end.

#include <QString>

namespace ostrel {

// An empty text when the archive at `path` holds at least one part and every part unpacks whole
// (its stored size and no more) and every XML part is well-formed; otherwise the reason in the
// program's words. Reads at most 64 MB of parts.
QString checkWorkbookParts(const QString& path);

} // namespace ostrel
