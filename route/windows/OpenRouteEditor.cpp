#include "route/windows/OpenRouteEditor.h"

#include "route/RouteNames.h"

#include <QLineEdit>

#include <algorithm>

namespace ostrel {

namespace {

// The rows into grid rows 1.., at least one data row. Only the cells that hold text are written: a
// cell never written reads as empty.
void fillGrid(FlexGrid& grid, const GridTexts& rows) {
    grid.setRows(1); // the grid's earlier rows go, texts and all
    grid.setRows(std::max<int>(static_cast<int>(rows.size()), 1) + 1);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const QStringList& cells = rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < std::min<int>(grid.Cols(), static_cast<int>(cells.size())); ++c) {
            if (!cells.at(c).isEmpty())
                grid.setTextMatrix(r + 1, c, cells.at(c));
        }
    }
    if (rows.empty())
        grid.setTextMatrix(1, 0, QStringLiteral("1"));
}

} // namespace

void fillRouteEditor(XLcanshu& editor, const RouteEditorRows& rows) {
    if (rows.method == intersectionMethodTitle()) {
        editor.TextJiao->setText(rows.startValues.value(0));
        fillGrid(*editor.GridJiao, rows.horizontal);
    } else if (rows.method == elementMethodTitle()) {
        editor.TextJi->setText(rows.startValues.value(0));
        editor.TextA->setText(rows.startValues.value(1));
        editor.TextX->setText(rows.startValues.value(2));
        editor.TextY->setText(rows.startValues.value(3));
        fillGrid(*editor.GridJi, rows.horizontal);
    }
    if (rows.vertical)
        fillGrid(*editor.GridShu, *rows.vertical);
    if (rows.superelevation)
        fillGrid(*editor.GridCho, *rows.superelevation);
}

void openRouteEditor(Session& session, Prompter& prompter, QWidget* parent,
                     const std::function<void(XLcanshu&)>& prepare) {
    if (session.state.XLming.isEmpty())
        return;
    const RouteEditorRead read = readRouteForEditor(session);
    if (!read.rows) {
        prompter.inform(read.error, QStringLiteral("线路参数"), MessageIcon::Exclamation);
        return;
    }
    // Stored before the editor loads: its load chooses the visible frame by it. A route without
    // method keeps the earlier value.
    if (!read.rows->method.isEmpty())
        session.state.Fangfa = read.rows->method;
    XLcanshu editor(session, prompter, parent);
    fillRouteEditor(editor, *read.rows);
    if (prepare)
        prepare(editor);
    editor.exec();
}

} // namespace ostrel
