/*
 * Turns the measured outline in drawList back into world coordinates at the sheet's chainage and
 * saves them as comma-separated lines. sectionCoordinateLines checks the route, the design
 * section, a held analysis and the chainage label in turn. It then places the design section at
 * that chainage and converts each circle row. baocunXYZ_Click first writes the lines to a staging
 * file, then asks for a target file and writes the same lines there. The label helpers read a
 * chainage and its decimal count from text.
 */
#include "analysis/SectionCoordinateFile.h"

#include "route/CentreLineIndex.h"
#include "route/RouteNames.h"
#include "route/SectionToWorld.h"
#include "section/DesignSectionLoader.h"
#include "section/DesignSectionPositioning.h"
#include "section/UnplacedPoints.h"
#include "state/NumberText.h"
#include "state/ProgramFolder.h"
#include "state/TextFile.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace ostrel {

namespace {

const QString kFileTitle = QStringLiteral("保存坐标文件");

// The number at the end of `text` (digits and points, an optional minus sign before them).
std::optional<double> trailingNumber(const QString& text) {
    // The scan runs back over digits and points. "K12" leaves "12", and "A-3.5" leaves "-3.5", the
    // minus sign being taken only directly before them.
    qsizetype begin = text.size();
    while (begin > 0 && (text.at(begin - 1).isDigit() || text.at(begin - 1) == u'.'))
        --begin;
    if (begin > 0 && text.at(begin - 1) == u'-')
        --begin;
    const QString number = text.mid(begin);
    // A tail made only of points or a lone minus sign has no digit and reads as no number.
    if (!number.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return std::nullopt;
    return leadingNumber(number);
}

CoordinateLines failed(const QString& text, const QString& title) {
    CoordinateLines result;
    result.error = text;
    result.errorTitle = title;
    return result;
}

} // namespace

std::optional<double> chainageFromLabel(const QString& label) {
    const qsizetype plus = label.lastIndexOf(u'+');
    // Example: in "K12+345.6" the text before '+' gives 12 and the metres give 345.6, so the
    // chainage is 12000 + 345.6 = 12345.6.
    if (plus >= 0) {
        const std::optional<double> km = trailingNumber(label.left(plus).trimmed());
        const QString metres = label.mid(plus + 1).trimmed();
        // The metres must begin with a digit or a point; otherwise the label falls through to the
        // reading below.
        if (km && !metres.isEmpty() && (metres.at(0).isDigit() || metres.at(0) == u'.'))
            return 1000 * *km + leadingNumber(metres);
    }
    // The digits, points and slashes of the label, in their order, read as far as they form a number.
    QString kept;
    for (const QChar c : label)
        if (c.unicode() >= 46 && c.unicode() <= 57)
            kept += c;
    if (!kept.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return std::nullopt;
    return leadingNumber(kept);
}

int labelDecimals(const QString& label) {
    constexpr int kPlacedDecimals = 2;
    const qsizetype point = label.lastIndexOf(u'.');
    if (point < 0)
        return kPlacedDecimals;
    qsizetype digits = 0;
    // Counts the digits after the last point, then drops trailing zeros. "200.500" gives 3 digits,
    // then 1, and the result is max(2, 1) = 2; "200.125" gives 3.
    while (point + 1 + digits < label.size() && label.at(point + 1 + digits).isDigit())
        ++digits;
    while (digits > 0 && label.at(point + digits) == u'0')
        --digits;
    return std::max(kPlacedDecimals, static_cast<int>(digits));
}

QString sectionCoordinateLine(int n, double X, double Y, double Z, const SharedState& state) {
    // The line reads n,X,Y,Z with a trailing comma. X and Y use the sheet's fixed decimals; n and
    // Z use printFormNumber.
    return printFormNumber(n) + QStringLiteral(",") + state.fixtText(X) + QStringLiteral(",") +
           state.fixtText(Y) + QStringLiteral(",") + printFormNumber(Z) + QStringLiteral(",");
}

CoordinateLines sectionCoordinateLines(Session& session, const OriginOverride& dingwei) {
    SharedState& state = session.state;
    if (state.XLming.isEmpty())
        return failed(QStringLiteral("请选择线路"), QStringLiteral("线路未选择"));
    if (state.DMming.isEmpty())
        return failed(QStringLiteral("请选择设计断面"), QStringLiteral("设计断面未选择"));
    // The coordinates stand on the selected section's origin: a section refused when it was selected
    // has none here (the design tables hold another one).
    if (!designSectionIsLoaded(session))
        return failed(designSectionRefusedMessage(state.DMming.toText()), designSectionMessageTitle());
    // The coordinates come from the drawn analysis, so one must be held.
    if (!session.tables.holdsAnalysis())
        return failed(QStringLiteral("无断面数据,请先计算并标注!"), QStringLiteral("数据错误"));
    const QString label = state.Khao.toText().trimmed();
    if (label.isEmpty())
        return failed(QStringLiteral("断面没有桩号,无法计算坐标!"), kFileTitle);
    const std::optional<double> chainage = chainageFromLabel(label);
    if (!chainage)
        return failed(QStringLiteral("无法从桩号“%1”读出里程,无法计算坐标!").arg(label), kFileTitle);

    const std::optional<ChainageRange> range = routeChainageRange(session);
    // Without a route range the chainage read is used as it stands; otherwise it goes through
    // labelled with the label's decimal count.
    const double asked = range ? range->labelled(*chainage, labelDecimals(label)) : *chainage;
    const SectionPlacement placement = DMdw(session, dingwei, asked);
    const SetupOutcome setup = sectionToWorldSetup(session, placement.origin());
    // Route problems are reported before any placement refusal, because placed() is tested only
    // after the setup checks.
    if (setup.status == SetupOutcome::Status::NoRoute)
        return failed(
            QStringLiteral("线路“%1”未能读入或没有平曲线参数，无法计算坐标").arg(state.XLming.toText()),
            QStringLiteral("线路参数"));
    if (setup.status == SetupOutcome::Status::OutOfRange)
        return failed(refusedChainageText(session, asked), routeOutOfRangeTitle());
    if (!placement.placed())
        return failed(placement.refusal + QStringLiteral("，无法计算坐标"), designSectionMessageTitle());

    SectionToWorldSetup at = setup.setup;
    const int decimals = state.fixtDecimals();
    // P is rounded half-to-even to the sheet's decimals before any point is converted.
    at.P = roundHalfEven(at.P, decimals);
    CoordinateLines result;
    const Table& drawList = session.tables.drawList;
    int n = 0;
    for (int r = 1; r <= drawList.lastRow(); ++r) {
        // Only circle rows are converted, and they are numbered 1, 2, ... in drawList order.
        if (drawList.at(r, 0) != "circle")
            continue;
        // drawList coordinates are divided by 10 to get section coordinates.
        const double x = drawList.at(r, 1).toNumber() / 10;
        const double y = drawList.at(r, 2).toNumber() / 10;
        const WorldPoint p = worldPointOffsetForm(session, at, x, y, decimals);
        result.lines << sectionCoordinateLine(++n, p.X, p.Y, p.Z, state);
    }
    return result;
}

bool baocunXYZ_Click(Session& session, Prompter& prompter, const OriginOverride& dingwei,
                     QString& dialogFileName) {
    const CoordinateLines coordinates = sectionCoordinateLines(session, dingwei);
    if (!coordinates.ok()) {
        prompter.inform(coordinates.error, coordinates.errorTitle);
        return false;
    }
    const QString staging = pathInFolder(session.state.FilePosition.toText(), QStringLiteral("temp/bbb.txt"));
    // If the staging file cannot be written, the call stops before the dialog opens.
    if (const QString error = writeGbkLines(staging, coordinates.lines); !error.isEmpty()) {
        prompter.inform(error, kFileTitle);
        return false;
    }

    FileRequest request;
    request.title = QStringLiteral("保存文件");
    request.filter = QStringLiteral("Text(*.txt)|*.txt|CSV(*.csv)|*.csv|所有文件（*.*)|*.*");
    request.fileName = dialogFileName;
    request.command = QStringLiteral("forXiugai.baocun");
    const std::optional<QString> chosen = prompter.saveFile(request);
    // When the dialog is cancelled or the name is empty, nothing is written to a chosen file.
    if (!chosen || chosen->isEmpty())
        return false;
    QString path = *chosen;
    // A suffix is added only when there is none: "out" becomes "out.txt", while "out.csv" is kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".txt");
    // The chosen path is remembered for the next dialog, even if overwriting is then declined.
    dialogFileName = path;
    // An existing file is written only after the user confirms.
    if (QFileInfo::exists(path) &&
        !prompter.confirmDestructive(QStringLiteral("文件已存在,是否覆盖?"), kFileTitle))
        return false;
    // The chosen file gets exactly the staging file's lines, whole or not at all.
    if (const QString error = writeGbkLines(path, coordinates.lines); !error.isEmpty()) {
        prompter.inform(error, kFileTitle);
        return false;
    }
    return true;
}

} // namespace ostrel
