// DMdw: interpolation in the positioning rows, clamping, gaps, the origin override and the
// by-reference rounding of the caller's chainage.

#include "section/DesignSectionPositioning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace ostrel {
namespace {

struct Row {
    double K1, offset1, height1, K2, offset2, height2;
};

// A Session with a selected design section whose positioning rows are `rows` (table rows 1..n,
// plus the all-zero marker row 0 and last row n + 1, as the loader leaves them).
Session sessionWithRows(const std::vector<Row>& rows) {
    Session session;
    session.state.DMming = "D";
    session.state.XLshe = "D.she"; // as the loader leaves it
    Table& t = session.tables.sectionPositionRows;
    t.redim(static_cast<int>(rows.size()) + 1, 7);
    for (int r = 0; r <= t.lastRow(); ++r)
        for (int c = 0; c <= 6; ++c)
            t.at(r, c) = 0.0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const int r = static_cast<int>(i) + 1;
        t.at(r, 0) = r;
        t.at(r, 1) = row.K1;
        t.at(r, 2) = row.offset1;
        t.at(r, 3) = row.height1;
        t.at(r, 4) = row.K2;
        t.at(r, 5) = row.offset2;
        t.at(r, 6) = row.height2;
    }
    return session;
}

struct Case {
    const char* name;
    std::vector<Row> rows;
    double dg;
    double offset, height; // expected DMpian, DMgao
    const char* dgAfter;   // the caller's chainage afterwards, as text
};

constexpr double kUntouched = -99; // DMpian and DMgao before the call

