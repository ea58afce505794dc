/*
 * Turns the forward window's box texts into computed stations, stores them in the session's
 * pointStore and returns the grouped listing. batchStations runs its guards in order, takes the
 * chainages from batchChainages, then computes and writes each station numbered from 1.
 * singleStation leaves the stored stations in place and inserts one more in chainage order. Each
 * refusal shows its message through the prompter and returns without a list; BusyScope keeps the
 * wait cursor only around the station computations.
 */
#include "tools/BatchStations.h"

#include "tools/ForwardMessages.h"
#include "tools/ForwardResultLines.h"
#include "tools/ForwardStation.h"
#include "tools/ForwardStationStore.h"

namespace ostrel {

namespace {

// The wait cursor from the first computed station to the end of the command; it goes before a
// message so that the message does not show under it.
class BusyScope {
public:
    explicit BusyScope(const WaitCursorSetter& set) : set_(set) {
        if (set_)
            set_(true);
    }
    ~BusyScope() { end(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    // Ends the busy state once: busy_ turns false, so the destructor after an earlier end() does
    // not reset the cursor a second time.
    void end() {
        if (set_ && busy_)
            set_(false);
        busy_ = false;
    }

private:
    // Held by reference, so a scope must not outlive the setter passed to batchStations.
    const WaitCursorSetter& set_;
    bool busy_ = true;
};

} // namespace

BatchChainages batchChainages(double start, double end, double interval, int capacity) {
    BatchChainages batch;
    // With a zero or negative interval, P would never pass end - s. When the start already lies at
    // or beyond it, the loop below takes the start alone: 100..0 by -20 gives 100.
    if (interval <= 0 && start < end - interval) {
        batch.status = BatchChainages::Status::NeverEnds;
        return batch;
    }
    double P = start;
    for (;;) {
        // Checked before the push, so a batch of exactly capacity stations is accepted and only
        // one more is refused.
        if (static_cast<int>(batch.chainages.size()) >= capacity) {
            // An interval so small against the chainage that P + s == P ends here as well.
            batch.status = BatchChainages::Status::TooMany;
            batch.chainages.clear();
            return batch;
        }
        batch.chainages.push_back(P);
        // 100..140 by 20: 100 < 120 steps to 120; 120 is not below 120 but is below 140, so P =
        // 140; 140 ends the loop, giving 100, 120, 140.
        if (P < end - interval)
            P = P + interval;
        else if (P < end)
            P = end;
        else
            break;
    }
    return batch;
}

BatchOutcome batchStations(Session& session, Prompter& prompter, BatchBoxes& boxes, bool withCentre,
                           const WaitCursorSetter& setWaitCursor) {
    Table& pointStore = session.tables.pointStore;
    // Cleared before any guard, so every refused batch leaves no stored stations for the next
    // single station to list with.
    pointStore.clear();
    BatchOutcome outcome;

    if (session.state.XLming.isEmpty()) {
        showForwardMessage(prompter, noRouteSelectedMessage());
        return outcome;
    }
    // Checked in this order, so only the first empty box is named and focused.
    const std::pair<const QString*, std::pair<ForwardMessage, BatchFocus>> guards[] = {
        {&boxes.Text2, {emptyStartChainageMessage(), BatchFocus::Text2}},
        {&boxes.Text3, {emptyEndChainageMessage(), BatchFocus::Text3}},
        {&boxes.Text4, {emptyIntervalMessage(), BatchFocus::Text4}},
    };
    for (const auto& [box, failure] : guards) {
        if (box->isEmpty()) {
            showForwardMessage(prompter, failure.first);
            outcome.focus = failure.second;
            return outcome;
        }
    }
    // The boxes get "0" before they are read; the window shows it afterwards.
    zeroWhenEmpty(boxes.Text5);
    zeroWhenEmpty(boxes.Text6);
    const double Dz = boxDistance(boxes.Text5);
    const double Dy = boxDistance(boxes.Text6);

    const BatchChainages batch = batchChainages(boxNumber(boxes.Text2), boxNumber(boxes.Text3),
                                                boxNumber(boxes.Text4), forwardStationCapacity(pointStore));
    if (batch.status == BatchChainages::Status::NeverEnds) {
        showForwardMessage(prompter, intervalNeverReachesEndMessage());
        outcome.focus = BatchFocus::Text4;
        return outcome;
    }
    if (batch.status == BatchChainages::Status::TooMany) {
        showForwardMessage(prompter, batchTooLargeMessage(forwardStationCapacity(pointStore)));
        return outcome;
    }

    // Started only after every guard has passed, so the guard messages never show under the wait
    // cursor.
    BusyScope busy(setWaitCursor);
    for (size_t i = 0; i < batch.chainages.size(); ++i) {
        const StationResult station = computeForwardStation(session, batch.chainages[i], Dz, Dy);
        if (!station.computed()) {
            // A station the route cannot compute ends the batch; those already written stay in
            // pointStore.
            busy.end();
            showForwardMessage(prompter, stationFailureMessage(session, station));
            return outcome;
        }
        writeForwardStation(pointStore, static_cast<int>(i) + 1, station.texts);
    }
    outcome.List1 = groupedListing(pointStore, withCentre, session.state.AAAA.toText());
    return outcome;
}

std::optional<QStringList> singleStation(Session& session, Prompter& prompter, SingleStationBoxes& boxes,
                                         bool withCentre) {
    if (session.state.XLming.isEmpty()) {
        showForwardMessage(prompter, noRouteSelectedMessage());
        return std::nullopt;
    }
    if (boxes.Text7.isEmpty()) {
        showForwardMessage(prompter, emptySingleChainageMessage());
        return std::nullopt;
    }
    zeroWhenEmpty(boxes.Text8);
    zeroWhenEmpty(boxes.Text9);
    const StationResult station = computeForwardStation(session, boxNumber(boxes.Text7),
                                                        boxDistance(boxes.Text8), boxDistance(boxes.Text9));
    if (!station.computed()) {
        showForwardMessage(prompter, stationFailureMessage(session, station));
        return std::nullopt;
    }
    Table& pointStore = session.tables.pointStore;
    // A return of 0 means the table is full; the store is left unchanged.
    if (insertForwardStationInOrder(pointStore, station.texts) == 0) {
        showForwardMessage(prompter, stationTableFullMessage(forwardStationCapacity(pointStore)));
        return std::nullopt;
    }
    return groupedListing(pointStore, withCentre, session.state.AAAA.toText());
}

} // namespace ostrel
