#include "platform/DxfGroupCheck.h"

#include <QDir>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace ostrel {

namespace {

// The entities the drawing reader keeps (a POLYLINE with its VERTEX entities up to its SEQEND); their
// real values are checked. Other entities go to dxflib as they are: the reader passes them over.
bool isCheckedEntity(QByteArrayView type) {
    for (const char* kept :
         {"LINE", "ARC", "CIRCLE", "LWPOLYLINE", "POLYLINE", "VERTEX", "SEQEND", "TEXT", "MTEXT", "POINT"}) {
        if (type == QByteArrayView(kept))
            return true;
    }
    return false;
}

// Group codes of real values in those entities: points, sizes, angles (10 to 59), extrusion
// direction (210 to 239).
bool isRealGroup(int code) {
    return (code >= 10 && code <= 59) || (code >= 210 && code <= 239);
}

// The groups an entity that can be picked must have: dxflib puts 0 in place of a missing one, which
// would move a line's end to the origin. A LINE needs both end points, an ARC its centre, radius and
// both angles. Other entities need none.
std::vector<int> requiredGroups(QByteArrayView type) {
    if (type == "LINE")
        return {10, 20, 11, 21};
    if (type == "ARC")
        return {10, 20, 40, 50, 51};
    return {};
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Group code line: an optional minus and up to six digits, blanks around them allowed.
bool parseGroupCode(QByteArrayView line, int& code) {
    const QByteArrayView t = line.trimmed();
    const qsizetype digitsFrom = t.startsWith('-') ? 1 : 0;
    if (t.size() <= digitsFrom || t.size() - digitsFrom > 6)
        return false;
    int value = 0;
    for (qsizetype i = digitsFrom; i < t.size(); ++i) {
        if (!isDigit(t[i]))
            return false;
        value = value * 10 + (t[i] - '0');
    }
    code = digitsFrom == 1 ? -value : value;
    return true;
}

// Lines of the file, ended by LF, by CR LF (also with more than one CR before the LF, as a CR LF
// text written again in a text mode leaves it) or by a lone CR; a last line needs no line end. A line
// ends for dxflib at a NUL byte in it ("ARC\0x" is an ARC), so it is cut there for the check too.
class LineReader {
public:
    explicit LineReader(const QByteArray& bytes) : data_(bytes.constData()), size_(bytes.size()) {}

    bool next(QByteArrayView& line) {
        if (pos_ >= size_)
            return false;
        qsizetype end = pos_;
        while (end < size_ && data_[end] != '\n' && data_[end] != '\r')
            ++end;
        line = QByteArrayView(data_ + pos_, end - pos_);
        if (const qsizetype nul = line.indexOf('\0'); nul >= 0)
            line.truncate(nul);
        qsizetype after = end;
        while (after < size_ && data_[after] == '\r')
            ++after;
        pos_ = after < size_ && data_[after] == '\n' ? after + 1 : end + 1;
        ++number_;
        return true;
    }
    qsizetype number() const { return number_; } // of the line `next` gave last, from 1
    bool atEnd() const { return pos_ >= size_; }

private:
    const char* data_;
    qsizetype size_;
    qsizetype pos_ = 0;
    qsizetype number_ = 0;
};

QString shown(const QString& name) {
    return QDir::toNativeSeparators(name);
}

// The beginning of a line for a message: at most 20 bytes, each byte that is no printable ASCII
// character shown as "?".
QString lineExcerpt(QByteArrayView line) {
    QString text;
    for (const char c : line.first(std::min<qsizetype>(line.size(), 20)))
        text += c >= 0x20 && c < 0x7f ? QChar::fromLatin1(c) : QChar(u'?');
    return line.size() > 20 ? text + QStringLiteral("…") : text;
}

// True when the bytes hold a control character that no text has (NUL to BS, SO to US).
bool holdsControlBytes(QByteArrayView bytes) {
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x09 || (u >= 0x0e && u < 0x20))
            return true;
    }
    return false;
}

