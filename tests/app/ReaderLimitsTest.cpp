// Every reader of the program at the line limit: a file of more lines than any reader takes is refused
// before a single line is made, with a message that names the file and the limit, whichever reader
// opens it; a file of exactly that many lines is read by each reader's own rules. Before, the lines of
// any file within 64 MB were made first: a file of 64 million line ends took gigabytes.

#include "app/ProjectSettingsFile.h"
#include "output/GraphDataFile.h"
#include "platform/CadSession.h"
#include "platform/ScriptedPrompter.h"
#include "route/RouteFile.h"
#include "route/windows/OpenRouteEditor.h"
#include "section/ChainageSorting.h"
#include "section/DesignSectionFile.h"
#include "section/DesignSectionLoader.h"
#include "section/MeasuredSectionFile.h"
#include "section/MeasuredSectionLocator.h"
#include "section/PointImport.h"
#include "section/windows/InstrumentLinkWindow.h"
#include "section/windows/OpenDesignSectionEditor.h"
#include "state/ProgramFolder.h"
#include "state/TextFile.h"
#include "tools/ChainageListFile.h"
#include "tools/InverseComputation.h"
#include "tools/SettingOut.h"
#include "tools/windows/diaCAD.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace ostrel;

namespace {

// A program folder with a curved route "R" and a box-shaped design section "D", both selected and
// loaded, and the prompter that answers the readers' questions.
struct Project {
    // Each Project owns a fresh program folder, which is deleted with it, so no reader sees files
    // another run left behind.
    QTemporaryDir dir;
    Session session;
    ScriptedPrompter prompter;

    Project() {
        for (const char* folder : {"线路参数", "断面数据", "temp"})
            QDir(dir.path()).mkpath(QString::fromUtf8(folder));
        session.state.FilePosition = dir.path();
        write(QStringLiteral("线路参数/R.psc"),
              {"交点法平曲线参数,1000", "1,QD,1000,500,0,0,0", "2,JD1,1400,800,60,500,60",
               "3,ZD,1900,850,0,0,0", "竖曲线参数", "1,1000,100,0", "2,2400,101,0", "超高参数",
               "1,1000,2,2,10", "2,2400,2,2,10", "END"});
        write(QStringLiteral("线路参数/D.she"),
              {"设计断面参数", "1,-3,-1.5,3,-1.5,,,", "2,3,-1.5,3,3,,,", "3,3,3,-3,3,0,0,",
               "4,-3,3,-3,-1.5,,,", "断面定位参数", "1,1000,0,1.5,2400,0.5,1.5,"});
        // The loaders find their file from the name held in session state, so each name is set
        // before its loader runs.
        session.state.XLming = QStringLiteral("R");
        QVERIFY(LoadRouteParameters(session).loaded());
        session.state.DMming = QStringLiteral("D");
        QCOMPARE(LoadDesignSection(session, prompter, ScaleSetting{}, DesignSectionView{}),
                 DesignSectionLoad::Loaded);
    }
    QString path(const QString& relative) const { return QDir(dir.path()).filePath(relative); }
    void write(const QString& relative, const QStringList& lines) const {
        QVERIFY(writeGbkLines(path(relative), lines).isEmpty());
    }
    // What the reader said: the messages shown, and the text it gave back.
    QString said(const QString& returned = QString()) const {
        return (prompter.messageTexts() << returned).join(u'\n');
    }
};

// A reader: where its file lies (relative to the program folder), and a run of it that gives what it
// said.
struct Reader {
    // The reader's label, used to name it in a failure message.
    const char* name;
    // Relative to the program folder. The test writes the oversized file exactly there.
    QString file;
    // The lambda gets the absolute path. Readers that find their file by a name in session state
    // ignore it.
    std::function<QString(Project&, const QString& path)> read;
};

// The zero-delay timer fires once the dialog's own event loop is running and rejects it, so an
// editor that opens does not block the test. Tying the call to the dialog drops it if the dialog
// is gone first.
void closeWhenShown(QDialog& dialog) {
    QTimer::singleShot(0, &dialog, &QDialog::reject);
}

std::vector<Reader> readers() {
    return {
        {"route loader (selecting a route)", "线路参数/M.psc",
         [](Project& p, const QString&) {
             // "M" names 线路参数/M.psc, the file written for this reader, in place of the loaded
             // route R.
             p.session.state.XLming = QStringLiteral("M");
             return p.said(LoadRouteParameters(p.session).error);
         }},
        {"route editor", "线路参数/M.psc",
         [](Project& p, const QString&) {
             p.session.state.XLming = QStringLiteral("M");
             openRouteEditor(p.session, p.prompter, nullptr, closeWhenShown);
             return p.said();
         }},
        {"design-section loader", "线路参数/M.she",
         [](Project& p, const QString&) {
             p.session.state.DMming = QStringLiteral("M");
             LoadDesignSection(p.session, p.prompter, ScaleSetting{}, DesignSectionView{});
             return p.said();
         }},
        {"design-section editor", "线路参数/M.she",
         [](Project& p, const QString&) {
             p.session.state.DMming = QStringLiteral("M");
             bianDM_Click(p.session, p.prompter, nullptr, closeWhenShown);
             return p.said();
         }},
        {"measured-section locator (selecting a section)", "断面数据/M",
         [](Project& p, const QString&) {
             p.session.state.shujuF = QStringLiteral("M");
             LocateMeasuredPoints(p.session, p.prompter, OriginOverride{});
             return p.said();
         }},
        {"import", "points.txt",
         [](Project& p, const QString& path) {
             ImportHandlers handlers;
             // The options are handed back unchanged, so the import asks no question.
             handlers.askOptions = [](const ImportOptions& o) { return std::optional(o); };
             daoruF(p.session, p.prompter, OriginOverride{}, path, handlers);
             return p.said();
         }},
        {"sort", "points.txt",
         [](Project& p, const QString& path) {
             sortPointFileByChainage(p.session, p.prompter, path, false);
             return p.said();
         }},
        {"inverse point file", "points.txt",
         [](Project& p, const QString& path) {
             // Inverse computation and setting-out report a stop in their run result rather than
             // through the prompter, so its text is passed to said.
             const InverseRun run = inverseFromPointFile(p.session, path);
             return p.said(run.stop ? run.stop->text : QString());
         }},
        {"setting-out point file", "points.txt",
         [](Project& p, const QString& path) {
             SettingOutTables tables;
             const SettingOutRun run = settingOutFromPointFile(p.session, tables, OriginOverride{}, path);
             return p.said(run.stop ? run.stop->text : QString());
         }},
        {"chainage list", "chainages.txt",
         [](Project& p, const QString& path) {
             // The queued answer stands in for the user's pick in the open dialog.
             p.prompter.openAnswers.push_back(path);
             Command3_Click(p.session, p.prompter);
             return p.said();
         }},
        {"point plot's result list", "list.txt",
         [](Project& p, const QString& path) {
             p.prompter.openAnswers.push_back(path);
             CadSession cad(p.prompter);
             diaCAD dialog(p.session, p.prompter, cad, {}, nullptr);
             // OK is run directly on a dialog that is never shown. It asks for the list through
             // the queued answer.
             dialog.OKButton_Click();
             return p.said();
         }},
        {"instrument link's 打开", "raw.gsi",
         [](Project& p, const QString& path) {
             p.prompter.openAnswers.push_back(path);
             tongxun window(p.session, p.prompter, {});
             window.open_Click();
             return p.said();
         }},
        {"graph data file", "sheet.krv",
         [](Project& p, const QString& path) {
             AnnotationOptions options;
             OpenTu(p.session, p.prompter, options, path, GraphFileView{});
             return p.said();
         }},
        {"project settings file", "temp/shezhi.txt",
         [](Project& p, const QString&) { return p.said(readProjectSettings(p.dir.path()).error); }},
    };
}

} // namespace

