#pragma once
// A print to a file (the PDF of "打印到文件(PDF)") written whole or not at all, as every other save.
//
// The printer writes each document into a temporary file beside the chosen one (named like the other
// saves' temporaries, ".ostrel-XXXXXX", and cleared the same way when a kill leaves one); the document
// is moved over the chosen file only when it has been written completely and flushed to the disk. A
// printer that fails part-way (a full disk, a file size limit, no right to write) leaves the old file
// as it was, and the message says why in the program's words ("磁盘已满").

#include <QString>

class QPrinter;

namespace ostrel {

// One document of a printer, while it is printed. For a printer that prints to a file, the output is
// pointed at a temporary file beside that file for as long as this lives; the printer gets its own
// file name back at the end. A printer that prints to no file is left alone and nothing is checked.
class PrintFileOutput {
public:
    explicit PrintFileOutput(QPrinter& printer);
    ~PrintFileOutput();
    PrintFileOutput(const PrintFileOutput&) = delete;
    PrintFileOutput& operator=(const PrintFileOutput&) = delete;

    // Why the document cannot be printed into the file (the temporary file cannot be made there);
    // empty when it can, or when the printer prints to no file.
    const QString& error() const { return error_; }

    // After the document has ended: checks that the temporary file holds a whole PDF and moves it over
    // the chosen file. Returns the error text naming the chosen file, or an empty text. Without commit()
    // the temporary file is removed and the chosen file stays untouched.
    QString commit();

private:
    QPrinter& printer_;
    QString target_;    // the file the user chose; empty when the printer prints to no file
    QString temporary_; // where the printer writes meanwhile; empty once moved or removed
    QString error_;
};

// Whether `bytes` are a whole PDF as Qt's printer writes one: they end with the end-of-file line after
// the offset of the cross-reference table, and that table stands at that offset. A file cut at any
// byte, or missing a stretch of bytes before its table, fails this.
bool isWholePdf(const QByteArray& bytes);

} // namespace ostrel
