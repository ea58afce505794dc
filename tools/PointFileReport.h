#pragma once
// What a computation from a point file (the inverse computation, the setting-out) left out, told in
// one message after the run: the lines that are no point line (a header line, too few fields, X or Y
// that do not begin with a number), the points without a height where one is needed (Z empty or not
// a number), the points the route could not place, the points whose chainage lies in a gap between
// two positioning rows of the design section, and the lines after a blank line that ended the
// reading. Each kind is counted and its first few are named, so the message stays short for a file
// of thousands of bad lines. A file that holds no point line at all is said so.

#include "section/DesignSectionPositioning.h"
#include "section/UnplacedPoints.h"
#include "state/Session.h"
#include "tools/ForwardMessages.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

struct PointFileReport {
    int computed = 0;                  // points computed and listed
    int fieldsNeeded = 4;              // fields a point line needs (number, X, Y[, Z])
    FirstFew<qsizetype> notPointLines; // lines (1-based) that are no point line
    FirstFew<qsizetype> withoutZ;      // point lines (1-based) whose Z is empty or not a number
    FirstFew<UnplacedPoint> offRoute;  // points the route could not place
    PointsOutsideRows outsideRows;     // points in a gap between positioning rows of the design section
    qsizetype endingBlankLine = 0;     // the blank line that ended the reading, 1-based (0: none)
    int unreadLines = 0;               // non-blank lines after it
    bool leftOut() const {
        return !notPointLines.empty() || !withoutZ.empty() || !offRoute.empty() || !outsideRows.empty() ||
               unreadLines > 0;
    }
    // Not a single point line was read: the file is empty, or holds blank lines and lines that are no
    // point line only (a header line).
    bool noPointLine() const {
        return computed == 0 && withoutZ.empty() && offRoute.empty() && outsideRows.empty() &&
               unreadLines == 0;
    }
};

// The one message a run from the point file `path` ends with, or nothing: the message that stopped
// it early (if any), then what was left out, "<file>：已计算N个点，以下未计算：…" (title
// "部分测点未计算" when nothing stopped the run); for a file without a point line, that it has none
// (title "没有坐标"), naming the lines that are no point line, if any, after it.
std::optional<ForwardMessage> pointFileRunMessage(Session& session, const QString& path,
                                                  const std::optional<ForwardMessage>& stop,
                                                  const PointFileReport& report);

} // namespace ostrel
