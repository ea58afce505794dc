#include "section/InstrumentConverters.h"

#include "state/NumberText.h"
#include "state/TextFile.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace ostrel {

namespace {

bool isBlankLine(QStringView line) {
    return line.trimmed().isEmpty();
}

// Whether a field holds a number, holds nothing (blanks only) or holds something that is no number.
enum class FieldState { Number, Missing, NotANumber };

FieldState fieldState(QStringView field) {
    if (field.trimmed().isEmpty())
        return FieldState::Missing;
    return beginsWithNumber(field) ? FieldState::Number : FieldState::NotANumber;
}

// The reason a line gives no point for a coordinate field in `state`.
SkipReason coordinateReason(FieldState state) {
    return state == FieldState::Missing ? SkipReason::MissingCoordinate : SkipReason::NotANumber;
}

// --- GSI words (GSI-16 and the Sanding text) ---------------------------------------------------

// A GSI-8 word: index (2 characters), information (4), sign (1) and 8 data digits.
constexpr qsizetype kGsi8WordLength = 15;

struct GsiWordValue {
    enum class Kind { Value, Missing, NotANumber, Feet } kind = Kind::Missing;
    double value = 0.0;
};

// A GSI word: index (characters 1-2), information (3-6, the unit at 6), sign (7), data from 8 on,
// `dataLength` characters of it (all of the rest when negative). The data must be digits only: an
// instrument writes dashes where it has no value. Units 0 (and any other) give millimetres, 6 a
// tenth and 8 a hundredth of a millimetre; 1 and 7 are feet. The value is exact to the last data
// digit, then rounded once by the division.
GsiWordValue readGsiWord(QStringView word, qsizetype dataLength) {
    GsiWordValue result;
    if (word.size() < 8)
        return result; // no data digits
    const QStringView data = dataLength < 0 ? word.mid(7) : word.mid(7, dataLength);
    if (data.isEmpty())
        return result;
    for (const QChar c : data) {
        if (c < u'0' || c > u'9') {
            result.kind = GsiWordValue::Kind::NotANumber;
            return result;
        }
    }
    const QChar unit = word[5];
    if (unit == u'1' || unit == u'7') {
        result.kind = GsiWordValue::Kind::Feet;
        return result;
    }
    const double divisor = unit == u'6' ? 10000.0 : (unit == u'8' ? 100000.0 : 1000.0);
    const double magnitude = leadingNumber(data) / divisor;
    result.kind = GsiWordValue::Kind::Value;
    result.value = word[6] == u'-' ? -magnitude : magnitude;
    return result;
}

// The slot of a coordinate word's index: 81 Y (1), 82 X (0), 83 Z (2); -1 for any other word.
int coordinateSlot(QStringView word) {
    if (word.size() < 2 || word[0] != u'8')
        return -1;
    return word[1] == u'1' ? 1 : (word[1] == u'2' ? 0 : (word[1] == u'3' ? 2 : -1));
}

// The coordinate words 81 (Y), 82 (X) and 83 (Z) of one line, the first of each index.
class GsiCoordinateWords {
public:
    // Reads `word` when it is a coordinate word.
    void take(QStringView word, qsizetype dataLength) {
        const int slot = coordinateSlot(word);
        if (slot < 0 || seen_[slot])
            return;
        seen_[slot] = true;
        const GsiWordValue read = readGsiWord(word, dataLength);
        if (read.kind == GsiWordValue::Kind::Feet)
            feet_ = true;
        else if (read.kind == GsiWordValue::Kind::NotANumber)
            notANumber_ = true;
        else if (read.kind == GsiWordValue::Kind::Missing)
            missing_ = true;
        else
            values_[slot] = read.value;
    }
    // GSI-16: the point of the three words, or the reason the line gives none.
    bool completePoint(InstrumentPoint& point, SkipReason& reason) const {
        if (wordProblem(reason))
            return false;
        if (!(seen_[0] && seen_[1] && seen_[2])) {
            reason = SkipReason::NoCoordinates;
            return false;
        }
        point = {values_[0], values_[1], values_[2]};
        return true;
    }
    // Sanding: the point of the words the line has, a word it lacks counting 0, unless all three
    // values are 0 (a line of zeros places no point at the origin).
    bool pointOfTheWordsRead(InstrumentPoint& point, SkipReason& reason) const {
        if (wordProblem(reason))
            return false;
        if (!(seen_[0] || seen_[1] || seen_[2])) {
            reason = SkipReason::NoCoordinates;
            return false;
        }
        if (values_[0] == 0.0 && values_[1] == 0.0 && values_[2] == 0.0) {
            reason = SkipReason::AllZero;
            return false;
        }
        point = {values_[0], values_[1], values_[2]};
        return true;
    }

private:
    // Whether a coordinate word read gave no value, and why.
    bool wordProblem(SkipReason& reason) const {
        if (feet_)
            reason = SkipReason::FeetUnits;
        else if (notANumber_)
            reason = SkipReason::NotANumber;
        else if (missing_)
            reason = SkipReason::MissingCoordinate;
        return feet_ || notANumber_ || missing_;
    }

