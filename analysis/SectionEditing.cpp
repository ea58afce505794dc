#include "analysis/SectionEditing.h"

#include "analysis/AnnotationChoice.h"
#include "state/NumberText.h"
#include "state/TypedNumber.h"

#include <array>
#include <chrono>
#include <cmath>
#include <optional>
#include <random>

namespace ostrel {

namespace {

constexpr int kLastColumn = 10;
constexpr double kDrawingUnitsPerMetre = 10.0;
constexpr double kPointCircleRadius = 0.5; // drawing units
const QString kNumberTitle = QStringLiteral("序号错误");

void copyRow(const Table& from, int fromRow, Table& to, int toRow, int lastColumn) {
    for (int c = 0; c <= lastColumn && c <= from.lastColumn() && c <= to.lastColumn(); ++c)
        to.at(toRow, c) = from.at(fromRow, c);
}

void emptyRow(Table& table, int row) {
    for (int c = 0; c <= table.lastColumn(); ++c)
        table.at(row, c).clear();
}

// A copy of `table` with at least rows 0..lastRow, every cell kept.
void growRows(Table& table, int lastRow) {
    if (table.lastRow() >= lastRow)
        return;
    Table grown(table.name());
    grown.redim(lastRow, std::max(table.lastColumn(), kLastColumn));
    for (int r = 0; r <= table.lastRow(); ++r)
        copyRow(table, r, grown, r, table.lastColumn());
    table = grown;
}

// Point k (1-based) of annotationList in drawing units.
struct DrawingPoint {
    double x = 0.0, y = 0.0;
};
DrawingPoint pointOf(const Table& annotationList, int k) {
    return {numberAt(annotationList, 2 * k - 1, 1), numberAt(annotationList, 2 * k - 1, 2)};
}

void writeLine(Table& drawList, int row, DrawingPoint from, DrawingPoint to) {
    drawList.at(row, 0) = "line";
    drawList.at(row, 1) = from.x;
    drawList.at(row, 2) = from.y;
    drawList.at(row, 3) = to.x;
    drawList.at(row, 4) = to.y;
}

// A whole number from 1 to count typed in a box, or nothing.
std::optional<int> pointNumber(const QString& text, int count) {
    const std::optional<double> value = plainNumber(text);
    if (!value || *value != std::floor(*value) || *value < 1 || *value > count)
        return std::nullopt;
    return static_cast<int>(*value);
}

// The unit vector n of point i with point = foot + d·n, in drawing units: from the foot through
// the point as it stands, oriented by the sign of its value. A point that sits on its foot (value 0)
// has no such line left; it takes the stored normal angle.
DrawingPoint valueDirection(const Table& annotationList, int i) {
    const int lineRow = 2 * i;
    const double dx = numberAt(annotationList, lineRow, 3) - numberAt(annotationList, lineRow, 1);
    const double dy = numberAt(annotationList, lineRow, 4) - numberAt(annotationList, lineRow, 2);
    const double length = std::hypot(dx, dy);
    const double value = numberAt(annotationList, 2 * i - 1, 3);
    if (length > 1e-9 && value != 0.0 && std::isfinite(length)) {
        const double sign = value < 0 ? -1.0 : 1.0;
        return {sign * dx / length, sign * dy / length};
    }
    const double theta = numberAt(annotationList, lineRow, 5);
    return {std::cos(theta), std::sin(theta)};
}

// Moves point i to the distance `value` (m) from its foot and writes its cells.
void setPointValue(Table& annotationList, int i, double value) {
    const DrawingPoint n = valueDirection(annotationList, i);
    const int lineRow = 2 * i;
    const double x = numberAt(annotationList, lineRow, 1) + n.x * kDrawingUnitsPerMetre * value;
    const double y = numberAt(annotationList, lineRow, 2) + n.y * kDrawingUnitsPerMetre * value;
    annotationList.at(2 * i - 1, 1) = x;
    annotationList.at(2 * i - 1, 2) = y;
    annotationList.at(2 * i - 1, 3) = value;
    annotationList.at(lineRow, 3) = x;
    annotationList.at(lineRow, 4) = y;
}

// drawList rows 1..2n + 1 from the n points of annotationList: a circle and a line to the next point
// each, the last line closing the outline from point n back to point 1, then the "str" row with the
// summary and title values as they stand. Other cells keep what they held.
void rebuildDrawList(Session& session, int n) {
    const Table& annotationList = session.tables.annotationList;
    Table& drawList = session.tables.drawList;
    const SharedState& s = session.state;
    for (int i = 1; i <= n; ++i) {
        const DrawingPoint p = pointOf(annotationList, i);
        drawList.at(2 * i - 1, 0) = "circle";
        drawList.at(2 * i - 1, 1) = p.x;
        drawList.at(2 * i - 1, 2) = p.y;
        drawList.at(2 * i - 1, 3) = kPointCircleRadius;
        writeLine(drawList, 2 * i, p, pointOf(annotationList, i < n ? i + 1 : 1));
    }
    const int strRow = 2 * n + 1;
    const Value* values[] = {&s.str1,   &s.str2, &s.str3, &s.str4, &s.str5,
                             &s.DMgong, &s.Khao, &s.DMmi, &s.DMlei};
    drawList.at(strRow, 0) = "str";
    for (int c = 1; c <= 9; ++c)
        drawList.at(strRow, c) = *values[c - 1];
}

// resultTable columns 1 (value) and 6 (measured radius = value + design radius) from the values of
// annotationList, as FIXT-decimal texts.
void writeResultValues(Session& session) {
    Table& resultTable = session.tables.resultTable;
    const Table& annotationList = session.tables.annotationList;
    for (int i = 1; i <= resultTable.lastRow(); ++i) {
        if (resultTable.at(i, 1).isEmpty() || !annotationList.contains(2 * i - 1, 3))
            continue;
        const double value = annotationList.at(2 * i - 1, 3).toNumber();
        resultTable.at(i, 6) = session.state.fixtText(value + resultTable.at(i, 7).toNumber());
        resultTable.at(i, 1) = session.state.fixtText(value);
    }
}

EditRefusal notANumber(const QString& caption, const QString& text, const QString& box) {
    return {QStringLiteral("%1“%2”不是数字!").arg(caption, text), QStringLiteral("输入错误"), box};
}

// A table the editor keeps a snapshot of when it opens, for a cancel to put back: its cells from
// column 0 to lastColumn.
struct KeptTable {
    Table& live;
    Table& snapshot;
    int lastColumn;
};

std::array<KeptTable, 3> keptTables(GlobalTables& t) {
    return {KeptTable{t.annotationList, t.annotationListSnapshot, 5},
            KeptTable{t.drawList, t.drawListSnapshot, 5},
            KeptTable{t.resultTable, t.resultTableSnapshot, 10}};
}

} // namespace

QString pointListHeading() {
    return QStringLiteral("序号    标注值");
}

QString pointListRow(int k, double value, const SharedState& state) {
    return formatPattern(k, u"000") + QStringLiteral("     ") + state.fixtText(value);
}

QStringList pointListRows(const Session& session) {
    const Table& annotationList = session.tables.annotationList;
    QStringList rows{pointListHeading()};
    int k = 1;
    for (int i = 1; i <= annotationList.lastRow(); ++i) {
        if (rowTagged(annotationList, i, "print"))
            rows << pointListRow(k++, annotationList.at(i, 3).toNumber(), session.state);
    }
    return rows;
}

PointListEntry readPointListRow(const QString& row) {
    const qsizetype blank = row.indexOf(u' ');
    if (blank < 0)
        return {row, QString()};
    return {row.left(blank), row.mid(blank).trimmed()};
}

int measuredPointCount(const Table& annotationList) {
    int count = 0;
    for (int i = 1; i <= annotationList.lastRow(); ++i)
        if (rowTagged(annotationList, i, "print"))
            ++count;
    return count;
}

UniformDraw clockSeededUniform() {
    auto engine = std::make_shared<std::mt19937_64>(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

void writeSheetTitleCells(Table& drawList, const SharedState& state) {
    if (drawList.lastColumn() < 9)
        return;
    const Value* titles[] = {&state.DMgong, &state.Khao, &state.DMmi, &state.DMlei};
    for (int r = 0; r <= drawList.lastRow(); ++r) {
        const bool strRow = rowTagged(drawList, r, "str");
        for (int c = 6; c <= 9; ++c) {
            if (strRow)
                drawList.at(r, c) = *titles[c - 6];
            else
                drawList.at(r, c).clear();
        }
    }
}

void SectionEditor::open() {
    GlobalTables& t = session_.tables;
    growRows(t.drawList, 2 * measuredPointCount(t.annotationList) + 1);
    for (const KeptTable& kept : keptTables(t)) {
        kept.snapshot.redim(kept.live.lastRow(), kLastColumn);
        for (int r = 1; r <= kept.live.lastRow(); ++r)
            copyRow(kept.live, r, kept.snapshot, r, kept.lastColumn);
    }
    recordGenerations();
}

void SectionEditor::recordGenerations() {
    const GlobalTables& t = session_.tables;
    annotationGeneration_ = t.annotationList.generation();
    drawGeneration_ = t.drawList.generation();
    resultGeneration_ = t.resultTable.generation();
}

bool SectionEditor::tablesCurrent() const {
    const GlobalTables& t = session_.tables;
    // An analysis forgotten (a design section refused takes it from the sheet) is gone as well.
    return t.holdsAnalysis() && t.annotationList.generation() == annotationGeneration_ &&
           t.drawList.generation() == drawGeneration_ && t.resultTable.generation() == resultGeneration_;
}

void SectionEditor::cancel(const AnnotationOptions& options) {
    GlobalTables& t = session_.tables;
    for (const KeptTable& kept : keptTables(t)) {
        const int last = std::min(kept.snapshot.lastRow(), kept.live.lastRow());
        for (int r = 1; r <= last; ++r)
            copyRow(kept.snapshot, r, kept.live, r, kept.lastColumn);
    }
    writeSheetTitleCells(t.drawList, session_.state);
    rebuildShownAnnotations(session_, options);
}

EditOutcome SectionEditor::changeValues(const AnnotationOptions& options, const ValueChangeInput& input,
                                        const UniformDraw& uniform) {
    EditOutcome outcome;
    Table& annotationList = session_.tables.annotationList;
    const int count = measuredPointCount(annotationList);

    // Every check before the first change.
    std::optional<int> n;
    if (!input.Text1.isEmpty()) {
        n = pointNumber(input.Text1, count);
        if (!n) {
            outcome.refusal = {QStringLiteral("点号错误,无此点号!"), kNumberTitle, QStringLiteral("Text1")};
            return outcome;
        }
    }
    const struct {
        QString label, text, box;
    } boxes[] = {{QStringLiteral("标注值"), input.Text2, QStringLiteral("Text2")},
                 {QStringLiteral("标注加减"), input.Text3, QStringLiteral("Text3")},
                 {QStringLiteral("随机误差"), input.Text6, QStringLiteral("Text6")}};
    for (const auto& [label, text, box] : boxes) {
        // The number rule of every box first, in its words ("nan", "1.#J", "0.1x", and a number
        // beyond the bound, 1e308, which would carry the outline off the sheet); then any other text.
        if (const QString fault = typedNumberFault(label, text); !fault.isEmpty()) {
            outcome.refusal = {fault, typedNumberFaultTitle(label), box};
            return outcome;
        }
        if (!text.isEmpty() && !plainNumber(text)) {
            outcome.refusal = notANumber(label, text, box);
            return outcome;
        }
    }

    if (n && !input.Text2.isEmpty())
        setPointValue(annotationList, *n, leadingNumber(input.Text2));
    if (!input.Text3.isEmpty() || !input.Text6.isEmpty()) {
        const double d = leadingNumber(input.Text3);
        const double r = leadingNumber(input.Text6);
        for (int i = 1; i <= count; ++i) {
            // The doubled draw is held in single precision, as the error has always been formed.
            const float twice = static_cast<float>(2.0 * (uniform ? uniform() : 0.0));
            const double e = d + (r * twice - r);
            setPointValue(annotationList, i, annotationList.at(2 * i - 1, 3).toNumber() + e);
        }
    }
    rebuildDrawList(session_, count);
    rebuildShownAnnotations(session_, options);
    writeResultValues(session_);
    outcome.done = true;
    return outcome;
}

EditOutcome SectionEditor::deletePoints(const AnnotationOptions& options, const QString& Text4,
                                        const QString& Text5) {
    EditOutcome outcome;
    const int count = measuredPointCount(session_.tables.annotationList);
    const double s = leadingNumber(Text4);
    const double e = leadingNumber(Text5);
    auto refuse = [&](const QString& text, const QString& box = QString()) {
        outcome.refusal = {text, kNumberTitle, box};
        return outcome;
    };
    if (s > e && e != 0)
        return refuse(QStringLiteral("终点序号小于起点序号!"), QStringLiteral("Text5"));
    const std::optional<int> start = pointNumber(Text4, count);
    if (!Text4.isEmpty() && !start)
        return refuse(QStringLiteral("起点序号错误,无此序号!"), QStringLiteral("Text4"));
    std::optional<int> end = pointNumber(Text5, count);
    if (!Text5.isEmpty() && !end)
        return refuse(QStringLiteral("终点序号错误,无此序号!"), QStringLiteral("Text5"));
    if (count <= 3)
        return refuse(QStringLiteral("断面点少于三点,无法删除!"));

    if (start) {
        const int last = end ? *end : *start;
        // A section keeps at least three points: fewer draw no outline and have no area.
        const int left = count - (last - *start + 1);
        if (left < 3)
            return refuse(QStringLiteral("删除后断面点少于三点,无法删除! 本断面共%1点,最多可删除%2点.")
                              .arg(count)
                              .arg(count - 3),
                          end ? QStringLiteral("Text5") : QStringLiteral("Text4"));
        for (int k = *start; k <= last; ++k)
            deletePointAt(*start);
        writeSheetTitleCells(session_.tables.drawList, session_.state);
        rebuildShownAnnotations(session_, options);
    }
    outcome.done = true;
    return outcome;
}

void SectionEditor::deletePointAt(int s) {
    GlobalTables& t = session_.tables;
    const int remaining = measuredPointCount(t.annotationList) - 1;

    // Every row from 2s - 1 on takes the row two below it, whole; the last two rows are emptied.
    for (Table* table : {&t.annotationList, &t.drawList}) {
        const int last = table->lastRow();
        for (int r = 2 * s - 1; r <= last - 2; ++r)
            copyRow(*table, r + 2, *table, r, table->lastColumn());
        for (int r = std::max(2 * s - 1, last - 1); r <= last; ++r)
            emptyRow(*table, r);
    }

    // Join the gap: the line of the point before the deleted one runs to the point that follows it,
    // or back to the first point when the deleted point was the last. When the first point goes, the
    // closing line is rewritten whole, from the new last point to the new first.
    if (remaining >= 1) {
        if (s >= 2) {
            const DrawingPoint to = pointOf(t.annotationList, s <= remaining ? s : 1);
            t.drawList.at(2 * s - 2, 3) = to.x;
            t.drawList.at(2 * s - 2, 4) = to.y;
        } else {
            writeLine(t.drawList, 2 * remaining, pointOf(t.annotationList, remaining),
                      pointOf(t.annotationList, 1));
        }
    }

    Table& resultTable = t.resultTable;
    const int last = resultTable.lastRow();
    for (int i = s; i <= last - 1; ++i) {
        copyRow(resultTable, i + 1, resultTable, i, resultTable.lastColumn());
        if (resultTable.at(i, 5).isSet())
            resultTable.at(i, 5) = QString::number(i);
    }
    if (last >= s)
        emptyRow(resultTable, last);
}

QString shiftBoxText(const Value& shift) {
    return generalNumberText(shift.toNumber() / 10);
}

double shiftFromBox(const QString& text) {
    return 10 * leadingNumber(text);
}

} // namespace ostrel
