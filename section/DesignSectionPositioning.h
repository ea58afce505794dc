#pragma once
// DMdw: the offset and height of the design-section origin at a chainage.
//
// Sets DMpian (offset of the origin from the centre line, m, negative to the left) and DMgao (height
// of the origin above the design elevation, m):
//  - both 0 when no design section is selected (DMming empty), and likewise when the selected section
//    is not the one loaded (its load failed): the positioning rows of another section never place
//    this one;
//  - the typed values of the origin override when its box is ticked;
//  - otherwise interpolated linearly in the positioning rows of the loaded design section
//    (sectionPositionRows rows 1 to last − 1), held at the first row's start values before its start
//    chainage and at the last row's end values past its end chainage. Every row is examined and the
//    last match wins; a chainage in a gap between rows leaves both fields as they were.
//
// While it examines the positioning rows it replaces the caller's chainage `dg` by its two-decimal
// text ("0.00"), and interpolates at that rounded chainage. Callers that pass their own chainage
// field (the import and the analysis pass session.state.P) get it back rounded to 0.01 m; callers
// that need their chainage unchanged pass a copy. The locating of a measured section uses the form
// for a chainage held as a number (below).
//
// A row whose two chainages are equal applies only at exactly that chainage (its start values); it
// never divides by zero.

#include "route/SectionToWorld.h"
#include "section/OriginOverride.h"
#include "state/Session.h"

namespace ostrel {

void DMdw(Session& session, const OriginOverride& dingwei, Value& dg);

// The same for a chainage held as a number: it comes back as the value of the two-decimal text DMdw
// writes (centimetreChainage), and the origin is the same.
void DMdw(Session& session, const OriginOverride& dingwei, double& chainage);

// The design origin at chainage P for the section-to-world conversion (route/SectionToWorld.h): DMdw
// at P, which sets DMpian and DMgao, with the chainage it hands back and P as asked (which the
// conversion holds against the route's range).
SectionOrigin sectionOriginAt(Session& session, const OriginOverride& dingwei, double P);

// A chainage rounded to whole centimetres as DMdw rounds it: the value its two-decimal text ("0.00",
// half away from zero) reads as.
double centimetreChainage(double chainage);

} // namespace ostrel
