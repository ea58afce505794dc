// The excavation setting-out on the small straight route and the small outline of the analysis tests:
// result lines byte for byte against hand-computed values, and the main window's analysis tables
// untouched.

#include "FieldToolFixture.h"
#include "QStringPrinter.h"

#include "section/OriginOverride.h"
#include "tools/SettingOut.h"

#include <gtest/gtest.h>

namespace ostrel {
namespace {

class SettingOutTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.selectRouteAndDesign()); }

    // The point at chainage P, offset x from the centre line, y above the design origin (which lies
    // 1.5 m above the level route surface at 50 m).
    static SettingOutInput pointAt(double P, double x, double y) {
        return {1000.0 + (P - 100.0), 2000.0 + x, 51.5 + y};
    }

    QStringList compute(const std::vector<SettingOutInput>& points) {
        QStringList rows;
        for (const SettingOutInput& p : points) {
            const SettingOutOutcome outcome = computeSettingOutPoint(folder.session, tables, dingwei, p);
            EXPECT_TRUE(outcome.computed());
            addSettingOutLine(rows, p, tables.resultTable, folder.session.state);
        }
        return rows;
    }

    fieldtest::FieldToolFolder folder;
    SettingOutTables tables;
    OriginOverride dingwei;
};

TEST_F(SettingOutTest, HeaderRowIs68Characters) {
    EXPECT_EQ(settingOutHeader().size(), 68);
}

TEST_F(SettingOutTest, ResultLinesByteForByte) {
    const QStringList rows = compute({pointAt(150, 0, 6.2), pointAt(160, -4.9, 0), pointAt(170, 1, -3.25)});
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0], settingOutHeader());
    // Over the crown: the arc of radius 5 wins, 0.2 m over-excavated.
    EXPECT_EQ(rows[1],
              QStringLiteral("001,    1050.000,   2000.000,  57.700,    150.000,  0.000,  6.200,  5.000,  "
                             "5.200,  0.200"));
    // 0.1 m inside the left wall: the wall wins, its foot (-5, 0) 5 m from the origin.
    EXPECT_EQ(rows[2],
              QStringLiteral("002,    1060.000,   1995.100,  51.500,    160.000, -4.900,  0.000,  5.000,  "
                             "4.900, -0.100"));
    // 0.25 m below the floor: foot (1, -3), design radius sqrt(10).
    EXPECT_EQ(rows[3],
              QStringLiteral("003,    1070.000,   2001.000,  48.250,    170.000,  1.000, -3.250,  3.162,  "
                             "3.412,  0.250"));
}

TEST_F(SettingOutTest, ResultRowZeroHoldsTheChosenCandidate) {
    compute({pointAt(150, 0, 6.2)});
    const Table& r = tables.resultTable;
    EXPECT_EQ(r.at(0, 1).toText(), QStringLiteral("0.200"));
    EXPECT_NEAR(r.at(0, 2).toNumber(), 0.0, 1e-9); // foot on the crown
    EXPECT_NEAR(r.at(0, 3).toNumber(), 6.0, 1e-9);
    EXPECT_EQ(r.at(0, 5).toText(), QStringLiteral("1"));
    EXPECT_EQ(r.at(0, 10).toText(), QStringLiteral("150.000"));
    EXPECT_EQ(folder.session.tables.pointStore.at(1, 1).toNumber(), 1);
    EXPECT_NEAR(folder.session.tables.pointStore.at(1, 3).toNumber(), 6.2, 1e-9);
}

TEST_F(SettingOutTest, FourDecimalsShowInEveryValueButTheDistance) {
    folder.session.state.setDecimals(4);
    const QStringList rows = compute({pointAt(150, 0, 6.2)});
    EXPECT_EQ(rows[1],
              QStringLiteral("001,   1050.0000,  2000.0000, 57.7000,   150.0000,  0.0000,  6.2000,  5.0000,  "
                             "5.2000,  0.2000"));
    EXPECT_EQ(tables.resultTable.at(0, 1).toText(), QStringLiteral("0.200"));
}

TEST_F(SettingOutTest, TheMainWindowsAnalysisTablesStayAsTheyAre) {
    GlobalTables& main = folder.session.tables;
    main.resultTable.redim(30, 10);
    main.resultTable.at(3, 1) = QStringLiteral("0.123");
    main.candidateTable.redim(12, 10);
    main.candidateTable.at(2, 1) = 4.5;
    main.analysedSection = QStringLiteral("K0+150.000");
    compute({pointAt(150, 0, 6.2), pointAt(160, -4.9, 0)});
    EXPECT_EQ(main.resultTable.lastRow(), 30);
    EXPECT_EQ(main.resultTable.at(3, 1).toText(), QStringLiteral("0.123"));
    EXPECT_EQ(main.candidateTable.at(2, 1).toNumber(), 4.5);
    EXPECT_EQ(main.analysedSection, QStringLiteral("K0+150.000"));
}

