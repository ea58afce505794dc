// The values of an analysis (the chainage label it formed, the net over/under area, measured area,
// largest over- and under-excavation) in every output, through the main window on the bundled sample:
// a section is analysed, its design section is then removed from the project and another section
// selected. The design section cannot be read again: refused under its own name, the sheet loses its
// outline and the commands that save or export it refuse, naming it; the prints, made here without
// their command's checks, show the sheet as it stands. No output shows a value of the section
// analysed before next to the section now selected.
//
// Each output is read back as a reader of it sees it: the prints from their PDF (poppler), the
// workbook with openpyxl, the CAD drawing with ezdxf, the graph data file as GBK lines, the screen's
// sheet and value table from what their paint handlers draw.

#include "SampleProject.h"

#include "../analysis/RecordingPaintDevice.h"
#include "../output/DxfReadBack.h"
#include "../output/PdfPrintDialog.h"
#include "../output/PdfText.h"
#include "../output/WorkbookCells.h"

#include "app/CadCommands.h"
#include "app/MainCommands.h"
#include "app/MainWindow.h"
#include "app/SheetView.h"
#include "platform/ScriptedPrompter.h"
#include "state/Session.h"
#include "state/TextFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTest>

#include <functional>

using namespace ostrel;

namespace {

// An output of the sheet as the window makes it, read back as a list of its texts. `folder` takes
// the output's files; `run` counts the outputs of this kind made in the window before (from 0).
struct OutputRun {
    form1& window;
    ScriptedPrompter& prompter;
    QString folder;
    int run = 0;
};
using OutputTexts = std::function<QStringList(OutputRun&)>;

QStringList wordsOf(const std::vector<test::PdfWord>& words) {
    QStringList texts;
    for (const test::PdfWord& w : words)
        texts << w.text;
    return texts;
}

QStringList printedValueTable(OutputRun& o) {
    test::PdfPrintDialog dialog(o.folder);
    Pbiao_Click(o.window.session(), o.window.titleBlock, dialog, o.prompter, dialog.view());
    return wordsOf(test::pdfWords(dialog.documentPath(1)));
}

QStringList printedSheet(OutputRun& o) {
    test::PdfPrintDialog dialog(o.folder);
    Ptu_Click(o.window.session(), o.window.titleBlock, o.window.annotationOptions, dialog, o.prompter,
              dialog.view());
    return wordsOf(test::pdfWords(dialog.documentPath(1)));
}

QStringList workbook(OutputRun& o) {
    const QString path = QDir(o.folder).filePath(QStringLiteral("table.xlsx"));
    o.prompter.saveAnswers.push_back(path);
    o.window.commands->ToolbarH_ButtonClick(13);
    QString error;
    const QJsonObject book = test::readWorkbookCells(path, &error);
    QStringList texts;
    if (!error.isEmpty())
        return {error};
    const QJsonObject cells = book[QStringLiteral("cells")].toObject();
    for (auto it = cells.begin(); it != cells.end(); ++it)
        texts << it.value().toArray().at(0).toVariant().toString();
    return texts;
}

QStringList cadSheet(OutputRun& o) {
    const QString path = QDir(o.folder).filePath(QStringLiteral("sheet.dxf"));
    cadCommands(o.window).showDrawing = [](const QString&) {};
    if (o.run > 0)
        o.prompter.messageAnswers.push_back(MessageAnswer::No); // a new drawing, in the file chosen next
    o.prompter.saveAnswers.push_back(path);
    o.window.commands->ToolbarH_ButtonClick(10);
    const test::DxfReadBack dxf = test::readDxfBack(path);
    if (!dxf.ok)
        return {dxf.error};
    QStringList texts;
    for (const QJsonValue& entity : dxf.entities)
        texts << entity.toObject()[QStringLiteral("text")].toString();
    return texts;
}

// The graph data file as the texts of the sheet it opens to, built from its header (field 1 the
// chainage label) and the cells of its "str" row (column 1 net area, 2 measured area, 3 largest over-,
// 5 largest under-excavation).
QStringList graphDataFile(OutputRun& o) {
    const QString path = QDir(o.folder).filePath(QStringLiteral("sheet.krv"));
    o.prompter.saveAnswers.push_back(path);
    o.window.commands->menuItem(QStringLiteral("shuju"))->trigger();
    const QStringList lines = readTextLines(path).lines;
    if (lines.isEmpty())
        return {QStringLiteral("nothing read from ") + path};
    const QStringList header = lines[0].split(u',');
    for (const QString& line : lines) {
        const QStringList f = line.split(u',');
        if (header.size() > 1 && f.size() > 5 && f[0] == QStringLiteral("str"))
            return {QStringLiteral("断面桩号:") + header[1], QStringLiteral("超欠(+/-)挖:") + f[1].trimmed(),
                    QStringLiteral("测量面积:") + f[2].trimmed(),
                    QStringLiteral("最大超挖:") + f[3].trimmed(),
                    QStringLiteral("最大欠挖:") + f[5].trimmed()};
    }
    return {QStringLiteral("no str row in ") + path};
}

QStringList painted(SheetView* view) {
    test::RecordingPaintDevice device(view->width(), view->height());
    view->render(&device);
    QStringList texts;
    for (const test::RecordedText& t : device.texts())
        texts << t.text;
    return texts;
}

QStringList screenSheet(OutputRun& o) {
    return painted(o.window.Picture1);
}

QStringList screenValueTable(OutputRun& o) {
    return painted(o.window.Picture3);
}

// The value that follows `caption` in the first text beginning with it, without its unit; "(none)"
// when no text begins with the caption.
QString valueAfter(const QStringList& texts, const QString& caption) {
    for (const QString& text : texts) {
        if (!text.startsWith(caption))
            continue;
        QString value = text.mid(caption.size());
        for (const QString& unit : {QStringLiteral("平方米"), QStringLiteral("米")})
            if (value.endsWith(unit)) {
                value.chop(unit.size());
                break;
            }
        return value;
    }
    return QStringLiteral("(none)");
}

// The values of an analysis that an output shows: the chainage label the analysis formed (Khao), the
// net over/under area, the measured area, the largest over- and under-excavation (str1, str2, str3,
// str5).
QStringList shownAnalysisValues(const QStringList& texts) {
    return {valueAfter(texts, QStringLiteral("断面桩号:")), valueAfter(texts, QStringLiteral("超欠(+/-)挖:")),
            valueAfter(texts, QStringLiteral("测量面积:")), valueAfter(texts, QStringLiteral("最大超挖:")),
            valueAfter(texts, QStringLiteral("最大欠挖:"))};
}

} // namespace

