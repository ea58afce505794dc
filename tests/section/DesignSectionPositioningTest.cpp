// DMdw: interpolation in the positioning rows, clamping, the origin override, the rounding of the
// chainage, and the refusals: a section placed nowhere says why, and leaves no origin behind.

#include "section/DesignSectionPositioning.h"
#include "state/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace ostrel {
namespace {

using Status = SectionPlacement::Status;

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
    double P;              // the chainage handed back
};

constexpr double kUntouched = -99; // DMpian and DMgao before the call

TEST(DMdw, PositioningRowCases) {
    const std::vector<Row> one = {{100, 0, 1, 200, 2, 1}};
    // The sample's rows 1 and 3, with a gap between them where its row 2 stands.
    const std::vector<Row> gap = {{12000, 0, 1.5, 12579, 0, 1.5}, {12639, 0.3, 1.5, 12986, 0.3, 1.5}};
    const std::vector<Case> cases = {
        {"inside: halfway along the row", one, 150, 1, 1, 150},
        {"before the first row: its start values", one, 50, 0, 1, 50},
        {"past the last row: its end values", one, 250, 2, 1, 250},
        {"rounded down to 0.01 m before interpolating", one, 150.004, 1, 1, 150},
        {"rounded up to 0.01 m before interpolating", one, 150.006, 1.0002, 1, 150.01},
        {"touching rows: the later row's start values",
         {{100, 0, 1, 200, 2, 1}, {200, 3, 1.5, 300, 3, 2}},
         200,
         3,
         1.5,
         200},
        {"equal chainages apply at exactly that chainage",
         {{100, 0, 1, 200, 2, 1}, {200, 5, 6, 200, 7, 8}},
         200,
         5,
         6,
         200},
        {"equal chainages do not apply beside it",
         {{150, 4, 4, 150, 9, 9}, {150, 0, 0, 250, 1, 1}},
         200,
         0.5,
         0.5,
         200},
        {"a row of zeros typed as such is a row", {{0, 0, 0, 0, 0, 0}}, 0, 0, 0, 0},
        // On the edges of a gap and of the rows' range: a chainage exactly at a row's end or start, or
        // rounded onto it, is placed by that row.
        {"exactly at the first row's start", gap, 12000, 0, 1.5, 12000},
        {"exactly at the end of the row before a gap", gap, 12579, 0, 1.5, 12579},
        {"rounded onto the end of the row before a gap", gap, 12579.004, 0, 1.5, 12579},
        {"exactly at the start of the row after a gap", gap, 12639, 0.3, 1.5, 12639},
        {"rounded onto the start of the row after a gap", gap, 12638.995, 0.3, 1.5, 12639},
        {"exactly at the last row's end", gap, 12986, 0.3, 1.5, 12986},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session = sessionWithRows(c.rows);
        session.state.DMpian = kUntouched;
        session.state.DMgao = kUntouched;
        const SectionPlacement placement = DMdw(session, OriginOverride{}, c.dg);
        ASSERT_TRUE(placement.placed()) << placement.refusal.toStdString();
        EXPECT_TRUE(placement.refusal.isEmpty());
        EXPECT_NEAR(placement.DMpian, c.offset, 1e-12);
        EXPECT_NEAR(placement.DMgao, c.height, 1e-15);
        EXPECT_DOUBLE_EQ(placement.P, c.P);
        EXPECT_DOUBLE_EQ(placement.asked, c.dg);
        // The shared fields follow a placed section.
        EXPECT_EQ(session.state.DMpian.toNumber(), placement.DMpian);
        EXPECT_EQ(session.state.DMgao.toNumber(), placement.DMgao);
    }
}

// A section without positioning rows, and a chainage in a gap between two rows, are not placed: the
// refusal names the section (and the chainage and the rows that bound the gap), and the origin a
// previous placement left stays where it was without being handed out.
TEST(DMdw, ASectionIsPlacedOnlyByItsOwnRows) {
    const struct {
        const char* name;
        std::vector<Row> rows;
        double dg;
        Status status;
        QString refusal;
        double P; // the chainage handed back
    } cases[] = {
        {"no positioning row",
         {},
         123.456,
         Status::NoPositioningRow,
         QStringLiteral("设计断面“D”没有定位行"),
         123.456},
        {"a gap between two rows",
         {{12000, 0, 1.5, 12579, 0, 1.5}, {12639, 0.3, 1.5, 12986, 0.3, 1.5}},
         12600.004,
         Status::OutsideRows,
         QStringLiteral("K12+600.000不在任何定位行内：定位行1止于K12+579.000，定位行2起于K12+639.000"
                        "（设计断面“D”）"),
         12600},
        {"a centimetre past the end of the row before the gap",
         {{12000, 0, 1.5, 12579, 0, 1.5}, {12639, 0.3, 1.5, 12986, 0.3, 1.5}},
         12579.006,
         Status::OutsideRows,
         QStringLiteral("K12+579.010不在任何定位行内：定位行1止于K12+579.000"),
         12579.01},
        {"the rows bounding the gap, whatever their order in the file",
         {{300, 0, 1, 400, 0, 1}, {100, 0, 1, 150, 0, 1}, {170, 0, 1, 200, 0, 1}, {500, 0, 1, 600, 0, 1}},
         450,
         Status::OutsideRows,
         QStringLiteral("K0+450.000不在任何定位行内：定位行1止于K0+400.000，定位行4起于K0+500.000"),
         450},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Session session = sessionWithRows(c.rows);
        session.state.DMpian = kUntouched;
        session.state.DMgao = kUntouched;
        const SectionPlacement placement = DMdw(session, OriginOverride{}, c.dg);
        EXPECT_FALSE(placement.placed());
        EXPECT_EQ(placement.status, c.status);
        EXPECT_TRUE(placement.refusal.contains(c.refusal)) << placement.refusal.toStdString();
        EXPECT_DOUBLE_EQ(placement.P, c.P);
        EXPECT_EQ(session.state.DMpian.toNumber(), kUntouched);
        EXPECT_EQ(session.state.DMgao.toNumber(), kUntouched);
        // Named for a point of a file: the gap with the point, the section's own fault alone.
        const QString named = pointNotPlacedText(placement, 3, QStringLiteral("17"));
        if (c.status == Status::OutsideRows)
            EXPECT_EQ(named, QStringLiteral("第3行的测点“17”：") + placement.refusal);
        else
            EXPECT_EQ(named, placement.refusal);
    }
}

