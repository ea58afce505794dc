#include "section/MeasuredSectionLocator.h"

#include "route/Azimuth.h"
#include "route/DesignElevation.h"
#include "route/RouteFile.h"
#include "route/RouteLocation.h"
#include "route/RouteNames.h"
#include "route/RoutePoint.h"
#include "section/DesignSectionLoader.h"
#include "section/DesignSectionPositioning.h"
#include "section/MeasuredSectionFile.h"
#include "section/SectionReach.h"
#include "section/UnplacedPoints.h"
#include "state/AnalysisResult.h"
#include "state/NumberText.h"
#include "state/TextFile.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ostrel {

namespace {

constexpr int kSectionDecimals = 3; // chainage, offset, elevations and section coordinates, m

double round3(double value) {
    return roundHalfEven(value, kSectionDecimals);
}

// Design elevation under the design origin at chainage P: on the centre line when the origin lies
// on it, else at the origin's offset on its side (SQX with half the width as both half widths).
double designElevationUnderOrigin(Session& session, double P, double originOffset) {
    WidthAtChainage(session, P);
    const double halfWidth = session.state.DMfen.toNumber() / 2;
    const double Dz = originOffset < 0 ? std::fabs(originOffset) : 0.0;
    const double Dy = originOffset > 0 ? originOffset : 0.0;
    SQX(session, P, Dz, Dy, halfWidth, halfWidth, session.tables.verticalCurveTable,
        session.tables.superelevationTable);
    const SharedState& state = session.state;
    if (originOffset < 0)
        return round3(state.Zz.toNumber());
    if (originOffset > 0)
        return round3(state.Zy.toNumber());
    return round3(state.z.toNumber());
}

// A located point around the design origin: its section coordinates (m, right and up positive),
// its chainage and its polar angle (radians, 0 to 2·pi, from +dx towards +dy).
struct PointAroundOrigin {
    double dx = 0.0;
    double dy = 0.0;
    double P = 0.0;
    double angle = 0.0;
};

// Places a located point around the design origin at its chainage, as `placement` places the design
// section there. Leaves P (rounded to 0.001 m after DMdw's 0.01 m) behind.
PointAroundOrigin placeAroundDesignOrigin(Session& session, const SectionPlacement& placement,
                                          const LocationResult& location, double Zp) {
    SharedState& state = session.state;
    const double P = round3(placement.P); // in whole centimetres when the rows were read
    state.P = P;
    const double w = round3(location.W);
    const double originOffset = placement.DMpian;
    const double elevation = designElevationUnderOrigin(session, P, originOffset);
    PointAroundOrigin placed;
    placed.P = P;
    placed.dx = round3(w - originOffset);
    placed.dy = round3(Zp - elevation - placement.DMgao);
    if (placed.dx == 0.0 && placed.dy == 0.0)
        return placed; // at the origin: no direction, ordered with the points to its right
    placed.angle = azimuthBetween(placed.dx, placed.dy, 0.0, 0.0, state.PI, 0.0).azimuth;
    state.H = placed.angle;
    return placed;
}

void putLineFields(Table& lineFields, const QStringList& fields) {
    lineFields.clear();
    for (int i = 0; i < fields.size(); ++i)
        lineFields.at(i) = fields[i];
}

// Indexes of the located points by ascending angle; equal angles keep their file order.
std::vector<size_t> orderByAngle(const std::vector<double>& angles) {
    std::vector<size_t> order(angles.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return angles[a] < angles[b]; });
    return order;
}

