/*
 * Pure arithmetic for the cam window: fixed 176 x 144 panes with their buttons along each pane's
 * bottom right, or, while zoomed, one side's four buttons at the area's bottom right.
 */
#include "engine/cam/cam_layout.h"

namespace cam {

Rect zoomFit(int width, int height) {
    const int a = width - 12;
    const int b = height - 41;
    // a / 176 >= b / 144, compared exactly so that the picture never leaves the frame.
    if (a * 144 >= b * 176) {
        const int w = b * 176 / 144;
        return {7 + a / 2 - w / 2, 6, w, b - 1};
    }
    // For example, with 364 x 337: a = 352 and b = 296, and 50688 < 52096, so h = 288 and the
    // result is {7, 10, 350, 287}.
    const int h = a * 144 / 176;
    return {7, 6 + b / 2 - h / 2, a - 2, h - 1};
}

CamLayout layOut(const Rect& area, int zoom, int buttonW, int buttonH) {
    CamLayout out;
    const int left = area.x;
    const int top = area.y;
    out.localPane = {left + 5, top + 4, 176, 144};
    out.remotePane = {left + 5, top + 185, 176, 144};
    if (zoom == kNoZoom) {
        for (int i = 0; i < kButtonCount; ++i) {
            const Rect& pane = i < 4 ? out.localPane : out.remotePane;
            out.buttons[i] = {pane.right() - 105 + (i % 4) * buttonW, pane.bottom() - 2, buttonW,
                              buttonH};
        }
        return out;
    }
    // The other side's four buttons keep default 0 x 0 rects, which the window treats as hidden.
    const int first = zoom == kLocalZoom ? 0 : 4;
    for (int i = 0; i < 4; ++i) {
        out.buttons[first + i] = {area.right() - 110 + i * buttonW, area.bottom() - 32, buttonW,
                                  buttonH};
    }
    return out;
}

}  // namespace cam
