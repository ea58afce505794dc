#include "section/ChainageSorting.h"

#include "route/RouteFile.h"
#include "route/RouteLocation.h"
#include "route/RouteNames.h"
#include "route/RoutePoint.h"
#include "section/MeasuredSectionFile.h"
#include "section/UnplacedPoints.h"
#include "state/NumberText.h"
#include "state/TextFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace ostrel {

namespace {

const QString kErrorTitle = QStringLiteral("错误");
const QString kOpenFilter = QStringLiteral("Text(*.txt)|*.txt|CSV(*.csv)|*.csv|所有文件(*.*)|*.*");
const QString kSaveFilter = QStringLiteral(
    "Text(*.txt)|*.txt|CSV(*.csv)|*.csv|SDR(*.sdr)|*.sdr|图形文件(*.krv)|*.krv|所有文件（*.*)|*.*");
// The sorting's open and save dialogs: the sorted file is proposed where the point file came from.
const QString kSortingCommand = QStringLiteral("zhengli");

// Every number of the sorted file: three decimals, whatever FIXT is.
QString threeDecimals(double value) {
    return formatRoundedHalfEven(value, 3, u"0.000");
}

struct SortedPoint {
    double chainage = 0.0; // m, as the three-decimal text reads
    QString chainageText;  // three decimals
    double X = 0.0, Y = 0.0, Z = 0.0;
    qsizetype line = 0; // line of the input file, 1-based
    QStringView number; // the point number as written (field 0, trimmed), within the lines read
};

// The three-decimal texts of a sorted point, as the sorted file holds them.
struct PointTexts {
    QString chainage, X, Y, Z;
};

struct PointFileText {
    std::vector<SortedPoint> points; // coordinates only; chainages come from the route
    int shortLines = 0;
    QString error;
};

// Reads the coordinates of every non-empty line; stops at a line with more than eleven fields or
// past the 50005th point. The points refer to `lines` (their numbers): they live no longer than it.
PointFileText readPointFile(const QStringList& lines, const QString& path, bool dat, bool YXZ) {
    PointFileText text;
    text.points.reserve(static_cast<size_t>(std::min<qsizetype>(lines.size(), kMaxMeasuredPoints)));
    const int firstCoordinate = dat ? 2 : 1;
    const int fieldsNeeded = firstCoordinate + 3;
    for (qsizetype r = 0; r < lines.size(); ++r) {
        if (lines[r].isEmpty())
            continue;
        const QStringView line(lines[r]);
        const FieldBounds bounds = findFields(line);
        auto fields = [&](int i) { return bounds.field(line, i); };
        if (bounds.count > kMaxPointLineFields) {
            text.error = tooManyFieldsMessage(path, r + 1, bounds.count);
            return text;
        }
        if (bounds.count < fieldsNeeded) {
            ++text.shortLines;
            continue;
        }
        if (static_cast<int>(text.points.size()) == kMaxMeasuredPoints) {
            text.error = tooManyPointsMessage(path, r + 1);
            return text;
        }
        double coordinates[3];
        text.error = readPointCoordinates(line, bounds, firstCoordinate, path, r + 1, coordinates);
        if (!text.error.isEmpty())
            return text;
        if (!hasPointCoordinates(fields(firstCoordinate), fields(firstCoordinate + 1))) {
            ++text.shortLines; // a header or garbled line: no point
            continue;
        }
        const double first = coordinates[0];
        const double second = coordinates[1];
        SortedPoint point;
        point.line = r + 1;
        point.number = fields(0).trimmed();
        point.X = YXZ ? second : first;
        point.Y = YXZ ? first : second;
        point.Z = coordinates[2];
        text.points.push_back(point);
    }
    return text;
}

// Largest value over positions, with the search for the first position in a range that holds a value
// greater than a threshold. Positions outside the array hold -infinity.
class MaxTree {
public:
    explicit MaxTree(const std::vector<double>& values) {
        size_ = 1;
        while (size_ < static_cast<int>(values.size()))
            size_ *= 2;
        tree_.assign(2 * static_cast<size_t>(size_), -std::numeric_limits<double>::infinity());
        for (size_t i = 0; i < values.size(); ++i)
            tree_[size_ + i] = values[i];
        for (int node = size_ - 1; node >= 1; --node)
            tree_[node] = std::max(tree_[2 * node], tree_[2 * node + 1]);
    }
    void set(int position, double value) {
        int node = size_ + position;
        tree_[node] = value;
        for (node /= 2; node >= 1; node /= 2)
            tree_[node] = std::max(tree_[2 * node], tree_[2 * node + 1]);
    }
    // The first position in [lo, hi] whose value is greater than `threshold`, or -1.
    int firstGreater(int lo, int hi, double threshold) const {
        if (lo > hi)
            return -1;
        return search(1, 0, size_ - 1, lo, hi, threshold);
    }

private:
    int search(int node, int left, int right, int lo, int hi, double threshold) const {
        if (right < lo || left > hi || !(tree_[node] > threshold))
            return -1;
        if (left == right)
            return left;
        const int middle = (left + right) / 2;
        const int found = search(2 * node, left, middle, lo, hi, threshold);
        if (found >= 0)
            return found;
        return search(2 * node + 1, middle + 1, right, lo, hi, threshold);
    }