    std::array<bool, 3> seen_{};     // X, Y, Z
    std::array<double, 3> values_{}; // X, Y, Z
    bool feet_ = false;
    bool notANumber_ = false;
    bool missing_ = false;
};

using GsiPointRule = bool (GsiCoordinateWords::*)(InstrumentPoint&, SkipReason&) const;

// A GSI conversion: every line that is not blank gives the point of its coordinate words, which
// `readWords(line, words)` collects, by `pointRule`, or the reason it gives none.
template <typename ReadWords>
InstrumentConversion convertGsiLines(QStringView data, ReadWords readWords, GsiPointRule pointRule) {
    InstrumentConversion out;
    int lineNumber = 0;
    for (QStringView line : splitTextLines(data)) {
        ++lineNumber;
        if (isBlankLine(line))
            continue;
        GsiCoordinateWords words;
        readWords(line, words);
        InstrumentPoint point;
        SkipReason reason = SkipReason::NoCoordinates;
        if ((words.*pointRule)(point, reason))
            out.points.push_back(point);
        else
            out.skipped.push_back({lineNumber, reason});
    }
    return out;
}

// --- SDR33 fields -----------------------------------------------------------------------------

// Columns from..from+15 of a record, trailing blanks dropped.
QStringView sdrField(QStringView line, qsizetype fromColumn) {
    QStringView field = line.mid(fromColumn - 1, 16);
    while (!field.isEmpty() && field.back() == u' ')
        field.chop(1);
    return field;
}

// Reads the fields at the given columns: FieldState::Number when each begins with a number, else the
// state of the first that does not.
template <size_t N>
FieldState readSdrFields(QStringView line, const std::array<qsizetype, N>& columns,
                         std::array<double, N>& values) {
    for (size_t i = 0; i < N; ++i) {
        const QStringView field = sdrField(line, columns[i]);
        if (const FieldState state = fieldState(field); state != FieldState::Number)
            return state;
        values[i] = leadingNumber(field);
    }
    return FieldState::Number;
}

// SDR33 values are rounded to the millimetre, a tie to the even digit.
InstrumentPoint roundedToMillimetre(double X, double Y, double Z) {
    return {roundHalfEven(X, 3), roundHalfEven(Y, 3), roundHalfEven(Z, 3)};
}

} // namespace

QString numberedPointLine(int number, const InstrumentPoint& point) {
    return QString::number(number) + u',' + generalNumberText(point.X) + u',' + generalNumberText(point.Y) +
           u',' + generalNumberText(point.Z);
}

QString InstrumentConversion::text() const {
    QString text;
    int number = 1;
    for (const InstrumentPoint& point : points) {
        text += numberedPointLine(number++, point);
        text += QStringLiteral("\r\n");
    }
    return text;
}

InstrumentConversion convertGsi16(QStringView data) {
    return convertGsiLines(
        data,
        [](QStringView line, GsiCoordinateWords& words) {
            qsizetype start = 0;
            // Words stand between blanks; the first one follows the "*" of a GSI-16 line.
            for (qsizetype i = 0; i <= line.size(); ++i) {
                if (i < line.size() && line[i] != u' ' && line[i] != u'\t')
                    continue;
                QStringView word = line.mid(start, i - start);
                if (word.startsWith(u'*'))
                    word = word.mid(1);
                if (!word.isEmpty())
                    words.take(word, -1);
                start = i + 1;
            }
        },
        &GsiCoordinateWords::completePoint);
}

