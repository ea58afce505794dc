#pragma once
// A property a fuzz target checks of what the program did with its input: a broken one ends the run
// with an abort, which libFuzzer reports as a finding with the input that broke it.

#include <cstdlib>

namespace ostrel::fuzz {

inline void check(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace ostrel::fuzz
