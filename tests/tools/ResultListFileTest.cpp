// The result list file that every computation window saves its list with: the bytes of the file, the
// save dialog, the overwrite question, the default extension and a file that cannot be written.

#include "tools/ResultListFile.h"
#include "platform/ScriptedPrompter.h"
#include "tests/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ostrel;
using ostrel::test::fileBytes;
using ostrel::test::gbk;

namespace {

const ResultListQuestion kForward{QStringLiteral("文件已存在,是否覆盖?"), QStringLiteral("保存据数")};
const QString kCommand = QStringLiteral("zhengsuan.baocun");

// Each case writes over the same file, so every check reads only that case's bytes. No rows still
// gives the one empty line, "\r\n", and Chinese text is expected in GBK bytes.
TEST(ResultListFile, RowsThenOneEmptyLineInGbkWithCrLf) {
    QTemporaryDir dir;
    const struct {
        QStringList rows;
        QByteArray bytes;
    } cases[] = {
        {{}, "\r\n"},
        {{"1,512.345,308.210,101.234,900.000,0.000,45.123000"},
         "1,512.345,308.210,101.234,900.000,0.000,45.123000\r\n\r\n"},
        {{"a", "b", "c"}, "a\r\nb\r\nc\r\n\r\n"},
        {{QStringLiteral("点号,桩号")}, gbk(QStringLiteral("点号,桩号")) + "\r\n\r\n"},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(QStringLiteral("out.txt"));
        // An empty returned string is what the test takes as a successful write. A non-empty one
        // would carry the error text.
        EXPECT_EQ(writeResultListFile(path, c.rows), QString());
        EXPECT_EQ(fileBytes(path), c.bytes);
    }
    // Three rows plus the closing empty line give four lines. This matches the four CRLF-ended
    // lines in the byte case above.
    EXPECT_EQ(resultListFileLines({"a", "b", "c"}).size(), 4);
}

// One prompter serves all three saves, so its queued answers are used in order and its recorded
// requests pile up.
TEST(ResultListFile, SaveAsksBeforeReplacingAndYesReplaces) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("成果.txt"));
    ScriptedPrompter prompter;
    prompter.saveAnswers.push_back(path);
    // The first save goes to a path where no file exists yet. It asks no overwrite question, and
    // so no message is recorded.
    EXPECT_EQ(saveResultList(prompter, {"1,a"}, kForward, kCommand), ResultListSave::Saved);
    EXPECT_TRUE(prompter.messages.empty());
    ASSERT_EQ(prompter.saveRequests.size(), 1u);
    EXPECT_EQ(prompter.saveRequests[0].title, QStringLiteral("保存文件"));
    EXPECT_EQ(prompter.saveRequests[0].filter,
              QStringLiteral("Text(*.txt)|*.txt|CSV(*.csv)|*.csv|所有文件（*.*)|*.*"));

    prompter.saveAnswers.push_back(path);
    prompter.messageAnswers.push_back(MessageAnswer::No);
    // The path now exists, so the question comes first. Answering No returns Declined, and the
    // file keeps the bytes from the first save.
    EXPECT_EQ(saveResultList(prompter, {"2,b"}, kForward, kCommand), ResultListSave::Declined);
    ASSERT_EQ(prompter.messages.size(), 1u);
    const MessageRequest& question = prompter.messages[0];
    EXPECT_EQ(question.text, QStringLiteral("文件已存在,是否覆盖?"));
    EXPECT_EQ(question.title, QStringLiteral("保存据数"));
    EXPECT_EQ(question.buttons, MessageButtons::YesNo);
    EXPECT_EQ(question.defaultButton, MessageAnswer::No);
    EXPECT_EQ(question.icon, MessageIcon::Exclamation);
    EXPECT_EQ(fileBytes(path), QByteArray("1,a\r\n\r\n"));

    prompter.saveAnswers.push_back(path);
    prompter.messageAnswers.push_back(MessageAnswer::Yes);
    // Answering Yes replaces the whole file: the old row "1,a" is gone, not kept before the new
    // one.
    EXPECT_EQ(saveResultList(prompter, {"2,b"}, kForward, kCommand), ResultListSave::Saved);
    EXPECT_EQ(fileBytes(path), QByteArray("2,b\r\n\r\n"));
}

TEST(ResultListFile, CancelWritesNothingAndANameWithoutExtensionGetsTxt) {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    // An empty dialog answer returns Cancelled, and nothing is created in the folder.
    prompter.saveAnswers.push_back(std::nullopt);
    EXPECT_EQ(saveResultList(prompter, {"1,a"}, kForward, kCommand), ResultListSave::Cancelled);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    prompter.saveAnswers.push_back(dir.filePath(QStringLiteral("成果")));
    // A chosen name without an extension is saved with ".txt" added, and no file is left under the
    // bare name.
    EXPECT_EQ(saveResultList(prompter, {"1,a"}, kForward, kCommand), ResultListSave::Saved);
    EXPECT_EQ(fileBytes(dir.filePath(QStringLiteral("成果.txt"))), QByteArray("1,a\r\n\r\n"));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("成果"))));
}

TEST(ResultListFile, AFileThatCannotBeWrittenIsReportedAndTheOldFileStays) {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    // A folder that does not exist.
    prompter.saveAnswers.push_back(dir.filePath(QStringLiteral("无此文件夹/成果.txt")));
    // The save dialog gives no error here. The write itself fails, and the failure message names
    // the file and uses the question's title.
    EXPECT_EQ(saveResultList(prompter, {"1,a"}, kForward, kCommand), ResultListSave::Failed);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.messages[0].text.contains(QStringLiteral("成果.txt")));
    EXPECT_EQ(prompter.messages[0].title, QStringLiteral("保存据数"));

    // A row that GBK cannot hold: the file on disk keeps what it had.
    const QString path = dir.filePath(QStringLiteral("old.txt"));
    // The later byte check only means something if this earlier file was written, so a failure
    // here stops the test.
    ASSERT_EQ(writeResultListFile(path, {"old"}), QString());
    prompter.saveAnswers.push_back(path);
    prompter.messageAnswers.push_back(MessageAnswer::Yes);
    EXPECT_EQ(saveResultList(prompter, {QStringLiteral("\U0001F600")}, kForward, kCommand),
              ResultListSave::Failed);
    EXPECT_EQ(fileBytes(path), QByteArray("old\r\n\r\n"));
    // The count also includes the failure message from the missing-folder save above, because the
    // prompter is shared.
    EXPECT_EQ(prompter.messages.size(), 3u); // the question, then the failure
}

} // namespace
