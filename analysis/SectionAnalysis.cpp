/*
 * Runs the over/under-excavation analysis. It checks that a measured section, a route and a design
 * section are ready, reads the outline elements and the measured points, and locates and measures
 * every point. fenxiFun makes its checks in a fixed order; each failure reports through the
 * Prompter and returns a status. Every point is kept as an AnalysedPoint so that
 * fillAnalysisTables writes the tables only from a complete list. WaitCursor keeps the busy cursor
 * on for the whole call, including every early return.
 */
#include "analysis/SectionAnalysis.h"

#include "analysis/AnalysisTables.h"
#include "analysis/MeasuredPointLocation.h"
#include "analysis/OutlineDistance.h"
#include "route/RouteFile.h"
#include "route/RouteNames.h"
#include "route/RoutePoint.h"
#include "section/DesignSectionLoader.h"
#include "section/MeasuredSectionFile.h"
#include "section/SectionReach.h"
#include "section/UnplacedPoints.h"
#include "state/TextFile.h"

#include <QDir>

#include <algorithm>
#include <vector>

namespace ostrel {

namespace {

// lineFields is resized to this last index, so any field of the last point beyond 20 is dropped.
constexpr int kLineFieldsLast = 20; // lineFields holds fields 0..20

// One analysed point, kept until every point is done.
struct AnalysedPoint {
    MeasuredPoint measured;
    LocatedMeasuredPoint location;
    OutlineSearch search;
};

// Turns the wait cursor on for the life of the object.
class WaitCursor {
public:
    // Either callback may be empty; an empty std::function is skipped both here and in the
    // destructor.
    explicit WaitCursor(const AnalysisView& view) : view_(view) {
        if (view_.setWaitCursor)
            view_.setWaitCursor(true);
    }
    ~WaitCursor() {
        if (view_.setWaitCursor)
            view_.setWaitCursor(false);
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    // This is a reference, so the view must outlive the cursor, as fenxiFun's parameter does.
    const AnalysisView& view_;
};

void showNoRoute(Prompter& prompter) {
    prompter.inform(QStringLiteral("请选择线路"), QStringLiteral("线路未选择"));
}

void showNoDesignSection(Prompter& prompter) {
    prompter.inform(QStringLiteral("请选择设计断面"), QStringLiteral("设计断面未选择"));
}

void showSkippedLines(Prompter& prompter, const QString& path, int count) {
    prompter.inform(skippedLinesMessage(path, count, QStringLiteral("这些行未参加计算")),
                    QStringLiteral("警告"));
}

bool routeReady(const Session& session) {
    // A loaded route whose method is None holds no alignment and counts as not ready.
    return routeIsLoaded(session) && loadedRouteMethod(session) != RouteMethod::None;
}

// Why the selected route cannot be used: none selected, its file could not be read (the loader said
// why when it was selected), or its file holds no alignment yet (a route just added).
void showRouteNotReady(const Session& session, Prompter& prompter) {
    const QString name = session.state.XLming.toText();
    // The tests follow the order of the reasons: empty name first, then a failed load, and
    // otherwise a missing alignment.
    if (name.isEmpty())
        showNoRoute(prompter);
    else if (!routeIsLoaded(session))
        prompter.inform(QStringLiteral("线路“%1”未能读入，请检查它的线路参数文件后重新选择").arg(name),
                        QStringLiteral("线路参数"));
    else
        prompter.inform(QStringLiteral("线路“%1”没有平曲线参数，请先编辑线路参数").arg(name),
                        QStringLiteral("线路参数"));
}

// Why the selected design section cannot be used: none selected, or its file was refused when it
// was selected (the loader said why then).
void showDesignSectionNotLoaded(const Session& session, Prompter& prompter) {
    const QString name = session.state.DMming.toText();
    if (name.isEmpty())
        showNoDesignSection(prompter);
    else
        prompter.inform(
            QStringLiteral("设计断面“%1”未能读入，无法计算超欠挖。请检查它的设计断面文件后重新选择")
                .arg(name),
            designSectionMessageTitle());
}

// Writes every table of a complete analysis.
void fillAnalysisTables(Session& session, const std::vector<AnalysedPoint>& points,
                        const AnalysisSettings& settings) {
    GlobalTables& tables = session.tables;
    SharedState& state = session.state;
    // n is at least 1, because this runs only after a non-empty file had every point analysed; so
    // points.back() and the division by n below are valid.
    const int n = static_cast<int>(points.size());
    // candidateTable gets dw rows, or more when the last point has more candidates than that.
    const int candidateRows = std::max(state.dw, static_cast<int>(points.back().search.candidates.size()));

    tables.lineFields.redimList(kLineFieldsLast);
    // Only the last point's fields reach lineFields, just as only its candidates reach
    // candidateTable.
    const QStringList lastFields = points.back().measured.fields();
    for (int f = 0; f < lastFields.size() && f <= kLineFieldsLast; ++f)
        tables.lineFields.at(f) = lastFields[f];

    // The tables are sized before any row is written, because the writes below index rows 1..n
    // directly.
    sizeAnalysisTables(tables, n, candidateRows);
    writeCandidateRows(tables.candidateTable, points.back().search);

    std::vector<SectionPoint> sectionPoints;
    double chainageSum = 0.0;
    // Rows are 1-based: point i fills row i of pointStore and of resultTable.
    for (int i = 1; i <= n; ++i) {
        const AnalysedPoint& point = points[i - 1];
        tables.pointStore.at(i, 1) = i;
        tables.pointStore.at(i, 2) = point.location.x;
        tables.pointStore.at(i, 3) = point.location.y;
        writeResultRow(tables.resultTable, i, point.search.best, point.location.P);
        sectionPoints.push_back({point.location.x, point.location.y});
        chainageSum += point.location.P;
    }
    // The label uses the mean chainage; for example, chainages 100 and 102 give 101.
    formChainageLabel(state, chainageSum / n, settings.chainageTyped);
    writeMeasuredOutline(tables.drawList, sectionPoints, state);
    writeAnnotationRows(tables.annotationList, tables.resultTable, n);
    // This records which measured section the tables now hold.
    tables.analysedSection = state.shujuF.toText();
}

} // namespace

AnalysisOutcome fenxiFun(Session& session, Prompter& prompter, const AnalysisSettings& settings,
                         const AnalysisView& view) {
    using Status = AnalysisOutcome::Status;
    AnalysisOutcome outcome;
    WaitCursor waitCursor(view);
    SharedState& state = session.state;
    // This clears before any check, so every return, including early ones, leaves pointStore
    // empty.
    session.tables.pointStore.clear();
    if (state.shujuF.isEmpty())
        return outcome;

    if (!routeReady(session)) {
        showRouteNotReady(session, prompter);
        outcome.status = Status::NoRoute;
        return outcome;
    }
    // An empty XLshe also counts as no design section.
    if (state.XLshe.isEmpty() || !designSectionIsLoaded(session)) {
        showDesignSectionNotLoaded(session, prompter);
        outcome.status = Status::NoDesignSection;
        return outcome;
    }
    // The elements are read once and shared by every point's search.
    const std::vector<OutlineElement> elements = outlineElements(session.tables.designRows);
    if (elements.empty()) {
        prompter.inform(
            QStringLiteral("设计断面“%1”没有轮廓线元素，无法计算超欠挖").arg(state.DMming.toText()),
            designSectionMessageTitle());
        outcome.status = Status::NoOutline;
        return outcome;
    }

    const QString path = measuredSectionPath(state.FilePosition.toText(), state.shujuF.toText());
    const MeasuredSectionText text = readMeasuredSectionFile(path);
    if (!text.ok()) {
        prompter.inform(text.error, QStringLiteral("错误"));
        outcome.status = Status::Unreadable;
        return outcome;
    }
    // Short lines are counted and reported, but they do not stop the analysis.
    outcome.shortLines = text.skippedLines();
    if (outcome.shortLines > 0)
        showSkippedLines(prompter, path, outcome.shortLines);
    if (text.points.empty()) {
        prompter.inform(QStringLiteral("%1 中没有测点").arg(QDir::toNativeSeparators(path)),
                        QStringLiteral("错误"));
        outcome.status = Status::NoPoints;
        return outcome;
    }

    // The reach is computed once from designDrawList and applies to every point.
    const double reach = designOutlineReach(session.tables.designDrawList);
    std::vector<AnalysedPoint> analysed;
    analysed.reserve(text.points.size());
    for (const MeasuredPoint& measured : text.points) {
        AnalysedPoint point;
        point.measured = measured;
        point.location = locateMeasuredPoint(session, settings.origin, measured.X, measured.Y, measured.Z);
        // The first point that fails a check ends the whole analysis, and the results of earlier
        // points are discarded.
        if (!point.location.located()) {
            prompter.inform(outsideRouteText(session), routeOutOfRangeTitle());
            outcome.status = Status::NotLocated;
            return outcome;
        }
        if (!point.location.placed()) {
            prompter.inform(pointNotPlacedText(point.location.placement, measured.lineNumber,
                                               measured.field(0).trimmed().toString()) +
                                QStringLiteral("；未计算"),
                            designSectionMessageTitle());
            outcome.status = Status::NotPlaced;
            return outcome;
        }
        if (beyondDesignSection(point.location.x, point.location.y, reach)) {
            // The number in the message is the point's 1-based position among the analysed points,
            // not its line in the file.
            prompter.inform(beyondDesignSectionMessage(static_cast<int>(analysed.size()) + 1,
                                                       measured.field(0).toString(), point.location.x,
                                                       point.location.y, reach) +
                                QStringLiteral("；未计算"),
                            QStringLiteral("错误"));
            outcome.status = Status::FarFromSection;
            return outcome;
        }
        point.search = searchOutline(elements, point.location.x, point.location.y, state.PI);
        analysed.push_back(std::move(point));
    }

    // This is reached only when every point passed, so the tables change all at once.
    fillAnalysisTables(session, analysed, settings);
    outcome.status = Status::Analysed;
    outcome.points = static_cast<int>(analysed.size());
    if (view.huitu)
        view.huitu();
    return outcome;
}

} // namespace ostrel
