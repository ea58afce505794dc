/*
 * Builds a complete release-2000 DXF file in memory from a CadDrawing and saves it through
 * writeFileAtomically. dxfFileBytes first writes the entities into their own DxfGroups buffer,
 * numbering their handles from kFirstEntity, because the header placed before them needs the next
 * free handle. A second buffer then takes the header, classes, tables and blocks, the entity
 * bytes, the objects and the end of file. The fixed records are written group by group with
 * handles from the Handle enum, and each names its owner's handle under group 330. A non-finite
 * real anywhere turns the whole result into an empty array with an error text.
 */
#include "platform/CadDrawingDxf.h"

#include "state/AtomicFile.h"

#include <QDir>
#include <QStringEncoder>

#include <dxflib/dl_dxf.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace ostrel {

namespace {

// The only layer: the layer table holds just this record, and every block and entity is put on it.
constexpr char kLayer[] = "0";

// The handles of the tables, blocks and objects every drawing has; the entities follow from
// kFirstEntity on. The low numbers are those a CAD program gives the same records.
enum Handle : int {
    // Written as the owner of the tables and of the root dictionary, which belong to no object.
    kNoOwner = 0x0,
    kBlockRecordTable = 0x1,
    kLayerTable = 0x2,
    kStyleTable = 0x3,
    kLinetypeTable = 0x5,
    kViewTable = 0x6,
    kUcsTable = 0x7,
    kVportTable = 0x8,
    kAppidTable = 0x9,
    kDimstyleTable = 0xA,
    kRootDictionary = 0xC,
    kGroupDictionary = 0xD,
    kPlotStyleDictionary = 0xE,
    kNormalPlotStyle = 0xF,
    kLayer0 = 0x10,
    kStandardStyle = 0x11,
    kChineseStyle = 0x12,
    kAcadAppid = 0x13,
    kByBlockLinetype = 0x14,
    kByLayerLinetype = 0x15,
    kContinuousLinetype = 0x16,
    kMlineStyleDictionary = 0x17,
    kStandardMlineStyle = 0x18,
    kPlotSettingsDictionary = 0x19,
    kLayoutDictionary = 0x1A,
    kPaperSpaceRecord = 0x1B,
    kPaperSpaceBlock = 0x1C,
    kPaperSpaceBlockEnd = 0x1D,
    kPaperLayout = 0x1E,
    kModelSpaceRecord = 0x1F,
    kModelSpaceBlock = 0x20,
    kModelSpaceBlockEnd = 0x21,
    kModelLayout = 0x22,
    kActiveVport = 0x23,
    kStandardDimstyle = 0x24,
    // Entity handles start here, above every fixed record, so the two ranges cannot collide;
    // $HANDSEED then gets the handle after the last entity.
    kFirstEntity = 0x100,
};

// The active view shows the extents in a window at least this much wider than high (CAD windows are
// wider), with a tenth to spare.
constexpr double kViewAspect = 1.2;
constexpr double kViewMargin = 1.1;

// The groups of a DXF file, collected in memory: dxflib's writer with its output here instead of in a
// file stream, so that the file is written whole by the program's own save. Each group is its code,
// right-aligned in three places, and its value, each on a line of its own ending in CR LF.
class DxfGroups final : public DL_WriterA {
public:
    // The file stream of the base class stays unopened (an empty name); nothing is written to it.
    DxfGroups() : DL_WriterA("", DL_Codes::AC1015) {}

    // A NaN or infinity is written as 0 so that the group stays well-formed, and the flag makes
    // dxfFileBytes reject the whole file.
    void dxfReal(int code, double value) const override {
        if (!std::isfinite(value)) {
            finite_ = false;
            value = 0.0;
        }
        group(code, realText(value));
    }
    void dxfInt(int code, int value) const override { group(code, QByteArray::number(value)); }
    // Handles and handle references are written in upper-case hex without leading zeros: 0x1A is
    // written as 1A.
    void dxfHex(int code, int value) const override { group(code, QByteArray::number(value, 16).toUpper()); }
    void dxfString(int code, const char* value) const override { group(code, QByteArray(value)); }
    void dxfString(int code, const std::string& value) const override {
        // Takes the string's size rather than stopping at a zero byte.
        group(code, QByteArray(value.data(), static_cast<qsizetype>(value.size())));
    }