    int size_ = 1;
    std::vector<double> tree_;
};

bool routeReady(const Session& session) {
    return routeIsLoaded(session) && loadedRouteMethod(session) != RouteMethod::None;
}

// The chainages of the points, each located until its correction is below 1e-9 m. False (message shown,
// naming the points the route cannot place, why, and the route's range) when a point cannot be placed;
// every point is tried, so the message names all of them at once (the first few of many).
bool locatePoints(Session& session, Prompter& prompter, const QString& path,
                  std::vector<SortedPoint>& points) {
    LocationPolicy policy;
    policy.atPassLimit = LocationPolicy::AtPassLimit::SettleOnMean;
    FirstFew<UnplacedPoint> unplaced;
    for (SortedPoint& point : points) {
        const LocationResult location = LocateOnRoute(session, point.X, point.Y, policy);
        if (!location.located()) {
            unplaced.add({point.line, point.number.toString(), point.X, point.Y,
                          offRouteReason(session, point.X, point.Y, location.status)});
            continue;
        }
        point.chainageText = threeDecimals(location.P);
        point.chainage = leadingNumber(point.chainageText);
    }
    if (unplaced.empty())
        return true;
    prompter.inform(QStringLiteral("%1 中%2；%3，未整理")
                        .arg(QDir::toNativeSeparators(path), unplacedPointsText(session, unplaced),
                             routeOutOfRangeMessage()),
                    routeOutOfRangeTitle());
    return false;
}

// Line `number` of the sorted file with its CR LF, as encodeGbkLines writes it: "number,X,Y,Z", or
// "number,chainage,Y,X,Z" for a DAT file.
void appendSortedLine(QByteArray& bytes, int number, const PointTexts& point, bool dat,
                      QString* encodeError) {
    if (!dat) {
        appendNumberedPointLine(bytes, number, point.X, point.Y, point.Z, encodeError);
        return;
    }
    QString line = QString::number(number);
    line.reserve(line.size() + point.chainage.size() + point.Y.size() + point.X.size() + point.Z.size() + 4);
    line.append(u',').append(point.chainage).append(u',').append(point.Y).append(u',');
    line.append(point.X).append(u',').append(point.Z);
    bytes += encodeGbkLines({line}, encodeError);
}

// The texts of the points in the sorted order.
std::vector<PointTexts> sortedTexts(const std::vector<SortedPoint>& points, const std::vector<int>& order) {
    std::vector<PointTexts> texts;
    texts.reserve(order.size());
    for (const int index : order) {
        const SortedPoint& point = points[static_cast<size_t>(index)];
        texts.push_back(
            {point.chainageText, threeDecimals(point.X), threeDecimals(point.Y), threeDecimals(point.Z)});
    }
    return texts;
}

// The output file from the save dialog, with the default extension "txt" when none was typed.
std::optional<QString> askOutputFile(Prompter& prompter) {
    const std::optional<QString> chosen =
        prompter.saveFile({QStringLiteral("保存文件"), kSaveFilter, QString(), QString(), kSortingCommand});
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    if (QFileInfo(*chosen).suffix().isEmpty())
        return *chosen + QStringLiteral(".txt");
    return *chosen;
}

} // namespace

bool isDatPointFile(const QString& path) {
    return path.endsWith(u"DAT") || path.endsWith(u"dat");
}

std::vector<int> exchangeSortOrder(const std::vector<double>& chainages) {
    // Pass K carries the row at K through rows 1..K-1: at every row whose chainage is greater than
    // the carried one the two change places. Only those rows move, so each pass is a walk from one
    // greater row to the next, which the tree finds without looking at the rows in between.
    const int n = static_cast<int>(chainages.size());
    std::vector<int> order(chainages.size());
    for (int i = 0; i < n; ++i)
        order[i] = i;
    std::vector<double> values = chainages;
    MaxTree tree(values);
    for (int k = n - 1; k >= 1; --k) {
        int carried = order[k];
        double carriedValue = values[k];
        for (int v = tree.firstGreater(0, k - 1, carriedValue); v >= 0;
             v = tree.firstGreater(v + 1, k - 1, carriedValue)) {
            std::swap(order[v], carried);
            std::swap(values[v], carriedValue);
            tree.set(v, values[v]);
        }
        order[k] = carried;
        values[k] = carriedValue;
        tree.set(k, -std::numeric_limits<double>::infinity()); // settled: out of every later pass
    }
    return order;
}

