// fenxiFun on a small straight route and on the sample project, checked against hand computations and
// an independent distance to the outline.

#include "analysis/SectionAnalysis.h"

#include "analysis/SheetRedraw.h"
#include "analysis/SheetSummary.h"

#include "platform/ScriptedPrompter.h"
#include "route/RouteFile.h"
#include "section/DesignSectionFile.h"
#include "section/DesignSectionLoader.h"
#include "section/MeasuredSectionFile.h"
#include "section/ScaleSetting.h"
#include "state/NumberText.h"
#include "state/ProgramFolder.h"
#include "state/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <map>

namespace ostrel {
namespace {

// A throw-away program folder with its three data folders and a Session working in it.
class ProgramFolderFixture {
public:
    ProgramFolderFixture() {
        QDir root(dir_.path());
        root.mkpath(routeFolder(dir_.path()));
        root.mkpath(measuredFolder(dir_.path()));
        root.mkpath(tempFolder(dir_.path()));
        session.state.FilePosition = dir_.path();
    }
    void copy(const QString& from, const QString& to) const {
        QFile::remove(to);
        EXPECT_TRUE(QFile::copy(from, to)) << from.toStdString();
    }
    void copyTree(const QString& from) const {
        QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString target = QDir(dir_.path()).filePath(QDir(from).relativeFilePath(file));
            QDir().mkpath(QFileInfo(target).path());
            copy(file, target);
        }
    }
    QString root() const { return dir_.path(); }

    // Selects and loads the route and the design section, selects the measured section.
    void select(const QString& route, const QString& design, const QString& measured) {
        session.state.XLming = route;
        const RouteLoadResult routeLoad = LoadRouteParameters(session);
        ASSERT_TRUE(routeLoad.loaded()) << routeLoad.error.toStdString();
        session.state.DMming = design;
        ASSERT_EQ(LoadDesignSection(session, prompter, ScaleSetting{}, {}), DesignSectionLoad::Loaded);
        session.state.shujuF = measured;
    }

    Session session;
    ScriptedPrompter prompter;

private:
    QTemporaryDir dir_;
};

QString analysisData(const QString& name) {
    return QStringLiteral(OSTREL_TEST_DATA "/analysis/") + name;
}

class SmallSection : public ::testing::Test {
protected:
    void SetUp() override {
        folder.copy(analysisData("straight.psc"), QDir(routeFolder(folder.root())).filePath("直线.psc"));
        folder.copy(analysisData("small-outline.she"),
                    QDir(routeFolder(folder.root())).filePath("小断面.she"));
        folder.copy(analysisData("K0+150"), QDir(measuredFolder(folder.root())).filePath("K0+150"));
        folder.select("直线", "小断面", "K0+150");
        folder.prompter.messages.clear();
        view.huitu = [this] { ++huituCalls; };
        view.setWaitCursor = [this](bool busy) { cursor.push_back(busy); };
    }

    AnalysisOutcome analyse() { return fenxiFun(folder.session, folder.prompter, settings, view); }

