#pragma once
// The chainage list file of the forward computation (button Command3 "从文件读取桩号、偏距"): a
// text file (GBK) with one station a line, "chainage,offset": the offset negative to the left,
// positive to the right, 0 on the centre line; fields after the second are not read. Every station is
// computed, stored (a new set, as a batch starts one) and listed right away as one forward result
// line numbered with its station number, in the order of the file.
//
// Reading stops at the end of the file, at the first line that is empty or holds only spaces (the
// lines after it that are not read are counted), and with a message at a line whose chainage field is
// empty, when no route is selected, at a chainage outside the route (a chainage within half a
// millimetre of an end is that end, route/ChainageRange.h) and when pointStore is full: the message
// names the file and the line it stops at, and for a chainage outside the route the route's range.
// A line whose chainage or offset names a value that is not a finite number or lies beyond the bound
// of a data number ("12100,1e308", "12200,nan": state/NumberBounds.h), or whose chainage field begins
// with no number (a header line "桩号,偏距", "K12+100,5") or holds a second number after a blank
// ("12100 5": a blank typed as the separator), or whose chainage or offset has other text after its
// number ("12100m,5", "12100,5m") is no station: it is left out, the run goes on, and the message
// after the run names it. The stations read before a stop stay stored and listed.
//
// Centre-line stations: an offset that reads as a number from 0 up to 0.000001, in any spelling
// ("0", "-0", "0.0", " 0", "0.000001", an empty field, text without a number), and a line without an
// offset are computed with the left distance 0 and the right distance 0.000001 and listed with their
// centre result line. A negative offset lists the left result line, a larger positive one the right
// result line: every computed station has its line.

#include "platform/Prompter.h"
#include "state/Session.h"
#include "tools/ForwardInput.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace ostrel {

// The right distance that marks a centre-line station.
inline QString centreLineMarker() {
    return QStringLiteral("0.000001");
}

// One line of the file in the single-station boxes: Text7 the chainage field, Text8 a negative
// offset, Text9 the centre-line marker or a positive offset. Nothing when the line is empty or holds
// only spaces (reading stops there).
std::optional<SingleStationBoxes> chainageListLineBoxes(const QString& line);

// How the window follows a run: the wait cursor, and each result line as soon as it is computed, so
// that the lines before a stop are in the list while its message shows.
struct ChainageListView {
    WaitCursorSetter setWaitCursor;
    std::function<void(const QString& line)> addLine;
};

struct ChainageListOutcome {
    QStringList List1;                       // the new list
    std::optional<SingleStationBoxes> boxes; // the boxes afterwards; nothing: unchanged
};

// Computes the stations of the lines of the file `path`: empties the stored stations, then reads
// `lines` until a stop; one message at the end names the stop and what was left out. After a
// complete run the boxes are empty; after a stop on a message they show the line that stopped it.
ChainageListOutcome computeChainageList(Session& session, Prompter& prompter, const QStringList& lines,
                                        const QString& path, const ChainageListView& view = {});

// Command3_Click: empties the stored stations and the list, asks for the file ("打开文件"; text, CSV
// or all files) and computes its stations. A cancelled dialog leaves the boxes as they were; a file
// that cannot be read is a message.
ChainageListOutcome Command3_Click(Session& session, Prompter& prompter, const ChainageListView& view = {});

} // namespace ostrel