    // The handle the next entity gets.
    void startHandlesAt(unsigned long handle) { m_handle = handle; }
    // Takes groups already formatted by another DxfGroups, such as the entity section, without
    // reformatting them.
    void append(const QByteArray& groups) { bytes_ += groups; }

    const QByteArray& bytes() const { return bytes_; }
    // False once a coordinate, size or angle was not a finite number (it was written as 0).
    bool allFinite() const { return finite_; }

private:
    // The shortest text that reads back as the same double, with a decimal point as DXF readers
    // expect of a real value ("9.0", "1.0e+20").
    static QByteArray realText(double value) {
        // Example: 9.0 gives "9" from to_chars, with neither point nor exponent, so ".0" goes at
        // the end: "9.0". 1e20 gives "1e+20", so ".0" goes before the 'e' at index 1: "1.0e+20".
        char text[64];
        const auto [end, error] = std::to_chars(text, text + sizeof text, value);
        QByteArray out(text, error == std::errc() ? end - text : 0);
        if (!out.contains('.')) {
            const qsizetype exponent = out.indexOf('e');
            out.insert(exponent < 0 ? out.size() : exponent, ".0");
        }
        return out;
    }

    void group(int code, QByteArray value) const {
        // A line break inside a value would end the group there and shift every group after it.
        value.replace('\r', ' ').replace('\n', ' ');
        // Example: code 8 with value 0 gives "  8", CR LF, "0", CR LF.
        bytes_ += QByteArray::number(code).rightJustified(3, ' ') + "\r\n" + value + "\r\n";
    }

