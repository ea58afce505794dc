#pragma once
// Everything a run shares: the shared state and the global tables. One Session per run (tests make
// their own); windows and routines receive it from whoever creates them.

#include "state/GlobalTables.h"
#include "state/SharedState.h"

namespace ostrel {

struct Session {
    SharedState state;
    GlobalTables tables;

    Session() { state.resetToStartValues(); }
};

} // namespace ostrel