    ProgramFolderFixture folder;
    AnalysisSettings settings;
    AnalysisView view;
    int huituCalls = 0;
    std::vector<bool> cursor;
};

// A north-going straight at elevation 50 m, the origin 1.5 m above it, the small outline (floor
// y = -3, walls x = +-5, crown about (0, 1) radius 5). The file holds a blank line and a line of three
// fields between its points.
TEST_F(SmallSection, FillsTheTablesWithTheHandComputedDistances) {
    const AnalysisOutcome outcome = analyse();
    ASSERT_EQ(outcome.status, AnalysisOutcome::Status::Analysed);
    EXPECT_EQ(outcome.points, 4);
    EXPECT_EQ(outcome.shortLines, 1);
    ASSERT_EQ(folder.prompter.messages.size(), 1u);
    EXPECT_TRUE(folder.prompter.messages[0].text.contains("1行"));
    EXPECT_EQ(huituCalls, 1);
    EXPECT_EQ(cursor, (std::vector<bool>{true, false}));

    const GlobalTables& t = folder.session.tables;
    struct Row {
        const char* d;
        double x, y;
        const char* designRadius;
    };
    const Row rows[] = {
        {"0.100", 0.0, 6.1, "5.000"},   // above the crown
        {"0.075", 5.05, 1.5, "5.000"},  // beside the wall's top end: the crown is nearer
        {"-0.500", 4.5, -2.5, "5.408"}, // floor and wall tie: the floor (first) wins
        {"0.200", -5.2, 0.0, "5.000"},  // outside the left wall
    };
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(t.resultTable.at(i, 1).toText(), rows[i - 1].d);
        EXPECT_EQ(t.resultTable.at(i, 5).toText(), QString::number(i));
        EXPECT_EQ(t.resultTable.at(i, 7).toText(), rows[i - 1].designRadius);
        EXPECT_DOUBLE_EQ(t.resultTable.at(i, 8).toNumber(), rows[i - 1].x);
        EXPECT_DOUBLE_EQ(t.resultTable.at(i, 9).toNumber(), rows[i - 1].y);
        EXPECT_DOUBLE_EQ(t.resultTable.at(i, 10).toNumber(), 150.0);
        EXPECT_DOUBLE_EQ(t.pointStore.at(i, 2).toNumber(), rows[i - 1].x);
        EXPECT_EQ(t.annotationList.at(2 * i - 1, 0).toText(), "print");
        EXPECT_DOUBLE_EQ(t.annotationList.at(2 * i - 1, 3).toNumber(), leadingNumber(QString(rows[i - 1].d)));
    }
    EXPECT_NEAR(t.resultTable.at(3, 2).toNumber(), 4.5, 1e-12); // foot on the floor
    EXPECT_NEAR(t.resultTable.at(3, 3).toNumber(), -3.0, 1e-12);
    EXPECT_TRUE(t.resultTable.at(5, 1).isEmpty());
    EXPECT_EQ(t.resultTable.lastRow(), 18);
    EXPECT_EQ(t.drawList.at(8, 0).toText(), "line");
    EXPECT_EQ(t.drawList.at(9, 0).toText(), "str");
    EXPECT_EQ(t.shownAnnotations.lastRow(), 18);
    EXPECT_TRUE(t.shownAnnotations.at(1, 1).isEmpty());
    EXPECT_EQ(folder.session.state.Khao.toText(), "K0+150.000");
    EXPECT_EQ(folder.session.state.DMguan.toText(), "K");
    EXPECT_EQ(t.analysedSection, "K0+150");
}

// The sheet's summary values from the analysed tables: the measured polygon and the design outline
// against their closed forms.
TEST_F(SmallSection, SummaryValuesMatchTheClosedFormAreas) {
    ASSERT_TRUE(analyse().analysed());
    updateSheetSummary(folder.session);
    const SharedState& state = folder.session.state;
    // Shoelace over (0, 6.1), (5.05, 1.5), (4.5, -2.5), (-5.2, 0): |-94.9| / 2.
    EXPECT_EQ(state.str2.toText(), "47.450");
    // Floor and walls 10 m x 4 m below the springline, half a circle of radius 5 m above it.
    EXPECT_EQ(state.str4.toText(), formatPattern(40.0 + 12.5 * 3.14159265358979, u"0.000"));
    EXPECT_EQ(state.str1.toText(), "-31.820");
    EXPECT_EQ(state.str3.toText(), "0.200");
    EXPECT_EQ(state.str5.toText(), "-0.500");
}

TEST_F(SmallSection, RepeatingGivesTheSameTables) {
    ASSERT_TRUE(analyse().analysed());
    const Table first = folder.session.tables.resultTable;
    ASSERT_TRUE(analyse().analysed());
    const Table& second = folder.session.tables.resultTable;
    ASSERT_EQ(first.lastRow(), second.lastRow());
    for (int r = 0; r <= first.lastRow(); ++r)
        for (int c = 0; c <= 10; ++c)
            EXPECT_EQ(first.at(r, c).toText(), second.at(r, c).toText());
}

