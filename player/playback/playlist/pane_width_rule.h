// How the main window's width follows the play list pane being shown or hidden.
#pragma once

namespace zt {

struct WindowBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowBox&) const = default;
};

// The pane takes its width plus this gap from the main window (pixels).
constexpr int kPaneGap = 20;
// Hiding the pane never narrows the main window below this (pixels).
constexpr int kMinWindowWidthWithoutPane = 380;

// The main window after hiding (`show` false) or showing the pane of `paneWidth` pixels.
// Showing moves the window left when it would leave the screen area `screen` on the right
// (not past its left edge).
WindowBox windowForPane(const WindowBox& window, int paneWidth, bool show, const WindowBox& screen);

}  // namespace zt