Q_DECLARE_METATYPE(OutputTexts)

class SummaryValuesTest : public QObject {
    Q_OBJECT

private slots:
    void aSectionSelectedAfterAnAnalysisShowsNoValueOfIt_data() {
        QTest::addColumn<OutputTexts>("output");
        QTest::addColumn<bool>("designSectionGone");
        const std::pair<const char*, OutputTexts> outputs[] = {
            {"printed value table", printedValueTable},
            {"printed sheet", printedSheet},
            {"workbook", workbook},
            {"CAD sheet", cadSheet},
            {"graph data file", graphDataFile},
            {"screen sheet", screenSheet},
            {"screen value table", screenValueTable},
        };
        for (const auto& [name, output] : outputs) {
            QTest::addRow("%s, sheet redrawn", name) << output << false;
            QTest::addRow("%s, design section gone", name) << output << true;
        }
    }

    void aSectionSelectedAfterAnAnalysisShowsNoValueOfIt() {
        QFETCH(OutputTexts, output);
        QFETCH(bool, designSectionGone);
        SampleProject project;
        QVERIFY(project.copy());
        Session session;
        ScriptedPrompter prompter;
        form1 window(session, prompter);
        QVERIFY(showSample(window, project, QSize(1200, 900)));
        selectSampleSection(window, QStringLiteral("K12+345.000"));
        analyse(window);
        QCOMPARE(prompter.messageTexts(), QStringList());

        // The analysed section: the output shows its values.
        const SharedState& s = session.state;
        const QStringList analysed = {s.Khao.toText(), s.str1.toText(), s.str2.toText(), s.str3.toText(),
                                      s.str5.toText()};
        QVERIFY(!analysed.contains(QString()));
        QDir(project.path()).mkdir(QStringLiteral("first"));
        OutputRun first{window, prompter, project.filePath(QStringLiteral("first")), 0};
        QCOMPARE(shownAnalysisValues(output(first)), analysed);

        // Another section is selected and located: drawn with its design section, or, when that is
        // gone from the project, not drawn at all.
        if (designSectionGone)
            QVERIFY(QFile::remove(project.filePath(QStringLiteral("线路参数/马蹄形断面.she"))));
        clickNode(window, QStringLiteral("duanmianK12+850.000"));
        // Gone, it says so once.
        QCOMPARE(prompter.messages.size(), size_t(designSectionGone ? 1 : 0));
        QVERIFY(!session.tables.holdsAnalysis());

        QDir(project.path()).mkdir(QStringLiteral("second"));
        OutputRun second{window, prompter, project.filePath(QStringLiteral("second")), 1};
        const QStringList shown = shownAnalysisValues(output(second));
        if (!designSectionGone) {
            QCOMPARE(shown, QStringList(analysed.size(), QString()));
            return;
        }
        // Shown empty, or not made at all.
        for (const QString& value : shown)
            QVERIFY2(value.isEmpty() || value == QStringLiteral("(none)"), qPrintable(shown.join(u'|')));
    }
};

QTEST_MAIN(SummaryValuesTest)
#include "SummaryValuesTest.moc"
