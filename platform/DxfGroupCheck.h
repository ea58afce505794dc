#pragma once
// The groups of a DXF file checked before dxflib reads them: dxflib is given only what it can read.
//
// dxflib's group reader takes a line into a buffer of 1024 bytes; a line of 1024 bytes or more
// (counting a CR before the LF) leaves its stream failed but not at its end, and the reader loops for
// ever. A binary DXF or a DWG holds such stretches, and a text DXF may hold one long value. So a file
// reaches dxflib only when it is a text DXF (group code lines and value lines, from "0 SECTION" to
// "0 EOF") whose every line stays within kLongestDxfLine bytes; anything else is refused with a
// message that says what the file is and what to do.
//
// dxflib also reads a value that is not a number ("nan", "inf", "1.#QNAN", an empty line) as 0, and
// 1E+400 as the largest double. The check therefore reads the text of every real value of the
// entities Ostrel takes from a drawing itself; an entity with a value that is not a plain finite
// number within kLargestDrawingValue is left out (and counted) before dxflib sees it, as is a LINE
// or an ARC that lacks a coordinate, its radius or an angle (dxflib would put 0 in its place).

#include <QByteArray>
#include <QString>

namespace ostrel {

// The longest line (bytes, without its line end) given to dxflib: 23 bytes below the 1024 at which
// its group reader starts to loop. A real drawing's longest line is a text chunk of 250 characters,
// 750 bytes in UTF-8.
inline constexpr int kLongestDxfLine = 1000;

// The largest magnitude of a coordinate, radius, angle or size taken from a drawing: 1E+8 (drawing
// units, taken as metres). National grid coordinates stay below it with room to spare (a Gauss-Krüger
// easting with its zone number in front, as in 38500000, is below 5E+7 m, a northing below 1E+7 m),
// and at 1E+8 a double still keeps 15 significant digits to 1E-7 m. A value beyond it is no place in
// or around a tunnel, but a damaged file (1E+308), and it would overflow the design area.
inline constexpr double kLargestDrawingValue = 1e8;

struct CheckedDxfGroups {
    // The groups for dxflib: every code and value line with LF line ends, up to and with "0 EOF",
    // the entities left out taken away.
    QByteArray text;
    // Entities left out because a real value of theirs is not a plain finite number within
    // kLargestDrawingValue or is missing (those of block definitions among them).
    int entitiesLeftOut = 0;
    QString error; // why the file is refused; empty when dxflib may read `text`
    bool ok() const { return error.isEmpty(); }
};

// Checks the bytes of a file that should be a text DXF drawing; `nameForMessages` names it in an error.
CheckedDxfGroups checkDxfGroups(const QByteArray& bytes, const QString& nameForMessages);

// True when the text of a DXF real-value line (blanks around it allowed, "," read as the decimal
// point as dxflib reads it) is one plain decimal number, finite and within kLargestDrawingValue;
// false for "nan", "inf", "1.#IND", "", "1.5x", "1,000.5", "1E+308".
bool isUsableDxfReal(QByteArrayView text);

} // namespace ostrel
