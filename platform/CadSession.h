#pragma once
// The CAD session that stands in for the automation of a CAD program: one drawing, kept in memory for
// the run, and the DXF file it is saved to. The first connection of a run asks where the file goes
// ("保存CAD图形"); every ZoomAll writes the whole drawing to that file, whole or nothing, so the file
// always shows what the drawing holds. A later connection asks, as a CAD program lets its user start a
// new drawing, whether to add to the run's drawing and file or to start a new drawing file.
//
// Nothing here ends the program: a cancelled file choice is a connection that did not happen, and a
// file that cannot be written is an error text for the caller to show.

#include "platform/CadDrawing.h"
#include "platform/Prompter.h"

#include <cstddef>
#include <functional>
#include <optional>

namespace ostrel {

class CadSession {
public:
    // `openFile` shows a saved drawing in the desktop's DXF application (the program gives it; tests
    // leave it empty).
    explicit CadSession(Prompter& prompter, std::function<void(const QString& path)> openFile = {});

    // Attaches the drawing of the run. The first time, asks for the DXF file (save dialog with the
    // overwrite question). Once the run has a drawing file, asks whether to add to it ("是", the
    // default) or to start a new drawing in a file chosen in the save dialog ("否"); without a new file
    // chosen the run's drawing stays as it was. False when the user cancelled or declined: nothing is
    // connected and nothing is to be drawn.
    bool ConnectToAcad();
    bool connected() const { return !path_.isEmpty(); }

    // The model space of the drawing.
    CadDrawing& acadspace() { return drawing_; }
    const CadDrawing& acadspace() const { return drawing_; }

    // Saves the whole drawing to its file. Returns an error text, or an empty text. A save that fails
    // leaves the file as it was and takes back from the drawing what was added since the last save, so
    // that the drawing stays what its file holds; a file never saved is forgotten, and the next
    // connection asks for one again. After the first save of a drawing file it is shown in the
    // desktop's DXF application, when one is given.
    QString ZoomAll();

    const QString& filePath() const { return path_; }
    // What the status bar says after a save: the file the drawing went to.
    QString savedStatus() const;

private:
    // The save dialog with the overwrite question; the path (".dxf" added to a name without an
    // extension), or nothing when the user cancelled or declined.
    std::optional<QString> chooseFile();
    // True to add to the run's drawing, false for a new drawing file, nothing when cancelled.
    std::optional<bool> askAddToDrawing();
    void startDrawing(const QString& path);

    Prompter& prompter_;
    std::function<void(const QString&)> openFile_;
    CadDrawing drawing_;
    QString path_;
    std::size_t savedCount_ = 0; // entities the file holds
    bool saved_ = false;         // the file was written at least once
    bool shown_ = false;
};

} // namespace ostrel
