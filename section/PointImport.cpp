#include "section/PointImport.h"

#include "route/RouteFile.h"
#include "route/RouteLocation.h"
#include "route/RouteNames.h"
#include "route/RoutePoint.h"
#include "section/DesignSectionPositioning.h"
#include "section/MeasuredSectionFile.h"
#include "section/SectionNaming.h"
#include "section/UnplacedPoints.h"
#include "state/AtomicFile.h"
#include "state/NumberText.h"
#include "state/ProgramFolder.h"
#include "state/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cmath>
#include <vector>

namespace ostrel {

namespace {

const QString kErrorTitle = QStringLiteral("错误");

// Chainages are millimetre texts read back as doubles: their difference carries binary noise of
// about 1e-13 m, so a step of exactly the tolerance (2.000 m between 99.900 and 101.900) is compared
// with this much slack to stay inside the section.
constexpr double kStepSlack = 1e-9; // m

// One located point as the working rows keep it: texts as they go into the section file.
struct ImportedPoint {
    int number = 0;  // sequence number among the located points of this import
    double chainage; // the number the chainage text reads as, m
    QString x, y, z; // FIXT decimals in the pattern AAAA
};

bool routeReady(const Session& session) {
    return routeIsLoaded(session) && loadedRouteMethod(session) != RouteMethod::None;
}

void showNoRouteLoaded(const Session& session, Prompter& prompter) {
    prompter.inform(
        QStringLiteral("线路“%1”未载入或没有平曲线参数，无法导入测点").arg(session.state.XLming.toText()),
        kErrorTitle);
}

void showSkippedLines(Prompter& prompter, const QString& path, int count) {
    prompter.inform(skippedLinesMessage(path, count, QStringLiteral("这些行未导入")), QStringLiteral("警告"));
}

void storeOptions(SharedState& state, const ImportOptions& options) {
    state.xiancha = options.xiancha;
    state.YXZ = options.YXZ;
    state.ZhuanghaoWeishu = options.ZhuanghaoWeishu;
}

// The point's northing and easting: with the option Y、X、Z the line carries Y first.
double northingOf(const MeasuredPoint& read, bool YXZ) {
    return YXZ ? read.Y : read.X;
}
double eastingOf(const MeasuredPoint& read, bool YXZ) {
    return YXZ ? read.X : read.Y;
}

// How one point was placed: by the route (`location`), and at its chainage by the design section
// (`placement`, set only when the route placed it).
struct PointPlacing {
    LocationResult::Status location = LocationResult::Status::NoRoute;
    SectionPlacement placement;
    bool placed() const { return location == LocationResult::Status::Located && placement.placed(); }
};

// Places one point and forms its working row (only when it was placed).
PointPlacing locatePoint(Session& session, const OriginOverride& dingwei, const MeasuredPoint& read, bool YXZ,
                         int number, ImportedPoint& point) {
    PointPlacing placing;
    const double X = northingOf(read, YXZ);
    const double Y = eastingOf(read, YXZ);
    const LocationResult location = LocateOnRoute(session, X, Y);
    placing.location = location.status;
    if (!location.located())
        return placing;
    placing.placement = DMdw(session, dingwei, location.P); // P to 0.01 m when it reads the rows
    if (!placing.placement.placed())
        return placing;
    SharedState& state = session.state;
    const double P = roundHalfEven(placing.placement.P, 3);
    state.P = P;
    const QString chainageText = state.fixtText(P);
    point.number = number;
    point.chainage = leadingNumber(chainageText);
    point.x = state.fixtText(X);
    point.y = state.fixtText(Y);
    point.z = state.fixtText(read.Z);

    Table& pointStore = session.tables.pointStore;
    pointStore.at(number, 1) = pointNumberText(number);
    pointStore.at(number, 2) = chainageText;
    pointStore.at(number, 4) = point.x;
    pointStore.at(number, 5) = point.y;
    pointStore.at(number, 6) = point.z;
    return placing;
}

// The refusal of a file with points the route cannot place: they are named, nothing is imported.
QString unplacedPointsMessage(Session& session, const QString& path, const FirstFew<UnplacedPoint>& unplaced,
                              bool nonePlaced) {
    QString text = QStringLiteral("%1 中%2；%3，没有导入任何断面")
                       .arg(QDir::toNativeSeparators(path), unplacedPointsText(session, unplaced),
                            routeOutOfRangeMessage());
    if (nonePlaced)
        text += QStringLiteral("（没有一个测点在线路范围内：请检查所选的线路和坐标顺序X、Y、Z或Y、X、Z）");
    return text;
}

// One past the last point of the section that starts at `first`.
size_t sectionEnd(const std::vector<ImportedPoint>& points, size_t first, double tolerance) {
    size_t end = first + 1;
    while (end < points.size() &&
           std::fabs(points[end].chainage - points[end - 1].chainage) <= tolerance + kStepSlack)
        ++end;
    return end;
}

// The section chainage PP: the mean chainage rounded to FIXT decimals, read back from its text.
double sectionChainage(const Session& session, const std::vector<ImportedPoint>& points, size_t first,
                       size_t end) {
    double sum = 0.0;
    for (size_t i = first; i < end; ++i)
        sum += points[i].chainage;
    return leadingNumber(session.state.fixtText(sum / static_cast<double>(end - first)));
}

enum class WriteOutcome { Written, Cancelled, Failed };

// After a cancelled name dialog: the sections from `first` on, named as the import would name them,
// with their points. "导入已取消，以下断面未导入：K0+100.000（测点1~5）、K0+110.000（测点6~9）".
QString notImportedMessage(const Session& session, const std::vector<ImportedPoint>& points, size_t first,
                           const ImportOptions& options, const QStringList& imported) {
    QStringList sections;
    for (size_t begin = first; begin < points.size();) {
        const size_t end = sectionEnd(points, begin, options.xiancha);
        const QString name =
            measuredSectionName(sectionChainage(session, points, begin, end), options.ZhuanghaoWeishu);
        sections.append(QStringLiteral("%1（测点%2~%3）")
                            .arg(name)
                            .arg(points[begin].number)
                            .arg(points[end - 1].number));
        begin = end;
    }
    QString text =
        QStringLiteral("导入已取消，以下%1个断面未导入：%2").arg(sections.size()).arg(sections.join(u'、'));
    if (!imported.isEmpty())
        text += QStringLiteral("。已导入的断面：%1").arg(imported.join(u'、'));
    return text;
}

// The section files of one import are created in two steps (StagedCreations): each is staged under
// its name as the points are grouped, and once every name is settled all of them are flushed to the
// disk together and linked into place in order. A name counts as taken when a file has it or this
// import staged a section under it (two groups can round to one chainage name).
struct SectionFiles {
    Session& session;
    const ImportHandlers& handlers;
    const QString root;
    StagedCreations batch;
    QSet<QString> stagedPaths;