TEST_F(SettingOutTest, AnOutlineOfManyElementsHasACandidateRowForEach) {
    // 25 straight pieces around a box: the floor in 21 pieces, the walls and the crown whole.
    Table& rows = folder.session.tables.designRows;
    rows.redim(27, 10);
    for (int i = 0; i < 21; ++i) {
        rows.at(i + 1, 0) = i + 1;
        rows.at(i + 1, 1) = -5.0 + 10.0 * i / 21;
        rows.at(i + 1, 2) = -3;
        rows.at(i + 1, 3) = -5.0 + 10.0 * (i + 1) / 21;
        rows.at(i + 1, 4) = -3;
    }
    const double box[4][4] = {{5, -3, 5, 1}, {5, 1, -5, 1}, {-5, 1, -5, -3}, {-5, -3, -5, -3}};
    for (int i = 0; i < 4; ++i) {
        rows.at(22 + i, 0) = 22 + i;
        for (int c = 0; c < 4; ++c)
            rows.at(22 + i, c + 1) = box[i][c];
    }
    rows.at(26, 0) = QStringLiteral("断面定位参数");
    const SettingOutInput p = pointAt(150, -4.5, 1.1);
    ASSERT_TRUE(computeSettingOutPoint(folder.session, tables, dingwei, p).computed());
    EXPECT_GE(tables.candidateTable.lastRow(), 25);
    EXPECT_EQ(tables.candidateTable.at(25, 5).toNumber(), 25);
    EXPECT_EQ(tables.resultTable.at(0, 1).toText(), QStringLiteral("0.100")); // above the crown line
}

TEST_F(SettingOutTest, FailuresAreMessagesNotLinesOfZeros) {
    struct Case {
        const char* what;
        std::function<void(Session&)> spoil;
        SettingOutInput point;
        SettingOutOutcome::Status status;
    };
    const Case cases[] = {
        {"no design section loaded", [](Session& s) { s.state.XLshe = QString(); }, pointAt(150, 0, 0),
         SettingOutOutcome::Status::NoDesignLoaded},
        {"another design section loaded (the selected one was refused)",
         [](Session& s) { s.state.XLshe = QStringLiteral("其他断面.she"); }, pointAt(150, 0, 0),
         SettingOutOutcome::Status::NoDesignLoaded},
        {"no outline element",
         [](Session& s) {
             for (int r = 1; r <= s.tables.designRows.lastRow(); ++r)
                 if (s.tables.designRows.at(r, 0).toText() != QStringLiteral("断面定位参数"))
                     s.tables.designRows.at(r, 1) = QStringLiteral(" ");
         },
         pointAt(150, 0, 0), SettingOutOutcome::Status::NoOutline},
        {"no route method", [](Session& s) { s.tables.horizontalRows.at(0, 0) = QStringLiteral("x"); },
         pointAt(150, 0, 0), SettingOutOutcome::Status::NoRouteMethod},
        {"far from the route", [](Session&) {}, {-90000, 52000, 0}, SettingOutOutcome::Status::OutOfRange},
    };
    for (const Case& c : cases) {
        fieldtest::FieldToolFolder fresh;
        ASSERT_TRUE(fresh.selectRouteAndDesign());
        c.spoil(fresh.session);
        const SettingOutOutcome outcome = computeSettingOutPoint(fresh.session, tables, dingwei, c.point);
        EXPECT_EQ(outcome.status, c.status) << c.what;
        EXPECT_FALSE(settingOutFailureMessage(fresh.session, outcome).text.isEmpty()) << c.what;
    }
}

// The file command with a design section whose positioning rows leave a gap (100 to 140 and 160 to
// 300): a point in the gap is left out and named with the rows (before, it was set out with the origin
// of the point before it), the rest is computed; a section without positioning rows sets out nothing.
TEST_F(SettingOutTest, APointWhereTheSectionIsNotPlacedIsLeftOutAndNamed) {
    Table& rows = folder.session.tables.sectionPositionRows;
    rows.redim(3, 7);
    const double positioning[2][7] = {{1, 100, 0, 1.5, 140, 0, 1.5}, {2, 160, 0, 1.5, 300, 0, 1.5}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 7; ++c)
            rows.at(r + 1, c) = positioning[r][c];
    const QStringList file = {QStringLiteral("1,1040,2000,57.7"), QStringLiteral("2,1050,2000,57.7"),
                              QStringLiteral("3,1070,2001,48.25")};
    const SettingOutRun run = settingOutFromPointLines(folder.session, tables, dingwei, file);
    EXPECT_FALSE(run.stop.has_value());
    ASSERT_EQ(run.rows.size(), 3); // the header and the points at 140 and 170
    EXPECT_TRUE(run.rows[2].endsWith(QStringLiteral(",  0.250")));
    const std::optional<ForwardMessage> message =
        settingOutFileMessage(folder.session, QStringLiteral("点.txt"), run);
    ASSERT_TRUE(message.has_value());
    EXPECT_TRUE(message->text.contains(QStringLiteral("已计算2个点")));
    EXPECT_TRUE(message->text.contains(QStringLiteral("1个测点不在设计断面“小断面”的任何定位行内：第2行的测点"
                                                      "“2”（K0+150.000）（定位行1止于K0+140.000，定位行2起于"
                                                      "K0+160.000）")))
        << message->text.toStdString();

    rows.redim(1, 7); // the marker row and the empty last row: no positioning row
    const SettingOutRun none = settingOutFromPointLines(folder.session, tables, dingwei, file);
    EXPECT_TRUE(none.rows.isEmpty());
    ASSERT_TRUE(none.stop.has_value());
    EXPECT_TRUE(none.stop->text.contains(QStringLiteral("设计断面“小断面”没有定位行")))
        << none.stop->text.toStdString();
}

