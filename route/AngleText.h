#pragma once
// Angles packed as d.mmss (degrees, two digits of minutes, then seconds; further decimals are
// fractions of a second), as the user types them and as they are shown.

#include <QString>
#include <QStringView>

#include <optional>

namespace ostrel {

// d.mmss -> radians with the given pi (the shared PI). The minutes are split off so that typed whole
// minutes come out exact: 0.2900 is 0°29'00" (a plain floor of (v - d)*100 would read 28 minutes and
// 99.99... seconds, that is 0°29'40"). Nothing for a negative value.
std::optional<double> dmsToRadians(double packed, double pi);

// Why a text typed as an azimuth in d.mmss names none: its minutes (the first two decimals) or its
// seconds (the next two) are 60 or more ("81.72279154": 72 minutes). Read from the digits as written,
// so a seconds field of 59.9999... ("81.5959999999") is a second below the minute, not 60. A text
// without a number, or a negative one, is left to the other rules: empty then, as for a good one.
QString packedDmsFault(QStringView text);

// Radians -> d.mmss with the given pi, as the tangent azimuth QXFWJ is shown: first at most four
// subtractions of 2*pi while the value exceeds 2*pi (a value equal to 2*pi stays); then degrees,
// minutes and seconds taken from the total seconds (rounded to 1e-6 s) with whole-number carries, so
// no value shows 60 minutes or 60 seconds and an azimuth typed as 1.0400 shows 1.04. The whole parts
// round down, so a negative angle packs as in -5.7296° -> -6 + 0.16 + 0.0013... The seconds are not
// rounded to whole seconds: a fraction stays in the further decimals.
double radiansToPackedDms(double radians, double pi);

} // namespace ostrel