// resultTable rows 1..N: order number, X, Y, Z rounded to FIXT decimals in the pattern AAAA, and in
// the columns where the analysis keeps them the section coordinates x, y (8, 9) and the chainage (10);
// then the same cells 1 to 10 of rows 1..u into pointStore.
void fillOrderedTables(Session& session, const std::vector<MeasuredPoint>& points,
                       const std::vector<PointAroundOrigin>& placed, const std::vector<size_t>& order) {
    const SharedState& state = session.state;
    Table& resultTable = session.tables.resultTable;
    for (size_t k = 0; k < order.size(); ++k) {
        const MeasuredPoint& point = points[order[k]];
        const int row = static_cast<int>(k) + 1;
        resultTable.at(row, 1) = pointNumberText(row); // the pattern "0" of a whole number
        resultTable.at(row, 2) = state.fixtText(point.X);
        resultTable.at(row, 3) = state.fixtText(point.Y);
        resultTable.at(row, 4) = state.fixtText(point.Z);
        resultTable.at(row, 8) = placed[order[k]].dx;
        resultTable.at(row, 9) = placed[order[k]].dy;
        resultTable.at(row, 10) = placed[order[k]].P;
    }
    Table& pointStore = session.tables.pointStore;
    for (int row = 1; row <= resultTable.lastRow(); ++row)
        for (int cell = 1; cell <= 10; ++cell)
            pointStore.at(row, cell) = resultTable.at(row, cell);
}

// The file's lines in angle order, numbered from 1, coordinates as read.
QStringList orderedPointLines(const std::vector<MeasuredPoint>& points, const std::vector<size_t>& order) {
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(order.size()));
    for (size_t k = 0; k < order.size(); ++k) {
        const MeasuredPoint& point = points[order[k]];
        lines.append(numberedPointLine(static_cast<int>(k) + 1, point.xText(), point.yText(), point.zText()));
    }
    return lines;
}

QStringList nonEmptyLines(const QStringList& lines) {
    QStringList kept;
    kept.reserve(lines.size());
    for (const QString& line : lines)
        if (!line.isEmpty())
            kept.append(line);
    return kept;
}

void showOutOfRange(Session& session, Prompter& prompter) {
    prompter.inform(outsideRouteText(session), routeOutOfRangeTitle());
}

void showNoRouteLoaded(Session& session, Prompter& prompter) {
    prompter.inform(
        QStringLiteral("线路“%1”未载入或没有平曲线参数，无法定位测点").arg(session.state.XLming.toText()),
        QStringLiteral("错误"));
}

void showSkippedLines(Prompter& prompter, const QString& path, int count) {
    prompter.inform(skippedLinesMessage(path, count, QStringLiteral("这些行未定位；文件保持原样")),
                    QStringLiteral("警告"));
}

// False (message shown) when a located point lies beyond twice the reach of the selected design
// section's outline: the section does not belong here, and ordering it would only reshuffle its file.
bool pointsNearDesignSection(const Session& session, Prompter& prompter,
                             const std::vector<MeasuredPoint>& points,
                             const std::vector<PointAroundOrigin>& placed) {
    if (!designSectionIsLoaded(session))
        return true;
    const double reach = designOutlineReach(session.tables.designDrawList);
    for (size_t i = 0; i < placed.size(); ++i) {
        if (beyondDesignSection(placed[i].dx, placed[i].dy, reach)) {
            prompter.inform(beyondDesignSectionMessage(static_cast<int>(i) + 1, points[i].field(0).toString(),
                                                       placed[i].dx, placed[i].dy, reach) +
                                QStringLiteral("；文件保持原样"),
                            QStringLiteral("错误"));
            return false;
        }
    }
    return true;
}

} // namespace