ChainageSortResult zhengli_Click(Session& session, Prompter& prompter, const CoordinateOrderAsker& askOrder) {
    ChainageSortResult result;
    SharedState& state = session.state;
    if (state.XLming.isEmpty()) {
        prompter.inform(QStringLiteral("请选择线路"), QStringLiteral("线路未选择"));
        return result;
    }
    const std::optional<QString> input =
        prompter.openFile({QStringLiteral("打开文件"), kOpenFilter, QString(), QString(), kSortingCommand});
    if (!input || input->isEmpty()) {
        result.status = ChainageSortResult::Status::NoFileChosen;
        return result;
    }
    state.A = QString();
    const bool preset = isDatPointFile(*input) ? true : state.YXZ;
    bool YXZ = preset;
    if (askOrder) {
        const std::optional<bool> confirmed = askOrder(preset);
        if (!confirmed) {
            state.A = QStringLiteral("Cancel");
            result.status = ChainageSortResult::Status::Cancelled;
            return result;
        }
        YXZ = *confirmed;
    }
    state.YXZ = YXZ;
    return sortPointFileByChainage(session, prompter, *input, YXZ);
}

ChainageSortResult sortPointFileByChainage(Session& session, Prompter& prompter, const QString& inputPath,
                                           bool YXZ) {
    using Status = ChainageSortResult::Status;
    ChainageSortResult result;
    result.status = Status::Failed;
    if (!routeReady(session)) {
        prompter.inform(
            QStringLiteral("线路“%1”未载入或没有平曲线参数，无法整理测点").arg(session.state.XLming.toText()),
            kErrorTitle);
        return result;
    }
    const TextReadResult read = readTextLines(inputPath);
    if (!read.ok()) {
        prompter.inform(read.error, kErrorTitle);
        return result;
    }
    const bool dat = isDatPointFile(inputPath);
    PointFileText text = readPointFile(read.lines, inputPath, dat, YXZ);
    result.shortLines = text.shortLines;
    if (!text.error.isEmpty()) {
        prompter.inform(text.error + QStringLiteral("；未整理"), kErrorTitle);
        return result;
    }
    if (text.points.empty()) {
        const QString form = dat ? QStringLiteral("点号,编码,X,Y,Z") : QStringLiteral("点号,X,Y,Z");
        prompter.inform(noPointLineMessage(inputPath, text.shortLines, form, QStringLiteral("未整理")),
                        QStringLiteral("没有测点"));
        return result;
    }
    if (!locatePoints(session, prompter, inputPath, text.points))
        return result;
    if (text.shortLines > 0)
        prompter.inform(
            QStringLiteral("%1 中有%2行不是测点行（少于%3个字段，或坐标不以数字开头），这些行未整理")
                .arg(QDir::toNativeSeparators(inputPath))
                .arg(text.shortLines)
                .arg(dat ? QStringLiteral("五") : QStringLiteral("四")),
            QStringLiteral("警告"));

    std::vector<double> chainages;
    chainages.reserve(text.points.size());
    for (const SortedPoint& point : text.points)
        chainages.push_back(point.chainage);
    const std::vector<PointTexts> texts = sortedTexts(text.points, exchangeSortOrder(chainages));

    const std::optional<QString> output = askOutputFile(prompter);
    if (!output) {
        result.status = Status::Cancelled;
        return result;
    }
    const bool exists = QFileInfo::exists(*output);
    session.state.filename = exists ? QFileInfo(*output).fileName() : QString();
    if (exists &&
        !prompter.confirmDestructive(QStringLiteral("文件已存在,是否覆盖?"), QStringLiteral("保存据数"))) {
        result.status = Status::Cancelled;
        return result;
    }
    // The file's bytes formed straight from the texts, without a line list.
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(texts.size()) * 48);
    QString encodeError;
    for (size_t i = 0; i < texts.size(); ++i)
        appendSortedLine(bytes, static_cast<int>(i) + 1, texts[i], dat, &encodeError);
    const QString error = writeGbkBytes(*output, bytes, encodeError);
    if (!error.isEmpty()) {
        prompter.inform(error, kErrorTitle);
        return result;
    }
    result.status = Status::Written;
    result.points = static_cast<int>(texts.size());
    result.outputPath = *output;
    return result;
}

} // namespace ostrel
