#pragma once
// The instrument buffer file: any text file that the instrument link window opens into its buffer
// (what a total station wrote, a file saved from the buffer before). GBK text, lines ended by CR LF,
// LF or a lone CR.
//
// Opening keeps every line that is not the empty string (a line of blanks stays) and ends each kept
// line with CR LF. A file of more than kMostBufferLines such lines is not opened.
//
// Saving writes the buffer's text and one CR LF more, so that what is saved is exactly what the buffer
// shows and opening it again shows the same text. It is written in GBK, as instruments and the
// program's other files have it, wherever GBK holds the text so that it opens the same. Otherwise it is
// written in UTF-8 with a byte-order mark, which opens as the same characters: a text with a character
// GBK has no form for (opened from a Unicode file), and one whose GBK bytes would open as Unicode
// because they begin like a byte-order mark or hold zero bytes (a text opened from bytes that are no
// GBK text, as FF FE 60 opens as two private-use characters; one beginning with "锘", the GBK reading
// of a UTF-8 mark; one holding NUL characters).

#include <QByteArray>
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

// The bytes of a buffer file for the buffer's text: the text and one CR LF more, as above.
QByteArray instrumentBufferFileBytes(const QString& text);

// Reads a file into buffer text. A missing, unreadable or too large file, or one of more than
// kMostBufferLines lines that are not empty, is an error naming it.
InstrumentBufferRead readInstrumentBufferFile(const QString& path);

} // namespace ostrel
