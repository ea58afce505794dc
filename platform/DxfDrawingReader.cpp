#include "platform/DxfDrawingReader.h"

#include "platform/DxfGroupCheck.h"
#include "state/TextFile.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <QDir>
#include <QRegularExpression>
#include <QStringDecoder>

#include <cmath>
#include <istream>
#include <streambuf>

namespace ostrel {

namespace {

// Extrusion components below this are taken as 0 (the tolerance of the arbitrary-axis rule).
constexpr double kAxisTolerance = 1.0 / 64.0;

double normalisedDegrees(double degrees) {
    double a = std::fmod(degrees, 360.0);
    if (a < 0)
        a += 360.0;
    return a == 360.0 ? 0.0 : a;
}

// The DXF escape \U+XXXX of a character outside the drawing's code page, as the character.
QString withUnicodeEscapesDecoded(const QString& text) {
    static const QRegularExpression escape(QStringLiteral("\\\\U\\+([0-9A-Fa-f]{4})"));
    QString decoded;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = escape.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        decoded += text.mid(from, m.capturedStart() - from);
        decoded += QChar(static_cast<char16_t>(m.captured(1).toUInt(nullptr, 16)));
        from = m.capturedEnd();
    }
    return decoded + text.mid(from);
}

// Text of a TEXT or MTEXT entity: UTF-8 (drawings from R2007 on), else the Chinese ANSI code page.
QString entityText(const std::string& bytes) {
    const QByteArray raw = QByteArray::fromStdString(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(raw);
    if (!utf8.hasError())
        return withUnicodeEscapesDecoded(text);
    QStringDecoder gbk("GBK");
    return withUnicodeEscapesDecoded(gbk.isValid() ? QString(gbk.decode(raw)) : QString::fromLatin1(raw));
}

// Collects the model-space entities that dxflib reports.
class EntityCollector : public DL_CreationAdapter {
public:
    std::vector<DxfEntity> entities;

    void addBlock(const DL_BlockData&) override { inBlock_ = true; }
    void endBlock() override { inBlock_ = false; }

    void addLine(const DL_LineData& d) override {
        DxfEntity e = make(DxfEntityKind::Line, "LINE");
        e.start = {d.x1, d.y1};
        e.end = {d.x2, d.y2};
        add(std::move(e));
    }

    void addArc(const DL_ArcData& d) override {
        DxfEntity e = make(DxfEntityKind::Arc, "ARC");
        e.radius = d.radius;
        const double* n = getExtrusion()->getDirection();
        const bool upright = std::abs(n[0]) < kAxisTolerance && std::abs(n[1]) < kAxisTolerance;
        if (upright && n[2] < 0) {
            // Seen from below: x mirrored, and the arc's direction of travel turned round.
            e.centre = {-d.cx, d.cy};
            e.startAngle = normalisedDegrees(180.0 - d.angle2);
            e.endAngle = normalisedDegrees(180.0 - d.angle1);
        } else {
            e.centre = {d.cx, d.cy};
            e.startAngle = normalisedDegrees(d.angle1);
            e.endAngle = normalisedDegrees(d.angle2);
            e.inDrawingPlane = upright && n[2] > 0;
        }
        add(std::move(e));
    }

    void addCircle(const DL_CircleData& d) override {
        DxfEntity e = make(DxfEntityKind::Circle, "CIRCLE");
        e.centre = {d.cx, d.cy};
        e.radius = d.radius;
        add(std::move(e));
    }

    void addPolyline(const DL_PolylineData& d) override {
        DxfEntity e = make(DxfEntityKind::Polyline, "POLYLINE");
        e.closed = (d.flags & 1) != 0;
        add(std::move(e));
        polylineOpen_ = !inBlock_ && !attributes.isInPaperSpace();
    }

    void addVertex(const DL_VertexData& d) override {
        if (polylineOpen_ && !entities.empty())
            entities.back().vertices.push_back({d.x, d.y});
    }

    void endSequence() override { polylineOpen_ = false; }

    void addText(const DL_TextData& d) override {
        DxfEntity e = make(DxfEntityKind::Text, "TEXT");
        e.position = {d.ipx, d.ipy};
        e.height = d.height;
        e.text = entityText(d.text);
        add(std::move(e));
    }

    void addMText(const DL_MTextData& d) override {
        DxfEntity e = make(DxfEntityKind::Text, "MTEXT");
        e.position = {d.ipx, d.ipy};
        e.height = d.height;
        e.text = entityText(d.text);
        add(std::move(e));
    }

    void addPoint(const DL_PointData& d) override {
        DxfEntity e = make(DxfEntityKind::Point, "POINT");
        e.position = {d.x, d.y};
        add(std::move(e));
    }

private:
    DxfEntity make(DxfEntityKind kind, const char* typeName) {
        polylineOpen_ = false;
        DxfEntity e;
        e.kind = kind;
        e.typeName = QLatin1StringView(typeName);
        return e;
    }

    void add(DxfEntity&& e) {
        // Block definitions and paper space are not the drawing the user sees in model space.
        if (inBlock_ || getAttributes().isInPaperSpace())
            return;
        entities.push_back(std::move(e));
    }

    bool inBlock_ = false;
    bool polylineOpen_ = false;
};

// Lets dxflib read the checked groups in place, without copies of a drawing of up to 64 MB.
class BytesStreamBuffer : public std::streambuf {
public:
    explicit BytesStreamBuffer(const QByteArray& bytes) {
        char* begin = const_cast<char*>(bytes.constData()); // only read
        setg(begin, begin, begin + bytes.size());
    }
};

} // namespace

bool DxfEntity::pickable() const {
    return kind == DxfEntityKind::Line || (kind == DxfEntityKind::Arc && inDrawingPlane && radius > 0);
}

int DxfDrawing::pickableCount() const {
    int count = 0;
    for (const DxfEntity& e : entities)
        count += e.pickable() ? 1 : 0;
    return count;
}

namespace {

// The entities of checked groups, read with dxflib.
DxfDrawing readCheckedGroups(const CheckedDxfGroups& groups, const QString& nameForMessages) {
    DxfDrawing drawing;
    if (!groups.ok()) {
        drawing.error = groups.error;
        return drawing;
    }
    BytesStreamBuffer buffer(groups.text);
    std::istream stream(&buffer);
    EntityCollector collector;
    DL_Dxf dxf;
    if (!dxf.in(stream, &collector)) {
        drawing.error =
            QStringLiteral("不能读取DXF图形文件：%1").arg(QDir::toNativeSeparators(nameForMessages));
        return drawing;
    }
    drawing.entities = std::move(collector.entities);
    drawing.entitiesLeftOut = groups.entitiesLeftOut;
    return drawing;
}

} // namespace

DxfDrawing readDxfDrawing(const QString& path) {
    FileBytesResult file = readFileBytes(path);
    if (!file.ok()) {
        DxfDrawing drawing;
        drawing.error = file.error;
        return drawing;
    }
    const CheckedDxfGroups groups = checkDxfGroups(file.bytes, path);
    file.bytes = QByteArray(); // dxflib reads the checked groups: the file's bytes need no memory now
    return readCheckedGroups(groups, path);
}

// Reduction to the nearest whole multiple of 90 degrees is exact in binary floating point for the
// angles a drawing holds (|a| < 1E15); the remainder goes to the library functions.
double cosDegrees(double degrees) {
    const double quarter = std::round(degrees / 90.0);
    const double rest = (degrees - 90.0 * quarter) * (M_PI / 180.0);
    switch (static_cast<long long>(std::fmod(quarter, 4.0) + 4) % 4) {
    case 0:
        return std::cos(rest);
    case 1:
        return -std::sin(rest);
    case 2:
        return -std::cos(rest);
    default:
        return std::sin(rest);
    }
}

double sinDegrees(double degrees) {
    return cosDegrees(degrees - 90.0);
}

DxfPoint arcStartPoint(const DxfEntity& arc) {
    return {arc.centre.x + arc.radius * cosDegrees(arc.startAngle),
            arc.centre.y + arc.radius * sinDegrees(arc.startAngle)};
}

DxfPoint arcEndPoint(const DxfEntity& arc) {
    return {arc.centre.x + arc.radius * cosDegrees(arc.endAngle),
            arc.centre.y + arc.radius * sinDegrees(arc.endAngle)};
}

} // namespace ostrel
