/*
 * Writes a result list as its rows plus one trailing empty line through writeGbkLines.
 * saveResultList runs the save command in order: the save dialog, the default extension, the
 * overwrite question for an existing file, the write, and a report of any write error. Each step's
 * exit is returned as a ResultListSave value.
 */
#include "tools/ResultListFile.h"

#include "state/TextFile.h"

#include <QFileInfo>

namespace ostrel {

namespace {

const char kSaveTitle[] = "保存文件";
// The last entry has a full-width opening parenthesis.
const char kSaveFilter[] = "Text(*.txt)|*.txt|CSV(*.csv)|*.csv|所有文件（*.*)|*.*";

// The dialog's default extension: a name typed without one gets ".txt".
QString withDefaultExtension(const QString& path) {
    // "a" becomes "a.txt", while "a.txt" and "a.b" stay as typed.
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".txt") : path;
}

} // namespace

QStringList resultListFileLines(const QStringList& rows) {
    QStringList lines = rows;
    lines.append(QString());
    return lines;
}

QString writeResultListFile(const QString& path, const QStringList& rows) {
    return writeGbkLines(path, resultListFileLines(rows));
}

ResultListSave saveResultList(Prompter& prompter, const QStringList& rows, const ResultListQuestion& question,
                              const QString& command) {
    const std::optional<QString> chosen = prompter.saveFile(
        {QString::fromUtf8(kSaveTitle), QString::fromUtf8(kSaveFilter), QString(), QString(), command});
    // An empty chosen name is treated like a cancel.
    if (!chosen || chosen->isEmpty())
        return ResultListSave::Cancelled;
    const QString path = withDefaultExtension(*chosen);
    // Existence is tested after the extension is added, so typing "a" asks about an existing
    // "a.txt".
    if (QFileInfo::exists(path) && !prompter.confirmDestructive(question.text, question.title))
        return ResultListSave::Declined;
    const QString error = writeResultListFile(path, rows);
    if (!error.isEmpty()) {
        prompter.inform(error, question.title);
        return ResultListSave::Failed;
    }
    return ResultListSave::Saved;
}

} // namespace ostrel
