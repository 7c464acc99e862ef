// Where the cam window puts its panes, buttons and the zoomed picture, as plain rectangles of
// the window's client area (x, y, width, height; a hidden button has size 0).
#pragma once

#include <array>

namespace cam {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    bool operator==(const Rect&) const = default;
};

enum ZoomSide { kNoZoom = 0, kLocalZoom = 1, kRemoteZoom = 2 };
inline constexpr int kButtonCount = 8;  // 0..3 local pane, 4..7 remote pane

struct CamLayout {
    Rect localPane;
    Rect remotePane;
    std::array<Rect, kButtonCount> buttons;
};

// The zoomed picture fitted into a client area of `width` x `height`: the largest 176:144
// picture inside the frame, centred across the bound that has room to spare.
Rect zoomFit(int width, int height);

// The layout of a client area `area` for `zoom`, with every button `buttonW` x `buttonH`
// (the size of button 0's normal image).
CamLayout layOut(const Rect& area, int zoom, int buttonW, int buttonH);

}  // namespace cam
