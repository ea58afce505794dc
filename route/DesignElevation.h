#pragma once
// Design elevation from the vertical profile and the superelevation, and the width at a chainage.

#include "state/Session.h"

namespace ostrel {

// WidthAtChainage: sets DMfen to the width (m) of the superelevation stretch that contains P (the
// last stretch that starts at or before P). Before the first stretch it takes the first stretch's
// width; with no stretch at all, 0. Returns the width.
double WidthAtChainage(Session& session, double P);

// SQX: design elevations at chainage P (m). Sets
//   z  = centre line: the grade line through the grade points, with a parabolic vertical curve
//        w = (T - |x|)²/(2·Rv) (negative on a crest) within T of a grade point; outside the profile
//        the first and the last grade continue;
//   Zz = z + (Dz - Dzf)·s, Zy = z + (Dy - Dyf)·s with s the crossfall (%/100) of that side,
//        interpolated linearly in chainage along the stretch that contains P (extrapolated
//        beyond the ends); where no stretch of non-zero length applies s = 0, so Zz = Zy = z.
// Dzf and Dyf are the half widths (callers pass DMfen/2 for both, after WidthAtChainage).
// With no vertical curve rows z = 0.
void SQX(Session& session, double P, double Dz, double Dy, double Dzf, double Dyf, const Table& yaosus,
         const Table& yaosuc);

} // namespace ostrel
