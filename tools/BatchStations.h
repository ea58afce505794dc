#pragma once
// The batch and the single station of the forward computation window: piliang_Click computes the
// stations from a start to an end chainage at a fixed interval and starts a new set of stored
// stations; jiazhuang_Click computes one station and inserts it among the stored ones in the order
// of chainage. Both list all stored stations with the grouped listing (ForwardResultLines.h).
//
// A number in a box is its leading number (text without one reads 0); distances are taken without
// their sign; an empty distance box becomes "0".

#include "platform/Prompter.h"
#include "state/Session.h"
#include "tools/ForwardInput.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace ostrel {

// The chainages of a batch: the start, start + s, start + 2s, ... while the station just taken lies
// below end - s, then the end itself (both comparisons strict; P runs unrounded). 0..90 by 20 gives
// 0, 20, 40, 60, 80, 90; 100..0 by 20 gives 100.
struct BatchChainages {
    enum class Status {
        Ok,
        NeverEnds, // s <= 0 while the start lies below end - s: the stations would never reach the end
        TooMany,   // more than `capacity` stations
    };
    Status status = Status::Ok;
    std::vector<double> chainages;
};
BatchChainages batchChainages(double start, double end, double interval, int capacity);

// Where a guard of the batch puts the focus.
enum class BatchFocus { Unchanged, Text2, Text3, Text4 };

struct BatchOutcome {
    QStringList List1; // the new list (empty when the batch ended early)
    BatchFocus focus = BatchFocus::Unchanged;
};

// The batch. Empties the stored stations and the list, then the guards in order (no route; empty
// start, end or interval), each with its message; an interval that never reaches the end and a batch
// of more stations than pointStore holds are refused with a message. Every station is computed and
// stored; a station outside the route shows its message once and ends the batch without a list (the
// stations before it stay stored). `boxes` gets "0" in an empty distance box.
BatchOutcome batchStations(Session& session, Prompter& prompter, BatchBoxes& boxes, bool withCentre,
                           const WaitCursorSetter& setWaitCursor);

// The single station. Guards: no route, empty chainage. Returns the new list, or nothing when the
// list stays as it was (a guard, a station outside the route, a full table: each with its message;
// nothing is stored then). `boxes` gets "0" in an empty distance box.
std::optional<QStringList> singleStation(Session& session, Prompter& prompter, SingleStationBoxes& boxes,
                                         bool withCentre);

} // namespace ostrel
