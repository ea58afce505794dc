// The route's point routines give the same doubles, bit for bit, as the old row-by-row computation
// (RoutePointReference.h), on the sample project, the fixtures and hand-made routes, at dense
// chainages, exactly at every curve and element boundary (and one double either side of it), before
// the start, past the end and at odd chainages, with zero, negative and positive offsets. The
// location and the design elevation are checked against hashes of the results recorded with the old
// code. And what the point routines keep per route follows every change of the route.

#include "RoutePointReference.h"
#include "RouteTestSupport.h"

#include "bench/BenchmarkRoutes.h"
#include "route/CentreLineIndex.h"
#include "route/DesignElevation.h"
#include "route/ElementRoutePoints.h"
#include "route/IntersectionCurves.h"
#include "route/IntersectionRoutePoints.h"
#include "route/RouteLocation.h"
#include "route/RoutePoint.h"

#include <QStringList>
#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace ostrel;
using namespace routetest;

namespace {

struct RouteCase {
    const char* name;
    QStringList lines;
};

QStringList fileLines(const QString& path) {
    const TextReadResult r = readTextLines(path);
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    return r.lines;
}

QStringList withEmptyProfile(QStringList lines) {
    lines << QStringLiteral("竖曲线参数") << QStringLiteral("超高参数") << QStringLiteral("END");
    return lines;
}

std::vector<RouteCase> routeCases() {
    const QString sample = QStringLiteral(OSTREL_SOURCE_DIR "/sample/线路参数/");
    const QString section = QStringLiteral(OSTREL_TEST_DATA "/section/");
    return {
        {"sample by intersection points", fileLines(sample + QStringLiteral("白石岭隧道交点法.psc"))},
        {"sample by elements", fileLines(sample + QStringLiteral("白石岭隧道线元法.psc"))},
        {"pair_jd", fixtureLines(QStringLiteral("pair_jd.psc"))},
        {"pair_xy", fixtureLines(QStringLiteral("pair_xy.psc"))},
        {"section straight", fileLines(section + QStringLiteral("straight.psc"))},
        {"section straight elements", fileLines(section + QStringLiteral("straight-elements.psc"))},
        {"ten points", benchmarkroutes::tenPointRoute()},
        {"twelve spirals", benchmarkroutes::twelveSpirals()},
        // Left and right turns, unequal spirals, an arc without spirals, an angle point, a turn across
        // north (azimuths either side of 0 and 2π).
        {"mixed curves",
         withEmptyProfile({QStringLiteral("交点法平曲线参数,-150.25"), QStringLiteral("1,QD,0,0,0,0,0"),
                           QStringLiteral("2,JD1,300,-40,30,250,75"), QStringLiteral("3,JD2,520,180,0,180,0"),
                           QStringLiteral("4,JD3,900,160,0,0,0"), QStringLiteral("5,JD4,1200,420,45,300,20"),
                           QStringLiteral("6,JD5,1250,900,50,400,50"),
                           QStringLiteral("7,JD6,1000,1300,0,0,0"), QStringLiteral("8,ZD,1400,1500,0,0,0")})},
        {"start and end only",
         withEmptyProfile({QStringLiteral("交点法平曲线参数,100"), QStringLiteral("1,QD,1000,1000,0,0,0"),
                           QStringLiteral("2,ZD,1000,1600,0,0,0")})},
        // Gaps between elements, a straight on azimuth 0, curves both ways, an azimuth just below 360°.
        {"elements with gaps",
         withEmptyProfile({QStringLiteral("线元法平曲线参数,0,0,0,0"), QStringLiteral("1,0,200,0,0,0,0,0,0"),
                           QStringLiteral("2,-1,80,0,300,200,0,200,0"),
                           QStringLiteral("3,1,120,300,300,300,45.3015,240,40"),
                           QStringLiteral("4,1,60,300,0,450,30,350,80"),
                           QStringLiteral("5,0,100,0,0,520,359.5959,400,100")})},
    };
}

// Chainages to try on the loaded route: every 0.37 m over the route and 60 m either side, each curve
// and element boundary exactly and one double either side, and odd ones.
std::vector<double> chainagesFor(Session& session) {
    std::vector<double> list;
    double from = -100.0, to = 100.0;
    if (const std::optional<ChainageRange> range = routeChainageRange(session)) {
        from = range->start - 60.0;
        to = range->end + 60.0;
    }
    for (double P = from; P <= to; P += 0.37) {
        list.push_back(P);
    }
    std::vector<double> bounds;
    const Table& jdTable = session.tables.jdCurveTable;
    for (int n = 1; jdTable.contains(n, jd::Y) && jdTable.at(n, jd::Number).isSet(); ++n) {
        const double Kb = num(jdTable.at(n, jd::CurveStart));
        const double Ls1 = num(jdTable.at(n, jd::Ls1)), Lc = num(jdTable.at(n, jd::Lc)),
                     Ls2 = num(jdTable.at(n, jd::Ls2));
        bounds.insert(bounds.end(), {Kb, Kb + Ls1, Kb + Ls1 + Lc, Kb + Ls1 + Lc + Ls2});
    }
    const Table& elements = session.tables.elementTable;
    for (int n = 1; elements.contains(n, 9) && elements.at(n, 6).isSet(); ++n) {
        bounds.insert(bounds.end(),
                      {num(elements.at(n, 6)), num(elements.at(n, 6)) + num(elements.at(n, 3))});
    }
    for (double b : bounds) {
        list.insert(list.end(), {b, std::nextafter(b, -1e300), std::nextafter(b, 1e300)});
    }
    const double inf = std::numeric_limits<double>::infinity();
    list.insert(list.end(),
                {0.0, -0.0, -1e6, 1e9, 1e-300, -inf, inf, std::numeric_limits<double>::quiet_NaN()});
    return list;
}

constexpr double kOffsets[] = {0.0, -0.0, 3.5, -2.25, 1234.5};

std::uint64_t bitsOf(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

// FNV-1a over the bits of the values fed in.
struct Hash {
    std::uint64_t value = 1469598103934665603ull;
    void add(std::uint64_t bits) {
        for (int i = 0; i < 8; ++i) {
            value ^= (bits >> (8 * i)) & 0xff;
            value *= 1099511628211ull;
        }
    }
    void add(double v) { add(bitsOf(v)); }
};

// The fields a point routine writes, read back bit for bit; a field holding no number reads as a
// signalling pattern that no double of the routines has.
routereference::Fields fieldsOf(const SharedState& s) {
    auto read = [](const Value& v) { return v.holdsNumber() ? v.toNumber() : std::bit_cast<double>(~0ull); };
    return {read(s.X), read(s.Y), read(s.K), read(s.Xz), read(s.Yz), read(s.Xy), read(s.Yy), read(s.QXFWJ)};
}

void markFields(SharedState& s) {
    for (Value* v : {&s.X, &s.Y, &s.K, &s.Xz, &s.Yz, &s.Xy, &s.Yy, &s.QXFWJ}) {
        *v = QStringLiteral("untouched");
    }
}

bool fieldsUntouched(const SharedState& s) {
    for (const Value* v : {&s.X, &s.Y, &s.K, &s.Xz, &s.Yz, &s.Xy, &s.Yy, &s.QXFWJ}) {
        if (!v->holdsText() || v->toText() != QStringLiteral("untouched")) {
            return false;
        }
    }
    return true;
}

::testing::AssertionResult sameFields(const routereference::Fields& got, const routereference::Fields& want) {
    const double g[] = {got.X, got.Y, got.K, got.Xz, got.Yz, got.Xy, got.Yy, got.QXFWJ};
    const double w[] = {want.X, want.Y, want.K, want.Xz, want.Yz, want.Xy, want.Yy, want.QXFWJ};
    const char* names[] = {"X", "Y", "K", "Xz", "Yz", "Xy", "Yy", "QXFWJ"};
    for (int i = 0; i < 8; ++i) {
        if (bitsOf(g[i]) != bitsOf(w[i])) {
            return ::testing::AssertionFailure() << names[i] << " is " << g[i] << " (0x" << std::hex
                                                 << bitsOf(g[i]) << "), the old routine gave " << std::dec
                                                 << w[i] << " (0x" << std::hex << bitsOf(w[i]) << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// ZCXJiao or ZCXJi, as the loaded route uses, against the old routine on `table` with PI; adds the
// fields to the hash.
void expectSameForwardPoints(Session& session, const Table& table, bool intersection,
                             const std::vector<double>& Ps, const char* name, Hash* hash = nullptr) {
    const double pi = session.state.PI;
    for (double P : Ps) {
        for (double Dz : kOffsets) {
            for (double Dy : {Dz, 7.75}) {
                markFields(session.state);
                routereference::Fields want;
                const bool wantComputed = intersection ? routereference::ZCXJiao(pi, P, Dz, Dy, table, want)
                                                       : routereference::ZCXJi(pi, P, Dz, Dy, table, want);
                const bool computed =
                    intersection ? ZCXJiao(session, P, Dz, Dy, table) : ZCXJi(session, P, Dz, Dy, table);
                ASSERT_EQ(computed, wantComputed) << name << " P " << P;
                if (!computed) {
                    EXPECT_TRUE(fieldsUntouched(session.state)) << name << " P " << P;
                    continue;
                }
                ASSERT_TRUE(sameFields(fieldsOf(session.state), want))
                    << name << " P " << P << " Dz " << Dz << " Dy " << Dy;
                if (hash) {
                    for (double v :
                         {want.X, want.Y, want.K, want.Xz, want.Yz, want.Xy, want.Yy, want.QXFWJ}) {
                        hash->add(v);
                    }
                }
            }
        }
        // The centre point alone, as the location and the sampling of the centre line ask for it.
        routereference::Point want;
        const bool wantComputed = intersection ? routereference::intersectionCentrePoint(table, P, pi, want)
                                               : routereference::elementCentrePoint(table, P, want);
        const std::optional<CentreLinePoint> got =
            intersection ? intersectionCentrePoint(table, P, pi) : elementCentrePoint(table, P);
        ASSERT_EQ(got.has_value(), wantComputed) << name << " P " << P;
        if (got) {
            ASSERT_EQ(bitsOf(got->X), bitsOf(want.X)) << name << " P " << P;
            ASSERT_EQ(bitsOf(got->Y), bitsOf(want.Y)) << name << " P " << P;
            ASSERT_EQ(bitsOf(got->K), bitsOf(want.K)) << name << " P " << P;
        }
    }
}

bool isIntersectionRoute(const Session& session) {
    return loadedRouteMethod(session) == RouteMethod::IntersectionPoint;
}

const Table& pointTable(const Session& session) {
    return isIntersectionRoute(session) ? session.tables.jdCurveTable : session.tables.elementTable;
}

// Hashes of the forward points (ZCXJiao / ZCXJi fields, over every route case, in order), of the
// design elevations (SQX) and of the locations, recorded with the row-by-row routines. The locations
// were recorded again when the location came to end on the nearest foot point: of all the routes only
// the one with elements out of chainage order changed, nine of its points (each under all four
// policies): one 40 m beside the route, placed before on a foot 62.5 m away, and eight 4 to 13 m past
// its end, refused before, that lie about 200 m beside its third element extended to chainage 400.
// Recorded once more when a foot in a gap between two elements (on that route, its third element
// continued from 270 to 400, where its fourth begins) stopped being a location: again only that
// route's locations changed, as no other route has a gap.
// Recorded once more, with the code before the change, when elements that do not follow each other
// came to be refused by the loader: the route with elements out of chainage order became the one with
// gaps between them, and the twelve spirals, all begun at one point, a chain of spirals.
constexpr std::uint64_t kForwardHash = 0xa88b6c1a9d87d399ull;
constexpr std::uint64_t kElevationHash = 0x3e56597431cd7bd3ull;
constexpr std::uint64_t kLocationHash = 0xfe7a52d17dae884aull;

TEST(RoutePointIdentity, ForwardPointsAreTheOldRoutinesBitForBit) {
    Hash hash;
    for (const RouteCase& route : routeCases()) {
        auto session = sessionWithRoute(route.lines);
        ASSERT_NE(loadedRouteMethod(*session), RouteMethod::None) << route.name;
        const std::vector<double> Ps = chainagesFor(*session);
        expectSameForwardPoints(*session, pointTable(*session), isIntersectionRoute(*session), Ps, route.name,
                                &hash);
        // Through the dispatch of the loaded route too.
        for (double P : Ps) {
            routereference::Fields want;
            const double pi = session->state.PI;
            const bool computed = isIntersectionRoute(*session)
                                      ? routereference::ZCXJiao(pi, P, 1.5, -0.5, pointTable(*session), want)
                                      : routereference::ZCXJi(pi, P, 1.5, -0.5, pointTable(*session), want);
            const RoutePointStatus status = routePointAt(*session, P, 1.5, -0.5);
            // The dispatch refuses a chainage in a gap between two elements, which the point routine
            // would compute on the element before the gap continued.
            const ElementRoute* elements = keptElementRoute(*session, session->tables.elementTable);
            const bool inGap = !isIntersectionRoute(*session) && elements && elementGapAt(*elements, P);
            ASSERT_EQ(status == RoutePointStatus::Computed, computed && !inGap) << route.name << " P " << P;
            if (computed && !inGap) {
                ASSERT_TRUE(sameFields(fieldsOf(session->state), want)) << route.name << " P " << P;
            }
        }
    }
    EXPECT_EQ(hash.value, kForwardHash) << "forward points hash 0x" << std::hex << hash.value;
}

TEST(RoutePointIdentity, DesignElevationsAreTheRecordedOnes) {
    Hash hash;
    for (const RouteCase& route : routeCases()) {
        auto session = sessionWithRoute(route.lines);
        const GlobalTables& t = session->tables;
        for (double P : chainagesFor(*session)) {
            for (double D : {0.0, -3.0, 4.5}) {
                SQX(*session, P, D, -D, 2.5, 5.0, t.verticalCurveTable, t.superelevationTable);
                for (const Value* v : {&session->state.z, &session->state.Zz, &session->state.Zy}) {
                    hash.add(v->toNumber());
                }
            }
        }
    }
    EXPECT_EQ(hash.value, kElevationHash) << "design elevations hash 0x" << std::hex << hash.value;
}

TEST(RoutePointIdentity, LocationsAreTheRecordedOnes) {
    Hash hash;
    LocationPolicy fail;
    LocationPolicy restart;
    restart.atPassLimit = LocationPolicy::AtPassLimit::RestartAtNextCurve;
    LocationPolicy settle;
    settle.atPassLimit = LocationPolicy::AtPassLimit::SettleOnMean;
    LocationPolicy untilZero;
    untilZero.startRows = LocationPolicy::StartRows::UntilFirstZeroX;
    for (const RouteCase& route : routeCases()) {
        auto session = sessionWithRoute(route.lines);
        const bool intersection = isIntersectionRoute(*session);
        const double pi = session->state.PI;
        const std::optional<ChainageRange> range = routeChainageRange(*session);
        ASSERT_TRUE(range) << route.name;
        // Points beside the centre line (by the old routine), some beyond the ends, one far away.
        std::vector<std::pair<double, double>> points;
        for (double P = range->start - 20.0; P <= range->end + 20.0; P += 9.13) {
            for (double offset : {-6.0, 0.0, 2.5, 40.0}) {
                routereference::Fields f;
                const bool ok =
                    intersection ? routereference::ZCXJiao(pi, P, 0, offset, session->tables.jdCurveTable, f)
                                 : routereference::ZCXJi(pi, P, 0, offset, session->tables.elementTable, f);
                if (ok) {
                    points.emplace_back(f.Xy, f.Yy);
                }
            }
        }
        points.emplace_back(-5e4, 3e4);
        for (const auto& [x, y] : points) {
            for (const LocationPolicy* policy : {&fail, &restart, &settle, &untilZero}) {
                const LocationResult r = LocateOnRoute(*session, x, y, *policy);
                hash.add(static_cast<std::uint64_t>(r.status));
                hash.add(static_cast<std::uint64_t>(r.passes));
                for (double v : {r.P, r.W}) {
                    hash.add(v);
                }
                const SharedState& s = session->state;
                for (const Value* v : {&s.X, &s.Y, &s.K, &s.V}) {
                    hash.add(v->toNumber());
                }
                // The distances to the intersection points or element starts, and which are empty.
                const Table& distances = session->tables.distanceList;
                hash.add(static_cast<std::uint64_t>(distances.lastRow()));
                for (int n = 0; n <= distances.lastRow(); ++n) {
                    hash.add(static_cast<std::uint64_t>(distances.at(n).holdsNothing()));
                    hash.add(distances.at(n).toNumber());
                }
            }
        }
    }
    EXPECT_EQ(hash.value, kLocationHash) << "locations hash 0x" << std::hex << hash.value;
}

} // namespace

// What the point routines keep per route follows the route: a reload with other points, a route of
// the other method, a failed load (the tables stay, so do their points), another PI, a table put in
// place whole, and a copy of the session loading a route of its own.
namespace stale {

QStringList editedPairJd() {
    QStringList lines = fixtureLines(QStringLiteral("pair_jd.psc"));
    lines[2] = QStringLiteral("2,JD1,1410,790,50,450,70"); // JD1 moved, other spirals and radius
    return lines;
}

// ZCXJiao / ZCXJi of the session at a few chainages against the old routine on the session's table,
// and against a fresh session with the same route lines.
void expectFollows(Session& session, const QStringList& lines, const char* name) {
    auto fresh = sessionWithRoute(lines);
    const bool intersection = isIntersectionRoute(session);
    ASSERT_EQ(intersection, isIntersectionRoute(*fresh)) << name;
    std::vector<double> Ps;
    for (double P = 900; P < 2600; P += 13.7) {
        Ps.push_back(P);
    }
    expectSameForwardPoints(session, pointTable(session), intersection, Ps, name);
    for (double P : Ps) {
        const RoutePointStatus status = routePointAt(*fresh, P, 2, 3);
        ASSERT_EQ(routePointAt(session, P, 2, 3), status) << name << " P " << P;
        if (status != RoutePointStatus::Computed) {
            continue;
        }
        ASSERT_TRUE(sameFields(fieldsOf(session.state), fieldsOf(fresh->state))) << name << " P " << P;
        const LocationResult a = LocateOnRoute(session, num(fresh->state.Xy), num(fresh->state.Yy));
        const LocationResult b = LocateOnRoute(*fresh, num(fresh->state.Xy), num(fresh->state.Yy));
        ASSERT_EQ(a.status, b.status) << name << " P " << P;
        ASSERT_EQ(bitsOf(a.P), bitsOf(b.P)) << name << " P " << P;
        ASSERT_EQ(bitsOf(a.W), bitsOf(b.W)) << name << " P " << P;
    }
}

TEST(RoutePointIdentity, KeptCurvesAndElementsFollowEveryNewRoute) {
    Session session;
    session.state.XLming = QStringLiteral("测试");
    const QStringList original = fixtureLines(QStringLiteral("pair_jd.psc"));
    const QStringList edited = editedPairJd();
    const QStringList elements = fixtureLines(QStringLiteral("pair_xy.psc"));
    ASSERT_TRUE(loadRouteFromLines(session, QStringLiteral("a.psc"), original).loaded());
    expectFollows(session, original, "original");
    const double before = (ZCXJiao(session, 1500, 0, 0, session.tables.jdCurveTable), num(session.state.X));

    // The route edited and loaded again: the points move with it.
    ASSERT_TRUE(loadRouteFromLines(session, QStringLiteral("a.psc"), edited).loaded());
    expectFollows(session, edited, "edited");
    ZCXJiao(session, 1500, 0, 0, session.tables.jdCurveTable);
    EXPECT_NE(num(session.state.X), before);

    // A route by elements, then by intersection points again.
    ASSERT_TRUE(loadRouteFromLines(session, QStringLiteral("a.psc"), elements).loaded());
    expectFollows(session, elements, "elements");
    ASSERT_TRUE(loadRouteFromLines(session, QStringLiteral("a.psc"), original).loaded());
    expectFollows(session, original, "original again");

    // A load that fails leaves the tables, and with them their points.
    QStringList broken = edited;
    broken[2] = QStringLiteral("2,JD1,1400,800,60,-500,60");
    ASSERT_FALSE(loadRouteFromLines(session, QStringLiteral("a.psc"), broken).loaded());
    expectSameForwardPoints(session, session.tables.jdCurveTable, true, {1100, 1500, 1800, 2200},
                            "failed load");
    routereference::Fields want;
    ASSERT_TRUE(routereference::ZCXJiao(session.state.PI, 1500, 0, 0, session.tables.jdCurveTable, want));
    EXPECT_EQ(want.X, before);
}

TEST(RoutePointIdentity, KeptCurvesFollowPiAndTablesPutInPlace) {
    auto session = sessionWithRoute(fixtureLines(QStringLiteral("pair_jd.psc")));
    const std::vector<double> Ps{950, 1100, 1234.5, 1500, 1777, 2100, 2600};
    expectSameForwardPoints(*session, session->tables.jdCurveTable, true, Ps, "PI as loaded");
    session->state.PI = 3.14159265;
    expectSameForwardPoints(*session, session->tables.jdCurveTable, true, Ps, "another PI");

    // A hand-made curve table put in place whole: curve starts that fall, and a row whose curve start
    // is 0 ending the curve search before the rows after it.
    Table hand("jdCurveTable");
    hand.redim(6, 17);
    const double rows[5][16] = {
        {1, 0.4, 30, 0, 300, 30, 300, 0, 150, 160, 90, 300, 1000, 0.2, 500, 400},
        {2, -0.3, 0, 0, 250, 0, 250, 0, 80, 80, 75, 250, 1300, 0.6, 700, 500},
        {3, 0.5, 40, 0, 200, 20, 200, 0, 120, 110, 50, 200, 1200, 0.3, 900, 650},
        {4, 0.2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5, 1000, 700},
        {5, 0.1, 10, 0, 500, 10, 500, 0, 40, 40, 30, 500, 1500, 0.7, 1100, 800},
    };
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 16; ++c) {
            hand.at(r + 1, c + 1) = rows[r][c];
        }
    }
    session->tables.jdCurveTable = hand;
    std::vector<double> handPs;
    for (double P = 800; P < 1800; P += 3.1) {
        handPs.push_back(P);
    }
    expectSameForwardPoints(*session, session->tables.jdCurveTable, true, handPs, "hand-made curves");
    // Changed and put in place again (a new generation).
    hand.redim(2, 17);
    for (int c = 0; c < 16; ++c) {
        hand.at(1, c + 1) = rows[2][c];
    }
    session->tables.jdCurveTable = hand;
    expectSameForwardPoints(*session, session->tables.jdCurveTable, true, handPs, "hand-made curve");

    // Elements likewise, with a row without a start chainage between them.
    Table elements("elementTable");
    elements.redim(4, 9);
    const double elementRows[3][9] = {{1, 0, 100, 0, 0, 500, 0.5, 10, 20},
                                      {2, 1, 50, 1e99, 200, 600, 0.5, 60, 47},
                                      {3, -1, 80, 200, 1e99, 560, 0.7, 90, 70}};
    for (int r : {0, 1, 2}) {
        for (int c = 0; c < 9; ++c) {
            elements.at(r == 2 ? 4 : r + 1, c + 1) = elementRows[r][c];
        }
    }
    session->tables.elementTable = elements;
    expectSameForwardPoints(*session, session->tables.elementTable, false, handPs, "hand-made elements");
}

TEST(RoutePointIdentity, ACopiedSessionKeepsItsOwnRoute) {
    auto session = sessionWithRoute(fixtureLines(QStringLiteral("pair_jd.psc")));
    ZCXJiao(*session, 1500, 1, 1, session->tables.jdCurveTable);
    Session copy = *session;
    ASSERT_TRUE(loadRouteFromLines(copy, QStringLiteral("b.psc"), editedPairJd()).loaded());
    const std::vector<double> Ps{950, 1100, 1500, 1777, 2100};
    expectSameForwardPoints(copy, copy.tables.jdCurveTable, true, Ps, "copy");
    expectSameForwardPoints(*session, session->tables.jdCurveTable, true, Ps, "original");
}

} // namespace stale
