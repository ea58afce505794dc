#pragma once
// Points of a point file that the route cannot place, and how every reader of point files names
// them: the line of the file, the point number as written, the coordinates, and why (before the
// route's start, past its end, or no foot point on the centre line). A reader that meets many keeps
// the first few to name and counts all of them, so that its message stays short for a file of
// thousands of such points.

#include "route/RouteLocation.h"
#include "state/Session.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace ostrel {

// How many items of one kind a message names before it says "等".
inline constexpr int kNamedItems = 5;

// The first kNamedItems items added, and the count of all.
template <typename T> class FirstFew {
public:
    void add(T item) {
        if (static_cast<int>(named_.size()) < kNamedItems)
            named_.push_back(std::move(item));
        ++count_;
    }
    int count() const { return count_; }
    bool empty() const { return count_ == 0; }
    const std::vector<T>& named() const { return named_; }
    // More were added than are named.
    bool more() const { return count_ > static_cast<int>(named_.size()); }

private:
    std::vector<T> named_;
    int count_ = 0;
};

// Why the route could not place a point.
enum class OffRoute {
    BeforeStart, // the nearest point of the centre line is the route's start
    PastEnd,     // the nearest point of the centre line is the route's end
    NoFoot,      // no foot point on the centre line (the location did not converge)
};

// Why the location of (X, Y) on the loaded route, which ended with `status`, placed no point. The
// nearest point of the sampled centre line tells before the start from past the end.
OffRoute offRouteReason(Session& session, double X, double Y, LocationResult::Status status);

// A point of a point file that the route could not place.
struct UnplacedPoint {
    qsizetype line = 0; // line of the file, 1-based
    QString number;     // the point number as written (field 0, without blanks around it)
    double X = 0.0, Y = 0.0;
    OffRoute reason = OffRoute::NoFoot;
};

// The point number of a point line: its field 0 without blanks around it.
QString pointNumberOfLine(QStringView line);

// "第3行的测点“17”（X=1800.000，Y=2000.000）在终点之后".
QString unplacedPointText(const UnplacedPoint& point);

// The loaded route's range as messages state it, "K12+000.000 ~ K15+495.775": both ends shown lie
// within the route (route/ChainageRange.h). Empty when no route is loaded.
QString routeRangeText(Session& session);

// "线路“R”的范围为K12+000.000 ~ K15+495.775": the selected route's range as every refused chainage
// is told it; empty when no route is loaded.
QString routeRangeSentence(Session& session);

// "桩号超出线路范围" with the route's range on a second line (routeRangeSentence), as every command
// that refuses a chainage or a point outside the route says it.
QString outsideRouteText(Session& session);

// "K12+600.000不在任何线元上：线元2止于K12+578.507，线元3起于K12+638.507" when P lies in a gap of
// the loaded element route (route/ElementRoutePoints.h, elementGapAt); empty otherwise.
QString elementGapText(Session& session, double P);

// Why the loaded route refuses the chainage P: the gap it lies in (elementGapText), or else
// outsideRouteText.
QString refusedChainageText(Session& session, double P);

// "2个测点不在线路“R”的范围内（K-1+900.000 ~ K0+500.000）：第3行的测点“17”（X=…，Y=…）在终点之后、
// 第9行的测点“20”（X=…，Y=…）在起点之前", with "等" after the last named when there are more.
QString unplacedPointsText(Session& session, const FirstFew<UnplacedPoint>& points);

// Line numbers as a message names them: "第1、7、12行", with "等" when there are more.
QString lineNumbersText(const FirstFew<qsizetype>& lines);

} // namespace ostrel
