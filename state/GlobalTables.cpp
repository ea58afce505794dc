/*
 * The point store gets its fixed size at construction; the five start tables only when
 * sizeStartTables is called.
 */
#include "state/GlobalTables.h"

namespace ostrel {

GlobalTables::GlobalTables() {
    pointStore.redim(kPointStoreLastRow, kPointStoreLastColumn);
}

void GlobalTables::sizeStartTables() {
    for (Table* table : {&designDrawList, &drawList, &annotationList, &shownAnnotations, &resultTable})
        table->redim(kStartLastRow, kStartLastColumn);
}

} // namespace ostrel