// What the file is when it is plainly no text DXF, as a message; empty otherwise.
QString refusedKindOfFile(const QByteArray& bytes, const QString& name) {
    if (bytes.isEmpty())
        return QStringLiteral("图形文件是空的：%1").arg(shown(name));
    if (bytes.startsWith("AutoCAD Binary DXF"))
        return QStringLiteral(
                   "%1 是二进制格式的DXF图形，不能读取。请在CAD中把它另存为文本（ASCII）格式的DXF，"
                   "再从中提取。")
            .arg(shown(name));
    // A DWG begins with its version, "AC1015" (AutoCAD 2000), "AC1.50" and the like, and binary
    // data follows (a text that happens to begin so is no DWG).
    if (bytes.size() >= 6 && bytes.startsWith("AC")) {
        bool version = true;
        for (int i = 2; i < 6; ++i)
            version = version && (isDigit(bytes[i]) || bytes[i] == '.');
        if (version && holdsControlBytes(QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(), 256))))
            return QStringLiteral("%1 是DWG图形，DWG图形不能直接读取。请在CAD中把它另存为DXF，再从中提取。")
                .arg(shown(name));
    }
    return {};
}

QString notADxfMessage(const QString& name) {
    return QStringLiteral("%1 不是DXF图形文件（DXF图形是一行组码、一行值交替的文本，以“0 SECTION”开始）。"
                          "请选择在CAD中保存的DXF图形。")
        .arg(shown(name));
}

QString longLineMessage(const QString& name, qsizetype line, qsizetype bytes) {
    return QStringLiteral("DXF图形 %1 的第%2行太长（%3字节；可以读取的DXF每行不超过%4字节），不能读取。"
                          "请在CAD中把它重新另存为DXF。")
        .arg(shown(name))
        .arg(line)
        .arg(bytes)
        .arg(kLongestDxfLine);
}

QString badGroupCodeMessage(const QString& name, qsizetype line, QByteArrayView text) {
    return QStringLiteral("DXF图形 %1 已损坏：第%2行应是组码（整数），却是“%3”。")
        .arg(shown(name))
        .arg(line)
        .arg(lineExcerpt(text));
}

QString incompleteMessage(const QString& name) {
    return QStringLiteral("DXF图形 %1 不完整：文件在结束标记“0 EOF”之前就结束了（可能没有保存完或复制完）。"
                          "请在CAD中重新保存后再提取。")
        .arg(shown(name));
}

// The groups from one group 0 to the next on their way to the output: where they begin there, and
// for an entity that is checked whether a real value of it is unusable. A POLYLINE runs on through
// its VERTEX entities to its SEQEND. dxflib takes an entity wherever it stands, in any section and
// after none, so every entity of a checked type is checked, not only those of the ENTITIES section.
struct EntityUnderWay {
    bool checked = false;
    bool usable = true;
    bool polylineOpen = false;
    std::vector<int> missing; // required groups not met yet
    qsizetype outputStart = 0;
};

// Reads the group pairs and writes those that dxflib may read.
class GroupChecker {
public:
    GroupChecker(const QByteArray& bytes, const QString& name) : lines_(bytes), name_(name) {
        result_.text.reserve(bytes.size() + 16);
    }

    CheckedDxfGroups run() {
        bool first = true;
        int code = 0;
        QByteArrayView value;
        while (readPair(code, value)) {
            // A text DXF begins with "0 SECTION" (after comments); anything else is another file.
            if (first && code != 999) {
                if (code != 0 || value.trimmed() != "SECTION")
                    return refused(notADxfMessage(name_));
                first = false;
            }
            if (code == 0 && value.trimmed() == "EOF") {
                finishEntity();
                write(code, value);
                return std::move(result_);
            }
            take(code, value);
        }
        if (result_.error.isEmpty())
            result_.error = first ? notADxfMessage(name_) : incompleteMessage(name_);
        result_.text.clear();
        return std::move(result_);
    }

private:
    // The next code line and value line; false at the end of the file or on a refused line (the
    // error then says why).
    bool readPair(int& code, QByteArrayView& value) {
        QByteArrayView codeLine;
        if (!lines_.next(codeLine))
            return false;
        if (!acceptLength(codeLine))
            return false;
        if (!parseGroupCode(codeLine, code)) {
            // A group code cut off by the end of the file is a file cut off, not a damaged one.
            if (!seenSection_)
                result_.error = notADxfMessage(name_);
            else if (lines_.atEnd())
                result_.error = incompleteMessage(name_);
            else
                result_.error = badGroupCodeMessage(name_, lines_.number(), codeLine);
            return false;
        }
        return lines_.next(value) && acceptLength(value);
    }

