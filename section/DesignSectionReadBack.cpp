#include "section/DesignSectionReadBack.h"

#include "section/DesignSectionFile.h"
#include "state/SavedCellText.h"

namespace ostrel {

namespace {

// Why the cell at `column` of a saved row would not read back as typed; empty when it would. The
// first marker ends the outline: in the outline's 序号 it would cut it there (the positioning rows
// after the marker are numbered anew when read, whatever their 序号).
QString cellFault(const QString& text, int column, bool outline) {
    if (QString fault = cellTextReadBackFault(text); !fault.isEmpty())
        return fault;
    // The reader takes any field beginning with "END" for the marker.
    if (text.startsWith(QStringLiteral("END")))
        return QStringLiteral("“%1”以END开头，读入时会被读成“%2”").arg(text, kPositioningMarker);
    if (outline && column == 0 && text.trimmed() == kPositioningMarker)
        return QStringLiteral("“%1”是设计断面文件的标题行，读入时会在此结束断面轮廓").arg(text);
    return {};
}

QString gridFault(const SectionGridRows& rows, bool outline) {
    const QString caption = outline ? kDesignSectionHeader : kPositioningMarker;
    const QStringList titles = outline ? outlineColumnTitles() : positioningColumnTitles();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const QStringList& cells = rows[r];
        if (cells.value(1).isEmpty())
            continue; // not written
        for (int c = 0; c < kSectionGridColumns && c < cells.size(); ++c) {
            if (const QString fault = cellFault(cells[c], c, outline); !fault.isEmpty())
                return QStringLiteral("%1第%2行第%3列“%4”：%5，不能保存。")
                    .arg(caption)
                    .arg(r + 1)
                    .arg(c + 1)
                    .arg(titles.value(c), fault);
        }
    }
    return {};
}

} // namespace

QString designSectionReadBackFault(const SectionGridRows& outline, const SectionGridRows& positioning) {
    if (QString fault = gridFault(outline, true); !fault.isEmpty())
        return fault;
    return gridFault(positioning, false);
}

} // namespace ostrel
