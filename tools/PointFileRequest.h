#pragma once
// The open dialog every computation window shows for a point or chainage list file: "打开文件",
// text, CSV or all files.

#include "platform/Prompter.h"

namespace ostrel {

inline const QString kPointFileOpenTitle = QStringLiteral("打开文件");

// `command` names the window's command, so that each opens where it left off.
inline FileRequest pointFileOpenRequest(const QString& command) {
    return {kPointFileOpenTitle,
            QStringLiteral("Text(*.txt)|*.txt|CSV(*.csv)|*.csv|所有文件(*.*)|*.*"),
            {},
            {},
            command};
}

} // namespace ostrel
