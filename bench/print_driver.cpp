// The print to a PDF file without a window, for scripts/check-print-kill.sh: analyses and labels a
// measured section of a project folder (the sample's layout) and prints its section sheet or its value
// table to a file, as the print commands do when the user chooses "打印到文件(PDF)". Not a benchmark:
// a driver that a script can start and kill.
//
//   print_driver <program folder> <route> <design section> <measured section> sheet|table <pdf file> [copies]
//
// With copies, the page is printed that many times, each copy a document that replaces the file, as
// when the user asks the print dialog for copies of a print to a file: a script's kills then fall
// mostly while a document is written.

#include "analysis/AnnotationChoice.h"
#include "analysis/SectionAnalysis.h"
#include "analysis/SheetRedraw.h"
#include "output/PrintCommands.h"
#include "platform/ScriptedPrompter.h"
#include "route/RouteFile.h"
#include "section/DesignSectionLoader.h"
#include "section/ScaleSetting.h"

#include <QGuiApplication>
#include <QMarginsF>
#include <QPrinter>

#include <algorithm>
#include <cstdio>

namespace {

// The choice a user makes in the print dialog: print to this file, one copy.
class FileDialog : public ostrel::PrintDialog {
public:
    FileDialog(QString path, int copies) : path_(std::move(path)), copies_(copies) {}
    bool choosePrinter(QPrinter& printer, const QString&) override {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path_);
        printer.setCopyCount(copies_);
        return true;
    }

private:
    QString path_;
    int copies_;
};

QString argument(char** argv, int i) {
    return QString::fromLocal8Bit(argv[i]);
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 7 && argc != 8) {
        std::fprintf(stderr,
                     "usage: print_driver <program folder> <route> <design section> <measured section> "
                     "sheet|table <pdf file> [copies]\n");
        return 2;
    }
    ostrel::Session session;
    session.tables.sizeStartTables();
    ostrel::SharedState& s = session.state;
    s.FilePosition = argument(argv, 1);
    s.XLming = argument(argv, 2);
    s.DMming = argument(argv, 3);
    s.shujuF = argument(argv, 4);
    ostrel::ScriptedPrompter prompter;
    ostrel::AnnotationOptions options;
    if (!ostrel::LoadRouteParameters(session).loaded() ||
        ostrel::LoadDesignSection(session, prompter, ostrel::ScaleSetting{}, {}) !=
            ostrel::DesignSectionLoad::Loaded ||
        !ostrel::fenxiFun(session, prompter, {}, {}).analysed()) {
        for (const QString& text : prompter.messageTexts())
            std::fprintf(stderr, "%s\n", qPrintable(text));
        return 1;
    }
    ostrel::BIAO_Click(session, options, {});
    ostrel::huituValues(session);

    ostrel::SheetTexts texts;
    texts.Text10 = QStringLiteral("测量:");
    texts.Text11 = QStringLiteral("工程名称:") + s.XLming.toText();
    FileDialog dialog(argument(argv, 6), argc == 8 ? std::max(1, argument(argv, 7).toInt()) : 1);
    if (argument(argv, 5) == QStringLiteral("table"))
        ostrel::Pbiao_Click(session, texts, dialog, prompter, {});
    else
        ostrel::Ptu_Click(session, texts, options, dialog, prompter, {});
    for (const QString& text : prompter.messageTexts())
        std::fprintf(stderr, "%s\n", qPrintable(text));
    return prompter.messages.empty() ? 0 : 1;
}
