#pragma once
// The instrument buffer file: any text file that the instrument link window opens into its buffer
// (what a total station wrote, a file saved from the buffer before). GBK text, lines ended by CR LF,
// LF or a lone CR.
//
// Opening keeps every line that is not the empty string (a line of blanks stays) and ends each kept
// line with CR LF, so that a buffer saved (its text and one CR LF more) and opened again is the same.

#include <QString>
#include <QStringList>

namespace ostrel {

struct InstrumentBufferRead {
    QString text;  // the buffer's new text
    QString error; // why the file cannot be opened; empty when it was read
    bool ok() const { return error.isEmpty(); }
};

// The buffer text of a file's lines: each line that is not empty, followed by CR LF.
QString instrumentBufferText(const QStringList& lines);

// Reads a file into buffer text. A missing, unreadable or too large file is an error naming it.
InstrumentBufferRead readInstrumentBufferFile(const QString& path);

} // namespace ostrel