TEST(DMdw, PositioningRowCases) {
    const std::vector<Row> one = {{100, 0, 1, 200, 2, 1}};
    const std::vector<Case> cases = {
        {"inside: halfway along the row", one, 150, 1, 1, "150.00"},
        {"before the first row: its start values", one, 50, 0, 1, "50.00"},
        {"past the last row: its end values", one, 250, 2, 1, "250.00"},
        {"rounded down to 0.01 m before interpolating", one, 150.004, 1, 1, "150.00"},
        {"rounded up to 0.01 m before interpolating", one, 150.006, 1.0002, 1, "150.01"},
        {"touching rows: the later row's start values",
         {{100, 0, 1, 200, 2, 1}, {200, 3, 1.5, 300, 3, 2}},
         200,
         3,
         1.5,
         "200.00"},
        {"a gap between rows leaves both fields",
         {{100, 0, 1, 200, 2, 1}, {300, 3, 1, 400, 3, 1}},
         250,
         kUntouched,
         kUntouched,
         "250.00"},
        {"equal chainages apply at exactly that chainage",
         {{100, 0, 1, 200, 2, 1}, {200, 5, 6, 200, 7, 8}},
         200,
         5,
         6,
         "200.00"},
        {"equal chainages do not apply beside it",
         {{150, 4, 4, 150, 9, 9}, {150, 0, 0, 250, 1, 1}},
         200,
         0.5,
         0.5,
         "200.00"},
        {"template rows (all 0) at chainage 0", {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}, 0, 0, 0, "0.00"},
        {"no positioning rows: nothing changes, not even the chainage",
         {},
         123.456,
         kUntouched,
         kUntouched,
         "123.456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session = sessionWithRows(c.rows);
        session.state.DMpian = kUntouched;
        session.state.DMgao = kUntouched;
        Value dg = c.dg;
        DMdw(session, OriginOverride{}, dg);
        EXPECT_NEAR(session.state.DMpian.toNumber(), c.offset, 1e-12);
        EXPECT_NEAR(session.state.DMgao.toNumber(), c.height, 1e-15);
        EXPECT_EQ(dg.toText(), QString::fromUtf8(c.dgAfter));
    }
}

TEST(DMdw, AnOriginOnTheCentreLineStaysExactlyThere) {
    // The sign of DMpian picks the design elevation under the origin: 0 must stay 0, not a hair right.
    Session session = sessionWithRows({{100, 0, 1.5, 200, 0, 1.5}});
    Value dg = 137.25;
    DMdw(session, OriginOverride{}, dg);
    EXPECT_EQ(session.state.DMpian.toNumber(), 0.0);
    EXPECT_EQ(session.state.DMgao.toNumber(), 1.5);
}

TEST(DMdw, OriginOverrideAndNoSection) {
    Session session = sessionWithRows({{100, 0, 1, 200, 2, 1}});
    OriginOverride dingwei{1, "-0.5", " 1.2 "};
    Value dg = 150.004;
    DMdw(session, dingwei, dg);
    EXPECT_DOUBLE_EQ(session.state.DMpian.toNumber(), -0.5);
    EXPECT_DOUBLE_EQ(session.state.DMgao.toNumber(), 1.2);
    EXPECT_DOUBLE_EQ(dg.toNumber(), 150.004); // left as it was

    dingwei.Text4 = QStringLiteral("读取"); // what the dialog shows for "take it from the file"
    DMdw(session, dingwei, dg);
    EXPECT_DOUBLE_EQ(session.state.DMpian.toNumber(), 0.0);

    session.state.DMming = "";
    DMdw(session, dingwei, dg);
    EXPECT_DOUBLE_EQ(session.state.DMpian.toNumber(), 0.0);
    EXPECT_DOUBLE_EQ(session.state.DMgao.toNumber(), 0.0);
}

// The origin that the section-to-world conversion starts from: DMdw's offset and height, and the
// chainage as DMdw hands it back.
TEST(DMdw, TheSectionOriginIsDMdwsOriginAtItsChainage) {
    Session session = sessionWithRows({{100, 0, 1, 200, 2, 1}});
    SectionOrigin origin = sectionOriginAt(session, OriginOverride{}, 150.456);
    EXPECT_DOUBLE_EQ(origin.P, 150.46);
    EXPECT_DOUBLE_EQ(origin.DMpian, 2 * 0.5046);
    EXPECT_DOUBLE_EQ(origin.DMgao, 1);
    EXPECT_DOUBLE_EQ(session.state.DMpian.toNumber(), origin.DMpian);

    origin = sectionOriginAt(session, OriginOverride{1, "1.2", "0.8"}, 150);
    EXPECT_DOUBLE_EQ(origin.P, 150);
    EXPECT_DOUBLE_EQ(origin.DMpian, 1.2);
    EXPECT_DOUBLE_EQ(origin.DMgao, 0.8);

    session.state.DMming = "";
    origin = sectionOriginAt(session, OriginOverride{}, 150.456);
    EXPECT_DOUBLE_EQ(origin.P, 150.456); // no section: no positioning rows read, no rounding
    EXPECT_DOUBLE_EQ(origin.DMpian, 0);
    EXPECT_DOUBLE_EQ(origin.DMgao, 0);
}

TEST(DMdw, PositioningRowsOfAnotherSectionAreNeverUsed) {
    // The selected section E failed to load; the tables still hold D's rows.
    Session session = sessionWithRows({{100, 3, 4, 200, 3, 4}});
    session.state.DMming = "E";
    session.state.DMpian = 7;
    Value dg = 150.004;
    DMdw(session, OriginOverride{}, dg);
    EXPECT_DOUBLE_EQ(session.state.DMpian.toNumber(), 0.0);
    EXPECT_DOUBLE_EQ(session.state.DMgao.toNumber(), 0.0);
    EXPECT_DOUBLE_EQ(dg.toNumber(), 150.004);
}

TEST(DMdw, CallerChainageFieldComesBackRounded) {
    Session session = sessionWithRows({{100, 0, 1, 200, 2, 1}});
    session.state.P = 101.237;
    DMdw(session, OriginOverride{}, session.state.P);
    EXPECT_EQ(session.state.P.toText(), "101.24");
    EXPECT_DOUBLE_EQ(session.state.P.toNumber(), 101.24);
}

// The form for a chainage held as a number gives the value the text form's chainage reads as, bit for
// bit, and the same origin: at and around every half centimetre, and without rows, with rows that
// hold the origin and with the override.
TEST(DMdw, NumberFormMatchesTheTextForm) {
    const std::vector<Row> rows = {{100, -1, 1, 200, 2, 1.5}, {200, 2, 1.5, 300.5, 0.25, 2}};
    std::vector<double> chainages = {0.0, -0.0, -0.004, 99.995, 150.005, 200.0, 1e15, -3e-300, 1e300};
    std::uint64_t seed = 5;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const double half = (static_cast<double>(seed >> 40) + 0.5) / 100.0; // up to about 1.7e5 m
        chainages.push_back(half);
        chainages.push_back(std::nextafter(half, 0.0));
        chainages.push_back(std::nextafter(half, 1e9));
        chainages.push_back(half * 0.3 + 100);
    }
    OriginOverride typed;
    typed.Check1 = 1;
    typed.Text4 = " 0.5";
    typed.Text5 = "1.25";
    for (const OriginOverride& dingwei : {OriginOverride{}, typed})
        for (const bool withRows : {true, false}) {
            Session session = sessionWithRows(withRows ? rows : std::vector<Row>{});
            for (const double chainage : chainages) {
                Value text = chainage;
                DMdw(session, dingwei, text);
                const Value offset = session.state.DMpian, height = session.state.DMgao;
                double number = chainage;
                DMdw(session, dingwei, number);
                const double fromText = text.toNumber();
                ASSERT_EQ(std::memcmp(&number, &fromText, sizeof number), 0) << chainage;
                EXPECT_EQ(session.state.DMpian.toNumber(), offset.toNumber()) << chainage;
                EXPECT_EQ(session.state.DMgao.toNumber(), height.toNumber()) << chainage;
            }
        }
}

} // namespace
} // namespace ostrel
