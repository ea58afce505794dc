// The DXF reader of the outline pick: entities of drawings written by ezdxf, the mirrored arc, what
// cannot be picked, files that are no text DXF or are damaged (each read here, in the test: a reader
// that loops would time the test out), values that are no usable numbers, and the geometry that
// finds the entity under a click.

#include "platform/DxfDrawingReader.h"
#include "DxfFixtures.h"
#include "platform/DxfEntityGeometry.h"
#include "platform/DxfGroupCheck.h"
#include "state/TextFile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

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

QByteArray textEntity(const QByteArray& value) {
    return "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n1\n1\n" + value + "\n";
}

// What the program reads from a file of these bytes, named `name`, in a folder of its own.
DxfDrawing readWritten(const QByteArray& bytes, const QString& name) {
    QTemporaryDir dir;
    QFile file(dir.filePath(name));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        ADD_FAILURE() << "cannot write " << name.toStdString();
        return {};
    }
    file.close();
    return readDxfDrawing(file.fileName());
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
        types << QString(e.typeName) + (e.pickable() ? "*" : "");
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

// Only a text DXF whose lines dxflib can take reaches it: everything else is refused, saying what
// the file is and what to do. Before, the binary, DWG, PNG and long-line cases looped for ever.
TEST(DxfReader, FilesThatAreNoTextDxfAreRefusedWithAMessage) {
    const QByteArray longValue(5000, 'A');
    const QByteArray garbledCode = "0\nSECTION\n2\nENTITIES\nabc\nLINE\n0\nENDSEC\n0\nEOF\n";
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"binary DXF", "AutoCAD Binary DXF\r\n\x1a" + QByteArray(1, '\0') + dxftest::binaryBytes(4000),
         "二进制格式的DXF"},
        {"DWG", "AC1015" + dxftest::binaryBytes(4000), "是DWG图形"},
        {"DWG of R14", "AC1014" + dxftest::binaryBytes(100), "是DWG图形"},
        {"PNG", "\x89PNG\r\n\x1a\n" + dxftest::binaryBytes(4000), "不是DXF图形文件"},
        {"empty", QByteArray(), "图形文件是空的"},
        {"plain text", "hello\nworld\n", "不是DXF图形文件"},
        {"a point file whose first point is AC1015", "AC1015,100.0,200.0,10.0\r\n", "不是DXF图形文件"},
        {"a first line of 5 KB", QByteArray(5000, '0') + "\nSECTION\n", "不是DXF图形文件"},
        {"a text of 5 KB", minimalDxf(textEntity(longValue)), "第16行太长（5000字节"},
        {"a text of 5 KB, CR LF", minimalDxf(textEntity(longValue)).replace("\n", "\r\n"),
         "第16行太长（5000字节"},
        {"a garbled group code", garbledCode, "已损坏：第5行应是组码（整数），却是“abc”"},
        {"cut before EOF", minimalDxf("0\nLINE\n10\n1\n20\n2\n11\n3\n21\n4\n").chopped(8), "不完整"},
        {"no EOF", "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n", "不完整"},
        {"a code without its value", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n", "不完整"},
    };
    for (const auto& c : cases) {
        const DxfDrawing d = readWritten(c.bytes, QStringLiteral("断面.dxf"));
        EXPECT_FALSE(d.ok()) << c.name;
        EXPECT_TRUE(d.error.contains(QString::fromUtf8(c.message)))
            << c.name << ": " << d.error.toStdString();
        EXPECT_TRUE(d.error.contains(QStringLiteral("断面.dxf"))) << c.name;
        EXPECT_TRUE(d.entities.empty()) << c.name;
    }
}

TEST_F(DxfReaderTest, ABinaryDxfFromACadWriterIsRefused) {
    const DxfDrawing d = read("binary.dxf");
    EXPECT_FALSE(d.ok());
    EXPECT_TRUE(d.error.contains(QStringLiteral("另存为文本（ASCII）格式的DXF"))) << d.error.toStdString();
}

// dxflib loops on a line of 1024 bytes or more (counting a CR); lines up to kLongestDxfLine pass,
// with either line end, and what follows them is read.
TEST(DxfReader, LinesUpToTheLongestAllowedAreRead) {
    const QByteArray line = minimalDxf(textEntity(QByteArray(kLongestDxfLine, 'A')) +
                                       "0\nLINE\n8\n0\n10\n1\n20\n2\n11\n3\n21\n4\n");
    for (const QByteArray& bytes : {line, QByteArray(line).replace("\n", "\r\n")}) {
        const DxfDrawing d = readWritten(bytes, QStringLiteral("long.dxf"));
        ASSERT_TRUE(d.ok()) << d.error.toStdString();
        ASSERT_EQ(d.entities.size(), 2u);
        EXPECT_EQ(d.entities[0].text.size(), kLongestDxfLine);
        expectPoint(d.entities[1].end, 3, 4);
    }
    const DxfDrawing tooLong =
        readWritten(minimalDxf(textEntity(QByteArray(kLongestDxfLine + 1, 'A'))), QStringLiteral("l.dxf"));
    EXPECT_TRUE(tooLong.error.contains(QStringLiteral("太长"))) << tooLong.error.toStdString();
}

