// The DXF reader of the outline pick: entities of drawings written by ezdxf, the mirrored arc, what
// cannot be picked, damaged files, and the geometry that finds the entity under a click.

#include "platform/DxfDrawingReader.h"
#include "DxfFixtures.h"
#include "platform/DxfEntityGeometry.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>

using namespace ostrel;

namespace {

class DxfReaderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fixtures = new dxftest::DxfFixtures; }
    static void TearDownTestSuite() {
        delete fixtures;
        fixtures = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(fixtures->ok()) << fixtures->error.toStdString(); }
    static DxfDrawing read(const char* name) {
        return readDxfDrawing(fixtures->path(QString::fromLatin1(name)));
    }
    static dxftest::DxfFixtures* fixtures;
};
dxftest::DxfFixtures* DxfReaderTest::fixtures = nullptr;

QByteArray minimalDxf(const QByteArray& entities) {
    return "0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

void expectPoint(const DxfPoint& p, double x, double y) {
    EXPECT_DOUBLE_EQ(p.x, x);
    EXPECT_DOUBLE_EQ(p.y, y);
}

} // namespace

TEST_F(DxfReaderTest, LinesArcsAndTextsComeInFileOrder) {
    const DxfDrawing d = read("outline.dxf");
    ASSERT_TRUE(d.ok()) << d.error.toStdString();
    ASSERT_EQ(d.entities.size(), 5u);
    EXPECT_EQ(d.pickableCount(), 4);

    EXPECT_EQ(d.entities[0].kind, DxfEntityKind::Line);
    expectPoint(d.entities[0].start, 12.5, 3);
    expectPoint(d.entities[0].end, -4.25, 0.1);
    EXPECT_EQ(d.entities[1].kind, DxfEntityKind::Line);

    const DxfEntity& arc = d.entities[2];
    EXPECT_EQ(arc.kind, DxfEntityKind::Arc);
    EXPECT_TRUE(arc.pickable());
    expectPoint(arc.centre, 0, 0);
    EXPECT_DOUBLE_EQ(arc.radius, 5);
    // Start and end points exactly on the axis: no 6E-16 from the cosine of 180 degrees.
    EXPECT_EQ(arcStartPoint(arc), (DxfPoint{5, 0}));
    EXPECT_EQ(arcEndPoint(arc), (DxfPoint{-5, 0}));

    EXPECT_EQ(d.entities[3].kind, DxfEntityKind::Text);
    EXPECT_EQ(d.entities[3].text, QStringLiteral("拱顶")); // written by ezdxf as \U+62F1\U+9876
    EXPECT_FALSE(d.entities[3].pickable());
}

// Centre (2, 3), radius 1, 0 to 90 degrees, seen from below (extrusion 0, 0, -1): in the drawing
// plane the centre is (-2, 3) and the arc runs clockwise from (-3, 3) to (-2, 4); counter-clockwise
// it runs from (-2, 4) to (-3, 3), through the upper left quarter.
TEST_F(DxfReaderTest, AnArcSeenFromBelowIsMirroredAndStillRunsCounterClockwise) {
    const DxfDrawing d = read("outline.dxf");
    ASSERT_EQ(d.entities.size(), 5u);
    const DxfEntity& arc = d.entities[4];
    ASSERT_EQ(arc.kind, DxfEntityKind::Arc);
    EXPECT_TRUE(arc.pickable());
    expectPoint(arc.centre, -2, 3);
    EXPECT_DOUBLE_EQ(arc.startAngle, 90);
    EXPECT_DOUBLE_EQ(arc.endAngle, 180);
    EXPECT_EQ(arcStartPoint(arc), (DxfPoint{-2, 4}));
    EXPECT_EQ(arcEndPoint(arc), (DxfPoint{-3, 3}));
    EXPECT_TRUE(arcContainsAngle(arc, 135));
    EXPECT_FALSE(arcContainsAngle(arc, 45));
}

TEST_F(DxfReaderTest, ADrawingOfTextsHasNothingToPick) {
    const DxfDrawing d = read("texts.dxf");
    ASSERT_TRUE(d.ok());
    EXPECT_EQ(d.entities.size(), 2u);
    EXPECT_EQ(d.pickableCount(), 0);
}

TEST_F(DxfReaderTest, BlockDefinitionsPaperSpaceAndTiltedArcsCannotBePicked) {
    const DxfDrawing d = read("extras.dxf");
    ASSERT_TRUE(d.ok());
    QStringList types;
    for (const DxfEntity& e : d.entities)
        types << e.typeName + (e.pickable() ? "*" : "");
    // The line inside the block and the line in paper space are not there; INSERT is not read.
    EXPECT_EQ(types.join(' ').toStdString(), "CIRCLE LINE* POLYLINE POINT ARC ARC*");
    EXPECT_EQ(d.entities[2].vertices.size(), 3u);
    EXPECT_FALSE(d.entities[4].inDrawingPlane);
}

TEST(DxfReader, AFileThatCannotBeReadIsAnErrorNamingIt) {
    const DxfDrawing d = readDxfDrawing(QStringLiteral("/nonexistent/轮廓.dxf"));
    EXPECT_FALSE(d.ok());
    EXPECT_TRUE(d.error.contains(QStringLiteral("轮廓.dxf"))) << d.error.toStdString();
    EXPECT_TRUE(d.entities.empty());
}