InstrumentConversion convertSanding(QStringView data) {
    // Sanding words carry 8 data digits. A GSI-16 line (it begins with "*") or a coordinate word of
    // more digits is GSI-16 data: read here its values would come from its leading digits.
    bool gsi16 = false;
    InstrumentConversion out = convertGsiLines(
        data,
        [&gsi16](QStringView line, GsiCoordinateWords& words) {
            if (line.trimmed().startsWith(u'*'))
                gsi16 = true;
            for (QStringView word : line.split(u' ')) {
                word = word.trimmed();
                if (coordinateSlot(word) >= 0 && word.size() > kGsi8WordLength)
                    gsi16 = true;
                words.take(word, 8);
            }
        },
        &GsiCoordinateWords::pointOfTheWordsRead);
    if (!gsi16)
        return out;
    InstrumentConversion refused;
    refused.refusal = QStringLiteral("这是徕卡GSI-16格式的数据(16位数据字),不是三鼎格式,数据保持不变。"
                                     "请用“转换”菜单中的“徕卡(GSI 16位)”转换。");
    return refused;
}

InstrumentConversion convertSdr33Raw(QStringView data) {
    InstrumentConversion out;
    // The station of this conversion only: N0, E0, H0, HI.
    std::array<double, 4> station{};
    bool haveStation = false;
    int lineNumber = 0;
    for (QStringView line : splitTextLines(data)) {
        ++lineNumber;
        if (line.startsWith(u"02TP")) {
            const FieldState state = readSdrFields<4>(line, {21, 37, 53, 69}, station);
            haveStation = state == FieldState::Number;
            if (!haveStation)
                out.skipped.push_back({lineNumber, state == FieldState::Missing
                                                       ? SkipReason::MissingStationValue
                                                       : SkipReason::StationNotANumber});
        } else if (line.startsWith(u"09")) {
            if (!haveStation) {
                out.skipped.push_back({lineNumber, SkipReason::NoStation});
                continue;
            }
            std::array<double, 3> observation{}; // SD, V, Hz
            if (const FieldState state = readSdrFields<3>(line, {37, 53, 69}, observation);
                state != FieldState::Number) {
                out.skipped.push_back({lineNumber, state == FieldState::Missing
                                                       ? SkipReason::MissingObservation
                                                       : SkipReason::ObservationNotANumber});
                continue;
            }
            const auto [N0, E0, H0, HI] = station;
            const auto [SD, V, Hz] = observation;
            const double v = V * PI_LITERAL / 180.0;
            const double hz = Hz * PI_LITERAL / 180.0;
            const double Z = H0 + HI + SD * std::cos(v);
            const double HD = SD * std::sin(v);
            const double X = N0 + HD * std::cos(hz);
            const double Y = E0 + HD * std::sin(hz);
            if (!std::isfinite(X) || !std::isfinite(Y) || !std::isfinite(Z)) {
                out.skipped.push_back({lineNumber, SkipReason::OutOfRange}); // beyond any double
                continue;
            }
            out.points.push_back(roundedToMillimetre(X, Y, Z));
        }
    }
    return out;
}

InstrumentConversion convertSdr33Coordinates(QStringView data) {
    InstrumentConversion out;
    int lineNumber = 0;
    for (QStringView line : splitTextLines(data)) {
        ++lineNumber;
        if (!line.startsWith(u"08TP"))
            continue;
        std::array<double, 3> xyz{};
        if (const FieldState state = readSdrFields<3>(line, {21, 37, 53}, xyz); state == FieldState::Number)
            out.points.push_back(roundedToMillimetre(xyz[0], xyz[1], xyz[2]));
        else
            out.skipped.push_back({lineNumber, coordinateReason(state)});
    }
    return out;
}