    bool acceptLength(QByteArrayView line) {
        if (line.size() <= kLongestDxfLine)
            return true;
        result_.error =
            seenSection_ ? longLineMessage(name_, lines_.number(), line.size()) : notADxfMessage(name_);
        return false;
    }

    void take(int code, QByteArrayView value) {
        if (code == 0) {
            seenSection_ = true;
            const QByteArrayView type = value.trimmed();
            const bool polylinePart = entity_.polylineOpen && (type == "VERTEX" || type == "SEQEND");
            if (!polylinePart) {
                finishEntity();
                startEntity(type);
            } else if (type == "SEQEND") {
                entity_.polylineOpen = false;
            }
        } else if (entity_.checked && isRealGroup(code)) {
            if (!isUsableDxfReal(value))
                entity_.usable = false;
            std::erase(entity_.missing, code);
        }
        write(code, value);
    }

    void startEntity(QByteArrayView type) {
        entity_ = EntityUnderWay{};
        entity_.checked = isCheckedEntity(type);
        entity_.polylineOpen = type == "POLYLINE";
        entity_.missing = requiredGroups(type);
        entity_.outputStart = result_.text.size();
    }

    void finishEntity() {
        if (!entity_.usable || !entity_.missing.empty()) {
            result_.text.truncate(entity_.outputStart);
            ++result_.entitiesLeftOut;
        }
        entity_ = EntityUnderWay{};
    }

    void write(int code, QByteArrayView value) {
        char digits[16];
        const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, code);
        result_.text.append(QByteArrayView(digits, written.ptr - digits))
            .append('\n')
            .append(value)
            .append('\n');
    }

    static CheckedDxfGroups refused(const QString& error) {
        CheckedDxfGroups groups;
        groups.error = error;
        return groups;
    }

    LineReader lines_;
    const QString& name_;
    CheckedDxfGroups result_;
    EntityUnderWay entity_;
    bool seenSection_ = false;
};

} // namespace

bool isUsableDxfReal(QByteArrayView text) {
    const QByteArrayView trimmed = text.trimmed();
    std::string number(trimmed.data(), static_cast<std::size_t>(trimmed.size()));
    for (char& c : number) {
        if (c == ',')
            c = '.'; // as dxflib reads it
    }
    // One plain decimal number: sign, digits with at most one point, exponent.
    std::size_t i = 0;
    const std::size_t n = number.size();
    if (i < n && (number[i] == '+' || number[i] == '-'))
        ++i;
    const std::size_t mantissaFrom = i;
    std::size_t digits = 0;
    for (; i < n && isDigit(number[i]); ++i)
        ++digits;
    if (i < n && number[i] == '.') {
        for (++i; i < n && isDigit(number[i]); ++i)
            ++digits;
    }
    if (digits == 0)
        return false;
    if (i < n && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        if (i < n && (number[i] == '+' || number[i] == '-'))
            ++i;
        const std::size_t exponentFrom = i;
        while (i < n && isDigit(number[i]))
            ++i;
        if (i == exponentFrom)
            return false;
    }
    if (i != n)
        return false;
    // The magnitude decides; from_chars takes no "+".
    double value = 0;
    const char* from = number.data() + mantissaFrom;
    const std::from_chars_result read = std::from_chars(from, number.data() + n, value);
    return read.ec == std::errc{} && read.ptr == number.data() + n && std::isfinite(value) &&
           std::abs(value) <= kLargestDrawingValue;
}

CheckedDxfGroups checkDxfGroups(const QByteArray& bytes, const QString& nameForMessages) {
    const QString refusedKind = refusedKindOfFile(bytes, nameForMessages);
    if (!refusedKind.isEmpty()) {
        CheckedDxfGroups refused;
        refused.error = refusedKind;
        return refused;
    }
    // A byte order mark before the first group code (some writers put one there) is not part of it.
    const qsizetype bom = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    return GroupChecker(bom ? bytes.sliced(bom) : bytes, nameForMessages).run();
}

} // namespace ostrel