// dxflib reads a value that is not a number as 0; nothing that is not a finite number gets through.
TEST(DxfReader, DamagedInputGivesOnlyFiniteEntities) {
    struct Case {
        const char* name;
        QByteArray bytes;
        std::size_t entities;
        int pickable;
    };
    const Case cases[] = {
        {"a plain line", minimalDxf("0\nLINE\n8\n0\n10\n1\n20\n2\n11\n3\n21\n4\n"), 1, 1},
        {"a line with nan", minimalDxf("0\nLINE\n8\n0\n10\nnan\n20\n2\n11\n3\n21\n4\n"), 1, 1},
        {"an arc with radius inf", minimalDxf("0\nARC\n8\n0\n10\n0\n20\n0\n40\ninf\n50\n0\n51\n90\n"), 1, 0},
        {"an arc with radius 0", minimalDxf("0\nARC\n8\n0\n10\n0\n20\n0\n40\n0\n50\n0\n51\n90\n"), 1, 0},
        {"not a drawing", QByteArray("hello\nworld\n"), 0, 0},
        {"nothing", QByteArray(), 0, 0},
        {"group codes without values", QByteArray("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n"), 0, 0},
    };
    for (const Case& c : cases) {
        const DxfDrawing d = readDxfDrawingBytes(c.bytes, QStringLiteral("test.dxf"));
        EXPECT_EQ(d.entities.size(), c.entities) << c.name;
        EXPECT_EQ(d.pickableCount(), c.pickable) << c.name;
        for (const DxfEntity& e : d.entities) {
            EXPECT_TRUE(std::isfinite(e.start.x) && std::isfinite(e.end.y) && std::isfinite(e.radius))
                << c.name;
        }
    }
    const DxfDrawing line = readDxfDrawingBytes(cases[0].bytes, QStringLiteral("line.dxf"));
    ASSERT_EQ(line.entities.size(), 1u);
    expectPoint(line.entities[0].start, 1, 2);
    expectPoint(line.entities[0].end, 3, 4);
}

// Drawings saved on Windows end their lines with CR LF.
TEST_F(DxfReaderTest, CrLfLineEndsReadTheSame) {
    QFile file(fixtures->path(QStringLiteral("outline.dxf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    bytes.replace("\r\n", "\n");
    bytes.replace("\n", "\r\n");
    const DxfDrawing d = readDxfDrawingBytes(bytes, QStringLiteral("crlf.dxf"));
    ASSERT_EQ(d.entities.size(), 5u);
    expectPoint(d.entities[0].end, -4.25, 0.1);
    EXPECT_EQ(d.entities[3].text, QStringLiteral("拱顶"));
    expectPoint(d.entities[4].centre, -2, 3);
}

TEST(DxfReader, TruncatedDrawingsReadWithoutFault) {
    dxftest::DxfFixtures fixtures;
    ASSERT_TRUE(fixtures.ok()) << fixtures.error.toStdString();
    QFile file(fixtures.path(QStringLiteral("outline.dxf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    for (qsizetype cut = 0; cut < whole.size(); cut += 997) {
        const DxfDrawing d = readDxfDrawingBytes(whole.left(cut), QStringLiteral("cut.dxf"));
        EXPECT_LE(d.entities.size(), 5u);
    }
}

TEST(DxfGeometry, CosineAndSineOfDegreesAreExactOnTheAxes) {
    const struct {
        double degrees, cosine, sine;
    } cases[] = {{0, 1, 0}, {90, 0, 1}, {180, -1, 0}, {270, 0, -1}, {360, 1, 0}, {-90, 0, -1}, {450, 0, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(cosDegrees(c.degrees), c.cosine) << c.degrees;
        EXPECT_EQ(sinDegrees(c.degrees), c.sine) << c.degrees;
    }
    EXPECT_NEAR(cosDegrees(60), 0.5, 1e-15);
    EXPECT_NEAR(sinDegrees(30), 0.5, 1e-15);
    EXPECT_NEAR(sinDegrees(123.4), std::sin(123.4 * M_PI / 180), 1e-15);
}

TEST(DxfGeometry, DistancesFindTheEntityUnderAClick) {
    DxfDrawing d;
    DxfEntity line;
    line.kind = DxfEntityKind::Line;
    line.start = {0, 0};
    line.end = {10, 0};
    DxfEntity arc;
    arc.kind = DxfEntityKind::Arc;
    arc.centre = {0, 0};
    arc.radius = 5;
    arc.startAngle = 0;
    arc.endAngle = 180; // the upper half
    DxfEntity text;
    text.kind = DxfEntityKind::Text;
    text.position = {0, 5};
    d.entities = {line, arc, text};

    EXPECT_DOUBLE_EQ(distanceToEntity(line, {5, 2}), 2);
    EXPECT_DOUBLE_EQ(distanceToEntity(line, {13, 4}), 5); // beyond the end point
    EXPECT_DOUBLE_EQ(distanceToEntity(arc, {0, 6}), 1);
    EXPECT_DOUBLE_EQ(distanceToEntity(arc, {0, -5}), std::hypot(5, 5)); // the lower half is not on it

    EXPECT_EQ(pickableEntityNear(d, {0, 5.1}, 0.5), std::optional<int>(1)); // the text there is not pickable
    EXPECT_EQ(pickableEntityNear(d, {7, 0.2}, 0.5), std::optional<int>(0));
    EXPECT_EQ(pickableEntityNear(d, {0, -5}, 0.5), std::nullopt);

    const std::optional<DxfExtent> extent = drawingExtent(d);
    ASSERT_TRUE(extent);
    EXPECT_DOUBLE_EQ(extent->minX, -5);
    EXPECT_DOUBLE_EQ(extent->maxX, 10);
    EXPECT_DOUBLE_EQ(extent->minY, 0);
    EXPECT_DOUBLE_EQ(extent->maxY, 5); // the top of the arc
    EXPECT_FALSE(drawingExtent(DxfDrawing{}));
}
