#pragma once

namespace yandrel {

// Where the main window's parts go for a given outer size of the window (borders, title and
// menu bar included), all in twips; the shell converts to pixels. Every working view shares
// one rectangle at left 0, top 0, so only its size follows the window; the two status labels
// follow the bottom edge.
struct MainLayout {
    int viewWidth;
    int viewHeight;
    int labelTop;

    static MainLayout forWindow(int outerWidthTwips, int outerHeightTwips)
    {
        return {outerWidthTwips - 120, outerHeightTwips - 1000, outerHeightTwips - 950};
    }
};

// Outer size the main window gets at start-up.
inline constexpr int kStartWidthTwips = 8000;
inline constexpr int kStartHeightTwips = 6000;

} // namespace yandrel
