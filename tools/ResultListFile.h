#pragma once
// The result list file: how every computation window (forward, inverse, setting-out, blast holes)
// saves the lines of its result list List1.
//
// The file is GBK text with CR LF line ends: the list's rows unchanged, one a line, and then one
// empty line, so it has one line more than the list has rows (an empty list gives CR LF alone). It
// has no header of its own. It is written whole or not at all.
//
// The save command: the save dialog ("保存文件", text, CSV or all files; a name typed without an
// extension gets ".txt"); cancelled, nothing happens. An existing file is replaced only after the
// window's own question (Yes/No, warning icon, No the default). A file that cannot be written is
// reported with the reason, and what was on disk stays as it was. The list is never changed.

#include "platform/Prompter.h"

#include <QString>
#include <QStringList>

namespace ostrel {

// The overwrite question of a window, e.g. {"文件已存在,是否覆盖?", "保存据数"} in the forward
// computation.
struct ResultListQuestion {
    QString text;
    QString title;
};

enum class ResultListSave {
    Saved,
    Cancelled, // the dialog was cancelled
    Declined,  // the file exists and the question was answered No
    Failed,    // the file could not be written; the reason was shown
};

// The file's lines: the rows and one empty line.
QStringList resultListFileLines(const QStringList& rows);

// Writes the result list file at `path`. Returns an error text naming the path, or an empty text.
QString writeResultListFile(const QString& path, const QStringList& rows);

// The save command of a computation window, from the dialog to the written file. The failure
// message carries the question's title.
ResultListSave saveResultList(Prompter& prompter, const QStringList& rows, const ResultListQuestion& question,
                              const QString& command);

} // namespace ostrel
