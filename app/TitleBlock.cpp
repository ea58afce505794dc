/*
 * Builds the sheet's title texts from the settings lines, each caption followed by its line as
 * read, and gives the settings file's path below the program folder.
 */
#include "app/TitleBlock.h"

#include "state/ProgramFolder.h"

namespace ostrel {

QString signOffLine() {
    const QString gap(13, u' ');
    return QStringLiteral(" 测量:") + gap + QStringLiteral("复核:") + gap + QStringLiteral("监理:") + gap +
           QStringLiteral("日期:");
}

namespace {
// Line n (1-based) of the settings, or "" when the file is shorter.
QString settingsLine(const QStringList& lines, int n) {
    // n is 1-based: n = 1 reads lines[0], and n = 6 on a four-line list gives an empty string.
    return n >= 1 && n <= lines.size() ? lines[n - 1] : QString();
}
} // namespace

TitleBlock titleBlockFromSettings(const QStringList& lines) {
    TitleBlock block;
    block.Text10 = signOffLine();
    // The project name and the contract number share one text, with four blanks before the
    // contract caption.
    block.Text11 = QStringLiteral("项目名称:") + settingsLine(lines, 1) + QStringLiteral("    合同号:") +
                   settingsLine(lines, 2);
    block.Text12 = QStringLiteral("建设单位:") + settingsLine(lines, 3);
    block.Text13 = QStringLiteral("设计单位:") + settingsLine(lines, 4);
    block.Text14 = QStringLiteral("施工单位:") + settingsLine(lines, 5);
    block.Text15 = QStringLiteral("监理单位:") + settingsLine(lines, 6);
    return block;
}

QString projectSettingsPath(const QString& root) {
    return pathInFolder(root, QStringLiteral("temp/shezhi.txt"));
}

} // namespace ostrel
