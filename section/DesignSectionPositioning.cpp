#include "section/DesignSectionPositioning.h"

#include "section/DesignSectionLoader.h"
#include "state/BlankTrim.h"
#include "state/NumberText.h"

namespace ostrel {

namespace {

// One positioning row: from K1 to K2 the origin moves linearly from (offset1, height1) to
// (offset2, height2).
struct PositioningRow {
    double K1, offset1, height1, K2, offset2, height2;
};

PositioningRow positioningRow(const Table& rows, int m) {
    return {rows.at(m, 1).toNumber(), rows.at(m, 2).toNumber(), rows.at(m, 3).toNumber(),
            rows.at(m, 4).toNumber(), rows.at(m, 5).toNumber(), rows.at(m, 6).toNumber()};
}

// Linear interpolation at c within K1 <= c <= K2; a row with K1 = K2 gives its start values. A row
// whose offset does not change keeps that offset exactly: an origin on the centre line must stay at
// 0, since the sign of the offset chooses the left, centre or right design elevation under it (a
// tiny stand-in for a zero change would put it on the right edge, millimetres off).
void interpolate(SharedState& state, const PositioningRow& row, double c) {
    const double length = row.K2 - row.K1;
    if (length == 0.0) {
        state.DMpian = row.offset1;
        state.DMgao = row.height1;
        return;
    }
    const double dOffset = row.offset2 - row.offset1;
    const double dHeight = row.height2 - row.height1;
    state.DMpian = row.offset1 + dOffset / length * (c - row.K1);
    state.DMgao = row.height1 + dHeight / length * (c - row.K1);
}

} // namespace

void DMdw(Session& session, const OriginOverride& dingwei, Value& dg) {
    SharedState& state = session.state;
    if (!designSectionIsLoaded(session)) {
        state.DMpian = 0;
        state.DMgao = 0;
        return;
    }
    const Table& rows = session.tables.sectionPositionRows;
    if (dingwei.Check1 == 0) {
        const int lastPositioningRow = rows.lastRow() - 1;
        // The chainage in whole centimetres, as text (dg keeps it so); rounding it again would give
        // the same text, so it is rounded once for all rows.
        double c = 0.0;
        if (lastPositioningRow >= 1) {
            const QString rounded = formatPattern(dg.toNumber(), u"0.00");
            dg = rounded;
            c = leadingNumber(rounded);
        }
        for (int m = 1; m <= lastPositioningRow; ++m) {
            const PositioningRow row = positioningRow(rows, m);
            if (row.K1 <= c && c <= row.K2) {
                interpolate(state, row, c);
                continue;
            }
            const PositioningRow first = positioningRow(rows, 1);
            if (c < first.K1) {
                state.DMpian = first.offset1;
                state.DMgao = first.height1;
            }
            const PositioningRow lastRow = positioningRow(rows, lastPositioningRow);
            if (c > lastRow.K2) {
                state.DMpian = lastRow.offset2;
                state.DMgao = lastRow.height2;
            }
        }
    }
    if (dingwei.Check1 == 1) {
        state.DMpian = leadingNumber(trimBlanks(dingwei.Text4));
        state.DMgao = leadingNumber(trimBlanks(dingwei.Text5));
    }
}

} // namespace ostrel
