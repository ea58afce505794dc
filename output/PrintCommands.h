#pragma once
// The two print commands of the main window: the section sheet (Ptu_Click) and the over/under value
// table (Pbiao_Click). Each asks for a printer, then prints a copy at 600 dots an inch on A4 portrait,
// so label sizes and pen widths in dots are the same on every printer and in a PDF: the sheet on one
// page, the table on as many as its lines need.

#include "analysis/AnnotationOptions.h"
#include "analysis/SheetTexts.h"
#include "output/PrintDialog.h"
#include "platform/Prompter.h"
#include "state/Session.h"

#include <functional>

class QPrinter;

namespace ostrel {

struct PrintCommandView {
    std::function<void(bool busy)> setWaitCursor;
    // Runs before each document (see printCopies); empty in the program.
    std::function<void(QPrinter&, int document)> beforeDocument;
};

// The resolution every print is drawn at, dots an inch.
inline constexpr int kPrintResolution = 600;

// A4 portrait at kPrintResolution.
void preparePrinter(QPrinter& printer);

// The file a print to a file is offered under: the command's name and the section's chainage label
// (`Khao`, else the measured section's file name), in `folder`: "断面图 K12+345.000.pdf". The sheet
// and the value table of one section, and the sheets of two sections, so get files of their own.
// Characters a file name cannot hold become "_".
QString printFileProposal(const QString& folder, const QString& commandName, const QString& section);

void Ptu_Click(Session& session, const SheetTexts& texts, const AnnotationOptions& options,
               PrintDialog& dialog, Prompter& prompter, const PrintCommandView& view);
void Pbiao_Click(Session& session, const SheetTexts& texts, PrintDialog& dialog, Prompter& prompter,
                 const PrintCommandView& view);

} // namespace ostrel
