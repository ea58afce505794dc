/*
 * Each test builds a throwaway project root in a QTemporaryDir, fills its folders with empty
 * files, and checks what the listing functions make of them. listProjectNodes gives the tree as
 * flat specs: a root node, then its children, for each of the three folders. measuredSectionFiles
 * gives the measured section names the same filter admits. removeProjectLeftoverTemporaries
 * deletes old ".ostrel-" files and returns how many it removed.
 */
#include "app/ProjectListing.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ostrel;

namespace {
// Opening WriteOnly creates the file empty. An ASSERT failure here returns only from this helper,
// so the calling test records the failure and goes on.
void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}
} // namespace

// The expected rows show the rules. Route children drop ".psc" and take the key prefix "xianlu".
// Design children drop ".she" and take "sheji". Measured files keep their whole name, extension
// and all, under "duanmian". notes.txt fits no folder's rule and is left out.
TEST(ProjectListing, RoutesSectionsAndMeasuredSectionsInNameOrder) {
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("线路参数"));
    QDir(root.path()).mkpath(QStringLiteral("断面数据"));
    for (const char* name : {"线路参数/b.psc", "线路参数/a.psc", "线路参数/马蹄形.she", "线路参数/notes.txt",
                             "断面数据/K1+250.000", "断面数据/K1+100.000", "断面数据/x.dat",
                             // temporary files that a kill during a save leaves: never items
                             "断面数据/.ostrel-Ab12Cd", "线路参数/.ostrel-Xy34Zw"})
        touch(root.filePath(QString::fromUtf8(name)));

    const QList<TreeNodeSpec> nodes = listProjectNodes(root.path());
    QStringList seen;
    for (const TreeNodeSpec& n : nodes)
        seen << n.key + "|" + n.text + "|" + n.parentKey + "|" + QString::number(n.image);
    const QStringList expected{
        "TV1xianlu|线路选择||3",
        "xianlua|a|TV1xianlu|1",
        "xianlub|b|TV1xianlu|1",
        "TV1sheji|设计断面选择||3",
        "sheji马蹄形|马蹄形|TV1sheji|1",
        "TV1duanmian|断面选择||3",
        "duanmianK1+100.000|K1+100.000|TV1duanmian|1",
        "duanmianK1+250.000|K1+250.000|TV1duanmian|1",
        "duanmianx.dat|x.dat|TV1duanmian|1",
    };
    EXPECT_EQ(seen, expected);
}

// Only what the program can open: the extensions as it writes them, no hidden file, no folder.
TEST(ProjectListing, ListsNoHiddenFileAndNoOtherCaseOfTheExtensions) {
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("线路参数"));
    QDir(root.path()).mkpath(QStringLiteral("断面数据/子文件夹"));
    for (const char* name : {"线路参数/a.psc", "线路参数/B.PSC", "线路参数/c.Psc", "线路参数/.hidden.psc",
                             "线路参数/.psc", "线路参数/d.she", "线路参数/E.SHE", "线路参数/.~d.she",
                             "断面数据/K1+100.000", "断面数据/.K1+100.000.swp", "断面数据/.directory"})
        touch(root.filePath(QString::fromUtf8(name)));

    QStringList keys;
    for (const TreeNodeSpec& n : listProjectNodes(root.path()))
        keys << n.key;
    EXPECT_EQ(keys, QStringList(
                        {"TV1xianlu", "xianlua", "TV1sheji", "shejid", "TV1duanmian", "duanmianK1+100.000"}));
    EXPECT_EQ(measuredSectionFiles(root.path()), QStringList{"K1+100.000"});
}

// With neither folder present, the three roots still come out, in route, design, measured order,
// and with no children.
TEST(ProjectListing, MissingFoldersGiveRootsWithoutChildren) {
    QTemporaryDir root;
    const QList<TreeNodeSpec> nodes = listProjectNodes(root.path());
    ASSERT_EQ(nodes.size(), 3);
    EXPECT_EQ(nodes[0].key, kRouteRootKey);
    EXPECT_EQ(nodes[1].key, kDesignRootKey);
    EXPECT_EQ(nodes[2].key, kMeasuredRootKey);
}

TEST(ProjectListing, StartUpRemovesOnlyOldLeftoverTemporariesOfTheProjectFolders) {
    QTemporaryDir root;
    for (const char* folder : {"线路参数", "断面数据", "temp", "points"})
        QDir(root.path()).mkpath(QString::fromUtf8(folder));
    // Two days back puts these files past the age at which leftovers are removed. The file touched
    // at 413 keeps the current time and must stay.
    const QDateTime twoDaysAgo = QDateTime::currentDateTime().addDays(-2);
    // Old leftovers in 断面数据, 线路参数, temp and the root itself are removed. The one under points is
    // kept, as is any name without the prefix.
    const QStringList old{"断面数据/.ostrel-Ab12Cd", "线路参数/.ostrel-Xy34Zw", "temp/.ostrel-q1w2e3",
                          ".ostrel-r4t5y6"};
    const QStringList kept{"断面数据/K1+100.000", "points/.ostrel-u7i8o9"};
    for (const QString& name : old + kept) {
        touch(root.filePath(name));
        // touch has already closed the file. setFileTime needs an open file, so it is opened again
        // here.
        QFile f(root.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(twoDaysAgo, QFileDevice::FileModificationTime));
    }
    touch(root.filePath(QStringLiteral("断面数据/.ostrel-Fresh1"))); // a save in progress

    // The count returned is 4: the old list only, not the fresh or kept files.
    EXPECT_EQ(removeProjectLeftoverTemporaries(root.path()), old.size());
    for (const QString& name : old)
        EXPECT_FALSE(QFile::exists(root.filePath(name))) << name.toStdString();
    for (const QString& name : kept + QStringList{QStringLiteral("断面数据/.ostrel-Fresh1")})
        EXPECT_TRUE(QFile::exists(root.filePath(name))) << name.toStdString();
}
