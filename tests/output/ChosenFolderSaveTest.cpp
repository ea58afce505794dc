// The saves into a folder the user chose (the workbook, the bitmap, the graph data file, the CAD
// drawing, the sheet and the value table printed to a PDF file), each through its command as the user
// runs it: on a full disk the old file stays and the message says why in the program's words; a save
// clears the day-old temporary files that a killed save left in its folder.

#include "../analysis/AnalysedSectionFixture.h"
#include "../state/SmallDisk.h"
#include "output/GraphDataFile.h"
#include "output/PrintCommands.h"
#include "output/SheetBitmap.h"
#include "output/SheetCad.h"
#include "output/WorkbookExport.h"
#include "platform/ScriptedPrompter.h"
#include "state/ProgramFolder.h"
#include "tests/TestFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMarginsF>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace ostrel;
using ostrel::test::fileBytes;

namespace {

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QStringList everything(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// One save command: its file's extension, whether it asks before it replaces a file, and the command
// run on a session, saving as `path`.
struct SaveCommand {
    const char* name;
    const char* extension;
    bool asksToReplace;
    std::function<void(Session&, ScriptedPrompter&, const QString& path)> run;
};

void PrintTo(const SaveCommand& command, std::ostream* out) {
    *out << command.name;
}

// Answers the save dialog with `path`, and Yes to the question whether to replace it.
void answerSaveAs(ScriptedPrompter& prompter, const QString& path) {
    prompter.saveAnswers.push_back(path);
    prompter.messageAnswers.push_back(MessageAnswer::Yes);
}

// The print dialog as the user leaves it after choosing "打印到文件(PDF)" and a file name.
class PrintToFileDialog : public PrintDialog {
public:
    explicit PrintToFileDialog(QString path) : path_(std::move(path)) {}
    bool choosePrinter(QPrinter& printer, const QString&) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path_);
        return true;
    }

private:
    QString path_;
};

const SaveCommand kCommands[] = {
    {"workbook", "xlsx", true,
     [](Session& session, ScriptedPrompter& prompter, const QString& path) {
         answerSaveAs(prompter, path);
         xls_Click(session, prompter);
     }},
    {"bitmap", "bmp", true,
     [](Session& session, ScriptedPrompter& prompter, const QString& path) {
         answerSaveAs(prompter, path);
         const QImage image = renderSheetBitmap(session, SheetTexts{}, AnnotationOptions{});
         SheetBitmapView view;
         view.render = [&image] { return image; };
         bmp_Click(session, prompter, view);
     }},
    {"graph data file", "krv", true,
     [](Session& session, ScriptedPrompter& prompter, const QString& path) {
         answerSaveAs(prompter, path);
         shuju_Click(session, prompter);
     }},
    {"CAD drawing", "dxf", true,
     [](Session& session, ScriptedPrompter& prompter, const QString& path) {
         answerSaveAs(prompter, path);
         CadSession cad(prompter);
         CAD_Click(session, SheetTexts{}, AnnotationOptions{}, cad, prompter, CadCommandView{});
     }},
    // Qt's print dialog asks itself before it prints over a file.
    {"printed sheet", "pdf", false,
     [](Session& session, ScriptedPrompter& prompter, const QString& path) {
         PrintToFileDialog dialog(path);
         Ptu_Click(session, SheetTexts{}, AnnotationOptions{}, dialog, prompter, PrintCommandView{});
     }},
    {"printed value table", "table.pdf", false,
     [](Session& session, ScriptedPrompter& prompter, const QString& path) {
         PrintToFileDialog dialog(path);
         Pbiao_Click(session, SheetTexts{}, dialog, prompter, PrintCommandView{});
     }},
};

class ChosenFolderSave : public ::testing::TestWithParam<SaveCommand> {
protected:
    void SetUp() override {
        test::ensureGuiApplication();
        ASSERT_TRUE(program.isValid() && chosenFolder.isValid());
        ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("temp")));
        session.state.FilePosition = program.path();
        test::fillAnalysedSection(session, 12, 1);
    }
    // Runs the command, saving as `path` (an existing file is replaced: Yes to the question).
    void save(const QString& path) { GetParam().run(session, prompter, path); }
    static QString fileName() { return QStringLiteral("断面.") + QString::fromLatin1(GetParam().extension); }
    static QString chosen(const QString& folder) { return QDir(folder).filePath(fileName()); }

    QTemporaryDir program;
    QTemporaryDir chosenFolder;
    Session session;
    ScriptedPrompter prompter;
};

TEST_P(ChosenFolderSave, AFullDiskKeepsTheOldFileAndSaysSoInTheProgramsWords) {
    const QString disk = chosenFolder.path();
    // One page of disk: the old file fills it, and no new byte fits.
    const std::optional<QStringList> report = test::onSmallDisk(disk, 4096, [&] {
        const QString path = chosen(disk);
        QStringList lines;
        lines << (writeBytes(path, "old") ? QStringLiteral("written") : QStringLiteral("not written"));
        save(path);
        lines << QString::fromLatin1(fileBytes(path)) << everything(disk).join(u'|')
              << prompter.messageTexts();
        return lines;
    });
    if (!report)
        GTEST_SKIP() << "this machine lets no test mount a small file system";
    ASSERT_GE(report->size(), 3);
    EXPECT_EQ(report->at(0), QStringLiteral("written"));
    EXPECT_EQ(report->at(1), QStringLiteral("old")) << "the old file stays as it was";
    EXPECT_EQ(report->at(2), fileName()) << "no temporary file stays";
    // The overwrite question where the command asks it, then the one message of the failure.
    ASSERT_EQ(report->size(), GetParam().asksToReplace ? 5 : 4) << report->join(u'\n').toStdString();
    const QString message = report->last();
    EXPECT_TRUE(message.contains(QStringLiteral("磁盘已满"))) << message.toStdString();
    // No word of a library's English: the only Latin letters are those of the path.
    QString withoutPath = message;
    withoutPath.remove(QDir::toNativeSeparators(chosen(disk)));
    EXPECT_FALSE(withoutPath.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
        << message.toStdString();
}

TEST_P(ChosenFolderSave, ASaveClearsTheDayOldLeftoversOfAKilledSave) {
    const QString folder = chosenFolder.path();
    const auto make = [&](const QString& name, const QDateTime& changed) {
        QFile f(QDir(folder).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write("part of a file"), 14);
        ASSERT_TRUE(f.flush()); // before the time is set: a later write would change it
        ASSERT_TRUE(f.setFileTime(changed, QFileDevice::FileModificationTime));
    };
    make(QStringLiteral(".ostrel-Ab12Cd"), QDateTime::currentDateTime().addDays(-3));
    make(QStringLiteral(".ostrel-Ef34Gh"), QDateTime::currentDateTime().addSecs(-600));
    save(chosen(folder));
    EXPECT_TRUE(prompter.messages.empty()) << prompter.messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(everything(folder), (QStringList{QStringLiteral(".ostrel-Ef34Gh"), fileName()}))
        << "the day-old leftover is gone, the recent one (a save that may still run) stays";
}

INSTANTIATE_TEST_SUITE_P(Commands, ChosenFolderSave, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<SaveCommand>& info) {
                             std::string name = info.param.extension;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

} // namespace
