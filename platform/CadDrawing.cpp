#include "platform/CadDrawing.h"

#include "state/AtomicFile.h"

#include <QFile>
#include <QStringEncoder>

#include <dxflib/dl_dxf.h>

#include <cmath>
#include <memory>

namespace ostrel {

namespace {

constexpr double kFullTurn = 2.0 * M_PI;
constexpr double kSameAngle = 1e-9;
constexpr char kLayer[] = "0";
constexpr char kTextStyle[] = "OSTREL";
// The font file of the text style: a CJK font, so a viewer shows the Chinese texts.
constexpr char kTextFont[] = "NotoSansCJK-Regular.ttc";

double reducedAngle(double angle) {
    double reduced = std::fmod(angle, kFullTurn);
    if (reduced < 0)
        reduced += kFullTurn;
    return reduced;
}

double degrees(double radians) {
    return radians * 180.0 / M_PI;
}

std::string gbk(const QString& text) {
    QStringEncoder encoder("GBK");
    const QByteArray bytes = encoder.encode(text);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

DL_Attributes attributesOf(const CadEntity& e) {
    // dxflib's width is the lineweight; -1 stands for "by layer".
    return DL_Attributes(kLayer, e.color, e.lineweight.value_or(-1), "BYLAYER", 1.0);
}

void writeHeaderVariables(DL_Dxf& dxf, DL_WriterA& dw, const QRectF& box) {
    dxf.writeHeader(dw);
    dw.dxfString(9, "$DWGCODEPAGE");
    dw.dxfString(3, "ANSI_936");
    dw.dxfString(9, "$INSUNITS");
    dw.dxfInt(70, 0);
    dw.dxfString(9, "$EXTMIN");
    dw.dxfReal(10, box.left());
    dw.dxfReal(20, box.top());
    dw.dxfReal(30, 0.0);
    dw.dxfString(9, "$EXTMAX");
    dw.dxfReal(10, box.right());
    dw.dxfReal(20, box.bottom());
    dw.dxfReal(30, 0.0);
    dw.sectionEnd();
}

void writeTables(DL_Dxf& dxf, DL_WriterA& dw) {
    dw.sectionTables();
    dxf.writeVPort(dw);

    dw.tableLinetypes(3);
    dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    dw.tableEnd();

    dw.tableLayers(1);
    dxf.writeLayer(dw, DL_LayerData(kLayer, 0), DL_Attributes(std::string(""), 7, 0, "CONTINUOUS", 1.0));
    dw.tableEnd();

    dw.tableStyle(2);
    DL_StyleData standard("Standard", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", "");
    standard.bold = false;
    standard.italic = false;
    dxf.writeStyle(dw, standard);
    DL_StyleData chinese(kTextStyle, 0, 0.0, 1.0, 0.0, 0, 2.5, kTextFont, "");
    chinese.bold = false;
    chinese.italic = false;
    dxf.writeStyle(dw, chinese);
    dw.tableEnd();

    dxf.writeView(dw);
    dxf.writeUcs(dw);
    dw.tableAppid(1);
    dxf.writeAppid(dw, "ACAD");
    dw.tableEnd();
    dxf.writeDimStyle(dw, 1, 1, 1, 1, 1);
    dxf.writeBlockRecord(dw);
    dw.tableEnd();
    dw.sectionEnd();

    dw.sectionBlocks();
    dxf.writeBlock(dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Model_Space");
    dxf.writeBlock(dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Paper_Space");
    dxf.writeBlock(dw, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
    dxf.writeEndBlock(dw, "*Paper_Space0");
    dw.sectionEnd();
}

void writeEntity(DL_Dxf& dxf, DL_WriterA& dw, const CadEntity& e) {
    const DL_Attributes attributes = attributesOf(e);
    switch (e.kind) {
    case CadEntityKind::Line:
        dxf.writeLine(dw, DL_LineData(e.start.x(), e.start.y(), 0.0, e.end.x(), e.end.y(), 0.0), attributes);
        break;
    case CadEntityKind::Arc:
        if (e.isFullCircle())
            dxf.writeCircle(dw, DL_CircleData(e.start.x(), e.start.y(), 0.0, e.radius), attributes);
        else
            dxf.writeArc(dw,
                         DL_ArcData(e.start.x(), e.start.y(), 0.0, e.radius,
                                    degrees(reducedAngle(e.startAngle)), degrees(reducedAngle(e.endAngle))),
                         attributes);
        break;
    case CadEntityKind::Text:
        dxf.writeText(dw,
                      DL_TextData(e.start.x(), e.start.y(), 0.0, e.start.x(), e.start.y(), 0.0, e.height, 1.0,
                                  0, 0, 0, gbk(e.text), kTextStyle, e.rotation),
                      attributes);
        break;
    case CadEntityKind::Point:
        dxf.writePoint(dw, DL_PointData(e.start.x(), e.start.y(), 0.0), attributes);
        break;
    case CadEntityKind::Polyline: {
        const int count = static_cast<int>(e.vertices.size() / 2);
        dxf.writePolyline(dw, DL_PolylineData(count, 0, 0, 0), attributes);
        for (int i = 0; i < count; ++i)
            dxf.writeVertex(dw, DL_VertexData(e.vertices[2 * i], e.vertices[2 * i + 1], 0.0, 0.0));
        dxf.writePolylineEnd(dw);
        break;
    }
    }
}

} // namespace

bool CadEntity::isFullCircle() const {
    if (kind != CadEntityKind::Arc)
        return false;
    // Angles built from the program's PI (3.1415926535898, 7e-15 off the true value) meet the full
    // turn only to within rounding; 1e-9 rad is far below anything a drawing shows.
    const double apart = std::fabs(reducedAngle(startAngle) - reducedAngle(endAngle));
    return apart < kSameAngle || kFullTurn - apart < kSameAngle;
}

CadEntity& CadDrawing::add(CadEntity entity) {
    entities_.push_back(std::move(entity));
    return entities_.back();
}

CadEntity& CadDrawing::AddLine(QPointF start, QPointF end) {
    CadEntity e;
    e.kind = CadEntityKind::Line;
    e.start = start;
    e.end = end;
    return add(std::move(e));
}

CadEntity& CadDrawing::AddArc(QPointF centre, double radius, double startAngle, double endAngle) {
    CadEntity e;
    e.kind = CadEntityKind::Arc;
    e.start = centre;
    e.radius = radius;
    e.startAngle = startAngle;
    e.endAngle = endAngle;
    return add(std::move(e));
}

CadEntity& CadDrawing::AddText(const QString& text, QPointF insertion, double height) {
    CadEntity e;
    e.kind = CadEntityKind::Text;
    e.start = insertion;
    e.text = text;
    e.height = height;
    return add(std::move(e));
}

CadEntity& CadDrawing::AddPoint(QPointF point) {
    CadEntity e;
    e.kind = CadEntityKind::Point;
    e.start = point;
    return add(std::move(e));
}

CadEntity& CadDrawing::AddLightWeightPolyline(const std::vector<double>& vertices) {
    CadEntity e;
    e.kind = CadEntityKind::Polyline;
    e.vertices = vertices;
    if (e.vertices.size() % 2 != 0)
        e.vertices.pop_back();
    return add(std::move(e));
}

QRectF CadDrawing::extents() const {
    QRectF box;
    auto include = [&box](const QRectF& r) { box = box.isNull() ? r : box.united(r); };
    for (const CadEntity& e : entities_) {
        switch (e.kind) {
        case CadEntityKind::Line:
            include(QRectF(e.start, e.end).normalized());
            break;
        case CadEntityKind::Arc:
            include(QRectF(e.start.x() - e.radius, e.start.y() - e.radius, 2 * e.radius, 2 * e.radius));
            break;
        case CadEntityKind::Text:
            include(QRectF(e.start.x(), e.start.y(), e.height * e.text.size(), e.height));
            break;
        case CadEntityKind::Point:
            include(QRectF(e.start, e.start));
            break;
        case CadEntityKind::Polyline:
            for (size_t i = 0; i + 1 < e.vertices.size(); i += 2)
                include(QRectF(QPointF(e.vertices[i], e.vertices[i + 1]),
                               QPointF(e.vertices[i], e.vertices[i + 1])));
            break;
        }
    }
    return box;
}

QString writeDxfFile(const CadDrawing& drawing, const QString& path) {
    QString error;
    const QString temporary = temporaryPathBeside(path, &error);
    if (temporary.isEmpty())
        return error;
    {
        DL_Dxf dxf;
        std::unique_ptr<DL_WriterA> dw(dxf.out(QFile::encodeName(temporary).constData(), DL_Codes::AC1015));
        if (!dw) {
            discardTemporary(temporary);
            return QStringLiteral("无法写入文件 %1").arg(path);
        }
        writeHeaderVariables(dxf, *dw, drawing.extents());
        writeTables(dxf, *dw);
        dw->sectionEntities();
        for (const CadEntity& e : drawing.entities())
            writeEntity(dxf, *dw, e);
        dw->sectionEnd();
        dxf.writeObjects(*dw);
        dxf.writeObjectsEnd(*dw);
        dw->dxfEOF();
        dw->close();
    }
    return moveIntoPlace(temporary, path);
}

} // namespace ostrel
