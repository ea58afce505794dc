/*
 * Checks how azimuths and packed degree-minute-second values are computed and shown. FWJ is run on
 * a fresh Session, and its azimuth and distance are read back from state.H and state.S.
 * dmsToRadians turns a packed d.mmss number into radians. packedDmsFault looks at the typed text
 * and says whether it names no angle. radiansToPackedDms goes the other way, and every value it
 * shows must keep minutes and seconds below 60.
 */
#include "route/AngleText.h"
#include "route/Azimuth.h"
#include "state/NumberText.h"
#include "state/Session.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace ostrel;

namespace {
// P is passed as π to every routine under test, and all expected angles are built from it.
constexpr double P = PI_LITERAL;

// Each case gives only the far point, because every call in the first test starts from the origin.
struct AzimuthCase {
    double x2, y2, expected;
};

TEST(FWJ, AxesAndQuadrantsFromTheOrigin) {
    // Negative angles come back raised by one turn. For example (1,-1) expects atan(-1) + 2P,
    // which is 7π/4, and (0,-5) expects 3π/2.
    const AzimuthCase cases[] = {
        {5, 0, 0.0},
        {-5, 0, P},
        {0, 5, P / 2},
        {0, -5, P / 2 + P},
        {1, 1, std::atan(1.0)},
        {-1, 1, std::atan(-1.0) + P},
        {-1, -1, std::atan(1.0) + P},
        {1, -1, std::atan(-1.0) + (P + P)},
        {3, 4, std::atan(4.0 / 3.0)},
    };
    for (const AzimuthCase& c : cases) {
        // A new Session for each case means no azimuth left over from the case before can reach
        // state.H.
        Session session;
        FWJ(session, c.x2, c.y2, 0, 0);
        // The azimuth must match exactly, while the distance only has to be within a few ulps of
        // hypot.
        EXPECT_EQ(session.state.H.toNumber(), c.expected) << c.x2 << "," << c.y2;
        EXPECT_DOUBLE_EQ(session.state.S.toNumber(), std::hypot(c.x2, c.y2));
    }
}

TEST(FWJ, AHairBelowThePositiveXAxisStaysBelowTwoPi) {
    Session session;
    // The raw angle here is about -1e-12. Raised by a turn, it must land just under 2P, not at 2P
    // and not at 0.
    FWJ(session, 1, -1e-12, 0, 0);
    const double h = session.state.H.toNumber();
    EXPECT_LT(h, P + P);
    EXPECT_GT(h, P + P - 1e-11);
}

TEST(FWJ, CoincidentPointsKeepTheOldAzimuthBroughtIntoRange) {
    const struct {
        double before, after;
    } cases[] = {{1.0, 1.0}, {-1.0, (P + P) - 1.0}, {7.0, 7.0 - (P + P)}};
    for (const auto& c : cases) {
        Session session;
        session.state.H = c.before;
        FWJ(session, 3, 4, 3, 4);
        EXPECT_DOUBLE_EQ(session.state.H.toNumber(), c.after);
        EXPECT_EQ(session.state.S.toNumber(), 0.0);
    }
}

TEST(FWJ, SwappedPointsTurnByPi) {
    Session session;
    FWJ(session, 2, 7, 5, 3);
    const double forward = session.state.H.toNumber();
    FWJ(session, 5, 3, 2, 7);
    // Both azimuths lie in [0, 2P), so their difference is above -2P. Adding 4P keeps the fmod
    // argument positive, and the remainder should be P.
    EXPECT_NEAR(std::fmod(session.state.H.toNumber() - forward + 4 * P, P + P), P, 1e-12);
}

TEST(PackedDms, ReadsTypedMinutesAndSecondsExactly) {
    const struct {
        double packed, degrees;
    } cases[] = {
        {0.2900, 29.0 / 60},    // a plain floor would read 0°29'40"
        {1.0400, 1 + 4.0 / 60}, //
        {123.4530, 123 + 45.0 / 60 + 30.0 / 3600},
        {45.3000, 45.5},
        {359.5959, 359 + 59.0 / 60 + 59.0 / 3600},
        {10.00305, 10 + 30.5 / 3600}, // fractions of a second after the fourth decimal
        {0.0, 0.0},
    };
    for (const auto& c : cases) {
        // The optional is empty for input it refuses, such as the negative value checked below.
        const std::optional<double> r = dmsToRadians(c.packed, P);
        ASSERT_TRUE(r.has_value()) << c.packed;
        EXPECT_NEAR(*r, c.degrees * P / 180, 1e-13) << c.packed;
    }
    EXPECT_FALSE(dmsToRadians(-0.3, P).has_value());
}

// An azimuth typed with 60 minutes or seconds or more names no angle: refused, saying which. The
// digits as written decide, so seconds of 59.9999... stay below the minute.
TEST(PackedDms, MinutesOrSecondsOfSixtyOrMoreAreNoAzimuth) {
    const struct {
        const char* text;
        // An empty string here means the text must be accepted.
        const char* fault; // empty: an azimuth
    } cases[] = {
        {"81.72279154", "“81.72279154”的分为72"},
        {"81.32609154", "“81.32609154”的秒为60"},
        {"10.5960", "“10.5960”的秒为60"},
        {"45.7", "“45.7”的分为70"}, // d.mmss: 45°70'
        {".72", "“.72”的分为72"},   // read as 0.72: 0°72'
        {"+.0060", "“+.0060”的秒为60"},
        {" 359.6000 ", "“359.6000”的分为60"},
        {"81.5959999999", ""},
        {"81.32279154", ""},
        {"359.5959", ""},
        {"45", ""},
        {"45.3", ""},
        {"0.29", ""},
        {".29", ""},
        {".", ""},
        {"", ""},
        {"-81.72", ""},  // negative: the loader's own rule
        {"8.172e1", ""}, // an exponent is no d.mmss as written
        {"8.172D1", ""},
    };
    for (const auto& c : cases) {
        // For an accepted text the returned fault is empty. By these cases that includes a
        // negative sign, an exponent, an empty string and a lone point.
        const QString fault = packedDmsFault(QString::fromUtf8(c.text));
        if (*c.fault == 0) {
            EXPECT_TRUE(fault.isEmpty()) << c.text << ": " << fault.toStdString();
        } else {
            // A refused text must start with the expected prefix, which quotes the trimmed text
            // and names the part that is too large, and it must also contain the fixed phrase
            // below.
            EXPECT_TRUE(fault.startsWith(QString::fromUtf8(c.fault)))
                << c.text << ": " << fault.toStdString();
            EXPECT_TRUE(fault.contains(QStringLiteral("须小于60"))) << fault.toStdString();
        }
    }
}

TEST(PackedDms, ShowsAzimuthsWithWholeCarries) {
    const struct {
        double radians, packed;
    } cases[] = {
        {45.5 * P / 180, 45.3},
        {(1 + 4.0 / 60) * P / 180, 1.04}, // the literal rule shows 1.03596...
        {(29.0 / 60) * P / 180, 0.29},
        {(10 + 20.0 / 60 + 30.5 / 3600) * P / 180, 10.20305},
        {-0.1, -5.838648062471},                // whole parts round down: -6 + 0.16 + 0.00135...
        {P + P, 360.0},                         // equal to 2π: not reduced
        {(P + P) + 0.5 * P / 180, 0.3},         // above 2π: reduced
        {4 * P + 0.5 * P / 180 + (P + P), 0.3}, // three turns above: reduced three times
    };
    for (const auto& c : cases) {
        // The tolerance of 5e-9 covers the eighth decimal of the packed value.
        EXPECT_NEAR(radiansToPackedDms(c.radians, P), c.packed, 5e-9) << c.radians;
    }
    // Carrying whole minutes must give exactly 1.04, not a value a few ulps below it.
    EXPECT_EQ(radiansToPackedDms((1 + 4.0 / 60) * P / 180, P), 1.04);
    // No value shows 60 seconds or 60 minutes.
    for (int k = 0; k < 2000; ++k) {
        // k times 0.00314159 runs from 0 up to just under 2π radians, so this loop samples a full
        // turn.
        const double packed = radiansToPackedDms(k * 0.00314159, P);
        const double fraction = packed - std::floor(packed);
        // Minutes are the first two decimals. The 1e-9 keeps a value such as 0.2999999… from being
        // read as one minute less.
        EXPECT_LT(std::floor(fraction * 100 + 1e-9), 60.0) << packed;
        EXPECT_LT(fraction * 10000 - std::floor(fraction * 100 + 1e-9) * 100, 60.0) << packed;
    }
}

} // namespace