    SectionFiles(Session& s, const ImportHandlers& h)
        : session(s), handlers(h), root(s.state.FilePosition.toText()),
          batch(measuredFolder(s.state.FilePosition.toText())) {}

    static QString takenReason(const QString& name) {
        return QStringLiteral("断面“%1”已存在，请输入另一个名称").arg(name);
    }

    // Why `name` cannot be given to a new section now, or an empty text; `path` is set to the path of
    // its file when the name is usable.
    QString nameProblem(const QString& name, QString& path) const {
        const QString reason = sectionNameProblem(name);
        if (!reason.isEmpty())
            return reason;
        path = measuredSectionPath(root, name);
        if (stagedPaths.contains(path) || QFileInfo::exists(path))
            return takenReason(name);
        return QString();
    }

    // Asks the name dialog, opened with `name` and `reason`, until it gives a name that can be used
    // (its file's path in `path`); false when it is cancelled (or the name "C" typed, or there is no
    // dialog).
    bool askForFreeName(QString& name, QString reason, QString& path) {
        for (;;) {
            if (!handlers.askSectionName)
                return false;
            const std::optional<QString> answer = handlers.askSectionName(name, reason);
            if (!answer || *answer == u"C")
                return false;
            name = *answer;
            session.state.DMfile = name;
            reason = nameProblem(name, path);
            if (reason.isEmpty())
                return true;
        }
    }

    // Stages the section file (its GBK bytes, and the error of their encoding) under `name`, asking for
    // another name while it is taken or unusable. `name` ends as the name staged, `path` as its path.
    WriteOutcome stage(Prompter& prompter, QString& name, QString& path, const QByteArray& bytes,
                       const QString& encodeError) {
        session.state.DMfile = name;
        const QString reason = nameProblem(name, path);
        if (!reason.isEmpty() && !askForFreeName(name, reason, path))
            return WriteOutcome::Cancelled;
        const QString error =
            encodeError.isEmpty()
                ? batch.stage(path, bytes)
                : QStringLiteral("无法保存文件：%1（%2）").arg(QDir::toNativeSeparators(path), encodeError);
        if (!error.isEmpty()) {
            prompter.inform(error, kErrorTitle);
            return WriteOutcome::Failed;
        }
        stagedPaths.insert(path);
        return WriteOutcome::Written;
    }

