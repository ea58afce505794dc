#pragma once
// The rule that keeps numbers that are no data out of the tables: a number field of a data file
// (design sections, measured sections, point files, the graph data file) must name a finite number
// within the bounds the program computes with. The number text rules (NumberText.h) read "nan" and
// "inf" as 0 and take 1e308 as it stands; a reader that would compute with such a value refuses the
// file with this rule instead, naming the file, the line and the field.

#include <QString>
#include <QStringView>

#include <cmath>

namespace ostrel {

// The largest magnitude a number of a data file may have: 1E+08, in metres for coordinates,
// chainages, lengths and offsets. Plane coordinates (including a zone number before the easting)
// stay below 1E+08 m, and so do the drawing values the design-section editor takes from a drawing.
// Within it, squares (areas, distances) stay far from overflow and millimetres keep 7 decimals.
inline constexpr double kLargestDataNumber = 1e8;

// Why a field that must hold a value (a coordinate, a chainage, an elevation, a length) holds none,
// in words that follow the field's name: "为空" for an empty or blank field, "“abc”不是数" for text in
// which the number rule finds no number (it would read as 0: "abc", "-", a point name one column too
// far). Empty when the field begins with a number; whether that number is data is numberFieldFault's
// question.
QString missingValueFault(QStringView field);

// Why the text of a number field cannot be taken as data: it names a value that is not a finite
// number ("nan", "-inf", "Infinity", "1e400", and the spellings of a Windows runtime "1.#INF",
// "-1.#INF", "1.#IND", "-1.#IND", "1.#QNAN", "1.#SNAN" in any case, which the number rules read as
// ±1), or its leading number lies beyond ±largest ("1e308").
// Empty when it can, which includes a field without a leading number (an empty field reads as 0
// by the number rules).
QString numberFieldFault(QStringView field, double largest = kLargestDataNumber);

// The same rule for a field whose leading number the reader has read already: `asRead` is what
// leadingNumberAsRead(field) gave. The field is not read again, and a text is made only for a fault,
// so that a reader of tens of thousands of numbers pays for the rule little more than a comparison.
QString readNumberFault(QStringView field, double asRead, double largest = kLargestDataNumber);

// Whether a number read from a field is data whatever the field's text: a number other than 0 and
// ±1 was read from the field's beginning (after blanks and a sign), so the field names no value that
// is not finite ("nan" reads as 0, "1.#INF" as 1), and it lies within ±largest. The case of almost
// every field, which readNumberFault settles first; a reader may ask it before calling that.
inline bool isDataNumberAsRead(double asRead, double largest = kLargestDataNumber) {
    const double magnitude = std::fabs(asRead);
    return asRead != 0 && magnitude != 1 && magnitude <= largest;
}

} // namespace ostrel
