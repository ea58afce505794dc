#include "output/GraphDataFile.h"

#include "analysis/AnnotationChoice.h"
#include "analysis/SheetSummary.h"
#include "platform/Prompter.h"
#include "section/DesignSectionFile.h"
#include "section/MeasuredSectionFile.h"
#include "state/AtomicFile.h"
#include "state/NumberBounds.h"
#include "state/NumberText.h"
#include "state/ProgramFolder.h"
#include "state/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <optional>

namespace ostrel {

namespace {

const QString kDesignMarker = QStringLiteral("shejiDM");
const QString kMeasuredMarker = QStringLiteral("shiceDM");
const QString kLabelMarker = QStringLiteral("biaoDM");
const QString kValueMarker = QStringLiteral("shubiao");
const QString kScaleTag = QStringLiteral("BL");
const QString kEndLine = QStringLiteral("end");

constexpr int kHeaderFields = 5;
constexpr int kDesignFields = 9;
constexpr int kMeasuredFields = 11;
constexpr int kLabelFields = 8;
constexpr int kValueFields = 8;
constexpr int kScaleFields = 4;

// The most rows each block of the file holds: as many as the design-section file gives outline rows,
// and what the analysis tables hold for the largest measured section: two measured rows and two label
// rows a point (sizeAnalysisTables), one value row. A real sheet never comes near; a file of more is
// no sheet, and its rows would cost the tables about 1 KB each.
constexpr int kMostDesignRows = kMostDesignSectionRows;
constexpr int kMostMeasuredRows = 2 * kMaxMeasuredPoints + 10;
constexpr int kMostLabelRows = 2 * kMaxMeasuredPoints + 10;
constexpr int kMostValueRows = kMaxMeasuredPoints;

const QString kSaveTitle = QStringLiteral("保存图形文件");
const QString kOpenTitle = QStringLiteral("打开图形文件");
const QString kGraphFilter = QStringLiteral("图形文件(*.krv)|*.krv|所有文件（*.*)|*.*");

// A text field of the header: trimmed, then written as a cell.
QString headerText(const Value& value) {
    return graphFileCell(Value(value.toText().trimmed()));
}

// Columns first..last of a row, each followed by ","; a column the table does not have is empty.
QString rowCells(const Table& table, int row, int first, int last) {
    QString line;
    for (int c = first; c <= last; ++c)
        line += (table.contains(row, c) ? graphFileCell(table.at(row, c)) : QString()) + u',';
    return line;
}

void appendDesignRows(QStringList& lines, const Table& designDrawList) {
    for (int r = 1; r <= designDrawList.lastRow(); ++r) {
        const Value& tag = designDrawList.at(r, 0);
        if (tag.isEmpty() || tag == kDesignMarker)
            continue;
        lines << rowCells(designDrawList, r, 0, 5) + QStringLiteral(",,");
    }
}

// The "str" row's columns 0..9 as strRowValue gives them, each followed by ",".
QString strRowCells(const Session& session, int row) {
    QString line;
    for (int c = 0; c <= 9; ++c)
        line += graphFileCell(strRowValue(session, row, c)) + u',';
    return line;
}

// The measured outline ("circle" and "line" rows) is drawn by the analysis, so it is written only with
// the analysis; the "str" row of title-block texts always, without the values of an analysis when the
// tables hold none.
void appendMeasuredRows(QStringList& lines, const Session& session, bool withAnalysis) {
    const Table& drawList = session.tables.drawList;
    for (int r = 1; r <= drawList.lastRow(); ++r) {
        if (isStrRow(drawList, r))
            lines << strRowCells(session, r);
        else if (withAnalysis && drawList.at(r, 0).isSet())
            lines << rowCells(drawList, r, 0, 9);
    }
}

void appendLabelRows(QStringList& lines, const Table& annotationList) {
    for (int r = 1; r <= annotationList.lastRow(); ++r)
        if (annotationList.at(r, 0).isSet())
            lines << rowCells(annotationList, r, 0, 5) + u',';
}

void appendValueRows(QStringList& lines, const Table& resultTable) {
    if (resultTable.lastColumn() < 7)
        return;
    for (int r = 1; r <= resultTable.lastRow(); ++r) {
        if (resultTable.at(r, 1).isEmpty())
            continue;
        lines << graphFileCell(resultTable.at(r, 5)) + u',' + graphFileCell(resultTable.at(r, 7)) + u',' +
                     graphFileCell(resultTable.at(r, 6)) + u',' + graphFileCell(resultTable.at(r, 1)) +
                     QStringLiteral(",,,,");
    }
}

// --- Reading ---

QString lineError(int lineIndex, const QString& what) {
    return QStringLiteral("第%1行：%2").arg(lineIndex + 1).arg(what);
}

bool isMarker(const QString& field) {
    return field == kDesignMarker || field == kMeasuredMarker || field == kLabelMarker ||
           field == kValueMarker || field == kScaleTag || field == kEndLine;
}

// Field 0 of a line; the marker tests compare it exactly.
QString firstField(const QStringList& fields) {
    return fields.isEmpty() ? QString() : fields.constFirst();
}

// The fields of a line, at most one more than the widest line of the file has (a measured row): a line
// of millions of commas is refused for its count without a text made for every field.
QStringList graphFields(const QString& line) {
    return leadingFields(line, kMeasuredFields + 1);
}

QString fieldCountError(int lineIndex, const QStringList& fields, int wanted) {
    if (fields.size() == 1 && isMarker(fields.constFirst()))
        return lineError(lineIndex, QStringLiteral("标记“%1”的位置不对").arg(fields.constFirst()));
    if (fields.size() > kMeasuredFields)
        return lineError(lineIndex,
                         QStringLiteral("应有%1个字段，实有多于%2个").arg(wanted).arg(kMeasuredFields));
    return lineError(lineIndex, QStringLiteral("应有%1个字段，实有%2个").arg(wanted).arg(fields.size()));
}

// A text field goes into a table as the text it is; an empty field leaves the cell empty. A table not
// sized yet takes nothing: the first reading pass only checks the file.
void putField(Table& table, int row, int column, const QString& field) {
    if (!field.isEmpty() && table.contains(row, column))
        table.at(row, column) = field;
}

// Whether a field the sheet reads as a number holds one: a plain number between blanks (the print
// form), or nothing where `emptyAllowed` (an empty cell is written as nothing).
bool holdsNumber(const QString& field, bool emptyAllowed) {
    if (field.trimmed().isEmpty())
        return emptyAllowed;
    return plainNumber(field).has_value();
}

// Why a number field cannot be drawn: no plain number, or one beyond the bounds the program computes
// with ("1e308"); empty when it can.
QString numberFault(const QString& field, bool emptyAllowed) {
    if (!holdsNumber(field, emptyAllowed))
        return QStringLiteral("“%1”不是数字").arg(field);
    return field.trimmed().isEmpty() ? QString() : numberFieldFault(field);
}

// The columns of a row that the sheet reads as numbers: `first` to `last` of `fields`. A damaged number
// ("5?6.68", read as 5 by its leading number) is refused rather than drawn in the wrong place.
QString numberFieldsError(int lineIndex, const QStringList& fields, int first, int last,
                          bool emptyAllowed = false) {
    for (int i = first; i <= last && i < fields.size(); ++i)
        if (const QString fault = numberFault(fields[i], emptyAllowed); !fault.isEmpty())
            return lineError(lineIndex, QStringLiteral("第%1个字段%2").arg(i + 1).arg(fault));
    return QString();
}

// The columns a row of a tag holds as numbers, from `first` to `last`.
struct NumberColumns {
    const char16_t* tag;
    int first;
    int last;
    bool emptyAllowed;
};

// The number columns of `fields` by their tag, from `kinds`; rows of other tags are not drawn and are
// kept as they are.
template <size_t N>
QString taggedRowError(int lineIndex, const QStringList& fields, const std::array<NumberColumns, N>& kinds) {
    const QString tag = firstField(fields);
    for (const NumberColumns& kind : kinds)
        if (tag == QStringView(kind.tag))
            return numberFieldsError(lineIndex, fields, kind.first, kind.last, kind.emptyAllowed);
    return QString();
}

// Design rows: a line's two end points; an arc's centre, radius and two angles.
QString designRowError(int lineIndex, const QStringList& fields) {
    static constexpr std::array<NumberColumns, 2> kinds{{{u"line", 1, 4, false}, {u"circleB", 1, 5, false}}};
    return taggedRowError(lineIndex, fields, kinds);
}

// Measured rows: a point's centre and radius, an outline line's two end points, and the summary values
// of the "str" row (empty when the sheet showed none).
QString measuredRowError(int lineIndex, const QStringList& fields) {
    static constexpr std::array<NumberColumns, 3> kinds{
        {{u"circle", 1, 3, false}, {u"line", 1, 4, false}, {u"str", 1, 5, true}}};
    return taggedRowError(lineIndex, fields, kinds);
}

// Label rows: a label's position and value; its leader's two points and the normal angle.
QString labelRowError(int lineIndex, const QStringList& fields) {
    static constexpr std::array<NumberColumns, 2> kinds{{{u"print", 1, 3, false}, {u"line", 1, 5, false}}};
    return taggedRowError(lineIndex, fields, kinds);
}

// A value row: design radius, measured radius (empty where the analysis left none) and the over/under
// distance. The point number is shown as it stands.
QString valueRowError(int lineIndex, const QStringList& fields) {
    if (QString error = numberFieldsError(lineIndex, fields, 1, 2, true); !error.isEmpty())
        return error;
    return numberFieldsError(lineIndex, fields, 3, 3);
}

// The fields of line `k`, kept in graphFileRows as they are read (while it is sized): the other tables
// take the same texts, shared, not copied again.
QStringList readLine(const QStringList& lines, int k, GraphFileContent& c) {
    QStringList fields = graphFields(lines[k]);
    for (int i = 0; i < fields.size() && i <= 10; ++i)
        putField(c.graphFileRows, k, i, fields[i]);
    return fields;
}

// One block of rows: the marker that ends it, the field count of its lines, the check of a line
// (line index, fields; an error text or empty), the most rows it may have.
struct Block {
    const QString& endMarker;
    int fieldCount;
    QString (*check)(int, const QStringList&);
    int mostRows;
};

// Reads the rows of one block, from line `next` up to the line whose field 0 is the block's end marker.
// Checks each and calls `take` with the destination row (from 1) and the fields. Returns an error or an
// empty text, and leaves `next` on the end marker's line (or on the line in error).
QString readBlock(QStringList& lines, int& next, const Block& block, GraphFileContent& c,
                  const std::function<void(int, const QStringList&)>& take) {
    int row = 1;
    for (; next < static_cast<int>(lines.size()); ++next) {
        const QStringList fields = readLine(lines, next, c);
        if (firstField(fields) == block.endMarker)
            return QString();
        if (fields.size() != block.fieldCount)
            return fieldCountError(next, fields, block.fieldCount);
        if (QString error = block.check(next, fields); !error.isEmpty())
            return error;
        if (row > block.mostRows)
            return lineError(next, QStringLiteral("“%1”之前多于%2行，超出断面图所能有的行数")
                                       .arg(block.endMarker)
                                       .arg(block.mostRows));
        take(row++, fields);
        // Filling the tables: they hold the line's texts now, and the line is let go, so that the
        // file's text is not held twice.
        if (c.graphFileRows.hasCells())
            lines[next] = QString();
    }
    return QStringLiteral("文件不完整：缺少“%1”").arg(block.endMarker);
}

QString expectMarkerLine(const QStringList& lines, int index, const QString& marker, GraphFileContent& c) {
    if (index >= static_cast<int>(lines.size()))
        return QStringLiteral("文件不完整：缺少“%1”").arg(marker);
    const QStringList fields = readLine(lines, index, c);
    if (fields.size() != 1 || fields.constFirst() != marker)
        return lineError(index, QStringLiteral("应为“%1”").arg(marker));
    return QString();
}

QString readHeader(const QStringList& fields, GraphFileContent& content) {
    if (fields.size() != kHeaderFields)
        return fieldCountError(0, fields, kHeaderFields);
    if (QString error = numberFieldsError(0, fields, 2, 3, true); !error.isEmpty())
        return error;
    content.headerName = fields[0];
    content.headerLabel = fields[1];
    content.DMgong = fields[0].trimmed();
    content.Khao = fields[1].trimmed();
    content.HengYD = leadingNumber(fields[2].trimmed());
    content.ShuYD = leadingNumber(fields[3].trimmed());
    putField(content.designDrawList, 0, 0, fields[0]);
    putField(content.designDrawList, 0, 1, fields[1]);
    return QString();
}

QString readScaleLine(const QStringList& fields, int lineIndex, GraphFileContent& content) {
    if (fields.size() != kScaleFields)
        return fieldCountError(lineIndex, fields, kScaleFields);
    if (QString error = numberFieldsError(lineIndex, fields, 1, 3, true); !error.isEmpty())
        return error;
    const double scale = plainNumber(fields[1]).value_or(0.0);
    if (!(scale > 0.0))
        return lineError(lineIndex, QStringLiteral("绘图比例应大于0"));
    content.BL = scale;
    const double interval = leadingNumber(fields[2]);
    content.JG = interval == 0.0 ? 1.0 : interval;
    // A direction never chosen stays unset, so that the sheet saves again as it was read.
    if (!fields[3].trimmed().isEmpty())
        content.DC = leadingNumber(fields[3]);
    return QString();
}

// Reads the lines into the content's tables (or only checks them while the tables are not sized; the
// lines of the blocks are emptied as the sized tables take them). `endLine` gets the index of the
// "end" line.
QString parseInto(QStringList& lines, GraphFileContent& c, int& endLine) {
    if (lines.empty())
        return QStringLiteral("文件是空的");
    if (QString error = readHeader(readLine(lines, 0, c), c); !error.isEmpty())
        return error;
    if (QString error = expectMarkerLine(lines, 1, kDesignMarker, c); !error.isEmpty())
        return error;
    putField(c.designDrawList, 1, 0, kDesignMarker);

    int next = 2;
    QString error = readBlock(lines, next, {kMeasuredMarker, kDesignFields, designRowError, kMostDesignRows},
                              c, [&c](int row, const QStringList& f) {
                                  for (int col = 0; col <= 5; ++col)
                                      putField(c.designDrawList, row + 1, col, f[col]);
                              });
    if (error.isEmpty() && (error = expectMarkerLine(lines, next++, kMeasuredMarker, c)).isEmpty())
        error = readBlock(lines, next, {kLabelMarker, kMeasuredFields, measuredRowError, kMostMeasuredRows},
                          c, [&c](int row, const QStringList& f) {
                              for (int col = 0; col <= 9; ++col)
                                  putField(c.drawList, row, col, f[col]);
                          });
    if (error.isEmpty() && (error = expectMarkerLine(lines, next++, kLabelMarker, c)).isEmpty())
        error = readBlock(lines, next, {kValueMarker, kLabelFields, labelRowError, kMostLabelRows}, c,
                          [&c](int row, const QStringList& f) {
                              for (int col = 0; col <= 5; ++col)
                                  putField(c.annotationList, row, col, f[col]);
                          });
    if (error.isEmpty() && (error = expectMarkerLine(lines, next++, kValueMarker, c)).isEmpty())
        error = readBlock(lines, next, {kScaleTag, kValueFields, valueRowError, kMostValueRows}, c,
                          [&c](int row, const QStringList& f) {
                              putField(c.resultTable, row, 5, f[0]);
                              putField(c.resultTable, row, 7, f[1]);
                              putField(c.resultTable, row, 6, f[2]);
                              putField(c.resultTable, row, 1, f[3]);
                          });
    if (!error.isEmpty())
        return error;
    if ((error = readScaleLine(readLine(lines, next, c), next, c)).isEmpty())
        error = expectMarkerLine(lines, next + 1, kEndLine, c);
    endLine = next + 1;
    return error;
}

// The file's lines, split as every text file is (CR LF, LF or a lone CR). A line holding bytes that are
// not GBK text (a byte no GBK character has, a double-byte character cut short) is an error naming it:
// the file is damaged, a number in it would read as its leading digits, and a save would write the
// bad bytes back.
QString decodeGraphFileLines(const QByteArray& bytes, QStringList& lines) {
    // One character per byte: CR and LF are never part of a GBK double-byte character (its second byte
    // is 0x40 or above), so the lines walked here are the lines of the text.
    const QLatin1StringView text(bytes);
    lines.clear();
    lines.reserve(countTextLines(text));
    // Stateless, so one decoder serves every line; made at the first line that needs it.
    std::optional<QStringDecoder> decoder;
    QString error;
    forEachTextLine(text, [&](QLatin1StringView line) {
        const QByteArrayView lineBytes(line.data(), line.size());
        if (std::all_of(lineBytes.begin(), lineBytes.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            lines << QString(line); // ASCII is its own GBK form
            return true;
        }
        if (!decoder)
            decoder.emplace("GBK", QStringConverter::Flag::Stateless);
        QString decoded = decoder->decode(lineBytes);
        // 0xFF begins no GBK character; the converter takes it for a private-use character unasked.
        if (decoder->hasError() || lineBytes.contains('\xff')) {
            error = lineError(static_cast<int>(lines.size()),
                              QStringLiteral("含有不是GBK编码的字节，文件已损坏"));
            return false;
        }
        lines << std::move(decoded);
        return true;
    });
    return error;
}

GraphFileReadResult refused(const QString& error) {
    GraphFileReadResult result;
    result.error = error;
    return result;
}

} // namespace

QString graphFileCell(const Value& value) {
    if (value.holdsNumber())
        return printFormNumber(value.toNumber());
    QString text = value.toText();
    text.replace(u',', QChar(0xFF0C)); // full-width comma
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

QStringList graphFileLines(const Session& session, bool withAnalysis) {
    const SharedState& s = session.state;
    const GlobalTables& t = session.tables;
    QStringList lines;
    lines << headerText(s.DMgong) + u',' + headerText(s.Khao) + u',' + graphFileCell(s.HengYD) + u',' +
                 graphFileCell(s.ShuYD) + u',';
    lines << kDesignMarker;
    appendDesignRows(lines, t.designDrawList);
    lines << kMeasuredMarker;
    appendMeasuredRows(lines, session, withAnalysis);
    lines << kLabelMarker;
    if (withAnalysis)
        appendLabelRows(lines, t.annotationList);
    lines << kValueMarker;
    if (withAnalysis)
        appendValueRows(lines, t.resultTable);
    lines << kScaleTag + u',' + graphFileCell(Value(s.BL.toText().trimmed())) + u',' + graphFileCell(s.JG) +
                 u',' + graphFileCell(s.DC);
    lines << kEndLine;
    return lines;
}

GraphFileReadResult parseGraphFileLines(QStringList lines) {
    GraphFileReadResult result;
    // First the whole grammar is checked without a table, so that no input sizes tables it cannot
    // fill (a file of millions of empty lines is refused at its first line).
    GraphFileContent checked;
    int endLine = 0;
    result.error = parseInto(lines, checked, endLine);
    if (!result.error.isEmpty())
        return result;

    // The lines read are those up to "end"; the tables get that many rows and ten more.
    GraphFileContent content;
    for (Table* table : {&content.graphFileRows, &content.designDrawList, &content.drawList,
                         &content.annotationList, &content.resultTable})
        table->redim(endLine + 1 + 10, 10);
    result.error = parseInto(lines, content, endLine);
    if (result.error.isEmpty())
        result.content = std::move(content);
    return result;
}

GraphFileReadResult parseGraphFileBytes(QByteArray bytes) {
    QStringList lines;
    if (QString error = decodeGraphFileLines(bytes, lines); !error.isEmpty())
        return refused(error);
    bytes = QByteArray(); // decoded: the bytes are no longer needed while the tables are filled
    return parseGraphFileLines(std::move(lines));
}

GraphFileReadResult readGraphFile(const QString& path) {
    FileBytesResult file = readFileBytes(path);
    if (!file.ok())
        return refused(file.error);
    // Counted before any line is made, as every text file is.
    if (const qsizetype lines = countTextLines(QLatin1StringView(file.bytes)); lines > kMostTextLines)
        return refused(tooManyLinesMessage(path, lines));
    GraphFileReadResult result = parseGraphFileBytes(std::move(file.bytes));
    if (!result.content)
        result.error =
            QStringLiteral("图形文件格式错误：%1\n%2").arg(QDir::toNativeSeparators(path), result.error);
    return result;
}

void takeGraphFile(Session& session, AnnotationOptions& options, GraphFileContent content,
                   const QString& fileName) {
    GlobalTables& t = session.tables;
    SharedState& s = session.state;
    t.graphFileRows = std::move(content.graphFileRows);
    t.designDrawList = std::move(content.designDrawList);
    t.drawList = std::move(content.drawList);
    t.annotationList = std::move(content.annotationList);
    t.resultTable = std::move(content.resultTable);
    // The file's design outline replaces the loaded one: its "str" row holds its standard area.
    t.standardArea.reset();
    t.refusedDesignSection.clear();
    s.HengYD = content.HengYD;
    s.ShuYD = content.ShuYD;
    s.DMgong = content.DMgong;
    s.Khao = content.Khao;
    s.BL = content.BL;
    s.JG = content.JG;
    s.DC = content.DC;

    // The annotation dialog shows the file's choice; its labels carry the texts of JG and DC.
    options.Label1 = s.JG.toText();
    options.Label2 = s.DC.toText();
    const double interval = s.JG.toNumber();
    if (interval >= 1 && interval <= 6 && interval == static_cast<int>(interval))
        options.selectedInterval = static_cast<int>(interval);
    const double style = s.DC.toNumber();
    if (style == 7 || style == 8)
        options.selectedStyle = static_cast<int>(style);
    // The labelled rows, as the annotation command builds them (sized like annotationList).
    rebuildShownAnnotations(session, options);

    // The sheet's over/under values now come from the file: the tables hold its analysis.
    const bool hasValueRows = t.resultTable.lastRow() >= 1 && t.resultTable.at(1, 1).isSet();
    const QString source = fileName.isEmpty() ? QStringLiteral("图形文件") : fileName;
    t.analysedSection = hasValueRows ? source : QString();
}

void shuju_Click(Session& session, Prompter& prompter) {
    SharedState& s = session.state;
    const QString staging = pathInFolder(s.FilePosition.toText(), kGraphStagingFile);
    // The bytes are encoded once: the staging file and the chosen file get the same ones.
    QString encodeError;
    const QByteArray bytes =
        encodeGbkLines(graphFileLines(session, session.tables.holdsAnalysis()), &encodeError);
    const QString stagingError = writeGbkBytes(staging, bytes, encodeError);
    if (!stagingError.isEmpty()) {
        prompter.inform(QStringLiteral("图形文件未保存：%1").arg(stagingError), kSaveTitle);
        return;
    }

    FileRequest request;
    request.title = QStringLiteral("保存图形");
    request.filter = kGraphFilter;
    request.command = QStringLiteral("shuju");
    const std::optional<QString> chosen = prompter.saveFile(request);
    if (!chosen || chosen->isEmpty())
        return;

    const QFileInfo info(*chosen);
    s.filename = info.exists() ? info.fileName() : QString();
    if (info.exists() && !prompter.confirmDestructive(QStringLiteral("文件已存在,是否覆盖?"), kSaveTitle))
        return;
    const QString copyError = writeFileAtomically(*chosen, bytes);
    if (!copyError.isEmpty())
        prompter.inform(QStringLiteral("图形文件未保存：%1").arg(copyError), kSaveTitle);
}

void open_Click(Session& session, Prompter& prompter, AnnotationOptions& options, const GraphFileView& view) {
    if (view.clearTreeMarks)
        view.clearTreeMarks();
    if (view.showSheetPane)
        view.showSheetPane();
    FileRequest request;
    request.title = kOpenTitle;
    request.filter = kGraphFilter;
    request.command = QStringLiteral("Open");
    const std::optional<QString> chosen = prompter.openFile(request);
    if (!chosen || chosen->isEmpty())
        return;
    session.state.filename = *chosen;
    OpenTu(session, prompter, options, *chosen, view);
}

bool OpenTu(Session& session, Prompter& prompter, AnnotationOptions& options, const QString& path,
            const GraphFileView& view) {
    GraphFileReadResult read = readGraphFile(path);
    if (!read.content) {
        prompter.inform(read.error, kOpenTitle);
        return false;
    }
    takeGraphFile(session, options, std::move(*read.content), QFileInfo(path).fileName());
    if (view.huitu)
        view.huitu();
    return true;
}

} // namespace ostrel
