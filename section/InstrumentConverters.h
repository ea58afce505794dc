#pragma once
// The instrument data converters of the instrument link window: each reads one layout of the data
// a total station sends (or writes to a file) and turns it into numbered point lines
// "number,X,Y,Z" (X northing, Y easting, Z elevation, metres), numbered from 1, each ended by CR LF.
// Pure text to text: the window writes its work file, shows the wait cursor and puts the result
// into its buffer.
//
// Layouts (columns are character positions from 1):
//  - convertGsi16 (Leica GSI-16): the words 81 (Y), 82 (X) and 83 (Z) of a line, found by their word
//    index wherever they stand. A word is its index (2 characters), its information block (4, the
//    last one the unit), a sign and the data digits. Units: 0 metres to the millimetre, 6 to a tenth
//    of a millimetre, 8 to a hundredth; 1 and 7 are feet, which the project does not use.
//  - convertSdr33Raw (Sokkia SDR33 raw): "02TP" station records (N0 21-36, E0 37-52, H0 53-68, HI
//    69-84) and "09" observations (slope distance 37-52, zenith angle 53-68 and horizontal
//    direction 69-84 in decimal degrees): Z = H0 + HI + SD cos V, X = N0 + SD sin V cos Hz,
//    Y = E0 + SD sin V sin Hz, with the program's angle constant. No target height is taken off.
//  - convertSdr33Coordinates (Sokkia SDR33 coordinates, also the Nikon command): "08TP" records,
//    X 21-36, Y 37-52, Z 53-68.
//    Both SDR33 layouts round X, Y, Z to 3 decimals, a tie to the even digit.
//  - convertTopcon (Topcon 11-digit): a stream of characters; a lower-case marker "x", "y" or "z" is
//    followed by a sign place and 11 digits in millimetres. The z value closes a point; it gives a
//    point when its x and y have been read (a height of 0 too).
//  - convertPentaxCsv (Pentax CSV "P,Y,X,Z,D"): X field 3, Y field 2, Z field 4, no scaling.
//  - convertSanding (Sanding text): words split at single blanks; a word beginning "81" gives Y, "82"
//    X and "83" Z from its characters 8 to 15, the sign at character 7 and the unit at character 6
//    as in GSI. A line with any of these words gives a point unless X, Y and Z are all 0; a word that
//    is not in the line counts 0. GSI-16 data (lines beginning with "*", words of 16 data digits) is
//    refused as a whole: read as Sanding words its values would come from the wrong digits.
// Signs are kept. A line that is empty or only blanks is passed over. Every other line that gives
// no point is listed in `skipped` with its reason: no coordinates in it, a coordinate field that is
// missing or does not begin with a number (a header line, a height written as dashes), feet units,
// an SDR33 station or observation with a value missing or no number, an SDR33 observation with no
// station record before it, a Topcon point whose x, y or z never came, a Sanding line of zeros.

#include <QString>
#include <QStringView>

#include <vector>

namespace ostrel {

struct InstrumentPoint {
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

enum class SkipReason {
    NoCoordinates,         // the line holds no coordinate record, or too few fields
    MissingCoordinate,     // a coordinate field is empty
    NotANumber,            // a coordinate field does not begin with a number
    FeetUnits,             // a GSI coordinate word in feet
    MissingStationValue,   // an SDR33 station record without its coordinates or instrument height
    StationNotANumber,     // an SDR33 station value that does not begin with a number
    NoStation,             // an SDR33 observation with no usable station record before it
    MissingObservation,    // an SDR33 observation without its distance or angles
    ObservationNotANumber, // an SDR33 distance or angle that does not begin with a number
    OutOfRange,            // a point computed from an observation beyond any number
    IncompletePoint,       // a Topcon point without its x, y or z
    AllZero,               // a Sanding line whose X, Y and Z are all 0
};

struct SkippedLine {
    int line = 0; // line number from 1 (Topcon: the line of the marker)
    SkipReason reason = SkipReason::NoCoordinates;
};

struct InstrumentConversion {
    std::vector<InstrumentPoint> points;
    std::vector<SkippedLine> skipped;
    // Why the data as a whole is not of this layout (and gives no point), naming the layout it is;
    // empty when the data was read.
    QString refusal;
    // The numbered point lines, each ended by CR LF; empty when there is no point.
    QString text() const;
};

InstrumentConversion convertGsi16(QStringView data);
InstrumentConversion convertSdr33Raw(QStringView data);
InstrumentConversion convertSdr33Coordinates(QStringView data);
InstrumentConversion convertTopcon(QStringView data);
InstrumentConversion convertPentaxCsv(QStringView data);
InstrumentConversion convertSanding(QStringView data);

// One numbered point line without its line end: "3,1234.5,2000,-12.25" (general number text).
QString numberedPointLine(int number, const InstrumentPoint& point);

// The one message about the lines that gave no point (the first of them with their reasons), or an
// empty text when every line gave a point.
QString skippedLinesMessage(const InstrumentConversion& conversion);

} // namespace ostrel
