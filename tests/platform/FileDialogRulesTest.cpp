// The file dialogs' filters and the folders they open in: each filter shows its patterns once,
// whatever bracket its description was written with, and each command's dialog starts where the
// same command chose a file last in the run.

#include "platform/CommandFolders.h"
#include "platform/FileFilter.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace ostrel;

TEST(FileFilter, EachEntryShowsItsPatternsOnce) {
    const struct {
        const char* pipeFilter;
        QStringList entries;
    } cases[] = {
        // The full-width opening bracket of "所有文件（*.*)" is a bracket too.
        {"所有文件（*.*)|*.*", {"所有文件 (*.*)"}},
        {"所有文件(*.*)|*.*", {"所有文件 (*.*)"}},
        {"所有文件（*.*）|*.*", {"所有文件 (*.*)"}},
        {"Text(*.txt)|*.txt|CSV(*.csv)|*.csv|所有文件（*.*)|*.*",
         {"Text (*.txt)", "CSV (*.csv)", "所有文件 (*.*)"}},
        {"断面参数(*.she)|*.she|所有文件（*.*)|*.*", {"断面参数 (*.she)", "所有文件 (*.*)"}},
        {"DXF图形|*.dxf", {"DXF图形 (*.dxf)"}},
        // Each pattern once, as written: the dialog matches it regardless of case.
        {"图形数据文件(*.krv)|*.krv", {"图形数据文件 (*.krv)"}},
        {"图片|*.bmp;*.BMP;*.png", {"图片 (*.bmp *.BMP *.png)"}},
    };
    for (const auto& c : cases) {
        const QStringList entries = qtFileFilterEntries(QString::fromUtf8(c.pipeFilter));
        EXPECT_EQ(entries, c.entries) << c.pipeFilter;
        for (const QString& entry : entries)
            EXPECT_EQ(entry.count(u'('), 1) << qPrintable(entry);
    }
}

TEST(CommandFolders, EachCommandStartsWhereItLeftOff) {
    CommandFolders folders;
    EXPECT_EQ(folders.folderFor(QStringLiteral("zhengsuan.baocun")), QString());

    folders.remember(QStringLiteral("daoru"), QStringLiteral("/data/测量/点.txt"));
    // A command that has chosen nothing yet starts where the last choice of any command was.
    EXPECT_EQ(folders.folderFor(QStringLiteral("zhengsuan.baocun")), QStringLiteral("/data/测量"));

    folders.remember(QStringLiteral("zhengsuan.baocun"), QStringLiteral("/data/成果/正算.txt"));
    folders.remember(QStringLiteral("fansuan.baocun"), QStringLiteral("/data/反算/反算.txt"));
    EXPECT_EQ(folders.folderFor(QStringLiteral("daoru")), QStringLiteral("/data/测量"));
    EXPECT_EQ(folders.folderFor(QStringLiteral("zhengsuan.baocun")), QStringLiteral("/data/成果"));
    EXPECT_EQ(folders.folderFor(QStringLiteral("fansuan.baocun")), QStringLiteral("/data/反算"));
    EXPECT_EQ(folders.folderFor(QStringLiteral("Ptu")), QStringLiteral("/data/反算"));

    // Cancelled dialogs choose nothing and change nothing.
    folders.remember(QStringLiteral("daoru"), QString());
    EXPECT_EQ(folders.folderFor(QStringLiteral("daoru")), QStringLiteral("/data/测量"));
}

TEST(CommandFolders, BeforeAnyChoiceDialogsStartInTheStartFolder) {
    CommandFolders folders;
    folders.setStartFolder(QStringLiteral("/工程"));
    EXPECT_EQ(folders.folderFor(QStringLiteral("Open")), QStringLiteral("/工程"));
    folders.remember(QStringLiteral("daoru"), QStringLiteral("/data/测量/点.txt"));
    EXPECT_EQ(folders.folderFor(QStringLiteral("Open")), QStringLiteral("/data/测量"));
}
