#pragma once
// The windows' designs are laid out in twips (1/1440 inch); they are shown at 96 dots per inch,
// 15 twips to a pixel, rounded to the nearest pixel.

#include <QRect>

#include <cmath>

namespace ostrel {

// Twips of a window's design to pixels.
inline int twipsToPixels(int twips) {
    return static_cast<int>(std::lround(twips / 15.0));
}

// A rectangle given in twips (left, top, width, height), in pixels.
inline QRect twipsRect(int left, int top, int width, int height) {
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

} // namespace ostrel