MeasuredSectionListing LocateMeasuredPoints(Session& session, Prompter& prompter,
                                            const OriginOverride& dingwei) {
    MeasuredSectionListing listing;
    SharedState& state = session.state;
    GlobalTables& tables = session.tables;
    if (state.shujuF.isEmpty())
        return listing;
    tables.pointStore.clear();
    // The sheet now shows this section: an analysis of another one (or an earlier analysis of this
    // one, whose tables the locating overwrites) is no longer on it, nor are its summary values, even
    // when the sheet cannot be redrawn (its design section no longer loads).
    forgetAnalysis(session);
    if (state.XLming.isEmpty()) {
        prompter.inform(QStringLiteral("请选择线路"), QStringLiteral("线路未选择"));
        listing.status = MeasuredSectionListing::Status::NoRouteSelected;
        return listing;
    }

    const QString path = measuredSectionPath(state.FilePosition.toText(), state.shujuF.toText());
    QStringList lines;
    const MeasuredSectionText text = readMeasuredSectionFile(path, &lines);
    if (!text.ok()) {
        prompter.inform(text.error, QStringLiteral("错误"));
        listing.status = MeasuredSectionListing::Status::Unreadable;
        return listing;
    }
    listing.List1 = nonEmptyLines(lines);
    tables.resultTable.redim(text.nonEmptyLines, 10);
    tables.lineFields.redimList(kMaxPointLineFields - 1);

    // A skipped line would be lost by the rewrite: the file is rewritten only when every line is a point.
    bool allLocated = text.skippedLines() == 0;
    if (!routeIsLoaded(session) || loadedRouteMethod(session) == RouteMethod::None) {
        // A selected route that is not loaded was refused by its loader, which has just said why; a
        // route loaded without a horizontal block has had no message yet.
        if (!state.XLming.isSet() || routeIsLoaded(session))
            showNoRouteLoaded(session, prompter);
        listing.status = MeasuredSectionListing::Status::NotLocated;
        return listing;
    }
    // The selected design section was refused (its loader has just said why): without its origin the
    // points are neither placed nor reordered in their file.
    if (state.DMming.isSet() && !designSectionIsLoaded(session)) {
        listing.status = MeasuredSectionListing::Status::NotLocated;
        return listing;
    }
    std::vector<double> angles;
    std::vector<PointAroundOrigin> placed;
    angles.reserve(text.points.size());
    placed.reserve(text.points.size());
    // lineFields holds the fields of the point being located; nothing in the loop reads them, so they
    // are put once, for the last point taken (the one that stopped the loop, if one did).
    const MeasuredPoint* lastTaken = nullptr;
    for (const MeasuredPoint& point : text.points) {
        lastTaken = &point;
        const LocationResult location = LocateOnRoute(session, point.X, point.Y);
        if (!location.located()) {
            if (location.status == LocationResult::Status::NoRoute)
                showNoRouteLoaded(session, prompter);
            else
                showOutOfRange(session, prompter);
            allLocated = false;
            break;
        }
        const SectionPlacement placement = DMdw(session, dingwei, location.P);
        if (!placement.placed()) {
            prompter.inform(
                pointNotPlacedText(placement, point.lineNumber, point.field(0).trimmed().toString()) +
                    QStringLiteral("；测点未定位，文件保持原样"),
                designSectionMessageTitle());
            allLocated = false;
            break;
        }
        placed.push_back(placeAroundDesignOrigin(session, placement, location, point.Z));
        const double angle = placed.back().angle;
        const int row = static_cast<int>(angles.size()) + 1;
        tables.pointStore.at(row, 1) = point.X;
        tables.pointStore.at(row, 2) = point.Y;
        tables.pointStore.at(row, 3) = point.Z;
        tables.pointStore.at(row, 4) = angle;
        angles.push_back(angle);
    }
    if (lastTaken)
        putLineFields(tables.lineFields, lastTaken->fields());
    if (allLocated && !pointsNearDesignSection(session, prompter, text.points, placed))
        allLocated = false;
    if (text.skippedLines() > 0)
        showSkippedLines(prompter, path, text.skippedLines());

    const std::vector<size_t> order = orderByAngle(angles);
    fillOrderedTables(session, text.points, placed, order);
    listing.located = static_cast<int>(order.size());
    if (!allLocated) {
        listing.status = MeasuredSectionListing::Status::NotLocated;
        return listing;
    }

    listing.status = MeasuredSectionListing::Status::Located;
    const QStringList ordered = orderedPointLines(text.points, order);
    if (ordered == lines || ordered.isEmpty())
        return listing; // already in angle order (or no point at all): the file stays untouched
    const QString error = writeGbkLines(path, ordered);
    if (!error.isEmpty()) {
        prompter.inform(error, QStringLiteral("错误"));
        return listing;
    }
    listing.fileRewritten = true;
    listing.List1 = ordered;
    return listing;
}

} // namespace ostrel
