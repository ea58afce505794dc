// Lines of a route parameter file as a hand edit leaves them: a marker line with blanks around it or
// in small letters ("END ", "end", "竖曲线参数 ") is that marker, and a line that holds no data (an
// empty line, blanks, commas alone) is no row of any block, wherever it stands. Such a file loads as
// the file without them, and the route editor opens it with the same rows. Before, such a marker was
// missing (the file refused) and a line of blanks became a row.

#include "RouteTestSupport.h"

#include "route/DesignElevation.h"
#include "route/RouteEditorRows.h"
#include "route/RouteNames.h"
#include "route/RoutePoint.h"

#include <gtest/gtest.h>

using namespace ostrel;
using namespace routetest;

namespace {

const QString kIntersection = QStringLiteral("白石岭隧道交点法.psc");
const QString kElement = QStringLiteral("白石岭隧道线元法.psc");

// Centre-line point, design elevation and the elevations beside it every 50 m.
std::vector<double> routeValues(const QStringList& lines) {
    Session session;
    session.state.XLming = QStringLiteral("r");
    const RouteLoadResult r = loadRouteFromLines(session, QStringLiteral("r.psc"), lines);
    EXPECT_TRUE(r.loaded()) << r.error.toStdString();
    std::vector<double> values;
    if (!r.loaded())
        return values;
    for (double P = 12000; P <= 15450; P += 50) {
        EXPECT_EQ(routePointAt(session, P, 3, 4), RoutePointStatus::Computed) << P;
        values.push_back(num(session.state.X));
        values.push_back(num(session.state.Y));
        const double width = WidthAtChainage(session, P);
        SQX(session, P, 3, 4, width / 2, width / 2, session.tables.verticalCurveTable,
            session.tables.superelevationTable);
        for (auto field : {&SharedState::z, &SharedState::Zz, &SharedState::Zy})
            values.push_back(num(session.state.*field));
    }
    return values;
}

// The line index of the first line that is `text`.
qsizetype lineOf(const QStringList& lines, const QString& text) {
    return lines.indexOf(text);
}

TEST(RouteLineForm, MarkerLinesWithBlanksOrInSmallLettersAreTheMarkers) {
    for (const QString& file : {kIntersection, kElement}) {
        const QStringList sample = sampleRoute(file);
        const std::vector<double> expected = routeValues(sample);
        const struct {
            const char* marker;
            const char* written;
        } forms[] = {
            {"END", "END "},           {"END", "end"},  {"END", " End\t"}, {"竖曲线参数", "竖曲线参数 "},
            {"超高参数", " 超高参数"}, {"END", "END,"},
        };
        for (const auto& form : forms) {
            SCOPED_TRACE(std::string(form.written));
            QStringList lines = sample;
            const qsizetype at = lineOf(lines, QString::fromUtf8(form.marker));
            ASSERT_GE(at, 0);
            lines[at] = QString::fromUtf8(form.written);
            EXPECT_EQ(routeValues(lines), expected);
            const RouteEditorRows rows = routeEditorRowsOfLines(lines);
            EXPECT_EQ(rows.horizontal, routeEditorRowsOfLines(sample).horizontal);
            EXPECT_EQ(rows.vertical, routeEditorRowsOfLines(sample).vertical);
            EXPECT_EQ(rows.superelevation, routeEditorRowsOfLines(sample).superelevation);
        }
        // The method title with a blank after it: the tables carry the title as the program writes
        // it, which every command tests to choose the point routine.
        QStringList lines = sample;
        const QString title = sample[0].section(u',', 0, 0);
        lines[0] = QStringLiteral(" %1 ,%2").arg(title, sample[0].section(u',', 1));
        Session session;
        session.state.XLming = QStringLiteral("r");
        ASSERT_TRUE(loadRouteFromLines(session, QStringLiteral("r.psc"), lines).loaded());
        EXPECT_EQ(session.tables.horizontalRows.at(0, 0).toText(), title);
        EXPECT_EQ(routeValues(lines), expected);
    }
}

TEST(RouteLineForm, ALineThatHoldsNoDataIsNoRowWhereverItStands) {
    const QString noData[] = {QString(), QStringLiteral("   "), QStringLiteral(",,,,"),
                              QStringLiteral(" , ,\t"), QStringLiteral("\t")};
    for (const QString& file : {kIntersection, kElement}) {
        const QStringList sample = sampleRoute(file);
        const std::vector<double> expected = routeValues(sample);
        const RouteEditorRows expectedRows = routeEditorRowsOfLines(sample);
        const qsizetype vertical = lineOf(sample, verticalCurveMarker());
        const qsizetype superelevation = lineOf(sample, superelevationMarker());
        const qsizetype end = lineOf(sample, routeEndMarker());
        // Before the method line, after it, in the middle and at the end of every block, after END.
        const qsizetype places[] = {
            0,       1,   3,      vertical, vertical + 1, vertical + 3, superelevation, superelevation + 1,
            end - 2, end, end + 1};
        for (const qsizetype place : places) {
            for (const QString& blank : noData) {
                SCOPED_TRACE(QStringLiteral("“%1” before line %2").arg(blank).arg(place + 1).toStdString());
                QStringList lines = sample;
                lines.insert(place, blank);
                EXPECT_EQ(routeValues(lines), expected);
                const RouteEditorRows rows = routeEditorRowsOfLines(lines);
                EXPECT_EQ(rows.method, expectedRows.method);
                EXPECT_EQ(rows.horizontal, expectedRows.horizontal);
                EXPECT_EQ(rows.vertical, expectedRows.vertical);
                EXPECT_EQ(rows.superelevation, expectedRows.superelevation);
            }
        }
    }
}

// Lines are named as the file has them: a fault after blank lines before the method line names its
// own line.
TEST(RouteLineForm, LinesAreNamedAsTheFileHasThemAfterBlankLinesBeforeTheMethod) {
    QStringList lines = sampleRoute(kIntersection);
    lines.insert(0, QString());
    lines.insert(0, QStringLiteral("  "));
    lines[4] = QStringLiteral("2,JD1,3401760.000,abc,60,800,80"); // JD1, line 5 of the file
    Session session;
    session.state.XLming = QStringLiteral("r");
    const RouteLoadResult r = loadRouteFromLines(session, QStringLiteral("r.psc"), lines);
    ASSERT_EQ(r.status, RouteLoadResult::Status::Failed);
    EXPECT_TRUE(r.error.contains(QStringLiteral("第5行有误"))) << r.error.toStdString();

    lines = sampleRoute(kIntersection);
    lines.insert(0, QString());
    lines[1] = QStringLiteral("交点法平曲线参数,abc");
    const RouteLoadResult method = loadRouteFromLines(session, QStringLiteral("r.psc"), lines);
    ASSERT_EQ(method.status, RouteLoadResult::Status::Failed);
    EXPECT_TRUE(method.error.contains(QStringLiteral("第2行有误"))) << method.error.toStdString();
}

} // namespace
