#include "route/ChainageSearch.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace ostrel {

void LastStartedBy::add(double start) {
    ++added_;
    if (!std::isnan(start))
        starts_.push_back({start, added_});
}

void LastStartedBy::prepare() {
    std::stable_sort(starts_.begin(), starts_.end(),
                     [](const Start& a, const Start& b) { return a.chainage < b.chainage; });
    std::size_t last = 0;
    for (Start& s : starts_) {
        last = std::max(last, s.last);
        s.last = last;
    }
}

std::size_t LastStartedBy::rowAt(double P) const {
    if (std::isnan(P))
        return 0; // at or before no start
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), P,
                                        [](double at, const Start& s) { return at < s.chainage; });
    return after == starts_.begin() ? 0 : std::prev(after)->last;
}

void LeadingRunBefore::add(double chainage) {
    chainages_.push_back(chainage);
}

void LeadingRunBefore::prepare() {
    constexpr double kStops = std::numeric_limits<double>::infinity();
    runningMax_.assign(chainages_.size(), -kStops);
    for (std::size_t k = 1; k < chainages_.size(); ++k) {
        const double c = std::isnan(chainages_[k]) ? kStops : chainages_[k];
        runningMax_[k] = std::max(runningMax_[k - 1], c);
    }
}

// The search stops at the first row k >= 1 with !(P > chainage), that is the first whose running
// largest chainage is P or more.
std::size_t LeadingRunBefore::endAt(double P) const {
    if (std::isnan(P) || runningMax_.size() < 2)
        return 0; // P lies after no chainage
    const auto stop = std::partition_point(runningMax_.begin() + 1, runningMax_.end(),
                                           [P](double largest) { return largest < P; });
    return static_cast<std::size_t>(std::distance(runningMax_.begin(), stop)) - 1;
}

} // namespace ostrel