TEST(DMdw, AnOriginOnTheCentreLineStaysExactlyThere) {
    // The sign of DMpian picks the design elevation under the origin: 0 must stay 0, not a hair right.
    Session session = sessionWithRows({{100, 0, 1.5, 200, 0, 1.5}});
    const SectionPlacement placement = DMdw(session, OriginOverride{}, 137.25);
    EXPECT_EQ(placement.DMpian, 0.0);
    EXPECT_EQ(placement.DMgao, 1.5);
}

// The override places the section without its rows, even a section that has none; no section
// selected places the origin on the centre line. Neither rounds the chainage.
TEST(DMdw, OriginOverrideAndNoSection) {
    for (const bool withRows : {true, false}) {
        Session session =
            sessionWithRows(withRows ? std::vector<Row>{{100, 0, 1, 200, 2, 1}} : std::vector<Row>{});
        OriginOverride dingwei{1, "-0.5", " 1.2 "};
        SectionPlacement placement = DMdw(session, dingwei, 150.004);
        ASSERT_TRUE(placement.placed());
        EXPECT_DOUBLE_EQ(placement.DMpian, -0.5);
        EXPECT_DOUBLE_EQ(placement.DMgao, 1.2);
        EXPECT_DOUBLE_EQ(placement.P, 150.004);

        dingwei.Text4 = QStringLiteral("读取"); // what the dialog shows for "take it from the file"
        EXPECT_DOUBLE_EQ(DMdw(session, dingwei, 150.004).DMpian, 0.0);

        session.state.DMming = "";
        placement = DMdw(session, OriginOverride{}, 150.456);
        ASSERT_TRUE(placement.placed());
        EXPECT_DOUBLE_EQ(placement.DMpian, 0.0);
        EXPECT_DOUBLE_EQ(placement.DMgao, 0.0);
        EXPECT_DOUBLE_EQ(placement.P, 150.456);
        EXPECT_DOUBLE_EQ(session.state.DMpian.toNumber(), 0.0);
    }
}

// The origin that the section-to-world conversion starts from: the placement's offset and height, the
// chainage as it hands it back, and the chainage asked for.
TEST(DMdw, TheSectionOriginIsThePlacementsOrigin) {
    Session session = sessionWithRows({{100, 0, 1, 200, 2, 1}});
    const SectionOrigin origin = DMdw(session, OriginOverride{}, 150.456).origin();
    EXPECT_DOUBLE_EQ(origin.P, 150.46);
    EXPECT_DOUBLE_EQ(origin.DMpian, 2 * 0.5046);
    EXPECT_DOUBLE_EQ(origin.DMgao, 1);
    EXPECT_DOUBLE_EQ(origin.asked.value_or(0), 150.456);
}

TEST(DMdw, PositioningRowsOfAnotherSectionAreNeverUsed) {
    // The selected section E failed to load; the tables still hold D's rows.
    Session session = sessionWithRows({{100, 3, 4, 200, 3, 4}});
    session.state.DMming = "E";
    session.state.DMpian = 7;
    for (const OriginOverride& dingwei : {OriginOverride{}, OriginOverride{1, "1", "2"}}) {
        const SectionPlacement placement = DMdw(session, dingwei, 150.004);
        EXPECT_EQ(placement.status, Status::NotLoaded);
        EXPECT_TRUE(placement.refusal.contains(QStringLiteral("“E”"))) << placement.refusal.toStdString();
        EXPECT_DOUBLE_EQ(placement.P, 150.004);
        EXPECT_DOUBLE_EQ(session.state.DMpian.toNumber(), 7.0);
    }
}

// The chainage handed back is the value of its two-decimal text, bit for bit, at and around every
// half centimetre: what the section's placement and the caller's chainage field agree on.
TEST(DMdw, TheChainageComesBackAsItsTwoDecimalText) {
    const std::vector<Row> rows = {{-1e16, -1, 1, 1e16, 2, 1.5}};
    std::vector<double> chainages = {0.0, -0.0, -0.004, 99.995, 150.005, 200.0, 1e15, -3e-300};
    std::uint64_t seed = 5;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const double half = (static_cast<double>(seed >> 40) + 0.5) / 100.0; // up to about 1.7e5 m
        chainages.push_back(half);
        chainages.push_back(std::nextafter(half, 0.0));
        chainages.push_back(std::nextafter(half, 1e9));
        chainages.push_back(half * 0.3 + 100);
    }
    Session session = sessionWithRows(rows);
    for (const double chainage : chainages) {
        const SectionPlacement placement = DMdw(session, OriginOverride{}, chainage);
        ASSERT_TRUE(placement.placed()) << chainage;
        const double fromText = formatPattern(chainage, u"0.00").toDouble();
        ASSERT_EQ(std::memcmp(&placement.P, &fromText, sizeof fromText), 0) << chainage;
    }
}

} // namespace
} // namespace ostrel
