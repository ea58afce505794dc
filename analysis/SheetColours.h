#pragma once
// The colours of the section sheet and its value table, on screen, in print and in the bitmap:
// design outline and titles red, measured outline and labels blue, frame and texts black.

#include <QColor>

#include <cstdint>

namespace ostrel::sheet_colours {

inline const QColor kRed(255, 0, 0);
inline const QColor kBlue(0, 0, 255);
inline const QColor kBlack(0, 0, 0);
// Blue as the label font takes its colour (0x00BBGGRR).
inline constexpr std::uint32_t kBlueBgr = 0xFF0000;

} // namespace ostrel::sheet_colours
