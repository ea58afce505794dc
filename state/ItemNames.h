#pragma once
// The one rule for every name a user types for a project item: a route, a design section, a measured
// section (the import's rename). The name becomes a file name in the program folder and a line of the
// program's GBK files, and it is shown in the project tree.
//
// Blanks before and after a typed name are dropped (itemName). What remains must be a name that
// shows as what it is and names one plain file:
//  - not empty, and not blanks only;
//  - no leading "." (the listings skip such names: the item would vanish; it also rules out "."
//    and "..");
//  - no path separator "/" or "\";
//  - no control, format or separator character (tabs, zero-width and direction-changing marks that
//    would make two names look alike or show the wrong way round);
//  - only characters that GBK can hold (no emoji): the route list and the sheet texts are GBK;
//  - at most kLongestItemName bytes in the file system, so the file name with its extension fits.

#include <QString>

namespace ostrel {

inline constexpr int kLongestItemName = 200; // UTF-8 bytes; file names end at 255

// The typed name without blanks before and after it.
QString itemName(const QString& typed);

// Why the typed name cannot be used, in words for the user, or an empty text when it can.
QString itemNameProblem(const QString& typed);

} // namespace ostrel
