// The station computation of the forward computation: points on a straight element route against
// hand computation, on an intersection-point route with spirals against the exact clothoid by
// quadrature, the element route's range, and the three result line forms byte for byte.

#include "ForwardTestSupport.h"
#include "tests/route/RouteTestSupport.h"

#include "tools/ForwardResultLines.h"
#include "tools/ForwardStation.h"
#include "tools/ForwardStationStore.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace ostrel;
using namespace forwardtest;
using routetest::sessionWithRoute;

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

StationTexts computed(Session& session, double P, double Dz, double Dy) {
    const StationResult r = computeForwardStation(session, P, Dz, Dy);
    EXPECT_TRUE(r.computed()) << P;
    return r.texts;
}

TEST(ForwardStation, StraightElementRouteGivesTheHandComputedLinesByteForByte) {
    // 45°12'30" from (500, 300) at chainage 800; the station 900 lies 100 m along it.
    auto session = sessionWithRoute(straightElementRoute(800, 500, 300, QStringLiteral("45.1230"), 400));
    const double a = (45 + 12 / 60.0 + 30 / 3600.0) * kDegree;
    const double X = 500 + 100 * std::cos(a), Y = 300 + 100 * std::sin(a);
    const StationTexts texts = computed(*session, 900, 5, 3);
    Table& store = session->tables.pointStore;
    ASSERT_TRUE(writeForwardStation(store, 1, texts));

    const QStringList expected{
        QStringLiteral("1,%1,%2,518.000,900.000,0.000,45.123000").arg(three(X), three(Y)),
        QStringLiteral("2,%1,%2,517.970,900.000,-5.000")
            .arg(three(X + 5 * std::sin(a)), three(Y - 5 * std::cos(a))),
        QStringLiteral("3,%1,%2,518.010,900.000,3.000")
            .arg(three(X - 3 * std::sin(a)), three(Y + 3 * std::cos(a))),
    };
    EXPECT_EQ(groupedListing(store, true, QStringLiteral("0.000")), expected);
    EXPECT_EQ(texts[13], QStringLiteral("45.123000"));
    EXPECT_EQ(texts[11], QStringLiteral("-5.000"));
    EXPECT_EQ(texts[12], QStringLiteral("3.000"));
}

TEST(ForwardStation, ElementRouteRangeIncludesBothEndsAndNothingBeyond) {
    auto oneElement = sessionWithRoute(straightElementRoute(800, 500, 300, QStringLiteral("45.1230"), 400));
    auto twoElements = sessionWithRoute(routeEndingAt950());
    const struct {
        Session* session;
        double P;
        bool inside;
    } cases[] = {
        {oneElement.get(), 800, true},       {oneElement.get(), 1200, true},
        {oneElement.get(), 799.999, false},  {oneElement.get(), 1200.001, false},
        {twoElements.get(), 100, true},      {twoElements.get(), 950, true},
        {twoElements.get(), 950.001, false}, {twoElements.get(), 99.999, false},
    };
    for (const auto& c : cases) {
        const StationResult r = computeForwardStation(*c.session, c.P, 0, 0);
        EXPECT_EQ(r.status, c.inside ? StationResult::Status::Computed : StationResult::Status::OutOfRange)
            << c.P;
    }
    const std::optional<ChainageRange> range = elementRouteRange(twoElements->tables.elementTable);
    ASSERT_TRUE(range);
    EXPECT_DOUBLE_EQ(range->start, 100);
    EXPECT_DOUBLE_EQ(range->end, 950);
}

TEST(ForwardStation, ElementRouteEndsAtTheElementStartOfTheRouteEditor) {
    // The second element starts where the first ends: its start chainage and point are the station.
    auto session = sessionWithRoute(routeEndingAt950());
    const StationTexts texts = computed(*session, 600, 0, 0);
    EXPECT_EQ(texts[1], QStringLiteral("1500.000"));
    EXPECT_EQ(texts[2], QStringLiteral("2000.000"));
    EXPECT_EQ(texts[13], QStringLiteral("0.000000"));
}

// The spiral route by the exact clothoid: p and q from the quadrature, the tangent length
// T = (R + p)·tan(α/2) + q for α = 90°, the curve length R·α + Ls.
struct ExactSpiralRoute {
    double R = 300, Ls = 60, T = 0, ZH = 0, length = 0;
    ExactSpiralRoute() {
        const routetest::ExactPoint end = routetest::exactClothoid(Ls, R, Ls);
        const double beta = Ls / (2 * R);
        p = static_cast<double>(end.y) - R * (1 - std::cos(beta));
        const double q = static_cast<double>(end.x) - R * std::sin(beta);
        T = (R + p) * std::tan(45 * kDegree) + q;
        ZH = 1000 - T;
        length = R * 90 * kDegree + Ls;
    }
    double p = 0;
};

// d.mmss text -> degrees.
double packedDegrees(const QString& text) {
    const double packed = text.toDouble();
    const double degrees = std::floor(packed);
    const double minutes = std::floor((packed - degrees) * 100 + 1e-9);
    const double seconds = ((packed - degrees) * 100 - minutes) * 100;
    return degrees + minutes / 60 + seconds / 3600;
}

