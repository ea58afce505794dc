// The design-section loader: tables, area, marker rules, template, whole-or-nothing loads.

#include "SectionTestFolder.h"

#include "platform/ScriptedPrompter.h"
#include "section/DesignSectionFile.h"
#include "section/DesignSectionLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ostrel {
namespace {

using test::SectionTestFolder;

const QString kHeader = QStringLiteral("设计断面参数");
const QString kMarker = QStringLiteral("断面定位参数");

struct Loader {
    SectionTestFolder folder;
    ScriptedPrompter prompter;
    ScaleSetting bili;
    int huituCalls = 0;
    QString status;
    std::vector<QString> calls; // order of the window hooks

    DesignSectionView view() {
        return {[this] {
                    ++huituCalls;
                    calls.push_back("huitu");
                },
                [this](const QString& text) {
                    status = text;
                    calls.push_back("status");
                }};
    }
    DesignSectionLoad load(const QString& name, const QStringList& lines) {
        folder.writeBytes(folder.designPath(name), SectionTestFolder::gbkLines(lines));
        folder.session.state.DMming = name;
        return LoadDesignSection(folder.session, prompter, bili, view());
    }
    Session& session() { return folder.session; }
};

// Outline rows of a closed polygon of straight elements through `corners`.
QStringList polygonRows(const std::vector<std::pair<double, double>>& corners) {
    QStringList rows;
    for (size_t i = 0; i < corners.size(); ++i) {
        const auto& a = corners[i];
        const auto& b = corners[(i + 1) % corners.size()];
        rows << QStringLiteral("%1,%2,%3,%4,%5,,,")
                    .arg(i + 1)
                    .arg(a.first)
                    .arg(a.second)
                    .arg(b.first)
                    .arg(b.second);
    }
    return rows;
}

const QStringList kSquare = polygonRows({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
const QStringList kHalfDisc = {"1,5,0,-5,0,0,0,", "2,-5,0,5,0,,,"};
const QStringList kPositioning = {"1,100,0,1,200,2,1,"};

struct AreaCase {
    const char* name;
    QStringList lines;
    const char* str4;
    int dw;
};

TEST(LoadDesignSection, AreaAndMarkerCases) {
    const std::vector<AreaCase> cases = {
        {"square", QStringList{kHeader} + kSquare + QStringList{kMarker} + kPositioning, "4.000", 5},
        {"half disc", QStringList{kHeader} + kHalfDisc + QStringList{kMarker} + kPositioning, "39.270", 3},
        {"END closes the outline", QStringList{kHeader} + kSquare + QStringList{"END"} + kPositioning,
         "4.000", 5},
        {"header and marker with blanks around them",
         QStringList{kHeader + "  "} + kSquare + QStringList{" " + kMarker + "\t"} + kPositioning, "4.000",
         5},
        {"large area is never digit-grouped",
         QStringList{kHeader} + polygonRows({{0, 0}, {40, 0}, {40, 40}, {0, 40}}) + QStringList{kMarker} +
             kPositioning,
         "1600.000", 5},
        {"arc with coinciding ends adds nothing",
         QStringList{kHeader} + kSquare + QStringList{"5,0,0,0,0,1,1,", kMarker} + kPositioning, "4.000", 6},
        // A line that holds no data is no row: the polygon runs on past it (before, it ended there and
        // the square's area was 0.000).
        {"a row of empty cells inside the outline",
         QStringList{kHeader} + kSquare.mid(0, 2) + QStringList{"3,,,,,,,"} + kSquare.mid(2) +
             QStringList{kMarker} + kPositioning,
         "4.000", 5},
        {"blank lines and lines of blanks inside the outline",
         QStringList{kHeader, "   "} + kSquare.mid(0, 1) + QStringList{"", " , ,"} + kSquare.mid(1) +
             QStringList{"\t", kMarker} + kPositioning,
         "4.000", 5},
        {"a row of empty cells between an element and an arc",
         QStringList{kHeader} + QStringList{"1,-5,0,5,0,,,", "2,,,,,,,", "3,5,0,-5,0,0,0,"} +
             QStringList{kMarker} + kPositioning,
         "39.270", 3},
    };
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        Loader loader;
        ASSERT_EQ(loader.load("A", c.lines), DesignSectionLoad::Loaded);
        EXPECT_EQ(loader.session().state.str4.toText(), QString::fromUtf8(c.str4));
        EXPECT_EQ(loader.session().state.dw, c.dw);
        EXPECT_EQ(loader.session().state.XLshe.toText(), "A.she");
        EXPECT_TRUE(loader.prompter.messages.empty());
    }
}

// Blank lines, lines of blanks and rows of empty cells are no rows: they cost nothing, and the marker
// and the positioning rows follow the rows that hold data. A file of them after its last positioning
// row places the section by that row, as without them (before, each became a positioning row of zeros
// that placed every chainage at offset 0, height 0).
TEST(LoadDesignSection, LinesWithoutDataAreNoRows) {
    Loader loader;
    QStringList lines{QStringLiteral("设计断面参数")};
    lines += kSquare;
    lines += QStringList(200'000, QString());
    lines += QStringList(1000, QStringLiteral(",,,,,,,"));
    lines += kMarker;
    lines += QStringList(3, QStringLiteral("  "));
    lines += kPositioning;
    lines += QStringList{"", "   ", "2,,,,,,,", " , , , , , , ,"};
    lines += QStringList(200'000, QString());
    ASSERT_EQ(loader.load(QStringLiteral("空行"), lines), DesignSectionLoad::Loaded);
    const GlobalTables& t = loader.session().tables;
    EXPECT_EQ(loader.session().state.dw, 5);
    EXPECT_EQ(t.designRows.lastRow(), 7);
    EXPECT_EQ(t.designRows.at(5, 0).toText(), kMarker);
    EXPECT_EQ(t.designRows.at(6, 1).toText(), QStringLiteral("100"));
    EXPECT_EQ(t.sectionPositionRows.lastRow(), 2); // the marker, one positioning row, the empty last row
    EXPECT_EQ(t.sectionPositionRows.at(1, 4).toNumber(), 200);
    EXPECT_EQ(loader.session().state.str4.toText(), QStringLiteral("4.000"));
}

// A design section is taken whole or not at all: a file of as many lines holding data as a design
// section may have loads (blank lines count for nothing); one more is refused with a message naming the
// file and the limit, and the section loaded before stays. Before, a million such lines made a million
// rows in each of the design tables.
TEST(LoadDesignSection, AFileOfMoreRowsThanASectionHasIsRefused) {
    for (const int rows : {kMostDesignSectionRows, kMostDesignSectionRows + 1}) {
        Loader loader;
        ASSERT_EQ(loader.load("A", QStringList{kHeader} + kSquare + QStringList{kMarker} + kPositioning),
                  DesignSectionLoad::Loaded);
        // The header, a straight outline along the x axis, the marker and one positioning row.
        QStringList lines{kHeader, QString()};
        for (int i = 1; i <= rows - 3; ++i)
            lines << QStringLiteral("%1,%2,0,%3,0,,,").arg(i).arg(i - 1).arg(i);
        lines << kMarker << kPositioning;
        const DesignSectionLoad load = loader.load("长", lines);
        const QString path = loader.folder.designPath("长");
        if (rows <= kMostDesignSectionRows) {
            ASSERT_EQ(load, DesignSectionLoad::Loaded)
                << loader.prompter.messageTexts().join('|').toStdString();
            // The blank second line is no row.
            EXPECT_EQ(loader.session().state.dw, rows - 2);
            EXPECT_EQ(loader.session().tables.designDrawList.at(rows - 3, 3).toNumber(), 10.0 * (rows - 3));
        } else {
            EXPECT_EQ(load, DesignSectionLoad::Failed);
            EXPECT_EQ(loader.prompter.messageTexts(), QStringList{tooManyRowsError(lines, path)});
            EXPECT_TRUE(loader.prompter.messageTexts().value(0).contains(QStringLiteral("不超过20000行")));
            EXPECT_EQ(loader.session().state.XLshe.toText(), "A.she");
            // A's standard area is not shown as the refused section's.
            EXPECT_TRUE(loader.session().state.str4.isEmpty());
            EXPECT_TRUE(designSectionRefused(loader.session()));
        }
    }
}

TEST(LoadDesignSection, HalfDiscAreaMatchesTheClosedForm) {
    Loader loader;
    ASSERT_EQ(loader.load("A", QStringList{kHeader} + kHalfDisc + QStringList{kMarker} + kPositioning),
              DesignSectionLoad::Loaded);
    // Half of pi·5² = 39.2699…: three decimals of it.
    EXPECT_EQ(loader.session().state.str4.toText(), QString::number(M_PI * 25 / 2, 'f', 3));
}

// An independent area: every element walked in 2000 small steps (arcs counterclockwise about their
// centre) and summed by the shoelace rule; chord error ~ R²·(Δθ)³/12 per step, far below 0.001 m².
double densifiedArea(const QStringList& outlineRows) {
    std::vector<std::pair<double, double>> points;
    for (const QString& row : outlineRows) {
        const QStringList f = row.split(',');
        const double x1 = f[1].toDouble(), y1 = f[2].toDouble(), x2 = f[3].toDouble(), y2 = f[4].toDouble();
        const int steps = 2000;
        if (f[5].isEmpty()) {
            for (int s = 0; s < steps; ++s)
                points.emplace_back(x1 + (x2 - x1) * s / steps, y1 + (y2 - y1) * s / steps);
            continue;
        }
        const double xc = f[5].toDouble(), yc = f[6].toDouble();
        const double a1 = std::atan2(y1 - yc, x1 - xc);
        double sweep = std::atan2(y2 - yc, x2 - xc) - a1;
        while (sweep < 0)
            sweep += 2 * M_PI;
        const double r = std::hypot(x1 - xc, y1 - yc);
        for (int s = 0; s < steps; ++s) {
            const double a = a1 + sweep * s / steps;
            points.emplace_back(xc + r * std::cos(a), yc + r * std::sin(a));
        }
    }
    double twice = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const auto& p = points[i];
        const auto& q = points[(i + 1) % points.size()];
        twice += p.first * q.second - q.first * p.second;
    }
    return std::fabs(twice) / 2;
}

TEST(LoadDesignSection, HorseshoeAreaMatchesADensifiedOutline) {
    const QStringList outline = {"1,-5.4000,-2.5000,5.4000,-2.5000,,,",
                                 "2,5.4000,-2.5000,5.4000,0.0000,,,",
                                 "3,5.4000,0.0000,3.8000,2.9394,1.9000,0.0000,",
                                 "4,3.8000,2.9394,-3.8000,2.9394,0.0000,-2.9394,",
                                 "5,-3.8000,2.9394,-5.4000,0.0000,-1.9000,0.0000,",
                                 "6,-5.4000,0.0000,-5.4000,-2.5000,,,"};
    Loader loader;
    ASSERT_EQ(loader.load("H", QStringList{kHeader} + outline + QStringList{kMarker} + kPositioning),
              DesignSectionLoad::Loaded);
    EXPECT_NEAR(loader.session().state.str4.toNumber(), densifiedArea(outline), 0.0015);
    // The middle arc: centre (0, -2.9394), radius 3.8000·√2-ish, from about 37.7° to 142.3°.
    const Table& draw = loader.session().tables.designDrawList;
    EXPECT_EQ(draw.at(4, 0).toText(), "circleB");
    EXPECT_DOUBLE_EQ(draw.at(4, 2).toNumber(), -29.394);
    EXPECT_NEAR(draw.at(4, 3).toNumber(), 10 * std::hypot(3.8, 2 * 2.9394), 1e-9);
    EXPECT_NEAR(draw.at(4, 4).toNumber() + draw.at(4, 5).toNumber(), M_PI, 1e-9); // symmetric about +y
}

TEST(LoadDesignSection, FillsTheFourTables) {
    Loader loader;
    ASSERT_EQ(loader.load("A", QStringList{kHeader} + QStringList{"1,-5,0,5,0,0,0,", "2,5,0,-5,0,,,"} +
                                   QStringList{kMarker, "1,100,0,1,200,2,1,", "2,200,2,1,300,2,1,"}),
              DesignSectionLoad::Loaded);
    const GlobalTables& t = loader.session().tables;
    // u = 6 lines: rows 0..6, columns 0..10.
    EXPECT_EQ(t.designRows.lastRow(), 6);
    EXPECT_EQ(t.designRows.lastColumn(), 10);
    EXPECT_EQ(t.designRows.at(1, 1).toText(), "-5");
    EXPECT_EQ(t.designRows.at(3, 0).toText(), kMarker);
    EXPECT_EQ(t.designRows.at(4, 7).toText(), ""); // the empty field after the last comma
    // The arc from (−5, 0) to (5, 0) about the origin runs counterclockwise through the bottom.
    EXPECT_EQ(t.designDrawList.at(1, 0).toText(), "circleB");
    EXPECT_DOUBLE_EQ(t.designDrawList.at(1, 3).toNumber(), 50.0);
    EXPECT_DOUBLE_EQ(t.designDrawList.at(1, 4).toNumber(), 3.1415926535898);
    EXPECT_DOUBLE_EQ(t.designDrawList.at(1, 5).toNumber(), 0.0);
    EXPECT_EQ(t.designDrawList.at(2, 0).toText(), "line");
    EXPECT_DOUBLE_EQ(t.designDrawList.at(2, 1).toNumber(), 50.0);
    EXPECT_TRUE(t.designDrawList.at(0, 0).isEmpty());
    EXPECT_DOUBLE_EQ(t.designAreaRows.at(0, 1).toNumber(), -5.0);
    EXPECT_DOUBLE_EQ(t.designAreaRows.at(1, 3).toNumber(), -5.0);
    // Positioning rows: rows 0..u−p = 0..3, the marker row and the last row all 0.
    EXPECT_EQ(t.sectionPositionRows.lastRow(), 3);
    EXPECT_EQ(t.sectionPositionRows.lastColumn(), 7);
    EXPECT_DOUBLE_EQ(t.sectionPositionRows.at(2, 4).toNumber(), 300.0);
    EXPECT_DOUBLE_EQ(t.sectionPositionRows.at(3, 1).toNumber(), 0.0);
    EXPECT_DOUBLE_EQ(t.sectionPositionRows.at(0, 0).toNumber(), 0.0);
}

TEST(LoadDesignSection, EmptyFileGetsTheTemplate) {
    Loader loader;
    ASSERT_EQ(loader.load("N", {}), DesignSectionLoad::Loaded);
    EXPECT_EQ(
        loader.folder.readBytes(loader.folder.designPath("N")),
        SectionTestFolder::gbkLines({kHeader, "1,,,,,,,", "2,,,,,,,", kMarker, "1,,,,,,,", "2,,,,,,,"}));
    // Its rows of empty cells are no rows: no outline element, no positioning row.
    const Session& s = loader.session();
    EXPECT_EQ(s.state.str4.toText(), "0.000");
    EXPECT_EQ(s.state.dw, 1);
    EXPECT_TRUE(s.tables.designDrawList.at(1, 0).isEmpty());
    EXPECT_EQ(s.tables.sectionPositionRows.lastRow(), 1);
}

TEST(LoadDesignSection, MarkerOnTheLastLineGainsTwoEmptyRows) {
    Loader loader;
    const QStringList lines = QStringList{kHeader} + kSquare + QStringList{kMarker};
    ASSERT_EQ(loader.load("M", lines), DesignSectionLoad::Loaded);
    EXPECT_EQ(loader.folder.readBytes(loader.folder.designPath("M")),
              SectionTestFolder::gbkLines(lines + QStringList{"1,,,,,,,", "2,,,,,,,"}));
    const Table& rows = loader.session().tables.sectionPositionRows;
    EXPECT_EQ(rows.lastRow(), 1); // no positioning row in this load
    EXPECT_EQ(loader.session().state.str4.toText(), "4.000");
}

TEST(LoadDesignSection, SetsScaleSummaryCellStatusAndRedraws) {
    Loader loader;
    loader.bili.Text1 = "200";
    Table& drawList = loader.session().tables.drawList;
    drawList.at(3, 0) = "str";
    drawList.at(3, 4) = "old";
    ASSERT_EQ(loader.load("A", QStringList{kHeader} + kSquare + QStringList{kMarker} + kPositioning),
              DesignSectionLoad::Loaded);
    EXPECT_DOUBLE_EQ(loader.session().state.BL.toNumber(), 200.0);
    EXPECT_EQ(drawList.at(3, 4).toText(), "4.000");
    EXPECT_EQ(loader.status, QStringLiteral("断面:A"));
    EXPECT_EQ(loader.calls, (std::vector<QString>{"huitu", "status"}));
}

TEST(LoadDesignSection, NothingSelectedChangesNothing) {
    Loader loader;
    loader.bili.Text1 = "250";
    loader.session().state.DMming = "";
    EXPECT_EQ(LoadDesignSection(loader.session(), loader.prompter, loader.bili, loader.view()),
              DesignSectionLoad::NothingSelected);
    EXPECT_DOUBLE_EQ(loader.session().state.BL.toNumber(), 100.0);
    EXPECT_EQ(loader.huituCalls, 0);
}

struct BadFileCase {
    const char* name;
    QStringList lines; // empty: no file at all
    QString mention;   // the message names the file and this
};

// A row of empty cells is no row (the template's), and an element without a centre is straight: such
// files load as before.
TEST(LoadDesignSection, EmptyRowsAndStraightElementsLoad) {
    const std::vector<QStringList> files = {
        QStringList{kHeader, "1,,,,,,,"} + kSquare + QStringList{kMarker, "1,,,,,,,"} + kPositioning,
        QStringList{kHeader, "1,0,0,2,0"} + kSquare.mid(1) + QStringList{kMarker} + kPositioning,
        QStringList{kHeader, "1,0,0,2,0,,,,,,"} + kSquare.mid(1) + QStringList{kMarker, "1,100,0,1,200,2,1"},
    };
    for (const QStringList& lines : files) {
        Loader loader;
        EXPECT_EQ(loader.load("A", lines), DesignSectionLoad::Loaded)
            << lines.join(u'|').toStdString() << ": "
            << loader.prompter.messageTexts().join(u'|').toStdString();
        EXPECT_EQ(loader.session().state.str4.toText(), "4.000");
    }
}

// The tables keep the section loaded before under its own name; nothing of it passes as the refused
// one's: the sheet's outline, the standard area, the analysis and the status name go.
TEST(LoadDesignSection, BadFileLeavesThePreviousSectionLoadedUnderItsOwnName) {
    const std::vector<BadFileCase> cases = {
        {"more than eleven fields", QStringList{kHeader, "1,0,0,2,0,,,,,,,,"} + QStringList{kMarker},
         QStringLiteral("第2行")},
        {"no marker", QStringList{kHeader} + kSquare, kMarker},
        {"header missing: the marker becomes the header", QStringList{kMarker} + kPositioning, kMarker},
        {"missing file", {}, QStringLiteral("B.she")},
        // Numbers that are no data: read as 0 or taken as they stand, they would draw another outline.
        {"nan in an outline row",
         QStringList{kHeader, "1,0,0,nan,0,,,"} + kSquare.mid(1) + QStringList{kMarker},
         QStringLiteral("第2行第4个字段“nan”")},
        {"inf as an arc centre", QStringList{kHeader} + kSquare + QStringList{"5,0,0,2,0,-inf,0,", kMarker},
         QStringLiteral("第6行第6个字段“-inf”")},
        {"1e308 in an outline row",
         QStringList{kHeader} + kSquare.mid(0, 2) + QStringList{"3,2,2,1e308,2,,,"} + kSquare.mid(3) +
             QStringList{kMarker},
         QStringLiteral("第4行第4个字段“1e308”")},
        {"a chainage beyond a double",
         QStringList{kHeader} + kSquare + QStringList{kMarker, "1,1e400,0,1,200,0,1,"},
         QStringLiteral("第7行第2个字段“1e400”")},
        {"header line lost: the first outline row would be taken for it",
         kSquare + QStringList{kMarker} + kPositioning, QStringLiteral("第1行不是“设计断面参数”行")},
        // Rows cut short or holding a value left out: read as 0, the wall ran to the origin.
        {"an outline row cut short",
         QStringList{kHeader} + kSquare.mid(0, 1) + QStringList{"2,5.4000,-2.5000"} + kSquare.mid(2) +
             QStringList{kMarker} + kPositioning,
         QStringLiteral("第3行缺少第4个字段（终点X(m)）：该行只有3个字段")},
        {"an empty end y", QStringList{kHeader, "1,0,0,2,,,,"} + kSquare.mid(1) + QStringList{kMarker},
         QStringLiteral("第2行第5个字段（终点Y(m)）为空")},
        {"an end x that holds no number",
         QStringList{kHeader, "1,0,0,x,0,,,"} + kSquare.mid(1) + QStringList{kMarker},
         QStringLiteral("第2行第4个字段（终点X(m)）“x”不是数")},
        {"an outline row without its start x",
         QStringList{kHeader, "1,,0,2,0,,,"} + kSquare.mid(1) + QStringList{kMarker},
         QStringLiteral("第2行第2个字段（起点X(m)）为空")},
        {"an arc without its centre y",
         QStringList{kHeader} + kSquare + QStringList{"5,0,0,2,0,1,,", kMarker},
         QStringLiteral("第6行第7个字段（圆心Y(m)）为空")},
        {"an arc without its centre x",
         QStringList{kHeader} + kSquare + QStringList{"5,0,0,2,0,,1,", kMarker},
         QStringLiteral("第6行第6个字段（圆心X(m)）为空")},
        {"a positioning row cut short",
         QStringList{kHeader} + kSquare + QStringList{kMarker, "1,100,0,1,200,0.3"},
         QStringLiteral("第7行缺少第7个字段（原点高差）：该行只有6个字段")},
        {"a positioning row without its end chainage",
         QStringList{kHeader} + kSquare + QStringList{kMarker, "1,100,0,1, ,0,1,"},
         QStringLiteral("第7行第5个字段（终点桩号）为空")},
        // Fields beyond the seven cells: a decimal comma shifts every field after it.
        {"a decimal comma in an outline row",
         QStringList{kHeader} + kSquare.mid(0, 3) + QStringList{"4,0,2,0,0,,,5"} + QStringList{kMarker},
         QStringLiteral("第5行第8个字段“5”多余")},
        {"a decimal comma in a positioning row",
         QStringList{kHeader} + kSquare + QStringList{kMarker, "1,100,0,1,200,0,1,5,"},
         QStringLiteral("第7行第8个字段“5”多余")},
        // A Windows runtime's spellings of values that are not finite: read as ±1 before.
        {"1.#INF in an outline row",
         QStringList{kHeader, "1,0,0,1.#INF,0,,,"} + kSquare.mid(1) + QStringList{kMarker},
         QStringLiteral("第2行第4个字段“1.#INF”不是有限的数")},
        {"-1.#IND in a positioning row",
         QStringList{kHeader} + kSquare + QStringList{kMarker, "1,100,-1.#IND,1,200,0,1,"},
         QStringLiteral("第7行第3个字段“-1.#IND”不是有限的数")},
    };
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        Loader loader;
        ASSERT_EQ(loader.load("A", QStringList{kHeader} + kSquare + QStringList{kMarker} + kPositioning),
                  DesignSectionLoad::Loaded);
        const QString bad = loader.folder.designPath("B");
        if (c.lines.isEmpty())
            QFile::remove(bad);
        else
            loader.folder.writeBytes(bad, SectionTestFolder::gbkLines(c.lines));
        const QByteArray before = loader.folder.readBytes(bad);
        loader.session().state.DMming = "B";
        EXPECT_EQ(LoadDesignSection(loader.session(), loader.prompter, loader.bili, loader.view()),
                  DesignSectionLoad::Failed);
        ASSERT_EQ(loader.prompter.messages.size(), 1u);
        const QString message = loader.prompter.messages[0].text;
        EXPECT_TRUE(message.contains("B.she")) << message.toStdString();
        EXPECT_TRUE(message.contains(c.mention)) << message.toStdString();
        const Session& s = loader.session();
        EXPECT_EQ(s.state.XLshe.toText(), "A.she");
        EXPECT_FALSE(designSectionIsLoaded(s));
        EXPECT_TRUE(designSectionRefused(s));
        EXPECT_EQ(s.tables.refusedDesignSection, QStringLiteral("B"));
        EXPECT_EQ(s.state.dw, 5);
        EXPECT_EQ(s.tables.designRows.at(4, 0).toText(), "4");
        EXPECT_DOUBLE_EQ(s.tables.sectionPositionRows.at(1, 4).toNumber(), 200.0);
        // The sheet: no outline, no standard area, redrawn; the status bar names no section.
        EXPECT_TRUE(s.tables.designDrawList.at(4, 0).isEmpty());
        EXPECT_FALSE(s.tables.standardArea.has_value());
        EXPECT_TRUE(s.state.str4.isEmpty());
        EXPECT_EQ(loader.status, QStringLiteral("断面:"));
        EXPECT_EQ(loader.huituCalls, 2);
        EXPECT_EQ(loader.folder.readBytes(bad), before); // nothing written
    }
}

// A file spoiled after its section was loaded, refused under that same name: nothing of what was loaded
// of it computes under its name (before, it stayed loaded, its outline drawn and its name in the status
// bar); selecting it again once mended works.
TEST(LoadDesignSection, SectionRefusedUnderItsOwnNameLeavesNothingLoaded) {
    Loader loader;
    const QStringList good = QStringList{kHeader} + kSquare + QStringList{kMarker} + kPositioning;
    ASSERT_EQ(loader.load("A", good), DesignSectionLoad::Loaded);
    loader.session().tables.analysedSection = QStringLiteral("K0+150.000");
    EXPECT_EQ(loader.load("A", QStringList{kHeader} + kSquare), DesignSectionLoad::Failed);
    const Session& s = loader.session();
    EXPECT_FALSE(designSectionIsLoaded(s));
    EXPECT_TRUE(designSectionRefused(s));
    EXPECT_TRUE(s.state.XLshe.isEmpty());
    EXPECT_TRUE(s.state.str4.isEmpty());
    EXPECT_FALSE(s.tables.standardArea.has_value());
    EXPECT_TRUE(s.tables.designDrawList.at(4, 0).isEmpty());
    EXPECT_FALSE(s.tables.holdsAnalysis());
    EXPECT_EQ(loader.status, QStringLiteral("断面:"));
    EXPECT_EQ(loader.huituCalls, 2);

    // Another section refused, then the good one selected again: all of it is back.
    EXPECT_EQ(loader.load("B", QStringList{kHeader} + kSquare), DesignSectionLoad::Failed);
    EXPECT_TRUE(designSectionRefused(s));
    EXPECT_EQ(loader.load("A", good), DesignSectionLoad::Loaded);
    EXPECT_TRUE(designSectionIsLoaded(s));
    EXPECT_FALSE(designSectionRefused(s));
    EXPECT_TRUE(s.tables.refusedDesignSection.isEmpty());
    EXPECT_EQ(s.state.str4.toText(), "4.000");
    EXPECT_EQ(s.tables.designDrawList.at(4, 0).toText(), "line");
    EXPECT_EQ(loader.status, QStringLiteral("断面:A"));
}

// An arc runs about its centre: a centre not as far from the arc's start as from its end, beyond what
// writing the coordinates to their decimals allows, is refused naming the row; arcs whose distances
// differ by that rounding load (the sample's horseshoe, written to 0.1 mm, its centres written to the
// centimetre, and arcs of whole metres). A whole number is a round value, as in a route file: a
// whole-metre centre a metre off is refused (before, whole numbers allowed half a metre each).
TEST(LoadDesignSection, AnArcWhoseCentreIsNotAsFarFromBothEndsIsRefused) {
    const QStringList horseshoe = {"1,-5.4000,-2.5000,5.4000,-2.5000,,,",
                                   "2,5.4000,-2.5000,5.4000,0.0000,,,",
                                   "3,5.4000,0.0000,3.8000,2.9394,1.9000,0.0000,",
                                   "4,3.8000,2.9394,-3.8000,2.9394,0.0000,-2.9394,",
                                   "5,-3.8000,2.9394,-5.4000,0.0000,-1.9000,0.0000,",
                                   "6,-5.4000,0.0000,-5.4000,-2.5000,,,"};
    const struct {
        const char* name;
        QStringList outline;
        QString mention; // empty: loads
    } cases[] = {
        {"the sample's horseshoe", horseshoe, {}},
        {"the sample's horseshoe, its centres written to two decimals",
         horseshoe.mid(0, 2) +
             QStringList{"3,5.4000,0.0000,3.8000,2.9394,1.90,0.00,",
                         "4,3.8000,2.9394,-3.8000,2.9394,0.00,-2.94,",
                         "5,-3.8000,2.9394,-5.4000,0.0000,-1.90,0.00,"} +
             horseshoe.mid(5),
         {}},
        // A quarter circle of radius 3 about (1.234567, 0.987654), its ends written to 0.1 mm and its
        // centre to the centimetre: the distances differ by 6.9 mm, which the centre's two decimals
        // allow (14 mm) and 0.1 mm would not.
        {"a centre written to two decimals, its ends to four",
         QStringList{"1,4.2346,0.9877,1.2346,3.9877,1.23,0.99,"},
         {}},
        {"a half disc of whole metres", kHalfDisc, {}},
        {"a quarter circle of whole metres, its centre a metre off",
         QStringList{"1,5,0,0,5,0,1,", "2,0,5,5,0,,,"},
         QStringLiteral("第2行圆弧的圆心（0,1）到起点的距离为5.099 m，到终点的距离为4.000 m")},
        // √(3.8² + 5.8788²) and √(3.8² + 5.8789²) differ by 0.08 mm; the fifth decimals written allow
        // 0.014 mm on each side.
        {"the crown's end a tenth of a millimetre off, written to 0.01 mm",
         QStringList{"1,3.80000,2.93940,-3.80000,2.93950,0.00000,-2.93940,"}, QStringLiteral("第2行")},
        {"the crown's centre moved to 0.5,-2.9394",
         horseshoe.mid(0, 3) + QStringList{"4,3.8000,2.9394,-3.8000,2.9394,0.5,-2.9394,"} + horseshoe.mid(4),
         QStringLiteral("第5行圆弧的圆心（0.5,-2.9394）到起点的距离为6.742 m，到终点的距离为7.284 m")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Loader loader;
        const DesignSectionLoad load =
            loader.load("H", QStringList{kHeader} + c.outline + QStringList{kMarker} + kPositioning);
        if (c.mention.isEmpty()) {
            EXPECT_EQ(load, DesignSectionLoad::Loaded)
                << loader.prompter.messageTexts().join('|').toStdString();
            continue;
        }
        EXPECT_EQ(load, DesignSectionLoad::Failed);
        ASSERT_EQ(loader.prompter.messages.size(), 1u);
        const QString message = loader.prompter.messages[0].text;
        EXPECT_TRUE(message.contains(QStringLiteral("H.she")) && message.contains(c.mention))
            << message.toStdString();
        EXPECT_FALSE(designSectionIsLoaded(loader.session()));
    }
}

} // namespace
} // namespace ostrel
