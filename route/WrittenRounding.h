#pragma once
// How far the values of a route parameter file may lie from the design they were written from, and
// how far that moves a quantity computed from them: the allowance of every geometry check that
// compares such a quantity with 0 (curves that meet, an arc of length 0, an element that starts where
// the one before ends).
//
// A value is rounded to the decimals it is written with, so it lies within half a unit of its last
// written decimal of the designer's value: "3401608.811" within 0.0005 m, "10526.316" within 0.0005 m.
// A whole number ("800", a radius; "1000", a coordinate typed by hand) is a round design value, not a
// value rounded to whole metres: it counts as written to the millimetre, the precision the files keep
// lengths in. An azimuth in d.mmss counts its last decimal in its own unit (a second from the fourth
// decimal on), and one written with fewer than four decimals counts as written to the second.
//
// A quantity f of such values moves, to first order, by at most the sum over its values of how far f
// moves when that value alone moves by its half unit (either way): roundingReach. The half units are
// far below the values' size, so the neglected second-order terms are smaller than the first-order
// reach by the ratio of a half unit to the lengths involved (below 1e-5).

#include <QString>
#include <QStringView>

#include <algorithm>
#include <cmath>
#include <span>

namespace ostrel {

// Half a unit of the last decimal `text` is written with, for a length in metres: "12.5" 0.05, "1.250"
// 0.0005, a whole number 0.0005 (see above). An exponent (E or D, as the number rule reads them)
// counts: "1.2345e2" (123.45) is written to the centimetre, 0.005. A text without a number gives 0.
double writtenHalfUnit(QStringView text);

// Half a unit of the last decimal of an azimuth written as d.mmss, in radians with the given pi: the
// first two decimals are minutes, the third and fourth seconds, further ones fractions of a second;
// one written with fewer than four decimals counts as written to the second (0.5").
double writtenAzimuthHalfUnit(QStringView text, double pi);

// A length for the message of a check that compares with its rounding allowance (the amount beyond
// 0, the values compared, the allowance): to the millimetre, or to 0.001 mm when it is not 0 and
// would show as 0.000.
QString lengthInMessage(double metres);

// One value a quantity is computed from, held where the computation reads it, and half a unit of its
// last written decimal.
struct RoundedValue {
    double* value = nullptr;
    double halfUnit = 0.0;
};

// How far `f()` may move when each value moves within its half unit, to first order: the sum over the
// values of the larger of |f(v + h) − f(v)| and |f(v − h) − f(v)|, each value moved alone and put back.
// A value whose move makes f not finite adds nothing (a geometry that degenerates there is refused by
// its own check).
template <typename F> double roundingReach(std::span<const RoundedValue> values, F f) {
    const double at = f();
    double reach = 0.0;
    for (const RoundedValue& v : values) {
        if (v.halfUnit == 0.0)
            continue;
        const double kept = *v.value;
        *v.value = kept + v.halfUnit;
        const double up = f();
        *v.value = kept - v.halfUnit;
        const double down = f();
        *v.value = kept;
        double move = 0.0;
        for (const double moved : {up, down})
            if (std::isfinite(moved))
                move = std::max(move, std::fabs(moved - at));
        reach += move;
    }
    return reach;
}

} // namespace ostrel
