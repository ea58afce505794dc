#include "section/DesignSectionPositioning.h"

#include "section/DesignSectionLoader.h"
#include "state/BlankTrim.h"
#include "state/NumberText.h"

#include <cmath>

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

// DMdw with the caller's way of rounding the chainage: `roundChainage()` rounds it to whole
// centimetres, keeps it so for the caller, and gives the value the positioning rows are read at.
// Rounding it again would give the same value, so it is rounded once for all rows.
template <typename RoundChainage>
void positionOrigin(Session& session, const OriginOverride& dingwei, RoundChainage roundChainage) {
    SharedState& state = session.state;
    if (!designSectionIsLoaded(session)) {
        state.DMpian = 0;
        state.DMgao = 0;
        return;
    }
    const Table& rows = session.tables.sectionPositionRows;
    if (dingwei.Check1 == 0) {
        const int lastPositioningRow = rows.lastRow() - 1;
        const double c = lastPositioningRow >= 1 ? roundChainage() : 0.0;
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

} // namespace

void DMdw(Session& session, const OriginOverride& dingwei, Value& dg) {
    positionOrigin(session, dingwei, [&dg] {
        const QString rounded = formatPattern(dg.toNumber(), u"0.00");
        dg = rounded;
        return leadingNumber(rounded);
    });
}

double centimetreChainage(double chainage) {
    // The double nearest to the two-decimal number in both ways (a non-finite chainage is written "0.00").
    return std::isfinite(chainage) ? roundHalfAwayFromZero(chainage, 2) : 0.0;
}

void DMdw(Session& session, const OriginOverride& dingwei, double& chainage) {
    positionOrigin(session, dingwei, [&chainage] { return chainage = centimetreChainage(chainage); });
}

SectionOrigin sectionOriginAt(Session& session, const OriginOverride& dingwei, double P) {
    double rounded = P;
    DMdw(session, dingwei, rounded);
    return {rounded, session.state.DMpian.toNumber(), session.state.DMgao.toNumber(), P};
}

} // namespace ostrel
