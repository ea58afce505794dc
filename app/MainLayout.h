#pragma once
// The main window's layout as pure functions of sizes in pixels, so it can be tested without a window.
//
// The window holds, from left to right, the command strip (ToolbarV), the left pane (Picture4: the
// project tree TV1, the horizontal bar PictureH, the point list List1), the vertical splitter bar and
// the right pane (Picture2) in which the sheet (Picture1, A4 portrait) is centred. Every width and
// height handed to a control is clamped at 0, so no window size or splitter position gives a
// negative pane.

namespace ostrel {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

// Fixed sizes of the layout, in pixels.
struct LayoutMetrics {
    static constexpr int kSplitterWidth = 3;        // vertical bar between the panes
    static constexpr int kHorizontalBarHeight = 4;  // bar between the tree and the point list
    static constexpr int kLeftPaneStartWidth = 243; // left pane width at start
    static constexpr int kHorizontalBarStartTop = 402;
    static constexpr int kEdgeMargin = 4;             // how close the splitter may come to an edge
    static constexpr int kHorizontalBarMinTop = 20;   // the tree keeps at least this height
    static constexpr int kHorizontalBarMinBelow = 40; // the point list keeps at least this height
    static constexpr int kZoomStep = 33;              // sheet height change per Up / Down key
};

struct MainLayoutInput {
    int toolbarHeight = 0; // ToolbarH
    int statusHeight = 0;  // sbar
    int stripWidth = 0;    // ToolbarV
    int leftPaneWidth = 0; // Picture4
    int innerWidth = 0;    // window client area
    int innerHeight = 0;
};

struct MainLayout {
    PixelRect leftPane;  // Picture4
    PixelRect splitter;  // Splitter
    PixelRect rightPane; // Picture2
    PixelRect sheet;     // Picture1 and Picture3, inside Picture2
};

// One layout pass: panes below the toolbar and above the status bar, the sheet as tall as the right
// pane and A4 wide (210 / 297), centred, never left of the pane's edge.
MainLayout layoutMainWindow(const MainLayoutInput& in);

struct LeftPaneLayout {
    PixelRect tree;          // TV1
    PixelRect horizontalBar; // PictureH
    PixelRect pointList;     // List1
};

// The left pane's inner layout for a bar top; the point list fills what is below the bar.
LeftPaneLayout layoutLeftPane(int paneWidth, int paneHeight, int barTop);

// Keeps the horizontal bar at least kHorizontalBarMinTop from the top and kHorizontalBarMinBelow
// from the bottom of the pane (the top limit wins in a pane too small for both).
int clampHorizontalBarTop(int barTop, int paneHeight);

// The left pane width after the vertical splitter is released with its left edge at barLeft: the
// bar's position when it lies inside the margins, else the nearest allowed width.
int leftPaneWidthAfterSplitterRelease(int barLeft, int paneLeft, int innerWidth);

enum class ZoomKey { Up, Down, Other };

// Up grows the sheet by one step about its vertical centre line (its top stays); Down shrinks it
// while it is taller than its pane; any other key leaves it.
PixelRect zoomSheet(const PixelRect& sheet, int paneHeight, ZoomKey key);

// The room a window manager's frame takes around a window, pixels: the title bar above, thin
// borders elsewhere. Before the window is shown its real frame is unknown; these allow for the
// frames of the usual desktops (title bars of 24 to 37 pixels).
struct WindowFrame {
    int left = 8;
    int top = 40;
    int right = 8;
    int bottom = 8;
};

// The main window's first place: its preferred size, made smaller where the screen's available area
// (the screen less its panels) cannot hold it with its frame, and centred in that area. The result
// is the window's inner geometry, frame excluded, so the whole window, status bar included, lies in
// the area.
PixelRect initialWindowGeometry(const PixelRect& available, int preferredWidth, int preferredHeight,
                                const WindowFrame& frame = {});

// A window's outer rectangle (frame included) moved, no more than needed, into the available area: a
// window placed at fixed screen pixels stays whole on a small screen. Its size stays; a window larger
// than the area keeps its top-left corner inside.
PixelRect keepInsideArea(const PixelRect& outer, const PixelRect& available);

} // namespace ostrel
