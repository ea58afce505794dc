#pragma once
// The save dialog CommonDialog7 that the workbook export and the bitmap share, and the steps both
// take after it: the file's format decided by its extension before anything else, the shared
// `filename`, and the overwrite question.

#include "state/SharedState.h"

#include <QString>

#include <optional>

namespace ostrel {

class Prompter;

// CommonDialog7: "保存文件", entry 1 the workbook, entry 2 the bitmap, entry 3 all files.
inline const QString kCommonDialog7Title = QStringLiteral("保存文件");
inline const QString kCommonDialog7Filter =
    QStringLiteral("EXCEL(*.xlsx)|*.xlsx|图片(*.bmp)|*.bmp|所有文件（*.*)|*.*");

// What one output asks of the dialog.
struct SaveTargetRequest {
    int filterIndex = 1; // entry selected when the dialog opens
    QString extension;   // the output's own extension, also the default one ("xlsx", "bmp")
    QString wrongFormat; // the message when the chosen name has another extension
};

// Shows CommonDialog7 and returns the path to write, or nothing when the command ends there: the
// dialog cancelled, a name of another format (the message says why), or No to the overwrite question
// ("文件已存在,是否覆盖?", title "保存数据"). Sets `filename` to the bare name of an existing file,
// else to the empty text, as every save command does.
std::optional<QString> askSaveTarget(SharedState& state, Prompter& prompter,
                                     const SaveTargetRequest& request);

} // namespace ostrel