TEST(ForwardStation, IntersectionRouteWithSpiralsFollowsTheExactClothoid) {
    auto session = sessionWithRoute(spiralRoute());
    const ExactSpiralRoute exact;
    const SharedState& s = session->state;
    // Ostrel's spiral series and two-term p, q keep the route within 1e-5 m of the exact clothoid.
    constexpr double kRouteTolerance = 1e-4;

    // On the first spiral, 30 m from its tangent end: the local clothoid point, north then east.
    const double l = 30;
    const routetest::ExactPoint local = routetest::exactClothoid(l, exact.R, exact.Ls);
    const double onSpiral = exact.ZH + l;
    StationTexts texts = computed(*session, onSpiral, 4, 6);
    const double X = exact.ZH + static_cast<double>(local.x), Y = static_cast<double>(local.y);
    const double K = l * l / (2 * exact.R * exact.Ls);
    EXPECT_NEAR(s.X.toNumber(), X, kRouteTolerance);
    EXPECT_NEAR(s.Y.toNumber(), Y, kRouteTolerance);
    EXPECT_NEAR(s.Xz.toNumber(), X + 4 * std::sin(K), kRouteTolerance);
    EXPECT_NEAR(s.Yz.toNumber(), Y - 4 * std::cos(K), kRouteTolerance);
    EXPECT_NEAR(s.Xy.toNumber(), X - 6 * std::sin(K), kRouteTolerance);
    EXPECT_NEAR(s.Yy.toNumber(), Y + 6 * std::cos(K), kRouteTolerance);
    EXPECT_NEAR(texts[1].toDouble(), X, 0.0005 + kRouteTolerance);
    EXPECT_NEAR(texts[2].toDouble(), Y, 0.0005 + kRouteTolerance);
    EXPECT_EQ(texts[3], three(centreElevation(onSpiral)));
    EXPECT_EQ(texts[6], three(sideElevation(onSpiral, 4)));
    EXPECT_EQ(texts[9], three(sideElevation(onSpiral, 6)));

    // Mid-curve: on the bisector, E = (R + p)/cos 45° - R inside the corner; tangent 45°.
    const double E = (exact.R + exact.p) / std::cos(45 * kDegree) - exact.R;
    texts = computed(*session, exact.ZH + exact.length / 2, 0, 0);
    EXPECT_NEAR(s.X.toNumber(), 1000 - E / std::sqrt(2.0), kRouteTolerance);
    EXPECT_NEAR(s.Y.toNumber(), E / std::sqrt(2.0), kRouteTolerance);
    // The azimuth keeps 3 decimals of d.mmss (10"): 45° may come out as 44°59'59.99" and read 44.596.
    EXPECT_NEAR(packedDegrees(texts[13]), 45.0, 5.0 / 3600 + 1e-9);

    // 100 m past the curve on the outgoing tangent, heading east.
    texts = computed(*session, exact.ZH + exact.length + 100, 0, 0);
    EXPECT_NEAR(s.X.toNumber(), 1000, kRouteTolerance);
    EXPECT_NEAR(s.Y.toNumber(), exact.T + 100, kRouteTolerance);
    EXPECT_EQ(texts[13], QStringLiteral("90.000000"));
}

// An intersection-point route covers the chainages from its start point to its end point. Beyond
// them its point routine extends the first and last tangents as far as asked, and the window listed a
// station the route does not have without a word (a chainage list line "12100 5" once read as
// 121005, 109 km past the route).
TEST(ForwardStation, IntersectionRouteRefusesAChainageBeforeItsStartOrPastItsEnd) {
    auto session = sessionWithRoute(spiralRoute());
    const ExactSpiralRoute exact;
    const double end = exact.ZH + exact.length + (1000 - exact.T);
    for (double P : {-500.0, -0.001, end + 0.01, 121005.0}) {
        const StationResult r = computeForwardStation(*session, P, 0, 0);
        EXPECT_EQ(r.status, StationResult::Status::OutOfRange) << P;
        EXPECT_TRUE(
            stationFailureMessage(*session, r.status)
                .text.startsWith(QStringLiteral("桩号超出线路范围\n线路“测试”的范围为K0+000.000 ~ ")));
    }
    for (double P : {0.0, 963.21, 1001.5, end - 0.01}) {
        const StationTexts texts = computed(*session, P, 0, 0);
        EXPECT_TRUE(texts[13].endsWith(QStringLiteral("000"))) << texts[13].toStdString();
        EXPECT_EQ(texts[13].indexOf(u'.'), texts[13].size() - 7);
    }
}

TEST(ForwardStation, NoDecimalsWriteTheBarePointAndTheCentreLineShowsThePattern) {
    auto session = sessionWithRoute(routeEndingAt950());
    session->state.setDecimals(0);
    const StationTexts texts = computed(*session, 512.6, 2, 0);
    EXPECT_EQ(texts[1], QStringLiteral("1413."));
    EXPECT_EQ(texts[10], QStringLiteral("513."));
    EXPECT_EQ(texts[11], QStringLiteral("-2."));
    Table& store = session->tables.pointStore;
    ASSERT_TRUE(writeForwardStation(store, 1, texts));
    EXPECT_EQ(forwardResultLine(store, 1, ForwardLine::Centre, 1, session->state.AAAA.toText()),
              QStringLiteral("1,1413.,2000.,510.,513.,0.,0.000000"));
}

