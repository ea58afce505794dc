#pragma once
// Connects the main window's command "CAD图形" (toolbar button 10) to the sheet's CAD drawing, and the
// forward window's 展点到CAD to the point plot. Each has its CAD session for the run: the sheet's drawing
// and the point plot's drawing, apart from each other. After every export the main window's status
// bar names the file the drawing went to; the first save of a drawing file shows it in the desktop's
// application for DXF.

#include "platform/CadSession.h"

#include <QObject>

#include <functional>

namespace ostrel {

class form1;
class zhengsuan;

class CadCommands : public QObject {
    Q_OBJECT
public:
    explicit CadCommands(form1& window);

    // How a saved drawing is shown: the desktop's application for DXF. Tests replace it.
    std::function<void(const QString& path)> showDrawing;

    // 保存 → CAD图形: the sheet into the sheet's drawing.
    void CAD_Click();
    // 展点到CAD of a forward window: the point-plot dialog over it, plotting into the point plot's drawing.
    void showPointPlot(zhengsuan& forward);

    CadSession& sheetDrawing() { return sheet_; }
    CadSession& pointPlotDrawing() { return pointPlot_; }

private:
    void showStatus(const QString& text);

    form1& window_;
    CadSession sheet_;
    CadSession pointPlot_;
};

// The window's CAD commands, made on first use.
CadCommands& cadCommands(form1& window);

void installCadCommands(form1& window);

// Opens the point-plot dialog over a forward window; every plot of the run goes into one drawing of
// its own, apart from the main window's.
std::function<void(zhengsuan&)> pointPlotOpener(form1& window);

} // namespace ostrel
