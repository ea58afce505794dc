#pragma once
// The station computation of the forward computation: for a chainage P on the selected route and a
// distance Dz to the left and Dy to the right of the centre line, the centre-line point, the two
// offset points, their design elevations and the tangent azimuth, as the texts of a stored station.
//
// Geometry: ZCXJiao (intersection-point route) or ZCXJi (element route), chosen by the method title
// in horizontalRows(0,0); the width at P (WidthAtChainage) and SQX with half that width on both
// sides. The errors of the point routines are theirs (see IntersectionRoutePoints.h and
// ElementRoutePoints.h); nothing is approximated here. The chainage is tested against the route's
// range first: an element route's from its first element to the end of its last one, an
// intersection-point route's from its start to its end point (the point routine would extend the
// first and last tangents as far as asked, and list a station the route does not have). A chainage
// just outside an end is computed as that end (route/ChainageRange.h).

#include "route/ChainageRange.h"
#include "section/UnplacedPoints.h"
#include "state/Session.h"
#include "tools/ForwardMessages.h"

#include <QString>

#include <array>
#include <optional>

namespace ostrel {

// Columns 1 to 13 of a stored station (index 0 unused): centre X, Y, elevation (1-3), left X, Y,
// elevation (4-6), right X, Y, elevation (7-9), chainage (10), minus the left distance (11), the
// right distance (12), each rounded half to even to FIXT decimals in the pattern AAAA; the tangent
// azimuth QXFWJ (d.mmss) rounded to 3 decimals in the pattern "0.000000" (13).
using StationTexts = std::array<QString, 14>;

struct StationResult {
    enum class Status {
        Computed,
        OutOfRange,    // P lies outside the route: "桩号超出线路范围"
        NoRouteMethod, // no route loaded, or its method title is neither of the two
    };
    Status status = Status::NoRouteMethod;
    StationTexts texts;
    double chainage = 0.0; // the chainage asked for, m
    bool computed() const { return status == Status::Computed; }
};

// The range of an element route: from the start chainage of element 1 (elementTable row 1,
// column 6) to the end of the last element, the one before the first row from row 1 whose column 6
// is empty (its start chainage plus its length, column 3). Nothing when the table holds no element.
std::optional<ChainageRange> elementRouteRange(const Table& elementTable);

// Computes the station (at the end for a chainage taken as the end). Dz and Dy are the distances without sign
// (m). FIXT and AAAA are read for this station. Sets the shared fields that the geometry routines set (X, Y,
// K, Xz, ..., z, Zz, Zy, DMfen); on a failure nothing of the session changes.
StationResult computeForwardStation(Session& session, double P, double Dz, double Dy);

// The message of a failed station: the range failure with the route's range on its second line
// ("桩号超出线路范围\n线路“R”的范围为…", section/UnplacedPoints.h), or the route without a method.
ForwardMessage stationFailureMessage(Session& session, StationResult::Status status);

// The same for the station computed: a chainage in a gap between two elements names the gap.
ForwardMessage stationFailureMessage(Session& session, const StationResult& station);

} // namespace ostrel
