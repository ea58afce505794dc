/*
 * Builds a hand-made analysed tunnel section into a Session's tables and shared state, so that
 * analysis tests start from known numbers. handPoint places measured points on an outline of floor
 * y = -3, walls x = ±5 and a crown arc of radius 5 about (0, 1), and HandPoint::point moves each
 * foot along its normal by its distance. fillAnalysedSection writes these points into the result
 * table and, scaled by 10, into the drawing and annotation lists; lengthenValueTable grows only
 * the result table.
 */
#include "AnalysedSectionFixture.h"

#include "state/NumberText.h"

#include <QGuiApplication>

#include <cmath>

namespace ostrel::test {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Floor points face straight down (1.5π); the design radius is the distance from the origin, so
// the foot at (-2.5, -3) gives hypot(-2.5, -3) ≈ 3.905.
HandPoint onFloor(double x, double d) {
    return {{x, -3.0}, 1.5 * kPi, d, std::hypot(x, -3.0)};
}
HandPoint onRightWall(double y, double d) {
    return {{5.0, y}, 2.0 * kPi, d, std::hypot(5.0, y)};
}
HandPoint onLeftWall(double y, double d) {
    return {{-5.0, y}, 3.0 * kPi, d, std::hypot(-5.0, y)};
}
HandPoint onCrown(double degrees, double d) {
    // Crown points lie on the arc about (0, 1), and the radial angle serves as the normal.
    const double t = degrees * kPi / 180.0;
    return {{5.0 * std::cos(t), 1.0 + 5.0 * std::sin(t)}, t, d, 5.0};
}

QString three(double v) {
    return formatPattern(v, u"0.000");
}

} // namespace

// Rounding to three decimals clears the cosine's rounding noise: point 1, with its foot at (-2.5,
// -3), normal 1.5π and distance 0.10, gives exactly (-2.5, -3.1).
QPointF HandPoint::point() const {
    return {roundHalfEven(foot.x() + distance * std::cos(normal), 3),
            roundHalfEven(foot.y() + distance * std::sin(normal), 3)};
}

HandPoint handPoint(int i) {
    switch (i) {
    case 1:
        return onFloor(-2.5, 0.10);
    case 2:
        return onFloor(0.0, 0.02);
    case 3:
        return onFloor(2.5, -0.08);
    case 4:
        return onRightWall(-2.0, 0.15);
    case 5:
        return onRightWall(0.0, -0.05);
    case 6:
        return onCrown(15, 0.20);
    case 7:
        return onCrown(50, 0.12);
    case 8:
        return onCrown(90, -0.10);
    case 9:
        return onCrown(130, 0.30);
    case 10:
        return onCrown(165, 0.05);
    case 11:
        return onLeftWall(0.0, -0.12);
    // Index 12, and any index outside 1 to 11, falls to the last left-wall point.
    default:
        return onLeftWall(-2.0, 0.08);
    }
}

