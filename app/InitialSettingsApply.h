#pragma once
// What the confirm button of the initial-settings dialog dingwei takes over into the shared state,
// and what the settings command writes into the text row of the sheet afterwards.

#include "app/TitleBlock.h"
#include "section/OriginOverride.h"
#include "state/InitialSettings.h"
#include "state/SharedState.h"
#include "state/Table.h"

#include <QString>

namespace ostrel {

// The text an unticked override shows, and a ticked one whose box was left empty: take the origin
// from the design-section file.
inline const QString kOriginFromFile = QStringLiteral("读取");

// The origin override after confirming: unticked, both boxes read "读取"; ticked, an empty box
// becomes "读取".
OriginOverride normalisedOriginOverride(const OriginOverride& typed);

// Whether a box of a ticked override takes `text`: empty, "读取", or a plain number within
// kLargestDataNumber.
bool originTextTaken(const QString& text);

// A ticked override whose box holds something other than a plain number (or "读取") is refused:
// the message, or "" when the values can be taken over.
QString originOverrideRefusal(const OriginOverride& typed);

// Takes the confirmed settings over: DMpian and DMgao from a ticked override (an unticked one leaves
// them to the positioning), DMhao to DMmi from the trimmed boxes, and Khao = prefix & chainage when
// a chainage is given.
void applyInitialSettings(SharedState& state, const InitialSettings& settings, const OriginOverride& origin);

// The title block of the main window as the confirmed settings give it.
TitleBlock titleBlockFromInitialSettings(const InitialSettings& settings);

// Panel 4 of the status bar: "工程:" & DMgong.
QString sectionProjectStatus(const SharedState& state);

// Every "str" row of drawList from row 1 on: column 6 DMgong, 8 DMmi, 9 DMlei, and 7 Khao when a
// section chainage DMhao is given.
void writeTitleValuesIntoDrawList(const SharedState& state, Table& drawList);

} // namespace ostrel
