#pragma once
// The perimeter blast holes of a tunnel face: for one chainage of the selected route, holes along
// the outline of the selected design section at a fixed spacing (BlastHoleLayout.h), each displaced
// by a random error, turned into world coordinates by the normal form of the section-to-world
// conversion (route/SectionToWorld.h) and listed as numbered point lines "k,X,Y,Z", X, Y and Z rounded half
// to even to FIXT decimals in the pattern AAAA.
//
// The checks, in order, each ending the layout with its message (blastHoleMessage):
//  route not selected, design section not selected, chainage box empty, spacing box empty; then an
//  empty error box becomes "0.5"; a spacing not above 0; no route with a method loaded; a chainage
//  outside the route ("桩号超出线路范围" and the route's range) or in a gap between two elements (the
//  gap named, section/UnplacedPoints.h); the selected design section not loaded, not placed at the
//  chainage (no positioning row, or the chainage in a gap between two of its rows: the rows named,
//  section/DesignSectionPositioning.h) or without outline elements; more holes than the hole table
//  holds (5000). A layout that is refused lists nothing.
//
// The chainage, spacing and error are the leading numbers of the boxes' texts (0 when a text begins
// with none; the chainage with its blanks trimmed). The shared DMpian, DMgao (when the section is
// placed) and the route outputs are left as the placement and the conversion's setup set them.

#include "section/OriginOverride.h"
#include "state/Session.h"
#include "tools/BlastHoleLayout.h"
#include "tools/ForwardMessages.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace ostrel {

// The texts of the window's three boxes.
struct BlastHoleRequest {
    QString chainage;                  // Text1, m
    QString spacing;                   // Text2, m
    QString error;                     // Text3, m; empty becomes "0.5"
    std::optional<std::uint64_t> seed; // none: seeded from the clock
};

struct BlastHole {
    SectionHole section;              // number, x, y, displacement
    double X = 0.0, Y = 0.0, Z = 0.0; // world, m, unrounded
};

struct BlastHoleLayout {
    enum class Status {
        Laid,
        NoRouteSelected,
        NoDesignSelected,
        NoChainage,
        NoSpacing,
        SpacingNotPositive,
        NoRouteMethod,
        OutOfRange,
        NoDesignLoaded,
        NotPlaced, // the design section is not placed at the chainage: no positioning row, or a gap
        NoOutline,
        TooManyHoles,
    };
    Status status = Status::NoRouteSelected;
    QString errorText;            // the error box's text after the layout
    double chainage = 0.0;        // the chainage the conversion used, m
    std::vector<BlastHole> holes; // hole k at index k - 1
    QStringList lines;            // the hole list, line k - 1 for hole k
    long long holesNeeded = 0;    // with TooManyHoles
    QString refusal; // with OutOfRange: the range, or the element gap, the chainage is not in; with
                     // NotPlaced: why the section is not placed there (DesignSectionPositioning.h)
    bool laid() const { return status == Status::Laid; }
    // The checks of the selection and of the empty boxes leave the hole list as it was; every later
    // outcome replaces it, a refused layout with an empty list.
    bool replacesList() const { return status == Status::Laid || status > Status::NoSpacing; }
};

BlastHoleLayout layoutBlastHoles(Session& session, const OriginOverride& dingwei,
                                 const BlastHoleRequest& request);

// The hole list line of a hole: "k,X,Y,Z".
QString blastHoleLine(const BlastHole& hole, const SharedState& state);

// The message of a layout that was refused (empty for Laid).
ForwardMessage blastHoleMessage(const Session& session, const BlastHoleLayout& layout);

} // namespace ostrel