// A point without a height (Z empty, blanks, or not a number) in a point file is no point at Z = 0:
// it listed a height difference of -418.680 and an over-excavation of 416.180 as if measured. It is
// left out, the rest is computed, and the run's message names its line.
TEST_F(SettingOutTest, APointFileLineWithoutAHeightIsLeftOutAndNamed) {
    const QStringList file = {
        QStringLiteral("1,1050,2000,57.7"),   QStringLiteral("2,1060,2000,abc"),
        QStringLiteral("3,1070,2000,"),       QStringLiteral("4,1060,2000,  "),
        QStringLiteral("5,1060,1995.1,51.5"),
    };
    const SettingOutRun run = settingOutFromPointLines(folder.session, tables, dingwei, file);
    ASSERT_FALSE(run.stop.has_value());
    ASSERT_EQ(run.rows.size(), 3);
    EXPECT_TRUE(run.rows[1].startsWith(QStringLiteral("001,    1050.000,   2000.000,  57.700,")));
    EXPECT_EQ(run.rows[2],
              QStringLiteral("002,    1060.000,   1995.100,  51.500,    160.000, -4.900,  0.000,  5.000,  "
                             "4.900, -0.100"));
    EXPECT_EQ(run.report.computed, 2);
    EXPECT_EQ(run.report.withoutZ.named(), (std::vector<qsizetype>{2, 3, 4}));
    const std::optional<ForwardMessage> message =
        settingOutFileMessage(folder.session, QStringLiteral("点.txt"), run);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(
        message->text,
        QStringLiteral("点.txt：已计算2个点，以下未计算：\n3行没有高程（Z为空或不是数字）：第2、3、4行"));
}

// A point file without a point line lists nothing, and says so instead of nothing.
TEST_F(SettingOutTest, AFileWithoutAPointLineSaysSo) {
    for (const QStringList& file :
         {QStringList{}, QStringList{QString()}, QStringList{"", "1,1050,2000,57"}}) {
        const SettingOutRun run = settingOutFromPointLines(folder.session, tables, dingwei, file);
        EXPECT_TRUE(run.rows.isEmpty());
        const std::optional<ForwardMessage> message =
            settingOutFileMessage(folder.session, QStringLiteral("点.txt"), run);
        ASSERT_TRUE(message.has_value()) << file.join(u'|').toStdString();
        EXPECT_TRUE(message->text.startsWith(QStringLiteral("点.txt"))) << message->text.toStdString();
    }
    const SettingOutRun empty = settingOutFromPointLines(folder.session, tables, dingwei, {});
    EXPECT_EQ(settingOutFileMessage(folder.session, QStringLiteral("点.txt"), empty)->text,
              QStringLiteral("点.txt 中没有坐标行（序号,X坐标,Y坐标,Z坐标），未计算任何点"));
}

TEST(SettingOutPointLine, NeedsFourFieldsAndAHeightAndReadsLeadingNumbers) {
    EXPECT_EQ(settingOutPointLine(QStringLiteral("1,1050,2000")).kind, SettingOutLine::Kind::NotPointLine);
    EXPECT_EQ(settingOutPointLine(QStringLiteral("点号,X,Y,Z")).kind, SettingOutLine::Kind::NotPointLine);
    EXPECT_EQ(settingOutPointLine(QStringLiteral("1, 1050.5 ,2000 ,abc,extra")).kind,
              SettingOutLine::Kind::WithoutZ);
    EXPECT_EQ(settingOutPointLine(QStringLiteral("1,1050,2000,")).kind, SettingOutLine::Kind::WithoutZ);
    // A number with text after it is no coordinate and no height: before, "2000x" was 2000 and
    // "57.7m" 57.7.
    for (const char* line : {"1, 1050.5,2000x,57.7,extra", "1,1050.5,2000,57.7m", "1,1050.5,2000,-1.#IO"})
        EXPECT_EQ(settingOutPointLine(QString::fromUtf8(line)).kind, SettingOutLine::Kind::NotPointLine)
            << line;
    const SettingOutLine p = settingOutPointLine(QStringLiteral("1, 1050.5,2000 ,57.7 ,extra"));
    ASSERT_EQ(p.kind, SettingOutLine::Kind::Point);
    EXPECT_DOUBLE_EQ(p.point.X, 1050.5);
    EXPECT_DOUBLE_EQ(p.point.Y, 2000.0);
    EXPECT_DOUBLE_EQ(p.point.Z, 57.7);
}

} // namespace
} // namespace ostrel
