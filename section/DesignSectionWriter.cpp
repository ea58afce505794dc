/*
 * Turns the design-section editor's two grids into the lines of a design-section file and checks
 * them before saving. The lines are the header, the written outline rows, the positioning marker,
 * then the written positioning rows. A row is written only when its cell 1 is filled; unwritten
 * rows give no line and every check here skips them. designSectionLoaderRefusal runs the loader's
 * own check on exactly the lines a save would write.
 */
#include "section/DesignSectionWriter.h"

#include "section/ArcCentreCheck.h"
#include "section/DesignSectionFile.h"
#include "state/NumberBounds.h"
#include "state/TextFile.h"

#include <QDir>

namespace ostrel {

namespace {

// A column past the row's end reads as an empty cell, so a short row still yields every field.
QString cellOf(const QStringList& row, int col) {
    return col < row.size() ? row.at(col) : QString();
}

// A comma would split a field and a CR or LF would split the line, so the file would not read back
// as the grid.
bool breaksTheLine(const QString& cell) {
    return cell.contains(u',') || cell.contains(u'\r') || cell.contains(u'\n');
}

QString checkCells(const SectionGridRows& rows, const QString& gridName) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < kSectionGridColumns; ++c) {
            if (breaksTheLine(cellOf(rows[r], c)))
                return QStringLiteral("%1第%2行第%3列含有逗号或换行，不能保存：%4")
                    .arg(gridName)
                    .arg(r + 1)
                    .arg(c)
                    .arg(cellOf(rows[r], c));
        }
    }
    return {};
}

} // namespace

QStringList designSectionRowLines(const SectionGridRows& rows) {
    QStringList lines;
    for (const QStringList& row : rows) {
        // For example, a row {"1", "", "2"} gives no line at all, even though its other cells hold
        // text.
        if (cellOf(row, 1).isEmpty())
            continue;
        QString line;
        // Every field is followed by a comma, including the last: cells "1", "0", "0" with the
        // rest empty give "1,0,0," and then one comma for each remaining column.
        for (int c = 0; c < kSectionGridColumns; ++c)
            line += cellOf(row, c) + u',';
        lines << line;
    }
    return lines;
}

QStringList designSectionLines(const SectionGridRows& outline, const SectionGridRows& positioning) {
    QStringList lines;
    lines << kDesignSectionHeader;
    lines += designSectionRowLines(outline);
    lines << kPositioningMarker;
    lines += designSectionRowLines(positioning);
    return lines;
}

QString emptyDesignCellFault(const SectionGridRows& outline, const SectionGridRows& positioning) {
    // The outline is checked before the positioning grid, so an outline fault is reported first.
    for (const auto& [rows, isOutline] : {std::pair{&outline, true}, std::pair{&positioning, false}}) {
        const QStringList titles = isOutline ? outlineColumnTitles() : positioningColumnTitles();
        for (std::size_t r = 0; r < rows->size(); ++r) {
            const QStringList& cells = (*rows)[r];
            if (cellOf(cells, 1).isEmpty())
                continue; // not written
            const QString grid = isOutline ? kDesignSectionHeader : kPositioningMarker;
            // missingDesignValue gives the column of a missing value, or a negative number when
            // none is missing.
            if (const int c = missingDesignValue(cells, isOutline); c >= 0)
                return QStringLiteral("%1第%2行“%3”%4，不能保存。")
                    .arg(grid)
                    .arg(r + 1)
                    .arg(titles.value(c), missingValueFault(cells.value(c)));
            // Column 0 (序号) is not checked as a number; columns from 1 on must pass
            // numberFieldFault.
            for (int c = 1; c < kSectionGridColumns; ++c)
                if (const QString fault = numberFieldFault(cellOf(cells, c)); !fault.isEmpty())
                    return QStringLiteral("%1第%2行“%3”：%4，不能保存。")
                        .arg(grid)
                        .arg(r + 1)
                        .arg(titles.value(c), fault);
        }
    }
    return {};
}

QString arcCentreCellFault(const SectionGridRows& outline) {
    for (std::size_t r = 0; r < outline.size(); ++r) {
        const QStringList& cells = outline[r];
        if (cellOf(cells, 1).isEmpty())
            continue; // not written
        if (const QString fault = arcCentreFault(cells); !fault.isEmpty())
            return QStringLiteral("%1第%2行“%3”“%4”：%5，不能保存。")
                .arg(kDesignSectionHeader)
                .arg(r + 1)
                .arg(outlineColumnTitles().value(5), outlineColumnTitles().value(6), fault);
    }
    return {};
}

QString designSectionLoaderRefusal(const QString& path, const SectionGridRows& outline,
                                   const SectionGridRows& positioning) {
    // The result is empty when the loader would accept these lines.
    return checkedDesignSectionText(designSectionLines(outline, positioning), path).error;
}

int mostSectionGridRows(const SectionGridRows& otherGrid) {
    // The header and the marker take two lines, and the other grid's written rows take more. For
    // example, 3 written rows there leave kMostDesignSectionRows − 5 for this grid.
    return kMostDesignSectionRows - 2 - static_cast<int>(designSectionRowLines(otherGrid).size());
}

QString saveDesignSectionFile(const QString& path, const SectionGridRows& outline,
                              const SectionGridRows& positioning) {
    // Only line-breaking cells are refused here; empty values, numbers and arc centres are checked
    // by the other functions.
    for (const auto& [rows, name] :
         {std::pair{&outline, kDesignSectionHeader}, std::pair{&positioning, kPositioningMarker}}) {
        const QString error = checkCells(*rows, name);
        if (!error.isEmpty())
            return error;
    }
    return writeGbkLines(path, designSectionLines(outline, positioning));
}

} // namespace ostrel
