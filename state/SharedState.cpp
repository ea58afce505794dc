/*
 * Gives the shared state its start-up values and turns the FIXT decimals into the AAAA pattern and
 * BBBB zeros that fixtText formats with.
 */
#include "state/SharedState.h"

#include "state/NumberText.h"

#include <algorithm>

namespace ostrel {

void SharedState::resetToStartValues() {
    *this = SharedState();
    setDecimals(3);
    HengYD = 0;
    ShuYD = 0;
    DMpian = 0;
    DMgao = 0;
    BL = 100;
    PI = PI_LITERAL;
}

int SharedState::fixtDecimals() const {
    // The cast truncates towards zero, and a negative FIXT gives 0 decimals.
    return std::max(0, static_cast<int>(FIXT.toNumber()));
}

QString SharedState::fixtText(double value) const {
    return formatRoundedHalfEven(value, fixtDecimals(), AAAA.toText());
}

void SharedState::setDecimals(int decimals) {
    FIXT = decimals;
    BBBB = QString(decimals > 0 ? decimals : 0, u'0');
    AAAA = decimalsPattern(decimals);
}

} // namespace ostrel
