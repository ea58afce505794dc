#include "section/DesignSectionPositioning.h"

#include "section/DesignSectionLoader.h"
#include "section/SectionNaming.h"
#include "state/BlankTrim.h"
#include "state/NumberText.h"

#include <cmath>
#include <optional>

namespace ostrel {

namespace {

using Status = SectionPlacement::Status;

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
void interpolate(SectionPlacement& placement, const PositioningRow& row, double c) {
    const double length = row.K2 - row.K1;
    if (length == 0.0) {
        placement.DMpian = row.offset1;
        placement.DMgao = row.height1;
        return;
    }
    placement.DMpian = row.offset1 + (row.offset2 - row.offset1) / length * (c - row.K1);
    placement.DMgao = row.height1 + (row.height2 - row.height1) / length * (c - row.K1);
}

QString chainageText(double chainage) {
    return measuredSectionName(chainage, kMetresToMillimetre);
}

// The rows bounding a chainage c that no row covers, inside the rows' range: the row that ends last
// before it and the row that starts first after it (both exist: c lies past the first row's start
// and before the last row's end).
QString gapRowsText(const Table& rows, int lastRow, double c) {
    std::optional<int> before, after;
    for (int m = 1; m <= lastRow; ++m) {
        const PositioningRow row = positioningRow(rows, m);
        if (row.K2 < c && (!before || row.K2 >= positioningRow(rows, *before).K2))
            before = m;
        if (row.K1 > c && (!after || row.K1 < positioningRow(rows, *after).K1))
            after = m;
    }
    if (!before || !after)
        return {};
    return QStringLiteral("定位行%1止于%2，定位行%3起于%4")
        .arg(*before)
        .arg(chainageText(positioningRow(rows, *before).K2))
        .arg(*after)
        .arg(chainageText(positioningRow(rows, *after).K1));
}

// The origin at the centimetre chainage c from the positioning rows 1 to lastRow (at least one).
void placeByRows(SectionPlacement& placement, const QString& section, const Table& rows, int lastRow,
                 double c) {
    bool covered = false;
    for (int m = 1; m <= lastRow; ++m) {
        const PositioningRow row = positioningRow(rows, m);
        if (row.K1 <= c && c <= row.K2) {
            interpolate(placement, row, c); // the last row that covers c stands
            covered = true;
        }
    }
    if (covered)
        return;
    const PositioningRow first = positioningRow(rows, 1);
    const PositioningRow last = positioningRow(rows, lastRow);
    if (c < first.K1) {
        placement.DMpian = first.offset1;
        placement.DMgao = first.height1;
    } else if (c > last.K2) {
        placement.DMpian = last.offset2;
        placement.DMgao = last.height2;
    } else {
        placement.status = Status::OutsideRows;
        placement.gapRows = gapRowsText(rows, lastRow, c);
        placement.refusal =
            QStringLiteral("%1不在任何定位行内%2（设计断面“%3”）")
                .arg(chainageText(c), placement.gapRows.isEmpty() ? QString() : u'：' + placement.gapRows,
                     section);
    }
}

// The refusal of a section without positioning rows.
QString noPositioningRowText(const QString& section) {
    return QStringLiteral(
               "设计断面“%1”没有定位行（“断面定位参数”之下没有一行数据），断面原点在线路上的位置无从确定。"
               "请用“编辑断面参数”填写断面定位参数")
        .arg(section);
}

} // namespace

QString pointNotPlacedText(const SectionPlacement& placement, qsizetype line, const QString& number) {
    if (placement.status != Status::OutsideRows)
        return placement.refusal;
    const QString named = number.isEmpty() ? QString() : QStringLiteral("“%1”").arg(number);
    return QStringLiteral("第%1行的测点%2：%3").arg(line).arg(named, placement.refusal);
}

void PointsOutsideRows::add(qsizetype line, const QString& number, const SectionPlacement& placement) {
    const QString named = number.isEmpty() ? QString() : QStringLiteral("“%1”").arg(number);
    const int before = points_.count();
    points_.add(QStringLiteral("第%1行的测点%2（%3）").arg(line).arg(named, chainageText(placement.P)));
    const bool pointNamed = points_.named().size() > static_cast<size_t>(before);
    if (pointNamed && !placement.gapRows.isEmpty() && !gaps_.contains(placement.gapRows))
        gaps_.append(placement.gapRows);
}

QString PointsOutsideRows::text(const QString& section) const {
    const std::vector<QString>& named = points_.named();
    return QStringLiteral("%1个测点不在设计断面“%2”的任何定位行内：%3%4（%5）")
        .arg(points_.count())
        .arg(section, QStringList(named.begin(), named.end()).join(u'、'),
             points_.more() ? QStringLiteral("等") : QString(), gaps_.join(u'；'));
}

double centimetreChainage(double chainage) {
    // The double nearest to the two-decimal number in both ways (a non-finite chainage is written "0.00").
    return std::isfinite(chainage) ? roundHalfAwayFromZero(chainage, 2) : 0.0;
}

SectionPlacement DMdw(Session& session, const OriginOverride& dingwei, double chainage) {
    SectionPlacement placement;
    placement.P = chainage;
    placement.asked = chainage;
    SharedState& state = session.state;
    const QString section = state.DMming.toText();
    if (state.DMming.isEmpty()) {
        // No section selected: the origin is the route's centre line at the design elevation.
    } else if (!designSectionIsLoaded(session)) {
        placement.status = Status::NotLoaded;
        placement.refusal = designSectionRefusedMessage(section);
        return placement;
    } else if (dingwei.Check1 == 1) {
        placement.DMpian = leadingNumber(trimBlanks(dingwei.Text4));
        placement.DMgao = leadingNumber(trimBlanks(dingwei.Text5));
    } else {
        const Table& rows = session.tables.sectionPositionRows;
        const int lastRow = rows.lastRow() - 1;
        if (lastRow < 1) {
            placement.status = Status::NoPositioningRow;
            placement.refusal = noPositioningRowText(section);
            return placement;
        }
        placement.P = centimetreChainage(chainage);
        placeByRows(placement, section, rows, lastRow, placement.P);
        if (!placement.placed())
            return placement;
    }
    state.DMpian = placement.DMpian;
    state.DMgao = placement.DMgao;
    return placement;
}

} // namespace ostrel