InstrumentConversion convertTopcon(QStringView data) {
    InstrumentConversion out;
    double X = 0.0;
    double Y = 0.0;
    bool readX = false;
    bool readY = false;
    // The first value of the point being read that was missing or no number (Number: none was).
    FieldState bad = FieldState::Number;
    int lineNumber = 1;
    int pointLine = 0; // the line where the point being read began; 0: none begun
    auto countLineEnd = [&](qsizetype i) {
        if (data[i] == u'\n' || (data[i] == u'\r' && (i + 1 >= data.size() || data[i + 1] != u'\n')))
            ++lineNumber;
    };
    auto endPoint = [&] {
        readX = readY = false;
        bad = FieldState::Number;
        pointLine = 0;
    };
    qsizetype i = 0;
    while (i < data.size()) {
        const QChar marker = data[i];
        if (marker != u'x' && marker != u'y' && marker != u'z') {
            countLineEnd(i);
            ++i;
            continue;
        }
        // The marker, a sign place and 11 digits; markers among these 12 characters are not seen.
        const QStringView value = data.mid(i + 1, 12);
        if (pointLine == 0)
            pointLine = lineNumber;
        for (qsizetype k = i + 1; k < i + 1 + value.size(); ++k)
            countLineEnd(k);
        i += 1 + value.size();
        const QStringView digits = value.mid(1);
        const FieldState state = fieldState(digits);
        const double magnitude = leadingNumber(digits) / 1000.0;
        const double signedValue = value.startsWith(u'-') ? -magnitude : magnitude;
        if (state != FieldState::Number) {
            if (bad == FieldState::Number)
                bad = state;
        } else if (marker == u'x') {
            X = signedValue;
            readX = true;
        } else if (marker == u'y') {
            Y = signedValue;
            readY = true;
        }
        if (marker != u'z')
            continue;
        // The z value closes the point.
        if (bad != FieldState::Number)
            out.skipped.push_back({pointLine, coordinateReason(bad)});
        else if (!readX || !readY)
            out.skipped.push_back({pointLine, SkipReason::IncompletePoint});
        else
            out.points.push_back({X, Y, signedValue});
        endPoint();
    }
    if (pointLine != 0)
        out.skipped.push_back(
            {pointLine, bad != FieldState::Number ? coordinateReason(bad) : SkipReason::IncompletePoint});
    return out;
}

InstrumentConversion convertPentaxCsv(QStringView data) {
    InstrumentConversion out;
    int lineNumber = 0;
    for (QStringView line : splitTextLines(data)) {
        ++lineNumber;
        if (isBlankLine(line))
            continue;
        // Where the fields lie, without a view made for each (a line may hold millions of commas).
        const FieldBounds bounds = findFields(line);
        if (bounds.count < 4) {
            out.skipped.push_back({lineNumber, SkipReason::NoCoordinates});
            continue;
        }
        const std::array<QStringView, 3> coordinates{bounds.field(line, 1), bounds.field(line, 2),
                                                     bounds.field(line, 3)};
        const auto bad = std::find_if(coordinates.begin(), coordinates.end(), [](QStringView field) {
            return fieldState(field) != FieldState::Number;
        });
        if (bad != coordinates.end()) {
            out.skipped.push_back({lineNumber, coordinateReason(fieldState(*bad))});
            continue;
        }
        out.points.push_back(
            {leadingNumber(coordinates[1]), leadingNumber(coordinates[0]), leadingNumber(coordinates[2])});
    }
    return out;
}

QString skippedLinesMessage(const InstrumentConversion& conversion) {
    if (conversion.skipped.empty())
        return {};
    auto reasonText = [](SkipReason reason) {
        switch (reason) {
        case SkipReason::NoCoordinates:
            return QStringLiteral("没有坐标数据");
        case SkipReason::MissingCoordinate:
            return QStringLiteral("缺少坐标");
        case SkipReason::NotANumber:
            return QStringLiteral("坐标不是数字");
        case SkipReason::FeetUnits:
            return QStringLiteral("坐标单位为英尺");
        case SkipReason::MissingStationValue:
            return QStringLiteral("测站记录缺少坐标或仪器高");
        case SkipReason::StationNotANumber:
            return QStringLiteral("测站坐标或仪器高不是数字");
        case SkipReason::NoStation:
            return QStringLiteral("前面没有测站记录");
        case SkipReason::MissingObservation:
            return QStringLiteral("缺少距离或角度");
        case SkipReason::ObservationNotANumber:
            return QStringLiteral("距离或角度不是数字");
        case SkipReason::OutOfRange:
            return QStringLiteral("算得的坐标超出数值范围");
        case SkipReason::IncompletePoint:
            return QStringLiteral("坐标不全");
        case SkipReason::AllZero:
            return QStringLiteral("坐标全为0");
        }
        return QString();
    };
    constexpr size_t kListed = 10;
    QStringList lines;
    lines << QStringLiteral("转换得到 %1 个测点,另有 %2 行没有转换为测点:")
                 .arg(conversion.points.size())
                 .arg(conversion.skipped.size());
    for (size_t i = 0; i < conversion.skipped.size() && i < kListed; ++i)
        lines << QStringLiteral("第 %1 行: %2")
                     .arg(conversion.skipped[i].line)
                     .arg(reasonText(conversion.skipped[i].reason));
    if (conversion.skipped.size() > kListed)
        lines << QStringLiteral("……");
    return lines.join(u'\n');
}

} // namespace ostrel
