#include "app/MainLayout.h"

#include <gtest/gtest.h>

using namespace ostrel;

struct LayoutCase {
    int innerWidth, innerHeight, leftPaneWidth;
    PixelRect rightPane, sheet;
};

TEST(MainLayout, PanesAndSheetForWindowSizes) {
    // Strip 100 wide, no toolbar or status bar inside the client area.
    const LayoutCase cases[] = {
        // A usual window: the sheet as tall as the pane, A4 wide, centred.
        {1200, 800, 243, {346, 1, 853, 798}, {144, 0, 564, 798}},
        // Wider than the pane: the sheet's left edge stays at the pane's edge.
        {500, 800, 243, {346, 1, 153, 798}, {0, 0, 564, 798}},
        // Too small for the bars: nothing negative.
        {50, 1, 243, {346, 1, 0, 0}, {0, 0, 0, 0}},
        // A screen far wider than 16 bits of twips.
        {40000, 2000, 243, {346, 1, 39653, 1998}, {19120, 0, 1413, 1998}},
    };
    for (const LayoutCase& c : cases) {
        const MainLayout layout = layoutMainWindow({0, 0, 100, c.leftPaneWidth, c.innerWidth, c.innerHeight});
        EXPECT_EQ(layout.rightPane, c.rightPane) << c.innerWidth << "x" << c.innerHeight;
        EXPECT_EQ(layout.sheet, c.sheet) << c.innerWidth << "x" << c.innerHeight;
        EXPECT_EQ(layout.leftPane.x, 100);
        EXPECT_EQ(layout.splitter.x, 100 + c.leftPaneWidth);
        EXPECT_EQ(layout.splitter.width, LayoutMetrics::kSplitterWidth);
    }
}

TEST(MainLayout, SplitterReleaseKeepsBothPanesOnScreen) {
    const int width = 1000, paneLeft = 100;
    struct Case {
        int barLeft, expected;
    };
    const Case cases[] = {
        {400, 300},  // inside the margins: the bar's position
        {2, 4},      // beyond the left edge: the smallest pane
        {-50, 4},    // dropped outside the window
        {4, 893},    // exactly at the margin: the far side, as the rule has it, clamped
        {996, 893},  // at the right margin: as wide as the right pane allows
        {5000, 893}, // beyond the right edge
    };
    for (const Case& c : cases)
        EXPECT_EQ(leftPaneWidthAfterSplitterRelease(c.barLeft, paneLeft, width), c.expected) << c.barLeft;
    // After the widest release the right pane is still not negative.
    const MainLayout layout = layoutMainWindow({0, 0, paneLeft, 893, width, 600});
    EXPECT_GE(layout.rightPane.width, 0);
}

TEST(MainLayout, LeftPaneAroundTheHorizontalBar) {
    const LeftPaneLayout normal = layoutLeftPane(243, 700, 402);
    EXPECT_EQ(normal.tree, (PixelRect{0, 0, 239, 402}));
    EXPECT_EQ(normal.horizontalBar, (PixelRect{0, 402, 243, 4}));
    EXPECT_EQ(normal.pointList, (PixelRect{0, 406, 243, 294}));
    // A bar lower than the pane allows: the list gets H - bar and is clipped by the pane.
    const LeftPaneLayout low = layoutLeftPane(243, 300, 298);
    EXPECT_EQ(low.pointList.height, 294);
}

TEST(MainLayout, HorizontalBarLimits) {
    EXPECT_EQ(clampHorizontalBarTop(5, 700), LayoutMetrics::kHorizontalBarMinTop);
    EXPECT_EQ(clampHorizontalBarTop(690, 700), 700 - LayoutMetrics::kHorizontalBarMinBelow);
    EXPECT_EQ(clampHorizontalBarTop(300, 700), 300);
    EXPECT_EQ(clampHorizontalBarTop(300, 30), LayoutMetrics::kHorizontalBarMinTop) << "tiny pane";
}

TEST(MainLayout, ZoomStepsAboutTheVerticalCentreLine) {
    const PixelRect start{144, 0, 564, 798};
    const PixelRect up = zoomSheet(start, 798, ZoomKey::Up);
    EXPECT_EQ(up.height, 798 + 33);
    EXPECT_EQ(up.width, 564 + 23);
    EXPECT_EQ(up.x, 144 - 11);
    EXPECT_EQ(up.y, 0) << "the top edge stays";
    // Down only while taller than the pane; it comes back in steps and stops.
    EXPECT_EQ(zoomSheet(start, 798, ZoomKey::Down), start);
    PixelRect r = start;
    for (int i = 0; i < 3; ++i)
        r = zoomSheet(r, 798, ZoomKey::Up);
    for (int i = 0; i < 5; ++i)
        r = zoomSheet(r, 798, ZoomKey::Down);
    EXPECT_EQ(r.height, 798);
    EXPECT_EQ(zoomSheet(start, 798, ZoomKey::Other), start);
}

// The main window's first place: on a 1366 x 768 laptop (a 32-pixel panel at the bottom) the whole
// window, frame and status bar included, lies on the screen; on 1920 x 1080 it keeps its preferred
// 1200 x 860, centred.
TEST(InitialWindowGeometry, FitsTheAvailableAreaWithItsFrame) {
    const WindowFrame frame;
    const struct {
        PixelRect available;
        PixelRect expected;
    } cases[] = {
        {{0, 0, 1366, 736}, {83, 40, 1200, 688}},
        {{0, 0, 1920, 1040}, {360, 106, 1200, 860}},
        {{0, 27, 1024, 741}, {8, 67, 1008, 693}},
        {{1920, 0, 1366, 768}, {2003, 40, 1200, 720}}, // a second screen to the right
        {{0, 0, 100, 30}, {8, 40, 84, 0}},             // absurdly small: nothing negative
    };
    for (const auto& c : cases) {
        const PixelRect inner = initialWindowGeometry(c.available, 1200, 860);
        EXPECT_EQ(inner, c.expected) << c.available.width << " x " << c.available.height;
        if (c.available.height >= frame.top + frame.bottom) {
            EXPECT_GE(inner.x - frame.left, c.available.x);
            EXPECT_GE(inner.y - frame.top, c.available.y);
            EXPECT_LE(inner.x + inner.width + frame.right, c.available.x + c.available.width);
            EXPECT_LE(inner.y + inner.height + frame.bottom, c.available.y + c.available.height);
        }
    }
}

// A window at fixed screen pixels (the section editor at 390, 430, 420 x 415 with its frame) moves up
// just enough to be whole on a 1366 x 768 screen, stays where it is on 1920 x 1080, and keeps its
// top-left corner on a screen smaller than itself.
TEST(KeepInsideArea, MovesAWindowNoMoreThanNeeded) {
    const struct {
        PixelRect outer, available, expected;
    } cases[] = {
        {{390, 430, 420, 415}, {0, 0, 1366, 768}, {390, 353, 420, 415}},
        {{390, 430, 420, 415}, {0, 0, 1920, 1080}, {390, 430, 420, 415}},
        {{1200, 430, 420, 415}, {0, 0, 1366, 768}, {946, 353, 420, 415}},
        {{390, 430, 420, 415}, {0, 0, 300, 200}, {0, 0, 420, 415}},
        {{-50, -20, 420, 415}, {0, 24, 1366, 744}, {0, 24, 420, 415}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keepInsideArea(c.outer, c.available), c.expected) << c.outer.x << "," << c.outer.y;
}
