#pragma once
// The instrument buffer file: any text file that the instrument link window opens into its buffer
// (what a total station wrote, a file saved from the buffer before). GBK text, lines ended by CR LF,
// LF or a lone CR.
//
// Opening keeps every line that is not the empty string (a line of blanks stays) and ends each kept
// line with CR LF, so that a buffer saved (its text and one CR LF more) and opened again is the same.
// A file of more than kMostBufferLines such lines is not opened.

#include <QString>
#include <QStringList>

namespace ostrel {

// The most lines the buffer opens from a file. A conversion takes at most 50005 points, and an
// instrument's raw file holds a few records a point (station, target, observation): 250,000 lines take
// the most points with five records each. The buffer (a text box) keeps some 300 bytes a line beyond
// its text, so a file of a million short lines would take 300 MB and a quarter of a minute to show.
inline constexpr qsizetype kMostBufferLines = 250000;

struct InstrumentBufferRead {
    QString text;  // the buffer's new text
    QString error; // why the file cannot be opened; empty when it was read
    bool ok() const { return error.isEmpty(); }
};

// The buffer text of a file's lines: each line that is not empty, followed by CR LF.
QString instrumentBufferText(const QStringList& lines);

// Reads a file into buffer text. A missing, unreadable or too large file, or one of more than
// kMostBufferLines lines that are not empty, is an error naming it.
InstrumentBufferRead readInstrumentBufferFile(const QString& path);

} // namespace ostrel
