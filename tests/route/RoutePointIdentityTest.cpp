// The route's point routines give the same doubles, bit for bit, as the old row-by-row computation
// (RoutePointReference.h), on the sample project, the fixtures and hand-made routes, at dense
// chainages, exactly at every curve and element boundary (and one double either side of it), before
// the start, past the end and at odd chainages, with zero, negative and positive offsets. The
// location and the design elevation are checked against hashes of the results recorded with the old
// code. And what the point routines keep per route follows every change of the route.

#include "RoutePointReference.h"
#include "RouteTestSupport.h"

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
    const TextReadResult r = readGbkLines(path);
    EXPECT_TRUE(r.ok()) << r.error.toStdString();
    return r.lines;
}

QStringList withEmptyProfile(QStringList lines) {
    lines << QStringLiteral("竖曲线参数") << QStringLiteral("超高参数") << QStringLiteral("END");
    return lines;
}

// Ten intersection points zig-zagging north-east with 60 m spirals on R 600 (the benchmark's route).
QStringList tenPointRoute() {
    QStringList lines{QStringLiteral("交点法平曲线参数,0"), QStringLiteral("1,QD,0,0,0,0,0")};
    for (int k = 1; k <= 10; ++k) {
        const double x = 800.0 * k, y = (k % 2 ? 250.0 : -250.0);
        lines << QStringLiteral("%1,JD%2,%3,%4,60,600,60").arg(k + 1).arg(k).arg(x).arg(y);
    }
    lines << QStringLiteral("12,ZD,8800,0,0,0,0") << QStringLiteral("竖曲线参数")
          << QStringLiteral("1,0,100,0") << QStringLiteral("2,3000,130,20000")
          << QStringLiteral("3,6000,110,20000") << QStringLiteral("4,9000,120,0")
          << QStringLiteral("超高参数") << QStringLiteral("1,0,2,2,10") << QStringLiteral("2,4000,3,-3,10")
          << QStringLiteral("3,9000,2,2,10") << QStringLiteral("END");
    return lines;
}

// Twelve spirals of 100 m from the tangent to R 600 (the benchmark's element route).
QStringList twelveSpirals() {
    QStringList lines{QStringLiteral("线元法平曲线参数,0,0,0,0")};
    for (int k = 0; k < 12; ++k) {
        lines << QStringLiteral("%1,1,100,0,600,%2,0,0,0").arg(k + 1).arg(100 * k);
    }
    return withEmptyProfile(lines);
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
        {"ten points", tenPointRoute()},
        {"twelve spirals", twelveSpirals()},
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
        // Elements out of chainage order, a straight on azimuth 0, curves both ways.
        {"elements out of order",
         withEmptyProfile({QStringLiteral("线元法平曲线参数,0,0,0,0"), QStringLiteral("1,0,200,0,0,0,0,0,0"),
                           QStringLiteral("2,-1,80,0,300,200,0,200,0"),
                           QStringLiteral("3,1,120,300,300,150,45.3015,240,40"),
                           QStringLiteral("4,1,60,300,0,400,30,350,80"),
                           QStringLiteral("5,0,100,0,0,460,359.5959,400,100")})},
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
// design elevations (SQX) and of the locations, recorded with the row-by-row routines.
constexpr std::uint64_t kForwardHash = 0x298b66febec21becull;
constexpr std::uint64_t kElevationHash = 0x982ae2d9031eed13ull;
constexpr std::uint64_t kLocationHash = 0x9182cd224546dde2ull;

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
            ASSERT_EQ(status == RoutePointStatus::Computed, computed) << route.name << " P " << P;
            if (computed) {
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
            for (const LocationPolicy* policy : {&fail, &restart, &settle}) {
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
            }
        }
    }
    EXPECT_EQ(hash.value, kLocationHash) << "locations hash 0x" << std::hex << hash.value;
}

} // namespace