    // Links staged section `index` under `name` (its file's path `path`). A file of that name that
    // appeared since the name was checked is never replaced: the name dialog is asked again and the
    // section linked under the new name. `name` and `path` end as the name and path linked.
    WriteOutcome link(Prompter& prompter, int index, QString& name, QString& path) {
        for (;;) {
            QString error;
            switch (batch.linkIntoPlace(index, path, &error)) {
            case StagedCreations::Link::Linked:
                return WriteOutcome::Written;
            case StagedCreations::Link::Failed:
                prompter.inform(error, kErrorTitle);
                return WriteOutcome::Failed;
            case StagedCreations::Link::NameTaken:
                session.state.DMfile = name;
                if (!askForFreeName(name, takenReason(name), path))
                    return WriteOutcome::Cancelled;
                break;
            }
        }
    }
};

// A section staged for its file: its points first..end-1, its name, its file's path and bytes.
struct StagedSection {
    size_t first;
    size_t end;
    QString name;
    QString path;
    QByteArray bytes;
};

} // namespace

ImportOptions currentImportOptions(const Session& session) {
    ImportOptions options;
    if (session.state.xiancha.isSet())
        options.xiancha = session.state.xiancha.toNumber();
    options.YXZ = session.state.YXZ;
    options.ZhuanghaoWeishu = kMetresToMillimetre;
    return options;
}

QString importHandOffPath(const Session& session) {
    return QDir(tempFolder(session.state.FilePosition.toText())).filePath(QStringLiteral("ooo.txt"));
}

PointImportResult daoruF(Session& session, Prompter& prompter, const OriginOverride& dingwei,
                         const QString& path, const ImportHandlers& handlers) {
    using Status = PointImportResult::Status;
    PointImportResult result;
    SharedState& state = session.state;
    GlobalTables& tables = session.tables;
    auto showList = [&](const QStringList& lines) {
        if (handlers.showPointList)
            handlers.showPointList(lines);
    };

    tables.pointStore.clear();
    if (state.XLming.isEmpty()) {
        prompter.inform(QStringLiteral("请选择线路"), QStringLiteral("线路未选择"));
        return result;
    }
    showList({});
    const TextReadResult read = readTextLines(path);
    if (!read.ok()) {
        prompter.inform(read.error, kErrorTitle);
        result.status = Status::Unreadable;
        return result;
    }
    showList(read.lines);
    tables.lineFields.redimList(kMaxPointLineFields - 1);
    tables.drawList.redim(static_cast<int>(read.lines.size()), 10);

    // The whole file is checked before anything is asked or written: a faulty line refuses it.
    const MeasuredSectionText text = parseMeasuredSectionLines(read.lines, path, PointFields::NotKept);
    result.shortLines = text.skippedLines();
    if (!text.ok()) {
        prompter.inform(text.error + QStringLiteral("；没有导入任何断面"), kErrorTitle);
        result.status = Status::Refused;
        return result;
    }
    if (text.points.empty()) {
        prompter.inform(noPointLineMessage(path, result.shortLines, QStringLiteral("点号,X,Y,Z"),
                                           QStringLiteral("没有导入任何断面")),
                        QStringLiteral("没有测点"));
        result.status = Status::NoPoints;
        return result;
    }

    state.A = QString();
    state.ZhuanghaoWeishu = kMetresToMillimetre;
    ImportOptions options = currentImportOptions(session);
    if (handlers.askOptions) {
        const std::optional<ImportOptions> confirmed = handlers.askOptions(options);
        if (!confirmed) {
            state.A = QStringLiteral("Cancel");
            showList({});
            result.status = Status::Cancelled;
            return result;
        }
        options = *confirmed;
    }
    storeOptions(state, options);
    if (!routeReady(session)) {
        showNoRouteLoaded(session, prompter);
        result.status = Status::NoRouteLoaded;
        return result;
    }

    // Every point is placed before any section is written: one the route cannot place refuses the
    // file, so that an import never leaves part of a file behind for the next one to meet.
    std::vector<ImportedPoint> points;
    points.reserve(text.points.size());
    FirstFew<UnplacedPoint> unplaced;
    PointsOutsideRows outsideRows; // placed by the route, in a gap between positioning rows
    for (const MeasuredPoint& line : text.points) {
        ImportedPoint point;
        const PointPlacing placing =
            locatePoint(session, dingwei, line, options.YXZ, static_cast<int>(points.size()) + 1, point);
        if (placing.placed()) {
            points.push_back(std::move(point));
            continue;
        }
        const QString number = pointNumberOfLine(read.lines[line.lineNumber - 1]);
        if (placing.location == LocationResult::Status::Located) {
            // A section placed nowhere (its file refused, no positioning row) places no point.
            if (placing.placement.status != SectionPlacement::Status::OutsideRows) {
                prompter.inform(placing.placement.refusal + QStringLiteral("，没有导入任何断面"),
                                kErrorTitle);
                result.status = Status::Refused;
                return result;
            }
            outsideRows.add(line.lineNumber, number, placing.placement);
            continue;
        }
        const double X = northingOf(line, options.YXZ);
        const double Y = eastingOf(line, options.YXZ);
        unplaced.add({line.lineNumber, number, X, Y, offRouteReason(session, X, Y, placing.location)});
    }
    if (!unplaced.empty()) {
        prompter.inform(unplacedPointsMessage(session, path, unplaced, points.empty()),
                        routeOutOfRangeTitle());
        result.status = Status::Refused;
        return result;
    }
    if (!outsideRows.empty()) {
        prompter.inform(QStringLiteral("%1 中%2，没有导入任何断面")
                            .arg(QDir::toNativeSeparators(path), outsideRows.text(state.DMming.toText())),
                        kErrorTitle);
        result.status = Status::Refused;
        return result;
    }
    bool stopped = false;

    // Group and name the sections and stage their files; then flush them all to the disk at once and
    // link them in order. What the user sees is what creating each file in turn shows: a cancel or a
    // failure while staging takes effect after the sections before it are linked, so its message
    // names the same sections as imported.
    SectionFiles files(session, handlers);
    std::vector<StagedSection> staged;
    std::optional<size_t> cancelledAt; // the first point of the section whose name dialog was cancelled
    bool stagingFailed = false;        // its message is shown already
    for (size_t first = 0; first < points.size();) {
        const size_t end = sectionEnd(points, first, options.xiancha);
        QByteArray bytes;
        QString encodeError;
        for (size_t i = first; i < end; ++i)
            appendNumberedPointLine(bytes, points[i].number, points[i].x, points[i].y, points[i].z,
                                    &encodeError);
        QString name =
            measuredSectionName(sectionChainage(session, points, first, end), options.ZhuanghaoWeishu);
        QString sectionPath;
        const WriteOutcome outcome = files.stage(prompter, name, sectionPath, bytes, encodeError);
        if (outcome == WriteOutcome::Cancelled)
            cancelledAt = first;
        if (outcome != WriteOutcome::Written) {
            stagingFailed = outcome == WriteOutcome::Failed;
            break;
        }
        staged.push_back({first, end, name, sectionPath, std::move(bytes)});
        first = end;
    }
    const QString lastNameAsked = state.DMfile.toText();
    QByteArray lastWritten;
    bool linkStopped = false;
    if (!staged.empty()) {
        const QString error = files.batch.flushAll();
        if (!error.isEmpty()) {
            prompter.inform(error, kErrorTitle);
            linkStopped = true;
            cancelledAt.reset(); // nothing is imported: the flush's message says why
        }
    }
    for (size_t i = 0; i < staged.size() && !linkStopped; ++i) {
        StagedSection& section = staged[i];
        const WriteOutcome outcome = files.link(prompter, static_cast<int>(i), section.name, section.path);
        if (outcome != WriteOutcome::Written) {
            cancelledAt = outcome == WriteOutcome::Cancelled ? std::optional(section.first) : std::nullopt;
            linkStopped = true;
            break;
        }
        if (handlers.addSectionNode)
            handlers.addSectionNode(measuredSectionNodeKey(section.name), section.name);
        result.sectionNames.append(section.name);
        result.pointsImported += static_cast<int>(section.end - section.first);
        lastWritten = section.bytes;
    }
    files.batch.discardUnlinked();
    if (!linkStopped && !staged.empty()) // a name asked again while linking is not the last one asked
        state.DMfile = cancelledAt || stagingFailed ? lastNameAsked : staged.back().name;
    if (cancelledAt)
        prompter.inform(notImportedMessage(session, points, *cancelledAt, options, result.sectionNames),
                        QStringLiteral("导入取消"));
    if (cancelledAt || stagingFailed || linkStopped)
        stopped = true;
    // The hand-off file ends holding the last section written, as the section files were staged there.
    if (!result.sectionNames.isEmpty()) {
        const QString error = writeFileAtomically(importHandOffPath(session), lastWritten);
        if (!error.isEmpty()) {
            prompter.inform(error, kErrorTitle);
            stopped = true;
        }
    }
    if (result.shortLines > 0)
        showSkippedLines(prompter, path, result.shortLines);
    result.status = stopped ? Status::Stopped : Status::Completed;
    return result;
}

} // namespace ostrel
