#pragma once
// The open dialog every computation window shows for a point or chainage list file: "打开文件",
// text, CSV or all files.

#include "platform/Prompter.h"

namespace ostrel {

inline const QString kPointFileOpenTitle = QStringLiteral("打开文件");

inline FileRequest pointFileOpenRequest() {
    return {
        kPointFileOpenTitle, QStringLiteral("Text(*.txt)|*.txt|CSV(*.csv)|*.csv|所有文件(*.*)|*.*"), {}, {}};
}

} // namespace ostrel
