#pragma once
// A print run of one-page documents: each copy is a document of its own, drawn anew, unless the
// printer makes the copies itself, in which case one document is sent with the copy count.

#include <QString>

#include <functional>

class QPainter;
class QPrinter;

namespace ostrel {

struct PrintRun {
    int documentsEnded = 0; // documents finished and handed to the printer
    bool aborted = false;   // a fault stopped the document under way, which was cancelled
    QString fault;          // what went wrong; empty when every document was finished
};

using PagePainter = std::function<void(QPainter&)>;

// Prints `copies` copies (at least one) of the page that paintPage draws. beforeDocument, when set,
// runs before each document with its number from 1 (a test points a PDF printer at a new file
// there). A fault while a page is drawn aborts that document (the printer discards it) and ends the
// run; documents already finished stay printed. A document printed to a file replaces that file
// only when it is whole (PrintToFile.h); else the old file stays and the fault says why.
PrintRun printCopies(QPrinter& printer, int copies, const PagePainter& paintPage,
                     const std::function<void(int document)>& beforeDocument = {});

} // namespace ostrel
