/*
 * Pure geometry for the main window: each function takes integers and returns fresh rectangles,
 * and none keeps state between calls. The window stores what a drag settles (the left pane width,
 * the bar top) and hands it back on the next full pass. A full pass places the panes in the client
 * area and the sheet inside the right pane. The left pane's split, the splitter release, the zoom
 * keys and the window's first place each have their own function.
 */
#include "app/MainLayout.h"

#include <algorithm>
#include <cmath>

namespace ostrel {

namespace {
int atLeastZero(int v) {
    return std::max(0, v);
}
} // namespace

MainLayout layoutMainWindow(const MainLayoutInput& in) {
    MainLayout out;
    const int top = in.toolbarHeight + 1;
    // One pixel stays free above the panes (top is the toolbar height plus 1) and one below them,
    // hence the 2; a window shorter than its bars gets height 0.
    const int height = atLeastZero(in.innerHeight - in.statusHeight - in.toolbarHeight - 2);
    const int paneWidth = atLeastZero(in.leftPaneWidth);
    const int splitterPosition = paneWidth + LayoutMetrics::kSplitterWidth;

    out.leftPane = {in.stripWidth, top, paneWidth, height};
    out.splitter = {in.stripWidth + paneWidth, top, LayoutMetrics::kSplitterWidth, height};
    const int rightLeft = in.stripWidth + splitterPosition;
    out.rightPane = {rightLeft, top, atLeastZero(in.innerWidth - rightLeft - 1), height};

    const int sheetHeight = height;
    // The sheet keeps the A4 proportion: a pane 548 high gives lround(387.47) = 387 wide.
    const int sheetWidth = static_cast<int>(std::lround(sheetHeight * 210.0 / 297.0));
    // The coordinates are inside the right pane. With a pane 722 wide and a sheet 387 wide, x is
    // 361 - 193 = 168.
    out.sheet = {atLeastZero(out.rightPane.width / 2 - sheetWidth / 2), 0, sheetWidth, sheetHeight};
    return out;
}

LeftPaneLayout layoutLeftPane(int paneWidth, int paneHeight, int barTop) {
    LeftPaneLayout out;
    const int bar = LayoutMetrics::kHorizontalBarHeight;
    out.tree = {0, 0, atLeastZero(paneWidth - bar), atLeastZero(barTop)};
    out.horizontalBar = {0, barTop, atLeastZero(paneWidth), bar};
    // With the pane 500 high and the bar top at 402, the list is 500 - 402 - 4 = 94 high; a bar
    // top below the pane's bottom gives barTop - bar instead.
    const int listHeight = paneHeight - bar >= barTop ? paneHeight - barTop - bar : barTop - bar;
    out.pointList = {0, barTop + bar, atLeastZero(paneWidth), atLeastZero(listHeight)};
    return out;
}

int clampHorizontalBarTop(int barTop, int paneHeight) {
    int top = barTop;
    if (top > paneHeight - LayoutMetrics::kHorizontalBarMinBelow)
        top = paneHeight - LayoutMetrics::kHorizontalBarMinBelow;
    if (top < LayoutMetrics::kHorizontalBarMinTop)
        top = LayoutMetrics::kHorizontalBarMinTop;
    return top;
}

// Take inner width 1000 and pane left 31. A release at 300 gives 269. A release at 2, inside the
// left margin, gives 4. A release at 998 gives 996, which is clamped to 1000 - 31 - 3 - 4 = 962.
int leftPaneWidthAfterSplitterRelease(int barLeft, int paneLeft, int innerWidth) {
    const int margin = LayoutMetrics::kEdgeMargin;
    int width;
    if (barLeft > margin && barLeft < innerWidth - margin)
        width = barLeft - paneLeft;
    else
        width = barLeft >= margin ? innerWidth - margin : margin;
    // The right pane keeps at least the margin: the pane never pushes it below zero.
    const int widest = innerWidth - paneLeft - LayoutMetrics::kSplitterWidth - margin;
    return std::clamp(width, margin, std::max(margin, widest));
}

PixelRect zoomSheet(const PixelRect& sheet, int paneHeight, ZoomKey key) {
    // The height check keeps the width step below from dividing by zero.
    if (key == ZoomKey::Other || sheet.height <= 0)
        return sheet;
    const int step = LayoutMetrics::kZoomStep;
    // The width changes in proportion: a 387 x 548 sheet gets lround(23.3) = 23, so Up makes it
    // 410 x 581 and moves it 11 to the left.
    const int widthStep =
        static_cast<int>(std::lround(static_cast<double>(sheet.width) / sheet.height * step));
    PixelRect out = sheet;
    if (key == ZoomKey::Up) {
        out.height += step;
        out.width += widthStep;
        out.x -= widthStep / 2;
    } else if (sheet.height > paneHeight) {
        out.height = atLeastZero(out.height - step);
        out.width = atLeastZero(out.width - widthStep);
        out.x += widthStep / 2;
    }
    return out;
}

PixelRect initialWindowGeometry(const PixelRect& available, int preferredWidth, int preferredHeight,
                                const WindowFrame& frame) {
    const int roomWidth = available.width - frame.left - frame.right;
    const int roomHeight = available.height - frame.top - frame.bottom;
    PixelRect inner;
    inner.width = std::max(0, std::min(preferredWidth, roomWidth));
    inner.height = std::max(0, std::min(preferredHeight, roomHeight));
    // Centred with its frame; an area too small for the frame keeps the frame's top-left inside.
    inner.x = available.x + frame.left + std::max(0, (roomWidth - inner.width) / 2);
    inner.y = available.y + frame.top + std::max(0, (roomHeight - inner.height) / 2);
    return inner;
}

PixelRect keepInsideArea(const PixelRect& outer, const PixelRect& available) {
    PixelRect placed = outer;
    const int right = available.x + available.width - outer.width;
    const int bottom = available.y + available.height - outer.height;
    // max is applied after min, so when the window is wider than the area its left edge goes to
    // available.x.
    placed.x = std::max(available.x, std::min(outer.x, right));
    placed.y = std::max(available.y, std::min(outer.y, bottom));
    return placed;
}

} // namespace ostrel
