/*
 * Runs the poppler tools pdftotext and pdfinfo as child processes and parses their text output
 * with regular expressions into PdfWord and PdfInfo values. Word boxes come in points and are
 * turned into millimetres; findWord and wordsOnLineOf then work on the vector pdfWords returns.
 */
#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <algorithm>
#include <cmath>

namespace ostrel::test {

namespace {

// One inch is 25.4 mm and 72 points, so a box edge at 72 pt becomes 25.4 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;

QString run(const QString& program, const QStringList& arguments) {
    // Waits up to 30 seconds and returns whatever standard output was read; a program that fails
    // to start gives an empty string, so callers see no words or a zeroed PdfInfo.
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

std::vector<PdfWord> pdfWords(const QString& pdfPath) {
    const QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    // A page opens with <page ...>; its words follow.
    static const QRegularExpression wordPattern(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    int page = 0;
    for (auto it = wordPattern.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The "<page " alternative matches without captures; it only advances the page counter.
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        PdfWord w;
        // Words met before any page tag count as page 1.
        w.page = std::max(page, 1);
        w.xMin = m.captured(1).toDouble() * kMmPerPoint;
        w.yMin = m.captured(2).toDouble() * kMmPerPoint;
        w.xMax = m.captured(3).toDouble() * kMmPerPoint;
        w.yMax = m.captured(4).toDouble() * kMmPerPoint;
        // The text exactly as the PDF's text layer holds it: what a search in the file finds.
        w.text = QTextDocumentFragment::fromHtml(m.captured(5)).toPlainText();
        words.push_back(w);
    }
    return words;
}

QStringList wordsOnLineOf(const std::vector<PdfWord>& words, const PdfWord& first) {
    std::vector<PdfWord> line;
    for (const PdfWord& w : words)
        if (std::abs(w.yMax - first.yMax) < 0.5 && w.xMin >= first.xMin - 0.01)
            line.push_back(w);
    std::sort(line.begin(), line.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
    QStringList texts;
    for (const PdfWord& w : line)
        texts << w.text;
    return texts;
}

const PdfWord* findWord(const std::vector<PdfWord>& words, const QString& text) {
    for (const PdfWord& w : words)
        if (w.text == text)
            return &w;
    // The returned pointer points into words and stays valid only while that vector is unchanged.
    return nullptr;
}

PdfInfo pdfInfo(const QString& pdfPath) {
    const QString text = run(QStringLiteral("pdfinfo"), {pdfPath});
    PdfInfo info;
    static const QRegularExpression pages(QStringLiteral(R"(Pages:\s+(\d+))"));
    static const QRegularExpression size(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"));
    // Without a match, pages and the page size keep their zero defaults.
    if (const auto m = pages.match(text); m.hasMatch())
        info.pages = m.captured(1).toInt();
    if (const auto m = size.match(text); m.hasMatch()) {
        info.widthPt = m.captured(1).toDouble();
        info.heightPt = m.captured(2).toDouble();
    }
    return info;
}

} // namespace ostrel::test