// What follows the end of a drawing (padding, a Ctrl+Z, a stray binary tail) is not read.
TEST(DxfReader, BytesAfterEofAreNotRead) {
    const QByteArray drawing = minimalDxf("0\nLINE\n8\n0\n10\n1\n20\n2\n11\n3\n21\n4\n");
    for (const QByteArray& tail : {QByteArray("\x1a"), QByteArray(64, '\0'), dxftest::binaryBytes(4000)}) {
        const DxfDrawing d = readWritten(drawing + tail, QStringLiteral("tail.dxf"));
        ASSERT_TRUE(d.ok()) << d.error.toStdString();
        EXPECT_EQ(d.entities.size(), 1u);
    }
}

// The 64 MB rule of every reader: a larger drawing is refused by its size, before it is read. The
// file is sparse, so the test costs no disk.
TEST(DxfReader, ADrawingOver64MegabytesIsRefusedBeforeItIsRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("大图.dxf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_GT(file.write(minimalDxf("")), 0);
    ASSERT_TRUE(file.resize(kLargestTextFile + 1));
    file.close();
    const DxfDrawing d = readDxfDrawing(path);
    EXPECT_FALSE(d.ok());
    EXPECT_EQ(d.error, tooLargeMessage(path, kLargestTextFile + 1));
}

// dxflib reads "nan" as 0 and 1E+400 as the largest double: the text of every real value of a kept
// entity is read, and an entity with one that is no usable number (or a line or an arc without one
// of its coordinates) is left out and counted. Before, a line from (nan, 0) came in from (0, 0) and
// 1E+308 went into the design-section file.
TEST(DxfReader, EntitiesWithValuesThatAreNoUsableNumbersAreLeftOutAndCounted) {
    const QByteArray entities =
        "0\nLINE\n8\n0\n10\n1\n20\n2\n11\n3\n21\n4\n"                     // kept
        "0\nLINE\n8\n0\n10\nnan\n20\n0\n11\n5\n21\n0\n"                   // left out
        "0\nARC\n8\n0\n10\n0\n20\n0\n40\ninf\n50\n0\n51\n90\n"            // left out
        "0\nCIRCLE\n8\n0\n10\n0\n20\n1E+308\n40\n1\n"                     // left out
        "0\nLWPOLYLINE\n8\n0\n90\n2\n10\n0\n20\n0\n10\n1\n20\n-1.#QNAN\n" // left out
        "0\nPOLYLINE\n8\n0\n66\n1\n10\n0\n20\n0\n"                        // left out, whole
        "0\nVERTEX\n8\n0\n10\n0\n20\n0\n0\nVERTEX\n8\n0\n10\n1e400\n20\n0\n0\nSEQEND\n8\n0\n"
        "0\nTEXT\n8\n0\n10\n0\n20\n0\n40\n\n1\nA\n"  // left out: empty
        "0\nPOINT\n8\n0\n10\n2E+08\n20\n0\n"         // left out
        "0\nLINE\n8\n0\n10\n7\n11\n5\n21\n0\n"       // left out: no 20, dxflib would put 0
        "0\nARC\n8\n0\n10\n0\n20\n0\n40\n5\n50\n0\n" // left out: no end angle
        "0\nLINE\n8\n0\n10\n38500123.456\n20\n4412345.678\n11\n38500133.456\n21\n4412345.678\n" // kept
        "0\nARC\n8\n0\n10\n0\n20\n2\n40\n5\n50\n0\n51\n180\n210\n0\n220\n0\n230\n1\n";          // kept
    const DxfDrawing d = readWritten(minimalDxf(entities), QStringLiteral("nan.dxf"));
    ASSERT_TRUE(d.ok()) << d.error.toStdString();
    EXPECT_EQ(d.entitiesLeftOut, 9);
    ASSERT_EQ(d.entities.size(), 3u);
    expectPoint(d.entities[0].start, 1, 2);
    // National grid coordinates (a Gauss-Krüger easting with its zone number) come in as they stand.
    expectPoint(d.entities[1].start, 38500123.456, 4412345.678);
    expectPoint(d.entities[1].end, 38500133.456, 4412345.678);
    EXPECT_EQ(d.entities[2].kind, DxfEntityKind::Arc);
    EXPECT_DOUBLE_EQ(d.entities[2].radius, 5);
}

// dxflib takes an entity wherever it stands, whatever the section is called (found by fuzzing: a
// section "ENTITI(ES" let a line from (nan, 0) through).
TEST(DxfReader, EntitiesOutsideTheEntitiesSectionAreCheckedToo) {
    const QByteArray line = "0\nLINE\n8\n0\n10\nnan\n20\n0\n11\n5\n21\n0\n";
    const QByteArray bytes = "0\nSECTION\n2\nENTITI(ES\n" + line +
                             "0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n" + line +
                             "0\nENDBLK\n0\nENDSEC\n0\nEOF\n";
    const DxfDrawing d = readWritten(bytes, QStringLiteral("sections.dxf"));
    ASSERT_TRUE(d.ok()) << d.error.toStdString();
    EXPECT_TRUE(d.entities.empty());
    EXPECT_EQ(d.entitiesLeftOut, 2);
}

// dxflib ends a line at a NUL byte (found by fuzzing: an "ARC\0" brought 1E+308 through).
TEST(DxfReader, ALineEndsAtANulByteAsDxflibReadsIt) {
    const QByteArray arc = QByteArray("0\nARC") + '\0' + "x\n8\n0\n10\n0\n20\n1E+308\n40\n5\n50\n0\n51\n90\n";
    const QByteArray line = QByteArray("0\nLINE\n8\n0\n10\n1") + '\0' + "9\n20\n2\n11\n3\n21\n4\n";
    const DxfDrawing d = readWritten(minimalDxf(arc + line), QStringLiteral("nul.dxf"));
    ASSERT_TRUE(d.ok()) << d.error.toStdString();
    EXPECT_EQ(d.entitiesLeftOut, 1);
    ASSERT_EQ(d.entities.size(), 1u);
    expectPoint(d.entities[0].start, 1, 2);
}

TEST(DxfReader, UsableRealValues) {
    const struct {
        const char* text;
        bool usable;
    } cases[] = {
        {"12.5", true},         {" -4.25 ", true},      {"+3", true},       {".5", true},
        {"5.", true},           {"1E+05", true},        {"1e-3", true},     {"0", true},
        {"38500123.456", true}, {"100000000", true},    {"-1e8", true},     {"1,5", true},
        {"nan", false},         {"NaN", false},         {"inf", false},     {"-inf", false},
        {"1.#QNAN", false},     {"-1.#IND", false},     {"1.#INF", false},  {"1E+308", false},
        {"1e400", false},       {"100000000.5", false}, {"", false},        {"  ", false},
        {"abc", false},         {"1.5x", false},        {"1,000.5", false}, {"0x10", false},
        {"1e", false},          {"-", false},           {".", false},       {"1D5", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isUsableDxfReal(QByteArrayView(c.text)), c.usable) << '"' << c.text << '"';
}

// Drawings saved on Windows end their lines with CR LF; a CR LF text written again in a text mode
// has CR CR LF, an old Macintosh text a lone CR. All read the same.
TEST_F(DxfReaderTest, CrLfLineEndsReadTheSame) {
    QFile file(fixtures->path(QStringLiteral("outline.dxf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray lf = file.readAll();
    lf.replace("\r\n", "\n");
    for (const char* end : {"\r\n", "\r\r\n", "\r"}) {
        const DxfDrawing d = readWritten(QByteArray(lf).replace("\n", end), QStringLiteral("crlf.dxf"));
        ASSERT_EQ(d.entities.size(), 5u) << d.error.toStdString();
        expectPoint(d.entities[0].end, -4.25, 0.1);
        EXPECT_EQ(d.entities[3].text, QStringLiteral("拱顶"));
        expectPoint(d.entities[4].centre, -2, 3);
    }
}

// A drawing cut off anywhere before its EOF says so, wherever the cut falls (inside a group code, a
// value or between two lines); it is not read as far as it goes.
TEST(DxfReader, DrawingsCutOffBeforeTheirEofAreRefused) {
    dxftest::DxfFixtures fixtures;
    ASSERT_TRUE(fixtures.ok()) << fixtures.error.toStdString();
    QFile file(fixtures.path(QStringLiteral("outline.dxf")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    ASSERT_TRUE(readWritten(whole, QStringLiteral("whole.dxf")).ok());
    // Cut before its first "0 SECTION" is whole, a file is not yet recognisable as a drawing.
    for (qsizetype cut = whole.indexOf("SECTION") + 8; cut < whole.size() - 4; cut += 97) {
        const DxfDrawing d = readWritten(whole.left(cut), QStringLiteral("cut.dxf"));
        EXPECT_TRUE(d.error.contains(QStringLiteral("不完整"))) << cut << ": " << d.error.toStdString();
        EXPECT_TRUE(d.entities.empty()) << cut;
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
