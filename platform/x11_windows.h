// Top-level windows of other programs found by title on the X11 desktop, and asked to close
// the way a user closing them would. Without an X11 display every call finds nothing and does
// nothing.
#pragma once

#include <string>
#include <vector>

namespace platform {

using X11WindowId = unsigned long;

// Top-level windows whose title (_NET_WM_NAME, else WM_NAME) equals `title` exactly. Uses the
// window manager's _NET_CLIENT_LIST, or the root window's children when no manager keeps one.
std::vector<X11WindowId> findTopLevelWindows(const std::string& title);
inline bool topLevelWindowExists(const std::string& title) {
    return !findTopLevelWindows(title).empty();
}

// Asks the window to close: _NET_CLOSE_WINDOW to the window manager when it supports it, else
// WM_DELETE_WINDOW to the window itself. Returns false when there is no display.
bool closeTopLevelWindow(X11WindowId window);

// Posts a close request to every window titled `title`; returns how many were asked.
int closeTopLevelWindows(const std::string& title);

}  // namespace platform
