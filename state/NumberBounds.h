#pragma once
// The rule that keeps numbers that are no data out of the tables: a number field of a data file
// (design sections, measured sections, point files, the graph data file) must name a finite number
// within the bounds the program computes with, and be that number alone. The number text rules
// (NumberText.h) read "nan" and "inf" as 0, take 1e308 as it stands and read "12850,5" as 12850; a
// reader that would compute with such a value refuses the file with this rule instead, naming the
// file, the line and the field.

#include "state/NumberText.h"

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
// number ("nan", "-inf", "Infinity", "1e400", and the spellings a Windows runtime prints, "1.#INF",
// "-1.#IND", "1.#QNAN", "1.#SNAN" in any case and what a fixed number of decimals makes of them,
// "1.#J", "-1.#IO", "1.#QO", "1.#R", "1.$": every text whose number is "1." followed by "#" or "$",
// which the number rules read as ±1), its number has other text after it ("12850,5" with a decimal
// comma, "3,5", "1\"2", "12100 5", "12.5m": read as the number, the rest would be dropped without a
// word), or it lies beyond ±largest ("1e308").
// Empty when it can, which includes a field without a leading number (an empty field reads as 0
// by the number rules) and a number with blanks around it.
QString numberFieldFault(QStringView field, double largest = kLargestDataNumber);

// The same rule for a field whose leading number the reader has read already: `read` is what
// readLeadingNumber(field) gave. The field is not read again, and a text is made only for a fault,
// so that a reader of tens of thousands of numbers pays for the rule little more than a comparison.
QString readNumberFault(QStringView field, const LeadingNumber& read, double largest = kLargestDataNumber);

// Whether a field read as `read` (readLeadingNumber) is data whatever the rest of the rule says: one
// number with nothing but blanks after it, within ±largest (so finite: "nan" and "inf" begin with no
// number, "1.#INF" has text after its 1). The case of almost every field, which readNumberFault
// settles first; a reader may ask it before calling that.
inline bool isDataNumberAsRead(QStringView field, const LeadingNumber& read,
                               double largest = kLargestDataNumber) {
    // Most fields end with their number: the blanks after it are looked at only when there are any.
    return (read.end == field.size() ? read.end > 0 : onlyBlanksAfterNumber(field, read)) &&
           std::fabs(read.value) <= largest;
}

// Whether a field names a value that is not a finite number ("nan", "-inf", "1.#INF", "1.#J"): the
// first of numberFieldFault's faults.
bool namesNonFiniteValue(QStringView field);

// Whether text other than blanks follows the number a field begins with ("12850,5", "12100 5",
// "1.#INF"); false for a field that begins with no number or is one number with blanks around it.
bool holdsTextAfterNumber(QStringView field);

} // namespace ostrel