class ReaderLimitsTest : public QObject {
    Q_OBJECT
private slots:
    // "\r\n" gives lines that are all empty, at two bytes each. "1\n" gives lines that hold a
    // character. Both must be counted the same way.
    void everyReaderRefusesMoreLinesThanAnyFileHas_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("line ends") << QByteArray("\r\n");
        QTest::newRow("one character a line") << QByteArray("1\n");
    }

    void everyReaderRefusesMoreLinesThanAnyFileHas() {
        QFETCH(QByteArray, line);
        for (const Reader& reader : readers()) {
            // Each reader runs exactly at the limit and one past it, each time in a new Project,
            // so messages from one run never mix into the next.
            for (const qsizetype lines : {kMostTextLines, kMostTextLines + 1}) {
                Project project;
                const QString path = project.path(reader.file);
                QFile file(path);
                QVERIFY(file.open(QIODevice::WriteOnly));
                // Checking the byte count (line size times lines) makes sure the whole file is on
                // disk before the reader opens it.
                QCOMPARE(file.write(line.repeated(lines)), line.size() * lines);
                file.close();
                const QString said = reader.read(project, path);
                const QString refusal = tooManyLinesMessage(path, lines);
                // At the limit a reader may still complain about the contents, since the lines are
                // not valid records, but it must not refuse on line count. One past the limit, it
                // must show the exact refusal naming the path and the count.
                if (lines <= kMostTextLines)
                    QVERIFY2(!said.contains(QStringLiteral("文件行数太多")),
                             qPrintable(QString::fromUtf8(reader.name) + ": " + said));
                else
                    QVERIFY2(said.contains(refusal),
                             qPrintable(QString::fromUtf8(reader.name) + ": " + said));
            }
        }
    }
};

QTEST_MAIN(ReaderLimitsTest)
#include "ReaderLimitsTest.moc"
