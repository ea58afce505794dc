/*
 * Carries the annotation dialog's choice into the sheet. The dialog's load and OK set the hidden
 * texts Label1 and Label2, and BIAO_Click reads them back, through labelInterval for the interval.
 * From them it rebuilds shownAnnotations out of annotationList and sets JG and DC.
 */
#include "analysis/AnnotationChoice.h"

#include "state/NumberText.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {

constexpr int kFirstInterval = 1;
constexpr int kLastInterval = 6;
constexpr int kAlongNormal = 7;
constexpr int kHorizontal = 8;

void copyCells(const Table& from, int fromRow, Table& to, int toRow, int lastColumn) {
    for (int column = 0; column <= lastColumn; ++column)
        to.at(toRow, column) = from.at(fromRow, column);
}

} // namespace

void loadAnnotationDialog(AnnotationOptions& options) {
    options.selectedInterval = kFirstInterval;
    options.Label1 = QStringLiteral("1");
    options.selectedStyle = kAlongNormal;
    options.Label2 = QStringLiteral("7");
    options.Option9 = false;
}

void takeAnnotationChoice(AnnotationOptions& options) {
    // An interval outside 1..6, or a style other than 7 or 8, leaves the earlier label text in
    // place.
    if (options.selectedInterval >= kFirstInterval && options.selectedInterval <= kLastInterval)
        options.Label1 = QString::number(options.selectedInterval);
    if (options.selectedStyle == kAlongNormal)
        options.Label2 = QStringLiteral("7");
    if (options.selectedStyle == kHorizontal)
        options.Label2 = QStringLiteral("8");
}

int labelInterval(const AnnotationOptions& options) {
    // Example: "3.7" gives 3, "9" gives 6 and "0" gives 1.
    const double read = wholeFloor(leadingNumber(options.Label1));
    return static_cast<int>(std::clamp(read, double(kFirstInterval), double(kLastInterval)));
}

void rebuildShownAnnotations(Session& session, const AnnotationOptions& options) {
    const Table& annotationList = session.tables.annotationList;
    Table& shown = session.tables.shownAnnotations;
    shown.redim(annotationList.lastRow(), 10);
    // Each point takes two rows. With interval 2, n runs 1, 5, 9 and the shown list holds points
    // 1, 3 and 5 in rows 1..6.
    const int step = 2 * labelInterval(options);
    int m = 1;
    // The bound n + 1 ≤ lastRow keeps the line row of every copied pair inside annotationList.
    for (int n = 1; n + 1 <= annotationList.lastRow(); n += step) {
        copyCells(annotationList, n, shown, m, 3);
        shown.at(m, 4) = (n + 1) / 2;
        copyCells(annotationList, n + 1, shown, m + 1, 5);
        m += 2;
        if (annotationList.at(n, 0).isEmpty())
            break;
    }
}

void BIAO_Click(Session& session, AnnotationOptions& options, const AnnotationCommandView& view) {
    // Each view callback may be empty and is then skipped. The dialog runs before the rebuild, so
    // the rebuild sees the labels that its OK set.
    if (view.showSheetPane)
        view.showSheetPane();
    if (view.showDialog)
        view.showDialog(options);
    rebuildShownAnnotations(session, options);
    session.state.JG = labelInterval(options);
    session.state.DC = leadingNumber(options.Label2);
    if (view.huitu)
        view.huitu();
}

} // namespace ostrel