// Every way the analysis can refuse: a message (or none), no redraw, the tables as they were.
TEST_F(SmallSection, RefusalsLeaveTheTablesAsTheyWere) {
    struct Case {
        const char* what;
        std::function<void(Session&)> arrange;
        AnalysisOutcome::Status status;
        const char* message;
    };
    const Case cases[] = {
        {"no measured section", [](Session& s) { s.state.shujuF = ""; },
         AnalysisOutcome::Status::NothingSelected, nullptr},
        {"route not loaded", [](Session& s) { s.state.XLming = "其他线路"; },
         AnalysisOutcome::Status::NoRoute, "线路“其他线路”未能读入，请检查它的线路参数文件后重新选择"},
        {"route just added, its file still empty: named when it was selected",
         [](Session& s) {
             s.state.XLming = "新线路";
             QFile empty(routeParameterPath(s, "新线路"));
             ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
             empty.close();
             ASSERT_FALSE(LoadRouteParameters(s).loaded());
         },
         AnalysisOutcome::Status::NoRoute, "线路“新线路”未能读入，请检查它的线路参数文件后重新选择"},
        {"route without alignment",
         [](Session& s) {
             s.state.XLming = "新线路";
             ASSERT_TRUE(writeGbkLines(routeParameterPath(s, "新线路"), {"", "竖曲线参数", "超高参数", "END"})
                             .isEmpty());
             ASSERT_TRUE(LoadRouteParameters(s).loaded());
         },
         AnalysisOutcome::Status::NoRoute, "线路“新线路”没有平曲线参数，请先编辑线路参数"},
        {"design section with nan, refused by its loader",
         [](Session& s) {
             s.state.DMming = "坏";
             const QString path = designSectionPath(s.state.FilePosition.toText(), "坏");
             ASSERT_TRUE(
                 writeGbkLines(path, {"设计断面参数", "1,-5,0,5,0,0,nan,", "断面定位参数"}).isEmpty());
             ScriptedPrompter loadPrompter;
             ASSERT_EQ(LoadDesignSection(s, loadPrompter, ScaleSetting{}, {}), DesignSectionLoad::Failed);
         },
         AnalysisOutcome::Status::NoDesignSection,
         "设计断面“坏”未能读入，无法计算超欠挖。请检查它的设计断面文件后重新选择"},
        {"design section not loaded", [](Session& s) { s.state.XLshe = ""; },
         AnalysisOutcome::Status::NoDesignSection,
         "设计断面“小断面”未能读入，无法计算超欠挖。请检查它的设计断面文件后重新选择"},
        {"missing file", [](Session& s) { s.state.shujuF = "K9+999"; }, AnalysisOutcome::Status::Unreadable,
         nullptr},
        {"outline without elements",
         [](Session& s) {
             for (int r = 1; r <= s.tables.designRows.lastRow(); ++r)
                 if (s.tables.designRows.at(r, 0).toText() != "断面定位参数")
                     s.tables.designRows.at(r, 1) = " ";
         },
         AnalysisOutcome::Status::NoOutline, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        folder.session.tables.resultTable.redim(3, 10);
        folder.session.tables.resultTable.at(1, 1) = "kept";
        folder.session.tables.analysedSection.clear();
        c.arrange(folder.session);
        const AnalysisOutcome outcome = analyse();
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(huituCalls, 0);
        EXPECT_EQ(folder.session.tables.resultTable.at(1, 1).toText(), "kept");
        EXPECT_FALSE(folder.session.tables.holdsAnalysis());
        if (c.status == AnalysisOutcome::Status::NothingSelected) {
            EXPECT_TRUE(folder.prompter.messages.empty());
        } else {
            ASSERT_EQ(folder.prompter.messages.size(), 1u);
        }
        if (c.message) {
            EXPECT_EQ(folder.prompter.messages[0].text, c.message);
        }
        EXPECT_EQ(cursor.back(), false);
        huituCalls = 0;
    }
}

TEST_F(SmallSection, PointTheRouteCannotPlaceStopsWithTheRangeMessage) {
    // An element route from chainage 100: a point far before its start cannot be placed.
    folder.copy(QStringLiteral(OSTREL_TEST_DATA "/section/straight-elements.psc"),
                QDir(routeFolder(folder.root())).filePath("线元.psc"));
    const QString lines = "1,1050,2000,57.6\r\n2,500,2000,57.6\r\n";
    QFile file(QDir(measuredFolder(folder.root())).filePath("远点"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines.toLatin1());
    file.close();
    folder.select("线元", "小断面", "远点");
    folder.prompter.messages.clear();
    folder.session.tables.resultTable.redim(3, 10);
    const AnalysisOutcome outcome = analyse();
    EXPECT_EQ(outcome.status, AnalysisOutcome::Status::NotLocated);
    ASSERT_EQ(folder.prompter.messages.size(), 1u);
    EXPECT_EQ(folder.prompter.messages[0].text,
              "桩号超出线路范围\n线路“线元”的范围为K0+100.000 ~ K0+300.000");
    EXPECT_EQ(folder.prompter.messages[0].title, "错误");
    EXPECT_EQ(folder.session.tables.resultTable.lastRow(), 3);
    EXPECT_EQ(huituCalls, 0);
}

// A measured section far from where the route places it, 1 km beside the route, or beyond the route's
// end: a clear message, no redraw, the tables and the file as they were.
TEST_F(SmallSection, ASectionFarFromTheRouteIsNotAnalysed) {
    const struct {
        const char* what;
        QString lines;
        AnalysisOutcome::Status status;
        const char* message;
    } cases[] = {
        {"1 km beside the route", "1,1050,3000,57.6\r\n2,1050,3005,53\r\n",
         AnalysisOutcome::Status::FarFromSection, "距设计断面原点"},
        {"beyond the route's end", "1,1250,2000,57.6\r\n2,1250,2005,53\r\n",
         AnalysisOutcome::Status::NotLocated, "桩号超出线路范围"},
        {"before the route's start", "1,995,2000,57.6\r\n", AnalysisOutcome::Status::NotLocated,
         "桩号超出线路范围"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = QDir(measuredFolder(folder.root())).filePath("远处");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.lines.toLatin1());
        file.close();
        folder.session.state.shujuF = "远处";
        folder.prompter.messages.clear();
        folder.session.tables.resultTable.redim(3, 10);
        folder.session.tables.resultTable.at(1, 1) = "kept";
        huituCalls = 0;
        const AnalysisOutcome outcome = analyse();
        EXPECT_EQ(outcome.status, c.status);
        ASSERT_EQ(folder.prompter.messages.size(), 1u);
        EXPECT_TRUE(folder.prompter.messages[0].text.contains(QString::fromUtf8(c.message)))
            << folder.prompter.messages[0].text.toStdString();
        EXPECT_EQ(folder.prompter.messages[0].title, "错误");
        EXPECT_EQ(huituCalls, 0);
        EXPECT_EQ(folder.session.tables.resultTable.at(1, 1).toText(), "kept");
        EXPECT_FALSE(folder.session.tables.holdsAnalysis());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(QString::fromLatin1(file.readAll()), c.lines);
        file.close();
    }
}

// --- The sample project -------------------------------------------------------------------------

// An independent distance from a point to the horseshoe outline: segments by clamped projection,
// arcs by the circle within their counter-clockwise range (cross products, no angles), otherwise the
// nearer end point. Signed positive outside the closed outline (winding test on a fine polygon).
struct Segment {
    double x1, y1, x2, y2;
    bool arc;
    double xc, yc;
};

double distanceToSegment(const Segment& s, double px, double py) {
    const double ex = s.x2 - s.x1, ey = s.y2 - s.y1;
    double t = ((px - s.x1) * ex + (py - s.y1) * ey) / (ex * ex + ey * ey);
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (s.x1 + t * ex), py - (s.y1 + t * ey));
}

double distanceToArc(const Segment& s, double px, double py) {
    const double R = std::hypot(s.x1 - s.xc, s.y1 - s.yc);
    const double ax = s.x1 - s.xc, ay = s.y1 - s.yc, bx = s.x2 - s.xc, by = s.y2 - s.yc;
    const double vx = px - s.xc, vy = py - s.yc;
    const double startToPoint = ax * vy - ay * vx; // > 0: point counter-clockwise of the start
    const double pointToEnd = vx * by - vy * bx;   // > 0: end counter-clockwise of the point
    const double startToEnd = ax * by - ay * bx;
    const bool within =
        startToEnd >= 0 ? (startToPoint >= 0 && pointToEnd >= 0) : (startToPoint >= 0 || pointToEnd >= 0);
    if (within)
        return std::fabs(std::hypot(vx, vy) - R);
    return std::min(std::hypot(px - s.x1, py - s.y1), std::hypot(px - s.x2, py - s.y2));
}

std::vector<Segment> horseshoe() {
    return {
        {-5.4, -2.5, 5.4, -2.5, false, 0, 0},       {5.4, -2.5, 5.4, 0.0, false, 0, 0},
        {5.4, 0.0, 3.8, 2.9394, true, 1.9, 0.0},    {3.8, 2.9394, -3.8, 2.9394, true, 0.0, -2.9394},
        {-3.8, 2.9394, -5.4, 0.0, true, -1.9, 0.0}, {-5.4, 0.0, -5.4, -2.5, false, 0, 0},
    };
}

double independentDistance(double px, double py) {
    double best = 1e300;
    for (const Segment& s : horseshoe())
        best = std::min(best, s.arc ? distanceToArc(s, px, py) : distanceToSegment(s, px, py));
    return best;
}

struct ExpectedPoint {
    double chainage, sectionX, sectionY, deviation;
};

// profile-points-expected.csv keyed by "X,Y,Z" as written in the measured-section files.
std::map<QString, ExpectedPoint> expectedPoints() {
    std::map<QString, ExpectedPoint> expected;
    const TextReadResult read =
        readTextLines(QStringLiteral(OSTREL_SOURCE_DIR "/sample/check/profile-points-expected.csv"));
    EXPECT_TRUE(read.ok());
    for (int r = 1; r < read.lines.size(); ++r) {
        const QStringList f = splitFields(read.lines[r]);
        if (f.size() < 11)
            continue;
        expected[f[2] + "," + f[3] + "," + f[4]] = {f[5].toDouble(), f[7].toDouble(), f[8].toDouble(),
                                                    f[9].toDouble()};
    }
    return expected;
}

TEST(SampleProject, EverySectionAgreesWithTheIndependentDistances) {
    const std::map<QString, ExpectedPoint> expected = expectedPoints();
    ASSERT_GT(expected.size(), 100u);
    for (const char* route : {"白石岭隧道交点法", "白石岭隧道线元法"}) {
        for (const char* section : {"K12+345.000", "K12+850.000", "K13+800.000"}) {
            SCOPED_TRACE(std::string(route) + " " + section);
            ProgramFolderFixture folder;
            folder.copyTree(QStringLiteral(OSTREL_SOURCE_DIR "/sample"));
            folder.select(route, "马蹄形断面", section);
            const AnalysisOutcome outcome = fenxiFun(folder.session, folder.prompter, {}, {});
            ASSERT_TRUE(outcome.analysed());
            EXPECT_TRUE(folder.prompter.messages.empty());
            EXPECT_EQ(folder.session.state.Khao.toText(), section);

            const TextReadResult lines = readTextLines(measuredSectionPath(folder.root(), section));
            ASSERT_EQ(outcome.points, lines.lines.size());
            const Table& result = folder.session.tables.resultTable;
            for (int i = 1; i <= outcome.points; ++i) {
                SCOPED_TRACE(i);
                const QStringList f = splitFields(lines.lines[i - 1]);
                const ExpectedPoint& e = expected.at(f[1] + "," + f[2] + "," + f[3]);
                const double x = result.at(i, 8).toNumber();
                const double y = result.at(i, 9).toNumber();
                // Section coordinates to the millimetre, chainage to the centimetre (origin
                // interpolated from the positioning rows).
                EXPECT_NEAR(x, e.sectionX, 0.0006);
                EXPECT_NEAR(y, e.sectionY, 0.0006);
                EXPECT_NEAR(result.at(i, 10).toNumber(), e.chainage, 0.0051);
                // The distance: foot-to-point length equals the independent distance to 1e-6 m.
                const double footToPoint =
                    std::hypot(x - result.at(i, 2).toNumber(), y - result.at(i, 3).toNumber());
                const double independent = independentDistance(x, y);
                EXPECT_NEAR(footToPoint, independent, 1e-6);
                const double d = leadingNumber(result.at(i, 1).toText());
                EXPECT_NEAR(std::fabs(d), independent, 0.0005 + 1e-9);
                EXPECT_EQ(d > 0, e.deviation > 0);
                EXPECT_NEAR(d, e.deviation, 0.002);
            }
        }
    }
}

// The horseshoe's area in closed form: the polygon of its element end points (shoelace) and, for each
// arc, the circular segment between arc and chord, R²(B − sin B)/2 with the counter-clockwise sweep B.
double horseshoeArea() {
    double twice = 0.0;
    double segments = 0.0;
    for (const Segment& s : horseshoe()) {
        twice += s.x1 * s.y2 - s.x2 * s.y1;
        if (!s.arc)
            continue;
        const double R = std::hypot(s.x1 - s.xc, s.y1 - s.yc);
        double B = std::atan2(s.y2 - s.yc, s.x2 - s.xc) - std::atan2(s.y1 - s.yc, s.x1 - s.xc);
        if (B < 0)
            B += 2 * M_PI;
        segments += R * R * (B - std::sin(B)) / 2;
    }
    return twice / 2 + segments;
}

// The summary values are computed from unrounded areas and rounded once, for showing. With two
// decimals the net area of K12+850 is -0.12 m² on every redraw; it read -0.13 from the second redraw
// on when the standard area came back from the sheet row already rounded for showing (61.75).
TEST(SampleProject, NetAreaIsRoundedOnceFromTheUnroundedAreas) {
    const std::map<QString, ExpectedPoint> expected = expectedPoints();
    ProgramFolderFixture folder;
    folder.copyTree(QStringLiteral(OSTREL_SOURCE_DIR "/sample"));
    folder.session.state.setDecimals(2);
    folder.select("白石岭隧道交点法", "马蹄形断面", "K12+850.000");
    const AnalysisOutcome outcome = fenxiFun(folder.session, folder.prompter, {}, {});
    ASSERT_TRUE(outcome.analysed());

    // The measured area by the shoelace over the sample's own section coordinates, in file order.
    const TextReadResult lines = readTextLines(measuredSectionPath(folder.root(), "K12+850.000"));
    ASSERT_EQ(outcome.points, lines.lines.size());
    double twice = 0.0;
    for (qsizetype i = 0; i < lines.lines.size(); ++i) {
        const QStringList a = splitFields(lines.lines[i]);
        const QStringList b = splitFields(lines.lines[(i + 1) % lines.lines.size()]);
        const ExpectedPoint& p = expected.at(a[1] + "," + a[2] + "," + a[3]);
        const ExpectedPoint& q = expected.at(b[1] + "," + b[2] + "," + b[3]);
        twice += p.sectionX * q.sectionY - q.sectionX * p.sectionY;
    }
    const double measured = std::fabs(twice) / 2;
    const double design = horseshoeArea();
    const double net = measured - design;
    // Far enough from a half hundredth that the analysis' own coordinates round alike.
    ASSERT_GT(std::fabs(net * 100 - std::round(net * 100)), 0.1) << net;
    ASSERT_EQ(std::round(net * 100), -12.0) << net;
    ASSERT_EQ(std::round(design * 100), 6175.0) << design;

    const int strRow = 2 * outcome.points + 1;
    const Table& drawList = folder.session.tables.drawList;
    const SharedState& s = folder.session.state;
    for (int redraw = 1; redraw <= 3; ++redraw) {
        SCOPED_TRACE(redraw);
        huituValues(folder.session);
        EXPECT_EQ(drawList.at(strRow, 1).toText(), "-0.12");
        EXPECT_EQ(drawList.at(strRow, 2).toText(), QString::number(measured, 'f', 2));
        EXPECT_EQ(drawList.at(strRow, 4).toText(), "61.75");
        EXPECT_EQ(s.str1.toText(), "-0.120");
    }
}

} // namespace
} // namespace ostrel
