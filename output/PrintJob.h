#pragma once
// A print run of documents: each copy is a document of its own, drawn anew, unless the printer makes
// the copies itself, in which case one document is sent with the copy count. A document is one page,
// or several where its painter starts further pages (startNextPage).

#include <QString>

#include <functional>
#include <stdexcept>

class QPainter;
class QPrinter;

namespace ostrel {

struct PrintRun {
    int documentsEnded = 0; // documents finished and handed to the printer
    bool aborted = false;   // a fault stopped the document under way, which was cancelled
    QString fault;          // what went wrong; empty when every document was finished
};

using PagePainter = std::function<void(QPainter&)>;

// A fault of the printer while a document is drawn, with the words the user is told.
class PrintFault : public std::runtime_error {
public:
    explicit PrintFault(const QString& message);
    const QString& message() const { return message_; }

private:
    QString message_;
};

// Ends the page the painter has drawn on its printer and starts the next page of the same document.
// Throws PrintFault when the printer cannot (or the painter paints on no printer).
void startNextPage(QPainter& painter);

// Prints `copies` copies (at least one) of the document that paintPage draws. beforeDocument, when set,
// runs before each document with its number from 1 (a test points a PDF printer at a new file
// there). A fault while a page is drawn aborts that document (the printer discards it) and ends the
// run; documents already finished stay printed. A document printed to a file replaces that file
// only when it is whole (PrintToFile.h); else the old file stays and the fault says why.
PrintRun printCopies(QPrinter& printer, int copies, const PagePainter& paintPage,
                     const std::function<void(int document)>& beforeDocument = {});

} // namespace ostrel
