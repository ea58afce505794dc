/*
 * Runs the shared save dialog for one output and turns the choice into a path, stopping at a wrong
 * extension or a refused overwrite.
 */
#include "output/SaveTarget.h"

#include "platform/Prompter.h"

#include <QFileInfo>

namespace ostrel {

std::optional<QString> askSaveTarget(SharedState& state, Prompter& prompter,
                                     const SaveTargetRequest& request) {
    FileRequest dialog;
    dialog.title = kCommonDialog7Title;
    dialog.filter = kCommonDialog7Filter;
    dialog.command = request.extension; // the workbook and the bitmap each keep their own folder
    const std::optional<FileChoice> choice =
        prompter.saveFileChoice(dialog, request.filterIndex, request.extension);
    if (!choice || choice->path.isEmpty())
        return std::nullopt;

    const QFileInfo info(choice->path);
    // Case is ignored, so "Sheet.BMP" passes for "bmp"; a name with no extension has an empty
    // suffix and fails.
    if (info.suffix().compare(request.extension, Qt::CaseInsensitive) != 0) {
        prompter.inform(request.wrongFormat, QStringLiteral("保存数据"));
        return std::nullopt;
    }
    // This is set before the overwrite question, so an answer of No still leaves the existing name
    // here.
    state.filename = info.exists() ? info.fileName() : QString();
    if (info.exists() &&
        !prompter.confirmDestructive(QStringLiteral("文件已存在,是否覆盖?"), QStringLiteral("保存数据")))
        return std::nullopt;
    return choice->path;
}

} // namespace ostrel