void fillAnalysedSection(Session& session, int pointCount, int interval, int labelStyle) {
    GlobalTables& t = session.tables;
    SharedState& s = session.state;
    const int last = 2 * pointCount + 10;

    // The design outline drawn at ten times the points' scale, matching their floor, walls and
    // crown.
    t.designDrawList.redim(25, 10);
    const double outline[3][5] = {{-50, -30, 50, -30}, {50, -30, 50, 10}, {-50, 10, -50, -30}};
    for (int r = 0; r < 2; ++r) {
        t.designDrawList.at(r + 1, 0) = "line";
        for (int c = 0; c < 4; ++c)
            t.designDrawList.at(r + 1, c + 1) = outline[r][c];
    }
    t.designDrawList.at(3, 0) = "circleB";
    t.designDrawList.at(3, 1) = 0.0;
    t.designDrawList.at(3, 2) = 10.0;
    t.designDrawList.at(3, 3) = 50.0;
    t.designDrawList.at(3, 4) = 0.0;
    t.designDrawList.at(3, 5) = PI_LITERAL;
    t.designDrawList.at(4, 0) = "line";
    for (int c = 0; c < 4; ++c)
        t.designDrawList.at(4, c + 1) = outline[2][c];

    t.resultTable.redim(last, 10);
    t.annotationList.redim(last, 10);
    t.drawList.redim(last, 10);
    // Each point fills one result row, plus rows 2i-1 (the point itself) and 2i (its line) in the
    // annotation and draw lists.
    for (int i = 1; i <= pointCount; ++i) {
        const HandPoint h = handPoint(i);
        const QPointF p = h.point();
        // The distance goes in as three-decimal text, and the print label later parses that same
        // text back, so the label shows the rounded value.
        t.resultTable.at(i, 1) = three(h.distance);
        t.resultTable.at(i, 2) = h.foot.x();
        t.resultTable.at(i, 3) = h.foot.y();
        t.resultTable.at(i, 4) = h.normal;
        t.resultTable.at(i, 5) = formatPattern(i, u"0");
        t.resultTable.at(i, 6) = three(h.designRadius + h.distance);
        t.resultTable.at(i, 7) = three(h.designRadius);
        t.resultTable.at(i, 8) = p.x();
        t.resultTable.at(i, 9) = p.y();
        t.resultTable.at(i, 10) = 345.65;

        t.annotationList.at(2 * i - 1, 0) = "print";
        t.annotationList.at(2 * i - 1, 1) = 10 * p.x();
        t.annotationList.at(2 * i - 1, 2) = 10 * p.y();
        t.annotationList.at(2 * i - 1, 3) = leadingNumber(three(h.distance));
        t.annotationList.at(2 * i, 0) = "line";
        t.annotationList.at(2 * i, 1) = 10 * h.foot.x();
        t.annotationList.at(2 * i, 2) = 10 * h.foot.y();
        t.annotationList.at(2 * i, 3) = 10 * p.x();
        t.annotationList.at(2 * i, 4) = 10 * p.y();
        t.annotationList.at(2 * i, 5) = h.normal;

        // With 3 points, draw rows 2 and 4 join points 1-2 and 2-3, and row 6 closes the ring from
        // point 1 to point 3.
        const QPointF next = handPoint(i < pointCount ? i + 1 : 1).point();
        t.drawList.at(2 * i - 1, 0) = "circle";
        t.drawList.at(2 * i - 1, 1) = 10 * p.x();
        t.drawList.at(2 * i - 1, 2) = 10 * p.y();
        t.drawList.at(2 * i - 1, 3) = 0.5;
        t.drawList.at(2 * i, 0) = "line";
        // The closing line runs from point 1 to the last point.
        const QPointF from = i < pointCount ? p : handPoint(1).point();
        const QPointF to = i < pointCount ? next : p;
        t.drawList.at(2 * i, 1) = 10 * from.x();
        t.drawList.at(2 * i, 2) = 10 * from.y();
        t.drawList.at(2 * i, 3) = 10 * to.x();
        t.drawList.at(2 * i, 4) = 10 * to.y();
    }
    // The row after the last pair holds the section's area and title texts.
    const int strRow = 2 * pointCount + 1;
    t.drawList.at(strRow, 0) = "str";
    t.drawList.at(strRow, 4) = three(kDesignArea);
    t.drawList.at(strRow, 6) = QStringLiteral("测试隧道工程");
    t.drawList.at(strRow, 7) = QStringLiteral("K0+345.650");
    t.drawList.at(strRow, 8) = QStringLiteral("A型断面");
    t.drawList.at(strRow, 9) = QStringLiteral("IV");

    // As the annotation command builds the labels: every interval-th pair, then the first empty pair.
    t.shownAnnotations.redim(t.annotationList.lastRow(), 10);
    int m = 1;
    // With 12 points and interval 5, the pairs start at rows 1, 11 and 21 (points 1, 6 and 11);
    // row 31, past the 24 filled rows, is copied empty and ends the loop if the list reaches it.
    for (int n = 1; n <= t.annotationList.lastRow(); n += 2 * interval) {
        for (int c = 0; c <= 3; ++c)
            t.shownAnnotations.at(m, c) = t.annotationList.at(n, c);
        t.shownAnnotations.at(m, 4) = (n + 1) / 2;
        for (int c = 0; c <= 5; ++c)
            t.shownAnnotations.at(m + 1, c) = t.annotationList.at(n + 1, c);
        m += 2;
        if (t.annotationList.at(n, 0).isEmpty())
            break;
    }
    s.JG = interval;
    s.DC = labelStyle;
    s.shujuF = QStringLiteral("K0+345.650");
    t.analysedSection = s.shujuF.toText();
}

void lengthenValueTable(Session& session, int points) {
    Table& results = session.tables.resultTable;
    results.redim(points + 10, 10);
    for (int r = 1; r <= points; ++r) {
        // Excess distances cycle from 0.010 to 0.099 every 90 rows: row 1 gives 0.010, row 90
        // gives 0.099 and row 91 gives 0.010 again.
        const double over = ((r - 1) % 90 + 10) / 1000.0;
        results.at(r, 1) = three(over);
        results.at(r, 5) = formatPattern(r, u"0");
        results.at(r, 6) = three(5.0 + over);
        results.at(r, 7) = three(5.0);
    }
}

void ensureGuiApplication() {
    // Static because QGuiApplication keeps argc and argv for its lifetime; the application is made
    // only when none exists.
    static int argc = 1;
    static char name[] = "analysis_sheet_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    Q_UNUSED(app);
}

} // namespace ostrel::test
