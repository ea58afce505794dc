#pragma once
// Reads a PDF back with the poppler tools, independently of Qt: the words of its text layer with
// their boxes in millimetres (pdftotext -bbox), and its page count and page size (pdfinfo).

#include <QString>
#include <QStringList>

#include <vector>

namespace ostrel::test {

struct PdfWord {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0; // millimetres from the page's top-left corner
    int page = 1;                                  // the page it stands on, from 1
};

// The words of every page, page by page.
std::vector<PdfWord> pdfWords(const QString& pdfPath);
// The words of a line of text beginning at the word `first` (same baseline, left to right).
QStringList wordsOnLineOf(const std::vector<PdfWord>& words, const PdfWord& first);
// The first word equal to text; nullptr when none is.
const PdfWord* findWord(const std::vector<PdfWord>& words, const QString& text);

struct PdfInfo {
    int pages = 0;
    double widthPt = 0, heightPt = 0;
};
PdfInfo pdfInfo(const QString& pdfPath);

} // namespace ostrel::test