    // Both members are mutable because dxflib's output methods are const; the buffer grows with
    // each group.
    mutable QByteArray bytes_;
    mutable bool finite_ = true;
};

// Encodes a text in GBK, the code page the header declares as ANSI_936, so that the bytes written
// match what readers decode them as.
std::string gbk(const QString& text) {
    QStringEncoder encoder("GBK");
    const QByteArray bytes = encoder.encode(text);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

double degrees(double radians) {
    return radians * 180.0 / M_PI;
}

// --- Groups shared by several records ---

void text(const DxfGroups& w, int code, const char* value) {
    w.dxfString(code, value);
}

// Writes an object's own handle under handleCode and its owner's handle under 330; this pair links
// every record to its owner.
void handle(const DxfGroups& w, int handleCode, Handle own, Handle owner) {
    w.dxfHex(handleCode, own);
    w.dxfHex(330, owner);
}

void object(const DxfGroups& w, const char* type, Handle own, Handle owner) {
    text(w, 0, type);
    handle(w, 5, own, owner);
}

// Opens a table owned by no object. count must equal the number of records the caller writes
// before ENDTAB, as each table writer below keeps it.
void table(const DxfGroups& w, const char* name, Handle own, int count) {
    text(w, 0, "TABLE");
    text(w, 2, name);
    handle(w, 5, own, kNoOwner);
    text(w, 100, "AcDbSymbolTable");
    w.dxfInt(70, count);
}

// DIMSTYLE records pass 105 as handleCode; all other records use 5.
void tableRecord(const DxfGroups& w, const char* type, Handle own, Handle owner, const char* subclass,
                 int handleCode = 5) {
    text(w, 0, type);
    handle(w, handleCode, own, owner);
    text(w, 100, "AcDbSymbolTableRecord");
    text(w, 100, subclass);
}

// --- Header ---

void writeHeader(const DxfGroups& w, const CadBox& extents, unsigned long handleSeed) {
    // The header comes first in the file but is built after the entity buffer, because $HANDSEED
    // needs the handle after the last entity.
    w.sectionHeader();
    text(w, 9, "$ACADVER");
    text(w, 1, "AC1015");
    text(w, 9, "$DWGCODEPAGE");
    text(w, 3, "ANSI_936");
    text(w, 9, "$INSBASE");
    w.coord(10, 0.0, 0.0);
    text(w, 9, "$EXTMIN");
    w.coord(10, extents.minX, extents.minY);
    text(w, 9, "$EXTMAX");
    w.coord(10, extents.maxX, extents.maxY);
    text(w, 9, "$HANDSEED");
    // The handle is written in hex under group 5, like any other handle.
    w.dxfHex(5, static_cast<int>(handleSeed));
    text(w, 9, "$INSUNITS");
    w.dxfInt(70, 0);
    w.sectionEnd();
}

// The object types outside the core of release 2000 that the objects section uses.
void writeClasses(const DxfGroups& w) {
    w.sectionClasses();
    // These names match the object types that writePlotStyles and writeLayout emit.
    const char* const classes[][2] = {
        {"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault"},
        {"ACDBPLACEHOLDER", "AcDbPlaceHolder"},
        {"LAYOUT", "AcDbLayout"},
    };
    for (const auto& c : classes) {
        text(w, 0, "CLASS");
        text(w, 1, c[0]);
        text(w, 2, c[1]);
        text(w, 3, "ObjectDBX Classes");
        w.dxfInt(90, 0);
        w.dxfInt(280, 0);
        w.dxfInt(281, 0);
    }
    w.sectionEnd();
}

// --- Tables ---

// The active view: centred on the extents and high enough to show all of them (zoom all).
void writeViewports(const DxfGroups& w, const CadBox& extents) {
    // One record, the active viewport, matching the count of 1.
    table(w, "VPORT", kVportTable, 1);
    tableRecord(w, "VPORT", kActiveVport, kVportTable, "AcDbViewportTableRecord");
    text(w, 2, "*Active");
    w.dxfInt(70, 0);
    w.coord(10, 0.0, 0.0, 0.0);
    w.coord(11, 1.0, 1.0, 0.0);
    // Halves first, so that a drawing reaching to the largest doubles gives no infinite centre or height.
    const QPointF centre =
        extents.empty ? QPointF()
                      : QPointF(extents.minX / 2 + extents.maxX / 2, extents.minY / 2 + extents.maxY / 2);
    // Example: for extents (0,0)-(120,50) the centre is (60,25) and halfHeight is max(25, 60 / 1.2
    // = 50) = 50. The height is then 2 · 1.1 · 50 = 110, so the window 1.2 times as wide shows 132
    // by 110 units.
    const double halfHeight =
        std::max(extents.maxY / 2 - extents.minY / 2, (extents.maxX / 2 - extents.minX / 2) / kViewAspect);
    // min caps a product that overflows to infinity at the largest finite double, so dxfReal does
    // not flag a valid drawing as non-finite.
    double height = std::min(2 * kViewMargin * halfHeight, std::numeric_limits<double>::max());
    // An empty drawing, or one of zero size, gives a height of 0, and a NaN height also fails the
    // comparison; both fall back to a view 10 units high.
    if (!(height > 0.0))
        height = 10.0;
    w.dxfReal(12, centre.x());
    w.dxfReal(22, centre.y());
    w.dxfReal(13, 0.0);
    w.dxfReal(23, 0.0);
    w.dxfReal(14, 1.0);
    w.dxfReal(24, 1.0);
    w.dxfReal(15, 1.0);
    w.dxfReal(25, 1.0);
    w.coord(16, 0.0, 0.0, 1.0);
    w.coord(17, 0.0, 0.0, 0.0);
    w.dxfReal(40, height);
    // The same ratio halfHeight divides widths by, so the width shown is the height times 1.2.
    w.dxfReal(41, kViewAspect);
    w.dxfReal(42, 50.0);
    w.dxfReal(43, 0.0);
    w.dxfReal(44, 0.0);
    w.dxfReal(50, 0.0);
    w.dxfReal(51, 0.0);
    w.dxfInt(71, 0);
    w.dxfInt(72, 1000);
    w.dxfInt(73, 1);
    w.dxfInt(74, 3);
    w.dxfInt(75, 0);
    w.dxfInt(76, 0);
    w.dxfInt(77, 0);
    w.dxfInt(78, 0);
    w.dxfInt(281, 0);
    w.dxfInt(65, 1);
    w.coord(110, 0.0, 0.0, 0.0);
    w.coord(111, 1.0, 0.0, 0.0);
    w.coord(112, 0.0, 1.0, 0.0);
    w.dxfInt(79, 0);
    w.dxfReal(146, 0.0);
    text(w, 0, "ENDTAB");
}

void writeLinetypes(const DxfGroups& w) {
    // Three records: ByBlock, ByLayer and Continuous, the last of which layer 0 names.
    table(w, "LTYPE", kLinetypeTable, 3);
    const std::pair<Handle, const char*> linetypes[] = {
        {kByBlockLinetype, "ByBlock"}, {kByLayerLinetype, "ByLayer"}, {kContinuousLinetype, "Continuous"}};
    for (const auto& [own, name] : linetypes) {
        tableRecord(w, "LTYPE", own, kLinetypeTable, "AcDbLinetypeTableRecord");
        text(w, 2, name);
        w.dxfInt(70, 0);
        // Only Continuous gets a description; the other two get an empty one.
        text(w, 3, own == kContinuousLinetype ? "Solid line" : "");
        w.dxfInt(72, 65);
        w.dxfInt(73, 0);
        w.dxfReal(40, 0.0);
    }
    text(w, 0, "ENDTAB");
}

void writeLayers(const DxfGroups& w) {
    // One layer, named by kLayer, which every entity and block refers to.
    table(w, "LAYER", kLayerTable, 1);
    tableRecord(w, "LAYER", kLayer0, kLayerTable, "AcDbLayerTableRecord");
    text(w, 2, kLayer);
    w.dxfInt(70, 0);
    // Colour 7 is the colour that entities with kColorByLayer take from this layer.
    w.dxfInt(62, 7);
    text(w, 6, "Continuous");
    w.dxfInt(370, -3); // the default lineweight
    // Points to the Normal placeholder that writePlotStyles writes in the objects section.
    w.dxfHex(390, kNormalPlotStyle);
    text(w, 0, "ENDTAB");
}

void writeTextStyle(const DxfGroups& w, Handle own, const char* name, const char* font) {
    tableRecord(w, "STYLE", own, kStyleTable, "AcDbTextStyleTableRecord");
    text(w, 2, name);
    w.dxfInt(70, 0);
    w.dxfReal(40, 0.0); // no fixed height: each text has its own
    // This is the same width factor that each TEXT entity gets in writeEntity.
    w.dxfReal(41, kTextWidthFactor);
    w.dxfReal(50, 0.0);
    w.dxfInt(71, 0);
    w.dxfReal(42, 2.5);
    text(w, 3, font);
    text(w, 4, "");
}

void writeTextStyles(const DxfGroups& w) {
    // Two styles: Standard, which the dimension style refers to, and kCadTextStyle, which every
    // text entity names.
    table(w, "STYLE", kStyleTable, 2);
    writeTextStyle(w, kStandardStyle, "Standard", "txt");
    writeTextStyle(w, kChineseStyle, kCadTextStyle, kCadTextFont);
    text(w, 0, "ENDTAB");
}

void writeEmptyTable(const DxfGroups& w, const char* name, Handle own) {
    // Used for tables the file never fills; they are written with a count of 0 so that readers
    // still find them.
    table(w, name, own, 0);
    text(w, 0, "ENDTAB");
}

void writeApplications(const DxfGroups& w) {
    table(w, "APPID", kAppidTable, 1);
    tableRecord(w, "APPID", kAcadAppid, kAppidTable, "AcDbRegAppTableRecord");
    text(w, 2, "ACAD");
    w.dxfInt(70, 0);
    text(w, 0, "ENDTAB");
}

void writeDimensionStyles(const DxfGroups& w) {
    table(w, "DIMSTYLE", kDimstyleTable, 1);
    text(w, 100, "AcDbDimStyleTable");
    // The record's handle goes under 105 instead of 5, as DIMSTYLE records carry it. The extra
    // subclass marker above it belongs to the table header.
    tableRecord(w, "DIMSTYLE", kStandardDimstyle, kDimstyleTable, "AcDbDimStyleTableRecord", 105);
    text(w, 2, "Standard");
    w.dxfInt(70, 0);
    // Refers to the Standard text style declared in writeTextStyles.
    w.dxfHex(340, kStandardStyle);
    text(w, 0, "ENDTAB");
}

void writeBlockRecords(const DxfGroups& w) {
    // Two records, one per layout. Each points under 340 to its layout, and writeLayout points
    // back under 330.
    table(w, "BLOCK_RECORD", kBlockRecordTable, 2);
    const std::tuple<Handle, const char*, Handle> records[] = {
        {kModelSpaceRecord, "*Model_Space", kModelLayout},
        {kPaperSpaceRecord, "*Paper_Space", kPaperLayout},
    };
    for (const auto& [own, name, layout] : records) {
        tableRecord(w, "BLOCK_RECORD", own, kBlockRecordTable, "AcDbBlockTableRecord");
        text(w, 2, name);
        w.dxfHex(340, layout);
    }
    text(w, 0, "ENDTAB");
}

void writeTables(const DxfGroups& w, const CadBox& extents) {
    w.sectionTables();
    writeViewports(w, extents);
    writeLinetypes(w);
    writeLayers(w);
    writeTextStyles(w);
    writeEmptyTable(w, "VIEW", kViewTable);
    writeEmptyTable(w, "UCS", kUcsTable);
    writeApplications(w);
    writeDimensionStyles(w);
    writeBlockRecords(w);
    w.sectionEnd();
}

// --- Blocks: the two layouts' blocks, empty (the model space's entities stand in ENTITIES) ---

void writeBlock(const DxfGroups& w, Handle record, Handle begin, Handle end, const char* name, bool paper) {
    // BLOCK and ENDBLK are owned by their block record, not by the block table.
    object(w, "BLOCK", begin, record);
    text(w, 100, "AcDbEntity");
    // Group 67 set to 1 marks the paper-space pair.
    if (paper)
        w.dxfInt(67, 1);
    text(w, 8, kLayer);
    text(w, 100, "AcDbBlockBegin");
    text(w, 2, name);
    w.dxfInt(70, 0);
    w.coord(10, 0.0, 0.0, 0.0);
    text(w, 3, name);
    text(w, 1, "");
    object(w, "ENDBLK", end, record);
    text(w, 100, "AcDbEntity");
    if (paper)
        w.dxfInt(67, 1);
    text(w, 8, kLayer);
    text(w, 100, "AcDbBlockEnd");
}

void writeBlocks(const DxfGroups& w) {
    w.sectionBlocks();
    writeBlock(w, kModelSpaceRecord, kModelSpaceBlock, kModelSpaceBlockEnd, "*Model_Space", false);
    writeBlock(w, kPaperSpaceRecord, kPaperSpaceBlock, kPaperSpaceBlockEnd, "*Paper_Space", true);
    w.sectionEnd();
}

// --- Entities, written by dxflib ---

DL_Attributes attributesOf(const CadEntity& e) {
    // dxflib's width is the lineweight; -1 stands for "by layer".
    return DL_Attributes(kLayer, e.color, e.lineweight.value_or(-1), "ByLayer", 1.0);
}

// Writes one entity through dxflib into w, which numbers its handle on from the value
// startHandlesAt set.
void writeEntity(DL_Dxf& dxf, DxfGroups& w, const CadEntity& e) {
    const DL_Attributes attributes = attributesOf(e);
    switch (e.kind) {
    case CadEntityKind::Line:
        dxf.writeLine(w, DL_LineData(e.start.x(), e.start.y(), 0.0, e.end.x(), e.end.y(), 0.0), attributes);
        break;
    case CadEntityKind::Arc:
        // A full circle is written as a CIRCLE, which has no angles. Other arcs get both angles
        // reduced and in degrees: a start of −pi/2 becomes 3pi/2, written as 270.
        if (e.isFullCircle())
            dxf.writeCircle(w, DL_CircleData(e.start.x(), e.start.y(), 0.0, e.radius), attributes);
        else
            dxf.writeArc(w,
                         DL_ArcData(e.start.x(), e.start.y(), 0.0, e.radius,
                                    degrees(reducedAngle(e.startAngle)), degrees(reducedAngle(e.endAngle))),
                         attributes);
        break;
    case CadEntityKind::Text:
        // The insertion and alignment points are the same. The text goes in GBK and names
        // kCadTextStyle, the style writeTextStyles declares, with the entity's height and
        // rotation.
        dxf.writeText(w,
                      DL_TextData(e.start.x(), e.start.y(), 0.0, e.start.x(), e.start.y(), 0.0, e.height,
                                  kTextWidthFactor, 0, 0, 0, gbk(e.text), kCadTextStyle, e.rotation),
                      attributes);
        break;
    case CadEntityKind::Point:
        dxf.writePoint(w, DL_PointData(e.start.x(), e.start.y(), 0.0), attributes);
        break;
    case CadEntityKind::Polyline: {
        // Vertices are x,y pairs, so 6 values give 3 vertices; with an odd count the last value is
        // left out.
        const int count = static_cast<int>(e.vertices.size() / 2);
        dxf.writePolyline(w, DL_PolylineData(count, 0, 0, 0), attributes);
        for (int i = 0; i < count; ++i)
            dxf.writeVertex(w, DL_VertexData(e.vertices[2 * i], e.vertices[2 * i + 1], 0.0, 0.0));
        dxf.writePolylineEnd(w);
        break;
    }
    }
}

// --- Objects: the dictionaries a CAD program looks for, each owned by the root dictionary ---

void dictionary(const DxfGroups& w, Handle own, Handle owner,
                std::initializer_list<std::pair<const char*, Handle>> entries) {
    // Each dictionary lists its entries as a name under 3 and the entry's handle under 350.
    object(w, "DICTIONARY", own, owner);
    text(w, 100, "AcDbDictionary");
    w.dxfInt(281, 1);
    for (const auto& [name, entry] : entries) {
        text(w, 3, name);
        w.dxfHex(350, entry);
    }
}

void writePlotStyles(const DxfGroups& w) {
    // The plot style dictionary has a default as well as its one entry. Both are the Normal
    // placeholder, the object that layer 0 refers to under 390.
    object(w, "ACDBDICTIONARYWDFLT", kPlotStyleDictionary, kRootDictionary);
    text(w, 100, "AcDbDictionary");
    w.dxfInt(281, 1);
    text(w, 3, "Normal");
    w.dxfHex(350, kNormalPlotStyle);
    text(w, 100, "AcDbDictionaryWithDefault");
    w.dxfHex(340, kNormalPlotStyle);
    object(w, "ACDBPLACEHOLDER", kNormalPlotStyle, kPlotStyleDictionary);
}

void writeMlineStyle(const DxfGroups& w) {
    object(w, "MLINESTYLE", kStandardMlineStyle, kMlineStyleDictionary);
    text(w, 100, "AcDbMlineStyle");
    text(w, 2, "Standard");
    w.dxfInt(70, 0);
    text(w, 3, "");
    w.dxfInt(62, 256);
    w.dxfReal(51, 90.0);
    w.dxfReal(52, 90.0);
    // The element count of 2 matches the two offsets written in the loop below.
    w.dxfInt(71, 2);
    for (const double offset : {0.5, -0.5}) {
        w.dxfReal(49, offset);
        w.dxfInt(62, 256);
        text(w, 6, "ByLayer");
    }
}

// A layout with the plot settings of no plotter: the model space (tab 0) or the paper space.
void writeLayout(const DxfGroups& w, Handle own, const char* name, int tab, Handle blockRecord) {
    object(w, "LAYOUT", own, kLayoutDictionary);
    text(w, 100, "AcDbPlotSettings");
    text(w, 1, "");
    text(w, 2, "none_device");
    text(w, 4, "");
    text(w, 6, "");
    for (int code = 40; code <= 49; ++code)
        w.dxfReal(code, 0.0);
    w.dxfReal(140, 0.0);
    w.dxfReal(141, 0.0);
    w.dxfReal(142, 1.0);
    w.dxfReal(143, 1.0);
    w.dxfInt(70, tab == 0 ? 1024 : 0);
    w.dxfInt(72, 1);
    w.dxfInt(73, 0);
    w.dxfInt(74, 5);
    text(w, 7, "");
    w.dxfInt(75, 16);
    w.dxfReal(147, 1.0);
    w.dxfReal(148, 0.0);
    w.dxfReal(149, 0.0);
    text(w, 100, "AcDbLayout");
    text(w, 1, name);
    w.dxfInt(70, 1);
    // Tab order: 0 for Model, 1 for Layout1.
    w.dxfInt(71, tab);
    w.coord(10, 0.0, 0.0);
    w.coord(11, 420.0, 297.0);
    w.coord(12, 0.0, 0.0, 0.0);
    w.coord(14, 1e20, 1e20, 1e20); // no extents of its own
    w.coord(15, -1e20, -1e20, -1e20);
    w.dxfReal(146, 0.0);
    w.coord(13, 0.0, 0.0, 0.0);
    w.coord(16, 1.0, 0.0, 0.0);
    w.coord(17, 0.0, 1.0, 0.0);
    w.dxfInt(76, 0);
    // Links the layout to its block record, the reverse of the record's 340 group.
    w.dxfHex(330, blockRecord);
}

void writeObjects(const DxfGroups& w) {
    w.sectionObjects();
    // The root dictionary is owned by no object. Every other dictionary below names it as owner
    // and is listed in it.
    dictionary(w, kRootDictionary, kNoOwner,
               {{"ACAD_GROUP", kGroupDictionary},
                {"ACAD_LAYOUT", kLayoutDictionary},
                {"ACAD_MLINESTYLE", kMlineStyleDictionary},
                {"ACAD_PLOTSETTINGS", kPlotSettingsDictionary},
                {"ACAD_PLOTSTYLENAME", kPlotStyleDictionary}});
    dictionary(w, kGroupDictionary, kRootDictionary, {});
    // Names the two layouts whose objects writeLayout writes further down.
    dictionary(w, kLayoutDictionary, kRootDictionary, {{"Layout1", kPaperLayout}, {"Model", kModelLayout}});
    dictionary(w, kMlineStyleDictionary, kRootDictionary, {{"Standard", kStandardMlineStyle}});
    dictionary(w, kPlotSettingsDictionary, kRootDictionary, {});
    writePlotStyles(w);
    writeMlineStyle(w);
    writeLayout(w, kPaperLayout, "Layout1", 1, kPaperSpaceRecord);
    writeLayout(w, kModelLayout, "Model", 0, kModelSpaceRecord);
    w.sectionEnd();
}

} // namespace

QByteArray dxfFileBytes(const CadDrawing& drawing, QString* error) {
    DxfGroups entities;
    // Set before any entity is written, so that every entity handle is at least kFirstEntity.
    entities.startHandlesAt(kFirstEntity);
    entities.sectionEntities();
    DL_Dxf dxf; // release 2000 unless told otherwise
    for (const CadEntity& e : drawing.entities())
        writeEntity(dxf, entities, e);
    entities.sectionEnd();

    // The same extents feed $EXTMIN/$EXTMAX and the active view's centre and height.
    const CadBox extents = drawing.extents();
    DxfGroups file;
    // getNextHandle gives the handle after the last entity, which $HANDSEED records so that later
    // objects get unused handles.
    writeHeader(file, extents, entities.getNextHandle());
    writeClasses(file);
    writeTables(file, extents);
    writeBlocks(file);
    // The entity buffer already holds its own section start and end groups.
    file.append(entities.bytes());
    writeObjects(file);
    file.dxfEOF();
    // Both buffers are checked: entities may hold a non-finite value, and the header and view may
    // get one from the extents.
    if (!entities.allFinite() || !file.allFinite()) {
        if (error)
            *error = QStringLiteral("图形中有无效的数值");
        // An empty array means failure, since a successful file always holds at least the header.
        return QByteArray();
    }
    return file.bytes();
}

QString writeDxfFile(const CadDrawing& drawing, const QString& path) {
    QString reason;
    const QByteArray bytes = dxfFileBytes(drawing, &reason);
    // Empty bytes come only from a failed dxfFileBytes, so reason is set; nothing is written and
    // the old file stays as it was.
    if (bytes.isEmpty())
        return QStringLiteral("无法保存文件：%1（%2）").arg(QDir::toNativeSeparators(path), reason);
    // Returns the atomic writer's error text, or an empty text once the file is replaced.
    return writeFileAtomically(path, bytes);
}

} // namespace ostrel
