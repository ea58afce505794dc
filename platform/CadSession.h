#pragma once
// The CAD session that stands in for the automation of a CAD program: one drawing, kept in memory for
// the run, and the DXF file it is saved to. The first connection of a run asks where the file goes
// ("保存CAD图形"); every ZoomAll writes the whole drawing to that file, whole or nothing, so the file
// always shows what the drawing holds. A second export in the same run adds to the same drawing and
// file, as the entities of a running CAD program stay in its open drawing.
//
// Nothing here ends the program: a cancelled file choice is a connection that did not happen, and a
// file that cannot be written is an error text for the caller to show.

#include "platform/CadDrawing.h"
#include "platform/Prompter.h"

#include <functional>

namespace ostrel {

class CadSession {
public:
    // `openFile` shows a saved drawing in the desktop's DXF application (the program gives it; tests
    // leave it empty).
    explicit CadSession(Prompter& prompter, std::function<void(const QString& path)> openFile = {});

    // Attaches the drawing of the run. The first time, asks for the DXF file (save dialog with the
    // overwrite question); false when the user cancelled or declined, and nothing is connected.
    bool ConnectToAcad();
    bool connected() const { return !path_.isEmpty(); }

    // The model space of the drawing.
    CadDrawing& acadspace() { return drawing_; }
    const CadDrawing& acadspace() const { return drawing_; }

    // Saves the whole drawing to its file. Returns an error text, or an empty text. After the first
    // save of the run the file is shown in the desktop's DXF application, when one is given.
    QString ZoomAll();

    const QString& filePath() const { return path_; }

private:
    Prompter& prompter_;
    std::function<void(const QString&)> openFile_;
    CadDrawing drawing_;
    QString path_;
    bool shown_ = false;
};

} // namespace ostrel