TEST(ForwardStation, RoundsHalfToEvenAtTheDecimals) {
    // Chainage 100.0625 on a north-going straight from X 1000 at 100: X = 1000.0625.
    auto session = sessionWithRoute(routeEndingAt950());
    session->state.setDecimals(3);
    const StationTexts texts = computed(*session, 100.0625, 0, 0);
    EXPECT_EQ(texts[10], QStringLiteral("100.062"));
    EXPECT_EQ(texts[1], QStringLiteral("1000.062"));
}

TEST(ForwardStation, ARouteWithoutAMethodIsNoStation) {
    Session none;
    EXPECT_EQ(computeForwardStation(none, 100, 0, 0).status, StationResult::Status::NoRouteMethod);

    auto session = sessionWithRoute(routeEndingAt950());
    session->tables.horizontalRows.at(0, 0) = QStringLiteral("其他平曲线参数");
    session->state.X = 7;
    EXPECT_EQ(computeForwardStation(*session, 100, 0, 0).status, StationResult::Status::NoRouteMethod);
    EXPECT_EQ(session->state.X.toNumber(), 7); // nothing of the previous station is taken
    EXPECT_EQ(stationFailureMessage(*session, StationResult::Status::NoRouteMethod).title,
              QStringLiteral("错误"));
}

} // namespace

// Two straights north from (0, 0) and (150, 0) with an element between them that ends before the
// next begins: of length 0 at 100 (a gap from 100 to 150), or of 20 m (a gap from 120 to 150). A
// chainage in the gap was refused as outside the route though the range holds it, or computed on the
// element before the gap continued past its end; it is named with the gap.
TEST(ForwardStation, AChainageInAGapBetweenElementsNamesTheGap) {
    const struct {
        const char* what;
        const char* middle;
        double P;
        const char* message; // empty: computed
    } cases[] = {
        {"gap after an element of length 0", "2,0,0,0,0,100,0,100,0", 120,
         "K0+120.000不在任何线元上：线元2止于K0+100.000，线元3起于K0+150.000"},
        {"gap after an element of 20 m", "2,0,20,0,0,100,0,100,0", 130,
         "K0+130.000不在任何线元上：线元2止于K0+120.000，线元3起于K0+150.000"},
        {"just before the next element", "2,0,20,0,0,100,0,100,0", 149.999,
         "K0+149.999不在任何线元上：线元2止于K0+120.000，线元3起于K0+150.000"},
        {"within half a millimetre of the end before the gap", "2,0,20,0,0,100,0,100,0", 120.0004, ""},
        {"at the start of the element after the gap", "2,0,20,0,0,100,0,100,0", 150, ""},
        {"on the element before the gap", "2,0,20,0,0,100,0,100,0", 110, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto session = sessionWithRoute(
            QStringList{QStringLiteral("线元法平曲线参数,0,0,0,0"), QStringLiteral("1,0,100,0,0,0,0,0,0"),
                        QString::fromLatin1(c.middle), QStringLiteral("3,0,100,0,0,150,0,150,0")} +
            profileAndWidth());
        const StationResult r = computeForwardStation(*session, c.P, 0, 0);
        if (QString::fromUtf8(c.message).isEmpty()) {
            ASSERT_TRUE(r.computed());
            EXPECT_NEAR(routetest::num(session->state.X), c.P, 1e-9); // the elements lie on X = chainage
            continue;
        }
        EXPECT_EQ(r.status, StationResult::Status::OutOfRange);
        const ForwardMessage message = stationFailureMessage(*session, r);
        EXPECT_EQ(message.text, QString::fromUtf8(c.message));
        EXPECT_EQ(message.title, QStringLiteral("错误"));
    }
}

// The sample's element route with element 2 given length 0 (element 3 still starting at 12638.5068):
// K12+600 lies in the gap. It was refused as outside the route, whose stated range holds it.
TEST(ForwardStation, TheSampleElementRouteWithAnElementOfLength0NamesItsGap) {
    QStringList lines = routetest::sampleRoute(QStringLiteral("白石岭隧道线元法.psc"));
    lines[2] = QStringLiteral("2,1,0,0,800,12578.5068,51.39599756,3401608.8105,499213.7898");
    auto session = sessionWithRoute(lines);
    const StationResult r = computeForwardStation(*session, 12600, 0, 0);
    ASSERT_EQ(r.status, StationResult::Status::OutOfRange);
    EXPECT_EQ(stationFailureMessage(*session, r).text,
              QStringLiteral("K12+600.000不在任何线元上：线元2止于K12+578.507，线元3起于K12+638.507"));
    EXPECT_TRUE(computeForwardStation(*session, 12850, 0, 0).computed());
}
